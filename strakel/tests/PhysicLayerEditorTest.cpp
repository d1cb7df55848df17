// The graphic-layer editor: logic layers, the apertures of every Add, copying between layers
// with aperture translation, pad listing, step-unit conversion and moving the layer.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <testing/AllocationWatch.h>

#include <cmath>
#include <vector>

#include "LineEnds.h"

namespace {

using sktest::Begin;
using sktest::End;
using sktest::SamePoint;

// Board units to a mil, so 10 * MIL is 1000. Sizes written without it are plain board units: the
// 10 by 20 rectangles further down measure a tenth by a fifth of a mil.
constexpr LONG MIL = 100;

struct Aperture {
  LONG nWidth = 0, nHeight = 0;
  int nShape = -1;
  float fAngle = 0;
};

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. An
// undefined number is therefore reported as a failure, but the caller carries on with whatever the
// aperture then holds. The bounding rectangle and the extra value are asked for only because the
// call takes them; no test reads them.
Aperture Describe(IDCodeManager* pTable, int nDCode) {
  Aperture a;
  RECT rc;
  LONG nExtra = 0;
  EXPECT_TRUE(pTable->GetDCodeInfo(nDCode, &a.nWidth, &a.nHeight, &a.nShape, &rc, &nExtra, &a.fAngle))
      << "D-code " << nDCode;
  return a;
}

class PhysicLayerEditorTest : public ::testing::Test {
protected:
  // Releases every layer that NewLayer handed out, including the source layer that CopyTest adds
  // later. The aperture tables were obtained from those layers and are not released on their own.
  ~PhysicLayerEditorTest() override {
    for (IPhysicLayer* p : m_aLayers) p->Release();
  }
  // The list owns the layer, so a test must not release the returned pointer itself.
  IPhysicLayer* NewLayer() {
    m_aLayers.push_back(m_pFactory->CreatePhysicLayer());
    return m_aLayers.back();
  }
  ILogicLayer* Logic(IPhysicLayer* pLayer, int i) { return pLayer->GetLogicLayer(i); }

