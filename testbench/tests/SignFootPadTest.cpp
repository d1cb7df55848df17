// The foot-pad marker on the small board: part-pin signs by mode, through-hole carrying, pin
// addressing and its limits, pads under part bodies, single-pin TEST POINT parts, the pairing
// of through-hole pins, single-pad nets, the progress rule and boards with missing pieces.
#include "BoardFixture.h"

#include <IProgressBar.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testbench/IPartFootAppoint.h>
#include <testbench/ISignFootPad.h>

#include <unordered_set>
#include <vector>

namespace {

// Checks the marker that writes signs into the item data of pads. The usual course is to fill the
// pads with a start value through ResetSigns, run one signing method and read the pads back; a pad
// that still holds the start value was not signed, so that value is chosen apart from the expected
// signs. The marker is created on the board in SetUp, and parts or pads added later are still met
// by the signing calls. CCountingProgress records positions and counts steps, so that the progress
// rule can be checked without a window.
class CCountingProgress : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int nPos) override { m_positions.push_back(nPos); }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }
  std::vector<int> m_positions;
  int m_nSteps = 0;
};

class SignFootPadTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_marker.Reset(CreateISignFootPad());
    ASSERT_TRUE(m_marker);
    m_marker->Create(m_board.Root(), GetICreateGraphicObj());
  }
  // A part at the end of the manager with holed pins on Top, each over a Bottom pad at the same
  // hole centre; its pads on Top and Bottom.
  IPart* HoledPart(const char* pszName, int nPins, POINT ptFirst, std::vector<IPad*>* pTop,
                   std::vector<IPad*>* pBottom) {
    IPart* pPart = m_board.AddPart(pszName, 0);
    for (int i = 0; i < nPins; ++i) {
      // The pins stand 5000 units apart, and the pad under each has its hole at the same point,
      // which is what carries a sign to the other side.
      const POINT pt = {ptFirst.x + 5000 * i, ptFirst.y};
      IPad* pPin = CTestBoard::AddPad(m_board.m_pTop, pt, 9, CTestBoard::HOLE);
      CTestBoard::AddPin(pPart, pPin, i + 1, m_board.m_pTop);
      IPad* pUnder = CTestBoard::AddPad(m_board.m_pBottom, pt, 9, CTestBoard::HOLE);
      if (pTop != nullptr) pTop->push_back(pPin);
      if (pBottom != nullptr) pBottom->push_back(pUnder);
    }
    return pPart;
  }

  CTestBoard m_board;
  CQvRef<ISignFootPad> m_marker;
};

TEST_F(SignFootPadTest, ModeZeroSignsPartsWithValuesAandWithoutValuesB) {
  m_marker->ResetSigns(0);
  // The two numbers after the progress bar are the signs for parts with and without a value: R1
  // has "10K" and gets 1, U1 has none and gets 2. TP1 is of the TEST POINT class and gets neither.
  m_marker->SignFootPads(0, nullptr, 1, 2, 0, 100, FALSE, FALSE);
  for (IPad* pPad : m_board.m_pR1Top) EXPECT_EQ(1, pPad->GetItemData());
  for (IPad* pPad : m_board.m_pR1Bottom) EXPECT_EQ(1, pPad->GetItemData());
  for (IPad* pPad : m_board.m_pU1Pins) EXPECT_EQ(2, pPad->GetItemData());
  for (IPad* pPad :
       {m_board.m_pTP1Pin, m_board.m_pTP1Bottom, m_board.m_pSingle, m_board.m_pViaTop, m_board.m_pViaBottom})
    EXPECT_EQ(0, pPad->GetItemData());

  // Blanks after a value do not make it a value; OR-ing keeps what was there.
  CTestBoard::SetValue(m_board.m_pR1, "   ");
  m_marker->ResetSigns(0x100);
  // With OR-ing on, R1, whose value is now blank, gets 0x100 | 2 = 0x102.
  m_marker->SignFootPads(0, nullptr, 1, 2, 0, 100, TRUE, FALSE);
  EXPECT_EQ(0x102, m_board.m_pR1Top[0]->GetItemData());
  EXPECT_EQ(0x102, m_board.m_pR1Bottom[1]->GetItemData());
  EXPECT_EQ(0x100, m_board.m_pTP1Pin->GetItemData());
}

