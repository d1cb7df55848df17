// The pattern matcher and replacement: copies shifted, turned and mirrored, shared features,
// the clean-ups of the selection and the matcher's traces on the layer.
#include "LayerFixture.h"
#include "pattern/GroupMatcher.h"
#include "pattern/PatternConvert.h"
#include "pattern/SelectionCleanup.h"

#include <IUndo.h>
#include <common/QvRef.h>
#include <trackfold/ITrackfold.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Transform = std::function<POINT(POINT)>;

// A 4000 x 2000 outline about the centre whose lower side is drawn thicker, so that turned and
// mirrored copies differ from the original.
CPtrArray AddOutline(
    const CTestLayer& layer, POINT c, const Transform& t = [](POINT p) { return p; }) {
  // The transform is applied to the corners before the shift by c, so each copy turns about its
  // own centre. A rectangle of four equal lines would fall onto itself after a half turn or a
  // mirroring; only the thick side tells those copies apart.
  const int nThin = layer.Round(100);
  const int nThick = layer.Round(300);
  const POINT corners[4] = {{-2000, -1000}, {2000, -1000}, {2000, 1000}, {-2000, 1000}};
  CPtrArray lines;
  for (int i = 0; i < 4; ++i) {
    const POINT a = t(corners[i]);
    const POINT b = t(corners[(i + 1) % 4]);
    // i == 0 is the side from (-2000, -1000) to (2000, -1000), the lower one before the transform.
    lines.Add(layer.Line({c.x + a.x, c.y + a.y}, {c.x + b.x, c.y + b.y}, i == 0 ? nThick : nThin));
  }
  return lines;
}

// A quarter turn counterclockwise: the corner (-2000, -1000) goes to (1000, -2000), so the thick
// side ends up on the right.
POINT Turned(POINT p) {
  return POINT{-p.y, p.x};
}

// Both coordinates change sign, which is a half turn about the origin: the thick side goes to the
// top, and left and right are exchanged.
POINT MirroredX(POINT p) {
  return POINT{-p.x, -p.y};
}

// Only y changes sign: the thick side goes to the top, and left and right stay.
POINT MirroredY(POINT p) {
  return POINT{p.x, -p.y};
}

// The selected outline is counted along with its three copies, hence four pads. Undo must remove
// all of them and clear the deleted flag of every line it had replaced.
TEST(PatternTest, CopiesAreReplacedInEveryOrientation) {
  CTestLayer layer;
  CPtrArray selection = AddOutline(layer, {0, 0});
  AddOutline(layer, {20000, 0});
  AddOutline(layer, {40000, 0}, Turned);
  AddOutline(layer, {60000, 0}, MirroredY);
  const int nDCode = layer.DCodes()->AddRect(4000, 2000, 0, -1, 0);
  IUndo* pUndo = nullptr;
  const int nPads =
      ConvertSelectionPattern(GetICreateGraphicObj(), layer.Layer(), &selection, {0, 0}, nDCode, &pUndo, 100, FALSE);
  EXPECT_EQ(nPads, 4);
  const std::vector<IPad*> pads = layer.LivePads();
  ASSERT_EQ(pads.size(), 4U);
  for (IPad* pPad : pads) {
    POINT c;
    pPad->GetCenter(&c);
    LONG w = 0;
    LONG h = 0;
    layer.DCodes()->GetDCodeInfo(pPad->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c.y, 0);
    // The copy at 40000 has a quarter turn, so its 4000 x 2000 rectangle must lie on its side,
    // 2000 wide. The mirrored copy keeps 4000, as a centred rectangle looks the same after
    // mirroring.
    EXPECT_EQ(w, c.x == 40000 ? 2000 : 4000) << c.x;
  }
  ASSERT_NE(pUndo, nullptr);
  CString sText;
  pUndo->GetDescription(sText);
  // The number at the end of the description is the number of pads made.
  EXPECT_EQ(sText, "Line-PAD convert--4");
  pUndo->Undo(nullptr);
  EXPECT_TRUE(layer.LivePads().empty());
  for (int k = 0; k < layer.Logic()->GetLineCount(); ++k) EXPECT_FALSE(layer.Logic()->GetLine(k)->IsDeleted());
  pUndo->Release();
}

