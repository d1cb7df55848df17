// The part pane.
#include <stagehand/PartBar.h>

#include "OutputListBox.h"
#include "host/UiHandOver.h"
#include "PaneFrame.h"
#include "PaneHelpers.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPropertyGrid.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <stagehand/PaneNotify.h>
#include <stagehand/UndoDeleteParts.h>
#include <ui/CmdTarget.h>
#include <ui/GridCtrl.h>
#include <ui/GridHeadings.h>
#include <ui/PaintDC.h>

#include <climits>

namespace {

// Shows the board's parts as grid rows and carries edits, sorting, renaming and deletion back to
// the part model. Update builds the rows from the part manager and stores each part in the item
// data of its Name cell; the handlers get from a row back to its part through PartOfRow. Grid
// notifications arrive in OnNotify, which moves the board view when another row gets the focus and
// writes a finished edit to the part. Row 0 is the heading, so data rows start at 1 and a grid
// without parts has one row.
constexpr UINT kGridId = 1;
constexpr int kColumns = 11;
constexpr int kNameColumn = 1;
// Columns 6 to 10 hold the value texts, so column minus 6 indexes both the texts and kValueMasks:
// column 8 is text 2, with mask 16.
constexpr int kFirstValueColumn = 6;
// The part model's mask bit of each value column, from "Value" to "Serial No.".
constexpr int kValueMasks[PART_TEXT_COUNT] = {1, 2, 16, 4, 8};
constexpr UINT kCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const char* const kKindNames[] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};

// The grid of the pane: each data row's Name cell holds a reference on its part, dropped with
// the cell.
class CPartGrid : public CGridCtrl {
public:
  void OnEmptyCell(int, int nCol, LPARAM lParam) override {
    // Only the Name column's item data is a part pointer, and it is still zero in a row that was
    // given no part.
    if (nCol == kNameColumn && lParam != 0) reinterpret_cast<IPart*>(lParam)->Release();
  }
};

// The cast is unchecked, so the host's graphic data must be an IIctGraphicData.
IIctGraphicData* IctData(IFunctionModuleInfo* pInfo) {
  return pInfo != nullptr ? static_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
}

// Takes a long long so that callers can pass n + 1LL or n + 2LL without overflow when n is
// INT_MAX.
CString Number(long long n) {
  CString s;
  s.Format("%lld", n);
  return s;
}

}  // namespace

CPartBar::CPartBar() : m_pGrid(std::make_unique<CPartGrid>()) {}

CPartBar::~CPartBar() = default;

int CPartBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CResourceScope scope(StagehandResources());
  if (!m_pGrid->Create(CRect(0, 0, 0, 0), this, kGridId, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) return -1;
  const UINT titleIds[kColumns] = {IDS_PART_NO,
                                   IDS_PART_NAME,
                                   IDS_PART_ANGLE,
                                   IDS_PART_TYPE,
                                   IDS_PART_LAYER,
                                   IDS_PART_PIN_COUNT,
                                   IDS_PART_VALUE,
                                   0,
                                   0,
                                   IDS_PART_DESCRIPTION,
                                   IDS_PART_SERIAL};
  CString titles[kColumns];
  // Columns 7 and 8 have id 0 and no resource string; their titles are set literally below.
  for (int i = 0; i < kColumns; ++i) titles[i] = titleIds[i] != 0 ? StagehandString(titleIds[i]) : CString();
  titles[7] = "TOL+";
  titles[8] = "TOL-";
  const int widths[kColumns] = {40, 80, 50, 50, 60, 50, 60, 60, 60, 80, 70};
  if (!m_pGrid->InitGrid(1, kColumns, nullptr, titles, 16, widths, 1, 1)) return -1;
  m_pGrid->SetFixedBkColor(RGB(213, 229, 255));
  m_pGrid->SetGridColor(RGB(236, 233, 216));
  WidenColumnsToText(*m_pGrid);
  return 0;
}

void CPartBar::OnDestroy() {
  // The rows are emptied while the grid window still exists, so that the cells give back their
  // part references.
  ResetContent();
  CBCGPDockingControlBar::OnDestroy();
}

void CPartBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  // Leaves one pixel on each side for the frame drawn in OnPaint: a pane of 200 by 100 gets a grid
  // of 198 by 98 at (1, 1).
  if (m_pGrid->m_hWnd != nullptr) m_pGrid->SetWindowPos(nullptr, 1, 1, cx - 2, cy - 2, SWP_NOZORDER);
}

