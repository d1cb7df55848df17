// The import object: remembered settings per import kind, the job folder handed to the job
// reader, the step choice and the version object.
#include <DialogScript.h>
#include <corekit/IReg.h>
#include <inlet/IDataInput.h>
#include <inlet/InletVer.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <gtest/gtest.h>

#include "frontend/DataInputImpl.h"
#include "frontend/OdbJobReader.h"
#include "res/InletTemplates.h"
#include "testing/RecordingPara.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Reads a value straight from the registry, so the checks don't depend on the import object's own
// loading. The preset "(missing)" survives when the key can't be opened or holds no such string,
// which lets a test tell "never written" from "written empty".
CString Stored(const char* pszKey, const char* pszName) {
  CString s = "(missing)";
  if (HKEY hKey = IReg::GetRegLoadKey(pszKey)) {
    IReg::RegLoadRegSz(hKey, pszName, s);
    RegCloseKey(hKey);
  }
  return s;
}

class DataInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    IReg::RegDeleteKeyTree("Vexa-Cam\\Inlet");
    // Both keys are also cleared value by value after the tree delete, because the "(missing)"
    // checks hold only if no value is left over from an earlier test.
    for (const char* key : {CDataInputImpl::kGerberDrillKey, CDataInputImpl::kOdbKey})
      if (HKEY hKey = IReg::GetRegStoreKey(key)) {
        for (const char* name : {"m_sBrowsePath", "m_sInclude", "m_sExclude", "m_sLoadStepName"})
          RegDeleteValue(hKey, name);
        RegCloseKey(hKey);
      }
  }
  // The reader is set through a free function and outlives the test object, so it is cleared here
  // to keep FakeJobReader out of the next test.
  void TearDown() override { SetOdbJobReader(nullptr); }

  CRecordingPara m_para;
};

TEST_F(DataInputTest, TheDialogStartsFromTheRememberedFolderAndCancelForgetsTheTypedOne) {
  IDataInput* pInput = CreateIDataInput();
  ASSERT_NE(pInput, nullptr);
  EXPECT_EQ(pInput->GetRefCount(), 1);
  CString sShownFolder, sShownInclude;
  // The answer has to be queued before InputGerberDrill, which returns only after the dialog has
  // closed.
  Prompts().ExpectDialog(IDD_DATA_INPUT, DriveDialog([&](CDialogDriver& d) {
                           sShownFolder = d.Text(IDC_FOLDER);
                           sShownInclude = d.Text(IDC_INCLUDE);
                           d.Type(IDC_FOLDER, "/tmp/typed");
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(pInput->InputGerberDrill(&m_para));
  EXPECT_EQ(sShownFolder, "");
  EXPECT_EQ(sShownInclude, "*.*");
  EXPECT_EQ(Stored(CDataInputImpl::kGerberDrillKey, "m_sInclude"), "(missing)") << "nothing changed, nothing written";
  EXPECT_EQ(Stored(CDataInputImpl::kGerberDrillKey, "m_sBrowsePath"), "(missing)");

  Prompts().ExpectDialog(IDD_DATA_INPUT, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_FOLDER, "/nonexistent/job");
                           d.Type(IDC_EXCLUDE, "*.log");
                           d.Press(IDOK);  // an empty list: the import refuses and the dialog stays open
                           d.Press(IDCANCEL);
                         }));
  // Answers the message raised by the refused OK; the script then goes on to press Cancel in the
  // same dialog.
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(pInput->InputGerberDrill(&m_para));
  // The count started at 1, so reaching 0 here shows that neither import kept a reference to the
  // object.
  EXPECT_EQ(pInput->Release(), 0);
}

TEST_F(DataInputTest, WrongTypesGiveTheDefaultAndLongTextsAreCut) {
  HKEY hKey = IReg::GetRegStoreKey(CDataInputImpl::kGerberDrillKey);
  ASSERT_NE(hKey, nullptr);
  // A number under a name that is read as text: loading must fall back to "*.*" rather than
  // convert the 7.
  IReg::RegStoreDWord(hKey, "m_sInclude", 7);
  // 300 characters go in and 259 are expected back, so an overlong text is shortened, not
  // rejected.
  IReg::RegStoreRegSz(hKey, "m_sBrowsePath", CString('a', 300));
  IReg::RegStoreRegSz(hKey, "m_sExclude", "*.log");
  RegCloseKey(hKey);
  CDataInputImpl input;
  input.LoadSettings(CDataInputImpl::kGerberDrillKey);
  EXPECT_EQ(input.m_sInclude, "*.*");
  EXPECT_EQ(input.m_sBrowsePath, CString('a', 259));
  EXPECT_EQ(input.m_sExclude, "*.log");
  EXPECT_EQ(input.m_sLoadStepName, "");
}