// The macro's rectangle covers x from 0 to 2000. The copy's outline alone would also fit a
// mirroring in y, which leaves that rectangle on the right. The hit at (-1000, 0) shows that the
// aperture was turned to the left side, as the copy was.
TEST(PatternTest, MirroredCopyGetsTheMirroredAperture) {
  CTestLayer layer;
  CPtrArray selection = AddOutline(layer, {0, 0});
  AddOutline(layer, {20000, 0}, MirroredX);
  // A pad off the centre of its aperture: a macro whose mirror differs from it.
  const POINT at = {1000, 0};
  layer.DCodes()->BeginMacro("off");
  layer.DCodes()->MacroAddRect(&at, 2000, 1000, 0, 1);
  const int nDCode = layer.DCodes()->EndMacro(-1, 0);
  EXPECT_EQ(
      ConvertSelectionPattern(GetICreateGraphicObj(), layer.Layer(), &selection, {0, 0}, nDCode, nullptr, 100, FALSE),
      2);
  const std::vector<IPad*> pads = layer.LivePads();
  ASSERT_EQ(pads.size(), 2U);
  // The first pad replaces the selection itself and uses the given aperture unchanged; the copy
  // needs one of its own.
  EXPECT_EQ(pads[0]->GetDCode(), nDCode);
  EXPECT_NE(pads[1]->GetDCode(), nDCode);
  const POINT mirrored = {-1000, 0};
  EXPECT_EQ(layer.DCodes()->HitTest(&mirrored, pads[1]->GetDCode()), 0);
}

// Each group must hold both lines of the pattern. The position is stored by value, so nothing
// points at the matcher's data after the call.
void CountGroup(CPtrArray* pGroup, POINT* pPos, int, void* pUserData) {
  auto* pPositions = static_cast<std::vector<POINT>*>(pUserData);
  EXPECT_EQ(pGroup->GetSize(), 2);
  pPositions->push_back(*pPos);
}

// The three lines form a chain in which the first and second, or the second and third, would fit
// the pattern. The second line is used up by the first copy, so only one group is reported. Its
// position is the reference point (500, 50) moved by the copy's shift of 10000.
TEST(PatternTest, SharedFeatureBelongsToTheFirstCopy) {
  CTestLayer pattern;
  const int nPatternRound = pattern.Round(100);
  CPtrArray features;
  features.Add(pattern.Line({0, 0}, {1000, 0}, nPatternRound));
  features.Add(pattern.Line({1000, 0}, {2000, 0}, nPatternRound));
  CTestLayer searched;
  const int nRound = searched.Round(100);
  searched.Line({10000, 0}, {11000, 0}, nRound);
  searched.Line({11000, 0}, {12000, 0}, nRound);
  searched.Line({12000, 0}, {13000, 0}, nRound);
  // A value other than 0 is set beforehand, so that the check at the end shows the search leaves 0
  // behind and not merely an untouched field.
  searched.Logic()->SetUserValue(7);
  ITrackfold* pService = CreateITrackfold();
  std::vector<POINT> positions;
  EXPECT_EQ(pService->ConvertGroupsWithCallback(nullptr, pattern.Layer(), &features, searched.Layer(), 500, 50,
                                                CountGroup, &positions, 100, TRUE),
            1);
  ASSERT_EQ(positions.size(), 1U);
  EXPECT_EQ(positions[0].x, 10500);
  EXPECT_EQ(positions[0].y, 50);
  EXPECT_EQ(searched.Logic()->GetUserValue(), 0);
  pService->Release();
}

// Pins of one aperture share their candidates; each copy still needs every pin of its own
// aperture in place, and every pad serves one copy only.
TEST(PatternTest, PadsOfTwoAperturesFormCopiesPinByPin) {
  CTestLayer pattern;
  const int nRound = pattern.Round(500);
  const int nSquare = pattern.Square(500);
  CPtrArray pins;
  pins.Add(pattern.Pad({0, 0}, nRound));
  pins.Add(pattern.Pad({1000, 0}, nSquare));
  pins.Add(pattern.Pad({2000, 0}, nRound));
  CTestLayer searched;
  const int nSearchedRound = searched.Round(500);
  const int nSearchedSquare = searched.Square(500);
  for (const LONG x : {10000, 30000}) {
    searched.Pad({x, 0}, nSearchedRound);
    searched.Pad({x + 1000, 0}, nSearchedSquare);
    searched.Pad({x + 2000, 0}, nSearchedRound);
  }
  // These three pads stand at the right distances, but the middle one is round where the pattern
  // needs a square, so they must not count as a copy.
  for (const LONG x : {20000, 21000, 22000}) searched.Pad({x, 0}, nSearchedRound);
  struct Found {
    std::vector<POINT> positions;
    std::vector<int> dcodes;
  } found;
  const auto collect = [](CPtrArray* pGroup, POINT* pPos, int, void* pUserData) {
    auto* pFound = static_cast<Found*>(pUserData);
    pFound->positions.push_back(*pPos);
    for (INT_PTR i = 0; i < pGroup->GetSize(); ++i)
      pFound->dcodes.push_back(static_cast<IPad*>(pGroup->GetAt(i))->GetDCode());
  };
  CQvRef<ITrackfold> service(CreateITrackfold());
  // With the reference point at (0, 0), the centre of the first pin, each reported position is the
  // centre of the copy's first pad.
  EXPECT_EQ(service->ConvertGroupsWithCallback(nullptr, pattern.Layer(), &pins, searched.Layer(), 0, 0, collect, &found,
                                               100, TRUE),
            2);
  ASSERT_EQ(found.positions.size(), 2U);
  EXPECT_EQ(found.positions[0].x, 10000);
  EXPECT_EQ(found.positions[1].x, 30000);
  // The pads of a group arrive in the order of the pattern's pins. The numbers compared are those
  // of the searched layer, which has its own aperture table.
  const std::vector<int> want = {nSearchedRound, nSearchedSquare, nSearchedRound,
                                 nSearchedRound, nSearchedSquare, nSearchedRound};
  EXPECT_EQ(found.dcodes, want);
}

