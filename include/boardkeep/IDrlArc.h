// IDrlArc: a cut along a circular arc: centre, radius, start angle and sweep in degrees
// (counter-clockwise from +X with Y up; a negative sweep runs clockwise), with the geometry of
// the graphic arc.
#pragma once

#include <boardkeep/IDrlFeature.h>

class IDrlArc : public IDrlFeature {
public:
  virtual void SetRadius(int nRadius) = 0;
  virtual int GetRadius() = 0;
  virtual void SetCenter(const POINT& center) = 0;
  virtual void SetStartAngle(float fDegrees) = 0;
  virtual float GetStartAngle() = 0;
  virtual void SetSweepAngle(float fDegrees) = 0;
  virtual float GetSweepAngle() = 0;
  virtual POINT* GetStartPoint(POINT* pPt) = 0;
  virtual POINT* GetEndPoint(POINT* pPt) = 0;
  /// Sets the arc from its centre, start and end points.
  virtual void SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd,
                             BOOL bClockwise, int nTool) = 0;
  virtual void Set(const POINT& center, int nRadius, float fStart, float fSweep, int nTool) = 0;
  /// Whether the direction (degrees in [0, 360)) lies on the arc.
  virtual BOOL IsAngleOnArc(float fDegrees) = 0;
  /// The arc as a counter-clockwise one.
  virtual void GetAngles(float* pStart, float* pSweep) = 0;
};
