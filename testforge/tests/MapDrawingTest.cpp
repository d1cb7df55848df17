// The pin-map drawing: which named layers a drawing makes and what goes into them (region grid,
// step texts, labels by section, step units, fixture holes), and damaged map data drawn or
// skipped in one pass.
#include <boardkeep/IColorLine.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>

#include <climits>

#include "PinMapBoard.h"

namespace {

using pmtest::Count;
using pmtest::Features;
using pmtest::Named;
using pmtest::Names;
using Lines = std::vector<std::string>;

class MapDrawing : public ::testing::Test {
protected:
  MapDrawing() {
    m_module.SetFactory(GetICreateGraphicObj());
    m_module.m_assistTypes.SetSize(2);
    m_module.m_assistTypes[0] = 1;
    m_module.m_assistTypes[1] = 1;
  }
  ~MapDrawing() override { pmtest::ReleaseLayers(m_layers); }

  void Build(ILayer* pSource, BOOL bMisc = FALSE, BOOL bMirrorLabels = FALSE) {
    pmtest::ReleaseLayers(m_layers);
    CString sTitle = "JOB1";
    m_module.BuildMapLayers(m_board.m_root.Get(), pSource, nullptr, &m_layers, bMisc, nullptr, sTitle, bMirrorLabels);
  }
  Lines Layer(const char* pszName) {
    IPhysicLayer* pLayer = Named(m_layers, pszName);
    return pLayer != nullptr ? Features(pLayer) : Lines{"<missing>"};
  }
  void Grid(int nc, int nr, BYTE bForward, BYTE bDigits) {
    ICT_PARA* pPara = m_board.m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, 120000, 10000};
    pPara->nRegionCountX = nc;
    pPara->nRegionCountY = nr;
    pPara->bLeftToRight = bForward;
    pPara->bDigitsAcross = bDigits;
    pPara->nFrameTextSize = 5000;
  }
  IUnit* AddUnit(POINT offset, bool bTurn90) {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    const int nTurn = 0;
    if (bTurn90) pUnit->Apply({0, 0}, &nTurn, 1, {0, 0});
    pUnit->Apply(offset, nullptr, 0, {0, 0});
    m_board.m_root->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }

  pmtest::CPinMapBoard m_board;
  pmtest::CFreshOutputMap m_module;
  CPtrArray m_layers;
};

TEST_F(MapDrawing, EmptyMapsStillMakeTheirFixedLayersInOrder) {
  const Lines fixed = {"2_misc_text", "3_misc_line", "3_remark", "4_line", "5_double_line"};
  Build(m_board.m_pTop);
  Lines side = {"1_region"};
  side.insert(side.end(), fixed.begin(), fixed.end());
  EXPECT_EQ(Names(m_layers), side);
  Build(m_board.m_pMisc, TRUE);
  EXPECT_EQ(Names(m_layers), fixed);
}

// Column labels of a 12-column grid: digits then letters, from the left or from the right; each
// is written above and below the grid.
TEST_F(MapDrawing, GridColumnsAreLabelledByOrderAndKind) {
  struct Case {
    BYTE bForward;
    BYTE bDigits;
    const char* pszLabels;
  };
  const Case cases[] = {{1, 1, "123456789ABC"}, {0, 1, "CBA987654321"}, {1, 0, "ABCDEFGHIJKL"}};
  for (const Case& c : cases) {
    Grid(12, 1, c.bForward, c.bDigits);
    Build(m_board.m_pTop);
    const Lines f = Layer("1_region");
    // 13 + 2 grid lines, the frame's 4, then the texts.
    ASSERT_EQ(Count(f, "L"), 19);
    std::string labels;
    for (size_t i = 19; i < 19 + 24; i += 2) {
      EXPECT_EQ(f[i], f[i + 1]);
      labels += f[i].substr(2, 1);
    }
    EXPECT_EQ(labels, c.pszLabels) << int(c.bForward) << int(c.bDigits);
  }
}

