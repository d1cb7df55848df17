// The net selection, net browsing and query tools driven through the board view.
#include "ToolFixture.h"

#include <DialogScript.h>

#include <IPropertyGrid.h>
#include <IPropertyObjView.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IPropertyObj.h>
#include <strakel/FunctionE_Query.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_SelectNet.h>
#include <testing/PromptScript.h>

#include <type_traits>
#include <vector>

#include "res/StrakelResource.h"

namespace {

using sktest::ToolTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

static_assert(!std::is_copy_constructible_v<CFunctionE_Query> && !std::is_copy_assignable_v<CFunctionE_Query>);
static_assert(!std::is_copy_constructible_v<CFunctionE_SelectNet> && !std::is_copy_assignable_v<CFunctionE_SelectNet>);
static_assert(!std::is_copy_constructible_v<CFunctionE_SelectNetBrowse> &&
              !std::is_copy_assignable_v<CFunctionE_SelectNetBrowse>);

// The property pane: what it was last asked to show.
class CPropertyGridStub : public IPropertyGrid {
public:
  void SetFocusObject(IPropertyObj* pObject, IPropertyObjView* pView, IPropertyObj* pExtra) override {
    m_pObject = pObject;
    m_bView = pView != nullptr;
    if (pView != nullptr) pView->Release();
    if (pExtra != nullptr) pExtra->Release();
    ++m_nCalls;
  }
  IPropertyObj* m_pObject = nullptr;
  bool m_bView = false;
  int m_nCalls = 0;
};

// One layer: pads of D-code 10 on net 12 at (100000, 100000) and (300000, 100000), a line of
// D-code 10 on net 12, a line on net 7, and a stacked pair at (200000, 200000): a pad of net 7
// under a pad of net 12.
class NetQueryToolTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.SetPropertyGrid(&m_grid);
    m_manager.GetGraphicData()->SetNetCount(20);
    IDraw* pDraw = m_pView->GetDraw();
    pDraw->SetBrowseNet(0);
    pDraw->SetBrowseNetMode(0);
    pDraw->SetShowBrowseBk(FALSE);
    pDraw->SetSingleKeySelect(FALSE);
    m_layer = AddGraphicLayer(20000, TRUE);
    // Nets are selected on copper layers only.
    m_layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
    m_pPad12 = Pad(100000, 100000, 12);
    m_pFarPad12 = Pad(300000, 100000, 12);
    m_pLine12 = Line(POINT{100000, 130000}, POINT{100000, 250000}, 12);
    m_pLine7 = Line(POINT{250000, 250000}, POINT{350000, 250000}, 7);
    m_pLower = Pad(200000, 200000, 7);
    m_pUpper = Pad(200000, 200000, 12);
  }
  void TearDown() override {
    m_manager.SetPropertyGrid(nullptr);
    ToolTest::TearDown();
  }
  IPad* Pad(LONG x, LONG y, int nNet) {
    IPad* pPad = AddPad(m_layer, x, y);
    pPad->SetNet(nNet);
    return pPad;
  }
  ILine* Line(POINT a, POINT b, int nNet) {
    ILine* pLine = m_layer.pLogic->AddLine();
    pLine->Set(a, b, 10);
    pLine->SetNet(nNet);
    return pLine;
  }
  static bool Selected(IFeature* p) { return p->IsSelected() != 0; }
  IFeature* Focus() { return m_pView->GetFocusFeature(nullptr); }

  CPropertyGridStub m_grid;
  Layer m_layer{};
  IPad *m_pPad12 = nullptr, *m_pFarPad12 = nullptr, *m_pLower = nullptr, *m_pUpper = nullptr;
  ILine *m_pLine12 = nullptr, *m_pLine7 = nullptr;
};

TEST_F(NetQueryToolTest, SelectNetTakesTheTracksOfTheClickedNetButNoPads) {
  m_pMouse->Command(AddTool(new CFunctionE_SelectNet));
  MoveToBoard(300000, 100000).LeftClick();
  EXPECT_TRUE(Selected(m_pLine12));
  EXPECT_FALSE(Selected(m_pLine7));
  for (IFeature* pPad :
       {static_cast<IFeature*>(m_pPad12), static_cast<IFeature*>(m_pFarPad12), static_cast<IFeature*>(m_pUpper)})
    EXPECT_FALSE(Selected(pPad));
  // The engine's editable flags come back as they were.
  EXPECT_TRUE(m_pView->GetDraw()->GetPadEditable());
  // Empty board selects nothing more.
  MoveToBoard(380000, 20000).LeftClick();
  EXPECT_TRUE(Selected(m_pLine12));
  EXPECT_FALSE(Selected(m_pLine7));
}

TEST_F(NetQueryToolTest, BrowseToolBrowsesTheClickedNetOverTheBackground) {
  auto* pTool = new CFunctionE_SelectNetBrowse;
  m_pMouse->Command(AddTool(pTool));
  IDraw* pDraw = m_pView->GetDraw();
  // Empty board leaves the mode alone.
  MoveToBoard(380000, 20000).LeftClick();
  EXPECT_EQ(pDraw->GetBrowseNetMode(), 0);

  MoveToBoard(300000, 250000).LeftClick();
  EXPECT_EQ(pDraw->GetBrowseNetMode(), 1);
  EXPECT_EQ(pDraw->GetBrowseNet(), 7);
  EXPECT_TRUE(pDraw->GetShowBrowseBk());
  EXPECT_STREQ(m_pView->m_sStatus, "Current net: 7");

  // A feature of net 12 is only background now, and is still hit.
  MoveToBoard(300000, 100000).LeftClick();
  EXPECT_EQ(pDraw->GetBrowseNet(), 12);
  // Clicking the browsed net again changes nothing.
  m_pView->m_sStatus = "untouched";
  MoveToBoard(300000, 100000).LeftClick();
  EXPECT_STREQ(m_pView->m_sStatus, "untouched");
  EXPECT_EQ(pDraw->GetBrowseNetMode(), 1);
}

