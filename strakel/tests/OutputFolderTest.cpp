// The folder the Gerber, drill and mill outputs propose: in the job, named after the board's
// title made one file-name component, so a title with separators or ".." stays in the job.
#include <DialogScript.h>
#include <RecordingHost.h>
#include <boardkeep/IGraphicData.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/Function_OutputGerber.h>
#include <strakel/Function_OutputMill.h>
#include <testing/PromptScript.h>

#include <functional>
#include <string>

#include "DrillOutputHost.h"
#include "res/DxfMillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives three output commands with six board titles each and compares the folder their dialogs
// open with. The title goes from a window stub through the host into the command, and a dialog
// script copies the folder box before it cancels. Host and window are built anew for every pair,
// so no title carries over into the next case.
class CTitledWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle;
};

TEST(OutputFolderTest, ProposedFolderIsInTheJobWhateverTheTitle) {
  const struct {
    const char* pszName;
    UINT nDialog;
    const char* pszSuffix;
    std::function<void(IFunctionModuleInfo*)> run;
  } commands[] = {
      {"Gerber", IDD_OUTPUT_GERBER, "-gerbers", [](IFunctionModuleInfo* p) { CFunction_OutputGerber().OnCommand(p); }},
      {"drill", IDD_OUTPUT_DRILL, "-drls", [](IFunctionModuleInfo* p) { CFunction_OutputDrl().OnCommand(p); }},
      {"mill", IDD_OUTPUT_MILL, "-mills", [](IFunctionModuleInfo* p) { CFunction_OutputMill().OnCommand(p); }},
  };
  // The two separators and the colon become one underscore each, so the colon and backslash of
  // C:\board give C__board. Dots next to other characters stay, a title of two dots alone becomes
  // one underscore, and an empty title gives Untitled.
  const struct {
    const char* pszTitle;
    const char* pszLeaf;
  } titles[] = {{"B12", "B12"}, {"..\\..\\evil", ".._.._evil"}, {"../up/x", ".._up_x"},
                {"..", "_"},    {"C:\\board", "C__board"},      {"", "Untitled"}};
  for (const auto& command : commands) {
    for (const auto& title : titles) {
      SCOPED_TRACE(std::string(command.pszName) + " " + title.pszTitle);
      drilltest::CDrillOutputHost host;
      CTitledWnd wnd;
      wnd.m_sTitle = title.pszTitle;
      host.m_pGraphicWnd = &wnd;
      host.m_pData->SetJobName("/jobs/J1");
      CString sProposed;
      // Must be queued before the command runs, because the script answers from inside OnCommand.
      // The box is read before Cancel ends the dialog.
      Prompts().ExpectDialog(command.nDialog, DriveDialog([&](CDialogDriver& d) {
                               sProposed = d.Text(IDC_OUTPUT_FOLDER);
                               d.Press(IDCANCEL);
                             }));
      command.run(&host);
      Prompts().CheckAllUsed();
      EXPECT_EQ(std::string(sProposed.GetString()), std::string("/jobs/J1/") + title.pszLeaf + command.pszSuffix);
    }
  }
}

}  // namespace
