// The edit operations: turning, mirroring and moving pads, lines, arcs, surfaces and graphic
// layers, and copying layer content with its apertures.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class T>
struct Releaser {
  void operator()(T* p) const { p->Release(); }
};
template <class T>
using Ref = std::unique_ptr<T, Releaser<T>>;

ICreateGraphicObj* Factory() { return GetICreateGraphicObj(); }

Ref<IGraphicEdit> Edit() { return Ref<IGraphicEdit>(Factory()->CreateGraphicEdit()); }

const POINT ORIGIN = {0, 0};

TEST(GraphicEditTest, ArcAnglesTurnAndMirror) {
  struct Case {
    float fStart, fSweep, fAngle;
    bool bMirror, bX, bY;
    float fWantStart, fWantSweep;
  } cases[] = {
      {300, 45, 90, false, false, false, 30, 45},
      {300, 45, -350, false, false, false, 310, 45},
      {30, 90, 0, true, true, false, 150, -90},
      {30, 90, 0, true, true, true, 210, 90},
      {30, 90, 0, true, false, true, 330, -90},
  };
  for (const Case& c : cases) {
    Ref<IArc> pArc(Factory()->CreateArc());
    pArc->Set(POINT{100, 0}, 50, c.fStart, c.fSweep, 10);
    if (c.bMirror) {
      Edit()->MirrorArc(pArc.get(), nullptr, c.bX, c.bY, &ORIGIN);
    } else {
      Edit()->RotateArc(pArc.get(), nullptr, c.fAngle, &ORIGIN);
    }
    EXPECT_FLOAT_EQ(pArc->GetStartAngle(), c.fWantStart) << c.fStart << " " << c.fAngle;
    EXPECT_FLOAT_EQ(pArc->GetSweepAngle(), c.fWantSweep);
    EXPECT_EQ(pArc->GetRadius(), 50);
  }
  Ref<IArc> pArc(Factory()->CreateArc());
  pArc->Set(POINT{100, 20}, 50, 0, 90, 10);
  Edit()->RotateArc(pArc.get(), nullptr, 90, &ORIGIN);
  POINT pt;
  EXPECT_EQ(pArc->GetCenter(&pt)->x, -20);
  EXPECT_EQ(pt.y, 100);
}

TEST(GraphicEditTest, PadPartsTurnWithThePadAndRectanglesSwapOnQuarterTurns) {
  for (float fAngle : {90.0f, 45.0f, -90.0f, 270.0f}) {
    Ref<IPad> pPad(Factory()->CreatePad());
    pPad->SetCenterAndDCode(POINT{1000, 0}, 10);
    const POINT ptTest = {1010, 0};
    pPad->SetTestPoint(&ptTest);
    const RECT rcAccess = {950, -20, 1050, 20};  // 100 x 40 about the centre
    pPad->SetAccessRect(&rcAccess);
    const POINT ptHole = {1000, 5};
    pPad->SetHole(&ptHole, 30, 60);
    Edit()->RotatePad(pPad.get(), nullptr, fAngle, &ORIGIN);

    const bool bQuarter = fAngle != 45.0f;
    RECT rc;
    ASSERT_TRUE(pPad->GetAccessRect(&rc));
    EXPECT_EQ(rc.right - rc.left, bQuarter ? 40 : 100) << fAngle;
    EXPECT_EQ(rc.bottom - rc.top, bQuarter ? 100 : 40) << fAngle;
    int cx = 0;
    int cy = 0;
    POINT pt;
    ASSERT_TRUE(pPad->GetHole(&pt, &cx, &cy));
    EXPECT_EQ(cx, bQuarter ? 60 : 30);
    POINT ptCenter;
    pPad->GetCenter(&ptCenter);
    EXPECT_EQ((rc.left + rc.right) / 2, ptCenter.x);
    ASSERT_TRUE(pPad->GetTestPoint(&pt));
    if (fAngle == 90.0f) {
      EXPECT_EQ(ptCenter.x, 0);
      EXPECT_EQ(ptCenter.y, 1000);
      EXPECT_EQ(pt.x, 0);
      EXPECT_EQ(pt.y, 1010);
    }
  }
}

TEST(GraphicEditTest, PadApertureFollowsTheTable) {
  Ref<IPhysicLayer> pLayer(Factory()->CreatePhysicLayer());
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  const int nRect = pTable->AddRect(100, 40, 0, -1, 0);
  Ref<IPad> pPad(Factory()->CreatePad());
  pPad->SetCenterAndDCode(POINT{10, 10}, nRect);
  Edit()->RotatePad(pPad.get(), pTable, 90, &ORIGIN);
  LONG nWidth = 0;
  LONG nHeight = 0;
  ASSERT_TRUE(pTable->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 40);
  EXPECT_EQ(nHeight, 100);
  const int nBefore = pPad->GetDCode();
  Edit()->MirrorPad(pPad.get(), nullptr, true, false, &ORIGIN);
  EXPECT_EQ(pPad->GetDCode(), nBefore);
  POINT pt;
  EXPECT_EQ(pPad->GetCenter(&pt)->x, 10);  // (10, 10) turned to (-10, 10), then mirrored in x
  EXPECT_EQ(pt.y, 10);
}

