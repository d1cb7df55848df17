// The part-name list target. Every index read must be one of a part whose name is a name of
// the text; every non-empty name is found or listed unknown; the list of unknown names stays
// short whatever the text.
#include "IcNamesTargets.h"

#include <boardkeep/IPartManager.h>

#include <cstring>
#include <string>

#include "ict/IcNameList.h"

namespace vxfuzz {
namespace {

const char* const kNames[] = {"U1", "U2", "C10", "R1", "J1-A"};
constexpr int kNameCount = static_cast<int>(std::size(kNames));

// A part list that knows names only.
class CNamePartManager : public IPartManager {
public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  int GetPartCount() override { return kNameCount; }
  IPart* GetPart(int) override { return nullptr; }
  int FindPart(const char* sName) override {
    for (int i = 0; i < kNameCount; ++i)
      if (std::strcmp(kNames[i], sName) == 0) return i;
    return -1;
  }
  int FindPartIndex(IPart*) override { return -1; }
  IPart* CreatePart(int*) override { return nullptr; }
  void RemovePart(int) override {}
  void RemoveAll() override {}
  BOOL Serialize(CArchive&, ILayerList*, IPhysicLayer*) override { return FALSE; }
  void Sort(int) override {}
  BOOL AnyPartOnLayer(ILayer*) override { return FALSE; }
  void AssignClassesByName(IPartClassTable*) override {}
  BOOL CalcRect(RECT*, ILayer*) override { return FALSE; }
  int GetSortedParts(int, CPtrArray*) override { return 0; }
};

// The names of the text as the reader should see them: split at the separators, trimmed.
int CountNames(const std::string& sText) {
  int nNames = 0;
  size_t nStart = 0;
  while (nStart <= sText.size()) {
    size_t nEnd = sText.find_first_of(", \t\n", nStart);
    if (nEnd == std::string::npos) nEnd = sText.size();
    const std::string sToken = sText.substr(nStart, nEnd - nStart);
    if (sToken.find_first_not_of(" \t\n\v\f\r") != std::string::npos) ++nNames;
    nStart = nEnd + 1;
  }
  return nNames;
}

}  // namespace

LoadResult RunIcNames(const BYTE* pData, size_t nSize) {
  // The text a dialog hands over ends at its first NUL.
  const std::string sText(reinterpret_cast<const char*>(pData), strnlen(reinterpret_cast<const char*>(pData), nSize));
  CNamePartManager parts;
  CArray<int, int> indexes;
  const IcNameReading reading = ReadIcNames(sText.c_str(), indexes, &parts);
  if (reading.nFound != indexes.GetSize() || reading.nFound + reading.nMissing != CountNames(sText))
    return LoadResult::ContractBroken;
  for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
    if (indexes[i] < 0 || indexes[i] >= kNameCount) return LoadResult::ContractBroken;
  // Twenty names of the text at most, each in quotes with a comma, and the count.
  if (static_cast<size_t>(reading.sMissing.GetLength()) > 20 * (sText.size() + 3) + 32)
    return LoadResult::ContractBroken;
  return reading.nMissing == 0 && reading.nFound > 0 ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
