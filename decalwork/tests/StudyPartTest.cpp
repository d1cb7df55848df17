// Tests of making components from pads: the four-row order rule, pins on at most two layers,
// names only when they pair up, the same-pattern search in one undo step with the pins of
// existing components left alone, and the outline record of a study.
#include <IUndo.h>
#include <boardkeep/IDecalTable.h>
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudiedPartMaker.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "StudyBoard.h"
#include "study/FourRowRule.h"
#include "study/HiddenFeatures.h"

using namespace decaltest;

namespace {

// Components are made from pads at several levels: the rule behind a four-row order, a single
// component from parallel arrays, a study that also finds repeats of the pattern, and the outline
// stored for it. A small board and host stand in for the application, and the tests inspect pins,
// undo records and the decal table afterwards. Pads, numbers, names and layers correspond by
// index, so a skipped pad must not shift the others. The maker keeps the last studied component in
// static state, which a test that made one clears before its board goes away.
struct FourRowCase {
  int order[8];
  bool bFits;
  // Two rows for each half of the order, in the sequence they are met: 2, 0, 3, 1 starts in row 1
  // and gives 1, 0.
  int rows[4];
  // Mode 0 alternates between the two rows, 1 walks both in the same direction and 2 walks the
  // second one backwards. Mode 3 takes one side of all four rows and then the other; the second
  // half then has no mode of its own and stays at -1.
  int modes[2];
  // 1 when the walk begins at a left end, 0 when it begins at a right end: 7, 5, 6, 4 takes the
  // right ends of rows 3 and 2 first and gives 0.
  int ascending[2];
};

TEST(FourRowRuleTest, OrdersBecomeRowPairsOrTheCustomForm) {
  // In the fifth order 0, 1, 2, 3 walks rows 0 and 1 left to right, which is mode 1, while 4, 5,
  // 7, 6 turns back in row 3, which is mode 2. The last order is refused because end 9 would
  // belong to a row 4, and the rows stop at 3.
  const FourRowCase cases[] = {
      {{0, 4, 1, 5, 2, 6, 3, 7}, true, {0, 2, 1, 3}, {0, 0}, {1, 1}},  // preset 3
      {{4, 6, 5, 7, 0, 2, 1, 3}, true, {2, 3, 0, 1}, {0, 0}, {1, 1}},  // preset 0
      {{2, 0, 3, 1, 7, 5, 6, 4}, true, {1, 0, 3, 2}, {0, 0}, {1, 0}},  // preset 5
      {{0, 2, 4, 6, 1, 3, 5, 7}, true, {0, 1, 2, 3}, {3, -1}, {1, -1}},
      {{0, 1, 2, 3, 4, 5, 7, 6}, true, {0, 1, 2, 3}, {1, 2}, {1, 1}},
      {{0, 1, 2, 4, 3, 5, 6, 7}, false, {}, {}, {}},  // a walked row followed by two rows
      {{0, 1, 2, 3, 4, 6, 7, 5}, false, {}, {}, {}},  // second half fits no pair
      {{1, 3, 5, 7, 3, 5, 7, 9}, false, {}, {}, {}},  // an end beyond the four rows
  };
  for (const FourRowCase& c : cases) {
    CustomPackageSetting setting;
    // The -1 is planted to show whether the second pair was written: it must survive a refusal,
    // and also mode 3, which sets the first pair alone.
    setting.m_nPairMode[1] = -1;
    setting.m_bPairAscending[1] = -1;
    EXPECT_EQ(DeriveFourRowRule(c.order, &setting) != FALSE, c.bFits) << c.order[0] << c.order[1] << c.order[2];
    if (!c.bFits) {
      EXPECT_EQ(setting.m_nPairMode[1], -1) << "a refused order leaves the setting alone";
      continue;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(setting.m_nRowPair[i], c.rows[i]);
    for (int h = 0; h < 2; ++h) {
      EXPECT_EQ(setting.m_nPairMode[h], c.modes[h]);
      EXPECT_EQ(setting.m_bPairAscending[h], c.ascending[h]);
    }
  }
}

TEST(FourRowRuleTest, PresetsFitAndACustomOrderNeedsEightEnds) {
  for (int nPreset = 0; nPreset < 6; ++nPreset) {
    CustomPackageSetting setting;
    setting.m_nFourRowPreset = nPreset;
    EXPECT_TRUE(ApplyFourRowOrder(&setting)) << nPreset;
  }
  CustomPackageSetting setting;
  setting.m_nFourRowPreset = 6;
  EXPECT_TRUE(ApplyFourRowOrder(&setting)) << "the order 0..7 walks rows 0, 1, then 2, 3";
  // Swapping positions 3 and 4 yields 0, 1, 2, 4, 3, 5, 6, 7, one of the orders refused above: row
  // 0 is walked and then 2 and 4 come from different rows.
  setting.m_arrOrder.SetAt(3, 4);
  setting.m_arrOrder.SetAt(4, 3);
  EXPECT_FALSE(ApplyFourRowOrder(&setting));
  // With seven ends left the order cannot be read at all, whatever the values are.
  setting.m_arrOrder.RemoveAt(7);
  int order[8];
  EXPECT_FALSE(FourRowOrder(setting, order));
}

TEST(AddPartTest, ThirdLayerPadsAreSkippedAndNamesGoOnlyWhereAPinWasMade) {
  CStudyBoard board;
  IPhysicLayer* pInner = board.AddCopper(LAYER_TYPE_SIGNAL, "Inner");
  CPtrArray pads = board.Pads(board.m_pTop, {{0, 0}});
  pads.Append(board.Pads(pInner, {{1000, 0}}));
  pads.Append(board.Pads(board.m_pBottom, {{2000, 0}}));
  pads.Append(board.Pads(board.m_pTop, {{3000, 0}}));
  CPtrArray layers;
  // Entry i is the layer of pad i. Top and inner use up the two layers a component may have, so
  // the bottom pad is refused, while the fourth pad, on top again, is accepted.
  for (IPhysicLayer* p : {board.m_pTop, pInner, board.m_pBottom, board.m_pTop}) layers.Add(p);
  CArray<int, int> numbers;
  CStringArray names;
  for (int i = 0; i < 4; ++i) {
    numbers.Add(10 + i);
    CString s;
    s.Format("P%d", i);
    names.Add(s);
  }
  CStudyHost host(board);
  IPart* pPart = IPartTool::AddPart(board.Parts(), &pads, &numbers, &names, &layers, nullptr, &host);
  ASSERT_NE(pPart, nullptr);
  ASSERT_EQ(pPart->GetPinCount(), 3);
  EXPECT_EQ(pPart->FindPin(static_cast<IFeature*>(pads.GetAt(2))), -1) << "the third layer met is refused";
  const int nPin = pPart->FindPin(static_cast<IFeature*>(pads.GetAt(3)));
  int nNumber = 0;
  CString sName;
  ASSERT_GE(nPin, 0);
  pPart->GetPin(nPin, &nNumber);
  // Number 12 and name P2 go unused along with the refused pad. Pad 3 keeps 13 and P3, which shows
  // that the values are taken by pad index and not by pin index.
  EXPECT_EQ(nNumber, 13);
  EXPECT_EQ(*pPart->GetPinName(&sName, nPin), "P3");
  EXPECT_EQ(pPart->GetKind(), 0);
  EXPECT_TRUE(pPart->GetName(&sName)->IsEmpty());

  numbers.SetSize(3);
  EXPECT_EQ(IPartTool::AddPart(board.Parts(), &pads, &numbers, nullptr, &layers, nullptr, &host), nullptr)
      << "fewer numbers than pads make nothing";
}

TEST(StudiedPartMakerTest, MakesTheComponentAndRemembersIt) {
  CStudyBoard board;
  CStudyHost host(board);
  CPtrArray pads = board.Pads(board.m_pTop, Soic8());
  CArray<int, int> numbers;
  for (int i = 1; i <= 8; ++i) numbers.Add(i);
  CStringArray names;
  names.Add("A");  // one name for eight pads: not given
  StudiedPartMaker maker;
  // The result is the number of components made. The search for repeats is switched off here, so
  // it can be at most 1.
  EXPECT_EQ(maker.MakePart(board.Parts(), &pads, &numbers, &names, nullptr, board.m_pTop, "u7", 37, PACKAGE_SOIC, 4,
                           POINT{100, -50}, &host, FALSE),
            1);
  IPart* pPart = StudiedPartMaker::GetLastStudiedPart();
  ASSERT_NE(pPart, nullptr);
  CString s;
  EXPECT_EQ(*pPart->GetName(&s), "U7");
  EXPECT_EQ(pPart->GetAngle(), 37);
  EXPECT_EQ(pPart->GetKind(), PACKAGE_SOIC);
  EXPECT_EQ(pPart->GetDecal(), 4);
  POINT pt;
  pPart->GetCenter(&pt);
  EXPECT_EQ(pt.x, 100);
  EXPECT_EQ(pt.y, -50);
  EXPECT_EQ(*pPart->GetPinName(&s, 0), "1") << "no name given: the number stands for it";
  ASSERT_EQ(host.m_undo.m_records.size(), 1U);
  host.m_undo.m_records[0]->GetDescription(s);
  EXPECT_EQ(s, "Study component--1");
  EXPECT_TRUE(host.m_view.m_bModified);
  // The remembered pointer is static and would outlive the board that owns the component.
  StudiedPartMaker::ForgetLastStudiedPart();
  EXPECT_EQ(StudiedPartMaker::GetLastStudiedPart(), nullptr);
}

TEST(StudiedPartMakerTest, PadsOnThreeLayersMakeNothing) {
  CStudyBoard board;
  CStudyHost host(board);
  IPhysicLayer* pInner = board.AddCopper(LAYER_TYPE_SIGNAL, "Inner");
  CPtrArray pads = board.Pads(board.m_pTop, {{0, 0}});
  pads.Append(board.Pads(pInner, {{1000, 0}}));
  pads.Append(board.Pads(board.m_pBottom, {{2000, 0}}));
  CPtrArray layers;
  for (IPhysicLayer* p : {board.m_pTop, pInner, board.m_pBottom}) layers.Add(p);
  CArray<int, int> numbers;
  for (int i = 1; i <= 3; ++i) numbers.Add(i);
  StudiedPartMaker maker;
  EXPECT_EQ(maker.MakePart(board.Parts(), &pads, &numbers, nullptr, &layers, nullptr, "X", 0, PACKAGE_CUSTOM, -1,
                           POINT{0, 0}, &host, TRUE),
            0);
  // The layers are refused before anything is recorded, so there is neither a component nor an
  // empty undo step.
  EXPECT_TRUE(board.LiveParts().empty());
  EXPECT_TRUE(host.m_undo.m_records.empty());

  // Just the layer entry changes, not the pad: the list now reads top, top, bottom, which is
  // within the limit of two.
  layers.SetAt(1, board.m_pTop);
  EXPECT_EQ(maker.MakePart(board.Parts(), &pads, &numbers, nullptr, &layers, nullptr, "X", 0, PACKAGE_CUSTOM, -1,
                           POINT{0, 0}, &host, TRUE),
            1)
      << "top and bottom together make one component, and no search";
  EXPECT_EQ(board.LiveParts()[0]->GetPinCount(), 3);
}

TEST(StudiedPartMakerTest, SamePatternStudiesEveryFreeRepeatInOneUndoStep) {
  CStudyBoard board;
  CStudyHost host(board);
  // The four points have no symmetry, so a repeat matches in one rotation and the angle found is
  // unambiguous.
  const Centres quad = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 3000}};
  CPtrArray pads = board.Pads(board.m_pTop, quad);
  board.Pads(board.m_pTop, Moved(quad, {20000, 0}));
  board.Pads(board.m_pTop, Moved(Turned90(quad), {0, 20000}));
  IPart* pTaken = board.Part("R9", board.m_pTop, board.Pads(board.m_pTop, Moved(quad, {40000, 0})));
  CArray<int, int> numbers;
  for (int i = 1; i <= 4; ++i) numbers.Add(i);
  StudiedPartMaker maker;
  const int nMade = maker.MakePart(board.Parts(), &pads, &numbers, nullptr, nullptr, board.m_pTop, "U1", 0,
                                   PACKAGE_CUSTOM, 2, POINT{1000, 1500}, &host, TRUE);
  // The studied pads, the shifted copy and the turned copy make three. The copy at 40000 already
  // belongs to R9 and is passed over.
  EXPECT_EQ(nMade, 3);
  ASSERT_EQ(board.LiveParts().size(), 4U);
  IPart* pTurned = board.LiveParts()[3];
  EXPECT_EQ(pTurned->GetAngle(), 90);
  EXPECT_EQ(pTurned->GetDecal(), 2);
  POINT pt;
  pTurned->GetCenter(&pt);
  // The given centre (1000, 1500) turned by 90 degrees is (-1500, 1000), and the copy's shift of
  // (0, 20000) brings it to (-1500, 21000).
  EXPECT_EQ(pt.x, -1500);
  EXPECT_EQ(pt.y, 21000);
  // The search hides the pins of existing components by marking them deleted, so a mark left
  // behind would make real pins vanish.
  for (int i = 0; i < pTaken->GetPinCount(); ++i) EXPECT_FALSE(pTaken->GetPin(i, nullptr)->IsDeleted());
  for (IPart* pPart : board.LiveParts()) {
    for (int i = 0; i < pPart->GetPinCount(); ++i) EXPECT_FALSE(pPart->GetPin(i, nullptr)->IsDeleted());
  }

