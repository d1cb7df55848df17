// The object factory, the save options record, the version object and the drawing engine's
// least operations.
#include <boardkeep/BoardkeepVer.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IValueRecord.h>
#include <apertory/IDCodeManager.h>

#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <gtest/gtest.h>

namespace {

// The second call must give the same pointer and leave its count unchanged, so callers get no
// reference of their own. That is why the other tests chain calls on the returned pointer and
// never release it.
TEST(FactoryTest, OneFactoryWhoseCountTheEntryPointLeavesAlone) {
  ICreateGraphicObj* pFirst = GetICreateGraphicObj();
  ASSERT_NE(pFirst, nullptr);
  const LONG nCount = pFirst->GetRefCount();
  EXPECT_EQ(GetICreateGraphicObj(), pFirst);
  EXPECT_EQ(pFirst->GetRefCount(), nCount);
}

// The objects are all made while the table is initialised, each with one reference that the loop
// must give back. The kinds share IFeature, so one loop can check them all.
TEST(FactoryTest, FeaturesAnswerTheirTypeCodeAndName) {
  const struct {
    IFeature* pFeature;
    int nType;
    const char* pszName;
  } cases[] = {
      {GetICreateGraphicObj()->CreatePad(), OBJ_PAD, "Pad"},
      {GetICreateGraphicObj()->CreateLine(), OBJ_LINE, "Line"},
      {GetICreateGraphicObj()->CreateArc(), OBJ_ARC, "Arc"},
      {GetICreateGraphicObj()->CreateSurface(), OBJ_SURFACE, "Surface"},
      {GetICreateGraphicObj()->CreateText(), OBJ_TEXT, "Text"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.pFeature, nullptr);
    EXPECT_EQ(c.pFeature->GetTypeCode(), c.nType);
    EXPECT_EQ(c.pFeature->GetFeatureClass(), FEATURE_GRAPHIC);
    // A new object carries just the caller's reference. The Release below must therefore answer 0,
    // which also shows that the calls in between kept no reference.
    EXPECT_EQ(c.pFeature->GetRefCount(), 1);
    CString sName;
    EXPECT_STREQ(*c.pFeature->GetTypeName(&sName), c.pszName);
    EXPECT_EQ(c.pFeature->Release(), 0);
  }
}

TEST(FactoryTest, CreateLayerMakesKnownKindsOnly) {
  ILayer* pLayer = GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC);
  ASSERT_NE(pLayer, nullptr);
  EXPECT_EQ(pLayer->GetLayerKind(), LAYER_KIND_GRAPHIC);
  CString sName;
  EXPECT_STREQ(*pLayer->GetTypeName(&sName), "GraphicLayer");
  pLayer->Release();
  // An unknown kind gives a null pointer, not some default layer, so callers must test the result.
  // The streamed number names the kind that failed.
  for (int nKind : {-1, 5, 100}) EXPECT_EQ(GetICreateGraphicObj()->CreateLayer(nKind), nullptr) << nKind;
}

TEST(FactoryTest, LayersOfEveryKind) {
  // The loop steps through the kinds as consecutive integers, so every value between the two
  // constants must be one the factory can make. A kind placed after LAYER_KIND_TEST would not be
  // reached here.
  for (int nKind = LAYER_KIND_GRAPHIC; nKind <= LAYER_KIND_TEST; ++nKind) {
    ILayer* pLayer = GetICreateGraphicObj()->CreateLayer(nKind);
    ASSERT_NE(pLayer, nullptr) << nKind;
    EXPECT_EQ(pLayer->GetLayerKind(), nKind);
    pLayer->Release();
  }
  EXPECT_EQ(GetICreateGraphicObj()->CreateLayer(5), nullptr);
  EXPECT_EQ(GetICreateGraphicObj()->CreateLayer(-1), nullptr);
}

