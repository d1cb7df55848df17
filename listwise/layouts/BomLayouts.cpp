// The table of layouts and the column helpers they share.
#include "layouts/BomLayouts.h"

#include <corekit/NumberScan.h>

#include <cstring>

#include "value/ValueText.h"

// Picks the reader for a layout number and holds the helpers with which readers test and cut
// lines. Columns are counted in bytes from 0, so a two-byte character takes two of them. Cut
// accepts a start past the end of the line and takes a negative count as the rest of the line,
// which spares callers a length check.
CString Cut(const CString& sLine, int nColumn, int nCount) {
  if (nColumn >= sLine.GetLength()) return CString();
  return nCount < 0 ? sLine.Mid(nColumn) : sLine.Mid(nColumn, nCount);
}

BOOL StartsWith(const CString& sLine, const char* pszText) {
  // compare clips its count to the line, so a line shorter than the text is simply unequal.
  return sLine.str().compare(0, std::strlen(pszText), pszText) == 0 ? TRUE : FALSE;
}

BOOL IsRightAlignedNumber(const CString& sLine) {
  if (sLine.GetLength() < 3) return FALSE;
  const CString sHead = sLine.Left(3);
  int n = 0;
  if (CNumberScan::Int(sHead.GetString(), n) != NUMBER_OK || n <= 0) return FALSE;
  CString sFormatted;
  // Formatting the number again checks the alignment: "  7" gives 7 and comes back the same, while
  // "007" comes back as "  7" and is refused.
  sFormatted.Format("%3d", n);
  return sFormatted == sHead ? TRUE : FALSE;
}

std::unique_ptr<CBomReportReader> CreateBomReader(int nFormat, const CString& sSecondPath) {
  switch (nFormat) {
    case 0: return std::make_unique<CPipePagedBomReader>();
    case 1: return std::make_unique<CItemListBomReader>();
    case 2: return std::make_unique<CTabExportBomReader>();
    case 3: return std::make_unique<CNumberedItemBomReader>(sSecondPath);
    case 4: return std::make_unique<CFixedColumnBomReader>();
    case 5: return std::make_unique<CWideColumnBomReader>(sSecondPath);
    case 6: return std::make_unique<CQuotedColumnBomReader>();
    case 7: return std::make_unique<CBoxedTableBomReader>();
    case 8: return std::make_unique<CSectionListBomReader>();
    case 9: return std::make_unique<CLocationBlockBomReader>();
    case 10: return std::make_unique<CPartNumberTableBomReader>();
    case 11: return std::make_unique<CInsertionBlockBomReader>();
    case 12: return std::make_unique<CPositionTextBomReader>();
    case 13: return std::make_unique<CPairedRowBomReader>();
    case 14: return std::make_unique<CNamedColumnBomReader>();
    case 15: return std::make_unique<CItemSequenceBomReader>();
    case 16: return std::make_unique<CPageHeaderBomReader>();
    // A number outside 0 to 16 gives null, which callers must test for.
    default: return nullptr;
  }
}