  ASSERT_EQ(host.m_undo.m_records.size(), 1U);
  // Making the components has already updated the window; the counter is zeroed so that it shows
  // the undo alone.
  host.m_partWnd.m_nUpdates = 0;
  host.m_undo.m_records[0]->Undo(&host);
  EXPECT_EQ(board.LiveParts().size(), 1U) << "one undo takes all three";
  EXPECT_EQ(host.m_partWnd.m_nUpdates, 1);
  StudiedPartMaker::ForgetLastStudiedPart();
}

TEST(HiddenFeaturesTest, HiddenPinsComeBackWhenTheSearchThrows) {
  CStudyBoard board;
  IPart* pPart = board.Part("U1", board.m_pTop, board.Pads(board.m_pTop, Soic8()));
  // This pin was deleted before the hiding began. It must not be counted, hence 7 of 8, nor
  // brought back when the others are.
  pPart->GetPin(3, nullptr)->SetDeleted(TRUE);
  try {
    CHiddenFeatures hidden;
    hidden.HidePins(board.Parts());
    EXPECT_EQ(hidden.GetCount(), 7U);
    // Nothing restores the pins explicitly: leaving the block by the exception destroys the hider,
    // and that has to be enough.
    throw std::runtime_error("search failed");
  } catch (const std::runtime_error&) {
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pPart->GetPin(i, nullptr)->IsDeleted() != FALSE, i == 3) << i;
}

