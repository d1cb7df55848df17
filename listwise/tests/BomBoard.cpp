// The BOM tests' board and host services.
#include "BomBoard.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "reader/BomReportReader.h"

namespace bomtest {

std::string COutputLines::Text() const {
  std::string s;
  for (const std::string& line : lines) s += line + "\n";
  return s;
}

CBomHost::CBomHost() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
  m_pGraphicWnd = &view;
  m_pPartWnd = &parts;
  m_pUndoWnd = &undo;
  struct Row {
    const char* pszPrefix;
    int nCount;
    int nClass;
  };
  // The counts add up to 30, which the bad input tests expect as the board's size. Names are
  // numbered from 1, so {"R", 10, 3} makes R1 to R10, all of class 3.
  const Row rows[] = {{"R", 10, 3}, {"C", 8, 5},  {"L", 2, 14},  {"U", 3, 0},      {"Q", 2, 2},
                      {"D", 1, 1},  {"RN", 1, 4}, {"TP", 1, 18}, {"VX_TP", 1, 30}, {"J", 1, 17}};
  for (const Row& row : rows) {
    for (int i = 1; i <= row.nCount; ++i) AddPart((row.pszPrefix + std::to_string(i)).c_str(), row.nClass);
  }
  // The array runs value, plus tolerance, minus tolerance, description, serial number, so only the
  // last two are filled here.
  CString texts[5] = {"", "", "", "MCU 32-BIT", "SN-U3"};
  Part("U3")->SetValues(texts, -1);
}

IGraphicData* CBomHost::GetGraphicData() {
  return m_root.Get();
}

IPart* CBomHost::AddPart(const char* pszName, int nClass) {
  int nIndex = -1;
  IPart* pPart = m_root->GetPartManager()->CreatePart(&nIndex);
  pPart->SetName(pszName);
  pPart->SetPartClass(nClass);
  return pPart;
}

IPart* CBomHost::Part(const char* pszName) const {
  IPartManager* pParts = m_root->GetPartManager();
  const int nIndex = pParts->FindPart(pszName);
  return nIndex < 0 ? nullptr : pParts->GetPart(nIndex);
}

std::vector<std::string> CBomHost::Texts(const char* pszName) const {
  CString texts[5];
  IPart* pPart = Part(pszName);
  if (pPart == nullptr || !pPart->GetValues(texts)) return {"<none>", "", "", "", ""};
  std::vector<std::string> out;
  for (const CString& s : texts) out.emplace_back(s.GetString());
  return out;
}

// With VX_BOM_SEED_DIR set every report is also written there, its layout as the first byte,
// as a seed for the BOM imports' fuzz target.
static void WriteSeed(int nFormat, const std::string& sReport) {
  const char* pszFolder = std::getenv("VX_BOM_SEED_DIR");
  if (pszFolder == nullptr) return;
  // Counts over the whole process, so the names go on as layout-1, layout-2 across tests; a later
  // run into the same folder starts again at 1 and overwrites.
  static int nSeed = 0;
  std::filesystem::create_directories(pszFolder);
  std::ofstream(std::filesystem::path(pszFolder) / ("layout-" + std::to_string(++nSeed)), std::ios::binary)
      << static_cast<char>(nFormat) << sReport;
}

// The -1 stands for a layout index that has no reader; otherwise the result is that of RunLines.
// The seed is written first, so a report that crashes its reader is still on disk.
int CBomHost::RunLayout(int nFormat, const std::string& sReport, const char* pszSecondPath) {
  WriteSeed(nFormat, sReport);
  std::unique_ptr<CBomReportReader> pReader = CreateBomReader(nFormat, pszSecondPath);
  if (!pReader) return -1;
  CBomLines lines(sReport);
  return pReader->RunLines(lines, this);
}

namespace {

// The process id keeps test programs running at the same time out of each other's folders.
std::filesystem::path TempRoot() {
  return std::filesystem::temp_directory_path() / ("listwise-" + std::to_string(::getpid()));
}

// Removes the reports the tests wrote once they have all run.
class CTempFilesEnvironment : public testing::Environment {
public:
  void TearDown() override {
    // With the error code overload a failed removal is ignored instead of throwing during
    // teardown.
    std::error_code error;
    std::filesystem::remove_all(TempRoot(), error);
  }
};

// Registered during static initialisation, before the tests start. GoogleTest takes ownership of
// the environment, so it must come from new and is not deleted here.
[[maybe_unused]] testing::Environment* const g_pTempFiles =
    testing::AddGlobalTestEnvironment(new CTempFilesEnvironment);

}  // namespace

// Works only inside a running test, whose suite and name make up the folder: two tests can both
// use "lines.txt", while a second write of that name in one test replaces the first.
std::string WriteTempFile(const char* pszName, const std::string& sText) {
  const testing::TestInfo* pInfo = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = TempRoot() / pInfo->test_suite_name() / pInfo->name();
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / pszName;
  // Binary mode keeps CR, LF and NUL bytes as given. The temporary stream closes at the end of the
  // statement, so the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << sText;
  return path.string();
}

}  // namespace bomtest
