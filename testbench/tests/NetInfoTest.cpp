// The net statistics of the small board, with test points, a Bottom pad that gives net 6 a
// second pad, and probes of two nail types:
//   feet  net 1: 1 (R1), 2: 2 (R1, U1), 3: 2 (U1, TP1), 4, 5, 6: 1 (U1)
//   pads  net 1: 2 holed, 2: 3 (2 holed), 3: 3 (2 holed), 4, 5: 1, 6: 2, 7: 1, 8: 2 holed (via)
//   single-pad signs  1 and 8: 2 (one plated hole); 4, 5 and 7: 1 (one pad); others 0
//   test points  U1 pin 2 (net 3) First, U1 pin 3 (net 4) Assistant, the Bottom via pad (net 8)
//   and the Bottom pad of net 6 First, R1's Bottom pad of pin 1 (net 1) Backup.
#include "BoardFixture.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/BoardkeepTypes.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testbench/IIctNetInfo.h>

#include <string>
#include <vector>

namespace {

// Checks the per-net statistics that the net-info object derives from pads, part feet, test points
// and probes. The fixture adds the test points to a fresh board, Info() creates and fills the
// object, and the tests compare its answers with nets worked out by hand. Tests that need more
// parts, pads or probes add them before calling Info(). Flag queries hand out one array owned by
// the object, indexed by net number, so a result has to be read before the next query replaces it.
constexpr int kFirst = 0, kAssistant = 1, kBackup = 3;

// The index is the net number, and a nonzero byte counts as set whatever its value. A null array
// gives an empty list.
std::vector<int> Nets(const CByteArray* pNets) {
  std::vector<int> nets;
  for (INT_PTR n = 0; pNets != nullptr && n < pNets->GetSize(); ++n) {
    if ((*pNets)[n] != 0) nets.push_back(static_cast<int>(n));
  }
  return nets;
}

// A null list and an empty one look alike here, so tests that expect no list at all compare the
// pointer with nullptr instead.
std::vector<std::string> Names(CStringArray* pNames) {
  std::vector<std::string> names;
  for (INT_PTR i = 0; pNames != nullptr && i < pNames->GetSize(); ++i) names.push_back((*pNames)[i].GetString());
  return names;
}

class NetInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // U1's pin 5 stands at (60000,10000), so this pad gives net 6 a second pad that has no hole in
    // common with the first.
    m_pNet6Bottom = CTestBoard::AddPad(m_board.m_pBottom, {65000, 20000}, 6);
    // Array index 1 is the pin of value 2, which lies in net 3.
    CTestBoard::SetTestPoint(m_board.m_pU1Pins[1], kFirst);
    CTestBoard::SetTestPoint(m_board.m_pU1Pins[2], kAssistant);
    CTestBoard::SetTestPoint(m_board.m_pViaBottom, kFirst);
    CTestBoard::SetTestPoint(m_pNet6Bottom, kFirst);
    // A Backup point does not make its net tested: net 1 is missing from the tested nets below.
    CTestBoard::SetTestPoint(m_board.m_pR1Bottom[0], kBackup);
  }
  CQvRef<IIctNetInfo> Info(int bSelectedOnly = 0, int bNumbered = 1, int bSkipTP = 0,
                           IIctNetInfoCallBack* pCallBack = nullptr) {
    CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
    // The callback has to be set before Create, which is when the foot names are asked for.
    if (pCallBack != nullptr) info->SetCallBack(pCallBack);
    info->Create(m_board.Root(), GetICreateGraphicObj(), bSelectedOnly, bNumbered, bSkipTP);
    return info;
  }

  CTestBoard m_board;
  IPad* m_pNet6Bottom = nullptr;
};

