// The scan-edge search and "DeleteAllParts" on a generated job of N components (N = 10 000,
// 20 000, 40 000) with about 5 pins each: 60 % ICs of 7 pins whose pins share nets two or three
// at a time, 40 % two-pin resistors and capacitors in series pairs from one IC net through a
// private net to another. Each benchmark builds its job before it is timed.
//   BM_ScanRun/<N>         CScanEdgeEngine::Run with a link of 100 ICs and a link of every other
//                          component, resistors and capacitors allowed; peak memory above the job
//   BM_DeleteAllParts/<N>  every component deleted in one undo step, then brought back by Undo
//                          (both timed, the Undo alone reported as "undo ms")
#include <DialogScript.h>
#include <benchmark/benchmark.h>
#include <decalwork/ComponentCommands.h>
#include <decalwork/ScanEdgeEngine.h>
#include <testing/PromptScript.h>

#include <string>

#include "BoardBenchHost.h"
#include "ProcessMemory.h"
#include "StudyBoard.h"

namespace {

using decaltest::CStudyBoard;
using decaltest::CStudyHost;

class CScanJob : public CStudyBoard {
public:
  explicit CScanJob(int nParts) {
    const int nDCode = m_pTop->GetDCodeManager()->AddCircle(600, -1, 0);
    const int nIcs = nParts * 3 / 5;
    const int nIcNets = nIcs * 7 / 5;
    int nNextNet = nIcNets;
    LONG x = 0;
    auto addPart = [&](const std::string& sName, int nClass, const char* pszValue, std::initializer_list<int> nets) {
      IPart* pPart = Parts()->CreatePart(nullptr);
      pPart->SetName(sName.c_str());
      pPart->SetPartClass(nClass);
      if (pszValue != nullptr) {
        const CString texts[PART_TEXT_COUNT] = {pszValue, "", "", "", ""};
        pPart->SetValues(texts, -1);
      }
      int nPin = 1;
      for (int nNet : nets) {
        IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
        pPad->SetCenterAndDCode(POINT{x, 0}, nDCode);
        pPad->SetNet(nNet);
        pPart->AddPin(pPad, nPin++, m_pTop);
        x += 1000;
        ++m_nPins;
      }
    };
    for (int i = 0; i < nIcs; ++i) {
      const int n = i * 7;
      addPart("U" + std::to_string(i + 1), 0, nullptr,
              {n % nIcNets, (n + 1) % nIcNets, (n + 2) % nIcNets, (n + 3) % nIcNets, (n + 4) % nIcNets,
               (n + 5) % nIcNets, (n + 6) % nIcNets});
    }
    for (int i = 0; i + 1 < nParts - nIcs; i += 2) {
      const bool bResistor = (i / 2) % 2 == 0;
      const int nFrom = (i * 13) % nIcNets;
      const int nTo = (i * 29 + 7) % nIcNets;
      const int nPrivate = nNextNet++;
      const char* pszPrefix = bResistor ? "R" : "C";
      addPart(pszPrefix + std::to_string(i + 1), bResistor ? 3 : 5, bResistor ? "10" : "100n", {nFrom, nPrivate});
      addPart(pszPrefix + std::to_string(i + 2), bResistor ? 3 : 5, bResistor ? "22" : "10n", {nPrivate, nTo});
    }
    Root()->SetNetCount(nNextNet);
    for (int i = 0; i < Parts()->GetPartCount(); ++i) {
      CString sName;
      Parts()->GetPart(i)->GetName(&sName);
      if (i == 100) m_tokens.Add("*");
      m_tokens.Add(sName);
    }
  }

  CStringArray m_tokens;
  long long m_nPins = 0;
};

void BM_ScanRun(benchmark::State& state) {
  CScanJob job(static_cast<int>(state.range(0)));
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  INT_PTR nNets = 0;
  for (auto _ : state) {
    CScanEdgeEngine engine;
    CArray<int, int> nets;
    engine.Run(job.Parts(), job.m_tokens, 100.0, 1.0, -1.0, &nets, job.Root()->GetNetCount());
    nNets = nets.GetSize();
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["pins"] = static_cast<double>(job.m_nPins);
  state.counters["nets found"] = static_cast<double>(nNets);
}

void BM_DeleteAllParts(benchmark::State& state) {
  CScanJob job(static_cast<int>(state.range(0)));
  CStudyHost host(job);
  vx::test::CPromptScript script;
  vx::IPromptService* pOld = vx::SetPromptService(&script);
  CFunction_DeleteAllParts command;
  double fUndoMs = 0.0;
  for (auto _ : state) {
    script.ExpectMessage(IDYES).ExpectMessage(IDNO);
    command.OnCommand(&host);
    const auto start = vxbench::Clock::now();
    host.m_undo.m_records.back()->Undo(&host);
    fUndoMs += vxbench::MsSince(start);
    host.m_undo.ResetContent();
  }
  vx::SetPromptService(pOld);
  state.counters["undo ms"] = benchmark::Counter(fUndoMs, benchmark::Counter::kAvgIterations);
  if (job.LiveParts().size() != static_cast<size_t>(job.Parts()->GetPartCount()))
    state.SkipWithError("Undo did not bring every component back");
}

}  // namespace

BENCHMARK(BM_ScanRun)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllParts)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
