// The layer contraposition tool and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_LayerContraposition.h>

#include "MoveSupport.h"
#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// One shift of a layer; the tool that made it moves the layer both ways.
class CUndoContraposition : public IQvUnknownImpl<IUndo> {
public:
  // Shares both the layer and the tool, so they outlive the edit that made the record. The offset
  // is copied because the tool clears its own anchor and layer in ResetContent.
  CUndoContraposition(ILayer* pLayer, POINT offset, CFunctionE_LayerContraposition& tool)
      : m_pLayer(CQvRef<ILayer>::Share(pLayer)),
        m_offset(offset),
        m_tool(CQvRef<CFunctionE_LayerContraposition>::Share(&tool)) {}
  CUndoContraposition(const CUndoContraposition&) = delete;
  CUndoContraposition& operator=(const CUndoContraposition&) = delete;

  // The inverse of a shift is the negated offset: a step of (300, -200) is taken back by (-300,
  // 200). Both directions run through Shift.
  void Undo(IFunctionModuleInfo* pInfo) override { Shift(pInfo, CPoint(-m_offset.x, -m_offset.y)); }
  void Redo(IFunctionModuleInfo* pInfo) override { Shift(pInfo, CPoint(m_offset.x, m_offset.y)); }
  // The layer name is read when the text is asked for and is not stored with the record.
  void GetDescription(CString& sText) override {
    CString sName;
    m_pLayer->GetName(&sName);
    sText.Format(StrakelString(IDS_CONTRAPOSITION_LAYER), static_cast<const char*>(sName));
  }

private:
  // The layer moves whether or not it is shown; visibility only decides if the window is
  // repainted. The offset comes by value because MoveLayer takes a non-const reference, which must
  // not reach m_offset.
  void Shift(IFunctionModuleInfo* pInfo, CPoint offset) {
    m_tool->MoveLayer(pInfo, m_pLayer.Get(), offset);
    IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
    if (pWnd && m_pLayer->IsVisible()) pWnd->Invalidate(nullptr, TRUE);
  }

  CQvRef<ILayer> m_pLayer;
  POINT m_offset;
  CQvRef<CFunctionE_LayerContraposition> m_tool;
};

}  // namespace

CFunctionE_LayerContraposition::CFunctionE_LayerContraposition() = default;

// With a null info ResetContent still deselects the picked feature and drops the references, but
// repaints nothing.
CFunctionE_LayerContraposition::~CFunctionE_LayerContraposition() {
  ResetContent(nullptr);
}

int CFunctionE_LayerContraposition::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CONTRAPOSITION);
  return 1;
}

// First-choice filter: GetLayer tries pads, drill shapes and test pads before anything else, so
// they win over a line or text under the same point.
BOOL CFunctionE_LayerContraposition::LayerContraposition_CanSelect1(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_PAD || nType == OBJ_DRLHOLE || nType == OBJ_DRLCIRCLE || nType == OBJ_DRLSLOT ||
         nType == OBJ_TESTPAD;
}

// Second-choice filter, used by GetLayer only when the first one found nothing.
BOOL CFunctionE_LayerContraposition::LayerContraposition_CanSelect2(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_LINE || nType == OBJ_TEXT;
}

IDraw::OBJ_FILTER CFunctionE_LayerContraposition::GetCanSelect1() {
  return LayerContraposition_CanSelect1;
}

IDraw::OBJ_FILTER CFunctionE_LayerContraposition::GetCanSelect2() {
  return LayerContraposition_CanSelect2;
}

// Switches pad and line editing on for one query and puts the saved settings back before the
// result is judged. A return placed between the two halves would leave the user's settings
// changed.
int CFunctionE_LayerContraposition::QueryObjInfo(IFunctionModuleInfo* pInfo, CPoint pt, IDraw::PT_OBJ_INFO* pObjInfo) {
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  const BOOL bPads = pDraw->GetPadEditable();
  const BOOL bLines = pDraw->GetLineEditable();
  pDraw->SetPadEditable(TRUE);
  pDraw->SetLineEditable(TRUE);
  const BOOL bFound = pDraw->QueryPoint(pInfo->GetGraphicData(), &pt, FALSE, pObjInfo);
  pDraw->SetPadEditable(bPads);
  pDraw->SetLineEditable(bLines);
  return bFound && pObjInfo->pObject != nullptr;
}

// Finds the layer through the feature under the point, in two passes with different filters. Null
// means nothing was hit or the reported layer index is unusable; ppFeature is written on success
// only, so the caller has to initialise it.
ILayer* CFunctionE_LayerContraposition::GetLayer(IFunctionModuleInfo* pInfo, CPoint& pt, IFeature** ppFeature) {
  IDraw::PT_OBJ_INFO query;
  query.nDistance = -1;
  query.pfnFilter = GetCanSelect1();
  if (!QueryObjInfo(pInfo, pt, &query)) {
    // Starts again from a fresh record, so nothing the failed first pass wrote is carried into the
    // second.
    query = IDraw::PT_OBJ_INFO();
    query.nDistance = -1;
    query.pfnFilter = GetCanSelect2();
    if (!QueryObjInfo(pInfo, pt, &query)) return nullptr;
  }
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  // With four layers the indices 0 to 3 pass; -1 or 4 counts as no hit.
  if (query.nLayer < 0 || query.nLayer >= pList->GetLayerCount()) return nullptr;
  *ppFeature = query.pObject;
  return pList->GetLayer(query.nLayer);
}

