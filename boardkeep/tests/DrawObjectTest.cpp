// Drawing single objects by their family and type: each object drawn through the dispatchers
// gives the very picture of the operation that its family, type and layer call for.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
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
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

// Checks that the general entry points of IDraw draw an object just as a direct call of the
// fitting operation would. The fixture puts one object of each family on one board, all on or
// round the same point, and keeps a map point apart from it. Picture runs a drawing callback on a
// fresh black canvas and returns the pixels as text, so two ways of drawing compare as two
// strings. One test goes through DrawObject, which is given a layer, the other through
// DrawFeature, which is given a D-code manager.
constexpr COLORREF COLOR = 0x0000FF;
// The middle of the 40 x 30 canvas: at 1000 units a pixel it falls 20 pixels across and 15 up.
constexpr POINT AT = {20000, 15000};
// A square 20 pixels wide centred on AT, shared by the mill polygon and the panel outline. Its
// four corners are listed without repeating the first.
const POINT SQUARE[] = {{10000, 5000}, {30000, 5000}, {30000, 25000}, {10000, 25000}};

class DrawObjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    ILayerList* pList = m_pRoot->GetLayerList();
    m_pTop = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, COLOR, COLOR);
    m_pPad = CDrawBoard::AddPad(m_pTop, AT);

    m_pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
    DRL_TOOL tool;
    tool.nSize = 8000;
    m_pDrill->SetTool(1, tool);
    m_pHole = m_pDrill->AddDrlHole();
    // The second argument names the tool set under number 1 above; its 8000 units make a hole 8
    // pixels wide.
    m_pHole->Set(AT, 1);

    m_pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    MILL_TOOL millTool;
    millTool.nSize = 2000;
    const int nTool = m_pMill->AddTool(millTool);
    m_pPoly = m_pMill->AddMillPoly();
    m_pPoly->SetOutline(SQUARE, 4, nTool, 0);

    m_pTest = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
    // The code 10 given here must match the one the test pad is set to below, as the pad finds its
    // aperture by that number.
    m_pTest->GetDCodeManager()->AddCircle(6000, 10, 0);
    m_pTestPad = GetICreateGraphicObj()->CreateTestPad();
    m_pTestPad->SetCenter(AT);
    m_pTestPad->SetDCode(10);
    m_pTest->AddTestObject(m_pTestPad);

    m_pPanels = static_cast<IPanelLayer*>(pList->CreateLayer(LAYER_KIND_PANEL));
    ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
    pOutline->SetOutline(SQUARE, 4, 0);
    m_pPanel = GetICreateGraphicObj()->CreatePanel();
    const POINT origin = {0, 0};
    m_pPanel->Create("P", &origin, 0, pOutline);
    m_pPanels->AddPanel(m_pPanel);

    PROBE_TYPE_ENTRY entry;
    entry.sName = "G";
    entry.crColor = 0x20C0F0;
    entry.nSize = 10000;
    entry.nTypeNo = 1;
    // The probe created below uses the same kind and index, and so takes its size and colour from
    // this record.
    m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &entry);
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(m_pTop));
    ASSERT_NE(pSide, nullptr);
    m_pProbe = pSide->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, AT);

    int nIndex = -1;
    m_pPart = m_pRoot->GetPartManager()->CreatePart(&nIndex);
    // A real pin on the top layer keeps the empty picture expected of a component from being that
    // of an empty part.
    m_pPart->AddPin(m_pPad, 1, m_pTop);
    m_pPart->CalcRects();
    m_pMapPt = GetICreateGraphicObj()->CreateMapPt();
    m_pMapPt->SetPosition(AT);
    m_pMapPt->SetSymbolSize(8000);
  }
  void TearDown() override {
    // The map point was never added to the board, so it needs a release of its own.
    m_pMapPt->Release();
    m_pRoot->Release();
    m_pDraw->Release();
  }

  // Each call makes its own canvas and zoom, so nothing drawn by one callback can show in the
  // picture of another.
  std::string Picture(const std::function<void(CDC*, IZoom*)>& draw) {
    CDrawCanvas canvas(40, 30);
    IZoom* pZoom = MakeZoom(40, 30);
    canvas.DC()->SetBkColor(0);
    draw(canvas.DC(), pZoom);
    pZoom->Release();
    return canvas.Mask({{0, '.'}});
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IPhysicLayer* m_pTop = nullptr;
  IPad* m_pPad = nullptr;
  IDrlLayer* m_pDrill = nullptr;
  IDrlHole* m_pHole = nullptr;
  IMillLayer* m_pMill = nullptr;
  IMillPoly* m_pPoly = nullptr;
  ITestLayer* m_pTest = nullptr;
  ITestPad* m_pTestPad = nullptr;
  IPanelLayer* m_pPanels = nullptr;
  IPanel* m_pPanel = nullptr;
  IProbe* m_pProbe = nullptr;
  IPart* m_pPart = nullptr;
  IMapPt* m_pMapPt = nullptr;
};

}  // namespace