TEST_F(SignFootPadTest, ModesOneToThreeSignByPartIndexOrPinAddress) {
  m_marker->ResetSigns(-1);
  m_marker->SignFootPads(1, nullptr, 0, 0, 0, 10, FALSE, FALSE);
  EXPECT_EQ(0, m_board.m_pR1Top[1]->GetItemData());
  EXPECT_EQ(0, m_board.m_pR1Bottom[1]->GetItemData());
  EXPECT_EQ(1, m_board.m_pU1Pins[4]->GetItemData());
  // Mode 1 passes over the TEST POINT part, so its pin keeps the start value.
  EXPECT_EQ(-1, m_board.m_pTP1Pin->GetItemData());

  // The start value has bit 31 set, so it cannot be mistaken for an address.
  m_marker->ResetSigns(static_cast<int>(0xFFFF0000));
  // Mode 2 writes the part index shifted left by 16 plus the pin index, not the pin value: part 1,
  // pin index 4 is 0x10004.
  m_marker->SignFootPads(2, nullptr, 0, 0, 0, 10, FALSE, FALSE);
  EXPECT_EQ(0x00001, m_board.m_pR1Bottom[1]->GetItemData());
  EXPECT_EQ(0x10004, m_board.m_pU1Pins[4]->GetItemData());
  EXPECT_EQ(0x20000, m_board.m_pTP1Pin->GetItemData());
  EXPECT_EQ(static_cast<int>(0xFFFF0000), m_board.m_pTP1Bottom->GetItemData());
  // The last argument lets TEST POINT parts carry their sign through the hole too; without it
  // TP1's Bottom pad kept the start value above.
  m_marker->SignFootPads(2, nullptr, 0, 0, 0, 10, FALSE, TRUE);
  EXPECT_EQ(0x20000, m_board.m_pTP1Bottom->GetItemData());

  // Part 5, pin 2, with the or-mask of the other side.
  std::vector<IPad*> top, bottom;
  // D1 and D2 take the indices 3 and 4, so that X5 becomes part 5.
  m_board.AddPart("D1", 0);
  m_board.AddPart("D2", 0);
  HoledPart("X5", 3, {200000, 50000}, &top, &bottom);
  m_marker->ResetSigns(0x7FFFFFFF);
  m_marker->SignFootPads(3, nullptr, 0, 0, 0x8000, 10, FALSE, FALSE);
  EXPECT_EQ(0x50002, top[2]->GetItemData());
  // The mask is applied on the other side alone: 0x50002 | 0x8000 = 0x58002, while the pin on Top
  // keeps 0x50002.
  EXPECT_EQ(0x58002, bottom[2]->GetItemData());
  EXPECT_EQ(0x08001, m_board.m_pR1Bottom[1]->GetItemData());
}

TEST_F(SignFootPadTest, ThroughHoleSignsReachOnlyPadsAtExactlyTheHoleCentre) {
  const POINT pt = {300000, 80000};
  IPart* pPart = m_board.AddPart("J1", 0);
  IPad* pPin = CTestBoard::AddPad(m_board.m_pTop, pt, 9, CTestBoard::HOLE);
  CTestBoard::AddPin(pPart, pPin, 1, m_board.m_pTop);
  IPad* pExact = CTestBoard::AddPad(m_board.m_pBottom, pt, 9, CTestBoard::HOLE);
  // AddPad puts the hole at the pad's centre, so this hole is one unit off.
  IPad* pOff = CTestBoard::AddPad(m_board.m_pBottom, {pt.x + 1, pt.y}, 9, CTestBoard::HOLE);
  IPad* pNoHole = CTestBoard::AddPad(m_board.m_pBottom, pt, 9);
  m_marker->ResetSigns(0);
  // Both signs are 4, so it does not matter that J1 has no value text.
  m_marker->SignFootPads(0, nullptr, 4, 4, 0, 100, FALSE, FALSE);
  EXPECT_EQ(4, pExact->GetItemData());
  EXPECT_EQ(0, pOff->GetItemData());
  EXPECT_EQ(0, pNoHole->GetItemData());
}

