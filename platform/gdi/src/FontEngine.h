// CFontEngine: fonts for the DC text calls. Resolves LOGFONT face names through fontconfig
// (with fixed substitutes for the Windows names the system uses), loads faces with FreeType,
// renders glyphs as one-bit masks with hinting for monochrome output (no anti-aliasing) and
// keeps them in a cache, so the same text at the same size gives the same pixels on every run.
// All calls are serialised by one lock.
#pragma once

#include <gdi/GdiTypes.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gdi {

struct CGlyph {
  int nLeft = 0;     // bitmap offset right of the pen position
  int nTop = 0;      // bitmap offset above the baseline
  int nWidth = 0;
  int nHeight = 0;
  int nPitch = 0;    // bytes per bitmap row
  std::vector<BYTE> bits;  // one bit per pixel, most significant bit first
  int nAdvance = 0;  // unrotated advance in 1/64 pixel
  bool bFound = true;
};

class CFontInstance;

class CFontEngine {
public:
  static CFontEngine& Instance();

  // The instance for a logical font at a device scale (device pixels per logical unit).
  CFontInstance* Get(const LOGFONT& lf, double scale);
  std::mutex& Lock() { return m_lock; }

  struct Impl;

private:
  CFontEngine();
  std::mutex m_lock;
  std::unique_ptr<Impl> m_impl;
};

class CFontInstance {
public:
  virtual ~CFontInstance() = default;
  // Glyph of a code point, rendered at the instance's size and angle; null never.
  virtual const CGlyph& Glyph(char32_t ch) = 0;
  virtual const TEXTMETRIC& Metrics() const = 0;
  virtual const std::string& FaceName() const = 0;
  // Underline and strikeout: position below (underline) or above (strikeout) the baseline and
  // thickness, in pixels.
  virtual int UnderlinePos() const = 0;
  virtual int StrikeoutPos() const = 0;
  virtual int LineThickness() const = 0;
  // Escapement in radians, counter-clockwise.
  virtual double Angle() const = 0;
};

// Decodes UTF-8; invalid bytes are taken one by one as Latin-1.
std::u32string DecodeUtf8(const char* s, int n);

}  // namespace gdi
