// The whole CAD design import command on a generated ACCEL board (make one with
// "cad_import --generate <components> <file>"), stage by stage (reading, hand-over, each
// finishing step), beside the reader alone into the counting sink; a GenCAD (".cad") or PADS
// (".asc") design is read by its own reader. And the ICT image-import parameters building n
// parts of ten pins on a copper layer, with their end and net steps.
//
//   cad_import_command <accel, GenCAD or PADS file> [<file> ...]
//   cad_import_command --image <parts> [<parts> ...]
#include "import/CadReaders.h"
#include "testing/CountingSink.h"

#include <RecordingHost.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <datainput/IImageInput.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BoardBenchHost.h"
#include "FileBoardfeed.h"
#include "cadimport/Function_InputPcb.h"
#include "cadimport/IctImageInputPara.h"
#include <BenchArgs.h>

namespace {

using vxbench::Clock;
using vxbench::MsSince;

/// The bench host with the board's part list at hand.
class CBenchHost : public vxbench::CBoardBenchHost {
public:
  IPartManager* Parts() { return dynamic_cast<IIctGraphicData*>(m_data.Get())->GetPartManager(); }
};

/// The reader of a design by its file name's extension: GenCAD, PADS, or ACCEL.
vxbench::CFileBoardfeed::ReadFn ReaderOf(const std::string& sPath) {
  const std::string sExtension = std::filesystem::path(sPath).extension().string();
  if (sExtension == ".cad") return &::ImportGenCad;
  if (sExtension == ".asc") return &::ImportPads;
  return &::ImportAccel;
}

class CTimedInputPcb : public CFunction_InputPcb {
public:
  explicit CTimedInputPcb(std::string sPath) : CFunction_InputPcb(FORMAT_PCAD_ACCEL), m_sPath(std::move(sPath)) {}
  std::vector<std::pair<std::string, double>> stages;
  Clock::time_point start = Clock::now();

protected:
  IBoardfeed* CreateImport() override { return new vxbench::CFileBoardfeed(m_sPath, ReaderOf(m_sPath)); }
  void OnStage(const char* pszStage) override {
    stages.emplace_back(pszStage, MsSince(start));
    start = Clock::now();
  }

private:
  std::string m_sPath;
};

void RunCommand(const char* pszPath) {
  const Clock::time_point readerStart = Clock::now();
  CCountingSink counting;
  ReaderOf(pszPath)(pszPath, &counting);
  const double dReader = MsSince(readerStart);
  CBenchHost host;
  CTimedInputPcb command(pszPath);
  command.start = Clock::now();
  command.RunImport(&host);
  IPartManager* pParts = host.Parts();
  long nPins = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) nPins += pParts->GetPart(i)->GetPinCount();
  std::printf("%s: %d parts, %ld pins; reader alone %.1f ms\n", pszPath, pParts->GetPartCount(), nPins, dReader);
  double dFinish = 0;
  for (const auto& [sStage, dMs] : command.stages) {
    std::printf("  %-14s %9.1f ms\n", sStage.c_str(), dMs);
    if (sStage != "read") dFinish += dMs;
  }
  std::printf("  %-14s %9.1f ms\n", "finishing", dFinish);
}

void RunImage(int nParts) {
  CBenchHost host;
  CIctImageInputPara para(&host, 1, 1);
  Clock::time_point start = Clock::now();
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  pImage->ApertureDefine_Circle(600, 10);
  for (int i = 0; i < nParts; ++i) {
    for (int p = 0; p < 10; ++p) {
      POINT at = {i % 100 * 6000 + p * 500, i / 100 * 3000};
      pImage->AddPad(&at, 10, 1);
    }
  }
  CString sName = "Top";
  CString sPath;
  para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  const double dLayer = MsSince(start);
  start = Clock::now();
  for (int i = 0; i < nParts; ++i) {
    CString sPart;
    sPart.Format("U%d", i);
    POINT centre = {i % 100 * 6000 + 2250, i / 100 * 3000};
    para.AddPart(sPart, &centre, 0, 1);
    for (int p = 0; p < 10; ++p) {
      CString sPin;
      sPin.Format("%d", p + 1);
      POINT at = {i % 100 * 6000 + p * 500, i / 100 * 3000};
      para.AddPart_Foot(sPin, &at, -1);
    }
  }
  const double dParts = MsSince(start);
  start = Clock::now();
  para.End();
  const double dEnd = MsSince(start);
  start = Clock::now();
  para.TidyFootNoneNets();
  const double dNets = MsSince(start);
  std::printf("image import, %d parts: layer %.1f ms, parts %.1f ms, end step %.1f ms, net step %.1f ms\n", nParts,
              dLayer, dParts, dEnd, dNets);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <accel file>... | --image <parts>...\n", argv[0]);
    return 2;
  }
  const bool bImage = std::strcmp(argv[1], "--image") == 0;
  for (int i = bImage ? 2 : 1; i < argc; ++i) {
    if (bImage) {
      RunImage(vxbench::CountArg(argv[i], "<parts>"));
    } else {
      RunCommand(argv[i]);
    }
  }
  return 0;
}
