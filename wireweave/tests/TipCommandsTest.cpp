// The tip commands on small maps: numbering a chain (spacing, shared switch-probe numbers,
// transfer pins that take the test points' numbers), its undo step against the stored map,
// tidying every tip of a map, and the overlap report.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IMapPt.h>
#include <corekit/IReg.h>
#include <wireweave/TipCommands.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "TipBoard.h"
#include "res/WireweaveResource.h"
#include "tips/StepTextTidier.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::CTipBoard;
using wwtest::HasTip;
using wwtest::TipOf;

namespace {

// These numbers only name the entries made by AddProbeType. The numbering group follows from the
// assistant test type given with them: 1 leads to MAP_NUMBER_SWITCH and 4 to
// MAP_NUMBER_TRANSITION, which the tests assert before they number anything.
constexpr int kSwitchType = 2;
constexpr int kTransferType = 3;

// A probe type whose nails fall in the group of the assistant test type.
void AddProbeType(CTipBoard& board, int nType, int nAssistTestType) {
  PROBE_TYPE_ENTRY entry;
  entry.sName.Format("T%d", nType);
  entry.nSize = 2000;
  entry.nShownSize = 2000;
  // The entry carries the same number as the slot it is stored under, and NewProbe asks for the
  // probe by that number, so the type has to be added before its first probe.
  entry.nTypeNo = nType;
  entry.nAssistTestType = nAssistTestType;
  board.m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, nType, &entry);
}

IProbe* NewProbe(CTipBoard& board, int nType, POINT c) {
  return board.m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, nType, c);
}

// Puts an unnumbered nail (-1) on a probe. The position is passed separately from the probe, so
// several nails can stand on one probe, which the shared switch numbers depend on.
IMapPt* Nail(CTipBoard& board, IProbe* pProbe, POINT c) {
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  pPt->SetTarget(pProbe, c, 0);
  pPt->SetNumber(-1);
  board.Map()->AddMapPt(pPt);
  return pPt;
}

// Joins each point to the one before it, so the order of the list is the order in which the chain
// is walked. A list of one point gets no line.
void Chain(CTipBoard& board, const std::vector<IMapPt*>& points) {
  for (size_t i = 1; i < points.size(); ++i) board.Line(points[i - 1], points[i]);
}

std::vector<int> TipNumbers(const std::vector<IMapPt*>& points) {
  std::vector<int> numbers;
  for (IMapPt* pPt : points) numbers.push_back(pPt->GetNumber());
  return numbers;
}

// A point counts as tipped when its rectangle has both width and height, as HasTip tests it. The
// result keeps the order of the list given, not the order of the numbers.
std::vector<int> TippedNumbers(const std::vector<IMapPt*>& points) {
  std::vector<int> numbers;
  for (IMapPt* pPt : points)
    if (HasTip(pPt)) numbers.push_back(pPt->GetNumber());
  return numbers;
}

// Keeps the order in which the command filled the list, so a test also checks the order of the
// tips and whether a number comes twice.
std::vector<int> Listed(const CArray<IMapPt*, IMapPt*>& tips) {
  std::vector<int> numbers;
  for (INT_PTR i = 0; i < tips.GetSize(); ++i) numbers.push_back(tips[i]->GetNumber());
  return numbers;
}

// The short name allows expected lists to be written as (Ints{1, 2}). The parentheses are needed,
// since the commas inside braces would otherwise split the arguments of the macro.
typedef std::vector<int> Ints;

}  // namespace

