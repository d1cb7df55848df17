// CDeviceSettingTable: the device parameters the step writers put into their lines where the
// board has nothing better: 26 built-in texts (EC step values, designator letters, transistor
// and FET test values) and the tolerance records that give a part's tolerances by its class and
// value range. A setting file in the program's Setting folder, edited by users, overrides the EC
// texts and supplies the records.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>
#include <vector>

#include "TestforgeExport.h"

class IFunctionModuleInfo;
class IPartClassTable;

/// The tolerances of one class over a value range; a bound of -1.0 is open.
struct TOL_RECORD {
  /// A class of the board's part class table; -1 (no "class" line, or a kind no class has)
  /// matches no part.
  int nClass = -1;
  double dLower = -1.0;
  double dUpper = -1.0;
  CString sTolPlus;
  CString sTolMinus;
};

class TESTFORGE_API CDeviceSettingTable {
public:
  static constexpr int kTextCount = 26;
  /// The line bound of the line source: a line this long or longer is an error line naming it,
  /// and reading stops there.
  static constexpr size_t kMaxLineLength = size_t{1} << 20;
  /// Records beyond this are an error line and are not read.
  static constexpr int kMaxRecords = 10000;
  /// "Error: " lines reported; the rest are counted.
  static constexpr int kMaxReportedErrors = 100;

  CDeviceSettingTable();

  /// Text n, 1 to 26; empty outside.
  CString GetText(int n) const;
  /// Reads the named file of the program's Setting folder; FALSE, and the table unchanged, when
  /// it cannot be opened. Error lines go to the host's output pane.
  BOOL Load(const CString& sName, IFunctionModuleInfo* pInfo);
  /// The same for a file by its full path; sName is the name the report gives.
  BOOL LoadFile(const CString& sPath, const CString& sName, IFunctionModuleInfo* pInfo);
  /// Reads setting text (any bytes): the first error lines in file order into errors, and the
  /// number of all of them. Kind numbers map through the class table (one to one without it).
  int LoadText(const char* pData, size_t nSize, IPartClassTable* pClasses, CStringArray& errors);
  /// The tolerances of the first record, in file order, of the class whose range holds the
  /// value; FALSE, outputs untouched, when none does or the value cannot be read.
  BOOL GetTolerance(int nClass, const CString& sValue, CString& sTolPlus, CString& sTolMinus) const;

  /// The value text in the base unit of the class (ohm, microfarad, microhenry); -1 for "-1";
  /// FALSE when it cannot be read.
  static BOOL ReadLimit(const CString& sText, int nClass, double& dValue);
  /// The output pane's lines for the nErrors error lines of a load of sName, of which errors
  /// holds the first.
  static void ReportErrors(const CString& sName, const CStringArray& errors, int nErrors, CStringArray& lines);

  CString m_asText[kTextCount];
  std::vector<TOL_RECORD> m_aTolRecords;
};
