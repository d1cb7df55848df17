// The board view: module routing, mouse and keys to the tool, painting and the busy state of
// worker commands, title and settings.
#include "ViewFixture.h"

#include <base/Archive.h>
#include <base/File.h>
#include <base/FileLock.h>
#include <base/Prompt.h>
#include <IPreviewWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <stagehand/UnitInfo.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/Document.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>
#include <testing/DiskFull.h>
#include <testing/HangGuard.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

using shtest::CRecordingModule;
using shtest::CStateCmdUI;
using shtest::CTestView;
using Log = std::vector<std::string>;

// Drives a real view window by calling its handlers directly and checks what reaches the tools,
// the zoom, the painted pixels and the settings files. Recording modules registered under these
// command numbers write to one shared log, which a test empties between steps to see just the
// calls of the next one. The later fixture opens further views by name; the name picks the draw
// settings file, so it must be set before the window is created. Messages are answered from a
// script queued ahead of the call that shows them.
constexpr UINT kLineTool = 33001;
constexpr UINT kCircleTool = 33002;
constexpr UINT kPlainCommand = 33003;

// Gives each test a system manager, a frame and a view in it with two edit tools and one plain
// command. The view is ended through DestroyWindow and its pointer is not used afterwards.
class ViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pView = new CTestView(&m_manager);
    // The test's own name goes into the view name, and so into the settings file name, which keeps
    // the settings of one test out of the next.
    m_pView->m_sViewName = CString("ViewTest") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_manager.SetGraphicWnd(m_pView);
    m_pView->AddFunctionModule(new CRecordingModule(kLineTool, true, m_log));
    // The extra argument sets this tool apart from the line tool: a right click on it opens no
    // context menu in the mouse test.
    m_pView->AddFunctionModule(new CRecordingModule(kCircleTool, true, m_log, 1));
    m_pView->AddFunctionModule(new CRecordingModule(kPlainCommand, false, m_log));
    ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160), nullptr, 0));
    ASSERT_TRUE(m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 160), &m_frame, 1));
    m_pView->ZoomHome();
  }
  void TearDown() override {
    // The busy state belongs to the whole process. A test that stopped at a failed assertion while
    // it was raised would otherwise leave all later tests with a view that routes nothing.
    if (CWorkerBusy::IsBusy()) CWorkerBusy::Lower();
    m_manager.SetGraphicWnd(nullptr);
    // Copied before the window goes, because the files can be removed only after it: closing a
    // view may still save its settings, which would bring a file removed earlier back.
    const CString sViewName = m_pView->GetViewName();
    m_pView->DestroyWindow();
    std::filesystem::remove(SettingFolder() / (sViewName + "_Draws").GetString());
    std::filesystem::remove(SettingFolder() / (sViewName + "_Draws.lock").GetString());
  }
  static std::filesystem::path SettingFolder() {
    return std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting";
  }

  // Hands over the entries and leaves the log empty, so that each check covers the calls since the
  // one before.
  Log TakeLog() { return std::exchange(m_log, {}); }
  CStateCmdUI Update(UINT nID) {
    CStateCmdUI cmdUI;
    cmdUI.m_nID = nID;
    m_pView->OnUpdateCommandRange(&cmdUI);
    return cmdUI;
  }
  // The view painted into a bitmap: the colour at a client point.
  COLORREF PaintedPixel(int x, int y) {
    CClientDC screen(m_pView);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 160);
    // The old bitmap is kept and selected back before returning, since a bitmap should not be
    // deleted while a device context still holds it.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_pView->OnDraw(&dc);
    const COLORREF cr = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return cr;
  }
  POINT ScreenOf(POINT ptWorld) {
    // Converts the by-value copy in place, so the caller's point stays in world units.
    m_pView->GetZoom()->LPtoDP(&ptWorld);
    return ptWorld;
  }

  // Declared first and so destroyed last: the modules keep a reference to it and may write as long
  // as they exist.
  Log m_log;
  CWnd m_frame;
  CSystemManager m_manager{GetICreateGraphicObj()};
  CTestView* m_pView = nullptr;
};

TEST_F(ViewTest, CommandsReachTheirModulesAndEditToolsTakeTurns) {
  m_pView->OnCommandRange(kLineTool);
  EXPECT_EQ(TakeLog(), (Log{"33001 command"}));
  EXPECT_EQ(m_pView->GetCurrentEditCommand(), kLineTool);
  EXPECT_EQ(m_pView->m_sEditName, "Line");
  EXPECT_EQ(m_pView->m_sEditPrompt, "Pick the start");

  // With the name cleared, giving the same command again shows that the view asks the tool for its
  // name anew, and the log shows that the current tool is not left and entered again.
  m_pView->m_sEditName.Empty();
  m_pView->OnCommandRange(kLineTool);
  EXPECT_EQ(TakeLog(), (Log{"33001 command"}));
  EXPECT_EQ(m_pView->m_sEditName, "Line");

  m_pView->OnCommandRange(kCircleTool);
  // The old tool must be left before the new one starts; the log checks the order as well as the
  // calls.
  EXPECT_EQ(TakeLog(), (Log{"33001 exit", "33002 command"}));
  m_pView->OnCommandRange(kPlainCommand);
  m_pView->OnCommandRange(40000);
  EXPECT_EQ(TakeLog(), (Log{"33003 command"}));
  // Neither a plain command nor a number without a module displaces the current edit tool.
  EXPECT_EQ(m_pView->GetCurrentEditCommand(), kCircleTool);

  struct Case {
    UINT nID;
    int nEnabled;
    int nCheck;
    bool bModuleDecides;
  };
  // A number without a module is disabled. For edit tools the view sets the check mark by itself,
  // 1 for the current one and 0 for the other, and the module is not asked; the plain command is
  // passed to its module, which logs one entry.
  const Case cases[] = {
      {40000, 0, 0, false}, {kCircleTool, -1, 1, false}, {kLineTool, -1, 0, false}, {kPlainCommand, -1, -1, true}};
  for (const Case& c : cases) {
    const CStateCmdUI state = Update(c.nID);
    EXPECT_EQ(state.m_nEnabled, c.nEnabled) << c.nID;
    EXPECT_EQ(state.m_nCheck, c.nCheck) << c.nID;
    EXPECT_EQ(TakeLog().size(), c.bModuleDecides ? 1u : 0u) << c.nID;
  }
}

