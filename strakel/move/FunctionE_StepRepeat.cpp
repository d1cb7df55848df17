// The step-and-repeat tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/PromptRequests.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <strakel/FunctionE_UnitOrder.h>

#include "MoveSupport.h"
#include "StepRepeatDlg.h"
#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// In force only while DrawMove draws the outlines; the former line width style is put back
// afterwards.
constexpr int kOutlineStyle = 1;

ILayerList* ListOf(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicData()->GetLayerList();
}

// The board outline in a new surface of the factory; null when the board has none.
CQvRef<ISurface> BoardOutline(IFunctionModuleInfo* pInfo) {
  CQvRef<ISurface> surface(pInfo->GetCreateGraphicObj()->CreateSurface());
  if (!surface || !ListOf(pInfo)->GetBoardOutline(surface.Get())) return {};
  return surface;
}

// True when the board outline moved by the offset stays in the board range (a message says
// otherwise).
bool OutlineFits(ISurface* pBoard, long long dx, long long dy) {
  RECT rect;
  static_cast<IGraphicFeature*>(pBoard)->GetRectByDCode(&rect, nullptr);
  // The offsets are 64-bit, so a far click or a large matrix cannot overflow before it is checked.
  return FitsBoardRange(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

}  // namespace

CFunctionE_StepRepeat::CFunctionE_StepRepeat() = default;

// The dialog refers to this tool, so its window is destroyed and its object deleted together with
// the tool.
CFunctionE_StepRepeat::~CFunctionE_StepRepeat() {
  ResetContent(nullptr);
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
  delete m_pDlg;
}

int CFunctionE_StepRepeat::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_STEP_REPEAT);
  return 1;
}

void CFunctionE_StepRepeat::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  ShowDlg(pInfo);
  m_pInfo = pInfo;
}

// An existing dialog is shown where it was left. A new one is placed in the lower left corner of
// the view, if there is a view.
int CFunctionE_StepRepeat::ShowDlg(IFunctionModuleInfo* pInfo) {
  if (m_pDlg) {
    m_pDlg->ShowWindow(SW_SHOW);
    return 1;
  }
  m_pDlg = new CStepRepeatDlg(*this);
  m_pDlg->m_pUnitInfo = pInfo->GetUnitInfo();
  if (!m_pDlg->CreateModeless()) {
    // Back to null, so the next call tries again instead of showing a dialog that has no window.
    delete m_pDlg;
    m_pDlg = nullptr;
    return 0;
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CWnd* pView = pWnd ? pWnd->GetWnd() : nullptr;
  if (pView == nullptr) return 1;
  CRect rcView;
  CRect rcSelf;
  pView->GetWindowRect(&rcView);
  m_pDlg->GetWindowRect(&rcSelf);
  // Lines up the bottom edges: a view ending at 900 and a dialog 250 high give a top of 650.
  m_pDlg->MoveWindow(rcView.left, rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height(), TRUE);
  return 1;
}

void CFunctionE_StepRepeat::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->ShowWindow(SW_HIDE);
  CMoveFunctionModule::OnExitEdit(pInfo, pDC);
}

// The base point doubles as the mark of a running step: it is set by the first click and unset by
// ResetContent.
int CFunctionE_StepRepeat::HasContent() {
  return !IsUnset(m_ptBase);
}

// Returns 1 only if a base point was set. The recorded turn steps stay here and are cleared by the
// next FirstClick.
int CFunctionE_StepRepeat::ResetContent(IFunctionModuleInfo*) {
  m_outlines.clear();
  if (IsUnset(m_ptBase)) return 0;
  m_ptBase = POINT{kUnset, kUnset};
  return 1;
}

