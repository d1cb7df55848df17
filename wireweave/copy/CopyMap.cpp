// "E_CopyMap": nails, their pads, probes, tips and lines copied to another step unit.
#include <wireweave/CopyMap.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/PhysicLayerEditor.h>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "copy/CopyMapDlg.h"
#include "map/MapUndo.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// The test-point kind of a pad whose map point belongs to the second list.
constexpr int kAssistTestPoint = 1;

// Copies selected nails and free probes to another step unit of the board and records the result
// as one undo step. DoOffset asks for the unit and the number increment, then CopyMap sorts the
// selection, checks that the new numbers and nets fit, and drives a CMapCopier. The copier clones
// the nails first and remembers which clone belongs to which original. Only then can it rebuild
// the lines, since their ends are looked up among those clones. Free probes follow last, and the
// undo record is handed over if it holds anything.
int NetOf(IFeature* pOwner) {
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pOwner);
  return pGraphic != nullptr ? pGraphic->GetNet() : -1;
}

// A map point with neither owner nor target is a free node, a mere bend in a line. This test
// decides both what can be selected and where a chain of lines ends.
bool IsNail(IMapPt* pPt) {
  return pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr;
}

struct SELECTED_PT {
  IMapPt* pPt;
  IIctPhysicLayer* pLayer;
};

// One run of the copy: the offset carried by a pad, the clones made so far and the record.
class CMapCopier {
public:
  CMapCopier(CFunctionE_CopyMap& tool, IFunctionModuleInfo* pInfo, CFunctionE_OffsetFeature::OFFSET_PARA& para)
      : m_tool(tool),
        m_pInfo(pInfo),
        m_para(para),
        m_pad(pInfo->GetCreateGraphicObj()->CreatePad()),
        m_edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit()),
        m_undo(new CMapUndo(IDS_WIREWEAVE_UNDO_COPY_MAP)) {}

  // Has to be checked before copying: Transform uses the pad and the edit object without a test of
  // its own.
  bool IsReady() const { return m_pad && m_edit; }
  // Moves a bare point by placing the helper pad on it and offsetting the pad like any other
  // feature. Points and whole features thus go through the same DoOffset_Feature and stay aligned.
  POINT Transform(POINT pt, ILayer* pLayer) {
    m_pad->SetCenter(pt);
    m_tool.DoOffset_Feature(m_pad.Get(), pLayer, m_para, m_edit.Get());
    POINT out = pt;
    m_pad->GetCenter(&out);
    return out;
  }
  void CopyPoint(const SELECTED_PT& sel, int64_t nNetOffset, int nAddNo);
  void CopyLines(const std::vector<SELECTED_PT>& selected);
  void CopyFreeProbe(IProbe* pProbe, IIctPhysicLayer* pLayer);
  CQvRef<CMapUndo>& Undo() { return m_undo; }

private:
  IFeature* CopyOwner(IMapPt* pPt, IIctPhysicLayer* pLayer);
  IProbe* CopyTarget(IMapPt* pPt, IIctPhysicLayer* pLayer, IFeature* pOwnerClone);
  void CopyTip(IMapPt* pSource, IMapPt* pClone, ILayer* pLayer);
  IMapPt* NewNode(POINT pt, IIctPhysicLayer* pLayer);
  void Join(IMapPt* pA, IMapPt* pB, IMapManager* pMap);
  void CopyChainFrom(IMapPt* pStart, IMapLine* pLine, IIctPhysicLayer* pLayer);

  CFunctionE_CopyMap& m_tool;
  IFunctionModuleInfo* m_pInfo;
  CFunctionE_OffsetFeature::OFFSET_PARA& m_para;
  CQvRef<IPad> m_pad;
  CQvRef<IGraphicEdit> m_edit;
  CQvRef<CMapUndo> m_undo;
  // From original nail to its clone; filled by CopyPoint and read when the lines are rebuilt.
  std::unordered_map<IMapPt*, IMapPt*> m_clones;
  std::unordered_map<IProbe*, IProbe*> m_sharedProbes;
  // Original lines already copied. A chain between two selected nails is met from both ends, and
  // this keeps it from being copied twice.
  std::unordered_set<IMapLine*> m_copiedLines;
};

