// "PolyLineToMill": chains of lines and arcs and pad outlines become mill polygons, nested
// outlines voids, and one undo step takes back exactly what the run changed.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ILogicLayer.h>
#include <corekit/IMath.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <ui/ListCtrl.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "MillToolFixture.h"
#include "ReadLayer.h"

using milltool_test::MillToolTest;
using milltool_test::Points;
using milltool_test::Rect;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Most tests follow one pattern: build layers on the fixture's host, run the command through
// Convert, then compare the mill polygons, the lines left alive, the output and the undo records.
// Some call the command's static helpers directly or drive its dialog instead.
class PolyLineToMillTest : public MillToolTest {
protected:
  /// Converts the layers at depth 1000 into the mill layer with tool 1.
  void Convert(std::initializer_list<IPhysicLayer*> layers, IMillLayer* pMill, bool bContainedToVoid = false) {
    // The two arrays run in parallel: entry i of aZ is the depth for the layer whose index is
    // entry i of aLayers, so both must be filled in the same pass.
    CArray<int, int> aLayers;
    CArray<long, long> aZ;
    for (IPhysicLayer* p : layers) {
      aLayers.Add(IndexOf(p));
      aZ.Add(1000);
    }
    // Written on every call, so a test that converts repeatedly with the same command does not
    // carry the choice over from the run before.
    m_command.m_bContainedToVoid = bContainedToVoid ? 1 : 0;
    m_command.DoConvert(&m_host, aLayers, aZ, 1, pMill);
  }
  // Deleted lines stay in the list and still count in GetLineCount, so the flag of each one has to
  // be read. Only logic layer 0 is looked at; lines on further logic layers do not show up here.
  static int LiveLines(IPhysicLayer* pLayer) {
    int n = 0;
    ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
    for (int i = 0; i < pLogic->GetLineCount(); ++i) n += pLogic->GetLine(i)->IsDeleted() ? 0 : 1;
    return n;
  }
  // Copies the points in stored order, so a comparison also fixes the starting corner and the
  // direction. The same square begun at another corner would not be equal.
  static Points OutlineOf(IMillPoly* pPoly) {
    return Points(pPoly->GetPoints(), pPoly->GetPoints() + pPoly->GetPointCount());
  }

  CFunction_PolyLineToMillPoly m_command;
};

TEST_F(PolyLineToMillTest, ASquareOfFourLinesBecomesOnePolygonAndItsLinesGo) {
  IPhysicLayer* pLayer = Graphic();
  // Drawn in mixed directions: the second and fourth lines run backwards.
  nettest::CNetBoard::Track(pLayer, {0, 0}, {100000, 0}, 100);
  nettest::CNetBoard::Track(pLayer, {100000, 100000}, {100000, 0}, 100);
  nettest::CNetBoard::Track(pLayer, {100000, 100000}, {0, 100000}, 100);
  nettest::CNetBoard::Track(pLayer, {0, 0}, {0, 100000}, 100);
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  const auto polys = Polys(pMill);
  ASSERT_EQ(polys.size(), 1u);
  // The chain starts at the first line's start and runs in its direction; the second line is
  // entered at its far end. Each shared corner appears once and the first is not repeated at the
  // end, so four lines give four points.
  EXPECT_EQ(OutlineOf(polys[0]), (Points{{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}}));
  EXPECT_EQ(polys[0]->GetZ(), 1000);
  EXPECT_EQ(LiveLines(pLayer), 0);
  // The whole output is compared, so a single "Fail to close" line would break this as well.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"---PolyLine->Mill---", "Outline...", "Done"}));
  EXPECT_TRUE(m_host.view.m_bModified.load());
  ASSERT_EQ(m_host.undo.records.size(), 1u);
}

