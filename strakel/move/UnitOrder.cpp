// The unit order tool, the delete-all-units command and the unit records.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <strakel/FunctionE_UnitOrder.h>

#include <algorithm>
#include <vector>

#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// Lets the user set the order of the units by clicking them one after another, and keeps the undo
// records for reordering, adding and deleting units. The position that the next clicked unit takes
// is held in m_nNext, where -1 means that no run is under way. OnCommand starts a run at 0, each
// hit moves a unit there and advances it, and a miss, the last position or leaving the tool ends
// it. Deleting only sets a flag on the unit, so undo can flip it back.
constexpr LONG kMarkSize = 10000;

ILayerList* LayerListOf(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicData()->GetLayerList();
}

using HeldUnits = std::vector<CQvRef<IUnit>>;

// The units with a reference of their own on each.
HeldUnits Held(const std::vector<IUnit*>& units) {
  HeldUnits held;
  held.reserve(units.size());
  for (IUnit* pUnit : units) held.push_back(CQvRef<IUnit>::Share(pUnit));
  return held;
}

// One click that changed the order: the units in their order before and after.
class CUndoUnitOrder : public IQvUnknownImpl<IUndo> {
public:
  CUndoUnitOrder(const std::vector<IUnit*>& before, const std::vector<IUnit*>& after)
      : m_before(Held(before)), m_after(Held(after)) {}
  CUndoUnitOrder(const CUndoUnitOrder&) = delete;
  CUndoUnitOrder& operator=(const CUndoUnitOrder&) = delete;

  void Undo(IFunctionModuleInfo* pInfo) override { Restore(pInfo, m_before); }
  void Redo(IFunctionModuleInfo* pInfo) override { Restore(pInfo, m_after); }
  void GetDescription(CString& sText) override { sText = StrakelString(IDS_SET_UNIT_ORDER); }

private:
  // Works from the front, so the positions before i are already final. With A B C recorded and C A
  // B in the list, A moves to 0, giving A C B, then B moves to 1, giving A B C. A recorded unit
  // that the list does not hold is passed over.
  static void Restore(IFunctionModuleInfo* pInfo, const HeldUnits& order) {
    ILayerList* pList = LayerListOf(pInfo);
    for (int i = 0; i < static_cast<int>(order.size()) && i < pList->GetUnitCount(TRUE); ++i) {
      IUnit* pUnit = order[static_cast<size_t>(i)].Get();
      if (pList->GetUnit(i) == pUnit) continue;
      for (int j = i + 1; j < pList->GetUnitCount(TRUE); ++j) {
        if (pList->GetUnit(j) != pUnit) continue;
        pList->RemoveUnit(j);
        // The list takes a reference of its own; the record keeps its one.
        pList->InsertUnit(i, CQvRef<IUnit>::Share(pUnit).Detach());
        break;
      }
    }
    if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  }

  HeldUnits m_before;
  HeldUnits m_after;
};

std::vector<IUnit*> OrderOf(ILayerList* pList) {
  std::vector<IUnit*> order;
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) order.push_back(pList->GetUnit(i));
  return order;
}

CRect OutlineRect(IUnit* pUnit) {
  CRect rect;
  ISurface* pOutline = pUnit->GetOutline();
  if (pOutline) static_cast<IGraphicFeature*>(pOutline)->GetRectByDCode(&rect, nullptr);
  return rect;
}

}  // namespace

CUndoAddOrDeleteUnit::CUndoAddOrDeleteUnit() = default;

CUndoAddOrDeleteUnit::~CUndoAddOrDeleteUnit() = default;

// One toggle serves undo and redo, for added and for deleted units alike. It relies on the units
// already being in their new state when the record is committed and on undo and redo taking turns.
void CUndoAddOrDeleteUnit::Flip(IFunctionModuleInfo* pInfo) {
  for (const CQvRef<IUnit>& unit : m_units) unit->SetDeleted(!unit->IsDeleted());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
}

void CUndoAddOrDeleteUnit::Undo(IFunctionModuleInfo* pInfo) {
  Flip(pInfo);
  if (m_bCounter) LayerListOf(pInfo)->SetUnitCounter(m_nCounterBefore);
}

void CUndoAddOrDeleteUnit::Redo(IFunctionModuleInfo* pInfo) {
  Flip(pInfo);
  if (m_bCounter) LayerListOf(pInfo)->SetUnitCounter(m_nCounterAfter);
}

// Without this call undo and redo leave the list's unit counter alone.
void CUndoAddOrDeleteUnit::KeepCounter(int nBefore, int nAfter) {
  m_bCounter = true;
  m_nCounterBefore = nBefore;
  m_nCounterAfter = nAfter;
}

void CUndoAddOrDeleteUnit::GetDescription(CString& sText) {
  sText.Format("%s--%d", static_cast<const char*>(m_sDescription), static_cast<int>(m_units.size()));
}

void CUndoAddOrDeleteUnit::PushUnit(IUnit* pUnit) {
  m_units.push_back(CQvRef<IUnit>::Share(pUnit));
}