// Gives null when the point has no owner, the layer has no positive logic layer or cloning fails;
// CopyPoint then carries on without an owner.
IFeature* CMapCopier::CopyOwner(IMapPt* pPt, IIctPhysicLayer* pLayer) {
  IFeature* pOwner = pPt->GetOwner();
  ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(pLayer);
  if (pOwner == nullptr || pLogic == nullptr) return nullptr;
  IFeature* pClone = pOwner->Clone();
  if (pClone == nullptr) return nullptr;
  pClone->SetSelected(FALSE);
  m_tool.DoOffset_Feature(pClone, pLayer, m_para, m_edit.Get());
  pLogic->AddFeature(pClone);
  // The clone must not stay on the net of the original. CopyPoint works out the net for the new
  // unit and stores it as the index of the map point instead.
  if (auto* pGraphic = dynamic_cast<IGraphicFeature*>(pClone)) pGraphic->SetNet(-1);
  m_undo->AddFeature(pClone);
  return pClone;
}

IProbe* CMapCopier::CopyTarget(IMapPt* pPt, IIctPhysicLayer* pLayer, IFeature* pOwnerClone) {
  IProbe* pProbe = pPt->GetTarget();
  if (pProbe == nullptr) return nullptr;
  bool bShared = false;
  // An assist probe whose type has a special hole can serve several map points. The first point
  // copied makes the clone and later ones get the same clone, so they still share one probe.
  if (pPt->GetTargetIndex() != -1 && pProbe->GetType() == PROBE_KIND_ASSIST) {
    auto* pData = dynamic_cast<IIctGraphicData*>(m_pInfo->GetGraphicData());
    PROBE_TYPE_ENTRY entry;
    bShared = pData != nullptr &&
              pData->GetProbeDB()->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry) &&
              entry.pSpecialHole != nullptr;
  }
  if (bShared) {
    auto it = m_sharedProbes.find(pProbe);
    if (it != m_sharedProbes.end()) return it->second;
  }
  auto* pClone = dynamic_cast<IProbe*>(pProbe->Clone());
  if (pClone == nullptr) return nullptr;
  pClone->SetSelected(FALSE);
  pLayer->GetProbeList()->AddProbe(pClone);
  // A shared clone is attached to the owner of the point that was copied first; the early return
  // above skips this for the others.
  pClone->SetAttachedObject(pOwnerClone);
  POINT pos = {0, 0};
  pClone->SetPosition(Transform(*pProbe->GetPosition(&pos), pLayer));
  m_undo->AddFeature(pClone);
  if (bShared) m_sharedProbes[pProbe] = pClone;
  return pClone;
}

void CMapCopier::CopyTip(IMapPt* pSource, IMapPt* pClone, ILayer* pLayer) {
  RECT rc = {0, 0, 0, 0};
  pSource->GetTipRect(&rc);
  if (::IsRectEmpty(&rc)) return;
  const POINT a = Transform(POINT{rc.left, rc.top}, pLayer);
  const POINT b = Transform(POINT{rc.right, rc.bottom}, pLayer);
  // An offset that mirrors or turns can swap the corners, so the rectangle is put in order again.
  // If x is mirrored about 0, left 10 and right 30 become -10 and -30, and the result runs from
  // -30 to -10.
  const RECT rcNew = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  pClone->SetTipRect(&rcNew);
  // The first and last vertices are left out and just the inner ones are inserted. With 4
  // vertices, 1 and 2 are copied; with 2 there is nothing to add.
  for (int i = 1; i < pSource->GetVertexCount() - 1; ++i) {
    POINT v = {0, 0};
    pSource->GetVertex(&v, i);
    pClone->InsertVertex(i, Transform(v, pLayer));
  }
}

