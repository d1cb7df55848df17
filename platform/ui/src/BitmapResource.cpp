// Bitmap resources decoded for the peers.
#include "BitmapResource.h"

#include <gdi/GdiApi.h>

#include "Backing.h"

namespace vx::ui {

QImage LoadBitmapResourceImage(UINT nId) {
  // The drawing layer reads the resource (and names what is missing or broken); the peers take
  // its pixels.
  HBITMAP hBitmap = ::LoadBitmap(nullptr, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(nId)));
  if (hBitmap == nullptr) return QImage();
  QImage img = ImageOfBitmap(hBitmap);
  ::DeleteObject(hBitmap);
  return img;
}

QImage WithTransparentColour(const QImage& image, COLORREF crTransparent) {
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(GetRValue(crTransparent), GetGValue(crTransparent), GetBValue(crTransparent)) & 0xFFFFFF;
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  return argb;
}

}  // namespace vx::ui