// Makes the scratch surface and the edit object on first need and keeps them for later calls.
// Without m_pInfo it makes nothing, so callers must have that set.
void CFunctionE_StepRepeat::MakeWorkObjects() {
  if (m_pInfo == nullptr) return;
  if (!m_pWork) m_pWork.Reset(m_pInfo->GetCreateGraphicObj()->CreateSurface());
  if (!m_pEdit) m_pEdit.Reset(m_pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
}

// The first click sets the base point; each later one places units at the distance from it. A
// click is ignored when the board has no outline or the moved outline would leave the range.
void CFunctionE_StepRepeat::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  m_pInfo = pInfo;
  if (IsUnset(m_ptBase)) {
    FirstClick(pInfo, pDC, m_ptCur);
    return;
  }
  const CQvRef<ISurface> board = BoardOutline(pInfo);
  if (!board || !OutlineFits(board.Get(), static_cast<long long>(m_ptCur.x) - m_ptBase.x,
                             static_cast<long long>(m_ptCur.y) - m_ptBase.y))
    return;
  // AddUnit counts its next step from here, so clicks and typed offsets can be mixed.
  m_ptLast = m_ptCur;
  DoAddUnit(pInfo, CPoint(m_ptCur.x - m_ptBase.x, m_ptCur.y - m_ptBase.y));
}

// Starts a run: sets base and last point, clears the recorded steps and collects the outlines to
// drag. Without a board outline the base stays unset, so the next click is a first click again.
void CFunctionE_StepRepeat::FirstClick(IFunctionModuleInfo* pInfo, CDC* pDC, POINT pt) {
  CQvRef<ISurface> board = BoardOutline(pInfo);
  if (!board) return;
  m_ptBase = pt;
  m_ptLast = pt;
  m_steps.RemoveAll();
  m_outlines.push_back(std::move(board));
  m_bMany = FALSE;
  // The choice is read once per run. Without an open dialog, or if its data is not accepted, only
  // the board itself is repeated.
  if (m_pDlg && m_pDlg->GetSafeHwnd() && m_pDlg->UpdateData(TRUE)) m_bMany = m_pDlg->m_nOption == 1;
  if (m_bMany) {
    MakeWorkObjects();
    ILayerList* pList = ListOf(pInfo);
    // Remembered so that DoAddUnit copies only the units that existed at this click, not the ones
    // placed during the run.
    m_nUnitCount = pList->GetUnitCount(TRUE);
    for (int i = 0; i < m_nUnitCount; ++i) {
      IUnit* pUnit = pList->GetUnit(i);
      if (pUnit->IsDeleted() || pUnit->GetOutline() == nullptr) continue;
      // A copy is needed because Rotate and Mirror change the outlines in place, which must not
      // touch the unit itself.
      CQvRef<ISurface> copy(pInfo->GetCreateGraphicObj()->CreateSurface());
      copy->CopyFrom(pUnit->GetOutline());
      m_outlines.push_back(std::move(copy));
    }
  }
  DrawMove(pInfo, pDC);
}

// Draws each collected outline shifted by the distance from the base point to the cursor. m_pInfo
// is set first because MakeWorkObjects depends on it.
void CFunctionE_StepRepeat::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptBase) || IsUnset(m_ptCur) || m_outlines.empty()) return;
  m_pInfo = pInfo;
  MakeWorkObjects();
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  const int nStyle = pDraw->GetLineWidthStyle();
  pDraw->SetLineWidthStyle(kOutlineStyle);
  const POINT offset = {m_ptCur.x - m_ptBase.x, m_ptCur.y - m_ptBase.y};
  for (const CQvRef<ISurface>& outline : m_outlines) {
    // The shift is applied to a scratch copy. Moving the stored outline would add up the offsets
    // from one draw to the next.
    m_pWork->CopyFrom(outline.Get());
    m_pEdit->MoveSurface(m_pWork.Get(), &offset);
    pDraw->DrawSurface(pDC, pWnd->GetZoom(), m_pWork.Get(), RGB(255, 255, 255));
  }
  pDraw->SetLineWidthStyle(nStyle);
}

