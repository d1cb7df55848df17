// The nail-type list parsers of the rule dialogs and the probe assignment.
#include <common/Saturate.h>
#include <fixturedesk/ProbeTypes.h>

#include <cctype>
#include <climits>

BOOL LeadingInt(const char* psz, int* pValue) {
  *pValue = 0;
  while (*psz != '\0' && std::isspace(static_cast<unsigned char>(*psz))) ++psz;
  const bool bNegative = *psz == '-';
  if (*psz == '-' || *psz == '+') ++psz;
  long long n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*psz)); ++psz) {
    n = n * 10 + (*psz - '0');
    if (n > static_cast<long long>(INT_MAX) + 1) return FALSE;
  }
  if (bNegative) n = -n;
  if (!InLongRange(n)) return FALSE;
  *pValue = static_cast<int>(n);
  return TRUE;
}

BOOL ParseProbeTypes(CString text, CArray<int, int>& target) {
  target.RemoveAll();
  text.TrimLeft();
  if (text.IsEmpty()) return FALSE;
  for (;;) {
    const int nComma = text.Find(',');
    const CString sPart = nComma < 0 ? text : text.Left(nComma);
    int nType = 0;
    if (!LeadingInt(sPart, &nType) || nType < 1 || nType > 8) return FALSE;
    target.Add(nType);
    if (nComma < 0) return TRUE;
    text = text.Mid(nComma + 1);
    text.TrimLeft();
    if (text.IsEmpty()) return TRUE;
  }
}

CString FormatProbeTypes(const CArray<int, int>& types) {
  CString sText;
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    CString sType;
    sType.Format("%d", types[i]);
    sText += (i == 0 ? "" : ", ") + sType;
  }
  return sText;
}

CString FormatNailTypes(int nMask) {
  CString sText;
  for (int k = 0; k < 8; ++k) {
    if ((nMask & (1 << k)) == 0) continue;
    if (!sText.IsEmpty()) sText += ",";
    CString sType;
    sType.Format("%d", k + 1);
    sText += sType;
  }
  return sText;
}

int ParseNailTypeMask(const CString& text) {
  int nMask = 0;
  int nStart = 0;
  while (nStart <= text.GetLength()) {
    int nComma = text.Find(',', nStart);
    if (nComma < 0) nComma = text.GetLength();
    const CString sPart = text.Mid(nStart, nComma - nStart);
    int nType = 0;
    if (!sPart.IsEmpty() && LeadingInt(sPart, &nType) && nType >= 1 && nType <= 8) nMask |= 1 << (nType - 1);
    nStart = nComma + 1;
  }
  return nMask;
}
