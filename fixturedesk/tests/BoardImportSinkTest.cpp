// The CAD import sink on a live board: features by layer id with their nets, custom pads turned
// and mirrored, surfaces and their voids, pad holes and mask openings, layer naming with the
// rout conversion, messages with positions, parts with their centres and pins, package shapes,
// and the loose values any reader may pass.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ImportHost.h"

using importtest::CImportHost;

namespace {

// Runs a CBoardImportSink against the board of a CImportHost as a design reader would, then checks
// the layers, features, parts, decals and messages that result. Integer layer ids tie it together:
// the same id names a graphic layer and a drill layer, and the flag given to GetImportLayer picks
// between them. Pads returned by the Add calls are handed on to the hole, mask and part calls, so
// features must be built before the parts that use them. Custom pads and package shapes are
// collected between a Begin call and its End or Create call. A SetLayer call can turn a graphic
// layer into a drill layer, after which its id no longer takes pads.
class SinkTest : public ::testing::Test {
protected:
  // googletest builds a new fixture object for each test, so layers, nets and messages do not
  // carry over from one test to the next.
  void SetUp() override { sink.PrepareImport(&host); }

  // The cast is unchecked: the id must lie in 0 to LAYER_COUNT - 1, as others give null, and the
  // layer must not have been converted to a rout layer.
  IPhysicLayer* Graphic(int n) { return static_cast<IPhysicLayer*>(sink.GetImportLayer(n, FALSE)); }
  // Takes the last logic layer. With a count of 0 the index would be -1, so call it only after
  // something has made a logic layer on n.
  ILogicLayer* Logic(int n) { return Graphic(n)->GetLogicLayer(Graphic(n)->GetLogicLayerCount() - 1); }
  // Covers the layer without logic layers, where Logic(n) could not be asked.
  int Pads(int n) { return Graphic(n)->GetLogicLayerCount() == 0 ? 0 : Logic(n)->GetPadCount(); }
  IPartManager* Parts() { return host.Root()->GetPartManager(); }

