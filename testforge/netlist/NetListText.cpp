// The shared services of the netlist programs.
#include "netlist/NetListText.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IPart.h>
#include <common/BoardUnits.h>
#include <testforge/NetListWriters.h>

namespace netlist {

// A null pInfo is accepted and gives the same empty title as a missing window.
CString BoardTitle(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  return pWnd == nullptr ? CString() : OneLine(pWnd->GetTitle());
}

// Walks the list twice and passes the original index, so callers can still address arrays kept
// parallel to the parts. Classes 3, 0, 5, 0 are visited as indexes 1, 3, 0, 2.
void ForEachPartIcsFirst(const CPartArray& parts, const std::function<void(IPart*, int)>& visit) {
  for (int nPass = 0; nPass < 2; ++nPass) {
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
      // Compares two truths: pass 0 takes the parts of class 0 and pass 1 the remaining ones, so
      // each part is visited once.
      if ((parts[i]->GetPartClass() == 0) == (nPass == 0)) visit(parts[i], static_cast<int>(i));
    }
  }
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's structure instead of the buffer that localtime shares between calls.
  localtime_r(&now, &local);
  return local;
}

CString TimeText(const std::tm& when) {
  CString s;
  // The structure counts years from 1900 and months from 0, so 124 and 0 are printed as 2024-01.
  s.Format("%04d-%02d-%02d %02d:%02d:%02d", when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour,
           when.tm_min, when.tm_sec);
  return s;
}

POINT PartCentre(IPart* pPart) {
  RECT rc{0, 0, 0, 0};
  pPart->GetRect(&rc, nullptr);
  // The sum is formed in 64 bits because two large coordinates could overflow a LONG. The division
  // drops the fraction: 10 and 13 give 11.
  return POINT{static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2),
               static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2)};
}

CString LengthText(IUnitInfo* pUnitInfo, long nValue, UINT nUnit) {
  if (pUnitInfo != nullptr) return pUnitInfo->ValueToString(nValue, nUnit, 3, FALSE, FALSE);
  CString s;
  // Without unit information only unit 1 means millimetres; other numbers are treated as inches. A
  // value of UNITS_PER_INCH in unit 0 gives "1.000".
  s.Format("%.3f", static_cast<double>(nValue) / (nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH));
  return s;
}

// pTexts must have room for PART_TEXT_COUNT strings.
BOOL PartTexts(IPart* pPart, CString* pTexts) {
  for (int i = 0; i < PART_TEXT_COUNT; ++i) pTexts[i].Empty();
  if (!pPart->GetValues(pTexts)) {
    // Cleared again, so that a failing call cannot leave some texts filled.
    for (int i = 0; i < PART_TEXT_COUNT; ++i) pTexts[i].Empty();
    return FALSE;
  }
  // Relies on the value and the two tolerances having consecutive indexes.
  for (int i = PART_TEXT_VALUE; i <= PART_TEXT_TOL_MINUS; ++i) pTexts[i] = OneLine(pTexts[i].TrimLeft());
  pTexts[PART_TEXT_DESCRIPTION] = OneLine(pTexts[PART_TEXT_DESCRIPTION].TrimRight());
  return TRUE;
}

// Expects texts that went through PartTexts, where a text of blanks has already become empty.
BOOL HasNoValues(const CString* pTexts) {
  return pTexts[PART_TEXT_VALUE].IsEmpty() && pTexts[PART_TEXT_TOL_PLUS].IsEmpty() &&
         pTexts[PART_TEXT_TOL_MINUS].IsEmpty();
}

}  // namespace netlist

CWrappedRecord::CWrappedRecord(COutputText& file, int nLineMax, const char* pszBreak, const char* pszIndent)
    : m_file(file), m_nLineMax(nLineMax), m_pszBreak(pszBreak), m_pszIndent(pszIndent) {}

