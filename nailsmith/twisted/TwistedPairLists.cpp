// The nails and nets texts, the ring search and the nail lists of the twisted-pair holes.
#include "twisted/TwistedPairLists.h"

#include <base/SaveFile.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/BoardUnits.h>
#include <corekit/NumberScan.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "keepout/CellCanvas.h"

namespace {

// A whole number of the text; false for anything else.
bool ReadWhole(const CString& sText, long& nValue) {
  long long n = 0;
  if (CNumberScan::Int64(sText.GetString(), n) != NUMBER_OK) return false;
  nValue = static_cast<long>(n);
  return true;
}

// Splits at the first dash. A single number becomes the range a to a, while a written range needs
// a < b, so "5-7" passes but "5-5" and "7-5" are refused. All checks come before the first write,
// so a refused piece changes no flag.
bool FlagPiece(CString sPiece, std::vector<BYTE>& flags) {
  const int nDash = sPiece.Find('-');
  long a = 0;
  long b = 0;
  if (nDash < 0) {
    if (!ReadWhole(sPiece, a) || a < 0 || a > kMostNailNumber) return false;
    b = a;
  } else if (!ReadWhole(sPiece.Left(nDash), a) || !ReadWhole(sPiece.Mid(nDash + 1), b) || a < 0 || a >= b ||
             b > kMostNailNumber) {
    return false;
  }
  // The nail number is the index, so "5-7" needs at least 8 entries. The vector only ever grows
  // here, which keeps flags set by earlier pieces or by the caller.
  if (flags.size() <= static_cast<size_t>(b)) flags.resize(static_cast<size_t>(b) + 1, 0);
  for (long n = a; n <= b; ++n) flags[static_cast<size_t>(n)] = 1;
  return true;
}

// A pixel of the disc (i, j) lies in the circle drawn into the square of the diameter.
bool InDisc(int64_t i, int64_t j, int64_t nDiameter) {
  // Measures from the middle of the pixel, hence the 0.5. With diameter 4, r is 2: pixel (0, 0)
  // gives 2.25 + 2.25 = 4.5 > 4 and is outside, pixel (1, 0) gives 0.25 + 2.25 = 2.5 and is
  // inside.
  const double r = static_cast<double>(nDiameter) / 2.0;
  const double dx = static_cast<double>(i) + 0.5 - r;
  const double dy = static_cast<double>(j) + 0.5 - r;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace

// Blanking every F turns "F5-F7" into " 5- 7". Trim strips only the ends of the piece, so the
// number scan is handed " 7" for the upper bound. Flags of the pieces before a bad one stay set
// when this returns false.
bool ParseNailsText(const CString& sText, std::vector<BYTE>& flags) {
  CString sUpper = sText;
  sUpper.MakeUpper();
  sUpper.Replace('F', ' ');
  bool bAny = false;
  int nStart = 0;
  while (nStart <= sUpper.GetLength()) {
    int nComma = sUpper.Find(',', nStart);
    if (nComma < 0) nComma = sUpper.GetLength();
    CString sPiece = sUpper.Mid(nStart, nComma - nStart);
    sPiece.Trim();
    nStart = nComma + 1;
    // Doubled or trailing commas are harmless, but a text of nothing else leaves bAny false and so
    // fails.
    if (sPiece.IsEmpty()) continue;
    if (!FlagPiece(sPiece, flags)) return false;
    bAny = true;
  }
  return bAny;
}

// Adds to flags and sMissing without clearing either. The result counts names, not distinct nets:
// a net named twice counts as 2.
int ParseNetsText(const CString& sText, IGraphicData* pData, std::vector<BYTE>& flags, CString& sMissing) {
  int nFound = 0;
  int nStart = 0;
  const CString sSeparators = ", \t\n\r";
  const int nLength = sText.GetLength();
  while (nStart < nLength) {
    int nEnd = nStart;
    while (nEnd < nLength && sSeparators.Find(sText[nEnd]) < 0) ++nEnd;
    const CString sName = sText.Mid(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    if (sName.IsEmpty()) continue;
    const int nNet = pData->FindNet(sName);
    if (nNet < 0) {
      sMissing += (sMissing.IsEmpty() ? "\"" : ",\"") + sName + "\"";
      continue;
    }
    if (flags.size() <= static_cast<size_t>(nNet)) flags.resize(static_cast<size_t>(nNet) + 1, 0);
    flags[static_cast<size_t>(nNet)] = 1;
    ++nFound;
  }
  return nFound;
}

// Ring i runs between offsets i and e = nDiameter - 1 - i of the square, so a diameter of 5 visits
// offsets 0 to 4, then 1 to 3. Going inwards, the hit lies in the outermost ring that has one. A
// nonzero raster pixel counts as free, and found is written only on success.
bool FindRingPixel(const CCellCanvas& raster, int64_t nDiameter, POINT centre, POINT& found) {
  const int64_t r = nDiameter / 2;
  const int64_t x0 = centre.x - r;
  const int64_t y0 = centre.y - r;
  auto test = [&](int64_t x, int64_t y) {
    // Contains has to come before Get, since the disc may reach over the edge of the raster.
    if (!InDisc(x - x0, y - y0, nDiameter) || !raster.Contains(x, y)) return false;
    if (raster.Get(static_cast<int>(x), static_cast<int>(y)) == 0) return false;
    found = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
  };
  for (int64_t i = 0; i < nDiameter - 1 - i; ++i) {
    const int64_t e = nDiameter - 1 - i;
    // The pixels level with the centre are tried first, so within a ring they win over the rest of
    // its sides.
    if (test(centre.x, y0 + i) || test(centre.x, y0 + e) || test(x0 + i, centre.y) || test(x0 + e, centre.y)) {
      return true;
    }
    for (int64_t j = i; j <= e; ++j) {
      if (test(x0 + j, y0 + i) || test(x0 + j, y0 + e) || test(x0 + i, y0 + j) || test(x0 + e, y0 + j)) return true;
    }
  }
  return false;
}

CString GridCellName(const ICT_PARA& para, POINT pt) {
  const int nx = para.nRegionCountX;
  const int ny = para.nRegionCountY;
  if (nx <= 0 || ny <= 0) return "A1";
  const RECT& rc = para.rcMapRegion;
  // The + 1 keeps the far edge in the last cell: a width of 100 in 4 columns gives cells of 26,
  // and offset 100 falls in column 3, where cells of 25 would give 4.
  const int64_t nWidth = (int64_t{rc.right} - rc.left) / nx + 1;
  const int64_t nHeight = (int64_t{rc.bottom} - rc.top) / ny + 1;
  // Positions outside the region are clamped to the nearest border cell.
  int64_t nColumn = std::clamp<int64_t>((int64_t{pt.x} - rc.left) / nWidth, 0, nx - 1);
  int64_t nRow = std::clamp<int64_t>((int64_t{pt.y} - rc.top) / nHeight, 0, ny - 1);
  // Mirrors the index before naming: with 4 rows, row 0 becomes 3 and is written as '4'.
  if (!para.bBottomToTop) nRow = ny - 1 - nRow;
  if (!para.bLeftToRight) nColumn = nx - 1 - nColumn;
  CString sName;
  sName.Format("%c%c", static_cast<char>('A' + nColumn), static_cast<char>('1' + nRow));
  return sName;
}

void WriteNailList(COutputText& out, const CString& sTitle, const CString& sDate, const std::vector<NAIL_ROW>& rows,
                   IGraphicData* pData, IProbeDB* pDB, const ICT_PARA& para) {
  const int nCount = static_cast<int>(rows.size());
  CString sText;
  sText.Format(" %s        Vexa-ICT,\n\n", static_cast<const char*>(sTitle));
  out.TextLines(sText);
  sText.Format(" Test Fixture Nails     %d/%d  Selected Drills           %s\n", nCount, nCount,
               static_cast<const char*>(sDate));
  out.TextLines(sText);
  sText.Format("                        %d Nails,  %d Nets               %s units\n\n", nCount, pData->GetNetCount(),
               "INCH");
  out.TextLines(sText);
  out.TextLines("Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via\n\n");
  for (const NAIL_ROW& row : rows) {
    // The cast gives null for a probe attached to nothing as well as to something other than a
    // pad; either way it gets no line.
    auto* pPad = dynamic_cast<IPad*>(row.pProbe->GetAttached());
    if (pPad == nullptr) continue;
    POINT pt;
    row.pProbe->GetPosition(&pt);
    CString sX;
    CString sY;
    // Dividing by UNITS_PER_INCH matches the fixed "INCH" in the header.
    sX.Format("%.3f", pt.x / UNITS_PER_INCH);
    sY.Format("%.3f", pt.y / UNITS_PER_INCH);
    const int nNet = pPad->GetNet();
    CString sNet;
    pData->GetNetName(&sNet, nNet);
    // A net without a name is listed by its number, for example NET12.
    if (sNet.IsEmpty()) sNet.Format("NET%d", nNet);
    const int nType = pDB->GetProbeTypeNo(row.pProbe->GetType(), row.pProbe->GetTypeIndex());
    // The widths are minimums, so a net name over 16 characters is not cut but shifts the rest of
    // its line.
    sText.Format("$%-5d %9s %9s %3d %3s %5s  #%-4d %-16s %c %s\n", row.nNail, static_cast<const char*>(sX),
                 static_cast<const char*>(sY), nType, static_cast<const char*>(GridCellName(para, pt)),
                 row.bTop ? "(T)" : "(B)", nNet, static_cast<const char*>(sNet), ' ', "VIA .");
    out.TextLines(sText);
  }
}
