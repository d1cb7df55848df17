// The wire converters' reader targets. The transfer map's values must be a resource code of five
// or six characters, "_" and a node; the transfer nails must lie within the number range and be
// given in both coordinates or in neither; a rewritten row must keep its length (a bottom or
// offset row is cut to 80) and its reference row must match it but for the transfer field; the
// AT6 files must hold two lines per wire and the ground split every line once.
#include <IOutputWnd.h>
#include <base/MemFile.h>
#include <base/Time.h>
#include <common/BoardUnits.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "WireListTargets.h"
#include "text/SaveAll.h"
#include "text/TextLines.h"

namespace vxfuzz {
namespace {

constexpr LONG kAbsent = BOARD_UNSET;

class CQuietOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
};

std::string_view Text(const BYTE* pData, size_t nSize) {
  return {reinterpret_cast<const char*>(pData), nSize};
}

// The lines written to a memory file.
size_t CountLines(CMemFile& file) {
  const ULONGLONG nLength = file.GetLength();
  BYTE* pBytes = file.Detach();
  const std::string_view text(reinterpret_cast<const char*>(pBytes), static_cast<size_t>(nLength));
  size_t nLines = 0;
  for (const char c : text) nLines += c == '\n' ? 1 : 0;
  free(pBytes);
  return nLines;
}

// Whether the rewritten row and its reference differ only in the transfer field.
bool SameButField(const std::string& row, const std::string& ref, bool bTop) {
  if (row.size() != ref.size()) return false;
  const size_t nField = bTop ? 17 : 33;
  return row.compare(0, nField, ref, 0, nField) == 0 &&
         row.compare(nField + 15, std::string::npos, ref, nField + 15) == 0;
}

}  // namespace

LoadResult RunHPTrace(const BYTE* pData, size_t nSize) {
  CMapStringToString map;
  CQuietOutput out;
  CTextLines lines(Text(pData, nSize));
  CFunction_ConvertHPWireToWire::ReadTraceText(lines, &map, &out);
  POSITION pos = map.GetStartPosition();
  while (pos != nullptr) {
    CString sKey;
    CString sValue;
    map.GetNextAssoc(pos, sKey, sValue);
    // The code may itself hold "_": the separator is found by the code's length.
    const int nLength = sValue.GetLength();
    if (nLength < 6 || (sValue[5] != '_' && (nLength < 7 || sValue[6] != '_'))) return LoadResult::ContractBroken;
  }
  return map.IsEmpty() ? LoadResult::Refused : LoadResult::Loaded;
}

LoadResult RunTransferNails(const BYTE* pData, size_t nSize) {
  std::vector<POINT> positions;
  CTextLines lines(Text(pData, nSize));
  CFunction_ConvertHPWireToWire::ReadTransferNailsText(lines, positions);
  if (positions.size() > kMaxTransferNail + 1) return LoadResult::ContractBroken;
  for (const POINT& pt : positions) {
    if ((pt.x == kAbsent) != (pt.y == kAbsent)) return LoadResult::ContractBroken;
  }
  return positions.empty() ? LoadResult::Refused : LoadResult::Loaded;
}

LoadResult RunWireListing(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  // Transfers 1 and 2 hold "R1_N" and "R2_N"; the pins "A" and "B" (13 characters) lead to them;
  // nail 1 lies within the field, nail 2 at the ends of the range.
  CPtrArray lists;
  lists.Add(nullptr);
  for (const char* pszEntry : {"R1_N", "R2_N"}) {
    auto* pList = new CStringArray;
    pList->Add(pszEntry);
    lists.Add(pList);
  }
  CMapStringToString map;
  map.SetAt("A            ", "R1_N");
  map.SetAt("B            ", "R2_N");
  map.SetAt("C            ", "R3_N");
  const std::vector<POINT> positions = {
      {kAbsent, kAbsent}, {12345, -6789}, {0x7FFFFFFF, static_cast<LONG>(0x80000000)}};
  const CTransferIndex transfers(lists);
  const LONG nOffset = (pData[0] & 1) != 0 ? 0 : static_cast<LONG>(pData[0]) * 100000 - 12000000;
  CQuietOutput out;
  CWireRowConverter converter(map, transfers, positions, nOffset, -nOffset, &out);
  CTextLines lines(Text(pData + 1, nSize - 1));
  std::string_view view;
  std::string row;
  std::string ref;
  bool bSound = true;
  while (bSound && lines.Next(view)) {
    const std::string line(view);
    const bool bTop = converter.IsTop();
    converter.Convert(line, row, ref);
    if (row == line) {
      bSound = ref == line;
      continue;
    }
    const size_t nLength = bTop && nOffset == 0 ? line.size() : 80;
    bSound = row.size() == nLength && SameButField(row, ref, bTop);
  }
  FreeWireLists(lists);
  return bSound ? LoadResult::Loaded : LoadResult::ContractBroken;
}

LoadResult RunHPWireReport(const BYTE* pData, size_t nSize) {
  const std::string_view report = Text(pData, nSize);
  CFunction_ConvertHPWireToAT6 at6;
  at6.m_now = [] { return CTime(2026, 1, 2, 3, 4, 5); };
  CMemFile top;
  CMemFile bottom;
  int nSkipped = 0;
  {
    CBufferedLines topLines(top);
    CBufferedLines bottomLines(bottom);
    CTextLines reportLines(report);
    at6.ConvertText(reportLines, topLines, bottomLines, &nSkipped);
    topLines.Flush();
    bottomLines.Flush();
  }
  // Each wire gives two lines in one of the files, beside the three header lines and the end.
  CTextLines lines(report);
  std::string_view line;
  size_t nWires = 0;
  size_t nLines = 0;
  HP_WIRE wire;
  while (lines.Next(line)) {
    ++nLines;
    nWires += CFunction_ConvertHPWireToAT6::ParseWireRecord(line, wire) == EWireRecord::Wire ? 1 : 0;
  }
  if (CountLines(top) + CountLines(bottom) != 8 + 2 * nWires) return LoadResult::ContractBroken;
  CMemFile black;
  CMemFile other;
  CPtrArray nails;
  {
    CBufferedLines blackLines(black);
    CBufferedLines otherLines(other);
    CTextLines reportLines(report);
    CFunction_ConvertHPWireToGround::SplitReport(reportLines, blackLines, otherLines, nails, nullptr);
    blackLines.Flush();
    otherLines.Flush();
  }
  bool bSound = CountLines(black) + CountLines(other) == nLines;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const auto* pNail = static_cast<const NAIL_INFO*>(nails.GetAt(i));
    if (!std::isfinite(pNail->fX) || std::fabs(pNail->fX) > 1e8 || std::fabs(pNail->fY) > 1e8 || pNail->nNail != i + 1)
      bSound = false;
  }
  FreeNails(nails);
  if (!bSound) return LoadResult::ContractBroken;
  return nWires == 0 && nails.IsEmpty() ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace vxfuzz
