// The viewer's settings: each one kept in the settings store when it is made, a command's options
// when they are confirmed, and SIGTERM, SIGHUP and SIGINT ending the program as File > Exit does,
// so that a program ended by them or by the loss of its display loses none; no temporary of the
// store outlives its program; a run that changes nothing stores no options; a store that cannot
// keep them, or is held by another program at the start, is told once; a start that changes
// nothing writes no draw settings; a floated pane comes back floating where it was; an emptied
// sign size is refused naming its range. Under Xvfb, the floated pane and the real message boxes
// in the three languages are shot.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <base/Path.h>
#include <base/PromptService.h>
#include <base/Registry.h>
#include <base/SaveFile.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <ui/PropertySheet.h>
#include <ui/WinApp.h>
#include <stagehand/UnitInfo.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <testing/ChildTest.h>
#include <testing/HangGuard.h>
#include <testing/LockRace.h>

#include <QDockWidget>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ViewerFixture.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr char kUnitKey[] = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";
constexpr char kGraphicViewKey[] = "Vexa-Cam\\Pinscope\\GraphicView";
constexpr UINT ID_UNIT_MM = 34054;
constexpr UINT ID_UNIT_INCH = 34055;
constexpr UINT ID_ENVIRONMENT = 34048;
constexpr int IDC_BACKUP_SIGN_SIZE = 10362;
constexpr UINT kPreviewBar = 32779;
constexpr UINT kPressBarCommand = 33756;
constexpr UINT kPressBarDialog = 5021;
constexpr int kPressBarPath = 14019;
constexpr int kPressBarIgnoreMechanical = 10008;
constexpr int kPressBarMil = 5102;
constexpr char kPressBarKey[] = "Vexa-ICT\\Testforge\\OutputPressBarReport";
/// The keys of options that a run changing nothing used to write at its end.
const char* const kUntouchedKeys[] = {"Vexa-Cam\\Strakel\\LayerDefaultColorSetting",
                                      "Vexa-Cam\\Stagehand\\NavigateBar",
                                      "Vexa-Cam\\Stagehand\\OutputBar",
                                      "Vexa-ICT\\Boardkeep\\IctSetting",
                                      "Vexa-ICT\\Fixturedesk\\IctDrcCheck",
                                      kPressBarKey};
const char* const kBoxShots[] = {"store-box", "lock-box", "sign-size-box", "lost-box"};
const char* const kBoxLanguages[] = {"en", "zh-CN", "zh-TW"};
/// Set in the run of this program that a test ends from outside, to the store it uses.
constexpr char kSignalledVar[] = "VX_VIEWER_SIGNALLED";
/// How that run is ended: the name of a case of kEnds.
constexpr char kEndVar[] = "VX_VIEWER_END";
/// Set in the run of this program that a second SIGTERM ends in a save, to the store it uses.
constexpr char kTwiceSignalledVar[] = "VX_VIEWER_TWICE_SIGNALLED";
/// Set in a run of this program that only starts the viewer, to the store it uses.
constexpr char kStartedVar[] = "VX_VIEWER_STARTED";
/// Left beside the store by the run whose display is lost, once all it checks has passed.
constexpr char kDisplayKilledMark[] = "display-lost";

struct EndCase {
  const char* pszName;
  int nSignal;  ///< 0: the connection to the X server closed by another program
};
constexpr EndCase kEnds[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}, {"display", 0}};

const EndCase* EndNamed(const std::string& sName) {
  for (const EndCase& c : kEnds) {
    if (sName == c.pszName) return &c;
  }
  return nullptr;
}

/// A run of this program: its wait status and its output.
struct ChildRun {
  int nStatus = -1;
  std::string sLog;
};

