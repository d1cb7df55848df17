// The NAR file target. Read and matched against a fixed small job, every record must keep its
// promises: a net of the job or -1, its components ascending and each once with one pin each,
// none when one of its names is unknown; the first board's records before the others'. A nail
// update the matching allows is applied and given back.
#include <boardkeep/IMapPt.h>
#include <testforge/OutputNarMap.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "NarJob.h"
#include "NarTargets.h"

namespace vxfuzz {
namespace {

// Nets GND, VCC, N1, N2, an unnamed one and "A B"; U1 and R1 on them, two test points; main
// nails 1 to 4 on the first four nets (the last on the bottom) and an extra nail on VCC.
struct CNarFuzzJob : nartest::CNarJob {
  CNarFuzzJob() {
    Nets({"GND", "VCC", "N1", "N2", "", "A B"});
    Part("U1", {0, 1, 2, 5});
    Part("R1", {2, 3});
    Part("TP7", {3});
    Part("VX_TP1", {1});
    for (int n = 0; n < 4; ++n) nails.push_back(Nail(n, n + 1, {n * 5000, 1000}, n == 3));
    nails.push_back(Nail(1, 9, {9000, 9000}, false, 2));
  }
  void Renumber() {
    for (size_t i = 0; i < nails.size(); ++i) nails[i]->SetNumber(i < 4 ? static_cast<int>(i) + 1 : 9);
  }
  std::vector<IMapPt*> nails;
};

bool KeepsItsPromise(const NAR_RECORD& record, int nNets) {
  if (record.nNet < -1 || record.nNet >= nNets) return false;
  if (record.components.size() != record.pins.size()) return false;
  if (!record.sUnresolved.IsEmpty() && !record.components.empty()) return false;
  return std::adjacent_find(record.components.begin(), record.components.end(), [](int a, int b) { return a >= b; }) ==
         record.components.end();
}

}  // namespace

LoadResult RunNarRead(const BYTE* pData, size_t nSize) {
  static CNarFuzzJob job;
  job.Renumber();
  job.m_output.m_lines.clear();
  job.m_undo.records.clear();
  CFunction_OutputNarMap module;
  module.m_bReferOldNail = nSize % 2 == 0;
  module.m_bUpdateNails = TRUE;
  module.BeginRun(&job);
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
  module.ReadText(in, nSize);
  const std::vector<NAR_RECORD>& records = module.GetRecords();
  const int nNets = module.GetNailIndex().NetCount();
  if (!std::all_of(records.begin(), records.end(), [&](const NAR_RECORD& r) { return KeepsItsPromise(r, nNets); }))
    return LoadResult::ContractBroken;
  const auto firstOther = std::find_if(records.begin(), records.end(),
                                       [&](const NAR_RECORD& r) { return r.nBoard != records.front().nBoard; });
  if (std::any_of(firstOther, records.end(), [&](const NAR_RECORD& r) { return r.nBoard == records.front().nBoard; }))
    return LoadResult::ContractBroken;
  const bool bEmpty = records.empty();
  if (module.m_bChanged) {
    module.UpdateNails();
    if (job.m_undo.records.size() != 1) return LoadResult::ContractBroken;
    job.m_undo.records.front()->Undo(&job);
  }
  module.EndRun();
  return bEmpty ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace vxfuzz
