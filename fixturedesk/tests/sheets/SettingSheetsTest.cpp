// The "EnvionmentSetting" and "NetInfoSetting" commands through their sheets.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <base/Language.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/BCGPColorButton.h>
#include <ui/BCGPFontComboBox.h>
#include <ui/GridCtrl.h>
#include <ui/ListBox.h>
#include <ui/PropertySheet.h>
#include <wireweave/IMapTool.h>

#include <string>
#include <vector>

#include "SheetHost.h"
#include "res/FixturedeskResource.h"
#include "sheet/EnvironmentSetting.h"
#include "sheet/NetInfoSetting.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using Texts = std::vector<std::string>;
// Drives the two settings sheets as a user would and then checks the view's drawing object, the
// board's settings, the net names and the net lists. Each test sets the starting values, queues a
// script with ExpectDialog and calls OnCommand, which opens the sheet and runs the script.
// OnSettingPage turns to a page inside that script, and pressing OK on the sheet applies the
// pages. Refused input has to leave the sheet open and the stored values untouched until it is
// corrected. The tests share the drawing object with the command through the host's view, so
// values set beforehand are the ones the sheet shows. The constant is the colour value that stands
// for a button's automatic entry.
constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);

// Activates the page first and only then wraps it, since GetActivePage returns whichever page is
// in front. Pages count from 0. A failed ASSERT leaves only this helper, so the calling script
// goes on, for instance to its OK.
void OnSettingPage(CDialogDriver& sheet, int nPage, const std::function<void(CDialogDriver&)>& actions) {
  auto* pSheet = sheet.As<CPropertySheet>();
  ASSERT_TRUE(pSheet->SetActivePage(nPage));
  CDialogDriver page(pSheet->GetActivePage());
  actions(page);
}

CBCGPColorButton* ColorButton(CDialogDriver& page, int nId) {
  return dynamic_cast<CBCGPColorButton*>(page.Item(nId));
}

// Returns the rows in the order shown. The cast is unchecked, so the window passed in has to be a
// list box.
Texts ListTexts(CWnd* pWnd) {
  auto* pList = static_cast<CListBox*>(pWnd);
  Texts texts;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString s;
    pList->GetText(i, s);
    texts.push_back(s.GetString());
  }
  return texts;
}

// Copies one of the board's net lists as zero-based net numbers, in stored order. The net tests
// use list 0 for ground and list 1 for VCC.
std::vector<int> SideList(IIctGraphicData* pRoot, int nList) {
  CArray<int, int> an;
  pRoot->GetSideArray(nList, &an);
  return std::vector<int>(an.GetData(), an.GetData() + an.GetSize());
}

class EnvironmentSettingTest : public ::testing::Test {
protected:
  // The same object the command gets from the view, so changes by the sheet can be read here at
  // once.
  IDraw* Draw() { return m_host.m_view.m_draw.Get(); }

  CFindBoard m_board;
  CSheetHost m_host{m_board.Root()};
  CFunction_EnvironmentSetting m_command;
};

