// The test position offset: where the probe points of each package type land at every angle
// and on either side, the offset table's rules at its edges, components left byte for byte as
// they were (also while another thread reads them), the stored table, sensor points and the
// command moving test points.
#include <base/Registry.h>
#include <corekit/IReg.h>
#include <testforge/OffsetTestPt.h>
#include <testforge/SmdOffset.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "ArchiveHelpers.h"
#include "SmdBoard.h"

using tftest::CSmdBoard;
using tftest::Layout;

namespace {

constexpr char kOffsetRegPath[] = "Vexa-ICT\\Testforge\\OffsetTestPt";

CArray<int, int> IntArray(std::initializer_list<int> values) {
  CArray<int, int> a;
  for (int n : values) a.Add(n);
  return a;
}

CArray<POINT, POINT&> Points(IPart* pPart, CArray<int, int> offsets, CArray<int, int> thresholds) {
  CArray<POINT, POINT&> points;
  SmdOffset_Part(pPart, offsets, thresholds, GetICreateGraphicObj(), &points);
  return points;
}

POINT Centre(IPart* pPart, int i) {
  POINT pt;
  static_cast<IPad*>(pPart->GetPin(i, nullptr))->GetCenter(&pt);
  return pt;
}

void ExpectNear(const POINT& a, const POINT& b, LONG nTolerance) {
  EXPECT_LE(std::labs(a.x - b.x), nTolerance) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
  EXPECT_LE(std::labs(a.y - b.y), nTolerance) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
}

// Every package type with the table {50%}: each probe point sits halfway between the pad centre
// and the pad's outer end, whatever the angle and side; BGA and through-hole parts keep the pin
// centres.
TEST(OffsetTestPtTest, ProbePointsMoveTowardsThePadsOuterEnds) {
  struct CASE {
    const char* pszName;
    int nKind;
    Layout layout;
    int nTurn;
    bool bBottom;
    bool bThroughHole;
  } const kCases[] = {
      {"SOT23 two pins", SMD_PACKAGE_SOT23, tftest::Sot23Two(), 0, false, false},
      {"SOT23 three pins", SMD_PACKAGE_SOT23, tftest::Sot23Three(), 0, false, false},
      {"SOT23 stacked in x", SMD_PACKAGE_SOT23, tftest::Sot23Stacked(), 180, false, false},
      {"SOIC at 0", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, false, false},
      {"SOIC at 90", SMD_PACKAGE_SOIC, tftest::Soic8(), 90, false, false},
      {"SOIC at 45", SMD_PACKAGE_SOIC, tftest::Soic8(), 45, false, false},
      {"SOIC on the bottom at 90", SMD_PACKAGE_SOIC, tftest::Soic8(), 270, true, false},
      {"SOT23 on the bottom at 90", SMD_PACKAGE_SOT23, tftest::Sot23Three(), 270, true, false},
      {"QFP on the bottom at 30", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 330, true, false},
      {"QFP at 30", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 30, false, false},
      {"PLCC", SMD_PACKAGE_PLCC, tftest::Quad(3000, 1200, 3), 0, false, false},
      {"BGA", SMD_PACKAGE_BGA, tftest::Bga9(), 90, false, false},
      {"through-hole SOIC", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, false, true},
      {"unknown package", 7, tftest::Soic8(), 0, false, false},
  };
  const POINT c = {100000, 50000};
  for (const CASE& k : kCases) {
    SCOPED_TRACE(k.pszName);
    CSmdBoard board;
    IPart* pPart = board.AddPart("U1", k.nKind, k.layout, k.nTurn, c, k.bBottom, k.bThroughHole);
    const CArray<POINT, POINT&> points = Points(pPart, IntArray({-50}), IntArray({}));
    ASSERT_EQ(points.GetSize(), static_cast<INT_PTR>(k.layout.size()));
    const LONG nTolerance = k.nTurn % 90 == 0 ? 0 : 2;
    for (size_t i = 0; i < k.layout.size(); ++i) {
      SCOPED_TRACE(i);
      tftest::LAYOUT_PIN pin = k.layout[i];
      if (k.bThroughHole || k.nKind > SMD_PACKAGE_BGA) pin.nSide = PIN_SIDE_NONE;
      ExpectNear(points[static_cast<INT_PTR>(i)], CSmdBoard::Expected(pin, 50, k.nTurn, c), nTolerance);
    }
  }
}

// The table at its edges, on the left pad of a two-pin SOT23 with pads of the given length:
// how far in from the pad's outer end the probe lands.
TEST(OffsetTestPtTest, TheTablePicksTheOffsetByHalfLengthAndKeepsTheMinimumDistance) {
  struct CASE {
    const char* pszName;
    LONG nPadLength;
    CArray<int, int> offsets;
    CArray<int, int> thresholds;
    LONG nIn;
  } const kCases[] = {
      {"one length offset for every pad", 2000, IntArray({300}), IntArray({}), 300},
      {"50% of the half length", 2000, IntArray({-50}), IntArray({}), 500},
      {"percentages round to the nearest unit", 1001, IntArray({-33}), IntArray({}), 165},
      {"a pad as long as a threshold takes its offset", 2000, IntArray({250, 400}), IntArray({2000}), 250},
      {"a longer pad takes the next offset", 2002, IntArray({250, 400}), IntArray({2000}), 400},
      {"past the last threshold: the last offset", 9000, IntArray({100, 200, 300}), IntArray({1000, 2000}), 300},
      {"an offset too large stops 100 from the centre", 2000, IntArray({950}), IntArray({}), 900},
      {"a pad shorter than 200 gets its outer end", 150, IntArray({-50}), IntArray({}), 0},
  };
  for (const CASE& k : kCases) {
    SCOPED_TRACE(k.pszName);
    CSmdBoard board;
    const Layout layout = {{{-5000, 0}, k.nPadLength, 400, PIN_SIDE_LEFT},
                           {{5000, 0}, k.nPadLength, 400, PIN_SIDE_RIGHT}};
    IPart* pPart = board.AddPart("Q1", SMD_PACKAGE_SOT23, layout, 0, {0, 0});
    const CArray<POINT, POINT&> points = Points(pPart, k.offsets, k.thresholds);
    ASSERT_EQ(points.GetSize(), 2);
    const LONG nOuterEnd = -5000 - k.nPadLength / 2;
    EXPECT_EQ(points[0].x - nOuterEnd, k.nIn);
    EXPECT_EQ(points[0].y, 0);
  }
}

// A table the lookup cannot use (from a damaged setting or rule file) gives the pin centres;
// so do components without pins or with deleted pins and pads without an aperture.
TEST(OffsetTestPtTest, BadTablesAndBrokenComponentsGivePinCentres) {
  CSmdBoard board;
  IPart* pPart = board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {0, 0});
  for (auto [offsets, thresholds] :
       {std::pair{IntArray({}), IntArray({})}, std::pair{IntArray({100}), IntArray({1000})},
        std::pair{IntArray({100, 200}), IntArray({})}, std::pair{IntArray({-500}), IntArray({})}}) {
    const CArray<POINT, POINT&> points = Points(pPart, offsets, thresholds);
    ASSERT_EQ(points.GetSize(), 8);
    for (int i = 0; i < 8; ++i) ExpectNear(points[i], Centre(pPart, i), 0);
  }

