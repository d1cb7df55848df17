// IDraw: the drawing engine as the board model uses it. The engine holds the display settings
// and a class-wide drill-colour table; it draws every layer and feature kind.
#pragma once

#include <base/WinTypes.h>

class IDraw {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Colour of the drill-colour table for a drill size in board units; FALSE (and *pColor
  /// unchanged) when the table has no entry for its key.
  virtual BOOL LookupDrillColor(int nDrillSize, COLORREF* pColor) = 0;
  /// Colour in which the following drawing calls draw.
  virtual void SetHighlightColor(COLORREF cr) = 0;

  virtual ~IDraw() = default;
};
