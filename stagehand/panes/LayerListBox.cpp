// The owner-drawn rows of the layer pane.
#include "LayerListBox.h"

#include "res/StagehandResource.h"

#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <gdi/Pen.h>

#include <algorithm>

namespace {

// Draws one row per layer in a list box and turns mouse presses on a row's two boxes into changes
// of its state. The rows are LAYER_ROW records owned by m_rows, and each list item's data points
// to its record, so the list and m_rows must keep the same order and length. A press runs through
// HitTest to PressBox, which calls SetWork and SetShown. These store the new state, send the
// parent a message and have the row repainted. DrawItem reads the record and changes nothing in
// it, while UpdateRow takes over names, colours and kinds without telling the parent.
constexpr UINT kIconIds[6] = {IDI_LAYER_GRAPHIC, IDI_LAYER_DRILL, IDI_LAYER_MILL,
                              IDI_LAYER_PANEL,   IDI_LAYER_TEST,  IDI_LAYER_LOCKED};
// KindIcon uses the layer kind itself as an index into the same array, so the entries before this
// one must follow the numeric order of the LAYER_KIND constants.
constexpr int kLockIcon = 5;

// Both sides of a mask or silkscreen share one colour, so the colour tells the family of the layer
// and not its side. Unlisted types come out grey. DrawItem uses this for unselected rows only.
COLORREF NameColour(int nType) {
  switch (nType) {
    case LAYER_TYPE_TOP:
    case LAYER_TYPE_BOTTOM:
    case LAYER_TYPE_SIGNAL:
    case LAYER_TYPE_POWERGROUND: return RGB(139, 0, 0);
    case LAYER_TYPE_SOLDERMASK_TOP:
    case LAYER_TYPE_SOLDERMASK_BOTTOM: return RGB(0, 85, 0);
    case LAYER_TYPE_SILKSCREEN_TOP:
    case LAYER_TYPE_SILKSCREEN_BOTTOM: return RGB(0, 0, 0);
    case LAYER_TYPE_DRILL: return RGB(0, 0, 255);
    case LAYER_TYPE_ROUL: return RGB(255, 173, 91);
    default: return RGB(128, 128, 128);
  }
}

/// Where a row's name starts: after the work box, the display box and the kind icon.
constexpr int NameLeft() {
  // With rows 14 high this is 3 * 14 + 8 = 50. DrawItem places the boxes and the icon from the
  // item's real height, so the two fit together only while Create's item height stays kRowHeight.
  return 3 * CLayerListBox::kRowHeight + 8;
}

/// The space kept after a name, so that its last letter is not on the row's edge.
constexpr int kNameMargin = 4;

void Frame(CDC* pDC, const CRect& r, COLORREF cr) {
  CBrush brush(cr);
  pDC->FrameRect(&r, &brush);
}

}  // namespace

CLayerListBox::CLayerListBox() {
  CResourceScope scope(StagehandResources());
  for (int i = 0; i < 6; ++i) m_hIcons[i] = ::LoadIcon(nullptr, MAKEINTRESOURCE(kIconIds[i]));
}

CLayerListBox::~CLayerListBox() {
  for (HICON h : m_hIcons)
    if (h != nullptr) ::DestroyIcon(h);
}

BOOL CLayerListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED, rect, pParentWnd, nID)) return FALSE;
  // A fixed owner-drawn list has one height for all its items, so setting it through index 0 is
  // enough. HitTest divides by the same constant.
  SetItemHeight(0, kRowHeight);
  return TRUE;
}

// Gives null for an index outside the rows, which lets the setters take a GetCurSel result of -1
// and do nothing.
LAYER_ROW* CLayerListBox::Row(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(nRow)].get() : nullptr;
}

const LAYER_ROW* CLayerListBox::GetRow(int nRow) const {
  return Row(nRow);
}

