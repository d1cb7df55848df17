// The navigation commands: the "Go" texts of "Jump to XY" as a table, the window kept and shown
// again with its last text, user coordinates, "FindNext" on the output pane, and the check mark
// of the display-unit commands whoever set the unit.
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UnitInfo.h>
#include <strakel/NavigateCommands.h>
#include <ui/CmdTarget.h>

#include <clocale>
#include <string>
#include <vector>

#include "navigate/JumpXYDlg.h"
#include "res/StrakelResource.h"

namespace {

// Checks commands by calling them directly and reading back what small recording doubles noted.
// The GoToXYTest cases need no board: they hand a text and a unit object to ReadXY and compare the
// point, the result and the refused side. The NavigateTest cases share a fixture in which a system
// manager drives a view that logs its moves; a command gets that manager through OnCommand, and
// its effect is read from the log, the window or the unit object. Doubles that live in a test body
// are attached to the manager and detached again before the body ends.
struct GoCase {
  const char* pszText;
  UINT nUnit;
  // FALSE covers two outcomes: a text without two sides, such as "100", which names no refused
  // side, and a number out of range, which does.
  BOOL bGoes;
  // In board units, 100 to the mil: "100,200" gives 10000, 20000, while 1.5 inch gives 150000 and
  // 25.4 mm gives 100000.
  POINT pt;
  const char* pszRefused;  // the side named when the pair is refused
};

TEST(GoToXYTest, GoTextsReadAsTwoNumbersOfTheDisplayUnit) {
  // 400 nines exceed the largest double, about 1.8e308, and the refused side must still come back
  // at full length. Both strings have to outlive the table, which keeps only their c_str()
  // pointers.
  const std::string sDigits(400, '9');
  const std::string sLong = sDigits + ",5";
  const GoCase cases[] = {
      {"100,200", UNIT_MIL, TRUE, {10000, 20000}, ""},
      {"100 200", UNIT_MIL, TRUE, {10000, 20000}, ""},
      {"100, 200", UNIT_MIL, TRUE, {10000, 20000}, ""},
      {"100\t200", UNIT_MIL, TRUE, {10000, 20000}, ""},
      {"-5.5,+7", UNIT_MIL, TRUE, {-550, 700}, ""},
      {" 5,7", UNIT_MIL, TRUE, {0, 500}, ""},        // a leading blank is the separator
      {"100 ,200", UNIT_MIL, TRUE, {10000, 0}, ""},  // the blank is the separator, ",200" no number
      {"25.4,0", UNIT_MM, TRUE, {100000, 0}, ""},
      {"1.5,2", UNIT_INCH, TRUE, {150000, 200000}, ""},
      {"abc,jw", UNIT_MIL, TRUE, {0, 0}, ""},  // no number starts on either side: 0, 0
      {"12abc,-", UNIT_MIL, TRUE, {1200, 0}, ""},
      {"100", UNIT_MIL, FALSE, {0, 0}, ""},
      {"", UNIT_MIL, FALSE, {0, 0}, ""},
      {"-99999999999999,5", UNIT_MIL, FALSE, {0, 0}, "-99999999999999"},
      {"1e300,0", UNIT_MIL, FALSE, {0, 0}, "1e300"},
      {"0, 1e400", UNIT_MIL, FALSE, {0, 0}, "1e400"},
      {sLong.c_str(), UNIT_MIL, FALSE, {0, 0}, sDigits.c_str()},
      {"nan,5", UNIT_MIL, TRUE, {0, 500}, ""},  // "nan" and "inf" are no numbers: 0
      {"0,inf", UNIT_MIL, TRUE, {0, 0}, ""},
      {"21474837,0", UNIT_MIL, FALSE, {0, 0}, "21474837"},  // just beyond the 32-bit board range
      {"21474836,-21474836", UNIT_MIL, TRUE, {2147483600, -2147483600}, ""},
  };
  CUnitInfo unit(nullptr);
  for (const GoCase& c : cases) {
    unit.SetUnit(c.nUnit);
    // Starts at a value no case expects, so a TRUE result that left the point unwritten fails even
    // where 0, 0 is expected.
    POINT pt = {-1, -1};
    CString sRefused;
    const BOOL bGoes = CFunction_GoToXY::ReadXY(c.pszText, &unit, &pt, &sRefused);
    EXPECT_EQ(c.bGoes, bGoes) << '"' << c.pszText << '"';
    EXPECT_EQ(CString(c.pszRefused), sRefused) << '"' << c.pszText << '"';
    // The point is compared only when the pair was accepted as expected; what a refusal leaves in
    // it is not pinned down.
    if (bGoes && c.bGoes) {
      EXPECT_EQ(CPoint(c.pt), CPoint(pt)) << '"' << c.pszText << '"';
    }
  }
}

TEST(GoToXYTest, NumbersAreReadInTheCLocaleWhateverTheUsersLocale) {
  // A failed setlocale returns null and leaves the locale as it was, so the second name can be
  // tried and the skip needs no clean-up.
  const char* pszLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (pszLocale == nullptr) pszLocale = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  if (pszLocale == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_INCH);
  POINT pt = {0, 0};
  // With a decimal comma in force, a locale-bound reader would stop at the point and take 1.5 as
  // 1. The blank separates the sides here, so no comma is in play.
  const BOOL bGoes = CFunction_GoToXY::ReadXY("1.5 2.25", &unit, &pt);
  // Put back before the expectations, so the changed locale does not reach the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(bGoes);
  EXPECT_EQ(CPoint(150000, 225000), CPoint(pt));
}

// A board view that keeps the points it was moved to.
class CNavigateLog : public CRecordingGraphicWnd {
public:
  // Copies the point, since the pointer is only the caller's for the length of the call.
  void MoveToXY(POINT* pPt) override { m_moves.push_back(*pPt); }
  std::vector<POINT> m_moves;
};

class NavigateTest : public ::testing::Test {
protected:
  NavigateTest() { m_manager.SetGraphicWnd(&m_view); }
  // Runs before the members are destroyed. m_view goes first, being declared last, so without this
  // the manager would be left holding a dead view.
  ~NavigateTest() override { m_manager.SetGraphicWnd(nullptr); }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CNavigateLog m_view;
};

TEST_F(NavigateTest, JumpWindowGoesStaysOpenAndComesBackWithItsText) {
  m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
  // With user coordinates on, typed values count from this origin: "10 20" mil is 1000, 2000 units
  // and lands on 6000, -1000.
  m_manager.GetGraphicData()->SetOrigin(POINT{5000, -3000});
  m_view.SetAbsUserXY(1);
  CQvRef<CFunction_GoToXY> pGo(new CFunction_GoToXY);
  pGo->OnCommand(&m_manager);
  CJumpXYDlg* pDlg = pGo->GetDialog();
  ASSERT_NE(nullptr, pDlg);
  ASSERT_NE(nullptr, pDlg->GetSafeHwnd());
  vx::test::CDialogDriver d(pDlg);
  d.Type(IDC_JUMP_XY_TEXT, "0,0");
  d.Press(IDOK);
  d.Type(IDC_JUMP_XY_TEXT, "10 20");
  d.Press(IDOK);
  std::vector<std::string> refused;
  // The first text fails on its X side and the second on its Y side, so the messages show that the
  // offending side is the one named.
  for (const char* pszBeyond : {"-99999999999999,5", "5,1e999"}) {
    d.Type(IDC_JUMP_XY_TEXT, pszBeyond);
    // The answer has to be scripted before the press, because the message comes up while the press
    // is being handled.
    vx::test::Prompts().ExpectMessage([&](const vx::MessagePrompt& m) {
      refused.emplace_back(m.sText.GetString());
      return IDOK;
    });
    d.Press(IDOK);
  }
  // One word with no separator gives no pair: neither a move nor a message follows, and the text
  // stays in the box for the last check.
  d.Type(IDC_JUMP_XY_TEXT, "nothing");
  d.Press(IDOK);
  // The limits are those of a signed 32-bit number divided by 100 units per mil: -2147483648 and
  // 2147483647.
  const std::string sRange = " is beyond the coordinates a board can have: from -21474836.48 to 21474836.47 mil.";
  EXPECT_EQ(refused, (std::vector<std::string>{"-99999999999999" + sRange, "1e999" + sRange}));
  // Two moves for five presses; the assertion also guards the indexing below.
  ASSERT_EQ(2u, m_view.m_moves.size());
  EXPECT_EQ(CPoint(5000, -3000), CPoint(m_view.m_moves[0])) << "user 0,0 is the user origin";
  EXPECT_EQ(CPoint(6000, -1000), CPoint(m_view.m_moves[1]));
  EXPECT_TRUE(pDlg->IsWindowVisible()) << "Go closed the window";
  pDlg->OnCancel();  // the close box
  EXPECT_FALSE(pDlg->IsWindowVisible());
  pGo->OnCommand(&m_manager);
  // The same pointer after closing and reopening shows that cancelling only hid the window.
  EXPECT_EQ(pDlg, pGo->GetDialog()) << "the window was made again";
  EXPECT_TRUE(pDlg->IsWindowVisible());
  EXPECT_EQ(CString("nothing"), d.Text(IDC_JUMP_XY_TEXT));
}

class COutputLog : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int bMessage) override { m_calls.push_back(bMessage); }
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  std::vector<int> m_calls;
};

