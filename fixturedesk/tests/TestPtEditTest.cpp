// The test-point edit rules on the small two-sided board: adding by kind within a net, masked
// pads, the part names of "Add Tests", the test points "AddTestPts" gives a part's pins, and
// "ClearAllTestPts".
#include "SelectBoard.h"

#include <DialogScript.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeList.h>
#include <fixturedesk/TestPtEdit.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "NetTestHost.h"
#include "res/FixturedeskResource.h"
#include "testpt/TestPtEditDlgs.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the commands that add, remove and clear test points on a small board and compares the
// outcome as text. The fixture owns the board and a CEditHost, which hands the board's data and a
// recording window to the tested code, so redraws and the modified flag can be read back. Tests
// place test points through Add and read them through State; the part tests first build a four-pin
// part with AddQuad. Answers to dialogs and message boxes are queued in Prompts before the call
// that shows them.
class CEditHost : public CRecordingHost {
public:
  explicit CEditHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IGraphicData* m_pData;
  CRecordingGraphicWnd m_wnd;
};

class TestPtEditTest : public ::testing::Test {
protected:
  // m_host takes its data from m_board, so m_board must stay declared before it. The count of 40
  // leaves room for nets 20 to 23, which AddQuad uses.
  TestPtEditTest() : m_host(m_board.Root()) { m_board.Root()->SetNetCount(40); }

  /// "name:kind@x,y" of every named pad carrying a test point, in the order asked.
  std::string State(std::initializer_list<const char*> names) const {
    std::string s;
    for (const char* pszName : names) {
      POINT pt{};
      IPad* pPad = m_board.Pad(pszName);
      // A pad keeps its kind after its test point is gone, so the test point is asked for first
      // and a pad without one is left out of the text.
      if (!pPad->GetTestPoint(&pt)) continue;
      s += std::string(s.empty() ? "" : " ") + pszName + ":" + std::to_string(pPad->GetExtInt()) + "@" +
           std::to_string(pt.x) + "," + std::to_string(pt.y);
    }
    return s;
  }
  BOOL Add(const char* pszName, int nKind, BOOL bAsk = FALSE) {
    return CFunctionE_AddTest::AddTestPoint(m_board.Pad(pszName), nullptr, nKind, &m_host, bAsk);
  }

  CSelectBoard m_board;
  CEditHost m_host;
};

// Net 2 has the through-hole pin R1.2 (hole at 120000), the SMD pin U1.1 and the via V1.
TEST_F(TestPtEditTest, AddingKeepsOneFirstTestPointPerNet) {
  struct STEP {
    const char* pszPad;
    int nKind;
    BOOL bAdded;
    const char* pszState;
  };
  // Each step starts from the state the previous one left, so the order matters: U1.1 is refused
  // as Second TP while net 2 has no First TP and accepted once R1.2 has one. The digit after the
  // colon is the kind: 0 First, 1 Assistant, 2 Second, 3 Backup.
  const STEP steps[] = {
      {"U1.1", TP_KIND_SECOND, FALSE, ""},
      {"R1.2", TP_KIND_FIRST, TRUE, "R1.2:0@120000,100000"},
      {"U1.1", TP_KIND_SECOND, TRUE, "R1.2:0@120000,100000 U1.1:2@200000,100000"},
      {"V1b", TP_KIND_ASSISTANT, TRUE, "R1.2:0@120000,100000 U1.1:2@200000,100000 V1b:1@400000,100000"},
      // The First TP moves; the Second and Assistant TPs stay.
      {"V1t", TP_KIND_FIRST, TRUE, "U1.1:2@200000,100000 V1t:0@400000,100000 V1b:1@400000,100000"},
      {"V1t", TP_KIND_SECOND, FALSE, "U1.1:2@200000,100000 V1t:0@400000,100000 V1b:1@400000,100000"},
      {"V1t", TP_KIND_FIRST, FALSE, "U1.1:2@200000,100000 V1t:0@400000,100000 V1b:1@400000,100000"},
      // A Backup TP on the First TP clears the net first.
      {"V1t", TP_KIND_BACKUP, TRUE, "V1t:3@400000,100000"},
      {"V1t", 7, FALSE, "V1t:3@400000,100000"},
  };
  for (const STEP& step : steps) {
    EXPECT_EQ(step.bAdded, Add(step.pszPad, step.nKind)) << step.pszPad << " " << step.nKind;
    EXPECT_EQ(step.pszState, State({"R1.2", "U1.1", "V1t", "V1b"})) << step.pszPad << " " << step.nKind;
  }
  // The last state holds a Backup TP alone, which does not count as the net's First TP.
  EXPECT_FALSE(CFunctionE_AddTest::NetHasFirstTestPoint(&m_host, 2));
}

