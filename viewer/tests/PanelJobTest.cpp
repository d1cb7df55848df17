// Panels in the viewer: the Allegro board's copper imported, its top and bottom layers and a
// rout outline round it written as a panel file, the file read twice as panels (the second
// turned) on a panel layer, written as a viewer document and opened in the viewer, which draws
// the panels' layers inside them, also after a refused open gave the job back; the job is kept as
// samples/panels.vvw of the program folder. Under Xvfb the job is screenshotted.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <strakel/LayerDefaultColorSetting.h>

#include <cstdlib>
#include <string>

#include "CorpusImport.h"
#include "PanelBoard.h"
#include "ViewerFixture.h"

namespace {

const vwtest::fs::path kAllegro = vwtest::fs::path(VIEWER_CORPUS_DIR) / "boards" / "allegro";

int IndexOf(ILayerList* pList, const char* pszPart) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    if (pList->GetLayer(i)->GetName(&sName)->Find(pszPart) >= 0) return i;
  }
  return -1;
}

class PanelJobTest : public vwtest::ViewerFixture {
protected:
  /// The board with its panel layer of two panels, opened in the viewer.
  void OpenPanels(const char* pszFolder, const vwtest::fs::path& doc) {
    const vwtest::fs::path folder = vwtest::TempFolder(pszFolder);
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, kAllegro.string(), "l*.art");
    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    CFunction_LayerDefaultColorSetting::DoDefaultColor(pList);
    RECT box = {};
    ASSERT_TRUE(pList->GetLayer(IndexOf(pList, "l1_primary"))->GetRect(&box, FALSE, nullptr, TRUE, TRUE));
    paneltest::AddRoutLayer(pList, "board.rou",
                            RECT{box.left - 10000, box.top - 10000, box.right + 10000, box.bottom + 10000});
    ICreateGraphicObj* pFactory = host.GetCreateGraphicObj();
    const CQvRef<ISurface> outline(pFactory->CreateSurface());
    ASSERT_TRUE(static_cast<IDrlLayer*>(pList->GetLayer(pList->GetLayerCount() - 1))
                    ->GetOutline(outline.Get(), nullptr, nullptr, 0, 0));
    CArray<int, int> layers;
    CStringArray names;
    layers.Add(IndexOf(pList, "l1_primary"));
    names.Add("TOP");
    layers.Add(IndexOf(pList, "l4_secondary"));
    names.Add("BOT");
    const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const CQvRef<IPanel> written(
        CFunction_OutputPanelInfo::CreatePanel(pFactory, pList, layers, names, outline.Get(), centre));
    CString sFile = (folder / "board.pnl").c_str();
    ASSERT_TRUE(CFunction_OutputPanelInfo::SavePanel(written.Get(), sFile));

    auto* pPanels = static_cast<IPanelLayer*>(pList->CreateLayer(LAYER_KIND_PANEL));
    pPanels->SetName("PANEL");
    pPanels->SetVisible(TRUE);
    pPanels->SetLineColor(RGB(255, 255, 0));
    const LONG nWidth = box.right - box.left;
    CFunctionE_AddPanel tool;
    for (int i = 0; i < 2; ++i) {
      CString sName = i == 0 ? "A" : "B";
      IPanel* pPanel = tool.CreatePanel(&host, sFile, sName);
      ASSERT_NE(pPanel, nullptr);
      pPanel->SetPosition(POINT{box.right + nWidth / 2 + 10000 + i * (nWidth + 20000), centre.y});
      pPanel->SetAngle(i * 90);
      pPanels->AddPanel(pPanel);
    }
    CByteArray checks;
    for (int i = 0; i < pList->GetLayerCount(); ++i) checks.Add(1);
    m_doc = doc;
    ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, m_doc.c_str(), &host));
    ASSERT_TRUE(Start({"/nologo", m_doc.string()}));
    ExpectPanelsDrawTheirLayers();
  }

  // The document keeps no names for the panel layer to draw: the viewer registers every layer
  // its panels hold.
  static void ExpectPanelsDrawTheirLayers() {
    const int nPanels = IndexOf(Layers(), "PANEL");
    ASSERT_GE(nPanels, 0);
    ASSERT_EQ(Layers()->GetLayer(nPanels)->GetLayerKind(), LAYER_KIND_PANEL);
    auto* pShown = static_cast<IPanelLayer*>(Layers()->GetLayer(nPanels));
    ASSERT_EQ(pShown->GetPanelCount(), 2);
    EXPECT_EQ(pShown->GetPanel(1)->GetAngle(), 90);
    EXPECT_TRUE(pShown->LookupName("TOP"));
    EXPECT_TRUE(pShown->LookupName("BOT"));
  }

  vwtest::fs::path m_doc;
};

// The panels arrive; a file refused half-way through its board gives them back as they were.
TEST_F(PanelJobTest, PanelsArriveInTheViewerAndComeBackAfterARefusedOpen) {
  if (!vwtest::fs::exists(kAllegro)) GTEST_SKIP() << "no corpus at " << kAllegro;
  OpenPanels("panel-doc", vwtest::SampleFolder() / "panels.vvw");
  const std::vector<char> bytes = vwtest::ReadBytes(m_doc);
  const vwtest::fs::path cut = vwtest::TempFolder("panel-cut") / "cut.vvw";
  vwtest::WriteBytes(cut, std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() * 3 / 4));
  vx::test::Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pApp->OpenDocumentFile(cut.c_str()), nullptr);
  ExpectPanelsDrawTheirLayers();
}

class PanelJobScreenshotChild : public PanelJobTest {};

VX_CHILD_TEST_F(PanelJobScreenshotChild, WholeJob, vx::test::kScreenshotOutVar) {
  OpenPanels("panel-shot", vwtest::TempFolder("panel-shot-doc") / "panels.vvw");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  ShowAll();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(PanelJobScreenshot, WholeJobUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kAllegro)) GTEST_SKIP() << "no corpus at " << kAllegro;
  vx::test::ExpectScreenshotOnXvfb("PanelJobScreenshotChild.WholeJob", "vexa-viewer-panels");
}

}  // namespace
