// The edit operations: turning, mirroring and moving pads, lines, arcs, surfaces, texts, drill
// features, test pads, panel entries and their layers, and copying layer content with its apertures or tools.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>

#include <gtest/gtest.h>
#include <common/QvRef.h>

#include <limits>
#include <memory>
#include <vector>

namespace {


// Creates a new edit object on every call, so chained calls such as Edit()->RotatePad() share no
// object between them. The returned temporary lives until the end of the full statement, which is
// long enough for one chained call; a test that wants one object for several calls has to keep the
// reference.
CQvRef<IGraphicEdit> Edit() { return CQvRef<IGraphicEdit>(GetICreateGraphicObj()->CreateGraphicEdit()); }

// The pivot of nearly all turns and mirrors here. About it, a turn of +90 takes (x, y) to (-y, x),
// one of -90 to (y, -x), and a mirror in x negates x alone, so expected points can be worked out
// by hand.
const POINT ORIGIN = {0, 0};

TEST(GraphicEditTest, ArcAnglesTurnAndMirror) {
  // fAngle counts only in the rows that turn, bX and bY only in those that mirror. A turn adds to
  // the start and wraps into one circle: 300 + 90 gives 30, and 300 - 350 gives 310, with the
  // sweep unchanged. A mirror in x gives 180 - start (30 to 150), one in y gives 360 - start (30
  // to 330), and both negate the sweep. Mirroring on both axes negates it twice, which leaves 210
  // and +90.
  struct Case {
    float fStart, fSweep, fAngle;
    bool bMirror, bX, bY;
    float fWantStart, fWantSweep;
  } cases[] = {
      {300, 45, 90, false, false, false, 30, 45},
      {300, 45, -350, false, false, false, 310, 45},
      {30, 90, 0, true, true, false, 150, -90},
      {30, 90, 0, true, true, true, 210, 90},
      {30, 90, 0, true, false, true, 330, -90},
  };
  for (const Case& c : cases) {
    CQvRef<IArc> pArc(GetICreateGraphicObj()->CreateArc());
    pArc->Set(POINT{100, 0}, 50, c.fStart, c.fSweep, 10);
    if (c.bMirror) {
      Edit()->MirrorArc(pArc.Get(), nullptr, c.bX, c.bY, &ORIGIN);
    } else {
      Edit()->RotateArc(pArc.Get(), nullptr, c.fAngle, &ORIGIN);
    }
    EXPECT_FLOAT_EQ(pArc->GetStartAngle(), c.fWantStart) << c.fStart << " " << c.fAngle;
    EXPECT_FLOAT_EQ(pArc->GetSweepAngle(), c.fWantSweep);
    EXPECT_EQ(pArc->GetRadius(), 50);
  }
  // The loop above checks angles and radius only. This arc has a centre off both axes, so a
  // swapped or wrongly signed coordinate shows: (100, 20) has to become (-20, 100).
  CQvRef<IArc> pArc(GetICreateGraphicObj()->CreateArc());
  pArc->Set(POINT{100, 20}, 50, 0, 90, 10);
  Edit()->RotateArc(pArc.Get(), nullptr, 90, &ORIGIN);
  POINT pt;
  // GetCenter fills pt as well as returning a pointer, so the check of pt.y depends on this line
  // having run first.
  EXPECT_EQ(pArc->GetCenter(&pt)->x, -20);
  EXPECT_EQ(pt.y, 100);
}

TEST(GraphicEditTest, PadPartsTurnWithThePadAndRectanglesSwapOnQuarterTurns) {
  // Three quarter turns, with -90 and 270 naming the same one in two ways, and 45 degrees as the
  // case where the sides must not swap.
  for (float fAngle : {90.0f, 45.0f, -90.0f, 270.0f}) {
    CQvRef<IPad> pPad(GetICreateGraphicObj()->CreatePad());
    pPad->SetCenterAndDCode(POINT{1000, 0}, 10);
    const POINT ptTest = {1010, 0};
    pPad->SetTestPoint(&ptTest);
    const RECT rcAccess = {950, -20, 1050, 20};  // 100 x 40 about the centre
    pPad->SetAccessRect(&rcAccess);
    const POINT ptHole = {1000, 5};
    // The hole is 30 by 60 and sits 5 off the pad's centre; unequal sides are needed to see a
    // swap.
    pPad->SetHole(&ptHole, 30, 60);
    Edit()->RotatePad(pPad.Get(), nullptr, fAngle, &ORIGIN);

    // The exact float comparison holds because the loop takes its value from the same literal.
    const bool bQuarter = fAngle != 45.0f;
    RECT rc;
    ASSERT_TRUE(pPad->GetAccessRect(&rc));
    // The access rectangle stays parallel to the axes. A quarter turn exchanges its sides, 100 x
    // 40 to 40 x 100, while at 45 degrees it keeps its size and only moves with the pad.
    EXPECT_EQ(rc.right - rc.left, bQuarter ? 40 : 100) << fAngle;
    EXPECT_EQ(rc.bottom - rc.top, bQuarter ? 100 : 40) << fAngle;
    int cx = 0;
    int cy = 0;
    POINT pt;
    ASSERT_TRUE(pPad->GetHole(&pt, &cx, &cy));
    EXPECT_EQ(cx, bQuarter ? 60 : 30);
    POINT ptCenter;
    pPad->GetCenter(&ptCenter);
    // Holds at 45 degrees too, where the exact position of the turned centre is not a whole
    // number: the rectangle has to stay centred on whatever centre the pad ended up with.
    EXPECT_EQ((rc.left + rc.right) / 2, ptCenter.x);
    ASSERT_TRUE(pPad->GetTestPoint(&pt));
    // Exact positions are checked for this angle alone: the centre goes from (1000, 0) to (0,
    // 1000) and the test point from (1010, 0) to (0, 1010), still 10 units further out.
    if (fAngle == 90.0f) {
      EXPECT_EQ(ptCenter.x, 0);
      EXPECT_EQ(ptCenter.y, 1000);
      EXPECT_EQ(pt.x, 0);
      EXPECT_EQ(pt.y, 1010);
    }
  }
}

// A mirror about a far centre or of an extreme coordinate lands at the end of the range.
TEST(GraphicEditTest, MirrorAndTurnOfExtremeCoordinatesHoldTheRange) {
  // The range has one more negative value than positive ones, so -nMin does not fit in a LONG.
  // That makes nMin the hardest input for a mirror or a half turn.
  const LONG nMin = std::numeric_limits<LONG>::min();
  const LONG nMax = std::numeric_limits<LONG>::max();
  // A mirror computes 2 * about - x. For -5 about 10 that is 20 + 5 = 25. For nMin about 0 it is
  // one more than nMax, so the result is held at nMax. For 2000000000 about itself the result fits
  // but the doubled centre does not, so the doubling cannot be done in 32 bits.
  const struct { LONG x; LONG about; LONG want; } cases[] = {
      {nMin, 0, nMax}, {nMin, nMax, nMax}, {nMax, nMin, nMin}, {2000000000, 2000000000, 2000000000}, {-5, 10, 25}};
  for (const auto& c : cases) {
    CQvRef<IPad> pPad(GetICreateGraphicObj()->CreatePad());
    pPad->SetCenterAndDCode(POINT{c.x, 0}, 10);
    const RECT rcAccess = {c.x, -20, c.x, 20};
    pPad->SetAccessRect(&rcAccess);
    const POINT ptAbout = {c.about, 0};
    Edit()->MirrorPad(pPad.Get(), nullptr, true, false, &ptAbout);
    POINT pt;
    pPad->GetCenter(&pt);
    EXPECT_EQ(pt.x, c.want) << c.x << " about " << c.about;
  }
  // A half turn negates both coordinates. nMin has no positive counterpart and is held at nMax,
  // while nMax becomes -nMax exactly, one above the lower limit.
  CQvRef<IPad> pPad(GetICreateGraphicObj()->CreatePad());
  pPad->SetCenterAndDCode(POINT{nMin, nMax}, 10);
  const RECT rcAccess = {nMin, nMax - 10, nMin + 10, nMax};
  pPad->SetAccessRect(&rcAccess);
  Edit()->RotatePad(pPad.Get(), nullptr, 180.0f, &ORIGIN);
  POINT pt;
  pPad->GetCenter(&pt);
  EXPECT_EQ(pt.x, nMax);
  EXPECT_EQ(pt.y, -nMax);
  RECT rc;
  ASSERT_TRUE(pPad->GetAccessRect(&rc));
  // The half turn exchanges the left and right edges, so they must be put back in order even when
  // one of them was held at the limit.
  EXPECT_LE(rc.left, rc.right);

  CQvRef<IText> pText(GetICreateGraphicObj()->CreateText());
  const POINT ptAt = {nMin, nMax};
  pText->Set("AB", &ptAt, 100, 10, 0, 0, 0, 0, 0);
  // Both parts of the move point out of the range from where the text already stands, so the text
  // must stay at the limits instead of wrapping to the far side.
  const POINT move = {-65280, 65280};
  Edit()->MoveText(pText.Get(), &move);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  EXPECT_EQ(attr.x, nMin);
  EXPECT_EQ(attr.y, nMax);
}

// A wide colour line at the ends of the range keeps a rectangle that holds it, not a wrapped one.
TEST(GraphicEditTest, ColorLineRectOfExtremeCoordinatesHoldsTheRange) {
  const LONG nMin = std::numeric_limits<LONG>::min();
  const LONG nMax = std::numeric_limits<LONG>::max();
  CQvRef<IColorLine> pLine(GetICreateGraphicObj()->CreateColorLine());
  // The ends lie only 5 units inside the range, at opposite corners, so widening the rectangle for
  // the line's width would pass the limits on all four sides.
  pLine->Set(POINT{nMin + 5, nMax - 5}, POINT{nMax - 5, nMin + 5}, 100, 0);
  RECT rc;
  pLine->GetRect(&rc, nullptr);
  EXPECT_EQ(rc.left, nMin);
  EXPECT_EQ(rc.top, nMin);
  EXPECT_EQ(rc.right, nMax);
  EXPECT_EQ(rc.bottom, nMax);
}

TEST(GraphicEditTest, PadApertureFollowsTheTable) {
  CQvRef<IPhysicLayer> pLayer(GetICreateGraphicObj()->CreatePhysicLayer());
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  const int nRect = pTable->AddRect(100, 40, 0, -1, 0);
  CQvRef<IPad> pPad(GetICreateGraphicObj()->CreatePad());
  pPad->SetCenterAndDCode(POINT{10, 10}, nRect);
  // With the aperture table at hand, the turn leaves the pad on an aperture of 40 x 100. The test
  // looks up the size through the pad's current number, since that number need not be nRect any
  // more.
  Edit()->RotatePad(pPad.Get(), pTable, 90, &ORIGIN);
  LONG nWidth = 0;
  LONG nHeight = 0;
  ASSERT_TRUE(pTable->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 40);
  EXPECT_EQ(nHeight, 100);
  const int nBefore = pPad->GetDCode();
  // No table is passed here, so there is nowhere to look up or add an aperture, and the pad must
  // keep the number it has after the turn.
  Edit()->MirrorPad(pPad.Get(), nullptr, true, false, &ORIGIN);
  EXPECT_EQ(pPad->GetDCode(), nBefore);
  POINT pt;
  EXPECT_EQ(pPad->GetCenter(&pt)->x, 10);  // (10, 10) turned to (-10, 10), then mirrored in x
  EXPECT_EQ(pt.y, 10);
}

TEST(GraphicEditTest, LayerOperationsSkipDeletedFeatures) {
  CQvRef<IPhysicLayer> pLayer(GetICreateGraphicObj()->CreatePhysicLayer());
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  // The tests use aperture number -1 where only coordinates matter and no table entry is wanted.
  pLogic->AddPad()->SetCenterAndDCode(POINT{100, 200}, -1);
  IPad* pDeleted = pLogic->AddPad();
  pDeleted->SetCenterAndDCode(POINT{5, 5}, -1);
  pDeleted->SetDeleted(TRUE);
  pLogic->AddLine()->Set(POINT{0, 0}, POINT{10, 0}, -1);
  const POINT ptOffset = {1, 2};
  CQvRef<IGraphicEdit> pEdit = Edit();
  // The pad runs (100, 200) -> (101, 202) -> (-101, 202) -> (101, -202), and the line's end (10,
  // 0) -> (11, 2) -> (-11, 2) -> (11, -2). The mirror and the half turn cancel in x, so x shows
  // the move and y the half turn.
  pEdit->MoveLayer(pLayer.Get(), &ptOffset);
  pEdit->MirrorLayer(pLayer.Get(), true, false, &ORIGIN);
  pEdit->RotateLayer(pLayer.Get(), 180, &ORIGIN);
  POINT pt;
  EXPECT_EQ(pLogic->GetPad(0)->GetCenter(&pt)->x, 101);
  EXPECT_EQ(pt.y, -202);
  // The raw pointer still reaches the deleted pad, which has kept its first position; taking part
  // in the move alone would have made this 6.
  EXPECT_EQ(pDeleted->GetCenter(&pt)->x, 5);
  EXPECT_EQ(pLogic->GetLine(0)->GetEnd(&pt)->x, 11);
  EXPECT_EQ(pt.y, -2);
}

TEST(GraphicEditTest, CopyLayerContentCarriesAperturesAndPolarity) {
  CQvRef<IPhysicLayer> pSource(GetICreateGraphicObj()->CreatePhysicLayer());
  IDCodeManager* pFromTable = pSource->GetDCodeManager();
  const int nRound = pFromTable->AddCircle(70, 20, 0);
  ILogicLayer* pDark = pSource->AddLogicLayer();
  pDark->SetPolarity(1);
  pDark->AddPad()->SetCenterAndDCode(POINT{1, 1}, nRound);
  pDark->AddPad()->SetCenterAndDCode(POINT{2, 2}, 33);  // not defined in the source
  pDark->AddPad()->SetCenterAndDCode(POINT{3, 3}, 5);   // below the first aperture number
  IPad* pSelected = pDark->AddPad();
  pSelected->SetCenterAndDCode(POINT{4, 4}, -1);
  pSelected->SetSelected(TRUE);
  pDark->AddPad()->SetDeleted(TRUE);
  pSource->AddLogicLayer()->SetPolarity(0);

  CQvRef<IPhysicLayer> pDest(GetICreateGraphicObj()->CreatePhysicLayer());
  IDCodeManager* pToTable = pDest->GetDCodeManager();
  // Gives the destination a table that differs from the source's, so the checks below look up
  // copied pads by size in this table and do not compare aperture numbers.
  pToTable->AddCircle(999, 10, 0);
  pDest->AddLogicLayer()->SetPolarity(1);
  ASSERT_TRUE(Edit()->CopyLayerContent(pSource.Get(), pDest.Get()));
  // Two logic layers and not three: the destination's empty layer of polarity 1 does not remain
  // beside the copied one of the same polarity.
  ASSERT_EQ(pDest->GetLogicLayerCount(), 2);
  ILogicLayer* pTo = pDest->GetLogicLayer(0);
  // Five pads were added to the source layer; the deleted one is not copied.
  ASSERT_EQ(pTo->GetPadCount(), 4);
  LONG nWidth = 0;
  ASSERT_TRUE(pToTable->GetDCodeInfo(pTo->GetPad(0)->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 70);
  ASSERT_TRUE(pToTable->GetDCodeInfo(pTo->GetPad(1)->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
  // Aperture 33 has no definition to carry over, so the copied pad gets one of size 500 in the
  // destination and can still be looked up there.
  EXPECT_EQ(nWidth, 500);
  // A number too low to be an aperture becomes 0, whereas -1 on the next pad passes through
  // unchanged.
  EXPECT_EQ(pTo->GetPad(2)->GetDCode(), 0);
  EXPECT_EQ(pTo->GetPad(3)->GetDCode(), -1);
  // The source pad was selected; selection is not part of the copied content.
  EXPECT_EQ(pTo->GetPad(3)->IsSelected(), 0);
  EXPECT_EQ(pDest->GetLogicLayer(1)->GetPolarity(), 0);

  // A missing destination is reported by the return value.
  EXPECT_FALSE(Edit()->CopyLayerContent(pSource.Get(), nullptr));
}

TEST(GraphicEditTest, ExpandUnitsWithoutUnitsCopiesTheLayer) {
  CQvRef<IPhysicLayer> pLayer(GetICreateGraphicObj()->CreatePhysicLayer());
  pLayer->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{7, 7}, -1);
  CQvRef<ILayerList> pList(GetICreateGraphicObj()->CreateLayerList());
  // The list holds no units and there is no opposite layer, so the result is just the source's own
  // content.
  CQvRef<ILayer> pExpanded(Edit()->ExpandUnits(pLayer.Get(), nullptr, pList.Get()));
  ASSERT_NE(pExpanded.Get(), nullptr);
  // This cast relies on a graphic source giving a graphic layer; another kind of result would make
  // the calls below invalid.
  auto* pGraphic = static_cast<IPhysicLayer*>(pExpanded.Get());
  ASSERT_EQ(pGraphic->GetLogicLayerCount(), 1);
  EXPECT_EQ(pGraphic->GetLogicLayer(0)->GetPadCount(), 1);
  // Without a source layer there is nothing to expand, and the result is null even though a list
  // is given.
  EXPECT_EQ(Edit()->ExpandUnits(nullptr, nullptr, pList.Get()), nullptr);
}

// Units mirrored on one axis show the board's other side, so they take the opposite layer;
// units turned over on both axes (a half turn) take the layer itself.
TEST(GraphicEditTest, ExpandUnitsPlacesACopyInEveryLiveUnit) {
  CQvRef<IPhysicLayer> pTop(GetICreateGraphicObj()->CreatePhysicLayer());
  // The pads of the two layers stand at different points, so a position in the result tells which
  // layer it was taken from.
  pTop->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{7, 3}, -1);
  CQvRef<IPhysicLayer> pBottom(GetICreateGraphicObj()->CreatePhysicLayer());
  pBottom->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{20, 5}, -1);
  CQvRef<ILayerList> pList(GetICreateGraphicObj()->CreateLayerList());
  // An array cannot be empty in C++, so this one holds a single unused 0; the units that use it
  // pass a count of 0.
  const int opsNone[] = {0};
  const int opsMirrorX[] = {2};
  const int opsHalfTurn[] = {0, 0};
  // One unit for each case: a plain move, a mirror on one axis with a move, a half turn in place,
  // and a deleted unit whose far offset would stand out if it were expanded.
  struct {
    POINT ptMove;
    const int* pOps;
    int nOps;
    bool bDeleted;
  } units[] = {{{1000, 0}, opsNone, 0, false},
               {{0, 500}, opsMirrorX, 1, false},
               {{0, 0}, opsHalfTurn, 2, false},
               {{9999, 0}, opsNone, 0, true}};
  for (const auto& u : units) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->Apply(u.ptMove, u.pOps, u.nOps, POINT{0, 0});
    pUnit->SetDeleted(u.bDeleted);
    pList->AddUnit(pUnit);
  }
  // The expected points below assume that the second unit is mirrored on exactly one axis. If it
  // were not, it would take the top layer and the comparison would mean nothing, so the test stops
  // here.
  ASSERT_TRUE(pList->GetUnit(1)->GetMirrorX() != pList->GetUnit(1)->GetMirrorY());
  CQvRef<ILayer> pExpanded(Edit()->ExpandUnits(pTop.Get(), pBottom.Get(), pList.Get()));
  ASSERT_NE(pExpanded.Get(), nullptr);
  auto* pGraphic = static_cast<IPhysicLayer*>(pExpanded.Get());
  // Gathers the pads by logic layer and then by pad. The comparison below is by index, so it also
  // fixes the order of the result: the source's own content first, then the units as listed.
  std::vector<POINT> centers;
  for (int i = 0; i < pGraphic->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pGraphic->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      POINT pt;
      centers.push_back(*pLogic->GetPad(j)->GetCenter(&pt));
    }
  }
  // The source's own pad and one from each of the three live units.
  ASSERT_EQ(centers.size(), 4u);
  // Entry 0 is the source pad and is left untransformed; entry i belongs to unit i - 1. Entry 2
  // starts from the bottom layer's pad because its unit is mirrored on one axis.
  POINT ptWant[4] = {{7, 3}, {7, 3}, {20, 5}, {7, 3}};
  for (int i = 1; i < 4; ++i) pList->GetUnit(i - 1)->TransformPoint(&ptWant[i]);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(centers[i].x, ptWant[i].x) << i;
    EXPECT_EQ(centers[i].y, ptWant[i].y) << i;
  }
  // The expected points come from the unit's own transform, so an error shared with ExpandUnits
  // would go unnoticed. This fixed number, 7 + 1000, does not depend on it.
  EXPECT_EQ(centers[1].x, 1007);
  // Without the opposite layer, the one-axis unit is left out.
  CQvRef<ILayer> pTopOnly(Edit()->ExpandUnits(pTop.Get(), nullptr, pList.Get()));
  int nPads = 0;
  for (int i = 0; i < static_cast<IPhysicLayer*>(pTopOnly.Get())->GetLogicLayerCount(); ++i) {
    nPads += static_cast<IPhysicLayer*>(pTopOnly.Get())->GetLogicLayer(i)->GetPadCount();
  }
  // The source's own pad, the moved unit and the half-turned unit.
  EXPECT_EQ(nPads, 3);
}