TEST_F(NavigateTest, FindNextStepsTheOutputPaneWithItsEndMessage) {
  COutputLog output;
  CQvRef<CFunction_FindNext> pFind(new CFunction_FindNext);
  pFind->OnCommand(&m_manager);  // no output pane: nothing
  m_manager.SetOutputWnd(&output);
  pFind->OnCommand(&m_manager);
  // The pane is a local of this test and dies before the fixture's manager, so it is taken out
  // first.
  m_manager.SetOutputWnd(nullptr);
  // One entry for two commands: the call made without a pane left no trace.
  EXPECT_EQ(std::vector<int>{TRUE}, output.m_calls);
}

class CCheckLog : public CCmdUI {
public:
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  // -1 tells an update that never called SetCheck from one that cleared the mark with 0.
  int m_nCheck = -1;
};

TEST_F(NavigateTest, EachUnitCommandIsCheckedExactlyWhileItsUnitIsCurrent) {
  // Types 0, 1 and 2 are "UnitMIL", "UnitMM" and "UnitINCH".
  CQvRef<CFunction_Unit> modules[] = {CQvRef<CFunction_Unit>(new CFunction_Unit(0)),
                                      CQvRef<CFunction_Unit>(new CFunction_Unit(1)),
                                      CQvRef<CFunction_Unit>(new CFunction_Unit(2))};
  // Same order as the modules, so index i stands for both a command and its unit.
  const UINT units[] = {UNIT_MIL, UNIT_MM, UNIT_INCH};
  IUnitInfo* pUnit = m_manager.GetUnitInfo();
  // Each command sets its unit once, then the unit is changed behind its back to each of the
  // three. A mark remembered from the last command, rather than read from the current unit, would
  // fail here.
  for (int nSetter = 0; nSetter < 3; ++nSetter) {
    modules[nSetter]->OnCommand(&m_manager);
    EXPECT_EQ(units[nSetter], pUnit->GetUnit());
    for (int nOther = 0; nOther < 3; ++nOther) {
      pUnit->SetUnit(units[nOther]);  // as a pane would
      for (int i = 0; i < 3; ++i) {
        CCheckLog check;
        modules[i]->OnUpdateCommand(&m_manager, &check);
        EXPECT_EQ(i == nOther ? 1 : 0, check.m_nCheck) << "module " << i << " unit " << units[nOther];
      }
    }
  }
}

}  // namespace
