// The layer net scan: item data and the net count it reports, also for an empty layer.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <trackfold/ScanNetToItemData.h>

#include <gtest/gtest.h>

namespace {

// Each feature starts where the previous one ends, at (50000, 0) and (50000, 40000), so all three
// form one net with item data 1. The count reported for this single net is 2, one above its item
// data, so it must not be read as the number of nets.
TEST(ScanNetToItemDataTest, TouchingFeaturesAllGetItemDataOne) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  const int nRound = pLayer->GetDCodeManager()->AddCircle(2000, -1, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  pLogic->AddLine()->Set(POINT{0, 0}, POINT{50000, 0}, nRound);
  pLogic->AddLine()->Set(POINT{50000, 0}, POINT{50000, 40000}, nRound);
  pLogic->AddPad()->SetCenterAndDCode(POINT{50000, 40000}, nRound);
  IPad* pDeleted = pLogic->AddPad();
  pDeleted->SetCenterAndDCode(POINT{90000, 90000}, nRound);
  // The deleted pad gets a value of its own beforehand, which shows that the scan leaves deleted
  // features alone.
  pDeleted->SetDeleted(TRUE);
  pDeleted->SetItemData(42);
  int nCount = -1;
  EXPECT_NE(ScanNetToItemData(pLayer, 50, GetICreateGraphicObj(), nullptr, &nCount), 0);
  EXPECT_EQ(nCount, 2);
  EXPECT_EQ(pLogic->GetLine(0)->GetItemData(), 1);
  EXPECT_EQ(pLogic->GetLine(1)->GetItemData(), 1);
  EXPECT_EQ(pLogic->GetPad(0)->GetItemData(), 1);
  EXPECT_EQ(pDeleted->GetItemData(), 42);
  pLayer->Release();
}

// The count must be written as 0 even when nothing is scanned, and a caller may pass null for it.
TEST(ScanNetToItemDataTest, AnEmptyLayerGivesNothing) {
  IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
  int nCount = -1;
  EXPECT_EQ(ScanNetToItemData(pLayer, 50, GetICreateGraphicObj(), nullptr, &nCount), 0);
  EXPECT_EQ(nCount, 0);
  EXPECT_EQ(ScanNetToItemData(pLayer, 50, GetICreateGraphicObj(), nullptr, nullptr), 0);
  pLayer->Release();
}

}  // namespace
