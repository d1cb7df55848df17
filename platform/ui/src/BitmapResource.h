// Bitmap resources as images for the peers: an RT_BITMAP resource holds the bytes of a bitmap
// file (.bmp) or a PNG.
#pragma once

#include <base/WinTypes.h>

#include <QImage>

namespace vx::ui {

/// The image of bitmap resource nId of the resources in force; a null image, with a message
/// naming it, when it is missing or does not decode.
QImage LoadBitmapResourceImage(UINT nId);

/// The image with every pixel of colour crTransparent made transparent.
QImage WithTransparentColour(const QImage& image, COLORREF crTransparent);

}  // namespace vx::ui