// Readers take a sign apart as (sign >> 16) & 0x7FFF and sign & 0x7FFF: a pin past either limit,
// or a sign that would be read as something else, leaves the item data as it was.
TEST_F(SignFootPadTest, PinAddressingStopsAtTheEncodingLimits) {
  IPartManager* pParts = m_board.Root()->GetPartManager();
  while (pParts->GetPartCount() < ISignFootPad::MAX_ADDRESS_INDEX - 1) m_board.AddPart("E", 0);
  std::vector<IPad*> last, past;
  // The loop above stops at MAX_ADDRESS_INDEX - 1 parts, so LAST gets the highest index that can
  // be written, 0x7FFF, and PAST the first one beyond it.
  HoledPart("LAST", 1, {400000, 0}, &last, nullptr);
  HoledPart("PAST", 1, {400000, 20000}, &past, nullptr);
  IPart* pWide = m_board.AddPart("WIDE", 0);
  IPad* pFirst = nullptr;
  IPad* pBeyond = nullptr;
  // Pin indices run from 0 to MAX_ADDRESS_INDEX inclusive, so the last pin is one past the pin
  // limit.
  for (int i = 0; i <= ISignFootPad::MAX_ADDRESS_INDEX; ++i) {
    IPad* pPad = CTestBoard::AddPad(m_board.m_pTop, {500000 + 10 * i, 0}, 9);
    CTestBoard::AddPin(pWide, pPad, i, m_board.m_pTop);
    if (i == ISignFootPad::MAX_ADDRESS_INDEX - 1) pFirst = pPad;
    if (i == ISignFootPad::MAX_ADDRESS_INDEX) pBeyond = pPad;
  }
  m_marker->ResetSigns(-1);
  m_marker->SignFootPads(2, nullptr, 0, 0, 0, 10, FALSE, FALSE);
  EXPECT_EQ(0x7FFF0000, last[0]->GetItemData());
  EXPECT_EQ(-1, past[0]->GetItemData());
  // WIDE comes after PAST and is thus past the part limit itself, so even its pin with an allowed
  // index stays unsigned.
  EXPECT_EQ(-1, pFirst->GetItemData());
  EXPECT_EQ(-1, pBeyond->GetItemData());

  // An or-mask with bit 31 would make the other side's sign negative.
  m_marker->ResetSigns(-1);
  m_marker->SignFootPads(3, nullptr, 0, 0, static_cast<int>(0x80000000), 10, FALSE, FALSE);
  EXPECT_EQ(0x00001, m_board.m_pR1Top[1]->GetItemData());
  // The sign would have been 1 | 0x80000000, so the pad keeps its value, while the Top pin, which
  // gets no mask, is signed as usual.
  EXPECT_EQ(-1, m_board.m_pR1Bottom[1]->GetItemData());
}

TEST_F(SignFootPadTest, PinAddressingNeverWritesTheResetValue) {
  // 0x10001 is also the address of U1's pin index 1. Written to the pad, it could not be told from
  // "not signed".
  m_marker->ResetSigns(0x10001);
  // The 7 makes a skipped write visible: the start value and the address are equal, so without it
  // both outcomes would look alike.
  m_board.m_pU1Pins[1]->SetItemData(7);
  m_marker->SignFootPads(2, nullptr, 0, 0, 0, 10, FALSE, FALSE);
  EXPECT_EQ(7, m_board.m_pU1Pins[1]->GetItemData());
  EXPECT_EQ(0x10002, m_board.m_pU1Pins[2]->GetItemData());
}