  // The host is declared before the sink, so it is destroyed after it and the pointer given to
  // PrepareImport stays valid for the sink's whole life.
  CImportHost host;
  CBoardImportSink sink;
};

TEST_F(SinkTest, FeaturesGoToTheirLayerWithTheirNet) {
  POINT a = {0, 0}, b = {1000, 0};
  sink.AddLine(&a, &b, 500, 0, 7);
  ASSERT_EQ(Logic(0)->GetLineCount(), 1);
  ILine* pLine = Logic(0)->GetLine(0);
  EXPECT_EQ(pLine->GetNet(), 7);
  LONG nWidth = 0;
  // A D-code only has meaning in the table of its own layer, so the width is looked up through
  // layer 0, where the line was drawn. The nulls are outputs not wanted here.
  ASSERT_TRUE(Graphic(0)->GetDCodeManager()->GetDCodeInfo(pLine->GetDCode(), &nWidth, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr));
  EXPECT_EQ(nWidth, 500);
  EXPECT_TRUE(Graphic(0)->GetDCodeManager()->IsRoundDCode(pLine->GetDCode()));

  IPad* pFirst = sink.AddPadCircle(&a, 800, 2, 3);
  IPad* pSecond = sink.AddPadCircle(&b, 800, 2, -1);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  // Two round pads of 800 share one D-code although their nets differ: the net belongs to the pad
  // and not to its shape.
  EXPECT_EQ(pFirst->GetDCode(), pSecond->GetDCode());
  EXPECT_EQ(pFirst->GetNet(), 3);

  sink.AddDrlCircle(&a, 3000, 100, 4, 9);
  IDrlLayer* pDrill = static_cast<IDrlLayer*>(sink.GetImportLayer(4, TRUE));
  ASSERT_EQ(pDrill->GetFeatureCount(), 1);
  EXPECT_EQ(pDrill->GetFeature(0)->GetNet(), 9);
}

TEST_F(SinkTest, IdsOutsideThePreparedLayersBuildNothing) {
  POINT a = {0, 0}, b = {10, 0};
  // Valid ids run from 0 to LAYER_COUNT - 1, so LAYER_COUNT is the first one past the end.
  for (int nLayer : {-1, CBoardImportSink::LAYER_COUNT, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(nLayer);
    sink.AddLine(&a, &b, 10, nLayer, 0);
    EXPECT_EQ(sink.AddPadCircle(&a, 10, nLayer, 0), nullptr);
    sink.AddDrlHole(&a, 10, nLayer, 0);
    sink.SetLayer(nLayer, "X", LAYER_TYPE_TOP, FALSE, 0, 0);
    EXPECT_FALSE(sink.BeginCustomPad(nLayer));
    EXPECT_EQ(sink.GetImportLayer(nLayer, FALSE), nullptr);
  }
  // The refused Begin calls must not leave a custom pad open, or this would return a D-code.
  EXPECT_EQ(sink.EndCustomPad(), -1);
  POINT c = {0, 0};
  sink.AddCustomCircle(&c, 100, 1);  // no custom pad begun: nothing to add to
  // Looks through the whole valid range, so that a bad id brought into range instead of refused
  // would show up as a feature on some real layer.
  for (int i = 0; i < CBoardImportSink::LAYER_COUNT; ++i) {
    ASSERT_EQ(Graphic(i)->GetLogicLayerCount(), 0) << i;
    ASSERT_EQ(static_cast<IDrlLayer*>(sink.GetImportLayer(i, TRUE))->GetFeatureCount(), 0) << i;
  }
}

TEST_F(SinkTest, LooseArgumentsAreRefusedOrBroughtIntoRange) {
  POINT a = {0, 0};
  POINT tri[3] = {{0, 0}, {100, 0}, {0, 100}};
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  sink.AddLine(nullptr, &a, 10, 0, 0);
  sink.AddLine(&a, &a, -5, 0, 0);
  EXPECT_EQ(sink.AddPadCircle(nullptr, 10, 0, 0), nullptr);
  EXPECT_EQ(sink.AddPadCircle(&a, 0, 0, 0), nullptr);
  EXPECT_EQ(sink.AddPadRect(&a, 10, -10, 0.0, 0, 0), nullptr);
  EXPECT_EQ(sink.AddPadDonut(&a, -1, 0, 0, 0), nullptr);
  // Two points enclose no area and the next call has no points, so layer 0 gets no surface. That
  // is why the hole after them has nothing to go into.
  sink.AddSurface(tri, 2, 0, 0, 0);
  sink.AddSurface(nullptr, 3, 0, 0, 0);
  EXPECT_FALSE(sink.AddSurfaceHole(tri, 3, 0));
  sink.AddText(nullptr, &a, 100, 10, 0, 0, 0, 0, 0);
  sink.AddArc(&a, 100, fNaN, 1e30f, 10, 0, 0);
  EXPECT_EQ(Pads(0), 0);
  // Logic(0) can be asked because a refused call may still leave an empty logic layer behind;
  // without one the index would be -1.
  EXPECT_EQ(Logic(0)->GetLineCount(), 0);
  EXPECT_EQ(Logic(0)->GetSurfaceCount(), 0);

  // Extreme angles are brought into one turn, a net out of range is dropped to "no net".
  IPad* pPad = sink.AddPadRect(&a, 100, 200, 1e300, 1, 1 << 30);
  ASSERT_NE(pPad, nullptr);
  EXPECT_EQ(pPad->GetNet(), -1);
  sink.AddArc(&a, 100, 1e9f, 1e9f, 10, 1, 0);
  EXPECT_EQ(Logic(1)->GetArcCount(), 1);
  // The lowest int has no positive counterpart, so bringing it into range by changing its sign
  // would overflow.
  sink.AddText("T", &a, 100, 10, std::numeric_limits<int>::min(), 0, 1, 1, 1);
  EXPECT_EQ(Logic(1)->GetTextCount(), 1);

  // Parts: a negative pin count or missing arrays give a part without pins.
  IFeature* pins[1] = {pPad};
  int layers[1] = {1};
  // The pin count of -3 is treated as 0: the part itself is still made, so the caller gets a
  // usable pointer and not null.
  IPart* pPart = sink.AddPart(nullptr, nullptr, pins, layers, nullptr, nullptr, -3, 0, 0);
  ASSERT_NE(pPart, nullptr);
  EXPECT_EQ(pPart->GetPinCount(), 0);
  EXPECT_NE(sink.AddPart("P", nullptr, nullptr, layers, nullptr, nullptr, 1, 0, 0), nullptr);
  // These calls only have to return without harm. The negative net count must leave the board with
  // 0 nets.
  sink.SetPartPackage(nullptr, 0);
  sink.SetPartInfo(nullptr, "v", nullptr, nullptr, nullptr);
  sink.SetPadHole(0, nullptr, &a, 10, TRUE);
  sink.SetNetName(-1, "N");
  sink.SetNetName(std::numeric_limits<int>::max(), "N");
  sink.SetNetCount(-5);
  EXPECT_EQ(host.Root()->GetNetCount(), 0);
}

TEST_F(SinkTest, CustomPadsAreTurnedAndMirroredIntoTheLayersOwnTable) {
  EXPECT_FALSE(sink.BeginCustomPad(-4));
  ASSERT_TRUE(sink.BeginCustomPad(3));
  POINT c = {0, 0}, r = {300, 0};
  // The circle reaches 200 from the origin. The rectangle, 200 wide and centred on x = 300, spans
  // 200 to 400, so the whole shape runs from -200 to 400 in x.
  sink.AddCustomCircle(&c, 400, 1);
  sink.AddCustomRect(&r, 200, 100, 0.0f, 1);
  const int nDCode = sink.EndCustomPad();
  ASSERT_GT(nDCode, 0);
  EXPECT_EQ(sink.EndCustomPad(), -1) << "the custom pad was finished";

  POINT at = {5000, 5000};
  IPad* pPlain = sink.AddPadDCode(&at, 0.0f, FALSE, nDCode, 3, 1);
  IPad* pTurned = sink.AddPadDCode(&at, 90.0f, TRUE, nDCode, 3, 1);
  ASSERT_NE(pPlain, nullptr);
  ASSERT_NE(pTurned, nullptr);
  IDCodeManager* pTable = Graphic(3)->GetDCodeManager();
  RECT plain = {}, turned = {};
  ASSERT_TRUE(pTable->GetDCodeInfo(pPlain->GetDCode(), nullptr, nullptr, nullptr, &plain, nullptr, nullptr));
  ASSERT_TRUE(pTable->GetDCodeInfo(pTurned->GetDCode(), nullptr, nullptr, nullptr, &turned, nullptr, nullptr));
  // The rectangle sticks out to +x; turned by 90 it points along y, and the mirror in x leaves
  // a shape symmetric about the y axis where it lies.
  EXPECT_EQ(plain.right, 400);
  // Turned by 90, the rectangle is only 50 to either side of the y axis, so the circle's radius of
  // 200 sets the right edge.
  EXPECT_EQ(turned.right, 200);
  // Top and bottom are both tried by size, so the check holds whichever way along y the rectangle
  // points.
  EXPECT_GE(std::max(std::labs(turned.top), std::labs(turned.bottom)), 400);

  EXPECT_EQ(sink.AddPadDCode(&at, 0.0f, FALSE, nDCode, 4, 1), nullptr) << "layer 4 has no custom table";
  EXPECT_EQ(sink.AddPadDCode(&at, 0.0f, FALSE, nDCode + 50, 3, 1), nullptr) << "undefined D-code";
  EXPECT_EQ(Graphic(4)->GetLogicLayerCount(), 1) << "the editor of the call still made a logic layer";
}

TEST_F(SinkTest, AVoidGoesIntoTheLastSurfaceOfTheSameLayerOnly) {
  POINT outline[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  POINT hole[3] = {{100, 100}, {200, 100}, {100, 200}};
  EXPECT_FALSE(sink.AddSurfaceHole(hole, 3, 2)) << "no surface yet";
  sink.AddSurface(outline, 4, 0, 2, 1);
  EXPECT_TRUE(sink.AddSurfaceHole(hole, 3, 2));
  // Layer 5 has no surface of its own; the one just added on layer 2 must not take the hole in its
  // place.
  EXPECT_FALSE(sink.AddSurfaceHole(hole, 3, 5));
  EXPECT_EQ(Logic(2)->GetSurface(0)->GetVoidCount(), 1);
}

TEST_F(SinkTest, MaskOpeningsSetTheMaskFlagAndAccessRectangle) {
  POINT at = {10000, 10000};
  IPad* pBare = sink.AddPadCircle(&at, 1000, 0, -1);
  // A null opening leaves the whole pad free: the access rectangle is the pad's own box, 10000 -
  // 500 to 10000 + 500.
  sink.SetPadMaskOpening(0, pBare, nullptr);
  RECT access = {};
  EXPECT_TRUE(pBare->IsMask());
  ASSERT_TRUE(pBare->GetAccessRect(&access));
  EXPECT_EQ(access.left, 9500);
  EXPECT_EQ(access.right, 10500);

  IPad* pMissed = sink.AddPadCircle(&at, 1000, 1, -1);
  // This opening ends at 100 while the pad starts at 9500, so they do not meet and the pad gets
  // neither flag nor rectangle.
  RECT far = {0, 0, 100, 100};
  sink.SetPadMaskOpening(1, pMissed, &far);
  EXPECT_FALSE(pMissed->IsMask());
  EXPECT_FALSE(pMissed->GetAccessRect(&access));

  IPad* pHoled = sink.AddPadCircle(&at, 1000, 2, -1);
  sink.SetPadHole(2, pHoled, &at, 600, TRUE);
  // The hole covers 9700 to 10300 in x and the opening only 9800 to 10200. The mask flag stays
  // off, yet the access rectangle is still kept.
  RECT narrow = {9800, 9500, 10200, 10500};  // narrower than the hole
  sink.SetPadMaskOpening(2, pHoled, &narrow);
  EXPECT_FALSE(pHoled->IsMask());
  ASSERT_TRUE(pHoled->GetAccessRect(&access));
  EXPECT_EQ(access.left, 9800);
  EXPECT_EQ(pHoled->GetExtPtr(), nullptr) << "plated hole";
  // The same hole set again as unplated now gives the pad extension data, so a later call replaces
  // the plating given before.
  sink.SetPadHole(2, pHoled, &at, 600, FALSE);
  EXPECT_NE(pHoled->GetExtPtr(), nullptr);
}

TEST_F(SinkTest, MessagesWithAPositionCarryItInTheDisplayUnit) {
  POINT at = {150000, -2500};
  sink.ReportMessage("Pad off grid", &at);
  sink.ReportMessage("Pad:", &at);
  sink.ReportMessage("", &at);
  sink.ReportMessage("plain", nullptr);
  // With 100000 units to the inch, 150000 is written as 1.50000 and -2500 as -0.02500. A comma
  // goes before the bracket unless the text ends in a colon.
  const std::vector<std::string> expected = {"Pad off grid,[1.50000,-0.02500Inch]", "Pad:[1.50000,-0.02500Inch]",
                                             ",[1.50000,-0.02500Inch]", "plain"};
  EXPECT_EQ(host.output.lines, expected);
  // Four messages but three positions: the one reported with a null point records none.
  ASSERT_EQ(host.output.positions.size(), 3u);
  EXPECT_EQ(host.output.positions[0].x, 150000);

  // Unit 0 is units per inch and unit 1 is 100000 / 25.4, units per millimetre. Numbers outside
  // these two fall back to 100.
  const std::pair<int, double> scales[] = {{0, 100000.0}, {1, 3937.0078740157}, {2, 100.0}, {7, 100.0}, {-1, 100.0}};
  for (const auto& [nUnit, dScale] : scales) EXPECT_DOUBLE_EQ(sink.GetUnitScale(nUnit), dScale) << nUnit;
}

// The board keeps net names upper case: nets a design tells apart by letter case alone end under
// one name, and the run names them, as the reader spelled them, as a possible short.
TEST_F(SinkTest, NetsThatNowShareANameAreNamed) {
  const struct {
    std::vector<const char*> names;
    std::vector<std::string> lines;
  } cases[] = {
      {{"clk", "CLK", "GND", "Clk"}, {"Nets clk (0), CLK (1), Clk (3) now share the name CLK: check for a short."}},
      {{"gnd", "VCC", "", ""}, {}},
  };
  for (const auto& c : cases) {
    // Preparing again must clear the net names and messages of the case before; the second case
    // expects no lines at all.
    sink.PrepareImport(&host);
    // The count comes before the names, so that the indexes 0 to size - 1 exist when they are
    // named.
    sink.SetNetCount(static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) sink.SetNetName(static_cast<int>(i), c.names[i]);
    // Asked for only after the last name is set, since the message lists the whole group with its
    // net indexes: 0, 1 and 3 in the first case.
    sink.TellSharedNetNames();
    EXPECT_EQ(host.output.lines, c.lines);
    CString sName;
    EXPECT_STREQ(*host.Root()->GetNetName(&sName, 0), CString(c.names[0]).MakeUpper());
  }
}

TEST_F(SinkTest, ARoutLayerIsConvertedAndDrillCallsStillGoToTheDrillArray) {
  // A closed square outline: the only kind of drill layer the model lets be a rout layer.
  POINT corners[5] = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}};
  // corners[4] repeats corners[0], so the fourth line closes the outline.
  for (int i = 0; i < 4; ++i) sink.AddLine(&corners[i], &corners[i + 1], 1000, 5, -1);
  POINT at = {0, 0};
  IFeature* pins[1] = {sink.AddPadCircle(&at, 500, 5, -1)};
  sink.SetLayer(5, "Rout", LAYER_TYPE_ROUL, FALSE, 0, 0);
  // A pad handed out before the conversion is still a pad the reader may use.
  int layers[1] = {5};
  EXPECT_EQ(sink.AddPart("U1", nullptr, pins, layers, nullptr, nullptr, 1, 0, 0)->GetPinCount(), 0)
      << "id 5 is no graphic layer any more";
  // The reader still holds this pointer, so the conversion must keep the old pad object alive; the
  // cast would otherwise read freed memory.
  ASSERT_NE(dynamic_cast<IPad*>(pins[0]), nullptr);
  ILayer* pRout = sink.GetImportLayer(5, FALSE);
  ASSERT_EQ(pRout->GetLayerKind(), LAYER_KIND_DRILL);
  EXPECT_EQ(pRout->GetLayerType(), LAYER_TYPE_ROUL);
  CString sName;
  EXPECT_STREQ(*pRout->GetName(&sName), "Rout");
  sink.AddDrlHole(&at, 800, 5, -1);
  // The drill array at id 5 is separate from the converted layer: the new hole counts here, while
  // the rout layer stays at its four lines and one pad.
  EXPECT_EQ(static_cast<IDrlLayer*>(sink.GetImportLayer(5, TRUE))->GetFeatureCount(), 1);
  EXPECT_EQ(static_cast<IDrlLayer*>(pRout)->GetFeatureCount(), 5) << "only the converted outline and pad";
  EXPECT_EQ(sink.AddPadCircle(&at, 100, 5, -1), nullptr) << "no graphic layer at id 5 any more";

  // A layer with a text cannot become a drill layer and stays a graphic one.
  sink.AddText("T", &at, 100, 10, 0, 0, 0, 0, 6);
  sink.SetLayer(6, "Rout2", LAYER_TYPE_ROUL, FALSE, 0, 0);
  EXPECT_EQ(sink.GetImportLayer(6, FALSE)->GetLayerKind(), LAYER_KIND_GRAPHIC);

  sink.SetLayer(7, "Drill", LAYER_TYPE_DRILL, TRUE, 1, 4);
  auto* pDrill = static_cast<IDrlLayer*>(sink.GetImportLayer(7, TRUE));
  EXPECT_EQ(pDrill->GetFromLayer(), 1);
  EXPECT_EQ(pDrill->GetToLayer(), 4);
}

TEST_F(SinkTest, PartsAreCentredOnTheirPinsOrPlacedAtTheirPosition) {
  POINT p0 = {0, 0}, p1 = {1000, 0};
  IFeature* pins[2] = {sink.AddPadCircle(&p0, 500, 0, -1), sink.AddPadCircle(&p1, 500, 0, -1)};
  int layers[2] = {0, 0};
  struct Case {
    POINT pos;
    bool bGiven;
    POINT centre;
  };
  // Without a position, or with both coordinates unset, the centre is the middle of the pins: (0 +
  // 1000) / 2 = 500. One unset coordinate alone does not count as unset, and the point is taken as
  // given.
  const Case cases[] = {
      {{0, 0}, false, {500, 0}},
      {{BOARD_UNSET, BOARD_UNSET}, true, {500, 0}},
      {{BOARD_UNSET, 7}, true, {BOARD_UNSET, 7}},
  };
  for (const Case& c : cases) {
    // Works on a copy because AddPart writes the centre it found back through the pointer.
    POINT pos = c.pos;
    IPart* pPart = sink.AddPart("U1", c.bGiven ? &pos : nullptr, pins, layers, nullptr, nullptr, 2, 0, 250);
    ASSERT_NE(pPart, nullptr);
    POINT centre = {};
    pPart->GetCenter(&centre);
    EXPECT_EQ(centre.x, c.centre.x);
    EXPECT_EQ(centre.y, c.centre.y);
    if (c.bGiven) {
      EXPECT_EQ(pos.x, c.centre.x) << "written back";
    }
    EXPECT_EQ(pPart->GetHeight(), 250);
    EXPECT_EQ(pPart->GetPinCount(), 2);
  }

  // Angles are stored in 0 to 359: -90 + 360 = 270, 450 - 360 = 90, and two full turns back give
  // 0.
  const std::pair<int, int> angles[] = {{-90, 270}, {450, 90}, {359, 359}, {-720, 0}};
  for (const auto& [nIn, nStored] : angles) {
    EXPECT_EQ(sink.AddPart("A", nullptr, pins, layers, nullptr, nullptr, 2, nIn, 0)->GetAngle(), nStored) << nIn;
  }

  // Pins of a third layer are left out; names and numbers come from the arrays.
  IFeature* three[3] = {pins[0], sink.AddPadCircle(&p0, 500, 1, -1), sink.AddPadCircle(&p0, 500, 2, -1)};
  int threeLayers[3] = {0, 1, 2};
  int numbers[3] = {4, 5, 6};
  CStringArray names;
  names.Add("A1");
  // The pins lie on layers 0, 1 and 2; the first two layers met are kept, so pin 1 is the one
  // numbered 5. The name list may be shorter than the pin list.
  IPart* pPart = sink.AddPart("U2", nullptr, three, threeLayers, numbers, &names, 3, 0, 0);
  ASSERT_EQ(pPart->GetPinCount(), 2);
  int nValue = 0;
  pPart->GetPin(1, &nValue);
  EXPECT_EQ(nValue, 5);
  CString sName;
  EXPECT_STREQ(*pPart->GetPinName(&sName, 0), "A1");

  // The arguments run value, description, plus and minus tolerance; the texts are read back by
  // index constant and not in this order.
  sink.SetPartInfo(pPart, "10k", "resistor", "5%", "1%");
  CString texts[PART_TEXT_COUNT];
  ASSERT_TRUE(pPart->GetValues(texts));
  EXPECT_STREQ(texts[PART_TEXT_VALUE], "10k");
  EXPECT_STREQ(texts[PART_TEXT_TOL_PLUS], "5%");
  EXPECT_STREQ(texts[PART_TEXT_TOL_MINUS], "1%");
  EXPECT_STREQ(texts[PART_TEXT_DESCRIPTION], "resistor");
}

// Adds up the lines over the logic layers of one shape layer. A missing shape and a missing layer
// both give 0, so a result of 0 does not tell them apart.
int ShapeLines(IDecalTable* pDecals, int nDecal, int nLayer) {
  DECAL_SHAPES shapes;
  if (!pDecals->GetDecalShapes(nDecal, &shapes) || shapes.pLayers[nLayer] == nullptr) return 0;
  IPhysicLayer* pLayer = shapes.pLayers[nLayer];
  int n = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) n += pLayer->GetLogicLayer(i)->GetLineCount();
  return n;
}