TEST_F(ViewTest, MouseAndKeysGoToTheCurrentTool) {
  m_pView->OnRButtonDown(0, CPoint(5, 5));
  // With no tool current the view opens the context menu itself. The line tool later logs the
  // right click and the menu still opens, giving 2; the circle tool keeps the count there.
  EXPECT_EQ(m_pView->m_nContextMenus, 1);

  m_pView->OnCommandRange(kLineTool);
  TakeLog();
  m_pView->OnLButtonDown(0, CPoint(10, 10));
  m_pView->OnLButtonDblClk(0, CPoint(10, 10));
  m_pView->OnRButtonDown(0, CPoint(10, 10));
  EXPECT_EQ(m_pView->m_nContextMenus, 2);
  EXPECT_EQ(TakeLog(), (Log{"33001 click", "33001 dblclick", "33001 right"}));

  m_pView->OnCommandRange(kCircleTool);
  TakeLog();
  m_pView->OnRButtonDown(0, CPoint(10, 10));
  EXPECT_EQ(m_pView->m_nContextMenus, 2);

  // A key the tool uses is not a zoom key; one it declines is.
  const LONG nWidth = m_pView->GetZoom()->DPtoLP(100);
  m_pView->OnChar('Q', 1, 0);
  EXPECT_EQ(m_pView->GetZoom()->DPtoLP(100), nWidth);
  m_pView->OnChar('+', 1, 0);
  // DPtoLP(100) is the board width covered by 100 pixels, so a smaller value means the view has
  // zoomed in.
  EXPECT_LT(m_pView->GetZoom()->DPtoLP(100), nWidth);
}

TEST_F(ViewTest, ZoomInputsActOnlyWhileZoomIsEnabled) {
  for (BOOL bEnabled : {FALSE, TRUE}) {
    m_pView->EnableZoom(bEnabled);
    // Back to the same start in both passes, so that the width compared below reflects just the
    // three inputs that follow.
    m_pView->ZoomHome();
    const LONG nWidth = m_pView->GetZoom()->DPtoLP(100);
    m_pView->OnChar('+', 1, 0);
    m_pView->OnMouseWheel(0, 120, CPoint(50, 50));
    m_pView->OnKeyDown('+', 1, 0);
    const LONG nAfter = m_pView->GetZoom()->DPtoLP(100);
    EXPECT_EQ(nAfter < nWidth, bEnabled == TRUE) << bEnabled;
  }
}

TEST_F(ViewTest, MouseMovesReportUserCoordinatesOncePerPoint) {
  m_manager.GetGraphicData()->SetOrigin(POINT{1000, 2000});
  m_pView->SetAbsUserXY(1);
  const POINT pt = ScreenOf(POINT{1500, 2500});
  m_pView->OnMouseMove(0, CPoint(pt));
  m_pView->OnMouseMove(0, CPoint(pt));
  m_pView->SetAbsUserXY(0);
  ASSERT_EQ(m_pView->m_statusXY.size(), 1u);
  // Converting to pixels rounds, so the expected position is worked back from the pixel instead of
  // taken as 1500, 2500. The user coordinates are that world point less the origin of 1000, 2000.
  POINT ptWorld = pt;
  m_pView->GetZoom()->DPtoLP(&ptWorld);
  EXPECT_EQ(m_pView->m_statusXY[0].x, ptWorld.x - 1000);
  EXPECT_EQ(m_pView->m_statusXY[0].y, ptWorld.y - 2000);
}

TEST_F(ViewTest, WhileAWorkerRunsTheViewShowsItsLastPictureAndRoutesNothing) {
  shtest::AddPadLayer(m_manager.GetGraphicData(), POINT{100000, 100000}, 40000, RGB(255, 0, 0));
  m_pView->ZoomHome();
  const POINT pad = ScreenOf(POINT{100000, 100000});
  // This paint also produces the picture the view has to fall back on once the worker is running.
  const COLORREF crBefore = PaintedPixel(pad.x, pad.y);
  EXPECT_EQ(crBefore, RGB(255, 0, 0));

  m_pView->OnCommandRange(kLineTool);
  TakeLog();
  // Raising the flag by hand stands for a running worker, without a thread whose timing the test
  // would depend on.
  ASSERT_TRUE(CWorkerBusy::TryRaise());
  // A green pad over the red one changes the board behind the view. If painting still read the
  // board, the pixel would differ from crBefore.
  shtest::AddPadLayer(m_manager.GetGraphicData(), POINT{100000, 100000}, 40000, RGB(0, 255, 0));
  EXPECT_EQ(PaintedPixel(pad.x, pad.y), crBefore);

  const LONG nWidth = m_pView->GetZoom()->DPtoLP(100);
  m_pView->OnCommandRange(kPlainCommand);
  m_pView->OnLButtonDown(0, CPoint(10, 10));
  m_pView->OnMouseMove(0, CPoint(12, 10));
  m_pView->OnChar('+', 1, 0);
  m_pView->OnZoomHome();
  // None of the inputs may reach a module or move the zoom, because a tool could otherwise change
  // the board under the worker.
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(m_pView->GetZoom()->DPtoLP(100), nWidth);
  EXPECT_EQ(Update(kPlainCommand).m_nEnabled, 0);
  // Escape is the one input here that still has an effect: it sets the stop request. The request
  // is cleared again afterwards so it does not outlast this check.
  m_pView->OnKeyDown(VK_ESCAPE, 1, 0);
  EXPECT_TRUE(m_pView->IsStopDoing());
  m_pView->StopDoing(FALSE);

  CWorkerBusy::Lower();
  // Once the flag is down the board is read again, and the green pad added meanwhile shows.
  EXPECT_NE(PaintedPixel(pad.x, pad.y), crBefore);
}