TEST_F(TestPtEditTest, PadsUnderTheMaskAskAndPadsWithoutNetAreRefused) {
  ASSERT_TRUE(Add("V3t", TP_KIND_FIRST));
  Prompts().ExpectMessage(IDNO);
  EXPECT_FALSE(Add("V2t", TP_KIND_FIRST, TRUE));
  EXPECT_EQ("", State({"V2t"}));
  Prompts().ExpectMessage(IDYES);
  EXPECT_TRUE(Add("V2t", TP_KIND_FIRST, TRUE));
  EXPECT_STREQ("Unmask PAD, add test point?", Prompts().GetShown().back().sText);
  EXPECT_TRUE(Add("V2t", TP_KIND_BACKUP, FALSE));
  // Net -1 puts the pad on no net. It is refused even as a Backup TP, the kind that needs no First
  // TP on its net.
  IPad* pLoose = m_board.AddPad(m_board.m_pTop, "X", {10000, 10000}, -1, 10);
  EXPECT_FALSE(CFunctionE_AddTest::AddTestPoint(pLoose, nullptr, TP_KIND_BACKUP, &m_host, FALSE));
  EXPECT_FALSE(pLoose->GetTestPoint(nullptr));
}

TEST_F(TestPtEditTest, RemovingByNetAndKindRedrawsEachPad) {
  Add("R1.2", TP_KIND_FIRST);
  Add("U1.1", TP_KIND_SECOND);
  Add("V1b", TP_KIND_SECOND);
  // Taken after the three Adds, so that only the redraws of the removal count.
  const int nBefore = m_host.m_wnd.m_nInvalidates;
  CFunctionE_AddTest::RemoveNetTestPoints(&m_host, 2, TP_KIND_SECOND);
  EXPECT_EQ("R1.2:0@120000,100000", State({"R1.2", "U1.1", "V1b"}));
  // U1.1 and V1b lose their test points, and the window is invalidated four times for the two of
  // them.
  EXPECT_EQ(nBefore + 4, m_host.m_wnd.m_nInvalidates);
  // The kind stays with the pad after its test point is gone.
  EXPECT_EQ(TP_KIND_SECOND, m_board.Pad("U1.1")->GetExtInt());
}

