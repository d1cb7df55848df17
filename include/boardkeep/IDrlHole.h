// IDrlHole: one drill hit at a centre.
#pragma once

#include <boardkeep/IDrlFeature.h>

class IDrlHole : public IDrlFeature {
public:
  /// Centre, then tool.
  virtual void Set(const POINT& center, int nTool) = 0;
  virtual void SetCenter(const POINT& center) = 0;
};
