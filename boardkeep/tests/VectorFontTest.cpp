// Tests of the stroke-font set: the shipped fonts, the fixed list, scaling, the baseline shift
// and damaged font files.
#include "model/text/VectorFont.h"

#include <base/Archive.h>
#include <base/File.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <testing/PromptScript.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Stands in both x and y of a pair to lift the pen between strokes. It is a mark and no position,
// so scaling and the baseline shift must leave it alone; as a 32-bit LONG it is -2147483647.
constexpr LONG kPenUp = static_cast<LONG>(0x80000001);

struct TestGlyph {
  int nCode;
  int nAdvance;
  std::vector<POINT> points;
};

// A folder of its own under the temporary folder, removed with the object.
class CTempFolder {
public:
  CTempFolder() {
    // The object's address makes the name differ between folders alive at the same time, as two
    // are in one of the tests.
    m_path = std::filesystem::temp_directory_path() /
             ("vxfont_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(m_path);
  }
  ~CTempFolder() { std::filesystem::remove_all(m_path); }
  CString Folder() const { return CString(m_path.string().c_str()) + "/"; }
  CString File(const char* name) const { return Folder() + name + ".aft"; }

private:
  std::filesystem::path m_path;
};

void WriteArchive(const CString& sPath, const std::function<void(CArchive&)>& write) {
  CFile file(sPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
  CArchive ar(&file, CArchive::store);
  write(ar);
  // Closing writes out what the archive still buffers while the file is open.
  ar.Close();
}

// Writes a font file with the codes 0 to nCount - 1. A code missing from glyphs takes just a
// presence byte of 0; one at nCount or above is not written, and of two with the same code the
// last wins.
void WriteFont(const CString& sPath, int nHeight, int nCount, const std::vector<TestGlyph>& glyphs) {
  WriteArchive(sPath, [&](CArchive& ar) {
    ar << CString("Vexa-ICT Font 1.0") << CString("test") << nHeight << nCount;
    for (int nCode = 0; nCode < nCount; ++nCode) {
      const TestGlyph* pGlyph = nullptr;
      for (const auto& g : glyphs) {
        if (g.nCode == nCode) pGlyph = &g;
      }
      ar << static_cast<BYTE>(pGlyph ? 1 : 0);
      if (!pGlyph) continue;
      ar << pGlyph->nAdvance << static_cast<int>(pGlyph->points.size());
      for (const POINT& p : pGlyph->points) ar << static_cast<int>(p.x) << static_cast<int>(p.y);
    }
  });
}

void CopyShippedFont(const CTempFolder& folder, const char* name) {
  const CString sFrom = vx::GetProgramFolder() + "Setting/" + name + ".aft";
  std::filesystem::copy_file(static_cast<const char*>(sFrom), static_cast<const char*>(folder.File(name)));
}

CString FontName(CVectorFont& fonts, int nFont) {
  CString s;
  return *fonts.GetFontName(&s, nFont);
}

}  // namespace

TEST(VectorFont, ShippedFontsHaveGlyphsStandingOnTheBaseline) {
  CVectorFont fonts;
  ASSERT_TRUE(fonts.Load());
  ASSERT_EQ(fonts.GetFontCount(), 5);
  EXPECT_EQ(FontName(fonts, 1), "romans");
  EXPECT_EQ(FontName(fonts, 4), "complex");
  for (int nFont = 0; nFont < 5; ++nFont) {
    SCOPED_TRACE(nFont);
    int nCount = 0;
    // Without a point buffer the call reports the number of points, pen-up pairs included; with
    // one it fills the points and gives the advance through the same parameter.
    ASSERT_TRUE(fonts.GetGlyph(nFont, 'A', 0, nullptr, &nCount));
    std::vector<POINT> points(static_cast<size_t>(nCount));
    int nAdvance = 0;
    // Asking for the base height makes the scale 1, so the top of the A can be compared exactly.
    ASSERT_TRUE(fonts.GetGlyph(nFont, 'A', fonts.GetBaseHeight(nFont), points.data(), &nAdvance));
    LONG nBottom = 1 << 30;
    LONG nTop = -(1 << 30);
    for (const POINT& p : points) {
      // A pen-up pair taken for a point would become the lowest y.
      if (p.x == kPenUp && p.y == kPenUp) continue;
      nBottom = std::min(nBottom, p.y);
      nTop = std::max(nTop, p.y);
    }
    EXPECT_EQ(nBottom, 0);
    EXPECT_EQ(nTop, fonts.GetBaseHeight(nFont));
    EXPECT_GT(nAdvance, 0);
    EXPECT_GT(fonts.GetLineSpace(nFont, 300), 0);
    EXPECT_TRUE(fonts.GetGlyph(nFont, ' ', 100, points.data(), &nAdvance));
    EXPECT_FALSE(fonts.GetGlyph(nFont, 0x4E2D, 100, nullptr, &nCount));
  }
}

TEST(VectorFont, FileNamesAreFixedWhateverTheLanguage) {
  // The position is the font number that texts store, so a changed order would show stored texts
  // in another font.
  const char* names[] = {"standard", "romans", "italic", "txt", "complex"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CVectorFont::GetFileName(i), names[i]);
  EXPECT_EQ(CVectorFont::GetFileName(-1), "");
  EXPECT_EQ(CVectorFont::GetFileName(5), "");
}

TEST(VectorFont, MissingFilesLeaveTheirIndexEmpty) {
  CTempFolder folder;
  CopyShippedFont(folder, "romans");
  CopyShippedFont(folder, "complex");
  CVectorFont fonts;
  EXPECT_TRUE(fonts.LoadFrom(folder.Folder()));
  // The count is the highest loaded index plus one, so the gaps at 0, 2 and 3 are counted too.
  EXPECT_EQ(fonts.GetFontCount(), 5);
  EXPECT_EQ(FontName(fonts, 1), "romans");
  EXPECT_EQ(FontName(fonts, 4), "complex");
  for (int i : {0, 2, 3, -1, 5}) EXPECT_EQ(FontName(fonts, i), "") << i;

  CTempFolder onlyFirst;
  CopyShippedFont(onlyFirst, "standard");
  // The second load into the same object replaces the first: were complex still there, the count
  // would stay 5.
  EXPECT_TRUE(fonts.LoadFrom(onlyFirst.Folder()));
  EXPECT_EQ(fonts.GetFontCount(), 1);
}

TEST(VectorFont, BaselineShiftScalingAndFallbacks) {
  CTempFolder folder;
  // The letter A spans y 20 to 120; glyph 66 has a pen-up between two points.
  WriteFont(folder.File("standard"), 100, 70,
            {{65, 80, {{0, 20}, {40, 120}, {80, 20}}},
             {66, 60, {{0, 20}, {kPenUp, kPenUp}, {10, 30}}}});
  CVectorFont fonts;
  fonts.LoadFrom(folder.Folder());
  // The A stands on y 20, so glyphs are moved down by 20. At the design height of 100 the line
  // space comes out as the same 20.
  EXPECT_EQ(fonts.GetLineSpace(0, 100), 20);
  EXPECT_EQ(fonts.GetBaseHeight(0), 100);

  int nCount = 0;
  ASSERT_TRUE(fonts.GetGlyph(0, 66, 50, nullptr, &nCount));
  ASSERT_EQ(nCount, 3);
  POINT half[3];
  int nAdvance = 0;
  ASSERT_TRUE(fonts.GetGlyph(0, 66, 50, half, &nAdvance));
  // Height 50 on a design height of 100 halves the glyph: the advance 60 gives 30, and the point
  // (10, 30) drops to (10, 10) and then gives (5, 5).
  EXPECT_EQ(nAdvance, 30);
  EXPECT_EQ(half[0].x, 0);
  EXPECT_EQ(half[0].y, 0);
  EXPECT_EQ(half[1].x, kPenUp);
  EXPECT_EQ(half[1].y, kPenUp);
  EXPECT_EQ(half[2].x, 5);
  EXPECT_EQ(half[2].y, 5);
  POINT unscaled[3];
  // Height 0 asks for design units; the baseline shift still applies, so y 30 gives 10.
  ASSERT_TRUE(fonts.GetGlyph(0, 66, 0, unscaled, nullptr));
  EXPECT_EQ(unscaled[2].x, 10);
  EXPECT_EQ(unscaled[2].y, 10);
  // Codes are 16-bit: 0x10042 is the letter B.
  EXPECT_TRUE(fonts.GetGlyph(0, 0x10042, 0, nullptr, &nCount));

  EXPECT_EQ(fonts.GetCharWidth(0, 66, 200), 120);
  // A code without a glyph, or a font index out of range, gets a third of the height as its width:
  // 100 / 3 = 33, cut towards zero for both signs.
  EXPECT_EQ(fonts.GetCharWidth(0, 200, 100), 33);
  EXPECT_EQ(fonts.GetCharWidth(0, 200, -100), -33);
  EXPECT_EQ(fonts.GetCharWidth(-1, 66, 100), 33);
  EXPECT_FALSE(fonts.GetGlyph(-1, 66, 0, nullptr, &nCount));
  EXPECT_FALSE(fonts.GetGlyph(0, 67, 0, nullptr, &nCount));
  EXPECT_EQ(fonts.GetBaseHeight(-1), 0);
  EXPECT_EQ(fonts.GetLineSpace(-1, 100), 0);
}

// A text height whose width leaves the range holds at its end.
TEST(VectorFont, WidthOfAHugeHeightHoldsTheRange) {
  CTempFolder folder;
  WriteFont(folder.File("standard"), 10, 2, {{1, 80, {{0, 0}, {40, 10}}}});
  CVectorFont fonts;
  fonts.LoadFrom(folder.Folder());
  EXPECT_EQ(fonts.GetCharWidth(0, 1, 10), 80);
  // The exact width is 80 * 2000000000 / 10 = 16000000000, far beyond 32 bits, so it is held at
  // the largest value; the negative height ends at the smallest.
  EXPECT_EQ(fonts.GetCharWidth(0, 1, 2000000000), 2147483647);
  EXPECT_EQ(fonts.GetCharWidth(0, 1, -2000000000), -2147483647 - 1);
}

TEST(VectorFont, DamagedFilesLeaveTheFontEmpty) {
  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;
  };
  const CString tag("Vexa-ICT Font 1.0");
  const Case cases[] = {
      {"truncated glyphs", [&](CArchive& ar) { ar << tag << CString("x") << 100 << 3 << BYTE(1) << 5; }},
      {"negative glyph count", [&](CArchive& ar) { ar << tag << CString("x") << 100 << -1; }},
      {"glyph count beyond the file", [&](CArchive& ar) { ar << tag << CString("x") << 100 << 0x7FFFFFFF; }},
      {"negative point count", [&](CArchive& ar) { ar << tag << CString("x") << 100 << 1 << BYTE(1) << 5 << -4; }},
      {"point count beyond the file",
       [&](CArchive& ar) { ar << tag << CString("x") << 100 << 1 << BYTE(1) << 5 << 0x10000000 << 1 << 2; }},
      {"zero design height", [&](CArchive& ar) { ar << tag << CString("x") << 0 << 0; }},
      {"baseline shift beyond the coordinate range",
       [&](CArchive& ar) {
         // The 65 absent codes put this glyph at 65, the A, whose lowest point sets the baseline.
         // Moving -0x7FFFFFF0 up to 0 would take the other point to 4294967264, beyond 32 bits.
         ar << tag << CString("x") << 100 << 66;
         for (int nCode = 0; nCode < 65; ++nCode) ar << BYTE(0);
         ar << BYTE(1) << 5 << 2 << 0 << 0x7FFFFFF0 << 0 << -0x7FFFFFF0;
       }},
      {"empty file", [&](CArchive&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    WriteArchive(folder.File("romans"), c.write);
    CVectorFont fonts;
    // Each damaged font is shown with the file and the byte where its read stopped.
    vx::test::Prompts().ExpectMessage(IDOK);
    // A damaged file does not make the load fail: its index stays empty, as for a missing file,
    // and widths fall back to a third of the height, 90 / 3 = 30.
    EXPECT_TRUE(fonts.LoadFrom(folder.Folder(), SettingErrorReport::MessageBox));
    EXPECT_EQ(fonts.GetFontCount(), 0);
    EXPECT_EQ(fonts.GetCharWidth(1, 'A', 90), 30);
    const std::string sText = static_cast<const char*>(vx::test::Prompts().GetShown().back().sText);
    EXPECT_THAT(sText, AllOf(HasSubstr("\n" + std::string(folder.File("romans"))), HasSubstr(", byte ")));
  }
}

TEST(VectorFont, AnotherTagGivesAFontWithoutGlyphs) {
  CTempFolder folder;
  WriteArchive(folder.File("italic"), [](CArchive& ar) { ar << CString("Some other font") << 7; });
  CVectorFont fonts;
  fonts.LoadFrom(folder.Folder());
  // Unlike a damaged file, one with a foreign tag keeps its place and name: index 2 makes the
  // count 3. It has no glyphs, so the width is the fallback 33 and the line space 0.
  EXPECT_EQ(fonts.GetFontCount(), 3);
  EXPECT_EQ(FontName(fonts, 2), "italic");
  int nCount = 0;
  EXPECT_FALSE(fonts.GetGlyph(2, 'A', 100, nullptr, &nCount));
  EXPECT_EQ(fonts.GetCharWidth(2, 'A', 100), 33);
  EXPECT_EQ(fonts.GetLineSpace(2, 100), 0);
}