TEST_F(ViewTest, MirrorCommandsWalkTheFourModes) {
  struct Step {
    bool bMirrorX;
    UINT nMode;
    int nCheckX;
    int nCheckY;
  };
  // The mode is not a bit mask: 1 is X alone, 2 is both and 3 is Y alone. From 0, the commands X,
  // Y, X, Y give 1, 2, 3 and 0, so X is checked in modes 1 and 2, and Y in modes 2 and 3.
  const Step steps[] = {{true, 1, 1, 0}, {false, 2, 1, 1}, {true, 3, 0, 1}, {false, 0, 0, 0}};
  for (const Step& step : steps) {
    if (step.bMirrorX) {
      m_pView->OnDrawMirrorX();
    } else {
      m_pView->OnDrawMirrorY();
    }
    EXPECT_EQ(m_pView->GetZoom()->GetMirrorMode(), step.nMode);
    CStateCmdUI checkX;
    m_pView->OnUpdateDrawMirrorX(&checkX);
    CStateCmdUI checkY;
    m_pView->OnUpdateDrawMirrorY(&checkY);
    EXPECT_EQ(checkX.m_nCheck, step.nCheckX) << step.nMode;
    EXPECT_EQ(checkY.m_nCheck, step.nCheckY) << step.nMode;
  }
}

TEST(ViewPreview, ZoomHomeTellsThePreviewTheBoardUnlessANetIsBrowsed) {
  // Keeps a copy of each rectangle it is told, whole board and visible part apart, so the calls
  // can be counted after the pointers are no longer valid.
  struct CPreview : IPreviewWnd {
    std::vector<CRect> m_all;
    std::vector<CRect> m_cur;
    void ViewLocateAll(RECT* pBoard) override { m_all.emplace_back(*pBoard); }
    void ViewLocateCur(RECT* pVisible) override { m_cur.emplace_back(*pVisible); }
    void ViewFeatures(CPtrArray*, ILayer*) override {}
    IDraw* GetDraw() override { return nullptr; }
    void Invalidate() override {}
  } preview;
  struct CPreviewView : CTestView {
    using CTestView::CTestView;
    IPreviewWnd* m_pPreview = nullptr;
    IPreviewWnd* GetPreviewWnd() override { return m_pPreview; }
  };
  CSystemManager manager(GetICreateGraphicObj());
  shtest::AddPadLayer(manager.GetGraphicData(), POINT{100000, 100000}, 40000, RGB(255, 0, 0));
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160), nullptr, 0));
  auto* pView = new CPreviewView(&manager);
  pView->m_sViewName = "ViewPreview";
  pView->m_pPreview = &preview;
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 160), &frame, 1));

  // Creating the view may already have told the preview something; the counts below start from
  // here.
  preview.m_all.clear();
  preview.m_cur.clear();
  pView->ZoomHome();
  ASSERT_EQ(preview.m_all.size(), 1u);
  EXPECT_TRUE(preview.m_all[0].PtInRect(CPoint(100000, 100000)));
  EXPECT_EQ(preview.m_cur.size(), 1u);
  pView->GetDraw()->SetBrowseNetMode(1);
  pView->ZoomHome();
  pView->PanLeft();
  // While a net is browsed, ZoomHome and PanLeft report just the visible part. The board count
  // stays at 1 and the other goes from 1 to 3.
  EXPECT_EQ(preview.m_all.size(), 1u);
  EXPECT_EQ(preview.m_cur.size(), 3u);
  pView->GetDraw()->SetBrowseNetMode(0);
  pView->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "ViewPreview_Draws");
}

TEST_F(ViewTest, FocusMarkerBlinksFortySecondsAndEndsErased) {
  POINT pt = {50000, 60000};
  // No point has been set yet, so the call fails; the blinking flag may be left out by passing
  // null.
  EXPECT_FALSE(m_pView->GetFocusPoint(&pt, nullptr));
  struct Case {
    int nTicksBeforeRepaint;  // -1: no repaint
    int nTicksToStop;
  };
  // Odd ticks draw the marker, even ones erase it; the blink stops at the first tick from the
  // 80th on that finds it erased. A repaint erases it too.
  const Case cases[] = {{-1, 81}, {79, 80}};
  for (const Case& c : cases) {
    m_pView->MoveToXY(&pt);
    int nTicks = 0;
    BOOL bBlinking = TRUE;
    // The limit of 200 turns a blink that does not end into a failed count instead of an endless
    // loop.
    while (bBlinking && nTicks < 200) {
      if (nTicks == c.nTicksBeforeRepaint) PaintedPixel(0, 0);
      // The timer handler is called directly, so the test does not wait the forty seconds.
      m_pView->OnTimer(100);
      ++nTicks;
      POINT ptFocus;
      // The focus point stays available after the last tick; just the blinking flag turns off.
      ASSERT_TRUE(m_pView->GetFocusPoint(&ptFocus, &bBlinking));
      EXPECT_EQ(ptFocus.x, 50000);
    }
    EXPECT_EQ(nTicks, c.nTicksToStop);
  }
}

TEST_F(ViewTest, TitleDropsTheDocumentExtension) {
  CDocument doc;
  struct CDocView : CTestView {
    using CTestView::CTestView;
    CDocument* m_pDoc = nullptr;
    CDocument* GetParentDocument() override { return m_pDoc; }
  };
  auto* pView = new CDocView(&m_manager);
  pView->m_sViewName = "ViewTitle";
  pView->m_pDoc = &doc;
  ASSERT_TRUE(pView->Create(nullptr, "", 0, CRect(0, 0, 50, 50), &m_frame, 2));
  // Known extensions are cut whatever their case, so "board.VEX" becomes "board". An unknown one
  // such as ".txt" stays, and so does "vex", which has no dot. The document keeps the full title
  // in each case.
  const char* cases[][2] = {{"board.VEX", "board"}, {"panel.vgt", "panel"}, {"notes.txt", "notes.txt"}, {"vex", "vex"}};
  for (const auto& c : cases) {
    CString sTitle = c[0];
    pView->SetTitle(sTitle);
    EXPECT_EQ(doc.GetTitle(), c[0]);
    EXPECT_EQ(pView->GetTitle(), c[1]);
  }
  pView->DestroyWindow();
  std::filesystem::remove(SettingFolder() / "ViewTitle_Draws");
}

