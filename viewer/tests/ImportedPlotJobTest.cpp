// A board's copper plotted as HP-GL and as DXF and its outline as DXF, imported through the
// data-input command, written as a viewer document and opened in the viewer: each file arrives
// as its layer (one per DXF layer) with its features, and under Xvfb the whole job is
// screenshotted.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <corekit/IZoom.h>
#include <strakel/LayerDefaultColorSetting.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "CorpusImport.h"
#include "ViewerFixture.h"

namespace {

const vwtest::fs::path kPlots = vwtest::fs::path(VIEWER_CORPUS_DIR) / "hpgl-dxf" / "kicad-generated";
// Adding or dropping a file here also changes the set of layer names expected at the end of
// OpenImported.
const char* const kFiles[] = {"pic_programmer-F_Cu_hpgl.plt", "pic_programmer-F_Cu_dxf.dxf",
                              "pic_programmer-Edge_dxf.dxf"};

// Returns std::string rather than CString so the names can be held, ordered and printed as a
// std::set.
std::string PlotNameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName.GetString();
}

class ImportedPlotJobTest : public vwtest::ViewerFixture {
protected:
  // The ASSERT macros return from the function they stand in, so this helper has to be void. The
  // caller must have made sure that kPlots exists, because copy_file throws when its source is
  // missing.
  void OpenImported(const char* pszFolder) {
    const vwtest::fs::path folder = vwtest::TempFolder(pszFolder);
    const vwtest::fs::path files = folder / "files";
    vwtest::fs::create_directories(files);
    // The import below takes "*.*", so only the wanted files are copied into a fresh folder;
    // nothing else lying in kPlots can add a layer.
    for (const char* pszFile : kFiles) vwtest::fs::copy_file(kPlots / pszFile, files / pszFile);
    // The host and its layers end with this function; the job reaches the viewer only through the
    // written document.
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, files.string(), "*.*");
    ILayerList* pImported = host.GetGraphicData()->GetLayerList();
    CFunction_LayerDefaultColorSetting::DoDefaultColor(pImported);
    // One entry per layer, in list order; a non-zero entry ticks the layer of that index for
    // writing.
    CByteArray checks;
    for (int i = 0; i < pImported->GetLayerCount(); ++i) checks.Add(1);
    const vwtest::fs::path doc = folder / "plots.vvw";
    ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &host));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    // A set, so the order in which the layers arrive plays no part in the comparison.
    std::set<std::string> names;
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      names.insert(PlotNameOf(Layers()->GetLayer(i)));
      EXPECT_TRUE(Layers()->GetLayer(i)->HasFeatures()) << PlotNameOf(Layers()->GetLayer(i));
    }
    // The HP-GL layer keeps its full file name, while a DXF layer is named by the file's stem and
    // its DXF layer: "pic_programmer-Edge_dxf.dxf" with BLACK gives
    // "pic_programmer-Edge_dxf_BLACK".
    EXPECT_EQ(names, (std::set<std::string>{"pic_programmer-F_Cu_hpgl.plt", "pic_programmer-F_Cu_dxf_BLACK",
                                            "pic_programmer-Edge_dxf_BLACK"}));
  }
};

TEST_F(ImportedPlotJobTest, PlotAndDrawingLayersArriveInTheViewer) {
  if (!vwtest::fs::exists(kPlots)) GTEST_SKIP() << "no corpus at " << kPlots;
  OpenImported("plot-doc");
}

class ImportedPlotJobScreenshotChild : public ImportedPlotJobTest {};

VX_CHILD_TEST_F(ImportedPlotJobScreenshotChild, WholeJob, vx::test::kScreenshotOutVar) {
  OpenImported("plot-shot");
  // The fixed size is settled before ShowAll, so the fit is made for the window that is shot.
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  ShowAll();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

// The child is picked by the name in the string below, which must follow any renaming. The corpus
// is checked here because the child copies the files without looking.
TEST(ImportedPlotJobScreenshot, WholeJobUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPlots)) GTEST_SKIP() << "no corpus at " << kPlots;
  vx::test::ExpectScreenshotOnXvfb("ImportedPlotJobScreenshotChild.WholeJob", "vexa-viewer-plot-import");
}

}  // namespace
