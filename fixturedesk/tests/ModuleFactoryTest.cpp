// The module factory: its four tables, routing by prefix, exact names, the stamped id, and the
// names the viewer asks for.
#include <IFunctionModule.h>
#include <common/QvRef.h>
#include <fixturedesk/FixturedeskVer.h>
#include <fixturedesk/IctFunctionModule.h>

#include <gtest/gtest.h>
#include <strakel/UnitOrderByXY.h>
#include <wireweave/AddMapPtRemark.h>
#include <wireweave/CopyMap.h>
#include <wireweave/MapDrawTools.h>
#include <wireweave/MapLineTools.h>
#include <wireweave/MapViewTools.h>
#include <wireweave/TipTools.h>

#include <set>
#include <string>

#include "command/IctLayerTurn.h"
#include "factory/NameTables.h"

namespace {

// The 46 names the viewer asks for; all but "PartStatistic" are in a table.
const char* const kViewerNames[] = {
    "D_ShowLine",
    "D_ShowPad",
    "D_ShowPart",
    "D_ShowPartFoot",
    "D_ShowPartName",
    "D_WidthStyleOn",
    "D_WidthStyleOff",
    "D_WidthStyleOutline",
    "D_WidthStyle",
    "D_BrowseNetMode",
    "D_BrowseNetFirst",
    "D_BrowseNetPrev",
    "D_BrowseNetNext",
    "D_BrowseNetLast",
    "D_BrowseNetTo",
    "D_ShowUnitGraphic",
    "D_BrowseUnTestNet",
    "D_ShowBrowseBk",
    "E_ZoomArea",
    "E_ZoomInOut",
    "E_Query",
    "E_Ruler",
    "E_SelectNet",
    "E_SelectNetBrowse",
    "FindGraphic",
    "EditableInView",
    "BrowseFeature",
    "OutputPressBarReport",
    "D_ZoomHome",
    "D_ViewTopSide",
    "D_ViewBotSide",
    "GoToXY",
    "LayerSetting",
    "MirrorLayers",
    "DrcCheck",
    "PartStatistic",
    "TestPtReport",
    "ProbeDB",
    "ProbeReport",
    "MapReport",
    "LayerDefaultColorSetting",
    "EnvionmentSetting",
    "UnitMIL",
    "UnitMM",
    "UnitINCH",
    "FindNext",
};

// Scans row by row and compares whole strings by content, so case and length both count. A row
// counts as present even when its pfnCreate is null, because only the name is looked at here.
bool InTable(std::span<const ModuleRow> table, const std::string& sName) {
  for (const ModuleRow& row : table)
    if (sName == row.pszName) return true;
  return false;
}

}  // namespace

// One set collects the names of all four tables, so a name repeated in a different table fails
// just like one repeated within its own.
TEST(ModuleFactoryTest, TablesHoldEachNameOnceUnderTheirOwnPrefix) {
  const std::span<const ModuleRow> tables[] = {DisplayToggleTable(), EditToolTable(), InputOutputTable(),
                                               GeneralTable()};
  // Listed in the same order as the tables above, since both arrays are read with the same index.
  // A new row needs its table's entry raised here and the total below as well: 24 + 79 + 61 + 111
  // = 275.
  const size_t sizes[] = {24, 79, 61, 111};
  std::set<std::string> names;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tables[i].size(), sizes[i]) << "table " << i;
    for (const ModuleRow& row : tables[i]) {
      EXPECT_TRUE(names.insert(row.pszName).second) << row.pszName << " occurs twice";
      // Compares addresses, not contents: TableFor must hand back a view of the very storage the
      // table function returns. A row stored in a table its prefix does not lead to would sit
      // there without ever being found by name.
      EXPECT_EQ(TableFor(row.pszName).data(), tables[i].data()) << row.pszName << " cannot be reached";
    }
  }
  EXPECT_EQ(names.size(), 275u);
  // The comparison of two booleans checks both directions at once: the other 45 names must be in
  // the table they are routed to, and "PartStatistic" must be absent from its own.
  for (const char* pszName : kViewerNames)
    EXPECT_EQ(InTable(TableFor(pszName), pszName), std::string(pszName) != "PartStatistic") << pszName;
}

// Whatever a row makes leaves the factory with the host's id and one reference.
TEST(ModuleFactoryTest, EveryModuleMadeCarriesTheIdAndOneReference) {
  // Raised before each call, so the first row gets 40001 and no two rows share an id. A module
  // still carrying the id of the row before it would therefore fail the check.
  UINT nID = 40000;
  for (auto table : {DisplayToggleTable(), EditToolTable(), InputOutputTable(), GeneralTable()}) {
    for (const ModuleRow& row : table) {
      IFunctionModule* pModule = CreateIctFunctionModule(row.pszName, ++nID);
      // A row may hold a name with no creator. The factory must then answer null, just as for an
      // unknown name, and the loop moves on before anything is called on the pointer.
      if (row.pfnCreate == nullptr) {
        EXPECT_EQ(pModule, nullptr) << row.pszName;
        continue;
      }
      // ASSERT rather than EXPECT, because the lines after it dereference the pointer.
      ASSERT_NE(pModule, nullptr) << row.pszName;
      EXPECT_EQ(pModule->GetID(), nID);
      EXPECT_EQ(pModule->GetRefCount(), 1);
      pModule->Release();
    }
  }
}