// The last line ends at (gap, gap) instead of (0, 0). A gap of 20 still closes although the
// straight distance is about 28.3, which shows that x and y are tested separately; 21 on both axes
// does not close.
TEST_F(PolyLineToMillTest, EndsCloseWithinTwentyUnitsOnEachAxisAndBreakBeyond) {
  const struct {
    LONG nGap;
    size_t nPolys;
  } cases[] = {{0, 1}, {20, 1}, {21, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nGap);
    // The host lives through all three cases; clearing the output limits the count below to the
    // current one.
    m_host.output.lines.clear();
    IPhysicLayer* pLayer = Graphic();
    nettest::CNetBoard::Track(pLayer, {0, 0}, {50000, 0}, 100);
    nettest::CNetBoard::Track(pLayer, {50000, 0}, {50000, 50000}, 100);
    nettest::CNetBoard::Track(pLayer, {50000, 50000}, {0, 50000}, 100);
    nettest::CNetBoard::Track(pLayer, {0, 50000}, {c.nGap, c.nGap}, 100);
    IMillLayer* pMill = Mill();
    Convert({pLayer}, pMill);
    EXPECT_EQ(Polys(pMill).size(), c.nPolys);
    // Lines are used up only when their chain becomes a polygon; a failed chain leaves all four
    // alive.
    EXPECT_EQ(LiveLines(pLayer), c.nPolys == 1 ? 0 : 4);
    EXPECT_EQ(m_host.output.Count("Fail to close"), c.nPolys == 1 ? 0 : 1);
  }
}

TEST_F(PolyLineToMillTest, ALineDrawnTwiceIsAFailedChainAndStays) {
  IPhysicLayer* pLayer = Graphic();
  nettest::CNetBoard::Track(pLayer, {0, 0}, {50000, 0}, 100);
  nettest::CNetBoard::Track(pLayer, {50000, 0}, {0, 0}, 100);
  nettest::CNetBoard::Track(pLayer, {90000, 0}, {95000, 0}, 100);
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  EXPECT_TRUE(Polys(pMill).empty());
  EXPECT_EQ(LiveLines(pLayer), 3);
  // Three lines give two messages: the doubled pair counts as one chain, the lone line as the
  // other.
  EXPECT_EQ(m_host.output.Count("Fail to close"), 2);
  // Failed chains leave their lines alone, so the run changed nothing and must not leave an empty
  // undo step.
  EXPECT_TRUE(m_host.undo.records.empty());
}

TEST_F(PolyLineToMillTest, AFullArcGivesAPolygonOfFiveDegreeSegments) {
  IPhysicLayer* pLayer = Graphic();
  IArc* pArc = Arc(pLayer, {0, 0}, 50000, 0.0f, 360.0f);
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  const auto polys = Polys(pMill);
  ASSERT_EQ(polys.size(), 1u);
  // 360 / 5 = 72 points: the end of the last segment falls on the start of the first and is not
  // stored again.
  EXPECT_EQ(polys[0]->GetPointCount(), 72);
  // The outline begins at the arc's start angle of 0, which lies at centre x 0 plus the radius of
  // 50000.
  EXPECT_EQ(polys[0]->GetPoints()[0].x, 50000);
  EXPECT_TRUE(pArc->IsDeleted());
  // The arc is first replaced by line segments in the layer, and the polygon then uses those up
  // too, so none may stay alive.
  EXPECT_EQ(LiveLines(pLayer), 0);
}

// An arc of no sweep, or one whose sweep a damaged file made huge, gives no more than a turn.
TEST_F(PolyLineToMillTest, ArcsOfNoSweepOrHugeRadiusEndAtOnce) {
  IPhysicLayer* pLayer = Graphic();
  Arc(pLayer, {0, 0}, 50000, 30.0f, 0.0f);
  Arc(pLayer, {0, 0}, 2000000000, 0.0f, 360.0f);
  IMillLayer* pMill = Mill();
  // The line count checked next includes deleted lines, so it bounds everything the run added and
  // not just what it left behind.
  Convert({pLayer}, pMill);
  // Each 5-degree step, and at most one more to the end.
  EXPECT_LE(pLayer->GetLogicLayer(0)->GetLineCount(), 73);
  // Either result is accepted for the huge circle, one polygon or none; what matters is that the
  // run ends with a bounded number of segments.
  EXPECT_LE(Polys(pMill).size(), 1u);
}