TEST_F(SignFootPadTest, PadsUnderPartBodiesOfTheirSide) {
  // The point lies between U1's pins at x = 40000 and 45000, inside the part's rectangle but on no
  // pin.
  IPad* pUnderU1 = CTestBoard::AddPad(m_board.m_pTop, {42500, 10000}, 9);
  // The same point on Bottom must stay unmarked, because U1's pins are on Top.
  IPad* pBottomUnderU1 = CTestBoard::AddPad(m_board.m_pBottom, {42500, 10000}, 9);
  struct Case {
    const char* pszName;
    BOOL bHoledPins;
    const char* pszAppoint;
    const char* pszListed;
    int nUnderU1, nR1Pin1, nR1Pin2;
  };
  // Signs are OR-ed onto the start value 0x10: a marked pad is 0x11, and one under a listed part
  // is 0x10 | 0x01 | 0x20 = 0x31. R1's own holed pins are marked when holed pins are asked for,
  // unless they are appointed: "R1.1" spares pin 1, and "R1" spares both. U1's pins have no hole
  // and stay at 0x10 throughout.
  const Case cases[] = {
      {"holed pins", TRUE, nullptr, nullptr, 0x11, 0x11, 0x11},
      {"no holed pins", FALSE, nullptr, nullptr, 0x11, 0x10, 0x10},
      {"appointed pin 1", TRUE, "R1.1", nullptr, 0x11, 0x10, 0x11},
      {"appointed all pins", TRUE, "R1", nullptr, 0x11, 0x10, 0x10},
      {"listed U1", TRUE, nullptr, "U1", 0x31, 0x11, 0x11},
      {"listed R1", TRUE, nullptr, "R1", 0x11, 0x31, 0x31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Rows without an appointment text still pass a list, but an empty one, which must not spare
    // any pin.
    CQvRef<IPartFootAppoint> appoint(CreateIPartFootAppoint());
    appoint->SetPartManager(m_board.Root()->GetPartManager());
    if (c.pszAppoint != nullptr) {
      ASSERT_TRUE(appoint->AddPartFeet(c.pszAppoint));
    }
    CStringArray aListed;
    if (c.pszListed != nullptr) aListed.Add(c.pszListed);
    m_marker->ResetSigns(0x10);
    m_marker->SignFootPadsBySide(0x01, nullptr, 20, appoint.Get(), 0x20, &aListed, c.bHoledPins);
    EXPECT_EQ(c.nUnderU1, pUnderU1->GetItemData());
    EXPECT_EQ(c.nR1Pin1, m_board.m_pR1Top[0]->GetItemData());
    EXPECT_EQ(c.nR1Pin2, m_board.m_pR1Top[1]->GetItemData());
    for (IPad* pPad : m_board.m_pU1Pins) EXPECT_EQ(0x10, pPad->GetItemData());
    for (IPad* pPad : {m_board.m_pSingle, m_board.m_pTP1Pin, pBottomUnderU1, m_board.m_pR1Bottom[0]})
      EXPECT_EQ(0x10, pPad->GetItemData());
  }
}

// The scan meets the parts in list order: a listed part only notes, the first other part marks.
TEST_F(SignFootPadTest, OverlappingPartsAreMetInListOrder) {
  // Two pins at opposite corners give the part a rectangle of about 20000 by 20000 units from
  // (x,100000).
  auto block = [&](const char* pszName, LONG x) {
    IPart* pPart = m_board.AddPart(pszName, 0);
    CTestBoard::AddPin(pPart, CTestBoard::AddPad(m_board.m_pTop, {x, 100000}, 9), 1, m_board.m_pTop);
    CTestBoard::AddPin(pPart, CTestBoard::AddPad(m_board.m_pTop, {x + 20000, 120000}, 9), 2, m_board.m_pTop);
  };
  block("LATE", 600000);  // listed, before the other
  block("OTHER", 605000);
  block("OTHER2", 700000);  // the other first
  block("LATE2", 705000);   // listed after it
  // Inside LATE and OTHER: LATE comes first and notes 0x20, then OTHER marks with 0x01, which
  // makes 0x21.
  IPad* pBoth = CTestBoard::AddPad(m_board.m_pTop, {610000, 110000}, 9);
  // Inside OTHER2 and LATE2: OTHER2 marks and ends the scan, so the 0x20 of LATE2 is never added.
  IPad* pFirstMarks = CTestBoard::AddPad(m_board.m_pTop, {710000, 110000}, 9);
  // x = 602000 lies left of OTHER, so LATE alone covers the pad, and a listed part without a
  // follower still gives both bits.
  IPad* pOnlyListed = CTestBoard::AddPad(m_board.m_pTop, {602000, 101000}, 9);
  CStringArray aListed;
  aListed.Add("LATE");
  aListed.Add("LATE2");
  m_marker->ResetSigns(0);
  m_marker->SignFootPadsBySide(0x01, nullptr, 20, nullptr, 0x20, &aListed, TRUE);
  EXPECT_EQ(0x21, pBoth->GetItemData());
  EXPECT_EQ(0x01, pFirstMarks->GetItemData());
  EXPECT_EQ(0x21, pOnlyListed->GetItemData());
}

// A part outline that is not a plain rectangle decides instead of the part's rectangle.
TEST_F(SignFootPadTest, AnOutlineSurfaceDecidesOverThePartRectangle) {
  IDecalTable* pDecals = m_board.Root()->GetDecalTable();
  const int nDecal = pDecals->AddDecal("TRIANGLE");
  CQvRef<ISurface> triangle(GetICreateGraphicObj()->CreateSurface());
  // The corners are relative to the part's middle, here (800000,200000), and the slanted edge is
  // the line x + y = 0.
  const POINT corners[3] = {{-10000, -10000}, {10000, -10000}, {-10000, 10000}};
  triangle->SetOutline(corners, 3, 0);
  pDecals->SetDecalSurface(nDecal, triangle.Get());
  IPart* pPart = m_board.AddPart("T1", 0);
  CTestBoard::AddPin(pPart, CTestBoard::AddPad(m_board.m_pTop, {790000, 190000}, 9), 1, m_board.m_pTop);
  CTestBoard::AddPin(pPart, CTestBoard::AddPad(m_board.m_pTop, {810000, 210000}, 9), 2, m_board.m_pTop);
  pPart->SetDecal(nDecal);
  // Relative to the middle this is (-5000,0), on the inner side of the slanted edge.
  IPad* pInside = CTestBoard::AddPad(m_board.m_pTop, {795000, 200000}, 9);
  // Relative to the middle this is (5000,5000): inside the pins' rectangle but beyond the slanted
  // edge, so the rectangle alone would have marked it.
  IPad* pOutside = CTestBoard::AddPad(m_board.m_pTop, {805000, 205000}, 9);
  m_marker->ResetSigns(0);
  m_marker->SignFootPadsBySide(0x01, nullptr, 20, nullptr, 0x20, nullptr, TRUE);
  EXPECT_EQ(0x01, pInside->GetItemData());
  EXPECT_EQ(0, pOutside->GetItemData());
}

TEST_F(SignFootPadTest, SinglePinTestPointParts) {
  // The class matches but the part has two pins, so its pads must stay as they are.
  IPart* pTwoPins = m_board.AddPart("TP2", PART_CLASS_TEST_POINT);
  IPad* pA = CTestBoard::AddPad(m_board.m_pTop, {900000, 0}, 9);
  CTestBoard::AddPin(pTwoPins, pA, 1, m_board.m_pTop);
  CTestBoard::AddPin(pTwoPins, CTestBoard::AddPad(m_board.m_pTop, {905000, 0}, 9), 2, m_board.m_pTop);
  m_marker->ResetSigns(0x1);
  // The sign is OR-ed, 0x01 | 0x40 = 0x41, and FALSE keeps it from the pad on the other side.
  m_marker->SignSinglePinParts(0x40, FALSE);
  EXPECT_EQ(0x41, m_board.m_pTP1Pin->GetItemData());
  EXPECT_EQ(0x01, m_board.m_pTP1Bottom->GetItemData());
  EXPECT_EQ(0x01, pA->GetItemData());
  EXPECT_EQ(0x01, m_board.m_pR1Top[0]->GetItemData());
  // TRUE adds the pad through the hole. The first sign is still there, so the pin holds 0x41 |
  // 0x80 = 0xC1, while the Bottom pad, new to this, holds 0x81.
  m_marker->SignSinglePinParts(0x80, TRUE);
  EXPECT_EQ(0xC1, m_board.m_pTP1Pin->GetItemData());
  EXPECT_EQ(0x81, m_board.m_pTP1Bottom->GetItemData());
}

// A pin's item data names its pair in the marker's list; a pointer would not fit an int.
TEST_F(SignFootPadTest, ThroughHolePinsArePairedWithTheOtherSidesPad) {
  m_marker->ResetSigns(-1);
  m_marker->AssignFootPads(nullptr, 100);
  // The item data is a pair number that counts from 1, so it is passed to GetFootPadPair
  // unchanged.
  const FOOT_PAD_PAIR* pPair = m_marker->GetFootPadPair(m_board.m_pR1Top[1]->GetItemData());
  ASSERT_NE(nullptr, pPair);
  EXPECT_EQ(m_board.m_pR1Top[1], pPair->pPin);
  EXPECT_EQ(m_board.m_pR1Bottom[1], pPair->pPad);
  // R1 gives two pairs and TP1 one.
  EXPECT_EQ(3, m_marker->GetFootPadPairCount());
  EXPECT_EQ(m_board.m_pTP1Bottom, m_marker->GetFootPadPair(m_board.m_pTP1Pin->GetItemData())->pPad);
  // 0 means no pair: U1's pins have no hole, and the value has to be written, because a leftover
  // one could be read as a pair number.
  for (IPad* pPad : m_board.m_pU1Pins) EXPECT_EQ(0, pPad->GetItemData());
  EXPECT_EQ(nullptr, m_marker->GetFootPadPair(0));
  // Valid numbers run from 1 to 3, so both 0 and 4 give null.
  EXPECT_EQ(nullptr, m_marker->GetFootPadPair(4));
  // The via belongs to no part, so pairing leaves its item data alone.
  EXPECT_EQ(-1, m_board.m_pViaTop->GetItemData());
}

// A skipped part is passed over as a deleted one would be, while its own flags stay as they are.
TEST_F(SignFootPadTest, SkippedPartsGetNoSignAndNoPairWithoutBeingDeleted) {
  const std::unordered_set<IPart*> skipped = {m_board.m_pR1};
  m_marker->SetSkippedParts(&skipped);
  m_marker->ResetSigns(-1);
  // TEST POINT parts are carried through here, so TP1's Bottom pad shows that only R1 is passed
  // over.
  m_marker->SignFootPads(2, nullptr, 0, 0, 0, 10, FALSE, TRUE);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(-1, m_board.m_pR1Top[i]->GetItemData());
    EXPECT_EQ(-1, m_board.m_pR1Bottom[i]->GetItemData());
  }
  EXPECT_NE(-1, m_board.m_pU1Pins[0]->GetItemData());
  EXPECT_NE(-1, m_board.m_pTP1Bottom->GetItemData());
  EXPECT_FALSE(m_board.m_pR1->IsDeleted());

  m_marker->AssignFootPads(nullptr, 100);
  // Pairing writes 0 to the pins of a skipped part instead of leaving their -1, so they read as
  // having no pair.
  EXPECT_EQ(0, m_board.m_pR1Top[0]->GetItemData());
  EXPECT_EQ(0, m_board.m_pR1Top[1]->GetItemData());
  ASSERT_EQ(1, m_marker->GetFootPadPairCount());
  // With R1 passed over, TP1's pair moves up to number 1; pair numbers hold just until the next
  // AssignFootPads.
  EXPECT_EQ(1, m_board.m_pTP1Pin->GetItemData());

  m_marker->SetSkippedParts(nullptr);
  m_marker->AssignFootPads(nullptr, 100);
  // R1 counts again, and the list is rebuilt rather than extended: three pairs, not four.
  EXPECT_EQ(3, m_marker->GetFootPadPairCount());
}

