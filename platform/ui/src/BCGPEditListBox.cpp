// CBCGPEditListBox: a caption, a row of small buttons and a list box, with in-place renaming.
#include <ui/BCGPEditListBox.h>

#include <ui/BCGPButton.h>
#include <ui/ListBox.h>
#include <ui/Static.h>

#include "InPlaceEdit.h"
#include "UiResources.h"

#include <cstdio>

namespace {
// Builds a list editor from a caption, a row of buttons, a list box and one edit control that
// opens over the item being renamed. EnsureChildren creates the caption, list and edit control on
// first need. OnCommand turns the children's notifications into button actions, selection changes
// and renames, which change the list and then report through the OnAfter hooks and
// OnSelectionChanged. EditItem and EndEditItem bracket each edit, and m_nEditItem is negative
// while none is open.
constexpr UINT kCaptionId = 1;
constexpr UINT kListId = 2;
constexpr UINT kEditId = 3;
// A button's child ID is 100 plus its position, separate from the ID its caller gave it: the third
// button is child 102, and OnCommand turns that back into position 2.
constexpr UINT kFirstButtonId = 100;
constexpr int kButtonSize = 20;
constexpr int kBarHeight = 22;
}  // namespace

CBCGPEditListBox::CBCGPEditListBox() = default;
CBCGPEditListBox::~CBCGPEditListBox() = default;

BOOL CBCGPEditListBox::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  return EnsureChildren();
}

BOOL CBCGPEditListBox::EnsureChildren() {
  // The list stands for the whole set of children. It is made after the caption, so code that
  // finds a list can rely on the caption too.
  if (m_pList) return TRUE;
  if (m_hWnd == nullptr) {
    std::fprintf(stderr, "platform_ui: edit list box used before its window exists\n");
    return FALSE;
  }
  // The text is read from the window, not passed in, so this also serves a window that was not
  // made by Create above.
  CString sCaption;
  GetWindowText(sCaption);
  SetWindowText("");
  m_pCaption = std::make_unique<CStatic>();
  m_pCaption->Create(sCaption, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this, kCaptionId);
  m_pList = std::make_unique<CListBox>();
  // LBS_NOTIFY is what makes the list send the selection and double-click notifications that
  // OnCommand handles. LBS_NOINTEGRALHEIGHT lets it keep the exact height AdjustLayout gives it.
  m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  CRect(0, 0, 10, 10), this, kListId);
  m_pEdit = std::make_unique<vx::ui::CInPlaceEdit>([this](bool bCommit) { EndEditItem(bCommit ? TRUE : FALSE); });
  // The edit control is a child of the list, so the rectangle from GetItemRect fits it without
  // conversion. It is created without WS_VISIBLE and stays hidden until an item is edited.
  m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), m_pList.get(), kEditId);
  AdjustLayout();
  return TRUE;
}

void CBCGPEditListBox::AdjustLayout() {
  if (!m_pList) return;
  CRect rc;
  GetClientRect(&rc);
  const int nButtons = GetButtonsCount();
  // The buttons are packed against the right edge and the caption gets the rest less a gap of 4.
  // With a width of 200 and four buttons, the caption is 116 wide and the buttons start at 120,
  // 140, 160 and 180.
  m_pCaption->MoveWindow(0, 3, std::max(0, rc.Width() - nButtons * kButtonSize - 4), kBarHeight - 5);
  for (int i = 0; i < nButtons; ++i)
    m_buttons[size_t(i)].pWnd->MoveWindow(rc.right - (nButtons - i) * kButtonSize, 0, kButtonSize, kButtonSize);
  m_pList->MoveWindow(0, kBarHeight, rc.Width(), std::max(0, rc.Height() - kBarHeight));
}

void CBCGPEditListBox::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustLayout();
}

BOOL CBCGPEditListBox::AddButtonWithId(UINT uiImageId, LPCTSTR lpszTooltip, UINT uiButtonID, const char* glyph) {
  if (!EnsureChildren()) return FALSE;
  auto b = std::make_unique<CBCGPButton>();
  // The count before the push is the new button's position. OnCommand depends on this match, so
  // buttons may only be appended, not removed or reordered.
  const UINT nChildId = kFirstButtonId + static_cast<UINT>(m_buttons.size());
  if (!b->Create(glyph, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, kButtonSize, kButtonSize), this, nChildId))
    return FALSE;
  b->m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
  // The glyph stays as the button's text unless an image was asked for and could be set.
  if (uiImageId != 0 && b->SetImage(uiImageId)) b->SetWindowText("");
  b->SetTooltip(lpszTooltip);
  m_buttons.push_back({std::move(b), uiButtonID});
  AdjustLayout();
  return TRUE;
}

