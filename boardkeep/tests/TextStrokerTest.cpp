// Tests of text stroking: layout of characters and lines, alignment, double-byte codes, mirror
// and angle, with a small font whose glyphs are plain segments.
#include "model/text/TextStroker.h"

#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvUnknown.h>
#include <corekit/IMath.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Every known code is the segment (0, 0)-(10, 0) with an advance of 10, whatever the height.
class CSegmentFont : public IQvUnknownImpl<IVectorFont> {
public:
  std::set<int> m_codes{'A', 0x4281, 0xC1};
  std::vector<int> m_asked;

  BOOL Load() override { return TRUE; }
  int GetFontCount() override { return 1; }
  CString* GetFontName(CString* p, int) override { return p; }
  BOOL GetGlyph(int, int nChar, int, POINT* pPoints, int* pCount) override {
    m_asked.push_back(nChar);
    if (!m_codes.count(nChar)) return FALSE;
    if (!pPoints) {
      *pCount = 2;
      return TRUE;
    }
    pPoints[0] = POINT{0, 0};
    pPoints[1] = POINT{10, 0};
    if (pCount) *pCount = 10;
    return TRUE;
  }
  int GetCharWidth(int, int nChar, int nHeight) override { return m_codes.count(nChar) ? 10 : nHeight / 3; }
  int GetBaseHeight(int) override { return 100; }
  int GetLineSpace(int, int) override { return 7; }
};

std::vector<POINT> Stroke(CSegmentFont& font, const TEXT_ATTR& attr) {
  int nCount = 0;
  CTextStroker::Stroke(&font, attr, nullptr, &nCount);
  std::vector<POINT> points(static_cast<size_t>(nCount));
  CTextStroker::Stroke(&font, attr, points.data(), &nCount);
  points.resize(static_cast<size_t>(nCount));
  return points;
}

TEXT_ATTR Attr(const char* text) {
  TEXT_ATTR a;
  a.sText = text;
  a.nHeight = 30;
  a.nWeight = 2;
  a.nTextSpace = 3;
  a.nRowSpace = 4;
  a.x = 100;
  a.y = 50;
  return a;
}

}  // namespace

TEST(TextStroker, CharactersLinesAndAlignment) {
  CSegmentFont font;
  // "A?A": the missing '?' leaves a gap of height / 3 plus the gap (2 + 3).
  auto points = Stroke(font, Attr("A?A"));
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0].x, IMath::PEN_UP);
  EXPECT_EQ(points[1].x, 100);
  EXPECT_EQ(points[1].y, 50);
  EXPECT_EQ(points[4].x, 100 + 15 + 15);

  struct Case {
    BYTE byHorz;
    BYTE byVert;
    int dx;
    int dy;
  };
  // One line "AA": width 10 + 5 + 10 = 25, block height 30.
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, -12, 0}, {2, 0, -25, 0}, {0, 1, 0, 15 - 30 + 7}, {0, 2, 0, 7 - 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byHorz * 10 + c.byVert);
    TEXT_ATTR a = Attr("AA");
    a.byHorzAlign = c.byHorz;
    a.byVertAlign = c.byVert;
    points = Stroke(font, a);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[1].x, 100 + c.dx);
    EXPECT_EQ(points[1].y, 50 + c.dy);
  }

  points = Stroke(font, Attr("A\nA"));
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[4].x, 100);
  EXPECT_EQ(points[4].y, 50 - (4 + 30 + 2));
}

TEST(TextStroker, DoubleByteCodesMirrorAndAngle) {
  CSegmentFont font;
  Stroke(font, Attr("\x81\x42\xC1"));
  EXPECT_EQ(font.m_asked.front(), 0x4281);
  EXPECT_EQ(font.m_asked.back(), 0xC1);

  TEXT_ATTR a = Attr("A");
  a.byMirror = 1;
  a.nAngle = 90;
  const auto points = Stroke(font, a);
  ASSERT_EQ(points.size(), 3u);
  // (110, 50) mirrors to (90, 50), then turns about (100, 50) to (100, 40).
  EXPECT_EQ(points[2].x, 100);
  EXPECT_EQ(points[2].y, 40);
}
