// The offset tool and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <common/Saturate.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/RotateMirrorState.h>
#include <ui/CmdTarget.h>
#include <ui/Wnd.h>

#include <utility>

#include "MoveDlg.h"
#include "MoveSupport.h"
#include "res/StrakelResource.h"

namespace {

// One move of features: the forward and the inverse parameters, the features with their layers,
// and the tool whose transform both directions use (a reference is held on it).
class CUndoOffsetFeature : public IQvUnknownImpl<IUndo> {
public:
  // Works out the inverse once, here, so undo does not depend on what the tool holds later.
  CUndoOffsetFeature(CFunctionE_OffsetFeature& tool, const CFunctionE_OffsetFeature::OFFSET_PARA& para)
      : m_tool(CQvRef<CFunctionE_OffsetFeature>::Share(&tool)),
        m_forward(para),
        m_inverse(CFunctionE_OffsetFeature::InverseOf(para)) {}
  CUndoOffsetFeature(const CUndoOffsetFeature&) = delete;
  CUndoOffsetFeature& operator=(const CUndoOffsetFeature&) = delete;

  // Features are kept in the order they were moved, each with its own layer, because the transform
  // may need that layer's aperture table.
  void Push(IFeature* pFeature, ILayer* pLayer) {
    m_moved.push_back({CQvRef<IFeature>::Share(pFeature), CQvRef<ILayer>::Share(pLayer)});
  }
  void Undo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_inverse); }
  void Redo(IFunctionModuleInfo* pInfo) override { Apply(pInfo, m_forward); }
  // The text carries the number of features after two dashes, so a move of twelve ends in "--12".
  void GetDescription(CString& sText) override {
    sText.Format("%s--%d", static_cast<const char*>(StrakelString(IDS_MOVE_FEATURE)), static_cast<int>(m_moved.size()));
  }

private:
  // Runs every feature through the same DoOffset_Feature as the first move, with one edit object
  // for the whole list. The parameters come by value because that method takes a non-const
  // reference.
  void Apply(IFunctionModuleInfo* pInfo, CFunctionE_OffsetFeature::OFFSET_PARA para) {
    const CQvRef<IGraphicEdit> edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
    for (const MOVED& moved : m_moved)
      m_tool->DoOffset_Feature(moved.feature.Get(), moved.layer.Get(), para, edit.Get());
    if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  }

  struct MOVED {
    CQvRef<IFeature> feature;
    CQvRef<ILayer> layer;  ///< empty for a feature of no layer
  };

  CQvRef<CFunctionE_OffsetFeature> m_tool;
  CFunctionE_OffsetFeature::OFFSET_PARA m_forward;
  CFunctionE_OffsetFeature::OFFSET_PARA m_inverse;
  std::vector<MOVED> m_moved;
};

// The kind is compared before the cast, as each cast is valid for one kind of layer only. A
// missing layer or one of another kind gives null, which is passed on to the edit call as the
// table.
IDCodeManager* ApertureTable(ILayer* pLayer, int nKind) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != nKind) return nullptr;
  if (nKind == LAYER_KIND_GRAPHIC) return static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
  return static_cast<ITestLayer*>(pLayer)->GetDCodeManager();
}

}  // namespace

// The state object is made here and lives as long as the tool; ResetOffset assigns through the
// pointer without a check.
CFunctionE_OffsetFeature::CFunctionE_OffsetFeature() : CFunctionE_SelectArea(1), m_pState(new CRotateMirrorState) {
  m_bSnap = TRUE;
}

// ResetOffset writes to *m_pState, so it has to run before the state is deleted. The dialog's
// window is destroyed before its object.
CFunctionE_OffsetFeature::~CFunctionE_OffsetFeature() {
  ResetOffset();
  if (m_pMoveDlg && m_pMoveDlg->GetSafeHwnd()) m_pMoveDlg->DestroyWindow();
  delete m_pMoveDlg;
  delete m_pState;
}

// A dialog whose window still exists is only shown again. If the window is gone, the leftover
// object is deleted and a new dialog made; deleting a null pointer on the first call does nothing.
void CFunctionE_OffsetFeature::OnCommand(IFunctionModuleInfo* pInfo) {
  CFunctionE_SelectArea::OnCommand(pInfo);
  m_pInfo = pInfo;
  if (m_pMoveDlg && m_pMoveDlg->GetSafeHwnd()) {
    m_pMoveDlg->ShowWindow(SW_SHOW);
    return;
  }
  delete m_pMoveDlg;
  m_pMoveDlg = new CMoveDlg(*this, pInfo->GetUnitInfo(), pInfo->GetGraphicWnd());
  m_pMoveDlg->CreateModeless();
}

