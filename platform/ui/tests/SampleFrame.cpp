// The sample frame's resources and code.
#include "SampleFrame.h"

#include <base/Archive.h>
#include <base/Exception.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/SingleDocTemplate.h>

namespace sample {

namespace {

// The document template reads this by position, with newlines between the seven parts: window
// title, document name, name for new files, filter text, extension, registry id and registry name.
// An empty part still needs its newline.
const char kDocString[] = "Sample\n\nSample\nSample Files (*.smp)\n.smp\nSample.Document\nSample Document";

// The doubled backslash leaves \t in the resource text, where it divides the caption from the
// shortcut. Item 32777 is ID_PLACEHOLDER, which OnShowPopupMenu looks for.
const char kMainMenu[] =
    "MENU\n"
    "BEGIN\n"
    "  POPUP \"&File\"\n"
    "  BEGIN\n"
    "    MENUITEM \"&New\\tCtrl+N\", 57600\n"
    "    MENUITEM \"&Open...\", 57601\n"
    "    MENUITEM \"&Save\", 57603\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"Recent File\", 57616, GRAYED\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"E&xit\", 57665\n"
    "  END\n"
    "  POPUP \"&View\"\n"
    "  BEGIN\n"
    "    MENUITEM \"Tool bar\", 32777\n"
    "    MENUITEM \"Pen colour\", 32790\n"
    "    MENUITEM \"&Customize...\", 32791\n"
    "  END\n"
    "END\n";

// Used by OnShowPopupMenu and OnToolbarMenu, which both take submenu 0, so the outer popup must
// stay first. The pane items carry the ids of the bars themselves, which lets OnPaneCommand look
// up a bar from the command.
const char kPopups[] =
    "MENU\n"
    "BEGIN\n"
    "  POPUP \"T\"\n"
    "  BEGIN\n"
    "    MENUITEM \"Layer bar\", 32773\n"
    "    MENUITEM \"Output bar\", 32780\n"
    "    MENUITEM \"Preview bar\", 32779\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"Tool bar\", 59392\n"
    "  END\n"
    "END\n";

// B has no modifier, so it fires on the bare key, even while text is being typed. CKeyEdit exists
// to get ahead of this.
const char kAccelerators[] =
    "ACCELERATORS\n"
    "BEGIN\n"
    "  \"N\", 57600, VIRTKEY, CONTROL\n"
    "  \"B\", 33007, VIRTKEY\n"
    "  VK_F3, 34056, VIRTKEY\n"
    "END\n";

const char kBadAccelerators[] =
    "ACCELERATORS\n"
    "BEGIN\n"
    "  VK_NOSUCHKEY, 33007, VIRTKEY\n"
    "END\n";

// The four buttons take the images of kMainImages in order, and the separator uses none. Adding or
// moving a button means changing the strip as well.
const char kToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 57601\n"
    "  BUTTON 57603\n"
    "  SEPARATOR\n"
    "  BUTTON 33007\n"
    "  BUTTON 32790\n"
    "END\n";

const char kPaneToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 33100\n"
    "  BUTTON 33101\n"
    "END\n";

// The misspelt BUTON is the malformed line; correcting it would make the resource valid.
const char kBadToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 33100\n"
    "  BUTON 33101\n"
    "END\n";

// A strip of 16 x 15 button images: a coloured square on the transparent grey of each.
std::vector<BYTE> ButtonStrip(std::initializer_list<COLORREF> colours) {
  const int n = static_cast<int>(colours.size());
  // The strip is one bitmap, 16 * n pixels wide and 15 high, that starts out wholly grey.
  std::vector<DWORD> bits(static_cast<size_t>(16 * n * 15), 0x00C0C0C0u);
  int i = 0;
  for (COLORREF c : colours) {
    // Each square covers x 2 to 13 and y 2 to 12 of its image. A COLORREF keeps red in the low
    // byte while the bitmap wants it in the third, so RGB(220, 180, 40) is rebuilt as 0x00DCB428.
    // With four images, the second square starts at index 2 * 64 + 16 + 2 = 146.
    for (int y = 2; y < 13; ++y)
      for (int x = 2; x < 14; ++x)
        bits[static_cast<size_t>(y * 16 * n + i * 16 + x)] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    ++i;
  }
  HBITMAP h = ::CreateBitmap(16 * n, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(h, data);
  ::DeleteObject(h);
  return data;
}

const std::vector<BYTE> kMainImages =
    ButtonStrip({RGB(220, 180, 40), RGB(40, 90, 200), RGB(200, 40, 40), RGB(40, 160, 60)});
const std::vector<BYTE> kPaneImages = ButtonStrip({RGB(120, 40, 160), RGB(90, 90, 90)});

// Type and id together identify an entry, so IDR_MAINFRAME can name a menu, an accelerator table,
// a toolbar and a bitmap at once. A toolbar's images share its id. The image vectors must be
// defined above this table, which stores their pointers.
const vx::ResourceEntry kFrameResources[] = {
    {RT_MENU, IDR_MAINFRAME, 0, kMainMenu, sizeof(kMainMenu) - 1},
    {RT_MENU, IDR_POPUPS, 0, kPopups, sizeof(kPopups) - 1},
    {RT_ACCELERATOR, IDR_MAINFRAME, 0, kAccelerators, sizeof(kAccelerators) - 1},
    {RT_ACCELERATOR, IDR_BAD_ACCEL, 0, kBadAccelerators, sizeof(kBadAccelerators) - 1},
    {RT_TOOLBAR, IDR_MAINFRAME, 0, kToolBar, sizeof(kToolBar) - 1},
    {RT_TOOLBAR, IDR_PANE_TOOLBAR, 0, kPaneToolBar, sizeof(kPaneToolBar) - 1},
    {RT_TOOLBAR, IDR_BAD_TOOLBAR, 0, kBadToolBar, sizeof(kBadToolBar) - 1},
    {RT_BITMAP, IDR_MAINFRAME, 0, kMainImages.data(), kMainImages.size()},
    {RT_BITMAP, IDR_PANE_TOOLBAR, 0, kPaneImages.data(), kPaneImages.size()},
};

// For commands, the text before the newline is the status bar prompt and the text after it the
// tooltip. Indicator strings also set the width of their panes, hence the long sample number for
// ID_INDICATOR_X.
const vx::StringEntry kFrameStrings[] = {
    {IDR_MAINFRAME, kDocString, nullptr, nullptr},
    {57601, "Open a document\nOpen", "打开文档\n打开", nullptr},
    {57603, "Save the document\nSave", "保存文档\n保存", nullptr},
    {ID_BROWSE_NET, "Browse the nets\nBrowse net", nullptr, nullptr},
    {ID_PEN_COLOR, "Choose the pen colour\nPen colour", nullptr, nullptr},
    {ID_PANE_ZOOM, "Zoom to the layer\nZoom", nullptr, nullptr},
    {ID_PANE_CLEAR, "Clear the layer\nClear", nullptr, nullptr},
    {ID_INDICATOR_UNIT, "mil", nullptr, nullptr},
    {ID_INDICATOR_X, "X:-00000.000", nullptr, nullptr},
};

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_PROGRESS, ID_INDICATOR_UNIT, ID_INDICATOR_X};

}  // namespace

const CResourceModule& FrameResources() {
  static const CResourceModule module("sample-frame", kFrameStrings, kFrameResources);
  return module;
}

// The document

IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

bool CSampleDoc::s_bFailStore = false;

void CSampleDoc::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) {
    ar >> m_sText;
    return;
  }
  ar << m_sText;
  // The flush sends the text to the file before the throw; otherwise it could still be sitting in
  // the archive's buffer. The flag is static, so it affects every document until it is cleared.
  if (s_bFailStore) {
    ar.Flush();
    throw new CArchiveException(CArchiveException::genericException, GetPathName());
  }
}

