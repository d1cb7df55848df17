// Tests of "ScanEdge" and its dialog: the links text from the kept tokens and back, the name
// checks and their messages, the middle-component boxes, "Scan" with its value checks, its
// result file against a golden copy, OK and Cancel, the resize rule, and a typed text of 100,000
// names.
#include <DialogScript.h>
#include <decalwork/ComponentCommands.h>
#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <functional>
#include <string>
#include <vector>

#include "ScanBoard.h"
#include "SettingTestUtil.h"
#include "res/ScanResource.h"
#include "scan/ScanEdgeDlg.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using Tokens = std::vector<std::string>;

Tokens AsTokens(const CStringArray& array) {
  Tokens tokens;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) tokens.push_back(array[i].GetString());
  return tokens;
}

CStringArray AsArray(const Tokens& tokens) {
  CStringArray array;
  for (const std::string& s : tokens) array.Add(s.c_str());
  return array;
}

std::string LastScanShown() {
  const auto shown = Prompts().GetShown();
  return shown.empty() ? std::string() : std::string(shown.back().sText.GetString());
}

TEST(ScanEdgeLinksTextTest, NineNamesALineAndAStarBeforeEachLink) {
  struct Case {
    Tokens tokens;
    const char* pszText;
  };
  const Case cases[] = {
      {{"U1", "U2", "*", "J1"}, "*U1 U2 \n*J1 "},
      {{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}, "*A1 A2 A3 A4 A5 A6 A7 A8 A9 \n A10 "},
      {{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "*", "B1"}, "*A1 A2 A3 A4 A5 A6 A7 A8 A9 \n*B1 "},
      {{"*", "U1", "*"}, "*U1 \n"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(CScanEdgeDlg::LinksText(AsArray(c.tokens)), c.pszText) << c.tokens.size();
}

// Link U1 U2: net 1 (VCC) joins them, nets 3 (A3) and 4 (B4) through R1 of 10 ohms. Link J1 J2:
// net 5 (no name) joins them, nets 6 (N$6) and 7 (no name) through R2 of 4.7K. Net 2 crosses the
// links. C1 and L1 hang on nets of their own; T1 is a deleted connector.
class ScanEdgeDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.Wired("U1", {1, 2, 3});
    m_board.Wired("U2", {1, 4});
    m_board.Wired("R1", {3, 4}, kResistor, "10");
    m_board.Wired("J1", {2, 5, 6});
    m_board.Wired("J2", {5, 7});
    m_board.Wired("R2", {6, 7}, kResistor, "4.7K");
    m_board.Wired("C1", {8, 9}, kCapacitor, "100n");
    m_board.Wired("L1", {10, 11}, kChoke, "10u");
    m_board.Wired("T1", {1})->SetDeleted(TRUE);
    for (auto [nNet, pszName] : {std::pair{1, "VCC"}, {3, "A3"}, {4, "B4"}, {6, "N$6"}})
      m_board.Root()->SetNetName(nNet, pszName);
  }

  void Run(std::function<void(CDialogDriver&, CScanEdgeDlg&)> script) {
    Prompts().ExpectDialog(IDD_DECALWORK_SCAN_EDGE,
                           DriveDialog([script](CDialogDriver& d) { script(d, *d.As<CScanEdgeDlg>()); }));
    m_command.OnCommand(&m_host);
  }

  CScanBoard m_board;
  CStudyHost m_host{m_board};
  CFunction_ScanEdge m_command;
  CTempFolder m_folder;
};

