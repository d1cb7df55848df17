// The test points of an IPC-D-356 netlist as a check reads them: net name, position in board
// units and access side of every through-hole (317) and surface (327) record. Only the columns
// and the units line a check needs are read; continuation records and aliases are not.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ipctest {

struct TestPoint {
  std::string sNet;  // columns 4-17, trimmed and upper-cased
  POINT pt{};        // columns 43-49 and 51-57
  int nSide = 0;     // columns 40-41: 0 both sides, 1 primary, 2 or more secondary
};

inline std::string Trimmed(const std::string& s) {
  const size_t nFirst = s.find_first_not_of(' ');
  if (nFirst == std::string::npos) return std::string();
  return s.substr(nFirst, s.find_last_not_of(' ') - nFirst + 1);
}

// A signed coordinate: the sign in the first column, the digits in the next six.
inline LONG Coordinate(const std::string& sLine, size_t nSignColumn, double fUnit) {
  const long nDigits = std::strtol(sLine.substr(nSignColumn, 6).c_str(), nullptr, 10);
  const double fValue = (sLine[nSignColumn - 1] == '-' ? -nDigits : nDigits) * fUnit;
  return static_cast<LONG>(fValue < 0 ? fValue - 0.5 : fValue + 0.5);
}

// Board units (1/100000 inch) per file unit: 0.0001 inch, or 0.001 mm after a metric units line.
inline std::vector<TestPoint> ReadTestPoints(const std::string& sPath) {
  std::vector<TestPoint> points;
  std::ifstream in(sPath);
  double fUnit = 10.0;
  std::string sLine;
  while (std::getline(in, sLine)) {
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    if (sLine.rfind("P  UNITS ", 0) == 0) {
      const std::string sValue = Trimmed(sLine.substr(9));
      if (sValue == "SI" || sValue.rfind("CUST 1", 0) == 0) fUnit = 3.9370078740157;
      continue;
    }
    if (sLine.size() < 57 || sLine[0] != '3' || (sLine[1] != '1' && sLine[1] != '2')) continue;
    TestPoint point;
    point.sNet = Trimmed(sLine.substr(3, 14));
    std::transform(point.sNet.begin(), point.sNet.end(), point.sNet.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    point.nSide = std::atoi(sLine.substr(39, 2).c_str());
    point.pt.x = Coordinate(sLine, 43, fUnit);
    point.pt.y = Coordinate(sLine, 51, fUnit);
    points.push_back(point);
  }
  return points;
}

}  // namespace ipctest
