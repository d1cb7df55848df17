// The fixture around-hole commands: "AdjustFixAround" shifts both sides' around holes and plate
// rectangles against the board by eye and keeps the shift in the document; "SetFixAroundNext"
// shows, on each visible side, the next plate that has around holes. Each change is one undo
// step and marks the document modified.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

class NAILSMITH_API CFunction_AdjustFixAround : public CFunctionModuleBase {
public:
  /// The step of one arrow press when none is stored: 100 mil.
  static constexpr LONG kDefaultStep = 10000;

  /// Loads the step from "Vexa-ICT\Nailsmith\AdjustFixAround".
  CFunction_AdjustFixAround();
  /// Stores the step.
  ~CFunction_AdjustFixAround() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The step of one arrow press in board units.
  LONG m_nAroundOffset_Dist = kDefaultStep;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class NAILSMITH_API CFunction_SetFixAroundNext : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// New modules (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_AdjustFixAround();
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_SetFixAroundNext();
