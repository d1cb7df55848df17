// The corpus drill files through the writer and back: read by our reader, written as Excellon in
// metric 3.3 and inch 2.4 with each zero mode, read back with the written format; and through
// gerbv, which reads our file and writes its own. Per tool the same holes, circles and slots.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>
#include <strakel/OutputExcellon.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "input/DrlInput.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(STRAKEL_CORPUS_DIR);

std::vector<fs::path> CorpusDrillFiles() {
  std::vector<fs::path> files;
  const char* const names[] = {"gerbv/example/ekf2/drill0.exc",
                               "gerbv/example/ekf2/drill1.exc",
                               "gerbv/example/ekf2/drill20.exc",
                               "gerbv/example/ekf2/drill30.exc",
                               "boards/geda/controller.plated-drill.cnc",
                               "boards/geda/controller.unplated-drill.cnc",
                               "boards/geda/driver.plated-drill.cnc",
                               "boards/geda/driver.unplated-drill.cnc",
                               "boards/pads/Drill.drl",
                               "boards/orcad/arena_12-12_v6_L1-L6.drl",
                               "boards/easyeda/Gerber_Drill_NPTH.DRL",
                               "boards/easyeda/Gerber_Drill_PTH.DRL"};
  for (const char* pszName : names)
    if (fs::exists(kCorpus / pszName)) files.push_back(kCorpus / pszName);
  return files;
}

// One feature as the comparison sees it: kind (8 hole, 9 circle, 10 slot), routed flag, points.
struct Feature {
  int nKind;
  int nFlag;
  POINT a;
  POINT b;
  long nRadius;
};

using Features = std::map<int, std::vector<Feature>>;  // by tool

Features Collect(IDrlLayer* pLayer) {
  Features byTool;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* p = pLayer->GetFeature(i);
    Feature f{p->GetTypeCode(), 0, {}, {}, 0};
    if (p->IsDeleted() || f.nKind < 8 || f.nKind > 10 || !pLayer->GetTool(p->GetTool(), nullptr)) continue;
    p->GetCenter(&f.a);
    if (f.nKind == 9) {
      f.nFlag = static_cast<IDrlCircle*>(p)->GetFlag() != 0;
      f.nRadius = static_cast<IDrlCircle*>(p)->GetRadius();
    }
    if (f.nKind == 10) {
      f.nFlag = static_cast<IDrlSlot*>(p)->GetFlag() != 0;
      static_cast<IDrlSlot*>(p)->GetBegin(&f.a);
      static_cast<IDrlSlot*>(p)->GetEnd(&f.b);
    }
    byTool[p->GetTool()].push_back(f);
  }
  return byTool;
}

bool Near(const POINT& p, const POINT& q, double fTolerance) {
  return std::abs(static_cast<double>(p.x) - q.x) <= fTolerance &&
         std::abs(static_cast<double>(p.y) - q.y) <= fTolerance;
}

bool Same(const Feature& f, const Feature& g, double fTolerance) {
  return f.nKind == g.nKind && f.nFlag == g.nFlag && Near(f.a, g.a, fTolerance) &&
         (f.nKind != 10 || Near(f.b, g.b, fTolerance)) && std::abs(f.nRadius - g.nRadius) <= fTolerance;
}

// Every feature of `expected` has a partner in `actual`, one each; the counts agree.
void ExpectMatching(const std::vector<Feature>& expected, const std::vector<Feature>& actual, double fTolerance,
                    const std::string& sWhat) {
  ASSERT_EQ(expected.size(), actual.size()) << sWhat;
  std::vector<bool> used(actual.size(), false);
  for (const Feature& f : expected) {
    bool bFound = false;
    for (size_t k = 0; k < actual.size() && !bFound; ++k) {
      if (used[k] || !Same(f, actual[k], fTolerance)) continue;
      used[k] = true;
      bFound = true;
    }
    ASSERT_TRUE(bFound) << sWhat << ": kind " << f.nKind << " at " << f.a.x << "," << f.a.y;
  }
}

// Reads a drill file into a new layer; with pFormat null the reader identifies the format.
IDrlLayer* Read(const fs::path& path, const _FILE_FORMAT_INFO* pFormat) {
  IImportExcellon2* pReader = CreateIImportExcellon2();
  _FILE_FORMAT_INFO format = pFormat != nullptr ? *pFormat : kDefaultFileFormat;
  if (pFormat == nullptr) {
    EXPECT_TRUE(pReader->Identify(path.c_str(), -1, &format, nullptr)) << path;
  }
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&format);
  EXPECT_EQ(pReader->ImportToDrill(path.c_str(), &drill), 0) << path;
  pReader->Release();
  IDrlLayer* pLayer = drill.GetDrlLayer();
  pLayer->AddRef();
  return pLayer;
}

_FILE_FORMAT_INFO Format(int nIntegar, int nDecimal, int nUnit, int nZeroMode) {
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  format.nIntegar = nIntegar;
  format.nDecimal = nDecimal;
  format.nUnit = nUnit;
  format.nZeroMode = nZeroMode;
  format.nHeadUnit = nUnit;  // the header's sizes are written in the coordinate unit
  return format;
}

// One written step: 3.94 board units in metric with three decimals, 10 in inch with four.
double Step(const _FILE_FORMAT_INFO& format) {
  double fStep = format.nUnit == 1 ? 3937.0078740157 : 100000.0;
  for (int i = 0; i < format.nDecimal; ++i) fStep /= 10;
  return fStep;
}

