// CPropertySheet: the sheet window, page switching with validation, Apply, OK and Cancel.
#include <ui/PropertySheet.h>

#include <ui/ImageList.h>
#include <ui/WinApp.h>

#include <gdi/Bitmap.h>

#include "BitmapResource.h"
#include "SheetNavigationBar.h"
#include "UiResources.h"
#include "UiThread.h"
#include "WndImpl.h"

#include <QTabBar>

#include <cstdio>

namespace {
// Runs a modal sheet around a list of pages it does not own. BeginModal measures the pages'
// templates, makes the frame, the tab row or navigation pane and the buttons, then shows the start
// page. Page switches end in ShowPage. m_nActive, an index into m_pages or -1, also selects the
// tab or pane entry, so all of them must keep the same order. A switch by tab or SetActivePage
// first asks the page being left through OnKillActive; Apply asks the active page again before it
// runs OnApply on the pages that have windows.
constexpr int kSheetMargin = 7;
constexpr int kSheetTabHeight = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// The height of a row of tabs showing the captions in the application's font and style: the tab
// control is made that high, so that no tab reaches out of it.
int TabRowHeight(const std::vector<CString>& captions) {
  // The bar is never shown; it only lends its size hint. A hint of 20 gives 24, a hint of 30 stays
  // 30.
  QTabBar bar;
  for (const CString& caption : captions) bar.addTab(vx::ui::ToQt(caption));
  return std::max(kSheetTabHeight, bar.sizeHint().height());
}
}  // namespace

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_sCaption(pszCaption != nullptr ? pszCaption : ""), m_nStartPage(iSelectPage) {}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_nStartPage(iSelectPage) {
  m_sCaption.LoadString(nIDCaption);
}

// Defined here because deleting the navigation bar through its unique_ptr needs the complete
// class, which this file includes.
CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::SetLook(PropSheetLook look, int nNavControlWidth) {
  m_look = look;
  m_nNavWidth = std::max(16, nNavControlWidth);
}

// Cuts a horizontal strip into icons cx pixels wide. m_pIcons is replaced only at the very end, so
// a failure leaves the earlier icons in place. Call it before the sheet opens: BeginModal hands
// the navigation pane the raw pointer.
BOOL CPropertySheet::SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent) {
  VX_UI_THREAD(SetIconsList(uiImageListResID, cx, clrTransparent));
  const QImage strip = vx::ui::LoadBitmapResourceImage(uiImageListResID).convertToFormat(QImage::Format_RGB32);
  if (strip.isNull()) return FALSE;
  if (cx <= 0 || strip.width() < cx) {
    std::fprintf(stderr,
                 "platform_ui: property sheet icons: bitmap %u is %d pixels wide, less than one %d-pixel icon\n",
                 uiImageListResID, strip.width(), cx);
    return FALSE;
  }
  CBitmap bmp;
  if (!bmp.CreateBitmap(strip.width(), strip.height(), 1, 32, strip.constBits())) return FALSE;
  auto icons = std::make_unique<CImageList>();
  // Integer division drops a partial icon at the right end: a strip 100 pixels wide with cx 32
  // holds 3 icons.
  if (!icons->Create(cx, strip.height(), ILC_COLOR32 | ILC_MASK, strip.width() / cx, 0) ||
      icons->Add(&bmp, clrTransparent) < 0)
    return FALSE;
  m_pIcons = std::move(icons);
  return TRUE;
}

CWnd* CPropertySheet::GetNavigationBar() const {
  return m_pNav && m_pNav->m_hWnd != nullptr ? m_pNav.get() : nullptr;
}

// The inverse of the size sums in BeginModal; change both together. With a page 300 wide and a
// pane of 120, the sheet is 441 wide, and the area here runs from 14 + 120 = 134 to 441 - 7 = 434,
// which is 300 again.
CRect CPropertySheet::PageArea(int width, int height) const {
  const int bottom = height - 2 * kSheetMargin - kButtonHeight;
  if (m_look == PropSheetLook_OutlookBar) return CRect(2 * kSheetMargin + m_nNavWidth, kSheetMargin, width - kSheetMargin, bottom);
  CRect rcTab(0, 0, 0, kSheetTabHeight);
  if (m_tab.m_hWnd != nullptr) m_tab.GetWindowRect(&rcTab);
  return CRect(2 * kSheetMargin, kSheetMargin + rcTab.Height() + kSheetMargin, width - 2 * kSheetMargin, bottom);
}

