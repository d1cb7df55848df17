// The index painter: every pixel a feature covers reads back as its number, no other pixel
// changes; colour modes, bit counts, pads as pixels and the fixed colours of logic layers.
// Also the extra-information rows.
#include <apertory/IDCodeManager.h>
#include <base/Collections.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IObjExtraInfo.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

#include <gtest/gtest.h>

#include <set>

#include "DrawCanvas.h"

namespace {

using bktest::CDrawCanvas;

// Differs from every number and colour the tests paint, so a pixel that still has it was not
// touched.
constexpr COLORREF kBackground = 0x00ABCDEF;
constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The 32-bit pixel as the canvas stores it: red in bits 16-23, blue in bits 0-7.
DWORD Raw(COLORREF cr) {
  // A COLORREF holds red in its lowest byte, the reverse of the stored pixel. COLORREF 0x010000
  // therefore reads back as 1, which is why masks and counts below use 0x010000 for feature number
  // 1.
  return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
}

// Sets up one live line, one live pad and one deleted pad, so an indexed draw should give exactly
// two numbers. The factory objects are held as raw pointers and must be released; the line and the
// pad came from the layer and are only borrowed.
class IndexPainterTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    const int nRound = m_pLayer->GetDCodeManager()->AddCircle(3000, -1, 0);
    const int nBig = m_pLayer->GetDCodeManager()->AddCircle(7000, -1, 0);
    ILogicLayer* pLogic = m_pLayer->AddLogicLayer();
    m_pLine = pLogic->AddLine();
    m_pLine->Set(POINT{5000, 5000}, POINT{30000, 5000}, nRound);
    m_pPad = pLogic->AddPad();
    m_pPad->SetCenterAndDCode(POINT{20000, 20000}, nBig);
    IPad* pDeleted = pLogic->AddPad();
    // Has a valid aperture and position, so only the deleted mark can keep it out of the picture.
    pDeleted->SetCenterAndDCode(POINT{35000, 25000}, nBig);
    pDeleted->SetDeleted(TRUE);
    m_pZoom = bktest::MakeZoom(kWidth, kHeight);
    m_pPainter = GetICreateGraphicObj()->CreateIndexPainter();
  }
  void TearDown() override {
    m_pPainter->Release();
    m_pZoom->Release();
    m_pLayer->Release();
  }

  // The mask of what the drawing engine itself draws for the live features.
  std::string PlainMask() {
    // Gives the shape the index painter is measured against: both draw through the same zoom and
    // aperture table, so the masks can be compared pixel by pixel.
    CDrawCanvas canvas(kWidth, kHeight);
    canvas.Fill(kBackground);
    IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
    pDraw->DrawLine(canvas.DC(), m_pZoom, m_pLine, m_pLayer->GetDCodeManager(), 0x0000FF);
    pDraw->DrawPad(canvas.DC(), m_pZoom, m_pPad, m_pLayer->GetDCodeManager(), 0x0000FF);
    pDraw->Release();
    return canvas.Mask({{kBackground, '.'}, {0x0000FF, '#'}});
  }

  // Takes the point by value because LPtoDP converts in place; the caller's layer coordinates stay
  // as they are.
  POINT Pixel(POINT pt) {
    m_pZoom->LPtoDP(&pt);
    return pt;
  }

  IPhysicLayer* m_pLayer = nullptr;
  ILine* m_pLine = nullptr;
  IPad* m_pPad = nullptr;
  IZoom* m_pZoom = nullptr;
  IIndexPainter* m_pPainter = nullptr;
};

TEST_F(IndexPainterTest, CoveredPixelsReadBackAsTheirFeaturesIndex) {
  CDrawCanvas canvas(kWidth, kHeight);
  canvas.Fill(kBackground);
  CPtrArray collect;
  // With the fourth argument TRUE, features are painted with their numbers and listed in collect.
  m_pPainter->DrawLayer(canvas.DC(), m_pZoom, m_pLayer, TRUE, 0, &collect, TRUE, TRUE, FALSE);
  ASSERT_EQ(collect.GetSize(), 3);
  // Numbers start at 1, so entry 0 is a placeholder. It lets a pixel value serve directly as an
  // index into the array.
  EXPECT_EQ(collect[0], nullptr);
  EXPECT_EQ(collect[1], static_cast<IFeature*>(m_pLine));
  EXPECT_EQ(collect[2], static_cast<IFeature*>(m_pPad));
  const POINT ptLine = Pixel(POINT{17000, 5000});
  const POINT ptPad = Pixel(POINT{20000, 20000});
  EXPECT_EQ(Raw(canvas.At(ptLine.x, ptLine.y)), 1u);
  EXPECT_EQ(Raw(canvas.At(ptPad.x, ptPad.y)), 2u);
  // Exactly the pixels the engine covers changed, and only to the two numbers.
  EXPECT_EQ(canvas.Mask({{kBackground, '.'}, {0x010000, '#'}, {0x020000, '#'}}), PlainMask());
}