TEST_F(SignFootPadTest, AmongSeveralPadsAtAHoleTheSameWidthThenTheNearCentreWins) {
  const POINT pt = {1000000, 0};
  // Different width first, then the same width: the same width wins.
  IPad* pWider = CTestBoard::AddPad(m_board.m_pBottom, pt, 9, 2 * CTestBoard::HOLE);
  // Both pads share the hole centre with the pin, so the hole width is what tells them apart.
  IPad* pSame = CTestBoard::AddPad(m_board.m_pBottom, pt, 9, CTestBoard::HOLE);
  IPart* pPart = m_board.AddPart("J2", 0);
  IPad* pPin = CTestBoard::AddPad(m_board.m_pTop, pt, 9, CTestBoard::HOLE);
  CTestBoard::AddPin(pPart, pPin, 1, m_board.m_pTop);
  // Same width, pad centres 300 and 100 away from the hole centre: the near one.
  const POINT pt2 = {1100000, 0};
  IPad* pFar = CTestBoard::AddPad(m_board.m_pBottom, {pt2.x + 300, pt2.y}, 9);
  // Setting the hole on its own puts its centre under the pin while the pad's centre stays 300
  // units away.
  pFar->SetHole(&pt2, CTestBoard::HOLE, CTestBoard::HOLE);
  IPad* pNear = CTestBoard::AddPad(m_board.m_pBottom, {pt2.x, pt2.y - 100}, 9);
  pNear->SetHole(&pt2, CTestBoard::HOLE, CTestBoard::HOLE);
  IPad* pPin2 = CTestBoard::AddPad(m_board.m_pTop, pt2, 9, CTestBoard::HOLE);
  CTestBoard::AddPin(pPart, pPin2, 2, m_board.m_pTop);
  // Both far: the last.
  const POINT pt3 = {1200000, 0};
  IPad* pFar1 = CTestBoard::AddPad(m_board.m_pBottom, {pt3.x + 300, pt3.y}, 9);
  pFar1->SetHole(&pt3, CTestBoard::HOLE, CTestBoard::HOLE);
  IPad* pFar2 = CTestBoard::AddPad(m_board.m_pBottom, {pt3.x, pt3.y + 200}, 9);
  pFar2->SetHole(&pt3, CTestBoard::HOLE, CTestBoard::HOLE);
  IPad* pPin3 = CTestBoard::AddPad(m_board.m_pTop, pt3, 9, CTestBoard::HOLE);
  CTestBoard::AddPin(pPart, pPin3, 3, m_board.m_pTop);

  m_marker->AssignFootPads(nullptr, 100);
  // The pair number is read from the pin, because R1 and TP1 have pairs in the same list.
  EXPECT_EQ(pSame, m_marker->GetFootPadPair(pPin->GetItemData())->pPad);
  EXPECT_EQ(pNear, m_marker->GetFootPadPair(pPin2->GetItemData())->pPad);
  EXPECT_EQ(pFar2, m_marker->GetFootPadPair(pPin3->GetItemData())->pPad);
  EXPECT_NE(pWider, pSame);
}

