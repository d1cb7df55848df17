// The Win32 drawing functions over handles, as the system's code calls them. Everything draws
// with the engine's pixel rules, documented in DC.h.
#pragma once

#include <gdi/GdiTypes.h>

#include "platform_gdiExport.h"

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};

typedef void* HINSTANCE;

// Objects
/// Bitmap resource (an id made with MAKEINTRESOURCE) of the resource module in force; null, with
/// a message naming it, when it is missing or not a sound BMP or PNG image.
PLATFORM_GDI_API HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);
PLATFORM_GDI_API HGDIOBJ GetStockObject(int nIndex);
PLATFORM_GDI_API BOOL DeleteObject(HGDIOBJ hObject);
PLATFORM_GDI_API int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID pv);
PLATFORM_GDI_API DWORD GetObjectType(HGDIOBJ hObject);
PLATFORM_GDI_API HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor);
PLATFORM_GDI_API HPEN CreatePenIndirect(const LOGPEN* pLogPen);
PLATFORM_GDI_API HPEN ExtCreatePen(DWORD dwStyle, DWORD dwWidth, const LOGBRUSH* pBrush, DWORD dwStyleCount,
                                   const DWORD* pStyle);
PLATFORM_GDI_API HBRUSH CreateSolidBrush(COLORREF crColor);
PLATFORM_GDI_API HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor);
PLATFORM_GDI_API HBRUSH CreatePatternBrush(HBITMAP hBitmap);
PLATFORM_GDI_API HBRUSH CreateBrushIndirect(const LOGBRUSH* pLogBrush);
PLATFORM_GDI_API HFONT CreateFontIndirect(const LOGFONT* pLogFont);
PLATFORM_GDI_API HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                                  DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet,
                                  DWORD nOutPrecision, DWORD nClipPrecision, DWORD nQuality,
                                  DWORD nPitchAndFamily, LPCSTR lpszFacename);
PLATFORM_GDI_API HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits);
PLATFORM_GDI_API HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
// hSection and dwOffset must be null: sections always own their memory.
PLATFORM_GDI_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                          HANDLE hSection, DWORD dwOffset);
PLATFORM_GDI_API HPALETTE CreatePalette(const LOGPALETTE* pLogPalette);
PLATFORM_GDI_API UINT GetPaletteEntries(HPALETTE hPal, UINT iStart, UINT nEntries, PALETTEENTRY* pEntries);
PLATFORM_GDI_API UINT SetPaletteEntries(HPALETTE hPal, UINT iStart, UINT nEntries, const PALETTEENTRY* pEntries);
PLATFORM_GDI_API UINT GetNearestPaletteIndex(HPALETTE hPal, COLORREF crColor);
PLATFORM_GDI_API HICON CreateIconIndirect(const ICONINFO* pInfo);
// A shared icon (see vx::ShareIcon) is left alone: it lives as long as the process.
PLATFORM_GDI_API BOOL DestroyIcon(HICON hIcon);

// Device contexts
PLATFORM_GDI_API HDC CreateCompatibleDC(HDC hdc);
// A DC drawing straight into a bitmap (a window's backing bitmap, a DIB section); the bitmap is
// selected as if by SelectObject and stays owned by the caller.
PLATFORM_GDI_API HDC CreateSurfaceDC(HBITMAP hBitmap);
PLATFORM_GDI_API BOOL DeleteDC(HDC hdc);
// GetDC(NULL) gives a DC on the screen surface (32 bits, 1920 x 1080), good for measuring text.
// Window DCs come from the provider that the windowing layer installs.
PLATFORM_GDI_API HDC GetDC(HWND hWnd);
PLATFORM_GDI_API int ReleaseDC(HWND hWnd, HDC hdc);
typedef HDC (*PFNGETWINDOWDC)(HWND hWnd);
typedef int (*PFNRELEASEWINDOWDC)(HWND hWnd, HDC hdc);
PLATFORM_GDI_API void SetWindowDCProvider(PFNGETWINDOWDC pfnGet, PFNRELEASEWINDOWDC pfnRelease);
PLATFORM_GDI_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);
PLATFORM_GDI_API HGDIOBJ GetCurrentObject(HDC hdc, UINT nType);
PLATFORM_GDI_API int SaveDC(HDC hdc);
PLATFORM_GDI_API BOOL RestoreDC(HDC hdc, int nSavedDC);
PLATFORM_GDI_API int GetDeviceCaps(HDC hdc, int nIndex);