BOOL CBCGPEditListBox::SetStandardButtons(UINT uiBtns) {
  struct Standard {
    UINT mask;
    UINT id;
    UINT tip;
    const char* glyph;
  };
  const Standard standard[] = {
      {BGCEDITLISTBOX_BTN_NEW, BGCEDITLISTBOX_BTN_NEW_ID, vx::ui::IDS_EDITLIST_NEW, "+"},
      {BGCEDITLISTBOX_BTN_DELETE, BGCEDITLISTBOX_BTN_DELETE_ID, vx::ui::IDS_EDITLIST_DELETE, "x"},
      {BGCEDITLISTBOX_BTN_UP, BGCEDITLISTBOX_BTN_UP_ID, vx::ui::IDS_EDITLIST_UP, "\xE2\x86\x91"},
      {BGCEDITLISTBOX_BTN_DOWN, BGCEDITLISTBOX_BTN_DOWN_ID, vx::ui::IDS_EDITLIST_DOWN, "\xE2\x86\x93"}};
  // The table, not the bits of the mask, sets the order on the bar. A failure stops the loop but
  // keeps the buttons already added.
  for (const Standard& s : standard)
    if ((uiBtns & s.mask) != 0 && !AddButtonWithId(0, vx::ui::UiString(s.tip), s.id, s.glyph)) return FALSE;
  return TRUE;
}

BOOL CBCGPEditListBox::AddButton(UINT uiImageId, LPCTSTR lpszTooltip, WORD, BYTE, UINT uiButtonID) {
  const CString tip(lpszTooltip != nullptr ? lpszTooltip : "");
  // The start of the tooltip serves as the button's text when no image is set.
  return AddButtonWithId(uiImageId, lpszTooltip, uiButtonID, tip.Left(1));
}

UINT CBCGPEditListBox::GetButtonID(int iButton) const {
  return iButton >= 0 && iButton < GetButtonsCount() ? m_buttons[size_t(iButton)].nId : 0;
}

int CBCGPEditListBox::GetButtonNum(UINT uiID) const {
  for (int i = 0; i < GetButtonsCount(); ++i)
    if (m_buttons[size_t(i)].nId == uiID) return i;
  return -1;
}

void CBCGPEditListBox::ClickButton(int iButton) {
  if (iButton >= 0 && iButton < GetButtonsCount()) m_buttons[size_t(iButton)].pWnd->Click();
}

int CBCGPEditListBox::GetCount() const {
  // A count of 0 before the children exist makes the index checks in the other methods fail, which
  // keeps them from using a null list.
  return m_pList ? m_pList->GetCount() : 0;
}

int CBCGPEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex) {
  if (!EnsureChildren()) return -1;
  // Both -1 and the present count append the item.
  if (iIndex < -1 || iIndex > GetCount()) {
    std::fprintf(stderr, "platform_ui: edit list box: item %d cannot be inserted among %d\n", iIndex, GetCount());
    return -1;
  }
  const int n = m_pList->InsertString(iIndex, strText);
  // The data goes to the index the list returned, since iIndex may be -1.
  if (n >= 0) m_pList->SetItemData(n, dwData);
  return n;
}

BOOL CBCGPEditListBox::RemoveItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  if (m_nEditItem >= 0) EndEditItem(FALSE);
  return m_pList->DeleteString(static_cast<UINT>(iIndex)) >= 0;
}

CString CBCGPEditListBox::GetItemText(int iIndex) const {
  CString s;
  if (iIndex >= 0 && iIndex < GetCount()) m_pList->GetText(iIndex, s);
  return s;
}

BOOL CBCGPEditListBox::SetItemText(int iIndex, const CString& strText) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  // The text is changed by deleting the item and inserting it again, which loses its data and
  // selection, so both are saved first and put back. For the last item the insertion index equals
  // the reduced count, which is still valid.
  const DWORD_PTR data = m_pList->GetItemData(iIndex);
  const BOOL selected = GetSelItem() == iIndex;
  m_pList->DeleteString(static_cast<UINT>(iIndex));
  m_pList->InsertString(iIndex, strText);
  m_pList->SetItemData(iIndex, data);
  if (selected) m_pList->SetCurSel(iIndex);
  return TRUE;
}

DWORD_PTR CBCGPEditListBox::GetItemData(int iIndex) const {
  return iIndex >= 0 && iIndex < GetCount() ? m_pList->GetItemData(iIndex) : 0;
}

BOOL CBCGPEditListBox::SetItemData(int iIndex, DWORD_PTR dwData) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  m_pList->SetItemData(iIndex, dwData);
  return TRUE;
}

int CBCGPEditListBox::GetSelItem() const {
  return m_pList ? m_pList->GetCurSel() : -1;
}

BOOL CBCGPEditListBox::SelectItem(int iItem) {
  if (!m_pList || iItem < -1 || iItem >= GetCount()) return FALSE;
  m_pList->SetCurSel(iItem);
  return TRUE;
}

CWnd* CBCGPEditListBox::GetInPlaceEditor() const {
  // The edit control lives as long as the list, but callers get it only while an item is being
  // edited.
  return m_nEditItem >= 0 ? m_pEdit.get() : nullptr;
}