TEST_F(SignFootPadTest, SinglePadNetsOfThroughHoleAndSmdPins) {
  struct Case {
    BOOL bSmd, bPlated, bBoth;
    int nR1Top, nR1Bottom, nU1Pin3;
    std::vector<int> nets;
  };
  // R1's pin 1 is alone in net 1 with its plated hole, and U1's pins 3 to 5 are the single pads of
  // nets 4 to 6. SMD singles get 0x8 and plated ones 0x10. With bBoth off the plated sign goes to
  // the Bottom pad only; with it on, the Top pin gets it as well. The net list follows the two
  // kinds asked for.
  const Case cases[] = {
      {TRUE, TRUE, FALSE, 0, 0x10, 0x8, {1, 4, 5, 6}},
      {FALSE, TRUE, TRUE, 0x10, 0x10, 0, {1}},
      {TRUE, FALSE, TRUE, 0, 0, 0x8, {4, 5, 6}},
  };
  for (const Case& c : cases) {
    // The cases share one board, so the signs of the case before have to be cleared.
    m_marker->ResetSigns(0);
    CByteArray* pNets = nullptr;
    m_marker->SignThroughHolePads(c.bSmd, c.bPlated, 0x8, 0x10, &pNets, c.bBoth);
    EXPECT_EQ(c.nR1Top, m_board.m_pR1Top[0]->GetItemData());
    EXPECT_EQ(c.nR1Bottom, m_board.m_pR1Bottom[0]->GetItemData());
    EXPECT_EQ(c.nU1Pin3, m_board.m_pU1Pins[2]->GetItemData());
    // Net 2 has two Top pads, net 3 a TEST POINT part and three pads, nets 7 and 8 no part.
    for (IPad* pPad : {m_board.m_pR1Top[1], m_board.m_pU1Pins[0], m_board.m_pU1Pins[1], m_board.m_pTP1Pin,
                       m_board.m_pTP1Bottom, m_board.m_pSingle, m_board.m_pViaTop})
      EXPECT_EQ(0, pPad->GetItemData());
    ASSERT_NE(nullptr, pNets);
    std::vector<int> nets;
    for (INT_PTR n = 0; n < pNets->GetSize(); ++n) {
      if ((*pNets)[n] != 0) nets.push_back(static_cast<int>(n));
    }
    EXPECT_EQ(c.nets, nets);
  }
}

