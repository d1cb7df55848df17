// Tests of the placement of stored pin patterns: the turns at which a package fits, the strict
// tolerance, the bottom-side mirror, the pin taken first when two are near, the indexed pin
// assignment held to the pairwise one, the library scan, and the decal search with its apertures.
#include <common/BoardUnits.h>
#include <PairwiseAssign.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPart.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PadBoard.h"

using namespace decaltest;

namespace {

// A package stored from pads of a top-side part at angle 0.
CQvRef<IPackage> StoredPackage(const CPoints& pins, int nDCodeWidth = 0) {
  CPadBoard board;
  // Without a width, -1 is passed in place of an aperture index.
  board.Add(pins, nDCodeWidth > 0 ? board.Rect(nDCodeWidth, 300) : -1);
  CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
  // The pins are all passed the number 1. This does no harm here because the pin maps below count
  // positions and not pin numbers.
  for (INT_PTR i = 0; i < board.Pads().GetSize(); ++i) part->AddPin(board.Pad(static_cast<int>(i)), 1, board.Layer());
  part->CalcRects();
  CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
  package->CreateFromPart(part.Get());
  return package;
}

// Two rows of four: a pattern that a half turn maps onto itself.
CPoints SoicPads(LONG x0 = 0, LONG y0 = 0) {
  // The second row runs backwards, so pad i + 4 is pad i after a half turn: pad 0 at (0, 0) goes
  // to pad 4 at (15000, 20000) about the centre (7500, 10000).
  CPoints points;
  for (int i = 0; i < 4; ++i) points.push_back({x0 + i * 5000, y0});
  for (int i = 3; i >= 0; --i) points.push_back({x0 + i * 5000, y0 + 20000});
  return points;
}

// Takes (x, y) to (-y, x) and keeps the order of the points, so pad i is still pad i after the
// turn.
CPoints Turned90(const CPoints& points) {
  CPoints turned;
  for (const POINT& pt : points) turned.push_back({-pt.y, pt.x});
  return turned;
}

// Owns the placements that the matcher puts into the list and frees them on leaving the scope,
// also when an ASSERT returns early.
struct CPlacements {
  CPtrArray list;
  ~CPlacements() { PackageTemplateMatcher::FreePlacements(&list); }
  const TEMPLATE_PLACEMENT& operator[](INT_PTR i) const { return *static_cast<TEMPLATE_PLACEMENT*>(list[i]); }
  std::vector<int> Angles() const {
    std::vector<int> angles;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) angles.push_back((*this)[i].nAngle);
    return angles;
  }
};

TEST(Placement, FitsAtTheTurnAndItsSymmetricTwin) {
  CQvRef<IPackage> package = StoredPackage(SoicPads());
  CPadBoard board;
  // The pads are shifted before they are turned, so the fit has to be found away from the origin.
  board.Add(Turned90(SoicPads(300000, 100000)));
  PackageTemplateMatcher placer;
  ASSERT_TRUE(placer.Init(&board.Pads(), &board.Layers(), GetICreateGraphicObj()));
  CPlacements found;
  EXPECT_EQ(placer.FindPlacements(package.Get(), &found.list), 2);
  EXPECT_EQ(found.Angles(), (std::vector<int>{90, 270}));
  for (INT_PTR i = 0; i < 8; ++i) {
    EXPECT_EQ(found[0].arrPinMap[i], i);
    // At 270 degrees the pattern lies half a turn further, which pairs pad 0 with pin 4 and pad 5
    // with pin 1.
    EXPECT_EQ(found[1].arrPinMap[i], (i + 4) % 8);
  }
  // The stored pins are centred: their centre is the origin, turned or not.
  EXPECT_EQ(found[0].ptOrigin, (POINT{0, 0}));
}

// The limit itself is outside: a shift of 199 fits and one of 200 does not.
TEST(Placement, ADisplacementOfExactlyTheToleranceDoesNotFit) {
  CQvRef<IPackage> package = StoredPackage(SoicPads());
  for (const LONG nShift : {199, 200}) {
    CPoints pads = SoicPads(1000, 1000);
    // Pad 5 is at x = 10000 in the second row, between its neighbours at 5000 and 15000, so the
    // extents do not change.
    pads[5].x += nShift;  // an inner pad, so the centre stays
    CPadBoard board;
    board.Add(pads);
    PackageTemplateMatcher placer;
    placer.Init(&board.Pads(), &board.Layers(), GetICreateGraphicObj());
    CPlacements found;
    EXPECT_EQ(placer.FindPlacements(package.Get(), &found.list) > 0, nShift == 199) << nShift;
  }
}