TEST_F(ScanEdgeDialogTest, TokensFromTypedText) {
  struct Case {
    const char* pszText;
    bool bOk;
    Tokens tokens;
    const char* pszMessage;
  };
  const Case cases[] = {
      {"u1 u2 *j1,j2", true, {"U1", "U2", "*", "J1", "J2"}, nullptr},
      {"\tu1\r\n,,u2 *\n* j2", true, {"U1", "U2", "*", "J2"}, nullptr},
      {"*U1 U1", false, {}, "U1 has existed!"},
      {"*U1 *U1", false, {"U1"}, "U1 has existed!"},
      {"*U1 X9", false, {}, "X9 not exist!"},
      {"*T1", false, {}, "T1 not exist!"},
      {"*%s%n", false, {}, "%S%N not exist!"},
      // Nothing typed: one link of every live component but resistors, capacitors and chokes.
      {"", true, {"U1", "U2", "J1", "J2"}, nullptr},
      {" * ** \n", true, {"U1", "U2", "J1", "J2"}, nullptr},
  };
  Run([&](CDialogDriver& d, CScanEdgeDlg& dlg) {
    for (const Case& c : cases) {
      const size_t nShown = Prompts().GetShown().size();
      if (!c.bOk) Prompts().ExpectMessage(IDOK);
      d.Type(IDC_DECALWORK_SCAN_LINKS, c.pszText);
      EXPECT_EQ(dlg.TokensFromText(), c.bOk ? TRUE : FALSE) << c.pszText;
      if (c.bOk) {
        EXPECT_EQ(AsTokens(dlg.m_tokens), c.tokens) << c.pszText;
        EXPECT_EQ(Prompts().GetShown().size(), nShown) << c.pszText;
      } else {
        EXPECT_EQ(AsTokens(dlg.m_tokens), c.tokens) << c.pszText;
        EXPECT_EQ(LastScanShown(), c.pszMessage) << c.pszText;
      }
    }
    d.Press(IDCANCEL);
  });
}

