// CPartFrame: one component's pins as the SMD offset rules see them, at angle 0. A component
// placed at another angle is turned, in copies only, about the centre of its rectangle: the pin
// centres by arithmetic and the apertures in a scratch table of the frame's own. Points found in
// the frame are mapped back to board position per pin.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <vector>

class CTurnedApertures;
class ICreateGraphicObj;
class IDCodeManager;
class IPart;
class IPad;

class CPartFrame {
public:
  struct PIN {
    /// Null for a missing, deleted or non-pad pin: such a pin keeps its board centre.
    IPad* pPad = nullptr;
    POINT ptBoard = {0, 0};
    /// The centre at angle 0.
    POINT ptTurned = {0, 0};
    /// The aperture's extent about the centre at angle 0; empty for an undefined aperture.
    RECT rcExtent = {0, 0, 0, 0};
    bool bExtent = false;
    /// Width and height of the aperture at angle 0.
    LONG nWidth = 0;
    LONG nHeight = 0;
  };

  /// Reads the component; pFactory makes the scratch table of a turned component (without one
  /// the turned pins have no apertures).
  CPartFrame(IPart* pPart, ICreateGraphicObj* pFactory);

  IPart* Part() const { return m_pPart; }
  int PinCount() const { return static_cast<int>(m_pins.size()); }
  const PIN& Pin(int i) const { return m_pins[static_cast<size_t>(i)]; }
  /// The angle the component was turned by: its angle, or 360 minus it on the bottom.
  int Angle() const { return m_nAngle; }
  /// The centre the pins were turned about.
  POINT Centre() const { return m_ptCentre; }
  /// The rectangle round the frame's pin centres; BOARD_EMPTY_EXTENT without usable pins.
  RECT PinCentreBounds() const { return m_rcBounds; }
  /// A point of pin i's frame back at board position: its offset from the pin's turned centre
  /// turned back and added to the pin's board centre.
  POINT ToBoard(int i, POINT ptTurned) const;

  /// The side of pin i by the component's package type.
  int GetPinSide(int i) const;
  /// Pin i's pad centre moved towards its outer end on the side by the table's offset; the
  /// point stays at least 100 units from the centre unless the pad is shorter than that.
  POINT GetPinOffsetPoint(int i, int nSide, const CArray<int, int>& offsets, const CArray<int, int>& thresholds) const;

  /// The side of a rectangle nearest to the point.
  static int GetNearestEdge(const POINT& pt, const RECT& rc);

private:
  void ReadPin(int i, CTurnedApertures* pTurned);
  bool IsRowHorizontal() const;
  bool IsSoicHorizontal() const;
  int SplitSide(bool bHorizontal, const POINT& pt) const;

  IPart* m_pPart;
  int m_nAngle = 0;
  POINT m_ptCentre = {0, 0};
  RECT m_rcBounds;
  std::vector<PIN> m_pins;
};

/// An angle in degrees brought into [0, 360).
int NormalAngle(int nAngle);
