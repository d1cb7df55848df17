// The tester writers' text target. Each operation must keep its promise whatever the text: a
// unit is one of its class family's, a tolerance is empty or a percentage up to a hundred, an
// equivalent is a finite number in the C locale with a known unit, a name key is the name or
// its letters and a number, and a grid is built only within its cell limit with every cell and
// pair naming a pin of the list.
#include "WriterTextTargets.h"

#include <corekit/NumberScan.h>
#include <testforge/OutputIctWriter.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace vxfuzz {
namespace {

std::vector<std::string> SplitLines(const BYTE* pData, size_t nSize) {
  std::vector<std::string> lines;
  std::string sLine;
  for (size_t i = 0; i < nSize; ++i) {
    if (pData[i] == '\n') {
      lines.push_back(sLine);
      sLine.clear();
    } else if (pData[i] != 0) {
      sLine += static_cast<char>(pData[i]);
    }
  }
  lines.push_back(sLine);
  return lines;
}

const std::set<std::string>& UnitsOf(int nClass) {
  static const std::set<std::string> resistor = {"o", "Ko", "Mo"};
  static const std::set<std::string> capacitor = {"", "F", "mF", "uF", "nF", "pF"};
  static const std::set<std::string> choke = {"H", "mH", "uH", "nH"};
  static const std::set<std::string> none;
  if (nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24)) return resistor;
  if (nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27)) return capacitor;
  if (nClass == 14) return choke;
  return none;
}

bool ValueKeepsItsPromise(const std::string& sText, int nClass) {
  CString sNumber, sUnit;
  COutputIctTest::SplitValueUnit(sText.c_str(), nClass, sNumber, sUnit);
  if (sText.compare(0, static_cast<size_t>(sNumber.GetLength()), sNumber.GetString()) != 0) return false;
  const std::set<std::string>& units = UnitsOf(nClass);
  if (units.empty()) return true;
  // An empty capacitor value still gets "o" as every empty value does.
  return units.count(sUnit.GetString()) != 0 || (sNumber.IsEmpty() && sUnit == "o");
}

bool ToleranceKeepsItsPromise(const std::string& sText) {
  CString s = sText.c_str();
  COutputIctTest::NormalizeTolerance(s);
  if (s.IsEmpty()) return true;
  double d = 0.0;
  return CNumberScan::Double(s.GetString(), d) == NUMBER_OK && d > 0.0 && d <= 100.0;
}

bool EquivalentKeepsItsPromise(const std::string& sA, const std::string& sB) {
  CString sOut = "x";
  if (!COutputIctTest::CombineValues(sA.c_str(), sB.c_str(), sOut)) return sOut == "x";
  if (sA == "0" || sB == "0") return true;
  CString sNumber, sUnit;
  COutputIctTest::SplitNumberUnit(sOut, sNumber, sUnit);
  static const std::set<std::string> units = {"o", "Ko", "Mo", "F", "mF", "uF", "nF", "pF"};
  double d = 0.0;
  return units.count(sUnit.GetString()) != 0 && CNumberScan::Double(sNumber.GetString(), d) == NUMBER_OK &&
         sNumber.Find(',') < 0 && sNumber.Find('.') >= 0;
}

bool KeyKeepsItsPromise(const std::string& sName) {
  const CString sKey = COutputIctTest::MakeNameKey(sName.c_str());
  if (sKey == sName.c_str()) return true;
  const size_t nPrefix = sName.find_first_of("123456789");
  const size_t nLetters = nPrefix == std::string::npos ? sName.size() - 1 : nPrefix;
  return std::string(sKey.GetString()).compare(0, nLetters, sName, 0, nLetters) == 0 &&
         sKey.GetLength() >= static_cast<int>(nLetters) + 4;
}

bool GridKeepsItsPromise(const std::vector<std::string>& lines) {
  CStringArray names;
  CIntArray numbers;
  for (size_t i = 0; i < lines.size(); ++i) {
    names.Add(lines[i].c_str());
    numbers.Add(static_cast<int>(lines.size() - i));
  }
  CBgaGrid grid;
  CIntArray cells;
  int nColumns = 0;
  int nRows = 0;
  if (!grid.BuildGrid(names, cells, nColumns, nRows)) return true;
  if (cells.GetSize() > CBgaGrid::kMaxCells || cells.GetSize() != static_cast<INT_PTR>(nColumns) * nRows) return false;
  for (INT_PTR i = 0; i < cells.GetSize(); ++i)
    if (cells[i] < -1 || cells[i] >= names.GetSize()) return false;
  CPinPairArray pairs;
  grid.GridPairs(cells, nColumns, nRows, pairs);
  grid.SortPairs(pairs, numbers);
  for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
    const PIN_PAIR& pair = pairs[i];
    if (pair.nFirst < 0 || pair.nSecond < 0 || pair.nFirst >= names.GetSize() || pair.nSecond >= names.GetSize())
      return false;
    if (numbers[pair.nFirst] > numbers[pair.nSecond]) return false;
  }
  return true;
}

}  // namespace

LoadResult RunWriterText(const BYTE* pData, size_t nSize) {
  const std::vector<std::string> lines = SplitLines(pData, nSize);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& sLine = lines[i];
    const int nClass = sLine.empty() ? 0 : static_cast<unsigned char>(sLine[0]) % 32;
    const std::string sValue = sLine.empty() ? sLine : sLine.substr(1);
    if (!ValueKeepsItsPromise(sValue, nClass) || !ToleranceKeepsItsPromise(sLine) || !KeyKeepsItsPromise(sLine))
      return LoadResult::ContractBroken;
    if (i > 0 && !EquivalentKeepsItsPromise(lines[i - 1], sLine)) return LoadResult::ContractBroken;
  }
  if (!GridKeepsItsPromise(lines)) return LoadResult::ContractBroken;
  return lines.size() > 1 ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