TEST(GraphicEditTest, LayerOperationsSkipDeletedFeatures) {
  Ref<IPhysicLayer> pLayer(Factory()->CreatePhysicLayer());
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->AddPad()->SetCenterAndDCode(POINT{100, 200}, -1);
  IPad* pDeleted = pLogic->AddPad();
  pDeleted->SetCenterAndDCode(POINT{5, 5}, -1);
  pDeleted->SetDeleted(TRUE);
  pLogic->AddLine()->Set(POINT{0, 0}, POINT{10, 0}, -1);
  const POINT ptOffset = {1, 2};
  Ref<IGraphicEdit> pEdit = Edit();
  pEdit->MoveLayer(pLayer.get(), &ptOffset);
  pEdit->MirrorLayer(pLayer.get(), true, false, &ORIGIN);
  pEdit->RotateLayer(pLayer.get(), 180, &ORIGIN);
  POINT pt;
  EXPECT_EQ(pLogic->GetPad(0)->GetCenter(&pt)->x, 101);
  EXPECT_EQ(pt.y, -202);
  EXPECT_EQ(pDeleted->GetCenter(&pt)->x, 5);
  EXPECT_EQ(pLogic->GetLine(0)->GetEnd(&pt)->x, 11);
  EXPECT_EQ(pt.y, -2);
}

TEST(GraphicEditTest, CopyLayerContentCarriesAperturesAndPolarity) {
  Ref<IPhysicLayer> pSource(Factory()->CreatePhysicLayer());
  IDCodeManager* pFromTable = pSource->GetDCodeManager();
  const int nRound = pFromTable->AddCircle(70, 20, 0);
  ILogicLayer* pDark = pSource->AddLogicLayer();
  pDark->SetPolarity(1);
  pDark->AddPad()->SetCenterAndDCode(POINT{1, 1}, nRound);
  pDark->AddPad()->SetCenterAndDCode(POINT{2, 2}, 33);  // not defined in the source
  pDark->AddPad()->SetCenterAndDCode(POINT{3, 3}, 5);   // below the first aperture number
  IPad* pSelected = pDark->AddPad();
  pSelected->SetCenterAndDCode(POINT{4, 4}, -1);
  pSelected->SetSelected(TRUE);
  pDark->AddPad()->SetDeleted(TRUE);
  pSource->AddLogicLayer()->SetPolarity(0);

  Ref<IPhysicLayer> pDest(Factory()->CreatePhysicLayer());
  IDCodeManager* pToTable = pDest->GetDCodeManager();
  pToTable->AddCircle(999, 10, 0);
  pDest->AddLogicLayer()->SetPolarity(1);
  ASSERT_TRUE(Edit()->CopyLayerContent(pSource.get(), pDest.get()));
  ASSERT_EQ(pDest->GetLogicLayerCount(), 2);
  ILogicLayer* pTo = pDest->GetLogicLayer(0);
  ASSERT_EQ(pTo->GetPadCount(), 4);
  LONG nWidth = 0;
  ASSERT_TRUE(pToTable->GetDCodeInfo(pTo->GetPad(0)->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 70);
  ASSERT_TRUE(pToTable->GetDCodeInfo(pTo->GetPad(1)->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 500);
  EXPECT_EQ(pTo->GetPad(2)->GetDCode(), 0);
  EXPECT_EQ(pTo->GetPad(3)->GetDCode(), -1);
  EXPECT_EQ(pTo->GetPad(3)->IsSelected(), 0);
  EXPECT_EQ(pDest->GetLogicLayer(1)->GetPolarity(), 0);

  EXPECT_FALSE(Edit()->CopyLayerContent(pSource.get(), nullptr));
}

TEST(GraphicEditTest, ExpandUnitsWithoutUnitsCopiesTheLayer) {
  Ref<IPhysicLayer> pLayer(Factory()->CreatePhysicLayer());
  pLayer->AddLogicLayer()->AddPad()->SetCenterAndDCode(POINT{7, 7}, -1);
  Ref<ILayerList> pList(Factory()->CreateLayerList());
  Ref<ILayer> pExpanded(Edit()->ExpandUnits(pLayer.get(), nullptr, pList.get()));
  ASSERT_NE(pExpanded, nullptr);
  auto* pGraphic = static_cast<IPhysicLayer*>(pExpanded.get());
  ASSERT_EQ(pGraphic->GetLogicLayerCount(), 1);
  EXPECT_EQ(pGraphic->GetLogicLayer(0)->GetPadCount(), 1);
  EXPECT_EQ(Edit()->ExpandUnits(nullptr, nullptr, pList.get()), nullptr);
}

}  // namespace
