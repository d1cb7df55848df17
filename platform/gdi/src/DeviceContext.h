// The state behind an HDC: the selected objects, the attributes, the coordinate mapping and the
// clip region, with the stack of SaveDC states, plus the helpers every drawing call shares.
#pragma once

#include "BandRegion.h"
#include "GdiObjects.h"
#include "Raster.h"
#include "Rasterizer.h"

#include <memory>
#include <vector>

struct DcState {
  HPEN hPen = nullptr;
  HBRUSH hBrush = nullptr;
  HFONT hFont = nullptr;
  HPALETTE hPalette = nullptr;
  HBITMAP hBitmap = nullptr;
  int nRop2 = R2_COPYPEN;
  int nBkMode = OPAQUE;
  COLORREF crBk = RGB(255, 255, 255);
  COLORREF crText = RGB(0, 0, 0);
  UINT nTextAlign = TA_LEFT | TA_TOP;
  int nPolyFill = ALTERNATE;
  int nStretch = BLACKONWHITE;
  int nMapMode = MM_TEXT;
  POINT ptCur{0, 0};
  POINT ptBrushOrg{0, 0};
  POINT vpOrg{0, 0};
  POINT winOrg{0, 0};
  SIZE vpExt{1, 1};
  SIZE winExt{1, 1};
  bool bHasClip = false;
  CBandRegion clip;  // device coordinates
  int nDashPos = 0;  // position in the pen's dash pattern, continued along a path
};

namespace vx {
class IPageSink;
}

// The document of a printer DC: its sink, the one page bitmap it owns, and where the job is.
struct PrintTarget {
  vx::IPageSink* pSink = nullptr;
  HBITMAP hPage = nullptr;
  int nDpi = 96;
  bool bInDoc = false;
  bool bInPage = false;
  bool bFailed = false;
  int nPages = 0;
};

struct HDC__ {
  DcState s;
  std::vector<DcState> saved;
  bool bScreen = false;
  bool bSurface = false;  // made by CreateSurfaceDC
  HBITMAP hDefaultBitmap = nullptr;
  std::unique_ptr<PrintTarget> pPrint;  // printer DCs only

  // The pixels drawn on; null when nothing can be drawn.
  HBITMAP__* Surface() const;
  // Surface bounds intersected with the clip region, in device pixels.
  const CBandRegion& EffectiveClip();
  void InvalidateClip() { m_bClipValid = false; }

  bool IsIdentity() const {
    return s.nMapMode == MM_TEXT || (s.vpExt.cx == s.winExt.cx && s.vpExt.cy == s.winExt.cy);
  }
  POINT ToDevice(int x, int y) const;
  gdi::DPoint ToDeviceD(double x, double y) const;
  POINT ToLogical(int x, int y) const;
  // Logical lengths along x and y in device pixels.
  double ScaleX() const;
  double ScaleY() const;

private:
  CBandRegion m_effClip;
  bool m_bClipValid = false;
};

namespace gdi {

HDC__* Dc(HDC hdc);

// Selects or releases the objects held by a state.
void HoldState(const DcState& s);
void DropState(const DcState& s);

// The pixel value a drawing colour (pen, brush, text, background) gets on the DC's surface. On
// a 1-bit surface a colour that is not one of its two entries takes the entry of the background
// colour when it is that colour, and the other entry when it is not, so whatever differs from
// the background shows.
DWORD DrawColor(HDC__* dc, COLORREF c);
// Sets up a painter for the pen (solid value, or the pattern of a patterned geometric pen, kept
// in the tile when given) or the brush (solid or pattern); false when nothing would be drawn.
bool SetupPen(HDC__* dc, CSpanPainter& painter, CPatternTile* tile = nullptr);
bool SetupBrush(HDC__* dc, HBRUSH hBrush, CSpanPainter& painter, CPatternTile& tile);

// A sink that paints through a CSpanPainter set up beforehand. A plain 32-bit copy, what
// nearly every shape is, fills the rows itself.
class CPainterSink : public ISpanSink {
public:
  explicit CPainterSink(CSpanPainter& p)
      : m_p(p), m_pSurface(p.PlainCopy32() ? p.Surface() : nullptr), m_value(p.Value()), m_rcClip(p.ClipBox()) {}
  void Span(int y, int x1, int x2) override {
    if (!m_pSurface) {
      m_p.Span(y, x1, x2);
      return;
    }
    if (y < m_rcClip.top || y >= m_rcClip.bottom) return;
    x1 = std::max(x1, int(m_rcClip.left));
    x2 = std::min(x2, int(m_rcClip.right));
    if (x1 >= x2) return;
    FillPixels32(reinterpret_cast<DWORD*>(m_pSurface->Row(y)) + x1, x2 - x1, m_value);
  }

private:
  CSpanPainter& m_p;
  HBITMAP__* m_pSurface;
  DWORD m_value;
  RECT m_rcClip;
};

// A sink that collects spans into a region.
class CRegionSink : public ISpanSink {
public:
  void Span(int y, int x1, int x2) override;
  CBandRegion Finish();

private:
  int m_nRow = 0;
  bool m_bAny = false;
  std::vector<int> m_xs;
  CBandRegion m_rgn;
};

// Unbounded clip box for building regions.
RECT NoClip();

// Points of an elliptic arc in device coordinates: the ellipse of box (l, t, r, b) (right and
// bottom excluded), counter-clockwise from the radial through start to the one through end.
std::vector<DPoint> ArcPoints(double l, double t, double r, double b, DPoint start, DPoint end);
std::vector<DPoint> RoundRectPoints(double l, double t, double r, double b, double w, double h);

}  // namespace gdi