TEST(Placement, BottomPadsMeetTheTopPackageMirroredAndCountsMustAgree) {
  // No turn maps this pattern onto itself, so a fit gives one placement and not two.
  const CPoints asymmetric = {{0, 0}, {5000, 0}, {10000, 0}, {0, 8000}, {2000, 8000}};
  CQvRef<IPackage> package = StoredPackage(asymmetric);
  CPoints mirrored;
  // The same mirrored pads are tried on both sides: no turn undoes a mirror image, so on top they
  // fit nowhere.
  for (const POINT& pt : asymmetric) mirrored.push_back({50000 - pt.x, pt.y});
  for (const int nSide : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    CPadBoard board(nSide);
    board.Add(mirrored);
    PackageTemplateMatcher placer;
    placer.Init(&board.Pads(), &board.Layers(), GetICreateGraphicObj());
    CPlacements found;
    EXPECT_EQ(placer.FindPlacements(package.Get(), &found.list), nSide == LAYER_TYPE_BOTTOM ? 1 : 0);
    EXPECT_EQ(placer.IsBottom(), nSide == LAYER_TYPE_BOTTOM);
  }
  CPadBoard extra;
  CPoints six = asymmetric;
  // The first five pads would fit; the sixth alone makes the counts differ and rules the package
  // out.
  six.push_back({20000, 0});
  extra.Add(six);
  PackageTemplateMatcher placer;
  placer.Init(&extra.Pads(), &extra.Layers(), GetICreateGraphicObj());
  CPlacements found;
  EXPECT_EQ(placer.FindPlacements(package.Get(), &found.list), 0);
}

TEST(AssignPins, TheLowerFreePinWinsAndALaterCandidateMayFindNone) {
  const CPoints pattern = {{0, 0}, {150, 0}, {400, 0}};
  CArray<int, int> map;
  // The pad at 100 is nearer to pin 1 (50 away) than to pin 0 (100 away) but takes 0, the lower
  // one in reach. The pad at 160 then finds 0 taken and takes 1.
  EXPECT_TRUE(PackageTemplateMatcher::AssignPins({{100, 0}, {160, 0}, {400, 0}}, pattern, {0, 0}, 200, &map));
  EXPECT_EQ(Numbers(map), (std::vector<int>{0, 1, 2}));
  // The first candidate is near both 0 and 1 and takes 0; the second fits only pin 0.
  EXPECT_FALSE(PackageTemplateMatcher::AssignPins({{100, 0}, {-50, 0}, {400, 0}}, pattern, {0, 0}, 200, &map));
  // With tolerance 0 even an exact hit fails, because the distance must be less than the
  // tolerance.
  EXPECT_FALSE(PackageTemplateMatcher::AssignPins({{0, 0}}, {{0, 0}}, {0, 0}, 0, &map));
}

// Holds the indexed assignment to the plain pairwise one on random patterns. The seed is fixed and
// the round is printed, so a failing round can be found again.
TEST(AssignPins, TheGridIndexGivesThePairwiseAnswer) {
  std::mt19937 random(55);
  for (int nRound = 0; nRound < 300; ++nRound) {
    const int n = 1 + static_cast<int>(random() % 60);
    // A spread from 100 to 3099 units with up to 60 pins ranges from crowded patterns, where pads
    // have several pins in reach, to loose ones.
    const LONG nSpread = 100 + static_cast<LONG>(random() % 3000);
    CPoints pattern;
    CPoints candidates;
    for (int i = 0; i < n; ++i) {
      // The x values lie on both sides of zero, so the grid is also asked about negative
      // coordinates.
      const POINT pt = {static_cast<LONG>(random() % nSpread) - nSpread / 2, static_cast<LONG>(random() % nSpread)};
      pattern.push_back(pt);
      candidates.push_back(
          {pt.x + 7 + static_cast<LONG>(random() % 300) - 150, pt.y - 3 + static_cast<LONG>(random() % 300) - 150});
    }
    // Without shuffling, candidate i would mostly belong to pin i and a wrong order could go
    // unseen.
    std::shuffle(candidates.begin(), candidates.end(), random);
    const int nTolerance = 1 + static_cast<int>(random() % 250);
    CArray<int, int> indexed;
    CArray<int, int> pairwise;
    const BOOL bIndexed = PackageTemplateMatcher::AssignPins(candidates, pattern, {7, -3}, nTolerance, &indexed);
    // Success or failure must agree in each round; the maps are compared just when the assignment
    // succeeds.
    ASSERT_EQ(bIndexed, AssignPinsPairwise(candidates, pattern, {7, -3}, nTolerance, &pairwise)) << nRound;
    if (bIndexed) {
      ASSERT_EQ(Numbers(indexed), Numbers(pairwise)) << nRound;
    }
  }
}

