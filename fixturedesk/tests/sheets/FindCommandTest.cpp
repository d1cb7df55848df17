// The "FindGraphic" command through its sheet: the pages' lists, enabling and OK checks, the
// criteria kept in the command and the page shown first.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/PropertySheet.h>

#include <string>
#include <vector>

#include "SheetHost.h"
#include "find/FindPages.h"
#include "find/Function_FindGraphic.h"
#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using Lines = std::vector<std::string>;

/// Drives the page in front of the sheet.
void OnPage(CDialogDriver& sheet, int nPage, const std::function<void(CDialogDriver&)>& actions) {
  auto* pSheet = sheet.As<CPropertySheet>();
  // A failed ASSERT returns from this helper alone, so the actions are skipped while the calling
  // test goes on. The page driver is built after the switch because it wraps whichever page is
  // active then.
  ASSERT_TRUE(pSheet->SetActivePage(nPage));
  CDialogDriver page(pSheet->GetActivePage());
  actions(page);
}

// The strings come back in the order of the list, so comparisons in the tests check the order of
// the entries as well.
std::vector<std::string> Entries(CWnd* pCombo) {
  auto* p = static_cast<CComboBox*>(pCombo);
  std::vector<std::string> entries;
  for (int i = 0; i < p->GetCount(); ++i) {
    CString s;
    p->GetLBText(i, s);
    entries.push_back(s.GetString());
  }
  return entries;
}

// The board is declared before the host because the host is built from the board's root and
// members are initialised in declaration order. One command object serves a whole test, which lets
// criteria from one OnCommand call show up in the next.
class FindCommandTest : public ::testing::Test {
protected:
  CFindBoard m_board;
  CSheetHost m_host{m_board.Root()};
  CFunction_FindGraphic m_command;
};

// Three runs of the same command object: a component search, a net search and a cancelled sheet.
// The dialog script has to be queued before OnCommand, since the sheet is opened and answered
// inside that call.
TEST_F(FindCommandTest, SearchesThePageInFrontAndOpensOnItAgain) {
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(d.As<CPropertySheet>()->GetActiveIndex(), 0);
                           EXPECT_NE(d.As<CPropertySheet>()->GetNavigationBar(), nullptr);
                           OnPage(d, 0, [](CDialogDriver& page) { page.Type(IDC_FIND_NAME, "u1, U2.3 R*"); });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  // "u1" matches U1 regardless of case and "R*" expands to R1 and R2, which makes four hits with
  // U2.3. The deleted R9 is left out.
  EXPECT_EQ(m_host.m_output.Texts(), (Lines{"Find:", "U1", "U2.3", "R1", "R2", "", "Found: 4"}));
  // The pane starts with -1 here, so 0 proves that the command called NextSel.
  EXPECT_EQ(m_host.m_output.m_nNextSel, 0);

  // Set when OK leaves the sheet open for the net name "NOPE", which the board does not have. It
  // starts as false so that a script that never ran fails the test.
  bool bEmptyRefused = false;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnPage(d, 1, [&](CDialogDriver& page) {
                             page.Press(IDC_FIND_NET_BY_NAME);
                             page.Choose(IDC_FIND_NET_NAME, "VCC");
                             EXPECT_FALSE(page.Item(IDC_FIND_PARTS_FROM)->IsWindowEnabled());
                             page.Type(IDC_FIND_NET_NAME, "NOPE");
                             d.Press(IDOK);
                             bEmptyRefused = !d.Ended();
                             page.Type(IDC_FIND_NET_NAME, "VCC");
                           });
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  EXPECT_TRUE(bEmptyRefused);
  // The four component lines of the first run are gone, so a new search replaces the pane's
  // content instead of adding to it.
  EXPECT_EQ(m_host.m_output.Texts(), (Lines{"Find:", "VCC (1)", "", "Found: 1"}));
  EXPECT_EQ(m_command.m_nPage, CFunction_FindGraphic::PAGE_NET);

  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           auto* pSheet = d.As<CPropertySheet>();
                           // The sheet opens on page 1 because the accepted net search left
                           // PAGE_NET in the command; the field below shows its text was kept too.
                           EXPECT_EQ(pSheet->GetActiveIndex(), 1);
                           CDialogDriver page(pSheet->GetActivePage());
                           EXPECT_STREQ(page.Text(IDC_FIND_NET_NAME), "VCC");
                           d.Press(IDCANCEL);
                         }));
  // A line is planted first, so that a cancelled sheet which cleared the pane or wrote to it would
  // be noticed.
  m_host.m_output.m_lines = {{"kept", nullptr, nullptr, -1}};
  m_command.OnCommand(&m_host);
  EXPECT_EQ(m_host.m_output.Texts(), (Lines{"kept"})) << "Cancel leaves the pane";
}