TEST_F(EnvironmentSettingTest, ColoursWithTheirAutomaticEntries) {
  Draw()->SetHighlightColor(RGB(1, 2, 3));
  Draw()->SetTestPointColor(0, 3, RGB(4, 5, 6));
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 0, [](CDialogDriver& page) {
                             EXPECT_EQ(ColorButton(page, 3039)->GetColor(), RGB(4, 5, 6));
                             EXPECT_EQ(ColorButton(page, 3018)->GetAutomaticColor(), RGB(255, 255, 255));
                             ColorButton(page, 3018)->SetColor(kAutomatic);
                             ColorButton(page, 3017)->SetColor(RGB(10, 20, 30));
                             ColorButton(page, 10359)->SetColor(kAutomatic);
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  EXPECT_EQ(m_host.m_view.GetBkColor(), RGB(10, 20, 30));
  EXPECT_EQ(Draw()->GetHighlightColor(), RGB(255, 255, 255)) << "the automatic entry gives the default";
  EXPECT_EQ(Draw()->GetMapLineColor(1), RGB(0, 255, 0));
  EXPECT_EQ(Draw()->GetTestPointColor(0, 3), RGB(4, 5, 6));
  EXPECT_GT(m_host.m_view.m_nInvalidates, 0);
}

TEST_F(EnvironmentSettingTest, NormalPageLengthsAndInvertedSingleKey) {
  Draw()->SetBackupTpSignSize(1000);  // 10 mil, shown doubled
  Draw()->SetSingleKeySelect(TRUE);
  Draw()->SetLineWidth(2, 500);
  Draw()->SetFontName("No Such Family");  // kept by a view on a machine without that font
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 1, [](CDialogDriver& page) {
                             auto* pFonts = dynamic_cast<CBCGPFontComboBox*>(page.Item(IDC_FONT_NAME));
                             ASSERT_NE(pFonts, nullptr);
                             EXPECT_EQ(pFonts->GetSelFontName(), CString("No Such Family")) << "shown, not blank";
                             // Stored lengths count 100 to the mil, and this field shows twice the
                             // stored size: 1000 / 100 * 2 = 20.00. The line width below is not
                             // doubled, so 500 shows as 5.00.
                             EXPECT_STREQ(page.Text(IDC_BACKUP_SIGN_SIZE), "20.00");
                             EXPECT_STREQ(page.Text(IDC_LINE_WIDTH_MAP + 2), "5.00");
                             // The check box means the opposite of the stored flag: TRUE shows
                             // unticked, and ticking it stores FALSE.
                             EXPECT_EQ(page.Item(IDC_SINGLE_KEY)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
                             page.Type(IDC_BACKUP_SIGN_SIZE, "30");
                             page.Check(IDC_SINGLE_KEY);
                             // Chosen by index, and the same number is read back from the board's
                             // settings after OK.
                             page.Choose(IDC_NC_PIN, 2);
                             page.Check(IDC_TP_VIA);
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  EXPECT_EQ(Draw()->GetBackupTpSignSize(), 1500) << "30 mil shown, 15 mil stored";
  EXPECT_FALSE(Draw()->GetSingleKeySelect());
  EXPECT_EQ(Draw()->GetLineWidth(2), 500);
  EXPECT_EQ(Draw()->GetFontName(), CString("No Such Family"));
  EXPECT_EQ(m_board.Root()->GetIctSetting()->GetNcPinTest(), 2);
  EXPECT_TRUE(m_board.Root()->GetIctSetting()->GetTPviaBothSide());
}

// A length the view cannot use is refused with a message naming the range, the sheet stays with
// the focus in the field, and nothing is clamped or applied.
TEST_F(EnvironmentSettingTest, NormalPageRefusesLengthsTheViewCannotUse) {
  Draw()->SetLineWidth(0, 1000);
  Draw()->SetLineWidth(2, 500);
  Draw()->SetGridStep(2500);
  // A number of 400 digits is beyond the range of a double, whose largest value is about 1.8e308.
  const std::string sDigits(400, '7');
  // Each case fails in its own way: below 0, just past the upper end (1001), not a number, empty,
  // or a lone sign. 1e308 still fits a double, but times 100 for stored units it would overflow.
  // The order matters, since the checks after the sheet pick messages by index.
  const struct {
    int nId;
    std::string sTyped;
  } cases[] = {{IDC_LINE_WIDTH_MAP, "1e308"},   {IDC_LINE_WIDTH_MAP + 2, "-5"},
               {IDC_GRID_STEP, "-100"},         {IDC_LINE_WIDTH_MAP, "1001"},
               {IDC_GRID_STEP, sDigits},        {IDC_PRESS_GRID_STEP, "-1"},
               {IDC_BACKUP_SIGN_SIZE, "1e308"}, {IDC_LINE_WIDTH_MAP + 3, ""},
               {IDC_LINE_WIDTH_MAP + 1, "abc"}, {IDC_GRID_STEP, "-"}};
  std::vector<std::string> shown;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 1, [&](CDialogDriver& page) {
                             for (const auto& c : cases) {
                               // Remembered and typed back after the refusal, so that the next
                               // case is the only wrong field on the page.
                               const CString sBefore = page.Text(c.nId);
                               page.Type(c.nId, c.sTyped.c_str());
                               // Presses OK on the whole sheet, expects it to be refused and
                               // returns the message text.
                               shown.push_back(d.PressRefused(IDOK));
                               EXPECT_FALSE(d.Ended()) << c.sTyped;
                               EXPECT_EQ(page.Focused(), page.Item(c.nId)) << c.sTyped;
                               EXPECT_STREQ(page.Text(c.nId), c.sTyped.c_str()) << "kept as typed";
                               page.Type(c.nId, sBefore);
                             }
                             // The upper end itself is accepted: 1000 mil is stored as 100000.
                             page.Type(IDC_LINE_WIDTH_MAP, "1000");  // mil: the widest pen
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  // Has to hold before shown is indexed; a case without a message would shift or shorten the list.
  ASSERT_EQ(shown.size(), std::size(cases));
  EXPECT_EQ(shown[0], "Please enter a number between 0 and 1000 mil.") << "map width in mil";
  EXPECT_EQ(shown[2], "Please enter a number between 0 and 100000 mil.") << "grid step in mil";
  EXPECT_EQ(Draw()->GetLineWidth(0), 100000);
  // "-5" was typed into this field and refused, so the old width stands and was not raised to 0.
  // The grid step likewise keeps 2500 after its refused entries.
  EXPECT_EQ(Draw()->GetLineWidth(2), 500);
  EXPECT_EQ(Draw()->GetGridStep(), 2500);
}

// The widest pen is one inch: each unit tells it in its own places, without a float's noise, and
// takes it typed so.
TEST_F(EnvironmentSettingTest, NormalPageTellsTheWidestPenInTheDisplayUnit) {
  // For each unit, pszEnd is the largest accepted text and pszPast one just beyond it. All three
  // ends are the same length: 1000 mil, 25.4 mm and 1 inch, stored as 100000.
  const struct {
    UINT nUnit;
    const char* pszEnd;
    const char* pszPast;
    const char* pszUnit;
  } cases[] = {
      {UNIT_MIL, "1000", "1000.01", "mil"}, {UNIT_MM, "25.4", "25.401", "mm"}, {UNIT_INCH, "1", "1.001", "Inch"}};
  for (const auto& c : cases) {
    // Set before OnCommand, so that the sheet is opened in this unit.
    m_host.m_unit.SetUnit(c.nUnit);
    // Reset in every round. Otherwise the 100000 left by the previous unit would satisfy the last
    // check even if nothing had been applied.
    Draw()->SetLineWidth(0, 500);
    std::vector<std::string> shown;
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             OnSettingPage(d, 1, [&](CDialogDriver& page) {
                               page.Type(IDC_LINE_WIDTH_MAP, c.pszPast);
                               shown.push_back(d.PressRefused(IDOK));
                               EXPECT_EQ(page.Focused(), page.Item(IDC_LINE_WIDTH_MAP)) << c.pszUnit;
                               page.Type(IDC_LINE_WIDTH_MAP, c.pszEnd);
                             });
                             d.Press(IDOK);
                           }));
    m_command.OnCommand(&m_host);
    ASSERT_EQ(shown.size(), 1u);
    // The range in the message is written like the text a user would type, so "25.4" and not a
    // longer fraction.
    EXPECT_EQ(shown[0], std::string("Please enter a number between 0 and ") + c.pszEnd + " " + c.pszUnit + ".");
    EXPECT_EQ(Draw()->GetLineWidth(0), 100000) << c.pszUnit;
  }
}

TEST_F(EnvironmentSettingTest, SectionLengthOfZeroIsRefusedWithAMessage) {
  // Index -1 is the length edited in IDC_SECTION_LENGTH; the indexes from 0 up belong to the
  // fields that start at IDC_SECTION_FIRST_LENGTH. All start at 5, so a change is easy to tell.
  for (int i = -1; i < 20; ++i) Draw()->SetMapTextSectionLength(i, 5);
  Draw()->SetMapTextSectionColor(4, RGB(7, 7, 7));
  bool bStayed = false;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 2, [&](CDialogDriver& page) {
                             // Equal sections disable the separate length fields and leave the
                             // common one enabled. The tick is taken off again because the zero
                             // below goes into a separate field.
                             page.Check(IDC_SECTION_EQUAL);
                             EXPECT_FALSE(page.Item(IDC_SECTION_FIRST_LENGTH)->IsWindowEnabled());
                             EXPECT_TRUE(page.Item(IDC_SECTION_LENGTH)->IsWindowEnabled());
                             page.Check(IDC_SECTION_EQUAL, BST_UNCHECKED);
                             page.Type(IDC_SECTION_FIRST_LENGTH + 3, "0");
                             page.Type(IDC_SECTION_LENGTH, "12");
                             ColorButton(page, SectionColorId(4))->SetColor(kAutomatic);
                             // Queued here, right before the OK that causes it. The second OK,
                             // with the zero replaced by 8, must bring up no message.
                             Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             bStayed = !d.Ended();
                             // The common length 12 is valid by itself, but one wrong field holds
                             // back the whole sheet, so the stored value is still 5.
                             EXPECT_EQ(Draw()->GetMapTextSectionLength(-1), 5) << "nothing applied yet";
                             page.Type(IDC_SECTION_FIRST_LENGTH + 3, "8");
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  EXPECT_TRUE(bStayed);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Every section length must be greater than 0.");
  EXPECT_EQ(Draw()->GetMapTextSectionLength(3), 8);
  EXPECT_EQ(Draw()->GetMapTextSectionLength(-1), 12);
  // Section 4 was set to automatic and takes its default red in place of RGB(7, 7, 7).
  EXPECT_EQ(Draw()->GetMapTextSectionColor(4), RGB(255, 0, 0));
}

TEST_F(EnvironmentSettingTest, PagesNotOpenedChangeNothingButTheOptionsAreWritten) {
  Draw()->SetMapTextSectionLength(0, 0);  // would be refused had the page been shown
  m_board.Root()->GetIctSetting()->SetNcPinTest(1);
  const int bOrient = IMapTool::IsMapLineOrientOption();
  Draw()->SetGridStep(777);
  // Presses OK without turning to another page. The zero length on the section page is therefore
  // not checked, and the grid step and pin option keep their values.
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) { d.Press(IDOK); }));
  m_command.OnCommand(&m_host);
  EXPECT_EQ(Draw()->GetGridStep(), 777);
  EXPECT_EQ(m_board.Root()->GetIctSetting()->GetNcPinTest(), 1);
  EXPECT_EQ(IMapTool::IsMapLineOrientOption(), bOrient);
  // The second run closes with Cancel and has to leave the values alone as well.
  Prompts().ExpectDialog(0, IDCANCEL);
  m_command.OnCommand(&m_host);
  EXPECT_EQ(Draw()->GetGridStep(), 777);
}

class NetInfoSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Ground starts as nets 2 and 0, deliberately not in ascending order, so a test can see that
    // the stored order is kept. Net 2 has no name and is the case where a shown name has to lead
    // back to a number.
    CArray<int, int> ground;
    ground.Add(2);  // unnamed
    ground.Add(0);
    m_board.Root()->SetSideArray(0, ground);
  }

  CFindBoard m_board;
  CSheetHost m_host{m_board.Root()};
  CFunction_NetInfoSetting m_command;
};

TEST_F(NetInfoSettingTest, SpecialListsKeepTheirNetsAndRefuseUnknownNames) {
  bool bStayed = false;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 0, [&](CDialogDriver& page) {
                             // An unnamed net is shown under its number plus one, so net 2 becomes
                             // NET3. The number in brackets is not the net number: "VCC [3]" is
                             // stored as net 1.
                             EXPECT_EQ(ListTexts(page.Item(IDC_GND_LIST)), (Texts{"NET3 [1]", "GND [2]"}));
                             page.Choose(IDC_VCC_COMBO, "VCC [3]");
                             page.Press(IDC_VCC_ADD);
                             // Belongs to the second press only. Adding VCC once is silent; adding
                             // it again to the same list gives "Overlapped!".
                             Prompts().ExpectMessage(IDOK);
                             page.Press(IDC_VCC_ADD);
                             // The same net may stand in both lists, and net 1 ends up in ground
                             // and VCC.
                             page.Choose(IDC_GND_COMBO, "VCC [3]");
                             page.Press(IDC_GND_ADD);
                             // An unknown name is taken into the list without complaint and
                             // refused only when the sheet is closed with OK. Removing it lets the
                             // second OK pass.
                             page.Type(IDC_GND_COMBO, "NOPE");
                             page.Press(IDC_GND_ADD);
                             Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             bStayed = !d.Ended();
                             page.Choose(IDC_GND_LIST, "NOPE");
                             page.Press(IDC_GND_REMOVE);
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  const auto shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 2u);
  // Counted from the end, because the last message is the one about NOPE and the one before it the
  // overlap.
  EXPECT_STREQ(shown[shown.size() - 2].sText, "Overlapped!");
  EXPECT_STREQ(shown.back().sText, "Net NOPE not exist!");
  EXPECT_TRUE(bStayed);
  EXPECT_EQ(SideList(m_board.Root(), 0), (std::vector<int>{2, 0, 1})) << "NET3 stays net 2";
  EXPECT_EQ(SideList(m_board.Root(), 1), (std::vector<int>{1}));
  ASSERT_EQ(m_host.m_undo.m_steps.size(), 1u);
  EXPECT_TRUE(m_host.m_view.m_bModified);
  // Both lists were changed in one step, so a single Undo restores ground to 2, 0 and empties VCC.
  m_host.m_undo.m_steps[0]->Undo(&m_host);
  EXPECT_EQ(SideList(m_board.Root(), 0), (std::vector<int>{2, 0}));
  EXPECT_TRUE(SideList(m_board.Root(), 1).empty());
}

