// INavigateWnd: the host's navigator pane as the libraries see it.
#pragma once

class INavigateWnd {
public:
  /// Empties the tree and releases every object it listed.
  virtual void ResetContent() = 0;
  /// Lists the board's objects again in the current mode, once the events waiting are handled.
  virtual void Refill() = 0;

protected:
  virtual ~INavigateWnd() = default;
};