// The message shown for a settings file that opened but could not be read: "Fail to open file!"
// and, on its second line, the file, the record and the byte where the read stopped.
void ExpectUnreadShown(const std::filesystem::path& file, const char* pszWhere) {
  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_FALSE(shown.empty());
  const std::string sText = static_cast<const char*>(shown.back().sText);
  // rfind with position 0 can match just at the start, so a result of 0 means the text begins with
  // the expected words. The byte number is not fixed here and only its label is looked for.
  EXPECT_EQ(sText.rfind("Fail to open file!\n" + file.string() + pszWhere, 0), 0u) << sText;
  EXPECT_NE(sText.find(", byte "), std::string::npos) << sText;
}

TEST_F(ViewTest, DrawSettingsAreStoredWholeAndAFileWithAnotherHeaderOrCutIsNotRead) {
  m_pView->m_sViewName = "ViewTestDraws";
  const std::filesystem::path dir = SettingFolder();
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "ViewTestDraws_Draws";
  IDraw* pDraw = m_pView->GetDraw();
  HKEY hKey = IReg::GetRegStoreKey(m_pView->GetKeyPath());
  ASSERT_NE(hKey, nullptr);

  pDraw->SetDrillColorMode(1);
  m_pView->SaveEnvionment(hKey);
  ASSERT_TRUE(std::filesystem::exists(file));
  // No temporary is left beside the file; its lock may stay.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path() == dir / "ViewTestDraws_Draws.lock") continue;
    // The dot at the end matters: the settings file itself has none after its name, so this
    // matches just the files written beside it under a longer name.
    EXPECT_EQ(entry.path().string().find("ViewTestDraws_Draws."), std::string::npos) << entry.path();
  }
  // The value is changed after the save, so reading 1 back proves that it came from the file.
  pDraw->SetDrillColorMode(0);
  m_pView->LoadEnvionment(hKey);
  EXPECT_EQ(pDraw->GetDrillColorMode(), 1);

  {
    CFile out;
    ASSERT_TRUE(out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite));
    // Declared after the file and so destroyed first: the archive writes out its buffer while the
    // file is still open, and the file is closed by the time the view reads it.
    CArchive ar(&out, CArchive::store);
    ar << CString("Another Draw information");
    ar << 12345;
  }
  pDraw->SetDrillColorMode(0);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pView->LoadEnvionment(hKey);
  EXPECT_EQ(pDraw->GetDrillColorMode(), 0);
  ExpectUnreadShown(file, ", byte ");

  // A file cut short after its header leaves the engine as it was.
  pDraw->SetDrillColorMode(1);
  pDraw->SetInverseShow(TRUE);
  m_pView->SaveEnvionment(hKey);
  // Two thirds keep the header and the first records, so the read gets past the header check and
  // stops inside the record the message names.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  // Both values now differ from the stored ones. A load that applied what it had read before the
  // cut would show up as 1 and TRUE.
  pDraw->SetDrillColorMode(0);
  pDraw->SetInverseShow(FALSE);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pView->LoadEnvionment(hKey);
  EXPECT_EQ(pDraw->GetDrillColorMode(), 0);
  EXPECT_FALSE(pDraw->GetInverseShow());
  ExpectUnreadShown(file, " / test options");

  RegCloseKey(hKey);
}

// View settings that cannot be saved where they live (a full disk, a folder in the file's place,
// a lock that cannot be had) are named once a session for each file; the file stays where it was, and a save that works
// again keeps the value for the next session.
TEST_F(ViewTest, ViewSettingsThatCannotBeSavedAreNamedOnceForEachFile) {
  const std::filesystem::path dir = SettingFolder();
  std::filesystem::create_directories(dir);
  IDraw* pDraw = m_pView->GetDraw();
  HKEY hKey = IReg::GetRegStoreKey(m_pView->GetKeyPath());
  ASSERT_NE(hKey, nullptr);
  // Checks the start of the last message alone, as the reason after the semicolon differs from
  // case to case.
  const auto expectNamed = [](const std::filesystem::path& file) {
    const auto shown = vx::test::Prompts().GetShown();
    ASSERT_FALSE(shown.empty());
    const std::string sText = static_cast<const char*>(shown.back().sText);
    EXPECT_EQ(sText.rfind("The view settings cannot be saved in " + file.string() + ";", 0), 0u) << sText;
  };

  m_pView->m_sViewName = "ViewTestDiskFull";
  const std::filesystem::path full = dir / "ViewTestDiskFull_Draws";
  std::filesystem::remove(full);
  pDraw->SetBackupTpSignSize(33);
  {
    // Writes fail for as long as this object lives; the closing brace gives the disk back for the
    // save that must succeed.
    vx::test::CDiskFull diskFull;
    vx::test::Prompts().ExpectMessage(IDOK);
    m_pView->SaveEnvionment(hKey);
    expectNamed(full);
    const size_t nShown = vx::test::Prompts().GetShown().size();
    m_pView->SaveEnvionment(hKey);
    // The second failed save for the same file adds no message, so the number shown stays the
    // same.
    EXPECT_EQ(vx::test::Prompts().GetShown().size(), nShown);
  }
  // The failed attempts must not leave an empty or partial file, which the next session would try
  // to read.
  EXPECT_FALSE(std::filesystem::exists(full));
  m_pView->SaveEnvionment(hKey);
  // The engine gets another value before the load, so the 33 checked next can come just from the
  // file written after the disk had room again.
  pDraw->SetBackupTpSignSize(20);
  m_pView->LoadEnvionment(hKey);
  EXPECT_EQ(pDraw->GetBackupTpSignSize(), 33);
  std::filesystem::remove(full);

  m_pView->m_sViewName = "ViewTestTaken";
  const std::filesystem::path taken = dir / "ViewTestTaken_Draws";
  // A folder stands where the file belongs. The save must neither replace it nor put anything into
  // it; the plain remove below works just on an empty folder.
  std::filesystem::create_directories(taken);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pView->SaveEnvionment(hKey);
  expectNamed(taken);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  std::filesystem::remove(taken);

  // A file whose lock cannot be had is not written without it; the lock file is named, and why.
  m_pView->m_sViewName = "ViewTestLockFolder";
  const std::filesystem::path locked = dir / "ViewTestLockFolder_Draws";
  const std::filesystem::path lock = locked.string() + ".lock";
  // A folder under the lock's name cannot be locked as a file. The save then has to give up
  // instead of writing unprotected, so no settings file may appear.
  std::filesystem::create_directories(lock);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pView->SaveEnvionment(hKey);
  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(std::string(static_cast<const char*>(shown.back().sText)),
            "The view settings cannot be saved in " + locked.string() + ": " + lock.string() +
                " (it is a folder). Changes made to them are kept while the view is open and saved at the next "
                "chance.");
  EXPECT_FALSE(std::filesystem::exists(locked));
  std::filesystem::remove(lock);
  RegCloseKey(hKey);
}