// Two-step tool: while no layer is held a click picks one, afterwards a click names the target.
// The position comes from m_ptCur and the point argument is ignored, so a click without a cursor
// position does nothing.
void CFunctionE_LayerContraposition::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  const POINT pt = m_ptCur;
  CPoint ptQuery(pt.x, pt.y);
  IFeature* pFeature = nullptr;
  ILayer* pLayer = GetLayer(pInfo, ptQuery, &pFeature);
  if (!m_pMoveLayer) {
    if (pLayer) Pick(pInfo, pLayer, pFeature, pt);
    return;
  }
  // A click on the held layer itself is ignored and the layer stays held. Empty space or a feature
  // of another layer is accepted as the target.
  if (pLayer == m_pMoveLayer.Get()) return;
  Move(pInfo, pDC, pt);
}

void CFunctionE_LayerContraposition::Pick(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature, POINT pt) {
  CRect rcLayer;
  pLayer->GetRect(&rcLayer, FALSE, nullptr, TRUE, TRUE);
  // A snapshot from the time of the pick: Move checks the range with it and DrawMove draws it.
  m_rcLayer = rcLayer;
  pFeature->SetSelected(TRUE);
  // Kept so that ResetContent can take the selection mark off again.
  m_pPickFeature = CQvRef<IFeature>::Share(pFeature);
  CRect rcFeature;
  pFeature->GetRect(&rcFeature, pLayer);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&rcFeature, TRUE);
  m_ptAnchor = pt;
  m_pMoveLayer = CQvRef<ILayer>::Share(pLayer);
  // Forgets the cursor position, so DrawMove draws no rectangle and OnLButtonDown accepts no
  // target until a new position has been set.
  m_ptCur = POINT{kUnset, kUnset};
}

// The offset runs from the anchor to the click: anchor (100, 100) and click (350, 80) give (250,
// -20). A zero or out-of-range offset returns early with the layer still held, so another target
// can be clicked.
void CFunctionE_LayerContraposition::Move(IFunctionModuleInfo* pInfo, CDC* pDC, POINT pt) {
  CPoint offset(pt.x - m_ptAnchor.x, pt.y - m_ptAnchor.y);
  if (offset.x == 0 && offset.y == 0) return;
  // Widened so that adding the offset to the layer's edges cannot overflow before the range is
  // checked.
  const long long dx = offset.x;
  const long long dy = offset.y;
  if (!FitsBoardRange(m_rcLayer.left + dx, m_rcLayer.top + dy, m_rcLayer.right + dx, m_rcLayer.bottom + dy)) return;
  MoveLayer(pInfo, m_pMoveLayer.Get(), offset);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  // The record needs the layer and the offset while they are still held, so it is built before the
  // edit is ended.
  CommitStep(pInfo, new CUndoContraposition(m_pMoveLayer.Get(), offset, *this));
  OnExitEdit(pInfo, pDC);
}

// Uses no state of the tool, which lets an undo record call it long after the pick was dropped.
void CFunctionE_LayerContraposition::MoveLayer(IFunctionModuleInfo* pInfo, ILayer* pLayer, CPoint& offset) {
  const CQvRef<IGraphicEdit> edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
  edit->MoveLayer(pLayer, &offset);
}

void CFunctionE_LayerContraposition::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (!m_pMoveLayer || IsUnset(m_ptCur)) return;
  // A copy, since the shift and the conversion to device units both change the rectangle in place.
  CRect rect(m_rcLayer);
  rect.OffsetRect(m_ptCur.x - m_ptAnchor.x, m_ptCur.y - m_ptAnchor.y);
  pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&rect);
  pDC->Rectangle(&rect);
}

int CFunctionE_LayerContraposition::HasContent() {
  return m_pMoveLayer ? 1 : 0;
}

// Drops the pick and returns 1 only if a layer was held. The feature goes first because its
// rectangle is asked for with the layer, which is released further down.
int CFunctionE_LayerContraposition::ResetContent(IFunctionModuleInfo* pInfo) {
  if (m_pPickFeature) {
    m_pPickFeature->SetSelected(FALSE);
    CRect rect;
    m_pPickFeature->GetRect(&rect, m_pMoveLayer.Get());
    IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
    if (pWnd) pWnd->Invalidate(&rect, TRUE);
    m_pPickFeature.Reset();
  }
  m_ptAnchor = POINT{0, 0};
  m_rcLayer = RECT{0, 0, 0, 0};
  if (!m_pMoveLayer) return 0;
  m_pMoveLayer.Reset();
  return 1;
}
