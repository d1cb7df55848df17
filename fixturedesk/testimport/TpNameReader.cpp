// Reading test-point name lists into top and bottom entries.
#include "testimport/TpNameReader.h"

#include <base/LoadError.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>
#include <strakel/StrakelDlgs.h>

#include <algorithm>

#include "res/FixturedeskResource.h"

namespace {

// Turns a text list of test points into entries in board units, split by side. ReadTpNameList
// resolves the column map and scale first, then takes each line of the row window through field
// splitting, Coordinate and IsBottomSide into the top or bottom vector. A row that cannot be read
// becomes an error line and reading goes on.
bool Coordinate(const CString& sField, double dScale, LONG& nValue) {
  double dValue = 0;
  if (CNumberScan::Double(sField.GetString(), dValue) != NUMBER_OK) return false;
  const double dUnits = dValue * dScale;
  // Checked after scaling, since a number that is small in the list can still leave the LONG range
  // in board units.
  if (!FitsLong(dUnits)) return false;
  nValue = IMath::Long(dUnits);
  return true;
}

}  // namespace

BOOL FindTpNameColumns(const CArray<int, int>& columns, int& nName, int& nX, int& nY, int& nLayer) {
  nName = nX = nY = nLayer = -1;
  for (int i = 0; i < static_cast<int>(columns.GetSize()); ++i) {
    int* pSlot = nullptr;
    switch (columns[i]) {
      case TPNAME_NAME: pSlot = &nName; break;
      case TPNAME_X: pSlot = &nX; break;
      case TPNAME_Y: pSlot = &nY; break;
      case TPNAME_LAYER: pSlot = &nLayer; break;
      default: break;
    }
    // A later duplicate is ignored: columns {1, 2, 2, 3} give nX = 1 and nY = 3.
    if (pSlot != nullptr && *pSlot == -1) *pSlot = i;
  }
  return nName >= 0 && nX >= 0 && nY >= 0;
}

double TpNameScale(UINT nUnit, int nDecimal) {
  double dScale = nUnit == 1 ? UNITS_PER_MM : (nUnit == 2 ? UNITS_PER_MIL : UNITS_PER_INCH);
  // With unit 1 and two decimals the scale is UNITS_PER_MM * 0.01, so a field of 1234 means 12.34
  // mm.
  for (int i = 0; i < std::clamp(nDecimal, 0, 9); ++i) dScale *= 0.1;
  return dScale;
}

bool IsBottomSide(const CString& sSide) {
  return sSide != "(T)" && sSide != "T";
}

CString TpNameErrorRow(const CString& sFile, int nRow, const CString& sText) {
  return FixturedeskString(IDS_TPNAME_ERROR_ROW) + CLoadError::AtLine(sFile, nRow, sText);
}

BOOL ReadTpNameList(std::istream& in, const TPNAME_SETUP& setup, TPNAME_RESULT& result) {
  int nName = -1;
  int nX = -1;
  int nY = -1;
  int nLayer = -1;
  if (!FindTpNameColumns(setup.columns, nName, nX, nY, nLayer)) return FALSE;
  const double dScale = TpNameScale(setup.nUnit, setup.nDecimal);
  CTextLineFile lines;
  lines.Attach(in, setup.sFile);
  CString sLine;
  // The reading ends with the row window: a line past it, too long or not, cuts nothing.
  while ((setup.nLastRow == 0 || lines.GetLine() < setup.nLastRow) && lines.ReadLine(sLine)) {
    const int nRow = lines.GetLine();
    if (nRow < setup.nFirstRow) continue;
    sLine.Trim();
    if (sLine.IsEmpty()) continue;
    CStringArray fields;
    CStrakelDlgs::GetFieldFromText(sLine, fields);
    const int nFields = static_cast<int>(fields.GetSize());
    TPNAME_ENTRY entry;
    entry.nRow = nRow;
    // The field count is tested first, so a short row never indexes past its fields.
    if (std::max({nName, nX, nY}) >= nFields || !Coordinate(fields[nX], dScale, entry.x) ||
        !Coordinate(fields[nY], dScale, entry.y)) {
      result.errors.Add(TpNameErrorRow(setup.sFile, nRow, sLine));
      continue;
    }
    entry.sName = fields[nName];
    // A row too short to hold the layer field is not an error; like a list without that column, it
    // goes to the top.
    const bool bBottom = nLayer >= 0 && nLayer < nFields && IsBottomSide(fields[nLayer]);
    (bBottom ? result.bottom : result.top).push_back(entry);
  }
  // An overlong line stops the loop just as the list's end does; only this flag tells them apart.
  if (!lines.IsLineTooLong()) return TRUE;
  result.errors.Add(TpNameErrorRow(setup.sFile, lines.GetLine(), FixturedeskString(IDS_TPNAME_LINE_TOO_LONG)));
  return FALSE;
}
