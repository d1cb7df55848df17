// The viewer's start, main frame and view: the file-type registration, a failed start, the
// status panes, commands without a module, the view's own toggles and pan steps, the busy
// refusal to close, the display settings in the registry, the pane menu and the splash window.
#include <FunctionModuleBase.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <stagehand/PaneNotify.h>
#include <base/Language.h>
#include <testing/HangGuard.h>
#include <ui/BCGPGlobalData.h>
#include <ui/BCGPMenuBar.h>
#include <ui/CmdTarget.h>
#include <ui/StdIds.h>
#include <ui/Wnd.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "ViewerFixture.h"
#include "res/ViewerResource.h"
#include "splash/SplashWnd.h"

using vx::test::Prompts;

namespace {

constexpr char kViewKey[] = "Vexa-Cam\\Pinscope\\GraphicView";

struct CFrameCmdUI : CCmdUI {
  int m_nEnabled = -1;
  int m_nCheck = -1;
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
};

class CBusyModule : public CFunctionModuleBase {
public:
  int IsDoing(CString& sDescription) override {
    sDescription = "Press-bar report";
    return m_bBusy;
  }
  BOOL m_bBusy = TRUE;
};

CString DefaultValue(const char* pszKey) {
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return "";
  char buffer[512] = "";
  DWORD nSize = sizeof(buffer);
  RegQueryValueEx(hKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &nSize);
  RegCloseKey(hKey);
  return buffer;
}

class FrameTest : public vwtest::ViewerFixture {
protected:
  CFrameCmdUI Update(UINT nID) {
    CFrameCmdUI cmdUI;
    cmdUI.m_nID = nID;
    cmdUI.DoUpdate(Frame(), TRUE);
    return cmdUI;
  }
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }
};

}  // namespace

TEST_F(FrameTest, EveryStartRegistersTheDocumentTypeWithTheIconCarrier) {
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Start({"/nologo"}));
    EXPECT_EQ(dynamic_cast<CPinscopeView*>(TheSystemManager().GetGraphicWnd()), View());
    EXPECT_EQ(Stop(), 0);
    EXPECT_STREQ(DefaultValue(".vvw"), "VexaPinscopeFile");
    const CString sIcon = DefaultValue("VexaPinscopeFile\\DefaultIcon");
    EXPECT_EQ(sIcon.Right(12), CString("Emblemcase,1")) << sIcon.GetString();
  }
}

TEST_F(FrameTest, StatusPanesAndIndicatorRoles) {
  ASSERT_TRUE(Start({"/nologo"}));
  CBCGPStatusBar& bar = Frame()->GetStatusBar();
  const UINT panes[] = {ID_INDICATOR_COMMAND, ID_INDICATOR_MESSAGE, ID_INDICATOR_PROGRESS,
                        ID_INDICATOR_UNIT,    ID_INDICATOR_X,       ID_INDICATOR_Y};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bar.GetItemID(i), panes[i]) << i;
  const UINT roles[] = {ID_INDICATOR_UNIT,     ID_INDICATOR_X,       ID_INDICATOR_Y,
                        ID_INDICATOR_PROGRESS, ID_INDICATOR_MESSAGE, ID_INDICATOR_COMMAND};
  for (UINT i = 0; i < 6; ++i) EXPECT_EQ(Frame()->GetIndicator(i), roles[i]);
  EXPECT_EQ(Frame()->GetIndicator(6), static_cast<UINT>(-1));
  EXPECT_EQ(Frame()->GetIndicator(7), static_cast<UINT>(-1));
}

// The factory offers none of these modules yet (and never "PartStatistic"): each command stays
// disabled and unchecked, in the view's range and in the frame's.
TEST_F(FrameTest, CommandsWithoutAModuleStayDisabled) {
  ASSERT_TRUE(Start({"/nologo"}));
  for (UINT nID : {33001u, 33200u, 33756u, 34012u, 34036u, 34048u}) {
    if (View()->FindFunctionModule(nID) != nullptr || Frame()->FindFunctionModule(nID) != nullptr) continue;
    const CFrameCmdUI state = Update(nID);
    EXPECT_EQ(state.m_nEnabled, 0) << nID;
    EXPECT_NE(state.m_nCheck, 1) << nID;
  }
}

