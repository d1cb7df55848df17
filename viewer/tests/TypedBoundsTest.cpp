// Where a user types a point in the viewer: Go to xy opens with the cursor in its field, goes to
// any point a board can have, both ends of the range included (naming the point and the board's
// extent on the status bar when the point is off it, until the view or the unit changes) and
// refuses a number beyond those coordinates with their range in the display unit; the mirror
// layers' centre typed off the board is refused with the board's extent in the display unit, the
// field focused; the press-bar report names a path below a file as such. Under Xvfb in the three
// languages: the first picture on a first start, the cursor in Go to xy after J, the refusals of
// the jump, the mirror centre, the Normal page and the press-bar report in mm, the layer setting
// grid, and the map report's Save as into a folder that takes no file.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/PromptService.h>
#include <boardkeep/ILayer.h>
#include <corekit/IReg.h>
#include <ui/PropertySheet.h>
#include <ui/WinApp.h>
#include <boardkeep/IVectorFont.h>
#include <stagehand/UnitInfo.h>
#include <testing/HangGuard.h>
#include <strakel/NavigateCommands.h>
#include <ui/BCGPStatusBar.h>
#include <ui/StdIds.h>

#include <sys/stat.h>

#include <cstdio>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "navigate/JumpXYDlg.h"
#include "res/ViewerResource.h"

namespace {

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

constexpr UINT kGoToXyCommand = 34030;
constexpr UINT kMirrorLayersCommand = 34035;
constexpr int kJumpText = 3036;
constexpr UINT kMirrorLayersDialog = 14033;
constexpr int kTurnX = 3043;
constexpr int kTurnY = 3044;
constexpr int kTurnSetTo = 3046;
constexpr UINT kSettingCommand = 34048;
constexpr UINT kLayerSettingCommand = 34003;
constexpr UINT kMapReportCommand = 34017;
constexpr UINT kPressBarCommand = 33756;
constexpr UINT kPressBarDialog = 5021;
constexpr int kPressBarPath = 14019;
constexpr int kPressBarSmd = 5165;
constexpr int kMapLineWidth = 10175;
constexpr int kMapReportSaveAs = 32556;

constexpr UINT kZoomHomeCommand = 34012;
constexpr UINT kUnitMilCommand = 34053;
constexpr UINT kUnitMmCommand = 34054;

struct UnitCase {
  UINT nUnit;
  const char* pszCoordinates;  // the coordinates a board can have, as the message gives them
  const char* pszLowest;       // the ends of that range as typed
  const char* pszHighest;
  const char* pszBelow;  // a number just beyond either end, in the unit's last place
  const char* pszAbove;
};

constexpr UnitCase kUnits[] = {
    {UNIT_MIL, "from -21474836.48 to 21474836.47 mil", "-21474836.48", "21474836.47", "-21474836.49", "21474836.48"},
    {UNIT_MM, "from -545460.846 to 545460.846 mm", "-545460.846", "545460.846", "-545460.847", "545460.847"},
    {UNIT_INCH, "from -21474.836 to 21474.836 Inch", "-21474.836", "21474.836", "-21474.837", "21474.837"}};

class TypedBoundsTest : public vwtest::ViewerFixture {
protected:
  void SetUp() override {
    ViewerFixture::SetUp();
    ASSERT_TRUE(vwtest::WriteDocument(m_doc, [](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
    }));
    ASSERT_TRUE(Start({"/nologo", m_doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
  }

  CJumpXYDlg* OpenJump() {
    Frame()->SendMessage(WM_COMMAND, kGoToXyCommand);
    Settle();
    auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(kGoToXyCommand));
    return pGo != nullptr ? pGo->GetDialog() : nullptr;
  }

  // Types the pair into Go to xy and presses Go.
  void GoTo(CDialogDriver& jump, const std::string& sPair) {
    jump.Type(kJumpText, sPair.c_str());
    jump.Press(IDOK);
    Settle();
  }

  CString StatusMessage() {
    CBCGPStatusBar& bar = Frame()->GetStatusBar();
    return bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_MESSAGE));
  }