// A board side of round and square pads, crowded so that copies overlap and pads lie within the
// tolerance of more than one place: rows of round pads 1000 apart, every fourth pad square, every
// seventh moved by 60, and one pad flagged deleted.
void AddCrowdedPads(const CTestLayer& layer) {
  const int nRound = layer.Round(500);
  const int nSquare = layer.Square(500);
  // Twelve pads to a row make eight rows. The shift of 60 is less than the 100 passed to the
  // searches, so moved pads can still match. Pad 30, the deleted one, is a round pad at (6000,
  // 2000).
  for (int k = 0; k < 96; ++k) {
    const LONG nShift = k % 7 == 0 ? 60 : 0;
    IPad* pPad = layer.Pad({(k % 12) * 1000 + nShift, (k / 12) * 1000}, k % 4 == 3 ? nSquare : nRound);
    if (k == 30) pPad->SetDeleted(TRUE);
  }
}

// Pairs are used because they can be compared with ==, so that whole lists can be checked at once;
// POINT has no such operator.
struct Groups {
  std::vector<std::pair<LONG, LONG>> positions;
  std::vector<std::pair<LONG, LONG>> members;
};

// Deleting the members changes the layer while it is being searched, and what a later pattern
// finds depends on the groups taken before it. Two layers therefore stay comparable only if the
// same patterns are run on them in the same order.
void CollectGroup(CPtrArray* pGroup, POINT* pPos, int, void* pUserData) {
  auto* pGroups = static_cast<Groups*>(pUserData);
  pGroups->positions.emplace_back(pPos->x, pPos->y);
  for (INT_PTR i = 0; i < pGroup->GetSize(); ++i) {
    POINT c;
    static_cast<IPad*>(pGroup->GetAt(i))->GetCenter(&c);
    pGroups->members.emplace_back(c.x, c.y);
    // As the component study does: the pads of a group take part in no later search.
    static_cast<IPad*>(pGroup->GetAt(i))->SetDeleted(TRUE);
  }
}

// One service searches a layer for one pattern after another, each group hiding its pads; it must
// find the groups that a matcher reading the layer afresh for every pattern finds, in order.
TEST(PatternTest, AServiceKeepsTheLayersPadsAndSeesThePadsHiddenSince) {
  CTestLayer pattern;
  const int nRound = pattern.Round(500);
  const int nSquare = pattern.Square(500);
  const std::vector<std::vector<std::pair<POINT, int>>> patterns = {
      {{{0, 0}, nRound}, {{1000, 0}, nRound}, {{2000, 0}, nSquare}},
      {{{0, 0}, nRound}, {{0, 1000}, nRound}, {{4000, 1000}, nRound}},
      {{{0, 0}, nRound}, {{1000, 0}, nRound}},
      {{{0, 0}, nSquare}},
      {{{0, 0}, nRound}},
  };
  std::vector<CPtrArray> pads(patterns.size());
  for (size_t n = 0; n < patterns.size(); ++n) {
    for (const auto& [at, nDCode] : patterns[n]) pads[n].Add(pattern.Pad(at, nDCode));
  }
  // Each search hides the pads it finds, so the two sides need layers of their own with equal
  // contents. On a shared layer the second search would miss the pads taken by the first.
  CTestLayer fresh;
  AddCrowdedPads(fresh);
  CTestLayer kept;
  AddCrowdedPads(kept);
  CQvRef<ITrackfold> service(CreateITrackfold());
  int nGroups = 0;
  for (size_t n = 0; n < patterns.size(); ++n) {
    SCOPED_TRACE(n);
    Groups want;
    // The matcher is made and bound anew for each pattern, while the service above lives through
    // all of them. Any pads the service remembers must therefore not hide the deletions made since
    // its last search.
    CGroupMatcher matcher(100, TRUE);
    matcher.Bind(fresh.Layer());
    const int nWant = matcher.Search(pads[n], pattern.DCodes(), {5, 7}, [&want](CPtrArray* pGroup, POINT* pPos, int) {
      CollectGroup(pGroup, pPos, 0, &want);
    });
    Groups got;
    EXPECT_EQ(service->ConvertGroupsWithCallback(nullptr, pattern.Layer(), &pads[n], kept.Layer(), 5, 7, CollectGroup,
                                                 &got, 100, TRUE),
              nWant);
    nGroups += nWant;
    EXPECT_EQ(got.positions, want.positions);
    EXPECT_EQ(got.members, want.members);
  }
  // Two searches that find nothing would also agree; this makes sure that groups were really
  // compared.
  EXPECT_GT(nGroups, 30);
}