TEST_F(FrameTest, ViewTogglesFlipTheEngineAndCheckTheirItems) {
  ASSERT_TRUE(Start({"/nologo"}));
  IDraw* pDraw = View()->GetDraw();
  struct Case {
    UINT nID;
    BOOL (IDraw::*pfnGet)();
    bool bCheckedWhenOn;
  };
  const Case cases[] = {
      {ID_SHOW_PROBE, &IDraw::GetProbeVisible, true},
      {ID_SHOW_MAP, &IDraw::GetMapVisible, true},
      {ID_BAK_TP, &IDraw::GetBackupTpSignVisible, true},
      {ID_SHOW_NET_PART_ONLY, &IDraw::GetShowAllPartBrowseNet, false},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 2; ++i) {
      const BOOL bBefore = (pDraw->*c.pfnGet)();
      Command(c.nID);
      const BOOL bAfter = (pDraw->*c.pfnGet)();
      EXPECT_NE(bAfter != 0, bBefore != 0) << c.nID;
      EXPECT_EQ(Update(c.nID).m_nCheck, (bAfter != 0) == c.bCheckedWhenOn ? 1 : 0) << c.nID;
    }
  }
}

TEST_F(FrameTest, PanStepIsCheckedAloneAndSetOnTheSharedZoom) {
  ASSERT_TRUE(Start({"/nologo"}));
  Command(ID_PAN_40);
  EXPECT_DOUBLE_EQ(View()->GetZoom()->GetPanStep(), 0.4);
  for (UINT nID = ID_PAN_80; nID <= ID_PAN_20; ++nID) EXPECT_EQ(Update(nID).m_nCheck, nID == ID_PAN_40 ? 1 : 0);
}

// A busy module of the frame or of the view keeps the window open with the module's work named.
TEST_F(FrameTest, CloseIsRefusedWhileAModuleIsBusy) {
  for (bool bInView : {false, true}) {
    ASSERT_TRUE(Start({"/nologo"}));
    auto* pBusy = new CBusyModule;
    pBusy->SetID(bInView ? 33999 : 34499);
    if (bInView) {
      View()->AddFunctionModule(pBusy);
      View()->GetModules().Add(pBusy);
    } else {
      Frame()->GetModules().Add(pBusy);
    }
    Prompts().Reset();
    Prompts().ExpectMessage(IDOK);
    Frame()->SendMessage(WM_CLOSE);
    Settle();
    ASSERT_NE(m_pApp->m_pMainWnd, nullptr);
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    EXPECT_STREQ(Prompts().GetShown()[0].sText, "Processing...Press-bar report, can not close.");
    pBusy->m_bBusy = FALSE;
    EXPECT_EQ(Stop(), 0);
  }
}

// The view's display values apply over the draw-settings file and go back at exit, the backup
// test-point colour included.
TEST_F(FrameTest, DisplayValuesComeFromTheRegistryAndGoBack) {
  IReg::RegDeleteKeyTree(kViewKey);
  HKEY hKey = IReg::GetRegStoreKey(kViewKey);
  IReg::RegStoreDWord(hKey, "m_crBakTestPt", 0x123456);
  IReg::RegStoreDWord(hKey, "m_bProbeVisible", 0);
  IReg::RegStoreDWord(hKey, "m_crMapLines[5]", 0x0000FF);
  RegCloseKey(hKey);
  ASSERT_TRUE(Start({"/nologo"}));
  IDraw* pDraw = View()->GetDraw();
  EXPECT_EQ(pDraw->GetTestPointColor(3, 1), 0x123456u);
  EXPECT_FALSE(pDraw->GetProbeVisible());
  EXPECT_EQ(pDraw->GetMapLineColor(5), 0x0000FFu);
  pDraw->SetTestPointColor(3, 1, 0x654321);
  pDraw->SetProbeVisible(TRUE);
  ASSERT_EQ(Stop(), 0);
  hKey = IReg::GetRegLoadKey(kViewKey);
  ASSERT_NE(hKey, nullptr);
  DWORD n = 0;
  EXPECT_TRUE(IReg::RegLoadDWord(hKey, "m_crBakTestPt", n));
  EXPECT_EQ(n, 0x654321u);
  EXPECT_TRUE(IReg::RegLoadDWord(hKey, "m_bProbeVisible", n));
  EXPECT_EQ(n, 1u);
  RegCloseKey(hKey);
  IReg::RegDeleteKeyTree(kViewKey);
}

