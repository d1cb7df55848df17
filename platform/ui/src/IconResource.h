// Icons and cursors from a library's resources. An RT_ICON or RT_CURSOR resource holds the bytes
// of an icon or cursor file (.ico, .cur): a directory of images, each a device-independent
// bitmap with its AND mask or a PNG. The decoder checks every size and offset against the data.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <gdi/GdiTypes.h>

#include <QImage>
#include <QPoint>

namespace vx::ui {

/// One image of an icon or cursor file, with straight alpha, and its hot spot (cursors).
struct IconImage {
  QImage image;
  QPoint hotSpot;
};

/// Decodes the image whose width is nearest to nSize pixels (the deepest on ties); FALSE with the
/// reason for data that is not a sound icon or cursor file.
bool DecodeIconFile(const BYTE* pData, size_t nSize, int nWanted, IconImage& out, CString& sError);

/// Reads the icon or cursor resource nId (RT_ICON or RT_CURSOR) of the resources in force; FALSE
/// with a message naming it when it is missing or bad.
bool LoadIconResource(UINT nType, UINT nId, int nWanted, IconImage& out);

/// A new icon of the drawing layer (mask and colour bitmaps) showing the image; null for none.
HICON IconOfImage(const QImage& image, QPoint hotSpot, bool bIcon);

/// The image of any icon of the drawing layer, at its own size, transparent where its mask is.
QImage ImageOfIcon(HICON hIcon);

}  // namespace vx::ui