TEST_F(MapDrawing, GridWithoutColumnsOrRowsDrawsNothingNotEvenItsFrame) {
  for (const auto& [nc, nr] : {std::pair{0, 3}, std::pair{3, 0}}) {
    Grid(nc, nr, 1, 1);
    Build(m_board.m_pTop);
    EXPECT_EQ(Layer("1_region"), Lines{});
  }
}

TEST_F(MapDrawing, LabelsGoToTheLayerOfTheirColourSection) {
  m_board.Nail(m_board.m_pTop, {0, 0}, 250);
  m_board.Nail(m_board.m_pTop, {20000, 0}, 2100);
  m_module.SetTextSections({TRUE, 100, {}});
  Build(m_board.m_pTop);
  EXPECT_EQ(Layer("6_text_3"), Lines{"T 250 0 0"});
  EXPECT_EQ(Layer("6_text_1"), Lines{"T 2100 0 0"});
  // Every section of length 0: no table to look in, so the labels stay in the first section.
  m_module.SetTextSections({TRUE, 0, {}});
  Build(m_board.m_pTop);
  EXPECT_EQ(Layer("6_text_1"), (Lines{"T 250 0 0", "T 2100 0 0"}));
  EXPECT_EQ(m_module.LabelSection(250), 0);
  // Lengths 2 and 3 laid end to end: index 249 is 249 mod 5 = 4, in the second section.
  m_module.SetTextSections({TRUE, 0, {0, 0, 1, 1, 1}});
  EXPECT_EQ(m_module.LabelSection(250), 1);
  EXPECT_EQ(m_module.LabelSection(-1), 0);
}

TEST_F(MapDrawing, PointWithoutNumberOrTextGetsASymbolButNoLabel) {
  m_board.Nail(m_board.m_pTop, {0, 0}, -1);
  Build(m_board.m_pTop);
  EXPECT_EQ(Count(Layer("5_probe1_1"), "A"), 1);
  EXPECT_EQ(Named(m_layers, "6_text"), nullptr);
}

TEST_F(MapDrawing, LabelsFitTheWidenedTipAndMirrorWhenAsked) {
  m_board.Nail(m_board.m_pTop, {0, 0}, 7);
  Build(m_board.m_pTop, FALSE, TRUE);
  EXPECT_EQ(Layer("6_text"), Lines{"T 7 0 1"});
  CQvRef<IPhysicLayer> single(GetICreateGraphicObj()->CreatePhysicLayer());
  CString sTitle;
  m_module.BuildMapLayers(m_board.m_root.Get(), m_board.m_pTop, single.Get(), nullptr, FALSE, nullptr, sTitle, FALSE);
  const Lines f = Features(single.Get());
  EXPECT_EQ(Count(f, "T 7 0 0"), 1);
  EXPECT_EQ(Count(f, "A 0,0 500 0 360"), 1);
}

TEST_F(MapDrawing, StepUnitsRepeatNailsWithOffsetNumbersAndTurnedLabels) {
  m_board.Nail(m_board.m_pTop, {0, 0}, 3, TRUE);
  m_board.Nail(m_board.m_pTop, {5000, 0}, 4, FALSE);
  AddUnit({100000, 0}, true);
  IUnit* pFixed = AddUnit({200000, 0}, false);
  pFixed->SetStartNail(101);
  Build(m_board.m_pTop);
  int counts[7] = {};
  m_board.m_root->GetNumberCounts(counts);
  // The board's two labels, then the turned unit's (vertical, numbers offset by the count),
  // then the unit whose first nail is 101.
  Lines expected = {"T 3 0 0", "T 4 0 0"};
  expected.push_back("T " + std::to_string(3 + counts[0]) + " 90 0");
  expected.push_back("T 103 0 0");
  EXPECT_EQ(Layer("6_text"), expected);
  // Only the nail in the unit is repeated: 2 + 2 symbols.
  EXPECT_EQ(Count(Layer("5_probe1_1"), "A"), 4);
}

