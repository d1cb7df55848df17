// Pad shape fitting: the one-line rule, the raster fit, the size at an angle, the apertures of a
// choice, the classification of macro apertures and the macro of a layer's features.
#include "LayerFixture.h"
#include "fit/PadFit.h"

#include <apertory/DCodeDrawContext.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IGraphicEdit.h>
#include <trackfold/ITrackfold.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One line from b to e, drawn with a round or square aperture of width 100, and the fit it must
// give.
struct OneLineCase {
  POINT b;
  POINT e;
  bool bSquareAperture;
  PAD_FIT expected;
};

// The long side is the line's length plus one aperture width: (3000, 4000) is 5000 long, so 5100.
// Its direction, 53.13 degrees, is rounded to 53, and the line leaning the other way gives 126.87,
// so 127. A line without length yields the aperture itself. The vertical line keeps angle 0 and
// has its sides exchanged, 100 x 2100, instead of being 2100 x 100 at 90 degrees. A square
// aperture makes the result a rectangle instead of an oblong.
TEST(PadFitTest, OneLineIsFittedByItsDirection) {
  const OneLineCase cases[] = {
      {{0, 0}, {3000, 4000}, false, {DCODE_OBLONG, 5100, 100, 53}},
      {{0, 0}, {-3000, 4000}, false, {DCODE_OBLONG, 5100, 100, 127}},
      {{500, 500}, {500, 500}, false, {DCODE_ROUND, 100, 100, 0}},
      {{0, 0}, {1000, 0}, true, {DCODE_RECT, 1100, 100, 0}},
      {{0, 0}, {0, -2000}, false, {DCODE_OBLONG, 100, 2100, 0}},
  };
  for (const OneLineCase& c : cases) {
    CTestLayer layer;
    CPtrArray selection;
    selection.Add(layer.Line(c.b, c.e, c.bSquareAperture ? layer.Square(100) : layer.Round(100)));
    PAD_FIT fit;
    ASSERT_TRUE(BestFit(GetICreateGraphicObj(), selection, layer.DCodes(), &fit));
    EXPECT_EQ(fit.nShape, c.expected.nShape) << c.e.x << "," << c.e.y;
    EXPECT_EQ(fit.nWidth, c.expected.nWidth) << c.e.x << "," << c.e.y;
    EXPECT_EQ(fit.nHeight, c.expected.nHeight) << c.e.x << "," << c.e.y;
    EXPECT_EQ(fit.nAngle, c.expected.nAngle) << c.e.x << "," << c.e.y;
  }
}

