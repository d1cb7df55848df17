// CBCGPPropList: the rows drawn in two columns under an optional header, the description of the
// selected row below them, and the in-place editors.
#include <ui/PropList.h>

#include <ui/ClientDC.h>
#include <ui/ColorDialog.h>
#include <ui/ComboBox.h>
#include <ui/Edit.h>
#include <ui/Menu.h>
#include <ui/PaintDC.h>
#include <ui/ScrollBar.h>

#include <gdi/DC.h>

#include "InPlaceEdit.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shows a tree of properties as flat rows and edits one value at a time in place. GetVisibleRows
// flattens the tree, and painting, hit testing and editor placement count rows in that order from
// m_nTop inside ListRect. AdjustLayout brings m_nTop and the scroll bar back in step after rows,
// size or scroll position change. An edit runs from EditItem to EndEditItem and, if the text
// converts, to CommitValue, which notifies the owner or parent of a changed value. m_pSel and
// m_pEditing are plain pointers to rows owned through m_props.
constexpr UINT kEditorId = 1;
constexpr UINT kScrollId = 2;
constexpr int kScrollBarSize = 16;
constexpr int kDescriptionHeight = 48;
constexpr int kMargin = 14;  // the column of group buttons and indentation
// Menu ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed.
constexpr UINT kMenuAutomatic = 1;
constexpr UINT kMenuOther = 2;
constexpr COLORREF kLine = RGB(192, 192, 192);
constexpr COLORREF kGroupBk = RGB(212, 208, 200);
constexpr COLORREF kDotNetMargin = RGB(236, 233, 216);
constexpr COLORREF kSelection = RGB(10, 36, 106);
constexpr COLORREF kDisabledText = RGB(128, 128, 128);

// A group comes before its sub-items, and a collapsed group adds itself alone, so an index in rows
// is the row's place on screen counted from the top of the unscrolled list.
void CollectVisible(CBCGPProp* pProp, std::vector<CBCGPProp*>& rows) {
  rows.push_back(pProp);
  if (!pProp->IsGroup() || !pProp->IsExpanded()) return;
  for (int i = 0; i < pProp->GetSubItemsCount(); ++i) CollectVisible(pProp->GetSubItem(i), rows);
}

// Unlike CollectVisible this also enters collapsed groups. The first match in tree order wins, so
// rows sharing the same data hide those after them.
CBCGPProp* FindByData(CBCGPProp* pProp, DWORD_PTR dwData, BOOL bSub) {
  if (pProp->GetData() == dwData) return pProp;
  for (int i = 0; bSub && i < pProp->GetSubItemsCount(); ++i)
    if (CBCGPProp* p = FindByData(pProp->GetSubItem(i), dwData, bSub)) return p;
  return nullptr;
}

int Depth(const CBCGPProp* pProp) {
  int n = 0;
  for (const CBCGPProp* p = pProp->GetParent(); p != nullptr; p = p->GetParent()) ++n;
  return n;
}

}  // namespace

CBCGPPropList::CBCGPPropList() = default;
CBCGPPropList::~CBCGPPropList() = default;

BOOL CBCGPPropList::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// On success the list owns the row, and the result is its index among the top-level rows, not its
// place on screen. A row placed elsewhere is refused, since two owners would both delete it.
int CBCGPPropList::AddProperty(CBCGPProp* pProp, BOOL, BOOL) {
  if (pProp == nullptr) return -1;
  if (pProp->GetParent() != nullptr || pProp->GetOwnerList() != nullptr) {
    std::fprintf(stderr, "platform_ui: property list: \"%s\" is placed already\n", pProp->GetName().GetString());
    return -1;
  }
  pProp->SetOwnerList(this);
  m_props.emplace_back(pProp);
  AdjustLayout();
  return GetPropertyCount() - 1;
}

// The search covers m_props alone, so a sub-item is not found and gives FALSE. On success the
// caller's own pointer is set to null, because the row it named is destroyed.
BOOL CBCGPPropList::DeleteProperty(CBCGPProp*& pProp, BOOL, BOOL) {
  const auto it = std::find_if(m_props.begin(), m_props.end(), [&](const auto& p) { return p.get() == pProp; });
  if (it == m_props.end()) return FALSE;
  // The edit is dropped without a commit before the erase, as m_pEditing may point to the row or
  // to one below it.
  EndEditItem(FALSE);
  std::vector<CBCGPProp*> gone;
  CollectVisible(pProp, gone);
  if (std::find(gone.begin(), gone.end(), m_pSel) != gone.end() || m_pSel == pProp) m_pSel = nullptr;
  m_props.erase(it);
  pProp = nullptr;
  AdjustLayout();
  return TRUE;
}

