// The shared dialog routines driven as a person would: the value input in the display unit, the
// text viewer and its "Save as", the error report hand-over, and the open and save dialogs of
// one file type with their remembered folder.
#include <DialogScript.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/StrakelDlgs.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <filesystem>
#include <vector>

#include "ScratchDir.h"
#include "dialog/InputRadioDlg.h"
#include "dialog/OneTypeFileDlg.h"
#include "dialog/TextDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::CScratchDir;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ReadBytes;

namespace {

/// Answers the next message box and keeps its text.
void ExpectSharedMessage(CString& text, int answer = IDOK) {
  // Text is captured by reference and filled only when the message appears, so the caller's string
  // must still be alive then. The answer is copied, as this function has returned by that time.
  Prompts().ExpectMessage([&text, answer](const vx::MessagePrompt& p) {
    text = p.sText;
    return answer;
  });
}

// Feeds the input dialog a good and a bad value. A good one is converted and stored; a negative
// one is refused with the dialog left open.
TEST(SharedDialogs, ValueInputWorksInTheDisplayUnit) {
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  // Stored values are a hundred to the mil: 2540 is shown as 25.4, and the typed 10 comes back as
  // 1000.
  long value = 2540;
  double shown = 0;
  bool bOpenAfterNegative = false;
  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([&](CDialogDriver& d) {
                           shown = std::atof(d.Text(IDC_RADIO_VALUE));
                           d.Type(IDC_RADIO_VALUE, "10");
                           d.Press(IDOK);
                         }));
  EXPECT_TRUE(CStrakelDlgs::ShowInputRadioDlg(value, &unit));
  EXPECT_DOUBLE_EQ(shown, 25.4);
  EXPECT_EQ(value, 1000);

  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_RADIO_VALUE, "-1");
                           d.Press(IDOK);
                           // Read inside the script, because after the call returns the dialog has
                           // ended in either case. Cancel is then needed to leave it, and the
                           // stored 1000 must remain.
                           bOpenAfterNegative = !d.Ended();
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(CStrakelDlgs::ShowInputRadioDlg(value, &unit));
  EXPECT_TRUE(bOpenAfterNegative);
  EXPECT_EQ(value, 1000);
}

TEST(SharedDialogs, TextViewerShowsACopyAndSavesIt) {
  CScratchDir dir("text");
  CString text = "line one\nline two";
  CString shown, message;
  // The folder "no" is never created under the scratch folder, so opening the third path for
  // writing has to fail.
  const CString saved = dir.Path("saved.txt"), empty = dir.Path("empty.txt"), blocked = dir.Path("no/such.txt");
  Prompts().ExpectDialog(IDD_TEXT_VIEWER, DriveDialog([&](CDialogDriver& d) {
                           auto& dlg = *d.As<CTextDlg>();
                           shown = d.Text(IDC_TEXT_VIEWER_TEXT);
                           Prompts().ExpectFileSave(saved);
                           d.Press(IDC_TEXT_VIEWER_SAVE_AS);
                           Prompts().ExpectFileSave(blocked);
                           // Queued after the file answer and before the press, as the failure
                           // message follows the file prompt within the same press.
                           ExpectSharedMessage(message);
                           d.Press(IDC_TEXT_VIEWER_SAVE_AS);
                           // Empties the dialog's own string, not the box. The next save must
                           // write that string, and the caller's text must not change with it.
                           dlg.m_sText.Empty();
                           Prompts().ExpectFileSave(empty);
                           d.Press(IDC_TEXT_VIEWER_SAVE_AS);
                           d.Press(IDOK);
                         }));
  CStrakelDlgs::ShowTextDlg(text);
  EXPECT_STREQ(text, "line one\nline two");
  EXPECT_STREQ(shown, text);
  // The line break is stored as a bare newline and written as carriage return plus newline.
  EXPECT_EQ(ReadBytes(static_cast<const char*>(saved)), "line one\r\nline two");
  EXPECT_STREQ(message, "Fail to open file!--" + blocked);
  // Existence is checked apart from the contents, so that saving an empty text must still create a
  // file.
  EXPECT_TRUE(vx::test::Exists(empty));
  EXPECT_EQ(ReadBytes(static_cast<const char*>(empty)), "");
}

