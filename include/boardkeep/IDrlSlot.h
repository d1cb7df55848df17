// IDrlSlot: a straight cut from a begin to an end point. Its flag is kept and stored for the
// commands that set it; the model gives it no meaning.
#pragma once

#include <boardkeep/IDrlFeature.h>

class IDrlSlot : public IDrlFeature {
public:
  virtual void SetBegin(const POINT& pt) = 0;
  virtual POINT* GetBegin(POINT* pPt) = 0;
  virtual void SetEnd(const POINT& pt) = 0;
  virtual POINT* GetEnd(POINT* pPt) = 0;
  virtual void SetFlag(int nFlag) = 0;
  virtual int GetFlag() = 0;
  /// Begin, end, tool, flag.
  virtual void Set(const POINT& begin, const POINT& end, int nFlag, int nTool) = 0;
};
