// The board side that both BOM imports share: the name index and the reference ranges.
#include <corekit/NumberScan.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <listwise/BomParts.h>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits only, at most 18 of them, so that the number fits; -1 otherwise.
long long ReadNumber(const std::string& s) {
  if (s.empty() || s.size() > 18) return -1;
  for (char c : s) {
    if (!IsDigit(c)) return -1;
  }
  long long n = 0;
  return CNumberScan::Int64(s, n) == NUMBER_OK ? n : -1;
}

// A range "R1-R5" or "R1-5": its prefix and numbers; false for any other name.
bool ParseRange(const std::string& s, std::string& sPrefix, long long& nFirst, long long& nLast) {
  // "R1-R5" gives the prefix "R" and first number 1. The end "R5" is no number as it stands, so
  // the prefix is taken off and 5 is read; "R1-5" succeeds at once. A range without a prefix, such
  // as "1-5", and one that does not rise, such as "R5-R1", stay plain names.
  const size_t nDash = s.find('-');
  if (nDash == std::string::npos) return false;
  size_t nDigits = nDash;
  while (nDigits > 0 && IsDigit(s[nDigits - 1])) --nDigits;
  if (nDigits == nDash || nDigits == 0) return false;
  sPrefix = s.substr(0, nDigits);
  nFirst = ReadNumber(s.substr(nDigits, nDash - nDigits));
  const std::string sEnd = s.substr(nDash + 1);
  nLast = ReadNumber(sEnd);
  if (nLast < 0 && sEnd.compare(0, sPrefix.size(), sPrefix) == 0) nLast = ReadNumber(sEnd.substr(sPrefix.size()));
  return nFirst >= 0 && nLast >= 0 && nFirst < nLast;
}

}  // namespace

void ExpandRanges(CStringArray& names) {
  CStringArray expanded;
  long long nTotal = 0;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    std::string sPrefix;
    long long nFirst = 0;
    long long nLast = 0;
    const bool bRange = ParseRange(names[i].str(), sPrefix, nFirst, nLast);
    const long long nCount = nLast - nFirst + 1;
    // A range over either limit is kept whole as one name and not cut short, so it is looked up as
    // written. The total counts only names that came from ranges.
    if (!bRange || nCount > kMaxRangeNames || nTotal + nCount > kMaxExpandedNames) {
      expanded.Add(names[i]);
      continue;
    }
    nTotal += nCount;
    for (long long n = nFirst; n <= nLast; ++n) expanded.Add(CString(sPrefix + std::to_string(n)));
  }
  names.Copy(expanded);
}

CPartNameIndex::CPartNameIndex(IPartManager* pParts) {
  const int nCount = pParts->GetPartCount();
  m_index.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    // emplace keeps an existing entry, so of several components with the same name the one with
    // the lowest index is found. The indices are those of the part manager at this moment; adding
    // or removing components needs a new index.
    m_index.emplace(sName.str(), i);
  }
}

int CPartNameIndex::Find(const CString& sName) const {
  const auto it = m_index.find(sName.str());
  return it == m_index.end() ? -1 : it->second;
}
