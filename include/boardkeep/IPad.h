// IPad: a flash of an aperture at a centre, with the ICT data of a board pad: mask mark,
// untestable reason, and an optional extension holding a test point with its test kind, a
// drilled hole and an access rectangle (kept relative to the centre, so they move with it).
#pragma once

#include <boardkeep/IGraphicFeature.h>

class IPad : public IGraphicFeature {
public:
  virtual void SetCenter(const POINT& pt) = 0;
  virtual POINT* GetCenter(POINT* pPt) = 0;
  virtual void SetCenterAndDCode(const POINT& pt, int nDCode) = 0;
  /// Null removes the test point; a point is kept as its offset from the centre.
  virtual void SetTestPoint(const POINT* pPt) = 0;
  /// FALSE without a test point; else TRUE and the absolute point in *pPt (when given).
  virtual BOOL GetTestPoint(POINT* pPt) = 0;
  /// Test kind kept with the test point; lost on a pad without extension.
  virtual void SetExtInt(int nValue) = 0;
  virtual int GetExtInt() = 0;
  /// Bit 0 of the pad word; returns the new pad word.
  virtual int SetMask(BOOL bMask) = 0;
  virtual BOOL IsMask() = 0;
  /// Null removes the rectangle; a rectangle is kept relative to the centre.
  virtual void SetAccessRect(const RECT* pRect) = 0;
  virtual BOOL GetAccessRect(RECT* pRect) = 0;
  /// A cx or cy of 0 removes the hole; the hole centre is kept relative to the pad centre.
  virtual void SetHole(const POINT* pCenter, int cx, int cy) = 0;
  virtual BOOL GetHole(POINT* pCenter, int* pcx, int* pcy) = 0;
  /// A pointer the commands attach; never stored or copied.
  virtual void SetExtPtr(void* p) = 0;
  virtual void* GetExtPtr() = 0;
  /// Reason in bits 24-27 and sub-value in bits 28-31 of the pad word; returns the pad word.
  virtual int SetUntestReason(int nReason, int nSub) = 0;
  /// Bits 24-27; *pSub (when given) receives bits 28-31.
  virtual int GetUntestReason(char* pSub) = 0;
};
