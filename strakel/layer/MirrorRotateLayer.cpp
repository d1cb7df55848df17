// The layer mirror and turn commands and their undo records.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/MirrorRotateLayer.h>
#include <ui/CmdTarget.h>

#include <limits>
#include <vector>

#include "dialog/TurnLayersDlg.h"
#include "res/StrakelResource.h"

namespace {

// Mirrors or turns the current layer, or all checked layers, about a centre point and keeps a
// record of each operation for undo. A command gets the user's consent, works out the centre,
// changes the layers through a short-lived edit object and hands a record to the undo window. The
// records hold references to the layers and to the command object, and replay the operation
// through that object about the stored centre. A mirror is its own inverse, so its records need
// one replay method, while a turn is undone by the complementary angle.
ILayerList* BoardLayers(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

// The current layer, or null when there is no board data or no layer is current. The index is
// tested before it is used.
ILayer* WorkLayer(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = BoardLayers(pInfo);
  if (pList == nullptr) return nullptr;
  const int nIndex = pList->GetCurrentLayerIndex();
  return nIndex < 0 ? nullptr : pList->GetLayer(nIndex);
}

// The centre of the layer's live features, (0, 0) when it has none.
CPoint LayerCenter(ILayer* pLayer) {
  RECT rc = {0, 0, 0, 0};
  if (!pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) return CPoint(0, 0);
  return CPoint(Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom));
}

// "Mirror layer %s?" and the like with the layer's name; true for Yes.
bool Confirm(UINT nQuestion, ILayer* pLayer) {
  CString sName, sText;
  pLayer->GetName(&sName);
  sText.Format(StrakelString(nQuestion), sName.GetString());
  return AfxMessageBox(sText, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Repaints only. The undo records use this one and leave the modified flag alone; the commands use
// RedrawModified.
void Redraw(IFunctionModuleInfo* pInfo) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
}

void RedrawModified(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->Invalidate(nullptr, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

// Hands the record to the undo window, which takes over its reference.
void AddUndo(IFunctionModuleInfo* pInfo, IUndo* pRecord) {
  CQvRef<IUndo> record(pRecord);
  // Detach gives the reference away. Without an undo window the record is released at the end of
  // this function.
  if (IUndoWnd* pUndo = pInfo->GetUndoWnd()) pUndo->Add(record.Detach());
}

// The single-layer commands are available only while there is a current layer to work on.
void EnableForWorkLayer(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  if (pCmdUI != nullptr) pCmdUI->Enable(WorkLayer(pInfo) != nullptr);
}

// Runs the operation with a fresh edit object of the host's factory.
template <class Edit>
void WithGraphicEdit(IFunctionModuleInfo* pInfo, Edit edit) {
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  if (pFactory == nullptr) return;
  // The edit object lives only until this function returns, so the callback must not keep the
  // pointer it is given.
  CQvRef<IGraphicEdit> pEdit(pFactory->CreateGraphicEdit());
  if (pEdit) edit(pEdit.Get());
}

// The checked layers of the list, in list order.
CPtrArray CheckedLayers(ILayerList* pList) {
  CPtrArray layers;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    if (pList->GetLayer(i)->IsChecked()) layers.Add(pList->GetLayer(i));
  }
  return layers;
}

// Share takes an additional reference for each layer, so a record's layers stay alive even after
// they leave the list.
std::vector<CQvRef<ILayer>> HoldLayers(const CPtrArray& layers) {
  std::vector<CQvRef<ILayer>> held;
  for (int i = 0; i < layers.GetSize(); ++i) held.push_back(CQvRef<ILayer>::Share(static_cast<ILayer*>(layers[i])));
  return held;
}

// The held layers as the layer functions take them.
void FillLayers(CPtrArray& layers, const std::vector<CQvRef<ILayer>>& held) {
  for (const CQvRef<ILayer>& layer : held) layers.Add(layer.Get());
}

// The reference point as the dialogs show it: user coordinates in the display unit.
void ShowReference(IUnitInfo* pUnitInfo, POINT pt, double& fX, double& fY) {
  // Without unit information the raw coordinates are shown unscaled.
  if (pUnitInfo == nullptr) {
    fX = pt.x;
    fY = pt.y;
    return;
  }
  // The conversion changes pt in place. It is a by-value parameter, so the caller's stored point
  // stays in absolute coordinates.
  pUnitInfo->AbsToUserXY(&pt);
  const double fScale = pUnitInfo->GetUnitScale(kCurrentUnit);
  fX = pt.x / fScale;
  fY = pt.y / fScale;
}

// The turn that undoes nAngle, counted counter-clockwise in 0..359: the data model turns the
// labels of the wiring map's tips upright or sideways only on a counter-clockwise quarter turn,
// so -90 must reach it as 270.
int InverseTurn(int nAngle) {
  // The remainder keeps the sign of nAngle, so both signs need a case: 90 gives 270, -90 gives 90,
  // and 0 or 360 gives 0.
  const int nRest = nAngle % 360;
  return nRest <= 0 ? -nRest : 360 - nRest;
}

// "<text>--<name>" of an undo record.
CString NamedDescription(UINT nText, ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return StrakelString(nText) + "--" + sName;
}

// The text followed by the number of layers, for example "--3" for three.
CString CountedDescription(UINT nText, int nCount) {
  CString sCount;
  sCount.Format("--%d", nCount);
  return StrakelString(nText) + sCount;
}

// Sets the check marks of the list to exactly the given layers for one call and puts the
// previous marks back afterwards.
class CCheckedScope {
public:
  // Marks are saved by list position before they are overwritten. A given layer that is no longer
  // in the list matches nothing and so has no effect.
  CCheckedScope(ILayerList* pList, const CPtrArray& layers) : m_pList(pList) {
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      ILayer* pLayer = pList->GetLayer(i);
      m_marks.push_back(pLayer->IsChecked());
      bool bRecorded = false;
      for (int k = 0; k < layers.GetSize() && !bRecorded; ++k) bRecorded = layers[k] == pLayer;
      pLayer->SetChecked(bRecorded ? 1 : 0);
    }
  }
  ~CCheckedScope() {
    // Marks go back by position, so the list must not be reordered while the scope lives. The
    // double bound keeps the loop inside both the list and the saved marks if their lengths
    // differ.
    for (int i = 0; i < m_pList->GetLayerCount() && i < static_cast<int>(m_marks.size()); ++i)
      m_pList->GetLayer(i)->SetChecked(m_marks[static_cast<size_t>(i)]);
  }
  // A copy would put the marks back a second time, so copying is ruled out.
  CCheckedScope(const CCheckedScope&) = delete;
  CCheckedScope& operator=(const CCheckedScope&) = delete;

private:
  // Not owned; the list must outlive the scope.
  ILayerList* m_pList;
  // One entry per layer, at the layer's index in the list when the scope began.
  std::vector<int> m_marks;
};

}  // namespace

// ---- CFunction_MirrorLayer

void CFunction_MirrorLayer::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  EnableForWorkLayer(pInfo, pCmdUI);
}