  // The centre of the world rectangle the view shows.
  CPoint ShownCentre() {
    CRect client;
    View()->GetClientRect(&client);
    View()->GetZoom()->DPtoLP(&client);
    return client.CenterPoint();
  }

  // The board's centre in the display unit, x and y, as a user types them.
  std::pair<std::string, std::string> BoardCentre() {
    RECT board = {};
    EXPECT_TRUE(View()->GetDraw()->GetDrawRect(TheSystemManager().GetGraphicData(), &board));
    const double fScale = TheSystemManager().GetUnitInfo()->GetUnitScale(kCurrentUnit);
    const auto text = [fScale](double f) {
      char sz[64];
      std::snprintf(sz, sizeof(sz), "%.3f", f / fScale);
      return std::string(sz);
    };
    return {text((board.left + board.right) / 2.0), text((board.top + board.bottom) / 2.0)};
  }

  fs::path m_doc = vwtest::TempFolder("typed-bounds") / "synthetic.vvw";
};

}  // namespace

// J opens Go to xy with the cursor in its field, the last pair selected, each time it is shown.
TEST_F(TypedBoundsTest, GoToXyOpensWithTheCursorInItsField) {
  for (int nTimes = 0; nTimes < 2; ++nTimes) {
    CJumpXYDlg* pJump = OpenJump();
    ASSERT_NE(pJump, nullptr);
    CDialogDriver jump(pJump);
    EXPECT_EQ(jump.Focused(), jump.Item(kJumpText)) << "shown " << nTimes + 1 << " times";
    jump.Type(kJumpText, "1,2");
    pJump->SendMessage(WM_COMMAND, IDCANCEL);
    Settle();
  }
}

// In each unit: a point off the board is gone to and named on the status bar with the board's
// extent, the next point on the board takes the note away; a number no board coordinate holds is
// refused with that range, and the field keeps the focus. The Part's readings stay: no number
// reads as 0, no separator does nothing.
TEST_F(TypedBoundsTest, GoToXyGoesAnywhereOnABoardAndTellsTheRangeOfWhatItRefuses) {
  IUnitInfo* pUnits = TheSystemManager().GetUnitInfo();
  const std::string sDigits(400, '9');
  for (const UnitCase& unit : kUnits) {
    pUnits->SetUnit(unit.nUnit);
    CJumpXYDlg* pJump = OpenJump();
    ASSERT_NE(pJump, nullptr);
    CDialogDriver jump(pJump);
    const std::string sUnit = unit.pszCoordinates;
    for (const std::string& sBad : {std::string("99999999"), std::string("1e308"), std::string("-") + sDigits}) {
      jump.Type(kJumpText, (sBad + ",5").c_str());
      EXPECT_EQ(jump.PressRefused(IDOK), sBad + " is beyond the coordinates a board can have: " + sUnit + ".");
      EXPECT_EQ(jump.Focused(), jump.Item(kJumpText)) << sBad;
    }
    jump.Type(kJumpText, "20000,20000");
    jump.Press(IDOK);
    Settle();
    const CPoint far(pUnits->ValueFromUnit(20000, kCurrentUnit), pUnits->ValueFromUnit(20000, kCurrentUnit));
    EXPECT_LE(std::abs(ShownCentre().x - far.x) + std::abs(ShownCentre().y - far.y), View()->GetZoom()->DPtoLP(4));
    const std::string sName = sUnit.substr(sUnit.rfind(' ') + 1);
    const std::regex told("20000,20000 lies outside the board: X from -?[0-9.]+ to -?[0-9.]+ " + sName +
                          ", Y from -?[0-9.]+ to -?[0-9.]+ " + sName + "\\.");
    EXPECT_TRUE(std::regex_match(StatusMessage().GetString(), told)) << StatusMessage().GetString();
    for (const char* pszTaken : {"abc,0", "-,-", "0 0"}) {
      jump.Type(kJumpText, pszTaken);
      jump.Press(IDOK);
      Settle();
      EXPECT_LE(std::abs(ShownCentre().x) + std::abs(ShownCentre().y), View()->GetZoom()->DPtoLP(4)) << pszTaken;
    }
    const auto [sX, sY] = BoardCentre();
    jump.Type(kJumpText, (sX + "," + sY).c_str());
    jump.Press(IDOK);
    Settle();
    EXPECT_STREQ(StatusMessage(), "") << "the board's centre lies on it";
    const CPoint before = ShownCentre();
    jump.Type(kJumpText, "20000");
    jump.Press(IDOK);
    EXPECT_EQ(ShownCentre(), before) << "no separator";
    pJump->SendMessage(WM_COMMAND, IDCANCEL);
  }
  EXPECT_EQ(Prompts().GetShown().size(), 9u);
}

