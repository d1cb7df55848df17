// The ICT variants: the DXF output with test parts and probes (a golden file checked by hand and
// read by ezdxf), the panel result's renumbered map copies with the warnings of numbers that
// collide or leave their range, the ICT redundant-pad remover of the net analysis, the listing
// of test parts, and the factory rows that make them.
#include <IFunctionModule.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <strakel/Function_RoulOutlineFailReason.h>
#include <testforge/IctRemoveRedundantPads.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "ImportHost.h"
#include "command/IctVariants.h"

namespace fs = std::filesystem;

namespace {

// Returns the standard output of the command, read in blocks until fread gives zero. A pipe that
// cannot be opened gives an empty string and the exit status is dropped, so callers must judge by
// the text alone. Error output is caught only where the command redirects it with 2>&1.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The test layer of the golden file: one test pad; "U7" at 90 degrees without outline, two
// live feet and a deleted one; an unnamed part with an outline; a deleted part; a probe of size
// 51 and a deleted probe.
ITestLayer* MakeTestLayer(ILayerList* pList) {
  auto* pTest = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
  pTest->SetName("TEST");
  // D-codes 10 and 11 are the ones given to the pad and to the feet below.
  pTest->GetDCodeManager()->AddCircle(2000, 10, 0);
  pTest->GetDCodeManager()->AddCircle(1000, 11, 0);
  ITestPad* pPad = pTest->CreateTestPad();
  pPad->SetCenter({10000, 10000});
  pPad->SetDCode(10);
  ITestPart* pU7 = pTest->CreateTestPart();
  pU7->SetNameAndAngle("U7", 90);
  for (LONG y : {20000, 40000, 60000}) {
    ITestFoot* pFoot = pU7->CreateFoot();
    pFoot->SetCenter({30000, y});
    pFoot->SetDCode(11);
    if (y == 60000) pFoot->SetDeleted(TRUE);
  }
  // Called once the feet have their centres, D-codes and deleted mark, and with the manager that
  // holds D-code 11, because the rectangle is worked out from what the part has at this moment.
  pU7->CalcRect(pTest->GetDCodeManager());
  ITestPart* pUnnamed = pTest->CreateTestPart();
  pUnnamed->SetNameAndAngle("", 0);
  const CQvRef<ISurface> body(GetICreateGraphicObj()->CreateSurface());
  const POINT outline[] = {{50000, 10000}, {90000, 10000}, {90000, 30000}, {50000, 30000}};
  body->SetOutline(outline, 4, 0);
  pUnnamed->SetOutline(body.Get());
  // The deleted part, like the deleted foot and probe, is there to be left out: the expected
  // counts below have no entry for any of them.
  pTest->CreateTestPart()->SetDeleted(TRUE);
  ITestProbe* pProbe = pTest->CreateTestProbe();
  pProbe->Init({100000, 50000});
  pProbe->SetSize(51);
  ITestProbe* pGone = pTest->CreateTestProbe();
  pGone->Init({120000, 50000});
  pGone->SetDeleted(TRUE);
  return pTest;
}

TEST(IctOutputDxfTest, TestPartsFeetNamesAndProbesMatchTheGoldenFile) {
  importtest::CImportHost host;
  host.Root()->GetVectorFont()->Load();  // the names are measured in the stroke font
  ITestLayer* pTest = MakeTestLayer(host.Layers());
  const fs::path dir = fs::path(testing::TempDir()) / "ictdxf";
  // A run whose golden comparison failed leaves its directory behind, so old output is cleared
  // before the new file is written.
  fs::remove_all(dir);
  fs::create_directories(dir);
  CString sPath = (dir / "test.dxf").string().c_str();
  CPtrArray layers;
  layers.Add(pTest);
  CFunction_IctOutputDXF command;
  ASSERT_EQ(command.Output(&host, layers, sPath, 0), 1);
  // The result is kept in a variable because it also decides below whether the written file is
  // deleted.
  const ::testing::AssertionResult golden =
      vx::test::FileMatchesGolden(dir / "test.dxf", fs::path(FIXTUREDESK_GOLDEN_DIR) / "ict-test-layer.dxf");
  EXPECT_TRUE(golden);
  // The echo runs only when the import succeeds, so any text other than "yes" means that ezdxf
  // cannot be used. The golden comparison has been made by then, and the skip leaves out just the
  // checks by ezdxf. The directory is removed first because GTEST_SKIP returns from the test.
  if (Shell("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null && echo yes") != "yes\n") {
    if (golden) fs::remove_all(dir);
    GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
  }
  const std::string audit = Shell("/usr/bin/python3 -m ezdxf audit '" + (dir / "test.dxf").string() + "' 2>&1");
  EXPECT_NE(audit.find("No errors found"), std::string::npos) << audit;
  // The script counts the entities of the model space by layer and type and prints them sorted, so
  // the text does not depend on the order in the file. One pad and two live feet give "TEST INSERT
  // 3"; a deleted foot that slipped through would make it 4.
  const std::string counts = Shell(
      "/usr/bin/python3 -c \"import sys, collections, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "c = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())\n"
      "[print(k[0], k[1], v) for k, v in sorted(c.items())]\" '" +
      (dir / "test.dxf").string() + "' 2>&1");
  // The pad and two feet as flashes and the probe's circle (a closed polyline of the writer's
  // width) on the layer; on "TESTLines" the rectangle of U7, the outline of the unnamed part and
  // the two names.
  EXPECT_EQ(counts,
            "TEST INSERT 3\n"
            "TEST POLYLINE 1\n"
            "TESTLines POLYLINE 2\n"
            "TESTLines TEXT 2\n")
      << counts;
  // The file stays on disk when it differs from the golden one, so that the two can be compared.
  if (golden) fs::remove_all(dir);
}