// Type 0 sets only X, type 1 only Y, and any other value both.
void CFunction_MirrorLayer::GetMirrorByType(bool& bMirrorX, bool& bMirrorY) const {
  bMirrorX = m_nType != 1;
  bMirrorY = m_nType != 0;
}

void CFunction_MirrorLayer::MirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) {
  bool bMirrorX = false, bMirrorY = false;
  GetMirrorByType(bMirrorX, bMirrorY);
  WithGraphicEdit(pInfo, [&](IGraphicEdit* pEdit) { pEdit->MirrorLayer(pLayer, bMirrorX, bMirrorY, &ptCenter); });
}

void CFunction_MirrorLayer::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = WorkLayer(pInfo);
  if (pLayer == nullptr || !Confirm(IDS_MIRROR_LAYER_QUESTION, pLayer)) return;
  // The centre is taken before the layer changes and goes into the record as well, so that a
  // replay uses exactly the same point.
  CPoint ptCenter = LayerCenter(pLayer);
  MirrorLayer(pInfo, pLayer, ptCenter);
  RedrawModified(pInfo);
  // This call belongs to the command: the single-layer undo record goes straight to MirrorLayer
  // and does not repeat it.
  OnMirror(pInfo, pLayer);
  AddUndo(pInfo, new CUndoMirrorLayer(pLayer, ptCenter, this));
}

// ---- CFunction_RotateLayer

void CFunction_RotateLayer::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  EnableForWorkLayer(pInfo, pCmdUI);
}

