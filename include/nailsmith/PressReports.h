// The press commands that report on the board without changing it: "ListDiffXYPress", the
// press bars without a partner on the other side, and "PressReport", the spring force of the
// probes of both sides region by region.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

/// Top and bottom press bars closer than this in X and in Y are partners.
constexpr long kPressBarMatch = 200;
/// The registry key of the press report's settings.
constexpr char kPressReportKey[] = "Vexa-ICT\\Nailsmith\\PressReport";

class NAILSMITH_API CFunction_ListDiffXYPress : public CFunctionModuleBase {
public:
  /// Lists, side by side, the press bars that have no partner on the other side.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class NAILSMITH_API CFunction_PressReport : public CFunctionModuleBase {
public:
  /// Loads the settings that are stored.
  CFunction_PressReport();
  /// Stores the settings.
  ~CFunction_PressReport() override;

  /// "Press report"; on OK sets the view's region grid step and writes the report.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// The report with the current settings and a region step.
  void Report(IFunctionModuleInfo* pInfo, long nStep);

  /// 0 every region, 1 only regions whose force difference passes the comparison.
  int m_iType = 1;
  double m_fValue = 0.0;
  /// 0: bottom minus top greater than the value; 1: less than it.
  int m_iCompare = 0;
  int m_bIgnoreZero = 1;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// New modules (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_ListDiffXYPress();
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_PressReport();