int CFunctionE_OffsetFeature::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_MOVE_FEATURE) + ":" + StrakelString(IDS_MOVE_KEYS);
  return 1;
}

HICON CFunctionE_OffsetFeature::GetHcursor() {
  // Loaded on first use: a tool made without a user interface loads nothing.
  if (m_hCursor == nullptr) {
    CResourceScope scope(StrakelResources());
    m_hCursor = ::LoadCursor(nullptr, IDC_SIZEALL);
  }
  return m_hCursor;
}

int CFunctionE_OffsetFeature::IsWorkLayerOnly() {
  return FALSE;
}

IDraw::OBJ_FILTER CFunctionE_OffsetFeature::GetFunction_CanSelect() {
  return OffsetFeature_CanSelect;
}

// Whole feature classes 1 to 3 are accepted first; the type code matters only for features outside
// them.
BOOL CFunctionE_OffsetFeature::OffsetFeature_CanSelect(IFeature* pFeature, void*) {
  const int nFamily = pFeature->GetFeatureClass();
  if (nFamily >= 1 && nFamily <= 3) return TRUE;
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_TESTPAD || nType == OBJ_MILLZBRUSHREMARK || nType == OBJ_PANEL || nType == OBJ_COLORLINE;
}

// Turns the area selection into a pick-up: features, their layers, the extent and the cursor
// position as reference point. It returns 0 while a pick-up is already held or when nothing is
// selected.
int CFunctionE_OffsetFeature::DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint) {
  if (!m_features.empty()) return 0;
  // SetFeatureLayers appends to m_layers, so the lists must be empty before it runs.
  ResetOffset();
  CPtrArray features;
  CPtrArray layers;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent, nullptr, &layers) || features.IsEmpty()) return 0;
  for (INT_PTR i = 0; i < features.GetSize(); ++i)
    m_features.push_back(CQvRef<IFeature>::Share(static_cast<IFeature*>(features[i])));
  SetFeatureLayers(pInfo, layers);
  m_rcExtent = extent;
  // Later offsets are measured from this point, and it is the centre of turns and mirrors.
  m_ptRef = m_ptCur;
  m_pInfo = pInfo;
  // Draws the first rubber rectangle, now that the features, extent and reference point are set.
  DrawMove(pInfo, pDC);
  return 1;
}

// Stores one layer per feature, at the same index as m_features, and builds m_layers without
// duplicates by using the checked flag as a mark. Five features on two layers give five entries in
// m_featureLayers and two in m_layers, in list order. Afterwards exactly the layers in use are
// checked; earlier check marks are lost.
void CFunctionE_OffsetFeature::SetFeatureLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers) {
  m_featureLayers.Copy(layers);
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetChecked(FALSE);
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    // A feature of no layer has a null entry here; it stays in m_featureLayers to keep the indices
    // paired.
    if (layers[i]) static_cast<ILayer*>(layers[i])->SetChecked(TRUE);
  }
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->IsChecked()) m_layers.push_back(CQvRef<ILayer>::Share(pLayer));
  }
}

// Without a pick-up the click belongs to the area selection of the base class. With one, it places
// the features at the cursor, measured from the reference point.
void CFunctionE_OffsetFeature::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  if (m_features.empty()) {
    CFunctionE_SelectArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  m_pInfo = pInfo;
  // The rubber rectangle goes before the pick-up it shows is dropped.
  DrawMove(pInfo, pDC);
  const CPoint ptTo = CursorPoint();
  // Subtracted in 64 bits, since two points at opposite ends of the range can lie further apart
  // than an int holds.
  const int64_t dx = int64_t{ptTo.x} - m_ptRef.x;
  const int64_t dy = int64_t{ptTo.y} - m_ptRef.y;
  // A step longer than a coordinate holds takes the features out of the range: it is refused.
  if (!InLongRange(dx) || !InLongRange(dy) || !Offset(CSize(static_cast<int>(dx), static_cast<int>(dy))))
    DrawMove(pInfo, pDC);
}