TEST(GraphicEditTest, TextsTurnAndMirrorThroughTheirDirection) {
  // A mirror in x negates the angle and flips the mirror flag: 90 with the flag set becomes 270
  // with it clear. A mirror in y gives 180 - angle and flips the flag as well, so both axes
  // together leave the flag alone and add 180. In the last row the turn counts as 90 for angle and
  // position alike: 300 + 90 wraps to 30, and (100, 20) lands exactly on (-20, 100).
  struct Case {
    int nAngle;
    BYTE byMirror;
    float fTurn;
    bool bX, bY;
    int nWantAngle;
    BYTE byWantMirror;
    POINT ptWant;
  } cases[] = {
      {0, 0, 90, false, false, 90, 0, {-20, 100}},
      {0, 0, 0, true, false, 0, 1, {-100, 20}},
      {0, 0, 0, false, true, 180, 1, {100, -20}},
      {0, 0, 0, true, true, 180, 0, {-100, -20}},
      {90, 1, 0, true, false, 270, 0, {-100, 20}},
      {300, 0, 90.4f, false, false, 30, 0, {-20, 100}},
  };
  for (const Case& c : cases) {
    CQvRef<IText> pText(GetICreateGraphicObj()->CreateText());
    const POINT ptAt = {100, 20};
    pText->Set("AB", &ptAt, 100, 10, c.nAngle, 0, c.byMirror, 0, 0);
    // Rows with a mirror axis set ignore fTurn, so a row tests one operation, not both.
    if (c.bX || c.bY) {
      Edit()->MirrorText(pText.Get(), c.bX, c.bY, &ORIGIN);
    } else {
      Edit()->RotateText(pText.Get(), c.fTurn, &ORIGIN);
    }
    TEXT_ATTR attr;
    pText->GetAttr(&attr);
    EXPECT_EQ(attr.nAngle, c.nWantAngle) << c.nAngle << " " << c.fTurn << c.bX << c.bY;
    EXPECT_EQ(attr.byMirror, c.byWantMirror) << c.nAngle << " " << c.fTurn << c.bX << c.bY;
    EXPECT_EQ(attr.x, c.ptWant.x);
    EXPECT_EQ(attr.y, c.ptWant.y);
  }
  CQvRef<IText> pText(GetICreateGraphicObj()->CreateText());
  const POINT ptAt = {5, 6};
  pText->Set("AB", &ptAt, 100, 10, 0, 0, 0, 0, 0);
  const POINT ptBy = {10, -10};
  // Goes through the general feature call and not MoveText, so it shows that texts are handled
  // there too: (5, 6) plus (10, -10) is (15, -4).
  Edit()->MoveFeature(pText.Get(), &ptBy);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  EXPECT_EQ(attr.x, 15);
  EXPECT_EQ(attr.y, -4);
}

