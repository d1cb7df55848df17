// A fixture's NAR file renumbering a job's nails end to end: the NAR compare with the nail update
// runs from its dialog, the nail map file it writes renumbers an untouched copy of the job the
// same way through "MapNoMap", and the renumbered job, written as a viewer document, opens in the
// viewer with the new numbers; under Xvfb the viewer's window is screenshotted with nail numbers
// shown.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <corekit/IZoom.h>
#include <testforge/OutputNarMap.h>
#include <wireweave/MapNoMap.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "../../testforge/res/ReportResource.h"
#include "NarListJob.h"
#include "ViewerFixture.h"

namespace {

using vwtest::fs::path;

// Renumbered nails, the unnamed net's node renamed, a component the job does not have.
const char kNar[] =
    "FIXTURE NARJOB\n/*\n*/\n"
    "F201 GND F1 c1 U1.1\n"
    "F202 VCC F2 c2 U1.2 J9.4\n"
    "F203 N1 F3 c3 U1.3\n"
    "F204 RENAMED F4 c4 Q1.1\n";

/// The main nails of the top map, then of the bottom map, in map order.
std::vector<IMapPt*> Nails(IGraphicData* pData) {
  std::vector<IMapPt*> all;
  ILayerList* pList = pData->GetLayerList();
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(nType)));
    if (pLayer == nullptr) continue;
    IMapManager* pMap = pLayer->GetMapManager();
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) all.push_back(pMap->GetMapPt(i));
  }
  return all;
}

std::vector<int> NailNumbers(IGraphicData* pData) {
  std::vector<int> numbers;
  for (IMapPt* pPt : Nails(pData)) numbers.push_back(pPt->GetNumber());
  return numbers;
}

/// Every nail's label placed right of it, as the label placement leaves them, so that the view
/// draws the numbers.
void PlaceLabels(IGraphicData* pData) {
  for (IMapPt* pPt : Nails(pData)) {
    POINT c;
    pPt->GetPosition(&c);
    const RECT tip = {c.x + 4000, c.y - 10000, c.x + 44000, c.y + 10000};
    pPt->SetTipRect(&tip);
    pPt->SetTipHorizontal(1);
    pPt->SetFlag54(1);
  }
}

class NarMapJobTest : public vwtest::ViewerFixture {
protected:
  /// The NAR compare with the nail update over the job from its dialog, its files in `dir`; the
  /// renumbered job, its labels placed, written as the viewer document `dir`/renumbered.vvw.
  static void RenumberAndWrite(nartest::CListJob& job, const path& dir) {
    const path nar = dir / "fixture.nar";
    std::ofstream(nar) << kNar;
    vx::test::Prompts().ExpectDialog(IDD_NAR_MAP, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                                       d.Type(IDC_NAR_PATH, nar.c_str());
                                       d.Type(IDC_NAR_COMPARE_PATH, (dir / "cmp.txt").c_str());
                                       d.Check(IDC_NAR_UPDATE_NAILS);
                                       d.Press(IDOK);
                                     }));
    CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
    module->OnThreadCommand(&job);
    PlaceLabels(job.m_root.Get());
    CByteArray checks;
    for (int i = 0; i < job.m_root->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
    ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, (dir / "renumbered.vvw").c_str(), &job));
  }
};

TEST_F(NarMapJobTest, TheNailMapRenumbersAnUntouchedCopyAsTheUpdateDidAndTheViewerShowsIt) {
  const path dir = vwtest::TempFolder("nar-roundtrip");
  nartest::CListJob updated;
  RenumberAndWrite(updated, dir);
  const std::vector<int> renumbered = NailNumbers(updated.m_root.Get());
  EXPECT_EQ(renumbered, (std::vector<int>{201, 203, 204, 202}));

  nartest::CListJob copy;
  CQvRef<CFunction_MapNoMap> mapNo(new CFunction_MapNoMap);
  ASSERT_TRUE(mapNo->ReadFile(&copy, (dir / "cmp_NailMap.asc").c_str()));
  EXPECT_EQ(NailNumbers(copy.m_root.Get()), renumbered);

  ASSERT_TRUE(Start({"/nologo", (dir / "renumbered.vvw").string()}));
  EXPECT_EQ(NailNumbers(TheSystemManager().GetGraphicData()), renumbered);
}

class NarMapJobScreenshotChild : public NarMapJobTest {};

VX_CHILD_TEST_F(NarMapJobScreenshotChild, RenumberedNails, vx::test::kScreenshotOutVar) {
  const path dir = vwtest::TempFolder("nar-shot");
  nartest::CListJob job;
  RenumberAndWrite(job, dir);
  ASSERT_TRUE(Start({"/nologo", (dir / "renumbered.vvw").string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  Layers()->SetCurrentLayer(Layers()->FindLayerByType(LAYER_TYPE_TOP));
  IDraw* pDraw = View()->GetDraw();
  pDraw->SetMapVisible(TRUE);
  pDraw->SetMapOnOtherLayers(TRUE);
  pDraw->SetNailTextVisible(TRUE);
  RECT area = {-20000, -20000, 420000, 420000};
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(NarMapJobScreenshot, TheRenumberedNailsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("NarMapJobScreenshotChild.RenumberedNails", "vexa-viewer-nar-map");
}

}  // namespace
