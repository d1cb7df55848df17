// The viewer's settings: each one kept in the settings store when it is made, so that a program
// ended by a signal loses none; a store that cannot keep them is told once; a start that changes
// nothing writes no draw settings; a floated pane comes back floating where it was.
#include <base/Registry.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <testing/ChildTest.h>
#include <testing/HangGuard.h>

#include <QDockWidget>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "ViewerFixture.h"

using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

constexpr char kUnitKey[] = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";
constexpr UINT ID_UNIT_MM = 34054;
constexpr UINT ID_UNIT_INCH = 34055;
constexpr UINT kPreviewBar = 32779;
/// Set in the run of this program that a test ends by a signal.
constexpr char kSignalledVar[] = "VX_VIEWER_SIGNALLED";

DWORD StoredUnit() {
  DWORD nUnit = 99;
  HKEY hKey = IReg::GetRegLoadKey(kUnitKey);
  if (hKey != nullptr) {
    IReg::RegLoadDWord(hKey, "nUnit", nUnit);
    RegCloseKey(hKey);
  }
  return nUnit;
}

fs::path DrawFile() {
  return fs::path(VX_PROGRAM_DIR) / "Setting" / "View_Draws";
}

class SettingsTest : public vwtest::ViewerFixture {
protected:
  void Command(UINT nID) {
    Frame()->SendMessage(WM_COMMAND, nID);
    Settle();
  }
  /// Runs the message loop past the frame's next idle moment.
  static void SettleIdle() { AfxPumpMessagesUntil([] { return false; }, 600); }
  /// On a settings store of its own, the first start floats the preview pane at `place` and ends
  /// the program; at the next start the pane is floating there. With a folder, the window is
  /// shot after the float and at the next start.
  void FloatPreviewAndStartAgain(const QRect& place, const fs::path* pShots) {
    const std::string sStore = std::getenv("VEXA_REGISTRY");
    ::setenv("VEXA_REGISTRY", (vwtest::TempFolder("float-store") / "registry.reg").c_str(), 1);
    FloatAndStartAgain(place, pShots);
    ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  }
  void FloatAndStartAgain(const QRect& place, const fs::path* pShots) {
    ASSERT_TRUE(Start({"/nologo"}));
    Frame()->MoveWindow(0, 0, 640, 480);
    SettleIdle();
    QDockWidget* pDock = PreviewDock();
    ASSERT_NE(pDock, nullptr);
    pDock->setFloating(true);
    pDock->setGeometry(place);
    SettleIdle();
    ASSERT_EQ(pDock->geometry(), place);
    if (pShots != nullptr) vx::test::ShootWindow(Frame(), (*pShots / "floated.png").string());
    ASSERT_EQ(Stop(), 0);
    ASSERT_TRUE(Start({"/nologo"}));
    Frame()->MoveWindow(0, 0, 640, 480);
    SettleIdle();
    pDock = PreviewDock();
    ASSERT_NE(pDock, nullptr);
    EXPECT_TRUE(pDock->isFloating());
    EXPECT_TRUE(pDock->isVisible());
    EXPECT_EQ(pDock->geometry(), place);
    if (pShots != nullptr) vx::test::ShootWindow(Frame(), (*pShots / "next-start.png").string());
    ASSERT_EQ(Stop(), 0);
  }
  QDockWidget* PreviewDock() {
    auto* pFrame = reinterpret_cast<QWidget*>(Frame()->m_hWnd);
    return pFrame->findChild<QDockWidget*>(QString("Pane-%1").arg(kPreviewBar));
  }
};

}  // namespace

// A start that changes nothing leaves the program folder's draw settings as they were: none are
// written. A setting changed is written at the next idle moment, before the window closes.
TEST_F(SettingsTest, AStartThatChangesNothingWritesNoDrawSettings) {
  ASSERT_TRUE(Start({"/nologo"}));
  SettleIdle();
  EXPECT_FALSE(fs::exists(DrawFile())) << "written at an idle moment";
  ASSERT_EQ(Stop(), 0);
  EXPECT_FALSE(fs::exists(DrawFile())) << "written at the end";
  ASSERT_TRUE(Start({"/nologo"}));
  View()->GetDraw()->SetBackupTpSignSize(3300);
  SettleIdle();
  EXPECT_TRUE(fs::exists(DrawFile()));
  ASSERT_EQ(Stop(), 0);
}

