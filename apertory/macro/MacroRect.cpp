// MacroRect: drawing, geometry, turning, outline and RS-274-X line of the rectangle primitive.
#include "MacroRect.h"

#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <utility>

#include "MacroOutline.h"

// Measures, turns, exports and draws an upright rectangle held as centre, width and height. It
// stores no angle, so Rotate keeps the rectangle only for quarter turns and otherwise builds a
// MacroOutline from its corners. HitTest relies on the box computed here, whose halves drop an odd
// unit: width 5 reaches 2 to each side.
void MacroRect::GetRect(RECT* pOut) const {
  const LONG w = m_nWidth / 2, h = m_nHeight / 2;
  *pOut = {SatSub(m_pos.x, w), SatSub(m_pos.y, h), SatAdd(m_pos.x, w), SatAdd(m_pos.y, h)};
}

int MacroRect::HitTest(const POINT* pPoint) const {
  RECT r;
  GetRect(&r);
  // The edges count as inside: with width 10 about x = 0, x = 5 hits and x = 6 misses.
  if (pPoint->x < r.left || pPoint->x > r.right || pPoint->y < r.top || pPoint->y > r.bottom)
    return -1;
  return IMath::CalDisp(pPoint, &m_pos);
}

BOOL MacroRect::IsSame(const MacroPrimitive* pOther) const {
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  const auto* p = static_cast<const MacroRect*>(pOther);
  return p->m_nWidth == m_nWidth && p->m_nHeight == m_nHeight;
}

void MacroRect::CopyFrom(const MacroPrimitive* pOther) {
  MacroPrimitive::CopyFrom(pOther);
  const auto* p = static_cast<const MacroRect*>(pOther);
  m_nWidth = p->m_nWidth;
  m_nHeight = p->m_nHeight;
}

MacroPrimitive* MacroRect::Clone() const { return new MacroRect(*this); }

BOOL MacroRect::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nWidth << m_nHeight;
    return TRUE;
  }
  ar >> m_nWidth >> m_nHeight;
  return HasValidSizes();
}

bool MacroRect::HasValidSizes() const { return m_nWidth >= 0 && m_nHeight >= 0; }

BOOL MacroRect::ToLines(IDCodeToLineInfo* pSink) const {
  const LONG m = std::min(m_nWidth, m_nHeight);
  // The rectangle becomes a stroke as wide as its shorter side, running along the longer one. 100
  // by 40 at the origin gives m = 40, ex = 30, ey = 0, a line from (-30, 0) to (30, 0); a square
  // gives two equal ends.
  const LONG ex = (m_nWidth - m) / 2, ey = (m_nHeight - m) / 2;
  POINT from{SatSub(m_pos.x, ex), SatSub(m_pos.y, ey)}, to{SatAdd(m_pos.x, ex), SatAdd(m_pos.y, ey)};
  pSink->AddLine(&from, &to, m, 0);
  return TRUE;
}

void MacroRect::Scale(double fScaleX, double fScaleY) {
  MacroPrimitive::Scale(fScaleX, fScaleY);
  m_nWidth = IMath::Long(m_nWidth * fScaleX);
  m_nHeight = IMath::Long(m_nHeight * fScaleY);
}

void MacroRect::Rotate(float fAngle, MacroPrimitive** ppReplacement) {
  int q = TruncTo<int>(fAngle) % 180;
  // The remainder keeps the sign of the angle, so -90 needs this step to become 90. Half turns
  // need no swap, which is why 270 is treated as 90 too.
  if (q < 0) q += 180;
  if (q == 0 || q == 90) {
    if (q == 90) std::swap(m_nWidth, m_nHeight);
    MacroPrimitive::Rotate(fAngle, ppReplacement);
    return;
  }
  const LONG w = m_nWidth / 2, h = m_nHeight / 2;
  // The corners include the position, so turning the outline about the origin moves the centre as
  // well.
  const POINT corners[4] = {{SatAdd(m_pos.x, w), SatAdd(m_pos.y, h)},
                            {SatSub(m_pos.x, w), SatAdd(m_pos.y, h)},
                            {SatSub(m_pos.x, w), SatSub(m_pos.y, h)},
                            {SatAdd(m_pos.x, w), SatSub(m_pos.y, h)}};
  // The caller takes over this new object, and ppReplacement must not be null on this path. The
  // rectangle itself stays unchanged.
  auto* pOutline = new MacroOutline(corners, 4, m_nExposure);
  pOutline->Rotate(fAngle, nullptr);
  *ppReplacement = pOutline;
}

void MacroRect::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  const POINT p = RotatedPosition(nRotation);
  pOut->AppendFormat("21, %d, %.6f, %.6f, %.6f, %.6f, %d*\n", ExposureFlag(), m_nWidth / fDivisor,
                     m_nHeight / fDivisor, p.x / fDivisor, p.y / fDivisor, nRotation);
}

void MacroRect::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                     int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  const POINT c = ToScreen(m_pos, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  LONG w = pContext->pZoom->LPtoDP(m_nWidth / 2), h = pContext->pZoom->LPtoDP(m_nHeight / 2);
  // ToScreen turned only the centre, so a quarter turn has to exchange the half sizes here; 180
  // degrees and mirroring leave them as they are.
  if (nAngle == 90 || nAngle == 270) std::swap(w, h);
  // GDI excludes the right and bottom edges, hence the + 1: half sizes 20 and 10 cover 41 by 21
  // pixels.
  pDC->Rectangle(c.x - w, c.y - h, c.x + w + 1, c.y + h + 1);
}
