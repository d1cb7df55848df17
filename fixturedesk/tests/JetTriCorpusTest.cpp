// The step-list tester commands (Jet, TRI and the other seven) made by name from the module factory
// and run with scripted dialogs on the PADS design of the corpus, after the test-point selection has
// put probes on its test points and every test pad has a numbered nail on its side's map. Then the
// whole row of a fixture job: press bars, tips, both tester programs and every file of the basic
// set, whose lists are kept as a regression set.
#include <IFunctionModule.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <stagehand/UnitInfo.h>
#include <strakel/ThreadFunctionModule.h>
#include <DialogScript.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "ImportHost.h"
#include "cadimport/Function_InputPcb.h"
#include "testpt/TestPtRuleFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDesign = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";

// The import's title is the board view's title.
class CTitledView : public importtest::CImportView {
public:
  CString GetTitle() override { return sLastTitle.c_str(); }
};

// The program's own units with no user origin.
class CProgramUnits : public CUnitInfo {
public:
  CProgramUnits() : CUnitInfo(nullptr) {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

class CJobHost : public importtest::CImportHost {
public:
  CJobHost() { m_pGraphicWnd = &titled; }
  /// The program's own units, so that lists show the decimals a user gets.
  IUnitInfo* GetUnitInfo() override { return &programUnits; }
  bool Import() { return ImportDesign("InputPads", kDesign.string()); }
  IIctPhysicLayer* Side(bool bTop) const {
    const int nIndex = Layers()->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(Layers()->GetLayer(nIndex));
  }
  CTitledView titled;
  CProgramUnits programUnits;
};

void SelectTestPoints(CJobHost& host) {
  ASSERT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  ASSERT_TRUE(
      CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get(), GetICreateGraphicObj()));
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
  CFunction_SelectTestPt::FreeNets(working);
  CFunction_SelectTestPt::FreeNets(setAside);
}

// A nail numbered from 1 up on the centre of every test pad, in its side's map; the number of
// nails.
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
        POINT centre{};
        pPad->GetCenter(&centre);
        pPt->SetOwner(pPad, centre);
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

// The corpus design imported, its test points selected and mapped, its job in a fresh folder
// and the tester output's stored settings cleared; the job folder.
fs::path PrepareJob(CJobHost& host, const char* pszFolder) {
  EXPECT_TRUE(host.Import());
  SelectTestPoints(host);
  EXPECT_GT(MapTestPads(host), 10);
  const fs::path job = fs::temp_directory_path() / pszFolder;
  fs::remove_all(job);
  fs::create_directories(job);
  host.Root()->SetJobName(job.c_str());
  EXPECT_FALSE(host.titled.sLastTitle.empty());
  IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
  return job;
}

TEST(JetTriCorpusTest, StepListCommandsWriteTheirProgramsIntoTheJobFolders) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-jettri-corpus");
  ASSERT_FALSE(HasFailure());
  const std::string sTitle = host.titled.sLastTitle;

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

// An assistant probe type of press-bar kind at the end of the probe database's row.
int AddPressBarType(IProbeDB* pDB, const char* pszName, int nSize) {
  PROBE_TYPE_ENTRY type;
  type.sName = pszName;
  type.nSize = nSize;
  type.nProbeSpacing = 1000;
  type.nBoardSpacing = 2000;
  type.nAssistTestType = 3;
  const int nIndex = pDB->GetProbeCount(PROBE_KIND_ASSIST);
  pDB->SetProbeType(PROBE_KIND_ASSIST, nIndex, &type);
  return nIndex;
}

// The lists' date texts made one fixed text, so that runs on other days compare.
std::string FixedDates(const std::string& sText) {
  static const std::regex named(R"(\d\d-[A-Z][a-z]+-\d{4} \d\d:\d\d)");
  static const std::regex plain(R"(\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2})");
  return std::regex_replace(std::regex_replace(sText, named, "14-December-2026 09:05"), plain, "2026-3-3 9:5");
}

TEST(JetTriCorpusTest, PressBarsTipsTesterProgramsAndTheWholeBasicSetInARow) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-basic-corpus");
  ASSERT_FALSE(HasFailure());
  const std::string sTitle = host.titled.sLastTitle;
  IReg::RegDeleteKeyTree(kAutoAddBalancePinKey);
  IProbeDB* pDB = host.Root()->GetProbeDB();
  const int nBar = AddPressBarType(pDB, "Bar", 2000);
  const int nShore = AddPressBarType(pDB, "Shore", 3000);