void CPartBar::OnPaint() {
  CPaintDC dc(this);
  DrawPaneFrame(dc, this, m_pGrid.get());
}

void CPartBar::OnContextMenu(CWnd*, CPoint) {
  pane::NotifyOwner(this, PANE_NOTIFY_RCLICK);
}

void CPartBar::ResetContent() {
  if (m_pGrid->m_hWnd != nullptr) m_pGrid->SetRowCount(1);
}

// Returns null for the heading and for rows outside the grid. The pointer is borrowed: the row
// holds the reference, so a caller must not use it after the row is deleted unless it has its own.
IPart* CPartBar::PartOfRow(int nRow) const {
  if (nRow < 1 || nRow >= m_pGrid->GetRowCount()) return nullptr;
  return reinterpret_cast<IPart*>(m_pGrid->GetItemData(nRow, kNameColumn));
}

IPart* CPartBar::GetSelPart() {
  IPart* pPart = nullptr;
  // The lambda writes to a local that is returned right after, so the hand-over has to finish the
  // call before it returns true. When it returns false, the code below does the work on the
  // current thread.
  if (vx::HandedToUiThread([&] { pPart = GetSelPart(); })) return pPart;
  return m_pGrid->m_hWnd != nullptr ? PartOfRow(m_pGrid->GetFocusCell().row) : nullptr;
}

// Writes texts and edit states but not the item data, so refreshing an existing row leaves its
// part reference alone.
void CPartBar::FillRow(int nRow, IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  const int nKind = pPart->GetKind();
  CString sLayer;
  // The layer shown is that of pin 0; a part without pins gets an empty cell.
  if (pPart->GetPinCount() > 0)
    if (IPhysicLayer* pLayer = pPart->GetPinLayer(0)) pLayer->GetName(&sLayer);
  CString values[PART_TEXT_COUNT];
  pPart->GetValues(values);
  const CString cells[kColumns] = {Number(nRow),
                                   sName.IsEmpty() ? CString("?") : sName,
                                   Number(pPart->GetAngle()),
                                   nKind >= 0 && nKind < 6 ? CString(kKindNames[nKind]) : CString(),
                                   sLayer,
                                   Number(pPart->GetPinCount()),
                                   values[0],
                                   values[1],
                                   values[2],
                                   values[3],
                                   values[4]};
  for (int c = 0; c < kColumns; ++c) {
    m_pGrid->SetItemText(nRow, c, cells[c]);
    m_pGrid->SetItemFormat(nRow, c, kCellFormat);
    // The row number and columns 2 to 5 are read-only; OnEndEdit writes back just the Name and the
    // value columns.
    const bool bEditable = c == kNameColumn || c >= kFirstValueColumn;
    m_pGrid->SetItemState(nRow, c, bEditable ? 0 : GVIS_READONLY);
  }
}

// With a part, rewrites the rows that hold it and keeps the row order; a part without a row does
// not get one. With null, rebuilds the whole grid from the part manager.
void CPartBar::Update(IPart* pPart) {
  if (vx::HandedToUiThread([&] { Update(pPart); })) return;
  IIctGraphicData* pData = IctData(m_pInfo);
  if (m_pGrid->m_hWnd == nullptr || pData == nullptr || pData->GetLayerList() == nullptr) return;
  if (pPart != nullptr) {
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
      if (PartOfRow(r) == pPart) FillRow(r, pPart);
    WidenColumnsToText(*m_pGrid);
    m_pGrid->Invalidate();
    return;
  }
  ResetContent();
  IPartManager* pParts = pData->GetPartManager();
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  // Makes room for every part plus the heading and cuts the surplus after the loop: with five
  // parts, two of them deleted, the grid goes from 6 rows to 4.
  m_pGrid->SetRowCount(nCount + 1);
  int nRow = 1;
  for (int i = 0; i < nCount; ++i) {
    IPart* p = pParts->GetPart(i);
    if (p->IsDeleted()) continue;
    // This reference passes to the Name cell with SetItemData below and is released in
    // OnEmptyCell.
    p->AddRef();
    FillRow(nRow, p);
    m_pGrid->SetItemData(nRow, kNameColumn, reinterpret_cast<LPARAM>(p));
    ++nRow;
  }
  m_pGrid->SetRowCount(nRow);
  // The same row number may now stand for another part, so the remembered row is cleared and the
  // next focus on it is not skipped.
  m_nSelRow = -1;
  WidenColumnsToText(*m_pGrid);
  m_pGrid->Invalidate();
}

