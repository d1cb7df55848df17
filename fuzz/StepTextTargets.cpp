// The step writers' user-text targets. The setting file must keep the table within its limits
// (records, reported error lines, texts no longer than a line) and every record's class one of
// the kinds or none; the BOM value reader must give a lower-case unit taken from the text's end
// or one of the normalised units, and the name helper must leave no special character and the
// length unchanged.
#include "StepTextTargets.h"

#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputHP3070.h>
#include <testforge/OutputIctNetList.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vxfuzz {
namespace {

std::vector<std::string> SplitLines(const BYTE* pData, size_t nSize) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < nSize; ++i) {
    if (pData[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(pData[i]);
  }
  return lines;
}

bool IsNormalisedUnit(const CString& sUnit) {
  return sUnit == "o" || sUnit == "uF" || sUnit == "uH";
}

bool BomValueKeepsItsPromise(const std::string& sText, int nClass) {
  double d = 0;
  CString sUnit;
  FormatBomValue(CString(std::string(sText)), nClass, d, sUnit);
  if (std::isnan(d) && sText.find_first_of("nN") == std::string::npos) return false;
  if (IsNormalisedUnit(sUnit)) return true;
  for (int i = 0; i < sUnit.GetLength(); ++i)
    if (sUnit[i] >= 'A' && sUnit[i] <= 'Z') return false;
  return sUnit.GetLength() <= static_cast<int>(sText.size()) + 2;
}

bool NameKeepsItsPromise(const std::string& sText) {
  CString s = CString(std::string(sText));
  ReplaceSpecialChars(s);
  if (s.GetLength() != static_cast<int>(sText.size())) return false;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] != '\0' && std::strchr(" ,'`/\\$().~|\"&*:@#%;<>[]^", s[i]) != nullptr) return false;
  return true;
}

}  // namespace

LoadResult RunDeviceSetting(const BYTE* pData, size_t nSize) {
  CDeviceSettingTable table;
  CStringArray errors;
  const int nErrors = table.LoadText(reinterpret_cast<const char*>(pData), nSize, nullptr, errors);
  if (errors.GetSize() > CDeviceSettingTable::kMaxReportedErrors || errors.GetSize() > nErrors)
    return LoadResult::ContractBroken;
  if (table.m_aTolRecords.size() > static_cast<size_t>(CDeviceSettingTable::kMaxRecords))
    return LoadResult::ContractBroken;
  for (const TOL_RECORD& record : table.m_aTolRecords) {
    if (record.nClass < -1 || record.nClass > 30) return LoadResult::ContractBroken;
    CString sPlus, sMinus;
    table.GetTolerance(record.nClass, "1K", sPlus, sMinus);
  }
  for (int n = 1; n <= CDeviceSettingTable::kTextCount; ++n)
    if (static_cast<size_t>(table.GetText(n).GetLength()) > CDeviceSettingTable::kMaxLineLength)
      return LoadResult::ContractBroken;
  return nErrors == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunBomText(const BYTE* pData, size_t nSize) {
  for (const std::string& sLine : SplitLines(pData, nSize)) {
    const int nClass = sLine.empty() ? 0 : static_cast<unsigned char>(sLine[0]) % 40 - 4;
    const std::string sText = sLine.empty() ? sLine : sLine.substr(1);
    if (!BomValueKeepsItsPromise(sText, nClass) || !NameKeepsItsPromise(sLine)) return LoadResult::ContractBroken;
  }
  return nSize > 0 ? LoadResult::Loaded : LoadResult::Refused;
}

namespace {

// The options file's lines each ending in CR LF, a CR before the line feed read as part of it.
std::string CrlfLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t nEnd = text.find('\n');
    std::string_view line = text.substr(0, nEnd);
    text.remove_prefix(nEnd == std::string_view::npos ? text.size() : nEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.append(line).append("\r\n");
  }
  return out;
}

bool IsFixedNodeHeader(std::string_view line) {
  const size_t nFirst = line.find_first_not_of(" \t\r\n\v\f");
  if (nFirst == std::string_view::npos) return false;
  const size_t nLast = line.find_last_not_of(" \t\r\n\v\f");
  return line.substr(nFirst, nLast - nFirst + 1) == std::string_view("FIXED NODE OPTIONS");
}

// Where the first fixed-node header line starts in CR LF text; npos without one.
size_t FixedNodeStart(const std::string& sText) {
  for (size_t nStart = 0; nStart < sText.size();) {
    const size_t nEnd = sText.find("\r\n", nStart);
    if (IsFixedNodeHeader(std::string_view(sText).substr(nStart, nEnd - nStart))) return nStart;
    nStart = nEnd + 2;
  }
  return std::string::npos;
}

}  // namespace

// Read whole, every line comes out once; split, the block is one run of the lines from its
// header, and the rest is the option text.
LoadResult RunHPOptions(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  const std::string sAll = CrlfLines(text);
  const HP_OPTION_TEXTS whole = SplitHPBoardOptions(text, false);
  if (whole.sOptions != sAll || !whole.sFixedNode.empty()) return LoadResult::ContractBroken;
  const HP_OPTION_TEXTS split = SplitHPBoardOptions(text, true);
  const size_t nStart = FixedNodeStart(sAll);
  if (nStart == std::string::npos)
    return split.sOptions == sAll && split.sFixedNode.empty() ? LoadResult::Refused : LoadResult::ContractBroken;
  if (sAll.compare(nStart, split.sFixedNode.size(), split.sFixedNode) != 0) return LoadResult::ContractBroken;
  std::string sRest = sAll;
  sRest.erase(nStart, split.sFixedNode.size());
  return split.sOptions == sRest ? LoadResult::Loaded : LoadResult::ContractBroken;
}

}  // namespace vxfuzz