// A drill layer with tools 1 (size 40) and 2 (size 60): a hole, a slot, a drilled arc on tool 2
// and a deleted hole.
CQvRef<IDrlLayer> DrillLayer() {
  CQvRef<IDrlLayer> pLayer(GetICreateGraphicObj()->CreateDrlLayer());
  DRL_TOOL tool;
  tool.nSize = 40;
  pLayer->SetTool(1, tool);
  tool.nSize = 60;
  pLayer->SetTool(2, tool);
  // The order of adding is the order of GetFeature(): 0 is the hole, 1 the slot, 2 the arc and 3
  // the deleted hole. The tests below use these indexes and cast by them, so a new feature belongs
  // at the end.
  pLayer->AddDrlHole()->Set(POINT{100, 0}, 1);
  pLayer->AddDrlSlot()->Set(POINT{0, 0}, POINT{0, 50}, 0, 1);
  pLayer->AddDrlArc()->Set(POINT{10, 10}, 5, 300, 45, 2);
  IDrlHole* pDeleted = pLayer->AddDrlHole();
  // Tool 7 is not defined in this layer.
  pDeleted->Set(POINT{7, 7}, 7);
  pDeleted->SetDeleted(TRUE);
  return pLayer;
}

TEST(GraphicEditTest, DrillLayersMoveTurnAndMirrorTheirLiveFeatures) {
  CQvRef<IDrlLayer> pLayer = DrillLayer();
  const POINT ptBy = {1, 2};
  // The three steps do not commute, so the positions traced below hold for this order only.
  Edit()->MoveLayer(pLayer.Get(), &ptBy);
  Edit()->RotateLayer(pLayer.Get(), 90, &ORIGIN);
  Edit()->MirrorLayer(pLayer.Get(), true, false, &ORIGIN);
  POINT pt;
  pLayer->GetFeature(0)->GetCenter(&pt);  // (101, 2) -> (-2, 101) -> (2, 101)
  EXPECT_EQ(pt.x, 2);
  EXPECT_EQ(pt.y, 101);
  auto* pSlot = static_cast<IDrlSlot*>(pLayer->GetFeature(1));
  EXPECT_EQ(pSlot->GetEnd(&pt)->x, 52);  // (1, 52) -> (-52, 1) -> (52, 1)
  EXPECT_EQ(pt.y, 1);
  auto* pArc = static_cast<IDrlArc*>(pLayer->GetFeature(2));
  EXPECT_FLOAT_EQ(pArc->GetStartAngle(), 150);  // 300 + 90 - 360 = 30, mirrored in x
  EXPECT_FLOAT_EQ(pArc->GetSweepAngle(), -45);
  EXPECT_EQ(pLayer->GetFeature(3)->GetCenter(&pt)->x, 7);  // deleted: untouched
}

