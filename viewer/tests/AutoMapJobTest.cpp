// The wiring map of an imported board end to end: a board read through the photoplot road and a
// PADS design read through "InputPads" get test points on their top pads, the top map catches up
// with them as the viewer does after loading, the map region is computed, "AutoMap" wires the
// test points over a 3-by-2 region grid, and the job, written as a viewer document, opens in the
// viewer with its chain; the two jobs are kept as samples/wired-photoplot.vvw and
// samples/wired-pads.vvw of the program folder, and the viewer's map report counts the wired
// nails. Under Xvfb the viewer's window is screenshotted.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>
#include <ui/GridCtrl.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <string>

#include "ViewerIds.h"
#include "CorpusImport.h"
#include "ViewerFixture.h"

using vwtest::kPadsDesign;

namespace {

constexpr UINT kAutoMapDialog = 12002;
constexpr UINT kMapReport = 34017;
constexpr UINT kMapReportDialog = 32541;
constexpr int kMapReportGrid = 32557;
const char kPhotoplot[] = VIEWER_CORPUS_DIR "/boards/pads";

IIctPhysicLayer* TopLayer(IGraphicData* pData) {
  ILayerList* pList = pData->GetLayerList();
  const int nTop = pList->FindLayerByType(LAYER_TYPE_TOP);
  return nTop < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nTop));
}

// Every nth pad of the top layer becomes a first test point at its centre, as the selection
// would make them.
int SetTestPoints(IPhysicLayer* pTop, int nEvery) {
  int nSet = 0;
  int nSeen = 0;
  for (int l = 0; l < pTop->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pTop->GetLogicLayer(l);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      if (nSeen++ % nEvery != 0) continue;
      IPad* pPad = pLogic->GetPad(i);
      POINT c;
      pPad->GetCenter(&c);
      pPad->SetTestPoint(&c);
      pPad->SetExtInt(0);
      ++nSet;
    }
  }
  return nSet;
}

struct CHAIN {
  int nPoints = 0;
  int nLines = 0;
  int nEnds = 0;     // points with one line
  int nCrowded = 0;  // points with more than two lines
};

CHAIN ChainOf(IMapManager* pMap) {
  std::map<IMapPt*, int> degree;
  CHAIN chain;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    if (!pMap->GetMapPt(i)->IsDeleted()) ++chain.nPoints;
  }
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (pLine->IsDeleted()) continue;
    ++chain.nLines;
    ++degree[pLine->GetEnd(TRUE)];
    ++degree[pLine->GetEnd(FALSE)];
  }
  for (const auto& [pPt, n] : degree) {
    if (n == 1) ++chain.nEnds;
    if (n > 2) ++chain.nCrowded;
  }
  return chain;
}

// Catches the map up with the test points, computes the region and runs AutoMap on the top
// layer; the chain the command left.
CHAIN WireTop(IFunctionModuleInfo* pHost, int nEvery) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pHost->GetGraphicData());
  IIctPhysicLayer* pTop = TopLayer(pRoot);
  if (pTop == nullptr || SetTestPoints(pTop, nEvery) < 2) return {};
  IMapManager* pMap = pTop->GetMapManager();
  pMap->CheckTargets(pTop, FALSE, nullptr, 1, 0);
  pRoot->CalcMapRegion(FALSE);
  ICT_PARA* pPara = pRoot->GetIctPara();
  pPara->nRegionCountX = 3;
  pPara->nRegionCountY = 2;
  ILayerList* pList = pRoot->GetLayerList();
  pList->SetCurrentLayer(pList->FindLayerByType(LAYER_TYPE_TOP));
  CQvRef<IFunctionModule> command(CreateIctFunctionModule("AutoMap", 1));
  if (!command) return {};
  vx::test::Prompts().ExpectDialog(kAutoMapDialog, IDOK);
  vx::test::Prompts().ExpectMessage(IDOK);
  command->OnCommand(pHost);
  return ChainOf(pMap);
}

void ExpectOneChain(const CHAIN& chain) {
  EXPECT_GT(chain.nPoints, 10);
  EXPECT_EQ(chain.nLines, chain.nPoints - 1);
  EXPECT_EQ(chain.nEnds, 2);
  EXPECT_EQ(chain.nCrowded, 0);
}

void TypeCopperByName(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    if (sName.Find("Top.") >= 0) pLayer->SetLayerType(LAYER_TYPE_TOP);
    if (sName.Find("Bottom.") >= 0) pLayer->SetLayerType(LAYER_TYPE_BOTTOM);
  }
}

CByteArray AllLayers(IGraphicData* pData) {
  CByteArray checks;
  for (int i = 0; i < pData->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  return checks;
}

class AutoMapJobTest : public vwtest::ViewerFixture {
protected:
  static IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData()); }

  /// Opens the written document and checks that the viewer's top map holds the same chain.
  void OpenAndCompare(const vwtest::fs::path& doc, const CHAIN& wired) {
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    IIctPhysicLayer* pTop = TopLayer(Root());
    ASSERT_NE(pTop, nullptr);
    const CHAIN shown = ChainOf(pTop->GetMapManager());
    EXPECT_EQ(shown.nPoints, wired.nPoints);
    EXPECT_EQ(shown.nLines, wired.nLines);
    EXPECT_EQ(shown.nEnds, 2);
  }

  /// The photoplot board wired and written as a viewer document; its chain.
  CHAIN WritePhotoplot(const vwtest::fs::path& doc) {
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, kPhotoplot, "*.*");
    TypeCopperByName(host.GetGraphicData()->GetLayerList());
    const CHAIN chain = WireTop(&host, 4);
    CByteArray checks = AllLayers(host.GetGraphicData());
    EXPECT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    return chain;
  }

  /// The PADS design imported through its command, wired and written; its chain.
  CHAIN WritePads(const vwtest::fs::path& doc) {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(kPadsDesign)}};
    });
    CSystemManager host(GetICreateGraphicObj());
    CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputPads", 1));
    auto* pImport = dynamic_cast<CThreadFunctionModule*>(module.Get());
    if (pImport == nullptr) return {};
    pImport->OnThreadCommand(&host);
    const CHAIN chain = WireTop(&host, 1);
    CByteArray checks = AllLayers(host.GetGraphicData());
    EXPECT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    return chain;
  }
};