TEST(AddTestsNamesTest, NamesSplitAtBlanksAndCommas) {
  CSelectBoard board;
  IPartManager* pParts = board.Root()->GetPartManager();
  struct CASE {
    const char* pszText;
    BOOL bFound;
    std::vector<int> indices;
    const char* pszMissing;
  };
  const int nR1 = pParts->FindPart("R1");
  const int nU1 = pParts->FindPart("U1");
  // Indices come back in the order typed, repeats included. A blank after a comma and a comma at
  // the end are accepted; a separator before the first name or a comma after a blank fails without
  // a missing name. An unknown name is reported in upper case, its percent signs untouched.
  const CASE cases[] = {
      {"u1, r1", TRUE, {nU1, nR1}, ""},
      {"U1,U1,", TRUE, {nU1, nU1}, ""},
      {"", TRUE, {}, ""},
      {",u1", FALSE, {}, ""},
      {" u1", FALSE, {}, ""},
      {"u1 ,r1", FALSE, {nU1}, ""},
      {"u1 q%s%n", FALSE, {nU1}, "Q%S%N"},
      {"r1 \xc4\xe3", FALSE, {nR1}, "\xc4\xe3"},
  };
  for (const CASE& c : cases) {
    CArray<int, int> indices;
    CString sMissing;
    EXPECT_EQ(c.bFound, CAddTestsDlg::ParsePartNames(c.pszText, pParts, indices, &sMissing)) << c.pszText;
    if (c.bFound) {
      EXPECT_EQ(c.indices, std::vector<int>(indices.GetData(), indices.GetData() + indices.GetSize())) << c.pszText;
    }
    EXPECT_STREQ(c.pszMissing, sMissing) << c.pszText;
  }
  std::string sMany;
  for (int i = 0; i < 5000; ++i) sMany += "u1, ";
  CArray<int, int> many;
  CString sNone;
  EXPECT_TRUE(CAddTestsDlg::ParsePartNames(sMany.c_str(), pParts, many, &sNone));
  EXPECT_EQ(5000, many.GetSize());
  // A part marked as deleted is no longer found by name. This has to come last, because the cases
  // above need R1.
  board.Root()->GetPartManager()->GetPart(nR1)->SetDeleted(TRUE);
  CArray<int, int> indices;
  CString sMissing;
  EXPECT_FALSE(CAddTestsDlg::ParsePartNames("r1", pParts, indices, &sMissing));
  EXPECT_STREQ("R1", sMissing);
}

class AddTestPtsTest : public TestPtEditTest {
protected:
  /// A four-pin SMD part on nets 20 to 23 with pin values 4 to 7, or 1 to 4.
  IPart* AddQuad(const char* pszName, int nFirstValue, LONG y) {
    IPart* pPart = m_board.AddPart(pszName, 1);
    // Pin i sits at x = 20000 + 5000 * i on net 20 + i, so the third pin is at 30000 on net 22.
    for (int i = 0; i < 4; ++i) {
      const std::string sPin = std::string(pszName) + "." + std::to_string(i + 1);
      m_board.AddPin(pPart, m_board.AddPad(m_board.m_pTop, sPin.c_str(), {20000 + 5000 * i, y}, 20 + i, 11),
                     nFirstValue + i, m_board.m_pTop);
    }
    return pPart;
  }
};

TEST_F(AddTestPtsTest, TheGroundPinBecomesTheSecondTestPointOthersBackups) {
  AddQuad("Q1", 1, 20000);
  CArray<int, int> ground;
  // Net 22 is the net of Q1.3, which becomes the main pin although Q1.1 has pin value 1: the
  // ground net goes before pin one.
  ground.Add(22);
  m_board.Root()->SetSideArray(FALSE, ground);
  m_board.AddPad(m_board.m_pBottom, "G", {90000, 20000}, 22, 10);
  // The main pin becomes a Second TP only where its net already has a First TP, so G must get one
  // before AddPartTests runs.
  Add("G", TP_KIND_FIRST);
  CArray<int, int> indices;
  indices.Add(m_board.Root()->GetPartManager()->FindPart("Q1"));
  CFunction_AddTestPts::AddPartTests(&m_host, m_board.Root()->GetPartManager(), indices);
  EXPECT_EQ("Q1.1:3@20000,20000 Q1.2:3@25000,20000 Q1.3:2@30000,20000 Q1.4:3@35000,20000 G:0@90000,20000",
            State({"Q1.1", "Q1.2", "Q1.3", "Q1.4", "G"}));
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
}

TEST_F(AddTestPtsTest, WithoutSpecialNetOrPinOneTheFirstPinIsTheMainPin) {
  // The pin values run from 4 to 7, so there is no pin 1 and Q2.1 is the main pin. H shares its
  // net 20 and supplies the First TP it needs.
  AddQuad("Q2", 4, 40000);
  m_board.AddPad(m_board.m_pBottom, "H", {90000, 40000}, 20, 10);
  Add("H", TP_KIND_FIRST);
  CArray<int, int> indices;
  indices.Add(m_board.Root()->GetPartManager()->FindPart("Q2"));
  CFunction_AddTestPts::AddPartTests(&m_host, m_board.Root()->GetPartManager(), indices);
  EXPECT_EQ("Q2.1:2@20000,40000 Q2.2:3@25000,40000 Q2.3:3@30000,40000 Q2.4:3@35000,40000",
            State({"Q2.1", "Q2.2", "Q2.3", "Q2.4"}));
}

