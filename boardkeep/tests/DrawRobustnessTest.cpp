// Robustness of the drawing engine against the values a damaged or hostile job can hold: boards
// of every object kind built with extreme and degenerate values from fixed seeds, drawn in every
// width style and mirror mode from far out to very deep zooms, queried and selected. Each run
// must end, without a crash and without a large allocation; focused cases pin down the
// faults such runs found.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>
#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;

namespace {

// Small enough that hundreds of draws stay quick; the same size goes to the canvas and to each
// zoom, and the two must agree.
constexpr int CANVAS_WIDTH = 48;
constexpr int CANVAS_HEIGHT = 36;
// A canvas of 48 x 36 pixels needs a few kilobytes; 16 MB is far beyond any sane request.
constexpr size_t LARGEST_ALLOWED = 16u << 20;

// The trailing underscore keeps these names apart from the LONG_MAX and LONG_MIN macros of the C
// headers.
constexpr LONG LONG_MAX_ = 0x7FFFFFFF;
// Written as a cast because 2147483648, without its sign, does not fit a 32-bit LONG.
constexpr LONG LONG_MIN_ = static_cast<LONG>(0x80000000u);
// The value the model uses for "no point".
constexpr LONG NO_VALUE = static_cast<LONG>(0x80000001u);

// Values a damaged job holds: zero, tiny, sane, huge and the ends of the 32-bit range.
constexpr LONG EXTREMES[] = {0,       1,        -1,        7,          5000,       -5000,
                             250000,  -250000,  100000000, -100000000, 0x3FFFFFFF, -0x3FFFFFFF,
                             LONG_MAX_, LONG_MIN_, NO_VALUE, 0x7FFFFFFE};

// Draws values from the table (and now and then a sane board value) from a fixed seed.
class CExtremes {
public:
  // The standard fixes the numbers that mt19937 gives for a seed. One generator feeds a whole run,
  // so an extra draw anywhere shifts all the values after it and gives the same seed another
  // board.
  explicit CExtremes(unsigned nSeed) : m_rng(nSeed) {}