// Returns the previous angle so that an undo record can set its own for one turn and then put the
// old one back.
int CFunction_RotateLayer::SetAngle(int nAngle) {
  const int nOld = m_nAngle;
  m_nAngle = nAngle;
  return nOld;
}

// The angle comes from m_nAngle and not from a parameter, so a caller that needs another angle has
// to call SetAngle first.
void CFunction_RotateLayer::RotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& ptCenter) {
  WithGraphicEdit(pInfo,
                  [&](IGraphicEdit* pEdit) { pEdit->RotateLayer(pLayer, static_cast<float>(m_nAngle), &ptCenter); });
}

void CFunction_RotateLayer::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = WorkLayer(pInfo);
  if (pLayer == nullptr || !Confirm(IDS_ROTATE_LAYER_QUESTION, pLayer)) return;
  CPoint ptCenter = LayerCenter(pLayer);
  RotateLayer(pInfo, pLayer, ptCenter);
  RedrawModified(pInfo);
  OnRotate(pInfo, pLayer);
  // The record gets its own copy of the angle, as SetAngle can change the member later.
  AddUndo(pInfo, new CUndoRotateLayer(pLayer, m_nAngle, ptCenter, this));
}

// ---- CFunction_MirrorLayers

void CFunction_MirrorLayers::DoMirrorLayers(IFunctionModuleInfo* pInfo, ILayerList* pList, int bMirrorX, int bMirrorY,
                                            CPoint& ptCenter) {
  // The layers are picked by their check marks at the time of the call, which is why the undo
  // record has to set the marks before it calls this.
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!pLayer->IsChecked()) continue;
    DoMirrorLayer(pInfo, pLayer, bMirrorX, bMirrorY, ptCenter);
    OnMirror(pInfo, pLayer);
  }
}

// Each chosen axis is a separate mirror by a temporary single-layer command, type 0 for X and type
// 1 for Y. With both set, the two mirrors about the same centre add up to a half turn.
void CFunction_MirrorLayers::DoMirrorLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int bMirrorX, int bMirrorY,
                                           CPoint& ptCenter) {
  if (bMirrorX) CFunction_MirrorLayer(0).MirrorLayer(pInfo, pLayer, ptCenter);
  if (bMirrorY) CFunction_MirrorLayer(1).MirrorLayer(pInfo, pLayer, ptCenter);
}

void CFunction_MirrorLayers::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = BoardLayers(pInfo);
  if (pList == nullptr) return;
  CTurnLayersDlg dlg(true, pList, pInfo->GetUnitInfo());
  dlg.m_bMirrorX = m_bMirrorX;
  dlg.m_bMirrorY = m_bMirrorY;
  dlg.m_nCenterMode = m_nCenterMode;
  // The last confirmed reference point is offered again, converted to the form the dialog shows.
  ShowReference(pInfo->GetUnitInfo(), m_ptReference, dlg.m_fX, dlg.m_fY);
  if (dlg.DoModal() != IDOK) return;
  // The choices are taken over only after OK, so Cancel keeps the previous ones for the next call.
  m_ptReference = dlg.m_ptReference;
  m_bMirrorX = dlg.m_bMirrorX;
  m_bMirrorY = dlg.m_bMirrorY;
  m_nCenterMode = dlg.m_nCenterMode;
  CPoint ptCenter =
      m_nCenterMode == CENTER_LAYERS ? CFunction_RotateLayers::GetLayersCenter(pList) : CPoint(m_ptReference);
  // The record needs the layers themselves, since the check marks may be different by the time of
  // an undo.
  const CPtrArray layers = CheckedLayers(pList);
  DoMirrorLayers(pInfo, pList, m_bMirrorX, m_bMirrorY, ptCenter);
  RedrawModified(pInfo);
  AddUndo(pInfo, new CUndoMirrorLayers(layers, m_bMirrorX, m_bMirrorY, ptCenter, this));
}

// ---- CFunction_RotateLayers

void CFunction_RotateLayers::DoRotateLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, int nAngle,
                                            CPoint& ptCenter) {
  // Works on an explicit list and ignores check marks, so the undo record can pass its held layers
  // directly.
  for (int i = 0; i < layers.GetSize(); ++i) {
    auto* pLayer = static_cast<ILayer*>(layers[i]);
    DoRotateLayer(pInfo, pLayer, nAngle, ptCenter);
    OnRotate(pInfo, pLayer);
  }
}