// The sheet opens with the text cursor in the name field of the page in front, so what is typed
// first goes there; another page puts it in its own first field.
TEST_F(FindCommandTest, TheNameFieldHasTheCursorWhenTheSheetOpens) {
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                           EXPECT_EQ(page.Focused(), page.Item(IDC_FIND_NAME));
                           OnPage(d, 1, [](CDialogDriver& net) {
                             // A disabled window cannot hold the focus, so the check applies only
                             // if the page's chosen method enables the name field.
                             if (net.Item(IDC_FIND_NET_NAME)->IsWindowEnabled()) {
                               EXPECT_EQ(net.Focused(), net.Item(IDC_FIND_NET_NAME));
                             }
                           });
                           d.Press(IDCANCEL);
                         }));
  m_command.OnCommand(&m_host);
}

// A number the search cannot use is refused with a message and the focus in its field; the sheet
// stays with what was typed.
TEST_F(FindCommandTest, NumbersTheSearchCannotUseAreRefusedWithAMessage) {
  // 400 digits are far beyond the range of an int, so the text must be refused rather than wrapped
  // or cut to some usable number.
  const std::string sDigits(400, '3');
  // nMethod is the button that selects the search method and nId the field that then receives the
  // bad text. The expected message separates text that is no integer from an integer that is out
  // of range or out of order.
  const struct {
    int nMethod;
    int nId;
    std::string sTyped;
    const char* pszShown;
  } cases[] = {{IDC_FIND_NET_BY_NAIL, IDC_FIND_NAIL, "-1", "Please enter a number of 0 or more."},
               {IDC_FIND_NET_BY_NAIL, IDC_FIND_NAIL, "abc", "Please enter an integer."},
               {IDC_FIND_NET_BY_NAIL, IDC_FIND_NAIL, sDigits, "Please enter an integer."},
               {IDC_FIND_NET_BY_NAIL, IDC_FIND_NAIL, "", "Please enter an integer."},
               {IDC_FIND_NET_BY_PARTS, IDC_FIND_PARTS_TO, "1", "The second number must not be less than the first."},
               {IDC_FIND_NET_BY_TPS, IDC_FIND_TPS_FROM, "-", "Please enter an integer."}};
  std::vector<std::string> shown;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           OnPage(d, 1, [&](CDialogDriver& page) {
                             // This lower bound is what makes the later "1" in the upper field
                             // wrong, as 1 is less than 5.
                             page.Type(IDC_FIND_PARTS_FROM, "5");
                             for (const auto& c : cases) {
                               page.Press(c.nMethod);
                               page.Type(c.nId, c.sTyped.c_str());
                               // The refusal's text is collected here and compared after the sheet
                               // has closed.
                               shown.push_back(d.PressRefused(IDOK));
                               EXPECT_FALSE(d.Ended()) << c.sTyped;
                               EXPECT_EQ(page.Focused(), page.Item(c.nId)) << c.sTyped;
                               // A valid number replaces the bad one so that the next case is
                               // refused for its own field. 7 also suits the upper parts field,
                               // because it is not below the 5 typed before.
                               page.Type(c.nId, "7");
                             }
                           });
                           d.Press(IDCANCEL);
                         }));
  m_command.OnCommand(&m_host);
  // The count is checked first because the loop uses the same index in both arrays; a script that
  // stopped early would otherwise pass with too few comparisons.
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].pszShown) << cases[i].sTyped;
}

// The command asks for the D-code method, but the board has no current layer. The page then
// disables that choice and checks the search by name instead.
TEST_F(FindCommandTest, ComponentPageListsAndDCodeFallback) {
  m_command.m_part.nMethod = FIND_PART_CRITERIA::BY_DCODE;
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                           EXPECT_FALSE(page.Item(IDC_FIND_BY_DCODE)->IsWindowEnabled());
                           EXPECT_EQ(page.Item(IDC_FIND_BY_NAME)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           // The board's live parts have the classes 1, 3 and 40. The last is
                           // outside the class table, so it appears as "Other".
                           EXPECT_EQ(Entries(page.Item(IDC_FIND_CLASS)).size(), 3u) << "IC, resistor and Other";
                           EXPECT_EQ(Entries(page.Item(IDC_FIND_CLASS)).back(), "Other");
                           // Only named nets are offered, in the order of their numbers 0, 1 and
                           // 3.
                           EXPECT_EQ(Entries(page.Item(IDC_FIND_NET)), (Lines{"GND", "VCC", "SIG"}));
                           page.Press(IDC_FIND_BY_CLASS);
                           EXPECT_TRUE(page.Item(IDC_FIND_CLASS)->IsWindowEnabled());
                           EXPECT_FALSE(page.Item(IDC_FIND_NAME)->IsWindowEnabled());
                           page.Choose(IDC_FIND_CLASS, "Other");
                           d.Press(IDOK);
                         }));
  m_command.OnCommand(&m_host);
  // The entry is stored as the CLASS_OTHER marker, not as 40, and the search then finds C1 through
  // it.
  EXPECT_EQ(m_command.m_part.nClass, FIND_PART_CRITERIA::CLASS_OTHER);
  EXPECT_EQ(m_host.m_output.Texts(), (Lines{"Find:", "C1", "", "Found: 1"}));
}