  LONG Value() {
    // One call in four gives a value from -200000 to 199999, so some objects lie close enough
    // together to be drawn and hit in the ordinary way.
    if (Pick(4) == 0) return static_cast<LONG>(Pick(400000)) - 200000;
    return EXTREMES[Pick(std::size(EXTREMES))];
  }
  /// Non-negative sizes: zero, sane and huge.
  LONG Size() {
    const LONG n = Value();
    // The lowest 32-bit value has no positive counterpart and std::abs would overflow on it, so it
    // becomes the largest one. -5000 simply becomes 5000.
    return n == LONG_MIN_ ? LONG_MAX_ : std::abs(n);
  }
  POINT Point() { return {Value(), Value()}; }
  // Includes NaN and both infinities, which pass unnoticed through many comparisons and have no
  // defined conversion to an integer.
  float Angle() {
    static const float angles[] = {0.0f,    90.0f,  -90.0f, 45.5f, 360.0f, -720.0f, 1e9f,
                                   -1e30f,  1e-30f, std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity()};
    return angles[Pick(std::size(angles))];
  }
  // 20 to 27 are the codes that AddApertures defines. 0, -1, 999 and 0x7FFFFFFF are not among
  // them, so lookups that find nothing are tried as well.
  int Code() {
    static const int codes[] = {10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 0, -1, 999, 0x7FFFFFFF};
    return codes[Pick(std::size(codes))];
  }
  // n must not be zero. The slight unevenness of the remainder does not matter here, while a
  // library distribution could give other values on another platform.
  size_t Pick(size_t n) { return static_cast<size_t>(m_rng() % n); }

private:
  std::mt19937 m_rng;
};

// Apertures of the graphic and test layers: giant, zero and degenerate sizes in every shape.
void AddApertures(IDCodeManager* pCodes, CExtremes& x) {
  pCodes->AddCircle(x.Size(), 20, 0);
  // A circle of size zero is in every table, whatever the seed draws for the others.
  pCodes->AddCircle(0, 21, 0);
  pCodes->AddRect(x.Size(), x.Size(), 0.0f, 22, 0);
  // The two sizes are drawn independently, so either may be the larger one.
  pCodes->AddDonut(x.Size(), x.Size(), 23, 0);
  pCodes->AddOblong(x.Size(), x.Size(), 0.0f, 24, 0);
  pCodes->AddRoundRect(x.Size(), x.Size(), 0.0f, 25, x.Size(), 0);
  pCodes->AddRect(x.Size(), x.Size(), x.Angle(), 26, 0);
  if (pCodes->BeginMacro("M")) {
    const POINT at = x.Point();
    pCodes->MacroAddCircle(&at, x.Size(), 1);
    // Three independent points: they may coincide or lie on one line and enclose no area.
    const POINT poly[] = {x.Point(), x.Point(), x.Point()};
    pCodes->MacroAddPolygon(poly, 3, 1);
    pCodes->EndMacro(27, 0);
  }
}

// Adds a layer with its own aperture table. The sizes are drawn anew on each call, so code 20
// means another circle on the next layer.
IPhysicLayer* GraphicLayer(IIctGraphicData* pRoot, int nType, CExtremes& x) {
  IPhysicLayer* pLayer =
      CDrawBoard::AddLayerTo(pRoot->GetLayerList(), nType, 0x0000FF, 0x00FF00);
  AddApertures(pLayer->GetDCodeManager(), x);
  return pLayer;
}

void AddPads(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  for (int i = 0; i < 12; i++) {
    // Nets -1, 0 and 1. The cast comes before the subtraction, since 0 - 1 in size_t would wrap to
    // a huge number.
    IPad* pPad = CDrawBoard::AddPad(pLayer, x.Point(), static_cast<int>(x.Pick(3)) - 1);
    pPad->SetDCode(x.Code());
    pPad->SetSelected(x.Pick(2) == 0);
  }
}

void AddLinesAndArcs(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_BOTTOM, x);
  for (int i = 0; i < 8; i++) {
    CDrawBoard::AddLine(pLayer, x.Point(), x.Point(), 1)->SetDCode(x.Code());
    // The radius comes from Value and not from Size, so it can be negative, and both angles can be
    // NaN or infinite.
    CDrawBoard::Positive(pLayer)->AddArc()->Set(x.Point(), x.Value(), x.Angle(), x.Angle(),
                                               x.Code());
  }
}

void AddSurfacesAndTexts(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_SIGNAL, x);
  for (int n = 0; n < 6; n++) {
    // 0 to 2 points, a self-crossing bow tie, or five extreme points.
    std::vector<POINT> pts;
    // The number of points for n = 0 to 5 is 0, 1, 2, 4, 5 and 5. It must match the size of pts,
    // the bow tie set below included.
    const int nCount = n < 3 ? n : (n == 3 ? 4 : 5);
    for (int i = 0; i < nCount; i++) pts.push_back(x.Point());
    // The second point is across the diagonal from the first, so the outline crosses itself when
    // the sizes are not zero. Each size is its own draw, so the shape is seldom regular.
    if (n == 3) pts = {{0, 0}, {x.Size(), x.Size()}, {x.Size(), 0}, {0, x.Size()}};
    ISurface* pArea = CDrawBoard::Positive(pLayer)->AddSurface();
    // For n = 0 the vector is empty and data() may be null, so an outline of no points is tried
    // with whatever pointer that gives.
    pArea->SetOutline(pts.data(), nCount, static_cast<int>(x.Value()));
    // The void repeats the outline of its own surface, so the hole covers the whole area.
    if (n >= 3) pArea->AddVoid(pts.data(), nCount, static_cast<int>(x.Pick(2)));
  }
  for (int n = 0; n < 3; n++) {
    const POINT at = x.Point();
    CDrawBoard::Positive(pLayer)->AddText()->Set("X7#", &at, x.Value(), x.Value(),
                                                 static_cast<int>(x.Value()), 0, 0,
                                                 static_cast<BYTE>(x.Pick(3)),
                                                 static_cast<BYTE>(x.Pick(3)));
  }
}