  CQvRef<IFunctionModule> press(CreateIctFunctionModule("AutoAddBalancePin", 34200));
  auto* pPress = dynamic_cast<CFunction_AutoAddBalancePin*>(press.Get());
  ASSERT_NE(pPress, nullptr);
  pPress->m_iTopProbeNo = nBar;
  pPress->m_iBotProbeNo = nShore;
  vx::test::Prompts().ExpectDialog(12203, IDOK);
  pPress->OnThreadCommand(&host);

  host.Layers()->SetCurrentLayer(host.Layers()->FindLayerByType(LAYER_TYPE_TOP));
  CQvRef<IFunctionModule> tidy(CreateIctFunctionModule("TidyAllStepText", 34201));
  auto* pTidy = dynamic_cast<CThreadFunctionModule*>(tidy.Get());
  ASSERT_NE(pTidy, nullptr);
  vx::test::Prompts().ExpectDialog(12004, IDOK);
  pTidy->OnThreadCommand(&host);

  for (const auto& [pszName, nDialog] : {std::pair{"OutputTest_Jet", 10049u}, std::pair{"OutputTest_TR", 14012u}}) {
    CQvRef<IFunctionModule> tester(CreateIctFunctionModule(pszName, 34121));
    auto* pTester = dynamic_cast<CThreadFunctionModule*>(tester.Get());
    ASSERT_NE(pTester, nullptr) << pszName;
    vx::test::Prompts().ExpectDialog(14011, IDOK).ExpectDialog(nDialog, IDOK);
    pTester->OnThreadCommand(&host);
    EXPECT_EQ(host.output.lines.back(), "End") << pszName;
  }

  CQvRef<IFunctionModule> basic(CreateIctFunctionModule("OutputIctTestBasic", 34122));
  ASSERT_NE(basic.Get(), nullptr);
  vx::test::Prompts()
      .ExpectDialog(10043, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                      d.Press(14091);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(5005, IDOK);
  basic->OnCommand(&host);
  EXPECT_EQ(host.output.lines.back(), "End");
  const fs::path folder = job / (sTitle + "-Basic");
  const fs::path kept = fs::path(FIXTUREDESK_BASIC_CORPUS_DIR);
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(folder)) written.insert(entry.path().filename().string());
  EXPECT_EQ(written.size(), 20u);
  for (const std::string& sName : written) {
    EXPECT_TRUE(vx::test::MatchesGolden(FixedDates(ReadText(folder / sName)), kept / sName));
  }
}

// The HP 3070 output made by name, its dialog answered: BOARD, BOARD_XY and the net-name map next
// to the basic set and the wire list, with a node record for every net that BOARD connects.
TEST(JetTriCorpusTest, HP3070OutputWritesItsBoardFilesIntoTheHPFolder) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-hp3070-corpus");
  ASSERT_FALSE(HasFailure());
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("OutputTest_HP", 34123));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  vx::test::Prompts()
      .ExpectDialog(14011, IDOK)
      .ExpectDialog(5006, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                      d.Check(5125);
                      d.Press(IDOK);
                    }));
  pCommand->OnThreadCommand(&host);
  ASSERT_FALSE(host.output.lines.empty());
  EXPECT_EQ(host.output.lines.back(), "End");
  const fs::path folder = job / (host.titled.sLastTitle + "-HP");
  for (const char* pszFile : {"BOARD", "BOARD_XY", "NetName_Map.txt", "wirelist.asc", "Nets.asc"})
    EXPECT_TRUE(fs::is_regular_file(folder / pszFile)) << pszFile;
  const std::string sBoard = ReadText(folder / "BOARD");
  const std::string sXY = ReadText(folder / "BOARD_XY");
  for (const std::string* pText : {&sBoard, &sXY}) {
    for (size_t i = pText->find('\n'); i != std::string::npos; i = pText->find('\n', i + 1))
      ASSERT_TRUE(i > 0 && (*pText)[i - 1] == '\r');
    EXPECT_TRUE(pText->ends_with("\r\nEND\r\n"));
  }
  const size_t nNodes = sBoard.find("\r\nNODES\r\n");
  const size_t nDevices = sBoard.find("\r\nDEVICES\r\n", nNodes);
  ASSERT_NE(nDevices, std::string::npos);
  const std::string sNodes = sBoard.substr(nNodes, nDevices - nNodes);
  const auto nNets = std::count(sNodes.begin(), sNodes.end(), ';');
  EXPECT_GT(nNets, 10);
  size_t nRecords = 0;
  for (size_t i = sXY.find("\nNODE "); i != std::string::npos; i = sXY.find("\nNODE ", i + 1)) ++nRecords;
  EXPECT_EQ(static_cast<long>(nRecords), nNets);
  EXPECT_NE(sXY.find("ALTERNATES\r\n"), std::string::npos);
  EXPECT_NE(sXY.find(" MANDATORY ;!VIA"), std::string::npos);
}

