// The result layers of a corpus board stepped 2 x 2 on a panel layer, written with the job as a
// viewer document and opened in the viewer; under Xvfb the job is screenshotted.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <strakel/LayerDefaultColorSetting.h>

#include <cstdlib>
#include <string>

#include "PanelResultJob.h"
#include "ViewerFixture.h"

namespace {

const vwtest::fs::path kAllegroBoards = vwtest::fs::path(VIEWER_CORPUS_DIR) / "boards" / "allegro";

class PanelResultJobTest : public vwtest::ViewerFixture {
protected:
  /// The job's result layers written as a viewer document and opened in the viewer.
  void OpenResult(const char* pszFolder) {
    const vwtest::fs::path folder = vwtest::TempFolder(pszFolder);
    nettest::CNetTestHost host;
    panelresultjob::RESULT result;
    panelresultjob::MakeJob(host, kAllegroBoards, folder, result);
    ASSERT_NE(result.pDrill, nullptr);
    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      ILayer* pLayer = pList->GetLayer(i);
      checks.Add(pLayer == result.pTop || pLayer == result.pDrill ? 1 : 0);
    }
    const vwtest::fs::path doc = folder / "panel-result.vvw";
    ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    const int nTop = panelresultjob::LayerIndex(Layers(), "TOP");
    ASSERT_GE(nTop, 0);
    EXPECT_EQ(panelresultjob::LivePads(static_cast<IPhysicLayer*>(Layers()->GetLayer(nTop))), 4 * result.nSourcePads);
  }
};

TEST_F(PanelResultJobTest, ResultLayersArriveInTheViewer) {
  if (!vwtest::fs::exists(kAllegroBoards)) GTEST_SKIP() << "no corpus at " << kAllegroBoards;
  OpenResult("panel-result-doc");
}

class PanelResultJobScreenshotChild : public PanelResultJobTest {};

VX_CHILD_TEST_F(PanelResultJobScreenshotChild, WholeJob, vx::test::kScreenshotOutVar) {
  OpenResult("panel-result-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  ShowAll();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(PanelResultJobScreenshot, WholeJobUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kAllegroBoards)) GTEST_SKIP() << "no corpus at " << kAllegroBoards;
  vx::test::ExpectScreenshotOnXvfb("PanelResultJobScreenshotChild.WholeJob", "vexa-viewer-panel-result");
}

}  // namespace
