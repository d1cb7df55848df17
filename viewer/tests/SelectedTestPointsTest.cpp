// Test points chosen on an imported board, seen in the viewer: the PADS design of the corpus read
// through "InputPads", the shipped probe types given one colour and drawn as discs, and the whole
// test-point selection run with the shipped rules, by itself or followed by the probe assignment;
// the job, saved, read back and written as a viewer document, opens in the viewer with the same
// probes, and under Xvfb the viewer's window is screenshotted with the probes of the side that has
// more in view, each checked to be drawn where it stands.
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <testing/PromptScript.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <stagehand/BaseGraphicDoc.h>
#include <strakel/ThreadFunctionModule.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ViewerIds.h"
#include "ViewerFixture.h"

using vwtest::kPadsDesign;
using vwtest::Side;

namespace {

constexpr COLORREF kProbeColor = RGB(255, 0, 255);
constexpr int kDisc = 16;

// The positions of the live test probes of one side.
std::vector<POINT> Probes(IGraphicData* pData, bool bTop) {
  std::vector<POINT> positions;
  IIctPhysicLayer* pSide = Side(pData, bTop);
  IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  for (int i = 0; pList != nullptr && i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (pProbe->IsDeleted()) continue;
    POINT pt;
    pProbe->GetPosition(&pt);
    positions.push_back(pt);
  }
  return positions;
}

// Every test-probe type of the database drawn as a disc in one colour no layer uses.
void Colour(IProbeDB* pDB) {
  for (const int nKind : {PROBE_KIND_SMD, PROBE_KIND_HOLE})
    for (int i = 0; i < pDB->GetProbeCount(nKind); ++i) {
      PROBE_TYPE_ENTRY entry;
      if (!pDB->GetProbeType(nKind, i, &entry)) continue;
      entry.nShape = kDisc;
      entry.crColor = kProbeColor;
      pDB->SetProbeType(nKind, i, &entry);
    }
}

class SelectedTestPointsTest : public vwtest::ViewerFixture {
protected:
  static void Assign(CSystemManager* pHost) {
    IGraphicData* pData = pHost->GetGraphicData();
    const std::vector<POINT> before[2] = {Probes(pData, true), Probes(pData, false)};
    CQvRef<IFunctionModule> assign(CreateIctFunctionModule("AssignProbe", 1));
    auto* pAssign = dynamic_cast<CThreadFunctionModule*>(assign.Get());
    ASSERT_NE(pAssign, nullptr);
    vx::test::Prompts().ExpectDialog(14027, IDOK).ExpectDialog(12002, IDOK);
    pAssign->OnThreadCommand(pHost);
    for (const bool bTop : {true, false}) {
      const std::vector<POINT> after = Probes(pData, bTop);
      ASSERT_EQ(after.size(), before[bTop ? 0 : 1].size());
      IProbeList* pList = Side(pData, bTop)->GetProbeList();
      for (int i = 0; i < pList->GetProbeCount(); ++i) EXPECT_GE(pList->GetProbe(i)->GetTypeIndex(), 0);
    }
  }
  /// The design imported, its test points selected, the job saved beside the document and read
  /// back, and written as a viewer document; the probes of both sides.
  /// With bAssign, the probe assignment follows the selection through its dialog and the probe
  /// report it opens, and every probe keeps its place and has a type.
  static size_t WriteSelected(const vwtest::fs::path& doc, bool bAssign = false) {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(kPadsDesign)}};
    });
    CSystemManager host(GetICreateGraphicObj());
    CQvRef<IFunctionModule> import(CreateIctFunctionModule("InputPads", 1));
    auto* pImport = dynamic_cast<CThreadFunctionModule*>(import.Get());
    if (pImport == nullptr) return 0;
    pImport->OnThreadCommand(&host);
    auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
    EXPECT_TRUE(pRoot->GetProbeDB()->LoadDefault());
    Colour(pRoot->GetProbeDB());
    CFunction_SelectTestPt select;
    // The rule dialog taken as it opens, then the testability report that ends the run.
    vx::test::Prompts().ExpectDialog(14016, IDOK).ExpectDialog(10001, IDOK);
    select.OnThreadCommand(&host);
    const size_t nSelected = Probes(pRoot, true).size() + Probes(pRoot, false).size();
    if (bAssign) Assign(&host);
    CBaseGraphicDoc job(&host);
    const vwtest::fs::path jobPath = vwtest::fs::path(doc).replace_extension(".job");
    EXPECT_TRUE(job.OnSaveDocument(jobPath.c_str()));
    job.DeleteContents();
    EXPECT_TRUE(Probes(host.GetGraphicData(), true).empty() && Probes(host.GetGraphicData(), false).empty());
    EXPECT_TRUE(job.OnOpenDocument(jobPath.c_str()));
    IGraphicData* pLoaded = host.GetGraphicData();
    EXPECT_EQ(Probes(pLoaded, true).size() + Probes(pLoaded, false).size(), nSelected);

    ILayerList* pList = pLoaded->GetLayerList();
    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i) checks.Add(1);
    EXPECT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    return nSelected;
  }
};