TEST(GraphicEditTest, CopyDrillContentCarriesToolsOver) {
  CQvRef<IDrlLayer> pSource = DrillLayer();
  CQvRef<IDrlLayer> pDest(GetICreateGraphicObj()->CreateDrlLayer());
  DRL_TOOL tool;
  tool.nSize = 60;
  pDest->SetTool(1, tool);  // the source's tool 2 is there as 1; its tool 1 must move
  ASSERT_TRUE(Edit()->CopyLayerContent(pSource.Get(), pDest.Get()));
  ASSERT_EQ(pDest->GetFeatureCount(), 3);  // the deleted hole stays behind
  // Number 1 is already taken in the destination by size 60, so the source's tool 1 of size 40
  // gets the next number, 2.
  EXPECT_EQ(pDest->GetFeature(0)->GetTool(), 2);
  EXPECT_EQ(pDest->GetToolSize(2), 40);
  // The slot uses the same source tool as the hole and must land on the same new number, not on a
  // second copy of the tool.
  EXPECT_EQ(pDest->GetFeature(1)->GetTool(), 2);
  // Tools are matched by size: the arc's tool 2 of size 60 finds its equal under number 1.
  EXPECT_EQ(pDest->GetFeature(2)->GetTool(), 1);
  EXPECT_FALSE(pDest->GetFeature(0)->IsSelected());
  // A tool the source does not define comes over as size 500 at its own number.
  pSource->GetFeature(0)->SetTool(9);
  CQvRef<IDrlLayer> pEmpty(GetICreateGraphicObj()->CreateDrlLayer());
  ASSERT_TRUE(Edit()->CopyLayerContent(pSource.Get(), pEmpty.Get()));
  EXPECT_EQ(pEmpty->GetFeature(0)->GetTool(), 9);
  EXPECT_EQ(pEmpty->GetToolSize(9), 500);
  // Nothing in the empty layer is in the way, so tool 1 keeps its number here.
  EXPECT_EQ(pEmpty->GetFeature(1)->GetTool(), 1);
  // A drill layer does not go into a graphic layer.
  CQvRef<ILayer> pGraphic(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC));
  EXPECT_FALSE(Edit()->CopyLayerContent(pSource.Get(), pGraphic.Get()));
  // The refused copy must not leave part of the content behind.
  EXPECT_FALSE(static_cast<IPhysicLayer*>(pGraphic.Get())->HasFeatures());
}

