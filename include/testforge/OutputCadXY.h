// CFunction_OutputCadXY: the command "OutputCadXY", which writes a CAD XY (centroid) list: one
// tab-separated row per component with its designator, optional footprint, mid position, side,
// rotation, optional value and serial number, from the job's components or from the two text
// layers an earlier CAD XY import made; sorted by designator (numbers by value) or in a wiring
// path over each side; in one file, or one file per side.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Geometry.h>
#include <base/String.h>

#include <ctime>
#include <vector>

#include "TestforgeExport.h"

/// One row of the list.
struct CADXY_RECORD {
  CString sDesignator;
  CString sFootprint;
  CString sValue;
  CString sSerial;
  POINT position = {0, 0};
  BOOL bTop = TRUE;
  int nAngle = 0;
};

class TESTFORGE_API CFunction_OutputCadXY : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputCadXY", each applied when present.
  CFunction_OutputCadXY();
  ~CFunction_OutputCadXY() override;

  /// The dialog, then the list (one file, or the "-cs" and "-ss" files of the sides).
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// The file or, with m_bBySide, the two side files named from sPath; FALSE when one failed.
  BOOL OutputFiles(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// One file with the rows of the sides taken; FALSE, after "Fail to open file!" with the
  /// name, when it cannot be written (an old file stays as it was).
  BOOL WriteCadXYFile(const CString& sPath, IFunctionModuleInfo* pInfo, BOOL bTakeTop, BOOL bTakeBottom);
  /// The rows of the chosen source, sorted as chosen.
  void CollectCadXYRecords(IFunctionModuleInfo* pInfo, std::vector<CADXY_RECORD>& records);
  static void SortCadXYByName(std::vector<CADXY_RECORD>& records);
  static void SortCadXYByPosition(std::vector<CADXY_RECORD>& records);
  /// The designator cut before its first digit 1-9 (or before its last character when it has
  /// none) into a prefix and a whole number; FALSE when either part is empty or the rest is not
  /// a whole number.
  static BOOL SplitDesignator(const CString& sName, CString& sPrefix, long long& nNumber);

  BOOL m_bOutputUnit = TRUE;
  int m_nOutputUnit = 1;
  int m_nSortBy = 0;
  int m_nSrc = 0;
  BOOL m_bBySide = FALSE;
  BOOL m_bComment = TRUE;
  BOOL m_bVal = TRUE;
  BOOL m_bSerial = FALSE;
  /// Layer-list indexes of the top and bottom text layers of source 1; not stored.
  int m_nTopLayer = -1;
  int m_nBottomLayer = -1;

protected:
  /// The time written into the title line: now.
  virtual std::tm GetStamp() const;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputCadXY module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputCadXY();