// Attributes
PLATFORM_GDI_API int SetROP2(HDC hdc, int nDrawMode);
PLATFORM_GDI_API int GetROP2(HDC hdc);
PLATFORM_GDI_API int SetBkMode(HDC hdc, int nBkMode);
PLATFORM_GDI_API int GetBkMode(HDC hdc);
PLATFORM_GDI_API COLORREF SetBkColor(HDC hdc, COLORREF crColor);
PLATFORM_GDI_API COLORREF GetBkColor(HDC hdc);
PLATFORM_GDI_API COLORREF SetTextColor(HDC hdc, COLORREF crColor);
PLATFORM_GDI_API COLORREF GetTextColor(HDC hdc);
PLATFORM_GDI_API UINT SetTextAlign(HDC hdc, UINT nFlags);
PLATFORM_GDI_API UINT GetTextAlign(HDC hdc);
PLATFORM_GDI_API int SetPolyFillMode(HDC hdc, int nPolyFillMode);
PLATFORM_GDI_API int GetPolyFillMode(HDC hdc);
PLATFORM_GDI_API int SetStretchBltMode(HDC hdc, int nStretchMode);
PLATFORM_GDI_API int GetStretchBltMode(HDC hdc);
PLATFORM_GDI_API BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* pOld);
PLATFORM_GDI_API HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBackground);
PLATFORM_GDI_API UINT RealizePalette(HDC hdc);

// Coordinates
PLATFORM_GDI_API int SetMapMode(HDC hdc, int nMapMode);
PLATFORM_GDI_API int GetMapMode(HDC hdc);
PLATFORM_GDI_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* pOld);
PLATFORM_GDI_API BOOL GetViewportOrgEx(HDC hdc, POINT* pPoint);
PLATFORM_GDI_API BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* pOld);
PLATFORM_GDI_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* pOld);
PLATFORM_GDI_API BOOL GetWindowOrgEx(HDC hdc, POINT* pPoint);
PLATFORM_GDI_API BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* pOld);
PLATFORM_GDI_API BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* pOld);
PLATFORM_GDI_API BOOL GetViewportExtEx(HDC hdc, SIZE* pSize);
PLATFORM_GDI_API BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* pOld);
PLATFORM_GDI_API BOOL GetWindowExtEx(HDC hdc, SIZE* pSize);
PLATFORM_GDI_API BOOL LPtoDP(HDC hdc, POINT* pPoints, int nCount);
PLATFORM_GDI_API BOOL DPtoLP(HDC hdc, POINT* pPoints, int nCount);

// Clipping (the clip region is kept in device coordinates)
PLATFORM_GDI_API int SelectClipRgn(HDC hdc, HRGN hRgn);
PLATFORM_GDI_API int ExtSelectClipRgn(HDC hdc, HRGN hRgn, int nMode);
PLATFORM_GDI_API int IntersectClipRect(HDC hdc, int l, int t, int r, int b);
PLATFORM_GDI_API int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
PLATFORM_GDI_API int OffsetClipRgn(HDC hdc, int dx, int dy);
PLATFORM_GDI_API int GetClipBox(HDC hdc, RECT* pRect);
PLATFORM_GDI_API int GetClipRgn(HDC hdc, HRGN hRgn);
PLATFORM_GDI_API BOOL PtVisible(HDC hdc, int x, int y);