// The line matches at a shift of (5000, 5000) although its ends are given in reverse order, so the
// pad belongs at (5000, 7000). The group is not found without the pad, nor when a pad of 100
// stands there instead of one of 500.
TEST(PatternTest, ContainsFeatureGroup) {
  CTestLayer layer;
  const int nRound = layer.Round(100);
  const int nWide = layer.Round(500);
  CPtrArray pattern;
  pattern.Add(layer.Line({0, 0}, {1000, 0}, nRound));
  pattern.Add(layer.Pad({0, 2000}, nWide));
  CPtrArray features;
  features.Add(layer.Line({6000, 5000}, {5000, 5000}, nRound));
  // The copy is taken before the wrong pad is added to features, so withPad holds only the right
  // one.
  CPtrArray withPad = features;
  withPad.Add(layer.Pad({5000, 7000}, nWide));
  ITrackfold* pService = CreateITrackfold();
  EXPECT_FALSE(pService->ContainsFeatureGroup(&pattern, &features, layer.DCodes(), 100, TRUE));
  EXPECT_TRUE(pService->ContainsFeatureGroup(&pattern, &withPad, layer.DCodes(), 100, TRUE));
  features.Add(layer.Pad({5000, 7000}, nRound));
  EXPECT_FALSE(pService->ContainsFeatureGroup(&pattern, &features, layer.DCodes(), 100, TRUE));
  pService->Release();
}

// The first two lines cross at (10000, 0). The third touches neither, yet it lies within the box
// around them, so it can only be told apart by the missing contact. It must leave the selection
// and lose its selected flag.
TEST(PatternTest, DiscontinuousLineIsDropped) {
  CTestLayer layer;
  const int nRound = layer.Round(200);
  CPtrArray selection;
  selection.Add(layer.Line({0, 0}, {20000, 0}, nRound));
  selection.Add(layer.Line({10000, -5000}, {10000, 5000}, nRound));
  IFeature* pFar = layer.Line({0, 4000}, {1000, 4000}, nRound);
  selection.Add(pFar);
  for (INT_PTR i = 0; i < selection.GetSize(); ++i) static_cast<IFeature*>(selection[i])->SetSelected(TRUE);
  RemoveDiscontinuous(GetICreateGraphicObj(), &selection, layer.DCodes(), nullptr, nullptr);
  EXPECT_EQ(selection.GetSize(), 2);
  EXPECT_FALSE(pFar->IsSelected());
  for (INT_PTR i = 0; i < selection.GetSize(); ++i) EXPECT_NE(selection[i], pFar);
}

// The second outline has no inner lines. If the two crossed lines are removed, the pattern is the
// four sides and both outlines match; if they stay, all six lines are needed and only the
// selection itself matches. The selection array is changed too, down to 4 entries.
TEST(PatternTest, InnerLinesAreLeftOutOfThePattern) {
  for (BOOL bRemoveInner : {TRUE, FALSE}) {
    CTestLayer layer;
    CPtrArray selection = AddOutline(layer, {0, 0});
    const int nRound = layer.Round(100);
    selection.Add(layer.Line({-500, 0}, {500, 0}, nRound));
    selection.Add(layer.Line({0, -500}, {0, 500}, nRound));
    AddOutline(layer, {20000, 0});
    const int nDCode = layer.DCodes()->AddRect(4000, 2000, 0, -1, 0);
    EXPECT_EQ(ConvertSelectionPattern(GetICreateGraphicObj(), layer.Layer(), &selection, {0, 0}, nDCode, nullptr, 100,
                                      bRemoveInner),
              bRemoveInner ? 2 : 1);
    EXPECT_EQ(selection.GetSize(), bRemoveInner ? 4 : 6);
  }
}

}  // namespace