// Calls the layout routine directly with a client area of 600 by 400 and reads back where the
// three controls ended up.
TEST(SharedDialogs, TextViewerLayoutFollowsTheSize) {
  CRect save, close, box;
  Prompts().ExpectDialog(IDD_TEXT_VIEWER, DriveDialog([&](CDialogDriver& d) {
                           auto& dlg = *d.As<CTextDlg>();
                           dlg.RecalcLayout(600, 400);
                           // GetWindowRect answers in screen coordinates, so each rectangle is
                           // turned into client coordinates before it can be compared with the
                           // layout's numbers.
                           const auto place = [&](int nId, CRect& rc) {
                             dlg.GetDlgItem(nId)->GetWindowRect(&rc);
                             dlg.ScreenToClient(&rc);
                           };
                           place(IDC_TEXT_VIEWER_SAVE_AS, save);
                           place(IDOK, close);
                           place(IDC_TEXT_VIEWER_TEXT, box);
                           d.Press(IDOK);
                         }));
  CTextDlg dlg;
  dlg.DoModal();
  // The button size is read back and not assumed, and the positions follow from it. With buttons
  // of 80 by 24, Save as starts at (510, 10), Close covers (510, 39) to (590, 63), and the text
  // box covers (10, 10) to (500, 390), which leaves a gap of 10 before the buttons.
  const int bw = save.Width(), bh = save.Height();
  EXPECT_EQ(save.TopLeft(), CPoint(600 - bw - 10, 10));
  EXPECT_EQ(close, CRect(600 - bw - 10, bh + 15, 600 - 10, 2 * bh + 15));
  EXPECT_EQ(box, CRect(10, 10, 10 + 600 - bw - 30, 10 + 400 - 20));
}

TEST(SharedDialogs, EveryTemplateOpensInEachLanguage) {
  CUnitInfo unit(nullptr);
  // A raw pointer whose one reference belongs to this test; the Release at the end gives it back.
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  const struct {
    LCID lcid;
    // The order must be that of the four dialogs opened in the loop, as captions are compared by
    // position.
    const char* apszCaptions[4];  // tool editor, texts, input file, save file
  } aLanguages[] = {
      {vx::kLangEnglish, {"Tool editor", "Texts", "Input File", "Save file"}},
      {vx::kLangSimplifiedChinese, {"刀具编辑", "文本", "输入文件", "保存文件"}},
      {vx::kLangTraditionalChinese, {"刀具編輯", "文字", "輸入檔案", "儲存檔案"}},
  };
  const LCID old = GetThreadLocale();
  for (const auto& language : aLanguages) {
    SetThreadLocale(language.lcid);
    std::vector<CString> captions;
    // Queues a script that notes the caption and closes the dialog. The button is captured by
    // value because the script runs after this lambda has returned, while the captions are shared
    // by reference and outlive every dialog of the round.
    const auto grab = [&captions](UINT nId, int nClose) {
      Prompts().ExpectDialog(nId, DriveDialog([&captions, nClose](CDialogDriver& d) {
                               CString caption;
                               d.Dialog()->GetWindowText(caption);
                               captions.push_back(caption);
                               d.Press(nClose);
                             }));
    };
    grab(IDD_TOOL_EDITOR, IDCANCEL);
    CStrakelDlgs::ShowToolParaEditorDlg(pLayer, GetICreateGraphicObj(), &unit);
    grab(IDD_TEXT_VIEWER, IDOK);
    CString text = "x";
    CStrakelDlgs::ShowTextDlg(text);
    CString path;
    grab(IDD_OPEN_ONE_TYPE, IDCANCEL);
    CStrakelDlgs::OpenOneTypeFile("Fixture Setting Files", "dfs", path);
    grab(IDD_SAVE_ONE_TYPE, IDCANCEL);
    CStrakelDlgs::SaveOneTypeFile("Fixture Setting Files", "dfs", path);
    // Has to stop the test on a wrong count, as the loop below indexes four captions. Fewer would
    // mean that a dialog never ran its script.
    ASSERT_EQ(captions.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(captions[i], language.apszCaptions[i]) << language.lcid;
  }
  // Restores the thread's language for the tests that follow.
  SetThreadLocale(old);
  pLayer->Release();
}

TEST(SharedDialogs, ErrorLogGoesToTheReportDialog) {
  CStringArray lines;
  lines.Add("Error(3): bad record: X1");
  lines.Add("Warning: D-code 14 used but not defined");
  // Starts at a count no list can have, so the later check also proves that the report dialog
  // opened.
  int nShown = -1;
  CString sFirst;
  Prompts().ExpectDialog(IDD_ERROR_REPORT, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = static_cast<CListBox*>(d.Item(IDC_ERROR_REPORT_LIST));
                           nShown = pList->GetCount();
                           pList->GetText(0, sFirst);
                           d.Press(IDCANCEL);
                         }));
  CStrakelDlgs::ShowErrorLogDlg(&lines);
  EXPECT_EQ(nShown, 2);
  EXPECT_STREQ(sFirst, "Error(3): bad record: X1");
}