TEST(TidyStepTextToolTest, TwelveNailChainIsNumberedTippedAndUndoneInOneStep) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(12);
  // The step is shared by the whole process and the dialog is confirmed here without typing, so
  // the test sets it first. With step 5 the nails 5 and 10 get tips, and 1 and 12 get theirs as
  // the ends of the chain.
  SetSharedTextStep(5);
  const bktest::Bytes before = board.Stored();

  CFunctionE_TidyStepText tool;
  Prompts().ExpectDialog(IDD_SET_NAIL_TIP, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  ASSERT_TRUE(tool.SetNailAndTip(&board, board.m_pTop, chain.front()));
  EXPECT_EQ(TipNumbers(chain), (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(TippedNumbers(chain), (Ints{1, 5, 10, 12}));
  EXPECT_TRUE(board.m_wnd.m_bModified);
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
  CString sDescription;
  board.m_undo.m_records[0]->GetDescription(sDescription);
  EXPECT_EQ(sDescription.Find("Set nail and tip"), 0);
  const bktest::Bytes after = board.Stored();

  // Undo and redo are compared with the stored form of the board, not only with the numbers, so
  // anything else the command left changed in the stored map would show as well.
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_EQ(board.Stored(), before);
  board.m_undo.m_records[0]->Redo(&board);
  EXPECT_EQ(board.Stored(), after);
}

TEST(TidyStepTextToolTest, MidChainPointAndCancelChangeNothing) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(3);
  CFunctionE_TidyStepText tool;
  // The middle nail has a line on either side, so it is no end to number from. The dialog is
  // scripted only after this call, which must return without asking.
  EXPECT_FALSE(tool.SetNailAndTip(&board, board.m_pTop, chain[1]));
  Prompts().ExpectDialog(IDD_SET_NAIL_TIP, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  EXPECT_FALSE(tool.SetNailAndTip(&board, board.m_pTop, chain[2]));
  EXPECT_EQ(TipNumbers(chain), (Ints{-1, -1, -1}));
  EXPECT_TRUE(board.m_undo.m_records.empty());
}

TEST(TidyStepTextToolTest, DialogRefusesBrokenRulesAndKeepsItsValues) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(2);
  CFunctionE_TidyStepText tool;
  // Step 0 and start -1 are each refused while the other field is still acceptable or has been
  // corrected, so each rule is tested by itself. The last OK takes step 2 and start 20.
  Prompts().ExpectDialog(IDD_SET_NAIL_TIP, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_NAILTIP_STEP, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_NAILTIP_STEP, "2");
                           d.Type(IDC_NAILTIP_START, "-1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_NAILTIP_START, "20");
                           d.Press(IDOK);
                         }));
  // Numbering starts at the nail passed in. Here that is the last one, so it gets 20 and the first
  // gets 21.
  ASSERT_TRUE(tool.SetNailAndTip(&board, board.m_pTop, chain.back()));
  EXPECT_EQ(TipNumbers(chain), (Ints{21, 20}));
  EXPECT_EQ(GetSharedTextStep(), 2);
  // Starting from 0 makes a missing key or value fail the comparison with 2 below.
  int nStored = 0;
  if (HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Wireweave\\TidyStepText"); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_nTextStep", nStored);
    RegCloseKey(hKey);
  }
  EXPECT_EQ(nStored, 2) << "kept when confirmed";
  // Gives the shared step back the value 5, so that the 2 typed above does not reach later tests.
  SetSharedTextStep(5);
}

TEST(TidyStepTextToolTest, SharedSwitchNumbersPairFromTheFarEnd) {
  struct CASE {
    const char* pszProbes;  // one letter per switch point in walking order: its probe
    int nStart;
    int nShare;
    Ints numbers;
  };
  // Points on the same probe are paired from the far end, and the later one of a pair takes the
  // share number. In AAA the second and third form a pair, giving 1, 2, 50; in AAAA there are two
  // pairs, giving 1, 50, 2, 50. In ABA the two A points pair across B. AB has no pair, and as the
  // share number 7 is kept out of the normal count, numbering from 7 begins at 8.
  const CASE kCases[] = {
      {"AAA", 1, 50, {1, 2, 50}},
      {"AAAA", 1, 50, {1, 50, 2, 50}},
      {"ABA", 1, 50, {1, 2, 50}},
      {"AB", 7, 7, {8, 9}},
  };
  for (const CASE& c : kCases) {
    CTipBoard board;
    AddProbeType(board, kSwitchType, 1);
    std::map<char, IProbe*> probes;
    std::vector<IMapPt*> points;
    for (int i = 0; c.pszProbes[i] != '\0'; ++i) {
      const POINT pos = {i * 20000, 0};
      // The reference is to the map's own slot, which is null for a new letter. Filling it here
      // makes later points with the same letter reuse the probe.
      IProbe*& pProbe = probes[c.pszProbes[i]];
      if (pProbe == nullptr) pProbe = NewProbe(board, kSwitchType, pos);
      points.push_back(Nail(board, pProbe, pos));
    }
    Chain(board, points);
    ASSERT_EQ(points[0]->GetNumberKind(), MAP_NUMBER_SWITCH);
    NAIL_CHAIN_SETTING setting;
    setting.nStart = c.nStart;
    setting.nShare = c.nShare;
    CArray<IMapPt*, IMapPt*> tips;
    CFunctionE_TidyStepText().NumberChain(board.m_pTop, points[0], points[0]->GetMapLine(TRUE), setting, &board, tips);
    EXPECT_EQ(TipNumbers(points), c.numbers) << c.pszProbes;
  }
}

