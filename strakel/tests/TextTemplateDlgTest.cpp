// The text-template dialog: editing, New and Delete, and the text sample files it imports and
// exports, checked against a hand-made file byte for byte, with the bad files it refuses.
#include <DialogScript.h>
#include <gtest/gtest.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "dialog/TextTemplateDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// Two templates, "R1" with "hello" and "U" with an empty text, as the format lays them out.
const std::string kTwoTemplates = std::string("\x11Text Sample file.")  // tag
                                  + std::string("\0\0\0\0", 4)          // version 0
                                  + std::string("\x02\0\0\0", 4)        // count
                                  + "\x02R1\x05hello" + std::string("\x01U\0", 3);

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a scratch folder that is removed with its contents afterwards. The process id in
// its name keeps test programs running side by side apart. Tests fill the dialog's two arrays,
// queue a script and the answers to its prompts, and then call DoModal, which plays them.
class TextTemplateDlgTest : public ::testing::Test {
protected:
  TextTemplateDlgTest() {
    m_dir = fs::temp_directory_path() / ("strakel-tsp-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  ~TextTemplateDlgTest() override { fs::remove_all(m_dir); }

  CString Write(const char* pszName, const std::string& bytes) {
    const fs::path path = m_dir / pszName;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any dialog opens the path. An existing file is overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.string().c_str());
  }
  // Names and texts are parallel arrays, where index i of both makes one template, so they are
  // filled in step: "T0" goes with "text 0".
  void Fill(CTextTemplateDlg& dlg, int nCount) {
    for (int i = 0; i < nCount; ++i) {
      CString s;
      s.Format("T%d", i);
      dlg.m_asName.Add(s);
      s.Format("text %d", i);
      dlg.m_asText.Add(s);
    }
  }
  static CListBox* List(CDialogDriver& d) { return static_cast<CListBox*>(d.Item(IDC_TEMPLATE_LIST)); }
  static CString ListText(CDialogDriver& d, int i) {
    CString s;
    List(d)->GetText(i, s);
    return s;
  }

  fs::path m_dir;
};

TEST_F(TextTemplateDlgTest, EditsSurviveChangingTheSelectionAndOk) {
  CTextTemplateDlg dlg;
  Fill(dlg, 2);
  CString sFirstShown, sBackOnA;
  Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                           sFirstShown = d.Text(IDC_TEMPLATE_TEXT);
                           d.Type(IDC_TEMPLATE_TEXT, "edited A");
                           // Changing the selection has to store the edit box in the template
                           // being left before the next text is shown.
                           d.Choose(IDC_TEMPLATE_LIST, "T1");
                           d.Type(IDC_TEMPLATE_TEXT, "edited B");
                           d.Choose(IDC_TEMPLATE_LIST, "T0");
                           sBackOnA = d.Text(IDC_TEMPLATE_TEXT);
                           d.Choose(IDC_TEMPLATE_LIST, "T1");
                           // No change of selection follows this edit, so OK itself has to store
                           // it.
                           d.Type(IDC_TEMPLATE_TEXT, "edited B again");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(sFirstShown, "text 0");
  EXPECT_STREQ(sBackOnA, "edited A");
  EXPECT_STREQ(dlg.m_asText[0], "edited A");
  EXPECT_STREQ(dlg.m_asText[1], "edited B again");
}

TEST_F(TextTemplateDlgTest, NewAddsAnEmptySelectedTemplateAndDeleteMovesTheSelection) {
  CTextTemplateDlg dlg;
  Fill(dlg, 2);
  int nCountAfterEmptyNew = 0, nSelAfterNew = 0, nSelAfterDelete = 0, nSelAtEnd = 0;
  CString sNameAfterNew, sShownAfterNew, sShownAfterDelete, sTipNew, sTipDelete;
  BOOL bImages = FALSE;
  Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                           // Images and tooltips are read inside the script, while the buttons
                           // exist as windows.
                           bImages = dlg.m_btnNew.HasImage() && dlg.m_btnDelete.HasImage();
                           sTipNew = dlg.m_btnNew.GetTooltip();
                           sTipDelete = dlg.m_btnDelete.GetTooltip();
                           d.Type(IDC_TEMPLATE_TEXT, "kept");
                           // New is pressed with no name entered and must add nothing, so the
                           // count stays 2.
                           d.Press(IDC_TEMPLATE_NEW);
                           nCountAfterEmptyNew = List(d)->GetCount();
                           d.Type(IDC_TEMPLATE_NAME, "Fresh");
                           // The new template goes to the end, index 2, and is selected, and both
                           // edit boxes are emptied for it.
                           d.Press(IDC_TEMPLATE_NEW);
                           nSelAfterNew = List(d)->GetCurSel();
                           sNameAfterNew = d.Text(IDC_TEMPLATE_NAME);
                           sShownAfterNew = d.Text(IDC_TEMPLATE_TEXT);
                           // This text belongs to the template about to be deleted. If deleting
                           // stored the edit box after moving the selection, T1 would show it
                           // instead of "text 1".
                           d.Type(IDC_TEMPLATE_TEXT, "dropped with its template");
                           // Deleting index 2, the last of three, moves the selection to the one
                           // before it. Two more deletions empty the list, and the selection
                           // becomes -1.
                           d.Press(IDC_TEMPLATE_DELETE);
                           nSelAfterDelete = List(d)->GetCurSel();
                           sShownAfterDelete = d.Text(IDC_TEMPLATE_TEXT);
                           d.Press(IDC_TEMPLATE_DELETE);
                           d.Press(IDC_TEMPLATE_DELETE);
                           nSelAtEnd = List(d)->GetCurSel();
                           d.Press(IDC_TEMPLATE_DELETE);  // nothing left to delete
                           d.Press(IDCANCEL);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bImages);
  EXPECT_STREQ(sTipNew, "New");
  EXPECT_STREQ(sTipDelete, "Delete");
  EXPECT_EQ(nCountAfterEmptyNew, 2);
  EXPECT_EQ(nSelAfterNew, 2);
  EXPECT_STREQ(sNameAfterNew, "");
  EXPECT_STREQ(sShownAfterNew, "");
  EXPECT_EQ(nSelAfterDelete, 1);
  EXPECT_STREQ(sShownAfterDelete, "text 1");
  EXPECT_EQ(nSelAtEnd, -1);
  // The buttons work on the arrays of the dialog object directly, so Cancel does not bring the
  // deleted templates back.
  EXPECT_EQ(dlg.m_asName.GetSize(), 0);
}

