// CBalancePinPlacer: the cell search of the automatic press-bar placement. It takes the most
// open cell of the top raster (in the paired pass only where the bottom raster is free too),
// blocks a disc of the top step around it and looks for the shore at the same cell or the
// nearest free bottom cell of the distance stencil; the caller creates the pins.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <functional>
#include <vector>

class CCellCanvas;

/// The stencil of shore distances: 2 rs x 2 rs cells, min(255, floor(distance)) inside the
/// inscribed disc and 0 elsewhere; empty for a radius of 0.
class CDistanceStencil {
public:
  explicit CDistanceStencil(int64_t nRadius);
  int Radius() const { return m_nRadius; }
  int Size() const { return 2 * m_nRadius; }
  BYTE At(int row, int col) const { return m_cells[static_cast<size_t>(row) * Size() + col]; }

private:
  int m_nRadius;
  std::vector<BYTE> m_cells;
};

class CBalancePinPlacer {
public:
  struct CALLBACKS {
    /// A press bar at a top cell.
    std::function<void(POINT)> onBar;
    /// Its shore at a bottom cell.
    std::function<void(POINT)> onShore;
    /// Polled after each press bar; true ends the placement.
    std::function<bool()> stopRequested;
  };

  /// pBottom may be null (no bottom side); the steps are disc radii in cells.
  CBalancePinPlacer(CCellCanvas& top, CCellCanvas* pBottom, int64_t nTopStep, int64_t nBottomStep,
                    const CDistanceStencil& stencil);

  /// The paired pass, then the single pass; false when a stop request ended it.
  bool Run(const CALLBACKS& callbacks);
  /// One pass: paired (only cells free on both sides) or single; false when stopped.
  bool Pass(bool bPaired, const CALLBACKS& callbacks);
  /// The shore cell for a press bar's cell; false when none.
  bool FindShore(POINT bar, POINT& shore) const;

private:
  CCellCanvas& m_top;
  CCellCanvas* m_pBottom;
  int64_t m_nTopStep;
  int64_t m_nBottomStep;
  const CDistanceStencil& m_stencil;
};
