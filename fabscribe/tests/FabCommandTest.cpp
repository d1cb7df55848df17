// The command "OutputFab": its dialog, the folder it remembers, the output pane of an export of
// the generated job with a structural check of the file, a folder that does not exist, a
// cancelled dialog, and the library's exports.
#include <IFunctionModule.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fabscribe/FabWriter.h>
#include <fabscribe/FabscribeVer.h>
#include <fabscribe/Function_OutputFab.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include "FabFiles.h"
#include "FabHost.h"
#include "FabStructure.h"
#include "SampleJob.h"

using namespace fabtest;
using vx::test::Prompts;

namespace {

// Runs the export command against an in-memory host, with its dialogs and messages answered by a
// script instead of a user. The fixture resets the remembered folder and fixes the date, so
// results do not depend on earlier runs or on the day. A fixture test must queue its answers
// before it starts the command, because the prompts come up inside OnThreadCommand. What happened
// is then read from the host's output pane and from the test's own folder.
class FabCommandTest : public ::testing::Test {
protected:
  FabCommandTest() : m_module(CreateFunction_OutputFab()) {
    HKEY hKey = IReg::GetRegStoreKey(kOutputFabKey);
    // The stored folder outlives a test, so without this reset the folder saved by one test would
    // be the initial folder of the next.
    IReg::RegStoreRegSz(hKey, "m_sCurPath", "");
    ::RegCloseKey(hKey);
    // A fixed clock makes the dates in the JOB record predictable: 2026, 12, 14 is written as
    // 12-14-2026.
    Command().m_clock = [] { return Date(2026, 12, 14); };
  }
  ~FabCommandTest() override { Prompts().CheckAllUsed(); }

  CFunction_OutputFab& Command() { return *static_cast<CFunction_OutputFab*>(m_module.Get()); }

  /// Runs the command, answering its save dialog with the path; the dialog as it was shown.
  vx::FilePrompt Run(const std::filesystem::path& path) {
    vx::FilePrompt shown;
    // Capturing shown by reference works because the dialog is answered during OnThreadCommand
    // below, before Run returns.
    Prompts().ExpectFileDialog([&shown, path](const vx::FilePrompt& prompt) {
      shown = prompt;
      vx::FileAnswer answer;
      answer.bOk = TRUE;
      // The default extension is applied to the answer, so a test can pass "job" and find job.asc.
      answer.paths.push_back(vx::ApplyDefaultExtension(prompt, path.c_str()));
      return answer;
    });
    Command().OnThreadCommand(&m_host);
    return shown;
  }

  CFabHost m_host;
  CQvRef<IFunctionModule> m_module;
  // TestFolder names the folder after the running test, so it may only be called while one runs,
  // as when a fixture is constructed.
  std::filesystem::path m_dir = TestFolder();
};

TEST_F(FabCommandTest, ExportsTheJobAndRemembersTheFolder) {
  BuildSampleJob(m_host, {});

  const vx::FilePrompt first = Run(m_dir / "job");

  EXPECT_FALSE(first.bOpen);
  EXPECT_TRUE(first.IsOverwritePrompt());
  EXPECT_EQ(first.sDefaultExt, "asc");
  EXPECT_EQ(first.sInitialFolder, "");
  EXPECT_NE(first.sFilter.Find("*.fat;*.fab;*.asc"), -1);
  EXPECT_EQ(
      m_host.m_output.m_lines,
      (std::vector<std::string>{"----OutputFab FATF----", "Initialize", "OutputNets", "OutputPadsymbols",
                                "OutputPackages", "OutputParts", "OutputPadstacks", "OutputLayers", "OutputLayerNames",
                                "OutputLayerSets", "OutputFonts", "OutputTestPoints", "OutputPads", "", "End"}));
  const std::string sFile = ReadFile(m_dir / "job.asc");
  // The search includes the carriage return, which works because ReadFile does not translate line
  // ends.
  EXPECT_NE(sFile.find("1,JOB(\"job\",,12-14-2026,12-14-2026);\r\n"), std::string::npos);
  CheckStructure(sFile);
  EXPECT_FALSE(m_host.m_wnd.m_bModified);

  // The second run uses the same command and host; its dialog must open in the folder of the first
  // file.
  const vx::FilePrompt second = Run(m_dir / "again.asc");
  EXPECT_EQ(std::string(second.sInitialFolder.GetString()), m_dir.string());
}

TEST_F(FabCommandTest, FolderThatDoesNotExist) {
  BuildSampleJob(m_host, {});
  const std::filesystem::path path = m_dir / "missing" / "job.asc";
  CString sShown;
  CString sStoredMeanwhile;
  // The message handler reads the stored folder while the error is being shown, which proves that
  // it was saved before the command finished.
  Prompts().ExpectFileSave(path.c_str()).ExpectMessage([&](const vx::MessagePrompt& prompt) {
    sShown = prompt.sText;
    // If the key is missing, sStoredMeanwhile stays empty and the comparison below fails.
    if (HKEY hKey = IReg::GetRegLoadKey(kOutputFabKey); hKey != nullptr) {
      IReg::RegLoadRegSz(hKey, "m_sCurPath", sStoredMeanwhile);
      ::RegCloseKey(hKey);
    }
    return IDOK;
  });

  Command().OnThreadCommand(&m_host);

  EXPECT_EQ(std::string(sShown.GetString()), "Fail to open file! --- " + path.string());
  // The chosen folder is kept once the user confirmed it, before the file is written.
  EXPECT_EQ(std::string(sStoredMeanwhile.GetString()), path.parent_path().string());
  EXPECT_TRUE(m_host.m_output.m_lines.empty());
  // A reset also empties the lines, so only this counter tells an untouched pane from a cleared
  // one.
  EXPECT_EQ(m_host.m_output.m_nResets, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FabCommandTest, CancelWritesNothing) {
  Prompts().ExpectFileCancel();

  Command().OnThreadCommand(&m_host);

  EXPECT_EQ(m_host.m_output.m_nResets, 0);
  EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

TEST(FabExportsTest, VersionAndBusyText) {
  CQvRef<IVersion> version(CFabscribe_Ver::CreateVersion());
  EXPECT_EQ(version->GetVersion(), 203u);
  EXPECT_EQ(version->GetCompatibleVersion(), 203u);
  EXPECT_EQ(version->GetName(), "Fabscribe.dll");
  CQvRef<IFunctionModule> module(CreateFunction_OutputFab());
  CString sBusy;
  static_cast<CFunction_OutputFab*>(module.Get())->GetDoingDescription(sBusy);
  EXPECT_EQ(sBusy, "OutputFab FATF");
}

}  // namespace