TEST(GraphicEditTest, PanelEntriesTurnByWholeDegreesAndNeverMirror) {
  // The sum loses its fraction, so 10 + 45.9 gives 55. It wraps when it passes a full circle, 300
  // + 90 to 30, but a negative sum stays negative: 0 - 90 is -90, not 270.
  struct Case {
    int nAngle;
    float fTurn;
    int nWant;
  } cases[] = {{300, 90, 30}, {0, -90, -90}, {10, 45.9f, 55}};
  for (const Case& c : cases) {
    CQvRef<IPanelLayer> pLayer(GetICreateGraphicObj()->CreatePanelLayer());
    IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
    pPanel->SetPosition(POINT{100, 0});
    pPanel->SetAngle(c.nAngle);
    pLayer->AddPanel(pPanel);
    Edit()->RotateLayer(pLayer.Get(), c.fTurn, &ORIGIN);
    EXPECT_EQ(pPanel->GetAngle(), c.nWant) << c.nAngle << " " << c.fTurn;
  }
  CQvRef<IPanelLayer> pLayer(GetICreateGraphicObj()->CreatePanelLayer());
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  pPanel->SetPosition(POINT{100, 5});
  pLayer->AddPanel(pPanel);
  // Both axes are given, and still neither the position nor the angle may change. The move below
  // confirms it for y: 5 + 1 = 6.
  Edit()->MirrorLayer(pLayer.Get(), true, true, &ORIGIN);
  POINT pt;
  EXPECT_EQ(pPanel->GetPosition(&pt)->x, 100);
  const POINT ptBy = {-100, 1};
  Edit()->MoveLayer(pLayer.Get(), &ptBy);
  EXPECT_EQ(pPanel->GetPosition(&pt)->x, 0);
  EXPECT_EQ(pt.y, 6);
}

