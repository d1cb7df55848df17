// Bitmap resources decoded for the peers.
#include "BitmapResource.h"

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <cstdio>

namespace vx::ui {

QImage LoadBitmapResourceImage(UINT nId) {
  const CResourceModule* module = AfxGetResourceModule();
  const ResourceEntry* e =
      module != nullptr ? module->FindResource(RT_BITMAP, nId, ResourceLanguageOf(GetThreadLocale())) : nullptr;
  QImage img;
  if (e != nullptr && e->pData != nullptr)
    img.loadFromData(static_cast<const uchar*>(e->pData), static_cast<int>(e->nSize));
  if (img.isNull())
    std::fprintf(stderr, "platform_ui: bitmap %u %s in the resources of %s\n", nId,
                 e == nullptr ? "not found" : "does not decode", module != nullptr ? module->GetName() : "(no module)");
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
