// IDrlCircle: a circle of a radius cut around a centre. Its flag is kept and stored for the
// commands that set it; the model gives it no meaning.
#pragma once

#include <boardkeep/IDrlFeature.h>

class IDrlCircle : public IDrlFeature {
public:
  virtual int GetRadius() = 0;
  virtual void SetRadius(int nRadius) = 0;
  virtual void SetCenter(const POINT& center) = 0;
  /// Centre and tool, then radius and flag.
  virtual void Set(const POINT& center, int nRadius, int nFlag, int nTool) = 0;
  virtual void SetFlag(int nFlag) = 0;
  virtual int GetFlag() = 0;
};