TEST_F(NetInfoTest, FlagQueriesCountByTheirRules) {
  CQvRef<IIctNetInfo> info = Info();
  struct Case {
    const char* pszQuery;
    int (*pQuery)(IIctNetInfo*, CByteArray**);
    std::vector<int> nets;
  };
  // Inaccessible is need-test minus tested: {2,3,6} without {3,6,8} leaves 2, and with plated
  // singles {1,2,3,6} leaves 1 and 2. Net 8 is a plated single too, but has no foot and so does
  // not join. Tested counts First points only, which leaves out net 4 (Assistant) and net 1
  // (Backup), while the SMD foot query accepts the Assistant point of net 4. One foot gives net 6
  // alone, because nets 1, 4 and 5 carry a single-pad sign; as net 6 is tested, the untested form
  // is empty.
  const Case cases[] = {
      {"need test", [](IIctNetInfo* p, CByteArray** pp) { return p->GetNeedTestNets(pp, 0); }, {2, 3, 6}},
      {"need test, plated singles",
       [](IIctNetInfo* p, CByteArray** pp) { return p->GetNeedTestNets(pp, 1); },
       {1, 2, 3, 6}},
      {"tested", [](IIctNetInfo* p, CByteArray** pp) { return p->GetTestedNets(pp); }, {3, 6, 8}},
      {"inaccessible", [](IIctNetInfo* p, CByteArray** pp) { return p->GetInccessNets(pp, 0); }, {2}},
      {"inaccessible, plated singles",
       [](IIctNetInfo* p, CByteArray** pp) { return p->GetInccessNets(pp, 1); },
       {1, 2}},
      {"with pads", [](IIctNetInfo* p, CByteArray** pp) { return p->GetPadNetCount(pp); }, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"no foot", [](IIctNetInfo* p, CByteArray** pp) { return p->GetNetsWithNoFoot(pp); }, {7, 8}},
      {"one foot", [](IIctNetInfo* p, CByteArray** pp) { return p->GetNetsWithOneFoot(pp, 0); }, {6}},
      {"one foot, untested", [](IIctNetInfo* p, CByteArray** pp) { return p->GetNetsWithOneFoot(pp, 1); }, {}},
      {"two feet and more", [](IIctNetInfo* p, CByteArray** pp) { return p->GetNetsWithFoots(pp); }, {2, 3}},
      {"SMD foot with test point",
       [](IIctNetInfo* p, CByteArray** pp) { return p->GetNetsWithSmdFootTest(pp); },
       {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszQuery);
    CByteArray* pNets = nullptr;
    EXPECT_EQ(static_cast<int>(c.nets.size()), c.pQuery(info.Get(), &pNets));
    EXPECT_EQ(c.nets, Nets(pNets));
    // A caller that wants just the count may pass no array, and the number must be the same.
    EXPECT_EQ(static_cast<int>(c.nets.size()), c.pQuery(info.Get(), nullptr));
  }
}

TEST_F(NetInfoTest, SingleFootNetsHoldTheirSingleSign) {
  CQvRef<IIctNetInfo> info = Info();
  struct Case {
    bool bPlain, bPlated;
    std::vector<BYTE> values;  // nets 0 to 6
  };
  // The bytes are the signs themselves, 1 for one pad and 2 for one plated hole, not plain flags.
  // Nets 7 and 8 have signs but no foot, so the array ends at net 6, and it keeps its seven
  // entries even when neither kind is asked for.
  const Case cases[] = {
      {true, false, {0, 0, 0, 0, 1, 1, 0}},
      {false, true, {0, 2, 0, 0, 0, 0, 0}},
      {true, true, {0, 2, 0, 0, 1, 1, 0}},
      {false, false, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CByteArray* pNets = nullptr;
    info->GetNetWithSingleFoot(&pNets, c.bPlain, c.bPlated);
    EXPECT_EQ(c.values, std::vector<BYTE>(pNets->GetData(), pNets->GetData() + pNets->GetSize()));
  }
  // IsSinglePadNet answers 1 for both signs, so net 1 (sign 2) and net 4 (sign 1) look the same
  // here.
  const int nExpected[] = {0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0};
  for (int n = 0; n < 11; ++n) EXPECT_EQ(nExpected[n], info->IsSinglePadNet(n)) << n;
  EXPECT_EQ(0, info->IsSinglePadNet(-1));
  EXPECT_EQ(0, info->IsSinglePadNet(1000));
  // The three pads are R1's pin 2 on Top, its Bottom partner and U1's pin 1.
  EXPECT_EQ(3, info->GetPadCountOneNet(2));
  EXPECT_EQ(2, info->GetPadCountOneNet(6));
  // A net without pads and a net number out of range both count zero pads.
  EXPECT_EQ(0, info->GetPadCountOneNet(11));
  EXPECT_EQ(0, info->GetPadCountOneNet(-3));
}

// A through-hole pin with a pad on each side is one plated hole only when the hole centres meet.
TEST_F(NetInfoTest, APlatedHoleNeedsEqualCentresOnBothSides) {
  // One unit beside R1's first hole at (10000,10000) is already enough to break the match.
  const POINT pt = {10001, 10000};
  // Only the hole moves; the pad's own centre stays where it was, so it is the hole centre that
  // decides.
  m_board.m_pR1Bottom[0]->SetHole(&pt, CTestBoard::HOLE, CTestBoard::HOLE);
  CQvRef<IIctNetInfo> info = Info();
  EXPECT_EQ(0, info->IsSinglePadNet(1));
  EXPECT_EQ(1, info->IsSinglePadNet(8));
  CByteArray* pNets = nullptr;
  info->GetNeedTestNets(&pNets, 0);
  // Net 1 now counts as two separate pads, so it needs a test even without the plated-single
  // option.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 6}), Nets(pNets));
}

TEST_F(NetInfoTest, EveryFlagQueryHandsOutTheSameArray) {
  CQvRef<IIctNetInfo> info = Info();
  CByteArray* pFirst = nullptr;
  CByteArray* pSecond = nullptr;
  info->GetNeedTestNets(&pFirst, 0);
  info->GetTestedNets(&pSecond);
  EXPECT_EQ(pFirst, pSecond);
  // pFirst was filled by the need-test query but now shows the tested nets: the second query
  // overwrote the shared array.
  EXPECT_EQ((std::vector<int>{3, 6, 8}), Nets(pFirst));
}

TEST_F(NetInfoTest, CreatingAgainStartsFromNothing) {
  CQvRef<IIctNetInfo> info = Info();
  // If Create added to the earlier figures, net 2 would report 6 pads instead of 3, and net 6
  // would list "U1.5" twice.
  info->Create(m_board.Root(), GetICreateGraphicObj(), 0, 1, 0);
  EXPECT_EQ(3, info->GetPadCountOneNet(2));
  EXPECT_EQ((std::vector<std::string>{"U1.5"}), Names(info->GetNetFootNames(6)));
  CByteArray* pNets = nullptr;
  EXPECT_EQ(3, info->GetNeedTestNets(&pNets, 0));
}

TEST_F(NetInfoTest, NailTypesOfTheProbesPerNet) {
  // Row 0 column 0 is type 2, row 1 column 0 type 5 and row 1 column 1 type 9. The probes below
  // name their type by this row and column.
  m_board.AddProbeType(0, 0, 2);
  m_board.AddProbeType(1, 0, 5);
  m_board.AddProbeType(1, 1, 9);
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pU1Pins[1], 0, 0);  // net 3, type 2
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pU1Pins[1], 1, 0);  // net 3, type 5
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pViaTop, 1, 0);     // net 8, type 5
  CTestBoard::AddProbe(m_board.m_pBottom, m_pNet6Bottom, 0, 0);      // net 6, type 2
  // Left out: a backup test point, a nail type outside 1 to 8, no probe type, an unknown type,
  // no pad.
  CTestBoard::AddProbe(m_board.m_pBottom, m_board.m_pR1Bottom[0], 0, 0);
  // Type 9 would need a ninth bit, which the one byte per net does not have.
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pU1Pins[2], 1, 1);
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pU1Pins[3], 0, -1);
  // Column 7 of row 0 was never given an entry, so the probe's type cannot be found.
  CTestBoard::AddProbe(m_board.m_pTop, m_board.m_pU1Pins[4], 0, 7);
  CTestBoard::AddProbe(m_board.m_pTop, nullptr, 0, 0);
  CQvRef<IIctNetInfo> info = Info();
  struct Case {
    int nMask;
    std::vector<BYTE> bytes;  // nets 0 to 8
  };
  // Nail type t is bit t - 1: type 2 is 0x02, type 5 is 0x10, and net 3 with both holds 0x12. The
  // mask chooses the nets but does not trim their bytes, so mask 0x02 still returns 0x12 for net
  // 3. A mask of 0 matches no net.
  const Case cases[] = {
      {0x02, {0, 0, 0, 0x12, 0, 0, 0x02, 0, 0}},
      {0x10, {0, 0, 0, 0x12, 0, 0, 0, 0, 0x10}},
      {0x12, {0, 0, 0, 0x12, 0, 0, 0x02, 0, 0x10}},
      {0x01, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMask);
    CByteArray* pNets = nullptr;
    int nExpected = 0;
    for (BYTE b : c.bytes) nExpected += b != 0 ? 1 : 0;
    EXPECT_EQ(nExpected, info->GetNailTypeNetCount(c.nMask, &pNets));
    EXPECT_EQ(c.bytes, std::vector<BYTE>(pNets->GetData(), pNets->GetData() + pNets->GetSize()));
  }
}

