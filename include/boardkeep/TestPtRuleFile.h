// CTestPtRuleFile: the files that keep test-point selection rules: the default
// "SelectTestPtRules" in the setting folder and the user's ".sru" files. Each holds a 32-bit
// format number (1) followed by the rule set's archive record.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "BoardkeepExport.h"

class ISelectTestPtRules;

class BOARDKEEP_API CTestPtRuleFile {
public:
  enum { FORMAT = 1 };

  /// The default rule file in the setting folder beside the program.
  static CString GetDefaultPath();
  /// Reads the file into pRules. A missing, short or damaged file, or a format number below 1,
  /// answers FALSE and leaves pRules as it was.
  static BOOL Load(const char* pszPath, ISelectTestPtRules* pRules);
  /// Writes the rules; the file is replaced only when the whole record was written.
  static BOOL Save(const char* pszPath, ISelectTestPtRules* pRules);
};