void AddDrills(IIctGraphicData* pRoot, CExtremes& x) {
  auto* pDrill = static_cast<IDrlLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  pDrill->SetLayerType(LAYER_TYPE_DRILL);
  pDrill->SetVisible(TRUE);
  for (int t = 1; t <= 3; t++) {
    DRL_TOOL tool;
    // Value and not Size: a tool may have a negative size as well as none at all.
    tool.nSize = x.Value();
    pDrill->SetTool(t, tool);
  }
  for (int i = 0; i < 4; i++) {
    // Gives -1 to 4, while tools 1 to 3 are set, so about half of the drills name a tool that is
    // not in the table.
    const int nTool = static_cast<int>(x.Pick(6)) - 1;
    pDrill->AddDrlHole()->Set(x.Point(), nTool);
    pDrill->AddDrlSlot()->Set(x.Point(), x.Point(), 0, nTool);
    pDrill->AddDrlCircle()->Set(x.Point(), x.Value(), 0, nTool);
  }
}

void AddMill(IIctGraphicData* pRoot, CExtremes& x) {
  auto* pMill = static_cast<IMillLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
  pMill->SetVisible(TRUE);
  MILL_TOOL tool;
  tool.nSize = x.Size();
  pMill->AddTool(tool);
  for (int n = 0; n < 3; n++) {
    const POINT pts[] = {x.Point(), x.Point(), x.Point(), x.Point()};
    IMillPoly* pPoly = pMill->AddMillPoly();
    // Counts run from 0 to 4 and stay within the four points of the array. The tool number runs
    // from -1 to 2, though a single tool was added.
    pPoly->SetOutline(pts, static_cast<int>(x.Pick(5)), static_cast<int>(x.Pick(4)) - 1,
                      x.Value());
    pPoly->SetPath(pts, static_cast<int>(x.Pick(5)));
    pPoly->AddVoid(pts, static_cast<int>(x.Pick(5)));
  }
}

void AddTestLayer(IIctGraphicData* pRoot, CExtremes& x) {
  auto* pTest = static_cast<ITestLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
  pTest->SetVisible(TRUE);
  AddApertures(pTest->GetDCodeManager(), x);
  for (int i = 0; i < 4; i++) {
    ITestPad* pPad = pTest->CreateTestPad();
    pPad->SetCenter(x.Point());
    pPad->SetDCode(x.Code());
  }
  ITestPart* pPart = pTest->CreateTestPart();
  pPart->SetNameAndAngle("U1", static_cast<int>(x.Value()));
  ITestFoot* pFoot = pPart->CreateFoot();
  // The foot gets its centre and code before CalcRect below, so the part's rectangle is worked out
  // from these extreme values.
  pFoot->SetCenter(x.Point());
  pFoot->SetDCode(x.Code());
  pPart->CalcRect(pTest->GetDCodeManager());
  ITestProbe* pProbe = pTest->CreateTestProbe();
  pProbe->Init(x.Point());
  pProbe->SetSize(x.Value());
  // An arbitrary number as the shape, so values that name no shape are tried as well.
  pProbe->SetShape(static_cast<int>(x.Value()));
  pProbe->SetAngle(x.Angle());
}

void AddProbes(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  // The probe list belongs to the IIctPhysicLayer interface, while GraphicLayer returns the
  // plainer one.
  auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
  // Each kind gets a record at index 0 and no other index, with each size and spacing an
  // independent draw that may be negative.
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; nKind++) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "P";
    entry.nSize = x.Value();
    entry.nShownSize = x.Value();
    entry.nTopSize = x.Value();
    entry.nProbeSpacing = x.Value();
    entry.nComponentSpacingLow = x.Value();
    entry.nComponentSpacingHigh = x.Value();
    entry.nShape = static_cast<int>(x.Value());
    entry.crColor = 0xFFFF00;
    pRoot->GetProbeDB()->SetProbeType(nKind, 0, &entry);
  }
  for (int i = 0; i < 6; i++) {
    IPad* pPad = CDrawBoard::AddPad(pLayer, x.Point(), 3);
    POINT c = x.Point();
    // The test point is drawn apart from the pad's centre, so the two can be at opposite ends of
    // the coordinate range.
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(static_cast<int>(x.Value()));
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->AttachTo(pPad);
    pProbe->SetType(static_cast<int>(x.Pick(2)));
    // -1 means no type, 0 finds the record set above and 1 has none.
    pProbe->SetTypeIndex(static_cast<int>(x.Pick(3)) - 1);
    pSide->GetProbeList()->AddProbe(pProbe);
    IProbe* pFixture = pSide->GetProbeList()->CreateProbe(
        static_cast<int>(x.Pick(6)), static_cast<int>(x.Value()), x.Point());
    // A fixture probe with a kind from 0 to 5 and an arbitrary index may be refused; a null result
    // is accepted and not counted as a failure.
    if (pFixture != nullptr) pFixture->SetAngle(x.Angle());
  }
}

