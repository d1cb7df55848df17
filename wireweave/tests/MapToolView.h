// The board view of the hand-editing map tool tests: the tool fixture's view (1000 board units a
// pixel) with a Top layer as the work layer, test-point nails owned by pads, free nodes and
// lines, the whole board stored for comparisons, and undo and redo through the view.
#pragma once

#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

#include <ArchiveHelpers.h>

#include <utility>
#include <vector>

#include "ToolFixture.h"

namespace wwtest {

class MapToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    sktest::ToolTest::SetUp();
    m_layer = AddGraphicLayer(4000, TRUE);
    m_layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
    IDraw* pDraw = m_pView->GetDraw();
    pDraw->SetMapVisible(TRUE);
    pDraw->SetNailTextVisible(TRUE);
    pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, FALSE, TRUE);
    pDraw->SetProbeTypeVisible(MAP_NUMBER_TEST, TRUE, TRUE);
  }

  IMapManager* Map() { return dynamic_cast<IIctPhysicLayer*>(m_layer.pLayer)->GetMapManager(); }
  IIctGraphicData* Data() { return dynamic_cast<IIctGraphicData*>(m_manager.GetGraphicData()); }

  /// A test point with its pad (of the net) at (x, y), symbol 6000 wide.
  IMapPt* Nail(LONG x, LONG y, int nNumber, int nNet = -1) {
    IPad* pPad = AddPad(m_layer, x, y);
    POINT c = {x, y};
    pPad->SetTestPoint(&c);
    if (nNet >= 0) pPad->SetNet(nNet);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    pPt->SetSymbolSize(6000);
    Map()->AddMapPt(pPt);
    return pPt;
  }
  IMapPt* Free(LONG x, LONG y) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetPosition(POINT{x, y});
    Map()->AddMapPt(pPt);
    return pPt;
  }
  IMapLine* Line(IMapPt* pA, IMapPt* pB) {
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(pA, pB);
    Map()->AddMapLine(pLine);
    return pLine;
  }
  void Chain(const std::vector<IMapPt*>& points) {
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
  }
  static POINT Pos(IMapPt* pPt) {
    POINT pt = {0, 0};
    pPt->GetPosition(&pt);
    return pt;
  }
  /// The chain from its end at pStart, as the points' x positions.
  static std::vector<LONG> ChainFrom(IMapPt* pStart) {
    std::vector<LONG> xs;
    IMapLine* pLine = pStart->GetMapLine(TRUE) != nullptr ? pStart->GetMapLine(TRUE) : pStart->GetMapLine(FALSE);
    IMapPt* pPt = pStart;
    xs.push_back(Pos(pPt).x);
    for (int n = 0; pLine != nullptr && n < 1000; ++n) {
      pPt = pLine->GetOtherEnd(pPt);
      xs.push_back(Pos(pPt).x);
      pLine = pPt->GetOtherMapLine(pLine);
    }
    return xs;
  }
  int LiveLineCount() {
    int n = 0;
    for (int i = 0; i < Map()->GetMapLineCount(); ++i) n += Map()->GetMapLine(i)->IsDeleted() ? 0 : 1;
    return n;
  }
  bktest::Bytes Stored() {
    return bktest::Store([this](CArchive& ar) { return Data()->Serialize(ar, nullptr); });
  }
  void Click(LONG x, LONG y) { MoveToBoard(x, y).LeftClick(); }
  /// Undo and redo of the newest steps through the view, compared with the stored board.
  void ExpectUndoRedo(const bktest::Bytes& before, const bktest::Bytes& after, int nSteps = 1) {
    for (int i = 0; i < nSteps; ++i) m_pView->OnEditUndo();
    EXPECT_EQ(Stored(), before);
    for (int i = 0; i < nSteps; ++i) m_pView->OnEditRedo();
    EXPECT_EQ(Stored(), after);
  }

  Layer m_layer{};
};

}  // namespace wwtest
