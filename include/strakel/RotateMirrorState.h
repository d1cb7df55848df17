// CRotateMirrorState: the orientation the offset tool gives the features it moves, composed from
// rotate and mirror key presses into one canonical form: a quarter turn counter-clockwise or
// none, then mirror in x, then mirror in y.
#pragma once

#include <base/WinTypes.h>

#include "StrakelExport.h"

class STRAKEL_API CRotateMirrorState {
public:
  virtual ~CRotateMirrorState() = default;

  /// Composes one more step: 0 a quarter turn counter-clockwise, 1 mirror x, 2 mirror y; any
  /// other step only brings the state to its canonical form.
  void Apply(int nStep);

  int m_nAngle = 0;
  BOOL m_bMirrorX = FALSE;
  BOOL m_bMirrorY = FALSE;
};