  EXPECT_EQ(Points(board.Parts()->CreatePart(nullptr), IntArray({-50}), IntArray({})).GetSize(), 0);
  pPart->GetPin(0, nullptr)->SetDeleted(TRUE);
  static_cast<IPad*>(pPart->GetPin(4, nullptr))->SetCenterAndDCode(Centre(pPart, 4), 9999);
  const CArray<POINT, POINT&> points = Points(pPart, IntArray({-50}), IntArray({}));
  ExpectNear(points[0], Centre(pPart, 0), 0);
  ExpectNear(points[4], Centre(pPart, 4), 0);
  ExpectNear(points[1], CSmdBoard::Expected(tftest::Soic8()[1], 50, 0, {0, 0}), 0);
}

bktest::Bytes PartBytes(CSmdBoard& board, IPart* pPart) {
  bktest::Bytes bytes =
      bktest::Store([&](CArchive& ar) { return pPart->Serialize(ar, board.Root()->GetLayerList(), nullptr, 0); });
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    const bktest::Bytes pad =
        bktest::Store([&](CArchive& ar) { return static_cast<IPad*>(pPart->GetPin(i, nullptr))->Serialize(ar, -1); });
    bytes.insert(bytes.end(), pad.begin(), pad.end());
  }
  const bktest::Bytes table =
      bktest::Store([&](CArchive& ar) { return board.m_pTop->GetDCodeManager()->Serialize(ar); });
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