// Corner i lies at fTurn + 2 * pi * i / nCorners, with fTurn in radians, unlike the degrees of
// TurnedRect. fStretch scales x only, so a value other than 1 puts the corners on an ellipse. The
// first corner is not repeated at the end.
std::vector<POINT> Polygon(int nCorners, double fRadius, double fTurn, double fStretch = 1.0) {
  std::vector<POINT> points;
  for (int i = 0; i < nCorners; ++i) {
    const double a = fTurn + 2 * M_PI * i / nCorners;
    const double x = fRadius * fStretch * std::cos(a);
    const double y = fRadius * std::sin(a);
    points.push_back(POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
  }
  return points;
}

// A rectangle w x h turned by the angle (degrees) about the origin.
std::vector<POINT> TurnedRect(double w, double h, double fDegrees) {
  const double a = fDegrees * M_PI / 180;
  const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  std::vector<POINT> points;
  for (const auto& c : corners) {
    // Each corner is rounded to whole units, so at most angles the sides come out slightly off w
    // and h, and the angle slightly off fDegrees.
    points.push_back(POINT{static_cast<LONG>(std::lround(c[0] * std::cos(a) - c[1] * std::sin(a))),
                           static_cast<LONG>(std::lround(c[0] * std::sin(a) + c[1] * std::cos(a)))});
  }
  return points;
}

TEST(PadFitTest, RasterFitFindsShapeSizeAndAngle) {
  {
    CTestLayer layer;
    CPtrArray selection;
    selection.Add(layer.Surface(Polygon(72, 5000, 0)));
    PAD_FIT fit;
    ASSERT_TRUE(BestFit(GetICreateGraphicObj(), selection, layer.DCodes(), &fit));
    EXPECT_EQ(fit.nShape, DCODE_ROUND);
    EXPECT_NEAR(fit.nWidth, 10000, 10);
  }
  {
    CTestLayer layer;
    CPtrArray selection;
    selection.Add(layer.Surface(TurnedRect(20000, 6000, 30)));
    PAD_FIT fit;
    ASSERT_TRUE(BestFit(GetICreateGraphicObj(), selection, layer.DCodes(), &fit));
    EXPECT_EQ(fit.nShape, DCODE_RECT);
    EXPECT_EQ(fit.nAngle, 30);
    EXPECT_NEAR(fit.nWidth, 20000, 20);
    EXPECT_NEAR(fit.nHeight, 6000, 20);
  }
}

// The selection has no extent in two ways here: first it is empty, then it holds a surface whose
// three corners coincide. Both must return false, and the fit is not read afterwards.
TEST(PadFitTest, FitFailsWithoutSize) {
  CTestLayer layer;
  CPtrArray selection;
  PAD_FIT fit;
  EXPECT_FALSE(BestFit(GetICreateGraphicObj(), selection, layer.DCodes(), &fit));
  selection.Add(layer.Surface({{100, 100}, {100, 100}, {100, 100}}));
  EXPECT_FALSE(BestFit(GetICreateGraphicObj(), selection, layer.DCodes(), &fit));
}

// The round aperture adds 100 at each end of the 4000 long line, hence 4200 x 200 about x = 12000.
// At 90 degrees the sides swap, but the centre must be given in the unturned coordinates of the
// layer. Without turning it back it would lie on the y axis, 12000 from the origin.
TEST(PadFitTest, SizeAtAngleTurnsAndCentresBack) {
  CTestLayer layer;
  CPtrArray selection;
  selection.Add(layer.Line({10000, 0}, {14000, 0}, layer.Round(200)));
  IGraphicEdit* pEdit = GetICreateGraphicObj()->CreateGraphicEdit();
  POINT centre;
  const SIZE flat = SizeAtAngle(pEdit, selection, layer.DCodes(), 0, &centre);
  EXPECT_EQ(flat.cx, 4200);
  EXPECT_EQ(flat.cy, 200);
  EXPECT_EQ(centre.x, 12000);
  const SIZE upright = SizeAtAngle(pEdit, selection, layer.DCodes(), 90, &centre);
  EXPECT_NEAR(upright.cx, 200, 2);
  EXPECT_NEAR(upright.cy, 4200, 2);
  EXPECT_NEAR(centre.x, 12000, 2);
  EXPECT_NEAR(centre.y, 0, 2);
  pEdit->Release();
}

// A round choice takes the smaller side, so 3000 x 2000 gives a diameter of 2000. Shape 4 is
// refused with -1. The macro is built from the selection itself, which is why a width and height
// of 0 are accepted for it.
TEST(PadFitTest, ChosenApertures) {
  CTestLayer layer;
  CPtrArray selection;
  layer.SquareOutline(0, 0, 1000, layer.Round(100), &selection);
  LONG w = 0;
  LONG h = 0;
  int nShape = -1;
  const int nRound = MakeChosenDCode(layer.DCodes(), 3000, 2000, DCODE_ROUND, 0, selection, POINT{500, 500});
  ASSERT_TRUE(layer.DCodes()->GetDCodeInfo(nRound, &w, &h, &nShape, nullptr, nullptr, nullptr));
  EXPECT_EQ(nShape, DCODE_ROUND);
  EXPECT_EQ(w, 2000);
  EXPECT_EQ(MakeChosenDCode(layer.DCodes(), 3000, 2000, 4, 0, selection, POINT{500, 500}), -1);
  const int nMacro = MakeChosenDCode(layer.DCodes(), 0, 0, DCODE_MACRO, 0, selection, POINT{500, 500});
  ASSERT_GE(nMacro, 0);
  CString sName;
  layer.DCodes()->GetDCodeName(nMacro, &sName);
  EXPECT_EQ(sName, "cust");
  // The centre (500, 500) becomes the macro's origin. So (-500, 0) is (0, 500) on the layer, on
  // the left side of the outline, and (0, 0) is its empty middle. HitTest gives 0 for a hit and -1
  // for a miss.
  const POINT onEdge = {-500, 0};
  const POINT inside = {0, 0};
  EXPECT_EQ(layer.DCodes()->HitTest(&onEdge, nMacro), 0);
  EXPECT_EQ(layer.DCodes()->HitTest(&inside, nMacro), -1);
}

// A macro is judged by the area it draws: a polygon of 72 corners counts as round, while two
// crossed bars match no plain shape. The last two calls cover numbers that are no macro at all: 22
// is an ordinary circle and 99 was never defined.
TEST(PadFitTest, ClassifiesMacrosThatDrawPlainShapes) {
  IDCodeManager* pDCodes = CreateIDCodeManager();
  ITrackfold* pService = CreateITrackfold();
  const std::vector<POINT> circle = Polygon(72, 3000, 0);
  ASSERT_TRUE(pDCodes->BeginMacro("disc"));
  pDCodes->MacroAddPolygon(circle.data(), static_cast<int>(circle.size()), 1);
  const int nDisc = pDCodes->EndMacro(20, 0);
  ASSERT_TRUE(pDCodes->BeginMacro("cross"));
  const POINT origin = {0, 0};
  pDCodes->MacroAddRect(&origin, 6000, 1000, 0, 1);
  pDCodes->MacroAddRect(&origin, 1000, 6000, 0, 1);
  const int nCross = pDCodes->EndMacro(21, 0);
  const int nPlain = pDCodes->AddCircle(500, 22, 0);
  int nShape = -1;
  EXPECT_TRUE(pService->ClassifyMacroDCode(GetICreateGraphicObj(), pDCodes, nDisc, 100, &nShape));
  EXPECT_EQ(nShape, DCODE_ROUND);
  EXPECT_FALSE(pService->ClassifyMacroDCode(GetICreateGraphicObj(), pDCodes, nCross, 100, &nShape));
  EXPECT_FALSE(pService->ClassifyMacroDCode(GetICreateGraphicObj(), pDCodes, nPlain, 100, &nShape));
  EXPECT_FALSE(pService->ClassifyMacroDCode(GetICreateGraphicObj(), pDCodes, 99, 100, &nShape));
  pService->Release();
  pDCodes->Release();
}

// Counts the outline pieces of an aperture by polarity.
class CPolarityRecorder : public IDCodeToLineInfo {
public:
  // The recorder lives on the stack of the test, so the count is fixed and Release must not delete
  // it.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void AddLine(POINT*, POINT*, LONG, int) override { Count(); }
  void AddArc(POINT*, LONG, float, float, LONG) override { Count(); }
  void AddPoly(POINT*, int) override { Count(); }
  // The polarity holds for the pieces that come after it, until the next call. Pieces that arrive
  // before the first call count as dark.
  void SetPositive(int nPositive) override { m_bDark = nPositive != 0; }

  int m_nDark = 0;
  int m_nClear = 0;

private:
  void Count() { ++(m_bDark ? m_nDark : m_nClear); }
  bool m_bDark = true;
};

// The 2000 square is dark and the 400 round pad sits on a second logic layer of polarity 0. The
// one aperture made from both must keep the two signs, or the hole in the middle would be filled.
TEST(PadFitTest, FeaturesToDCodeClearsNegativeLogicLayers) {
  CTestLayer layer;
  layer.Pad({0, 0}, layer.Square(2000));
  ILogicLayer* pClear = layer.Layer()->AddLogicLayer();
  pClear->SetPolarity(0);
  pClear->AddPad()->SetCenterAndDCode(POINT{0, 0}, layer.Round(400));
  IDCodeManager* pDest = CreateIDCodeManager();
  ITrackfold* pService = CreateITrackfold();
  // The destination table is new, so number 30 is still free and must be the one returned.
  const int nMacro = pService->FeaturesToDCode(pDest, 30, "board", layer.Layer());
  EXPECT_EQ(nMacro, 30);
  CPolarityRecorder pieces;
  pDest->DCodeToLines(nMacro, &pieces);
  EXPECT_GT(pieces.m_nDark, 0);
  EXPECT_GT(pieces.m_nClear, 0);
  pService->Release();
  pDest->Release();
}

}  // namespace