// Arcs are replaced by their segments in the layer itself; the undo record holds that change
// too, so undo brings every layer back byte for byte, even when no polygon was made, and redo
// repeats the run.
TEST_F(PolyLineToMillTest, UndoRestoresEveryLayerExactlyAndRedoRepeatsTheRun) {
  // A half turn cannot close, so this layer is changed without giving a polygon. It comes first in
  // the run, so its change has to be recorded together with that of the layer that succeeds.
  IPhysicLayer* pFailing = Graphic("Open arc");
  Arc(pFailing, {0, 0}, 30000, 0.0f, 180.0f);
  IPhysicLayer* pLayer = Graphic("Outline");
  Polyline(pLayer, Rect(0, 0, 200000, 100000));
  Arc(pLayer, {300000, 0}, 20000, 0.0f, 360.0f);
  Arc(pLayer, {400000, 0}, 20000, 0.0f, 90.0f);
  nettest::CNetBoard::Pad(pLayer, 50000, 50000, 4000);
  IMillLayer* pMill = Mill();
  // All three layers are stored before the run, because the conversion writes to the source layers
  // as well as to the mill layer.
  const std::vector<BYTE> failingBefore = Stored(pFailing);
  const std::vector<BYTE> layerBefore = Stored(pLayer);
  const std::vector<BYTE> millBefore = Stored(pMill);
  Convert({pFailing, pLayer}, pMill);
  // The rectangle, the full arc and the pad. The pad lies inside the rectangle but stays a polygon
  // because voids were not asked for; the half and the quarter arc give nothing.
  EXPECT_EQ(Polys(pMill).size(), 3u);
  // 180 / 5 = 36 segments replace the half arc and stay alive, since their chain failed.
  EXPECT_EQ(LiveLines(pFailing), 36);
  // The state after the run must be stored before Undo, as it is what Redo is measured against.
  const std::vector<BYTE> failingAfter = Stored(pFailing);
  const std::vector<BYTE> layerAfter = Stored(pLayer);
  const std::vector<BYTE> millAfter = Stored(pMill);
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  Undo();
  EXPECT_EQ(Stored(pFailing), failingBefore);
  EXPECT_EQ(Stored(pLayer), layerBefore);
  EXPECT_EQ(Stored(pMill), millBefore);
  Redo();
  EXPECT_EQ(Stored(pFailing), failingAfter);
  EXPECT_EQ(Stored(pLayer), layerAfter);
  EXPECT_EQ(Stored(pMill), millAfter);
}

// A quarter arc becomes 90 / 5 = 18 segments that cannot close. Unlike a failed chain of plain
// lines, this does alter the layer, so the run needs an undo record and the modified flag even
// without a polygon.
TEST_F(PolyLineToMillTest, ArcsReplacedWithoutAPolygonAreOneUndoStepAndMarkTheDocument) {
  IPhysicLayer* pLayer = Graphic();
  IArc* pArc = Arc(pLayer, {0, 0}, 30000, 0.0f, 90.0f);
  const std::vector<BYTE> before = Stored(pLayer);
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  EXPECT_TRUE(pArc->IsDeleted());
  EXPECT_TRUE(m_host.view.m_bModified.load());
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  Undo();
  // The pointer taken before the run is read again, so undo has to revive this very arc and not
  // put a copy in its place.
  EXPECT_FALSE(pArc->IsDeleted());
  EXPECT_EQ(Stored(pLayer), before);
}