// Enter adds a quarter turn, X and Y add a mirror, and space toggles the orthogonal mode. The step
// codes 0, 1 and 2 are the ones InverseOf feeds to the same state class.
int CFunctionE_OffsetFeature::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  int nStep = -1;
  if (nChar == 13) nStep = 0;
  if (nChar == 'X' || nChar == 'x') nStep = 1;
  if (nChar == 'Y' || nChar == 'y') nStep = 2;
  // Any other key leaves before something is drawn or changed.
  if (nStep < 0 && nChar != ' ') return 0;
  // Drawn once with the old state and once with the new: the first call has to use the values the
  // visible rectangle was drawn with, so it must come before the change.
  DrawMove(pInfo, pDC);
  if (nStep < 0)
    m_bOrthogonal = !m_bOrthogonal;
  else
    m_pState->Apply(nStep);
  DrawMove(pInfo, pDC);
  return 1;
}

// The dialog is hidden and not destroyed, so the next OnCommand can show the same one.
void CFunctionE_OffsetFeature::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_SelectArea::OnExitEdit(pInfo, pDC);
  if (m_pMoveDlg && m_pMoveDlg->GetSafeHwnd()) m_pMoveDlg->ShowWindow(SW_HIDE);
  ResetOffset();
}

// In orthogonal mode the point comes from GetHVPoint, given the reference point. OnLButtonDown and
// DrawMove both ask here, so the features land where the rectangle was shown.
CPoint CFunctionE_OffsetFeature::CursorPoint() {
  if (!m_bOrthogonal) return CPoint(m_ptCur.x, m_ptCur.y);
  CPoint ref(m_ptRef.x, m_ptRef.y);
  return GetHVPoint(ref, nullptr);
}

// Turns the centre of the extent about the reference point and rebuilds the box around it. With
// the reference at (0, 0), the box (100, 0)-(300, 100) has centre (200, 50); a quarter turn moves
// that to (-50, 200) and swaps the sizes to 100 by 200, giving (-100, 100)-(0, 300). Any non-zero
// angle counts as one quarter turn.
CRect CFunctionE_OffsetFeature::TurnedExtent() const {
  const CRect& rect = m_rcExtent;
  // Returns the extent exactly. The path below halves the sizes in whole numbers, so a width of 5
  // would come back as 4.
  if (m_pState->m_nAngle == 0 && !m_pState->m_bMirrorX && !m_pState->m_bMirrorY) return rect;
  // The extent and the reference point may lie at opposite ends of the range: the centre is
  // turned in 64 bits and the turned extent held in the range.
  int64_t w = int64_t{rect.right} - rect.left;
  int64_t h = int64_t{rect.bottom} - rect.top;
  int64_t vx = int64_t{Midpoint(rect.left, rect.right)} - m_ptRef.x;
  int64_t vy = int64_t{Midpoint(rect.top, rect.bottom)} - m_ptRef.y;
  if (m_pState->m_nAngle != 0) {  // a quarter turn counter-clockwise
    // Both new components need the old pair, so x is saved before it is overwritten.
    const int64_t x = vx;
    vx = -vy;
    vy = x;
    std::swap(w, h);
  }
  // Mirrors follow the turn, as in DoOffset_Feature; the other order would give a different box.
  if (m_pState->m_bMirrorX) vx = -vx;
  if (m_pState->m_bMirrorY) vy = -vy;
  const int64_t cx = m_ptRef.x + vx;
  const int64_t cy = m_ptRef.y + vy;
  // Each edge is held in the range on its own, so a box that sticks out is cut at the limit
  // instead of wrapping round.
  return CRect(SatLong(cx - w / 2), SatLong(cy - h / 2), SatLong(cx + w / 2), SatLong(cy + h / 2));
}

// Shifts the turned extent by the distance from the reference point to the cursor. It draws
// nothing of its own until there are features, a cursor position and a reference point.
void CFunctionE_OffsetFeature::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_SelectArea::DrawMove(pInfo, pDC);
  if (m_features.empty() || IsUnset(m_ptCur) || IsUnset(m_ptRef)) return;
  const CPoint pt = CursorPoint();
  RECT rect = TurnedExtent();
  SatOffsetRect(rect, int64_t{pt.x} - m_ptRef.x, int64_t{pt.y} - m_ptRef.y);
  pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&rect);
  pDC->Rectangle(&rect);
}

int CFunctionE_OffsetFeature::HasContent() {
  return CFunctionE_SelectArea::HasContent() || !m_features.empty();
}