// Exposes the panel result's graphic fill.
class CPanelMapProbe : public CFunction_IctCreatePanelResult {
public:
  using CFunction_IctCreatePanelResult::FillLayer_Graphic;
};

// Builds a layer with one logic layer and one map point per number, which serves as both index and
// x position. An empty list gives a layer without points, used as the target of the fills. The
// callers hold the returned pointer in a CQvRef.
IIctPhysicLayer* LayerWithMap(std::initializer_list<int> numbers) {
  auto* pLayer = dynamic_cast<IIctPhysicLayer*>(GetICreateGraphicObj()->CreatePhysicLayer());
  pLayer->AddLogicLayer();
  for (int n : numbers) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetPosition(POINT{n, 0});
    pPt->SetIndex(n);
    pLayer->GetMapManager()->AddMapPt(pPt);
  }
  return pLayer;
}

// The numbers come in the order of the map manager, so a comparison also checks that new points
// are appended behind the old ones.
std::vector<int> VariantNumbers(IIctPhysicLayer* pLayer) {
  std::vector<int> numbers;
  IMapManager* pMap = pLayer->GetMapManager();
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) numbers.push_back(pMap->GetMapPt(i)->GetIndex());
  return numbers;
}

TEST(IctPanelResultTest, EachEntrysMapIsAppendedWithNumbersRaisedByTenThousandPerEntry) {
  importtest::CImportHost host;
  const CQvRef<IIctPhysicLayer> result(LayerWithMap({}));
  const CQvRef<IIctPhysicLayer> source(LayerWithMap({1, 7}));
  CPanelMapProbe command;
  // The same source is added three times to the same result, so 7 arrives as 7, 10007 and 20007.
  // The fill must leave the source's own numbers alone: were they raised in place, the third pass
  // would add 20000 to 10001 and give 30001 instead of 20001.
  for (int nEntry = 0; nEntry < 3; ++nEntry) command.FillLayer_Graphic(result.Get(), source.Get(), &host, nEntry);
  EXPECT_EQ(VariantNumbers(result.Get()), (std::vector<int>{1, 7, 10001, 10007, 20001, 20007}));
  EXPECT_TRUE(host.output.lines.empty());
}

