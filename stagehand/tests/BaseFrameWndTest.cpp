// The frame base: the layout's version, progress from a worker, the status texts, the title with
// the job folder, command and pane routing, the busy refusal and the layout reset command.
#include "FrameFixture.h"
#include "ViewFixture.h"

#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/WorkerBusy.h>
#include <gtest/gtest.h>
#include <testing/HangGuard.h>
#include <stagehand/UndoWndImpl.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/BCGPColorMenuButton.h>
#include <ui/BCGPPopupMenuBar.h>
#include <ui/Menu.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <atomic>
#include <thread>

// Drives CBaseFrameWnd through a derived test frame, whose message map routes the module range,
// the view bar range and undo to the base's handlers. The layout tests store registry values, call
// PreCreateWindow without creating a window and look at what is left. The fixture's tests create a
// real frame over a recording view, send it messages or call it directly, and check pane texts,
// command states and the prompts shown. The registry keys, the prompt script and the worker-busy
// flag outlive a single test, so keys are cleared and the flag is lowered again.
BEGIN_MESSAGE_MAP(shtest::CTestFrame, CBaseFrameWnd)
ON_COMMAND_RANGE(shtest::kFrameModuleFirst, shtest::kFrameModuleLast, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(shtest::kFrameModuleFirst, shtest::kFrameModuleLast, OnUpdateCommandRange)
ON_COMMAND_RANGE(shtest::kViewBarFirst, shtest::kViewBarLast, OnViewBarRange)
ON_UPDATE_COMMAND_UI_RANGE(shtest::kViewBarFirst, shtest::kViewBarLast, OnUpdateViewBarRange)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
END_MESSAGE_MAP()

namespace {

using shtest::CTestFrame;
using shtest::kPaneIdBase;
using vx::test::Prompts;

const char kRegPath[] = "Vexa-Cam\\FrameTest";
// Where the docking framework keeps the stored layout.
const char kLayoutPath[] = "Vexa-Cam\\FrameTest\\Settings\\Frame";

// Deepest key first, because RegDeleteKey refuses a key that still has subkeys. Results are
// ignored, since a key that is already absent is fine.
void ClearLayoutKey() {
  for (const char* key : {"Vexa-Cam\\FrameTest\\Settings\\Frame", "Vexa-Cam\\FrameTest\\Settings",
                          "Vexa-Cam\\FrameTest", "Vexa-Cam\\BaseFrameWnd"})
    RegDeleteKey(HKEY_CURRENT_USER, CString("Software\\") + key);
}

// What an earlier run left in the registry; StoreLayout skips a value of -1, so that the frame
// finds it missing.
struct StoredLayout {
  int nDefault;  // -1: absent
  int nVersion;  // -1: absent
};

// Writes the version values and also a stored layout. The number in "Layout" is only filler: the
// tests ask whether its key still exists.
void StoreLayout(const StoredLayout& stored) {
  HKEY hKey = IReg::GetRegStoreKey(kRegPath);
  if (stored.nDefault >= 0) IReg::RegStoreDWord(hKey, "bDefaultWindows", static_cast<DWORD>(stored.nDefault));
  if (stored.nVersion >= 0) IReg::RegStoreDWord(hKey, "nWindowVersion", static_cast<DWORD>(stored.nVersion));
  RegCloseKey(hKey);
  HKEY hSettings = IReg::GetRegStoreKey(kLayoutPath);
  IReg::RegStoreDWord(hSettings, "Layout", 7);
  RegCloseKey(hSettings);
}

// Opens through the load call, since the store call would create the key being asked about.
bool HasKey(const CString& sPath) {
  HKEY hKey = IReg::GetRegLoadKey(sPath);
  if (hKey == nullptr) return false;
  RegCloseKey(hKey);
  return true;
}

// Returns nDefault when either the key or the value is missing. RegLoadDWord reads into the same
// variable, so 99, which no test stores, shows up as "absent".
DWORD LoadDWord(const char* name, DWORD nDefault = 99) {
  HKEY hKey = IReg::GetRegLoadKey(kRegPath);
  if (hKey == nullptr) return nDefault;
  IReg::RegLoadDWord(hKey, name, nDefault);
  RegCloseKey(hKey);
  return nDefault;
}

// Even creating the empty key would fail this test, as HasKey looks for the key and not for values
// in it.
TEST(BaseFrameLayout, FirstStartWritesNothing) {
  ClearLayoutKey();
  CSystemManager manager(GetICreateGraphicObj());
  CTestFrame frame(&manager);
  frame.m_nVersion = 2;
  CREATESTRUCT cs{};
  EXPECT_TRUE(frame.PreCreateWindow(cs));
  EXPECT_FALSE(HasKey(kRegPath));
}

// With no layout stored, a missing or older version has nothing to drop: nothing is written.
TEST(BaseFrameLayout, AnOutdatedVersionWithNoLayoutWritesNothing) {
  // -1 leaves the key present but without a version; 1 is older than the frame's 2. Neither may be
  // replaced by 2, and no reset flag may appear.
  for (const int nStored : {-1, 1}) {
    ClearLayoutKey();
    HKEY hKey = IReg::GetRegStoreKey(kRegPath);
    if (nStored >= 0) IReg::RegStoreDWord(hKey, "nWindowVersion", static_cast<DWORD>(nStored));
    RegCloseKey(hKey);
    CSystemManager manager(GetICreateGraphicObj());
    CTestFrame frame(&manager);
    frame.m_nVersion = 2;
    CREATESTRUCT cs{};
    EXPECT_TRUE(frame.PreCreateWindow(cs));
    EXPECT_EQ(LoadDWord("nWindowVersion"), nStored >= 0 ? 1u : 99u) << nStored;
    EXPECT_EQ(LoadDWord("bDefaultWindows"), 99u) << nStored;
  }
  ClearLayoutKey();
}

TEST(BaseFrameLayout, OutdatedLayoutIsDroppedAndTheVersionStored) {
  // A layout is dropped when the flag is 1 or the stored version is below the current one, a
  // missing version counting as 0. So {-1, 1} against 2 resets and {-1, 3} does not; {1, 5}
  // against 2 resets because of its flag alone; {0, -1} resets against 1, while {-1, -1} against 0
  // is kept.
  const struct {
    StoredLayout stored;
    DWORD nCurrent;
    bool bReset;
  } cases[] = {
      {{-1, 1}, 2, true}, {{-1, 3}, 2, false},  {{-1, 2}, 2, false}, {{1, 5}, 2, true},
      {{0, -1}, 1, true}, {{-1, -1}, 0, false}, {{1, -1}, 0, true},
  };
  for (const auto& c : cases) {
    ClearLayoutKey();
    StoreLayout(c.stored);
    CSystemManager manager(GetICreateGraphicObj());
    CTestFrame frame(&manager);
    frame.m_nVersion = c.nCurrent;
    CREATESTRUCT cs{};
    frame.PreCreateWindow(cs);
    const auto trace = ::testing::Message()
                       << "stored " << c.stored.nDefault << "/" << c.stored.nVersion << ", current " << c.nCurrent;
    EXPECT_EQ(HasKey(kLayoutPath), !c.bReset) << trace;
    // After a drop the flag reads 0, so the next start does not drop again, and the version is the
    // current one even where that lowers it, as from 5 to 2.
    if (c.bReset) {
      EXPECT_EQ(LoadDWord("bDefaultWindows"), 0u) << trace;
      EXPECT_EQ(LoadDWord("nWindowVersion"), c.nCurrent) << trace;
    }
  }
  ClearLayoutKey();
}

class BaseFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearLayoutKey();
    // The coordinate test relies on inches, so the unit is set here and not left to a default.
    m_manager.GetUnitInfo()->SetUnit(UNIT_INCH);
    m_manager.SetGraphicWnd(&m_wnd);
    m_pFrame = new CTestFrame(&m_manager);
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Board", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
  }
  void TearDown() override {
    // The frame is destroyed while the manager and the view it uses are still alive. There is no
    // delete because an MFC frame window frees itself once destroyed.
    m_pFrame->DestroyWindow();
    // m_wnd is declared after m_manager and so dies before it; clearing the pointer keeps the
    // manager from holding a dead view.
    m_manager.SetGraphicWnd(nullptr);
    ClearLayoutKey();
  }
  // A pane's command id is kPaneIdBase plus its INDICATOR_ role; the status bar turns that id into
  // an index.
  CString Pane(UINT nRole) {
    return m_pFrame->GetStatusBar().GetPaneText(m_pFrame->GetStatusBar().CommandToIndex(kPaneIdBase + nRole));
  }
  int ProgressPane() { return m_pFrame->GetStatusBar().CommandToIndex(kPaneIdBase + INDICATOR_PROGRESS); }
  CString Title() {
    CString s;
    m_pFrame->GetWindowText(s);
    return s;
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd m_wnd;
  CTestFrame* m_pFrame = nullptr;
};

TEST_F(BaseFrameTest, ProgressFromAWorkerThreadReachesTheStatusBar) {
  IProgressBar* pProgress = m_pFrame;
  std::atomic<bool> bDone{false};
  std::thread worker([&] {
    pProgress->Show(TRUE);
    for (int i = 0; i < 3; ++i) pProgress->StepIt();
    pProgress->SetText("Drilling");
    bDone = true;
  });
  // Pumping comes before join so that the frame's thread can serve the worker's calls while they
  // run. bDone is set after the last call, and the guard time bounds the wait.
  AfxPumpMessagesUntil([&] { return bDone.load(); }, vx::test::kHangGuardMs);
  worker.join();
  CBCGPStatusBar& bar = m_pFrame->GetStatusBar();
  EXPECT_EQ(bar.GetPaneWidth(ProgressPane()), 100);
  // Show(TRUE) starts at 0 and each of the three StepIt calls adds 1.
  EXPECT_EQ(bar.GetPaneProgress(ProgressPane()), 3);
  EXPECT_EQ(Pane(INDICATOR_PROGRESS_TEXT), "Drilling");

  pProgress->SetPos(40);
  EXPECT_EQ(bar.GetPaneProgress(ProgressPane()), 40);
  // Showing a bar that is already shown starts it over, from 40 back to 0.
  pProgress->Show(TRUE);
  EXPECT_EQ(bar.GetPaneProgress(ProgressPane()), 0);
  pProgress->Show(FALSE);
  EXPECT_EQ(bar.GetPaneWidth(ProgressPane()), 0);
  EXPECT_FALSE(bar.IsProgressBarShown(ProgressPane()));
}

TEST_F(BaseFrameTest, StatusTextsShowUnitCoordinatesTypeAndSnap) {
  m_pFrame->UpdateUnitStr();
  EXPECT_EQ(Pane(INDICATOR_UNIT), "Inch");
  // X travels in WPARAM and Y in LPARAM, the cast keeping Y's sign. At 100000 units to the inch,
  // 100000 reads 1.000 and -25000 reads -0.250.
  m_pFrame->PostMessage(WM_SHOWXY, 100000, static_cast<LPARAM>(-25000));
  // The message is posted, not sent, so it needs pumping; the condition is never true and the pump
  // runs its full 50 ms.
  AfxPumpMessagesUntil([] { return false; }, 50);
  EXPECT_EQ(Pane(INDICATOR_X), "1.000");
  EXPECT_EQ(Pane(INDICATOR_Y), "-0.250");

  m_wnd.SetAbsUserXY(1);
  m_pFrame->UpdateXYTypeStr();
  m_pFrame->UpdateSnapStr();
  EXPECT_EQ(Pane(INDICATOR_XY_TYPE), "User-XY");
  EXPECT_EQ(Pane(INDICATOR_SNAP), "No snap");
  m_wnd.SetAbsUserXY(0);
  m_pFrame->UpdateXYTypeStr();
  EXPECT_EQ(Pane(INDICATOR_XY_TYPE), "Abs-XY");

  // A pane the status bar lacks is ignored.
  EXPECT_EQ(m_pFrame->SendMessage(WM_SETPANETEXT, 59999, reinterpret_cast<LPARAM>("x")), 0);
}

TEST_F(BaseFrameTest, TitleCarriesTheJobFolder) {
  m_pFrame->SetWindowText("Board");
  // Only the WM_SETTEXT after the job name is set gains the suffix; with no job the title stays
  // bare, without empty brackets.
  m_pFrame->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Board"));
  EXPECT_EQ(Title(), "Board");
  m_manager.GetGraphicData()->SetJobName("/jobs/b1");
  m_pFrame->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Board"));
  EXPECT_EQ(Title(), "Board - [/jobs/b1]");
  m_manager.GetGraphicData()->SetJobName("");
}

TEST_F(BaseFrameTest, CommandsReachTheirModuleOrStayDisabled) {
  std::vector<std::string> log;
  m_pFrame->AddModule(new shtest::CRecordingModule(150, false, log));
  m_pFrame->SendMessage(WM_COMMAND, 150, 0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "150 command");

  // No module was added for 151, so its update must actively disable and uncheck it: a state
  // object that nobody touched would hold -1.
  shtest::CStateCmdUI ui;
  ui.m_nID = 151;
  m_pFrame->OnCmdMsg(151, CN_UPDATE_COMMAND_UI, &ui);
  EXPECT_EQ(ui.m_nEnabled, 0);
  EXPECT_EQ(ui.m_nCheck, 0);

  EXPECT_EQ(m_pFrame->GetControlBar(59398), &m_pFrame->GetMenuBarCtrl());
}

TEST_F(BaseFrameTest, ViewBarCommandTogglesItsPane) {
  CBCGPStatusBar& bar = m_pFrame->GetStatusBar();
  m_pFrame->AddViewBarCommand(210, &bar);
  m_pFrame->ShowWindow(SW_SHOW);
  // Pins the starting state, so that the first command has to hide the bar and the second has to
  // show it again.
  ASSERT_TRUE(bar.IsVisible());
  m_pFrame->SendMessage(WM_COMMAND, 210, 0);
  EXPECT_FALSE(bar.IsVisible());
  shtest::CStateCmdUI ui;
  ui.m_nID = 210;
  m_pFrame->OnCmdMsg(210, CN_UPDATE_COMMAND_UI, &ui);
  EXPECT_EQ(ui.m_nCheck, 0);
  m_pFrame->SendMessage(WM_COMMAND, 210, 0);
  m_pFrame->OnCmdMsg(210, CN_UPDATE_COMMAND_UI, &ui);
  EXPECT_EQ(ui.m_nCheck, 1);

  // 211 has no pane attached, and the check state keeps its initial -1.
  shtest::CStateCmdUI other;
  other.m_nID = 211;
  m_pFrame->OnCmdMsg(211, CN_UPDATE_COMMAND_UI, &other);
  EXPECT_EQ(other.m_nCheck, -1);
}

TEST_F(BaseFrameTest, UndoGoesToTheCurrentUndoWindow) {
  shtest::CStateCmdUI none;
  none.m_nID = ID_EDIT_UNDO;
  m_pFrame->OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &none);
  // With no undo window set, the command must pass without effect and not reach through a null
  // pointer.
  m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
  EXPECT_EQ(none.m_nEnabled, 0);

  CQvRef<CUndoWndImpl> pUndo(new CUndoWndImpl(&m_manager));
  m_manager.SetUndoWnd(pUndo.Get());
  shtest::CStateCmdUI ui;
  ui.m_nID = ID_EDIT_UNDO;
  m_pFrame->OnCmdMsg(ID_EDIT_UNDO, CN_UPDATE_COMMAND_UI, &ui);
  // A fresh undo window has no steps, so undo stays disabled for a different reason than above.
  EXPECT_EQ(ui.m_nEnabled, 0);
}

