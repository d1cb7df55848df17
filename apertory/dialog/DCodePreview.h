// CDCodePreview: the preview of the "D-code Editor": the old aperture in blue and the edited
// one in white, blended over black and fitted to the control.
#pragma once

#include <ui/Static.h>

class CDC;
class CDCode;
class ITransparent;
class IZoom;

class CDCodePreview : public CStatic {
public:
  CDCodePreview();
  ~CDCodePreview() override;

  /// The apertures to show (either may be null; neither is owned).
  void SetDCodes(const CDCode* pOld, const CDCode* pEdited);
  /// Fits the view to the client size and the union of both apertures' extents with a tenth
  /// of margin, then repaints.
  void FitView();
  /// Paints the picture of a client area of the given size on a device context.
  void Paint(CDC* pDC, int nWidth, int nHeight);

protected:
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;

private:
  void DrawDCode(CDC* pDC, const CDCode* pDCode, COLORREF cr);

  const CDCode* m_pOld = nullptr;
  const CDCode* m_pEdited = nullptr;
  IZoom* m_pZoom = nullptr;
  ITransparent* m_pTransparent = nullptr;
};