// The view

IMPLEMENT_DYNCREATE(CSampleView, CView)

BEGIN_MESSAGE_MAP(CSampleView, CView)
ON_COMMAND(ID_BROWSE_NET, OnBrowseNet)
END_MESSAGE_MAP()

// The panes

BOOL CKeyEdit::PreTranslateMessage(MSG* pMsg) {
  // Only plain key messages are taken; Alt combinations arrive as WM_SYSKEYDOWN and go to the base
  // class. TranslateMessage is needed to produce the WM_CHAR that enters the letter, and returning
  // TRUE ends the handling before the accelerators. Pressing B therefore types a letter and does
  // not run ID_BROWSE_NET.
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_KEYUP) return CEdit::PreTranslateMessage(pMsg);
  ::TranslateMessage(pMsg);
  ::DispatchMessage(pMsg);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CLayerPane, CBCGPDockingControlBar)
ON_COMMAND(ID_PANE_ZOOM, OnZoom)
ON_UPDATE_COMMAND_UI(ID_PANE_CLEAR, OnUpdateClear)
END_MESSAGE_MAP()

int CLayerPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndToolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, 1) ||
      !m_wndToolBar.LoadToolBar(IDR_PANE_TOOLBAR, 0, 0, TRUE))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~static_cast<DWORD>(CBRS_GRIPPER));
  // With the pane as owner and routing through the frame off, button clicks reach this class's
  // message map. The frame has no handler for ID_PANE_ZOOM.
  m_wndToolBar.SetOwner(this);
  m_wndToolBar.SetRouteCommandsViaFrame(FALSE);
  // The 10 x 10 rectangles are provisional; OnSize places the edits.
  if (!m_plainEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, IDC_PLAIN_EDIT) ||
      !m_keyEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, IDC_KEY_EDIT))
    return -1;
  return 0;
}