TEST_F(IndexPainterTest, ModesBitCountsAndPixels) {
  // Colour mode 1: the item data is the number; -1 paints nothing.
  m_pLine->SetItemData(-1);
  m_pPad->SetItemData(0x123456);
  // The selected state must not alter the painted number, nor may painting clear it, which is
  // checked after the draw.
  m_pPad->SetSelected(TRUE);
  CPtrArray features;
  features.Add(m_pLine);
  features.Add(m_pPad);
  m_pPainter->SetColorMode(1);
  CDrawCanvas canvas(kWidth, kHeight);
  canvas.Fill(kBackground);
  m_pPainter->DrawFeatures(canvas.DC(), m_pZoom, &features, m_pLayer->GetDCodeManager());
  const POINT ptLine = Pixel(POINT{17000, 5000});
  const POINT ptPad = Pixel(POINT{20000, 20000});
  EXPECT_EQ(canvas.At(ptLine.x, ptLine.y), kBackground);
  EXPECT_EQ(Raw(canvas.At(ptPad.x, ptPad.y)), 0x123456u);
  EXPECT_TRUE(m_pPad->IsSelected());

  // Bit count 8: every painted feature has colour 1.
  m_pPainter->SetColorMode(0);
  m_pPainter->SetBitCount(8);
  // Cleared to 0 and not to the background colour, so that the set of colours found can be exactly
  // 0 and 1.
  canvas.Fill(0);
  m_pPainter->DrawFeatures(canvas.DC(), m_pZoom, &features, m_pLayer->GetDCodeManager());
  std::set<COLORREF> colours;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) colours.insert(canvas.At(x, y));
  }
  // The line counts as painted again: its item data of -1 matters in colour mode 1 only.
  EXPECT_EQ(colours, (std::set<COLORREF>{0, 1}));

  // Pads as pixels: one pixel at the centre, numbered after the strokes.
  m_pPainter->SetBitCount(32);
  canvas.Fill(kBackground);
  m_pPainter->DrawLayer(canvas.DC(), m_pZoom, m_pLayer, TRUE, 0, nullptr, TRUE, FALSE, TRUE);
  // The line takes no number in this call, so the pad moves up from 2 to 1.
  EXPECT_EQ(Raw(canvas.At(ptPad.x, ptPad.y)), 1u);
  // One pixel in the whole canvas has the number; the full disc of the pad would give many more.
  EXPECT_EQ(canvas.Count(0x010000, RECT{0, 0, kWidth, kHeight}), 1);
}

TEST_F(IndexPainterTest, EveryFeatureListIsNumberedFromOne) {
  CPtrArray collected;
  CDrawCanvas canvas(kWidth, kHeight);
  // A draw without numbering comes first, to show that it leaves nothing behind that would shift
  // the numbers below.
  m_pPainter->DrawLayer(canvas.DC(), m_pZoom, m_pLayer, FALSE, 7, &collected, TRUE, TRUE, FALSE);
  CPtrArray features;
  features.Add(m_pPad);
  const POINT ptPad = Pixel(POINT{20000, 20000});
  // The second run would read 2 if the counter went on from the first. Clearing the canvas between
  // them keeps the first run's pixel from passing for the second's.
  for (int nRun = 0; nRun < 2; ++nRun) {
    canvas.Fill(0);
    m_pPainter->DrawFeatures(canvas.DC(), m_pZoom, &features, m_pLayer->GetDCodeManager());
    EXPECT_EQ(Raw(canvas.At(ptPad.x, ptPad.y)), 1u) << nRun;
  }
  // An indexed draw of this layer lists three entries. Without numbering, neither the line nor the
  // pad is added, and the later DrawFeatures calls do not touch this array.
  EXPECT_EQ(collected.GetSize(), 1);
}

TEST_F(IndexPainterTest, LogicLayersInFixedColours) {
  ILogicLayer* pNegative = m_pLayer->AddLogicLayer();
  pNegative->SetPolarity(0);
  pNegative->AddPad()->SetCenterAndDCode(POINT{5000, 25000}, m_pPad->GetDCode());
  CDrawCanvas canvas(kWidth, kHeight);
  canvas.Fill(kBackground);
  // With the fourth argument FALSE, the next one is the colour for logic layers of polarity 0, and
  // the other layer is painted in 0. The colour is given as the stored pixel value: it reads back
  // through Raw() as 0x000102, not with its bytes reversed.
  m_pPainter->DrawLayer(canvas.DC(), m_pZoom, m_pLayer, FALSE, 0x000102, nullptr, TRUE, TRUE, FALSE);
  const POINT ptPad = Pixel(POINT{20000, 20000});
  const POINT ptClear = Pixel(POINT{5000, 25000});
  EXPECT_EQ(Raw(canvas.At(ptPad.x, ptPad.y)), 0u);
  EXPECT_EQ(Raw(canvas.At(ptClear.x, ptClear.y)), 0x000102u);
}

TEST(ObjExtraInfoTest, ReadOnlyTextRows) {
  IObjExtraInfo* pInfo = GetICreateGraphicObj()->CreateObjExtraInfo();
  PROP_GROUP group;
  pInfo->GetPropGroupInfo(0, &group);
  // Read before anything is set, so this shows the default caption and an empty group.
  EXPECT_EQ(group.sCaption, "Other information");
  EXPECT_EQ(group.nRowCount, 0);
  pInfo->SetCaption("Query");
  pInfo->AddInfo("Area", "Area of the surface", "12.5");
  pInfo->GetPropGroupInfo(0, &group);
  EXPECT_EQ(group.sCaption, "Query");
  EXPECT_EQ(group.nRowCount, 1);
  PROP_ROW row;
  pInfo->GetPropRow(0, 0, &row);
  // The row's key is the second argument of AddInfo, the description, and not the short name given
  // first.
  EXPECT_EQ(row.sKey, "Area of the surface");
  EXPECT_EQ(row.sValue, "12.5");
  EXPECT_EQ(row.nFlags, PROP_FLAG_READONLY);
  PROP_ROW untouched;
  // Only row 0 exists. Asking for row 1 must leave the caller's structure as it was, which shows
  // in nKind still being -1.
  pInfo->GetPropRow(0, 1, &untouched);
  EXPECT_EQ(untouched.nKind, -1);
  // Matches the read-only flag: an attempt to set a value is refused through the return value.
  EXPECT_FALSE(pInfo->SetPropValue(0, 0, row));
  pInfo->Release();
}

}  // namespace