void CFunction_RotateLayers::DoRotateLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, int nAngle, CPoint& ptCenter) {
  // The temporary command carries the angle, so no shared state has to be set and restored here.
  CFunction_RotateLayer(nAngle).RotateLayer(pInfo, pLayer, ptCenter);
}

CPoint CFunction_RotateLayers::GetLayersCenter(ILayerList* pList) {
  // An inverted rectangle stands for "nothing found yet": its edges lie at the opposite extremes,
  // so the first layer's rectangle replaces them all.
  const RECT rcStart = {std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(),
                        -std::numeric_limits<LONG>::max(), -std::numeric_limits<LONG>::max()};
  CRect rcAll(rcStart);
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    RECT rc = {0, 0, 0, 0};
    // Layers that are unchecked or report no rectangle do not move the centre.
    if (!pLayer->IsChecked() || !pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE)) continue;
    // The union is written to rcAll, so its old value is read from a copy. Rectangles (0, 0, 10,
    // 10) and (20, 0, 40, 10) join to (0, 0, 40, 10), with the centre at (20, 5).
    const CRect rcSoFar = rcAll;
    rcAll.UnionRect(&rcSoFar, &rc);
  }
  // Still the starting value, so no checked layer had a rectangle and the centre falls back to (0,
  // 0).
  if (rcAll == CRect(rcStart)) return CPoint(0, 0);
  return CPoint(Midpoint(rcAll.left, rcAll.right), Midpoint(rcAll.top, rcAll.bottom));
}

void CFunction_RotateLayers::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = BoardLayers(pInfo);
  if (pList == nullptr) return;
  // The dialog always offers the typed point at (0, 0); the chosen point is not shown again.
  CTurnLayersDlg dlg(false, pList, pInfo->GetUnitInfo());
  // Only the angle choice is carried over from the last call.
  dlg.m_nAngleChoice = m_nAngleChoice;
  dlg.m_nCenterMode = CFunction_MirrorLayers::CENTER_POINT;
  if (dlg.DoModal() != IDOK) return;
  m_ptReference = dlg.m_ptReference;
  m_nAngleChoice = dlg.m_nAngleChoice;
  m_nCenterMode = dlg.m_nCenterMode;
  CPoint ptCenter =
      m_nCenterMode == CFunction_MirrorLayers::CENTER_LAYERS ? GetLayersCenter(pList) : CPoint(m_ptReference);
  CPtrArray layers = CheckedLayers(pList);
  // The choice counts from 0, so 0, 1 and 2 stand for 90, 180 and 270 degrees.
  const int nAngle = (m_nAngleChoice + 1) * 90;
  DoRotateLayers(pInfo, layers, nAngle, ptCenter);
  RedrawModified(pInfo);
  AddUndo(pInfo, new CUndoRotateLayers(layers, nAngle, ptCenter, this));
}

// ---- Undo records

CUndoRotateLayer::CUndoRotateLayer(ILayer* pLayer, int nAngle, const POINT& ptCenter, CFunction_RotateLayer* pModule)
    : m_pLayer(CQvRef<ILayer>::Share(pLayer)),
      m_nAngle(nAngle),
      m_ptCenter(ptCenter),
      m_pModule(CQvRef<CFunction_RotateLayer>::Share(pModule)) {}

CUndoRotateLayer::~CUndoRotateLayer() = default;

void CUndoRotateLayer::Turn(IFunctionModuleInfo* pInfo, int nAngle) {
  // RotateLayer reads the angle from the command object, which is shared with the live command.
  // The angle is therefore swapped in for this one turn and restored afterwards, or the user's
  // next turn would use the record's angle.
  const int nOld = m_pModule->SetAngle(nAngle);
  // The callee takes the centre by non-const reference; a local copy keeps the stored one
  // unchanged for later replays.
  CPoint ptCenter(m_ptCenter);
  m_pModule->RotateLayer(pInfo, m_pLayer.Get(), ptCenter);
  m_pModule->SetAngle(nOld);
  Redraw(pInfo);
}

void CUndoRotateLayer::Undo(IFunctionModuleInfo* pInfo) {
  // A turn by 90 is undone by turning on by 270, which completes the full circle.
  Turn(pInfo, InverseTurn(m_nAngle));
}

