// BasicOptions: the settings of the basic ASCII fixture files (foot names, unit, chosen parts,
// net-name formatting), how they are kept in the registry, their check against the board's part
// list, and the reader of the part-name lists that users type into the option dialogs.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "TestforgeExport.h"

class IPartManager;

struct BasicOptions {
  /// "Use foot name": pins of the chosen parts are written by pin name.
  BOOL bFootName = FALSE;
  /// 0 inch, 1 millimetre.
  UINT nUnit = 0;
  /// 1 "All" parts, 0 "Some" parts use foot names.
  BOOL bAllPart = TRUE;
  /// With "Some", BGA parts use foot names too.
  BOOL bBGA = TRUE;
  /// With "Some": the names of the parts that use foot names.
  CString sPart;
  /// Not stored.
  BOOL bIgnoreNcNets = FALSE;
  /// Not stored.
  BOOL bIncludeBackupTP = FALSE;
  BOOL bMultiUnit = FALSE;
  /// "Format net name": the writers' net-name replacement.
  BOOL bReplaceNetName = TRUE;
};

/// Reads the seven stored fields, each only when present with its type; a unit other than 0
/// or 1 is ignored.
TESTFORGE_API void LoadBasicOptions(HKEY hKey, BasicOptions& options);
/// Stores the seven stored fields.
TESTFORGE_API void SaveBasicOptions(COptionValues& values, const BasicOptions& options);
/// FALSE when foot names are wanted for "Some" parts and the part text names no part of the
/// list (an empty text is enough with "Include BGA"), or names unknown parts (shown in a box).
TESTFORGE_API BOOL CheckBasicOptions(const BasicOptions& options, IPartManager* pParts);

/// Appends the part-list indexes of the names in sText (separated by commas, blanks, tabs or
/// line feeds; case is ignored; a name given twice is appended twice). Unknown names are shown
/// together in one message box and give FALSE; otherwise TRUE when a part was found.
TESTFORGE_API BOOL ParseIcNames(const CString& sText, CArray<int, int>& indexes, IPartManager* pParts);
