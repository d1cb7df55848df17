// The board reports on generated jobs of N parts (10 000, 20 000, 40 000): ten pins a part on a
// grid with an outline round them, one part in four below, a nail on every first pin, two
// probes a part (20 000 at 10 000 parts) under the parts of the other side, and a press bar
// every fifth part (2 000 at 10 000 parts) linked by a map point.
//   BM_Report/<N>/<what>    the report written: 0 D-code pads, 1 map points, 2 balance (every
//                           part), 3 press bars, 4 part-to-nail, 5 job information, 6 IPC-D-356
//   BM_PlainSave/<N>/<what> a save of as many bytes as that report, for comparison
// Each reports the peak resident memory above the board's ("extra MiB") and the bytes written.
#include <benchmark/benchmark.h>

#include <apertory/IDCodeManager.h>
#include <base/SaveFile.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <testforge/BoardReports.h>
#include <testforge/OutputDocInfo.h>
#include <testforge/OutputIctIPC356D.h>

#include <filesystem>
#include <map>
#include <string>

#include "BoardsBySize.h"
#include "ReportBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kReports = 7;

class CBoardReportJob : public rptest::CReportBoard {
public:
  explicit CBoardReportJob(int nParts) {
    const int nBox = Decal("BOX", {{-5500, -1500}, {5500, -1500}, {5500, 1500}, {-5500, 1500}});
    ProbeType(PROBE_KIND_SMD, 0, "N100", 2000);
    ProbeType(PROBE_KIND_SMD, 1, "N75", 1500);
    ProbeType(PROBE_KIND_ASSIST, 0, "BAR", 4000, 3);
    m_root->SetNetCount(nParts);
    for (IIctPhysicLayer* pSide : {m_pTop, m_pBottom}) pSide->GetDCodeManager()->AddRect(800, 600, 0, 12, 0);
    for (int k = 0; k < nParts; ++k) {
      const bool bBottom = k % 4 == 3;
      const LONG x = (k % 200) * 25000;
      const LONG y = (k / 200) * 25000;
      std::vector<rptest::PIN> pins;
      for (int i = 0; i < kPinsPerPart; ++i) pins.push_back({{x + i * 1000, y}, i == 0 ? 1200 : 0});
      CString sName;
      sName.Format("%s%d", k % 3 == 0 ? "R" : (k % 3 == 1 ? "C" : "U"), k + 1);
      IPart* pPart = Part(sName, nBox, 2000, {x + 4500, y}, 0, bBottom, pins);
      IIctPhysicLayer* pSide = bBottom ? m_pBottom : m_pTop;
      for (int i = 0; i < kPinsPerPart; ++i) {
        auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
        pPad->SetDCode(i % 2 == 0 ? 10 : 12);
        pPad->SetNet(k);
      }
      IMapPt* pNail = GetICreateGraphicObj()->CreateMapPt();
      pNail->SetOwner(pPart->GetPin(0, nullptr), {x, y});
      pNail->SetNumber(k + 1);
      pSide->GetMapManager()->AddMapPt(pNail);
      Probe(!bBottom, PROBE_KIND_SMD, 0, {x + 2000, y + 500});
      Probe(!bBottom, PROBE_KIND_SMD, 1, {x + 3000, y - 500});
      if (k % 5 != 0) continue;
      IProbe* pBar = Probe(!bBottom, PROBE_KIND_ASSIST, 0, {x + 4500, y + 8000});
      IMapPt* pLink = GetICreateGraphicObj()->CreateMapPt();
      pLink->SetTarget(pBar, {x + 4500, y + 8000}, 0);
      pLink->SetNumber(nParts + k);
      (bBottom ? m_pTop : m_pBottom)->GetMapManager()->AddMapPt(pLink);
    }
    m_root->GetLayerList()->SetCurrentLayer(0);
  }
};

fs::path OutputFile(const std::string& sName) {
  const fs::path dir = fs::temp_directory_path() / "vexa-board-reports-bench";
  fs::create_directories(dir);
  return dir / sName;
}

// Bytes of each report by parts and report, for the plain saves.
std::map<std::pair<int, int>, size_t> g_sizes;

void Write(int nWhat, CBoardReportJob& job, const CString& sPath) {
  switch (nWhat) {
    case 0: CQvRef<CFunction_OutputPadReport>(new CFunction_OutputPadReport())->WritePadReport(sPath, &job); break;
    case 1:
      CQvRef<CFunction_OutputMapPtInfo>(new CFunction_OutputMapPtInfo())
          ->WriteMapPtInfo(sPath, job.m_pTop->GetMapManager(), job.m_pTop, &job);
      break;
    case 2: {
      CArray<int, int> parts;
      for (int i = 0; i < job.Parts()->GetPartCount(); ++i) parts.Add(i);
      CQvRef<CFunction_OutputBalanceTestReport>(new CFunction_OutputBalanceTestReport())
          ->WriteBalanceReport(&job, sPath, parts);
      break;
    }
    case 3:
      CQvRef<CFunction_OutputPressBarReport>(new CFunction_OutputPressBarReport())->WriteReport(&job, sPath);
      break;
    case 4:
      CQvRef<CFunction_OutputRelatePartNail>(new CFunction_OutputRelatePartNail())->WritePartNailReport(sPath, &job);
      break;
    case 5: {
      CQvRef<CFunction_OutputDocInfo> module(new CFunction_OutputDocInfo());
      module->m_bPart = module->m_bVia = TRUE;
      CByteArray types;
      types.Add(1);
      module->WriteDocInfoFile(&job, sPath, types, CArray<int, int>());
      break;
    }
    default: {
      CString sCopy = sPath;
      CQvRef<CFunction_OutputIctIPC356D>(new CFunction_OutputIctIPC356D())->DoOutput(sCopy, &job);
      break;
    }
  }
}

void BM_Report(benchmark::State& state) {
  const int nWhat = static_cast<int>(state.range(1));
  const fs::path file = OutputFile("report" + std::to_string(nWhat));
  vxbench::MeasureOnBoard<CBoardReportJob>(state, [&](CBoardReportJob& job) { Write(nWhat, job, file.c_str()); });
  const size_t nBytes = fs::exists(file) ? fs::file_size(file) : 0;
  g_sizes[{static_cast<int>(state.range(0)), nWhat}] = nBytes;
  state.counters["MB"] = static_cast<double>(nBytes) / 1e6;
}

void BM_PlainSave(benchmark::State& state) {
  const auto found = g_sizes.find({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  const std::string bytes(found != g_sizes.end() ? found->second : 0, 'x');
  const fs::path file = OutputFile("plain");
  for (auto _ : state) benchmark::DoNotOptimize(SaveFileReplacing(file.c_str(), bytes.data(), bytes.size()));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void PartsAndWhat(benchmark::internal::Benchmark* b) {
  for (int nWhat = 0; nWhat < kReports; ++nWhat)
    for (int n : {10000, 20000, 40000}) b->Args({n, nWhat});
}

BENCHMARK(BM_Report)->ArgNames({"parts", "what"})->Apply(PartsAndWhat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSave)->ArgNames({"parts", "what"})->Apply(PartsAndWhat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CBoardReportJob>(argc, argv);
  fs::remove_all(OutputFile("").parent_path());
  return nResult;
}
