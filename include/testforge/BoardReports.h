// The text reports of the fixture documents: the D-code pad report, the map-point information
// report, the balance test report, the press-bar report and the part-to-nail relation report.
// Each writes its whole text in memory and saves it in one step, so a failed save keeps the old
// file and names the file that failed.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/SaveFile.h>
#include <base/String.h>

#include <ctime>
#include <vector>

#include "TestforgeExport.h"

class IDCodeManager;
class IFunctionModuleInfo;
class IIctPhysicLayer;
class IMapManager;
class IPart;
class IPhysicLayer;
class IProbe;
class IProbeDB;
class ISurface;

/// What the report commands share: the time stamp of their headers.
class TESTFORGE_API CReportModule : public CFunctionModuleBase {
protected:
  /// The local time now; tests set their own.
  virtual std::tm GetStamp() const;
};

/// "OutputPadReport": component pads counted by D-code, per side and mounting.
class TESTFORGE_API CFunction_OutputPadReport : public CReportModule {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Counts and writes; FALSE, after "Fail to open file!" with the name, when the save fails.
  BOOL WritePadReport(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// One group section; its total (0 and nothing written for an empty table).
  static int WritePadGroup(COutputText& file, const CArray<int, int>& counts, IDCodeManager* pApertures, BOOL bTop,
                           BOOL bSmd);
};

/// "OutputMapPtInfo": the nails of the work layer's wiring map with position, grid cell, pad
/// size and label.
class TESTFORGE_API CFunction_OutputMapPtInfo : public CReportModule {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  BOOL WriteMapPtInfo(const CString& sPath, IMapManager* pMap, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
};

/// "OutputBalanceTestReport": per chosen component, the probes of the other side under its
/// outline, counted per type with their weight.
class TESTFORGE_API CFunction_OutputBalanceTestReport : public CReportModule {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  BOOL WriteBalanceReport(IFunctionModuleInfo* pInfo, const CString& sPath, const CArray<int, int>& parts);

  /// "Ignore no pin": components without probes under them are left out. Not stored.
  BOOL m_bIgnoreNoPin = FALSE;
};

/// "OutputPressBarReport": the press bars of both sides with their distances to the nearest
/// SMD and DIP components.
class TESTFORGE_API CFunction_OutputPressBarReport : public CReportModule {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputPressBarReport", each applied when present.
  CFunction_OutputPressBarReport();
  ~CFunction_OutputPressBarReport() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// FALSE, after "Fail to open file!" with the name, when the file cannot be saved.
  BOOL WriteReport(IFunctionModuleInfo* pInfo, const CString& sPath);
  /// The distance from p to the nearest outline edge of the parts (ties: the first met), or -1
  /// when none was measured; *ppNearest the part or null.
  static LONG GetNearestDistance(const std::vector<IPart*>& parts, const POINT& p, IPart** ppNearest);
  static BOOL HasDrilledPin(IPart* pPart);

  UINT m_nUnit = 1;
  BOOL m_bIgnoreTP = TRUE;
  BOOL m_bIgnoreMH = FALSE;
  BOOL m_bIgnorePinPart = FALSE;
  LONG m_nSmdDist = 0;
  LONG m_nDipDist = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// "OutputRelatePartNail": switches, EC, jumpers and TestJet components with their nails.
class TESTFORGE_API CFunction_OutputRelatePartNail : public CReportModule {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  BOOL WritePartNailReport(const CString& sPath, IFunctionModuleInfo* pInfo);
};

extern "C" {
TESTFORGE_API IFunctionModule* CreateFunction_OutputPadReport();
TESTFORGE_API IFunctionModule* CreateFunction_OutputMapPtInfo();
TESTFORGE_API IFunctionModule* CreateFunction_OutputBalanceTestReport();
TESTFORGE_API IFunctionModule* CreateFunction_OutputPressBarReport();
TESTFORGE_API IFunctionModule* CreateFunction_OutputRelatePartNail();
}
