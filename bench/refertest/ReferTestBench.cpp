// The reference test and the import of test files as a board on generated lists (n parts of ten
// pins, two nails per part); timed by stage and with the peak resident size, beside the test-file import of the same
// lists. Each run is a process of its own, so that the peak belongs to it.
//
//   refertest --input <parts> <folder>   the test-file import
//   refertest --aspcb <parts> <folder>   the lists built into a board
//   refertest --aspcb-parts <parts> <folder>   the parts and pins lists only: the pins' pad search
//   refertest --refer <parts> <folder>   the board built, the lists imported, then the four references
#include <IUnitInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPartManager.h>
#include <stagehand/UnitInfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BoardBenchHost.h"
#include "ProcessMemory.h"
#include "TestListsBySize.h"
#include "refertest/Function_ReferTest.h"
#include "testimport/Function_InputTest.h"
#include "testimport/Function_InputTestAsPcb.h"
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;
using vxbench::Clock;
using vxbench::MsSince;

/// A board host with inch units.
class CBenchHost : public vxbench::CBoardBenchHost {
public:
  CBenchHost() {
    m_pGraphicWnd = &m_view;
    m_units.SetUnit(2);
  }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(m_data.Get()); }

private:
  CRecordingGraphicWnd m_view;
  CUnitInfo m_units{nullptr};
};

/// The stages of the reference test one by one.
class CBenchRefer : public CFunction_ReferTest {
public:
  void Run(IFunctionModuleInfo* pInfo, int nTop, int nBottom) {
    LoadEnvionment(nullptr);
    Initialize(pInfo, nTop, nBottom);
    auto start = Clock::now();
    ReferParts(pInfo);
    const double fPartsMs = MsSince(start);
    start = Clock::now();
    ReferTestPts(pInfo, TRUE, FALSE);
    const double fPointsMs = MsSince(start);
    start = Clock::now();
    ReferTestPts(pInfo, TRUE, TRUE);
    std::printf("refer: components %.1f ms, test points with probes %.1f ms, again with the map and its tips %.1f ms\n",
                fPartsMs, fPointsMs, MsSince(start));
  }
};

template <class Command>
void SetLists(Command& command, const fs::path& folder) {
  command.m_sNailsPath = (folder / "nails.asc").c_str();
  command.m_sPartsPath = (folder / "parts.asc").c_str();
  command.m_sPinsPath = (folder / "pins.asc").c_str();
  command.m_bReadNails = command.m_bReadParts = 1;
}

BOOL BuildBoard(CBenchHost& host, const fs::path& folder, bool bNails = true) {
  CFunction_InputTestAsPcb command;
  SetLists(command, folder);
  std::ifstream nails(folder / "nails.asc", std::ios::binary);
  std::ifstream parts(folder / "parts.asc", std::ios::binary);
  std::ifstream pins(folder / "pins.asc", std::ios::binary);
  return command.BuildBoard(&host, bNails ? &nails : nullptr, &parts, &pins);
}

int Run(const char* pszMode, int nParts, const fs::path& folder) {
  vxbench::WriteTestLists(nParts, folder);
  vxbench::ResetPeak();
  const double fBase = vxbench::PeakMiB();
  CBenchHost host;
  auto start = Clock::now();
  if (std::strcmp(pszMode, "--input") == 0) {
    CFunction_InputTest command;
    SetLists(command, folder);
    command.RunImport(&host);
    std::printf("input %d parts: %.1f ms", nParts, MsSince(start));
  } else if (std::strcmp(pszMode, "--aspcb") == 0) {
    const BOOL bBuilt = BuildBoard(host, folder);
    std::printf("as board %d parts: %.1f ms (%s, %d components)", nParts, MsSince(start), bBuilt ? "built" : "failed",
                host.Root()->GetPartManager()->GetPartCount());
  } else if (std::strcmp(pszMode, "--aspcb-parts") == 0) {
    BuildBoard(host, folder, false);
    std::printf("as board, components only, %d parts: %.1f ms", nParts, MsSince(start));
  } else if (std::strcmp(pszMode, "--refer") == 0) {
    BuildBoard(host, folder);
    const double fBuildMs = MsSince(start);
    start = Clock::now();
    CFunction_InputTest input;
    SetLists(input, folder);
    input.RunImport(&host);
    const double fInputMs = MsSince(start);
    std::printf("board %.1f ms, test layers %.1f ms\n", fBuildMs, fInputMs);
    ILayerList* pLayers = host.Root()->GetLayerList();
    const int nTest = pLayers->GetLayerCount() - 2;
    start = Clock::now();
    CBenchRefer().Run(&host, nTest, nTest + 1);
    std::printf("refer %d parts: %.1f ms", nParts, MsSince(start));
  } else {
    return 2;
  }
  std::printf(", peak %.1f MiB over %.1f MiB\n", vxbench::PeakMiB() - fBase, fBase);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s --input|--aspcb|--refer <parts> <folder>\n", argv[0]);
    return 2;
  }
  fs::create_directories(argv[3]);
  return Run(argv[1], vxbench::CountArg(argv[2], "<parts>"), argv[3]);
}
