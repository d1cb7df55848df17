// IPartWnd: the host's part pane as the libraries see it.
#pragma once

class IPart;

class IPartWnd {
public:
  /// Rebuilds the rows; pPart null refreshes the whole list.
  virtual void Update(IPart* pPart) = 0;

protected:
  virtual ~IPartWnd() = default;
};
