// The viewer's pane layout through window sizes from 1 x 1 to 8000 x 8000, below the least size
// the window asks for (a window system without a window manager allows it): once the window is
// back to a usual size every pane shows what it holds and the tabs below read whole, and the
// layout saved at the end, also one saved while the window was tiny, gives a sound window at the
// next start. A pane keeps a least size that shows what it holds, and dragged over the bottom
// edge of the window it docks there as high as it was. Under Xvfb the window is screenshotted
// after a tiny size and at the next start, and after the layer pane is dragged to the bottom.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <corekit/IReg.h>

#include <QDockWidget>
#include <QMainWindow>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ViewerFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr char kStoredLayoutKey[] = "Vexa-Cam\\Pinscope\\Settings";
constexpr UINT kPreviewBar = 32779;
/// Below these a pane shows hardly a line or a column of what it holds.
constexpr int kUsefulHeight = 60;
constexpr int kUsefulWidth = 100;

struct WindowSize {
  int cx, cy;
};

void PrintTo(const WindowSize& size, std::ostream* os) {
  *os << size.cx << " x " << size.cy;
}

class LayoutTest : public vwtest::ViewerFixture {
protected:
  void StartFresh() {
    ASSERT_TRUE(Start({"/nologo"}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
  }

  void Resize(const std::vector<WindowSize>& sizes) {
    for (const WindowSize& size : sizes) {
      vx::test::ForceWindowSize(Frame(), size.cx, size.cy);
      Settle();
    }
  }

  QDockWidget* LayerDock() {
    return reinterpret_cast<QWidget*>(Frame()->m_hWnd)
        ->findChild<QDockWidget*>(QString("Pane-%1").arg(Frame()->GetLayerBar().GetDlgCtrlID()));
  }

  static CSize SizeOf(CWnd* pWnd) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc.Size();
  }

  // Fails for each shown pane too small to show what it holds, and for a cut tab or label.
  void ExpectPanesWhole(const std::string& sWhere) {
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    const std::pair<const char*, CWnd*> panes[] = {{"layer", &Frame()->GetLayerBar()},
                                                   {"property", &Frame()->GetPropertyBar()},
                                                   {"preview", Frame()->GetControlBar(kPreviewBar)}};
    for (const auto& [pszName, pPane] : panes) {
      ASSERT_NE(pPane, nullptr) << pszName;
      EXPECT_TRUE(pPane->IsWindowVisible()) << sWhere << ": the " << pszName << " pane";
      CRect rc;
      pPane->GetWindowRect(&rc);
      EXPECT_GE(rc.Height(), kUsefulHeight) << sWhere << ": the " << pszName << " pane";
      EXPECT_GE(rc.Width(), kUsefulWidth) << sWhere << ": the " << pszName << " pane";
    }
    vx::test::ExpectNoLabelCut(Frame(), sWhere);
  }
};

class LayoutRunTest : public LayoutTest, public ::testing::WithParamInterface<std::vector<WindowSize>> {};

// Each run of sizes ends at a usual size, with a sound layout; the saved layout starts soundly.
TEST_P(LayoutRunTest, PanesSurviveEveryWindowSizeAndTheNextStart) {
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
  StartFresh();
  Resize(GetParam());
  ExpectPanesWhole("after the sizes");
  Stop();
  StartFresh();
  ExpectPanesWhole("the next start");
  Stop();
}

const std::vector<WindowSize> kSizeRuns[] = {
    {{120, 90}, {1024, 768}},
    {{1, 1}, {8000, 8000}, {1, 1}, {1024, 768}},
    {{8000, 8000}, {120, 90}, {8000, 8000}},
    {{462, 184}, {300, 8000}, {8000, 100}, {1, 768}, {1024, 1}},
    {{120, 90}, {50, 50}, {3000, 2000}, {1000, 700}},
};

std::string RunName(const ::testing::TestParamInfo<std::vector<WindowSize>>& info) {
  std::string sName;
  for (const WindowSize& size : info.param)
    sName += (sName.empty() ? "" : "_") + std::to_string(size.cx) + "x" + std::to_string(size.cy);
  return sName;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutRunTest, ::testing::ValuesIn(kSizeRuns), RunName);

// A layout saved while the window was tiny is repaired when it is loaded.
TEST_F(LayoutTest, ALayoutSavedInATinyWindowIsRepairedAtTheNextStart) {
  for (const WindowSize& tiny : {WindowSize{120, 90}, WindowSize{1, 1}, WindowSize{8000, 1}}) {
    const std::string sWhere = "saved at " + std::to_string(tiny.cx) + " x " + std::to_string(tiny.cy);
    IReg::RegDeleteKeyTree(kStoredLayoutKey);
    StartFresh();
    Resize({tiny});
    Stop();
    StartFresh();
    ExpectPanesWhole(sWhere);
    Stop();
  }
}

// Made as small as the window lets a user make it, docked or floated, a pane keeps a least size
// that shows what it holds: a column and a few lines, not its title alone.
TEST_F(LayoutTest, APaneKeepsALeastSizeThatShowsWhatItHolds) {
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
  StartFresh();
  CWnd* pLayer = &Frame()->GetLayerBar();
  QDockWidget* pDock = LayerDock();
  ASSERT_NE(pDock, nullptr);
  auto* pMain = qobject_cast<QMainWindow*>(pDock->parentWidget());
  pMain->resizeDocks({pDock}, {1}, Qt::Vertical);
  pMain->resizeDocks({pDock}, {1}, Qt::Horizontal);
  Settle();
  EXPECT_GE(SizeOf(pLayer).cy, kUsefulHeight) << "docked";
  EXPECT_GE(SizeOf(pLayer).cx, kUsefulWidth) << "docked";
  pDock->setFloating(true);
  pDock->resize(1, 1);
  Settle();
  EXPECT_GE(SizeOf(pLayer).cy, kUsefulHeight) << "floated";
  EXPECT_GE(SizeOf(pLayer).cx, kUsefulWidth) << "floated";
  Stop();
  // The next tests start from the built-in layout.
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
}

class LayoutScreenshotChild : public LayoutTest {};

VX_CHILD_TEST_F(LayoutScreenshotChild, TinyThenUsual, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
  StartFresh();
  Resize({{120, 90}});
  vx::test::ShootWindow(Frame(), (folder / "tiny.png").string());
  ExpectPanesWhole("after a tiny window");
  vx::test::ShootWindow(Frame(), (folder / "after-tiny.png").string());
  Resize({{120, 90}});
  Stop();
  StartFresh();
  ExpectPanesWhole("the next start");
  vx::test::ShootWindow(Frame(), (folder / "next-start.png").string());
  Stop();
}

// Runs xdotool on the test's display with the arguments; TRUE when it ran.
bool Xdotool(const std::string& sArgs) {
  return std::system(("xdotool " + sArgs).c_str()) == 0;
}

std::string PointArgs(const QPoint& pt) {
  return std::to_string(pt.x()) + " " + std::to_string(pt.y());
}

class PaneDockScreenshotChild : public LayoutTest {};

// On a real display the layer pane is dragged by its title over the bottom edge of the window with
// the pointer, as a user does: it docks there as high as it was in its column, not the height of
// its title, and floated again it shows what it holds.
VX_CHILD_TEST_F(PaneDockScreenshotChild, DraggedToTheBottom, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
  StartFresh();
  ASSERT_TRUE(vx::test::WaitUntilShown(Frame()));
  CWnd* pLayer = &Frame()->GetLayerBar();
  const CSize had = SizeOf(pLayer);
  QDockWidget* pDock = LayerDock();
  ASSERT_NE(pDock, nullptr);
  auto* pMain = qobject_cast<QMainWindow*>(pDock->parentWidget());
  const QPoint grip = pDock->mapToGlobal(QPoint(pDock->width() / 4, pDock->widget()->y() / 2));
  const QPoint edge = pMain->mapToGlobal(QPoint(pMain->width() / 3, pMain->height() - 4));
  ASSERT_TRUE(Xdotool("mousemove " + PointArgs(grip) + " mousedown 1"));
  Settle();
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    ASSERT_TRUE(Xdotool("mousemove " + PointArgs(grip + (edge - grip) * i / kSteps)));
    Settle();
  }
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(AfxPumpMessagesUntil(
      [&] { return !pDock->isFloating() && pMain->dockWidgetArea(pDock) == Qt::BottomDockWidgetArea; },
      vx::test::kHangGuardMs))
      << "docked at the bottom";
  Settle();
  EXPECT_EQ(SizeOf(pLayer).cy, had.cy) << "as high as it was";
  vx::test::ShootWindow(Frame(), (folder / "docked-bottom.png").string());
  pDock->setFloating(true);
  Settle();
  EXPECT_GE(SizeOf(pLayer).cy, kUsefulHeight) << "floated again";
  EXPECT_GE(SizeOf(pLayer).cx, kUsefulWidth) << "floated again";
  EXPECT_TRUE(vx::test::GrabScreenOfWindowToPng(pLayer, (folder / "floated.png").c_str()));
  Stop();
  IReg::RegDeleteKeyTree(kStoredLayoutKey);
}

TEST(PaneDockScreenshot, UnderXvfb) {
  if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  vwtest::ExpectShotFolderOnXvfb("PaneDockScreenshotChild.*", "pane-dock", {"docked-bottom.png", "floated.png"});
}

TEST(LayoutScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("LayoutScreenshotChild.*", "layout", {"after-tiny.png", "next-start.png"});
}

}  // namespace