TEST_F(DrawObjectTest, ObjectsGoToTheOperationOfTheirFamilyAndType) {
  IDraw* d = m_pDraw;
  const std::string sEmpty = Picture([](CDC*, IZoom*) {});
  struct Case {
    const char* pszName;
    IFeature* pObject;
    ILayer* pLayer;
    std::function<void(CDC*, IZoom*)> expected;
    bool bDraws;  // the expected operation draws something here
  };
  // The layer decides as well as the object: a pad handed over with a drill layer must look like
  // DrawPad without a D-code manager, not like a pad drawn with the top layer's apertures. The
  // probe row passes no colour to its expected operation, though DrawObject is given one.
  const Case cases[] = {
      {"pad on its layer", m_pPad, m_pTop,
       [&](CDC* p, IZoom* z) { d->DrawPad(p, z, m_pPad, m_pTop->GetDCodeManager(), COLOR); },
       true},
      {"pad on another kind", m_pPad, m_pDrill,
       [&](CDC* p, IZoom* z) { d->DrawPad(p, z, m_pPad, nullptr, COLOR); }, false},
      {"hole on its layer", m_pHole, m_pDrill,
       [&](CDC* p, IZoom* z) { d->DrawDrlHole(p, z, m_pHole, m_pDrill, COLOR); }, true},
      {"mill polygon on its layer", m_pPoly, m_pMill,
       [&](CDC* p, IZoom* z) { d->DrawMillFeature(p, z, m_pPoly, m_pMill, COLOR); }, true},
      {"mill polygon on another kind", m_pPoly, m_pTop,
       [&](CDC* p, IZoom* z) { d->DrawMillFeature(p, z, m_pPoly, nullptr, COLOR); }, false},
      {"test pad on a test layer", m_pTestPad, m_pTest,
       [&](CDC* p, IZoom* z) {
         d->DrawTestPad(p, z, m_pTestPad, m_pTest->GetDCodeManager(), COLOR);
       },
       true},
      {"test pad on another kind", m_pTestPad, m_pTop,
       [&](CDC* p, IZoom* z) { d->DrawTestPad(p, z, m_pTestPad, nullptr, COLOR); }, false},
      {"panel on its layer", m_pPanel, m_pPanels,
       [&](CDC* p, IZoom* z) { d->DrawPanel(p, z, m_pPanel, m_pPanels, COLOR); }, true},
      {"probe", m_pProbe, m_pTop, [&](CDC* p, IZoom* z) { d->DrawProbe(p, z, m_pProbe); }, true},
      {"component", m_pPart, m_pTop, [](CDC*, IZoom*) {}, false},
  };
  for (const Case& c : cases) {
    const std::string sExpected = Picture(c.expected);
    EXPECT_EQ(Picture([&](CDC* p, IZoom* z) { d->DrawObject(p, z, c.pObject, c.pLayer, COLOR); }),
              sExpected)
        << c.pszName;
    // Two empty pictures are equal too, so the rows meant to draw must also differ from the blank
    // canvas.
    if (c.bDraws) {
      EXPECT_NE(sExpected, sEmpty) << c.pszName;
    }
  }
}

TEST_F(DrawObjectTest, FeatureDispatchLeavesComponentsAndMapPointsAndDrawsProbes) {
  IDraw* d = m_pDraw;
  IDCodeManager* pDCodes = m_pTop->GetDCodeManager();
  const std::string sEmpty = Picture([](CDC*, IZoom*) {});
  const std::string sProbe = Picture([&](CDC* p, IZoom* z) { d->DrawProbe(p, z, m_pProbe); });
  // If the probe drew nothing, the comparison after this would pass without proving anything.
  ASSERT_NE(sProbe, sEmpty);
  EXPECT_EQ(Picture([&](CDC* p, IZoom* z) { d->DrawFeature(p, z, m_pProbe, pDCodes, COLOR); }),
            sProbe);
  EXPECT_EQ(Picture([&](CDC* p, IZoom* z) { d->DrawFeature(p, z, m_pPart, pDCodes, COLOR); }),
            sEmpty);
  // The map point has a position in view and a symbol of 8000 units, so a blank picture here comes
  // from the dispatch.
  EXPECT_EQ(Picture([&](CDC* p, IZoom* z) { d->DrawFeature(p, z, m_pMapPt, pDCodes, COLOR); }),
            sEmpty);
  // The pad is the counter-check: the same call with the same arguments does draw when the object
  // is a plain feature.
  EXPECT_NE(Picture([&](CDC* p, IZoom* z) { d->DrawFeature(p, z, m_pPad, pDCodes, COLOR); }),
            sEmpty);
}
