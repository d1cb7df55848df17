// The counting test image.
#include "CountingSink.h"

// Tallies surfaces and their points, taking a negative count as zero, and counts a macro as one
// aperture when its definition ends.
int CCountingImage::AddSurface(POINT*, int nCount, int, int) {
  m_nSurfacePoints += nCount > 0 ? static_cast<size_t>(nCount) : 0;
  return Count(m_nSurfaces);
}

void CCountingImage::MacroApertureDefine_Begin(const char*, int nDCode) {
  ++m_nOpenMacros;
  m_nMacroCode = nDCode;
}

void CCountingImage::MacroApertureDefine_End() {
  --m_nOpenMacros;
  DefineCounted(m_nMacroCode, false);
  m_nMacroCode = -1;
}