TEST_F(MapDrawing, MiscMapsSayBottomAndGetNoHolesOrUnits) {
  IText* pText = GetICreateGraphicObj()->CreateText();
  const POINT at = {0, 0};
  pText->Set("<SIDE> <PN>", &at, 1000, 100, 0, 0, 0, 0, 0);
  m_board.Map(m_board.m_pMisc)->AddStepText(pText);
  m_board.FreePoint(m_board.m_pMisc, {0, 0}, 5, 0, 2000);
  m_board.FixtureProbe(m_board.m_pMisc, PROBE_KIND_GUIDE, pmtest::kGuideType, {9000, 9000});
  AddUnit({100000, 0}, false);
  Build(m_board.m_pMisc, TRUE);
  EXPECT_EQ(Layer("2_misc_text"), Lines{"T BOTTOM JOB1 0 0"});
  EXPECT_EQ(Names(m_layers),
            (Lines{"2_misc_text", "3_misc_line", "3_remark", "4_line", "5_double_line", "5_unprobed", "6_text"}));
  EXPECT_EQ(Layer("6_text"), Lines{"T 5 0 0"});
}

TEST_F(MapDrawing, FixtureHolesFollowTheGuideAndAssistantChoices) {
  m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_GUIDE, pmtest::kGuideType, {0, 0});
  m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_ASSIST, pmtest::kSupportType, {10000, 0});
  m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_ASSIST, pmtest::kJoinedType, {20000, 0});
  m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_ASSIST, -1, {30000, 0});
  Build(m_board.m_pTop);
  EXPECT_EQ(Count(Layer("5_probe3_1"), "L"), 4);
  EXPECT_EQ(Named(m_layers, "5_probe4_1"), nullptr);
  m_module.m_bOutputSupport = TRUE;
  m_module.m_bOutputGuide = FALSE;
  Build(m_board.m_pTop);
  EXPECT_EQ(Named(m_layers, "5_probe3_1"), nullptr);
  EXPECT_EQ(Count(Layer("5_probe4_1"), "L"), 4);
  EXPECT_EQ(Named(m_layers, "5_probe4_2"), nullptr);
  m_module.m_assistTypes[0] = 0;
  Build(m_board.m_pTop);
  EXPECT_EQ(Named(m_layers, "5_probe4_1"), nullptr);
}

TEST_F(MapDrawing, NailKindsSwitchedOffLeaveOutPointsAndLinesButNotTheRest) {
  IMapPt* pA = m_board.Nail(m_board.m_pTop, {0, 0}, 1);
  IMapPt* pB = m_board.Nail(m_board.m_pTop, {10000, 0}, 2);
  m_board.Line(m_board.m_pTop, pA, pB);
  m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_GUIDE, pmtest::kGuideType, {0, 20000});
  Build(m_board.m_pTop);
  EXPECT_EQ(Layer("4_line"), Lines{"L 0,0 10000,0"});
  m_module.m_bMapPtNormal = FALSE;
  Build(m_board.m_pTop);
  EXPECT_EQ(Layer("4_line"), Lines{});
  EXPECT_EQ(Named(m_layers, "5_probe1_1"), nullptr);
  EXPECT_EQ(Count(Layer("5_probe3_1"), "L"), 4);
}

