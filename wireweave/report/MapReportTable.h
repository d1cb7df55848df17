// The table of the map report: per nail group and side the nails with and without a number and
// the runs of numbers they use, optionally counted over the step units of a panel.
#pragma once

#include <base/String.h>

#include <array>
#include <utility>
#include <vector>

class IIctGraphicData;

constexpr int kMapReportRows = 20;
constexpr int kMapReportColumns = 5;

typedef std::array<CString, kMapReportColumns> MAP_REPORT_ROW;

/// The runs of consecutive numbers in ascending order, repeats ignored.
std::vector<std::pair<int, int>> NumberRuns(std::vector<int> numbers);
/// "a", or "a - b" for a longer run, joined by ", ".
CString RunsText(const std::vector<std::pair<int, int>>& runs);

/// The 20 rows of the report, headings in row 0 and column 0; bUnits counts the step units.
std::vector<MAP_REPORT_ROW> BuildMapReport(IIctGraphicData* pData, bool bUnits);