TEST_F(PolyLineToMillTest, LinesOfNegativeLogicLayersAndZeroLengthLinesAreIgnored) {
  IPhysicLayer* pLayer = Graphic();
  // Polarity 0 makes the added logic layer negative. The square below is drawn on it through the
  // last argument of Track, index 1, and would close into a polygon if it were not ignored.
  pLayer->AddLogicLayer()->SetPolarity(0);
  const Points square = Rect(0, 0, 10000, 10000);
  // The remainder brings the last side back to the first corner: for i = 3 the line runs from
  // corner 3 to corner 0.
  for (size_t i = 0; i < square.size(); ++i) nettest::CNetBoard::Track(pLayer, square[i], square[(i + 1) % 4], 100, 1);
  nettest::CNetBoard::Track(pLayer, {5000, 5000}, {5000, 5000}, 100);
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  EXPECT_TRUE(Polys(pMill).empty());
  // Ignored lines must not even start a chain; otherwise the zero-length line would be reported as
  // one that fails to close.
  EXPECT_EQ(m_host.output.Count("Fail to close"), 0);
}

TEST_F(PolyLineToMillTest, EndsFarApartStillChain) {
  IPhysicLayer* pLayer = Graphic();
  // Each side is 4000000000 long, more than a signed 32-bit value holds (2147483647), so a
  // difference of two ends taken in 32 bits would overflow while the ends are matched.
  Polyline(pLayer, Rect(-2000000000, -2000000000, 2000000000, 2000000000));
  IMillLayer* pMill = Mill();
  Convert({pLayer}, pMill);
  ASSERT_EQ(Polys(pMill).size(), 1u);
  EXPECT_EQ(Polys(pMill)[0]->GetPointCount(), 4);
}

// Pad outlines by aperture shape: corners turned about the centre, a circle of 72 points
// whatever the angle, an oblong whose ends are half circles, no outline for a donut or an
// unknown D-code.
TEST_F(PolyLineToMillTest, PadOutlinesFollowTheirApertures) {
  IPhysicLayer* pLayer = Graphic();
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  const POINT c{10000, 20000};
  // Adds a fresh pad with the given D-code and calls the outline helper directly, without a
  // conversion. It returns the success flag with a copy of the points, as the outline itself ends
  // with the call.
  const auto OutlineFor = [&](int nDCode) {
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(c, nDCode);
    MILL_OUTLINE outline;
    const BOOL bMade = CFunction_PolyLineToMillPoly::PadToPolyLines(pPad, pDCodes, outline);
    Points points(outline.GetData(), outline.GetData() + outline.GetSize());
    return std::make_pair(bMade, points);
  };
  const auto [bTurned, turned] = OutlineFor(pDCodes->AddRect(2000, 1000, 30.0f, -1, 0));
  ASSERT_TRUE(bTurned);
  const double fCos = std::cos(30 * IMath::DEG_TO_RAD);
  const double fSin = std::sin(30 * IMath::DEG_TO_RAD);
  Points expected;
  for (POINT p : std::vector<POINT>{{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}}) {
    // Corners are turned about the origin first and moved to the pad's centre afterwards; the
    // other order would swing the pad around the origin. Half of 2000 by 1000 gives the 1000 and
    // 500 above.
    IMath::Rotate(&p, fCos, fSin);
    expected.push_back({p.x + c.x, p.y + c.y});
  }
  EXPECT_EQ(turned, expected);
  const auto [bRound, round] = OutlineFor(pDCodes->AddCircle(3000, -1, 0));
  EXPECT_TRUE(bRound);
  EXPECT_EQ(round.size(), 72u);
  const auto [bOblong, oblong] = OutlineFor(pDCodes->AddOblong(4000, 2000, 0.0f, -1, 0));
  ASSERT_TRUE(bOblong);
  // Its corner size equals its height: four quarter arcs of 9 points and the three corner
  // points of the straight edges, none on a vertical edge (dy = 0).
  EXPECT_EQ(oblong.size(), 39u);
  EXPECT_FALSE(OutlineFor(pDCodes->AddDonut(3000, 1000, -1, 0)).first);
  EXPECT_FALSE(OutlineFor(999).first);
}

