// A corpus board stepped 2 x 2 on a panel layer and flattened by "CreatePanelResult": the result
// layers hold four copies, and written by the Gerber and Excellon writers they render in gerbv
// as four equal copies, everything gerbv paints drawn by the drawing engine as well.
#include <gtest/gtest.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "GerbvCompare.h"
#include "NetTestHost.h"
#include "PanelResultJob.h"

namespace {

namespace fs = std::filesystem;
using namespace gerbvcmp;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

bool Render(const fs::path& input, const WINDOW& window, const fs::path& png, MASK& mask) {
  std::ostringstream command;
  command << "gerbv -x png -w " << kWidth << "x" << kHeight << " " << WindowOptions(window) << " -o '" << png.string()
          << "' '" << input.string() << "' >'" << png.string() << ".log' 2>&1";
  return std::system(command.str().c_str()) == 0 && LoadGoldenMask(png, mask);
}

// Pixels gerbv paints with nothing of the drawing within the edge distance.
int MissingFromDrawing(const MASK& rendered, const MASK& drawn) {
  int nMissing = 0;
  for (int y = 0; y < rendered.nHeight; ++y)
    for (int x = 0; x < rendered.nWidth; ++x) {
      if (!rendered.At(x, y)) continue;
      bool bNear = false;
      for (int dy = -EDGE_DISTANCE; dy <= EDGE_DISTANCE && !bNear; ++dy)
        for (int dx = -EDGE_DISTANCE; dx <= EDGE_DISTANCE && !bNear; ++dx) {
          const int u = x + dx;
          const int v = y + dy;
          bNear = u >= 0 && v >= 0 && u < drawn.nWidth && v < drawn.nHeight && drawn.At(u, v);
        }
      nMissing += bNear ? 0 : 1;
    }
  return nMissing;
}

// Painted pixels of each quarter of the picture: four equal copies paint about as many each.
std::vector<int> QuarterCounts(const MASK& mask) {
  std::vector<int> counts(4, 0);
  for (int y = 0; y < mask.nHeight; ++y)
    for (int x = 0; x < mask.nWidth; ++x)
      if (mask.At(x, y)) ++counts[(y < mask.nHeight / 2 ? 0 : 2) + (x < mask.nWidth / 2 ? 0 : 1)];
  return counts;
}

TEST(PanelResultGerbvTest, FourCopiesRenderInGerbvAsDrawn) {
  const fs::path allegro = fs::path(STRAKEL_CORPUS_DIR) / "boards" / "allegro";
  if (!fs::exists(allegro)) GTEST_SKIP() << "no corpus at " << allegro;
  if (std::system("gerbv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "panel-result-gerbv";
  fs::remove_all(dir);
  fs::create_directories(dir);
  nettest::CNetTestHost host;
  panelresultjob::RESULT result;
  panelresultjob::MakeJob(host, allegro, dir, result);
  ASSERT_NE(result.pTop, nullptr);
  ASSERT_GT(result.nSourcePads, 0);
  EXPECT_EQ(panelresultjob::LivePads(result.pTop), 4 * result.nSourcePads);
  EXPECT_EQ(result.pDrill->GetFeatureCount(), 4 * result.nSourceHoles);

  const fs::path gerber = dir / "top.gbx";
  _FILE_FORMAT_INFO info = {2, 4, 0, 1, 0, 1, 0, 0};
  CFunction_OutputGerber gerberWriter;
  ASSERT_TRUE(gerberWriter.Output(result.pTop, 0, &info, gerber.c_str(), &host));
  const fs::path drill = dir / "drill.drl";
  CFunction_OutputDrl drillWriter;
  ASSERT_TRUE(drillWriter.OutputLayer(result.pDrill, drill.c_str()));

  const struct {
    ILayer* pLayer;
    fs::path file;
  } outputs[] = {{result.pTop, gerber}, {result.pDrill, drill}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.file.filename().string());
    const WINDOW window = WindowOf(output.pLayer, kWidth, kHeight);
    MASK rendered;
    ASSERT_TRUE(Render(output.file, window, output.file.string() + ".png", rendered));
    const MASK drawn = DrawLayerAt(output.pLayer, kWidth, kHeight, window, output.file.string() + ".drawn.png");
    // Everything gerbv shows is drawn here. The other way round only edges differ for the copper
    // (gerbv anti-aliases); the drill layer's small vias, under about 3 px across, gerbv leaves
    // out while the engine draws them.
    EXPECT_EQ(MissingFromDrawing(rendered, drawn), 0);
    if (output.pLayer == result.pTop) {
      EXPECT_EQ(Compare(rendered, drawn).nFar, 0);
    }
    const std::vector<int> quarters = QuarterCounts(rendered);
    ASSERT_GT(quarters[0], 0);
    for (int q = 1; q < 4; ++q) EXPECT_NEAR(quarters[q], quarters[0], quarters[0] / 20) << "quarter " << q;
  }
}

}  // namespace
