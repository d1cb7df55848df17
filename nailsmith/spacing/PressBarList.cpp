// The reader of the press-bar component list: names, wildcard patterns with an SMD or drilled
// filter, and pairs of names, turned into part indices of the document's part list.
#include <base/Prompt.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/ICorekit.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <map>
#include <string>
#include <vector>

#include "res/NailsmithResource.h"

namespace {

// A pair stores each index in 16 bits.
constexpr int kPairIndexLimit = 0xFFFF;

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n';
}

bool IsWildcard(const CString& sToken) {
  return sToken.Find('*') >= 0 || sToken.Find('?') >= 0;
}

// Removes a trailing "/S" or "/D"; 1 keeps SMD components only, 2 the others, 0 all.
int TakeFilter(CString& sToken) {
  if (sToken.GetLength() < 2 || sToken[sToken.GetLength() - 2] != '/') return 0;
  const char c = sToken[sToken.GetLength() - 1];
  if (c != 'S' && c != 'D') return 0;
  sToken = sToken.Left(sToken.GetLength() - 2);
  return c == 'S' ? 1 : 2;
}

// The characters a name needs at least to match the pattern: all but the stars.
int LeastLength(const CString& sPattern) {
  int nLength = 0;
  for (int i = 0; i < sPattern.GetLength(); ++i) nLength += sPattern[i] != '*' ? 1 : 0;
  return nLength;
}

// A name shorter than the pattern's fixed characters is passed over before matching, so that a
// long pattern costs little per name.
void AddMatches(const CString& sPattern, int nFilter, CArray<int, int>& aEntries, IPartManager* pParts) {
  const int nLeast = LeastLength(sPattern);
  CString sName;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetName(&sName)->GetLength() < nLeast) continue;
    if (!ICorekit::MatchingString(sName, sPattern, true)) continue;
    if (nFilter != 0 && (pPart->IsSMD() != FALSE) != (nFilter == 1)) continue;
    aEntries.Add(i);
  }
}

BOOL AddPair(const CString& sToken, int nAmp, CArray<int, int>& aEntries, IPartManager* pParts) {
  const int nFirst = pParts->FindPart(sToken.Left(nAmp));
  const int nSecond = pParts->FindPart(sToken.Mid(nAmp + 1));
  if (nFirst < 0 || nSecond < 0 || nFirst > kPairIndexLimit || nSecond + 1 > kPairIndexLimit) return FALSE;
  const auto nEntry = static_cast<unsigned>(nFirst) | (static_cast<unsigned>(nSecond + 1) << 16);
  aEntries.Add(static_cast<int>(nEntry));
  return TRUE;
}

}  // namespace

BOOL AddPartsByName(CString sToken, CArray<int, int>& aEntries, IPartManager* pParts) {
  if (pParts == nullptr) return FALSE;
  const int nFilter = TakeFilter(sToken);
  if (IsWildcard(sToken)) {
    AddMatches(sToken, nFilter, aEntries, pParts);
    return TRUE;
  }
  const int nAmp = sToken.Find('&');
  if (nAmp >= 0) return AddPair(sToken, nAmp, aEntries, pParts);
  const int nIndex = pParts->FindPart(sToken);
  if (nIndex < 0) return FALSE;
  aEntries.Add(nIndex);
  return TRUE;
}

namespace {

// A token met again gives what it gave the first time, so that a list repeating one pattern
// thousands of times costs one match over the parts.
struct TOKEN_RESULT {
  BOOL bKnown;
  std::vector<int> entries;
};

BOOL AddToken(const CString& sToken, CArray<int, int>& aEntries, IPartManager* pParts,
              std::map<std::string, TOKEN_RESULT>& seen) {
  auto found = seen.find(static_cast<const char*>(sToken));
  if (found == seen.end()) {
    CArray<int, int> added;
    const BOOL bKnown = AddPartsByName(sToken, added, pParts);
    found = seen.emplace(static_cast<const char*>(sToken),
                         TOKEN_RESULT{bKnown, std::vector<int>(added.GetData(), added.GetData() + added.GetSize())})
                .first;
  }
  for (int nEntry : found->second.entries) aEntries.Add(nEntry);
  return found->second.bKnown;
}

}  // namespace

BOOL ParsePressBarPartList(const CString& sList, CArray<int, int>& aEntries, IPartManager* pParts) {
  CString sText = sList;
  sText.MakeUpper();
  CString sUnknown;
  std::map<std::string, TOKEN_RESULT> seen;
  const int nLength = sText.GetLength();
  for (int nStart = 0; nStart < nLength;) {
    int nEnd = nStart;
    while (nEnd < nLength && !IsSeparator(sText[nEnd])) ++nEnd;
    CString sToken = sText.Mid(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    sToken.Trim();
    if (sToken.IsEmpty() || AddToken(sToken, aEntries, pParts, seen)) continue;
    if (!sUnknown.IsEmpty()) sUnknown += ",";
    sUnknown += "\"" + sToken + "\"";
  }
  if (!sUnknown.IsEmpty()) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_NO_COMPONENT) + ":" + sUnknown);
    return FALSE;
  }
  return aEntries.IsEmpty() ? FALSE : TRUE;
}