// The Flying Takaya command twice on the corpus job with its look layers: each run writes both
// side files, and the saved job holds every look layer once.
TEST(JetTriCorpusTest, FlyingTakayaRunsTwiceAndTheSavedJobHoldsEachLookLayerOnce) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-flying-corpus");
  ASSERT_FALSE(HasFailure());
  const std::string sTitle = host.titled.sLastTitle;
  const fs::path folder = job / (sTitle + "-Flying_TAKAYA");
  for (int nRun = 1; nRun <= 2; ++nRun) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule("OutputFlyingTest_Takaya", 34123));
    auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
    ASSERT_NE(pCommand, nullptr);
    host.output.lines.clear();
    vx::test::Prompts()
        .ExpectDialog(5005, IDOK)
        .ExpectDialog(5003, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                        d.Check(5015);  // CA8
                        d.Check(5019);  // look layers
                        d.Check(5013);  // IC open test
                        d.Check(5109);  // the new method
                        d.Press(IDOK);
                      }));
    if (nRun == 2) vx::test::Prompts().ExpectMessage(IDYES);  // the folder of the first run is overwritten
    pCommand->OnThreadCommand(&host);
    vx::test::Prompts().CheckAllUsed();
    ASSERT_FALSE(host.output.lines.empty());
    EXPECT_EQ(host.output.lines.back(), "End") << nRun;
    for (const char* pszSide : {"_top.ca8", "_bot.ca8"}) {
      const std::string sText = ReadText(folder / (sTitle + pszSide));
      EXPECT_NE(sText.find("// Pin\r\n"), std::string::npos) << pszSide;
      for (size_t i = sText.find('\n'); i != std::string::npos; i = sText.find('\n', i + 1))
        ASSERT_TRUE(i > 0 && sText[i - 1] == '\r') << "a bare line feed in " << pszSide;
    }
  }
  const std::string sSaved = (job / "saved.job").string();
  CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  options->SetValue2(1);
  options->SetValue1(0);
  {
    CFile file(sSaved.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ASSERT_TRUE(host.Root()->Serialize(ar, options.Get()));
    ar.Close();
  }
  CQvRef<IGraphicData> loaded(GetICreateGraphicObj()->CreateGraphicData());
  CFile file(sSaved.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  ASSERT_TRUE(loaded->Serialize(ar, options.Get()));
  ILayerList* pLayers = loaded->GetLayerList();
  for (const char* pszName : {"ca8_top", "ca8_bot", "ca8_top_sensor", "ca8_bot_sensor"}) {
    int nFound = 0;
    for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
      CString sName;
      nFound += pLayers->GetLayer(i)->GetName(&sName)->Compare(pszName) == 0;
    }
    EXPECT_EQ(nFound, 1) << pszName;
  }
}

}  // namespace