void CUndoRotateLayer::Redo(IFunctionModuleInfo* pInfo) {
  Turn(pInfo, m_nAngle);
}

void CUndoRotateLayer::GetDescription(CString& sText) {
  sText = NamedDescription(IDS_ROTATE_LAYER, m_pLayer.Get());
}

// Holds references to the layers and to the command object, so both outlive their removal
// elsewhere for as long as the record exists.
CUndoRotateLayers::CUndoRotateLayers(const CPtrArray& layers, int nAngle, const POINT& ptCenter,
                                     CFunction_RotateLayers* pModule)
    : m_layers(HoldLayers(layers)),
      m_nAngle(nAngle),
      m_ptCenter(ptCenter),
      m_pModule(CQvRef<CFunction_RotateLayers>::Share(pModule)) {}

CUndoRotateLayers::~CUndoRotateLayers() = default;

// Undo and Redo both come through here and differ only in the angle. The angle is passed as an
// argument, so unlike the single-layer record nothing in the command object is changed.
void CUndoRotateLayers::Turn(IFunctionModuleInfo* pInfo, int nAngle) {
  CPoint ptCenter(m_ptCenter);
  CPtrArray layers;
  FillLayers(layers, m_layers);
  m_pModule->DoRotateLayers(pInfo, layers, nAngle, ptCenter);
  Redraw(pInfo);
}

void CUndoRotateLayers::Undo(IFunctionModuleInfo* pInfo) {
  Turn(pInfo, InverseTurn(m_nAngle));
}

void CUndoRotateLayers::Redo(IFunctionModuleInfo* pInfo) {
  Turn(pInfo, m_nAngle);
}

void CUndoRotateLayers::GetDescription(CString& sText) {
  sText = CountedDescription(IDS_ROTATE_LAYERS, static_cast<int>(m_layers.size()));
}

CUndoMirrorLayer::CUndoMirrorLayer(ILayer* pLayer, const POINT& ptCenter, CFunction_MirrorLayer* pModule)
    : m_pLayer(CQvRef<ILayer>::Share(pLayer)),
      m_ptCenter(ptCenter),
      m_pModule(CQvRef<CFunction_MirrorLayer>::Share(pModule)) {}

CUndoMirrorLayer::~CUndoMirrorLayer() = default;

// Repeating the mirror about the same centre restores the layer, so one method serves both
// directions.
void CUndoMirrorLayer::Mirror(IFunctionModuleInfo* pInfo) {
  CPoint ptCenter(m_ptCenter);
  m_pModule->MirrorLayer(pInfo, m_pLayer.Get(), ptCenter);
  Redraw(pInfo);
}

void CUndoMirrorLayer::GetDescription(CString& sText) {
  sText = NamedDescription(IDS_MIRROR_LAYER, m_pLayer.Get());
}

// The axis flags are copied because the command's own flags change with each confirmed dialog.
CUndoMirrorLayers::CUndoMirrorLayers(const CPtrArray& layers, int bMirrorX, int bMirrorY, const POINT& ptCenter,
                                     CFunction_MirrorLayers* pModule)
    : m_layers(HoldLayers(layers)),
      m_bMirrorX(bMirrorX),
      m_bMirrorY(bMirrorY),
      m_ptCenter(ptCenter),
      m_pModule(CQvRef<CFunction_MirrorLayers>::Share(pModule)) {}

CUndoMirrorLayers::~CUndoMirrorLayers() = default;

void CUndoMirrorLayers::Mirror(IFunctionModuleInfo* pInfo) {
  // DoMirrorLayers walks the board's list, so without one there is nothing to replay.
  ILayerList* pList = BoardLayers(pInfo);
  if (pList == nullptr) return;
  {
    CPtrArray layers;
    FillLayers(layers, m_layers);
    // Limits the check marks to the recorded layers for this call. The enclosing block ends the
    // scope before the repaint, so the user's own marks are back by then.
    CCheckedScope scope(pList, layers);
    CPoint ptCenter(m_ptCenter);
    m_pModule->DoMirrorLayers(pInfo, pList, m_bMirrorX, m_bMirrorY, ptCenter);
  }
  Redraw(pInfo);
}

void CUndoMirrorLayers::GetDescription(CString& sText) {
  sText = CountedDescription(IDS_MIRROR_LAYERS, static_cast<int>(m_layers.size()));
}