// Clones owner, probe and map point in that order, because the probe is attached to the new owner
// and the map point refers to both.
void CMapCopier::CopyPoint(const SELECTED_PT& sel, int64_t nNetOffset, int nAddNo) {
  IMapPt* pPt = sel.pPt;
  IFeature* pOwnerClone = CopyOwner(pPt, sel.pLayer);
  IProbe* pProbeClone = CopyTarget(pPt, sel.pLayer, pOwnerClone);
  auto* pClone = dynamic_cast<IMapPt*>(pPt->Clone());
  if (pClone == nullptr) return;
  pClone->SetOwnerObject(pOwnerClone);
  POINT pos = {0, 0};
  pClone->MoveTo(Transform(*pPt->GetPosition(&pos), sel.pLayer));
  pClone->SetTargetObject(pProbeClone);
  const int nNet = NetOf(pPt->GetOwner());
  // Each unit has its own block of net numbers. With 200 nets and unit 3 the offset is 400, so net
  // 7 becomes 407. A nail without a net keeps the index it was cloned with.
  if (pPt->GetOwner() != nullptr && nNet != -1) pClone->SetIndex(static_cast<int>(nNetOffset + nNet));
  // A number of -1 means the nail is unnumbered, so it must not be shifted into a real number.
  if (nAddNo != 0 && pPt->GetNumber() != -1) pClone->SetNumber(pPt->GetNumber() + nAddNo);
  const RECT rcNone = {0, 0, 0, 0};
  // Clears the tip rectangle that came along with the clone. CopyTip returns early for an empty
  // source, and otherwise builds the tip from transformed points.
  pClone->SetTipRect(&rcNone);
  CopyTip(pPt, pClone, sel.pLayer);
  auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
  IMapManager* pMap = sel.pLayer->GetMapManager();
  if (pPad != nullptr && pPad->GetExtInt() == kAssistTestPoint)
    pMap->AddMapPt2(pClone);
  else
    pMap->AddMapPt(pClone);
  pClone->SetSelected(FALSE);
  m_undo->AddMapPt(pClone);
  m_clones[pPt] = pClone;
}

IMapPt* CMapCopier::NewNode(POINT pt, IIctPhysicLayer* pLayer) {
  IMapPt* pNode = m_pInfo->GetCreateGraphicObj()->CreateMapPt();
  if (pNode == nullptr) return nullptr;
  pNode->SetPosition(Transform(pt, pLayer));
  pLayer->GetMapManager()->AddMapPt(pNode);
  m_undo->AddMapPt(pNode);
  return pNode;
}

void CMapCopier::Join(IMapPt* pA, IMapPt* pB, IMapManager* pMap) {
  IMapLine* pLine = m_pInfo->GetCreateGraphicObj()->CreateMapLine();
  if (pLine == nullptr) return;
  pLine->SetEnds(pA, pB);
  pMap->AddMapLine(pLine);
  m_undo->AddMapLine(pLine);
}

// Follows the chain from a selected nail over free nodes; the stretch is copied when it ends at
// another selected nail.
void CMapCopier::CopyChainFrom(IMapPt* pStart, IMapLine* pLine, IIctPhysicLayer* pLayer) {
  std::vector<IMapPt*> nodes;
  std::vector<IMapLine*> lines;
  std::unordered_set<IMapPt*> seen{pStart};
  IMapPt* pPt = pStart;
  IMapPt* pEnd = nullptr;
  while (pLine != nullptr && m_copiedLines.count(pLine) == 0) {
    lines.push_back(pLine);
    IMapPt* pNext = pLine->GetOtherEnd(pPt);
    // Stops at an open end and at a point met before, so a closed loop cannot keep the walk going.
    // In both cases pEnd stays null and nothing is copied.
    if (pNext == nullptr || !seen.insert(pNext).second) break;
    if (IsNail(pNext)) {
      pEnd = pNext;
      break;
    }
    nodes.push_back(pNext);
    pPt = pNext;
    pLine = pPt->GetOtherMapLine(pLine);
  }
  // The stretch is given up unless it ends at a nail that has a clone. Its lines are not marked in
  // that case, since nothing was created for them.
  auto end = pEnd != nullptr ? m_clones.find(pEnd) : m_clones.end();
  if (end == m_clones.end()) return;
  m_copiedLines.insert(lines.begin(), lines.end());
  IMapManager* pMap = pLayer->GetMapManager();
  IMapPt* pPrev = m_clones[pStart];
  // Between the two nail clones, n free nodes give n + 1 lines. For nail A, nodes p and q and nail
  // B, the copies are A-p, p-q and q-B; with no nodes, the single Join at the end links the nails
  // directly.
  for (IMapPt* pNode : nodes) {
    POINT pos = {0, 0};
    IMapPt* pCopy = NewNode(*pNode->GetPosition(&pos), pLayer);
    if (pCopy == nullptr) return;
    Join(pPrev, pCopy, pMap);
    pPrev = pCopy;
  }
  Join(pPrev, end->second, pMap);
}

// Must run after CopyPoint has handled the whole selection, or a chain leading to a nail not yet
// cloned would be dropped. Both lines of a nail are followed, as it can sit in the middle of a
// longer run.
void CMapCopier::CopyLines(const std::vector<SELECTED_PT>& selected) {
  for (const SELECTED_PT& sel : selected) {
    if (m_clones.count(sel.pPt) == 0) continue;
    for (BOOL bFirst : {TRUE, FALSE}) CopyChainFrom(sel.pPt, sel.pPt->GetMapLine(bFirst), sel.pLayer);
  }
}