TEST_F(SinkTest, BodyArcsAreDrawnAsLinesEveryFourDegrees) {
  IDecalTable* pDecals = host.Root()->GetDecalTable();
  POINT c = {0, 0};
  struct Case {
    float fStart;
    float fSweep;
    int nLines;
  };
  // The line count is the sweep's size divided by 4, rounded up: 90 / 4 = 22.5 gives 23, 8 gives
  // 2, 2 gives 1 and 0 gives none. The sign only sets the direction.
  const Case cases[] = {{0.0f, 90.0f, 23}, {0.0f, 8.0f, 2}, {0.0f, -90.0f, 23}, {10.0f, 0.0f, 0}, {0.0f, 2.0f, 1}};
  for (const Case& k : cases) {
    // Each case needs its own window, or the lines of the earlier arcs would be counted again.
    sink.BeginPartShape();
    sink.AddPartShapeArcSweep(&c, 1000, k.fStart, k.fSweep, 10, 0);
    sink.AddPartShapeArcSweep(&c, 1000, k.fStart, k.fSweep, 10, 2);  // pins' layer: nothing
    const int nDecal = sink.CreatePackageShape("ARC", 0, FALSE);
    EXPECT_EQ(ShapeLines(pDecals, nDecal, 0), k.nLines) << k.fStart << " " << k.fSweep;
    EXPECT_EQ(ShapeLines(pDecals, nDecal, 2), 0);
  }
  // Start and end points equal: a full circle.
  sink.BeginPartShape();
  POINT start = {1000, 0};
  sink.AddPartShapeArc(&c, &start, &start, FALSE, 10, 1);
  // 360 / 4 = 90 lines. Equal end points could also mean an empty arc, so this fixes which reading
  // holds.
  EXPECT_EQ(ShapeLines(pDecals, sink.CreatePackageShape("CIRCLE", 0, FALSE), 1), 90);
}

