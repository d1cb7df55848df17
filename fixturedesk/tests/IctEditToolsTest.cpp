// The ICT copy, delete and contraposition tools' own work on a board without a view: a shifted
// graphic layer carries each map point once, test parts turn and move foot by foot and copy
// onto test layers renamed, components become test parts, and a deletion record with a
// component refreshes the part pane both ways.
#include <IPartWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <stagehand/SystemManager.h>

#include <gtest/gtest.h>

#include "edit/IctEditTools.h"
#include "PartPaneCounter.h"

using icttest::CPartPaneCounter;

namespace {

// Calls single steps of the ICT editing tools on the graphic data of a CSystemManager and reads
// the changed objects back. The fixture's helpers build graphic layers and map points, while
// parts, pins and undo records are made inside the tests. Each test gets a manager of its own, and
// it releases its tools and undo records before that manager goes away.
POINT PositionOf(IMapPt* pPt) {
  POINT pt;
  pPt->GetPosition(&pt);
  return pt;
}

class IctEditToolsTest : public ::testing::Test {
protected:
  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  IIctPhysicLayer* AddGraphic() {
    auto* pLayer = static_cast<IIctPhysicLayer*>(List()->CreateLayer(LAYER_KIND_GRAPHIC));
    // The 10 is the D-code that the component test hands to SetCenterAndDCode, so the two numbers
    // have to change together.
    pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  IMapPt* AddMapPt(IMapManager* pMap, POINT pt) {
    IMapPt* pPt = m_manager.GetCreateGraphicObj()->CreateMapPt();
    pPt->SetPosition(pt);
    pMap->AddMapPt(pPt);
    return pPt;
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
};

// The offset is (300, -100), so x 1000 becomes 1300 and y 2000 becomes 1900; a point shifted twice
// would end at 1600 and 1800.
TEST_F(IctEditToolsTest, ShiftedGraphicLayerCarriesEveryMapPointOnce) {
  IIctPhysicLayer* pLayer = AddGraphic();
  IMapManager* pMap = pLayer->GetMapManager();
  ASSERT_NE(nullptr, pMap);
  IMapPt* pLive = AddMapPt(pMap, POINT{1000, 2000});
  const RECT tip = {1500, 2500, 1900, 2700};
  pLive->SetTipRect(&tip);
  IMapPt* pDeleted = AddMapPt(pMap, POINT{5000, 5000});
  pDeleted->SetTipRect(&tip);
  // A deleted point has to move like a live one, its tip rectangle included: top 2500 becomes
  // 2400.
  pDeleted->SetDeleted(TRUE);
  auto* pTool = new CFunctionE_IctLayerContraposition;
  CPoint offset(300, -100);
  pTool->MoveLayer(&m_manager, pLayer, offset);
  EXPECT_EQ(1300, PositionOf(pLive).x);
  EXPECT_EQ(1900, PositionOf(pLive).y);
  EXPECT_EQ(5300, PositionOf(pDeleted).x);
  RECT moved;
  pLive->GetTipRect(&moved);
  EXPECT_EQ(1800, moved.left);
  pDeleted->GetTipRect(&moved);
  EXPECT_EQ(2400, moved.top);
  pTool->Release();
}

TEST_F(IctEditToolsTest, TestPartTurnsFootByFootAndCopiesRenamed) {
  auto* pTest = static_cast<ITestLayer*>(List()->CreateLayer(LAYER_KIND_TEST));
  ITestPart* pPart = pTest->CreateTestPart();
  pPart->SetNameAndAngle("TP1", 0);
  pPart->CreateFoot()->SetCenter(POINT{1000, 0});
  auto* pTool = new CFunctionE_IctCopyFeature;
  IGraphicEdit* pEdit = m_manager.GetCreateGraphicObj()->CreateGraphicEdit();
  struct Case {
    int nAngle, bX, bY, nTurned;
  };
  for (const Case& c : {Case{90, 1, 1, 270}, Case{0, 1, 0, 0}, Case{90, 0, 0, 90}}) {
    // DoOffset_Feature changes the part in place, so angle and foot go back to their start before
    // each case; otherwise the turns would add up.
    pPart->SetAngle(0);
    pPart->GetFoot(0)->SetCenter(POINT{1000, 0});
    CFunctionE_OffsetFeature::OFFSET_PARA para = {10, 20, c.nAngle, c.bX, c.bY, 0, 0};
    pTool->DoOffset_Feature(pPart, pTest, para, pEdit);
    EXPECT_EQ(c.nTurned, pPart->GetAngle()) << c.nAngle << c.bX << c.bY;
  }
  POINT foot;
  pPart->GetFoot(0)->GetCenter(&foot);
  // This is the foot left by the last case: (1000, 0) turned by 90 is (0, 1000), and the offset
  // (10, 20) makes it (10, 1020).
  EXPECT_EQ(10, foot.x);
  EXPECT_EQ(1020, foot.y);
  IFeature* pCopy = pPart->Clone();
  // The layer already holds a TP1, so the clone has to take another name on its way in.
  ASSERT_EQ(1, pTool->DoOffset_AddToLayer(pCopy, pTest));
  CString sName;
  static_cast<ITestPart*>(pCopy)->GetName(&sName);
  EXPECT_EQ("TP1_2", std::string(sName.GetString()));
  pEdit->Release();
  pTool->Release();
}

TEST_F(IctEditToolsTest, ComponentBecomesATestPartWithAFootPerPin) {
  IIctPhysicLayer* pLayer = AddGraphic();
  ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
  IPart* pComponent = m_manager.GetCreateGraphicObj()->CreatePart();
  pComponent->SetName("U1");
  for (int i = 0; i < 3; ++i) {
    IPad* pPin = pLogic->AddPad();
    pPin->SetCenterAndDCode(POINT{1000 * i, 500}, 10);
    pComponent->AddPin(pPin, i + 1, pLayer);
  }
  auto* pTest = static_cast<ITestLayer*>(List()->CreateLayer(LAYER_KIND_TEST));
  // The two arrays run in parallel: the layer at an index belongs to the feature at the same
  // index.
  CPtrArray features;
  CPtrArray layers;
  features.Add(pComponent);
  layers.Add(pLayer);
  auto* pTool = new CFunctionE_IctCopyFeature;
  auto* pUndo = new CUndoAddOrDeleteFeature(true);
  pTool->CopyFeatureToTestLayer(pTest, features, layers, pUndo);
  ASSERT_EQ(1, pTest->GetTestPartCount());
  ITestPart* pMade = pTest->GetTestPart(0);
  ASSERT_EQ(3, pMade->GetFootCount());
  POINT pt;
  pMade->GetFoot(2)->GetCenter(&pt);
  // Pin i sits at x = 1000 * i with number i + 1, so foot 2 is at 2000 and carries number 3.
  EXPECT_EQ(2000, pt.x);
  EXPECT_EQ(3, pMade->GetFoot(2)->GetFootNo());
  EXPECT_EQ(1, pUndo->GetFeatureCount());
  pUndo->Release();
  pTool->Release();
  pComponent->Release();
}

TEST_F(IctEditToolsTest, DeletionRecordWithAComponentRefreshesThePartPane) {
  CPartPaneCounter pane;
  m_manager.SetPartWnd(&pane);
  IPart* pComponent = m_manager.GetCreateGraphicObj()->CreatePart();
  auto* pTool = new CFunctionE_IctDeleteFeature;
  CUndoAddOrDeleteFeature* pUndo = pTool->CreateUndo();
  pUndo->PushFeature(pComponent);
  pUndo->Undo(&m_manager);
  pUndo->Redo(&m_manager);
  // One update comes from Undo and one from Redo; the record without a component below must leave
  // the count at 2.
  EXPECT_EQ(2, pane.m_nUpdates);
  CUndoAddOrDeleteFeature* pPlain = pTool->CreateUndo();
  pPlain->Undo(&m_manager);
  EXPECT_EQ(2, pane.m_nUpdates);
  pPlain->Release();
  pUndo->Release();
  pTool->Release();
  pComponent->Release();
  // The pane lives on this test's stack while the manager belongs to the fixture and outlives it,
  // so the pointer has to be cleared before the test returns.
  m_manager.SetPartWnd(nullptr);
}

}  // namespace
