// The step-list tester commands (Jet, TRI and the other seven) made by name from the module factory and run with
// scripted dialogs on the PADS design of the corpus, after the test-point selection has put probes on its test points
// and every test pad has a numbered nail on its side's map.
#include <IFunctionModule.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/TestPtRuleFile.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ImportHost.h"
#include "cadimport/Function_InputPcb.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDesign = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";

// The import's title is the board view's title.
class CTitledView : public importtest::CImportView {
public:
  CString GetTitle() override { return sLastTitle.c_str(); }
};

class CJobHost : public importtest::CImportHost {
public:
  CJobHost() { m_pGraphicWnd = &titled; }
  bool Import() { return ImportDesign("InputPads", kDesign.string()); }
  IIctPhysicLayer* Side(bool bTop) const {
    const int nIndex = Layers()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(Layers()->GetLayer(nIndex));
  }
  CTitledView titled;
};

void SelectTestPoints(CJobHost& host) {
  ASSERT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  ASSERT_TRUE(CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get()));
  CFunction_SelectTestPt command;
  CPtrArray working;
  CPtrArray setAside;
  ASSERT_TRUE(command.PrepareRun(&host, rules.Get()));
  command.InitializePads(working, setAside, FALSE);
  command.InitializeProbes(working, setAside, FALSE);
  command.BeginSelect(working);
  command.FirstSelect(working);
  command.Optimize(working);
  command.SetTestPoints(working);
  command.UpdateProbes(working);
}

// A nail numbered from 1 up on every test pad, in its side's map; the number of nails.
int MapTestPads(CJobHost& host) {
  int nNext = 1;
  for (bool bTop : {true, false}) {
    IIctPhysicLayer* pSide = host.Side(bTop);
    if (pSide == nullptr) continue;
    for (int nLogic = 0; nLogic < pSide->GetLogicLayerCount(); ++nLogic) {
      ILogicLayer* pLogic = pSide->GetLogicLayer(nLogic);
      for (int i = 0; pLogic != nullptr && i < pLogic->GetPadCount(); ++i) {
        IPad* pPad = pLogic->GetPad(i);
        if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetTestPoint(nullptr)) continue;
        IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
        pPt->SetOwner(pPad, POINT{0, 0});
        pPt->SetNumber(nNext++);
        pSide->GetMapManager()->AddMapPt(pPt);
      }
    }
  }
  return nNext - 1;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JetTriCorpusTest, StepListCommandsWriteTheirProgramsIntoTheJobFolders) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  ASSERT_TRUE(host.Import());
  SelectTestPoints(host);
  ASSERT_GT(MapTestPads(host), 10);
  const fs::path job = fs::temp_directory_path() / "vexa-jettri-corpus";
  fs::remove_all(job);
  fs::create_directories(job);
  host.Root()->SetJobName(job.c_str());
  const std::string sTitle = host.titled.sLastTitle;
  ASSERT_FALSE(sTitle.empty());
  IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");

  struct Run {
    const char* pszName;
    UINT nDialog;  // 0: the tester has none
    const char* pszSuffix;
    std::vector<const char*> files;  // the program first
  };
  const Run runs[] = {{"OutputTest_Jet", 10049, "-JET", {".dat"}},
                      {"OutputTest_TR", 14012, "-TRI", {".dat", ".icn", ".icp"}},
                      {"OutputTest_Takaya", 14014, "-TAKAYA", {".ta3"}},
                      {"OutputTest_TESCON", 14013, "-TESCON", {".pga"}},
                      {"OutputTest_Okano", 5024, "-Okano", {".tx1"}},
                      {"OutputTest_Src", 5022, "-SRC", {".tdf"}},
                      {"OutputTest_SanXing", 5020, "-SanXing", {".pga"}},
                      {"OutputTest_HIOKI", 0, "-HIOKI", {".dxt"}},
                      {"OutputTest_AgilentI1000", 0, "-AgilentI1000", {".atd", ".bom"}}};
  for (const Run& run : runs) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(run.pszName, 34121));
    auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
    ASSERT_NE(pCommand, nullptr) << run.pszName;
    host.output.lines.clear();
    vx::test::Prompts().ExpectDialog(14011, IDOK);
    if (run.nDialog != 0) vx::test::Prompts().ExpectDialog(run.nDialog, IDOK);
    pCommand->OnThreadCommand(&host);
    ASSERT_FALSE(host.output.lines.empty());
    EXPECT_EQ(host.output.lines.back(), "End") << run.pszName;
    const fs::path folder = job / (sTitle + run.pszSuffix);
    // The design has no IC class parts: its IC files are written empty.
    const std::string sProgram = ReadText(folder / (sTitle + run.files[0]));
    // The design's parts have no class: the Agilent sections stay empty.
    EXPECT_GT(sProgram.size(), std::string(run.pszSuffix) == "-AgilentI1000" ? 200u : 2000u) << run.pszName;
    for (size_t i = sProgram.find('\n'); i != std::string::npos; i = sProgram.find('\n', i + 1))
      ASSERT_TRUE(i > 0 && sProgram[i - 1] == '\r') << "a bare line feed in " << run.pszName;
    for (const char* pszExtension : run.files)
      EXPECT_TRUE(fs::exists(folder / (sTitle + pszExtension))) << pszExtension;
    EXPECT_TRUE(fs::exists(folder / "Nets.asc")) << run.pszName;
  }
}

}  // namespace