void AddMap(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  IMapManager* pMap = dynamic_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
  std::vector<IMapPt*> points;
  for (int i = 0; i < 5; i++) {
    IPad* pPad = CDrawBoard::AddPad(pLayer, x.Point(), 4);
    POINT c;
    pPad->GetCenter(&c);
    // Here the test point is the centre that the pad reports, and the map point is given the same
    // position.
    pPad->SetTestPoint(&c);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(static_cast<int>(x.Value()));
    pPt->SetSymbolSize(static_cast<int>(x.Value()));
    pPt->SetSymbolStyle(static_cast<int>(x.Value()));
    // Four independent values, so the left edge may lie beyond the right one and the rectangle may
    // be inside out.
    const RECT tip = {x.Value(), x.Value(), x.Value(), x.Value()};
    pPt->SetTipRect(&tip);
    pPt->InsertVertex(0, x.Point());
    // Points 0, 2 and 4 go in through one call and 1 and 3 through the other, so both ways into
    // the map are used.
    if (i % 2 == 0) {
      pMap->AddMapPt(pPt);
    } else {
      pMap->AddMapPt2(pPt);
    }
    points.push_back(pPt);
  }
  // Joins neighbours, four lines for five points, so each line runs between points added by
  // different calls.
  for (size_t i = 1; i < points.size(); i++) {
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(points[i - 1], points[i]);
    pLine->SetFlag(static_cast<BYTE>(x.Pick(2)));
    pMap->AddMapLine(pLine);
  }
  IText* pStep = GetICreateGraphicObj()->CreateText();
  const POINT at = x.Point();
  pStep->Set("<PN> <SIDE>", &at, x.Value(), x.Value(), 0, 0, 0, 0, 0);
  pMap->AddStepText(pStep);
}

void AddComponents(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  int nIndex = -1;
  // A part without pins: its rectangles have to be worked out from nothing.
  IPart* pEmpty = pRoot->GetPartManager()->CreatePart(&nIndex);
  pEmpty->SetName("E1");
  pEmpty->CalcRects();
  IPart* pPart = pRoot->GetPartManager()->CreatePart(&nIndex);
  pPart->SetName("R1");
  pPart->SetAngle(static_cast<int>(x.Value()));
  pPart->AddPin(CDrawBoard::AddPad(pLayer, x.Point()), 1, pLayer);
  pPart->AddPin(CDrawBoard::AddPad(pLayer, x.Point()), 2, pLayer);
  // Has to come after the pins are added, since they are what gives this part its extent.
  pPart->CalcRects();
}

void AddUnitsAndPanels(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  CDrawBoard::AddPad(pLayer, x.Point());
  CDrawBoard::AddLine(pLayer, x.Point(), x.Point());
  for (int n = 0; n < 2; n++) {
    ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
    const POINT pts[] = {x.Point(), x.Point(), x.Point(), x.Point()};
    pOutline->SetOutline(pts, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(pOutline, n + 1);
    pOutline->Release();
    // Two operations with a count of 0 to 2, so the count never goes past the array.
    const int ops[] = {static_cast<int>(x.Pick(3)), static_cast<int>(x.Pick(3))};
    pUnit->Apply(x.Point(), ops, static_cast<int>(x.Pick(3)), x.Point());
    pRoot->GetLayerList()->AddUnit(pUnit);
  }
  auto* pPanels = static_cast<IPanelLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_PANEL));
  pPanels->SetVisible(TRUE);
  ISurface* pFrame = GetICreateGraphicObj()->CreateSurface();
  const POINT frame[] = {x.Point(), x.Point(), x.Point()};
  pFrame->SetOutline(frame, 3, 0);
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  const POINT origin = x.Point();
  pPanel->Create("P1", &origin, static_cast<int>(x.Value()), pFrame);
  pPanels->AddPanel(pPanel);
}

