// CNoPaintDib: a canvas on plain heap memory for callers that only need the pixel, file and
// archive operations; its painting operations do nothing.
#pragma once

#include "DibBase.h"

class CNoPaintDib : public CDibBase {
public:
  CNoPaintDib() = default;
  ~CNoPaintDib() override;

  /// Always null: nothing paints on this canvas.
  CDC* GetDC(DWORD dwFill, BOOL bFill) override;
  void ReleaseDC() override;
  void Draw(CDC* pDC, const RECT* pTarget, int x, int y, DWORD dwRop) override;
  void DrawTransparent(CDC* pDC, const RECT* pTarget, int x, int y) override;
  void StretchDraw(CDC* pDC, const RECT* pTarget, const RECT* pSource, DWORD dwRop) override;

protected:
  BOOL CreateBitmap() override;
  void FreeBitmap() override;
};