// The sheet keeps the bare pointer, so the page must outlive its place in the list. Pages go in
// before BeginModal, which builds the tabs or pane entries from this list.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (pPage != nullptr) m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
  // An unknown page gives index -1, which the other overload ignores.
  RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* p = m_pages[static_cast<size_t>(nPage)];
  if (p->m_hWnd != nullptr) p->DestroyWindow();
  // The page, its tab and its pane entry go together, or the indexes of the three would drift
  // apart.
  m_pages.erase(m_pages.begin() + nPage);
  if (m_tab.m_hWnd != nullptr) m_tab.DeleteItem(nPage);
  if (GetNavigationBar() != nullptr) m_pNav->RemoveEntry(nPage);
  if (m_nActive == nPage) {
    // Cleared before ShowPage, because the old index now names the page that moved up into the
    // gap, or none at all.
    m_nActive = -1;
    if (!m_pages.empty() && m_hWnd != nullptr) ShowPage(0);
  } else if (m_nActive > nPage) {
    // The active page itself has not changed, only its position: with page 3 active, removing page
    // 1 makes it page 2.
    --m_nActive;
  }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return GetPage(m_nActive);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<size_t>(i)] == pPage) return i;
  return -1;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText) {
  m_sCaption = lpszText != nullptr ? lpszText : "";
  if (m_hWnd != nullptr) SetWindowText(m_sCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  return m_tab.m_hWnd != nullptr ? const_cast<CTabCtrl*>(&m_tab) : nullptr;
}

// Gives the largest width and the largest height among the pages, which may come from two
// different pages, and the captions in page order. Only templates are read; no page window is made
// here.
BOOL CPropertySheet::LoadPages(CSize& page, std::vector<CString>& captions) {
  page = CSize(0, 0);
  captions.clear();
  for (CPropertyPage* p : m_pages) {
    vx::DialogTemplate tmpl;
    CString sError;
    if (!vx::LoadDialogTemplate(p->GetTemplateId(), tmpl, sError)) {
      SetCreateError(sError);
      return FALSE;
    }
    const CRect rc = vx::DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy);
    page.cx = std::max(page.cx, rc.Width());
    page.cy = std::max(page.cy, rc.Height());
    captions.push_back(tmpl.sCaption);
  }
  return TRUE;
}

// Returns FALSE when the sheet cannot be shown, and DoModal of the prompt service then answers -1
// without running the modal loop.
BOOL CPropertySheet::BeginModal(const vx::DialogPrompt& prompt) {
  VX_UI_THREAD(BeginModal(prompt));
  if (m_pages.empty()) {
    SetCreateError("property sheet without pages");
    return FALSE;
  }
  // The sheet is as large as its largest page.
  CSize page;
  std::vector<CString> captions;
  if (!LoadPages(page, captions)) return FALSE;
  const bool outlook = m_look == PropSheetLook_OutlookBar;
  // The navigation pane beside the pages shows every page's entry, its caption whole in the
  // sheet's language (the pane's border takes a pixel on each side), and the sheet grows by what
  // the pane takes beyond the width asked for.
  if (outlook) {
    page.cy = std::max(page.cy, GetPageCount() * vx::ui::CSheetNavigationBar::EntryHeightOf(m_pIcons.get()) + 2);
    m_nNavWidth = std::max(m_nNavWidth, vx::ui::CSheetNavigationBar::WidthOf(captions));
  }
  // Beside a pane there are three margins: left of it, between it and the page, and right of the
  // page. Under tabs there are two on each side, since the page lies inside the tab control's own
  // margin.
  const int width = outlook ? page.cx + m_nNavWidth + 3 * kSheetMargin : page.cx + 4 * kSheetMargin;
  const int nTabHeight = outlook ? 0 : TabRowHeight(captions);
  const int height =
      outlook ? page.cy + kButtonHeight + 3 * kSheetMargin : page.cy + nTabHeight + kButtonHeight + 5 * kSheetMargin;
  vx::DialogTemplate frame;
  frame.sCaption = m_sCaption;
  frame.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  // Dialog units rounded up: the sheet keeps the size it is made with, and holds all of it.
  frame.cx = (width * 4 + 5) / 6;
  // At 13 pixels to 8 units, 300 pixels become (2400 + 12) / 13 = 185 units, or just over 300
  // pixels; 184 units would give only 299.
  frame.cy = (height * 8 + 12) / 13;
  if (!CreateFromTemplate(frame, m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd(), TRUE)) return FALSE;
  // Sets the exact pixel size that the positions below are reckoned from. Centring depends on the
  // size, so it comes after.
  MoveWindow(0, 0, width, height);
  CenterWindow();
  if (outlook) {
    m_pNav = std::make_unique<vx::ui::CSheetNavigationBar>(*this, m_pIcons.get());
    m_pNav->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER,
                   CRect(kSheetMargin, kSheetMargin, kSheetMargin + m_nNavWidth, height - 2 * kSheetMargin - kButtonHeight), this,
                   AFX_IDC_TAB_CONTROL);
    m_pNav->SetEntries(captions);
  } else {
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(kSheetMargin, kSheetMargin, width - kSheetMargin, kSheetMargin + nTabHeight),
                 this, AFX_IDC_TAB_CONTROL);
    for (const CString& caption : captions) m_tab.InsertItem(m_tab.GetItemCount(), caption);
  }
  struct ButtonDef {
    UINT id;
    CString text;
    DWORD style;
  };
  const bool apply = (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0;
  const ButtonDef buttons[] = {{IDOK, vx::ui::UiString(vx::ui::IDS_BUTTON_FIRST + IDOK), BS_DEFPUSHBUTTON},
                               {IDCANCEL, vx::ui::UiString(vx::ui::IDS_BUTTON_FIRST + IDCANCEL), BS_PUSHBUTTON},
                               {ID_APPLY_NOW, vx::ui::UiString(vx::ui::IDS_APPLY), BS_PUSHBUTTON}};
  // The row of buttons ends one margin from the right edge. For a sheet 400 wide with Apply, x
  // starts at 400 - 7 - 3 * 82 + 7 = 154, and the third button ends at 318 + 75 = 393.
  int x = width - kSheetMargin - (apply ? 3 : 2) * (kButtonWidth + kSheetMargin) + kSheetMargin;
  const int y = height - kSheetMargin - kButtonHeight;
  m_buttons.clear();
  // m_pApply points into m_buttons, so it is reset along with them and stays null on a sheet
  // without Apply.
  m_pApply = nullptr;
  for (const ButtonDef& s : buttons) {
    if (s.id == ID_APPLY_NOW && !apply) continue;
    auto b = std::make_unique<CButton>();
    b->Create(s.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | s.style, CRect(x, y, x + kButtonWidth, y + kButtonHeight),
              this, s.id);
    if (s.id == ID_APPLY_NOW) {
      m_pApply = b.get();
      b->EnableWindow(FALSE);
    }
    x += kButtonWidth + kSheetMargin;
    m_buttons.push_back(std::move(b));
  }
  m_nActive = -1;
  // A start page past the end becomes the last one: 5 with three pages gives 2.
  ShowPage(std::min<int>(static_cast<int>(m_nStartPage), GetPageCount() - 1));
  return GetActivePage() != nullptr && GetActivePage()->m_hWnd != nullptr;
}