TEST_F(TextTemplateDlgTest, ExportWritesTheFormatByteForByteAndImportReadsItBack) {
  // The target already exists, so the export also has to replace all of the old contents.
  const CString sExported = Write("out.tsp", "old contents");
  CTextTemplateDlg exporter;
  exporter.m_asName.Add("R1");
  exporter.m_asText.Add("before");
  exporter.m_asName.Add("U");
  exporter.m_asText.Add("");
  Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_TEMPLATE_TEXT, "hello");  // the shown text is stored before writing
                           d.Press(IDC_TEMPLATE_EXPORT);
                           d.Press(IDCANCEL);
                         }));
  Prompts().ExpectFileSave(sExported);
  exporter.DoModal();
  EXPECT_EQ(ReadBytes(sExported.GetString()), kTwoTemplates);
  // The export must not leave a temporary file with the target's name plus ".tmp" behind.
  EXPECT_FALSE(fs::exists(std::string(sExported) + ".tmp"));

  // Importing while the third of five is selected shows the two, the first selected.
  CTextTemplateDlg importer;
  Fill(importer, 5);
  int nCount = 0, nSel = -1;
  CString sFirst, sShown;
  Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                           d.Choose(IDC_TEMPLATE_LIST, "T2");
                           // T2 has an unsaved edit and an index beyond the two imported
                           // templates. Storing it after the import would hit a wrong or absent
                           // entry.
                           d.Type(IDC_TEMPLATE_TEXT, "must not reach an imported template");
                           d.Press(IDC_TEMPLATE_IMPORT);
                           nCount = List(d)->GetCount();
                           nSel = List(d)->GetCurSel();
                           sFirst = ListText(d, 0);
                           sShown = d.Text(IDC_TEMPLATE_TEXT);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectFileOpen(Write("in.tsp", kTwoTemplates));
  EXPECT_EQ(importer.DoModal(), IDOK);
  EXPECT_EQ(nCount, 2);
  EXPECT_EQ(nSel, 0);
  EXPECT_STREQ(sFirst, "R1");
  EXPECT_STREQ(sShown, "hello");
  // The arrays are replaced and not extended: five templates before, two after.
  ASSERT_EQ(importer.m_asName.GetSize(), 2);
  EXPECT_STREQ(importer.m_asName[1], "U");
  EXPECT_STREQ(importer.m_asText[0], "hello");
  EXPECT_STREQ(importer.m_asText[1], "");
}