TEST(GraphicEditTest, TestPadsTurnTheirProbingPointOnlyWithAHole) {
  CQvRef<ITestLayer> pLayer(static_cast<ITestLayer*>(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_TEST)));
  ITestPad* pDrilled = pLayer->CreateTestPad();
  pDrilled->SetCenter(POINT{100, 0});
  // This size is what separates the two pads: only a pad with a hole has its test point turned.
  // The sides differ so that the swap from 100 x 40 to 40 x 100 shows.
  pDrilled->SetHoleSize(SIZE{100, 40});
  pDrilled->SetTestPoint(POINT{110, 0});
  ITestPad* pFlat = pLayer->CreateTestPad();
  pFlat->SetCenter(POINT{0, 100});
  pFlat->SetTestPoint(POINT{10, 100});
  ITestProbe* pProbe = pLayer->CreateTestProbe();
  pProbe->SetCenter(POINT{5, 5});
  Edit()->RotateLayer(pLayer.Get(), 90, &ORIGIN);
  POINT pt;
  SIZE size;
  EXPECT_EQ(pDrilled->GetCenter(&pt)->y, 100);
  EXPECT_EQ(pDrilled->GetTestPoint(&pt)->y, 110);  // turned with the pad
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pDrilled->GetHoleSize(&size)->cx, 40);
  EXPECT_EQ(pFlat->GetCenter(&pt)->x, -100);
  // The centre went from (0, 100) to (-100, 0) and the offset (10, 0) was added unturned, giving
  // (-90, 0). A turned offset would have given (-100, 10).
  EXPECT_EQ(pFlat->GetTestPoint(&pt)->x, -90);  // the offset stays as it was
  EXPECT_EQ(pt.y, 0);
  EXPECT_EQ(pProbe->GetCenter(&pt)->x, 5);  // probes do not turn
  const POINT ptBy = {1, 2};
  Edit()->MoveLayer(pLayer.Get(), &ptBy);
  EXPECT_EQ(pDrilled->GetTestPoint(&pt)->y, 112);
  // Probes do follow a move: 5 + 2.
  EXPECT_EQ(pProbe->GetCenter(&pt)->y, 7);
  Edit()->MirrorLayer(pLayer.Get(), true, false, &ORIGIN);
  EXPECT_EQ(pFlat->GetCenter(&pt)->x, 99);
  // The move brought the probe to 6 and the mirror left it there, whereas the flat pad went from
  // -99 to 99.
  EXPECT_EQ(pProbe->GetCenter(&pt)->x, 6);
}