void CLayerPane::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  // A size message can arrive while the pane is still being created, before the toolbar has a
  // window.
  if (m_wndToolBar.m_hWnd == nullptr) return;
  const int h = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
  m_wndToolBar.SetWindowPos(nullptr, 0, 0, cx, h, SWP_NOZORDER);
  // The first edit ends at h + 24, so starting the second at h + 26 leaves a gap of 2 pixels.
  // Width cx - 2 keeps one pixel free on each side.
  m_plainEdit.SetWindowPos(nullptr, 1, h + 2, cx - 2, 22, SWP_NOZORDER);
  m_keyEdit.SetWindowPos(nullptr, 1, h + 26, cx - 2, 22, SWP_NOZORDER);
}

// The frame

IMPLEMENT_DYNCREATE(CSampleFrame, CBCGPFrameWnd)

BEGIN_MESSAGE_MAP(CSampleFrame, CBCGPFrameWnd)
ON_COMMAND(ID_FIND_NEXT, OnFindNext)
ON_COMMAND(ID_PEN_COLOR, OnPenColor)
ON_COMMAND(ID_CUSTOMIZE, OnCustomize)
ON_COMMAND_RANGE(ID_PANE_LAYER, ID_PANE_OUTPUT, OnPaneCommand)
ON_COMMAND_RANGE(ID_INDICATOR_X, ID_INDICATOR_PROGRESS, OnStatusPane)
ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarMenu)
END_MESSAGE_MAP()

int CSampleFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Docking must be enabled on the frame before any bar is docked.
  EnableDocking(CBRS_ALIGN_ANY);
  EnableAutoHideBars(CBRS_ALIGN_ANY);
  if (!m_wndMenuBar.Create(this)) return -1;
  if (!m_wndToolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  m_wndToolBar.SetWindowText("Standard");
  m_wndToolBar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, "Customize...");
  DockControlBar(&m_wndToolBar);
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4)) return -1;
  // Pane 1 is the progress pane, which starts with no width; pane 0 stretches over the space left.
  m_wndStatusBar.SetPaneWidth(1, 0);
  m_wndStatusBar.SetPaneStyle(0, SBPS_STRETCH | SBPS_NOBORDERS);
  m_wndStatusBar.EnablePaneDoubleClick();
  if (!m_wndLayer.Create("Layer", this, CSize(180, 400), TRUE, ID_PANE_LAYER, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
      !m_wndOutput.Create("Output", this, CSize(180, 300), TRUE, ID_PANE_OUTPUT, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
      !m_wndPreview.Create("Preview", this, CSize(180, 150), TRUE, ID_PANE_PREVIEW, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
    return -1;
  // The cast gives the list a single element type, as the braces require: m_wndLayer is of a
  // derived class.
  for (CBCGPDockingControlBar* p : {static_cast<CBCGPDockingControlBar*>(&m_wndLayer), &m_wndOutput, &m_wndPreview})
    p->EnableDocking(CBRS_ALIGN_ANY);
  // The order matters: Layer must be docked first, because Output becomes a tab beside it and
  // Preview is then placed above it. The FALSE keeps Output from becoming the active tab.
  DockControlBar(&m_wndLayer);
  m_wndOutput.AttachToTabWnd(&m_wndLayer, BCGP_DM_SHOW, FALSE);
  DockControlBar(&m_wndPreview);
  m_wndPreview.DockToWindow(&m_wndLayer, CBRS_ALIGN_TOP);
  return 0;
}

BOOL CSampleFrame::OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup) {
  if (CBCGPToolBar::IsCustomizeMode()) return FALSE;
  CBCGPPopupMenuBar* pBar = pMenuPopup != nullptr ? pMenuPopup->GetMenuBar() : nullptr;
  // Popups without the placeholder are shown unchanged, and so is the View popup if the menu fails
  // to load.
  if (pBar == nullptr || pBar->CommandToIndex(ID_PLACEHOLDER) < 0) return TRUE;
  CMenu menu;
  if (menu.LoadMenu(IDR_POPUPS)) pBar->ImportFromMenu(menu.GetSubMenu(0)->m_hMenu);
  return TRUE;
}

void CSampleFrame::OnPaneCommand(UINT nID) {
  m_commands.push_back(nID);
  // The command range runs from 32773 to 32780 and so includes ids with no bar, such as 32777;
  // these are recorded and nothing is toggled.
  if (CBCGPBaseControlBar* pBar = GetControlBar(nID)) ShowControlBar(pBar, !pBar->IsVisible(), FALSE, TRUE);
}

LRESULT CSampleFrame::OnToolbarMenu(WPARAM, LPARAM lParam) {
  ++m_nToolbarMenus;
  CMenu menu;
  if (!menu.LoadMenu(IDR_POPUPS)) return 0;
  auto* pPopup = new CBCGPPopupMenu;
  // The position comes packed in lParam. The GET_ macros keep the sign, which matters on a monitor
  // left of or above the main one.
  pPopup->Create(this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), menu.GetSubMenu(0)->m_hMenu);
  return 0;
}

// The application

CSampleApp::CSampleApp() : CWinApp("Sample") {}

// The registry key must be set before the profile settings load, since the recent files, at most
// four, are read from under it.
void CSampleApp::Init() {
  SetRegistryKey("Vexa-Test");
  SetRegistryBase("Settings");
  LoadStdProfileSettings(4);
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame),
                                        RUNTIME_CLASS(CSampleView)));
}

// Returns null when there is no sample frame yet, or when its active document is missing or of
// another class.
CSampleDoc* CSampleApp::Doc() const {
  CSampleFrame* pFrame = Frame();
  return pFrame != nullptr ? dynamic_cast<CSampleDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

}  // namespace sample
