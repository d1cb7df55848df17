// Merging nails into feet. Each layer's parts are indexed by name once, so that a merge costs in
// proportion to the nails and feet rather than nails times parts.
#include "testimport/NailMerge.h"

#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>

#include <string>
#include <unordered_map>

namespace {

/// The first test part of each name on a layer.
class CFirstPartIndex {
public:
  explicit CFirstPartIndex(ITestLayer* pLayer) {
    const int nParts = pLayer->GetTestPartCount();
    m_parts.reserve(static_cast<size_t>(nParts));
    for (int i = 0; i < nParts; ++i) {
      CString sName;
      ITestPart* pPart = pLayer->GetTestPart(i);
      m_parts.emplace(std::string(pPart->GetName(&sName)->GetString()), pPart);
    }
  }
  ITestPart* Find(const std::string& sName) const {
    const auto found = m_parts.find(sName);
    return found == m_parts.end() ? nullptr : found->second;
  }

private:
  std::unordered_map<std::string, ITestPart*> m_parts;
};

ITestFoot* FindFoot(ITestPart* pPart, const CString& sPin, BOOL bOtherSide) {
  if (pPart == nullptr) return nullptr;
  for (int i = 0; i < pPart->GetFootCount(); ++i) {
    CString sName;
    ITestFoot* pFoot = pPart->GetFoot(i);
    if (*pFoot->GetName(&sName) == sPin && (pFoot->IsOtherSide() != 0) == (bOtherSide != 0)) return pFoot;
  }
  return nullptr;
}

}  // namespace

int MergeNailsIntoFeet(ITestLayer* pSide, ITestLayer* pOther) {
  const CFirstPartIndex own(pSide);
  const CFirstPartIndex other(pOther);
  int nMerged = 0;
  for (int i = 0; i < pSide->GetTestPadCount(); ++i) {
    ITestPad* pPad = pSide->GetTestPad(i);
    CString sReference;
    pPad->GetName(&sReference);
    const int nDot = sReference.ReverseFind('.');
    if (nDot < 0) continue;
    const std::string sPart(sReference.Left(nDot).GetString());
    const CString sPin = sReference.Mid(nDot + 1);
    ITestFoot* pFoot = FindFoot(own.Find(sPart), sPin, FALSE);
    if (pFoot == nullptr) pFoot = FindFoot(other.Find(sPart), sPin, TRUE);
    if (pFoot == nullptr) continue;
    pFoot->SetNo(pPad->GetNo());
    pFoot->SetPadType(pPad->GetPadType());
    pPad->SetDeleted(TRUE);
    ++nMerged;
  }
  if (nMerged > 0) pSide->PurgeDeleted();
  return nMerged;
}
