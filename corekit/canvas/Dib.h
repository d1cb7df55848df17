// CDib: a canvas whose pixel memory is a DIB section, so GDI can draw on it through a memory
// device context while the image operations work on the same memory.
#pragma once

#include "DibBase.h"

#include <gdi/GdiTypes.h>

class CDib : public CDibBase {
public:
  CDib() = default;
  ~CDib() override;

  /// A memory context with the section selected; the same context while one is out.
  CDC* GetDC(DWORD dwFill, BOOL bFill) override;
  void ReleaseDC() override;
  void Draw(CDC* pDC, const RECT* pTarget, int x, int y, DWORD dwRop) override;
  void DrawTransparent(CDC* pDC, const RECT* pTarget, int x, int y) override;
  void StretchDraw(CDC* pDC, const RECT* pTarget, const RECT* pSource, DWORD dwRop) override;

protected:
  BOOL CreateBitmap() override;
  void FreeBitmap() override;

private:
  /// A context that holds the section for a copy to another context: the one handed out, or a
  /// temporary one that EndSource deletes.
  HDC BeginSource(HDC hTarget, HGDIOBJ* phOld);
  void EndSource(HDC hSource, HGDIOBJ hOld);

  CDC* m_pDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  HDC m_hScreenDC = nullptr;
};