// Clears one level per call: as long as the base class had something to drop, the pick-up stays
// for the next call.
int CFunctionE_OffsetFeature::ResetContent(IFunctionModuleInfo* pInfo) {
  if (CFunctionE_SelectArea::ResetContent(pInfo)) return 1;
  if (m_features.empty()) return 0;
  ResetOffset();
  return 1;
}

// Moves the pick-up by the given size, with the turns and mirrors collected so far. It returns 0
// without changing anything when there is no pick-up or the result would leave the board range.
int CFunctionE_OffsetFeature::Offset(const CSize& sz) {
  if (m_features.empty() || m_pInfo == nullptr) return 0;
  const CRect turned = TurnedExtent();
  // The turned extent is checked, as a turn alone can carry features out of the range. The sums
  // are made in 64 bits so they cannot overflow first.
  if (!FitsBoardRange(static_cast<long long>(turned.left) + sz.cx, static_cast<long long>(turned.top) + sz.cy,
                      static_cast<long long>(turned.right) + sz.cx, static_cast<long long>(turned.bottom) + sz.cy))
    return 0;
  // Everything the transform needs is copied here, so the record stays valid after ResetOffset
  // clears the state and the reference point.
  OFFSET_PARA para = {static_cast<int>(sz.cx),    static_cast<int>(sz.cy), m_pState->m_nAngle,
                      m_pState->m_bMirrorX,       m_pState->m_bMirrorY,    static_cast<int>(m_ptRef.x),
                      static_cast<int>(m_ptRef.y)};
  IFunctionModuleInfo* pInfo = m_pInfo;
  if (DoOffset(pInfo, para)) {
    // The area to repaint grows from the old extent by the extent at the cursor, by the landing
    // place, and by the whole of that shifted once more.
    CRect dirty = m_rcExtent;
    if (!IsUnset(m_ptCur)) {
      CRect shown = m_rcExtent;
      SatOffsetRect(shown, int64_t{m_ptCur.x} - m_ptRef.x, int64_t{m_ptCur.y} - m_ptRef.y);
      dirty.UnionRect(&dirty, &shown);
    }
    CRect moved = turned;
    // A plain shift is enough, because these edges passed the range check above. The rectangle
    // shifted further down was not checked and is therefore saturated.
    moved.OffsetRect(sz);
    dirty.UnionRect(&dirty, &moved);
    CRect after = dirty;
    SatOffsetRect(after, sz.cx, sz.cy);
    dirty.UnionRect(&dirty, &after);
    if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) {
      pWnd->Invalidate(&dirty, TRUE);
      pWnd->SetModifiedFlag(TRUE);
    }
  }
  if (m_bResetAfterOffset) ResetOffset();
  return 1;
}

// Drops the pick-up and sets the turn state back to its default. The orthogonal mode, the dialog
// and m_pInfo are left alone, so the mode carries over to the next pick-up.
void CFunctionE_OffsetFeature::ResetOffset() {
  m_rcExtent.SetRectEmpty();
  m_ptRef = POINT{kUnset, kUnset};
  *m_pState = CRotateMirrorState();
  m_features.clear();
  m_layers.clear();
  m_featureLayers.RemoveAll();
}

// Transforms each feature and records it in one undo step. Feature and layer are paired by index,
// so m_features and m_featureLayers must have the same order and length.
int CFunctionE_OffsetFeature::DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para) {
  if (m_features.empty()) return 0;
  const CQvRef<IGraphicEdit> edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
  CQvRef<CUndoOffsetFeature> pUndo(new CUndoOffsetFeature(*this, para));
  for (size_t i = 0; i < m_features.size(); ++i) {
    auto* pFeature = m_features[i].Get();
    auto* pLayer = static_cast<ILayer*>(m_featureLayers[i]);
    DoOffset_Feature(pFeature, pLayer, para, edit.Get());
    pUndo->Push(pFeature, pLayer);
  }
  // Detach gives the record away to the undo window. Without such a window pUndo keeps it and
  // releases it on return.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pUndo.Detach());
  return 1;
}

