// Standard element sizes and images loaded at a wanted size.
#include <ui/SystemMetrics.h>

#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include "IconResource.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstring>

namespace {

// Answers Windows-style size queries from the primary Qt screen and a table of fixed pixel values,
// and loads images by their type. LoadImage picks the route: bitmap files go to a PNG or BMP
// reader, bitmap resources to LoadBitmap, and icons and cursors to a resource lookup that rescales
// a picture of another size. That lookup takes its default size from GetSystemMetrics. Without a
// primary screen the answers fall back to 1024 x 768.
QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

HANDLE LoadBitmapFile(const char* path) {
  const size_t n = std::strlen(path);
  // The ending alone picks the reader, in either case; any other name is read as BMP. The length
  // check keeps path + n - 4 inside the text.
  const bool png = n > 4 && strcasecmp(path + n - 4, ".png") == 0;
  HBITMAP h = png ? Png_LoadFile(path) : Bmp_LoadFile(path);
  if (h == nullptr) std::fprintf(stderr, "platform_ui: %s is not a readable %s image\n", path, png ? "PNG" : "BMP");
  return h;
}

HANDLE LoadIconSized(UINT type, LPCTSTR name, int cx, int cy) {
  const bool icon = type == IMAGE_ICON;
  // A width or height of zero or less asks for the standard 32 pixels.
  const int wantX = cx > 0 ? cx : GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
  const int wantY = cy > 0 ? cy : GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
  vx::ui::IconImage image;
  // The pointer value itself is the numeric resource id; it is not read as text.
  const UINT nId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
  if (!vx::ui::LoadIconResource(icon ? RT_ICON : RT_CURSOR, nId, wantX, image)) return nullptr;
  QImage scaled = image.image;
  QPoint hot = image.hotSpot;
  if (scaled.width() != wantX || scaled.height() != wantY) {
    // Must run before the scaling, as it needs the old size: x = 8 in a 16 pixel picture becomes 8
    // * 32 / 16 = 16 at 32 pixels.
    hot = QPoint(hot.x() * wantX / std::max(1, scaled.width()), hot.y() * wantY / std::max(1, scaled.height()));
    scaled = scaled.scaled(wantX, wantY, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return vx::ui::IconOfImage(scaled, hot, icon);
}

}  // namespace

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return ScreenSize().width();
    case SM_CYSCREEN: return ScreenSize().height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
  if (uiAction != SPI_GETWORKAREA || pvParam == nullptr) return FALSE;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // RECT has an exclusive right and bottom, while QRect::right() is one less than left + width, so
  // the edges are added up by hand.
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), ScreenSize());
  *static_cast<RECT*>(pvParam) = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return TRUE;
}

HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (name == nullptr) return nullptr;
  if ((fuLoad & LR_LOADFROMFILE) != 0) {
    if (type == IMAGE_BITMAP) return LoadBitmapFile(name);
    std::fprintf(stderr, "platform_ui: icons and cursors are loaded from resources, not from %s\n", name);
    return nullptr;
  }
  if (type == IMAGE_BITMAP) return ::LoadBitmap(hInst, name);
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) return LoadIconSized(type, name, cx, cy);
  std::fprintf(stderr, "platform_ui: unknown image type %u\n", type);
  return nullptr;
}