// Reports itself busy exactly when m_sDesc is not empty, so one class serves as both the idle and
// the busy module.
class CBusyModule : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo*) override {}
  void OnUpdateCommand(IFunctionModuleInfo*, CCmdUI*) override {}
  int IsDoing(CString& sDesc) override {
    sDesc = m_sDesc;
    return m_sDesc.IsEmpty() ? 0 : 1;
  }
  CString m_sDesc;
};

TEST(BaseFrameBusy, ABusyModuleRefusesTheCloseWithItsDescription) {
  CBusyModule idle;
  CBusyModule busy;
  busy.m_sDesc = "Drilling";
  CPtrArray modules;
  modules.Add(&idle);
  CString sDesc;
  EXPECT_FALSE(CBaseFrameWnd::IsFunctionDoing(modules, sDesc));
  // The idle module stays first in the array, so the search has to go past it to find the busy
  // one.
  modules.Add(&busy);
  ASSERT_TRUE(CBaseFrameWnd::IsFunctionDoing(modules, sDesc));
  // The answer is queued before the call that shows the message, which would otherwise find no
  // scripted reply.
  Prompts().ExpectMessage(IDOK);
  CBaseFrameWnd::ReportProccessing(sDesc);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Processing...Drilling, can not close.");
}

TEST_F(BaseFrameTest, WhileAWorkerRunsOnlyBarsAnswerAndCloseIsRefused) {
  std::vector<std::string> log;
  m_pFrame->AddModule(new shtest::CRecordingModule(150, false, log));
  m_pFrame->AddViewBarCommand(210, &m_pFrame->GetStatusBar());
  m_pFrame->ShowWindow(SW_SHOW);
  // Raises the process-wide busy flag as a running worker would; no thread is needed. It has to be
  // lowered again before the test ends, or later tests would find commands refused.
  ASSERT_TRUE(CWorkerBusy::TryRaise());
  m_pFrame->SendMessage(WM_COMMAND, 150, 0);
  m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
  m_pFrame->SendMessage(WM_COMMAND, 210, 0);
  // Command 210 toggles the bar shown above, so a hidden bar proves that bar commands still run
  // while the module and undo commands are refused.
  const bool bBarShown = m_pFrame->GetStatusBar().IsVisible();
  struct Item {
    UINT nID;
    int nEnabled;  // -1: left to the handler
  };
  for (const Item& item : {Item{150, 0}, Item{ID_EDIT_UNDO, 0}, Item{210, -1}}) {
    shtest::CStateCmdUI ui;
    ui.m_nID = item.nID;
    m_pFrame->OnCmdMsg(item.nID, CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_EQ(ui.m_nEnabled, item.nEnabled) << item.nID;
  }
  Prompts().ExpectMessage(IDOK);
  m_pFrame->SendMessage(WM_CLOSE);
  CWorkerBusy::Lower();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(bBarShown);
  EXPECT_NE(m_pFrame->m_hWnd, nullptr);
  // No module gives a description here, so nothing stands between "Processing..." and the comma.
  EXPECT_EQ(Prompts().GetShown().back().sText, "Processing..., can not close.");
}

TEST_F(BaseFrameTest, DefaultSettingMarksTheLayoutForResetAndMayClose) {
  // Answering No to the first question ends the command: no second question is asked and no key is
  // created.
  Prompts().ExpectMessage(IDNO);
  m_pFrame->OnDefaultWindows();
  EXPECT_FALSE(HasKey(kRegPath));

  // Yes confirms the reset, No declines to close now. The flag of 1 stored here is what makes
  // PreCreateWindow drop the layout at the next start.
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDNO);
  m_pFrame->OnDefaultWindows();
  EXPECT_EQ(LoadDWord("bDefaultWindows"), 1u);
  const auto shown = Prompts().GetShown();
  EXPECT_EQ(shown[shown.size() - 2].sText, "Reset all");
  EXPECT_EQ(shown.back().sText, "Apply next running, Close now?");
}

