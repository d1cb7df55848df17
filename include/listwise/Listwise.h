// The special BOM library's exports: the report import with its dialog, the value-and-unit test
// that the ordinary BOM import shares, and the version class.
#pragma once

#include <base/String.h>
#include <common/Version.h>

#include <string>

#include "ListwiseExport.h"

class IFunctionModuleInfo;

/// Shows "Input custom BOM" preset with the path and the layout index; after OK stores both
/// back, imports the report and returns 1 whatever the import's outcome; after Cancel returns
/// 0 and leaves the arguments and the output pane alone.
LISTWISE_API int Listwise(IFunctionModuleInfo* pInfo, CString& sPath, int& nFormat);

/// Tests one value token against a part class; on success the value holds the normalised
/// text. The resistor shorthands (10R, 4R7, 4K7) rewrite the token in place.
LISTWISE_API BOOL CheckUnit(int nClass, CString& sToken, int nLenient, CString& sValue);

/// One import of a report held in memory in layout 0 to 16, without the dialog and without
/// the output pane's first and last lines; FALSE when the layout has no reader or the host no
/// board.
LISTWISE_API BOOL ImportBomReportText(IFunctionModuleInfo* pInfo, const std::string& sText, int nFormat);

class LISTWISE_API CListwise_Ver {
public:
  /// A new version object (count 1): version 203, compatible with 203, "Listwise.dll".
  static IVersion* CreateVersion();
};
