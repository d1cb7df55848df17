// A corpus PADS design imported through "InputPads", classed by name with "UpdatePartClassByName",
// given outlines by "CreateDecal" and written by "PartClassExport": read back by
// "PartClassImport" into the same job, the file written again is the same but for the lines the
// untyped components without texts gain; read into a fresh import of the design given the same
// outlines, it gives every component the same class, value, TOL+ and outline.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <decalwork/ClassCommands.h>
#include <decalwork/OutlineCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "ImportHost.h"
#include "res/DecalworkResource.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// A fresh folder of the test's own, removed with its files.
class CFolder {
public:
  // The process id keeps two test processes that run at once in separate folders. Within one
  // process every CFolder names the same path, so the first one destroyed would take the files of
  // another with it.
  CFolder() : m_path(std::filesystem::temp_directory_path() / ("classcorpus-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
  }
  ~CFolder() {
    // With an error code, remove_all reports a failure here instead of throwing out of the
    // destructor, which would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  std::string File(const char* pszName) const { return (m_path / pszName).string(); }

private:
  std::filesystem::path m_path;
};

std::string ReadClassText(const std::string& sPath) {
  // Binary mode guarantees that the carriage returns arrive unchanged; Body() and the record count
  // in the test match lines that end in them.
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The class table a fixture engineer would give a design of this kind.
void SetHeaders(IPartClassTable* pTable) {
  // Each entry pairs a class number with the name prefixes of that class. The number is passed to
  // SetClass with its record, so the entries need not stand in numeric order.
  const std::pair<int, std::vector<const char*>> headers[] = {
      {0, {"U", "IC"}}, {1, {"D"}},  {2, {"Q"}},       {3, {"R"}},        {4, {"RN"}},
      {5, {"C"}},       {14, {"L"}}, {15, {"Y", "X"}}, {16, {"SW", "S"}}, {17, {"J", "P", "CN"}},
      {13, {"F"}},      {19, {"T"}},
  };
  for (const auto& [nClass, prefixes] : headers) {
    // A new record for each class, so the prefixes of one class are not carried into the next.
    PART_CLASS record;
    for (const char* psz : prefixes) record.asPrefixes.Add(psz);
    pTable->SetClass(nClass, &record);
  }
}

// Creates the command by name through the factory and runs it against the host. Commands that show
// prompts need their answers queued in Prompts() before this call.
void Run(CImportHost& host, const char* pszCommand) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
  ASSERT_TRUE(module) << pszCommand;
  // A thread command is entered through OnThreadCommand with the host itself, not through
  // OnCommand, and the function then returns so that it is not run twice.
  if (auto* pThread = dynamic_cast<CThreadFunctionModule*>(module.Get())) {
    pThread->OnThreadCommand(&host);
    return;
  }
  // The export gets a fixed clock, so nothing it takes from the time can differ between two runs.
  if (auto* pExport = dynamic_cast<CFunction_PartClassExport*>(module.Get()))
    pExport->m_clock = [] { return CTime(2026, 3, 7, 9, 5, 0); };
  module->OnCommand(&host);
}

// Brings a host to the state both halves of the test start from. The order matters: the class
// table must be filled before parts are classed by name, and the outlines are created last.
void Prepare(CImportHost& host, const std::filesystem::path& file) {
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  SetHeaders(host.Root()->GetPartClassTable());
  Prompts().ExpectMessage(IDYES);
  Run(host, "UpdatePartClassByName");
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_CREATE_BY_VALUE, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  // The second question is expected just when the decal table already holds outlines after the
  // import. The answers are queued in the order the command asks: options, this question, then the
  // decal editor, which is cancelled.
  if (host.Root()->GetDecalTable()->GetDecalCount() != 0) Prompts().ExpectMessage(IDYES);
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, IDCANCEL);
  Run(host, "CreateDecal");
}

std::string Export(CImportHost& host, const std::string& sPath) {
  Prompts().ExpectFileSave(sPath.c_str());
  Run(host, "PartClassExport");
  return ReadClassText(sPath);
}

void Import(CImportHost& host, const std::string& sPath) {
  Prompts().ExpectFileOpen(sPath.c_str());
  Run(host, "PartClassImport");
}

/// The lines of the file but the header, "VAL=?" and "TOL=?".
std::vector<std::string> Body(const std::string& sText) {
  // getline removes the line feed but leaves the carriage return, hence the "\r" in the
  // comparisons. "VAL=?\r" is dropped while a line such as "VAL=10K\r" is kept.
  std::vector<std::string> lines;
  std::istringstream in(sText);
  for (std::string sLine; std::getline(in, sLine);) {
    if (sLine.rfind(":REM", 0) == 0 || sLine == "VAL=?\r" || sLine == "TOL=?\r") continue;
    lines.push_back(sLine);
  }
  return lines;
}

struct STATE {
  std::string sName;
  int nClass;
  std::string sOutline;
  std::string sValue;
  std::string sTolerance;
  // The defaulted comparison covers every field, so a field added here becomes part of what the
  // round trip must preserve.
  bool operator==(const STATE&) const = default;
};

// Collects the parts in index order and passes over deleted ones. Two lists are equal only if both
// hosts hold their parts in the same order.
std::vector<STATE> States(CImportHost& host) {
  std::vector<STATE> states;
  IPartManager* pParts = host.Root()->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    CString sName;
    CString sOutline;
    CString texts[PART_TEXT_COUNT];
    pPart->GetValues(texts);
    // The outline is recorded by name, so the comparison does not depend on the number a decal has
    // in each host's table.
    host.Root()->GetDecalTable()->GetDecalName(pPart->GetDecal(), &sOutline);
    states.push_back({pPart->GetName(&sName)->GetString(), pPart->GetPartClass(), sOutline.GetString(),
                      texts[PART_TEXT_VALUE].GetString(), texts[PART_TEXT_TOL_PLUS].GetString()});
  }
  return states;
}

class ClassCorpusTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ClassCorpusTest, PadsDesignRoundTripsThroughTheDeviceLibrary) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads" / GetParam();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  CFolder folder;
  CImportHost host;
  Prepare(host, file);
  const std::string sFirst = Export(host, folder.File("first.asc"));
  Import(host, folder.File("first.asc"));
  EXPECT_EQ(host.output.lines.front(), "Input component class");
  EXPECT_EQ(host.output.lines.back(), "Done.");
  const std::string sSecond = Export(host, folder.File("second.asc"));
  EXPECT_EQ(Body(sFirst), Body(sSecond));

  CImportHost fresh;
  Prepare(fresh, file);
  // The fresh import starts from nothing: no class, no texts.
  IPartManager* pParts = fresh.Root()->GetPartManager();
  // Prepare() has already classed these parts by name, so without this loop an import that changed
  // nothing could still match. Class -1 means unclassed; the outlines are left in place.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    pParts->GetPart(i)->SetPartClass(-1);
    pParts->GetPart(i)->SetValues(nullptr, -1);
  }
  Import(fresh, folder.File("first.asc"));
  EXPECT_EQ(States(fresh), States(host));

  int nTyped = 0;
  // The comparison adds 1 for a class of 0 or above and 0 for -1.
  for (const STATE& s : States(host)) nTyped += s.nClass >= 0;
  const std::vector<std::string> body = Body(sFirst);
  // A device is counted by its closing line, which must match exactly, carriage return included.
  const auto nRecords = std::count(body.begin(), body.end(), std::string(":EOD\r"));
  std::cout << file.filename() << ": components " << States(host).size() << ", classed " << nTyped << ", devices "
            << nRecords << ", outlines " << fresh.Root()->GetDecalTable()->GetDecalCount() << ", file bytes "
            << sFirst.size() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassCorpusTest,
                         ::testing::Values("ClaySight_MK1/ClaySight_MK1.asc", "ClaySight_MK2.asc", "test_import.asc"));

}  // namespace