// A width kept in the registry that the view cannot draw (a negative nail shape width, a map line
// width of the whole integer range) is put back at the engine's default with a message naming
// it, as one in the draw-settings file is; the good ones are kept.
TEST_F(FrameTest, StoredWidthsTheViewCannotDrawAreReadBackAsTheDefaultsAndNamed) {
  IReg::RegDeleteKeyTree(kViewKey);
  HKEY hKey = IReg::GetRegStoreKey(kViewKey);
  IReg::RegStoreDWord(hKey, "m_nMapLineWidth", 0x7FFFFFFF);
  IReg::RegStoreDWord(hKey, "m_nMapTextLineWidth", 700);
  IReg::RegStoreDWord(hKey, "m_nShapeLineWidth", static_cast<DWORD>(-5));
  RegCloseKey(hKey);
  Prompts().ExpectMessage(IDOK);
  ASSERT_TRUE(Start({"/nologo"}));
  CQvRef<IDraw> pDefaults(TheSystemManager().GetCreateGraphicObj()->CreateDraw());
  IDraw* pDraw = View()->GetDraw();
  EXPECT_EQ(pDraw->GetLineWidth(0), pDefaults->GetLineWidth(0));
  EXPECT_EQ(pDraw->GetLineWidth(1), 700);
  EXPECT_EQ(pDraw->GetLineWidth(2), pDefaults->GetLineWidth(2));
  ASSERT_FALSE(Prompts().GetShown().empty());
  const std::string sText = static_cast<const char*>(Prompts().GetShown().back().sText);
  EXPECT_NE(sText.find("GraphicView holds values the view cannot use; these are back at their defaults: map line "
                       "width, nail shape width."),
            std::string::npos)
      << sText;
  ASSERT_EQ(Stop(), 0);
  IReg::RegDeleteKeyTree(kViewKey);
}

// Popup T: each pane and the toolbar shows and hides with a check mark.
TEST_F(FrameTest, PaneMenuShowsAndHidesEachPaneWithACheckMark) {
  ASSERT_TRUE(Start({"/nologo"}));
  for (UINT nID : {static_cast<UINT>(AFX_IDW_TOOLBAR), ID_PROPERTY_BAR, ID_LAYER_BAR, ID_PREVIEW_BAR, ID_OUTPUT_BAR,
                   ID_NAVIGATE_BAR}) {
    const int nBefore = Update(nID).m_nCheck;
    ASSERT_NE(nBefore, -1) << nID;
    Command(nID);
    Settle();
    EXPECT_EQ(Update(nID).m_nCheck, 1 - nBefore) << nID;
    Command(nID);
    Settle();
    EXPECT_EQ(Update(nID).m_nCheck, nBefore) << nID;
  }
}

// The output pane asks to be shown; the frame shows it.
TEST_F(FrameTest, OutputPaneAskingToBeShownIsShown) {
  ASSERT_TRUE(Start({"/nologo"}));
  Frame()->ShowControlBar(&Frame()->GetOutputBar(), FALSE, FALSE, FALSE);
  Settle();
  NMHDR header{Frame()->GetOutputBar().GetSafeHwnd(), ID_OUTPUT_BAR, static_cast<UINT>(PANE_NOTIFY_SHOW)};
  Frame()->SendMessage(WM_NOTIFY, ID_OUTPUT_BAR, reinterpret_cast<LPARAM>(&header));
  Settle();
  EXPECT_TRUE(Frame()->GetOutputBar().IsVisible());
}

// Holds the splash window up for a given time while a test runs, so that a slow start on a busy
// machine does not see it gone before the test looks.
class CSplashTimeScope {
public:
  explicit CSplashTimeScope(UINT nMs) { CSplashWnd::SetShowTime(nMs); }
  ~CSplashTimeScope() { CSplashWnd::SetShowTime(kDefaultMs); }
  CSplashTimeScope(const CSplashTimeScope&) = delete;
  CSplashTimeScope& operator=(const CSplashTimeScope&) = delete;

private:
  static constexpr UINT kDefaultMs = 750;
};

TEST_F(FrameTest, SplashShowsUnlessSwitchedOffAndSwallowsTheFirstKey) {
  const CSplashTimeScope hold(600000);
  ASSERT_TRUE(Start({}));
  ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr);
  MSG msg{};
  msg.hwnd = Frame()->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = 'W';
  EXPECT_TRUE(m_pApp->PreTranslateMessage(&msg));
  Settle();
  EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
  EXPECT_EQ(Stop(), 0);

  ASSERT_TRUE(Start({"/nologo"}));
  EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
}

TEST_F(FrameTest, SplashGoesByItselfAfterItsTime) {
  const CSplashTimeScope hold(5000);
  ASSERT_TRUE(Start({}));
  ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr);
  EXPECT_TRUE(AfxPumpMessagesUntil([] { return CSplashWnd::GetSplashWnd() == nullptr; }, vx::test::kHangGuardMs));
}