TEST_F(PolyLineToMillTest, ContainedOutlinesBecomeVoidsOnlyWhenChosen) {
  for (const bool bChoice : {false, true}) {
    SCOPED_TRACE(bChoice);
    IPhysicLayer* pLayer = Graphic();
    Polyline(pLayer, Rect(0, 0, 90000, 90000));
    Polyline(pLayer, Rect(10000, 10000, 80000, 80000));
    Polyline(pLayer, Rect(20000, 20000, 70000, 70000));
    IMillLayer* pMill = Mill();
    Convert({pLayer}, pMill, bChoice);
    const auto polys = Polys(pMill);
    ASSERT_EQ(polys.size(), bChoice ? 1u : 3u);
    // A holds B and C: both become voids of A.
    if (bChoice) {
      // C also lies inside B, but B is already a void of A and takes no voids of its own, so both
      // belong to A.
      EXPECT_EQ(polys[0]->GetVoidCount(), 2);
      EXPECT_EQ(OutlineOf(polys[0]), Rect(0, 0, 90000, 90000));
    }
  }
}

// The nesting found through the grid equals the nesting of testing every pair in order.
TEST_F(PolyLineToMillTest, NestingMatchesEveryPairTestedOnRandomLayers) {
  // The fixed seed gives the same layers on every run, so the run number in a failure message is
  // enough to repeat the case.
  std::mt19937 random(112);
  for (int nRun = 0; nRun < 40; ++nRun) {
    SCOPED_TRACE(nRun);
    // This vector owns the outlines; the one below holds plain pointers that the call under test
    // reorders, so the owners must live until the comparison is done.
    std::vector<std::unique_ptr<MILL_OUTLINE>> owned;
    std::vector<MILL_OUTLINE*> outlines;
    const int n = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) {
      const LONG x = static_cast<LONG>(random() % 100000);
      const LONG y = static_cast<LONG>(random() % 100000);
      // Width is at least 1, and so is the rectangle's height of w / 2 + 1, so no outline is
      // without area.
      const LONG w = 1 + static_cast<LONG>(random() % 40000);
      auto pOutline = std::make_unique<MILL_OUTLINE>();
      if (random() % 2 == 0) {
        for (const POINT& p : Rect(x, y, x + w, y + w / 2 + 1)) pOutline->Add(p);
      } else {
        // A right triangle fills only half of its bounding rectangle, so an outline can lie inside
        // the rectangle yet outside the shape. That makes the point tests matter.
        pOutline->Add(POINT{x, y});
        pOutline->Add(POINT{x + w, y});
        pOutline->Add(POINT{x, y + w});
      }
      outlines.push_back(pOutline.get());
      owned.push_back(std::move(pOutline));
    }
    // Every pair in order, as the conversion has always nested them.
    std::vector<size_t> order(outlines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<double> keys;
    for (MILL_OUTLINE* p : outlines) {
      const CRect rc = CFunction_PolyLineToMillPoly::GetPolyRect(*p);
      keys.push_back(std::max<double>(rc.Width(), rc.Height()));
    }
    // Larger outlines come first, so a container is met before what it holds. The sort must be
    // stable: outlines with equal keys keep their input order, and the exact order is compared
    // below.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] > keys[b]; });
    // 0 means not contained; any other value is the parent's place in the sorted order plus one.
    // Three squares inside one another give 0, 1, 1: the first claims both others, and the second
    // is then skipped as a parent.
    std::vector<int> expected(outlines.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
      if (expected[i] != 0) continue;
      const MILL_OUTLINE& outer = *outlines[order[i]];
      const CRect rcOuter = CFunction_PolyLineToMillPoly::GetPolyRect(outer);
      // An inner outline that already has a parent is tested again, so when two overlapping outer
      // outlines both hold it, the later and therefore not larger one wins.
      for (size_t j = i + 1; j < order.size(); ++j) {
        const MILL_OUTLINE& inner = *outlines[order[j]];
        const CRect rcInner = CFunction_PolyLineToMillPoly::GetPolyRect(inner);
        const int nOuter = static_cast<int>(outer.GetSize());
        // All three tests must hold: bounding rectangle in rectangle, inner rectangle in the outer
        // polygon, then each inner point in the polygon. The point loop stops at the first one
        // outside.
        bool bIn =
            IMath::RectInRect(&rcOuter, &rcInner) != 0 && IMath::RectInPolygon(rcInner, outer.GetData(), nOuter) != 0;
        for (INT_PTR k = 0; bIn && k < inner.GetSize(); ++k)
          bIn = IMath::PtInPolygon(inner[k], outer.GetData(), nOuter) != 0;
        if (bIn) expected[j] = static_cast<int>(i) + 1;
      }
    }
    std::vector<MILL_OUTLINE*> expectedOrder;
    for (size_t k : order) expectedOrder.push_back(outlines[k]);
    std::vector<int> parents;
    // Sorts the outlines in place and fills parents to match the new order, which is why the
    // expected order was worked out beforehand from indices.
    CFunction_PolyLineToMillPoly::ConvertToVoidByNeed(outlines, parents);
    EXPECT_EQ(outlines, expectedOrder);
    EXPECT_EQ(parents, expected);
  }
}