// A remark of three entries in two columns: cells along the writing direction, rows against
// it, each with its nail's symbol and its text of 0.8 of the cell height.
TEST_F(MapDrawing, RemarksLayTheirEntriesOutByTheirAngle) {
  IMapPt* pNail = m_board.Nail(m_board.m_pTop, {0, 0}, 1);
  for (const int nAngle : {0, 90}) {
    IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
    pRemark->Init({0, 0}, 3000, 100, 0, 2, 10000);
    pRemark->SetAngle(nAngle);
    for (int i = 0; i < 3; ++i) pRemark->AddEntry(pNail, i + 1);
    m_board.Map(m_board.m_pTop)->AddRemark(pRemark);
    POINT cell;
    pRemark->GetMaxSymbolSize(&cell);
    ASSERT_EQ(cell.y, 2000);
    Build(m_board.m_pTop);
    pRemark->SetDeleted(TRUE);
    IPhysicLayer* pLayer = Named(m_layers, "3_remark");
    ASSERT_NE(pLayer, nullptr);
    std::vector<std::string> texts;
    for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
      for (int i = 0; i < pLayer->GetLogicLayer(k)->GetTextCount(); ++i) {
        TEXT_ATTR attr;
        pLayer->GetLogicLayer(k)->GetText(i)->GetAttr(&attr);
        texts.push_back(std::to_string(attr.x) + "," + std::to_string(attr.y) + " h" + std::to_string(attr.nHeight) +
                        " a" + std::to_string(attr.nAngle));
      }
    }
    const Lines f = Features(pLayer);
    if (nAngle == 0) {
      EXPECT_EQ(texts, (Lines{"2100,0 h1600 a0", "12100,0 h1600 a0", "2100,-3000 h1600 a0"}));
      EXPECT_EQ(Count(f, "A 1000,-1000 500"), 1);
      EXPECT_EQ(Count(f, "A 11000,-1000 500"), 1);
    } else {
      EXPECT_EQ(texts, (Lines{"0,2100 h1600 a90", "0,12100 h1600 a90", "3000,2100 h1600 a90"}));
      EXPECT_EQ(Count(f, "A 1000,1000 500"), 1);
      EXPECT_EQ(Count(f, "A 4000,1000 500"), 1);
    }
  }
}

// A job whose map data was damaged: every part is drawn or skipped in one pass, a line for each
// of the leader's 100,000 vertices, asking for a few hundred bytes a vertex where a copy of the
// leader for each vertex would ask for millions.
TEST_F(MapDrawing, DamagedMapDataIsDrawnOrSkippedInOnePass) {
  Grid(INT_MAX, INT_MAX, 1, 1);
  m_board.m_root->GetIctPara()->nFrameTextSize = INT_MAX;
  IMapPt* pInverted = m_board.Nail(m_board.m_pTop, {0, 0}, 1);
  const RECT inverted = {9000, 1000, 3000, -1000};
  pInverted->SetTipRect(&inverted);
  IMapPt* pLeader = m_board.Nail(m_board.m_pTop, {INT_MAX - 10000, 0}, 2);
  pLeader->SetFlag53(1);
  for (int i = 0; i < 100000; ++i) pLeader->InsertVertex(i + 1, {i, -i});
  IProbe* pFar = m_board.FixtureProbe(m_board.m_pTop, PROBE_KIND_SMD, 1000000000, {5000, 5000});
  IMapPt* pFarPoint = GetICreateGraphicObj()->CreateMapPt();
  pFarPoint->SetTarget(pFar, {5000, 5000}, 0);
  pFarPoint->SetNumber(3);
  m_board.Map(m_board.m_pTop)->AddMapPt(pFarPoint);
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  pRemark->Init({0, 0}, 1000, 100, 0, 0, 5000);
  pRemark->AddEntry(pInverted, 1);
  m_board.Map(m_board.m_pTop)->AddRemark(pRemark);
  vx::test::BeginAllocationWatch();
  Build(m_board.m_pTop);
  vx::test::EndAllocationWatch();
  EXPECT_LT(vx::test::WatchedBytes(), 2000ull * 100000);
  EXPECT_EQ(Layer("1_region"), Lines{});
  EXPECT_EQ(Layer("3_remark"), Lines{});
  EXPECT_EQ(Count(Layer("6_text"), "L"), 100001);
  EXPECT_EQ(Count(Layer("6_text"), "T"), 1);
  EXPECT_EQ(Layer("5_probe1_1000000001"), Lines{"A 5000,5000 500 0 360"});
  // A grid as wide as the coordinates go, with a frame band as wide again: held at the ends.
  Grid(3, 2, 1, 1);
  m_board.m_root->GetIctPara()->rcMapRegion = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  m_board.m_root->GetIctPara()->nFrameTextSize = INT_MAX;
  Build(m_board.m_pTop);
  const Lines region = Layer("1_region");
  EXPECT_EQ(Count(region, "L"), 4 + 3 + 4);
  EXPECT_EQ(region.front(), "L -2147483648,-2147483648 -2147483648,2147483647");
}

}  // namespace
