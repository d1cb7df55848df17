// The pin maps of a wired corpus job beside gerbv: the PADS design of the corpus brought in
// through "InputPads", its test points chosen by the selection with the shipped rules and probe
// types, each side's map caught up with them and wired by "AutoMap" over a region grid, and the
// Gerber pin maps of both sides written plain, mirrored and turned. gerbv's render of each file
// is compared with the drawing engine's picture of the built layer at gerbv's window.
#include <IFunctionModule.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <iostream>

#include "ImportHost.h"
#include "PinMapPeer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPinMapDesign = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
constexpr UINT kPinMapAutoMapDialog = 12002;
// The drawing engine paints a stroke over the pixels from its rounded left edge to its rounded
// right edge inclusive, one more than the pixels whose centres the stroke covers, which is what
// gerbv paints; a map of thin strokes differs by that pixel along every edge.
constexpr double kThinStrokeShare = 0.0075;
// Inside a filled nail the engine leaves a seam of a pixel or two where its fill circles start
// and end, which gerbv fills: a few pixels per nail, far from any edge.
constexpr int kFillSeams = 200;

// The view of the job: its drawing engine fills the nails, as the maps are usually shown.
class CMapView : public importtest::CImportView {
public:
  CMapView() { m_draw->SetNailFilled(TRUE); }
  IDraw* GetDraw() override { return m_draw.Get(); }
  CString GetTitle() override { return "ClaySight_MK2"; }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
};

class CMapHost : public importtest::CImportHost {
public:
  CMapHost() { m_pGraphicWnd = &map; }
  IIctPhysicLayer* Side(bool bTop) const {
    const int nIndex = Layers()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(Layers()->GetLayer(nIndex));
  }
  CMapView map;
};

// The side's map caught up with its test points and wired by AutoMap; its live lines.
int WireSide(CMapHost& host, bool bTop) {
  IIctPhysicLayer* pSide = host.Side(bTop);
  IMapManager* pMap = pSide->GetMapManager();
  pMap->CheckTargets(pSide, FALSE, nullptr, 1, 0);
  host.Layers()->SetCurrentLayer(host.Layers()->IndexOf(pSide));
  CQvRef<IFunctionModule> command(CreateIctFunctionModule("AutoMap", 1));
  if (!command) return 0;
  vx::test::Prompts().ExpectDialog(kPinMapAutoMapDialog, IDOK);
  vx::test::Prompts().ExpectMessage(IDOK);
  command->OnCommand(&host);
  int nLines = 0;
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) nLines += pMap->GetMapLine(i)->IsDeleted() ? 0 : 1;
  return nLines;
}

}  // namespace

TEST(PinMapCorpusTest, WiredMapsOfBothSidesRenderInGerbvAsTheirBuiltLayers) {
  if (!fs::exists(kPinMapDesign)) GTEST_SKIP() << "no corpus file " << kPinMapDesign;
  if (!pmpeer::HaveGerbv()) GTEST_SKIP() << "gerbv is not installed";
  CMapHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", kPinMapDesign.string()));
  ASSERT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  // The rule dialog taken as it opens, then the testability report that ends the run.
  vx::test::Prompts().ExpectDialog(14016, IDOK).ExpectDialog(10001, IDOK);
  CFunction_SelectTestPt().OnThreadCommand(&host);
  host.Root()->CalcMapRegion(FALSE);
  ICT_PARA* pPara = host.Root()->GetIctPara();
  pPara->nRegionCountX = 3;
  pPara->nRegionCountY = 2;
  // The selection puts this design's probes on the bottom: the top map holds few or none.
  const int nTopLines = WireSide(host, true);
  const int nBottomLines = WireSide(host, false);
  std::cout << "wired lines: top " << nTopLines << ", bottom " << nBottomLines << "\n";
  EXPECT_GT(nTopLines + nBottomLines, 20);

  IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge\\OutputMap");  // the defaults, whatever earlier runs stored
  const fs::path dir = fs::temp_directory_path() / "vexa-pinmap-corpus";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const pmpeer::MAP_CASE& c : pmpeer::kCases) {
    CFunction_OutputMap module;
    const gerbvcmp::COMPARISON result = pmpeer::CompareWithGerbv(module, &host, host.Side(c.bTop), c, dir);
    std::cout << c.pszName << ": " << result.fShare * 100.0 << " % of pixels differ, " << result.nFar
              << " far from an edge\n";
    EXPECT_LE(result.fShare, kThinStrokeShare) << c.pszName;
    EXPECT_LE(result.nFar, kFillSeams) << c.pszName;
  }
}