// Makes one unit, from the board outline when pSource is null and otherwise as a copy of that unit
// with a number of its own. The offset and the turn steps are applied before the unit joins the
// list and the undo record.
void CFunctionE_StepRepeat::PlaceUnit(ILayerList* pList, ISurface* pBoard, IUnit* pSource, POINT offset,
                                      const int* pSteps, int nSteps, POINT centre, CUndoAddOrDeleteUnit* pUndo) {
  IUnit* pUnit = m_pInfo->GetCreateGraphicObj()->CreateUnit();
  if (pUnit == nullptr) return;
  if (pSource) {
    pUnit->CopyFrom(pSource);
    pUnit->SetId(pList->NextUnitNumber());
  } else {
    pUnit->InitUnit(pBoard, pList->NextUnitNumber());
  }
  pUnit->Apply(offset, pSteps, nSteps, centre);
  pList->AddUnit(pUnit);
  pUndo->PushUnit(pUnit);
}

// Closes a placement: stores the unit counter from before and after, repaints and commits. The
// caller passes a detached record and must have read the counter before the first unit was
// numbered.
void CFunctionE_StepRepeat::Finish(IFunctionModuleInfo* pInfo, CUndoAddOrDeleteUnit* pUndo, int nCounterBefore) {
  pUndo->KeepCounter(nCounterBefore, ListOf(pInfo)->GetUnitCounter());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  CommitStep(pInfo, pUndo);
}

// Places the board at the offset and, in the many mode, a copy of each live unit, all in one undo
// step.
void CFunctionE_StepRepeat::DoAddUnit(IFunctionModuleInfo* pInfo, CPoint offset) {
  const CQvRef<ISurface> board = BoardOutline(pInfo);
  if (!board) return;
  ILayerList* pList = ListOf(pInfo);
  // Read before anything is placed, because AddUnit makes the list longer.
  const int n = pList->GetUnitCount(TRUE);
  const int nCounter = pList->GetUnitCounter();
  CQvRef<CUndoAddOrDeleteUnit> undo(new CUndoAddOrDeleteUnit);
  undo->m_sDescription = StrakelString(IDS_ADD_UNIT);
  MakeWorkObjects();
  const int nSteps = static_cast<int>(m_steps.GetSize());
  const int* pSteps = nSteps ? m_steps.GetData() : nullptr;
  PlaceUnit(pList, board.Get(), nullptr, offset, pSteps, nSteps, m_ptBase, undo.Get());
  // The smaller count keeps units placed in this run from being copied again, and stays inside a
  // list that has become shorter. With one unit at the first click, the first placement brings the
  // list to three, yet the second still copies only unit 0.
  for (int i = 0; m_bMany && i < std::min(n, m_nUnitCount); ++i) {
    IUnit* pSource = pList->GetUnit(i);
    if (!pSource->IsDeleted()) PlaceUnit(pList, board.Get(), pSource, offset, pSteps, nSteps, m_ptBase, undo.Get());
  }
  Finish(pInfo, undo.Detach(), nCounter);
}

// Places a unit relative to the last one. With the base at (0, 0) and the last at (500, 0), a step
// of (500, 0) puts the next at (1000, 0). It returns 0 for a zero step, before the first click, or
// when the result leaves the range.
int CFunctionE_StepRepeat::AddUnit(CPoint offset) {
  if (IsUnset(m_ptBase) || (offset.x == 0 && offset.y == 0) || m_pInfo == nullptr) return 0;
  const long long x = static_cast<long long>(m_ptLast.x) + offset.x;
  const long long y = static_cast<long long>(m_ptLast.y) + offset.y;
  const CQvRef<ISurface> board = BoardOutline(m_pInfo);
  if (!board || !FitsBoardRange(x, y, x, y) || !OutlineFits(board.Get(), x - m_ptBase.x, y - m_ptBase.y)) return 0;
  // Narrowed only after the range check has passed, and changed only then, so a refused step does
  // not shift the next one.
  m_ptLast = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
  DoAddUnit(m_pInfo, CPoint(m_ptLast.x - m_ptBase.x, m_ptLast.y - m_ptBase.y));
  return 1;
}