CWnd* CBCGPEditListBox::EditItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return nullptr;
  // There is one edit control and one m_nEditItem, so an edit still open is committed before the
  // next begins.
  if (m_nEditItem >= 0) EndEditItem(TRUE);
  CRect rc;
  m_pList->GetItemRect(iIndex, &rc);
  m_nEditItem = iIndex;
  SelectItem(iIndex);
  m_pEdit->Open(rc, GetItemText(iIndex));
  return m_pEdit.get();
}

void CBCGPEditListBox::EndEditItem(BOOL bCommit) {
  if (m_nEditItem < 0) return;
  const int nItem = m_nEditItem;
  const BOOL bNew = m_bNewItem;
  // The state is cleared before the window calls below, so that if hiding the control or moving
  // the focus ends the edit again, the nested call returns at once. The locals carry on with the
  // old values.
  m_nEditItem = -1;
  m_bNewItem = FALSE;
  CString sText;
  m_pEdit->GetWindowText(sText);
  // Focus is checked before hiding, which would take it away. It goes to the list only if the edit
  // control had it, so a user who has moved to another window is not pulled back.
  const bool hadFocus = m_pEdit->GetSafeHwnd() == ::GetFocus();
  m_pEdit->ShowWindow(SW_HIDE);
  if (hadFocus) m_pList->SetFocus();
  // Committing an empty text counts as cancelling: a renamed item keeps its old text, and a new
  // item is removed.
  if (bCommit && !sText.IsEmpty()) {
    SetItemText(nItem, sText);
    if (bNew)
      OnAfterAddItem(nItem);
    else
      OnAfterRenameItem(nItem);
    return;
  }
  if (bNew) {
    // A new item that was never named is dropped again.
    m_bIsActualDelete = TRUE;
    RemoveItem(nItem);
    m_bIsActualDelete = FALSE;
  }
}

void CBCGPEditListBox::MoveSelected(int nDelta) {
  const int n = GetSelItem();
  const int to = n + nDelta;
  if (n < 0 || to < 0 || to >= GetCount()) return;
  const CString text = GetItemText(n);
  const DWORD_PTR data = GetItemData(n);
  // The flag is FALSE here and TRUE around a real deletion, so that code running during RemoveItem
  // can tell a move from a delete.
  m_bIsActualDelete = FALSE;
  RemoveItem(n);
  // The target index needs no correction after the removal: moving A down in A, B, C leaves B, C,
  // and inserting at 1 gives B, A, C.
  AddItem(text, data, to);
  SelectItem(to);
  if (nDelta < 0)
    OnAfterMoveItemUp(to);
  else
    OnAfterMoveItemDown(to);
}

void CBCGPEditListBox::OnClickButton(int iButton) {
  switch (GetButtonID(iButton)) {
    case BGCEDITLISTBOX_BTN_NEW_ID: {
      const int n = AddItem("", 0);
      if (n < 0) return;
      EditItem(n);
      // The flag is set only after EditItem, which may first commit an earlier edit. That commit
      // reads and clears the flag, and would report a rename as an added item if it were already
      // set.
      m_bNewItem = TRUE;
      return;
    }
    case BGCEDITLISTBOX_BTN_DELETE_ID: {
      const int n = GetSelItem();
      // OnBeforeRemoveItem can refuse the deletion by returning FALSE.
      if (n < 0 || !OnBeforeRemoveItem(n)) return;
      m_bIsActualDelete = TRUE;
      RemoveItem(n);
      m_bIsActualDelete = FALSE;
      // The selection stays at the same position, or moves to the new last item: deleting item 2
      // of three selects item 1. An emptied list gives -1, which SelectItem accepts as no
      // selection.
      SelectItem(std::min(n, GetCount() - 1));
      // Setting the selection from code sends no LBN_SELCHANGE, so the hook is called directly.
      OnSelectionChanged();
      return;
    }
    case BGCEDITLISTBOX_BTN_UP_ID: MoveSelected(-1); return;
    case BGCEDITLISTBOX_BTN_DOWN_ID: MoveSelected(+1); return;
    default: return;
  }
}

BOOL CBCGPEditListBox::OnBeforeRemoveItem(int) {
  return TRUE;
}
void CBCGPEditListBox::OnAfterAddItem(int) {}
void CBCGPEditListBox::OnAfterRenameItem(int) {}
void CBCGPEditListBox::OnAfterMoveItemUp(int) {}
void CBCGPEditListBox::OnAfterMoveItemDown(int) {}
void CBCGPEditListBox::OnSelectionChanged() {}
// With nothing selected the index is -1, which EditItem refuses.
void CBCGPEditListBox::OnDblClkItem(int iItem) {
  EditItem(iItem);
}

BOOL CBCGPEditListBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId >= kFirstButtonId && nId < kFirstButtonId + static_cast<UINT>(GetButtonsCount()) && nCode == BN_CLICKED) {
    OnClickButton(static_cast<int>(nId - kFirstButtonId));
    return TRUE;
  }
  if (nId == kListId && nCode == LBN_SELCHANGE) {
    OnSelectionChanged();
    return TRUE;
  }
  if (nId == kListId && nCode == LBN_DBLCLK) {
    OnDblClkItem(GetSelItem());
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
