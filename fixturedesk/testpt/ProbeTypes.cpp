// The nail-type list parsers of the rule dialogs and the probe assignment.
#include <corekit/NumberScan.h>
#include <fixturedesk/ProbeTypes.h>

// Turns lists of nail types from 1 to 8 into text and back, in two forms. ParseProbeTypes and
// FormatProbeTypes work on an array, and there one bad entry fails the whole text, with the types
// read before it left in the target. FormatNailTypes and ParseNailTypeMask work on a bit mask, and
// there a bad entry is passed over.
BOOL ParseProbeTypes(CString text, CArray<int, int>& target) {
  target.RemoveAll();
  text.TrimLeft();
  if (text.IsEmpty()) return FALSE;
  for (;;) {
    const int nComma = text.Find(',');
    const CString sPart = nComma < 0 ? text : text.Left(nComma);
    int nType = 0;
    if (CNumberScan::Int(sPart.GetString(), nType, 1, 8) != NUMBER_OK) return FALSE;
    target.Add(nType);
    if (nComma < 0) return TRUE;
    text = text.Mid(nComma + 1);
    text.TrimLeft();
    // A comma at the end is accepted: "2, 5," gives 2 and 5.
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
    // Type t sets bit t - 1, so "1,3" gives 1 + 4 = 5.
    if (CNumberScan::Int(sPart.GetString(), nType, 1, 8) == NUMBER_OK) nMask |= 1 << (nType - 1);
    nStart = nComma + 1;
  }
  return nMask;
}
