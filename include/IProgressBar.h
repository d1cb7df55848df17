// IProgressBar: the host's progress display as the libraries see it. The frame implements it by
// posting messages to its window, so every operation may be called from a worker thread.
#pragma once

#include <base/WinTypes.h>

class IProgressBar {
public:
  /// Shows (TRUE) or hides the progress display.
  virtual void Show(BOOL bShow) = 0;
  /// Sets the position, 0 to 100.
  virtual void SetPos(int nPos) = 0;
  /// Sets the text of the progress pane.
  virtual void SetText(const char* pszText) = 0;
  /// Advances the display by one step.
  virtual void StepIt() = 0;

protected:
  virtual ~IProgressBar() = default;
};