// The dialog: each row names what it leaves wrong; OK must leave the dialog open.
TEST_F(PolyLineToMillTest, DialogRefusesIncompleteInputAndStaysOpen) {
  IPhysicLayer* pLayer = Graphic();
  Polyline(pLayer, Rect(0, 0, 10000, 10000));
  Mill("Existing");
  // nTarget 0 selects a new layer and 1 an existing one; a negative nMillLayer leaves the list of
  // mill layers without a choice.
  const struct {
    const char* pszWhat;
    bool bTick;
    const char* pszZ;
    int nTarget;
    const char* pszName;
    const char* pszThickness;
    int nMillLayer;
    const char* pszTool;
    const char* pszSize;
  } cases[] = {
      {"no ticked row", false, "0", 0, "New", "10", -1, "1", "10"},
      {"only a negative depth", true, "-1", 0, "New", "10", -1, "1", "10"},
      {"a depth that is no number", true, "abc", 0, "New", "10", -1, "1", "10"},
      {"a depth that only begins with one", true, "12abc", 0, "New", "10", -1, "1", "10"},
      {"a depth beyond the board", true, "1e30", 0, "New", "10", -1, "1", "10"},
      {"an empty name", true, "0", 0, "", "10", -1, "1", "10"},
      {"a thickness of 0", true, "0", 0, "New", "0", -1, "1", "10"},
      {"no existing layer chosen", true, "0", 1, "", "0", -1, "1", "10"},
      {"tool 0", true, "0", 0, "New", "10", -1, "0", "10"},
      {"tool 1001", true, "0", 0, "New", "10", -1, "1001", "10"},
      {"a tool size of 0", true, "0", 0, "New", "10", -1, "1", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    bool bStayedOpen = false;
    // The script is queued here and runs when the command opens the dialog further down. It
    // captures locals by reference, so the command has to run within the same pass of the loop.
    Prompts().ExpectDialog(IDD_POLYLINE_TO_MILL, DriveDialog([&](CDialogDriver& d) {
                             auto* pList = static_cast<CListCtrl*>(d.Item(IDC_TO_MILL_LAYERS));
                             pList->SetCheck(0, c.bTick ? TRUE : FALSE);
                             pList->SetItemText(0, 1, c.pszZ);
                             d.Press(c.nTarget == 0 ? IDC_TO_MILL_CREATE_NEW : IDC_TO_MILL_EXISTING);
                             d.Check(c.nTarget == 0 ? IDC_TO_MILL_CREATE_NEW : IDC_TO_MILL_EXISTING);
                             d.Type(IDC_TO_MILL_NAME, c.pszName);
                             d.Type(IDC_TO_MILL_THICKNESS, c.pszThickness);
                             if (c.nMillLayer >= 0) d.Choose(IDC_TO_MILL_LAYER, c.nMillLayer);
                             d.Type(IDC_TO_MILL_TOOL, c.pszTool);
                             d.Type(IDC_TO_MILL_TOOL_SIZE, c.pszSize);
                             d.Press(IDOK);
                             // Read right after OK. Cancel is pressed only if the dialog is still
                             // open, which lets the command return without converting.
                             bStayedOpen = !d.Ended();
                             if (bStayedOpen) d.Press(IDCANCEL);
                           }));
    // A depth that is no number is said as the data exchange says it.
    const bool bNoNumber = std::string(c.pszZ) == "abc" || std::string(c.pszZ) == "12abc";
    if (bNoNumber) Prompts().ExpectMessage(IDOK);
    // Taken before the command runs: the dialog itself becomes entry nShown, and the message that
    // follows it entry nShown + 1.
    const size_t nShown = Prompts().GetShown().size();
    const int nLayers = List()->GetLayerCount();
    m_command.OnThreadCommand(&m_host);
    Prompts().CheckAllUsed();
    if (bNoNumber) {
      EXPECT_STREQ(Prompts().GetShown()[nShown + 1].sText, "Please enter a number.");
    }
    EXPECT_TRUE(bStayedOpen);
    EXPECT_EQ(List()->GetLayerCount(), nLayers);
    // All cases share this one square, so a case that converted it would also spoil those after
    // it.
    EXPECT_EQ(LiveLines(pLayer), 4);
  }
}

TEST_F(PolyLineToMillTest, DialogDropsNegativeDepthsAndMakesTheNamedLayer) {
  IPhysicLayer* pKept = Graphic("Kept");
  Polyline(pKept, Rect(0, 0, 10000, 10000));
  IPhysicLayer* pDropped = Graphic("Dropped");
  Polyline(pDropped, Rect(0, 0, 10000, 10000));
  Prompts().ExpectDialog(IDD_POLYLINE_TO_MILL, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CListCtrl*>(d.Item(IDC_TO_MILL_LAYERS));
                           pList->SetCheck(0, TRUE);
                           // The leading blank is deliberate input: the depth must still be read
                           // as 20.
                           pList->SetItemText(0, 1, " 20");
                           pList->SetCheck(1, TRUE);
                           pList->SetItemText(1, 1, "-5");
                           d.Type(IDC_TO_MILL_NAME, "Cut");
                           d.Type(IDC_TO_MILL_THICKNESS, "60");
                           d.Type(IDC_TO_MILL_TOOL, "3");
                           d.Type(IDC_TO_MILL_TOOL_SIZE, "40");
                           d.Press(IDOK);
                         }));
  m_command.OnThreadCommand(&m_host);
  // The newly made layer is expected at the end of the layer list.
  auto* pMill = static_cast<IMillLayer*>(List()->GetLayer(List()->GetLayerCount() - 1));
  ASSERT_EQ(pMill->GetLayerKind(), LAYER_KIND_MILL);
  CString sName;
  pMill->GetName(&sName);
  EXPECT_EQ(sName, "Cut");
  // Values typed in the dialog are stored times 100: thickness 60 becomes 6000, tool size 40
  // becomes 4000 and depth 20 becomes 2000.
  EXPECT_EQ(pMill->GetThickness(), 6000);
  EXPECT_EQ(pMill->GetToolSize(3), 4000);
  const auto polys = Polys(pMill);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->GetZ(), 2000);
  // A ticked row with a negative depth is left out without stopping the run, so its lines stay and
  // only the other layer gives a polygon.
  EXPECT_EQ(LiveLines(pDropped), 4);
}

