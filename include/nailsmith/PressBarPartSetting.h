// CFunction_PressBarPartSetting: the command "PressBarPartSetting", which edits the document's
// press-bar component list: the components above which no press bar may stand on the other
// side of the board.
#pragma once

#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

class NAILSMITH_API CFunction_PressBarPartSetting : public CFunctionModuleBase {
public:
  /// Shows the list in "Press bar setting"; on OK stores the text exactly as typed and marks
  /// the document modified.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// A new PressBarPartSetting module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_PressBarPartSetting();