TEST_F(BaseFrameTest, ColourItemBecomesAPickerOnce) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 500, "Pen colour");
  menu.AppendMenu(MF_STRING, 501, "Other");
  CBCGPPopupMenuBar bar;
  ASSERT_TRUE(bar.ImportFromMenu(menu.m_hMenu));
  // The replacement takes over the text of the item it replaces, with red as its colour and black
  // as the automatic one.
  m_pFrame->ReplaceColorMenuButton(bar, 500, RGB(255, 0, 0), RGB(0, 0, 0));
  auto* pButton = dynamic_cast<CBCGPColorMenuButton*>(bar.GetButton(bar.CommandToIndex(500)));
  ASSERT_NE(pButton, nullptr);
  EXPECT_EQ(pButton->m_strText, "Pen colour");
  EXPECT_EQ(pButton->GetColor(), RGB(255, 0, 0));
  EXPECT_TRUE(pButton->IsAutomaticEnabled());
  EXPECT_EQ(pButton->GetAutomaticColor(), RGB(0, 0, 0));
  EXPECT_TRUE(pButton->IsOtherEnabled());
  EXPECT_EQ(pButton->GetTearOffID(), 35024u);
  EXPECT_EQ(pButton->GetVertDockColumns(), 5);
  EXPECT_EQ(pButton->GetHorzDockRows(), 2);

  // A second call finds a picker already in place and leaves it alone: the same object remains,
  // still red although green was passed, so a colour already chosen is not overwritten.
  m_pFrame->ReplaceColorMenuButton(bar, 500, RGB(0, 255, 0), RGB(0, 0, 0));
  EXPECT_EQ(bar.GetButton(bar.CommandToIndex(500)), pButton);
  EXPECT_EQ(pButton->GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(dynamic_cast<CBCGPColorMenuButton*>(bar.GetButton(bar.CommandToIndex(501))), nullptr);
}

}  // namespace