TEST_F(PolyLineToMillTest, AnExistingToolKeepsItsSize) {
  IMillLayer* pMill = Mill();
  MILL_TOOL tool;
  tool.nSize = 700;
  pMill->SetTool(2, tool);
  bool bChanged = false;
  // The size asked for, 99, would be stored as 9900; tool 2 already has 700 and keeps it, so the
  // layer does not count as changed.
  EXPECT_EQ(CFunction_PolyLineToMillPoly::GetDestMillLayer(&m_host, FALSE, "", 0, IndexOf(pMill), 2, 99, &bChanged),
            pMill);
  EXPECT_EQ(pMill->GetToolSize(2), 700);
  EXPECT_FALSE(bChanged);
  // Tool 5 was not set before, so it takes the given size, 9 times 100, and the change is
  // reported.
  CFunction_PolyLineToMillPoly::GetDestMillLayer(&m_host, FALSE, "", 0, IndexOf(pMill), 5, 9, &bChanged);
  EXPECT_EQ(pMill->GetToolSize(5), 900);
  EXPECT_TRUE(bChanged);
}

// Board outlines of the corpus traced with contained outlines as voids, undone and redone byte for
// byte. The counts come from the files: DipTrace's rectangle of four strokes; EasyEDA's rounded
// rectangle of four strokes and four quarter arcs (18 segments each); Eagle's rectangle with
// eight closed inner outlines of 88, 88, 88, 88, 48, 48, 56 and 56 strokes.
TEST_F(PolyLineToMillTest, CorpusBoardOutlinesBecomeMillPolygonsAndUndoCleanly) {
  // The expected counts add up from the strokes: 4 + 4 * 18 = 76 outline points for the rounded
  // rectangle, and 4 * 88 + 2 * 48 + 2 * 56 = 560 void points for the eight inner outlines.
  const struct {
    const char* pszFile;
    int nOutline;
    int nVoids;
    int nVoidPoints;
  } cases[] = {
      {"diptrace/mainboard_BoardOutline.gbr", 4, 0, 0},
      {"easyeda/Gerber_BoardOutline.GKO", 76, 0, 0},
      {"eagle_files/profile.gbr", 4, 8, 560},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const std::filesystem::path path = std::filesystem::path(STRAKEL_CORPUS_DIR) / "boards" / c.pszFile;
    // GTEST_SKIP leaves the whole test, so one absent file also keeps the cases after it from
    // running.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus file missing: " << path;
    corpus::CReadLayer read;
    ASSERT_TRUE(read.Read(path));
    auto* pLayer = dynamic_cast<IPhysicLayer*>(read.Layer());
    ASSERT_NE(pLayer, nullptr);
    // The reader is destroyed at the end of each pass while the list keeps the layer, so the list
    // needs a reference of its own.
    pLayer->AddRef();
    List()->AddLayer(pLayer);
    IMillLayer* pMill = Mill();
    const std::vector<BYTE> layerBefore = Stored(pLayer);
    const std::vector<BYTE> millBefore = Stored(pMill);
    // The host and its undo records carry over from file to file, so the check below is for one
    // record more than before and not for a total of one.
    const size_t nRecords = m_host.undo.records.size();
    Convert({pLayer}, pMill, true);
    const auto polys = Polys(pMill);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->GetPointCount(), c.nOutline);
    // Must stop the case on a mismatch, because the loop below uses the expected count as its
    // index range.
    ASSERT_EQ(polys[0]->GetVoidCount(), c.nVoids);
    int nVoidPoints = 0;
    for (int v = 0; v < c.nVoids; ++v) nVoidPoints += polys[0]->GetVoidPointCount(v);
    EXPECT_EQ(nVoidPoints, c.nVoidPoints);
    EXPECT_EQ(m_host.output.Count("Fail to close"), 0);
    const std::vector<BYTE> layerAfter = Stored(pLayer);
    const std::vector<BYTE> millAfter = Stored(pMill);
    ASSERT_EQ(m_host.undo.records.size(), nRecords + 1);
    Undo();
    EXPECT_EQ(Stored(pLayer), layerBefore);
    EXPECT_EQ(Stored(pMill), millBefore);
    Redo();
    EXPECT_EQ(Stored(pLayer), layerAfter);
    EXPECT_EQ(Stored(pMill), millAfter);
  }
}

}  // namespace