// Turns, then mirrors, both about the reference point, and moves last. InverseOf is worked out for
// exactly this order, so changing it breaks undo. The feature class is looked at before the type
// code.
void CFunctionE_OffsetFeature::DoOffset_Feature(IFeature* f, ILayer* pLayer, OFFSET_PARA& p, IGraphicEdit* pEdit) {
  const POINT ref = {p.nRefX, p.nRefY};
  const float fAngle = static_cast<float>(p.nAngle);
  const bool bTurn = p.nAngle != 0;
  const bool bMirror = p.bMirrorX || p.bMirrorY;
  const bool bX = p.bMirrorX != 0;
  const bool bY = p.bMirrorY != 0;
  if (bTurn || bMirror) {
    const int nFamily = f->GetFeatureClass();
    const int nType = f->GetTypeCode();
    if (nFamily == 1) {
      IDCodeManager* pTable = ApertureTable(pLayer, LAYER_KIND_GRAPHIC);
      if (bTurn) pEdit->RotateGraphicFeature(f, pTable, fAngle, &ref);
      if (bMirror) pEdit->MirrorGraphicFeature(f, pTable, bX, bY, &ref);
    } else if (nFamily == 2) {
      if (bTurn) pEdit->RotateDrlFeature(f, fAngle, &ref);
      if (bMirror) pEdit->MirrorDrlFeature(f, bX, bY, &ref);
    } else if (nType == OBJ_TESTPAD && pLayer) {
      IDCodeManager* pTable = ApertureTable(pLayer, LAYER_KIND_TEST);
      if (bTurn) pEdit->RotateTestPad(f, pTable, fAngle, &ref);
      if (bMirror) pEdit->MirrorTestPad(f, pTable, bX, bY, &ref);
    } else if (nType == OBJ_MILLPOLY) {
      if (bTurn) pEdit->RotateMillPoly(f, fAngle, &ref);
      if (bMirror) pEdit->MirrorMillPoly(f, bX, bY, &ref);
    } else if (nType == OBJ_MILLZBRUSHREMARK) {
      if (bTurn) pEdit->RotateMillZBrushRemark(f, fAngle, &ref);
      if (bMirror) pEdit->MirrorMillZBrushRemark(f, bX, bY, &ref);
    } else if (nType == OBJ_PANEL) {
      if (bTurn) pEdit->RotatePanel(f, fAngle, &ref);
    } else if (nType == OBJ_COLORLINE) {
      if (bTurn) pEdit->RotateColorLine(f, fAngle, &ref);
      if (bMirror) pEdit->MirrorColorLine(f, bX, bY, &ref);
    }
  }
  // A turn on the spot ends here without a move call.
  if (p.nOffsetX == 0 && p.nOffsetY == 0) return;
  const POINT offset = {p.nOffsetX, p.nOffsetY};
  pEdit->MoveFeature(f, &offset);
}

// Undoes turn, mirror and move with parameters that run in the same forward order. With reference
// (100, 100), a quarter turn and offset (50, 0), point (110, 100) goes to (100, 110) and on to
// (150, 110). The inverse turns by 270 degrees about (150, 100), reaching (160, 100), and moves by
// (-50, 0) back to (110, 100).
CFunctionE_OffsetFeature::OFFSET_PARA CFunctionE_OffsetFeature::InverseOf(const OFFSET_PARA& para) {
  OFFSET_PARA inverse = para;
  inverse.nOffsetX = -para.nOffsetX;
  inverse.nOffsetY = -para.nOffsetY;
  // For a plain move the reference point is never used, so it stays as it was.
  if (para.nAngle == 0 && !para.bMirrorX && !para.bMirrorY) return inverse;
  // The centre has travelled with the features, so the way back turns about its new place.
  inverse.nRefX = para.nRefX + para.nOffsetX;
  inverse.nRefY = para.nRefY + para.nOffsetY;
  CRotateMirrorState state;
  // The mirrors go in before the turns because the last step must be undone first; each mirror is
  // its own inverse. The state object folds the sequence into one angle and two flags.
  if (para.bMirrorX) state.Apply(1);
  if (para.bMirrorY) state.Apply(2);
  // Quarter turns that complete the circle: 90 needs three more, 180 two and 270 one.
  const int nTurns = para.nAngle == 90 ? 3 : para.nAngle == 180 ? 2 : para.nAngle == 270 ? 1 : 0;
  for (int i = 0; i < nTurns; ++i) state.Apply(0);
  inverse.nAngle = state.m_nAngle;
  inverse.bMirrorX = state.m_bMirrorX;
  inverse.bMirrorY = state.m_bMirrorY;
  return inverse;
}