TEST(IctPanelResultTest, NumbersThatCollideOrLeaveTheRangeAreReportedPerEntry) {
  importtest::CImportHost host;
  const CQvRef<IIctPhysicLayer> result(LayerWithMap({}));
  const CQvRef<IIctPhysicLayer> large(LayerWithMap({5, 10000}));
  CPanelMapProbe command;
  // Entry index 1 is reported as "Panel entry 2", since the message counts from one. Its numbers
  // are raised by 10000, so 10000 becomes 20000, where the numbers of the next entry begin. This
  // is a warning only and both points are still copied.
  command.FillLayer_Graphic(result.Get(), large.Get(), &host, 1);
  ASSERT_EQ(host.output.lines.size(), 1u);
  EXPECT_EQ(host.output.lines[0], "Panel entry 2: map numbers reach 10000 and meet those of the next entry.");
  EXPECT_EQ(VariantNumbers(result.Get()), (std::vector<int>{10005, 20000}));  // copied as they are
  // Clearing the pane lets the next size check count the lines of the second call alone. The
  // result layer keeps its two points.
  host.output.lines.clear();
  const CQvRef<IIctPhysicLayer> small(LayerWithMap({5}));
  // 300000 times 10000 is 3000000000, above 2147483647, the largest signed 32-bit number, so the
  // raised number cannot be stored.
  command.FillLayer_Graphic(result.Get(), small.Get(), &host, 300000);
  ASSERT_EQ(host.output.lines.size(), 1u);
  EXPECT_EQ(host.output.lines[0],
            "Panel entry 300001: map numbers raised by 3000000000 leave the number range; its map is not copied.");
  // Still the two points of the first call: the refused entry added nothing.
  EXPECT_EQ(result->GetMapManager()->GetMapPtCount(), 2);
}

TEST(IctAnalyzeNetTest, TheRedundantPadRemoverIsTheIctOne) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("AnalyzeNet", 1));
  // The cast also gives null for a null module, so the assertion below covers a factory that makes
  // nothing as well as one that makes another class.
  auto* pAnalyze = dynamic_cast<CFunction_IctAnalyzeNet*>(module.Get());
  ASSERT_NE(pAnalyze, nullptr);
  const CQvRef<CFunction_RemoveRedundantPads> remover(
      static_cast<CFunction_RemoveRedundantPads*>(pAnalyze->GetRemoveRedundantPadsObj()));
  // The static cast above fits the plain remover too; this dynamic cast is what tells the ICT
  // class from its base.
  EXPECT_NE(dynamic_cast<CFunction_IctRemoveRedundantPads*>(remover.Get()), nullptr);
}

TEST(IctSelectedFeatureTest, TestPartsAreDescribedAndOtherFeaturesLeftToTheBase) {
  importtest::CImportHost host;
  auto* pTest = static_cast<ITestLayer*>(host.Layers()->CreateLayer(LAYER_KIND_TEST));
  ITestPart* pPart = pTest->CreateTestPart();
  pPart->SetNameAndAngle("U7", 90);
  for (int i = 0; i < 14; ++i) pPart->CreateFoot();
  CFunction_IctSelectedFeatureToOutput command;
  CString sText;
  ASSERT_TRUE(command.GetFeatureDes(pPart, sText, &host));
  // Name, angle with two decimals and number of feet; the padding between them is part of the
  // expected text.
  EXPECT_STREQ(sText, "U7         90.00   14");
  EXPECT_FALSE(command.GetFeatureDes(pTest->CreateTestProbe(), sText, &host));
}

TEST(IctVariantsFactoryTest, TheFactoryMakesTheVariants) {
  // Each row pairs a factory name with a lambda that tests for the class expected. The lambdas
  // capture nothing, which lets them convert to the plain function pointer of the struct.
  const struct {
    const char* pszName;
    bool (*is)(IFunctionModule*);
  } rows[] = {
      {"OutputDXF", [](IFunctionModule* p) { return dynamic_cast<CFunction_IctOutputDXF*>(p) != nullptr; }},
      {"CreatePanelResult",
       [](IFunctionModule* p) { return dynamic_cast<CFunction_IctCreatePanelResult*>(p) != nullptr; }},
      {"SelectedFeatureToOutput",
       [](IFunctionModule* p) { return dynamic_cast<CFunction_IctSelectedFeatureToOutput*>(p) != nullptr; }},
      {"RoulOutlineFailReason",
       [](IFunctionModule* p) { return dynamic_cast<CFunction_RoulOutlineFailReason*>(p) != nullptr; }},
  };
  for (const auto& row : rows) {
    const CQvRef<IFunctionModule> module(CreateIctFunctionModule(row.pszName, 1));
    EXPECT_TRUE(module && row.is(module.Get())) << row.pszName;
  }
}

}  // namespace