// With a drill layer current, the D-code choice is enabled and relabelled for tools. The layer has
// to be created before it can be made current, because the list takes an index.
TEST_F(FindCommandTest, DrillLayerCurrentOffersTools) {
  auto* pDrill = static_cast<IDrlLayer*>(m_board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  DRL_TOOL tool{};
  for (int i = 0; i < 3; ++i) pDrill->AddTool(tool);
  ILayerList* pList = m_board.Root()->GetLayerList();
  pList->SetCurrentLayer(pList->IndexOf(pDrill));
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                           CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                           EXPECT_STREQ(page.Text(IDC_FIND_BY_DCODE), "Tool:");
                           EXPECT_TRUE(page.Item(IDC_FIND_BY_DCODE)->IsWindowEnabled());
                           d.Press(IDCANCEL);
                         }));
  m_command.OnCommand(&m_host);
}

// The cases run in order on one command, so what an accepted case stored is still there for the
// following ones. A refused case is cancelled and must not change it.
TEST_F(FindCommandTest, ProbePageChecks) {
  const struct {
    const char* pszWhat;
    std::function<void(CDialogDriver&)> set;
    bool bAccepted;
  } cases[] = {
      {"no criterion", [](CDialogDriver&) {}, false},
      {"min above max",
       [](CDialogDriver& p) {
         p.Check(IDC_FIND_USE_SIZE);
         p.Type(IDC_FIND_SIZE_MIN, "5");
         p.Type(IDC_FIND_SIZE_MAX, "4");
         // The message is expected before OK is pressed, since it pops up while that press is
         // being handled.
         Prompts().ExpectMessage(IDOK);  // refused with a message
       },
       false},
      {"min equals max",
       [](CDialogDriver& p) {
         // Equal bounds are accepted, so the range includes both ends.
         p.Check(IDC_FIND_USE_SIZE);
         p.Type(IDC_FIND_SIZE_MIN, "40");
         p.Type(IDC_FIND_SIZE_MAX, "40");
       },
       true},
      {"probe name not chosen", [](CDialogDriver& p) { p.Check(IDC_FIND_USE_PROBE), p.Press(IDC_FIND_PROBE_BY_NAME); },
       false},
      {"probe name",
       [](CDialogDriver& p) {
         p.Check(IDC_FIND_USE_PROBE);
         p.Press(IDC_FIND_PROBE_BY_NAME);
         // The names follow the probe table row by row: SMD75 sits in row 0 and DIP100 in row 1.
         EXPECT_EQ(Entries(p.Item(IDC_FIND_PROBE_NAME)), (Lines{"SMD75", "DIP100"}));
         p.Choose(IDC_FIND_PROBE_NAME, "DIP100");
       },
       true},
  };
  for (const auto& c : cases) {
    bool bAccepted = false;
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             OnPage(d, 2, [&](CDialogDriver& page) {
                               // Choosing the criteria below switches off the nail list. The
                               // D-code criterion stays off as well until some layer is current.
                               page.Press(IDC_FIND_BY_BELOW);
                               EXPECT_FALSE(page.Item(IDC_FIND_NAIL_LIST)->IsWindowEnabled());
                               EXPECT_FALSE(page.Item(IDC_FIND_USE_DCODE)->IsWindowEnabled()) << "no current layer";
                               c.set(page);
                               d.Press(IDOK);
                               // The state is read before the Cancel below, which would also end
                               // the sheet and make a refused case look accepted.
                               bAccepted = d.Ended();
                             });
                             // A refused sheet is still open and has to be closed, or OnCommand
                             // would not return.
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    m_command.OnCommand(&m_host);
    EXPECT_EQ(bAccepted, c.bAccepted) << c.pszWhat;
  }
  // Type 1 and number 0 are the row and column where the board put DIP100.
  EXPECT_EQ(m_command.m_probe.nProbeType, 1);
  EXPECT_EQ(m_command.m_probe.nProbeNumber, 0);
  // The last case types no size, so this value is left over from the case with equal bounds.
  EXPECT_EQ(m_command.m_probe.nMinSize, 4000) << "40 mil";
  // The command shows positions in mils with two decimals: 420000 / 100 gives 4200.00.
  EXPECT_EQ(m_host.m_output.Texts(), (Lines{"Find:", "Probe1 DIP100 [X4200.00 Y1000.00]", "", "Found: 1"}));
}

}  // namespace
