// The Allegro board of the corpus, which its photoplot brings without components, studied (two
// footprints by rectangle, their other copies by the automatic study), saved as a job and written
// as a viewer document: the job loads back with the components and their outlines, the viewer
// opens the document with the components and their pins, and under Xvfb the
// window is screenshotted and every component shows in the part colours at its place.
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IValueRecord.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "../../fixturedesk/tests/AllegroStudy.h"
#include "ArchiveHelpers.h"
#include "ViewerFixture.h"

using namespace allegrostudy;

namespace {

const char kBoard[] = VIEWER_CORPUS_DIR "/boards/allegro";

bktest::Bytes StoreJob(IIctGraphicData* pRoot) {
  CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  return bktest::Store([&](CArchive& ar) { return pRoot->Serialize(ar, options.Get()); });
}

int LoadJob(IIctGraphicData* pRoot, const bktest::Bytes& job) {
  CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  return bktest::Load(job, [&](CArchive& ar) { return pRoot->Serialize(ar, options.Get()); });
}

// The number of components and of their pins.
std::pair<int, int> PartsAndPins(IPartManager* pParts) {
  int nPins = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) nPins += pParts->GetPart(i)->GetPinCount();
  return {pParts->GetPartCount(), nPins};
}

class AllegroStudyJobTest : public vwtest::ViewerFixture {
protected:
  static IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData()); }

  /// Imports and studies the board, writes its copper, mask and drill layers as a viewer
  /// document in the folder and opens it; the components and pins the study made.
  std::pair<int, int> OpenStudied(const char* pszFolder) {
    CStudyHost host;
    corpus::ImportFolder(host, kBoard, "*.*");
    auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
    IPhysicLayer* pTop = TypeSides(pRoot->GetLayerList());
    if (pTop == nullptr) return {};
    for (const Footprint& footprint : kFootprints) {
      const std::vector<BoardPad> pads =
          PadsIn(FreePads(pTop, pRoot->GetPartManager()), footprint.box, footprint.nWidth, footprint.nHeight);
      IPart* pPart = StudyByRectangle(&host, pads, footprint.pszName);
      if (pPart == nullptr) return {};
      AddPackage(pRoot, pPart, footprint.pszName);
    }
    StudiedPartMaker::ForgetLastStudiedPart();
    Prompts().ExpectMessage(IDOK);
    CQvRef<IFunctionModule> automatic(CreateIctFunctionModule("StudyPartAuto", 1));
    automatic->OnCommand(&host);

    m_job = StoreJob(pRoot);
    ILayerList* pList = pRoot->GetLayerList();
    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i)
      checks.Add(pList->GetLayer(i)->GetLayerType() == LAYER_TYPE_TOP ||
                 pList->GetLayer(i)->GetLayerType() == LAYER_TYPE_BOTTOM);
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "studied.vvw";
    if (!CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host)) return {};
    const std::pair<int, int> studied = PartsAndPins(pRoot->GetPartManager());
    if (!Start({"/nologo", doc.string()})) return {};
    return studied;
  }

  /// The studied job as its file holds it.
  bktest::Bytes m_job;
};

TEST_F(AllegroStudyJobTest, StudiedComponentsArriveInTheViewer) {
  if (!vwtest::fs::exists(kBoard)) GTEST_SKIP() << "no corpus at " << kBoard;
  const std::pair<int, int> studied = OpenStudied("allegro-study-doc");
  EXPECT_EQ(studied, std::make_pair(13, 44)) << "twelve three-pad and one eight-pad component";
  EXPECT_EQ(PartsAndPins(Root()->GetPartManager()), studied);

  // The saved job gives back the components with their packages' outlines.
  CQvRef<IIctGraphicData> loaded(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  ASSERT_EQ(LoadJob(loaded.Get(), m_job), 1);
  IPartManager* pParts = loaded->GetPartManager();
  EXPECT_EQ(PartsAndPins(pParts), studied);
  // The studied components keep the outline the study dialog named; the copies found take their
  // package's name.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    CString sOutline;
    EXPECT_TRUE(loaded->GetDecalTable()->GetDecalName(pParts->GetPart(i)->GetDecal(), &sOutline));
    if (i < static_cast<int>(std::size(kFootprints)))
      EXPECT_FALSE(sOutline.IsEmpty()) << i;
    else
      EXPECT_STREQ(sOutline, pParts->GetPart(i)->GetPinCount() == 3 ? "Q1" : "U1") << i;
  }
}

class AllegroStudyScreenshotChild : public AllegroStudyJobTest {};

VX_CHILD_TEST_F(AllegroStudyScreenshotChild, StudiedParts, vx::test::kScreenshotOutVar) {
  ASSERT_GT(OpenStudied("allegro-study-shot").first, 0);
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  IPartManager* pParts = Root()->GetPartManager();
  RECT area = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    POINT pt{};
    pParts->GetPart(i)->GetCenter(&pt);
    area = {std::min(area.left, pt.x - 15000), std::min(area.top, pt.y - 15000), std::max(area.right, pt.x + 15000),
            std::max(area.bottom, pt.y + 15000)};
  }
  IZoom* pZoom = View()->GetZoom();
  pZoom->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const std::string sPath = std::getenv(vx::test::kScreenshotOutVar);
  const vx::test::CShot shot = vx::test::ShootWindow(Frame(), sPath);
  ASSERT_FALSE(shot.IsEmpty());
  // The components are drawn translucent over the copper: the same view without them tells
  // where they were drawn.
  for (int i = 0; i < pParts->GetPartCount(); ++i) pParts->GetPart(i)->SetDeleted(TRUE);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const std::string sBare = sPath + ".bare.png";
  const vx::test::CShot bare = vx::test::ShootWindow(Frame(), sBare);
  vwtest::fs::remove(sBare);
  for (int i = 0; i < pParts->GetPartCount(); ++i) pParts->GetPart(i)->SetDeleted(FALSE);
  const CRect view = vx::test::AreaInShot(Frame(), View());
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    POINT pt{};
    pParts->GetPart(i)->GetCenter(&pt);
    pZoom->LPtoDP(&pt);
    int nChanged = 0;
    for (int y = pt.y - 20; y <= pt.y + 20; ++y) {
      for (int x = pt.x - 20; x <= pt.x + 20; ++x)
        nChanged += shot.GetPixel(view.left + x, view.top + y) != bare.GetPixel(view.left + x, view.top + y) ? 1 : 0;
    }
    EXPECT_GT(nChanged, 400) << "component " << i << " at " << pt.x << "," << pt.y << " is drawn";
  }
  Stop();
}

TEST(AllegroStudyScreenshot, StudiedPartsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kBoard)) GTEST_SKIP() << "no corpus at " << kBoard;
  vx::test::ExpectScreenshotOnXvfb("AllegroStudyScreenshotChild.StudiedParts", "vexa-viewer-allegro-study");
}

}  // namespace
