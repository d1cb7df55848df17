// The model at the ends of the coordinate range: a probe list's extent, a map legend's and a mill
// depth legend's rectangles and the map points of a probe's sub-holes are, at each side and corner
// of the range, what they are at the centre, moved and held in the range; a map point follows its
// pad from one end of the range to the other; a layer mark there is drawn as at the centre. The
// program is built to stop at the first signed overflow of the code it runs.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IMillZBrushRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <common/GrowRect.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "DrawBoard.h"
#include "DrawCanvas.h"
#include "RangeEnds.h"
#include "SubHoleProbeType.h"
#include "model/ModuleObjects.h"
#include "model/settings/ProbeDB.h"

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

/// The centre, then each side and corner of the range: a design whose points reach nReach past
/// its origin there lies one unit inside the range, and what those points carry (a probe's size,
/// a legend's text) passes its end.
std::vector<POINT> Origins(LONG nReach) {
  std::vector<POINT> origins = {{0, 0}};
  for (const POINT& o : tftest::RangeEndOrigins(nReach, 0)) origins.push_back(o);
  return origins;
}

std::array<LONG, 4> Sides(const RECT& rc) {
  return {rc.left, rc.top, rc.right, rc.bottom};
}

/// The centre's rectangle moved to the origin o, each side held in the range.
std::array<LONG, 4> MovedAndHeld(RECT rc, POINT o) {
  SatOffsetRect(rc, o.x, o.y);
  return Sides(rc);
}

POINT At(POINT o, LONG x, LONG y) {
  return MovedPoint(o, x, y);
}

/// An ICT graphic layer with its logic layer.
CQvRef<IIctPhysicLayer> NewLayer() {
  CQvRef<IIctPhysicLayer> layer(dynamic_cast<IIctPhysicLayer*>(GetICreateGraphicObj()->CreatePhysicLayer()));
  layer->AddLogicLayer();
  return layer;
}

/// The probe database of the model holds a probe type 2,000 wide.
class RangeEndsModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "SMD";
    entry.nSize = 2000;
    m_db.SetProbeType(PROBE_KIND_SMD, 0, &entry);
    CModuleObjects::SetProbeDB(&m_db);
  }
  void TearDown() override { CModuleObjects::SetProbeDB(nullptr); }

  CProbeDB m_db;
};

/// The rectangles of the design at origin o: two probes 10,000 apart, a map legend of three
/// entries and a mill depth legend, each legend turned by nAngle.
std::vector<std::array<LONG, 4>> Extents(POINT o, int nAngle, CProbeDB* pDatabase) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  std::vector<std::array<LONG, 4>> extents;
  const CQvRef<IIctPhysicLayer> layer = NewLayer();
  IProbeList* pProbes = layer->GetProbeList();
  pProbes->CreateProbe(PROBE_KIND_SMD, 0, At(o, 0, 0));
  pProbes->CreateProbe(PROBE_KIND_SMD, 0, At(o, 10000, 0));
  RECT rc = {};
  EXPECT_TRUE(pProbes->CalcRect(&rc, pDatabase, FALSE));
  extents.push_back(Sides(rc));

  const CQvRef<IMapPtRemark> legend(pFactory->CreateMapPtRemark());
  legend->Init(o, 2000, 500, 0, 2, 0);
  const CQvRef<IMapPt> sample(pFactory->CreateMapPt());
  for (int nCount : {4, 40, 400}) legend->AddEntry(sample.Get(), nCount);
  legend->SetAngle(nAngle);
  extents.push_back(Sides(*legend->GetRect(&rc, nullptr)));

  const CQvRef<IMillZBrushRemark> depths(pFactory->CreateMillZBrushRemark());
  depths->SetPosition(o);
  depths->SetAngle(nAngle);
  extents.push_back(Sides(*depths->GetRect(&rc, nullptr)));
  return extents;
}

TEST_F(RangeEndsModelTest, ExtentsAtTheEndsAreTheCentresMovedAndHeld) {
  for (int nAngle : {0, 90, 180, 270}) {
    const std::vector<std::array<LONG, 4>> centred = Extents({0, 0}, nAngle, &m_db);
    for (const POINT& o : Origins(10000)) {
      SCOPED_TRACE("angle " + std::to_string(nAngle) + " at " + tftest::OriginText(o));
      const std::vector<std::array<LONG, 4>> moved = Extents(o, nAngle, &m_db);
      ASSERT_EQ(moved.size(), centred.size());
      for (size_t i = 0; i < moved.size(); ++i) {
        const auto& c = centred[i];
        EXPECT_EQ(moved[i], MovedAndHeld(RECT{c[0], c[1], c[2], c[3]}, o)) << i;
      }
    }
  }
}

/// The positions of the map points of an assistant probe at o whose three sub-holes lie 1,000
/// to each side of it and 500 above.
std::vector<std::pair<LONG, LONG>> SubHolePoints(POINT o, CProbeDB* pDatabase) {
  bktest::SetSubHoleProbeType(pDatabase);
  const CQvRef<IIctPhysicLayer> layer = NewLayer();
  layer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, o);
  IMapManager* pMap = layer->GetMapManager();
  // The first check adds the points, the second keeps them on their probe.
  std::vector<std::pair<LONG, LONG>> positions;
  for (int nCheck = 0; nCheck < 2; ++nCheck) {
    EXPECT_TRUE(pMap->CheckTargets(layer.Get(), FALSE, nullptr, 1, 0));
    positions.clear();
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      POINT pt;
      pMap->GetMapPt(i)->GetPosition(&pt);
      positions.emplace_back(pt.x, pt.y);
    }
  }
  return positions;
}

