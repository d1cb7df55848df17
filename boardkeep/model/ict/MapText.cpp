// Text measuring of the wiring map: extents in an "Arial" font on a given or the screen DC.
#include "model/ict/MapText.h"

#include <gdi/DC.h>
#include <gdi/Font.h>

SIZE MeasureArialText(CDC* pDC, int nHeight, const CString& sText) {
  CDC screen;
  if (pDC == nullptr) {
    if (!screen.Attach(::GetDC(nullptr))) return SIZE{0, 0};
    pDC = &screen;
  }
  CFont font;
  font.CreateFont(nHeight, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  CFont* pOld = pDC->SelectObject(&font);
  const CSize size = pDC->GetTextExtent(sText);
  pDC->SelectObject(pOld);
  if (pDC == &screen) ::ReleaseDC(nullptr, screen.Detach());
  return SIZE{size.cx, size.cy};
}