fs::path OutputFolder() {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "drillout" / "roundtrip";
  fs::create_directories(dir);
  return dir;
}

TEST(DrillRoundTripTest, OurReaderReadsBackWhatWasWritten) {
  const auto files = CorpusDrillFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
  for (const fs::path& path : files) {
    IDrlLayer* pOriginal = Read(path, nullptr);
    const Features original = Collect(pOriginal);
    ASSERT_FALSE(original.empty()) << path;
    for (int nUnit : {1, 0}) {
      for (int nZero = 0; nZero < 4; ++nZero) {
        _FILE_FORMAT_INFO format = nUnit == 1 ? Format(3, 3, 1, nZero) : Format(2, 4, 0, nZero);
        const std::string sWhat =
            path.filename().string() + " unit " + std::to_string(nUnit) + " zero " + std::to_string(nZero);
        const fs::path written = OutputFolder() / (path.filename().string() + ".out.drl");
        COutputExcellon writer(&format, 0, 0);
        ASSERT_TRUE(writer.Output(written.c_str(), pOriginal)) << sWhat;
        IDrlLayer* pBack = Read(written, &format);
        const Features back = Collect(pBack);
        ASSERT_EQ(back.size(), original.size()) << sWhat;
        for (const auto& [nTool, features] : original) {
          ASSERT_TRUE(back.count(nTool)) << sWhat << " tool " << nTool;
          // Sizes keep the header's three decimals.
          EXPECT_NEAR(pBack->GetToolSize(nTool), pOriginal->GetToolSize(nTool), (nUnit == 1 ? 3.94 : 100.0) / 2 + 1)
              << sWhat << " tool " << nTool;
          ExpectMatching(features, back.at(nTool), Step(format) + 1e-6, sWhat + " tool " + std::to_string(nTool));
        }
        pBack->Release();
      }
    }
    pOriginal->Release();
  }
}

// gerbv renumbers the tools from T10 and writes inch sizes to a thousandth: tools are matched
// by size. It reports G84, G32 and rout mode as unsupported, so only holes and drilled slots are
// compared, on files without circles and routed slots. A 4.4 metric file checks that it takes
// the digit counts from our comment line.
TEST(DrillRoundTripTest, GerbvReadsWhatWasWritten) {
  const auto files = CorpusDrillFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << kCorpus;
  if (std::system("command -v gerbv > /dev/null 2>&1") != 0) GTEST_SKIP() << "gerbv is not installed";
  const _FILE_FORMAT_INFO gerbvFormat = Format(2, 4, 0, 0);
  for (const fs::path& path : files) {
    IDrlLayer* pOriginal = Read(path, nullptr);
    const Features original = Collect(pOriginal);
    bool bPlain = true;
    for (const auto& [nTool, features] : original)
      for (const Feature& f : features) bPlain = bPlain && f.nKind != 9 && f.nFlag == 0;
    if (!bPlain) {
      pOriginal->Release();
      continue;
    }
    for (const _FILE_FORMAT_INFO& format : {Format(3, 3, 1, 0), Format(2, 4, 0, 0), Format(4, 4, 1, 0)}) {
      _FILE_FORMAT_INFO written = format;
      const std::string sWhat = path.filename().string() + " " + std::to_string(format.nIntegar) + "." +
                                std::to_string(format.nDecimal) + (format.nUnit ? " mm" : " inch");
      const fs::path ours = OutputFolder() / (path.filename().string() + ".gerbv-in.drl");
      const fs::path theirs = OutputFolder() / (path.filename().string() + ".gerbv-out.drl");
      fs::remove(theirs);
      COutputExcellon writer(&written, 0, 0);
      ASSERT_TRUE(writer.Output(ours.c_str(), pOriginal)) << sWhat;
      const std::string sCommand =
          "timeout 120 gerbv -x drill -o '" + theirs.string() + "' '" + ours.string() + "' > /dev/null 2>&1";
      ASSERT_EQ(std::system(sCommand.c_str()), 0) << sWhat;
      IDrlLayer* pBack = Read(theirs, &gerbvFormat);
      const Features back = Collect(pBack);
      for (const auto& [nTool, features] : original) {
        const int nSize = pOriginal->GetToolSize(nTool);
        // gerbv takes a tool above four inches for millimetres (one corpus file has 5.5").
        if (nSize > 400000) continue;
        std::vector<Feature> matched;
        for (const auto& [nBackTool, backFeatures] : back) {
          if (std::abs(pBack->GetToolSize(nBackTool) - nSize) <= 51)
            matched.insert(matched.end(), backFeatures.begin(), backFeatures.end());
        }
        // Tools of one size in a thousandth of an inch merge; compare the tool's own features
        // against everything gerbv wrote at that size.
        ASSERT_GE(matched.size(), features.size()) << sWhat << " tool " << nTool;
        std::vector<Feature> expected;
        for (const auto& [nOther, others] : original)
          if (std::abs(pOriginal->GetToolSize(nOther) - nSize) <= 51)
            expected.insert(expected.end(), others.begin(), others.end());
        ExpectMatching(expected, matched, Step(format) + Step(gerbvFormat) + 1,
                       sWhat + " tool " + std::to_string(nTool));
      }
      pBack->Release();
    }
    pOriginal->Release();
  }
}

}  // namespace
