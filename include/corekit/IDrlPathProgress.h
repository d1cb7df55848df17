// IDrlPathProgress: the callback through which the path optimiser reports its stages and
// progress and asks whether to stop. Implemented and owned by the caller; not reference counted.
#pragma once

#include <base/WinTypes.h>

class IDrlPathProgress {
public:
  /// Non-zero ends the work at the next check.
  virtual BOOL IsStopped() = 0;
  /// The current path length in inches, after each accepted improvement.
  virtual void ShowLength(double fLength) = 0;
  /// The current stage.
  virtual void SetText(const char* sText) = 0;
  /// Called with 0 at the start of every stage and pass.
  virtual void SetPos(int nPos) = 0;
  /// One step of a stage, about a hundredth of it.
  virtual void StepIt() = 0;

  virtual ~IDrlPathProgress() = default;
};