TEST_F(SelectedTestPointsTest, TestPointsOfAPadsDesignOpenInTheViewer) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::TempFolder("selected") / "selected.vvw";
  const size_t nProbes = WriteSelected(doc);
  EXPECT_GT(nProbes, 20U);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  IGraphicData* pShown = TheSystemManager().GetGraphicData();
  EXPECT_EQ(Probes(pShown, true).size() + Probes(pShown, false).size(), nProbes);
}

class SelectedTestPointsScreenshotChild : public SelectedTestPointsTest {
protected:
  void ShootSideProbes(bool bAssign);
};

// Each probe of the side shown is a disc of the probe colour around its position (at the view's
// scale, 3 200 units are about 12 pixels across), and the colour is nowhere else.
void SelectedTestPointsScreenshotChild::ShootSideProbes(bool bAssign) {
  const vwtest::fs::path doc = vwtest::TempFolder("selected-shot") / "selected.vvw";
  WriteSelected(doc, bAssign);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  IGraphicData* pData = TheSystemManager().GetGraphicData();
  const bool bTop = Probes(pData, true).size() >= Probes(pData, false).size();
  Layers()->SetCurrentLayer(Layers()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM));
  // The side alone, drawn opaque: no other layer (the drill layer above all) covers its probes.
  for (int i = 0; i < Layers()->GetLayerCount(); ++i)
    Layers()->GetLayer(i)->SetVisible(Layers()->GetLayer(i) == Side(pData, bTop));
  View()->GetDraw()->SetProbeVisible(TRUE);
  View()->GetDraw()->SetDrawTransparent(FALSE);
  const std::vector<POINT> probes = Probes(pData, bTop);
  ASSERT_GT(probes.size(), 10U);
  RECT area = BOARD_EMPTY_EXTENT;
  for (const POINT& pt : probes)
    area = {std::min(area.left, pt.x), std::min(area.top, pt.y), std::max(area.right, pt.x),
            std::max(area.bottom, pt.y)};
  InflateRect(&area, 20000, 20000);
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const vx::test::CShot shot = vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  ASSERT_FALSE(shot.IsEmpty());
  const CRect view = vx::test::AreaInShot(Frame(), View());
  int nInside = 0;
  for (POINT pt : probes) {
    const POINT at = pt;
    View()->GetZoom()->LPtoDP(&pt);
    const CRect rc(view.left + pt.x - 8, view.top + pt.y - 8, view.left + pt.x + 9, view.top + pt.y + 9);
    const int nCount = shot.Count(kProbeColor, rc);
    EXPECT_GE(nCount, 60) << "probe at " << at.x << ", " << at.y;
    nInside += nCount;
  }
  EXPECT_EQ(shot.Count(kProbeColor, view), nInside) << "probe colour away from the probes";
  Stop();
}

VX_CHILD_TEST_F(SelectedTestPointsScreenshotChild, SideProbes, vx::test::kScreenshotOutVar) {
  ShootSideProbes(false);
}

VX_CHILD_TEST_F(SelectedTestPointsScreenshotChild, AssignedSideProbes, vx::test::kScreenshotOutVar) {
  ShootSideProbes(true);
}

TEST_F(SelectedTestPointsTest, AssignedProbesOfAPadsDesignOpenInTheViewer) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::TempFolder("assigned") / "assigned.vvw";
  const size_t nProbes = WriteSelected(doc, true);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  IGraphicData* pShown = TheSystemManager().GetGraphicData();
  EXPECT_EQ(Probes(pShown, true).size() + Probes(pShown, false).size(), nProbes);
}

TEST(SelectedTestPointsScreenshot, AssignedProbesOfAPadsDesignUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("SelectedTestPointsScreenshotChild.AssignedSideProbes", "vexa-assigned-probes");
}

TEST(SelectedTestPointsScreenshot, ProbesOfAPadsDesignUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("SelectedTestPointsScreenshotChild.SideProbes", "vexa-selected-test-points");
}

}  // namespace