TEST_F(RangeEndsModelTest, SubHolePointsAtTheEndsAreTheCentresMovedAndHeld) {
  const std::vector<std::pair<LONG, LONG>> centred = SubHolePoints({0, 0}, &m_db);
  ASSERT_EQ(centred.size(), 3u);
  for (const POINT& o : Origins(0)) {
    SCOPED_TRACE(tftest::OriginText(o));
    std::vector<std::pair<LONG, LONG>> expected;
    for (const auto& [x, y] : centred) {
      const POINT pt = MovedPoint(o, x, y);
      expected.emplace_back(pt.x, pt.y);
    }
    EXPECT_EQ(SubHolePoints(o, &m_db), expected);
  }
}

// A pad moved from near one end of the range to near the other takes its map point's bend and
// tip along: the step is longer than a coordinate holds.
TEST_F(RangeEndsModelTest, AMapPointFollowsItsPadFromOneEndToTheOther) {
  constexpr LONG kNear = 30000;
  const struct {
    POINT from;
    POINT to;
  } moves[] = {{{kMin + kNear, kMin + kNear}, {kMax - kNear, kMax - kNear}},
               {{kMax - kNear, kMax - kNear}, {kMin + kNear, kMin + kNear}},
               {{kMax - kNear, 0}, {kMin + kNear, 0}}};
  // The bend and the tip, from the pad.
  auto bend = [](POINT pad) { return MovedPoint(pad, -10000, 10000); };
  auto tip = [](POINT pad) { return RectAround(MovedPoint(pad, -20000, 20000), 3000, 1000); };
  for (const auto& m : moves) {
    SCOPED_TRACE(tftest::OriginText(m.from) + " to " + tftest::OriginText(m.to));
    const CQvRef<IIctPhysicLayer> layer = NewLayer();
    IPad* pPad = layer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(m.from, layer->GetDCodeManager()->AddCircle(500, -1, 0));
    IMapManager* pMap = layer->GetMapManager();
    ASSERT_TRUE(pMap->RebuildMapPts(layer.Get(), FALSE));
    ASSERT_EQ(pMap->GetMapPtCount(), 1);
    IMapPt* pPt = pMap->GetMapPt(0);
    const RECT rcTip = tip(m.from);
    pPt->SetTipRect(&rcTip);
    pPt->InsertVertex(1, bend(m.from));

    pPad->SetCenter(m.to);
    ASSERT_TRUE(pMap->RebuildMapPts(layer.Get(), FALSE));
    ASSERT_EQ(pMap->GetMapPtCount(), 1);
    ASSERT_EQ(pPt->GetVertexCount(), 3);
    POINT pt;
    pPt->GetVertex(&pt, 1);
    EXPECT_EQ(std::make_pair(pt.x, pt.y), std::make_pair(bend(m.to).x, bend(m.to).y));
    RECT rc;
    EXPECT_EQ(Sides(*pPt->GetTipRect(&rc)), Sides(tip(m.to)));
  }
}

// The view of a mark at an end stops at the end, so the mark is drawn off the view's centre: as
// the mark at the centre is drawn by a view holding it at the same place.
TEST_F(RangeEndsModelTest, ALayerMarkAtAnEndIsDrawnAsAtTheCentre) {
  const CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  // The mark at `mark`, drawn by a view of 64 x 64 pixels at 1,000 units a pixel round `centre`;
  // the board point at the view's centre as it was shown.
  auto picture = [&](POINT mark, POINT centre, POINT* pShown) {
    const CQvRef<bktest::CDrawBoard> board(new bktest::CDrawBoard);
    IPhysicLayer* pLayer = board->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
    pLayer->AddMark(mark);
    const CQvRef<IZoom> zoom(bktest::MakeZoom(64, 64, 0.001));
    zoom->SetZoom(&centre, 0.001);
    *pShown = {32, 32};
    zoom->DPtoLP(pShown);
    bktest::CDrawCanvas canvas(64, 64);
    draw->DrawLayer(canvas.DC(), zoom.Get(), pLayer);
    return canvas.Mask({{0, '.'}, {0xFFFFFF, 'x'}});
  };
  for (const POINT& o : Origins(0)) {
    SCOPED_TRACE(tftest::OriginText(o));
    POINT shown;
    const std::string sAtEnd = picture(o, o, &shown);
    EXPECT_NE(sAtEnd.find('x'), std::string::npos);
    POINT centred;
    EXPECT_EQ(sAtEnd, picture({0, 0}, POINT{shown.x - o.x, shown.y - o.y}, &centred));
  }
}

/// a + b, made when the program runs and kept.
void Add(int a, int b) {
  volatile int x = a;
  volatile int y = b;
  volatile int nSum = x + y;
  static_cast<void>(nSum);
}

// The program's own guard: a sum past the range's end stops it, naming the line.
TEST(RangeEndsModelDeathTest, ASignedOverflowStopsTheProgram) {
  EXPECT_DEATH(Add(kMax, 1), "signed integer overflow");
}

}  // namespace
