// The package database on corpus boards, used as a person would: the Allegro board of the
// photoplot road with two footprints studied by rectangle, and a PADS design imported through
// "InputPads". "Add all" fills the library from the board's outlines and OK keeps it, the
// automatic study finds the studied footprints again, "CreateDecal" makes the outlines anew and
// the outline editor's "Refer database" with "by name" off finds a package for every outline
// whose pads one of them has; the device report is written and its blocks counted.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <decalwork/OutlineCommands.h>
#include <decalwork/PackageCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "AllegroStudy.h"
#include "ImportHost.h"
#include "res/DecalworkResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

std::string Shown(size_t nFromEnd) {
  const auto shown = Prompts().GetShown();
  return nFromEnd < shown.size() ? std::string(shown[shown.size() - 1 - nFromEnd].sText.GetString()) : std::string();
}

// The outlines of the live components, and whether two of them share a name.
std::set<int> UsedOutlines(IIctGraphicData* pRoot, bool* pSameNames) {
  std::set<int> used;
  std::set<std::string> names;
  *pSameNames = false;
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    pPart->SetSelected(FALSE);
    CString sName;
    if (pPart->IsDeleted() || !pRoot->GetDecalTable()->GetDecalName(pPart->GetDecal(), &sName)) continue;
    if (!used.insert(pPart->GetDecal()).second) continue;
    sName.MakeUpper();
    *pSameNames = *pSameNames || !names.insert(sName.GetString()).second;
  }
  return used;
}

// "PackageDB" with "Add all" over every outline of the board and OK; the result line.
std::string AddAllAndKeep(IFunctionModuleInfo* pHost, IIctGraphicData* pRoot) {
  bool bSameNames = false;
  UsedOutlines(pRoot, &bSameNames);
  std::string sDone;
  Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_DB, DriveDialog([&](CDialogDriver& d) {
                           Prompts().ExpectMessage(IDOK);
                           if (bSameNames || pRoot->GetPackageLib()->GetPackageCount() > 0) {
                             Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_REPLACE, DriveDialog([](CDialogDriver& r) {
                                                      r.Press(IDC_DECALWORK_REPLACE_YES_ALL);
                                                    }));
                           }
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDC_DECALWORK_PKG_ADD_ALL);
                           sDone = Shown(0);
                           d.Press(IDOK);
                         }));
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("PackageDB", 1));
  module->OnCommand(pHost);
  return sDone;
}

// The outline editor's "Refer database" with "by name" off, every outline expected to find its
// package (an outline that does not makes the script meet a question it has no answer for), then
// "Output"; the result line and the report.
std::string ReferAndReport(IFunctionModuleInfo* pHost, IIctGraphicData* pRoot, const std::string& sFolder,
                           std::string* pReport) {
  bool bSameNames = false;
  UsedOutlines(pRoot, &bSameNames);
  std::string sDone;
  const std::string sReport = sFolder + "/device-report.txt";
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                           Prompts().ExpectDialog(IDD_DECALWORK_REFER_PACKAGE, DriveDialog([](CDialogDriver& r) {
                                                    r.Check(IDC_DECALWORK_REFER_BY_NAME, BST_UNCHECKED);
                                                    r.Press(IDOK);
                                                  }));
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
                           sDone = Shown(0);
                           Prompts().ExpectFileSave(sReport.c_str());
                           d.Press(IDC_DECALWORK_EDITOR_OUTPUT);
                           d.Dialog()->EndDialog(IDCANCEL);
                         }));
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("EditDecal", 1));
  module->OnCommand(pHost);
  std::ifstream in(sReport, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  *pReport = text.str();
  return sDone;
}

/// A fresh folder under the temporary folder, removed with its files.
class CScratch {
public:
  CScratch() {
    std::string sPattern = (std::filesystem::temp_directory_path() / "pkg-corpus-XXXXXX").string();
    if (mkdtemp(sPattern.data()) != nullptr) m_sPath = sPattern;
  }
  ~CScratch() {
    std::error_code error;
    if (!m_sPath.empty()) std::filesystem::remove_all(m_sPath, error);
  }
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;
  const std::string& Path() const { return m_sPath; }

private:
  std::string m_sPath;
};