TEST(PrepareStudyOutlineTest, NewOutlineIsUniqueUnturnedAndSeenFromTheTop) {
  CStudyBoard board;
  CStudyHost host(board);
  IDecalTable* pDecals = board.Root()->GetDecalTable();
  // The name is taken beforehand, so the new outline has to add a suffix and becomes SOIC_1_2_2.
  pDecals->AddDecal("SOIC_1_2");
  CPtrArray pads = board.Pads(board.m_pBottom, {{10000, 5000}, {10000, 7000}});
  CPtrArray layers;
  layers.Add(board.m_pBottom);
  layers.Add(board.m_pBottom);
  POINT shift = {0, 0};
  const int nDecal = PrepareStudyOutline(TRUE, "SOIC_1_2", pDecals, "", nullptr, 90, &pads, &layers, POINT{10000, 6000},
                                         &host, &shift);
  ASSERT_GE(nDecal, 1);
  CString sName;
  pDecals->GetDecalName(nDecal, &sName);
  EXPECT_EQ(sName, "SOIC_1_2_2");
  DECAL_SHAPES shapes;
  ASSERT_TRUE(pDecals->GetDecalShapes(nDecal, &shapes));
  ASSERT_NE(shapes.pLayers[2], nullptr);
  EXPECT_EQ(shapes.pLayers[0], nullptr);
  ILogicLayer* pLogic = shapes.pLayers[2]->GetLogicLayer(0);
  ASSERT_EQ(pLogic->GetPadCount(), 2);
  // (0, -1000) mirrored stays, then turned back by 90 degrees: (-1000, 0).
  POINT pt;
  pLogic->GetPad(0)->GetCenter(&pt);
  EXPECT_EQ(pt.x, -1000);
  EXPECT_EQ(pt.y, 0);

  TEMPLATE_PLACEMENT at0, at90;
  at90.nAngle = 90;
  at90.ptOrigin = {7, 8};
  CPtrArray placements;
  placements.Add(&at0);
  placements.Add(&at90);
  // With FALSE an existing outline is reused: soic_1_2 finds entry 0 despite its case. Of the two
  // placements the one at the requested 90 degrees is chosen, and its origin (7, 8) becomes the
  // shift.
  EXPECT_EQ(
      PrepareStudyOutline(FALSE, "", pDecals, "soic_1_2", &placements, 90, &pads, &layers, POINT{0, 0}, &host, &shift),
      0);
  EXPECT_EQ(shift.x, 7);
  EXPECT_EQ(shift.y, 8);
}

}  // namespace