int CLayerListBox::AddRow(const LAYER_ROW& row) {
  // Each record has its own allocation, so its address stays the same when the vector grows and
  // the pointers held by the list items remain valid.
  m_rows.push_back(std::make_unique<LAYER_ROW>(row));
  // The new index equals the record's place in m_rows only because the list appends, so a sorting
  // style such as LBS_SORT would pair rows with the wrong records.
  const int i = AddString("");
  SetItemDataPtr(i, m_rows.back().get());
  return i;
}

void CLayerListBox::DeleteRow(int nRow) {
  if (Row(nRow) == nullptr) return;
  // The item goes before its record, so no list item points to freed memory in between. Later rows
  // move up by one in both places.
  DeleteString(static_cast<UINT>(nRow));
  m_rows.erase(m_rows.begin() + nRow);
}

void CLayerListBox::RemoveAllRows() {
  ResetContent();
  m_rows.clear();
}

void CLayerListBox::UpdateRow(int nRow, const LAYER_ROW& values) {
  LAYER_ROW* p = Row(nRow);
  if (p == nullptr) return;
  // Work, shown, locked and selection states are neither compared nor copied. The first three have
  // setters of their own, which also tell the parent.
  const bool bChanged = p->sName != values.sName || p->crLine != values.crLine || p->crPad != values.crPad ||
                        p->nType != values.nType || p->nKind != values.nKind || p->bLinesShown != values.bLinesShown ||
                        p->bPadsShown != values.bPadsShown;
  if (!bChanged) return;
  p->sName = values.sName;
  p->crLine = values.crLine;
  p->crPad = values.crPad;
  p->nType = values.nType;
  p->nKind = values.nKind;
  p->bLinesShown = values.bLinesShown;
  p->bPadsShown = values.bPadsShown;
  // Needs the new name already in the record, because it measures the names from m_rows.
  UpdateTips();
  RepaintRow(nRow);
}

void CLayerListBox::SelectRow(int nRow) {
  SetCurSel(nRow);
}