void AddGrids(IIctGraphicData* pRoot, CExtremes& x) {
  IPhysicLayer* pLayer = GraphicLayer(pRoot, LAYER_TYPE_TOP, x);
  CDrawBoard::AddPad(pLayer, x.Point());
  ICT_PARA* pPara = pRoot->GetIctPara();
  // Writes straight into the parameters of the board. The region may be inside out, and its counts
  // may be zero, negative or close to 2^31, which tests loops and divisions over the grid.
  pPara->rcMapRegion = {x.Value(), x.Value(), x.Value(), x.Value()};
  pPara->nRegionCountX = static_cast<int>(x.Value());
  pPara->nRegionCountY = static_cast<int>(x.Value());
  pPara->nFrameTextSize = static_cast<int>(x.Value());
  pPara->nRegionLineType = static_cast<int>(x.Value());
}

using BuildFn = void (*)(IIctGraphicData*, CExtremes&);

// Ties a builder to the name that its test instance carries.
struct KIND_CASE {
  // Becomes part of a gtest name, so it must be unique and made of letters and digits.
  const char* pszName;
  BuildFn pfnBuild;
};

// The list is what the suite runs over: a new object kind needs a builder above and one entry
// here.
const KIND_CASE KINDS[] = {
    {"Pads", AddPads},          {"LinesArcs", AddLinesAndArcs},
    {"SurfacesTexts", AddSurfacesAndTexts}, {"Drills", AddDrills},
    {"Mill", AddMill},          {"TestLayer", AddTestLayer},
    {"Probes", AddProbes},      {"Map", AddMap},
    {"Components", AddComponents}, {"UnitsPanels", AddUnitsAndPanels},
    {"Grids", AddGrids},
};

// Display options every run turns on, so that each object kind is drawn and searched.
void ShowEverything(IDraw* pDraw, CExtremes& x) {
  pDraw->SetBrowseNetMode(0);
  pDraw->SetInverseShow(x.Pick(2) == 0);
  pDraw->SetProbeVisible(TRUE);
  pDraw->SetProbeSpaceVisible(TRUE);
  pDraw->SetPressBarSpaceVisible(TRUE);
  pDraw->SetMapVisible(TRUE);
  pDraw->SetComponentVisible(TRUE);
  pDraw->SetPartNameVisible(TRUE);
  pDraw->SetPartFootVisible(TRUE);
  pDraw->SetGuidePinVisible(TRUE);
  pDraw->SetNailTextVisible(TRUE);
  pDraw->SetGridVisible(TRUE);
  // The steps may be zero or negative, or so small that a grid line would fall on every unit.
  pDraw->SetGridStep(static_cast<int>(x.Value()));
  pDraw->SetPressCheckGridStep(static_cast<int>(x.Value()));
  pDraw->SetShowUnitGraphic(x.Pick(2) == 0);
  pDraw->SetShowMillPath(static_cast<int>(x.Pick(3)));
  pDraw->SetMillFillLine(static_cast<int>(x.Value()), static_cast<int>(x.Value()));
  pDraw->SetStepPartNumber("X7");
}