/// Runs the child tests matching `filter` in a run of this program with `vars` set, on Xvfb or
/// on the offscreen platform.
ChildRun RunChild(const char* filter, const std::vector<std::pair<const char*, std::string>>& vars, bool bXvfb) {
  for (const auto& [pszVar, sValue] : vars) ::setenv(pszVar, sValue.c_str(), 1);
  const std::string sRun = (vwtest::TempFolder("ended-run") / "run").string();
  ChildRun run;
  if (bXvfb) {
    run.nStatus = vx::test::RunOnXvfb(filter, sRun);
  } else {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string sCommand =
        "QT_QPA_PLATFORM=offscreen '" + self + "' --gtest_filter=" + filter + " > '" + sRun + ".log' 2>&1";
    run.nStatus = std::system(sCommand.c_str());
  }
  for (const auto& [pszVar, sValue] : vars) ::unsetenv(pszVar);
  const std::vector<char> log = vwtest::ReadBytes(sRun + ".log");
  run.sLog.assign(log.begin(), log.end());
  return run;
}

/// The names in a folder.
std::set<std::string> FolderNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

/// Makes an empty file.
bool Touch(const fs::path& path) {
  return SaveFileReplacing(path.c_str(), "", 0) != FALSE;
}

/// The id of a process that has ended.
pid_t GonePid() {
  const pid_t nPid = ::fork();
  if (nPid == 0) ::_exit(0);
  ::waitpid(nPid, nullptr, 0);
  return nPid;
}

/// The number the store holds as sName in sKey; 99 when it holds none.
DWORD StoredValue(const char* pszKey, const char* pszName) {
  DWORD nValue = 99;
  HKEY hKey = IReg::GetRegLoadKey(pszKey);
  if (hKey != nullptr) {
    IReg::RegLoadDWord(hKey, pszName, nValue);
    RegCloseKey(hKey);
  }
  return nValue;
}

DWORD StoredUnit() {
  return StoredValue(kUnitKey, "nUnit");
}

std::string FileBytes(const fs::path& path) {
  std::string bytes;
  int nErrno = 0;
  EXPECT_TRUE(vx::ReadRegularFile(path.c_str(), bytes, nErrno)) << path;
  return bytes;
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
  static void SettleIdle() {
    AfxPumpMessagesUntil([] { return false; }, 600);
  }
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
  /// Opens the display settings sheet on its Normal page, empties the backup sign size and presses
  /// OK, the message box answered by `answer`; the sheet stays and is cancelled.
  void EmptySignSize(const std::function<void(CDialogDriver& d)>& pressOk) {
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             auto* pSheet = d.As<CPropertySheet>();
                             ASSERT_TRUE(pSheet->SetActivePage(1));
                             CDialogDriver page(pSheet->GetActivePage());
                             page.Type(IDC_BACKUP_SIGN_SIZE, "");
                             pressOk(d);
                             EXPECT_FALSE(d.Ended());
                             EXPECT_EQ(page.Focused(), page.Item(IDC_BACKUP_SIGN_SIZE));
                             d.Press(IDCANCEL);
                           }));
    Command(ID_ENVIRONMENT);
  }
  /// The real message boxes, for a script's answer to hand a box to; the script stays in force.
  static vx::IPromptService* RealPrompts() {
    vx::IPromptService* pScript = vx::SetPromptService(nullptr);
    AfxInstallQtPrompts();
    return vx::SetPromptService(pScript);
  }
  QDockWidget* PreviewDock() {
    auto* pFrame = reinterpret_cast<QWidget*>(Frame()->m_hWnd);
    return pFrame->findChild<QDockWidget*>(QString("Pane-%1").arg(kPreviewBar));
  }
};

}  // namespace

// A start that changes nothing leaves the program folder's draw settings as they were: none are
// written, also where the settings store holds display values the view applies over them. A
// setting changed is written at the next idle moment, before the window closes.
TEST_F(SettingsTest, AStartThatChangesNothingWritesNoDrawSettings) {
  HKEY hKey = IReg::GetRegStoreKey(kGraphicViewKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "m_crPartColor", RGB(1, 2, 3));
  RegCloseKey(hKey);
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
  hKey = IReg::GetRegStoreKey(kGraphicViewKey);
  RegDeleteValue(hKey, "m_crPartColor");
  RegCloseKey(hKey);
}