TEST_F(NetInfoSettingTest, NamesAreSortedCheckedAndStoredUpperCased) {
  bool bStayed = false;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnSettingPage(d, 1, [&](CDialogDriver& page) {
                             auto* pGrid = dynamic_cast<CGridCtrl*>(page.Item(IDC_NET_NAME_GRID));
                             ASSERT_NE(pGrid, nullptr);
                             // One heading row and six nets, so the data rows run from 1 to 6.
                             ASSERT_EQ(pGrid->GetRowCount(), 7);
                             EXPECT_EQ(pGrid->GetFixedBkColor(), RGB(213, 229, 255));
                             page.Press(IDC_SORT_BY_COUNT);
                             std::vector<std::string> order;
                             for (int r = 1; r < 7; ++r) order.push_back(pGrid->GetItemText(r, 0).GetString());
                             // Larger counts come first and column 0 holds the net number. The
                             // other page shows the same order: VCC [3] is net 1, GND [2] is net 0
                             // and NET3 [1] is net 2.
                             EXPECT_EQ(order, (Texts{"1", "3", "0", "2", "5", "4"}));
                             // Puts row r back to net r - 1, which the edits below rely on. In the
                             // order by count, row 3 would be net 0 and not net 2.
                             page.Press(IDC_SORT_BY_NUMBER);
                             // Typed in lower case, yet it collides with SIG, so names are
                             // compared after being turned to upper case.
                             pGrid->SetItemText(3, 1, "sig");
                             Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             bStayed = !d.Ended();
                             pGrid->SetItemText(3, 1, "clk");
                             // An empty name is allowed: net 0 loses its name GND, and Undo gives
                             // it back.
                             pGrid->SetItemText(1, 1, "");
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  EXPECT_TRUE(bStayed);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "name [net 3] SIG be overlapped!");
  CString sName;
  EXPECT_STREQ(*m_board.Root()->GetNetName(&sName, 2), "CLK");
  EXPECT_STREQ(*m_board.Root()->GetNetName(&sName, 0), "");
  // Uses at(), which throws when no step was recorded, where [] would read past the end.
  m_host.m_undo.m_steps.at(0)->Undo(&m_host);
  EXPECT_STREQ(*m_board.Root()->GetNetName(&sName, 0), "GND");
  EXPECT_STREQ(*m_board.Root()->GetNetName(&sName, 2), "");
}

// In each language the names grid shows its headings, names and counts whole.
TEST_F(NetInfoSettingTest, NamesGridShowsItsTextWholeInEachLanguage) {
  // The locale belongs to the thread and outlives the test, so it is kept here and put back after
  // the loop.
  const LCID old = GetThreadLocale();
  for (const LCID nLocale : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    // Has to come before OnCommand, since the sheet is built there in the thread's language.
    SetThreadLocale(nLocale);
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             OnSettingPage(d, 1, [&](CDialogDriver&) {
                               const std::string sWhere = "language " + std::to_string(nLocale);
                               EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), sWhere), 1) << sWhere;
                             });
                             // Cancel leaves the board as it was, so each language shows the same
                             // names and counts.
                             d.Press(IDCANCEL);
                           }));
    m_command.OnCommand(&m_host);
  }
  SetThreadLocale(old);
}

TEST(NetCountOrderTest, MoreComponentsFirstThenLowerNets) {
  // The arguments are count and net of the first, then count and net of the second. In a signed
  // 16-bit value 40000 would read as -25536 and lose against 1. With equal counts the lower net
  // comes first, as in 3 before 70000.
  EXPECT_TRUE(ComesFirstByCount(40000, 70000, 1, 0)) << "no wrap above 30000 components or 65535 nets";
  EXPECT_TRUE(ComesFirstByCount(2, 3, 2, 70000));
  EXPECT_FALSE(ComesFirstByCount(2, 70000, 2, 3));
  EXPECT_FALSE(ComesFirstByCount(0, 0, 1, 5));
}

}  // namespace
