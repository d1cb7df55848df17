// CFunction_CollisionCheck: the command "CollisionCheck", which checks every probe of both
// sides against the spacing rules of the probe database and lists the pairs of probes and the
// probes and components that stand too close in the output pane, selecting the probes named.
#pragma once

#include <FunctionModuleBase.h>

#include "NailsmithExport.h"

class IProgressBar;

class NAILSMITH_API CFunction_CollisionCheck : public CFunctionModuleBase {
public:
  /// Asks whether probes on test points skip the component test, then reports the top and the
  /// bottom side and ends with the number of findings.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Work items done since the last step of the progress display.
  void StepProgress(long long nItems);

  /// Skip the component test for probes attached to a feature; the last answer.
  BOOL m_bIgnoreAttached = TRUE;
  int m_nStepSize = 0;
  int m_nStepCount = 0;
  IProgressBar* m_pProgressBar = nullptr;
};

/// A new CollisionCheck module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunction_CollisionCheck();