TEST_F(SinkTest, APackageTakesThePinsOfItsFirstPartInThePartsOwnFrame) {
  POINT p0 = {10000, 20000}, p1 = {10000, 22000};
  IFeature* pins[2] = {sink.AddPadCircle(&p0, 500, 0, -1), sink.AddPadCircle(&p1, 500, 0, -1)};
  int layers[2] = {0, 0};
  IPart* pPart = sink.AddPart("U1", nullptr, pins, layers, nullptr, nullptr, 2, 90, 0);
  sink.BeginPartShape();
  POINT a = {-500, -500}, b = {500, -500};
  sink.AddPartShapeLine(&a, &b, 100, 0);
  // Has to come between Begin and Create: it names the part whose pins the package takes, with the
  // angle to undo.
  sink.PlacePartShape(pPart, 90, FALSE);
  const int nDecal = sink.CreatePackageShape("so2", 90, FALSE);
  sink.SetPartPackage(pPart, nDecal);
  EXPECT_EQ(pPart->GetDecal(), nDecal);

  IDecalTable* pDecals = host.Root()->GetDecalTable();
  CString sName;
  ASSERT_TRUE(pDecals->GetDecalName(nDecal, &sName));
  EXPECT_STREQ(sName, "SO2");
  DECAL_SHAPES shapes;
  ASSERT_TRUE(pDecals->GetDecalShapes(nDecal, &shapes));
  ASSERT_NE(shapes.pLayers[2], nullptr);
  ILogicLayer* pPins = shapes.pLayers[2]->GetLogicLayer(0);
  ASSERT_EQ(pPins->GetPadCount(), 2);
  // The part's turn by 90 is undone: pins 1000 below and above the centre now lie on the x axis.
  POINT first = {}, second = {};
  pPins->GetPad(0)->GetCenter(&first);
  pPins->GetPad(1)->GetCenter(&second);
  // The part's centre is (10000, 21000), so the first pin lies at (0, -1000) from it. Turning back
  // by 90 takes (x, y) to (y, -x), which gives (-1000, 0).
  EXPECT_EQ(first.x, -1000);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(second.x, 1000);
  EXPECT_EQ(second.y, 0);
  EXPECT_EQ(ShapeLines(pDecals, nDecal, 0), 1);
  EXPECT_NE(pDecals->GetDecalSurface(nDecal), nullptr);

  // Shape calls outside a Begin ... Create window and "no part" do nothing.
  sink.AddPartShapeLine(&a, &b, 100, 0);
  // The pointer value -1 stands for "no part" and points to no object, so it may be compared but
  // must not be followed.
  sink.PlacePartShape(reinterpret_cast<IPart*>(-1), 0, FALSE);
  const int nBare = sink.CreatePackageShape("BARE", 0, FALSE);
  // Either answer will do, no shapes at all or shapes without layer 0. The pointer is read only
  // after the call has filled the structure.
  EXPECT_FALSE(pDecals->GetDecalShapes(nBare, &shapes) && shapes.pLayers[0] != nullptr);
}

}  // namespace