// Switches without asking the page being left; callers that need its consent call OnKillActive
// first. A page's window is made the first time it is shown and only hidden afterwards, so its
// controls keep their contents.
void CPropertySheet::ShowPage(int nPage) {
  CPropertyPage* p = GetPage(nPage);
  if (p == nullptr) return;
  if (CPropertyPage* old = GetActivePage(); old != nullptr && old != p && old->m_hWnd != nullptr)
    old->ShowWindow(SW_HIDE);
  if (p->m_hWnd == nullptr) {
    CRect client;
    GetClientRect(&client);
    if (!p->CreatePage(this, PageArea(client.Width(), client.Height()))) {
      SetCreateError(p->GetCreateError());
      return;
    }
  }
  m_nActive = nPage;
  if (m_tab.m_hWnd != nullptr) m_tab.SetCurSel(nPage);
  if (GetNavigationBar() != nullptr) m_pNav->SetActive(nPage);
  p->OnSetActive();
  p->ShowWindow(SW_SHOW);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  VX_UI_THREAD(SetActivePage(nPage));
  if (GetPage(nPage) == nullptr) return FALSE;
  if (nPage == m_nActive) return TRUE;
  // Before the sheet has a window the choice is only remembered, and BeginModal opens on it.
  if (m_hWnd == nullptr) {
    m_nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (CPropertyPage* old = GetActivePage(); old != nullptr && !old->OnKillActive()) return FALSE;
  ShowPage(nPage);
  return TRUE;
}

void CPropertySheet::UpdateApply() {
  if (m_pApply == nullptr || m_pApply->m_hWnd == nullptr) return;
  BOOL any = FALSE;
  for (CPropertyPage* p : m_pages) any = any || p->IsModified();
  m_pApply->EnableWindow(any);
}

// Stops at the first page that refuses and brings it to the front; pages before it have already
// been applied. Pages without a window were never shown, so they are passed over.
BOOL CPropertySheet::Apply() {
  if (CPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return FALSE;
  for (CPropertyPage* p : m_pages) {
    if (p->m_hWnd == nullptr) continue;
    if (!p->OnApply()) {
      ShowPage(GetPageIndex(p));
      return FALSE;
    }
  }
  UpdateApply();
  return TRUE;
}

void CPropertySheet::OnOK() {
  if (Apply()) EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  // Two passes, so that a refusal by a later page comes before any page has been told to cancel.
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd != nullptr && !p->OnQueryCancel()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd != nullptr) p->OnCancel();
  EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (nCode == CN_NOTIFY_WM && nID == AFX_IDC_TAB_CONTROL && pExtra != nullptr) {
    auto* args = static_cast<vx::NotifyArgs*>(pExtra);
    // Sent before the tab changes: a TRUE result keeps the old tab selected when its page refuses
    // to be left. The change itself arrives as TCN_SELCHANGE, which therefore need not ask again.
    if (args->pNMHDR->code == TCN_SELCHANGING) {
      CPropertyPage* active = GetActivePage();
      *args->pResult = active != nullptr && !active->OnKillActive();
      return TRUE;
    }
    if (args->pNMHDR->code == TCN_SELCHANGE) {
      ShowPage(m_tab.GetCurSel());
      return TRUE;
    }
  }
  if (nCode == CN_COMMAND && pExtra == nullptr && nID == ID_APPLY_NOW) {
    Apply();
    return TRUE;
  }
  return CDialog::OnCmdMsg(nID, nCode, pExtra);
}
