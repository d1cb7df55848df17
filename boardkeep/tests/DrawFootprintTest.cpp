// A package's footprint as the component commands draw it: pins in the pad colour with their
// labels, the outline in a 2-pixel pen, nothing when the package lies outside the view.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvUnknown.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;

namespace {

constexpr COLORREF PAD = 0x0000FF;
constexpr COLORREF OUTLINE = 0xFF0000;
constexpr COLORREF TEXT = 0xFFFFFF;

// A package whose pins and outline the test sets: the engine reads only these.
class CFootprint : public IQvUnknownImpl<IPackage> {
public:
  struct PIN {
    IPad* pPad;
    int nValue;
    CString sName;
  };
  CFootprint(IPhysicLayer* pLayer, std::vector<PIN> pins, ISurface* pOutline)
      : m_pLayer(pLayer), m_pins(std::move(pins)), m_pOutline(pOutline) {}
  ~CFootprint() override {
    if (m_pOutline != nullptr) m_pOutline->Release();
  }

  void SetName(const char*) override {}
  CString* GetName(CString* pName) override { return pName; }
  BOOL CreateFromPart(IPart*) override { return FALSE; }
  BOOL Serialize(CArchive&) override { return FALSE; }
  int GetPinCount() override { return static_cast<int>(m_pins.size()); }
  IFeature* GetPin(int nPin, int* pValue) override {
    if (pValue != nullptr) *pValue = m_pins[nPin].nValue;
    return m_pins[nPin].pPad;
  }
  CString* GetPinName(CString* pName, int nPin) override {
    *pName = m_pins[nPin].sName;
    return pName;
  }
  IPhysicLayer* GetPinLayer(int) override { return m_pLayer; }
  ISurface* GetOutline() override { return m_pOutline; }
  RECT* CalcRect(RECT* pRect) override {
    *pRect = {-20000, -10000, 20000, 10000};
    return pRect;
  }
  void CopyFrom(IPackage*) override {}
  void SetKind(int) override {}
  int GetKind() override { return 0; }
  void SetMillInflate(int) override {}
  int GetMillInflate() override { return 0; }
  void SetHeight(int) override {}
  int GetHeight() override { return 0; }
  BOOL IsSamePackage(IPackage*) override { return FALSE; }
  void SetOrigin(const POINT&) override {}
  POINT* GetOrigin(POINT* pPt) override { return pPt; }

private:
  IPhysicLayer* m_pLayer;
  std::vector<PIN> m_pins;
  ISurface* m_pOutline;
};

class DrawFootprintTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetLineWidthStyle(0);
    m_pLayer = static_cast<IPhysicLayer*>(GetICreateGraphicObj()->CreatePhysicLayer());
    m_pLayer->AddLogicLayer()->SetPolarity(1);
  }
  void TearDown() override {
    if (m_pPackage != nullptr) m_pPackage->Release();
    m_pLayer->Release();
    m_pDraw->Release();
  }

  /// A package of square pins of a size at the x offsets, with their names, and a rectangular
  /// outline of the half sizes round the origin (none when 0).
  void MakePackage(LONG nPadSize, std::initializer_list<std::pair<LONG, const char*>> pins,
                   LONG nHalfWidth, LONG nHalfHeight) {
    m_pLayer->GetDCodeManager()->AddRect(nPadSize, nPadSize, 0.0f, 10, 0);
    std::vector<CFootprint::PIN> list;
    int nValue = 1;
    for (const auto& [dx, pszName] : pins) {
      IPad* pPad = m_pLayer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({dx, 0}, 10);
      list.push_back({pPad, nValue++, pszName});
    }
    ISurface* pOutline = nullptr;
    if (nHalfWidth > 0) {
      pOutline = GetICreateGraphicObj()->CreateSurface();
      const POINT corners[] = {{-nHalfWidth, -nHalfHeight}, {nHalfWidth, -nHalfHeight},
                               {nHalfWidth, nHalfHeight}, {-nHalfWidth, nHalfHeight}};
      pOutline->SetOutline(corners, 4, 0);
    }
    if (m_pPackage != nullptr) m_pPackage->Release();
    m_pPackage = new CFootprint(m_pLayer, std::move(list), pOutline);
  }

  /// Draws the footprint with the package origin at the canvas centre, 1000 units a pixel.
  void Draw(CDrawCanvas& canvas, int nWidth, int nHeight, POINT center = {0, 0}) {
    IZoom* pZoom = CreateZoom();
    SIZE size = {nWidth, nHeight};
    pZoom->SetClientSize(&size);
    pZoom->SetZoom(&center, 0.001);
    m_pDraw->DrawFootprint(canvas.DC(), pZoom, m_pPackage, PAD, OUTLINE, TEXT);
    pZoom->Release();
  }

  IDraw* m_pDraw = nullptr;
  IPhysicLayer* m_pLayer = nullptr;
  IPackage* m_pPackage = nullptr;
};

}  // namespace