TEST(TidyStepTextToolTest, TransferPinsTakeTheTestPointNumbersAndTipEveryJump) {
  CTipBoard board;
  AddProbeType(board, kTransferType, 4);
  // The test points 3, 4 and 9 stand in a row of their own, off the pin chain. The pins must take
  // these numbers in ascending order, gap included.
  for (int nNumber : {3, 4, 9}) board.TestPoint({nNumber * 10000, 50000}, nNumber);
  std::vector<IMapPt*> pins;
  for (int i = 0; i < 3; ++i) {
    const POINT pos = {i * 20000, -50000};
    pins.push_back(Nail(board, NewProbe(board, kTransferType, pos), pos));
  }
  Chain(board, pins);
  ASSERT_EQ(pins[0]->GetNumberKind(), MAP_NUMBER_TRANSITION);
  NAIL_CHAIN_SETTING setting;
  setting.bTransfer = TRUE;
  CArray<IMapPt*, IMapPt*> tips;
  CFunctionE_TidyStepText().NumberChain(board.m_pTop, pins[0], pins[0]->GetMapLine(TRUE), setting, &board, tips);
  EXPECT_EQ(TipNumbers(pins), (Ints{3, 4, 9}));
  // Pin 4 is in the middle of the chain, and is listed because the numbers jump from 4 to 9 beside
  // it.
  EXPECT_EQ(Listed(tips), (Ints{3, 4, 9}));
  EXPECT_TRUE(Prompts().GetShown().empty());

  // One transfer pin more than test points: the counts are shown, the numbering goes on.
  const POINT pos = {60000, -50000};
  IMapPt* pExtra = Nail(board, NewProbe(board, kTransferType, pos), pos);
  board.Line(pins.back(), pExtra);
  Prompts().ExpectMessage(IDOK);
  tips.RemoveAll();
  CFunctionE_TidyStepText().NumberChain(board.m_pTop, pins[0], pins[0]->GetMapLine(TRUE), setting, &board, tips);
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Transfer pin count is different to TP (transfer: 4, TP: 3).");
  // The numbers of the test points are used up after 9, so the fourth pin simply counts on to 10.
  EXPECT_EQ(pExtra->GetNumber(), 10);
}

TEST(TidyStepTextToolTest, AssistTestPointsFollowTheirNail) {
  CTipBoard board;
  IMapPt* pFirst = board.TestPoint({0, 0}, -1, 4);
  IMapPt* pSecond = board.TestPoint({20000, 0}, -1, 5);
  board.Line(pFirst, pSecond);
  // The assistant point is on no chain and is tied to pSecond only by the 5 both are created with.
  // It takes that nail's number 2, and both points go into the tip list, hence 1, 2, 2.
  IMapPt* pAssist = board.AssistPoint({5000, 8000}, -1, 5);
  NAIL_CHAIN_SETTING setting;
  CArray<IMapPt*, IMapPt*> tips;
  CFunctionE_TidyStepText().NumberChain(board.m_pTop, pFirst, pFirst->GetMapLine(TRUE), setting, &board, tips);
  EXPECT_EQ(pAssist->GetNumber(), 2);
  EXPECT_EQ(Listed(tips), (Ints{1, 2, 2}));
}