// A stored length the view cannot draw (a negative nail width, a map line width of the whole
// integer range, a negative grid step) is read back as the engine's default, and a message names
// each one; the good ones are kept.
TEST_F(ViewTest, StoredLengthsTheViewCannotUseAreReadBackAsTheDefaultsAndNamed) {
  m_pView->m_sViewName = "ViewTestLengths";
  std::filesystem::create_directories(SettingFolder());
  IDraw* pDraw = m_pView->GetDraw();
  HKEY hKey = IReg::GetRegStoreKey(m_pView->GetKeyPath());
  ASSERT_NE(hKey, nullptr);
  // The defaults are read from the engine before anything is changed, so the test does not depend
  // on their values.
  const int nMapDefault = pDraw->GetLineWidth(0);
  const int nNailDefault = pDraw->GetLineWidth(2);
  const int nGridDefault = pDraw->GetGridStep();
  pDraw->SetLineWidth(0, std::numeric_limits<int>::max());
  pDraw->SetLineWidth(1, 700);
  pDraw->SetLineWidth(2, -5);
  pDraw->SetGridStep(-100);
  m_pView->SaveEnvionment(hKey);
  // Moves the valid width away from 700, so that finding 700 again shows it was read. The bad
  // values are still in the engine here, so the load has to put the defaults in and not merely
  // skip those fields.
  pDraw->SetLineWidth(1, 0);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_pView->LoadEnvionment(hKey);
  EXPECT_EQ(pDraw->GetLineWidth(0), nMapDefault);
  EXPECT_EQ(pDraw->GetLineWidth(1), 700);
  EXPECT_EQ(pDraw->GetLineWidth(2), nNailDefault);
  EXPECT_EQ(pDraw->GetGridStep(), nGridDefault);
  const auto& shown = vx::test::Prompts().GetShown();
  ASSERT_FALSE(shown.empty());
  const std::string sText = static_cast<const char*>(shown.back().sText);
  // Width 0 is the map line and width 2 the nail shape; the good width 1 must be absent from this
  // list, which ends with the grid step.
  EXPECT_NE(sText.find("these are back at their defaults: map line width, nail shape width, cursor snap grid step."),
            std::string::npos)
      << sText;
  RegCloseKey(hKey);
  std::filesystem::remove(SettingFolder() / "ViewTestLengths_Draws");
}

// The settings of views of their own, each read from its file as the view is made.
class ViewSettingsTest : public ViewTest {
protected:
  void TearDown() override {
    // Views a failed test left open are closed before their files are removed, because a close may
    // write them again. The base class then takes away the frame and the manager these views
    // depend on.
    for (CTestView* pView : m_views)
      if (pView->m_hWnd != nullptr) pView->DestroyWindow();
    for (const std::string& sName : m_names) std::filesystem::remove(File(sName.c_str()));
    ViewTest::TearDown();
  }
  // Opens a view on the fixture's manager unless another host is given. The name is set before
  // Create because the settings are read there, and both name and view are noted for the cleanup.
  CTestView* Open(const char* pszName, CSystemManager* pHost = nullptr) {
    auto* pView = new CTestView(pHost != nullptr ? pHost : &m_manager);
    pView->m_sViewName = pszName;
    m_names.insert(pszName);
    EXPECT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 80), &m_frame, 2));
    m_views.push_back(pView);
    return pView;
  }
  void Close(CTestView* pView) {
    pView->DestroyWindow();
    // The pointer is taken off the list at once, so TearDown does not look at a view that has been
    // closed.
    std::erase(m_views, pView);
  }
  // SendMessage returns after the handler has run, so whatever the idle moment saves or reports is
  // complete when this call ends.
  static void Idle(CTestView* pView) { pView->SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
  static std::filesystem::path File(const char* pszName) { return SettingFolder() / (std::string(pszName) + "_Draws"); }
  static std::string LastShown() {
    const auto shown = vx::test::Prompts().GetShown();
    return shown.empty() ? std::string() : std::string(static_cast<const char*>(shown.back().sText));
  }
  // The backup sign size the file of pszName gives a new view.
  int SignSizeKept(const char* pszName) {
    // Opens a second view under the same name, whose value must come from the file, and closes it
    // without a change. It can run while the first view is still open.
    CTestView* pView = Open(pszName);
    const int nSize = pView->GetDraw()->GetBackupTpSignSize();
    Close(pView);
    return nSize;
  }

  std::vector<CTestView*> m_views;
  std::set<std::string> m_names;
};