// A double click on the unit pane offers mil, mm and Inch; on the X pane it does nothing.
TEST_F(FrameTest, UnitPaneOffersTheUnits) {
  ASSERT_TRUE(Start({"/nologo"}));
  std::vector<CString> texts;
  Prompts().ExpectMenu([&texts](const vx::MenuPrompt& prompt) {
    for (const vx::MenuItem& item : prompt.items) texts.push_back(item.sText);
    return 0u;
  });
  Command(ID_INDICATOR_X);
  Command(ID_INDICATOR_UNIT);
  Settle();
  EXPECT_EQ(texts, (std::vector<CString>{"mil", "mm", "Inch"}));
}

// An opened document goes first in the recent files, which the next start reads back.
TEST_F(FrameTest, OpenedDocumentIsARecentFileAtTheNextStart) {
  const vwtest::fs::path file = vwtest::TempFolder("recent") / "recent.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(file, [](IIctGraphicData*) {}));
  ASSERT_TRUE(Start({"/nologo", file.string()}));
  ASSERT_EQ(Stop(), 0);
  ASSERT_TRUE(Start({"/nologo"}));
  ASSERT_FALSE(m_pApp->GetRecentFiles().IsEmpty());
  EXPECT_STREQ(m_pApp->GetRecentFiles()[0], file.c_str());
}

// The layer pane's menu request and the docking framework's toolbar menu pop up their submenus.
TEST_F(FrameTest, LayerPaneAndToolbarMenusPopUpTheirSubmenus) {
  ASSERT_TRUE(Start({"/nologo"}));
  std::vector<std::vector<CString>> menus;
  auto record = [&menus](const vx::MenuPrompt& prompt) {
    menus.emplace_back();
    for (const vx::MenuItem& item : prompt.items)
      if (!item.bSeparator) menus.back().push_back(item.sText);
    return 0u;
  };
  Prompts().ExpectMenu(record).ExpectMenu(record);
  NMHDR header{Frame()->GetLayerBar().GetSafeHwnd(), ID_LAYER_BAR, static_cast<UINT>(PANE_NOTIFY_SHOW)};
  Frame()->SendMessage(WM_NOTIFY, ID_LAYER_BAR, reinterpret_cast<LPARAM>(&header));
  Frame()->SendMessage(BCGM_TOOLBARMENU, 0, MAKELPARAM(100, 100));
  Settle();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0], (std::vector<CString>{"Layer default color"}));
  EXPECT_EQ(menus[1], (std::vector<CString>{"Layer bar", "Property bar", "Output bar", "Navigator Bar",
                                            "Default setting", "Preview bar", "Tool bar"}));
}

// The toolbar is named in each language, and once hidden it comes back from View > Tool bar,
// whose submenu lists the window's bars: the toolbar among them, enabled and unticked.
TEST_F(FrameTest, AHiddenToolbarComesBackFromTheViewMenu) {
  struct Case {
    LCID lcid;
    const char* pszName;
  };
  for (const Case& c : {Case{LANG_ENGLISH, "Tool bar"}, Case{vx::kLangSimplifiedChinese, "工具栏"},
                        Case{vx::kLangTraditionalChinese, "工具列"}}) {
    SCOPED_TRACE(c.pszName);
    SetThreadLocale(c.lcid);
    ASSERT_TRUE(Start({"/nologo"}));
    CBCGPToolBar& bar = Frame()->GetToolBar();
    CString sName;
    bar.GetWindowText(sName);
    EXPECT_STREQ(sName, c.pszName);
    Command(AFX_IDW_TOOLBAR);
    Settle();
    ASSERT_FALSE(bar.IsVisible());
    Prompts().ExpectMenu([&c](const vx::MenuPrompt& prompt) {
      for (const vx::MenuItem& item : prompt.items) {
        if (item.sText != c.pszName) continue;
        for (const vx::MenuItem& sub : item.subItems) {
          if (sub.nId != AFX_IDW_TOOLBAR) continue;
          EXPECT_TRUE(sub.bEnabled);
          EXPECT_FALSE(sub.bChecked);
          EXPECT_STREQ(sub.sText, c.pszName);
          return sub.nId;
        }
      }
      ADD_FAILURE() << "View > Tool bar does not list the toolbar";
      return 0u;
    });
    EXPECT_TRUE(Frame()->GetMenuBar()->ShowPopup(3));
    Settle();
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(Stop(), 0);
  }
  SetThreadLocale(LANG_ENGLISH);
}