TEST_F(TextTemplateDlgTest, BadFilesAreRefusedAndTheListStays) {
  std::string otherTag = kTwoTemplates;
  // Byte 0 is the tag's length, 17, so index 1 is its first letter. The tag ends at byte 18, the
  // place the message names.
  otherTag[1] = 'N';
  std::string newer = kTwoTemplates;
  // The version takes bytes 18 to 21, low byte first, so this makes it 1. It is refused once read,
  // at byte 22.
  newer[18] = 1;
  std::string beyond = kTwoTemplates;
  // The count takes bytes 22 to 25. It now promises three templates where the file holds two, so
  // reading stops at template 2, counted from 0, at byte 38, the end of the file.
  beyond[22] = 3;
  std::string negative = kTwoTemplates;
  // Four FF bytes are -1 as a signed count, which is refused at byte 26 before any template is
  // read.
  negative.replace(22, 4, "\xFF\xFF\xFF\xFF");
  // The count is 2147483647 with no data after it. The message at byte 26 shows that it is refused
  // as a count, and not by trying to read that many templates.
  std::string huge = kTwoTemplates.substr(0, 22) + "\xFF\xFF\xFF\x7F";
  // A file that opens but does not read names, on a second line, where the read stopped.
  struct Case {
    const char* pszName;
    std::string bytes;
    const char* pszWhere;
  };
  // The cut file loses its last two bytes, which leaves template 1 with a length byte and no name.
  // Its expected text stops before the byte number. The last entry, without a name, stands for a
  // file that does not exist.
  const Case aCases[] = {
      {"tag.tsp", otherTag, ", byte 18: the record is refused"},
      {"newer.tsp", newer, ", byte 22: the record is refused"},
      {"cut.tsp", kTwoTemplates.substr(0, kTwoTemplates.size() - 2), " / template 1, byte "},
      {"beyond.tsp", beyond, " / template 2, byte 38: the file ends early or is damaged"},
      {"negative.tsp", negative, ", byte 26: the record is refused"},
      {"huge.tsp", huge, ", byte 26: the record is refused"},
      {"empty.tsp", "", ", byte 0: the file ends early or is damaged"},
      {nullptr, "", nullptr},
  };
  for (const Case& c : aCases) {
    CTextTemplateDlg dlg;
    Fill(dlg, 3);
    int nCount = 0;
    Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                             d.Press(IDC_TEMPLATE_IMPORT);
                             nCount = List(d)->GetCount();
                             d.Press(IDOK);
                           }));
    const CString sPath = c.pszName ? Write(c.pszName, c.bytes) : CString((m_dir / "missing.tsp").string().c_str());
    // Answers are queued in the order in which the dialog asks for them: first the file, then the
    // message about it.
    Prompts().ExpectFileOpen(sPath).ExpectMessage(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const auto shown = Prompts().GetShown();
    const std::string sShown = static_cast<const char*>(shown[shown.size() - 1].sText);
    const std::string sExpected =
        c.pszName ? "Unknown file format.\n" + std::string(sPath) + c.pszWhere : std::string("Fail to open file!");
    // With a file only the start of the message is compared, since more may follow the expected
    // text. For the file that does not exist the whole message has to match.
    EXPECT_EQ(c.pszName ? sShown.substr(0, sExpected.size()) : sShown, sExpected) << sShown;
    EXPECT_EQ(nCount, 3);
    EXPECT_STREQ(dlg.m_asName[2], "T2");
  }
}

TEST_F(TextTemplateDlgTest, FailedExportsSaySoAndLeaveNoTemporaryFile) {
  // A folder with the target's name lets the export begin but stops the finished file from taking
  // its place, a different failure from a folder that does not exist.
  const fs::path folder = m_dir / "taken.tsp";
  fs::create_directories(folder);
  const CString sOld = Write("old.tsp", "the old file");
  struct Case {
    CString sPath;
    UINT nMessage;
    rlim_t nDiskBytes;  // 0: room enough
  };
  // A limit of 8 bytes is less than the 18 bytes of the tag alone, so the third export fails while
  // writing.
  const Case aCases[] = {
      {CString((m_dir / "no-folder" / "x.tsp").string().c_str()), IDS_FAIL_TO_OPEN_FILE, 0},
      {CString(folder.string().c_str()), IDS_FAIL_TO_SAVE_FILE, 0},  // a folder cannot be replaced
      {sOld, IDS_FAIL_TO_SAVE_FILE, 8},                              // the disk fills up
  };
  for (const Case& c : aCases) {
    CTextTemplateDlg dlg;
    Fill(dlg, 1);
    Prompts().ExpectDialog(IDD_TEXT_TEMPLATE, DriveDialog([&](CDialogDriver& d) {
                             d.Press(IDC_TEMPLATE_EXPORT);
                             d.Press(IDCANCEL);
                           }));
    Prompts().ExpectFileSave(c.sPath).ExpectMessage(IDOK);
    {
      // The limit has to end with this block, so that the next case and the reading of the old
      // file run without it. The optional leaves it out where nDiskBytes is 0.
      std::optional<vx::test::CDiskFull> full;
      if (c.nDiskBytes != 0) full.emplace(c.nDiskBytes);
      dlg.DoModal();
    }
    const auto shown = Prompts().GetShown();
    EXPECT_STREQ(shown[shown.size() - 1].sText, StrakelString(c.nMessage)) << c.sPath.GetString();
  }
  EXPECT_TRUE(fs::is_directory(folder));
  // The failed export must leave the target as it was, so new contents may not be written straight
  // into it.
  EXPECT_EQ(ReadBytes(static_cast<const char*>(sOld)), "the old file");
  // No temporary is left beside the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

}  // namespace
