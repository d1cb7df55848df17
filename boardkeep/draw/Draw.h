// CDraw: the drawing engine object: the colour the next drawing calls use, and the class-wide
// drill-colour table keyed by the rounded drill size.
#pragma once

#include <boardkeep/IDraw.h>
#include <common/QvUnknown.h>

class CDraw : public IQvUnknownImpl<IDraw> {
public:
  BOOL LookupDrillColor(int nDrillSize, COLORREF* pColor) override;
  void SetHighlightColor(COLORREF cr) override { m_crHighlight = cr; }

  /// The key of the drill-colour table for a drill size in board units.
  static int DrillColorKey(int nDrillSize);

private:
  COLORREF m_crHighlight = 0;
};