  // The order of these four members matters, since their initialisers run in declaration order:
  // NewLayer needs the factory and the list, and the table comes from the finished layer. Moving
  // m_pLayer above m_aLayers would push into a vector that does not exist yet.
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  std::vector<IPhysicLayer*> m_aLayers;
  IPhysicLayer* m_pLayer = NewLayer();
  IDCodeManager* m_pTable = m_pLayer->GetDCodeManager();
};

// The fresh layer has no logic layer of its own here: after two editors there is exactly one, so
// the second editor took up the positive layer that was already there.
TEST_F(PhysicLayerEditorTest, NewFeaturesGoToThePositiveTopLogicLayer) {
  CPhysicLayerEditor first(m_pLayer, m_pFactory);
  CPhysicLayerEditor second(m_pLayer, m_pFactory);
  ASSERT_EQ(m_pLayer->GetLogicLayerCount(), 1);
  EXPECT_EQ(Logic(m_pLayer, 0)->GetPolarity(), 1);

  // A clear layer on top gets a dark one above it.
  Logic(m_pLayer, 0)->SetPolarity(0);
  POINT c = {0, 0};
  CPhysicLayerEditor third(m_pLayer, m_pFactory);
  third.AddPad_Circle(&c, 10 * MIL);
  ASSERT_EQ(m_pLayer->GetLogicLayerCount(), 2);
  EXPECT_EQ(Logic(m_pLayer, 1)->GetPolarity(), 1);
  EXPECT_EQ(Logic(m_pLayer, 1)->GetPadCount(), 1);

  // Clear then dark: two new layers, and what is added between lands on the clear one.
  ILogicLayer* pClear = third.ReadyPositiveLogic(0);
  EXPECT_EQ(pClear, Logic(m_pLayer, 2));
  third.AddPad_Circle(&c, 10 * MIL);
  // Asking again for the polarity that is already on top returns the same layer and adds none.
  // Without this the count below would exceed 4: the original layer turned clear, the dark one
  // above it, then the clear and dark pair.
  EXPECT_EQ(third.ReadyPositiveLogic(0), pClear);
  ILogicLayer* pDark = third.ReadyPositiveLogic(1);
  EXPECT_EQ(pDark, Logic(m_pLayer, 3));
  third.AddPad_Circle(&c, 10 * MIL);
  ASSERT_EQ(m_pLayer->GetLogicLayerCount(), 4);
  EXPECT_EQ(Logic(m_pLayer, 2)->GetPolarity(), 0);
  EXPECT_EQ(Logic(m_pLayer, 2)->GetPadCount(), 1);
  EXPECT_EQ(Logic(m_pLayer, 3)->GetPolarity(), 1);
  EXPECT_EQ(Logic(m_pLayer, 3)->GetPadCount(), 1);
}

// Numbering starts at 10 in an empty table. The two 10 mil circles share D10 and the 20 mil one
// takes D11.
TEST_F(PhysicLayerEditorTest, PadsShareEqualAperturesAndTakeTheFirstFreeNumber) {
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT c = {500, 700};
  IPad* a = editor.AddPad_Circle(&c, 10 * MIL);
  IPad* b = editor.AddPad_Circle(&c, 10 * MIL);
  IPad* d = editor.AddPad_Circle(&c, 20 * MIL);
  EXPECT_EQ(a->GetDCode(), 10);
  EXPECT_EQ(b->GetDCode(), 10);
  EXPECT_EQ(d->GetDCode(), 11);
  POINT got;
  EXPECT_TRUE(SamePoint(*a->GetCenter(&got), c));

  IPad* donut = editor.AddPad_Donut(&c, 30 * MIL, 10 * MIL);
  EXPECT_EQ(Describe(m_pTable, donut->GetDCode()).nShape, DCODE_DONUT);
  // Nothing in this test defines D77, yet the pad keeps it: a bare number is stored as given,
  // without a matching aperture.
  EXPECT_EQ(editor.AddPad_DCode(&c, 77)->GetDCode(), 77);

  // A pad of another table's aperture reuses the equal one of this table.
  IDCodeManager* pOther = m_pFactory->CreateDCodeManager();
  // The same 20 mil circle is D40 in the other table and D11 in this one. The pad must end up with
  // 11, since its number is read against its own layer's table.
  pOther->AddCircle(20 * MIL, 40, 0);
  EXPECT_EQ(editor.AddPad_DCode(&c, pOther, 40)->GetDCode(), 11);
  EXPECT_EQ(editor.AddPad_DCode(&c, pOther, -1)->GetDCode(), -1);
  EXPECT_TRUE(m_pTable->IsDCodeDefined(10));  // -1 left the table as it was
  pOther->Release();
}

// The expected aperture is the one the table itself finds for the normalised size and angle.
TEST_F(PhysicLayerEditorTest, RectanglesAndOblongsAreNormalisedByTheirAngle) {
  struct Case {
    double fAngle;
    LONG nWidth, nHeight;
    float fStored;
  };
  // Among these cases, whole parts of 90 and 270 exchange the sides and store 0, and 180 stores 0
  // with the sides kept. The fraction is dropped for that decision, so 90.7 counts as 90 and gives
  // 20 by 10 unturned. The negative right angles and 360 keep both their sides and their angle, as
  // do 30 and 45.5.
  const Case aCases[] = {
      {90, 20, 10, 0},      {270, 20, 10, 0},   {90.7, 20, 10, 0},  {-270, 10, 20, -270},
      {180, 10, 20, 0},     {-90, 10, 20, -90}, {360, 10, 20, 360}, {45.5, 10, 20, 45.5f},
      {-180, 10, 20, -180}, {30, 10, 20, 30},   {0, 10, 20, 0},
  };
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT c = {0, 0};
  for (const Case& k : aCases) {
    const int nRect = editor.AddPad_Rect(&c, 10, 20, k.fAngle)->GetDCode();
    // The pad is added first, then the table is asked for the expected aperture with number -1,
    // which leaves the choice of number to the table. If the editor had stored a different size or
    // angle, the table would answer with another number.
    EXPECT_EQ(nRect, m_pTable->AddRect(k.nWidth, k.nHeight, k.fStored, -1, 0)) << k.fAngle;
    EXPECT_EQ(Describe(m_pTable, nRect).nShape, DCODE_RECT);
    const int nOblong = editor.AddPad_Oblong(&c, 10, 20, k.fAngle)->GetDCode();
    EXPECT_EQ(nOblong, m_pTable->AddOblong(k.nWidth, k.nHeight, k.fStored, -1, 0)) << k.fAngle;
    EXPECT_EQ(Describe(m_pTable, nOblong).nShape, DCODE_OBLONG);
  }
  // A quarter turn stores the exchanged sides, unturned.
  const Aperture turned = Describe(m_pTable, editor.AddPad_Rect(&c, 10, 20, 90)->GetDCode());
  EXPECT_EQ(turned.nWidth, 20);
  EXPECT_EQ(turned.nHeight, 10);
}

// Angles from a file or a user that no integer holds still give a rectangle: one that no float
// holds either stays unturned, a finite one is reduced to a turn below 90 degrees.
TEST_F(PhysicLayerEditorTest, AnglesBeyondEveryRangeGiveARectangle) {
  // 1e300 is beyond a float's largest value, about 3.4e38, and NaN is no number at all. 1e12
  // overflows 32 bits and -9.3e18 lies just below the smallest 64-bit integer, about -9.22e18, but
  // a float can take both magnitudes.
  const struct {
    double fAngle;
    bool bUnturned;
  } cases[] = {{1e300, true}, {-1e300, true}, {std::nan(""), true}, {1e12, false}, {-9.3e18, false}};
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT c = {0, 0};
  for (const auto& k : cases) {
    IPad* pPad = editor.AddPad_Rect(&c, 10, 20, k.fAngle);
    ASSERT_NE(pPad, nullptr) << k.fAngle;
    const Aperture a = Describe(m_pTable, pPad->GetDCode());
    EXPECT_EQ(a.nShape, DCODE_RECT) << k.fAngle;
    // Written as a range so that an angle left as NaN fails too, because every ordered comparison
    // with NaN is false.
    EXPECT_TRUE(a.fAngle >= 0 && a.fAngle < 90) << k.fAngle;
    // For the finite angles the sides are not compared, as the reduction below 90 degrees may
    // exchange them.
    if (!k.bUnturned) continue;
    EXPECT_EQ(a.fAngle, 0.0f) << k.fAngle;
    EXPECT_EQ(a.nWidth, 10) << k.fAngle;
    EXPECT_EQ(a.nHeight, 20) << k.fAngle;
  }
}

TEST_F(PhysicLayerEditorTest, ThermalPadsTakeAMacroAperture) {
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT c = {100, 100};
  IPad* pPad = editor.AddPad_Thermal(&c, 60 * MIL, 40 * MIL, 10 * MIL, 45.0);
  ASSERT_NE(pPad, nullptr);
  EXPECT_EQ(Describe(m_pTable, pPad->GetDCode()).nShape, DCODE_MACRO);
  CString sName;
  m_pTable->GetDCodeName(pPad->GetDCode(), &sName);
  // Find returns the position of the match, so 0 means that the name begins with the word. The
  // second, identical pad must then reuse this macro instead of defining another.
  EXPECT_EQ(sName.Find("thermal"), 0) << static_cast<const char*>(sName);
  IPad* pAgain = editor.AddPad_Thermal(&c, 60 * MIL, 40 * MIL, 10 * MIL, 45.0);
  EXPECT_EQ(pAgain->GetDCode(), pPad->GetDCode());
}

TEST_F(PhysicLayerEditorTest, StrokesOutlinesAndSurfaces) {
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  ILogicLayer* pLogic = Logic(m_pLayer, 0);
  const POINT tri[] = {{0, 0}, {1000, 0}, {0, 1000}};
  // The polyline is closed: two points give two lines, there and back, and three points give
  // three, the last from tri[2] to tri[0]. That makes five lines in all, and the indices below
  // count on it.
  editor.AddPolyLine(tri, 2, 5 * MIL);
  ASSERT_EQ(pLogic->GetLineCount(), 2);
  EXPECT_TRUE(SamePoint(Begin(pLogic->GetLine(1)), tri[1]) && SamePoint(End(pLogic->GetLine(1)), tri[0]));
  editor.AddPolyLine(tri, 3, 5 * MIL);
  ASSERT_EQ(pLogic->GetLineCount(), 5);
  EXPECT_TRUE(SamePoint(Begin(pLogic->GetLine(4)), tri[2]) && SamePoint(End(pLogic->GetLine(4)), tri[0]));
  EXPECT_EQ(Describe(m_pTable, pLogic->GetLine(4)->GetDCode()).nShape, DCODE_ROUND);

  // Too little to draw adds nothing.
  editor.AddPolyLine(tri, 1, 5 * MIL);
  editor.AddPolyLine(nullptr, 3, 5 * MIL);
  EXPECT_EQ(editor.AddSurface(nullptr, 4, 0), nullptr);
  // A surface needs at least three points; with fewer, or with no array, the editor returns null
  // and the layer stays unchanged.
  EXPECT_EQ(editor.AddSurface(tri, 2, 0), nullptr);
  EXPECT_EQ(pLogic->GetLineCount(), 5);
  EXPECT_EQ(pLogic->GetSurfaceCount(), 0);
  ISurface* pSurface = editor.AddSurface(tri, 3, 7);
  ASSERT_NE(pSurface, nullptr);
  EXPECT_EQ(pSurface->GetPointCount(), 3);
  EXPECT_EQ(pSurface->GetLineWidth(), 7);

  editor.AddRect(CRect(0, 0, 100, 50), 2 * MIL);
  const POINT corners[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  for (int i = 0; i < 4; ++i) {
    ILine* pLine = pLogic->GetLine(5 + i);
    EXPECT_TRUE(SamePoint(Begin(pLine), corners[i]) && SamePoint(End(pLine), corners[(i + 1) % 4])) << i;
  }

  POINT a = {0, 0}, b = {10, 10};
  // FALSE asks for square ends, which gives a rectangle aperture with both sides equal to the line
  // width; -1 leaves the number to the editor.
  const Aperture square = Describe(m_pTable, editor.AddLine(a, b, 8 * MIL, FALSE, -1)->GetDCode());
  EXPECT_EQ(square.nShape, DCODE_RECT);
  EXPECT_EQ(square.nWidth, 8 * MIL);
  EXPECT_EQ(square.nHeight, 8 * MIL);
  EXPECT_EQ(editor.AddLine(a, b, 8 * MIL, TRUE, 321)->GetDCode(), 321);
  // The line is still created and returned when its number is refused; it merely carries -1, no
  // aperture.
  EXPECT_EQ(editor.AddLine(a, b, 8 * MIL, TRUE, 5)->GetDCode(), -1);  // refused by the table

  IArc* pCircle = editor.AddCircle(CPoint(50, 50), 40, 3 * MIL);
  EXPECT_FLOAT_EQ(pCircle->GetStartAngle(), 0.0f);
  EXPECT_FLOAT_EQ(pCircle->GetSweepAngle(), 360.0f);
  EXPECT_EQ(pCircle->GetRadius(), 40);
  // The first point is the centre: both others lie 100 from it, which is the radius expected. The
  // arc shares the circle's aperture because both are 3 mil wide.
  IArc* pArc = editor.AddArc(CPoint(0, 0), CPoint(100, 0), CPoint(0, 100), FALSE, 3 * MIL, -1);
  EXPECT_EQ(pArc->GetRadius(), 100);
  EXPECT_EQ(pArc->GetDCode(), pCircle->GetDCode());
}

TEST_F(PhysicLayerEditorTest, TextsKeepTheirAttributesWithAMirrorFlag) {
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT at = {300, 400};
  // The mirror argument is 7 on purpose: it is kept as a flag, so the attribute must read 1.
  IText* pText = editor.AddText(CString("R12"), &at, 50 * MIL, 5 * MIL, 90, 7, 1, 2);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  EXPECT_STREQ(attr.sText, "R12");
  EXPECT_EQ(attr.x, 300);
  EXPECT_EQ(attr.nHeight, 50 * MIL);
  EXPECT_EQ(attr.nAngle, 90);
  EXPECT_EQ(attr.byMirror, 1);
  EXPECT_EQ(attr.byHorzAlign, 1);
  EXPECT_EQ(attr.byVertAlign, 2);

  IText* pCopy = editor.AddText(pText);
  CString s;
  EXPECT_STREQ(*pCopy->GetText(&s), "R12");
  EXPECT_EQ(editor.AddText(nullptr), nullptr);
  RECT box = {0, 0, 4000, 1000};
  EXPECT_NE(editor.AddText(CString("U1"), &box, 0, 0), nullptr);
  // The three texts are the first one, its copy and the one fitted to a box; the null source added
  // nothing.
  EXPECT_EQ(Logic(m_pLayer, 0)->GetTextCount(), 3);
}

class CopyTest : public PhysicLayerEditorTest {
protected:
  // The base fixture is already built, so NewLayer works here and the base destructor releases the
  // source. The source gets its logic layer by hand because no editor is opened on it.
  CopyTest() {
    m_pSource = NewLayer();
    m_pSourceTable = m_pSource->GetDCodeManager();
    m_pSourceLogic = m_pSource->AddLogicLayer();
  }
  // Sets the number without looking at the source table, which lets tests plant missing, negative
  // or huge numbers.
  IPad* SourcePad(int nDCode) {
    IPad* p = m_pSourceLogic->AddPad();
    p->SetCenterAndDCode(POINT{100, 200}, nDCode);
    return p;
  }

  IPhysicLayer* m_pSource;
  IDCodeManager* m_pSourceTable;
  ILogicLayer* m_pSourceLogic;
};

TEST_F(CopyTest, CopiesTranslateApertureNumbersAndStandInForMissingOnes) {
  // The two tables clash on purpose: D10 is 10 mil in the destination and 30 mil in the source,
  // where 10 mil is D12. Copying must turn 12 into 10, give the source's 10 a 30 mil aperture, and
  // never carry a number over blindly.
  m_pTable->AddCircle(10 * MIL, 10, 0);
  m_pSourceTable->AddCircle(30 * MIL, 10, 0);
  m_pSourceTable->AddCircle(10 * MIL, 12, 0);
  IPad* p12 = SourcePad(12);
  p12->SetSelected(TRUE);
  p12->SetNet(4);
  IPad* p10 = SourcePad(10);
  IPad* pMissing = SourcePad(15);
  IPad* pNone = SourcePad(-1);
  ILine* pLine = m_pSourceLogic->AddLine();
  pLine->Set(POINT{0, 0}, POINT{9, 9}, 12);
  IDrlHole* pHole = m_pFactory->CreateDrlHole();

  CPtrArray list;
  // Six features go in and five come out: the drill hole has no place on a graphic layer and is
  // passed over, also in the undo record. The pads keep their list order, so targets 0 to 3 are
  // p12, p10, pMissing and pNone.
  for (IFeature* p : std::vector<IFeature*>{p12, pHole, p10, pMissing, pNone, pLine}) list.Add(p);
  auto* pUndo = new CUndoAddOrDeleteFeature(true);
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  editor.CopyFeatureToPhysicLayer(list, m_pSource, pUndo);

  ILogicLayer* pTarget = Logic(m_pLayer, 0);
  ASSERT_EQ(pTarget->GetPadCount(), 4);
  ASSERT_EQ(pTarget->GetLineCount(), 1);
  EXPECT_EQ(pUndo->GetFeatureCount(), 5);
  IPad* c12 = pTarget->GetPad(0);
  EXPECT_EQ(c12->GetDCode(), 10);  // equal to the destination's own D10
  EXPECT_FALSE(c12->IsSelected());
  EXPECT_EQ(c12->GetNet(), 4);
  EXPECT_EQ(pTarget->GetLine(0)->GetDCode(), 10);
  const int n30 = pTarget->GetPad(1)->GetDCode();
  EXPECT_EQ(Describe(m_pTable, n30).nWidth, 30 * MIL);
  const Aperture standIn = Describe(m_pTable, pTarget->GetPad(2)->GetDCode());
  EXPECT_EQ(standIn.nShape, DCODE_ROUND);
  EXPECT_EQ(standIn.nWidth, 5 * MIL);
  EXPECT_EQ(pTarget->GetPad(3)->GetDCode(), -1);
  EXPECT_TRUE(p12->IsSelected());  // the source is left as it was
  EXPECT_EQ(p12->GetDCode(), 12);
  pUndo->Release();
  pHole->Release();
}

TEST_F(CopyTest, DamagedNumbersCopyWithoutHugeTablesAndWholeLayerSkipsDeleted) {
  // A translation table indexed by aperture number would need billions of bytes for this pad. The
  // allocation limit below fails if the copy sizes anything by the number.
  IPad* pHuge = SourcePad(2000000000);
  IPad* pNegative = SourcePad(-123456789);
  IPad* pDeleted = SourcePad(-1);
  pDeleted->SetDeleted(TRUE);
  ILogicLayer* pClear = m_pSource->AddLogicLayer();
  pClear->SetPolarity(0);
  pClear->AddPad()->SetCenterAndDCode(POINT{1, 1}, -1);
  m_pLayer->AddLogicLayer()->SetPolarity(0);

  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  // The watch starts after the editor is built, so only the copy itself is measured.
  vx::test::BeginAllocationWatch();
  editor.CopyFeatureToPhysicLayer(m_pSource);
  EXPECT_LT(vx::test::EndAllocationWatch(), 64u * 1024);
  // Everything lands on the positive layer above the destination's clear one.
  ASSERT_EQ(m_pLayer->GetLogicLayerCount(), 2);
  ILogicLayer* pTarget = Logic(m_pLayer, 1);
  // The three pads are the huge one, the negative one and the one from the source's clear layer;
  // the deleted pad is left out. Polarity is not carried over by a whole-layer copy.
  ASSERT_EQ(pTarget->GetPadCount(), 3);
  EXPECT_EQ(Describe(m_pTable, pTarget->GetPad(0)->GetDCode()).nWidth, 5 * MIL);
  EXPECT_EQ(pTarget->GetPad(1)->GetDCode(), pNegative->GetDCode());
  EXPECT_EQ(pHuge->GetDCode(), 2000000000);
}

TEST_F(CopyTest, AllPadsSkipClearLayersAndDeletedPadsAndAppend) {
  IPad* pLive = SourcePad(-1);
  SourcePad(-1)->SetDeleted(TRUE);
  ILogicLayer* pClear = m_pSource->AddLogicLayer();
  pClear->SetPolarity(0);
  pClear->AddPad();
  ILogicLayer* pDark = m_pSource->AddLogicLayer();
  IPad* pTop = pDark->AddPad();
  CPtrArray pads;
  // The entry placed beforehand shows that GetAllPads appends: it stays at index 0 and the live
  // pads follow, from the lower logic layer to the upper.
  pads.Add(nullptr);
  CPhysicLayerEditor::GetAllPads(m_pSource, pads);
  ASSERT_EQ(pads.GetSize(), 3);
  EXPECT_EQ(pads[1], pLive);
  EXPECT_EQ(pads[2], pTop);
}

TEST_F(CopyTest, StepUnitsCarryPadsAndSurfacesToTheBoard) {
  IUnit* pUnit = m_pFactory->CreateUnit();
  const int quarterTurn = 0;
  pUnit->Apply(POINT{10000, 500}, &quarterTurn, 1, POINT{0, 0});
  ASSERT_EQ(pUnit->GetAngle(), 90);
  // Takes the point by value, so the transform changes a copy and the original outline can serve
  // for the next comparison.
  auto moved = [&](POINT pt) {
    pUnit->TransformPoint(&pt);
    return pt;
  };

  m_pSourceTable->AddRect(10, 20, 0.0f, 10, 0);
  IPad* pPad = SourcePad(10);
  // Changes the pad in place and may give it another aperture of the same table: D10 is 10 by 20,
  // and after the quarter turn the pad needs 20 by 10.
  CPhysicLayerEditor::ConvertByUnit(pPad, m_pSourceTable, pUnit);
  POINT center;
  EXPECT_TRUE(SamePoint(*pPad->GetCenter(&center), moved(POINT{100, 200})));
  const Aperture turned = Describe(m_pSourceTable, pPad->GetDCode());
  EXPECT_EQ(turned.nWidth, 20);
  EXPECT_EQ(turned.nHeight, 10);

  ISurface* pSurface = m_pSourceLogic->AddSurface();
  const POINT outline[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  const POINT hole[] = {{100, 100}, {300, 100}, {300, 300}};
  pSurface->SetOutline(outline, 4, 0);
  // The final 1 marks the void as an island; the conversion must move the void's points and leave
  // that mark alone.
  pSurface->AddVoid(hole, 3, 1);
  CPhysicLayerEditor::ConvertByUnit(pSurface, pUnit);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SamePoint(pSurface->GetPoints()[i], moved(outline[i]))) << i;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SamePoint(pSurface->GetVoidPoints(0)[i], moved(hole[i]))) << i;
  EXPECT_EQ(pSurface->IsVoidIsland(0), 1);
  pUnit->Release();

  // A mirrored unit mirrors the aperture too.
  IUnit* pMirror = m_pFactory->CreateUnit();
  const int mirrorX = 1;
  pMirror->Apply(POINT{0, 0}, &mirrorX, 1, POINT{0, 0});
  const int nTurned = m_pSourceTable->AddRect(10, 20, 30.0f, -1, 0);
  IPad* pTurned = SourcePad(nTurned);
  CPhysicLayerEditor::ConvertByUnit(pTurned, m_pSourceTable, pMirror);
  EXPECT_NE(pTurned->GetDCode(), nTurned);
  // Mirroring turns 30 degrees into -30 with the sides unchanged, so the pad must move to a
  // different aperture; the centre's x goes from 100 to -100.
  EXPECT_EQ(pTurned->GetDCode(), m_pSourceTable->AddRect(10, 20, -30.0f, -1, 0));
  EXPECT_EQ(pTurned->GetCenter(&center)->x, -100);
  pMirror->Release();
}

TEST_F(PhysicLayerEditorTest, MoveLayerOffsetsEveryFeature) {
  CPhysicLayerEditor editor(m_pLayer, m_pFactory);
  POINT c = {100, 100};
  IPad* pPad = editor.AddPad_Circle(&c, 10 * MIL);
  POINT offset = {50, -20};
  // The pad is moved in place, so the pointer from before the move still reads the new centre:
  // (100, 100) plus (50, -20) is (150, 80).
  editor.MoveLayer(&offset);
  POINT got;
  EXPECT_TRUE(SamePoint(*pPad->GetCenter(&got), POINT{150, 80}));
}

}  // namespace
