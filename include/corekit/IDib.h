// IDib: an off-screen raster canvas. Rows run top-down (row 0 at the lowest address), each padded
// to 4 bytes; a 32-bit pixel is 0x00RRGGBB, an 8-bit pixel an index into a 256-entry COLORREF
// palette. GDI draws on it through a memory device context; the image operations work on the
// pixel memory directly.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>

#include "CorekitExport.h"

class CArchive;
class CDC;
class IProgressBar;

class IDib {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Replaces the content by a zeroed canvas; 1 to 32 bits per pixel. FALSE leaves it empty.
  virtual BOOL Create(int nWidth, int nHeight, int nBitCount) = 0;
  virtual CSize GetSize() = 0;
  /// The pixel memory (null when empty); the image size in bytes goes to pSize when given.
  virtual BYTE* GetBits(DWORD* pSize) = 0;
  /// A memory device context with the canvas selected, filled first when bFill; one at a time.
  /// Null for a canvas that can't be painted or is empty.
  virtual CDC* GetDC(DWORD dwFill, BOOL bFill) = 0;
  /// Gives back the context of GetDC.
  virtual void ReleaseDC() = 0;
  /// Writes the raw canvas file (header and pixel memory); FALSE for an empty canvas.
  virtual BOOL SaveRawFile(const char* pszPath) = 0;
  /// Sets every pixel to a value (an 8-bit index, a 32-bit 0x00RRGGBB).
  virtual void Fill(DWORD dwValue) = 0;
  /// Frees the pixel memory; the palette stays.
  virtual void Destroy() = 0;
  /// Copies the canvas from (x, y) into a target rectangle of a device context.
  virtual void Draw(CDC* pDC, const RECT* pTarget, int x, int y, DWORD dwRop) = 0;
  /// Erosion by an n x n structuring element into the canvas, or into pOutput (1s only) when given.
  virtual BOOL Erode(const BYTE* pMask, int n, BYTE* pOutput, IProgressBar* pProgress) = 0;
  /// Dilation by an n x n structuring element (32-bit canvases).
  virtual BOOL Dilate(const BYTE* pMask, int n) = 0;
  /// Erosion then dilation (32-bit canvases).
  virtual BOOL MorphOpen(const BYTE* pMask, int n) = 0;
  /// Dilation then erosion (32-bit canvases).
  virtual BOOL MorphClose(const BYTE* pMask, int n) = 0;
  /// Thins shapes to one-pixel skeletons of value 255 (32-bit canvases).
  virtual BOOL Thin() = 0;
  /// Copies the canvas with black as the transparent colour.
  virtual void DrawTransparent(CDC* pDC, const RECT* pTarget, int x, int y) = 0;
  /// Clears every pixel whose four direct neighbours are all set, keeping outlines.
  virtual BOOL ExtractEdge() = 0;
  /// Reads a raw canvas file written by SaveRawFile.
  virtual BOOL LoadRawFile(const char* pszPath) = 0;
  virtual int GetBitCount() = 0;
  /// Reads a BMP file; its rows arrive in file order (a bottom-up file upside down).
  virtual BOOL LoadBmpFile(const CString& sPath) = 0;
  /// Stretches a source rectangle of the canvas into a target rectangle.
  virtual void StretchDraw(CDC* pDC, const RECT* pTarget, const RECT* pSource, DWORD dwRop) = 0;
  /// Writes a BMP file, top row first.
  virtual BOOL SaveBmpFile(const CString& sPath) = 0;
  /// Turns the canvas upside down when bFlip (8-, 24- and 32-bit canvases).
  virtual void FlipVertical(int nUnused, BOOL bFlip) = 0;
  /// Stores or loads the canvas with its palette.
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// A palette entry, 0 without a palette.
  virtual DWORD GetPaletteEntry(int nIndex) = 0;
  /// Builds the palette of a canvas on which each layer sets its own bit of the index (count up
  /// to 8; overlaps get the mixed colour), or lists the colours from entry 1 (count above 8).
  virtual void SetLayerPalette(const COLORREF* pColors, int nCount) = 0;
  /// Stores or loads the canvas as JPEG data.
  virtual BOOL SerializeJpeg(CArchive& ar) = 0;
  virtual void SetPaletteEntry(int nIndex, COLORREF cr) = 0;

  virtual ~IDib() = default;
};

/// A canvas on a DIB section that GDI can draw on; null when memory runs out.
COREKIT_API IDib* CreateIDib();
/// A canvas on plain memory: pixel, file and archive operations only, no painting.
COREKIT_API IDib* CreateINoPaintDib();