// Draws the board at zooms from a whole 32-bit plane in the view to a few units a pixel, in
// every width style and mirror mode, transparent and ordered; then queries and selects.
void Exercise(IDraw* pDraw, IIctGraphicData* pRoot, CExtremes& x) {
  // Pixels per unit. At 1e-10 the 48 pixels span 4.8e11 units, over a hundred times the 32-bit
  // range; at 50 they span less than one unit, so an object's far ends lie billions of pixels
  // outside the view.
  static const double zooms[] = {1e-10, 2e-8, 1e-5, 0.001, 1.0, 50.0};
  CDrawCanvas canvas(CANVAS_WIDTH, CANVAS_HEIGHT);
  for (double fZoom : zooms) {
    for (UINT nMirror = 0; nMirror < 4; nMirror++) {
      IZoom* pZoom = CreateZoom();
      SIZE size = {CANVAS_WIDTH, CANVAS_HEIGHT};
      pZoom->SetClientSize(&size);
      pZoom->SetMirrorMode(nMirror);
      POINT center = x.Point();
      pZoom->SetZoom(&center, fZoom);
      // Style and transparency are drawn at random for each of the 24 pictures, so a single seed
      // need not meet every combination; zoom and mirror mode are gone through in full.
      pDraw->SetLineWidthStyle(static_cast<int>(x.Pick(3)));
      pDraw->SetDrawTransparent(x.Pick(2) == 0);
      canvas.Fill(0);
      pDraw->DrawLayers(canvas.DC(), pZoom, pRoot, nullptr);
      pZoom->Release();
    }
  }
  for (int i = 0; i < 8; i++) {
    POINT pt = x.Point();
    IDraw::PT_OBJ_INFO info;
    pDraw->QueryPoint(pRoot, &pt, x.Pick(2) == 0, &info);
    RECT dirty;
    pDraw->SelectAtPoint(pRoot, x.Point(), nullptr, nullptr, FALSE, x.Pick(2) == 0, &dirty);
  }
  RECT dirty;
  // The width of this rectangle is 2^32 - 1, which does not fit a LONG, so working it out as right
  // minus left in 32 bits would overflow.
  const RECT all = {LONG_MIN_, LONG_MIN_, LONG_MAX_, LONG_MAX_};
  pDraw->SelectInRect(pRoot, all, nullptr, nullptr, FALSE, &dirty);
  pDraw->SelectInRect(pRoot, {x.Value(), x.Value(), x.Value(), x.Value()}, nullptr, nullptr,
                      FALSE, &dirty);
  const POINT poly[] = {x.Point(), x.Point(), x.Point(), x.Point()};
  // The count of 0 to 4 stays within the array and includes polygons of too few points to have an
  // area.
  pDraw->SelectInPolygon(pRoot, poly, static_cast<int>(x.Pick(5)), nullptr, nullptr, FALSE,
                         &dirty);
  pDraw->SelectNet(pRoot, static_cast<int>(x.Value()), nullptr, nullptr, FALSE, &dirty);
  pDraw->SelectByDCode(pRoot, x.Code(), nullptr, nullptr, &dirty);
  RECT extent;
  pDraw->GetDrawRect(pRoot, &extent);
  pDraw->ClearSelection(pRoot, &dirty);
}

// Eight seeds for each of the 11 kinds make 88 boards. To repeat a failure, keep the seed named in
// its message and leave the order of the draws alone.
constexpr unsigned SEEDS[] = {1, 2, 3, 5, 8, 13, 21, 34};

}  // namespace

// One instance for each entry of KINDS. For each seed the builder fills a new board,
// ShowEverything turns the display options on, and Exercise draws, queries and selects, all fed by
// the same CExtremes. Pixels and hits are not compared: a run passes if it ends without a crash
// and without a single large request for memory.
class DrawRobustnessTest : public ::testing::TestWithParam<KIND_CASE> {};

TEST_P(DrawRobustnessTest, DrawsQueriesAndSelectsWithoutLargeAllocations) {
  const KIND_CASE& kind = GetParam();
  for (unsigned nSeed : SEEDS) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    CExtremes x(nSeed);
    auto* pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    // Loaded before the watch begins, so the memory that the font needs does not count against the
    // limit.
    pRoot->GetVectorFont()->Load();
    kind.pfnBuild(pRoot, x);
    IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
    ShowEverything(pDraw, x);
    // Starts after the board is built, so the limit applies to drawing, queries and selection and
    // not to the board's own storage.
    vx::test::BeginAllocationWatch();
    Exercise(pDraw, pRoot, x);
    const size_t nLargest = vx::test::EndAllocationWatch();
    // Looks at the largest request and not at the sum. A buffer sized from an extreme coordinate
    // would show up here even if it were freed at once.
    EXPECT_LE(nLargest, LARGEST_ALLOWED);
    pDraw->Release();
    pRoot->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawRobustnessTest, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<KIND_CASE>& info) {
                           return std::string(info.param.pszName);
                         });