TEST(GraphicEditTest, MillPolysKeepThePenUpPairsOfTheirPaths) {
  // A path point with this value in both coordinates marks a lifted pen and is not a position. It
  // is one above the lowest LONG, so arithmetic would change it without any overflow to give it
  // away.
  constexpr LONG kUp = static_cast<LONG>(0x80000001);
  CQvRef<IMillLayer> pLayer(static_cast<IMillLayer*>(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_MILL)));
  IMillPoly* pPoly = pLayer->AddMillPoly();
  const POINT aOutline[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  pPoly->SetOutline(aOutline, 4, 1, 0);
  const POINT aPath[3] = {{10, 10}, {kUp, kUp}, {20, 20}};
  pPoly->SetPath(aPath, 3);
  const POINT ptBy = {5, -5};
  Edit()->MoveLayer(pLayer.Get(), &ptBy);
  ASSERT_EQ(pPoly->GetPathPointCount(), 3);
  EXPECT_EQ(pPoly->GetPath()[0].x, 15);
  // Moved like an ordinary point, the marker would become kUp + 5 and turn into a far-off
  // coordinate.
  EXPECT_EQ(pPoly->GetPath()[1].x, kUp);
  EXPECT_EQ(pPoly->GetPath()[2].y, 15);
  EXPECT_EQ(pPoly->GetPoints()[2].x, 105);
  Edit()->MirrorLayer(pLayer.Get(), true, false, &ORIGIN);
  // A mirror would negate the marker to the highest LONG, so the pair has to be skipped here too,
  // while its neighbours and the outline do change sign.
  EXPECT_EQ(pPoly->GetPath()[1].y, kUp);
  EXPECT_EQ(pPoly->GetPath()[0].x, -15);
  EXPECT_EQ(pPoly->GetPoints()[1].x, -105);
}

