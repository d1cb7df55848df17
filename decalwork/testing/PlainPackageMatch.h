// The package reference as a plain scan of the library, the baseline the tests and the
// benchmark compare the indexed one with: every package in library order, by name when asked,
// then by pin count, then the pad comparison; the first match wins.
#pragma once

#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>

namespace decaltest {

inline int PlainPackageMatch(IPackageLib* pLib, IDecalTable* pTable, int nDecal, bool bByName) {
  CString sName;
  if (!pTable->GetDecalName(nDecal, &sName)) return -1;
  sName.MakeUpper();
  const int nPins = pTable->GetDecalPadCount(nDecal);
  for (int k = 0; k < pLib->GetPackageCount(); ++k) {
    IPackage* pPackage = pLib->GetPackage(k);
    CString sPackage;
    pPackage->GetName(&sPackage);
    sPackage.MakeUpper();
    if (bByName && sPackage != sName) continue;
    if (pPackage->GetPinCount() != nPins) continue;
    CPtrArray pads;
    CPtrArray layers;
    for (int i = 0; i < nPins; ++i) {
      pads.Add(pPackage->GetPin(i, nullptr));
      layers.Add(pPackage->GetPinLayer(i));
    }
    if (pTable->MatchDecalPads(nDecal, &pads, &layers)) return k;
  }
  return -1;
}

}  // namespace decaltest