// Go to xy takes both ends of the range its refusal gives, in each unit: the view goes to the end
// typed and the note names it; the number just beyond either end is refused, as x and as y.
TEST_F(TypedBoundsTest, GoToXyTakesBothEndsOfTheRangeItNames) {
  IUnitInfo* pUnits = TheSystemManager().GetUnitInfo();
  for (const UnitCase& unit : kUnits) {
    pUnits->SetUnit(unit.nUnit);
    CJumpXYDlg* pJump = OpenJump();
    ASSERT_NE(pJump, nullptr);
    CDialogDriver jump(pJump);
    // The view goes within one place of the unit of the end typed.
    const LONG nPlace = std::lround(pUnits->GetUnitScale(kCurrentUnit) / (unit.nUnit == UNIT_MIL ? 100 : 1000));
    for (const char* pszEnd : {unit.pszLowest, unit.pszHighest}) {
      const std::string sPair = std::string(pszEnd) + "," + pszEnd;
      GoTo(jump, sPair);
      POINT focus = {};
      BOOL bBlinking = FALSE;
      ASSERT_TRUE(View()->GetFocusPoint(&focus, &bBlinking)) << sPair;
      const LONG nEnd = pszEnd == unit.pszLowest ? INT_MIN : INT_MAX;
      EXPECT_LE(std::abs(static_cast<double>(focus.x) - nEnd), nPlace) << sPair;
      EXPECT_LE(std::abs(static_cast<double>(focus.y) - nEnd), nPlace) << sPair;
      EXPECT_EQ(std::string(StatusMessage()).rfind(sPair + " lies outside the board: ", 0), 0u)
          << StatusMessage().GetString();
    }
    const std::string sTold = std::string(" is beyond the coordinates a board can have: ") + unit.pszCoordinates + ".";
    for (const char* pszBeyond : {unit.pszBelow, unit.pszAbove}) {
      jump.Type(kJumpText, (std::string(pszBeyond) + ",0").c_str());
      EXPECT_EQ(jump.PressRefused(IDOK), pszBeyond + sTold);
      jump.Type(kJumpText, (std::string("0,") + pszBeyond).c_str());
      EXPECT_EQ(jump.PressRefused(IDOK), pszBeyond + sTold);
    }
    pJump->SendMessage(WM_COMMAND, IDCANCEL);
  }
  EXPECT_EQ(Prompts().GetShown().size(), 12u);
}

// The note of a point off the board names the point the view went to, as the pair was read: a
// side without a number is 0, a blank before the comma ends x (y is then 0), a unit typed after
// a number is not read, the zeros after the point are left out.
TEST_F(TypedBoundsTest, TheOffBoardNoteNamesThePointTheViewWentTo) {
  struct Read {
    const char* pszTyped;
    const char* pszPoint;
  };
  const Read reads[] = {{"abc,20000", "0,20000"},      {"-,20000", "0,20000"}, {",20000", "0,20000"},
                        {"20000 ,5", "20000,0"},       {"20000,", "20000,0"},  {"20000mm,5mm", "20000,5"},
                        {"20000.50,5.0", "20000.5,5"}, {" 2e4,-5", "0,20000"}};
  TheSystemManager().GetUnitInfo()->SetUnit(UNIT_MIL);
  CJumpXYDlg* pJump = OpenJump();
  ASSERT_NE(pJump, nullptr);
  CDialogDriver jump(pJump);
  for (const Read& read : reads) {
    GoTo(jump, read.pszTyped);
    EXPECT_EQ(std::string(StatusMessage()).rfind(std::string(read.pszPoint) + " lies outside the board: ", 0), 0u)
        << read.pszTyped << ": " << StatusMessage().GetString();
  }
  EXPECT_TRUE(Prompts().GetShown().empty());
}