// A run that changes nothing writes nothing; a change is kept at the next idle moment, before the
// view closes; where it cannot be kept it is told then, once, and the close that still cannot
// keep it says it is lost.
TEST_F(ViewSettingsTest, AChangeIsKeptWhenMadeAndItsLossToldThenOnce) {
  std::filesystem::create_directories(SettingFolder());
  CTestView* pView = Open("ViewSettingsUnchanged");
  Idle(pView);
  Close(pView);
  EXPECT_FALSE(std::filesystem::exists(File("ViewSettingsUnchanged"))) << "nothing changed, nothing written";

  pView = Open("ViewSettingsKept");
  pView->GetDraw()->SetBackupTpSignSize(33);
  Idle(pView);
  EXPECT_TRUE(std::filesystem::exists(File("ViewSettingsKept"))) << "kept when changed, not at the close";
  EXPECT_EQ(SignSizeKept("ViewSettingsKept"), 33);
  Close(pView);

  pView = Open("ViewSettingsReadOnly");
  {
    vx::test::CDiskFull readOnly;
    // With nothing changed, this idle moment attempts no save, so no message is queued for it even
    // though writing would fail.
    Idle(pView);
    pView->GetDraw()->SetBackupTpSignSize(33);
    vx::test::Prompts().ExpectMessage(IDOK);
    Idle(pView);
    EXPECT_EQ(LastShown().rfind("The view settings cannot be saved in " + File("ViewSettingsReadOnly").string(), 0), 0u)
        << LastShown();
    // A further change to the same file fails again, but the loss was already told, so no answer
    // is scripted. The next message is the one at the close.
    pView->GetDraw()->SetBackupTpSignSize(34);
    Idle(pView);
    vx::test::Prompts().ExpectMessage(IDOK);
    Close(pView);
    EXPECT_EQ(LastShown(), "The view settings could not be saved in " + File("ViewSettingsReadOnly").string() +
                               " before the view closed: " + File("ViewSettingsReadOnly").string() +
                               " (it cannot be written). The changes made to them are lost.");
  }
  EXPECT_FALSE(std::filesystem::exists(File("ViewSettingsReadOnly")));
}

// A change made while another program holds the file's lock is told and saved as soon as the
// lock is let go, with no further change; after the first wait, a change only tries the lock and
// leaves no thread waiting for it. A change still unsaved when the view closes, the lock held all
// the while, is told lost, naming the lock file.
TEST_F(ViewSettingsTest, AChangeMadeWhileTheLockIsHeldIsSavedOnceItIsLetGoOrToldLost) {
  std::filesystem::create_directories(SettingFolder());
  const std::string sFile = File("ViewSettingsHeld").string();
  // Linux lists one entry for each thread of the process in this folder, so counting them shows
  // whether a save left a thread waiting.
  const auto threads = [] {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks));
  };
  CTestView* pView = Open("ViewSettingsHeld");
  {
    const CFileLock holder(sFile.c_str(), 0);
    ASSERT_TRUE(holder.IsHeld());
    pView->GetDraw()->SetBackupTpSignSize(33);
    vx::test::Prompts().ExpectMessage(IDOK);
    Idle(pView);
    EXPECT_EQ(
        LastShown().rfind(
            "The view settings cannot be saved in " + sFile + " now: its lock file " + sFile + ".lock is held by ", 0),
        0u)
        << LastShown();
    // Counted after the first failed save, so that a thread which its wait may have left is part
    // of the number compared against.
    const auto nThreads = threads();
    pView->GetDraw()->SetBackupTpSignSize(34);
    Idle(pView);
    EXPECT_EQ(threads(), nThreads) << "only tried, no thread left waiting";
    EXPECT_FALSE(std::filesystem::exists(sFile));
  }
  // The lock was let go at the brace above. The messages have to be pumped because the view saves
  // from its own message handling, and the time limit keeps a save that never comes from hanging
  // the test.
  EXPECT_TRUE(AfxPumpMessagesUntil([&sFile] { return std::filesystem::exists(sFile); }, vx::test::kHangGuardMs));
  // 34 and not 33: the save made later writes the settings as they are then, not as they were when
  // the first attempt failed.
  EXPECT_EQ(SignSizeKept("ViewSettingsHeld"), 34);

  pView->GetDraw()->SetBackupTpSignSize(35);
  {
    const CFileLock holder(sFile.c_str(), 0);
    ASSERT_TRUE(holder.IsHeld());
    // The idle moment finds the lock held and keeps the change pending; the message is expected
    // from the close that follows.
    Idle(pView);
    vx::test::Prompts().ExpectMessage(IDOK);
    Close(pView);
    EXPECT_EQ(LastShown().rfind("The view settings could not be saved in " + sFile +
                                    " before the view closed: its "
                                    "lock file " +
                                    sFile + ".lock is still held by ",
                                0),
              0u)
        << LastShown();
  }
  // The change to 35 was told lost, so the file must still hold the value saved before.
  EXPECT_EQ(SignSizeKept("ViewSettingsHeld"), 34);
  // TearDown removes the settings files of this fixture's views but not their locks.
  std::filesystem::remove(sFile + ".lock");
}

// A change that a folder standing at the lock file's name keeps out is saved, with no further
// change, once the user removes the folder.
TEST_F(ViewSettingsTest, AChangeKeptOutByAFolderAtTheLockIsSavedOnceItIsRemoved) {
  std::filesystem::create_directories(SettingFolder());
  const std::filesystem::path file = File("ViewSettingsLockFolder");
  const std::filesystem::path lock = file.string() + ".lock";
  // A lock left by an earlier run, as a file or a folder, would make creating the folder fail or
  // hide the case.
  std::filesystem::remove_all(lock);
  std::filesystem::create_directory(lock);
  CTestView* pView = Open("ViewSettingsLockFolder");
  pView->GetDraw()->SetBackupTpSignSize(36);
  vx::test::Prompts().ExpectMessage(IDOK);
  Idle(pView);
  EXPECT_EQ(LastShown().rfind("The view settings cannot be saved in " + file.string() + ": " + lock.string(), 0), 0u)
      << LastShown();
  std::filesystem::remove(lock);
  // No setting changes after the folder is removed; pumping messages is all that happens, so the
  // view itself has to try again.
  EXPECT_TRUE(AfxPumpMessagesUntil([&file] { return std::filesystem::exists(file); }, vx::test::kHangGuardMs));
  EXPECT_EQ(SignSizeKept("ViewSettingsLockFolder"), 36);
  std::filesystem::remove(lock);
}

