// The part-name lists users type into the option dialogs: reading them into part-list indexes,
// and the check of the basic ASCII options that names the parts written with foot names.
#include <base/Prompt.h>
#include <boardkeep/IPartManager.h>
#include <testforge/BasicOptions.h>

#include <cctype>

#include "res/TestforgeResource.h"

namespace {

// The unknown-name box lists this many names; the rest are counted.
constexpr int kMissingNamesShown = 20;

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n';
}

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The unknown names, each in double quotes, joined by ","; past the shown ones ", ..." and
// how many there are in all.
class CMissingNames {
public:
  void Add(const char* pName, size_t nLength) {
    ++m_nCount;
    if (m_nCount > kMissingNamesShown) return;
    if (m_nCount > 1) m_sText += ",";
    m_sText += "\"";
    m_sText += CString(pName, static_cast<int>(nLength));
    m_sText += "\"";
  }
  bool IsEmpty() const { return m_nCount == 0; }
  CString Text() const {
    if (m_nCount <= kMissingNamesShown) return m_sText;
    CString sMore;
    sMore.Format(", ... (%d)", m_nCount);
    return m_sText + sMore;
  }

private:
  CString m_sText;
  int m_nCount = 0;
};

}  // namespace

BOOL ParseIcNames(const CString& sText, CArray<int, int>& indexes, IPartManager* pParts) {
  CString sUpper = sText;
  sUpper.MakeUpper();
  const char* p = sUpper.GetString();
  const size_t nLength = static_cast<size_t>(sUpper.GetLength());
  CMissingNames missing;
  BOOL bFound = FALSE;
  for (size_t nStart = 0; nStart < nLength;) {
    size_t nEnd = nStart;
    while (nEnd < nLength && !IsSeparator(p[nEnd])) ++nEnd;
    size_t nFirst = nStart;
    size_t nLast = nEnd;
    while (nFirst < nLast && IsBlank(p[nFirst])) ++nFirst;
    while (nLast > nFirst && IsBlank(p[nLast - 1])) --nLast;
    if (nLast > nFirst) {
      const CString sName(p + nFirst, static_cast<int>(nLast - nFirst));
      const int nIndex = pParts != nullptr ? pParts->FindPart(sName) : -1;
      if (nIndex >= 0) {
        indexes.Add(nIndex);
        bFound = TRUE;
      } else {
        missing.Add(p + nFirst, nLast - nFirst);
      }
    }
    nStart = nEnd + 1;
  }
  if (missing.IsEmpty()) return bFound;
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_PART_NOT_EXIST) + ":" + missing.Text(), MB_OK);
  return FALSE;
}

BOOL CheckBasicOptions(const BasicOptions& options, IPartManager* pParts) {
  if (!options.bFootName || options.bAllPart) return TRUE;
  if (options.sPart.IsEmpty()) return options.bBGA;
  CArray<int, int> indexes;
  return ParseIcNames(options.sPart, indexes, pParts);
}