void CLayerListBox::RepaintRow(int nRow) {
  CRect r;
  // No background erase is asked for, as DrawItem fills the whole row itself; erasing first would
  // only add flicker.
  if (GetItemRect(nRow, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

// Changes this row alone and leaves the other rows' work flags to the caller. The unlocking at the
// end stands outside the change test, so it also reaches a row that was the work layer already.
void CLayerListBox::SetWork(int nRow, BOOL bWork) {
  LAYER_ROW* p = Row(nRow);
  if (p == nullptr) return;
  // Reduced to TRUE or FALSE so that the comparison below tests the truth value, not two different
  // non-zero numbers.
  bWork = bWork ? TRUE : FALSE;
  if (p->bWork != bWork) {
    p->bWork = bWork;
    // SendMessage returns after the parent has handled it, and the record already holds the new
    // state, so a parent calling GetRow from its handler sees the new value.
    GetParent()->SendMessage(WM_WORKLAYERCHANGE, static_cast<WPARAM>(bWork), nRow);
    RepaintRow(nRow);
  }
  // The work layer is never locked.
  if (bWork) SetLocked(nRow, FALSE);
}

// Touches visibility only; PressBox and SetAllShown settle what happens to the work layer when a
// row is hidden.
void CLayerListBox::SetShown(int nRow, BOOL bShown) {
  LAYER_ROW* p = Row(nRow);
  bShown = bShown ? TRUE : FALSE;
  if (p == nullptr || p->bShown == bShown) return;
  p->bShown = bShown;
  GetParent()->SendMessage(WM_LAYERSHOWCHANGE, static_cast<WPARAM>(bShown), nRow);
  RepaintRow(nRow);
}

// Does not look at bWork. OnRButtonDown tests it first, and any other caller that locks a row must
// do the same to keep the work layer unlocked.
void CLayerListBox::SetLocked(int nRow, BOOL bLocked) {
  LAYER_ROW* p = Row(nRow);
  bLocked = bLocked ? TRUE : FALSE;
  if (p == nullptr || p->bLocked == bLocked) return;
  p->bLocked = bLocked;
  GetParent()->SendMessage(WM_LAYERLOCKCHANGE, static_cast<WPARAM>(bLocked), nRow);
  RepaintRow(nRow);
}

void CLayerListBox::SetAllShown(BOOL bShown) {
  const int n = static_cast<int>(m_rows.size());
  for (int i = 0; i < n; ++i) {
    SetShown(i, bShown);
    if (!bShown) SetWork(i, FALSE);
  }
  if (!bShown || n == 0) return;
  // A work layer that exists already is kept, even if another row is selected.
  if (std::any_of(m_rows.begin(), m_rows.end(), [](const auto& p) { return p->bWork != FALSE; })) return;
  const int nSel = GetCurSel();
  // With no selection GetCurSel gives -1, and row 0 becomes the work layer.
  SetWork(nSel >= 0 ? nSel : 0, TRUE);
}

BOOL CLayerListBox::HitTest(CPoint point, int& nRow, int& nColumn) const {
  const int h = kRowHeight;
  const int nCount = static_cast<int>(m_rows.size());
  // With h = 14, x up to 14 is the work box, 15 to 30 the display box, and from 31 on there is no
  // box.
  if (point.y < 0 || point.y >= h * nCount || point.x >= 2 * h + 3) return FALSE;
  // The point counts from the first visible row: y = 30 with top index 5 gives 30 / 14 + 5 = row
  // 7. The sum can pass the last row, hence the second test.
  nRow = point.y / h + GetTopIndex();
  if (nRow >= nCount) return FALSE;
  nColumn = point.x <= h ? 0 : 1;
  return TRUE;
}

// Indexes m_rows without a check, so nRow must come from a successful HitTest.
void CLayerListBox::PressBox(int nRow, int nColumn) {
  const int n = static_cast<int>(m_rows.size());
  if (nColumn == 0) {
    // Messages go out in row order: if the old work row lies below the pressed one, the parent
    // hears of the new work layer first.
    for (int i = 0; i < n; ++i) SetWork(i, i == nRow);
    SetShown(nRow, TRUE);
    return;
  }
  const BOOL bShow = !m_rows[static_cast<size_t>(nRow)]->bShown;
  SetShown(nRow, bShow);
  if (bShow) {
    // Counted after SetShown, so a count of 1 means that this row is the only one on display, and
    // it becomes the work layer.
    const auto nShown = std::count_if(m_rows.begin(), m_rows.end(), [](const auto& p) { return p->bShown != FALSE; });
    if (nShown == 1) SetWork(nRow, TRUE);
    return;
  }
  // Hiding the work layer hands the role to the first row still shown. With rows 0 and 2 shown and
  // 2 at work, hiding 2 makes 0 the work layer; if nothing is shown, there is none.
  if (!m_rows[static_cast<size_t>(nRow)]->bWork) return;
  SetWork(nRow, FALSE);
  for (int i = 0; i < n; ++i)
    if (m_rows[static_cast<size_t>(i)]->bShown) {
      SetWork(i, TRUE);
      break;
    }
}

void CLayerListBox::SelectAt(CPoint point) {
  BOOL bOutside = TRUE;
  const int nRow = static_cast<int>(ItemFromPoint(point, bOutside));
  if (bOutside || nRow < 0 || nRow >= GetCount() || nRow == GetCurSel()) return;
  SetCurSel(nRow);
  // SetCurSel sends no notification of its own, so the parent gets the LBN_SELCHANGE that a user's
  // selection would bring.
  GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLayerListBox::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  int nRow = 0, nColumn = 0;
  if (HitTest(point, nRow, nColumn)) PressBox(nRow, nColumn);
  SelectAt(point);
}

void CLayerListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int nRow = 0, nColumn = 0;
  // The second of two quick presses arrives as a double click. On a box it counts as a plain
  // press, so rapid clicking toggles every time.
  if (HitTest(point, nRow, nColumn)) {
    OnLButtonDown(nFlags, point);
    return;
  }
  SetFocus();
  const int nSel = GetCurSel();
  if (nSel < 0) return;
  // Elsewhere the selected row becomes the work layer and the only one shown. Rows already in the
  // wanted state send no message.
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
    SetWork(i, i == nSel);
    SetShown(i, i == nSel);
  }
}

void CLayerListBox::OnRButtonDown(UINT, CPoint point) {
  SetFocus();
  int nRow = 0, nColumn = 0;
  // The work row's own box is left out, so a right press there opens the menu instead of locking
  // it.
  if (HitTest(point, nRow, nColumn) && nColumn == 0 && !m_rows[static_cast<size_t>(nRow)]->bWork) {
    SetLocked(nRow, !m_rows[static_cast<size_t>(nRow)]->bLocked);
    return;
  }
  BOOL bOutside = TRUE;
  const int nNear = static_cast<int>(ItemFromPoint(point, bOutside));
  // bOutside is not consulted, so a press below the last row takes the nearest one. The parent
  // gets no selection message here, only the menu request.
  if (nNear >= 0 && nNear < GetCount()) SetCurSel(nNear);
  GetParent()->SendMessage(WM_LAYERBARCONTEXTMENU, 0, 0);
}

HICON CLayerListBox::KindIcon(int nKind) const {
  return nKind >= LAYER_KIND_GRAPHIC && nKind <= LAYER_KIND_TEST ? m_hIcons[nKind] : m_hIcons[LAYER_KIND_GRAPHIC];
}

void CLayerListBox::DrawDisplayBox(CDC* pDC, const CRect& box, const LAYER_ROW& row) {
  const CRect inner(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
  CPen* pOldPen = nullptr;
  CBrush* pOldBrush = nullptr;
  if (row.bShown) {
    pDC->FillSolidRect(&inner, row.bPadsShown ? row.crPad : RGB(255, 255, 255));
    const COLORREF crLine = row.bLinesShown ? row.crLine : RGB(255, 255, 255);
    CPen pen(PS_SOLID, 1, crLine);
    CBrush brush(crLine);
    pOldPen = pDC->SelectObject(&pen);
    pOldBrush = pDC->SelectObject(&brush);
    const POINT tri[3] = {{inner.left, inner.top}, {inner.left, inner.bottom}, {inner.right, inner.top}};
    pDC->Polygon(tri, 3);
    // The old objects go back before the block ends, because the local pen and brush are destroyed
    // there and GDI must not have them selected then.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
  }
  if (row.bHasSelection) {
    const COLORREF crArrow = row.bShown ? RGB(255, 255, 0) : RGB(192, 192, 0);
    CPen pen(PS_SOLID, 1, crArrow);
    CBrush brush(crArrow);
    pOldPen = pDC->SelectObject(&pen);
    pOldBrush = pDC->SelectObject(&brush);
    const int x = inner.left, y = inner.top;
    const POINT tri[3] = {{x + 3, y + 3}, {x + 3, y + 7}, {x + 7, y + 3}};
    pDC->Polygon(tri, 3);
    // Three diagonal strokes side by side form the arrow's shaft. LineTo omits its end point, so
    // the first covers (5,6), (6,7) and (7,8).
    const int lines[3][4] = {{5, 6, 8, 9}, {6, 6, 8, 8}, {6, 5, 9, 8}};
    for (const auto& l : lines) {
      pDC->MoveTo(x + l[0], y + l[1]);
      pDC->LineTo(x + l[2], y + l[3]);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
  }
  Frame(pDC, inner, RGB(0, 0, 0));
}

void CLayerListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  const auto* pRow = reinterpret_cast<const LAYER_ROW*>(lpDIS->itemData);
  // A request that concerns the focus alone is passed over; the focus rectangle appears with a
  // whole draw or a selection change.
  if (pRow == nullptr || (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
  CDC* pDC = lpDIS->pDC;
  const CRect rc(lpDIS->rcItem);
  const int h = rc.Height();
  const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const COLORREF crText = bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : NameColour(pRow->nType);
  const COLORREF crBack = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_WINDOW);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));

  const CRect work(rc.left, rc.top, rc.left + h, rc.top + h);
  if (pRow->bWork) {
    Frame(pDC, work, RGB(0, 0, 255));
    Frame(pDC, CRect(work.left + 1, work.top + 1, work.right - 1, work.bottom - 1), RGB(0, 0, 255));
    // In a 14-pixel box this leaves a green square of 6 by 6 inside the double blue frame.
    pDC->FillSolidRect(work.left + 4, work.top + 4, work.Width() - 8, work.Height() - 8, RGB(0, 255, 0));
  } else if (pRow->bLocked) {
    pDC->DrawIcon(rc.left + 1, rc.top + 1, m_hIcons[kLockIcon]);
  } else {
    Frame(pDC, CRect(work.left + 1, work.top + 1, work.right - 1, work.bottom - 1), RGB(0, 0, 0));
  }
  DrawDisplayBox(pDC, CRect(rc.left + h + 2, rc.top, rc.left + 2 * h + 2, rc.top + h), *pRow);
  pDC->DrawIcon(rc.left + 2 * h + 4, rc.top, KindIcon(pRow->nKind));

  // Only this part takes the selection colour, so the boxes and the icon look the same in a
  // selected row.
  const CRect text(rc.left + NameLeft(), rc.top, rc.right, rc.bottom);
  pDC->SetTextColor(crText);
  pDC->SetBkColor(crBack);
  // The name in the pane's small font, centred in the row so that descenders and underscores
  // stay inside it.
  CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // A font 11 high in a row of 14 starts (14 - 11) / 2 = 1 pixel down; one taller than the row
  // starts at the top.
  const int y = text.top + std::max(0, (h - static_cast<int>(tm.tmHeight)) / 2);
  // A name longer than the row ends in dots; its tip holds it whole.
  pDC->FillSolidRect(&text, crBack);
  CRect line(text.left, y, std::max(text.left, text.right - kNameMargin), text.bottom);
  // DT_NOPREFIX shows an ampersand in a layer name as it is, instead of underlining the next
  // letter.
  pDC->DrawText(pRow->sName, &line, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
  if ((lpDIS->itemState & ODS_FOCUS) != 0) pDC->DrawFocusRect(&text);
}

int CLayerListBox::GetWholeRowsWidth() {
  int nWidest = 0;
  for (const int nWidth : NameWidths()) nWidest = std::max(nWidest, nWidth);
  // Mirrors the room reckoned in UpdateTips: a widest name of 80 gives 50 + 80 + 4 = 134, and a
  // client area that wide leaves exactly 80.
  return NameLeft() + nWidest + kNameMargin;
}

void CLayerListBox::UpdateTips() {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // The same width DrawItem leaves for the text, so a row gets its tip just when its name is cut.
  const int nRoom = client.Width() - NameLeft() - kNameMargin;
  const std::vector<int> widths = NameWidths();
  for (size_t i = 0; i < m_rows.size(); ++i)
    SetItemTip(static_cast<int>(i), widths[i] > nRoom ? m_rows[i]->sName.GetString() : "");
}

std::vector<int> CLayerListBox::NameWidths() const {
  // A memory context measures as the list draws, without a picture of the list's area.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // Must be the font DrawItem selects, or the widths would not match the drawn names.
  CGdiObject* pOldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  std::vector<int> widths;
  for (const auto& pRow : m_rows) widths.push_back(static_cast<int>(dc.GetTextExtent(pRow->sName).cx));
  if (pOldFont != nullptr) dc.SelectObject(pOldFont);
  return widths;
}