TEST(FactoryTest, ContainersAndTablesAreNewAndEmpty) {
  ILogicLayer* pLogic = GetICreateGraphicObj()->CreateLogicLayer();
  ASSERT_NE(pLogic, nullptr);
  // A new logic layer starts with polarity 1, not 0.
  EXPECT_EQ(pLogic->GetPolarity(), 1);
  EXPECT_EQ(pLogic->GetFeatureCount(), 0);
  pLogic->Release();
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetLayerCount(), 0);
  pList->Release();
  IDCodeManager* pTable = GetICreateGraphicObj()->CreateDCodeManager();
  ASSERT_NE(pTable, nullptr);
  // Code 10 is the one the feature tests give to their circle. A new table must not hold it
  // already.
  EXPECT_FALSE(pTable->IsDCodeDefined(10));
  pTable->Release();
}

// The defaults are not all zero: the second value starts at 1, so a record that was merely cleared
// would fail.
TEST(FactoryTest, FreshValueRecordHoldsTheDefaults) {
  IValueRecord* pRecord = GetICreateGraphicObj()->CreateValueRecord();
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->GetValue1(), 0);
  EXPECT_EQ(pRecord->GetValue2(), 1);
  EXPECT_EQ(pRecord->GetOwner(), nullptr);
  EXPECT_EQ(pRecord->Release(), 0);
}

TEST(FactoryTest, MapObjectsAndIctTablesAreMade) {
  // Only the map objects handled as IFeature fit this table. The map line and the tables are
  // checked one by one below, through their own interfaces.
  const struct {
    IFeature* pFeature;
    int nType;
    const char* pszName;
  } features[] = {{GetICreateGraphicObj()->CreateMapPt(), OBJ_MAPPT, "MapPt"}, {GetICreateGraphicObj()->CreateMapPtRemark(), OBJ_MAPPTREMARK, "MapPtRemark"}};
  for (const auto& f : features) {
    ASSERT_NE(f.pFeature, nullptr) << f.pszName;
    EXPECT_EQ(f.pFeature->GetTypeCode(), f.nType);
    CString sName;
    EXPECT_STREQ(*f.pFeature->GetTypeName(&sName), f.pszName);
    EXPECT_EQ(f.pFeature->Release(), 0);
  }
  IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
  ASSERT_NE(pLine, nullptr);
  // A new map line has no point attached, and asking for an end answers null instead of failing.
  EXPECT_EQ(pLine->GetEnd(TRUE), nullptr);
  EXPECT_EQ(pLine->Release(), 0);
  IProbeDB* pDatabase = GetICreateGraphicObj()->CreateProbeDB();
  ASSERT_NE(pDatabase, nullptr);
  EXPECT_EQ(pDatabase->GetProbeCount(PROBE_KIND_SMD), 0);
  EXPECT_EQ(pDatabase->Release(), 0);
  IPartClassTable* pClasses = GetICreateGraphicObj()->CreatePartClassTable();
  ASSERT_NE(pClasses, nullptr);
  EXPECT_EQ(pClasses->Release(), 0);
  IPartManager* pParts = GetICreateGraphicObj()->CreatePartManager();
  ASSERT_NE(pParts, nullptr);
  EXPECT_EQ(pParts->GetPartCount(), 0);
  EXPECT_EQ(pParts->Release(), 0);
}

TEST(FactoryTest, VersionObject) {
  // The version object comes from a static call, not from the factory, but follows the same rule:
  // the caller owns one reference, and the last Release answers 0.
  IVersion* pVersion = CBoardkeep_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_STREQ(pVersion->GetName(), "Boardkeep.dll");
  EXPECT_EQ(pVersion->Release(), 0);
}

TEST(FactoryTest, DrawingEngineWithAnEmptyDrillColourTableLeavesTheColour) {
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  ASSERT_NE(pDraw, nullptr);
  EXPECT_EQ(pDraw->GetRefCount(), 1);
  // The colour is preset to a recognisable value, so a lookup that wrote a default before
  // returning FALSE would be noticed. Callers can rely on this and load their fallback colour
  // first.
  COLORREF cr = RGB(1, 2, 3);
  EXPECT_FALSE(pDraw->LookupDrillColor(1000, &cr));
  EXPECT_EQ(cr, RGB(1, 2, 3));
  pDraw->Release();
}

}  // namespace