// The run of this program that an end from outside ends: a unit and a sign size chosen, kept
// when chosen, and the press-bar report written with MECHANICAL ignored in mil, its options kept
// when confirmed; then the signal named by kEndVar comes, or the display is lost ("display").
class SignalledChild : public SettingsTest {};

VX_CHILD_TEST_F(SignalledChild, ChoosesThenIsEnded, kSignalledVar) {
  const fs::path store = std::getenv(kSignalledVar);
  ::setenv("VEXA_REGISTRY", store.c_str(), 1);
  const std::string sEnd = std::getenv(kEndVar);
  const EndCase* pEnd = EndNamed(sEnd);
  ASSERT_NE(pEnd, nullptr) << sEnd;
  const fs::path doc = vwtest::TempFolder("signalled") / "job.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData*) {}));
  // As started from a terminal: the signal is not ignored, whatever started this run.
  for (const EndCase& c : kEnds) {
    if (c.nSignal != 0) ::signal(c.nSignal, SIG_DFL);
  }
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Command(ID_UNIT_INCH);
  View()->GetDraw()->SetBackupTpSignSize(4400);
  Prompts().ExpectDialog(kPressBarDialog, DriveDialog([&](CDialogDriver& d) {
                           d.Check(kPressBarIgnoreMechanical);
                           d.Check(kPressBarMil);
                           d.Type(kPressBarPath, (doc.parent_path() / "press.txt").c_str());
                           d.Press(IDOK);
                         }));
  Command(kPressBarCommand);
  SettleIdle();
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_INCH)) << "kept when chosen";
  EXPECT_EQ(StoredValue(kPressBarKey, "m_nUnit"), 2u) << "kept when confirmed";
  ASSERT_FALSE(HasFailure());
  if (pEnd->nSignal == 0) {
    // Ended with the status of a lost display, as a failure would be: the mark tells them apart.
    ASSERT_TRUE(Touch(store.parent_path() / kDisplayKilledMark));
    ASSERT_TRUE(vx::test::KillClientOfWindow(reinterpret_cast<QWidget*>(Frame()->m_hWnd)->winId()));
    RunToExitOrHang("the display was lost");
    FAIL() << "the program went on without its display";
  }
  ::kill(::getpid(), pEnd->nSignal);
  EXPECT_EQ(RunToExitOrHang(sEnd.c_str()), 0);
}

// A unit and a sign size chosen and a command's options confirmed in a viewer that a signal (a
// log-out, a terminal closed, Ctrl+C) or the loss of its display ends are there at the next
// start. A signal ends it as File > Exit does; a lost display at once, with status 1.
TEST_F(SettingsTest, SettingsChosenSurviveEveryEndFromOutside) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  // On a real display where there is one; a lost display needs one.
  const bool bXvfb = vx::test::HaveXvfb();
  for (const EndCase& c : kEnds) {
    SCOPED_TRACE(c.pszName);
    const bool bDisplay = c.nSignal == 0;
    if (bDisplay && !bXvfb) {
      std::printf("Xvfb is not installed: the lost display is not tried\n");
      continue;
    }
    const fs::path store = vwtest::TempFolder((std::string("ended-") + c.pszName).c_str()) / "registry.reg";
    ::setenv("VEXA_REGISTRY", store.c_str(), 1);
    HKEY hKey = IReg::GetRegStoreKey(kUnitKey);
    ASSERT_NE(hKey, nullptr);
    IReg::RegStoreDWord(hKey, "nUnit", UNIT_MIL);
    RegCloseKey(hKey);
    const ChildRun run =
        RunChild("SignalledChild.ChoosesThenIsEnded", {{kSignalledVar, store.string()}, {kEndVar, c.pszName}}, bXvfb);
    const int nStatus = run.nStatus;
    ASSERT_TRUE(WIFEXITED(nStatus)) << nStatus << ":\n" << run.sLog;
    if (bDisplay) {
      EXPECT_EQ(WEXITSTATUS(nStatus), 1) << run.sLog;
      EXPECT_TRUE(fs::exists(store.parent_path() / kDisplayKilledMark))
          << "the child failed before its display was lost:\n"
          << run.sLog;
    } else {
      EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the child ended through File > Exit:\n" << run.sLog;
    }
    EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_INCH));
    EXPECT_EQ(StoredValue(kPressBarKey, "m_nUnit"), 2u);
    EXPECT_EQ(StoredValue(kPressBarKey, "m_bIgnoreMH"), 1u);
    EXPECT_EQ(StoredValue(kPressBarKey, "m_bIgnoreTP"), 99u) << "an option nobody changed is not written";
    ASSERT_TRUE(Start({"/nologo"}));
    EXPECT_EQ(TheSystemManager().GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_INCH));
    EXPECT_EQ(View()->GetDraw()->GetBackupTpSignSize(), 4400);
    Command(ID_UNIT_MM);
    EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MM)) << "kept when chosen";
    Stop();
  }
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// The run of this program that a second SIGTERM ends while a save of the settings store is under
// way, as one of the saves at its end may be.
class TwiceSignalledChild : public SettingsTest {};

