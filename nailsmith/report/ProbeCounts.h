// The table of the probe count report: probes counted per side and per probe type (with the
// copies that step units make, and mirrored units on the other side), then written as rows of
// type, kind, nail-type and grand totals, cost and the probes without a type.
#pragma once

#include <base/String.h>

#include <array>
#include <vector>

class ILayerList;
class IProbeDB;

/// One row: the label, then the top, bottom and total cells.
typedef std::array<CString, 4> REPORT_ROW;

/// The rows of the report. With bUnits the board's live step units weigh in-unit probes and
/// every count cell reads "plain(with units)"; without bBackup probes that are backups are left
/// out.
std::vector<REPORT_ROW> BuildProbeReportRows(ILayerList* pLayers, IProbeDB* pDB, BOOL bUnits, BOOL bBackup);
