// The command "BackupMapLayer": each side's live map copied into a new Document layer whose
// nails stand free of pads and probes, keeping what they show (colour, shape and size from the
// probe type, net, nail group, second-test mark); the added layers are one undo step.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <wireweave/MapMaintenance.h>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "number/SideMaps.h"
#include "res/MapNumberResource.h"

namespace {

// Maps each copied source nail to its clone, so that CopyLines can join the clones instead of the
// live nails.
typedef std::unordered_map<IMapPt*, IMapPt*> CLONES;

// The layers the command added: undo takes them out of the list, redo puts them back.
class CUndoBackupLayers : public IQvUnknownImpl<IUndo> {
public:
  // The record holds a reference of its own, which keeps a layer alive while undo has it out of
  // the list.
  void Add(ILayer* pLayer) { m_layers.push_back(CQvRef<ILayer>::Share(pLayer)); }
  bool IsEmpty() const { return m_layers.empty(); }
  // Takes the layers out in the reverse of the order they were added. The index is looked up each
  // time because every removal can shift it, and a layer no longer in the list is skipped.
  void Undo(IFunctionModuleInfo* pInfo) override {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it)
      if (pList->IndexOf(it->Get()) >= 0) pList->RemoveLayer(pList->IndexOf(it->Get()));
    Changed(pInfo, pList);
  }
  void Redo(IFunctionModuleInfo* pInfo) override {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    // A layer already in the list is not added twice. Share followed by Detach makes an extra
    // reference for the list, so the record keeps its own for the next undo.
    for (const CQvRef<ILayer>& layer : m_layers)
      if (pList->IndexOf(layer.Get()) < 0) pList->AddLayer(CQvRef<ILayer>::Share(layer.Get()).Detach());
    Changed(pInfo, pList);
  }
  void GetDescription(CString& sText) override {
    sText.Format("%s--%d", MapNumberString(IDS_MAINT_UNDO_BACKUP).GetString(), static_cast<int>(m_layers.size()));
  }

private:
  static void Changed(IFunctionModuleInfo* pInfo, ILayerList* pList) {
    pList->NotifyCallBacks(nullptr);
    if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  }

  std::vector<CQvRef<ILayer>> m_layers;
};

// The side of the square the source's symbol takes, rounded down to an even number.
int EvenSymbolSide(IMapPt* pSource) {
  RECT rc;
  pSource->GetSymbolRect(&rc);
  // Only the width is measured. It is taken in 64 bits because the difference of two extreme
  // coordinates would not fit in a LONG.
  const long long nSide = static_cast<long long>(rc.right) - rc.left;
  // Clearing the lowest bit rounds down to even: 25 becomes 24. A negative width becomes 0, and
  // the upper bound is the largest even int.
  return static_cast<int>(std::clamp<long long>(nSide, 0, 0x7FFFFFFE) & ~1LL);
}

// What the clone keeps of its source's pad and probe before it lets go of both.
void MakeFreeStanding(IMapPt* pSource, IMapPt* pClone, IProbeDB* pProbeDB) {
  PROBE_TYPE_ENTRY entry;
  IProbe* pProbe = pSource->GetTarget();
  // Colour, shape and size are replaced together, and only when the probe type is found in the
  // database; otherwise the clone keeps what Clone gave it.
  if (pProbe != nullptr && pProbeDB != nullptr &&
      pProbeDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry)) {
    pClone->SetColor(entry.crColor);
    pClone->SetSymbolStyle(entry.nShape);
    pClone->SetSymbolSize(EvenSymbolSide(pSource));
  }
  IFeature* pOwner = pSource->GetOwner();
  auto* pNetOwner = dynamic_cast<IGraphicFeature*>(pOwner);
  // The net goes into the clone's index, since the owner it is read from is dropped below. A net
  // of -1 leaves the index alone.
  if (pNetOwner != nullptr && pNetOwner->GetNet() != -1) pClone->SetIndex(pNetOwner->GetNet());
  if (pSource->GetNumberKind() != MAP_NUMBER_NONE) pClone->SetFreeNumberKind(pSource->GetNumberKind());
  if (auto* pPad = dynamic_cast<IPad*>(pOwner)) pClone->SetStyle5(pPad->GetExtInt());
  // Everything above was read from the source, so the clone can now be cut loose from pad and
  // probe without touching the live nail.
  pClone->SetOwnerObject(nullptr);
  pClone->SetTargetObject(nullptr);
}

