// The corpus ODB++ job, imported with its components by the ICT image import and exported by
// "OutputFab": the output pane's lines in order and the structural check of the written file.
#include <IFunctionModule.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <fabscribe/Function_OutputFab.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>
#include <testing/Unpack.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FabFiles.h"
#include "FabHost.h"
#include "FabStructure.h"

using namespace fabtest;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

const char kArchive[] = FABSCRIBE_CORPUS_DIR "/odb/sample_design.tgz";

/// The board's live components and its live test points.
std::pair<size_t, size_t> CountParts(CFabHost& host) {
  std::pair<size_t, size_t> counts;
  IPartManager* pParts = host.m_pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    ++(pPart->IsTestPointPart() ? counts.second : counts.first);
  }
  return counts;
}

/// Runs a command of the module factory on the host's thread.
void RunCommand(const char* pszName, CFabHost& host, const std::function<void(IFunctionModule*)>& ready = {}) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszName, 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  ASSERT_NE(pCommand, nullptr) << pszName;
  if (ready) ready(module.Get());
  pCommand->OnThreadCommand(&host);
}

TEST(FabCorpusTest, SampleJobWithItsComponentsExportsAWellFormedFile) {
  if (!fs::exists(kArchive)) GTEST_SKIP() << "no corpus at " << kArchive;
  const fs::path dir = TestFolder();
  ASSERT_TRUE(vx::test::UnpackArchive(kArchive, dir.string()));
  CFabHost host;
  Prompts().ExpectFolder((dir / "sample_design").string().c_str());
  RunCommand("InputOdb", host);
  const std::pair<size_t, size_t> parts = CountParts(host);
  ASSERT_EQ(parts.first, 813u);
  host.m_wnd.m_bModified = FALSE;

  const fs::path file = dir / "sample.asc";
  Prompts().ExpectFileSave(file.c_str());
  RunCommand("OutputFab", host, [](IFunctionModule* pModule) {
    static_cast<CFunction_OutputFab*>(pModule)->m_clock = [] { return Date(2026, 12, 14); };
  });
  Prompts().CheckAllUsed();

  EXPECT_EQ(
      host.m_output.m_lines,
      (std::vector<std::string>{"----OutputFab FATF----", "Initialize", "OutputNets", "OutputPadsymbols",
                                "OutputPackages", "OutputParts", "OutputPadstacks", "OutputLayers", "OutputLayerNames",
                                "OutputLayerSets", "OutputFonts", "OutputTestPoints", "OutputPads", "", "End"}));
  const std::string sFile = ReadFile(file);
  CheckStructure(sFile);
  // Every component and every test point of the job is a record of the file, and its pads and
  // nets reach it.
  std::map<std::string, size_t> sizes = SectionSizes(sFile);
  EXPECT_EQ(sizes["PARTS"], parts.first);
  EXPECT_EQ(sizes["TEST_POINTS"], parts.second);
  for (const char* pszSection : {"NETS", "PAD_SYMBOLS", "PACKAGES", "PAD_STACKS", "LAYERS", "PADS"}) {
    EXPECT_GT(sizes[pszSection], 0u) << pszSection;
  }
  EXPECT_LE(sizes["NETS"], static_cast<size_t>(host.m_pRoot->GetNetCount()));
  EXPECT_FALSE(host.m_wnd.m_bModified);
  fs::remove_all(dir);
}

}  // namespace