// Both modules are alive at the same time, so differing addresses prove two objects; had the first
// been released before the second call, its memory could have been reused. The ids are read after
// both calls, which shows that the second call leaves the first module's id alone.
TEST(ModuleFactoryTest, OutputViewGivesADistinctModuleEachCall) {
  IFunctionModule* pA = CreateIctFunctionModule("OutputView", 34999);
  IFunctionModule* pB = CreateIctFunctionModule("OutputView", 7);
  ASSERT_NE(pA, nullptr);
  ASSERT_NE(pB, nullptr);
  EXPECT_NE(pA, pB);
  EXPECT_EQ(pA->GetID(), 34999u);
  EXPECT_EQ(pB->GetID(), 7u);
  // Release returns the count that remains. Zero shows that the caller held the sole reference and
  // that the factory kept none for itself.
  EXPECT_EQ(pA->Release(), 0);
  EXPECT_EQ(pB->Release(), 0);
}

TEST(ModuleFactoryTest, NamesOffByAnyByteYieldNull) {
  // The length is given because a plain literal would end at the zero byte and become the valid
  // name "OutputView". Ten letters, the zero byte and the x make 12. A lookup that compared only
  // up to the first zero byte would wrongly accept this name.
  const CString sEmbedded("OutputView\0x", 12);
  // Covers the empty name, bare prefixes, changed case, a space at either end, a missing last
  // letter and names that have no row. "EnvironmentSetting" belongs here because the viewer asks
  // for "EnvionmentSetting"; correcting the spelling in the table would break that request.
  const CString names[] = {"",
                           "D_",
                           "E_",
                           "Input",
                           "Output",
                           "outputView",
                           " OutputView",
                           "OutputView ",
                           "OUTPUTVIEW",
                           "OutputVie",
                           "E_AddArc",
                           "PartStatistic",
                           "EnvironmentSetting",
                           "OutputUnknown",
                           sEmbedded};
  // The message prints only up to the first zero byte, so a failure of the last entry reads as
  // plain "OutputView".
  for (const CString& sName : names) EXPECT_EQ(CreateIctFunctionModule(sName, 1), nullptr) << sName.GetString();
}

// The version object follows the same ownership rule as the modules: it arrives with one
// reference, and the caller's Release brings the count to 0.
TEST(ModuleFactoryTest, VersionObject) {
  IVersion* pVersion = CFixturedesk_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetVersion(), 209u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 209u);
  EXPECT_STREQ(pVersion->GetName(), "Fixturedesk.dll");
  EXPECT_EQ(pVersion->GetRefCount(), 1);
  EXPECT_EQ(pVersion->Release(), 0);
}

TEST(ModuleFactoryTest, LayerTurnNamesMakeTheIctCommands) {
  const struct {
    const char* pszName;
    int nValue;  // the mirror type or the angle
  } singles[] = {{"XMirrorLayer", 0},
                 {"YMirrorLayer", 1},
                 {"Rotate90Layer", 90},
                 {"Rotate180Layer", 180},
                 {"Rotate270Layer", 270}};
  // Both casts are tried and the one that succeeds decides which getter is compared with nValue.
  // "YMirrorLayer" gives a mirror command whose type, as an int, is 1; "Rotate90Layer" fails the
  // mirror cast and is asked for its angle, 90.
  for (const auto& row : singles) {
    CQvRef<IFunctionModule> pModule(CreateIctFunctionModule(row.pszName, 1));
    auto* pMirror = dynamic_cast<CFunction_IctMirrorLayer*>(pModule.Get());
    auto* pRotate = dynamic_cast<CFunction_IctRotateLayer*>(pModule.Get());
    // Must stop the test when neither cast succeeds, since the next line would otherwise call
    // GetAngle through a null pointer.
    ASSERT_TRUE(pMirror != nullptr || pRotate != nullptr) << row.pszName;
    EXPECT_EQ(pMirror ? static_cast<int>(pMirror->GetType()) : pRotate->GetAngle(), row.nValue) << row.pszName;
  }
  // The plural names lead to classes of their own, not to the single-layer commands above. A null
  // from the factory fails here too, because dynamic_cast of a null pointer gives null.
  CQvRef<IFunctionModule> pMirrors(CreateIctFunctionModule("MirrorLayers", 1));
  EXPECT_NE(dynamic_cast<CFunction_IctMirrorLayers*>(pMirrors.Get()), nullptr);
  CQvRef<IFunctionModule> pRotates(CreateIctFunctionModule("RotateLayers", 1));
  EXPECT_NE(dynamic_cast<CFunction_IctRotateLayers*>(pRotates.Get()), nullptr);
  CQvRef<IFunctionModule> pOrder(CreateIctFunctionModule("UnitOrderByXY", 1));
  EXPECT_NE(dynamic_cast<CFunction_UnitOrderByXY*>(pOrder.Get()), nullptr);
}