// The frame's "ProbeReport" entry opens the probe count report of the document.
TEST_F(FrameTest, ProbeReportEntryOpensTheReport) {
  constexpr UINT kProbeReport = 34016;
  constexpr UINT kReportTemplate = 12002;
  ASSERT_TRUE(Start({"/nologo"}));
  EXPECT_NE(Update(kProbeReport).m_nEnabled, 0);
  Prompts().ExpectDialog(kReportTemplate, IDCANCEL);
  Command(kProbeReport);
  ASSERT_FALSE(Prompts().GetShown().empty());
  EXPECT_EQ(Prompts().GetShown().back().nType, kReportTemplate);
}

// File > Exit ends the program's message loop whatever tool window or pane is still open: the Go
// to bar shown after typing into it, and a pane floating in a window of its own.
TEST_F(FrameTest, ExitEndsTheMessageLoopWhateverIsOpen) {
  constexpr UINT kGoToXY = 34030;
  constexpr int kJumpXYText = 3036;
  ASSERT_TRUE(Start({"/nologo"}));
  Command(kGoToXY);
  Settle();
  CWnd* pField = CWnd::FromHandle(::GetFocus());
  ASSERT_NE(pField, nullptr);
  ASSERT_EQ(pField->GetDlgCtrlID(), kJumpXYText) << "the Go to bar takes the typing";
  pField->SetWindowText("12,");
  for (QWidget* pWidget : QApplication::allWidgets()) {
    if (auto* pDock = qobject_cast<QDockWidget*>(pWidget)) pDock->setFloating(true);
  }
  Settle();
  Frame()->PostMessage(WM_COMMAND, ID_APP_EXIT);
  EXPECT_EQ(RunToExitOrHang("the main window closed"), 0);
}

// A right click in the view opens the view's menu and no other: the context-menu request that
// follows the press reaches the frame's layout, which must not answer it with the menu of bars.
TEST_F(FrameTest, ARightClickInTheViewOpensOneMenu) {
  ASSERT_TRUE(Start({"/nologo"}));
  std::vector<std::vector<CString>> menus;
  Prompts().ExpectMenu([&menus](const vx::MenuPrompt& prompt) {
    menus.emplace_back();
    for (const vx::MenuItem& item : prompt.items)
      if (!item.bSeparator) menus.back().push_back(item.sText);
    return 0u;
  });
  auto* pView = reinterpret_cast<QWidget*>(View()->m_hWnd);
  const QPoint at(pView->width() / 2, pView->height() / 2);
  const QPoint global = pView->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(pView, &press);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, global);
  QApplication::sendEvent(pView, &request);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pView, &release);
  Settle();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(std::count(menus[0].begin(), menus[0].end(), CString("Tool bar")), 0) << "the view's menu, not the bars'";
}

// Alt with a menu's letter typed into the Go to field opens that menu and types nothing; a path
// pasted there with the end of its line keeps the line without its end, at the cursor.
TEST_F(FrameTest, TheGoToFieldLeavesAltToTheMenusAndKeepsOneLine) {
  constexpr UINT kGoToXY = 34030;
  ASSERT_TRUE(Start({"/nologo"}));
  Command(kGoToXY);
  Settle();
  auto* pField = qobject_cast<QLineEdit*>(reinterpret_cast<QWidget*>(::GetFocus()));
  ASSERT_NE(pField, nullptr);
  std::vector<CString> items;
  Prompts().ExpectMenu([&items](const vx::MenuPrompt& prompt) {
    for (const vx::MenuItem& item : prompt.items)
      if (!item.bSeparator) items.push_back(item.sText);
    return 0u;
  });
  QKeyEvent altF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f");
  QApplication::sendEvent(pField, &altF);
  Settle();
  EXPECT_NE(std::find(items.begin(), items.end(), CString("E&xit")), items.end()) << "the File menu opened";
  EXPECT_EQ(pField->text().toStdString(), "");

  for (const char* pszPasted : {"12,30\n", "\r\n12,30\r\n", "12,30\nsecond line"}) {
    pField->clear();
    QApplication::clipboard()->setText(pszPasted);
    pField->paste();
    EXPECT_EQ(pField->text().toStdString(), "12,30") << pszPasted;
  }
  // Pasted at the cursor, the first line goes in there and what follows the cursor stays.
  pField->setText("12,34");
  pField->setCursorPosition(3);
  QApplication::clipboard()->setText("5\n6");
  pField->paste();
  EXPECT_EQ(pField->text().toStdString(), "12,534");
}
