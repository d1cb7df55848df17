// CTextStroker: characters are single bytes, or two bytes (low, then high eight bits) when the
// first is above 0x7F and not the last; a line feed starts a new line one line step lower.
// Alignment shifts the whole block, then the mirror and the angle act about the position.
#include "model/text/TextStroker.h"

#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <common/Saturate.h>

#include "model/PenUp.h"

namespace {

constexpr int kLineFeed = 0x0A;

// Splits the text into codes: the bytes 0xB0 0xA1 become 0xA1B0, while 0xB0 as the last byte stays
// 0xB0.
std::vector<int> CharCodes(const CString& sText) {
  std::vector<int> codes;
  const auto* p = reinterpret_cast<const BYTE*>(static_cast<const char*>(sText));
  const int n = sText.GetLength();
  for (int i = 0; i < n; ++i) {
    if (p[i] > 0x7F && i + 1 < n) {
      codes.push_back(p[i] | (p[i + 1] << 8));
      ++i;
    } else {
      codes.push_back(p[i]);
    }
  }
  return codes;
}

struct Block {
  int nWidth = 0;
  int nHeight = 0;
};

// Must advance as Stroke does, or aligned text would shift. Two lines of height 100 with a line
// step of 110 measure 210.
Block Measure(IVectorFont* pFonts, const TEXT_ATTR& attr, const std::vector<int>& codes, int nGap, int nLineStep) {
  Block block;
  int nLine = 0;
  for (int nCode : codes) {
    if (nCode == kLineFeed) {
      block.nWidth = std::max(block.nWidth, nLine);
      block.nHeight += nLineStep;
      nLine = 0;
      continue;
    }
    // The gap goes between characters only: widths 50 and 60 with a gap of 10 give 120.
    if (nLine != 0) nLine = SatAdd(nLine, nGap);
    nLine = SatAdd(nLine, pFonts->GetCharWidth(attr.nFont, nCode, attr.nHeight));
    // Marks the line as begun after a character of no width, so that the next one still gets its
    // gap.
    if (nLine == 0) nLine = 1;
  }
  block.nWidth = std::max(block.nWidth, nLine);
  if (!codes.empty()) block.nHeight += attr.nHeight;
  return block;
}

}  // namespace

void CTextStroker::Stroke(IVectorFont* pFonts, const TEXT_ATTR& attr, POINT* pBuffer, int* pCount) {
  *pCount = 0;
  if (pFonts == nullptr) return;
  const std::vector<int> codes = CharCodes(attr.sText);
  if (pBuffer == nullptr) {
    // Must count exactly what the writing pass below emits, since the caller sizes the buffer by
    // it.
    for (int nCode : codes) {
      int n = 0;
      if (nCode != kLineFeed && pFonts->GetGlyph(attr.nFont, nCode, attr.nHeight, nullptr, &n)) *pCount += n + 1;
    }
    return;
  }
  // The weight is part of gap and line step, so thicker strokes do not eat into the spacing.
  const int nGap = SatAdd(attr.nTextSpace, attr.nWeight);
  const int nLineStep = SatAdd(SatAdd(attr.nRowSpace, attr.nHeight), attr.nWeight);
  Block block;
  if (attr.byHorzAlign != 0 || attr.byVertAlign != 0) block = Measure(pFonts, attr, codes, nGap, nLineStep);
  const int dx = attr.byHorzAlign == 0 ? 0 : attr.byHorzAlign == 1 ? -(block.nWidth / 2) : -block.nWidth;
  int dy = 0;
  if (attr.byVertAlign != 0) {
    const int nSpace = pFonts->GetLineSpace(attr.nFont, attr.nHeight);
    // Value 1 centres the block: height 210, characters of 100 and no line space give 105 - 100 =
    // 5, so the strokes reach from 105 down to -105. Other values hang the first line below the
    // position.
    dy = attr.byVertAlign == 1 ? block.nHeight / 2 - attr.nHeight + nSpace : nSpace - attr.nHeight;
  }
  POINT pen{attr.x, attr.y};
  int nOut = 0;
  for (int nCode : codes) {
    if (nCode == kLineFeed) {
      pen = POINT{attr.x, SatSub(pen.y, nLineStep)};
      continue;
    }
    int nPoints = 0;
    if (!pFonts->GetGlyph(attr.nFont, nCode, attr.nHeight, nullptr, &nPoints)) {
      // The same third of the height that GetCharWidth reports for a missing glyph.
      pen.x = SatAdd(pen.x, SatAdd(nGap, attr.nHeight / 3));
      continue;
    }
    // Lifts the pen, so the glyph is not joined to the one before.
    pBuffer[nOut++] = POINT{IMath::PEN_UP, IMath::PEN_UP};
    int nAdvance = 0;
    POINT* pGlyph = pBuffer + nOut;
    // With a buffer the last argument receives the advance, not the point count; hence the
    // separate nPoints.
    pFonts->GetGlyph(attr.nFont, nCode, attr.nHeight, pGlyph, &nAdvance);
    for (int i = 0; i < nPoints; ++i) {
      if (IsPenUp(pGlyph[i])) continue;
      pGlyph[i].x = SatAdd(pGlyph[i].x, SatAdd(dx, pen.x));
      pGlyph[i].y = SatAdd(pGlyph[i].y, SatAdd(dy, pen.y));
    }
    nOut += nPoints;
    pen.x = SatAdd(pen.x, SatAdd(nGap, nAdvance));
  }
  const double fAngle = attr.nAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fAngle);
  const double fSin = std::sin(fAngle);
  for (int i = 0; i < nOut; ++i) {
    POINT& p = pBuffer[i];
    if (IsPenUp(p)) continue;
    // Mirrors before turning: with the position at 100, a point at 130 goes to 70.
    if (attr.byMirror) p.x = 2 * attr.x - p.x;
    if (attr.nAngle == 0) continue;
    POINT q{SatSub(p.x, attr.x), SatSub(p.y, attr.y)};
    IMath::Rotate(&q, fCos, fSin);
    p = POINT{SatAdd(q.x, attr.x), SatAdd(q.y, attr.y)};
  }
  *pCount = nOut;
}