VX_CHILD_TEST_F(TwiceSignalledChild, IsEndedInASave, kTwiceSignalledVar) {
  const char* pszStore = std::getenv(kTwiceSignalledVar);
  ::setenv("VEXA_REGISTRY", pszStore, 1);
  ::signal(SIGTERM, SIG_DFL);
  ASSERT_TRUE(Start({"/nologo"}));
  SaveFileReplacing(pszStore, [](CFile&) {
    ::raise(SIGTERM);
    ::raise(SIGTERM);
    return TRUE;
  });
  ADD_FAILURE() << "the second SIGTERM did not end the program";
}

// A run of this program that starts the viewer on a store and ends it.
class StartedChild : public SettingsTest {};

VX_CHILD_TEST_F(StartedChild, StartsAndEnds, kStartedVar) {
  ::setenv("VEXA_REGISTRY", std::getenv(kStartedVar), 1);
  ASSERT_TRUE(Start({"/nologo"}));
  EXPECT_EQ(Stop(), 0);
}

// A second SIGTERM in a save leaves no temporary beside the store, and the store as it was. What
// a program killed outright leaves there (a temporary of the store's own name, of a process that
// is gone) is removed at the next start; every other file stays.
TEST_F(SettingsTest, NoTemporaryOfTheStoreOutlivesItsProgram) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path dir = vwtest::TempFolder("twice-signalled");
  const fs::path store = dir / "registry.reg";
  ::setenv("VEXA_REGISTRY", store.c_str(), 1);
  HKEY hKey = IReg::GetRegStoreKey(kUnitKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "nUnit", UNIT_MIL);
  RegCloseKey(hKey);
  const ChildRun run = RunChild("TwiceSignalledChild.IsEndedInASave", {{kTwiceSignalledVar, store.string()}}, false);
  const int nStatus = run.nStatus;
  EXPECT_TRUE((WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM) ||
              (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 128 + SIGTERM))
      << "ended by SIGTERM: " << nStatus << ":\n"
      << run.sLog;
  EXPECT_EQ(FolderNames(dir), (std::set<std::string>{"registry.reg", "registry.reg.lock"}));
  EXPECT_EQ(StoredUnit(), static_cast<DWORD>(UNIT_MIL)) << "the store is whole";

  const std::string sGone = std::to_string(GonePid());
  const std::string sLeft = "registry.reg." + sGone + ".7.tmp";
  const std::set<std::string> kept = {"registry.reg",
                                      "registry.reg.lock",
                                      "registry.reg.1.7.tmp",
                                      "registry.reg." + sGone + ".07.tmp",
                                      "registry.reg." + sGone + ".7.tmp.old",
                                      "registry.reg." + sGone + ".tmp",
                                      "other.reg." + sGone + ".7.tmp",
                                      "registry.reg." + sGone + ".8.tmp"};
  for (const std::string& sName :
       {sLeft, "registry.reg.1.7.tmp"s, "registry.reg." + sGone + ".07.tmp", "registry.reg." + sGone + ".7.tmp.old",
        "registry.reg." + sGone + ".tmp", "other.reg." + sGone + ".7.tmp"})
    ASSERT_TRUE(Touch(dir / sName)) << sName;
  fs::create_directory(dir / ("registry.reg." + sGone + ".8.tmp"));
  const ChildRun started = RunChild("StartedChild.StartsAndEnds", {{kStartedVar, store.string()}}, false);
  EXPECT_EQ(started.nStatus, 0) << started.sLog;
  EXPECT_EQ(FolderNames(dir), kept);
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// Another program holding the settings store's lock while the viewer starts is told once, in the
// box a change of the running program meets, over the main window.
TEST_F(SettingsTest, AStoreHeldAtTheStartIsToldOverTheWindow) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path store = vwtest::TempFolder("held-at-start") / "registry.reg";
  ::setenv("VEXA_REGISTRY", store.c_str(), 1);
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  bool bOverWindow = false;
  Prompts().ExpectMessage([&bOverWindow](const vx::MessagePrompt&) {
    CWnd* pMain = AfxGetMainWnd();
    bOverWindow = pMain != nullptr && pMain->IsWindowVisible();
    return IDOK;
  });
  ASSERT_TRUE(Start({"/nologo"}));
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  const std::string sText = static_cast<const char*>(shown.back().sText);
  EXPECT_EQ(sText.rfind("The settings file " + store.string() + " cannot be written now: its lock file " +
                            store.string() + ".lock is held by ",
                        0),
            0u)
      << sText;
  EXPECT_TRUE(bOverWindow) << "told once the main window is shown";
  holder.LetGo();
  Command(ID_UNIT_MM);
  Stop();
  EXPECT_EQ(Prompts().GetShown().size(), 1u) << "told once";
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// A run that changes nothing stores none of the commands' and panes' options at its end, and a
// second such run leaves the store's bytes as they were.
TEST_F(SettingsTest, ARunThatChangesNothingStoresNoOptions) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path store = vwtest::TempFolder("unchanged-store") / "registry.reg";
  ::setenv("VEXA_REGISTRY", store.c_str(), 1);
  ASSERT_TRUE(Start({"/nologo"}));
  ASSERT_EQ(Stop(), 0);
  for (const char* pszKey : kUntouchedKeys) {
    HKEY hKey = IReg::GetRegLoadKey(pszKey);
    EXPECT_EQ(hKey, nullptr) << pszKey;
    if (hKey != nullptr) RegCloseKey(hKey);
  }
  const std::string sBefore = FileBytes(store);
  ASSERT_TRUE(Start({"/nologo"}));
  ASSERT_EQ(Stop(), 0);
  EXPECT_EQ(FileBytes(store), sBefore);
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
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
  EXPECT_EQ(std::string(static_cast<const char*>(shown.back().sText)),
            "The settings file " + broken.string() +
                " cannot be written (it is not a regular file): settings changed "
                "now are lost when the program ends.");
  Command(ID_UNIT_INCH);
  EXPECT_EQ(TheSystemManager().GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_INCH));
  Stop();
  EXPECT_EQ(Prompts().GetShown().size(), 1u) << "told once";
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// With a settings store that cannot be used (a loop of links at its name, a folder at its lock
// file's), a document named on the command line is a recent file the store cannot keep: that is
// told once, naming what is wrong, over the main window once it is shown, and a layout changed
// after it is not told again. What the store kept in memory and still cannot write at the end is
// told lost then, naming the file that refused it.
TEST_F(SettingsTest, ARecentFileTheStoreCannotKeepIsToldOverTheWindow) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const struct {
    const char* pszName;
    std::function<void(const fs::path& store)> make;
    std::string (*told)(const fs::path& store);
    std::string (*lost)(const fs::path& store);
  } cases[] = {
      {"broken-recent", [](const fs::path& store) { fs::create_symlink(store.filename(), store); },
       [](const fs::path&) { return std::string("(it is a loop of symbolic links)"); }, nullptr},
      {"broken-recent-lock", [](const fs::path& store) { fs::create_directory(store.string() + ".lock"); },
       [](const fs::path& store) {
         return "The settings file " + store.string() + " cannot be written now: " + store.string() +
                ".lock (it is a folder). Settings changed now are kept";
       },
       [](const fs::path& store) {
         return "The settings file " + store.string() +
                " could not be written before the program ended: " + store.string() +
                ".lock (it is a folder). The settings changed since it could not be written are lost.";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const fs::path dir = vwtest::TempFolder(c.pszName);
    const fs::path broken = dir / "registry.reg";
    c.make(broken);
    ASSERT_TRUE(vwtest::WriteDocument(dir / "recent.vvw", [](IIctGraphicData*) {}));
    ::setenv("VEXA_REGISTRY", broken.c_str(), 1);
    bool bOverWindow = false;
    Prompts().ExpectMessage([&bOverWindow](const vx::MessagePrompt&) {
      CWnd* pMain = AfxGetMainWnd();
      bOverWindow = pMain != nullptr && pMain->IsWindowVisible();
      return IDOK;
    });
    ASSERT_TRUE(Start({"/nologo", (dir / "recent.vvw").string()}));
    const auto shown = Prompts().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(std::string(static_cast<const char*>(shown.back().sText)).find(c.told(broken)), std::string::npos)
        << static_cast<const char*>(shown.back().sText);
    EXPECT_TRUE(bOverWindow) << "told once the main window is shown";
    Frame()->ShowControlBar(Frame()->GetControlBar(kPreviewBar), FALSE, FALSE, FALSE);
    SettleIdle();
    if (c.lost != nullptr) Prompts().ExpectMessage(IDOK);
    Stop();
    ASSERT_EQ(Prompts().GetShown().size(), c.lost != nullptr ? 2u : 1u) << "told once";
    if (c.lost != nullptr) {
      EXPECT_EQ(std::string(static_cast<const char*>(Prompts().GetShown().back().sText)), c.lost(broken));
    }
    Prompts().Reset();
  }
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// A unit chosen while another program holds the settings store's lock is told, kept, and written
// as soon as the holder lets go, with no further change; one chosen while the holder never lets
// go is told lost at the end, naming the store, its lock file and the holder.
TEST_F(SettingsTest, AUnitChosenWhileTheStoreIsHeldIsWrittenOnceLetGoOrToldLostAtTheEnd) {
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const fs::path store = vwtest::TempFolder("held-store") / "registry.reg";
  ::setenv("VEXA_REGISTRY", store.c_str(), 1);
  const auto stored = [&store](UINT nUnit) {
    std::string sBytes;
    int nErrno = 0;
    const std::string sLine = "\"nUnit\"=dword:0000000" + std::to_string(nUnit);
    return vx::ReadRegularFile(store.c_str(), sBytes, nErrno) && sBytes.find(sLine) != std::string::npos;
  };
  ASSERT_TRUE(Start({"/nologo"}));
  {
    vx::test::CStoreHolder holder;
    ASSERT_TRUE(holder.IsHolding());
    Prompts().ExpectMessage(IDOK);
    Command(ID_UNIT_INCH);
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    const std::string sHeld = static_cast<const char*>(Prompts().GetShown().back().sText);
    EXPECT_NE(sHeld.find(".lock is held by "), std::string::npos) << sHeld;
    EXPECT_FALSE(stored(UNIT_INCH));
  }
  EXPECT_TRUE(AfxPumpMessagesUntil([&stored] { return stored(UNIT_INCH); }, vx::test::kHangGuardMs));

  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  Command(ID_UNIT_MM);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Stop(), 0);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 2u) << "the lock held told once, the loss at the end";
  EXPECT_EQ(std::string(static_cast<const char*>(shown.back().sText)),
            "The settings file " + store.string() + " could not be written before the program ended: its lock file " +
                store.string() + ".lock is still held by " + std::string(RegGetStoreProblem().m_sHolder.GetString()) +
                ". The settings changed while it was held are lost.");
  EXPECT_NE(RegGetStoreProblem().m_sHolder.Find(("(process " + std::to_string(holder.Pid()) + ")").c_str()), -1);
  EXPECT_FALSE(stored(UNIT_MM));
  holder.LetGo();
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
}