// The note of a point off the board goes with the next change of what the view shows or of the
// unit, each in turn; a repaint keeps it, and a status text that has replaced it stays.
TEST_F(TypedBoundsTest, TheOffBoardNoteGoesWithTheNextViewOrUnitChange) {
  struct Change {
    const char* pszName;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"zoom in", [this] { View()->ZoomIn(); }},
      {"zoom out", [this] { View()->ZoomOut(); }},
      {"pan", [this] { View()->PanLeft(); }},
      {"fit", [this] { Frame()->SendMessage(WM_COMMAND, kZoomHomeCommand); }},
      {"the view before", [this] { View()->OnZoomPrev(); }},
      {"mm", [this] { Frame()->SendMessage(WM_COMMAND, kUnitMmCommand); }},
      {"mil", [this] { Frame()->SendMessage(WM_COMMAND, kUnitMilCommand); }},
  };
  TheSystemManager().GetUnitInfo()->SetUnit(UNIT_MIL);
  CJumpXYDlg* pJump = OpenJump();
  ASSERT_NE(pJump, nullptr);
  CDialogDriver jump(pJump);
  for (const Change& change : changes) {
    GoTo(jump, "20000,20000");
    ASSERT_EQ(StatusMessage().Find("20000,20000 lies outside the board"), 0) << change.pszName;
    View()->Invalidate(nullptr, FALSE);
    Settle();
    EXPECT_NE(StatusMessage().Find("lies outside the board"), -1) << change.pszName << ": a repaint keeps the note";
    change.change();
    Settle();
    EXPECT_STREQ(StatusMessage(), "") << change.pszName;
  }
  GoTo(jump, "20000,20000");
  View()->SetStatusText("Current net: 3");
  View()->ZoomIn();
  Settle();
  EXPECT_STREQ(StatusMessage(), "Current net: 3");
}