// The computation reads copies: the stored component, its pads and the layer's apertures are
// the same bytes afterwards, and a thread reading the pads meanwhile (as the view paints) never
// sees a pad moved or given another aperture.
TEST(OffsetTestPtTest, ComponentsAreOnlyRead) {
  CSmdBoard board;
  IPart* pPart = board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 45, {20000, 20000});
  const bktest::Bytes before = PartBytes(board, pPart);
  std::vector<std::pair<POINT, int>> pads;
  for (int i = 0; i < pPart->GetPinCount(); ++i)
    pads.push_back({Centre(pPart, i), static_cast<IPad*>(pPart->GetPin(i, nullptr))->GetDCode()});

  std::atomic<bool> bDone{false};
  std::atomic<int> nChanged{0};
  std::thread painter([&] {
    while (!bDone) {
      for (int i = 0; i < static_cast<int>(pads.size()); ++i) {
        auto* pPad = static_cast<IPad*>(pPart->GetPin(i, nullptr));
        POINT pt;
        pPad->GetCenter(&pt);
        if (pt.x != pads[i].first.x || pt.y != pads[i].first.y || pPad->GetDCode() != pads[i].second) ++nChanged;
      }
    }
  });
  for (int k = 0; k < 200; ++k) Points(pPart, IntArray({-50}), IntArray({}));
  CArray<POINT, POINT&> sensors;
  GetPartSensorPoints(pPart, 200, GetICreateGraphicObj(), &sensors);
  bDone = true;
  painter.join();
  EXPECT_EQ(nChanged, 0);
  EXPECT_EQ(PartBytes(board, pPart), before);
}

class OffsetTestPtRegistryTest : public ::testing::Test {
protected:
  void SetUp() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"); }
  void TearDown() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"); }
  static void Store(std::initializer_list<int> counts, std::initializer_list<int> offsets,
                    std::initializer_list<int> thresholds) {
    HKEY hKey = IReg::GetRegStoreKey(kOffsetRegPath);
    IReg::RegStoreIntArray(hKey, "m_aSmdOffset", IntArray(offsets));
    IReg::RegStoreIntArray(hKey, "m_aSmdOffsetThreshold", IntArray(thresholds));
    auto pCount = counts.begin();
    if (counts.size() == 2) {
      IReg::RegStoreDWord(hKey, "m_aSmdOffset_count", static_cast<DWORD>(*pCount++));
      IReg::RegStoreDWord(hKey, "m_aSmdOffsetThreshold_count", static_cast<DWORD>(*pCount));
    }
    RegCloseKey(hKey);
  }
};

// Only changed values are written: a table of one offset leaves its empty thresholds unwritten in
// a fresh store and still comes back whole.
TEST_F(OffsetTestPtRegistryTest, AOneOffsetTableComesBackFromAFreshStore) {
  {
    CFunction_OffsetTestPt command;
    command.m_aSmdOffset.Copy(IntArray({-50}));
  }
  CFunction_OffsetTestPt command;
  ASSERT_EQ(command.m_aSmdOffset.GetSize(), 1);
  EXPECT_EQ(command.m_aSmdOffset[0], -50);
  EXPECT_EQ(command.m_aSmdOffsetThreshold.GetSize(), 0);
}