void CBCGPPropList::RemoveAll() {
  // The edit and the selection are let go before the rows they point to are destroyed.
  EndEditItem(FALSE);
  m_pSel = nullptr;
  m_props.clear();
  m_nTop = 0;
  AdjustLayout();
}

CBCGPProp* CBCGPPropList::GetProperty(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPropertyCount() ? m_props[size_t(nIndex)].get() : nullptr;
}

CBCGPProp* CBCGPPropList::FindItemByData(DWORD_PTR dwData, BOOL bSearchSubItems) const {
  for (const auto& p : m_props)
    if (CBCGPProp* f = FindByData(p.get(), dwData, bSearchSubItems)) return f;
  return nullptr;
}

void CBCGPPropList::ExpandAll(BOOL bExpand) {
  // The explicit stack reaches groups inside collapsed ones too. The layout is worked out once at
  // the end rather than for each group.
  std::vector<CBCGPProp*> stack;
  for (const auto& p : m_props) stack.push_back(p.get());
  while (!stack.empty()) {
    CBCGPProp* p = stack.back();
    stack.pop_back();
    if (p->IsGroup()) p->Expand(bExpand);
    for (int i = 0; i < p->GetSubItemsCount(); ++i) stack.push_back(p->GetSubItem(i));
  }
  AdjustLayout();
}

void CBCGPPropList::EnableHeaderCtrl(BOOL bEnable, LPCTSTR lpszLeftColumn, LPCTSTR lpszRightColumn) {
  m_bHeader = bEnable;
  m_strLeftTitle = lpszLeftColumn != nullptr ? lpszLeftColumn : "";
  m_strRightTitle = lpszRightColumn != nullptr ? lpszRightColumn : "";
  AdjustLayout();
}

void CBCGPPropList::EnableDescriptionArea(BOOL bEnable) {
  m_bDescription = bEnable;
  AdjustLayout();
}

void CBCGPPropList::SetVSDotNetLook(BOOL bSet) {
  m_bDotNetLook = bSet;
  Invalidate(FALSE);
}

void CBCGPPropList::SetLeftColumnWidth(int cx) {
  // A negative m_nLeftColumn makes the drawing and mouse code split the columns in half, so a
  // negative width is stored as 0.
  m_nLeftColumn = std::max(0, cx);
  Invalidate(FALSE);
}