// Fills a matrix with the board and its live units, needing no base point. A matrix of one cell is
// refused, as it would add nothing.
int CFunctionE_StepRepeat::ArrayStepRepeat(int nColumns, int nRows, long nColumnOffset, long nRowOffset) {
  if (nColumns < 1 || nRows < 1 || (nColumns == 1 && nRows == 1) || m_pInfo == nullptr) return 0;
  ILayerList* pList = ListOf(m_pInfo);
  const int n = pList->GetUnitCount(TRUE);
  const long long nLive = pList->GetUnitCount(FALSE);
  // Each cell but the first gets the board plus every live unit: 3 columns, 2 rows and 2 live
  // units give (6 - 1) * (1 + 2) = 15 new ones.
  const long long nNew = (static_cast<long long>(nColumns) * nRows - 1) * (1 + nLive);
  if (nNew > kMaxMatrixUnits) {
    CString sText;
    sText.Format(StrakelString(IDS_TOO_MANY_UNITS), nNew, kMaxMatrixUnits);
    AskUser(sText, MB_OK | MB_ICONSTOP);
    return 0;
  }
  const CQvRef<ISurface> board = BoardOutline(m_pInfo);
  if (!board) return 1;
  ISurface* pBoard = board.Get();
  // Checking the far corner and the unmoved board is enough, because the offsets of all other
  // cells lie between these two on each axis.
  if (!OutlineFits(pBoard, static_cast<long long>(nColumns - 1) * nColumnOffset,
                   static_cast<long long>(nRows - 1) * nRowOffset) ||
      !OutlineFits(pBoard, 0, 0))
    return 0;
  MakeWorkObjects();
  const int nCounter = pList->GetUnitCounter();
  CQvRef<CUndoAddOrDeleteUnit> undo(new CUndoAddOrDeleteUnit);
  undo->m_sDescription = StrakelString(IDS_ADD_UNIT);
  CUndoAddOrDeleteUnit* pUndo = undo.Get();
  const POINT noCentre = {0, 0};
  for (int j = 0; j < nRows; ++j) {
    for (int i = 0; i < nColumns; ++i) {
      // The first cell is the board as it stands, so nothing is placed there.
      if (i == 0 && j == 0) continue;
      const POINT offset = {static_cast<LONG>(i * nColumnOffset), static_cast<LONG>(j * nRowOffset)};
      PlaceUnit(pList, pBoard, nullptr, offset, nullptr, 0, noCentre, pUndo);
      // Runs to the count taken at the start, so units placed by earlier cells are not copied
      // again.
      for (int k = 0; k < n; ++k) {
        IUnit* pSource = pList->GetUnit(k);
        if (!pSource->IsDeleted()) PlaceUnit(pList, pBoard, pSource, offset, nullptr, 0, noCentre, pUndo);
      }
    }
  }
  // The whole matrix is one record, so a single undo takes it back.
  Finish(m_pInfo, undo.Detach(), nCounter);
  return 1;
}

// Turns the dragged outlines in place about the base point and notes step 0, which PlaceUnit hands
// to each new unit. A set base point means OnLButtonDown has already stored m_pInfo.
void CFunctionE_StepRepeat::Rotate() {
  if (IsUnset(m_ptBase) || m_outlines.empty()) return;
  MakeWorkObjects();
  for (const CQvRef<ISurface>& outline : m_outlines) m_pEdit->RotateSurface(outline.Get(), 90.0f, &m_ptBase);
  if (IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  m_steps.Add(0);
}

// Mirrors the outlines about the base point. The steps are added to the same list as the turns,
// since a turn then a mirror differs from a mirror then a turn.
void CFunctionE_StepRepeat::Mirror(bool bMirrorX, bool bMirrorY) {
  if (IsUnset(m_ptBase) || m_outlines.empty()) return;
  MakeWorkObjects();
  for (const CQvRef<ISurface>& outline : m_outlines)
    m_pEdit->MirrorSurface(outline.Get(), bMirrorX, bMirrorY, &m_ptBase);
  if (IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd()) pWnd->Invalidate(nullptr, TRUE);
  // Both flags make one call per outline but two steps, 1 and then 2.
  if (bMirrorX) m_steps.Add(1);
  if (bMirrorY) m_steps.Add(2);
}
