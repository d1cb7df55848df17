// The status bar's panes show their text whole in English, simplified and traditional Chinese:
// the X and Y panes a coordinate at either end of the board's range in each unit, the unit pane
// each unit's name, and the command pane the name of each tool of the view. Under Xvfb, the
// window in each language with its panes at their longest.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IVectorFont.h>
#include <stagehand/UnitInfo.h>
#include <strakel/NavigateCommands.h>
#include <ui/BCGPStatusBar.h>
#include <ui/StdIds.h>

#include <QWidget>

#include <climits>
#include <cstdlib>
#include <string>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "ViewerIds.h"
#include "navigate/JumpXYDlg.h"
#include "res/ViewerResource.h"

namespace {

namespace fs = std::filesystem;

const char* const kPaneLanguages[] = {"en", "zh-CN", "zh-TW"};
const char* const kPaneShotNames[] = {"status-bar", "off-board-narrow"};
// The point of the longest note: both ends of the range of a board coordinate in mil.
constexpr char kFarPoint[] = "-21474836.48,-21474836.48";

bool WriteBoard(const fs::path& doc) {
  return vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
    pRoot->GetVectorFont()->Load();
    bktest::BuildSyntheticBoard(pRoot);
  });
}

class StatusPanesTest : public vwtest::ViewerFixture {
protected:
  // Starts the viewer in the language on the board.
  void StartIn(const char* pszLanguage) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    ASSERT_TRUE(Start({"/nologo", m_doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
  }

  CString PaneText(UINT nID) {
    CBCGPStatusBar& bar = Frame()->GetStatusBar();
    return bar.GetPaneText(bar.CommandToIndex(nID));
  }

  // A coordinate at the end of the range in the X and Y panes, in the unit.
  void ShowEnd(UINT nUnit, LONG nEnd) {
    TheSystemManager().GetUnitInfo()->SetUnit(nUnit);
    Frame()->SendMessage(WM_SHOWXY, static_cast<WPARAM>(nEnd), static_cast<LPARAM>(nEnd));
    Settle();
  }

  // Goes to a point off the board through Go to xy, which names it on the status bar; the note.
  CString GoOffBoard() {
    TheSystemManager().GetUnitInfo()->SetUnit(UNIT_MIL);
    Frame()->SendMessage(WM_COMMAND, vwtest::ID_GO_TO_XY);
    Settle();
    auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(vwtest::ID_GO_TO_XY));
    if (pGo == nullptr || pGo->GetDialog() == nullptr) return CString();
    vx::test::CDialogDriver jump(pGo->GetDialog());
    jump.Type(vwtest::IDC_GO_TO_XY_TEXT, kFarPoint);
    jump.Press(IDOK);
    pGo->GetDialog()->ShowWindow(SW_HIDE);
    Settle();
    return PaneText(ID_INDICATOR_MESSAGE);
  }

  int BarHeight() {
    CRect rc;
    Frame()->GetStatusBar().GetWindowRect(&rc);
    return rc.Height();
  }

  // The bar's bottom is the window's: none of its lines below the window's edge.
  void ExpectBarAtTheBottom(const std::string& sWhere) {
    CRect rcClient, rcBar;
    Frame()->GetClientRect(&rcClient);
    Frame()->GetStatusBar().GetWindowRect(&rcBar);
    Frame()->ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.bottom, rcClient.bottom) << sWhere << ": the bar's bottom is the window's";
  }

  // Starts the viewer, with a note of a point off the board on the bar when asked, and asks the
  // window system for a width below the window's least, as another program may. The window keeps
  // its least width and is laid out for it, the bar's message unchanged; then for a usual width.
  // With a folder, the window is shot at its least width and the picture must show the view to
  // the window's right edge.
  void AskBelowTheLeastWidth(bool bNote, const fs::path* pShots) {
    const std::string sWhere = bNote ? "with a note" : "without a note";
    StartIn("en");
    const CString sMessage = bNote ? GoOffBoard() : PaneText(ID_INDICATOR_MESSAGE);
    auto* pPeer = reinterpret_cast<QWidget*>(Frame()->m_hWnd);
    const int nLeast = pPeer->minimumWidth();
    vx::test::AskWindowSystemSize(Frame(), nLeast * 2 / 3, 500);
    // The window, wider before, had the width asked once it has its least.
    ASSERT_TRUE(AfxPumpMessagesUntil([&] { return pPeer->width() == nLeast; }, vx::test::kHangGuardMs)) << sWhere;
    Settle();
    ExpectLaidOutForTheWindowsWidth(sWhere);
    EXPECT_EQ(PaneText(ID_INDICATOR_MESSAGE), sMessage) << sWhere;
    if (pShots != nullptr) ExpectViewToTheRightEdge(*pShots / (bNote ? "with-note.png" : "without-note.png"));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    ExpectLaidOutForTheWindowsWidth(sWhere + ", back at 1024 wide");
    Stop();
  }