BOOL CPartBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
  if (pHdr->hdr.idFrom != kGridId) return CBCGPDockingControlBar::OnNotify(wParam, lParam, pResult);
  switch (pHdr->hdr.code) {
    case GVN_SELCHANGED: OnFocusRowChanged(m_pGrid->GetFocusCell().row); break;
    case GVN_ENDLABELEDIT: OnEndEdit(pHdr->iRow, pHdr->iColumn); break;
    case NM_DBLCLK:
      // Double-clicks on the heading row are ignored.
      if (pHdr->iRow >= 1) pane::NotifyOwner(this, PANE_NOTIFY_SHOW);
      break;
    default: return CBCGPDockingControlBar::OnNotify(wParam, lParam, pResult);
  }
  *pResult = 0;
  return TRUE;
}

void CPartBar::OnFocusRowChanged(int nRow) {
  // Moving between cells of one row ends here, so the board view moves only when the row changes.
  if (nRow == m_nSelRow) return;
  m_nSelRow = nRow;
  IPart* pPart = PartOfRow(nRow);
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pPart == nullptr || pView == nullptr) return;
  pView->SetFocusFeature(pPart, nullptr, 1);
  RECT rc{};
  pPart->GetRect(&rc, nullptr);
  // The sum is formed in 64 bits because it can exceed a LONG: edges at 2,000,000,000 and
  // 2,100,000,000 give the centre 2,050,000,000.
  POINT pt{static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
           static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
  pView->MoveToXY(&pt);
  // Layers are switched only when the layer of pin 0 is hidden; that switch also hides the other
  // layers.
  ILayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
  if (pLayer != nullptr && !pLayer->IsVisible())
    COutputListBox::ActivateLayer(m_pInfo->GetGraphicData()->GetLayerList(), pView, pLayer, TRUE);
  pView->Invalidate(nullptr, TRUE);
  pView->RefreshPreviewWnd(0, nullptr);
}

void CPartBar::OnEndEdit(int nRow, int nColumn) {
  IPart* pPart = PartOfRow(nRow);
  if (pPart == nullptr) return;
  CString sText = m_pGrid->GetItemText(nRow, nColumn);
  if (nColumn == kNameColumn) {
    sText.MakeUpper();
    // Puts the upper-case form back into the cell, so that the grid shows the name the part is
    // given.
    m_pGrid->SetItemText(nRow, nColumn, sText);
    pPart->SetName(sText);
  } else if (nColumn >= kFirstValueColumn && nColumn < kFirstValueColumn + PART_TEXT_COUNT) {
    CString texts[PART_TEXT_COUNT];
    texts[nColumn - kFirstValueColumn] = sText;
    // Only the edited text is filled in; the mask tells the part which of the texts to take, so
    // the empty ones do not count.
    pPart->SetValues(texts, kValueMasks[nColumn - kFirstValueColumn]);
  }
  MarkModified();
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) {
    RECT rc{};
    pPart->GetRect(&rc, nullptr);
    CRect area(rc);
    // Grows the redrawn area by a third on each side: a part of 90 by 60 redraws 150 by 100.
    area.InflateRect(area.Width() / 3, area.Height() / 3);
    pView->Invalidate(&area, TRUE);
  }
  if (IPropertyGrid* pGrid = m_pInfo->GetPropertyGrid()) pGrid->SetFocusObject(pPart, nullptr, nullptr);
}

void CPartBar::MarkModified() {
  if (IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr) pView->SetModifiedFlag(TRUE);
}

void CPartBar::OnSortPartBy(UINT nKey) {
  IIctGraphicData* pData = IctData(m_pInfo);
  if (pData == nullptr || pData->GetPartManager() == nullptr) return;
  pData->GetPartManager()->Sort(static_cast<int>(nKey));
  // The sort changes the order inside the part manager, so the rows have to be read again from
  // there.
  Update(nullptr);
}