// Lines and shapes
PLATFORM_GDI_API BOOL MoveToEx(HDC hdc, int x, int y, POINT* pOld);
PLATFORM_GDI_API BOOL GetCurrentPositionEx(HDC hdc, POINT* pPoint);
PLATFORM_GDI_API BOOL LineTo(HDC hdc, int x, int y);
PLATFORM_GDI_API BOOL Polyline(HDC hdc, const POINT* pPoints, int nCount);
PLATFORM_GDI_API BOOL PolylineTo(HDC hdc, const POINT* pPoints, DWORD nCount);
PLATFORM_GDI_API BOOL PolyPolyline(HDC hdc, const POINT* pPoints, const DWORD* pCounts, DWORD nPolys);
PLATFORM_GDI_API BOOL Polygon(HDC hdc, const POINT* pPoints, int nCount);
PLATFORM_GDI_API BOOL PolyPolygon(HDC hdc, const POINT* pPoints, const INT* pCounts, int nPolys);
PLATFORM_GDI_API BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
PLATFORM_GDI_API BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h);
PLATFORM_GDI_API BOOL Ellipse(HDC hdc, int l, int t, int r, int b);
PLATFORM_GDI_API BOOL Arc(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
PLATFORM_GDI_API BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
PLATFORM_GDI_API BOOL AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT startAngle, FLOAT sweepAngle);
PLATFORM_GDI_API BOOL Pie(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
PLATFORM_GDI_API BOOL Chord(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
PLATFORM_GDI_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF crColor);
PLATFORM_GDI_API BOOL SetPixelV(HDC hdc, int x, int y, COLORREF crColor);
PLATFORM_GDI_API COLORREF GetPixel(HDC hdc, int x, int y);
PLATFORM_GDI_API int FillRect(HDC hdc, const RECT* pRect, HBRUSH hBrush);
PLATFORM_GDI_API int FrameRect(HDC hdc, const RECT* pRect, HBRUSH hBrush);
PLATFORM_GDI_API BOOL InvertRect(HDC hdc, const RECT* pRect);
PLATFORM_GDI_API BOOL DrawFocusRect(HDC hdc, const RECT* pRect);
PLATFORM_GDI_API BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon);
PLATFORM_GDI_API BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur,
                                 HBRUSH hbrFlickerFreeDraw, UINT diFlags);

// Regions
PLATFORM_GDI_API HRGN CreateRectRgn(int l, int t, int r, int b);
PLATFORM_GDI_API HRGN CreateRectRgnIndirect(const RECT* pRect);
PLATFORM_GDI_API HRGN CreateEllipticRgn(int l, int t, int r, int b);
PLATFORM_GDI_API HRGN CreateEllipticRgnIndirect(const RECT* pRect);
PLATFORM_GDI_API HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
PLATFORM_GDI_API HRGN CreatePolygonRgn(const POINT* pPoints, int nCount, int nFillMode);
PLATFORM_GDI_API HRGN CreatePolyPolygonRgn(const POINT* pPoints, const INT* pCounts, int nPolys, int nFillMode);
PLATFORM_GDI_API int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int nMode);
PLATFORM_GDI_API BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2);
PLATFORM_GDI_API int OffsetRgn(HRGN hRgn, int dx, int dy);
PLATFORM_GDI_API int GetRgnBox(HRGN hRgn, RECT* pRect);
PLATFORM_GDI_API BOOL SetRectRgn(HRGN hRgn, int l, int t, int r, int b);
PLATFORM_GDI_API BOOL PtInRegion(HRGN hRgn, int x, int y);
PLATFORM_GDI_API BOOL RectInRegion(HRGN hRgn, const RECT* pRect);
PLATFORM_GDI_API BOOL FillRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush);
PLATFORM_GDI_API BOOL PaintRgn(HDC hdc, HRGN hRgn);
PLATFORM_GDI_API BOOL InvertRgn(HDC hdc, HRGN hRgn);
PLATFORM_GDI_API BOOL FrameRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush, int w, int h);

// Bitmaps and raster operations
PLATFORM_GDI_API BOOL BitBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, DWORD rop);
PLATFORM_GDI_API BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);
PLATFORM_GDI_API BOOL StretchBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, DWORD rop);
PLATFORM_GDI_API BOOL TransparentBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                     int cxSrc, int cySrc, UINT crTransparent);
PLATFORM_GDI_API BOOL AlphaBlend(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc,
                                 int cxSrc, int cySrc, BLENDFUNCTION blend);
PLATFORM_GDI_API int GetDIBits(HDC hdc, HBITMAP hBitmap, UINT uStart, UINT cLines, LPVOID pvBits, BITMAPINFO* pbmi,
                               UINT usage);
PLATFORM_GDI_API int SetDIBits(HDC hdc, HBITMAP hBitmap, UINT uStart, UINT cLines, const void* pvBits,
                               const BITMAPINFO* pbmi, UINT usage);