// Called once for each of the two nail lists with the same clones map, so a line may join nails
// from either list.
void CopyPoints(IMapManager* pSource, IMapManager* pCopy, IProbeDB* pProbeDB, bool bAssist, CLONES& clones) {
  const int nCount = bAssist ? pSource->GetMapPt2Count() : pSource->GetMapPtCount();
  for (int i = 0; i < nCount; ++i) {
    IMapPt* pPt = bAssist ? pSource->GetMapPt2(i) : pSource->GetMapPt(i);
    if (pPt->IsDeleted()) continue;
    auto* pClone = dynamic_cast<IMapPt*>(pPt->Clone());
    if (pClone == nullptr) continue;
    MakeFreeStanding(pPt, pClone, pProbeDB);
    // A nail that was skipped has no entry here, and CopyLines then drops the lines that end on
    // it.
    clones[pPt] = pClone;
    if (bAssist)
      pCopy->AddMapPt2(pClone);
    else
      pCopy->AddMapPt(pClone);
  }
}

// Null is an ordinary answer: the nail was deleted, could not be cloned, or the line has no nail
// at that end.
IMapPt* CloneOf(const CLONES& clones, IMapPt* pPt) {
  const auto it = clones.find(pPt);
  return it == clones.end() ? nullptr : it->second;
}

// A live line whose end was deleted has no clone to join: it is left out.
void CopyLines(IMapManager* pSource, IMapManager* pCopy, const CLONES& clones, ICreateGraphicObj* pFactory) {
  // Lines are made anew and not cloned, so their ends are set to the cloned nails from the start.
  for (int i = 0; i < pSource->GetMapLineCount(); ++i) {
    IMapLine* pLine = pSource->GetMapLine(i);
    if (pLine->IsDeleted()) continue;
    IMapPt* pFirst = CloneOf(clones, pLine->GetEnd(TRUE));
    IMapPt* pSecond = CloneOf(clones, pLine->GetEnd(FALSE));
    if (pFirst == nullptr || pSecond == nullptr) continue;
    IMapLine* pCopyLine = pFactory->CreateMapLine();
    if (pCopyLine == nullptr) continue;
    pCopyLine->SetEnds(pFirst, pSecond);
    pCopy->AddMapLine(pCopyLine);
  }
}

// Step texts and colour lines are cloned as they are, without the clones map, deleted ones left
// out.
void CopyTexts(IMapManager* pSource, IMapManager* pCopy) {
  for (int i = 0; i < pSource->GetStepTextCount(); ++i) {
    IText* pText = pSource->GetStepText(i);
    if (pText->IsDeleted()) continue;
    if (auto* pClone = dynamic_cast<IText*>(pText->Clone())) pCopy->AddStepText(pClone);
  }
  for (int i = 0; i < pSource->GetColorLineCount(); ++i) {
    IColorLine* pLine = pSource->GetColorLine(i);
    if (pLine->IsDeleted()) continue;
    if (auto* pClone = dynamic_cast<IColorLine*>(pLine->Clone())) pCopy->AddColorLine(pClone);
  }
}

}  // namespace

void CFunction_BackupMapLayer::CopyMap(IMapManager* pSource, IMapManager* pCopy, IProbeDB* pProbeDB,
                                       ICreateGraphicObj* pFactory) {
  CLONES clones;
  // Both kinds of nail must be copied before the lines, because CopyLines looks up its ends in the
  // map filled here.
  CopyPoints(pSource, pCopy, pProbeDB, false, clones);
  CopyPoints(pSource, pCopy, pProbeDB, true, clones);
  CopyLines(pSource, pCopy, clones, pFactory);
  CopyTexts(pSource, pCopy);
}

void CFunction_BackupMapLayer::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pData == nullptr || pFactory == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  CQvRef<CUndoBackupLayers> undo(new CUndoBackupLayers);
  for (bool bTop : {true, false}) {
    IMapManager* pSource = FirstSideMap(pList, bTop);
    // A side without a map is passed over, so the command may add two layers, one or none.
    if (pSource == nullptr) continue;
    CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(layer.Get());
    if (pLayer == nullptr) continue;
    // The layer is filled and named before it enters the list, and the list is told only after
    // both sides are done.
    CopyMap(pSource, pLayer->GetMapManager(), pData->GetProbeDB(), pFactory);
    pLayer->SetName(bTop ? "Top_map" : "Bot_map");
    // The undo record takes its reference first; the Detach below then hands the creating
    // reference to the list.
    undo->Add(pLayer);
    pList->AddLayer(layer.Detach());
  }
  // With no layer added there is no undo step, no repaint and no modified mark.
  if (undo->IsEmpty()) return;
  pList->NotifyCallBacks(nullptr);
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) {
    pWnd->Invalidate(nullptr, TRUE);
    pWnd->SetModifiedFlag(TRUE);
  }
}

IFunctionModule* CreateFunction_BackupMapLayer() {
  return new (std::nothrow) CFunction_BackupMapLayer;
}