TEST_F(OffsetTestPtRegistryTest, TheTableRoundTripsAndBadStoredTablesLoadEmpty) {
  {
    CFunction_OffsetTestPt command;
    EXPECT_EQ(command.m_aSmdOffset.GetSize(), 0);
    command.m_aSmdOffset.Copy(IntArray({-10, 500}));
    command.m_aSmdOffsetThreshold.Copy(IntArray({4000}));
  }
  {
    CFunction_OffsetTestPt command;
    ASSERT_EQ(command.m_aSmdOffset.GetSize(), 2);
    EXPECT_EQ(command.m_aSmdOffset[0], -10);
    EXPECT_EQ(command.m_aSmdOffsetThreshold[0], 4000);
  }
  struct CASE {
    const char* pszName;
    std::initializer_list<int> counts;
    std::initializer_list<int> offsets;
    std::initializer_list<int> thresholds;
  } const kCases[] = {
      {"thresholds not rising", {}, {5, 4, 3}, {20, 10}},
      {"one offset too many", {}, {5, 4, 3}, {20}},
      {"a percentage beyond 100", {}, {-150}, {}},
      {"a huge count", {0x7FFFFFFF, 0}, {5}, {}},
      {"a negative count", {-1, 0}, {5}, {}},
  };
  for (const CASE& k : kCases) {
    SCOPED_TRACE(k.pszName);
    Store(k.counts, k.offsets, k.thresholds);
    CFunction_OffsetTestPt command;
    EXPECT_EQ(command.m_aSmdOffset.GetSize(), 0);
    EXPECT_EQ(command.m_aSmdOffsetThreshold.GetSize(), 0);
  }
}

// Other libraries compute points on any thread: that never opens the command's settings.
TEST_F(OffsetTestPtRegistryTest, ComputingPointsLeavesTheSettingsAlone) {
  CSmdBoard board;
  IPart* pPart = board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {0, 0});
  Points(pPart, IntArray({-50}), IntArray({}));
  EXPECT_EQ(IReg::GetRegLoadKey(kOffsetRegPath), nullptr);
}

TEST(OffsetTestPtSensorTest, SensorPointsSitInsideTheOutlineLevelWithThePins) {
  CSmdBoard board;
  // The outline without a decal is the rectangle round the pads: x from -3700 to 3700.
  IPart* pSoic = board.AddPart("U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {0, 0});
  CArray<POINT, POINT&> points;
  ASSERT_TRUE(GetPartSensorPoints(pSoic, 300, GetICreateGraphicObj(), &points));
  ASSERT_EQ(points.GetSize(), 8);
  ExpectNear(points[0], {-3400, 1905}, 0);
  ExpectNear(points[7], {3400, 1905}, 0);

  IPart* pTurned = board.AddPart("U2", SMD_PACKAGE_SOIC, tftest::Soic8(), 90, {50000, 0});
  ASSERT_TRUE(GetPartSensorPoints(pTurned, 300, GetICreateGraphicObj(), &points));
  ExpectNear(points[0], tftest::Place({-3400, 1905}, 90, {50000, 0}), 1);
  EXPECT_FALSE(GetPartSensorPoints(pSoic, 4000, GetICreateGraphicObj(), &points));

  // A BGA too small for the offset, and an SOT23, give no points at all.
  IPart* pBga = board.AddPart("U3", SMD_PACKAGE_BGA, tftest::Bga9(), 0, {0, 50000});
  IPart* pSot = board.AddPart("Q1", SMD_PACKAGE_SOT23, tftest::Sot23Two(), 0, {0, 90000});
  CArray<POINT, POINT&> untouched;
  POINT ptMark = {7, 7};
  untouched.Add(ptMark);
  EXPECT_FALSE(GetPartSensorPoints(pBga, 2000, GetICreateGraphicObj(), &untouched));
  EXPECT_FALSE(GetPartSensorPoints(pSot, 10, GetICreateGraphicObj(), &untouched));
  ASSERT_EQ(untouched.GetSize(), 1);
  EXPECT_EQ(untouched[0].x, 7);
  ASSERT_TRUE(GetPartSensorPoints(pBga, 500, GetICreateGraphicObj(), &points));
  ASSERT_EQ(points.GetSize(), 9);
  ExpectNear(points[0], {-1000, 49000}, 0);
}

}  // namespace