// On a real display, the box that tells another program's hold of the store at the start, over
// the main window.
class StoreHeldBoxScreenshotChild : public SettingsTest {};

VX_CHILD_TEST_F(StoreHeldBoxScreenshotChild, HeldAtTheStart, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pQt = RealPrompts();
  vx::test::CBoxGrabber grabber;
  ::setenv("VEXA_REGISTRY", (vwtest::TempFolder("held-box") / "registry.reg").c_str(), 1);
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  grabber.Next(ShotPath(out, "held-box", "en"));
  bool bOverWindow = false;
  Prompts().ExpectMessage([pQt, &bOverWindow](const vx::MessagePrompt& m) {
    CWnd* pMain = AfxGetMainWnd();
    bOverWindow = pMain != nullptr && pMain->IsWindowVisible();
    return pQt->ShowMessage(m);
  });
  ASSERT_TRUE(Start({"/nologo"}));
  holder.LetGo();
  Stop();
  ASSERT_EQ(grabber.Texts().size(), 1u);
  EXPECT_NE(grabber.Texts()[0].find(".lock is held by viewer_tests (process "), std::string::npos)
      << grabber.Texts()[0];
  EXPECT_TRUE(bOverWindow) << "shown over the main window";
}

TEST(StoreHeldBoxScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real box is not shot";
  const char* const shots[] = {"held-box"};
  const char* const languages[] = {"en"};
  vx::test::ExpectShotsOnXvfb("StoreHeldBoxScreenshotChild.*", "store-held-box", shots, languages);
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

// An emptied backup sign size is refused with the range a size must lie in, as a size beyond it
// is; the sheet stays open on the field and the size stays as it was.
TEST_F(SettingsTest, AnEmptiedSignSizeIsRefusedNamingItsRange) {
  ASSERT_TRUE(Start({"/nologo"}));
  const int nSize = View()->GetDraw()->GetBackupTpSignSize();
  std::string sEmptied;
  EmptySignSize([&](CDialogDriver& d) { sEmptied = d.PressRefused(IDOK); });
  std::string sBeyond;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           ASSERT_TRUE(d.As<CPropertySheet>()->SetActivePage(1));
                           CDialogDriver(d.As<CPropertySheet>()->GetActivePage()).Type(IDC_BACKUP_SIGN_SIZE, "-1");
                           sBeyond = d.PressRefused(IDOK);
                           d.Press(IDCANCEL);
                         }));
  Command(ID_ENVIRONMENT);
  EXPECT_EQ(sEmptied.rfind("Please enter a number between 0 and ", 0), 0u) << sEmptied;
  EXPECT_EQ(sEmptied, sBeyond);
  EXPECT_EQ(View()->GetDraw()->GetBackupTpSignSize(), nSize);
}