TEST_F(DrawFootprintTest, PinsFilledAndOutlineInATwoPixelPen) {
  // Pins of 4000 units from x = 5 and 15, y = 5 (5 pixels with both edges); the outline from
  // (2, 2) to (22, 12), its pen a pixel to the upper left of each edge and one on it. The
  // labels are drawn in the pad colour here, so that only the shapes show.
  MakePackage(4000, {{-5000, ""}, {5000, ""}}, 10000, 5000);
  CDrawCanvas canvas(24, 14);
  IZoom* pZoom = CreateZoom();
  SIZE size = {24, 14};
  pZoom->SetClientSize(&size);
  POINT center = {0, 0};
  pZoom->SetZoom(&center, 0.001);
  m_pDraw->DrawFootprint(canvas.DC(), pZoom, m_pPackage, PAD, OUTLINE, PAD);
  pZoom->Release();
  EXPECT_EQ(canvas.Mask({{0, '.'}, {PAD, 'p'}, {OUTLINE, 'o'}}),
            "........................\n"
            ".oooooooooooooooooooooo.\n"
            ".oooooooooooooooooooooo.\n"
            ".oo..................oo.\n"
            ".oo..................oo.\n"
            ".oo..ppppp.....ppppp.oo.\n"
            ".oo..ppppp.....ppppp.oo.\n"
            ".oo..ppppp.....ppppp.oo.\n"
            ".oo..ppppp.....ppppp.oo.\n"
            ".oo..ppppp.....ppppp.oo.\n"
            ".oo..................oo.\n"
            ".oooooooooooooooooooooo.\n"
            ".oooooooooooooooooooooo.\n"
            "........................\n");
  // Without an outline only the pins are drawn.
  MakePackage(4000, {{-5000, ""}, {5000, ""}}, 0, 0);
  CDrawCanvas bare(24, 14);
  Draw(bare, 24, 14);
  EXPECT_EQ(bare.Count(OUTLINE, {0, 0, 24, 14}), 0);
  EXPECT_EQ(bare.Count(PAD, {0, 0, 24, 14}) + bare.Count(TEXT, {0, 0, 24, 14}), 50);
}

TEST_F(DrawFootprintTest, PinLabelsAreNumbersWithNamesThatDiffer) {
  // Pins of 16 pixels: the label fits inside its pin. A name equal to the number adds nothing;
  // another name follows in brackets and so shrinks the fitted text.
  const RECT first = {2, 2, 19, 19};
  struct CASE {
    const char* pszName;
    BOOL bSameAsPlain;
  };
  MakePackage(16000, {{-10000, ""}, {10000, ""}}, 0, 0);
  CDrawCanvas plain(40, 20);
  Draw(plain, 40, 20);
  const RECT text = plain.Extent(TEXT);
  ASSERT_GE(text.right, text.left);
  EXPECT_GE(text.left, first.left);
  EXPECT_LE(text.bottom, first.bottom);
  for (const CASE& c : {CASE{"1", TRUE}, CASE{"A", FALSE}}) {
    SCOPED_TRACE(c.pszName);
    MakePackage(16000, {{-10000, c.pszName}, {10000, ""}}, 0, 0);
    CDrawCanvas named(40, 20);
    Draw(named, 40, 20);
    const std::vector<std::pair<COLORREF, char>> legend = {{TEXT, 't'}};
    EXPECT_EQ(named.Mask(legend) == plain.Mask(legend), c.bSameAsPlain);
    const RECT label = named.Extent(TEXT);
    EXPECT_GE(label.left, first.left);
    if (!c.bSameAsPlain) {
      EXPECT_GT(label.right - label.left, text.right - text.left);
    }
  }
}

TEST_F(DrawFootprintTest, LabelOfAPinTurnedOffTheAxesFollowsItsAngle) {
  // A long label in a square pin: upright it is wider than high; in a pin whose aperture is
  // turned by 45 degrees it runs along the diagonal, about as high as wide.
  m_pLayer->GetDCodeManager()->AddRect(30000, 30000, 45.0f, 11, 0);
  MakePackage(30000, {{0, "ABC"}}, 0, 0);
  CDrawCanvas upright(40, 40);
  Draw(upright, 40, 40);
  m_pLayer->GetLogicLayer(0)->GetPad(0)->SetDCode(11);
  CDrawCanvas turned(40, 40);
  Draw(turned, 40, 40);
  const RECT a = upright.Extent(TEXT);
  const RECT b = turned.Extent(TEXT);
  ASSERT_GE(a.right, a.left);
  ASSERT_GE(b.right, b.left);
  EXPECT_GT(a.right - a.left, 3 * (a.bottom - a.top));
  EXPECT_GT(b.bottom - b.top, (b.right - b.left) / 2);
}