PLATFORM_GDI_API UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* pColors);
PLATFORM_GDI_API UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* pColors);
PLATFORM_GDI_API LONG GetBitmapBits(HBITMAP hBitmap, LONG cb, LPVOID pvBits);
PLATFORM_GDI_API LONG SetBitmapBits(HBITMAP hBitmap, DWORD cb, const void* pvBits);

// Text
PLATFORM_GDI_API BOOL TextOut(HDC hdc, int x, int y, LPCSTR pString, int nCount);
PLATFORM_GDI_API BOOL ExtTextOut(HDC hdc, int x, int y, UINT nOptions, const RECT* pRect, LPCSTR pString, UINT nCount,
                                 const INT* pDx);
PLATFORM_GDI_API int DrawText(HDC hdc, LPCSTR pString, int nCount, RECT* pRect, UINT nFormat);
PLATFORM_GDI_API BOOL GetTextExtentPoint32(HDC hdc, LPCSTR pString, int nCount, SIZE* pSize);
PLATFORM_GDI_API BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* pMetrics);
PLATFORM_GDI_API int GetTextFace(HDC hdc, int nCount, LPSTR pFaceName);

// System colours: the classic Windows scheme.
PLATFORM_GDI_API DWORD GetSysColor(int nIndex);
PLATFORM_GDI_API HBRUSH GetSysColorBrush(int nIndex);

namespace vx {

// Makes hIcon a shared icon, as the icons the system loads for a program are: it lives as long as
// the process and DestroyIcon leaves it alone. Returns hIcon.
PLATFORM_GDI_API HICON ShareIcon(HICON hIcon);

// Draws the ellipses of the boxes (logical coordinates, as Ellipse takes them) with the
// selected pen and brush: the very pixels that calling Ellipse on each box in turn gives. When
// they paint one solid colour by a plain copy, overlapping ellipses are painted once, as their
// union; FALSE for a bad DC or list.
PLATFORM_GDI_API BOOL FillEllipses(HDC hdc, const RECT* pBoxes, int nCount);

// Polygons or polylines one after another: their points and each one's point count.
struct FIGURES {
  const POINT* pPoints = nullptr;
  const INT* pCounts = nullptr;
  int nCount = 0;
};

// Paints a surface with voids in one pass over its rows (logical coordinates): the pixels
// PolyPolygon's brush paints for the outline's polygons by the fill mode, and those the selected
// pen, taken as solid, strokes along the edge's figures (closed with bClosedEdge, else open
// polylines that leave out their last point), with the voids over them in their order, as filling
// each void after the outline with a one-pixel pen would: a void holds the pixels inside its polygon
// by the fill mode, each void counted on its own, and those a one-pixel pen steps along its edge; a
// pixel goes by the last void that holds it, painted where that void is an island (pIslands[k]
// non-zero; the pen's on its edge, the brush's inside), left where it is a cut-out. Without
// pIslands every void is a cut-out. Each pixel is painted once, the pen's over the brush's. Only the
// pixels near the rows and columns of the clip cost anything. FALSE for a bad DC or list.
PLATFORM_GDI_API BOOL FillCutOut(HDC hdc, const FIGURES& outline, const FIGURES& edge, BOOL bClosedEdge,
                                 const FIGURES& voids, const BYTE* pIslands = nullptr);

// Gives a pen (one that paints through no brush of its own) or a solid brush another colour in
// place: every DC that holds it draws in the new colour from its next call on. A painter that
// changes colour shape after shape keeps one pen and one brush this way. FALSE for a stock
// object, a hatched or pattern brush, a pen with a brush, or a handle that is neither.
PLATFORM_GDI_API BOOL SetSolidColor(HGDIOBJ hObject, COLORREF crColor);

// AngleArc, which strokes the arc's chords (up to 4,000) from the current point: the very pixels,
// but with a solid round pen only the chords that can reach the clip are stroked, found by halving
// the arc where its box misses the clip. The chords stroked and the pieces of the arc looked at are
// added to *pWork (when given).
PLATFORM_GDI_API BOOL StrokeAngleArc(HDC hdc, int x, int y, DWORD r, FLOAT startAngle, FLOAT sweepAngle,
                                     long long* pWork);

}  // namespace vx