TEST(TidyAllStepTextTest, KeepsTipsOnEveryNthNailAndChainEndsAndIsOneUndoStep) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(12);
  // Hand-placed tips on every nail, numbered 1 to 12.
  for (size_t i = 0; i < chain.size(); ++i) {
    chain[i]->SetNumber(static_cast<int>(i) + 1);
    const RECT rc = {static_cast<LONG>(i) * 20000 + 3000, 3000, static_cast<LONG>(i) * 20000 + 6000, 6000};
    chain[i]->SetTipRect(&rc);
  }
  // Number 7 is no multiple of the step, yet this point keeps a tip because a point without lines
  // counts as a chain end. The assistant point below loses its old one.
  IMapPt* pLone = board.TestPoint({0, 100000}, 7);
  IMapPt* pAssist = board.AssistPoint({5000, 50000}, -1, 9);
  const RECT rcOld = {5000, 52000, 8000, 55000};
  pAssist->SetTipRect(&rcOld);
  // Taken after the tips were placed by hand, so undo must also bring back the tips that tidying
  // removed.
  const bktest::Bytes before = board.Stored();

  CFunction_TidyAllStepText::TidyAll(&board, board.Map(), 5, TIDY_STEP_TEXT_PARA());
  EXPECT_EQ(TippedNumbers(chain), (Ints{1, 5, 10, 12}));
  EXPECT_TRUE(HasTip(pLone));
  EXPECT_FALSE(HasTip(pAssist));
  EXPECT_TRUE(board.m_wnd.m_bModified);
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_EQ(board.Stored(), before);
}

TEST(TidyAllStepTextTest, StopKeepsWhatWasPlacedAndUndoGivesBackTheRest) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(3, 40000);
  for (size_t i = 0; i < chain.size(); ++i) {
    // The numbers are 5, 10 and 15, all multiples of the step, so each of the three nails is due a
    // tip and only the stop can keep one from being placed.
    chain[i]->SetNumber(static_cast<int>(i) * 5 + 5);
    const RECT rc = {static_cast<LONG>(i) * 40000 + 3000, 3000, static_cast<LONG>(i) * 40000 + 6000, 6000};
    chain[i]->SetTipRect(&rc);
  }
  const bktest::Bytes before = board.Stored();
  // The stop is already set when the run begins. The first point is still placed, and the run must
  // record its undo step all the same.
  board.m_wnd.StopDoing(TRUE);
  CFunction_TidyAllStepText::TidyAll(&board, board.Map(), 5, TIDY_STEP_TEXT_PARA());
  EXPECT_TRUE(HasTip(chain[0]));
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_EQ(board.Stored(), before);
}

TEST(TidyAllStepTextTest, WithoutMapLayerTheUserIsAsked) {
  CTipBoard board;
  ILayerList* pList = board.m_root->GetLayerList();
  bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_SIGNAL, 0xFF, 0xFF00);
  // The signal layer was added last, so the highest index makes it current in place of the map
  // layer.
  pList->SetCurrentLayer(pList->GetLayerCount() - 1);
  Prompts().ExpectMessage(IDOK);
  CFunction_TidyAllStepText().OnThreadCommand(&board);
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Please select map-layer.");
}

namespace {

// Sets the box directly instead of letting the tidier choose it, so a test can make boxes touch or
// overlap by exact amounts. Every point may have number 1, as the check is about places.
IMapPt* TippedPoint(CTipBoard& board, POINT c, RECT rcTip) {
  IMapPt* pPt = board.TestPoint(c, 1);
  pPt->SetTipRect(&rcTip);
  pPt->SetTipHorizontal(1);
  return pPt;
}

}  // namespace

TEST(StepTextOverlapCheckTest, ReportsOverlapsAtTheirCentreAndTouchingBoxesAtTheUnionCentre) {
  CTipBoard board;
  // Boxes thinned by an eighth of 8000 top and bottom: 1000 .. 7000 high.
  TippedPoint(board, {0, 0}, {10000, 0, 20000, 8000});
  // This box touches the first along x = 20000 without sharing any area. The union runs from 10000
  // to 30000 and from 1000 to 7000, so the report is at (20000, 4000).
  TippedPoint(board, {0, 1000}, {20000, 0, 30000, 8000});
  TippedPoint(board, {100000, 0}, {110000, 0, 120000, 8000});
  // Thinned, this box is 5000 to 11000 high and meets the one before it in 116000 to 120000 by
  // 5000 to 7000, whose centre is (118000, 6000).
  TippedPoint(board, {100000, 1000}, {116000, 4000, 126000, 12000});
  CFunction_StepTextOverlapCheck check;
  check.m_bAssist = FALSE;
  EXPECT_EQ(check.Check(&board, board.m_pTop, board.Map()), 2);
  const auto& out = board.m_output;
  ASSERT_EQ(out.m_positions.size(), 2u);
  EXPECT_EQ(out.m_positions[0].x, 20000);
  EXPECT_EQ(out.m_positions[0].y, 4000);
  EXPECT_EQ(out.m_positions[1].x, 118000);
  EXPECT_EQ(out.m_positions[1].y, 6000);
  EXPECT_EQ(out.m_lines.front(), "---Tip overlap checking---");
  EXPECT_EQ(out.m_lines[1], "--X20000 Y4000");
  EXPECT_EQ(out.m_lines[out.m_lines.size() - 2], "");
  EXPECT_EQ(out.m_lines.back(), "Done");
}

