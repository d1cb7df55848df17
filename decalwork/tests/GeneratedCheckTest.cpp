// The independent check: packages generated with a known numbering are put on the board at each
// of the eight angles, on the top side and mirrored on the bottom side, shuffled; the engine must
// recognise each at its angle with the generator's pins, numbers and names, and a package made
// from the recognised part must place back onto the same pads in the same pin order.
#include <boardkeep/IPackage.h>
#include <boardkeep/IPart.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <gtest/gtest.h>

#include <string>

#include "GeneratedPackages.h"

using namespace decaltest;

namespace {

// Which corner pin 1 stands at on the board: the start corner a header is studied with.
int CornerOf(const CPoints& board, const POINT& pin1) {
  const RECT rect = PackagePatternMatcher::BoundingRect(board);
  const bool bRight = 2LL * pin1.x > static_cast<LONGLONG>(rect.left) + rect.right;
  const bool bTop = 2LL * pin1.y > static_cast<LONGLONG>(rect.top) + rect.bottom;
  return (bTop ? 2 : 0) + (bRight ? 1 : 0);
}

// The recognised part saved as a package, as the package database stores it.
CQvRef<IPackage> PackageFrom(CPadBoard& board, const CArray<int, int>& numbers, int nAngle) {
  CQvRef<IPart> part(GetICreateGraphicObj()->CreatePart());
  for (INT_PTR k = 0; k < board.Pads().GetSize(); ++k)
    part->AddPin(board.Pad(static_cast<int>(k)), numbers[k], board.Layer());
  part->SetAngle(nAngle);
  part->CalcRects();
  CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
  package->CreateFromPart(part.Get());
  return package;
}

// Whether one of the placements is at the angle and sends every pin to its own pad.
bool PlacesBack(const CPtrArray& placements, int nAngle) {
  for (INT_PTR p = 0; p < placements.GetSize(); ++p) {
    const auto* pPlacement = static_cast<const TEMPLATE_PLACEMENT*>(placements.GetAt(p));
    if (pPlacement->nAngle != nAngle) continue;
    bool bSame = true;
    for (INT_PTR i = 0; i < pPlacement->arrPinMap.GetSize(); ++i) bSame = bSame && pPlacement->arrPinMap[i] == i;
    if (bSame) return true;
  }
  return false;
}

void CheckOne(const GENERATED_PACKAGE& gen, int nAngle, bool bBottom) {
  const std::string sCase = std::string(gen.pszName) + " " + std::to_string(gen.own.size()) + " pins at " +
                            std::to_string(nAngle) + (bBottom ? " bottom" : " top");
  SCOPED_TRACE(sCase);
  const CPoints board = PlaceOnBoard(gen.own, nAngle, bBottom);
  const std::vector<int> shuffle = Shuffled(board.size());
  CPadBoard pads(bBottom ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP);
  CPoints shuffled;
  int nFirstPin = 0;
  for (size_t k = 0; k < shuffle.size(); ++k) {
    shuffled.push_back(board[static_cast<size_t>(shuffle[k])]);
    if (shuffle[k] == gen.nFirstPin) nFirstPin = static_cast<int>(k);
  }
  pads.Add(shuffled);
  CustomPackageSetting custom = gen.custom;
  custom.m_nStartCorner = CornerOf(board, board[0]);
  CArray<int, int> numbers;
  CStringArray names;
  const PackagePatternMatcher matcher(500);
  ASSERT_TRUE(matcher.Match(&pads.Pads(), &numbers, &names, nAngle, gen.nType, &custom, nFirstPin, BGA_NUMBERING_NORMAL,
                            TRUE, TRUE, 0, bBottom));
  EXPECT_EQ(pads.Centres(), board);
  EXPECT_EQ(Numbers(numbers), gen.numbers);
  ASSERT_EQ(static_cast<size_t>(names.GetSize()), gen.names.size());
  for (size_t k = 0; k < gen.names.size(); ++k) EXPECT_EQ(names[static_cast<INT_PTR>(k)], gen.names[k]);

  CQvRef<IPackage> package = PackageFrom(pads, numbers, nAngle);
  PackageTemplateMatcher placer;
  ASSERT_TRUE(placer.Init(&pads.Pads(), &pads.Layers(), GetICreateGraphicObj()));
  CPtrArray placements;
  placer.FindPlacements(package.Get(), &placements);
  EXPECT_TRUE(PlacesBack(placements, nAngle));
  PackageTemplateMatcher::FreePlacements(&placements);
}

TEST(GeneratedPackages, AreRecognisedAtTheirAngleAndPlaceBack) {
  for (const GENERATED_PACKAGE& gen : GeneratedPackages()) {
    for (int nAngle = 0; nAngle < 360; nAngle += gen.bQuarterTurnsOnly ? 90 : 45) {
      CheckOne(gen, nAngle, false);
      CheckOne(gen, nAngle, true);
    }
  }
}

}  // namespace