// The netlist tester commands (Teradyne, GenRad, Spectrum) made by name and run with their
// dialogs on the mapped corpus design: each program lands in its folder with CR LF lines, beside
// the basic set.
TEST(JetTriCorpusTest, NetListCommandsWriteTheirProgramsIntoTheJobFolders) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-netlist-corpus");
  ASSERT_FALSE(HasFailure());
  const std::string sTitle = host.titled.sLastTitle;
  struct Run {
    const char* pszName;
    UINT nDialog;
    const char* pszSuffix;
    std::vector<std::string> files;  // the program first
  };
  const Run runs[] = {
      {"OutputTest_Teradyne", 14015, "-Teradyne", {sTitle + ".ipl", "wirelist.asc"}},
      {"OutputTest_Genrad", 10037, "-Genrad", {sTitle + ".ckt", "NetName_Map.txt", "PartName_Map.txt", "wirelist.asc"}},
      {"OutputTest_Spectrum", 5027, "-Spectrum", {"SPECTRUM.ASC", "CHANLMAP.ASC", "NetName_Map.txt"}}};
  for (const Run& run : runs) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(run.pszName, 34121));
    auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
    ASSERT_NE(pCommand, nullptr) << run.pszName;
    host.output.lines.clear();
    vx::test::Prompts().ExpectDialog(14011, IDOK).ExpectDialog(run.nDialog, IDOK);
    pCommand->OnThreadCommand(&host);
    ASSERT_FALSE(host.output.lines.empty());
    EXPECT_EQ(host.output.lines.back(), "End") << run.pszName;
    const fs::path folder = job / (sTitle + run.pszSuffix);
    const std::string sProgram = ReadText(folder / run.files[0]);
    // The design is small and its parts have no class: one record a part.
    EXPECT_GT(sProgram.size(), 500u) << run.pszName;
    for (size_t i = sProgram.find('\n'); i != std::string::npos; i = sProgram.find('\n', i + 1))
      ASSERT_TRUE(i > 0 && sProgram[i - 1] == '\r') << "a bare line feed in " << run.pszName;
    for (const std::string& sFile : run.files) EXPECT_TRUE(fs::is_regular_file(folder / sFile)) << sFile;
    EXPECT_TRUE(fs::exists(folder / "Nets.asc")) << run.pszName;
  }
}

// The three flying-probe commands made by name and run on the mapped corpus design: the CA9
// program with its reports, the Seica node and part files and the Flying Teradyne files land in
// their folders with CR LF lines.
TEST(JetTriCorpusTest, FlyingProbeCommandsWriteTheirFilesIntoTheJobFolders) {
  if (!fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  CJobHost host;
  const fs::path job = PrepareJob(host, "vexa-flying-probe-corpus");
  ASSERT_FALSE(HasFailure());
  const std::string sTitle = host.titled.sLastTitle;
  struct Run {
    const char* pszName;
    const char* pszSuffix;
    std::vector<std::string> files;  // the first holds node or pin lines
    const char* pszRecord;           // a line start the first file must hold
  };
  const Run runs[] = {
      {"OutputFlyingTest_Takaya",
       "-Flying_TAKAYA",
       {sTitle + "_top.ca9", sTitle + "_bot.ca9", sTitle + "_TCA9_Report.txt", sTitle + "_BCA9_Report.txt"},
       "\n@N\r\n"},
      {"OutputFlyingTest_Seica", "-Flying_SEICA", {sTitle + ".nod", sTitle + ".par"}, "\n\""},
      {"OutputFlyingTest_Teradyne", "-Flying_Teradyne", {sTitle + ".Esf", sTitle + ".Esh"}, "\nL00001001"}};
  for (const Run& run : runs) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(run.pszName, 34124));
    auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
    ASSERT_NE(pCommand, nullptr) << run.pszName;
    host.output.lines.clear();
    vx::test::Prompts().ExpectDialog(5005, IDOK);
    if (std::string(run.pszName) == "OutputFlyingTest_Takaya")
      vx::test::Prompts().ExpectDialog(5003, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                                         d.Check(5016);  // CA9
                                         d.Check(5138);  // merge resistors
                                         d.Press(IDOK);
                                       }));
    pCommand->OnThreadCommand(&host);
    vx::test::Prompts().CheckAllUsed();
    ASSERT_FALSE(host.output.lines.empty());
    EXPECT_EQ(host.output.lines.back(), "End") << run.pszName;
    const fs::path folder = job / (sTitle + run.pszSuffix);
    for (const std::string& sFile : run.files) EXPECT_TRUE(fs::is_regular_file(folder / sFile)) << sFile;
    const std::string sText = ReadText(folder / run.files[0]);
    EXPECT_NE(sText.find(run.pszRecord), std::string::npos) << run.pszName;
    for (size_t i = sText.find('\n'); i != std::string::npos; i = sText.find('\n', i + 1))
      ASSERT_TRUE(i > 0 && sText[i - 1] == '\r') << "a bare line feed in " << run.files[0];
  }
}
