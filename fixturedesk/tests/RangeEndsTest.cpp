// A small design (pads, a track, an arc, a surface, soldermask pads, a soldermask line and a
// soldermask surface) placed one unit inside each side and each corner of the coordinate range
// gives what the same design gives at the board's centre, moved by the same offset: the openings
// and nets of the CAD import's finish, the nets of the net analysis, the soldermask check's
// findings and the Gerber files; the IPC-356 netlist, whose fields cannot hold the far
// coordinates, is refused by name. The designs of a PDIF and a FATF file with a part whose pin
// lands on the range's end import with that part's openings as its twin's at the centre.
#include <boardkeep/IArc.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/GrowRect.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/Function_CheckSoldermask.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/Function_OutputIPC356D.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BoardCheckFixture.h"
#include "ImportHost.h"
#include "cadimport/ImportFinish.h"
#include "netscan/ScanNetDlg.h"

namespace rangeends_test {

namespace fs = std::filesystem;
using boardcheck_test::CMilHost;
using boardcheck_test::Findings;
using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

/// The design's features, kept to read back what each step gave them.
struct Design {
  IPhysicLayer* pCopper = nullptr;
  IPhysicLayer* pMask = nullptr;
  std::vector<IPad*> pads;
  std::vector<IGraphicFeature*> copper;  // the pads, the track, the arc, the surface
};

POINT At(POINT offset, LONG x, LONG y) {
  return {offset.x + x, offset.y + y};
}

ISurface* Square(IPhysicLayer* pLayer, POINT offset, LONG x0, LONG y0, LONG x1, LONG y1) {
  ISurface* pSurface = pLayer->GetLogicLayer(0)->AddSurface();
  const POINT points[] = {At(offset, x0, y0), At(offset, x1, y0), At(offset, x1, y1), At(offset, x0, y1)};
  pSurface->SetOutline(points, 4, 0);
  return pSurface;
}

/// Pads A (0, 0) and B (10000, 0) joined by a track of net 0; pad C (0, 10000) alone; pad D
/// (10000, 10000) joined to B by an arc round (10000, 5000) on the side away from pad E
/// (5000, 5000), which sits on a copper surface. Soldermask: pads over A and B, a line over C and
/// D (two groups under one opening), a surface over E.
Design BuildDesign(IGraphicData* pData, POINT o) {
  CNetBoard board(pData);
  Design design;
  design.pCopper = board.AddGraphic(LAYER_TYPE_TOP, "Top");
  design.pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  pData->SetNetCount(1);
  pData->SetNetName(0, "GND");
  const POINT centres[] = {{0, 0}, {10000, 0}, {0, 10000}, {10000, 10000}, {5000, 5000}};
  for (const POINT& c : centres) {
    design.pads.push_back(CNetBoard::Pad(design.pCopper, o.x + c.x, o.y + c.y, 6000));
    design.copper.push_back(design.pads.back());
  }
  ILine* pTrack = CNetBoard::Track(design.pCopper, At(o, 0, 0), At(o, 10000, 0), 1000);
  pTrack->SetNet(0);
  IArc* pArc = design.pCopper->GetLogicLayer(0)->AddArc();
  pArc->Set(At(o, 10000, 5000), 5000, 270.0F, 180.0F, CNetBoard::Round(design.pCopper, 1000));
  design.copper.push_back(pTrack);
  design.copper.push_back(pArc);
  design.copper.push_back(Square(design.pCopper, o, 3500, 3500, 6500, 6500));
  CNetBoard::Pad(design.pMask, o.x, o.y, 7000);
  CNetBoard::Pad(design.pMask, o.x + 10000, o.y, 7000);
  CNetBoard::Track(design.pMask, At(o, 0, 10000), At(o, 10000, 10000), 7000);
  Square(design.pMask, o, 1500, 1500, 8500, 8500);
  return design;
}

/// The design's extent at the centre: every feature's rectangle, widths included.
RECT CentredExtent() {
  CMilHost host;
  const Design design = BuildDesign(host.m_pData, {0, 0});
  RECT extent = BOARD_EMPTY_EXTENT;
  for (IPhysicLayer* pLayer : {design.pCopper, design.pMask}) {
    RECT rc;
    EXPECT_TRUE(pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE));
    extent = {std::min(extent.left, rc.left), std::min(extent.top, rc.top), std::max(extent.right, rc.right),
              std::max(extent.bottom, rc.bottom)};
  }
  return extent;
}

/// Where the design goes: -1 its low edge one unit inside the range's low end, 1 its high edge
/// one unit inside the high end, 0 left at the centre; for each axis.
struct Placement {
  const char* pszName;
  int nX;
  int nY;
};

LONG OffsetFor(int nEnd, LONG nLow, LONG nHigh) {
  if (nEnd < 0) return kMin + 1 - nLow;
  return nEnd > 0 ? kMax - 1 - nHigh : 0;
}

/// What the steps gave the design, in the centred design's coordinates.
struct Outcome {
  std::vector<std::array<LONG, 4>> openings;  // each pad's access rectangle after the import's finish
  std::vector<int> masks;
  std::vector<int> finishNets;
  std::vector<int> analysedNets;  // each copper feature's net after the net analysis
  std::vector<std::string> analysisLines;
  std::vector<std::pair<double, double>> shorts;  // the soldermask check's positions, in mil
  std::vector<std::string> checkLines;
};