TEST_F(ScanEdgeDialogTest, OkKeepsTheLinksAndCancelKeepsTheEarlierOnes) {
  Run([](CDialogDriver& d, CScanEdgeDlg&) {
    EXPECT_STREQ(d.Text(IDC_DECALWORK_SCAN_LINKS), "");
    d.Type(IDC_DECALWORK_SCAN_LINKS, "u1 u2 *j1,j2");
    d.Press(IDOK);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(AsTokens(m_command.m_tokens), (Tokens{"U1", "U2", "*", "J1", "J2"}));
  // Shown again next time; an OK refused by a bad name leaves the dialog open.
  Run([](CDialogDriver& d, CScanEdgeDlg&) {
    EXPECT_STREQ(d.Text(IDC_DECALWORK_SCAN_LINKS), "*U1 U2 \n*J1 J2 ");
    Prompts().ExpectMessage(IDOK);
    d.Type(IDC_DECALWORK_SCAN_LINKS, "*U1 X9");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Type(IDC_DECALWORK_SCAN_LINKS, "*J1 J2");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(AsTokens(m_command.m_tokens), (Tokens{"U1", "U2", "*", "J1", "J2"}));
}

TEST_F(ScanEdgeDialogTest, BoxesEnableTheirValues) {
  Run([](CDialogDriver& d, CScanEdgeDlg&) {
    for (int k = 0; k < 3; ++k) {
      const int nBox = IDC_DECALWORK_SCAN_RESISTOR + 2 * k;
      EXPECT_FALSE(d.Item(nBox + 1)->IsWindowEnabled()) << k;
      d.Check(nBox);
      EXPECT_TRUE(d.Item(nBox + 1)->IsWindowEnabled()) << k;
      d.Check(nBox, BST_UNCHECKED);
      EXPECT_FALSE(d.Item(nBox + 1)->IsWindowEnabled()) << k;
    }
    // The links text follows the dialog's size to 10 pixels from its right and bottom edges.
    CRect rc;
    d.Dialog()->GetWindowRect(&rc);
    d.Dialog()->MoveWindow(0, 0, rc.Width() + 150, rc.Height() + 80);
    CRect rcClient, rcLinks;
    d.Dialog()->GetClientRect(&rcClient);
    d.Item(IDC_DECALWORK_SCAN_LINKS)->GetWindowRect(&rcLinks);
    d.Dialog()->ScreenToClient(&rcLinks);
    EXPECT_EQ(rcLinks.right, rcClient.right - 10);
    EXPECT_EQ(rcLinks.bottom, rcClient.bottom - 10);
    d.Press(IDCANCEL);
  });
}

TEST_F(ScanEdgeDialogTest, ValueChecksComeFirst) {
  struct Case {
    int nBox;
    const char* pszValue;
    const char* pszMessage;
  };
  const Case cases[] = {{IDC_DECALWORK_SCAN_RESISTOR, "4K7", "Res Value Err"},
                        {IDC_DECALWORK_SCAN_CAPACITOR, "1e400", "Cap Value Err"},
                        {IDC_DECALWORK_SCAN_INDUCTOR, "", "Ind Value Err"}};
  Run([&](CDialogDriver& d, CScanEdgeDlg&) {
    // A bad name is not looked at while a value is wrong.
    d.Type(IDC_DECALWORK_SCAN_LINKS, "*X9");
    for (const Case& c : cases) {
      d.Check(c.nBox);
      d.Type(c.nBox + 1, c.pszValue);
      Prompts().ExpectMessage(IDOK);
      d.Press(IDC_DECALWORK_SCAN_SCAN);
      EXPECT_EQ(LastScanShown(), c.pszMessage);
      d.Check(c.nBox, BST_UNCHECKED);
    }
    EXPECT_FALSE(d.Ended());
    d.Press(IDCANCEL);
  });
}

TEST_F(ScanEdgeDialogTest, ScanWritesTheNetsAndStaysOpen) {
  const std::string sPath = m_folder.File("nets.txt");
  Run([&](CDialogDriver& d, CScanEdgeDlg& dlg) {
    // Without middle components: the two direct nets only.
    d.Type(IDC_DECALWORK_SCAN_LINKS, "*u1 u2 *j1 j2");
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_SCAN_SCAN);
    EXPECT_EQ(ReadText(sPath), "Total: 2\r\n\r\nVCC\r\nNET5\r\n");
    // Resistors up to 4.7K: both chains too, each once.
    d.Check(IDC_DECALWORK_SCAN_RESISTOR);
    d.Type(IDC_DECALWORK_SCAN_RESISTANCE, "4.7K");
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_SCAN_SCAN);
    EXPECT_TRUE(vx::test::FileMatchesGolden(sPath, std::string(DECALWORK_GOLDEN_DIR) + "/scan-edge-nets.txt"));
    EXPECT_EQ(AsTokens(dlg.m_tokens), (Tokens{"U1", "U2", "*", "J1", "J2"}));
    // A file that cannot be made; then nothing found.
    Prompts().ExpectFileSave(m_folder.File("no/such/folder/nets.txt").c_str()).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_SCAN_SCAN);
    EXPECT_EQ(LastScanShown(), "Fail to open file!");
    d.Type(IDC_DECALWORK_SCAN_LINKS, "*U1 *J2");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_SCAN_SCAN);
    EXPECT_EQ(LastScanShown(), "No net");
    EXPECT_FALSE(d.Ended());
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(m_command.m_tokens.GetSize(), 0) << "Cancel keeps the earlier, empty list";
  EXPECT_FALSE(m_host.m_view.m_bModified);
}

// A pasted list of 100,000 names, in links of five, against as many components: converted in
// one pass, shown again, without a hang.
TEST(ScanEdgeLongTextTest, HundredThousandNames) {
  CScanBoard board;
  constexpr int kNames = 100000;
  std::string sText;
  size_t nNameChars = 0;
  for (int i = 0; i < kNames; ++i) {
    const std::string sName = "P" + std::to_string(i);
    nNameChars += sName.size();
    board.Named(sName.c_str());
    sText += (i % 5 == 0 ? "*" : " ") + sName;
  }
  CStudyHost host(board);
  CFunction_ScanEdge command;
  vx::test::BeginAllocationWatch();
  Prompts().ExpectDialog(IDD_DECALWORK_SCAN_EDGE, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_DECALWORK_SCAN_LINKS, sText.c_str());
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  ASSERT_EQ(command.m_tokens.GetSize(), kNames + kNames / 5 - 1);
  EXPECT_STREQ(command.m_tokens[kNames + kNames / 5 - 2], "P99999");
  Prompts().ExpectDialog(IDD_DECALWORK_SCAN_EDGE, DriveDialog([&](CDialogDriver& d) {
                           // Each name and its blank, a "*" before each link, a line end between links.
                           const size_t nLinks = kNames / 5;
                           EXPECT_EQ(static_cast<size_t>(d.Text(IDC_DECALWORK_SCAN_LINKS).GetLength()),
                                     nNameChars + kNames + nLinks + nLinks - 1);
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&host);
  vx::test::EndAllocationWatch();
  // The text is read and written in one pass: a few hundred times its bytes with the dialog's
  // own, where a copy of the rest of the text for each name would ask for thousands of times.
  EXPECT_LT(vx::test::WatchedBytes(), 400 * sText.size());
}

}  // namespace
