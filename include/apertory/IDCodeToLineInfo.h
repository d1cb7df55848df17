// IDCodeToLineInfo: the sink through which an aperture hands its outline, as strokes, arcs and
// polygons of one polarity at a time, to the pad-to-line conversion. The conversion tool
// implements it; the aperture library only calls it.
#pragma once

#include <base/WinTypes.h>

class IDCodeToLineInfo {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// A stroke of the given width from one point to another; bRoundEnds 1 round ends, 0 square
  /// ends reaching half the width beyond both points.
  virtual void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) = 0;
  /// An arc stroke about the centre, counter-clockwise from the start angle by the sweep
  /// (degrees).
  virtual void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) = 0;
  /// A filled polygon of nCount points, closed from the last point back to the first.
  virtual void AddPoly(POINT* pPoints, int nCount) = 0;
  /// The polarity of what follows: 1 dark (adds ink), 0 clear (removes ink).
  virtual void SetPositive(int nPositive) = 0;

  virtual ~IDCodeToLineInfo() = default;
};