  // The view, the panes beside it and the bar are laid out for the width the window has: the
  // view reaches the window's right edge, the bar spans the window.
  void ExpectLaidOutForTheWindowsWidth(const std::string& sWhere) {
    CRect rcClient, rcView, rcBar;
    Frame()->GetClientRect(&rcClient);
    Frame()->ClientToScreen(&rcClient);
    View()->GetWindowRect(&rcView);
    Frame()->GetStatusBar().GetWindowRect(&rcBar);
    EXPECT_TRUE(View()->IsWindowVisible()) << sWhere;
    EXPECT_GT(rcView.Width(), 0) << sWhere;
    EXPECT_EQ(rcView.right, rcClient.right) << sWhere << ": the view reaches the window's right edge";
    EXPECT_EQ(rcBar.right, rcClient.right) << sWhere << ": the bar spans the window";
  }

  // The picture of the window shows the view's background, at the view's middle row, at the
  // window's right edge as at the view's left.
  void ExpectViewToTheRightEdge(const fs::path& shotPath) {
    const vx::test::CShot shot = vx::test::ShootWindow(Frame(), shotPath.string());
    const CRect view = vx::test::AreaInShot(Frame(), View());
    const int y = view.CenterPoint().y;
    const COLORREF crBack = shot.GetPixel(view.left + 1, y);
    const CRect edge(shot.GetSize().cx - 8, y - 4, shot.GetSize().cx, y + 4);
    EXPECT_GT(shot.Count(crBack, edge), edge.Width() * edge.Height() / 2) << shotPath.filename();
  }

  fs::path m_doc = vwtest::TempFolder("status-panes") / "synthetic.vvw";
};

}  // namespace

TEST_F(StatusPanesTest, ThePanesShowTheirLongestTextsWholeInEachLanguage) {
  ASSERT_TRUE(WriteBoard(m_doc));
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kPaneLanguages) {
    StartIn(pszLanguage);
    for (const UINT nUnit : {UNIT_INCH, UNIT_MM, UNIT_MIL}) {
      for (const LONG nEnd : {INT_MIN, INT_MAX}) {
        ShowEnd(nUnit, nEnd);
        const std::string sWhere = std::string(pszLanguage) + ", " + PaneText(ID_INDICATOR_X).GetString() + " " +
                                   PaneText(ID_INDICATOR_UNIT).GetString();
        EXPECT_EQ(PaneText(ID_INDICATOR_X), PaneText(ID_INDICATOR_Y)) << sWhere;
        EXPECT_EQ(vx::test::ExpectNoCellCut(Frame(), sWhere), 1) << sWhere;
      }
    }
    int nTools = 0;
    for (INT_PTR i = 0; i < View()->GetModules().GetSize(); ++i) {
      auto* pModule = static_cast<IFunctionModule*>(View()->GetModules()[i]);
      if (!pModule->IsEditFunction()) continue;
      ++nTools;
      View()->StateChange(pModule->GetID());
      Settle();
      const CString sName = PaneText(ID_INDICATOR_COMMAND);
      EXPECT_FALSE(sName.IsEmpty()) << pszLanguage << ", tool " << pModule->GetID();
      vx::test::ExpectNoCellCut(Frame(), std::string(pszLanguage) + ", tool " + sName.GetString());
    }
    EXPECT_GT(nTools, 4) << pszLanguage;
    Stop();
  }
  SetThreadLocale(old);
}

// The note of a point off the board stays and shows whole at any width the window is given, in
// each language: where the message pane is too narrow for it, the note breaks into lines and the
// bar grows, and the bar is one line high again once the note goes.
TEST_F(StatusPanesTest, TheOffBoardNoteShowsWholeAtAnyWidth) {
  ASSERT_TRUE(WriteBoard(m_doc));
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kPaneLanguages) {
    StartIn(pszLanguage);
    const int nOneLine = BarHeight();
    const CString sNote = GoOffBoard();
    ASSERT_EQ(sNote.Find(kFarPoint), 0) << pszLanguage << ": " << sNote.GetString();
    for (const int nWidth : {1600, 800, 640, 400, 100, 1024}) {
      Frame()->MoveWindow(0, 0, nWidth, 768);
      Settle();
      const std::string sWhere = std::string(pszLanguage) + ", " + std::to_string(nWidth) + " wide";
      EXPECT_EQ(PaneText(ID_INDICATOR_MESSAGE), sNote) << sWhere;
      EXPECT_EQ(vx::test::ExpectNoCellCut(Frame(), sWhere), 1) << sWhere;
      if (nWidth == 100) {
        EXPECT_GT(BarHeight(), nOneLine) << sWhere << ": the note breaks into lines";
      }
    }
    View()->ZoomIn();
    Settle();
    EXPECT_STREQ(PaneText(ID_INDICATOR_MESSAGE), "") << pszLanguage;
    EXPECT_EQ(BarHeight(), nOneLine) << pszLanguage;
    Stop();
  }
  SetThreadLocale(old);
}

