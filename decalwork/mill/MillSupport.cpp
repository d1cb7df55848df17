// The new layers of the pin drill and the outline mill and their undo step.
#include "mill/MillSupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <strakel/Function_DataInput.h>

#include <algorithm>

MILL_TOOL PocketTool(LONG nSize) {
  MILL_TOOL tool;
  tool.nSize = nSize;
  tool.fValue[0] = 300.0f;
  tool.fValue[1] = 2500.0f;
  tool.fValue[2] = 6000.0f;
  tool.nValue = IMath::Long(2 * UNITS_PER_MM);
  return tool;
}

ILayer* AppendLayer(ILayerList* pList, int nKind, const CString& sName) {
  ILayer* pLayer = pList->CreateLayer(nKind);
  if (pLayer == nullptr) return nullptr;
  pLayer->SetName(sName);
  pLayer->SetPadColor(CFunction_DataInput::RandColor());
  // Reads the colour back instead of drawing a second random one, so pads and lines match.
  pLayer->SetLineColor(pLayer->GetPadColor());
  return pLayer;
}

IMillLayer* AppendMillLayer(ILayerList* pList, const CString& sName, LONG nThickness, int nTool, LONG nToolSize) {
  // The cast rests on LAYER_KIND_MILL being the kind asked for. A null result stays null through
  // it and is caught next.
  auto* pLayer = static_cast<IMillLayer*>(AppendLayer(pList, LAYER_KIND_MILL, sName));
  if (pLayer == nullptr) return nullptr;
  pLayer->SetThickness(nThickness);
  pLayer->SetTool(nTool, PocketTool(nToolSize));
  return pLayer;
}

std::vector<IUnit*> BoardAndUnits(ILayerList* pList) {
  // The null entry for the board is always present, so a list without step units still gives one
  // pass.
  std::vector<IUnit*> units = {nullptr};
  const int nCount = pList->GetUnitCount(TRUE);
  for (int i = 0; i < nCount; ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit != nullptr && !pUnit->IsDeleted()) units.push_back(pUnit);
  }
  return units;
}

CUndoAddLayers::CUndoAddLayers(const CString& sDescription, ILayerList* pList)
    : m_sDescription(sDescription), m_pList(pList) {}

// The layer must already be in the list, because its present index is what Redo will use.
void CUndoAddLayers::Add(ILayer* pLayer) {
  m_layers.push_back({CQvRef<ILayer>::Share(pLayer), m_pList->IndexOf(pLayer)});
}

void CUndoAddLayers::Undo(IFunctionModuleInfo* pInfo) {
  for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
    // Looks the layer up afresh, since its index may have changed since Add. A layer no longer in
    // the list is skipped.
    const int nIndex = m_pList->IndexOf(it->layer.Get());
    if (nIndex >= 0) m_pList->RemoveLayer(nIndex);
  }
  Changed(pInfo);
}

void CUndoAddLayers::Redo(IFunctionModuleInfo* pInfo) {
  // Goes in the order of adding, so lower indexes are filled first. With layers recorded at 1 and
  // 3 in a list of five, restoring 1 first makes 3 the right place again; the other way round, the
  // second layer would end up last.
  for (Entry& entry : m_layers) {
    if (m_pList->IndexOf(entry.layer.Get()) >= 0) continue;
    // If the list has become shorter, the layer goes to its end: index 6 with 4 layers becomes 4.
    const int nIndex = std::clamp(entry.nIndex, 0, m_pList->GetLayerCount());
    // Takes a further reference before the layer goes into the list, beside the one the record
    // holds.
    entry.layer->AddRef();
    m_pList->InsertLayer(nIndex, entry.layer.Get());
  }
  Changed(pInfo);
}

void CUndoAddLayers::Changed(IFunctionModuleInfo* pInfo) {
  m_pList->NotifyCallBacks(nullptr);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}

void HandOverLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, CQvRef<CUndoAddLayers> undo) {
  pList->NotifyCallBacks(nullptr);
  // Detach gives the record's reference to the undo window. Without a window, undo still holds it
  // and releases it on return.
  if (IUndoWnd* pUndo = pInfo->GetUndoWnd()) pUndo->Add(undo.Detach());
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}
