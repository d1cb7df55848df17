// ILine: a straight stroke of an aperture from a begin to an end point.
#pragma once

#include <boardkeep/IGraphicFeature.h>

class ILine : public IGraphicFeature {
public:
  virtual void SetBegin(const POINT& pt) = 0;
  virtual POINT* GetBegin(POINT* pPt) = 0;
  virtual void SetEnd(const POINT& pt) = 0;
  virtual POINT* GetEnd(POINT* pPt) = 0;
  /// SetBegin, SetEnd and SetDCode in that order.
  virtual void Set(const POINT& begin, const POINT& end, int nDCode) = 0;
};