// On a real display, in the three languages: the box that tells a unit the settings store cannot
// keep, the one that names the store's lock file that cannot be had, the box that refuses an
// emptied sign size, and the one at the end that names what the store still could not write.
class SettingsBoxesScreenshotChild : public SettingsTest {};

VX_CHILD_TEST_F(SettingsBoxesScreenshotChild, BoxesOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pQt = RealPrompts();
  const auto realBox = [pQt](const vx::MessagePrompt& m) { return pQt->ShowMessage(m); };
  vx::test::CBoxGrabber grabber;
  const std::string sStore = std::getenv("VEXA_REGISTRY");
  const LCID old = GetThreadLocale();
  std::vector<std::string> stores;
  std::vector<std::string> locked;
  for (const char* pszLanguage : kBoxLanguages) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    const fs::path folder = vwtest::TempFolder((std::string("boxes-") + pszLanguage).c_str());
    const fs::path broken = folder / "registry.reg";
    fs::create_directory(broken);
    stores.push_back(broken.string());
    const fs::path unlockable = folder / "unlockable.reg";
    fs::create_directory(unlockable.string() + ".lock");
    locked.push_back(unlockable.string());
    ASSERT_TRUE(Start({"/nologo"}));
    // The window's size and layout are kept first; the store breaks while the viewer runs.
    Frame()->MoveWindow(0, 0, 1024, 768);
    SettleIdle();
    ::setenv("VEXA_REGISTRY", broken.c_str(), 1);
    grabber.Next(ShotPath(out, "store-box", pszLanguage));
    Prompts().ExpectMessage(realBox);
    Command(ID_UNIT_MM);
    ::setenv("VEXA_REGISTRY", unlockable.c_str(), 1);
    grabber.Next(ShotPath(out, "lock-box", pszLanguage));
    Prompts().ExpectMessage(realBox);
    Command(ID_UNIT_INCH);
    EmptySignSize([&](CDialogDriver& d) {
      grabber.Next(ShotPath(out, "sign-size-box", pszLanguage));
      Prompts().ExpectMessage(realBox);
      d.Press(IDOK);
    });
    grabber.Next(ShotPath(out, "lost-box", pszLanguage));
    Prompts().ExpectMessage(realBox);
    Stop();
    ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  }
  SetThreadLocale(old);
  const std::vector<std::string>& texts = grabber.Texts();
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[0], "The settings file " + stores[0] +
                          " cannot be written (it is not a regular file): settings changed now are lost when the "
                          "program ends.");
  EXPECT_EQ(texts[1], "The settings file " + locked[0] + " cannot be written now: " + locked[0] +
                          ".lock (it is a folder). Settings changed now are kept and written at the next chance; "
                          "those still unwritten when the program ends are lost.");
  EXPECT_EQ(texts[2].rfind("Please enter a number between 0 and ", 0), 0u) << texts[2];
  EXPECT_EQ(texts[3], "The settings file " + locked[0] +
                          " could not be written before the program ended: " + locked[0] +
                          ".lock (it is a folder). The settings changed since it could not be written are lost.");
  EXPECT_EQ(texts[4], "无法写入设置文件 " + stores[1] + "（它不是普通文件）：现在更改的设置将在程序结束时丢失。");
  EXPECT_EQ(texts[5],
            "现在无法写入设置文件 " + locked[1] + "：" + locked[1] +
                ".lock（它是文件夹）。现在更改的设置将保留，并在下次可能时写入；程序结束时仍未写入的设置将丢失。");
  EXPECT_EQ(texts[7], "程序结束前无法写入设置文件 " + locked[1] + "：" + locked[1] +
                          ".lock（它是文件夹）。自无法写入以来更改的设置已丢失。");
  EXPECT_EQ(texts[8], "無法寫入設定檔 " + stores[2] + "（它不是一般檔案）：現在變更的設定將在程式結束時遺失。");
  EXPECT_EQ(texts[9],
            "現在無法寫入設定檔 " + locked[2] + "：" + locked[2] +
                ".lock（它是資料夾）。現在變更的設定將保留，並在下次可能時寫入；程式結束時仍未寫入的設定將遺失。");
  EXPECT_EQ(texts[11], "程式結束前無法寫入設定檔 " + locked[2] + "：" + locked[2] +
                           ".lock（它是資料夾）。自無法寫入以來變更的設定已遺失。");
}

TEST(SettingsBoxesScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("SettingsBoxesScreenshotChild.*", "settings-boxes", kBoxShots, kBoxLanguages);
}
