// CMoveFunctionModule: the base of the tools that build something from clicked points. A tool
// that holds a half-done input says so (HasContent) and drops it (ResetContent) on the right
// button and when another tool takes over; GetHVPoint keeps a point on the horizontal, vertical
// and 45-degree lines through one or two reference points.
#pragma once

#include <base/Array.h>

#include "EditFunctionModuleObj.h"

class STRAKEL_API CMoveFunctionModule : public CEditFunctionModuleObj {
public:
  /// With a half-done input: erases the feedback, drops the input and returns 1 (no context
  /// menu); otherwise 0.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Erases the feedback and drops a half-done input.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;

  /// Non-zero while the tool holds a half-done input.
  virtual int HasContent() = 0;
  /// Drops the half-done input; non-zero when there was one.
  virtual int ResetContent(IFunctionModuleInfo* pInfo) = 0;

protected:
  /// The cursor point constrained to the nearest horizontal, vertical or 45-degree line through
  /// base, or, with a second reference, through either reference or both.
  CPoint GetHVPoint(CPoint& base, CPoint* pOther);

private:
  /// Directions: 0 horizontal, 1 rising diagonal, 2 vertical, 3 falling diagonal.
  static CPoint GetHVPoint_Cross(CPoint& p1, int d1, CPoint& p2, int d2);
  /// The candidate nearest to target into out, and its distance (0x7FFFFFFF for none).
  static long GetHVPoint_Nearest(CArray<POINT, POINT>& candidates, CPoint& target, CPoint& out);
  CPoint GetHVPointOne(const CPoint& base) const;
  CPoint GetHVPointTwo(CPoint& r, CPoint& q);
};