// A settings file that cannot be read is named as the view opens and left as it is, also when a
// setting changes and when the view closes; the view uses its defaults.
TEST_F(ViewSettingsTest, AnUnreadableSettingsFileIsNamedAtTheStartAndLeftAsItIs) {
  const std::filesystem::path dir = SettingFolder();
  std::filesystem::create_directories(dir);
  const int nDefault = m_pView->GetDraw()->GetBackupTpSignSize();
  struct Case {
    const char* pszName;
    const char* pszWhy;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Each entry makes one kind of unreadable file and gives the reason the message must state. The
  // loop is a link whose target is its own name, so following it leads back to itself.
  const Case cases[] = {
      {"ViewSettingsDangling", "it is a symbolic link to a file that does not exist",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.string() + ".gone", file); }},
      {"ViewSettingsLoop", "it is a loop of symbolic links",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); }},
      {"ViewSettingsFolder", "it is not a regular file",
       [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
      {"ViewSettingsDenied", "there is no permission to read it",
       [](const std::filesystem::path& file) {
         std::ofstream(file) << "settings of another user";
         std::filesystem::permissions(file, std::filesystem::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::filesystem::path file = File(c.pszName);
    std::filesystem::remove_all(file);
    c.make(file);
    // symlink_status looks at the link and not at its target, which is needed for the dangling
    // link and the loop, where there is no target to look at.
    const auto before = std::filesystem::symlink_status(file);
    // Read as another user: root reads every file, another user not one of mode 000. Only this
    // thread's file accesses change hands.
    const bool bRoot = ::geteuid() == 0;
    // Leaving file system user 0 also takes away this thread's right to pass over file
    // permissions, so the file of mode 000 is refused. The user is put back right after Open,
    // before the checks and the cleanup touch the files.
    if (bRoot) ::setfsuid(65534);
    vx::test::Prompts().ExpectMessage(IDOK);
    CTestView* pView = Open(c.pszName);
    if (bRoot) ::setfsuid(0);
    EXPECT_EQ(LastShown(), "The view settings file " + file.string() + " cannot be read (" + c.pszWhy +
                               "). The view starts with its default settings and the file is left as it is: "
                               "settings changed now are not kept in it.");
    EXPECT_EQ(pView->GetDraw()->GetBackupTpSignSize(), nDefault);
    pView->GetDraw()->SetBackupTpSignSize(33);
    // Neither the change nor the close has a message scripted: the opening message already said
    // that changes are not kept.
    Idle(pView);
    Close(pView);
    const auto after = std::filesystem::symlink_status(file);
    // Type and permissions are compared because a save that replaced the entry would turn a link
    // or folder into a regular file, or give the closed file new permissions.
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    std::filesystem::remove_all(file);
  }
}

// With a settings store that cannot be read or written, the draw settings are still read and
// kept in their own file, and the loss of the values the store keeps is told when they change.
TEST_F(ViewSettingsTest, ABrokenSettingsStoreKeepsTheDrawSettingsAndNamesTheLossOfTheRest) {
  std::filesystem::create_directories(SettingFolder());
  // Stores 33 while the settings store still works, so the later view has something to read from
  // the draw settings file.
  CTestView* pView = Open("ViewSettingsNoStore");
  pView->GetDraw()->SetBackupTpSignSize(33);
  Close(pView);
  const char* pszStore = std::getenv("VEXA_REGISTRY");
  // Copied, because the pointer from getenv may no longer be valid once the variable is set anew.
  const std::string sStore = pszStore != nullptr ? pszStore : "";
  const std::filesystem::path broken = SettingFolder().parent_path() / "ViewSettingsStoreFolder";
  // A folder at the store's path can be neither read nor written as a file, which breaks the store
  // without touching the real one.
  std::filesystem::create_directories(broken);
  ::setenv("VEXA_REGISTRY", broken.c_str(), 1);
  pView = Open("ViewSettingsNoStore");
  EXPECT_EQ(pView->GetDraw()->GetBackupTpSignSize(), 33);
  pView->GetDraw()->SetBackupTpSignSize(34);
  // Of the two changes, the sign size goes to the draw settings file and the background colour to
  // the store. Just the second is lost, and the message names the store's path.
  pView->SetBkColor(RGB(1, 2, 3));
  vx::test::Prompts().ExpectMessage(IDOK);
  Idle(pView);
  EXPECT_EQ(LastShown(), "The settings file " + broken.string() +
                             " cannot be written (it is not a regular file): settings changed now are lost when the "
                             "program ends.");
  Close(pView);
  EXPECT_EQ(SignSizeKept("ViewSettingsNoStore"), 34);
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  std::filesystem::remove_all(broken);
}

namespace {

// What the key holds for the value; nothing when it is missing.
std::optional<DWORD> StoredValue(const char* pszKey, const char* pszName) {
  HKEY hKey = IReg::GetRegLoadKey(pszKey);
  DWORD nValue = 0;
  // Keeps a missing value apart from a stored 0: both would leave nValue at 0, so the result of
  // the load decides. A key that cannot be opened counts as missing.
  const BOOL bFound = hKey != nullptr && IReg::RegLoadDWord(hKey, pszName, nValue);
  if (hKey != nullptr) RegCloseKey(hKey);
  return bFound ? std::optional<DWORD>(nValue) : std::nullopt;
}

void ForgetValues(const char* pszKey, std::initializer_list<const char*> names) {
  HKEY hKey = IReg::GetRegStoreKey(pszKey);
  ASSERT_NE(hKey, nullptr);
  // The result is ignored on purpose of the loop's use: deleting a value that is not there leaves
  // the state the caller wants.
  for (const char* pszName : names) RegDeleteValue(hKey, pszName);
  RegCloseKey(hKey);
}

}  // namespace

// Two programs on one settings store, each with its host and a view of one name: each stores what
// it changes when it changes it, and nothing it left as it was, in the store and in the view's draw
// settings file, so that both changes stay whichever program ends last.
TEST_F(ViewSettingsTest, TwoProgramsOnOneStoreKeepEachOthersChanges) {
  constexpr char kUnitKey[] = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";
  std::filesystem::create_directories(SettingFolder());
  const CString sViewKey = m_pView->GetKeyPath();
  // Both orders are run because a program that wrote all its settings at its end would destroy the
  // other's change just when it ends last.
  for (const bool bUnitsEndFirst : {true, false}) {
    SCOPED_TRACE(bUnitsEndFirst ? "the program that chose the unit ends first" : "it ends last");
    ForgetValues(kUnitKey, {"nUnit"});
    ForgetValues(sViewKey, {"m_crBkColor"});
    std::filesystem::remove(File("TwoPrograms"));
    // Held by pointer so that each host can be ended at a chosen moment, as a program would be.
    auto pUnits = std::make_unique<CSystemManager>(GetICreateGraphicObj());
    auto pColours = std::make_unique<CSystemManager>(GetICreateGraphicObj());
    pUnits->OnInitialUpdate();
    pColours->OnInitialUpdate();
    CTestView* pUnitsView = Open("TwoPrograms", pUnits.get());
    // Both views are open before either changes anything, so each still holds the other's old
    // values. Writing back all it holds would undo the other program's change.
    CTestView* pColoursView = Open("TwoPrograms", pColours.get());
    const COLORREF crDefault = pUnitsView->GetBkColor();
    const COLORREF crPartDefault = pUnitsView->GetDraw()->GetPartColor();
    pUnits->GetUnitInfo()->SetUnit(UNIT_MM);
    pUnitsView->GetDraw()->SetBackupTpSignSize(3300);
    Idle(pUnitsView);
    pColoursView->SetBkColor(RGB(1, 2, 3));
    pColoursView->GetDraw()->SetPartColor(RGB(4, 5, 6));
    Idle(pColoursView);
    // The first view is not updated by the other's change: it still has the old colours, and these
    // are what it must not write when it closes.
    EXPECT_EQ(pUnitsView->GetBkColor(), crDefault);
    EXPECT_EQ(pUnitsView->GetDraw()->GetPartColor(), crPartDefault);
    // The view goes first because it was made with a pointer to the host.
    const auto end = [this](std::unique_ptr<CSystemManager>& pHost, CTestView* pView) {
      Close(pView);
      pHost.reset();
    };
    if (bUnitsEndFirst) end(pUnits, pUnitsView);
    end(pColours, pColoursView);
    if (!bUnitsEndFirst) end(pUnits, pUnitsView);
    EXPECT_EQ(StoredValue(kUnitKey, "nUnit"), std::optional<DWORD>(UNIT_MM));
    EXPECT_EQ(StoredValue(sViewKey, "m_crBkColor"), std::optional<DWORD>(RGB(1, 2, 3)));
    // A view opened after both programs have ended reads the shared file, which must hold the size
    // from one and the part colour from the other.
    CTestView* pNext = Open("TwoPrograms");
    EXPECT_EQ(pNext->GetDraw()->GetBackupTpSignSize(), 3300);
    EXPECT_EQ(pNext->GetDraw()->GetPartColor(), RGB(4, 5, 6));
    Close(pNext);
  }
}

// A tool with a cursor of its own.
class CCursorTool : public CRecordingModule {
public:
  CCursorTool(UINT nID, std::vector<std::string>& log, HICON hCursor)
      : CRecordingModule(nID, true, log), m_hCursor(hCursor) {}
  HICON GetHcursor() override { return m_hCursor; }
  HICON m_hCursor;
};

TEST_F(ViewTest, CursorIsTheToolsElseTheViewsOwnUnlessTheMarkerLeavesItToTheSystem) {
  constexpr UINT kCursorTool = 33010;
  const HCURSOR hToolCursor = ::LoadCursor(nullptr, IDC_IBEAM);
  const HCURSOR hBefore = ::LoadCursor(nullptr, IDC_ARROW);
  m_pView->AddFunctionModule(new CCursorTool(kCursorTool, m_log, hToolCursor));
  m_pView->OnInitialUpdate();
  const std::filesystem::path marker = std::filesystem::path(ICorekit::GetAppPath().GetString()) / "NoCursor";
  // kUnchanged means the cursor set before the call is still there, kTool that the tool's own is
  // shown, and kViewOwn that it is some other cursor than the stock ones tested.
  enum Shown { kUnchanged, kTool, kViewOwn };
  const struct {
    const char* name;
    bool bMarker;
    UINT nTool;
    UINT nCursorType;
    Shown shown;
  } cases[] = {
      {"no tool, cursor type 0", false, 0, 0, kViewOwn},
      {"no tool, cross-hair", false, 0, 1, kUnchanged},
      {"tool without a cursor", false, kLineTool, 0, kViewOwn},
      {"tool with a cursor", false, kCursorTool, 2, kTool},
      {"marker beside the program", true, kCursorTool, 0, kUnchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is closed at the end of the statement, so the marker exists before the
    // view is asked for a cursor.
    if (c.bMarker) std::ofstream(marker.string()).put('\n');
    m_pView->StateChange(c.nTool);
    m_pView->SetCursorType(c.nCursorType);
    ::SetCursor(hBefore);
    m_pView->OnSetCursor(m_pView, HTCLIENT, WM_MOUSEMOVE);
    const HCURSOR hShown = ::GetCursor();
    // Removed before the checks, so a failing case cannot leave the marker behind for the next
    // case or another test.
    std::filesystem::remove(marker);
    if (c.shown != kViewOwn) {
      EXPECT_EQ(hShown, c.shown == kTool ? hToolCursor : hBefore);
      continue;
    }
    // The framework's own cursor: neither a stock one nor the tool's.
    EXPECT_NE(hShown, nullptr);
    // The view's own cursor has no handle to compare with here, so it is recognised by being set
    // and differing from the arrow, the cross and the I-beam.
    for (const char* pszStock : {IDC_ARROW, IDC_CROSS, IDC_IBEAM}) EXPECT_NE(hShown, ::LoadCursor(nullptr, pszStock));
  }
}

}  // namespace