// The window lays the bar out again in the same step that the note changes its number of lines:
// the bar never stands below the window's bottom edge, nor short of it, between two passes of the
// event loop, and the panes docked in a column beside the view give it room at any height.
TEST_F(StatusPanesTest, TheBarKeepsItsLinesInsideTheWindow) {
  ASSERT_TRUE(WriteBoard(m_doc));
  StartIn("en");
  const CString sNote = GoOffBoard();
  const int nOneLine = BarHeight();
  struct Size {
    int cx, cy;
  };
  for (const Size size : {Size{560, 600}, Size{400, 260}, Size{1024, 768}, Size{560, 120}}) {
    const std::string sWhere = std::to_string(size.cx) + "x" + std::to_string(size.cy);
    const int nBefore = BarHeight();
    Frame()->MoveWindow(0, 0, size.cx, size.cy);
    AfxPumpMessagesUntil([&] { return BarHeight() != nBefore; }, 1000);
    if (size.cx == 1024) {
      EXPECT_EQ(BarHeight(), nOneLine) << sWhere;
    } else {
      EXPECT_GT(BarHeight(), nOneLine) << sWhere << ": the note breaks into lines";
    }
    ExpectBarAtTheBottom(sWhere);
    Settle();
    EXPECT_EQ(PaneText(ID_INDICATOR_MESSAGE), sNote) << sWhere;
    EXPECT_EQ(vx::test::ExpectNoCellCut(Frame(), sWhere), 1) << sWhere;
  }
  Stop();
}

// A window the window system gives a width below its least keeps its least width and lays out for
// it, not for the width asked, with or without a note on the bar: the view is drawn to the
// window's edge and the note of a point off the board stays.
TEST_F(StatusPanesTest, AWidthBelowTheLeastIsLaidOutForTheWidthKept) {
  ASSERT_TRUE(WriteBoard(m_doc));
  for (const bool bNote : {false, true}) AskBelowTheLeastWidth(bNote, nullptr);
}

namespace {

class StatusPanesScreenshotChild : public StatusPanesTest {};

}  // namespace

VX_CHILD_TEST_F(StatusPanesScreenshotChild, PanesOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  ASSERT_TRUE(WriteBoard(m_doc));
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kPaneLanguages) {
    StartIn(pszLanguage);
    // The widest coordinate, and the tool with the longest name in the command pane.
    ShowEnd(UNIT_MIL, INT_MIN);
    UINT nLongest = 0;
    int nWidest = 0;
    for (INT_PTR i = 0; i < View()->GetModules().GetSize(); ++i) {
      auto* pModule = static_cast<IFunctionModule*>(View()->GetModules()[i]);
      if (!pModule->IsEditFunction()) continue;
      View()->StateChange(pModule->GetID());
      if (const int nLength = PaneText(ID_INDICATOR_COMMAND).GetLength(); nLength > nWidest) {
        nWidest = nLength;
        nLongest = pModule->GetID();
      }
    }
    View()->StateChange(nLongest);
    Settle();
    vx::test::ShootWindow(Frame(), vx::test::ShotPath(out, "status-bar", pszLanguage));
    EXPECT_EQ(vx::test::ExpectNoCellCut(Frame(), pszLanguage), 1) << pszLanguage;
    // The note of a point off the board in a narrow window, broken into lines.
    GoOffBoard();
    Frame()->MoveWindow(0, 0, 560, 600);
    Settle();
    vx::test::ShootWindow(Frame(), vx::test::ShotPath(out, "off-board-narrow", pszLanguage));
    EXPECT_EQ(vx::test::ExpectNoCellCut(Frame(), pszLanguage), 1) << pszLanguage;
    ExpectBarAtTheBottom(pszLanguage);
    Stop();
  }
  SetThreadLocale(old);
}

namespace {

class BelowTheLeastScreenshotChild : public StatusPanesTest {};

}  // namespace

VX_CHILD_TEST_F(BelowTheLeastScreenshotChild, AskedNarrower, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  ASSERT_TRUE(WriteBoard(m_doc));
  for (const bool bNote : {false, true}) AskBelowTheLeastWidth(bNote, &folder);
}

namespace {

TEST(BelowTheLeastScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("BelowTheLeastScreenshotChild.*", "below-least",
                                 {"without-note.png", "with-note.png"});
}

TEST(StatusPanesScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("StatusPanesScreenshotChild.*", "status-panes", kPaneShotNames, kPaneLanguages);
}

}  // namespace