// The comma closes the item before, so it is added ahead of the length test; the new item's own
// length is not counted. With a limit of 10, a line of 9 characters grows to 10 and takes the
// item, while one of 10 grows to 11 and is written out first.
void CWrappedRecord::Add(const CString& sItem) {
  m_sLine += ",";
  if (m_sLine.GetLength() > m_nLineMax) {
    m_file.Line(m_sLine + m_pszBreak);
    m_sLine = m_pszIndent;
  }
  m_sLine += sItem;
}

// Writes the pending line without a comma and leaves the record empty for the next one.
void CWrappedRecord::End() {
  m_file.Line(m_sLine);
  m_sLine.Empty();
}

namespace netlist {

CString BuildDescription(COutputIctStep& writer, IPart* pPart, const DescItem* pItems, int nItems, DWORD dwMask,
                         BOOL bNoValues, const CString* pTexts) {
  const POINT centre = PartCentre(pPart);
  CString sText;
  for (int nBit = 0; nBit < nItems; ++nBit) {
    // Bit n selects pItems[n]: with Spectrum's table a mask of 0x14 gives the grid cell and the
    // height.
    if ((dwMask & (1UL << nBit)) == 0) continue;
    CString sItem;
    switch (pItems[nBit]) {
      case DescItem::Type: sItem = pTexts[PART_TEXT_DESCRIPTION]; break;
      case DescItem::Grid: writer.GetGridLocation(sItem, TRUE, &centre); break;
      case DescItem::Value: sItem = pTexts[PART_TEXT_VALUE].IsEmpty() ? CString("0") : pTexts[PART_TEXT_VALUE]; break;
      case DescItem::Height: sItem = LengthText(writer.m_pUnitInfo, pPart->GetHeight(), 0); break;
      case DescItem::Side: sItem = pPart->IsOnBottom() ? "BOT" : "TOP"; break;
      case DescItem::XY:
      case DescItem::LabelledXY: {
        POINT pt = centre;
        // Converts a copy, so the grid item keeps working with the board coordinates in centre.
        writer.ToUserXY(pt);
        sItem.Format(vx::RuntimeFormat(pItems[nBit] == DescItem::XY ? "%s %s" : "X:%s Y:%s"),
                     LengthText(writer.m_pUnitInfo, pt.x, 0).GetString(),
                     LengthText(writer.m_pUnitInfo, pt.y, 0).GetString());
        break;
      }
      case DescItem::Unload:
        if (bNoValues) sItem = "unload";
        break;
    }
    // An item that came out empty still adds its blank; only blanks at the end are removed.
    sText += sItem + " ";
  }
  return sText.TrimRight();
}

BOOL SaveNetNameMap(COutputIctTest& writer) {
  COutputText file;
  file.Line("Net name:");
  file.Line("");
  writer.WriteNetNameMap(file);
  return SaveNamed(writer, "NetName_Map.txt", file);
}

// Changes the names in place, so it has to follow BuildNetNames and come before the first file
// that uses them. Spectrum writes these names between double quotes.
void PlainNetNames(COutputIctTest& writer) {
  for (INT_PTR i = 0; i < writer.m_saNetNames.GetSize(); ++i) {
    CString sName = OneLine(writer.m_saNetNames[i]);
    sName.Replace('"', ' ');
    writer.m_saNetNames[i] = sName;
  }
}

}  // namespace netlist

namespace netlist {

void CPairedEntries::Add(const CString& sEntry) {
  CString sAligned;
  // The width only pads: an entry longer than 26 characters is written whole and pushes its
  // neighbour to the right.
  sAligned.Format("%-26s ", sEntry.GetString());
  m_sLine += sAligned;
  if (++m_nOnLine < 2) return;
  m_file.Line(m_sLine);
  m_sLine.Empty();
  m_nOnLine = 0;
}

void CPairedEntries::End() {
  m_file.Line(m_sLine);
  m_sLine.Empty();
  m_nOnLine = 0;
}

}  // namespace netlist
