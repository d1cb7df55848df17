// The device library of a job of N components (N = 10 000, 20 000, 40 000): half resistors and
// half capacitors in runs of numbers, with values, tolerances and outlines that make about N / 20
// devices. Each benchmark builds its job before it is timed and frees it when it ends.
//   BM_Export/<N>         the whole library written
//   BM_Import/<N>         the library of the same job read and applied, names found by the index
//   BM_FindPartScan/<N>   every name of the job looked up along the component list, as the
//                         reader would without its index
#include <base/SaveFile.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <decalwork/DeviceLibrary.h>

#include <string>

namespace {

class CJob {
public:
  explicit CJob(int nParts) : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    for (int d = 0; d < 10; ++d) Decals()->AddDecal(("PKG" + std::to_string(d)).c_str());
    for (int i = 0; i < nParts; ++i) {
      const bool bResistor = i % 2 == 0;
      const int nNumber = i / 2 + 1;
      IPart* pPart = Parts()->CreatePart(nullptr);
      pPart->SetName(((bResistor ? "R" : "C") + std::to_string(nNumber)).c_str());
      pPart->SetPartClass(bResistor ? 3 : 5);
      pPart->SetDecal(nNumber % 10);
      const CString texts[5] = {std::to_string(nNumber % 50).c_str(), "5%", "5%", "", ""};
      pPart->SetValues(texts, -1);
    }
  }
  IPartManager* Parts() const { return m_root->GetPartManager(); }
  IDecalTable* Decals() const { return m_root->GetDecalTable(); }
  std::string Library() const {
    COutputText text;
    WriteDeviceLibrary(text, "BENCH", CTime(2026, 1, 1, 0, 0, 0), Parts(), Decals(), m_root->GetPartClassTable());
    return text.GetText();
  }
  IIctGraphicData* Root() const { return m_root.Get(); }

private:
  CQvRef<IIctGraphicData> m_root;
};

void BM_Export(benchmark::State& state) {
  CJob job(static_cast<int>(state.range(0)));
  size_t nBytes = 0;
  for (auto _ : state) nBytes = job.Library().size();
  state.counters["bytes"] = static_cast<double>(nBytes);
}

void BM_Import(benchmark::State& state) {
  CJob job(static_cast<int>(state.range(0)));
  const std::string sText = job.Library();
  for (auto _ : state) {
    CDeviceLibraryReader reader(job.Parts(), job.Decals(), job.Root()->GetPartClassTable(), nullptr);
    reader.Read(sText.data(), sText.size(), nullptr);
    if (reader.HasErrors()) state.SkipWithError("the library did not read back");
    reader.Apply();
  }
}

void BM_FindPartScan(benchmark::State& state) {
  CJob job(static_cast<int>(state.range(0)));
  IPartManager* pParts = job.Parts();
  for (auto _ : state) {
    long long nFound = 0;
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      CString sName;
      nFound += pParts->FindPart(*pParts->GetPart(i)->GetName(&sName)) >= 0;
    }
    benchmark::DoNotOptimize(nFound);
  }
}

}  // namespace

BENCHMARK(BM_Export)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPartScan)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