// The library holds a package with seven pins, one that fits as it lies and one stored at a
// quarter turn; the first must be passed over.
TEST(PackageLibScan, OffersOnlyPackagesThatFitWithTheirPlacements) {
  CQvRef<IGraphicData> root(GetICreateGraphicObj()->CreateGraphicData());
  IPackageLib* pLib = dynamic_cast<IIctGraphicData*>(root.Get())->GetPackageLib();
  CPoints seven = SoicPads();
  seven.pop_back();
  pLib->AddPackage(StoredPackage(seven).Detach());
  pLib->AddPackage(StoredPackage(SoicPads()).Detach());
  pLib->AddPackage(StoredPackage(Turned90(SoicPads())).Detach());
  CPadBoard board;
  board.Add(SoicPads(-7000, 9000));
  PackageTemplateMatcher placer;
  placer.Init(&board.Pads(), &board.Layers(), GetICreateGraphicObj());
  CPtrArray packages;
  CPtrArray lists;
  // The two arrays run side by side: lists[i] holds the placements of packages[i].
  EXPECT_EQ(placer.ScanPackageLib(pLib, &packages, &lists), 2);
  ASSERT_EQ(lists.GetSize(), 2);
  EXPECT_EQ(packages[0], pLib->GetPackage(1));
  EXPECT_EQ(packages[1], pLib->GetPackage(2));
  EXPECT_EQ(static_cast<CPtrArray*>(lists[0])->GetSize(), 2);
  // The package was stored turned, so it takes a quarter turn to bring it onto the pads, and the
  // lower of its two angles comes first.
  EXPECT_EQ(static_cast<TEMPLATE_PLACEMENT*>(static_cast<CPtrArray*>(lists[1])->GetAt(0))->nAngle, 90);
  PackageTemplateMatcher::FreePlacementLists(&lists);
}

// A decal whose pad layer holds the given rectangular pads.
int AddDecal(IDecalTable* pDecals, const char* pszName, const CPoints& pins, LONG nWidth, float fAngle) {
  // Index 2 of the decal's layers is the pad layer; the decal gets its pads through it.
  CPadBoard pads;
  pads.Add(pins, pads.Rect(nWidth, 300, fAngle));
  DECAL_SHAPES shapes;
  shapes.pLayers[2] = pads.Layer();
  const int i = pDecals->AddDecal(pszName);
  pDecals->SetDecalShapes(i, &shapes);
  return i;
}

TEST(DecalSearch, FirstDecalWhosePadsAndTurnedAperturesFitWins) {
  CQvRef<IGraphicData> root(GetICreateGraphicObj()->CreateGraphicData());
  IDecalTable* pDecals = dynamic_cast<IIctGraphicData*>(root.Get())->GetDecalTable();
  // The pin at (0, 7000) breaks the symmetry of the row, so a matching decal fits at one angle.
  const CPoints row = {{-10000, 0}, {0, 0}, {10000, 0}, {0, 7000}};
  // It stands first in the table with the same pin positions, so its wider aperture alone keeps it
  // from being found before NARROW.
  AddDecal(pDecals, "WIDE", row, 900, 0);
  const int nNarrow = AddDecal(pDecals, "NARROW", row, 600, 0);
  AddDecal(pDecals, "NARROW2", row, 600, 0);
  pDecals->AddDecal("EMPTY");

  struct Case {
    int nAngle;
    int nSide;
    float fPadAngle;
    int nDecal;
  };
  // The side matters for the aperture too: on the bottom the mirror turns 135 into -135. In the
  // last case the pads are turned by 90 but their apertures are not.
  const Case cases[] = {
      {0, LAYER_TYPE_TOP, 0, nNarrow},         {90, LAYER_TYPE_TOP, 90, nNarrow},
      {45, LAYER_TYPE_TOP, 45, nNarrow},       {45, LAYER_TYPE_TOP, -45, -1},  // the aperture turned the wrong way
      {135, LAYER_TYPE_BOTTOM, -135, nNarrow}, {90, LAYER_TYPE_TOP, 0, -1},
  };
  for (const Case& c : cases) {
    const double f = c.nAngle * PI_DOUBLE / 180.0;
    CPoints pads;
    for (const POINT& pt : row) {
      // Rounding keeps a turned pad within half a unit of its true place; at 45 degrees 10000
      // gives 7071.
      const LONG x = static_cast<LONG>(std::lround(pt.x * std::cos(f) - pt.y * std::sin(f)));
      const LONG y = static_cast<LONG>(std::lround(pt.x * std::sin(f) + pt.y * std::cos(f)));
      // The mirror for the bottom is applied after the turn and before the shift, so it does not
      // depend on where the pads end up.
      pads.push_back({(c.nSide == LAYER_TYPE_BOTTOM ? -x : x) + 40000, y - 20000});
    }
    CPadBoard board(c.nSide);
    board.Add(pads, board.Rect(600, 300, c.fPadAngle));
    // Counted before the search, so that an aperture left behind in the board's table by comparing
    // turned ones would show.
    const int nCopies = board.DCodes()->GetDCodeCount();
    PackageTemplateMatcher placer;
    placer.Init(&board.Pads(), &board.Layers(), GetICreateGraphicObj());
    CPlacements found;
    EXPECT_EQ(placer.FindDecal(pDecals, &found.list), c.nDecal) << c.nAngle << " pads at " << c.fPadAngle;
    EXPECT_EQ(found.Angles(), c.nDecal >= 0 ? std::vector<int>{c.nAngle} : std::vector<int>{});
    EXPECT_EQ(board.DCodes()->GetDCodeCount(), nCopies) << "the board's apertures stay as they were";
  }
}

}  // namespace