TEST_F(AddTestPtsTest, TheCommandAsksForNamesUntilTheyNameParts) {
  AddQuad("Q3", 1, 60000);
  Prompts().ExpectDialog(IDD_ADD_TESTS, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_ADD_TESTS_PARTS, "q3, zz");
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_STREQ("Found no component--ZZ", Prompts().GetShown().back().sText);
                           // ParsePartNames accepts an empty text, yet the dialog stays open on
                           // it, and no message is queued for that.
                           d.Type(IDC_ADD_TESTS_PARTS, "");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_ADD_TESTS_PARTS, "q3");
                           d.Press(IDOK);
                         }));
  CFunction_AddTestPts command;
  command.OnCommand(&m_host);
  // No net of Q3 has a First TP: its main pin stays without, the others are Backup TPs.
  EXPECT_EQ("Q3.2:3@25000,60000 Q3.3:3@30000,60000 Q3.4:3@35000,60000", State({"Q3.1", "Q3.2", "Q3.3", "Q3.4"}));
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
  EXPECT_GT(m_host.m_wnd.m_nInvalidates, 0);

  Prompts().ExpectDialog(IDD_ADD_TESTS, IDCANCEL);
  // The first run set the flag, so it is cleared here to show that Cancel leaves it alone.
  m_host.m_wnd.m_bModified = FALSE;
  command.OnCommand(&m_host);
  EXPECT_FALSE(m_host.m_wnd.m_bModified);
}

TEST_F(TestPtEditTest, ClearAllRemovesTestPointsProbesAndMapsOfBothSides) {
  Add("R1.1", TP_KIND_FIRST);
  Add("TP1.1", TP_KIND_FIRST);
  Add("V1b", TP_KIND_FIRST);
  // This pad lies on a layer of polarity 0 and gets its test point directly, not through Add. The
  // command leaves that test point in place, as the check near the end shows.
  ILogicLayer* pNegative = m_board.m_pTop->AddLogicLayer();
  pNegative->SetPolarity(0);
  IPad* pClear = pNegative->AddPad();
  const POINT pt = {50000, 50000};
  pClear->SetCenterAndDCode(pt, 10);
  pClear->SetNet(6);
  pClear->SetTestPoint(&pt);
  // The probes are made from the test points here. Without them the zero counts after the clear
  // would prove nothing.
  for (IIctPhysicLayer* pSide : {m_board.m_pTop, m_board.m_pBottom})
    pSide->GetProbeList()->SyncTestPointProbes(pSide, FALSE);
  ASSERT_EQ(2, m_board.m_pBottom->GetProbeList()->GetProbeCount());

  Prompts().ExpectMessage(IDNO);
  CFunction_ClearAllTestPts command;
  command.OnCommand(&m_host);
  EXPECT_EQ("R1.1:0@100000,100000", State({"R1.1"}));
  EXPECT_FALSE(m_host.m_wnd.m_bModified);

  Prompts().ExpectMessage(IDYES);
  command.OnCommand(&m_host);
  EXPECT_EQ("", State({"R1.1", "TP1.1", "V1b"}));
  for (IIctPhysicLayer* pSide : {m_board.m_pTop, m_board.m_pBottom}) {
    EXPECT_EQ(0, pSide->GetProbeList()->GetProbeCount());
    EXPECT_EQ(0, pSide->GetProbeList()->GetProbe2Count());
  }
  EXPECT_TRUE(pClear->GetTestPoint(nullptr));
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
  EXPECT_STREQ(
      "Clear all test point selection? (Warning: this will delete all probe and map information, can't be undo)",
      Prompts().GetShown().back().sText);
}

}  // namespace
