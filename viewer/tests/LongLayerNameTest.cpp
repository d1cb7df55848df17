// A layer given a very long name (120 letters, 300 traditional Chinese characters) in a window
// of 1,000 pixels: the layer pane widens to two fifths of the frame at most, so the view keeps its
// room; the row ends the name in dots and its tip holds it whole; the pane's edge dragged back
// stays where the user left it when another name changes, and a wider window gives its room to
// the view. Under Xvfb the window is screenshotted with each name, and so are the boxes that name
// a view settings file that cannot be read (in the three languages) and a settings store that
// cannot keep the view's settings.
#include <BoxGrabber.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/ICorekit.h>
#include <ui/WinDefs.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include <cstdlib>
#include <string>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kLayerList = 100;

std::string Repeated(const std::string& sPiece, int nTimes) {
  std::string s;
  for (int i = 0; i < nTimes; ++i) s += sPiece;
  return s;
}

const struct LongName {
  const char* pszLanguage;
  std::string sName;
} kLongNames[] = {{"en", Repeated("W", 120)}, {"zh-TW", Repeated("\xe9\x8b\xaa", 300)}};  // 300 x U+92EA

class LongLayerNameTest : public vwtest::ViewerFixture {
protected:
  void StartOnBoard() {
    ASSERT_TRUE(vwtest::WriteDocument(m_dir / "board.vvw", [](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
    }));
    ASSERT_TRUE(Start({"/nologo", (m_dir / "board.vvw").string()}));
    Frame()->MoveWindow(0, 0, 1000, 700);
    Settle();
  }

  void Rename(int nLayer, const std::string& sName) {
    Layers()->GetLayer(nLayer)->SetName(sName.c_str());
    Layers()->NotifyCallBacks(nullptr);
    Settle();
  }

  static int WidthOf(CWnd* pWnd) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc.Width();
  }
  int PaneWidth() { return WidthOf(&Frame()->GetLayerBar()); }
  int FrameWidth() {
    CRect rc;
    Frame()->GetClientRect(&rc);
    return rc.Width();
  }
  CListBox* Rows() { return dynamic_cast<CListBox*>(Frame()->GetLayerBar().GetDlgItem(kLayerList)); }

  fs::path m_dir = vwtest::TempFolder("long-layer-name");
};

TEST_F(LongLayerNameTest, TheViewKeepsItsRoomAndThePaneItsDraggedWidth) {
  StartOnBoard();
  ASSERT_NE(Rows(), nullptr);
  const int nShortWidth = PaneWidth();
  EXPECT_EQ(Rows()->GetItemTip(0), "") << "a name that fits has no tip";
  for (const LongName& name : kLongNames) {
    SCOPED_TRACE(name.pszLanguage);
    Rename(0, name.sName);
    EXPECT_GE(PaneWidth(), nShortWidth) << "the pane widens for a longer name";
    EXPECT_LE(PaneWidth(), FrameWidth() * 2 / 5 + 1) << "but to two fifths of the frame at most";
    EXPECT_GE(WidthOf(View()), FrameWidth() / 2) << "the view keeps its room";
    EXPECT_EQ(std::string(Rows()->GetItemTip(0).GetString()), name.sName) << "the cut name is whole in its tip";
  }

  const int nWide = PaneWidth();
  ASSERT_TRUE(vx::test::DragPaneEdge(&Frame()->GetLayerBar(), -150));
  Settle();
  const int nDragged = PaneWidth();
  EXPECT_LT(nDragged, nWide - 100) << "the edge dragged back moves";
  Rename(1, "signal two");
  EXPECT_EQ(PaneWidth(), nDragged) << "another name that asks for no more room leaves the dragged width";

  Frame()->MoveWindow(0, 0, 1280, 700);
  Settle();
  EXPECT_EQ(PaneWidth(), nDragged);
  EXPECT_GE(WidthOf(View()), 1280 - nDragged - 20) << "a wider window gives its room to the view";
}

class LongLayerNameScreenshotChild : public LongLayerNameTest {};

VX_CHILD_TEST_F(LongLayerNameScreenshotChild, Shots, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  const LCID old = GetThreadLocale();
  for (const LongName& name : kLongNames) {
    SetThreadLocale(vx::test::LanguageOf(name.pszLanguage));
    StartOnBoard();
    Rename(0, name.sName);
    vx::test::ShootWindow(Frame(), (folder / (std::string("long-name-") + name.pszLanguage + ".png")).string());
    Stop();
  }
  SetThreadLocale(old);
}

class SettingsBoxScreenshotChild : public LongLayerNameTest {};

VX_CHILD_TEST_F(SettingsBoxScreenshotChild, Shots, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  AfxInstallQtPrompts();
  vx::test::CBoxGrabber grabber;
  const fs::path draws = fs::path(ICorekit::GetAppPath().GetString()) / "Setting" / "View_Draws";
  const fs::path kept = draws.string() + ".kept";
  if (fs::exists(draws)) fs::rename(draws, kept);
  fs::create_directories(draws);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : {"en", "zh-CN", "zh-TW"}) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    grabber.Next((folder / (std::string("settings-unreadable-") + pszLanguage + ".png")).string());
    ASSERT_TRUE(Start({"/nologo"}));
    Stop();
  }
  SetThreadLocale(old);
  fs::remove(draws);
  if (fs::exists(kept)) fs::rename(kept, draws);

  const std::string sStore = std::getenv("VEXA_REGISTRY") != nullptr ? std::getenv("VEXA_REGISTRY") : "";
  ::setenv("VEXA_REGISTRY", m_dir.c_str(), 1);
  grabber.Next((folder / "store-unsaved-en.png").string());
  ASSERT_TRUE(Start({"/nologo"}));
  View()->SetBkColor(RGB(1, 2, 3));
  View()->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  Stop();
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  ASSERT_EQ(grabber.Texts().size(), 4u);
}

TEST(SettingsBoxScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("SettingsBoxScreenshotChild.*", "settings-box",
                                 {"settings-unreadable-en.png", "settings-unreadable-zh-CN.png",
                                  "settings-unreadable-zh-TW.png", "store-unsaved-en.png"});
}

TEST(LongLayerNameScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("LongLayerNameScreenshotChild.*", "long-layer-name",
                                 {"long-name-en.png", "long-name-zh-TW.png"});
}

}  // namespace
