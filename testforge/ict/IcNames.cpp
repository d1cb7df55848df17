// The part-name lists users type into the option dialogs: the box of their unknown names, and
// the check of the basic ASCII options that name the parts written with foot names.
#include <base/Prompt.h>
#include <testforge/BasicOptions.h>

#include "ict/IcNameList.h"
#include "res/TestforgeResource.h"

BOOL ParseIcNames(const CString& sText, CArray<int, int>& indexes, IPartManager* pParts) {
  const IcNameReading reading = ReadIcNames(sText, indexes, pParts);
  if (reading.nMissing == 0) return reading.nFound > 0;
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_PART_NOT_EXIST) + ":" + reading.sMissing, MB_OK);
  return FALSE;
}

BOOL CheckBasicOptions(const BasicOptions& options, IPartManager* pParts) {
  if (!options.bFootName || options.bAllPart) return TRUE;
  if (options.sPart.IsEmpty()) return options.bBGA;
  CArray<int, int> indexes;
  return ParseIcNames(options.sPart, indexes, pParts);
}
