// CProbePlaceCheck: whether a probe of a probe-database entry may be added at a point of one
// side of the board: probe-to-probe spacing to the probes the board carries (on every step
// unit too), probe-to-component spacing to the components of the side, the pin margin of
// assistant pins and, for press-bar probes, the components of the press-bar exclusion list that
// stand on the other side. It reads the board only; the probe lists are read at every check, so
// probes added between two checks are seen by the next one.
#pragma once

#include <base/WinTypes.h>
#include <nailsmith/ProbeSpacingChecker.h>

class ICreateGraphicObj;
class IGraphicData;

class CProbePlaceCheck {
public:
  /// Collects the components to test (leaving out one-pin test points and mechanical parts when
  /// asked) and reads the press-bar exclusion list; names in it that match no component are
  /// shown once, in a message box, now.
  CProbePlaceCheck(IGraphicData* pBoard, ICreateGraphicObj* pFactory, BOOL bSkipSinglePinTP, BOOL bSkipMechanical,
                   int nPinMargin);
  ~CProbePlaceCheck() = default;
  CProbePlaceCheck(const CProbePlaceCheck&) = delete;
  CProbePlaceCheck& operator=(const CProbePlaceCheck&) = delete;

  /// TRUE when a probe of the entry (kind, type) may stand at the point on the side; with
  /// bRepeat the point is also tested at its copy in every step unit. A side the board lacks
  /// and an entry the database lacks fail.
  BOOL Check(int nKind, int nType, const POINT* pPoint, BOOL bRepeat, BOOL bTop);

private:
  CProbeSpacingChecker m_checker;
};
