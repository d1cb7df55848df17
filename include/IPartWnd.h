// IPartWnd: the host's part pane as the libraries see it.
#pragma once

class IPart;

class IPartWnd {
public:
  /// pPart null rebuilds the whole grid from the board's part list; a part rewrites its own row
  /// only (nothing when it has none).
  virtual void Update(IPart* pPart) = 0;
  /// The part of the selected row, without a new reference; null when no data row is selected.
  virtual IPart* GetSelPart() = 0;

protected:
  virtual ~IPartWnd() = default;
};