TEST_F(NetQueryToolTest, QueryCyclesThroughStackedObjects) {
  m_pMouse->Command(AddTool(new CFunctionE_Query));
  std::vector<IFeature*> focused;
  for (int i = 0; i < 3; ++i) {
    MoveToBoard(200000, 200000).LeftClick();
    focused.push_back(Focus());
  }
  EXPECT_EQ(focused, (std::vector<IFeature*>{m_pUpper, m_pLower, m_pUpper}));
  EXPECT_EQ(m_grid.m_pObject, static_cast<IPropertyObj*>(m_pUpper));
  EXPECT_TRUE(m_grid.m_bView);
  // The focus object is never left hidden by the query.
  EXPECT_FALSE(m_pUpper->IsDeleted());
  EXPECT_FALSE(m_pLower->IsDeleted());

  // A lone object stays focused.
  MoveToBoard(300000, 100000).LeftClick().LeftClick();
  EXPECT_EQ(Focus(), m_pFarPad12);
  // Empty board empties the pane.
  MoveToBoard(380000, 20000).LeftClick();
  EXPECT_EQ(Focus(), nullptr);
  EXPECT_EQ(m_grid.m_pObject, nullptr);
}

TEST_F(NetQueryToolTest, DoubleClickSelectsTheSameApertureUntilTheNextClick) {
  const UINT nQuery = AddTool(new CFunctionE_Query);
  m_pMouse->Command(nQuery);
  MoveToBoard(300000, 100000).DoubleClick();
  // Every D-code 10 pad of the layer, no D-code 10 line.
  for (IFeature* pPad : {static_cast<IFeature*>(m_pPad12), static_cast<IFeature*>(m_pFarPad12),
                         static_cast<IFeature*>(m_pLower), static_cast<IFeature*>(m_pUpper)})
    EXPECT_TRUE(Selected(pPad));
  EXPECT_FALSE(Selected(m_pLine12));
  EXPECT_TRUE(m_pView->GetDraw()->GetLineEditable());
  MoveToBoard(300000, 100000).LeftClick();
  EXPECT_FALSE(Selected(m_pPad12));

  // Leaving the tool clears both the selection and the focus.
  MoveToBoard(300000, 100000).DoubleClick();
  EXPECT_TRUE(Selected(m_pPad12));
  m_pMouse->Command(AddTool(new CFunctionE_SelectNet));
  EXPECT_FALSE(Selected(m_pPad12));
  EXPECT_EQ(Focus(), nullptr);
}

TEST_F(NetQueryToolTest, DeletedFocusObjectIsDroppedBeforeTheQuery) {
  m_pMouse->Command(AddTool(new CFunctionE_Query));
  MoveToBoard(300000, 100000).LeftClick();
  ASSERT_EQ(Focus(), m_pFarPad12);
  m_pFarPad12->SetDeleted(TRUE);
  MoveToBoard(100000, 100000).LeftClick();
  EXPECT_EQ(Focus(), m_pPad12);
  EXPECT_TRUE(m_pFarPad12->IsDeleted());
}

TEST_F(NetQueryToolTest, ToolsShowTheirOwnCursors) {
  CFunctionE_Query query;
  CFunctionE_SelectNet selectNet;
  CFunctionE_SelectNetBrowse browse;
  EXPECT_NE(query.GetHcursor(), nullptr);
  EXPECT_NE(selectNet.GetHcursor(), nullptr);
  EXPECT_EQ(browse.GetHcursor(), selectNet.GetHcursor());
  EXPECT_NE(query.GetHcursor(), selectNet.GetHcursor());
}

TEST_F(NetQueryToolTest, DoubleClickOnTextEditsItInTheDisplayUnit) {
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
  m_manager.GetGraphicData()->GetVectorFont()->Load();
  m_manager.GetUnitInfo()->SetUnit(UNIT_INCH);
  IText* pText = m_layer.pLogic->AddText();
  const POINT at = {50000, 250000};
  pText->Set("REF", &at, 5000, 500, 0, 0, 0, 0, 0);
  CFunctionE_Query query;
  // Not a text: the base leaves the double click to the query.
  m_pView->SetFocusFeature(m_pPad12, m_layer.pLayer, TRUE);
  EXPECT_FALSE(query.OnFeatureDbClk(&m_manager, nullptr, CPoint(0, 0)));

  m_pView->SetFocusFeature(pText, m_layer.pLayer, TRUE);
  CString sShown;
  Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_TEXT_HEIGHT);
                           d.Type(IDC_TEXT_HEIGHT, "0.1");
                           d.Press(IDOK);
                         }));
  EXPECT_TRUE(query.OnFeatureDbClk(&m_manager, nullptr, CPoint(0, 0)));
  EXPECT_EQ(std::stod(sShown.GetString()), 0.05);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  EXPECT_EQ(attr.nHeight, 10000);
  EXPECT_EQ(attr.nWeight, 500);
  EXPECT_STREQ(attr.sText, "REF");
  // Cancel changes nothing and still counts as handled.
  Prompts().ExpectDialog(IDD_TEXT_OPTION, IDCANCEL);
  EXPECT_TRUE(query.OnFeatureDbClk(&m_manager, nullptr, CPoint(0, 0)));
  pText->GetAttr(&attr);
  EXPECT_EQ(attr.nHeight, 10000);
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
}

}  // namespace
