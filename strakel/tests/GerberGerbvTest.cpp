// Every graphic layer of the corpus boards read, written by the RS-274X writer in inch 2.4 and mm
// 3.3 with either zero mode, and rendered by gerbv: gerbv reads each file without a CRITICAL
// line, its render of the written file at the source's window matches its render of the source
// and stays as close to the engine's drawing of the layer as the source's render does, and the
// reader reads the written file back with every pad and line within one step of the file's unit.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputGerber.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "GerbvCompare.h"
#include "ReadLayer.h"

namespace {

namespace fs = std::filesystem;
using namespace gerbvcmp;

const fs::path kGerberCorpus = fs::path(STRAKEL_CORPUS_DIR);
constexpr int kGerbvWidth = 640;
constexpr int kGerbvHeight = 480;
/// A render that differs by more than this has lost a large part of the picture.
constexpr double kGrossShare = 0.1;

/// Layers whose written file differs from the source in hairlines and edge pixels only, because
/// the model holds a little less than the source file: gerbv's picture of them may differ by up
/// to the gross share.
struct HAIRLINE {
  const char* pszLayer;
  const char* pszWhy;
};
const HAIRLINE kHairlineLayers[] = {
    {"orcad_Assembly.art", "0.0001-inch strokes of aperture macros are held as outlines, which gerbv draws thinner"},
    {"orcad_", "arc-edged regions are held as chords, which moves the zero-width seams between regions"},
    {"Gerber_EtchLayerTop.gdo", "2,909 arcs are held as chords, which moves edge pixels"},
    {"easyeda_Gerber_TopSilkLayer.GTO", "the source's 2.6 coordinates round to the written format's step"},
};

const HAIRLINE* HairlineOf(const std::string& sBase) {
  for (const HAIRLINE& hairline : kHairlineLayers)
    if (sBase.rfind(hairline.pszLayer, 0) == 0) return &hairline;
  return nullptr;
}

struct FORMAT {
  const char* pszName;
  _FILE_FORMAT_INFO info;
  double fStep;  ///< board units per file unit
};

const FORMAT kFormats[] = {
    {"in24L", {2, 4, 0, 1, 0, 1, 0, 0}, 10.0},
    {"in24T", {2, 4, 0, 1, 1, 1, 0, 0}, 10.0},
    {"mm33T", {3, 3, 1, 1, 1, 1, 1, 0}, 3.937},
    {"mm33L", {3, 3, 1, 1, 0, 1, 1, 0}, 3.937},
};

/// The corpus folders whose graphic layers are checked, each its own test.
std::vector<std::string> CorpusFolders() {
  std::vector<std::string> folders;
  const fs::path boards = kGerberCorpus / "boards";
  if (fs::exists(boards))
    for (const auto& entry : fs::directory_iterator(boards))
      if (entry.is_directory()) folders.push_back("boards/" + entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  folders.push_back("gerbv/example/ekf2");
  return folders;
}

std::vector<fs::path> CorpusGerbers(const std::string& sFolder) {
  std::vector<fs::path> files;
  const fs::path folder = kGerberCorpus / sFolder;
  if (fs::exists(folder))
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

/// gerbv's render of the file at the window; the text it wrote to its error stream.
bool RenderGerber(const fs::path& input, const WINDOW& window, const fs::path& png, MASK& mask, std::string& sErrors) {
  const fs::path log = png.string() + ".log";
  std::ostringstream command;
  command << "gerbv -x png -w " << kGerbvWidth << "x" << kGerbvHeight << " " << WindowOptions(window) << " -o '"
          << png.string() << "' '" << input.string() << "' >'" << log.string() << "' 2>&1";
  if (std::system(command.str().c_str()) != 0) return false;
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  sErrors = s.str();
  return LoadGoldenMask(png, mask);
}

struct SHOWN_POINTS {
  std::vector<POINT> pads;
  std::vector<POINT> lineEnds;
};

SHOWN_POINTS PointsOf(ILayer* pLayer) {
  SHOWN_POINTS points;
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  for (int i = 0; i < pPhysic->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pPhysic->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      if (pLogic->GetPad(j)->IsDeleted()) continue;
      POINT p;
      points.pads.push_back(*pLogic->GetPad(j)->GetCenter(&p));
    }
    for (int j = 0; j < pLogic->GetLineCount(); ++j) {
      if (pLogic->GetLine(j)->IsDeleted()) continue;
      POINT p;
      points.lineEnds.push_back(*pLogic->GetLine(j)->GetBegin(&p));
      points.lineEnds.push_back(*pLogic->GetLine(j)->GetEnd(&p));
    }
  }
  return points;
}

/// How many of the points lie farther than the step from their counterpart; -1 when the counts
/// differ.
int FarPoints(const std::vector<POINT>& a, const std::vector<POINT>& b, double fStep) {
  if (a.size() != b.size()) return -1;
  int nFar = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].x - b[i].x) > fStep || std::abs(a[i].y - b[i].y) > fStep) ++nFar;
  return nFar;
}

class GerberGerbvTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GerberGerbvTest, WrittenLayersRenderAndReadBackAsTheirSources) {
  if (std::system("gerbv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "gerber-gerbv";
  fs::create_directories(dir);
  drilltest::CDrillOutputHost host;
  std::ostringstream table;
  int nWritten = 0;
  int nMatching = 0;
  int nFiles = 0;
  for (const fs::path& input : CorpusGerbers(GetParam())) {
    corpus::CReadLayer read;
    if (!read.Read(input) || read.Layer() == nullptr || read.Layer()->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    auto* pLayer = static_cast<IPhysicLayer*>(read.Layer());
    const std::string sBase = input.parent_path().filename().string() + "_" + input.filename().string();
    const WINDOW window = WindowOf(pLayer, kGerbvWidth, kGerbvHeight);
    MASK source;
    std::string sErrors;
    if (!RenderGerber(input, window, dir / (sBase + ".png"), source, sErrors))
      continue;  // gerbv cannot draw the source
    const MASK drawnLayer = DrawLayerAt(pLayer, kGerbvWidth, kGerbvHeight, window, dir / (sBase + ".drawn.png"));
    const COMPARISON drawnSource = Compare(source, drawnLayer);
    const SHOWN_POINTS sourcePoints = PointsOf(pLayer);
    // Each file in two of the four formats, the pairs taking turns, so that the corpus covers
    // every format and both units for each file at half the cost of gerbv's runs.
    ++nFiles;
    for (int f = nFiles % 2; f < 4; f += 2) {
      const FORMAT& format = kFormats[f];
      const std::string sName = sBase + "." + format.pszName;
      const fs::path written = dir / (sName + ".gbx");
      _FILE_FORMAT_INFO info = format.info;
      CFunction_OutputGerber writer;
      ASSERT_TRUE(writer.Output(pLayer, 0, &info, written.c_str(), &host)) << sName;
      ++nWritten;
      MASK ours;
      ASSERT_TRUE(RenderGerber(written, window, dir / (sName + ".png"), ours, sErrors)) << sName;
      EXPECT_EQ(sErrors.find("CRITICAL"), std::string::npos) << sName << ": " << sErrors;
      const COMPARISON rendered = Compare(source, ours);
      const bool bMatches = rendered.fShare <= MAX_DIFFERENT_SHARE && rendered.nFar == 0;
      nMatching += bMatches ? 1 : 0;
      const HAIRLINE* pHairline = HairlineOf(sBase);
      if (pHairline == nullptr)
        EXPECT_TRUE(bMatches) << sName << ": " << rendered.fShare * 100.0 << " % differ, " << rendered.nFar << " far";
      else
        EXPECT_LE(rendered.fShare, kGrossShare) << sName << " (" << pHairline->pszWhy << ")";
      const COMPARISON drawn = Compare(ours, drawnLayer);
      EXPECT_LE(drawn.fShare, drawnSource.fShare + (pHairline == nullptr ? MAX_DIFFERENT_SHARE : kGrossShare)) << sName;
      corpus::CReadLayer back;
      ASSERT_TRUE(back.Read(written)) << sName;
      const SHOWN_POINTS backPoints = PointsOf(back.Layer());
      EXPECT_EQ(FarPoints(sourcePoints.pads, backPoints.pads, format.fStep + 1), 0) << sName << " pads";
      EXPECT_EQ(FarPoints(sourcePoints.lineEnds, backPoints.lineEnds, format.fStep + 1), 0) << sName << " lines";
      table << sName << ": gerbv " << rendered.fShare * 100.0 << " % (" << rendered.nFar << " far), drawn "
            << drawn.fShare * 100.0 << " % (" << drawn.nFar << " far; source " << drawnSource.fShare * 100.0 << " %, "
            << drawnSource.nFar << ")";
      if (!bMatches) table << " DIFFERS: " << (pHairline == nullptr ? "unexplained" : pHairline->pszWhy);
      table << "\n";
    }
  }
  std::cout << table.str() << nMatching << " of " << nWritten << " written files render as their sources\n";
  if (nWritten == 0) GTEST_SKIP() << "no graphic layers at " << kGerberCorpus / GetParam();
}

std::string FolderName(const ::testing::TestParamInfo<std::string>& info) {
  std::string sName = fs::path(info.param).filename().string();
  for (char& c : sName)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return sName;
}

INSTANTIATE_TEST_SUITE_P(Corpus, GerberGerbvTest, ::testing::ValuesIn(CorpusFolders()), FolderName);

}  // namespace