/// The blocks of a device report: its lines that start with a number and ". ".
int ReportBlocks(const std::string& sReport) {
  std::istringstream lines(sReport);
  std::string sLine;
  int nBlocks = 0;
  while (std::getline(lines, sLine)) nBlocks += !sLine.empty() && sLine[0] >= '1' && sLine[0] <= '9';
  return nBlocks;
}

void MakeOutlines(IFunctionModuleInfo* pHost, IIctGraphicData* pRoot) {
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, IDOK);
  if (pRoot->GetDecalTable()->GetDecalCount() != 0) Prompts().ExpectMessage(IDYES);
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, IDCANCEL);
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("CreateDecal", 1));
  dynamic_cast<CFunction_CreateDecal*>(module.Get())->OnThreadCommand(pHost);
}

TEST(PackageCorpusTest, AllegroFootprintsStudiedAddedFoundAgainAndReferred) {
  using namespace allegrostudy;
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  allegrostudy::CStudyHost host;
  corpus::ImportFolder(host, sFolder, "*.*");
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  IPhysicLayer* pTop = TypeSides(pRoot->GetLayerList());
  ASSERT_NE(nullptr, pTop);
  IPartManager* pParts = pRoot->GetPartManager();
  pRoot->GetPackageLib()->RemoveAll();
  for (const Footprint& footprint : kFootprints) {
    const std::vector<BoardPad> pads =
        PadsIn(FreePads(pTop, pParts), footprint.box, footprint.nWidth, footprint.nHeight);
    ASSERT_NE(StudyByRectangle(&host, pads, footprint.pszName), nullptr) << footprint.pszName;
  }
  StudiedPartMaker::ForgetLastStudiedPart();
  const std::string sAdded = AddAllAndKeep(&host, pRoot);
  EXPECT_EQ(sAdded, "Create new 2 package, thereinto replace 0.");
  ASSERT_EQ(pRoot->GetPackageLib()->GetPackageCount(), 2);

  Prompts().ExpectMessage(IDOK);
  CQvRef<IFunctionModule> automatic(CreateIctFunctionModule("StudyPartAuto", 1));
  automatic->OnCommand(&host);
  const std::string sFound = Shown(0);
  const int nLive = LiveParts(pParts);
  EXPECT_GT(nLive, 2) << "the repeats are found through the library";
  MakeOutlines(&host, pRoot);

  const CScratch dir;
  std::string sReport;
  const std::string sReferred = ReferAndReport(&host, pRoot, dir.Path(), &sReport);
  EXPECT_EQ(sReferred, "Success to refer 2, failed 0.") << "each outline has its package's pads";
  EXPECT_EQ(ReportBlocks(sReport), 2);
  std::cout << "allegro: " << sAdded << " " << sFound << ", " << nLive << " components; " << sReferred << "\n"
            << sReport;
}

TEST(PackageCorpusTest, PadsDesignOutlinesAddedAndReferredByTheirPads) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  importtest::CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  IIctGraphicData* pRoot = host.Root();
  pRoot->GetPackageLib()->RemoveAll();
  MakeOutlines(&host, pRoot);
  bool bSameNames = false;
  const size_t nOutlines = UsedOutlines(pRoot, &bSameNames).size();
  const std::string sAdded = AddAllAndKeep(&host, pRoot);
  EXPECT_EQ(pRoot->GetPackageLib()->GetPackageCount(), static_cast<int>(nOutlines));
  const CScratch dir;
  std::string sReport;
  const std::string sReferred = ReferAndReport(&host, pRoot, dir.Path(), &sReport);
  CString sExpected;
  sExpected.Format("Success to refer %d, failed 0.", static_cast<int>(nOutlines));
  EXPECT_EQ(sReferred, sExpected.GetString()) << "every outline finds the package made from it";
  EXPECT_EQ(ReportBlocks(sReport), static_cast<int>(nOutlines));
  std::cout << "pads: " << sAdded << " " << sReferred << "\n" << sReport.substr(0, 1200);
}

}  // namespace
