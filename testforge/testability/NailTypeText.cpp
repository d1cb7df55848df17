// Probe-class lists as text.
#include "testability/NailTypeText.h"

#include <corekit/NumberScan.h>

#include <vector>

namespace testability {

// Converts between a probe-class mask and its comma list, with class n at bit n - 1: mask 5 reads
// "1,3".
CString NailTypeListText(int nMask) {
  CString s;
  for (int b = 0; b < 8; ++b) {
    if ((nMask & (1 << b)) == 0) continue;
    if (!s.IsEmpty()) s += ",";
    CString n;
    n.Format("%d", b + 1);
    s += n;
  }
  return s;
}

bool ParseNailTypeList(const CString& sText, int& nMask) {
  std::vector<CString> pieces;
  CString rest = sText;
  while (!rest.IsEmpty()) {
    const int nComma = rest.Find(',');
    pieces.push_back(nComma < 0 ? rest : rest.Left(nComma));
    if (nComma < 0) break;
    // After the last comma of "1,3," nothing is left and the loop ends, while "1,,3" yields an
    // empty piece.
    rest = rest.Mid(nComma + 1);
  }
  if (pieces.empty() || pieces.size() > 8) return false;
  int nResult = 0;
  for (CString& piece : pieces) {
    int n = 0;
    if (CNumberScan::Int(piece.GetString(), n, 1, 8) != NUMBER_OK) return false;
    nResult |= 1 << (n - 1);
  }
  // Set only once all pieces have parsed, so a failure leaves the caller's mask alone.
  nMask = nResult;
  return true;
}

}  // namespace testability