TEST_F(SignFootPadTest, ProgressStartsAtZeroForHundredStepsAndStepsEveryNOverStepsItems) {
  struct Case {
    int nSteps;
    std::vector<int> positions;
    int nStepIts;
  };
  // Three parts: every part when N / steps is 0, every second when it is 1, never when it is 3
  // (the counter must exceed it).
  const Case cases[] = {{100, {0}, 3}, {2, {}, 1}, {1, {}, 0}, {0, {}, 0}};
  for (const Case& c : cases) {
    CCountingProgress progress;
    // With steps = 2, 3 / 2 is 1, so the counter first exceeds it at the second part and the third
    // starts a new count: one step. With 100 the quotient is 0 and each of the three parts steps.
    // A step count of 0 must not be divided by.
    m_marker->SignFootPads(0, &progress, 1, 1, 0, c.nSteps, FALSE, FALSE);
    EXPECT_EQ(c.positions, progress.m_positions);
    EXPECT_EQ(c.nStepIts, progress.m_nSteps);
  }
  // By side, the steps are shared by pad count: Top 10 pads get 71 of 100, Bottom 4 get 28,
  // and each side steps once per pad.
  CCountingProgress progress;
  m_marker->SignFootPadsBySide(1, &progress, 100, nullptr, 2, nullptr, TRUE);
  // The position is set to zero once for the whole call, although the steps are split between two
  // sides.
  EXPECT_EQ(std::vector<int>{0}, progress.m_positions);
  EXPECT_EQ(14, progress.m_nSteps);
}

