// The nail correspondence file target. Every pair read must lie within the nail range, the pair
// and group lists must stay parallel, and an incomplete reading must say why; applied to a fixed
// set of nails, every nail must end with a number the file gives, or -1.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMapPt.h>
#include <common/QvRef.h>
#include <wireweave/MapNoMap.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "NailMapTargets.h"

namespace vxfuzz {
namespace {

constexpr int kNails = 64;

// Nails numbered 0 .. kNails - 2 and one without a number, kept for every run.
const std::vector<CQvRef<IMapPt>>& Nails() {
  static std::vector<CQvRef<IMapPt>> nails;
  if (!nails.empty()) return nails;
  for (int i = 0; i < kNails; ++i) nails.emplace_back(GetICreateGraphicObj()->CreateMapPt());
  return nails;
}

bool InRange(const std::vector<int>& numbers) {
  return std::all_of(numbers.begin(), numbers.end(), [](int n) { return n >= 0 && n <= kMaxMapNailNumber; });
}

bool ReadKeepsItsPromise(const NAIL_MAP_READ& read) {
  if (read.oldNumbers.size() != read.newNumbers.size() || read.groupFirst.size() != read.groupLast.size()) return false;
  if (!InRange(read.oldNumbers) || !InRange(read.newNumbers) || !InRange(read.groupFirst) || !InRange(read.groupLast))
    return false;
  return read.bComplete || read.messages.GetSize() > 0;
}

bool ApplyKeepsItsPromise(const NAIL_MAP_READ& read) {
  std::vector<IMapPt*> points;
  for (int i = 0; i < kNails; ++i) {
    IMapPt* pPt = Nails()[static_cast<size_t>(i)].Get();
    pPt->SetNumber(i == kNails - 1 ? -1 : i);
    points.push_back(pPt);
  }
  CFunction_MapNoMap::CheckCorrespondence(points, read.oldNumbers, read.newNumbers, nullptr);
  CFunction_MapNoMap::ApplyRenumbering(points, read.oldNumbers, read.newNumbers, nullptr);
  for (IMapPt* pPt : points) {
    const int n = pPt->GetNumber();
    if (n != -1 && std::find(read.newNumbers.begin(), read.newNumbers.end(), n) == read.newNumbers.end()) return false;
  }
  return true;
}

}  // namespace

LoadResult RunNailMap(const BYTE* pData, size_t nSize) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
  NAIL_MAP_READ read;
  CFunction_MapNoMap::ReadText(in, "fuzz.txt", read);
  if (!ReadKeepsItsPromise(read) || !ApplyKeepsItsPromise(read)) return LoadResult::ContractBroken;
  return read.bComplete && !read.oldNumbers.empty() ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
