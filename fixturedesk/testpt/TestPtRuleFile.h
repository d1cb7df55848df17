// CTestPtRuleFile: the files that keep test-point selection rules: the default
// "SelectTestPtRules" in the setting folder and the user's ".sru" files. Each holds a 32-bit
// format number (1) followed by the rule set's archive record.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class ICreateGraphicObj;
class ISelectTestPtRules;

class CTestPtRuleFile {
public:
  enum { FORMAT = 1 };

  /// The default rule file in the setting folder beside the program.
  static CString GetDefaultPath();
  /// Reads the file into pRules through a rule set of its own that the factory makes. A file
  /// that opens but is short or damaged, or whose format number is below 1, is shown in a
  /// message box with the byte where the read stopped; any failure answers FALSE and leaves
  /// pRules as it was.
  static BOOL Load(const char* pszPath, ISelectTestPtRules* pRules, ICreateGraphicObj* pFactory);
  /// Writes the rules; the file is replaced only when the whole record was written.
  static BOOL Save(const char* pszPath, ISelectTestPtRules* pRules);
};