void CFunction_DeleteAllUnit::OnCommand(IFunctionModuleInfo* pInfo) {
  CQvRef<CUndoAddOrDeleteUnit> pUndo(new CUndoAddOrDeleteUnit);
  pUndo->m_sDescription = StrakelString(IDS_DELETE_UNIT);
  ILayerList* pList = LayerListOf(pInfo);
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    // Units deleted earlier stay out of the record; otherwise Flip would bring them back on undo.
    if (pUnit->IsDeleted()) continue;
    pUnit->SetDeleted(TRUE);
    pUndo->PushUnit(pUnit);
  }
  CommitStep(pInfo, pUndo.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
}

CFunctionE_UnitOrder::CFunctionE_UnitOrder() {
  m_bSnap = FALSE;
}

int CFunctionE_UnitOrder::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_SET_UNIT_ORDER);
  return 1;
}

void CFunctionE_UnitOrder::OnCommand(IFunctionModuleInfo* pInfo) {
  if (LayerListOf(pInfo)->GetUnitCount(TRUE) == 0) return;
  m_nNext = 0;
  InvalidateSign(pInfo);
}

void CFunctionE_UnitOrder::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  // With no run under way, the click only starts one and picks no unit.
  if (m_nNext == -1) {
    OnCommand(pInfo);
    return;
  }
  ILayerList* pList = LayerListOf(pInfo);
  if (pList->GetUnitCount(TRUE) == 0) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  POINT ptBoard = pt;
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  const int i = PtInUnit(pList, ptBoard, pWnd->GetDraw());
  if (i < 0) {
    m_nNext = -1;
  } else {
    const std::vector<IUnit*> before = OrderOf(pList);
    IUnit* pUnit = pList->GetUnit(i);
    // This reference keeps the unit alive across RemoveUnit and then passes to the list with
    // InsertUnit.
    pUnit->AddRef();
    pList->RemoveUnit(i);
    // Taking out a unit ahead of the target shifts the target down by one. With A B C D and
    // m_nNext at 2, a click on A leaves B C D and m_nNext at 1; A goes in there, giving B A C D,
    // and m_nNext is 2 again.
    if (i < m_nNext) --m_nNext;
    pList->InsertUnit(m_nNext, pUnit);
    ++m_nNext;
    // Filling the last position ends the run: with four units, m_nNext goes from 3 to 4 and
    // becomes -1.
    if (m_nNext >= pList->GetUnitCount(TRUE)) m_nNext = -1;
    const std::vector<IUnit*> after = OrderOf(pList);
    // Clicking the unit that already stands at the target leaves the order equal, so the run
    // advances without an undo step.
    if (after != before) CommitStep(pInfo, new CUndoUnitOrder(before, after));
  }
  InvalidateOutlines(pInfo);
  // OnDraw paints no marks once the run is over, so the wider area around the outlines is
  // repainted to clear them.
  if (m_nNext == -1) InvalidateSign(pInfo);
}

void CFunctionE_UnitOrder::OnExitEdit(IFunctionModuleInfo* pInfo, CDC*) {
  m_nNext = -1;
  InvalidateSign(pInfo);
}

void CFunctionE_UnitOrder::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::OnDraw(pInfo, pDC);
  if (m_nNext == -1) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  // Half the side of a mark: scaled with the zoom but at least 3 device units, so it stays visible
  // when zoomed far out. InvalidateSign applies the same minimum in board units; change both
  // together, or parts of the marks may be left on screen.
  const LONG r = std::max<LONG>(pZoom->LPtoDP(kMarkSize), 3);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush(RGB(255, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  ILayerList* pList = LayerListOf(pInfo);
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    ISurface* pOutline = pUnit->GetOutline();
    if (pUnit->IsDeleted() || pOutline == nullptr) continue;
    const POINT* pPoints = pOutline->GetPoints();
    for (int k = 0; k < pOutline->GetPointCount(); ++k) {
      POINT p = pPoints[k];
      pZoom->LPtoDP(&p);
      pDC->Rectangle(p.x - r, p.y - r, p.x + r, p.y + r);
    }
  }
  // The old brush and pen go back before the local ones are destroyed, as GDI objects must not be
  // deleted while selected.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// Returns the list index of the first unit hit, so the earlier one wins where outlines overlap, or
// -1 for none. Deleted units and units without an outline cannot be hit.
int CFunctionE_UnitOrder::PtInUnit(ILayerList* pList, POINT pt, IDraw* pDraw) {
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit->IsDeleted() || pUnit->GetOutline() == nullptr) continue;
    if (pDraw->PtInSurface(&pt, pUnit->GetOutline()) != -1) return i;
  }
  return -1;
}

void CFunctionE_UnitOrder::InvalidateOutlines(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  ILayerList* pList = LayerListOf(pInfo);
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    if (pList->GetUnit(i)->IsDeleted()) continue;
    CRect rect = OutlineRect(pList->GetUnit(i));
    pWnd->Invalidate(&rect, TRUE);
  }
}

void CFunctionE_UnitOrder::InvalidateSign(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  const LONG m = std::max<LONG>(kMarkSize, pWnd->GetZoom()->DPtoLP(3));
  ILayerList* pList = LayerListOf(pInfo);
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    if (pList->GetUnit(i)->IsDeleted()) continue;
    CRect rect = OutlineRect(pList->GetUnit(i));
    rect.InflateRect(m, m);
    pWnd->Invalidate(&rect, TRUE);
  }
}