void CPartBar::OnDeleteSelectedParts() {
  const CCellRange range = m_pGrid->GetSelectedCellRange();
  // Stops when nothing is selected or the selection includes the heading.
  if (range.GetMinRow() < 1 || range.GetMaxRow() < range.GetMinRow()) return;
  CResourceScope scope(StagehandResources());
  CString sAsk;
  sAsk.Format(StagehandString(IDS_PART_DELETE_ASK), range.GetMaxRow() - range.GetMinRow() + 1);
  if (AfxMessageBox(sAsk, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  CQvRef<CUndoDeleteParts> pUndo(new CUndoDeleteParts);
  // Goes from the bottom up because deleting a row shifts those below it: removing row 5 first
  // leaves rows 3 and 4 where they were.
  for (int r = range.GetMaxRow(); r >= range.GetMinRow(); --r) {
    IPart* pPart = PartOfRow(r);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    pPart->SetSelected(FALSE);
    pPart->SetDeleted(TRUE);
    // The part is handed to the undo step before DeleteRow drops the row's reference to it.
    pUndo->Add(pPart);
    m_pGrid->DeleteRow(r);
  }
  const int nDeleted = pUndo->GetCount();
  IUndoWnd* pUndoWnd = m_pInfo != nullptr ? m_pInfo->GetUndoWnd() : nullptr;
  // Detach gives the undo step to the undo window; otherwise pUndo still holds it and lets it go
  // on return.
  if (nDeleted > 0 && pUndoWnd != nullptr) pUndoWnd->Add(pUndo.Detach());
  if (nDeleted == 0) return;
  MarkModified();
  if (IGraphicWnd* pView = m_pInfo->GetGraphicWnd()) pView->Invalidate(nullptr, TRUE);
  // The rebuild also renumbers the first column, which holds row numbers.
  Update(nullptr);
}

void CPartBar::OnUpdateDeleteSelectedParts(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pGrid->GetSelectedCount() > 0);
}

// Splits trailing digits from a name: "R12" gives "R" and 12, and "R007" gives "R" and 7, without
// its zeros. The first character stays in the prefix even when it is a digit, so "123" gives "1"
// and 23. Fails without trailing digits, for 0 and above INT_MAX, and then leaves both outputs
// untouched.
BOOL CPartBar::SplitName(const CString& sName, CString& sPrefix, int& nNumber) {
  const int nLength = sName.GetLength();
  if (nLength < 2) return FALSE;
  int nStart = nLength;
  while (nStart > 1 && sName[nStart - 1] >= '0' && sName[nStart - 1] <= '9') --nStart;
  if (nStart == nLength) return FALSE;
  long long n = 0;
  for (int i = nStart; i < nLength; ++i) {
    n = n * 10 + (sName[i] - '0');
    // Checking after each digit keeps n small enough that the next multiplication cannot overflow
    // a long long.
    if (n > INT_MAX) return FALSE;
  }
  if (n < 1) return FALSE;
  sPrefix = sName.Left(nStart);
  nNumber = static_cast<int>(n);
  return TRUE;
}

// Numbers the selected parts onwards from the first, which keeps its name: below "R5" come "R6"
// and "R7".
void CPartBar::OnChangePartNames() {
  const CCellRange range = m_pGrid->GetSelectedCellRange();
  if (range.GetMinRow() < 1 || range.GetMaxRow() < range.GetMinRow()) return;
  IPart* pFirst = PartOfRow(range.GetMinRow());
  if (pFirst == nullptr || pFirst->IsDeleted()) return;
  CString sName, sPrefix;
  int n = 0;
  pFirst->GetName(&sName);
  if (!SplitName(sName, sPrefix, n)) return;
  CResourceScope scope(StagehandResources());
  CString sAsk;
  // The count leaves out the first row: rows 2 to 5 ask about three parts.
  sAsk.Format(StagehandString(IDS_PART_RENAME_ASK), range.GetMaxRow() - range.GetMinRow(),
              static_cast<const char*>(sPrefix + Number(n + 1LL)), static_cast<const char*>(sPrefix + Number(n + 2LL)));
  if (AfxMessageBox(sAsk, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  bool bRenamed = false;
  for (int r = range.GetMinRow() + 1; r <= range.GetMaxRow(); ++r) {
    IPart* pPart = PartOfRow(r);
    // A skipped row uses up no number, so the new names stay consecutive.
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // The numbers end at the largest int: the parts after it keep their names.
    if (n == INT_MAX) break;
    const CString sNew = sPrefix + Number(++n);
    pPart->SetName(sNew);
    m_pGrid->SetItemText(r, kNameColumn, sNew);
    bRenamed = true;
  }
  if (bRenamed) MarkModified();
  if (IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr) pView->Invalidate(nullptr, TRUE);
}

void CPartBar::OnUpdateChangePartNames(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pGrid->GetSelectedCount() > 0);
}