// Drill circles cut by single hits: a tool under a pixel, and a circle so large against its tool
// that its hits merge, draw as the band they make and end at once.
TEST(DrawRobustnessCases, DrillCircleHitsUnderAPixelOrBeyondCountDrawTheirBand) {
  // All lengths are in board units. The left or right end of each circle is chosen to land on x =
  // 20000: 40000 - 20000 in the first case, -999980000 + 1000000000 in the second.
  struct CIRCLE_CASE {
    const char* pszName;
    int nTool;
    int nRadius;
    POINT center;
  };
  // At 1000 units a pixel: a 100-unit tool rounds to no pixel; a 2000-unit tool on a radius of
  // a million units needs some 9,000,000 hits. Both circles pass through pixel (20, 15).
  const CIRCLE_CASE cases[] = {
      {"tool under a pixel", 100, 20000, {40000, 15000}},
      {"hits beyond count", 2000, 1000000000, {-999980000, 15000}},
  };
  for (const CIRCLE_CASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    DRL_TOOL tool;
    tool.nSize = c.nTool;
    // Registered as tool 1, the number that the circle below refers to.
    pLayer->SetTool(1, tool);
    IDrlCircle* pCircle = pLayer->AddDrlCircle();
    pCircle->Set(c.center, c.nRadius, 0, 1);
    IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
    // 0.001 pixels per unit, so the radius of 1000000000 is a million pixels and only a tiny,
    // almost straight piece of the circle crosses the view.
    IZoom* pZoom = bktest::MakeZoom(40, 30, 0.001);
    CDrawCanvas canvas(40, 30);
    pDraw->DrawDrlCircle(canvas.DC(), pZoom, pCircle, pLayer, 0xFFFFFF);
    POINT on = {20000, 15000};
    pZoom->LPtoDP(&on);
    // Three pixels each way round the converted point, so a rounding difference of one pixel does
    // not fail the test.
    const RECT near = {on.x - 1, on.y - 1, on.x + 2, on.y + 2};
    EXPECT_GT(canvas.Count(0xFFFFFF, near), 0);
    pZoom->Release();
    pDraw->Release();
    pLayer->Release();
  }
}

// A pad near the end of the coordinate range with an aperture of a billion units: its
// rectangle must not wrap round, so it is drawn over the view and found under a point.
TEST(DrawRobustnessCases, HugePadAtTheRangeEndIsDrawnAndFound) {
  CDrawBoard* pBoard = new CDrawBoard;
  IPhysicLayer* pLayer = pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  // Half of this diameter is 1073741823. From the centre at -2147483000 the left edge comes to
  // -3221224823, below the 32-bit minimum; wrapped, it would be 1073742473 and lie to the right of
  // the right edge.
  pLayer->GetDCodeManager()->AddCircle(0x7FFFFFFE, 20, 0);
  IPad* pPad = CDrawBoard::AddPad(pLayer, {-2147483000, 0});
  pPad->SetDCode(20);
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  pDraw->SetBrowseNetMode(0);
  IZoom* pZoom = CreateZoom();
  SIZE size = {40, 30};
  pZoom->SetClientSize(&size);
  // This point is 647483000 units from the pad's centre, well inside the radius. At 1e-6 the view
  // is 40,000,000 units wide, so the pad covers all of it.
  POINT center = {-1500000000, 0};
  pZoom->SetZoom(&center, 1e-6);
  CDrawCanvas canvas(40, 30);
  pDraw->DrawPad(canvas.DC(), pZoom, pPad, pLayer->GetDCodeManager(), 0x0000FF);
  // The middle pixel shows the zoom's centre, the same point that the query below asks for, so
  // drawing and hit test are checked against one position.
  EXPECT_EQ(canvas.At(20, 15), 0x0000FFu);
  IDraw::PT_OBJ_INFO info;
  EXPECT_TRUE(pDraw->QueryPoint(pBoard, &center, FALSE, &info));
  EXPECT_EQ(info.pObject, pPad);
  pZoom->Release();
  pDraw->Release();
  pBoard->Release();
}