// The press-bar report refuses a path that goes on below a file, naming that file as no folder,
// and a path in a missing folder, naming the folder; the dialog stays open with the focus in the
// path's field, and nothing is written.
TEST_F(TypedBoundsTest, ThePressBarReportNamesAPathBelowAFile) {
  const fs::path dir = m_doc.parent_path();
  std::ofstream(dir / "afile") << "kept";
  const std::string sBelowFile = (dir / "afile").string() + " is not a folder: no report can be saved below it.";
  const struct {
    fs::path path;
    std::string sTold;
  } refused[] = {
      {dir / "afile" / "sub.txt", sBelowFile},
      {dir / "afile" / "deeper" / "sub.txt", sBelowFile},
      {dir / "missing" / "sub.txt", "The folder " + (dir / "missing").string() + " does not exist."},
  };
  std::vector<std::string> shown;
  Prompts().ExpectDialog(kPressBarDialog, DriveDialog([&](CDialogDriver& d) {
                           for (const auto& place : refused) {
                             d.Type(kPressBarPath, place.path.c_str());
                             shown.push_back(d.PressRefused(IDOK));
                             EXPECT_FALSE(d.Ended()) << place.path;
                             EXPECT_EQ(d.Focused(), d.Item(kPressBarPath)) << place.path;
                           }
                           d.Press(IDCANCEL);
                         }));
  Frame()->SendMessage(WM_COMMAND, kPressBarCommand);
  Settle();
  ASSERT_EQ(shown.size(), std::size(refused));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], refused[i].sTold);
  EXPECT_TRUE(fs::is_regular_file(dir / "afile"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A mirror centre typed off the board, or beyond any number, is refused in each unit with the
// board's extent on that axis; a centre on the board is taken.
TEST_F(TypedBoundsTest, MirrorCentreOffTheBoardIsRefusedWithTheBoardsExtent) {
  IUnitInfo* pUnits = TheSystemManager().GetUnitInfo();
  const std::string sDigits(400, '7');
  for (const UnitCase& unit : kUnits) {
    pUnits->SetUnit(unit.nUnit);
    const std::string sName = std::string(unit.pszCoordinates).substr(std::string(unit.pszCoordinates).rfind(' ') + 1);
    std::vector<std::string> shown;
    const auto [sX, sY] = BoardCentre();
    Prompts().ExpectDialog(
        kMirrorLayersDialog, DriveDialog([&](CDialogDriver& d) {
          d.Check(kTurnSetTo);
          for (const std::string& sBad : {std::string("20000"), std::string("-20000"), std::string("1e308"), sDigits}) {
            d.Type(kTurnX, sBad.c_str());
            d.Type(kTurnY, sY.c_str());
            shown.push_back(d.PressRefused(IDOK));
            EXPECT_EQ(d.Focused(), d.Item(kTurnX)) << sBad;
            d.Type(kTurnX, sX.c_str());
            d.Type(kTurnY, sBad.c_str());
            shown.push_back(d.PressRefused(IDOK));
            EXPECT_EQ(d.Focused(), d.Item(kTurnY)) << sBad;
          }
          d.Type(kTurnY, sY.c_str());
          for (const char* pszNoNumber : {"", "abc", "-"}) {
            d.Type(kTurnX, pszNoNumber);
            EXPECT_EQ(d.PressRefused(IDOK), "Please enter a number.") << pszNoNumber;
            EXPECT_EQ(d.Focused(), d.Item(kTurnX)) << pszNoNumber;
          }
          // The centre on the board is taken: the ticked layers are mirrored about it.
          d.Type(kTurnX, sX.c_str());
          d.Press(IDOK);
        }));
    Frame()->SendMessage(WM_COMMAND, kMirrorLayersCommand);
    Settle();
    EXPECT_EQ(Prompts().GetPendingCount(), 0u);
    ASSERT_EQ(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i) {
      const char* pszAxis = i % 2 == 0 ? "X" : "Y";
      const std::regex told(".+ is outside the board: its " + std::string(pszAxis) +
                            " runs from -?[0-9]+(\\.[0-9]{1,3})? to -?[0-9]+(\\.[0-9]{1,3})? " + sName + "\\.");
      EXPECT_TRUE(std::regex_match(shown[i], told)) << shown[i];
    }
  }
}

namespace {

const char* const kBoundShotNames[] = {"first-picture", "jump",       "jump-box",     "off-board",
                                       "mirror-box",    "normal-box", "pressbar-box", "pipe-box",
                                       "layer-setting", "map-report", "map-save-box"};
const char* const kBoundLanguages[] = {"en", "zh-CN", "zh-TW"};

class TypedBoundsScreenshotChild : public vwtest::ViewerFixture {
protected:
  void ShootLanguage(const std::string& out, const char* pszLanguage) {
    const char* pszDialog = std::string(pszLanguage) == "en" ? "en" : "zh";
    const auto shot = [&](const char* pszName) { return vx::test::ShotPath(out, pszName, pszLanguage); };
    const auto realBox = [this](const vx::MessagePrompt& m) { return m_pQt->ShowMessage(m); };
    const auto box = [&](const char* pszName) {
      m_grabber.Next(shot(pszName));
      Prompts().ExpectMessage(realBox);
    };
    // A first start: no window layout stored.
    IReg::RegDeleteKeyTree("Vexa-Cam\\Pinscope");
    ASSERT_TRUE(Start({"/nologo", m_doc.string()}));
    Frame()->SetForegroundWindow();
    ASSERT_TRUE(vx::test::WaitUntilShown(Frame()));
    Settle();
    const CRect first = Shown();
    vx::test::ShootWindow(Frame(), shot("first-picture"));
    View()->OnZoomHome();
    Settle();
    EXPECT_EQ(first, Shown()) << "the first picture is the whole board";
    TheSystemManager().GetUnitInfo()->SetUnit(UNIT_MM);

    // J: what is typed at once goes into the field.
    Frame()->SendMessage(WM_COMMAND, kGoToXyCommand);
    auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(kGoToXyCommand));
    ASSERT_NE(pGo, nullptr);
    CJumpXYDlg* pJump = pGo->GetDialog();
    ASSERT_NE(pJump, nullptr);
    CWnd* pField = pJump->GetDlgItem(kJumpText);
    EXPECT_TRUE(AfxPumpMessagesUntil([pField] { return CWnd::GetFocus() == pField; }, vx::test::kHangGuardMs))
        << "the cursor is in Go to xy's field";
    CDialogDriver jump(pJump);
    jump.Keys(kJumpText, "99999999,5");
    vx::test::ShootWindow(pJump, shot("jump"));
    box("jump-box");
    jump.Press(IDOK);
    Settle();
    jump.Type(kJumpText, "20000,20000");
    jump.Press(IDOK);
    Settle();
    vx::test::ShootWindow(Frame(), shot("off-board"));
    pJump->SendMessage(WM_COMMAND, IDCANCEL);

    Prompts().ExpectDialog(kMirrorLayersDialog, DriveDialog([&](CDialogDriver& d) {
                             d.Check(kTurnSetTo);
                             d.Type(kTurnX, "20000");
                             box("mirror-box");
                             d.Press(IDOK);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kMirrorLayersCommand);
    Settle();

    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             ASSERT_TRUE(d.As<CPropertySheet>()->SetActivePage(1));
                             CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                             page.Type(kMapLineWidth, "30");
                             box("normal-box");
                             d.Press(IDOK);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kSettingCommand);
    Settle();

    Prompts().ExpectDialog(kPressBarDialog, DriveDialog([&](CDialogDriver& d) {
                             d.Type(kPressBarPath, (m_dir / "report.txt").c_str());
                             d.Type(kPressBarSmd, "99999999");
                             box("pressbar-box");
                             d.Press(IDOK);
                             d.Type(kPressBarSmd, "1");
                             d.Type(kPressBarPath, (m_dir / "pipe").c_str());
                             box("pipe-box");
                             d.Press(IDOK);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kPressBarCommand);
    Settle();

    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), shot("layer-setting"), pszDialog);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kLayerSettingCommand);
    Settle();

    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), shot("map-report"), pszDialog);
                             Prompts().ExpectFileSave("/proc/map.htm");
                             box("map-save-box");
                             d.Press(kMapReportSaveAs);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kMapReportCommand);
    Settle();
    TheSystemManager().GetUnitInfo()->SetUnit(UNIT_MIL);
    Stop();
  }

  CRect Shown() {
    CRect client;
    View()->GetClientRect(&client);
    View()->GetZoom()->DPtoLP(&client);
    client.NormalizeRect();
    return client;
  }

  vx::IPromptService* m_pQt = nullptr;
  vx::test::CBoxGrabber m_grabber;
  fs::path m_dir = vwtest::TempFolder("typed-bounds-shots");
  fs::path m_doc = m_dir / "synthetic-board.vvw";
};