// The run of this program that the parent ends by a signal: a unit and a sign size chosen.
class SignalledChild : public SettingsTest {};

VX_CHILD_TEST_F(SignalledChild, ChoosesThenIsEnded, kSignalledVar) {
  ::setenv("VEXA_REGISTRY", std::getenv(kSignalledVar), 1);
  ASSERT_TRUE(Start({"/nologo"}));
  Command(ID_UNIT_INCH);
  View()->GetDraw()->SetBackupTpSignSize(4400);
  SettleIdle();
  ::kill(::getpid(), SIGTERM);
  ::pause();
}

// A unit and a sign size chosen in a viewer that a signal ends are there at the next start.
TEST_F(SettingsTest, SettingsChosenSurviveASignal) {
  HKEY hKey = IReg::GetRegStoreKey(kUnitKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "nUnit", UNIT_MIL);
  RegCloseKey(hKey);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string sCommand = std::string("env ") + kSignalledVar + "='" + std::getenv("VEXA_REGISTRY") +
                               "' QT_QPA_PLATFORM=offscreen '" + self +
                               "' --gtest_filter=SignalledChild.ChoosesThenIsEnded > /dev/null 2>&1";
  const int nStatus = std::system(sCommand.c_str());
  ASSERT_TRUE(WIFEXITED(nStatus) || WIFSIGNALED(nStatus));
  EXPECT_FALSE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the child ended by its signal, not by itself";
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_INCH));
  ASSERT_TRUE(Start({"/nologo"}));
  EXPECT_EQ(TheSystemManager().GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_INCH));
  EXPECT_EQ(View()->GetDraw()->GetBackupTpSignSize(), 4400);
  Command(ID_UNIT_MM);
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM)) << "kept when chosen";
}

// With a settings store that cannot be used, choosing a unit is told once, naming the store, and
// the viewer goes on.
TEST_F(SettingsTest, AUnitTheStoreCannotKeepIsTold) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path broken = vwtest::TempFolder("broken-store") / "registry.reg";
  fs::create_directory(broken);
  ::setenv("VEXA_REGISTRY", broken.c_str(), 1);
  ASSERT_TRUE(Start({"/nologo"}));
  Prompts().ExpectMessage(IDOK);
  Command(ID_UNIT_MM);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::string(static_cast<const char*>(shown.back().sText)), "The settings file " + broken.string() +
                                                  " cannot be written (it is not a regular file): settings changed "
                                                  "now are lost when the program ends.");
  Command(ID_UNIT_INCH);
  EXPECT_EQ(TheSystemManager().GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_INCH));
  Stop();
  EXPECT_EQ(Prompts().GetShown().size(), 1u) << "told once";
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// A pane floated comes back floating at the next start, where it was left.
TEST_F(SettingsTest, AFloatedPaneComesBackFloatingWhereItWas) {
  FloatPreviewAndStartAgain(QRect(400, 200, 200, 150), nullptr);
}

class FloatedPaneScreenshotChild : public SettingsTest {};

VX_CHILD_TEST_F(FloatedPaneScreenshotChild, FloatedThenStartedAgain, vx::test::kScreenshotOutVar) {
  const fs::path folder(std::getenv(vx::test::kScreenshotOutVar));
  fs::create_directories(folder);
  FloatPreviewAndStartAgain(QRect(330, 160, 240, 200), &folder);
}

TEST(FloatedPaneScreenshot, UnderXvfb) {
  vwtest::ExpectShotFolderOnXvfb("FloatedPaneScreenshotChild.*", "floated-pane", {"floated.png", "next-start.png"});
}