// Globals, because the reader is passed as a plain function and can't capture a test's locals.
CString g_sReaderFolder;
CString g_sStoredAtRead;  ///< the folder the store kept when the reader was called

// Takes a snapshot of the store during the call, which proves that the folder is saved before the
// reader runs. The step name goes back through the out parameter and is stored by the caller
// afterwards.
BOOL FakeJobReader(const char* pszFolder, CString* pStepName, IDataInputPara*) {
  g_sReaderFolder = pszFolder;
  g_sStoredAtRead = Stored(CDataInputImpl::kOdbKey, "m_sBrowsePath");
  *pStepName = "panel";
  return TRUE;
}

TEST_F(DataInputTest, AJobFolderGoesToTheJobReaderAndOnlyTheOdbKeyRemembersIt) {
  HKEY hKey = IReg::GetRegStoreKey(CDataInputImpl::kGerberDrillKey);
  // A different folder under the Gerber key makes a write to the wrong key show up in the last
  // check of this run.
  IReg::RegStoreRegSz(hKey, "m_sBrowsePath", "/boards/gerber");
  RegCloseKey(hKey);
  SetOdbJobReader(FakeJobReader);
  CString sTitle;
  Prompts().ExpectFolder([&](const vx::FolderPrompt& prompt) {
    sTitle = prompt.sTitle;
    return vx::FolderAnswer{TRUE, "/boards/job"};
  });
  CDataInputImpl input;
  EXPECT_TRUE(input.InputOdb(&m_para));
  EXPECT_EQ(sTitle, "File Path");
  EXPECT_EQ(g_sReaderFolder, "/boards/job");
  EXPECT_EQ(input.GetBrowsePath(), "/boards/job");
  EXPECT_EQ(g_sStoredAtRead, "/boards/job") << "kept once the folder is chosen";
  EXPECT_EQ(Stored(CDataInputImpl::kOdbKey, "m_sLoadStepName"), "panel");
  EXPECT_EQ(Stored(CDataInputImpl::kOdbKey, "m_sBrowsePath"), "/boards/job");
  EXPECT_EQ(Stored(CDataInputImpl::kGerberDrillKey, "m_sBrowsePath"), "/boards/gerber");

  // Emptied so that the folder from the first run can't pass for a second read.
  g_sReaderFolder.Empty();
  Prompts().ExpectFolder([&](const vx::FolderPrompt& prompt) {
    EXPECT_EQ(prompt.sStartFolder, "/boards/job");
    // A default answer stands for Cancel.
    return vx::FolderAnswer{};
  });
  EXPECT_FALSE(input.InputOdb(&m_para));
  EXPECT_EQ(g_sReaderFolder, "") << "no read after Cancel";

  SetOdbJobReader(nullptr);
  Prompts().ExpectFolder("/boards/job");
  EXPECT_FALSE(input.InputOdb(&m_para));
  // The import without a reader leaves exactly one log line; the successful and the cancelled run
  // before it left none.
  ASSERT_EQ(m_para.m_log.size(), 1u);
}

TEST_F(DataInputTest, TheStepChoicePreselectsTheGivenStepOrTheFirst) {
  CStringArray names;
  for (const char* s : {"pcb", "panel", "array"}) names.Add(s);
  struct Case {
    int nPreselect;
    int nShown;
    bool bCancel;
    int nResult;
  };
  // With three names, -1 and 7 are out of range and select row 0, while 2 is kept. Cancel returns
  // -1 although row 1 was selected.
  for (const Case& c : {Case{-1, 0, false, 0}, Case{2, 2, false, 2}, Case{7, 0, false, 0}, Case{1, 1, true, -1}}) {
    // -2 is neither a row nor the list box's "no selection" of -1, so a script that never ran
    // fails the check.
    int nShown = -2;
    Prompts().ExpectDialog(IDD_SELECT_STEP, DriveDialog([&](CDialogDriver& d) {
                             nShown = static_cast<CListBox*>(d.Item(IDC_STEP_LIST))->GetCurSel();
                             d.Press(c.bCancel ? IDCANCEL : IDOK);
                           }));
    EXPECT_EQ(SelectOdbStep(names, c.nPreselect), c.nResult);
    EXPECT_EQ(nShown, c.nShown);
  }
}

TEST(InletVersionTest, NumbersAndName) {
  IVersion* pVersion = CInlet_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 202u);
  EXPECT_EQ(pVersion->GetName(), "Inlet.dll");
  EXPECT_EQ(pVersion->Release(), 0);
}

}  // namespace