VX_CHILD_TEST_F(TypedBoundsScreenshotChild, BoundsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  m_pQt = vx::SetPromptService(pScript);
  ASSERT_TRUE(vwtest::WriteDocument(m_doc, [](IIctGraphicData* pRoot) {
    pRoot->GetVectorFont()->Load();
    bktest::BuildSyntheticBoard(pRoot);
    // Underscores and descenders the layer setting grid must show whole.
    pRoot->GetLayerList()->GetLayer(0)->SetName("paste_prm_top_gy.art");
  }));
  ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kBoundLanguages) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    ShootLanguage(out, pszLanguage);
  }
  SetThreadLocale(old);
  ASSERT_EQ(m_grabber.Texts().size(), 18u);
  EXPECT_EQ(m_grabber.Texts()[0],
            "99999999 is beyond the coordinates a board can have: from -545460.846 to 545460.846 mm.");
  EXPECT_EQ(m_grabber.Texts()[2], "Please enter a number between 0 and 25.4 mm.");
  EXPECT_EQ(m_grabber.Texts()[3], "Please enter a number between 0 and 545460.846 mm.");
}

TEST(TypedBoundsScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TypedBoundsScreenshotChild.*", "typed-bounds", kBoundShotNames, kBoundLanguages);
}

}  // namespace