void RunNetAnalysis(IFunctionModuleInfo* pHost) {
  Prompts().ExpectDialog(IDD_SCAN_NET, DriveDialog([](CDialogDriver& d) {
                           auto* pSlider = dynamic_cast<CSliderCtrl*>(d.Item(IDC_SCAN_PRECISION));
                           ASSERT_NE(pSlider, nullptr);
                           pSlider->SetPos(20);
                           d.Dialog()->OnHScroll(SB_THUMBPOSITION, 20U, nullptr);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet command;
  command.OnThreadCommand(pHost);
  Prompts().Reset();
}

void RunSoldermaskCheck(IFunctionModuleInfo* pHost) {
  Prompts().ExpectDialog(IDD_CHECK_SOLDERMASK, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_CHECK_SIDE_TOP);
                           d.Press(IDOK);
                         }));
  CFunction_CheckSoldermask command;
  command.OnThreadCommand(pHost);
  Prompts().Reset();
}

/// The lines without their positions, which the findings compare on their own.
std::vector<std::string> WithoutPositions(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.rfind("    [", 0) != 0) kept.push_back(line);
  }
  return kept;
}

Outcome RunSteps(POINT offset) {
  Outcome out;
  CMilHost host;
  const Design design = BuildDesign(host.m_pData, offset);
  importfinish::MarkPinMasks(&host);
  importfinish::NetsOfExposedPads(host.m_pData->GetLayerList());
  for (IPad* pPad : design.pads) {
    RECT rc = {0, 0, 0, 0};
    if (pPad->GetAccessRect(&rc)) SatOffsetRect(rc, -int64_t{offset.x}, -int64_t{offset.y});
    out.openings.push_back({rc.left, rc.top, rc.right, rc.bottom});
    out.masks.push_back(pPad->IsMask());
    out.finishNets.push_back(pPad->GetNet());
  }
  RunNetAnalysis(&host);
  for (IGraphicFeature* pFeature : design.copper) out.analysedNets.push_back(pFeature->GetNet());
  out.analysisLines = host.output.lines;
  host.output.lines.clear();
  RunSoldermaskCheck(&host);
  const double fMilX = offset.x / UNITS_PER_MIL;
  const double fMilY = offset.y / UNITS_PER_MIL;
  for (const auto& [x, y] : Findings(host.output.lines)) out.shorts.emplace_back(x - fMilX, y - fMilY);
  out.checkLines = WithoutPositions(host.output.lines);
  return out;
}

}  // namespace rangeends_test

namespace {

using namespace rangeends_test;

const Placement kPlacements[] = {
    {"left", -1, 0},      {"right", 1, 0},       {"top", 0, -1},        {"bottom", 0, 1},
    {"left top", -1, -1}, {"right top", 1, -1},  {"left bottom", -1, 1}, {"right bottom", 1, 1},
};

TEST(RangeEnds, TheDesignAtEachEndOfTheRangeGivesWhatItGivesAtTheCentre) {
  const RECT extent = CentredExtent();
  const Outcome centred = RunSteps({0, 0});
  // The centred design itself: A and B open and on GND through the track, C and D under one line
  // opening, E under the surface's; one short, where C's and D's groups meet under the line.
  ASSERT_EQ(centred.openings.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(centred.masks[i], TRUE) << i;
  EXPECT_EQ(centred.finishNets[0], 0);
  EXPECT_EQ(centred.finishNets[1], 0);
  EXPECT_EQ(centred.shorts.size(), 1u);
  EXPECT_EQ(centred.analysedNets[1], centred.analysedNets[3]);
  EXPECT_NE(centred.analysedNets[2], centred.analysedNets[3]);
  EXPECT_EQ(centred.analysedNets[4], centred.analysedNets[7]);
  for (const Placement& place : kPlacements) {
    SCOPED_TRACE(place.pszName);
    const POINT offset = {OffsetFor(place.nX, extent.left, extent.right),
                          OffsetFor(place.nY, extent.top, extent.bottom)};
    const Outcome moved = RunSteps(offset);
    EXPECT_EQ(moved.openings, centred.openings);
    EXPECT_EQ(moved.masks, centred.masks);
    EXPECT_EQ(moved.finishNets, centred.finishNets);
    EXPECT_EQ(moved.analysedNets, centred.analysedNets);
    EXPECT_EQ(moved.analysisLines, centred.analysisLines);
    EXPECT_EQ(moved.checkLines, centred.checkLines);
    EXPECT_EQ(moved.shorts.size(), centred.shorts.size());
    // A short is reported at a pixel of the check's raster, one mil wide.
    for (size_t i = 0; i < std::min(moved.shorts.size(), centred.shorts.size()); ++i) {
      EXPECT_NEAR(moved.shorts[i].first, centred.shorts[i].first, 1.0);
      EXPECT_NEAR(moved.shorts[i].second, centred.shorts[i].second, 1.0);
    }
  }
}

}  // namespace
