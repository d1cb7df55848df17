// CFunction_CompareNet: the net comparison of two layers and its HTML report. For now it holds
// the title block that every HTML report of the system begins with.
#pragma once

#include <base/String.h>

#include <ctime>

#include "StrakelExport.h"

class CHtmlFile;
class IFunctionModuleInfo;

class STRAKEL_API CFunction_CompareNet {
public:
  /// The clock of the report headers: the local time now unless a caller set another.
  using ReportClock = std::tm (*)();

  /// A centred bold paragraph of size 5 with the title, then a right-aligned paragraph of size 3
  /// with the product name of the board view (when there is one) and the time and date of the
  /// report clock.
  static void OutputReportHeader(CString& title, CHtmlFile& writer, IFunctionModuleInfo* pInfo);
  /// Replaces the report clock; null restores the local time.
  static void SetReportClock(ReportClock pClock);
};
