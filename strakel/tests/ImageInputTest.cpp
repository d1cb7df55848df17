// The image sink driven by tables of reader calls, checked on the graphic layer it builds.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "input/ImageInput.h"
#include "model/text/DocumentFont.h"
#include <boardkeep/IVectorFont.h>

namespace {

// Feeds an image sink the calls a layer reader would make and checks the physical layer that comes
// out: its logic layers, its D-code table and the list of features. Drawing calls append to the
// current logic layer or start another when the polarity changes, while aperture calls fill the
// table that gives flashes and strokes their size. Whole-image operations, such as the negative
// fill, rotation and turning pads into outlines, work on what is already there, so the tests draw
// first and call them afterwards. The text tests also depend on a document-wide stroke font, which
// a scoped holder installs and removes.
class ImageInputTest : public ::testing::Test {
protected:
  // Declared before m_image, which takes its address: members are built in declaration order and
  // destroyed in reverse, so the list outlives the sink.
  CPtrArray m_features;
  CImageInput m_image{GetICreateGraphicObj(), nullptr, &m_features};

  IPhysicLayer* Layer() { return m_image.GetPhysicLayer(); }
  IDCodeManager* Table() { return Layer()->GetDCodeManager(); }
  ILogicLayer* Logic(int i) { return Layer()->GetLogicLayer(i); }
};

// The last argument of each drawing call is its polarity, here 1, 1, 0, 0, 1, 1, which gives three
// layers of two features each. The final dark pair must not join the first layer, because the
// clear pair drawn between them would then cut it.
TEST_F(ImageInputTest, PolarityChangesAppendLogicLayersInFileOrder) {
  POINT a = {0, 0}, b = {1000, 0}, c = {500, 500};
  POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  m_image.AddPad(&a, 10, 1);
  m_image.AddLine(&a, &b, 10, 1);
  m_image.AddArc(&c, 200, 0.0f, 90.0f, 10, 0);
  m_image.AddSurface(square, 4, 0, 0);
  EXPECT_EQ(m_image.AddText("X", &a, 5000, 500, 0, 0, 0, 0, 1), 1);
  // This overload takes centre, start and end instead of a radius and angles. From (500, 500) to
  // (0, 0) is 707.1, stored as 707.
  EXPECT_EQ(m_image.AddArc(&c, &a, &b, 10, 1, 1), 1);

  ASSERT_EQ(Layer()->GetLogicLayerCount(), 3);
  EXPECT_EQ(Logic(0)->GetPolarity(), 1);
  EXPECT_EQ(Logic(1)->GetPolarity(), 0);
  EXPECT_EQ(Logic(2)->GetPolarity(), 1);
  EXPECT_EQ(Logic(0)->GetPadCount() + Logic(0)->GetLineCount(), 2);
  EXPECT_EQ(Logic(1)->GetArcCount() + Logic(1)->GetSurfaceCount(), 2);
  EXPECT_EQ(Logic(2)->GetTextCount() + Logic(2)->GetArcCount(), 2);

  ASSERT_EQ(m_features.GetSize(), 6);
  // The list holds the very objects of the layers, in call order across layer changes: 0 pad, 1
  // line, 2 arc, 3 surface, 4 text, 5 arc.
  EXPECT_EQ(m_features[0], Logic(0)->GetPad(0));
  EXPECT_EQ(m_features[3], Logic(1)->GetSurface(0));
  EXPECT_EQ(m_features[5], Logic(2)->GetArc(0));
  IArc* pArc = Logic(2)->GetArc(0);
  EXPECT_EQ(pArc->GetRadius(), 707) << "the distance from the centre to the start";
  EXPECT_EQ(pArc->GetDCode(), 10);
}

// A negative image: the reader drew its objects clear; the fill of their extent goes in front,
// so it is drawn first and the objects cut it.
TEST_F(ImageInputTest, NegativeFillGoesBeneathEverythingDrawn) {
  m_image.ApertureDefine_Circle(1000, 10);
  POINT a = {0, 0}, b = {5000, 2000};
  m_image.AddPad(&a, 10, 0);
  m_image.AddPad(&b, 10, 0);
  m_image.FillNegative();
  // The fill, the image's first (empty) dark layer, the clear flashes.
  ASSERT_EQ(Layer()->GetLogicLayerCount(), 3);
  EXPECT_EQ(Logic(0)->GetPolarity(), 1);
  EXPECT_EQ(Logic(2)->GetPolarity(), 0);
  ASSERT_EQ(Logic(0)->GetSurfaceCount(), 1);
  RECT fill = {}, objects = {};
  // The D-code table is passed in because a pad stores only its centre and number; its size comes
  // from the table.
  ASSERT_TRUE(Logic(0)->GetRect(&fill, Table(), nullptr, TRUE, TRUE));
  ASSERT_TRUE(Logic(2)->GetRect(&objects, Table(), nullptr, TRUE, TRUE));
  // RECT has no equality operator; a vector of its edges can be compared and is printed on
  // failure.
  const auto edges = [](const RECT& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
  EXPECT_EQ(edges(fill), edges(objects));
  // The D10 flash at 0 has a radius of 500, so the extent runs from -500, and to 5500 at the pad
  // centred on 5000.
  EXPECT_EQ(objects.left, -500) << "the extent takes in the flashes' size";
  // The fill comes last in the feature list, after the two pads, although its layer is drawn
  // first.
  EXPECT_EQ(m_features[2], Logic(0)->GetSurface(0));
}

TEST_F(ImageInputTest, FeaturesCarryWhatTheReaderSent) {
  POINT a = {-100, 250}, b = {3000, -40};
  // No aperture is defined in this test: features keep the D-code they are given without looking
  // it up in the table.
  m_image.AddPad(&a, 11, 1);
  m_image.AddLine(&a, &b, 12, 1);
  m_image.AddArc(&a, 900, 45.0f, -90.0f, 13, 1);
  POINT pt = {};
  // GetCenter and GetEnd fill the point passed in and return a pointer to it, so one pt serves
  // every check.
  EXPECT_EQ(Logic(0)->GetPad(0)->GetCenter(&pt)->x, -100);
  EXPECT_EQ(Logic(0)->GetPad(0)->GetDCode(), 11);
  EXPECT_EQ(Logic(0)->GetLine(0)->GetEnd(&pt)->y, -40);
  EXPECT_EQ(Logic(0)->GetLine(0)->GetDCode(), 12);
  EXPECT_EQ(Logic(0)->GetArc(0)->GetRadius(), 900);
  EXPECT_FLOAT_EQ(Logic(0)->GetArc(0)->GetSweepAngle(), -90.0f);
}

TEST_F(ImageInputTest, VoidsCutTheLastSurfaceOnly) {
  POINT outer[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  POINT hole[] = {{100, 100}, {200, 100}, {200, 200}};
  // With no surface to cut, the call answers 0 and creates nothing; the first logic layer already
  // exists at this point.
  EXPECT_EQ(m_image.AddSurfaceVoid(hole, 3, 0), 0);
  EXPECT_EQ(Logic(0)->GetSurfaceCount(), 0);
  m_image.AddSurface(outer, 4, 0, 1);
  m_image.AddSurface(outer, 4, 0, 0);
  // The last surface is the clear one, in logic layer 1, so the dark one of the same outline keeps
  // no void.
  EXPECT_EQ(m_image.AddSurfaceVoid(hole, 3, 0), 1);
  EXPECT_EQ(Logic(0)->GetSurface(0)->GetVoidCount(), 0);
  EXPECT_EQ(Logic(1)->GetSurface(0)->GetVoidCount(), 1);
  // A void belongs to its surface and gets no entry of its own in the feature list.
  EXPECT_EQ(m_features.GetSize(), 2);
}

TEST_F(ImageInputTest, StandardAperturesReachTheTable) {
  EXPECT_EQ(m_image.ApertureDefine_Circle(1000, 10), 10);
  EXPECT_EQ(m_image.ApertureDefine_Donut(2000, 1000, 11), 11);
  EXPECT_EQ(m_image.ApertureDefine_Rect(3000, 1000, 12), 12);
  EXPECT_EQ(m_image.ApertureDefine_Oblong(3000, 1000, 13), 13);
  EXPECT_EQ(m_image.ApertureDefine_RoundRect(3000, 2000, 250, 14), 14);
  // The number -1 leaves the choice to the table, which finds D10 with the same diameter and
  // returns it instead of adding another.
  EXPECT_EQ(m_image.ApertureDefine_Circle(1000, -1), 10) << "an equal circle is reused";
  EXPECT_EQ(m_image.ApertureDefine_Circle(-5, 15), -1) << "a refused size is answered, not stored";

  const struct {
    int nDCode, nShape;
    LONG nWidth, nHeight;
  } expected[] = {{10, DCODE_ROUND, 1000, 1000},
                  {11, DCODE_DONUT, 2000, 2000},
                  {12, DCODE_RECT, 3000, 1000},
                  {13, DCODE_OBLONG, 3000, 1000},
                  {14, DCODE_ROUNDRECT, 3000, 2000}};
  for (const auto& row : expected) {
    LONG w = 0, h = 0;
    int nShape = -1;
    // Outputs that are not wanted are passed as null.
    ASSERT_TRUE(Table()->GetDCodeInfo(row.nDCode, &w, &h, &nShape, nullptr, nullptr, nullptr)) << row.nDCode;
    EXPECT_EQ(nShape, row.nShape) << row.nDCode;
    EXPECT_EQ(w, row.nWidth) << row.nDCode;
    EXPECT_EQ(h, row.nHeight) << row.nDCode;
  }
  LONG nCorner = 0;
  // D14 was defined with a corner radius of 250, hence the 500 below.
  Table()->GetDCodeInfo(14, nullptr, nullptr, nullptr, nullptr, &nCorner, nullptr);
  EXPECT_EQ(nCorner, 500) << "the table takes twice the corner radius";
  EXPECT_TRUE(m_image.IsApertureDefined(13));
  EXPECT_FALSE(m_image.IsApertureDefined(15));
  EXPECT_TRUE(m_image.IsCircleDCode(10));
  EXPECT_FALSE(m_image.IsCircleDCode(12));
}

TEST_F(ImageInputTest, MacroIsDefinedAtItsEndUnderTheKeptNumber) {
  EXPECT_EQ(m_image.MacroApertureDefine_Circle(0, 0, 100, 1), -1) << "no macro is open";
  // Ending a macro that was never begun does nothing, so a reader may call it without keeping
  // track.
  m_image.MacroApertureDefine_End();
  EXPECT_FALSE(m_image.IsApertureDefined(20));

  POINT tri[] = {{0, 0}, {1000, 0}, {0, 1000}};
  POINT from = {-500, 0}, to = {500, 0}, centre = {0, 0}, arcFrom = {300, 0}, arcTo = {0, 300};
  // Begin only keeps the name and the number; the pieces collect until End, which stores them in
  // the table as one aperture.
  m_image.MacroApertureDefine_Begin("THERMALS", 20);
  EXPECT_GE(m_image.MacroApertureDefine_Circle(0, 0, 1000, 1), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Rect(0, 0, 2000, 500, 1), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Poly(tri, 3, 0), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Moire(0, 0, 3000, 100, 100, 3, 3200, 50, 0.0, 1), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Thermal(0, 0, 2000, 1500, 200, 45.0, 1), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Line(&from, &to, 100, 1), 0);
  EXPECT_GE(m_image.MacroApertureDefine_Arc(&centre, &arcFrom, &arcTo, 100, 1), 0);
  EXPECT_FALSE(m_image.IsApertureDefined(20)) << "nothing is defined before the end";
  m_image.MacroApertureDefine_End();

  int nShape = -1;
  RECT extent = {};
  ASSERT_TRUE(Table()->GetDCodeInfo(20, nullptr, nullptr, &nShape, &extent, nullptr, nullptr));
  EXPECT_EQ(nShape, DCODE_MACRO);
  // The widest piece is the moire, whose crosshair is 3200 long, so the extent reaches at least
  // 1600 to each side of the centre.
  EXPECT_LE(extent.left, -1600);
  EXPECT_GE(extent.right, 1600);
  CString sName;
  Table()->GetDCodeName(20, &sName);
  EXPECT_STREQ(sName, "THERMALS");
  m_image.MacroApertureDefine_End();
  // The count is one more than the highest number, 20, not the number of apertures defined.
  EXPECT_EQ(Table()->GetDCodeCount(), 21) << "a second end defines nothing";
}

TEST_F(ImageInputTest, RotateMirrorApertureTurnsThenMirrors) {
  m_image.ApertureDefine_Rect(3000, 1000, 10);
  // A zero turn without mirroring returns the aperture's own number and adds nothing to the table.
  EXPECT_EQ(m_image.RotateMirrorAperture(10, 0.0f, false, false), 10);
  const int nRotated = Table()->GetRotatedDCode(10, 90.0f);
  // The expected number is made through the table itself, turned first and then mirrored, so the
  // sink's call must arrive at the same entry rather than at an equal duplicate.
  const int nExpected = Table()->GetMirroredDCode(nRotated, TRUE, FALSE);
  EXPECT_EQ(m_image.RotateMirrorAperture(10, 90.0f, true, false), nExpected);
  LONG w = 0, h = 0;
  Table()->GetDCodeInfo(nExpected, &w, &h, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 3000);
  EXPECT_EQ(m_image.RotateMirrorAperture(77, 90.0f, false, false), -1) << "an undefined aperture";
}

TEST_F(ImageInputTest, FormatValueScalesByUnitAndRounds) {
  const struct {
    double fValue;
    UINT nUnit;
    LONG nExpected;
  } rows[] = {{1.0, 1, 3937}, {1.0, 0, 100000}, {2.5, 7, 3}, {-2.5, 7, -3}, {1.234, 2, 123}, {25.4, 1, 100000}};
  for (const auto& row : rows) {
    EXPECT_EQ(m_image.FormatValue(row.fValue, row.nUnit), row.nExpected) << row.fValue << " unit " << row.nUnit;
  }
  // The scaled value, 1e35, does not fit a 32-bit LONG, and converting it directly would be
  // undefined, so it stops at the largest value.
  EXPECT_EQ(m_image.FormatValue(1e30, 0), 0x7FFFFFFF) << "clamped, no overflow";
}

TEST_F(ImageInputTest, FileFormatStartsAtTheDefaultAndRoundTrips) {
  _FILE_FORMAT_INFO format = {};
  m_image.GetFileFormat(&format);
  EXPECT_EQ(format.nIntegar, 3);
  EXPECT_EQ(format.nUnit, 1);
  EXPECT_EQ(format.nHeadUnit, 1);
  _FILE_FORMAT_INFO set = {2, 5, 0, 0, 1, 0, 2, 1};
  m_image.SetFileFormat(&set);
  m_image.GetFileFormat(&format);
  // Both structures are compared as raw bytes with their length given, so every field counts and a
  // zero byte does not end the comparison.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&format), sizeof format),
            std::string(reinterpret_cast<char*>(&set), sizeof set));
}

TEST_F(ImageInputTest, MessagesStopAfterAHundredWithAnEllipsis) {
  // Message 101 is replaced by the ellipsis and message 102 adds nothing, which leaves 101
  // entries.
  for (int i = 1; i <= 102; i++) m_image.InputErrorLog(std::to_string(i).c_str());
  const CStringArray& logs = m_image.GetErrorLogs();
  ASSERT_EQ(logs.GetSize(), 101);
  EXPECT_STREQ(logs[99], "100");
  EXPECT_STREQ(logs[100], "... ...");
}

/// The stroke fonts a document makes available to its texts.
class CImageFonts {
public:
  // The font is loaded before it becomes the document's, so texts never measure with an empty one.
  CImageFonts() : m_pFonts(GetICreateGraphicObj()->CreateVectorFont()) {
    m_pFonts->Load();
    SetDocumentVectorFont(m_pFonts);
  }
  // The document's pointer is cleared before the release, so it never refers to a font already
  // given up. It also leaves later tests without a font, which
  // TextWithoutGlyphsKeepsTheRequestedHeight depends on.
  ~CImageFonts() {
    SetDocumentVectorFont(nullptr);
    m_pFonts->Release();
  }
  // A copy would release the same font a second time.
  CImageFonts(const CImageFonts&) = delete;
  CImageFonts& operator=(const CImageFonts&) = delete;

private:
  IVectorFont* m_pFonts;
};

TEST_F(ImageInputTest, TextIsScaledSoItsGlyphBoxHasTheRequestedHeight) {
  CImageFonts fonts;
  POINT pos = {10000, 20000};
  m_image.AddText("HELLO", &pos, 10000, 0, 0, 0, 0, 0, 1);
  RECT box = {};
  IText* pText = Logic(0)->GetText(0);
  pText->GetRectByDCode(&box, nullptr);
  EXPECT_NEAR(box.bottom - box.top, 10000, 60);

  // Same text and height as before, now with a stroke of 800. A stroke adds half its width above
  // and half below the glyph, so the letters shrink by 800 to keep the total at 10000. The first
  // text has weight 0 and therefore shows the full fitted height.
  m_image.AddText("HELLO", &pos, 10000, 800, 90, 1, 1, 1, 1);
  TEXT_ATTR attr;
  Logic(0)->GetText(1)->GetAttr(&attr);
  TEXT_ATTR plain;
  pText->GetAttr(&plain);
  EXPECT_EQ(attr.nHeight, plain.nHeight - 800) << "the stroke weight comes off the fitted height";
  EXPECT_EQ(attr.nWeight, 800);
  EXPECT_EQ(attr.nAngle, 90);
  EXPECT_EQ(attr.byMirror, 1);
  EXPECT_EQ(attr.byHorzAlign, 1);
}

TEST_F(ImageInputTest, TextsOfOneHeightDrawTheirGlyphsAtOneSizeWhateverTheyHold) {
  CImageFonts fonts;
  POINT pos = {0, 0};
  // The reference is a single capital, drawn with the same requested height and weight as the
  // texts below.
  m_image.AddText("H", &pos, 5000, 500, 0, 0, 0, 0, 1);
  TEXT_ATTR capital;
  Logic(0)->GetText(0)->GetAttr(&capital);
  // Lines, small letters, descenders and a lone point are no reason to scale the glyphs: the
  // height the file gives is that of the font's capitals.
  const char* const texts[] = {"BELOW THE LINE\n\nWITH A NEAT", "ace", "gyp", ".", "-", "N~1~-allyl"};
  for (int i = 0; i < static_cast<int>(std::size(texts)); i++) {
    m_image.AddText(texts[i], &pos, 5000, 500, 0, 0, 0, 0, 1);
    TEXT_ATTR attr;
    // Text 0 is the reference, so sample i is text i + 1.
    Logic(0)->GetText(i + 1)->GetAttr(&attr);
    EXPECT_EQ(attr.nHeight, capital.nHeight) << texts[i];
  }
}

TEST_F(ImageInputTest, TextWithoutGlyphsKeepsTheRequestedHeight) {
  POINT pos = {0, 0};
  // No font is installed here, and the empty text below has no glyphs even with one. Either way
  // there is nothing to measure, so the height stays as requested and the weight is not taken off:
  // 7000, not 6700.
  m_image.AddText("WITHOUT FONTS", &pos, 7000, 300, 0, 0, 0, 0, 1);
  {
    CImageFonts fonts;
    m_image.AddText("", &pos, 7000, 300, 0, 0, 0, 0, 1);
  }
  for (int i = 0; i < 2; i++) {
    TEXT_ATTR attr;
    Logic(0)->GetText(i)->GetAttr(&attr);
    EXPECT_EQ(attr.nHeight, 7000) << i;
    EXPECT_EQ(attr.nWeight, 300) << i;
  }
}

TEST_F(ImageInputTest, RotateTurnsTheImageAboutTheOriginWithItsApertures) {
  m_image.ApertureDefine_Rect(3000, 1000, 10);
  POINT pos = {10000, 0};
  m_image.AddPad(&pos, 10, 1);
  // The turn takes (10000, 0) to (0, 10000). The pad must also move to an aperture turned with it,
  // or its 3000 by 1000 rectangle would still lie flat.
  m_image.Rotate(90);
  POINT pt = {};
  IPad* pPad = Logic(0)->GetPad(0);
  pPad->GetCenter(&pt);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 10000);
  LONG w = 0, h = 0;
  // The size is looked up through the pad's current D-code, since the turn may have given it
  // another number than 10.
  Table()->GetDCodeInfo(pPad->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 3000);
  // A full turn must leave the image where the first turn put it; the pad pointer taken earlier is
  // still good, as features are changed in place.
  m_image.Rotate(360);
  EXPECT_EQ(pPad->GetCenter(&pt)->y, 10000);
}

TEST_F(ImageInputTest, PadToLinesKeepsAperturesThatLivePadsStillUse) {
  m_image.ApertureDefine_Rect(2000, 1000, 12);
  m_image.ApertureDefine_Circle(1000, 13);
  m_image.ApertureDefine_Circle(500, 14);
  POINT a = {0, 0}, b = {10000, 0};
  m_image.AddPad(&a, 12, 1);
  m_image.AddPad(&b, 13, 1);
  m_image.AddPad(&b, 14, 1);
  m_image.AddPad(&a, 13, 0);
  CByteArray flags;
  // The flags are indexed by D-code, so 15 entries cover D0 to D14. D5 is flagged without being
  // defined, which must do no harm.
  flags.SetSize(15);
  flags[5] = 1;
  flags[12] = 1;
  flags[13] = 1;
  m_image.PadToLines(flags);

  // Replaced pads are marked as deleted but keep their index, so the numbering of the others does
  // not shift.
  EXPECT_TRUE(Logic(0)->GetPad(0)->IsDeleted());
  EXPECT_TRUE(Logic(0)->GetPad(1)->IsDeleted());
  EXPECT_FALSE(Logic(0)->GetPad(2)->IsDeleted()) << "D14 is not flagged";
  EXPECT_FALSE(Logic(1)->GetPad(0)->IsDeleted()) << "pads of clear layers stay";
  // The sum leaves open which kinds of feature the outlines are made of.
  EXPECT_GT(Logic(0)->GetSurfaceCount() + Logic(0)->GetLineCount() + Logic(0)->GetArcCount(), 0);
  RECT r = {};
  Logic(0)->GetRect(&r, Table(), nullptr, TRUE, TRUE);
  // The 2000 wide rectangle stood at 0, so its outline must still reach -1000.
  EXPECT_EQ(r.left, -1000) << "the outline replaces the rectangle in place";
  // D12 leaves the table because no live pad uses it any more. D13 lost its dark pad too, but
  // removing it would leave the clear pad without a shape.
  EXPECT_FALSE(m_image.IsApertureDefined(12));
  EXPECT_TRUE(m_image.IsApertureDefined(13)) << "the clear pad still flashes D13";
  EXPECT_TRUE(m_image.IsApertureDefined(14));
}

// An outline moved onto a pad near the end of the range holds at the range's end instead of
// wrapping round to the other side.
TEST_F(ImageInputTest, OutlineOfAPadNearTheRangeEndHoldsThere) {
  m_image.ApertureDefine_Rect(2000, 1000, 12);
  // This is 47 below the largest LONG, while half of the aperture's width is 1000, so the right
  // edge cannot be represented. Wrapped round, it would turn negative.
  POINT at = {2147483600, 0};
  m_image.AddPad(&at, 12, 1);
  CByteArray flags;
  flags.SetSize(13);
  flags[12] = 1;
  m_image.PadToLines(flags);
  RECT r = {};
  Logic(0)->GetRect(&r, Table(), nullptr, TRUE, TRUE);
  EXPECT_GT(r.left, 0);
  EXPECT_GT(r.right, at.x);
}

TEST_F(ImageInputTest, MacroFromFeaturesOfAnotherImage) {
  CImageInput source(GetICreateGraphicObj(), nullptr, nullptr);
  source.ApertureDefine_Circle(1000, 10);
  POINT a = {-5000, 0}, b = {5000, 0};
  source.AddPad(&a, 10, 1);
  source.AddLine(&a, &b, 10, 1);
  // D10 is defined only in the source's table, so the macro has to take the sizes from there. The
  // flashes at -5000 and 5000 with a radius of 500 give the extent of -5500 to 5500; centres alone
  // would stop at 5000.
  m_image.MacroApertureDefine_Features("SYMBOL", 30, &source);
  RECT extent = {};
  ASSERT_TRUE(Table()->GetDCodeInfo(30, nullptr, nullptr, nullptr, &extent, nullptr, nullptr));
  EXPECT_EQ(extent.left, -5500);
  EXPECT_EQ(extent.right, 5500);
}

TEST(ImageInputNoLayer, CallsWithoutAFactoryAreRefusedQuietly) {
  CImageInput image(nullptr, nullptr, nullptr);
  POINT a = {0, 0};
  // Without a factory there is no layer to draw on, yet AddPad still answers 1; its result does
  // not tell the caller that nothing was stored. The void and aperture calls do answer with their
  // failure values, 0 and -1.
  EXPECT_EQ(image.AddPad(&a, 10, 0), 1);
  EXPECT_EQ(image.AddSurfaceVoid(&a, 1, 0), 0);
  EXPECT_EQ(image.ApertureDefine_Circle(100, 10), -1);
  CByteArray flags;
  image.PadToLines(flags);
  image.Rotate(90);
  EXPECT_EQ(image.GetPhysicLayer(), nullptr);
}

}  // namespace
