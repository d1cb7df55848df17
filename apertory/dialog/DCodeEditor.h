// CDCodeEditor: the way from the aperture table into the "D-code Editor", kept apart so that
// the table's own code needs no window classes.
#pragma once

#include <base/WinTypes.h>

class CDCode;
class IDCodeManager;

class CDCodeEditor {
public:
  /// Runs the editor modally for pOld (null: a new aperture) of pTable in nUnit (0 inch, 1 mm,
  /// 2 mil), the apply choice starting at *pApply. On OK the edited aperture goes to pEdited,
  /// its number to *pNumber, the apply choice to *pApply, and the result is TRUE; Cancel gives
  /// FALSE and changes nothing.
  static BOOL Run(IDCodeManager* pTable, const CDCode* pOld, int nDCode, int nUnit, int* pApply,
                  CDCode* pEdited, int* pNumber);
};