// Uses EXPECT and not ASSERT, so a wrong x does not hide a wrong y. A failure is reported at the
// lines in here, not at the caller's.
void ExpectPoint(const POINT& pt, LONG x, LONG y) {
  EXPECT_EQ(pt.x, x);
  EXPECT_EQ(pt.y, y);
}

void ExpectRect(const RECT& rc, LONG l, LONG t, LONG r, LONG b) {
  EXPECT_EQ(rc.left, l);
  EXPECT_EQ(rc.top, t);
  EXPECT_EQ(rc.right, r);
  EXPECT_EQ(rc.bottom, b);
}

// The wiring map travels with its graphic layer on a move or a turn, but a mirror leaves it be.
// The tip label swaps its sides and orientation only on a turn of +90 or 270, not on -90.
TEST(GraphicEditTest, GraphicLayerCarriesItsWiringMap) {
  CQvRef<IPhysicLayer> pLayer(GetICreateGraphicObj()->CreatePhysicLayer());
  // The cast relies on the layers made by CreatePhysicLayer() also implementing IIctPhysicLayer,
  // through which the map is reached.
  IMapManager* pMap = static_cast<IIctPhysicLayer*>(pLayer.Get())->GetMapManager();
  ASSERT_NE(pMap, nullptr);
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  pPt->SetPosition(POINT{100, 0});
  // The label is 60 x 20, with its long side lying flat to match the horizontal flag set below.
  const RECT rcTip = {200, 10, 260, 30};
  pPt->SetTipRect(&rcTip);
  pPt->SetTipHorizontal(1);
  pPt->InsertVertex(1, POINT{150, 0});
  pMap->AddMapPt(pPt);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{0, 0}, POINT{100, 50}, 5, RGB(255, 0, 0));
  pMap->AddColorLine(pLine);
  POINT pt;
  RECT rc;

  const POINT ptOffset = {10, 5};
  Edit()->MoveLayer(pLayer.Get(), &ptOffset);
  ExpectPoint(*pPt->GetPosition(&pt), 110, 5);
  ExpectPoint(*pPt->GetVertex(&pt, 1), 160, 5);
  ExpectRect(*pPt->GetTipRect(&rc), 210, 15, 270, 35);
  ExpectPoint(*pLine->GetBegin(&pt), 10, 5);
  ExpectPoint(*pLine->GetEnd(&pt), 110, 55);

  Edit()->MirrorLayer(pLayer.Get(), true, true, &ORIGIN);
  ExpectPoint(*pPt->GetPosition(&pt), 110, 5);
  ExpectPoint(*pLine->GetEnd(&pt), 110, 55);

  // Points turn as usual, (110, 5) to (-5, 110). The label is placed by its centre, (240, 25) to
  // (-25, 240), and then laid out with swapped sides as 20 x 60.
  Edit()->RotateLayer(pLayer.Get(), 90, &ORIGIN);
  ExpectPoint(*pPt->GetPosition(&pt), -5, 110);
  ExpectPoint(*pPt->GetVertex(&pt, 1), -5, 160);
  ExpectRect(*pPt->GetTipRect(&rc), -35, 210, -15, 270);
  EXPECT_EQ(pPt->IsTipHorizontal(), 0);
  ExpectPoint(*pLine->GetBegin(&pt), -5, 10);
  ExpectPoint(*pLine->GetEnd(&pt), -55, 110);

  // Points return to where they were before the +90 turn, but the label does not: its centre is
  // back at (240, 25) while it keeps the upright 20 x 60 shape, which gives (230, -5, 250, 55).
  Edit()->RotateLayer(pLayer.Get(), -90, &ORIGIN);
  ExpectPoint(*pPt->GetPosition(&pt), 110, 5);
  ExpectRect(*pPt->GetTipRect(&rc), 230, -5, 250, 55);
  EXPECT_EQ(pPt->IsTipHorizontal(), 0);
  ExpectPoint(*pLine->GetBegin(&pt), 10, 5);
}

}  // namespace