// 350 pairs of tips on one another: the listing stops after the report that passes 300.
TEST(StepTextOverlapCheckTest, ListingStopsAfterThreeHundredReports) {
  CTipBoard board;
  for (LONG k = 0; k < 350; ++k) {
    // The pairs are 100000 apart and the tips only 10000 wide, so a tip can meet only its own
    // partner and there is exactly one report for each pair.
    const LONG x = k * 100000;
    TippedPoint(board, {x, 0}, {x + 10000, 0, x + 20000, 8000});
    TippedPoint(board, {x, 1000}, {x + 10000, 0, x + 20000, 8000});
  }
  CFunction_StepTextOverlapCheck check;
  check.m_bAssist = FALSE;
  check.Check(&board, board.m_pTop, board.Map());
  const auto& out = board.m_output;
  // The limit is tested after a report is written, so report 301 still appears and the line of
  // dots follows once.
  EXPECT_EQ(out.m_positions.size(), 301u);
  EXPECT_EQ(std::count(out.m_lines.begin(), out.m_lines.end(), "... ..."), 1);
}

TEST(StepTextOverlapCheckTest, LeaderCrossingsCountOnlyWhenAsked) {
  CTipBoard board;
  // The second tip's leader runs from its point through the first tip's box.
  TippedPoint(board, {0, 0}, {10000, 0, 20000, 8000});
  TippedPoint(board, {15000, -20000}, {30000, -30000, 40000, -22000});
  IMapPt* pLeader = board.Map()->GetMapPt(1);
  // The added corner makes the leader run straight from (15000, -20000) to (15000, 20000). It
  // passes through the first box, which spans 10000 to 20000 in x, while the two boxes themselves
  // stay apart.
  pLeader->InsertVertex(1, POINT{15000, 20000});
  // The value serves as the switch and as the expected count: no report with leaders left out, one
  // with them included.
  for (int bTipLine : {0, 1}) {
    CFunction_StepTextOverlapCheck check;
    check.m_bAssist = FALSE;
    check.m_bTipLine = bTipLine;
    EXPECT_EQ(check.Check(&board, board.m_pTop, board.Map()), bTipLine) << bTipLine;
  }
}

TEST(StepTextOverlapCheckTest, TidiedMapHasNoOverlapAndAssistCheckFindsLinesOverAssistPoints) {
  CTipBoard board;
  const std::vector<IMapPt*> chain = board.Chain(30, 8000);
  CArray<IMapPt*, IMapPt*> list;
  for (IMapPt* pPt : chain) list.Add(pPt);
  CStepTextTidier().Tidy(list, board.Map(), &board, nullptr, nullptr);
  // This point lies on the chain, which runs along y = 0, and must be reported. The next has the
  // same x but lies 50000 away from the chain and must not be.
  board.AssistPoint({16000, 0}, 3, 2);
  board.AssistPoint({16000, 50000}, 3, 2);
  CFunction_StepTextOverlapCheck check;
  EXPECT_EQ(check.Check(&board, board.m_pTop, board.Map()), 1);
  const auto& out = board.m_output;
  // The whole output is compared. The tip part has a heading and no report, which shows that the
  // tidied tips are clear of one another, and the single count comes from the assistant part.
  EXPECT_EQ(out.m_lines, (std::vector<std::string>{"---Tip overlap checking---", "", "---Assist-TP overlap-checking---",
                                                   "--X16000 Y0", "", "Done"}));
}

// With no points on the map the command ends before it writes even the heading, so the output pane
// stays empty too.
TEST(StepTextOverlapCheckTest, MapWithoutPointsEndsWithoutDialog) {
  CTipBoard board;
  CFunction_StepTextOverlapCheck().OnThreadCommand(&board);
  EXPECT_TRUE(Prompts().GetShown().empty());
  EXPECT_TRUE(board.m_output.m_lines.empty());
}