class OneTypeFileTest : public ::testing::Test {
protected:
  // Each test starts with no remembered folder. The value lives in the registry, so without the
  // delete a folder from an earlier test or run would carry over. A value that is not there is no
  // problem, as the result is not looked at.
  OneTypeFileTest() {
    if (HKEY hKey = IReg::GetRegStoreKey("Vexa-Cam\\Strakel\\OneTypeFileDlg")) {
      RegDeleteValue(hKey, "m_sPath");
      RegCloseKey(hKey);
    }
    // Only the first two may be listed: the extension matches in either case, gamma has another
    // type, and delta merely contains the extension.
    for (const char* pszName : {"beta.pkg", "Alpha.PKG", "gamma.dfs", "delta.pkg.bak"}) m_dir.Write(pszName, "x");
    // A folder with a matching name, which must not be offered as a file.
    std::filesystem::create_directory(m_dir.Dir() / "folder.pkg");
  }
  // Reads the registry value back, not the dialog's state. An empty result means that nothing is
  // remembered.
  static CString Remembered() {
    CString folder;
    if (HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Strakel\\OneTypeFileDlg")) {
      IReg::RegLoadRegSz(hKey, "m_sPath", folder);
      RegCloseKey(hKey);
    }
    return folder;
  }
  // Joins the rows with a comma after each, so "Alpha,beta," stands for two rows in that order and
  // an empty string for an empty list.
  static CString ListText(CDialogDriver& d) {
    auto* pList = static_cast<CListBox*>(d.Item(IDC_ONE_TYPE_LIST));
    CString all;
    for (int i = 0; i < pList->GetCount(); ++i) {
      CString s;
      pList->GetText(i, s);
      all += s + ",";
    }
    return all;
  }
  /// Shows the scratch folder in the dialog, as typing it and browsing to it would.
  void ShowFolder(CDialogDriver& d) {
    Prompts().ExpectFolder(Folder());
    d.Press(IDC_ONE_TYPE_BROWSE);
  }
  // Sends the dialog the notification a list box sends on a double click: the control id in the
  // low word and the code in the high word. It acts on whatever row is chosen at that moment.
  static void DoubleClick(CDialogDriver& d) {
    d.Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ONE_TYPE_LIST, LBN_DBLCLK), 0);
  }

  CString Folder() const { return CString(m_dir.Dir().string().c_str()); }

  CScratchDir m_dir{"onetype"};
};

TEST_F(OneTypeFileTest, OpenListsTheTypeAndRemembersTheFolder) {
  CString firstFolder, listed;
  bool bOpenWithoutSelection = false;
  CString path = "unchanged";
  Prompts().ExpectDialog(IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                           // Taken before any browsing, so this is the folder offered when nothing
                           // is remembered.
                           firstFolder = d.Text(IDC_ONE_TYPE_FOLDER);
                           ShowFolder(d);
                           listed = ListText(d);
                           d.Press(IDOK);
                           // OK without a chosen row must leave the dialog open; the Cancel after
                           // it ends the run.
                           bOpenWithoutSelection = !d.Ended();
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(CStrakelDlgs::OpenOneTypeFile("Package LIB Files", "pkg", path));
  EXPECT_STREQ(path, "unchanged");
  EXPECT_STREQ(firstFolder, ICorekit::GetAppPath() + "/Custom");
  EXPECT_STREQ(listed, "Alpha,beta,");
  EXPECT_TRUE(bOpenWithoutSelection);
  // The folder was shown but the dialog cancelled, so it must not have been stored. Only an
  // accepted choice does that, as the next run shows.
  EXPECT_STREQ(Remembered(), "");

  Prompts().ExpectDialog(IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                           ShowFolder(d);
                           d.Choose(IDC_ONE_TYPE_LIST, "beta");
                           // A double click on the row counts as OK, without a press of the
                           // button.
                           DoubleClick(d);
                         }));
  EXPECT_TRUE(CStrakelDlgs::OpenOneTypeFile("Package LIB Files", "pkg", path));
  EXPECT_STREQ(path, m_dir.Path("beta.pkg"));
  EXPECT_STREQ(Remembered(), Folder());

  // "Other" answers with any file and leaves the remembered folder alone.
  Prompts().ExpectDialog(IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                           // No browsing this time, so the list can only come from the folder
                           // remembered by the run before.
                           listed = ListText(d);
                           // Another folder is typed first, to show that leaving through Other
                           // stores neither the typed folder nor that of the picked file.
                           d.Type(IDC_ONE_TYPE_FOLDER, "/tmp");
                           Prompts().ExpectFileOpen("/elsewhere/x.pkg");
                           d.Press(IDC_ONE_TYPE_OTHER);
                         }));
  EXPECT_TRUE(CStrakelDlgs::OpenOneTypeFile("Package LIB Files", "pkg", path));
  EXPECT_STREQ(path, "/elsewhere/x.pkg");
  EXPECT_STREQ(listed, "Alpha,beta,");
  EXPECT_STREQ(Remembered(), Folder());
}