void CMapCopier::CopyFreeProbe(IProbe* pProbe, IIctPhysicLayer* pLayer) {
  auto* pClone = dynamic_cast<IProbe*>(pProbe->Clone());
  if (pClone == nullptr) return;
  pClone->SetSelected(FALSE);
  pLayer->GetProbeList()->AddProbe(pClone);
  POINT pos = {0, 0};
  pClone->SetPosition(Transform(*pProbe->GetPosition(&pos), pLayer));
  m_undo->AddFeature(pClone);
}

}  // namespace

BOOL CFunctionE_CopyMap::CopyMap_CanSelect(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  // An attached probe is refused here because it is copied along with its nail.
  if (nType == OBJ_PROBE) return static_cast<IProbe*>(pFeature)->GetAttached() == nullptr;
  if (nType == OBJ_MAPPT) return IsNail(static_cast<IMapPt*>(pFeature));
  return FALSE;
}

IDraw::OBJ_FILTER CFunctionE_CopyMap::GetFunction_CanSelect() {
  return CopyMap_CanSelect;
}

int CFunctionE_CopyMap::CopyToOtherLayer(IFunctionModuleInfo*) {
  return 0;
}

int CFunctionE_CopyMap::DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para) {
  if (m_features.empty()) return 0;
  // Stays in force through CopyMap as well, whose warnings load their texts while it is active.
  CResourceScope scope(WireweaveResources());
  CCopyMapDlg dlg;
  if (dlg.DoModal() != IDOK) return 0;
  return CopyMap(pInfo, para, dlg.m_nUnit, dlg.m_nAddNo);
}

int CFunctionE_CopyMap::CopyMap(IFunctionModuleInfo* pInfo, OFFSET_PARA& para, int nUnit, int nAddNo) {
  std::vector<SELECTED_PT> points;
  std::vector<std::pair<IProbe*, IIctPhysicLayer*>> probes;
  for (size_t i = 0; i < m_features.size(); ++i) {
    auto* pFeature = m_features[i].Get();
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(m_featureLayers[i]));
    if (pLayer == nullptr || !CopyMap_CanSelect(pFeature, nullptr)) continue;
    if (pFeature->GetTypeCode() == OBJ_MAPPT)
      points.push_back({static_cast<IMapPt*>(pFeature), pLayer});
    else
      probes.emplace_back(static_cast<IProbe*>(pFeature), pLayer);
  }
  // Unit 1 is the original and gets offset 0. The product is formed in 64 bits so that a large
  // board with a high unit is caught by the check below instead of wrapping around.
  const int64_t nNetOffset = static_cast<int64_t>(pInfo->GetGraphicData()->GetNetCount()) * (nUnit - 1);
  // Checks the whole selection before the first clone is made, so a refusal leaves the board as it
  // was. The first point that does not fit raises the warning and ends the command.
  for (const SELECTED_PT& sel : points) {
    const int nNumber = sel.pPt->GetNumber();
    CString sText;
    if (nAddNo != 0 && nNumber != -1 && !InLongRange(static_cast<int64_t>(nNumber) + nAddNo)) {
      sText.Format(WireweaveString(IDS_WIREWEAVE_NUMBER_OUT_OF_RANGE), nNumber);
    } else if (!InLongRange(nNetOffset + NetOf(sel.pPt->GetOwner()))) {
      sText = WireweaveString(IDS_WIREWEAVE_NET_OUT_OF_RANGE);
    } else {
      continue;
    }
    AfxMessageBox(sText, MB_OK | MB_ICONWARNING);
    return 0;
  }
  CMapCopier copier(*this, pInfo, para);
  if (!copier.IsReady()) return 0;
  for (const SELECTED_PT& sel : points) copier.CopyPoint(sel, nNetOffset, nAddNo);
  copier.CopyLines(points);
  for (const auto& [pProbe, pLayer] : probes) copier.CopyFreeProbe(pProbe, pLayer);
  if (copier.Undo()->IsEmpty()) return 0;
  // Detach passes the record on to the undo window, so the copier must not use it afterwards.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(copier.Undo().Detach());
  return 1;
}

IFunctionModule* CreateFunctionE_CopyMap() {
  return new (std::nothrow) CFunctionE_CopyMap;
}