// The tester output commands are made by name once their writer exists; WILLTECH has none to
// wait for.
TEST(ModuleFactoryTest, TesterOutputNamesMakeTheirCommandsOnceTheWriterExists) {
  IFunctionModule* pModule = CreateIctFunctionModule("OutputTest_WILLTECH", 34120);
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(pModule->GetID(), 34120u);
  pModule->Release();
  // Only creation and the stamped id are checked for these names, not the concrete class. The id
  // differs from the 34120 used above, so a value left over from that call would show.
  for (const char* pszName :
       {"OutputTest_Jet", "OutputTest_TR", "OutputTest_Takaya", "OutputTest_TESCON", "OutputTest_Okano",
        "OutputTest_Src", "OutputTest_HIOKI", "OutputTest_SanXing", "OutputTest_AgilentI1000", "OutputTest_Teradyne",
        "OutputTest_Genrad", "OutputTest_Spectrum", "OutputFlyingTest_Takaya", "OutputFlyingTest_Seica",
        "OutputFlyingTest_Teradyne"}) {
    CQvRef<IFunctionModule> pTester(CreateIctFunctionModule(pszName, 34121));
    ASSERT_NE(pTester.Get(), nullptr) << pszName;
    EXPECT_EQ(pTester->GetID(), 34121u);
  }
}

// The type named in a dynamic_cast is fixed at compile time, so it cannot be stored as data in a
// row. Each row carries a lambda without captures instead, which converts to the plain function
// pointer pfnIs.
TEST(ModuleFactoryTest, WiringMapToolNamesMakeTheirTools) {
  const struct {
    const char* pszName;
    bool (*pfnIs)(IFunctionModule*);
  } rows[] = {
      {"E_AddMapLine", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_AddMapLine*>(p) != nullptr; }},
      {"E_InsertMapLine", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_InsertMapLine*>(p) != nullptr; }},
      {"E_DeleteMapLine", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_DeleteMapLine*>(p) != nullptr; }},
      {"E_DeleteMapPt", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_DeleteMapPt*>(p) != nullptr; }},
      {"E_ExchangeMapLine", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_ExchangeMapLine*>(p) != nullptr; }},
      {"E_HideMapLine", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_HideMapLine*>(p) != nullptr; }},
      {"E_MoveStepText", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_MoveStepText*>(p) != nullptr; }},
      {"E_ChangeSizeStepText",
       [](IFunctionModule* p) { return dynamic_cast<CFunctionE_ChangeSizeStepText*>(p) != nullptr; }},
      {"E_DeleteStepText", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_DeleteStepText*>(p) != nullptr; }},
      {"E_AddMapPtRemark", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_AddMapPtRemark*>(p) != nullptr; }},
      {"E_AddLineInMap", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_AddLineInMap*>(p) != nullptr; }},
      {"E_AddRectInMap", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_AddRectInMap*>(p) != nullptr; }},
      {"E_AddTextInMap", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_AddTextInMap*>(p) != nullptr; }},
      {"E_CopyFeatureInMap",
       [](IFunctionModule* p) { return dynamic_cast<CFunctionE_CopyFeatureInMap*>(p) != nullptr; }},
      {"E_DeleteFeatureInMap",
       [](IFunctionModule* p) { return dynamic_cast<CFunctionE_DeleteFeatureInMap*>(p) != nullptr; }},
      {"E_MirrorFeatureInMap",
       [](IFunctionModule* p) { return dynamic_cast<CFunctionE_MirrorFeatureInMap*>(p) != nullptr; }},
      {"E_CopyMap", [](IFunctionModule* p) { return dynamic_cast<CFunctionE_CopyMap*>(p) != nullptr; }},
  };
  // No null check is needed before pfnIs: a name the factory does not know gives a null pointer,
  // the cast returns null, and the row fails with its name printed instead of crashing.
  for (const auto& row : rows) {
    CQvRef<IFunctionModule> pModule(CreateIctFunctionModule(row.pszName, 1));
    EXPECT_TRUE(row.pfnIs(pModule.Get())) << row.pszName;
  }
  // Three names share one class, so the cast cannot tell them apart; this checks the class and not
  // which line type was chosen.
  for (const char* pszName : {"D_RegionLineTypeSolid", "D_RegionLineTypeDot", "D_RegionLineTypeNo"}) {
    CQvRef<IFunctionModule> pModule(CreateIctFunctionModule(pszName, 1));
    EXPECT_NE(dynamic_cast<CFunctionD_OptionRegionLineType*>(pModule.Get()), nullptr) << pszName;
  }
}