TEST_F(OneTypeFileTest, RememberedFolderThatIsGoneListsNothing) {
  if (HKEY hKey = IReg::GetRegStoreKey("Vexa-Cam\\Strakel\\OneTypeFileDlg")) {
    // Remembers a path that was never created, as if the folder had been deleted since the last
    // run.
    IReg::RegStoreRegSz(hKey, "m_sPath", m_dir.Path("gone"));
    RegCloseKey(hKey);
  }
  // Begins with a mark the list cannot give, so an empty result proves that the script ran and
  // found no rows.
  CString listed = "?";
  Prompts().ExpectDialog(IDD_OPEN_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                           listed = ListText(d);
                           d.Press(IDCANCEL);
                         }));
  CString path;
  EXPECT_FALSE(CStrakelDlgs::OpenOneTypeFile("Package LIB Files", "pkg", path));
  EXPECT_STREQ(listed, "");
}

TEST_F(OneTypeFileTest, SaveMakesOnePathInTheFolder) {
  // Each case types a folder and a name. In the first, "/new\" loses its closing backslash, "
  // board" loses its leading blanks, the extension is added, and the missing folder is created,
  // which gives /new/board.pkg.
  const struct {
    const char* pszFolder;  // below the scratch folder
    const char* pszName;
    const char* pszResult;  // below the scratch folder; null: the dialog stays open
    // Null when no message is expected. Otherwise it is compared as a beginning only, because the
    // folder failure goes on after the dashes.
    const char* pszMessage;
  } aCases[] = {
      {"/new\\", "  board", "/new/board.pkg", nullptr},
      {"/", "lib", "/lib.pkg", nullptr},
      {"/x", "", nullptr, nullptr},
      {"/x", "../escape", nullptr, "Not a file name of the folder: ../escape"},
      {"/x", "a/b", nullptr, "Not a file name of the folder: a/b"},
      {"/x", "a\\b", nullptr, "Not a file name of the folder: a\\b"},
      {"/two/levels", "lib", nullptr, "Fail to create directory!--"},
  };
  for (const auto& c : aCases) {
    CString message, path;
    const CString folder = Folder() + c.pszFolder;
    Prompts().ExpectDialog(IDD_SAVE_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_ONE_TYPE_FOLDER, folder);
                             d.Type(IDC_ONE_TYPE_NAME, c.pszName);
                             // An answer is queued only for cases that show a message, so the
                             // empty name has to be refused in silence.
                             if (c.pszMessage != nullptr) ExpectSharedMessage(message);
                             d.Press(IDOK);
                             // Refused cases leave the dialog open, and it must be cancelled for
                             // the call below to return.
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    const BOOL bSaved = CStrakelDlgs::SaveOneTypeFile("Package LIB Files", "pkg", path);
    EXPECT_EQ(bSaved, c.pszResult != nullptr) << c.pszName;
    if (c.pszResult != nullptr) {
      EXPECT_STREQ(path, Folder() + c.pszResult) << c.pszName;
    }
    if (c.pszMessage != nullptr) {
      EXPECT_EQ(message.Find(c.pszMessage), 0) << c.pszName << ": " << message;
    }
  }
  // One missing level was created by the first case. The case with two missing levels,
  // "/two/levels", fails instead.
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.Dir() / "new"));
  // Had "../escape" been joined to the folder "/x", the file would have landed here, one level up.
  EXPECT_FALSE(std::filesystem::exists(m_dir.Dir() / "escape.pkg"));
}

// Picks an existing file in the save dialog and answers the question both ways. Cancel goes back
// to the open dialog, OK ends it with the path.
TEST_F(OneTypeFileTest, SaveOverAListedFileAsksFirst) {
  for (int answer : {IDCANCEL, IDOK}) {
    CString question, path;
    bool bOpen = false;
    Prompts().ExpectDialog(IDD_SAVE_ONE_TYPE, DriveDialog([&](CDialogDriver& d) {
                             ShowFolder(d);
                             d.Choose(IDC_ONE_TYPE_LIST, "Alpha");
                             ExpectSharedMessage(question, answer);
                             DoubleClick(d);
                             bOpen = !d.Ended();
                             if (bOpen) d.Press(IDCANCEL);
                           }));
    const BOOL bSaved = CStrakelDlgs::SaveOneTypeFile("Package LIB Files", "pkg", path);
    EXPECT_STREQ(question, "Replace exist file?");
    EXPECT_EQ(bSaved, answer == IDOK);
    EXPECT_EQ(bOpen, answer != IDOK);
    if (bSaved) {
      // The path keeps the spelling on disk, "Alpha.PKG"; building it from the listed name and the
      // type would give "Alpha.pkg".
      EXPECT_STREQ(path, m_dir.Path("Alpha.PKG"));
    }
  }
}

}  // namespace
