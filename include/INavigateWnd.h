// INavigateWnd: the host's navigator pane as the libraries see it.
#pragma once

class INavigateWnd {
public:
  /// Empties the tree and releases every object it listed.
  virtual void ResetContent() = 0;

protected:
  virtual ~INavigateWnd() = default;
};
