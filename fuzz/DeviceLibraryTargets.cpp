// The device library target: a job of a few resistors, capacitors and an IC with two outlines
// and class headers, so that ranges, prefixes and outline names all have something to meet.
#include "DeviceLibraryTargets.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <decalwork/DeviceLibrary.h>

namespace vxfuzz {

// The job is built anew for each input, so parts and classes changed by one run do not carry over
// into the next.
LoadResult RunDeviceLibrary(const BYTE* pData, size_t nSize) {
  CQvRef<IIctGraphicData> root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  if (!root) return LoadResult::Refused;
  IPartManager* pParts = root->GetPartManager();
  IDecalTable* pDecals = root->GetDecalTable();
  IPartClassTable* pClasses = root->GetPartClassTable();
  pDecals->AddDecal("SOT23");
  pDecals->AddDecal("R0805");
  // R is also the start of RN, so a name such as RN1 begins with two of these prefixes, which
  // belong to different classes.
  const char* const kHeaders[][2] = {{"R", "3"}, {"RN", "4"}, {"C", "5"}, {"U", "0"}};
  for (const auto& header : kHeaders) {
    PART_CLASS record;
    record.asPrefixes.Add(header[0]);
    // Only the first character of the number is used: "5" gives '5' - '0' = 5, so a class here
    // must be a single digit.
    pClasses->SetClass(header[1][0] - '0', &record);
  }
  // The list includes an empty name, R1 twice, numbers with leading zeros and a letter after the
  // number.
  for (const char* pszName : {"R1", "R2", "R3", "R05", "RN1", "C01", "C02", "U1", "U1A", "", "R1"})
    pParts->CreatePart(nullptr)->SetName(pszName);
  CDeviceLibraryReader reader(pParts, pDecals, pClasses, nullptr);
  reader.Read(reinterpret_cast<const char*>(pData), nSize, nullptr);
  const bool bErrors = reader.HasErrors() != FALSE;
  // Applied even after reported errors, so the check below also covers what a faulty file leaves
  // on the parts.
  reader.Apply();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    const int nClass = pPart->GetPartClass();
    const int nDecal = pPart->GetDecal();
    // -1 passes for both values; an outline index equal to the count is already one past the last.
    if (nClass < -1 || nClass > 30 || nDecal < -1 || nDecal >= pDecals->GetDecalCount())
      return LoadResult::ContractBroken;
  }
  return bErrors ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace vxfuzz