TEST_F(AutoMapJobTest, APhotoplotBoardIsWiredAsOneChainThatTheViewerShows) {
  if (!vwtest::fs::exists(kPhotoplot)) GTEST_SKIP() << "no corpus at " << kPhotoplot;
  const vwtest::fs::path doc = vwtest::SampleFolder() / "wired-photoplot.vvw";
  const CHAIN wired = WritePhotoplot(doc);
  ExpectOneChain(wired);
  OpenAndCompare(doc, wired);
}

TEST_F(AutoMapJobTest, APadsDesignIsWiredAsOneChainThatTheViewerShows) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::SampleFolder() / "wired-pads.vvw";
  const CHAIN wired = WritePads(doc);
  ExpectOneChain(wired);
  OpenAndCompare(doc, wired);
}

// The live nails of the map's test-point group, numbered or not.
std::vector<IMapPt*> TestPointNails(IMapManager* pMap) {
  std::vector<IMapPt*> nails;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (!pPt->IsDeleted() && pPt->GetNumberKind() == 0) nails.push_back(pPt);
  }
  return nails;
}

// The top side row of the map report: numbered nails, their number runs, unnumbered nails.
struct TopRow {
  std::string sNumbered, sRuns, sUnnumbered, sTotal;
};

// The map report of the wired job counts the top map's nails: a chain laid by "AutoMap" is wired
// but not numbered, so every nail counts as unnumbered; once some carry numbers, they count as
// numbered with their run.
TEST_F(AutoMapJobTest, TheMapReportCountsTheWiredTopMap) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::TempFolder("automap-report") / "wired.vvw";
  const CHAIN wired = WritePads(doc);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  const std::vector<IMapPt*> nails = TestPointNails(TopLayer(Root())->GetMapManager());
  ASSERT_EQ(static_cast<int>(nails.size()), wired.nPoints);
  const auto report = [&] {
    TopRow row;
    vx::test::Prompts().ExpectDialog(kMapReportDialog, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                                       auto* pGrid = dynamic_cast<CGridCtrl*>(d.Item(kMapReportGrid));
                                       ASSERT_NE(pGrid, nullptr);
                                       row = {
                                           pGrid->GetItemText(1, 1).GetString(), pGrid->GetItemText(1, 2).GetString(),
                                           pGrid->GetItemText(1, 3).GetString(), pGrid->GetItemText(1, 4).GetString()};
                                       d.Press(IDCANCEL);
                                     }));
    Frame()->SendMessage(WM_COMMAND, kMapReport);
    return row;
  };
  const std::string sAll = std::to_string(nails.size());
  TopRow row = report();
  EXPECT_EQ(row.sNumbered, "0");
  EXPECT_EQ(row.sRuns, "");
  EXPECT_EQ(row.sUnnumbered, sAll);
  EXPECT_EQ(row.sTotal, sAll);

  for (int i = 0; i < 30; ++i) nails[static_cast<size_t>(i)]->SetNumber(i + 1);
  row = report();
  EXPECT_EQ(row.sNumbered, "30");
  EXPECT_EQ(row.sRuns, "1 - 30");
  EXPECT_EQ(row.sUnnumbered, std::to_string(nails.size() - 30));
  EXPECT_EQ(row.sTotal, sAll);
}

class AutoMapJobScreenshotChild : public AutoMapJobTest {
protected:
  /// Shows the map region of the top layer and shoots the window.
  void ShootMap() {
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    Layers()->SetCurrentLayer(Layers()->FindLayerByType(LAYER_TYPE_TOP));
    View()->GetDraw()->SetMapVisible(TRUE);
    RECT area = Root()->GetIctPara()->rcMapRegion;
    View()->GetZoom()->SetViewRect(&area);
    View()->Invalidate(nullptr, FALSE);
    Settle();
    vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
    Stop();
  }
};

VX_CHILD_TEST_F(AutoMapJobScreenshotChild, PhotoplotChain, vx::test::kScreenshotOutVar) {
  const vwtest::fs::path doc = vwtest::TempFolder("automap-photoplot-shot") / "wired.vvw";
  WritePhotoplot(doc);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  ShootMap();
}

VX_CHILD_TEST_F(AutoMapJobScreenshotChild, PadsChain, vx::test::kScreenshotOutVar) {
  const vwtest::fs::path doc = vwtest::TempFolder("automap-pads-shot") / "wired.vvw";
  WritePads(doc);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  ShootMap();
}

TEST(AutoMapJobScreenshot, ThePhotoplotChainUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPhotoplot)) GTEST_SKIP() << "no corpus at " << kPhotoplot;
  vx::test::ExpectScreenshotOnXvfb("AutoMapJobScreenshotChild.PhotoplotChain", "vexa-automap-photoplot");
}

TEST(AutoMapJobScreenshot, ThePadsChainUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("AutoMapJobScreenshotChild.PadsChain", "vexa-automap-pads");
}

}  // namespace