TEST_F(NetInfoTest, TestPadsBySideKindAndTestPointType) {
  CQvRef<IIctNetInfo> info = Info();
  struct Case {
    int bTop;
    UINT nKind;
    UINT nType;
    std::vector<IPad*> pads;
  };
  // The type is compared with the kind stored by SetTestPoint, and 0xFFFFFFFF accepts them all, as
  // the Backup point of R1 shows. Type 1 on Top therefore leaves just the Assistant point. Kind 9,
  // which has no rule of its own among these rows, returns all three Bottom test pads.
  const Case cases[] = {
      {1, 0, 0xFFFFFFFF, {m_board.m_pU1Pins[1], m_board.m_pU1Pins[2]}},
      {1, 0, 1, {m_board.m_pU1Pins[2]}},
      {0, 0, 0, {m_board.m_pViaBottom, m_pNet6Bottom}},
      {0, 1, 0xFFFFFFFF, {m_board.m_pR1Bottom[0]}},  // the other side of R1's pin is a foot pad
      {0, 3, 0xFFFFFFFF, {m_board.m_pViaBottom}},    // holed and no foot pad
      {1, 2, 0xFFFFFFFF, {m_board.m_pU1Pins[2]}},    // a foot pad in a one-pad net
      {0, 4, 0xFFFFFFFF, {m_board.m_pViaBottom}},    // a net without feet
      {0, 9, 0xFFFFFFFF, {m_board.m_pViaBottom, m_pNet6Bottom, m_board.m_pR1Bottom[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bTop << " kind " << c.nKind << " type " << c.nType);
    CPtrArray aPads;
    EXPECT_EQ(static_cast<int>(c.pads.size()), info->GetTestPads(&aPads, c.bTop, c.nKind, c.nType, nullptr));
    std::vector<IPad*> pads;
    for (INT_PTR i = 0; i < aPads.GetSize(); ++i) pads.push_back(static_cast<IPad*>(aPads[i]));
    // Both lists are sorted by address because the order in which the pads are returned is not
    // part of this check.
    std::sort(pads.begin(), pads.end());
    std::vector<IPad*> expected = c.pads;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, pads);
  }
}

TEST_F(NetInfoTest, TheMarkPendingFlagMarksTheFootPadsOnce) {
  CQvRef<IIctNetInfo> info = Info();
  // A leftover value on a pad that is no foot pad: the marking pass has to clear it to 0.
  m_board.m_pViaBottom->SetItemData(5);
  int bPending = 1;
  // With the flag at 1 the call marks the foot pads with item data 1, clears the flag and then
  // filters by those marks.
  EXPECT_EQ(1, info->GetTestPads(nullptr, 0, 1, 0xFFFFFFFF, &bPending));
  EXPECT_EQ(0, bPending);
  EXPECT_EQ(0, m_board.m_pViaBottom->GetItemData());
  EXPECT_EQ(1, m_board.m_pR1Bottom[0]->GetItemData());
  // Taking the mark away shows whether the next call marks again. With the flag at 0 it does not,
  // so no pad is found; with a null flag the marks are made anew and the pad is back.
  m_board.m_pR1Bottom[0]->SetItemData(0);
  EXPECT_EQ(0, info->GetTestPads(nullptr, 0, 1, 0xFFFFFFFF, &bPending));
  EXPECT_EQ(1, info->GetTestPads(nullptr, 0, 1, 0xFFFFFFFF, nullptr));
}

class CNamingCallBack : public IIctNetInfoCallBack {
public:
  // The callback edits the name it is given and returns that same string, so pins it does not care
  // about keep the text they came with. nPin is the index and nPinValue the value: U1's index 0
  // has value 1, which gives "FIRST-1".
  CString* GetFootName(CString* pName, IPart* pPart, int nPinValue, int nPin) override {
    CString sPart;
    pPart->GetName(&sPart);
    if (sPart == "U1" && nPin == 0) pName->Format("FIRST-%d", nPinValue);
    return pName;
  }
  void OnBeginFootNames() override { ++m_nBegins; }
  BOOL IsPartExcluded(IPart* pPart) override {
    CString sPart;
    pPart->GetName(&sPart);
    return sPart == "R1";
  }
  int m_nBegins = 0;
};

TEST_F(NetInfoTest, FootNamesByValueOrByNameAndAsTheCallBackSays) {
  CQvRef<IIctNetInfo> numbered = Info(0, 1);
  EXPECT_EQ((std::vector<std::string>{"R1.2", "U1.1"}), Names(numbered->GetNetFootNames(2)));
  EXPECT_EQ((std::vector<std::string>{"U1.2", "TP1.1"}), Names(numbered->GetNetFootNames(3)));
  EXPECT_EQ((std::vector<std::string>{"U1.5"}), Names(numbered->GetNetFootNames(6)));
  // Net 7 has a pad but no foot, and it gets no list rather than an empty one; net numbers out of
  // range are treated alike.
  EXPECT_EQ(nullptr, numbered->GetNetFootNames(7));
  EXPECT_EQ(nullptr, numbered->GetNetFootNames(100));
  EXPECT_EQ(nullptr, numbered->GetNetFootNames(-1));

  CQvRef<IIctNetInfo> named = Info(0, 0);
  // Pin 5 shows its name in this form, while pins without a name still show their value.
  EXPECT_EQ((std::vector<std::string>{"U1.EN"}), Names(named->GetNetFootNames(6)));
  EXPECT_EQ((std::vector<std::string>{"R1.2", "U1.1"}), Names(named->GetNetFootNames(2)));

  CNamingCallBack callBack;
  CQvRef<IIctNetInfo> called = Info(0, 1, 0, &callBack);
  EXPECT_EQ(1, callBack.m_nBegins);
  // R1 is excluded by the callback, so "R1.2" leaves net 2, and net 1, whose one foot was R1's,
  // has no list at all.
  EXPECT_EQ((std::vector<std::string>{"FIRST-1"}), Names(called->GetNetFootNames(2)));
  EXPECT_EQ(nullptr, called->GetNetFootNames(1));
}

TEST_F(NetInfoTest, SelectedOnlyAndSkippedSinglePinTestPoints) {
  m_board.m_pU1->SetSelected(TRUE);
  CQvRef<IIctNetInfo> selected = Info(1, 1, 0);
  CByteArray* pNets = nullptr;
  selected->GetNetsWithFoots(&pNets);
  // Nets 2 and 3 each keep just U1's foot, because R1 and TP1 are not selected.
  EXPECT_TRUE(Nets(pNets).empty());
  selected->GetNetsWithNoFoot(&pNets);
  // Net 1 joins nets 7 and 8: its pads still count, but its foot belonged to the unselected R1.
  EXPECT_EQ((std::vector<int>{1, 7, 8}), Nets(pNets));
  EXPECT_EQ((std::vector<std::string>{"U1.1"}), Names(selected->GetNetFootNames(2)));

  // The single-pin TEST POINT part leaves the foot counts but keeps its foot name.
  CQvRef<IIctNetInfo> skipped = Info(0, 1, 1);
  skipped->GetNetsWithFoots(&pNets);
  // Without TP1's foot, net 3 falls from two feet to one.
  EXPECT_EQ((std::vector<int>{2}), Nets(pNets));
  EXPECT_EQ((std::vector<std::string>{"U1.2", "TP1.1"}), Names(skipped->GetNetFootNames(3)));
}

TEST_F(NetInfoTest, WithoutPartsTwoPadsNeedATest) {
  IPartManager* pParts = m_board.Root()->GetPartManager();
  // Deleting the parts leaves their pads on the board, so the pad counts stay and the foot counts
  // drop to zero.
  for (int i = 0; i < pParts->GetPartCount(); ++i) pParts->GetPart(i)->SetDeleted(TRUE);
  CQvRef<IIctNetInfo> info = Info();
  CByteArray* pNets = nullptr;
  // When no part is left, nets with two or more pads need a test, including nets 1 and 8, whose
  // two pads are one plated hole.
  EXPECT_EQ(5, info->GetNeedTestNets(&pNets, 0));
  EXPECT_EQ((std::vector<int>{1, 2, 3, 6, 8}), Nets(pNets));
  // The comma operator runs the query first and then reads pNets, which the query has just set.
  EXPECT_EQ((std::vector<int>{1, 2}), Nets((info->GetInccessNets(&pNets, 0), pNets)));
}

// Damaged net numbers, a missing Bottom layer and a missing board never index outside the arrays.
TEST_F(NetInfoTest, BadNetsAndMissingPiecesContributeNothing) {
  IPart* pPart = m_board.AddPart("B1", 0);
  // The board has 12 nets, so 40 is past the end; the pad below with net -7 covers the other side.
  IPad* pHigh = CTestBoard::AddPad(m_board.m_pTop, {1300000, 0}, 40);
  CTestBoard::SetTestPoint(pHigh, kFirst);
  CTestBoard::AddPin(pPart, pHigh, 1, m_board.m_pTop);
  CTestBoard::AddPin(pPart, CTestBoard::AddPad(m_board.m_pTop, {1305000, 0}, -7), 2, m_board.m_pTop);
  CQvRef<IIctNetInfo> info = Info();
  CByteArray* pNets = nullptr;
  // The unary plus turns each lambda into a function pointer, which gives the list one element
  // type.
  for (int (*pQuery)(IIctNetInfo*, CByteArray**) :
       {+[](IIctNetInfo*p, CByteArray**pp) { return p->GetPadNetCount(pp); },
        +[](IIctNetInfo*p, CByteArray**pp) { return p->GetNeedTestNets(pp, 1); },
        +[](IIctNetInfo*p, CByteArray**pp) { return p->GetTestedNets(pp); },
        +[](IIctNetInfo*p, CByteArray**pp) { return p->GetNetsWithSmdFootTest(pp); }}) {
    pQuery(info.Get(), &pNets);
    EXPECT_LE(pNets->GetSize(), CTestBoard::NET_COUNT);
  }
  EXPECT_EQ(0, info->GetPadCountOneNet(40));
  EXPECT_EQ(nullptr, info->GetNetFootNames(40));

  // With its type changed, the layer is no longer found as the Bottom side, though its pads still
  // exist.
  m_board.m_pBottom->SetLayerType(LAYER_TYPE_SIGNAL);
  CQvRef<IIctNetInfo> topOnly = Info();
  EXPECT_EQ(0, topOnly->GetTestPads(nullptr, 0, 1, 0xFFFFFFFF, nullptr));
  topOnly->GetTestedNets(&pNets);
  // Nets 6 and 8 have their First points on Bottom pads, so the one on U1's pin in net 3 is all
  // that remains.
  EXPECT_EQ((std::vector<int>{3}), Nets(pNets));

  CQvRef<IIctNetInfo> empty(CreateIIctNetInfo());
  // Without a board the object must still answer, with zero counts and no access through the null
  // pointers.
  empty->Create(nullptr, nullptr, 0, 1, 0);
  EXPECT_EQ(0, empty->GetNeedTestNets(&pNets, 1));
  EXPECT_EQ(0, empty->GetNailTypeNetCount(0xFF, &pNets));
  EXPECT_EQ(0, empty->GetTestPads(nullptr, 1, 1, 0xFFFFFFFF, nullptr));
  EXPECT_EQ(0, empty->GetNetsWithSmdFootTest(nullptr));
}

}  // namespace