TEST(SignFootPadMissingTest, BoardsWithoutLayersOrPartsGetNoSignsAndNoCrash) {
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  marker->Create(nullptr, nullptr);
  marker->ResetSigns(0);
  marker->SignFootPads(0, nullptr, 1, 1, 0, 100, FALSE, FALSE);
  marker->SignFootPadsBySide(1, nullptr, 100, nullptr, 2, nullptr, TRUE);
  marker->SignSinglePinParts(1, TRUE);
  marker->AssignFootPads(nullptr, 100);
  CByteArray* pNets = nullptr;
  marker->SignThroughHolePads(TRUE, TRUE, 1, 1, &pNets, TRUE);
  // Even without a board the caller gets an array, an empty one, and need not test for null.
  ASSERT_NE(nullptr, pNets);
  EXPECT_TRUE(pNets->IsEmpty());
  EXPECT_EQ(0, marker->GetFootPadPairCount());

  // Without a Bottom layer the Top pins are still signed and nothing is carried through.
  CTestBoard board;
  // Changing the type hides the layer from the search for the Bottom side; its pads remain and can
  // still be read.
  board.m_pBottom->SetLayerType(LAYER_TYPE_SIGNAL);
  // The -1 must last to the end of the test: neither ResetSigns nor any signing call may reach a
  // pad of this layer.
  board.m_pR1Bottom[0]->SetItemData(-1);
  marker->Create(board.Root(), GetICreateGraphicObj());
  marker->ResetSigns(0);
  marker->SignFootPads(2, nullptr, 0, 0, 0, 100, FALSE, TRUE);
  EXPECT_EQ(0x10000, board.m_pU1Pins[0]->GetItemData());
  EXPECT_EQ(0x20000, board.m_pTP1Pin->GetItemData());
  marker->SignFootPadsBySide(0x10, nullptr, 100, nullptr, 0x20, nullptr, TRUE);
  // R1's first pin is part 0, pin index 0, so its address was 0, and OR-ing in 0x10 leaves just
  // 0x10.
  EXPECT_EQ(0x10, board.m_pR1Top[0]->GetItemData());
  marker->AssignFootPads(nullptr, 100);
  // The holed pin has no other side to pair with, so it is set to 0 and the pair list stays empty.
  EXPECT_EQ(0, board.m_pR1Top[0]->GetItemData());
  EXPECT_EQ(-1, board.m_pR1Bottom[0]->GetItemData());
  EXPECT_EQ(0, marker->GetFootPadPairCount());
}

// Net numbers from a damaged job never index the per-net flags.
TEST_F(SignFootPadTest, NetsOutsideTheBoardsNetsAreLeftOut) {
  IPart* pPart = m_board.AddPart("B1", 0);
  // NET_COUNT is the first number past the last net, the closest miss at the upper end; the next
  // pad takes a negative one.
  IPad* pHigh = CTestBoard::AddPad(m_board.m_pTop, {1300000, 0}, CTestBoard::NET_COUNT);
  IPad* pNegative = CTestBoard::AddPad(m_board.m_pTop, {1305000, 0}, -7);
  CTestBoard::AddPin(pPart, pHigh, 1, m_board.m_pTop);
  CTestBoard::AddPin(pPart, pNegative, 2, m_board.m_pTop);
  m_marker->ResetSigns(0);
  CByteArray* pNets = nullptr;
  m_marker->SignThroughHolePads(TRUE, TRUE, 0x8, 0x10, &pNets, TRUE);
  EXPECT_LE(pNets->GetSize(), CTestBoard::NET_COUNT);
  // Each pad is alone in its net and would get 0x8 as an SMD single if its net number were in
  // range.
  EXPECT_EQ(0, pHigh->GetItemData());
  EXPECT_EQ(0, pNegative->GetItemData());
}

}  // namespace