void CBCGPPropList::FitLeftColumn(int nMaxPercent) {
  if (m_hWnd == nullptr) return;
  const int cx = ListRect().Width();
  CClientDC dc(this);
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  int nNeed = 0;
  for (CBCGPProp* pProp : GetVisibleRows()) {
    if (pProp->IsGroup()) continue;
    CRect text(0, 0, 0, 0);
    dc.DrawText(pProp->GetName(), &text, DT_CALCRECT | DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // This follows DrawRow's indentation plus 6 pixels of padding: at depth 1 a name 60 wide needs
    // 14 * 2 + 60 + 6 = 94.
    nNeed = std::max(nNeed, kMargin * (Depth(pProp) + 1) + text.Width() + 6);
  }
  // The column gets at least half the width. With cx 200 and 70 percent the limits are 100 and
  // 140, so a need of 160 gives 140. A percentage under 50 would put the upper limit below the
  // lower, which std::clamp does not allow, hence the inner max.
  SetLeftColumnWidth(std::clamp(nNeed, cx / 2, std::max(cx / 2, cx * nMaxPercent / 100)));
}

void CBCGPPropList::SetCurSel(CBCGPProp* pProp, BOOL) {
  if (pProp == m_pSel) return;
  // The open edit is committed while its row is still selected. Selecting the same row again
  // returns earlier and leaves its edit open.
  EndEditItem(TRUE);
  m_pSel = pProp;
  Invalidate(FALSE);
}

std::vector<CBCGPProp*> CBCGPPropList::GetVisibleRows() const {
  std::vector<CBCGPProp*> rows;
  for (const auto& p : m_props) CollectVisible(p.get(), rows);
  return rows;
}

CRect CBCGPPropList::ListRect() const {
  CRect rc;
  GetClientRect(&rc);
  if (m_bHeader) rc.top += RowHeight();
  // With rows 20 high and both strips shown, a client 300 high leaves the list 20 to 252. The max
  // keeps the bottom from rising above the top in a very small window.
  if (m_bDescription) rc.bottom = std::max(rc.top, rc.bottom - kDescriptionHeight);
  if (m_pScroll && m_pScroll->IsWindowVisible()) rc.right -= kScrollBarSize;
  return rc;
}

CBCGPProp* CBCGPPropList::HitTest(CPoint pt) const {
  const CRect rc = ListRect();
  if (!rc.PtInRect(pt)) return nullptr;
  const std::vector<CBCGPProp*> rows = GetVisibleRows();
  // With m_nTop 3 and rows 20 high, a point 45 below the list's top is row 3 + 2 = 5. A point
  // below the last row gives null.
  const size_t n = size_t(m_nTop + (pt.y - rc.top) / RowHeight());
  return n < rows.size() ? rows[n] : nullptr;
}

void CBCGPPropList::AdjustLayout() {
  // Rows and options may be set before the window exists, when there is nothing to measure.
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int nRows = static_cast<int>(GetVisibleRows().size());
  CRect rc = ListRect();
  // Only whole rows count, and at least one, so the last row can always be scrolled fully into
  // view when the list has room for a row.
  const int nPage = std::max(1, rc.Height() / RowHeight());
  const bool need = nRows > nPage;
  // The bar is created when first needed and afterwards just shown or hidden.
  if (need && !m_pScroll) {
    m_pScroll = std::make_unique<CScrollBar>();
    m_pScroll->Create(WS_CHILD | SBS_VERT, CRect(0, 0, kScrollBarSize, kScrollBarSize), this, kScrollId);
  }
  // With 30 rows and 12 to a page the top row is at most 18. Callers may therefore leave any
  // number in m_nTop, even a negative one, before calling this.
  m_nTop = std::clamp(m_nTop, 0, std::max(0, nRows - nPage));
  if (m_pScroll) {
    m_pScroll->SetScrollRange(0, std::max(0, nRows - nPage));
    m_pScroll->SetScrollPos(m_nTop);
    // Using rc from before the bar is shown or hidden is fine: the bar changes the right edge
    // alone, and the code takes only the top and height from rc.
    m_pScroll->MoveWindow(client.right - kScrollBarSize, rc.top, kScrollBarSize, rc.Height());
    m_pScroll->ShowWindow(need ? SW_SHOW : SW_HIDE);
  }
  Invalidate(FALSE);
}

// Drawing.

void CBCGPPropList::DrawRow(CDC& dc, CBCGPProp* pProp, const CRect& rc) {
  const int split = rc.left + (m_nLeftColumn >= 0 ? m_nLeftColumn : rc.Width() / 2);
  const int indent = kMargin * Depth(pProp);
  dc.SetBkMode(TRANSPARENT);
  if (pProp->IsGroup()) {
    dc.FillSolidRect(&rc, m_bDotNetLook ? kDotNetMargin : kGroupBk);
    CRect box(rc.left + indent + 3, rc.top + rc.Height() / 2 - 4, rc.left + indent + 12, rc.top + rc.Height() / 2 + 5);
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    dc.Draw3dRect(&box, RGB(128, 128, 128), RGB(128, 128, 128));
    // This stroke alone is the minus of an expanded group; the next one crosses it in the middle
    // of the 9 by 9 box to make the plus of a collapsed group.
    dc.FillSolidRect(box.left + 2, box.top + 4, 5, 1, RGB(0, 0, 0));
    if (!pProp->IsExpanded()) dc.FillSolidRect(box.left + 4, box.top + 2, 1, 5, RGB(0, 0, 0));
    CRect text(rc.left + indent + kMargin + 2, rc.top, rc.right, rc.bottom);
    dc.SetTextColor(pProp == m_pSel ? kSelection : RGB(0, 0, 0));
    dc.DrawText(pProp->GetName(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  dc.FillSolidRect(rc.left, rc.top, kMargin + indent, rc.Height(), m_bDotNetLook ? kDotNetMargin : RGB(255, 255, 255));
  // The last pixel row is left free for the grid line drawn at the end.
  CRect name(rc.left + kMargin + indent, rc.top, split, rc.bottom - 1);
  if (pProp == m_pSel) dc.FillSolidRect(&name, kSelection);
  name.left += 2;
  const COLORREF text = pProp->IsEnabled() ? RGB(0, 0, 0) : kDisabledText;
  dc.SetTextColor(pProp == m_pSel ? RGB(255, 255, 255) : text);
  dc.DrawText(pProp->GetName(), &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  CRect value(split + 3, rc.top, rc.right, rc.bottom - 1);
  if (auto* pColor = dynamic_cast<CBCGPColorProp*>(pProp)) {
    const CRect swatch(value.left, value.top + 3, value.left + 20, value.bottom - 2);
    dc.FillSolidRect(&swatch, pColor->GetColor());
    dc.Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
    // The swatch is 20 wide with a gap of 4, so the colour's text starts 24 pixels further right
    // than other values.
    value.left = swatch.right + 4;
  }
  dc.SetTextColor(text);
  dc.DrawText(pProp->FormatProperty(), &value, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc.FillSolidRect(split, rc.top, 1, rc.Height(), kLine);
  dc.FillSolidRect(rc.left + kMargin, rc.bottom - 1, rc.Width() - kMargin, 1, kLine);
}

void CBCGPPropList::OnPaint() {
  CPaintDC dc(this);
  // The rows' texts in the small font of dialogs and panes, as the names' column is measured.
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  const CRect list = ListRect();
  if (m_bHeader) {
    const int split = list.left + (m_nLeftColumn >= 0 ? m_nLeftColumn : list.Width() / 2);
    const CRect left(client.left, client.top, split, client.top + RowHeight());
    const CRect right(split, client.top, client.right, client.top + RowHeight());
    for (const auto& [rc, title] : {std::pair{left, m_strLeftTitle}, std::pair{right, m_strRightTitle}}) {
      dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
      dc.Draw3dRect(&rc, RGB(255, 255, 255), RGB(128, 128, 128));
      CRect text(rc);
      text.DeflateRect(4, 0);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(RGB(0, 0, 0));
      dc.DrawText(title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  const std::vector<CBCGPProp*> rows = GetVisibleRows();
  int y = list.top;
  // A last row that fits only in part is still drawn.
  for (size_t i = size_t(m_nTop); i < rows.size() && y < list.bottom; ++i, y += RowHeight())
    DrawRow(dc, rows[i], CRect(list.left, y, list.right, y + RowHeight()));
  if (!m_bDescription) return;
  // Painted after the rows, so that it covers whatever a partly fitting last row drew below the
  // list.
  CRect desc(client.left, list.bottom, client.right, client.bottom);
  dc.FillSolidRect(&desc, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&desc, RGB(128, 128, 128), RGB(255, 255, 255));
  if (m_pSel == nullptr) return;
  desc.DeflateRect(4, 3);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(m_pSel->GetName(), &desc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  desc.top += RowHeight();
  dc.DrawText(m_pSel->GetDescription(), &desc, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

void CBCGPPropList::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The editor was placed for the old size, so its edit is committed and closed before the layout
  // changes.
  EndEditItem(TRUE);
  AdjustLayout();
}

// Mouse.

void CBCGPPropList::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  SetFocus();
  CBCGPProp* pProp = HitTest(point);
  if (pProp == nullptr) return;
  const CRect list = ListRect();
  // At depth 1 this takes clicks left of 28, which includes the box at 17 to 26; a click further
  // right selects the group instead.
  if (pProp->IsGroup() && point.x < list.left + kMargin * (Depth(pProp) + 1)) {
    pProp->Expand(!pProp->IsExpanded());
    AdjustLayout();
    return;
  }
  // Read before SetCurSel changes m_pSel: the first click on a row only selects it, and a later
  // click in its value column opens the editor.
  const bool wasSelected = pProp == m_pSel;
  SetCurSel(pProp);
  const int split = list.left + (m_nLeftColumn >= 0 ? m_nLeftColumn : list.Width() / 2);
  if (wasSelected && point.x > split) EditItem(pProp);
}

void CBCGPPropList::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
  CBCGPProp* pProp = HitTest(point);
  if (pProp == nullptr) return;
  // A double click toggles a group wherever it lands on the row, not just at the box.
  if (pProp->IsGroup()) {
    pProp->Expand(!pProp->IsExpanded());
    AdjustLayout();
    return;
  }
  SetCurSel(pProp);
  EditItem(pProp);
}

BOOL CBCGPPropList::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Each wheel message moves one row, whatever the size of zDelta.
  OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
  return TRUE;
}

void CBCGPPropList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  int nTop = m_nTop;
  switch (nSBCode) {
    case SB_LINEUP: --nTop; break;
    case SB_LINEDOWN: ++nTop; break;
    case SB_PAGEUP: nTop -= 5; break;
    case SB_PAGEDOWN: nTop += 5; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nTop = static_cast<int>(nPos); break;
    default: return CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  }
  // The editor does not move with the rows, so the edit is closed before scrolling. nTop may be
  // out of range here, and AdjustLayout clamps it.
  EndEditItem(TRUE);
  m_nTop = nTop;
  AdjustLayout();
}

// Editing.

CWnd* CBCGPPropList::GetInPlaceEditor() const {
  // Both editor controls are kept once created, so m_pEditing alone tells whether an edit is open,
  // and its HasList tells in which control.
  if (m_pEditing == nullptr) return nullptr;
  return m_pEditing->HasList() ? static_cast<CWnd*>(m_pCombo.get()) : static_cast<CWnd*>(m_pEdit.get());
}

CWnd* CBCGPPropList::EditItem(CBCGPProp* pProp) {
  EndEditItem(TRUE);
  if (pProp == nullptr || pProp->IsGroup() || !pProp->IsEnabled() || pProp->GetOwnerList() != this) return nullptr;
  SetCurSel(pProp);
  if (auto* pColor = dynamic_cast<CBCGPColorProp*>(pProp)) {
    // Colours are chosen in a menu or modal dialog that is finished on return, so there is no
    // editor to hand back even if the value changed.
    ChooseColor(pColor);
    return nullptr;
  }
  if (!pProp->HasList() && !pProp->IsAllowEdit()) return nullptr;
  const std::vector<CBCGPProp*> rows = GetVisibleRows();
  const auto it = std::find(rows.begin(), rows.end(), pProp);
  const CRect list = ListRect();
  // Row 5 with m_nTop 3 and rows 20 high lands 40 below the list's top. The editor starts one
  // pixel right of the split to leave the column line visible.
  const int y = list.top + (static_cast<int>(it - rows.begin()) - m_nTop) * RowHeight();
  const int split = list.left + (m_nLeftColumn >= 0 ? m_nLeftColumn : list.Width() / 2);
  const CRect rc(split + 1, y, list.right, y + RowHeight());
  m_pEditing = pProp;
  if (pProp->HasList()) {
    if (!m_pCombo) {
      m_pCombo = std::make_unique<CComboBox>();
      m_pCombo->Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, rc, this, kEditorId);
    }
    m_pCombo->ResetContent();
    // A boolean without options of its own offers the two words; otherwise the row's options are
    // the whole choice.
    if (pProp->GetValue().vt == VT_BOOL && pProp->GetOptionCount() == 0) {
      m_pCombo->AddString("True");
      m_pCombo->AddString("False");
    }
    for (int i = 0; i < pProp->GetOptionCount(); ++i) m_pCombo->AddString(pProp->GetOption(i));
    // A value that matches no entry leaves nothing selected, and EndEditItem then falls back to
    // the row's present text.
    m_pCombo->SetCurSel(m_pCombo->FindStringExact(-1, pProp->FormatProperty()));
    m_pCombo->MoveWindow(&rc);
    m_pCombo->ShowWindow(SW_SHOW);
    m_pCombo->SetFocus();
    return m_pCombo.get();
  }
  if (!m_pEdit) {
    // The editor reports its end through this callback, with false to discard the text. Capturing
    // this relies on the list owning the editor.
    m_pEdit = std::make_unique<vx::ui::CInPlaceEdit>([this](bool bCommit) { EndEditItem(bCommit ? TRUE : FALSE); });
    m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rc, this, kEditorId);
  }
  static_cast<vx::ui::CInPlaceEdit*>(m_pEdit.get())->Open(rc, pProp->FormatProperty());
  return m_pEdit.get();
}

// FALSE means that the text did not convert and the old value was kept. Having no open edit, or
// discarding one, counts as success.
BOOL CBCGPPropList::EndEditItem(BOOL bUpdateData) {
  CWnd* pEditor = GetInPlaceEditor();
  if (pEditor == nullptr) return TRUE;
  CBCGPProp* pProp = m_pEditing;
  CString sText;
  if (pEditor == m_pCombo.get()) {
    const int nSel = m_pCombo->GetCurSel();
    sText = nSel >= 0 ? [&] { CString s; m_pCombo->GetLBText(nSel, s); return s; }() : pProp->FormatProperty();
  } else {
    pEditor->GetWindowText(sText);
  }
  // Ended first, so that the editor losing the focus as it hides does not end it again.
  m_pEditing = nullptr;
  // Asked before hiding, which can itself move the focus. The list takes the focus back only from
  // the editor, so a control the user has moved to keeps it.
  const bool hadFocus = pEditor->GetSafeHwnd() == ::GetFocus();
  pEditor->ShowWindow(SW_HIDE);
  if (hadFocus) SetFocus();
  Invalidate(FALSE);
  if (!bUpdateData) return TRUE;
  // Copied because TextToVar overwrites the value, and CommitValue needs the old one to see
  // whether it changed.
  const _variant_t before = pProp->GetValue();
  if (!pProp->TextToVar(sText)) {
    std::fprintf(stderr, "platform_ui: property \"%s\": \"%s\" is no value of its kind; kept \"%s\"\n",
                 pProp->GetName().GetString(), sText.GetString(), pProp->FormatProperty().GetString());
    return FALSE;
  }
  CommitValue(pProp, before);
  return TRUE;
}

void CBCGPPropList::CommitValue(CBCGPProp* pProp, const _variant_t& before) {
  // The repaint happens even without a change, since TextToVar does not ask for one; the
  // notification goes out only if the value differs.
  Invalidate(FALSE);
  if (pProp->GetValue() != before) OnPropertyChanged(pProp);
}

void CBCGPPropList::ChooseColor(CBCGPColorProp* pProp) {
  // Without an automatic choice there is no menu, and the colour dialog opens at once.
  UINT nChoice = kMenuOther;
  if (pProp->m_bAuto) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kMenuAutomatic, pProp->GetAutomaticLabel());
    if (pProp->m_bOther) menu.AppendMenu(MF_STRING, kMenuOther, pProp->GetOtherLabel());
    CPoint pt(ListRect().left, ListRect().top);
    ClientToScreen(&pt);
    nChoice = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, pt.x, pt.y, this));
  }
  const _variant_t before = pProp->GetValue();
  const bool wasAutomatic = pProp->IsAutomatic();
  if (nChoice == kMenuAutomatic) {
    pProp->SetColor(pProp->GetAutomaticColor());
    pProp->m_bAutomatic = TRUE;
  } else if (nChoice == kMenuOther) {
    CColorDialog dlg(pProp->GetColor(), CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK) return;
    pProp->SetColor(dlg.GetColor());
    pProp->m_bAutomatic = FALSE;
  } else {
    // The menu was dismissed, so neither the colour nor the automatic flag is touched.
    return;
  }
  // Picking automatic while the colour already equals the automatic one changes only the flag.
  // CommitValue compares values and would stay silent, so the notification is sent here.
  if (pProp->GetValue() == before && pProp->IsAutomatic() != wasAutomatic) {
    OnPropertyChanged(pProp);
    return;
  }
  CommitValue(pProp, before);
}

void CBCGPPropList::OnPropertyChanged(CBCGPProp* pProp) const {
  // The owner is told, or the parent if there is no owner, with the control id in wParam and the
  // row itself in lParam.
  CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pTarget != nullptr)
    pTarget->SendMessage(BCGM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pProp));
}

BOOL CBCGPPropList::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nCode = HIWORD(wParam);
  // Both editors share kEditorId, so HasList picks out the combo box; the text editor ends through
  // its callback. Choosing an entry commits at once, and a focus message that follows finds
  // m_pEditing already null and goes to the base class.
  if (LOWORD(wParam) == kEditorId && m_pEditing != nullptr && m_pEditing->HasList() &&
      (nCode == CBN_SELCHANGE || nCode == CBN_KILLFOCUS)) {
    EndEditItem(TRUE);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
