// The text-import setup driven as a person would: the lines of a bill of materials, the begin and
// end rows, the field list rebuilt from a selected line with the types kept, what OK and Cancel
// give back, and files that are not text or are huge.
#include <DialogScript.h>
#include <gtest/gtest.h>
#include <strakel/StrakelDlgs.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "ScratchDir.h"
#include "dialog/InputTextEditorDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::CScratchDir;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The array can be filled beforehand to show that the splitter appends to it and does not clear
// it.
std::vector<std::string> Fields(const char* pszText, std::vector<std::string> before = {}) {
  CStringArray fields;
  for (const auto& s : before) fields.Add(s.c_str());
  CStrakelDlgs::GetFieldFromText(pszText, fields);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < fields.GetSize(); ++i) out.emplace_back(fields[i]);
  return out;
}

TEST(TextImport, FieldsAreSplitAtRunsOfBlanks) {
  using V = std::vector<std::string>;
  // A blank followed by a tab counts as one separator, and blanks at either end make no empty
  // field.
  EXPECT_EQ(Fields("R1 \t10k"), (V{"R1", "10k"}));
  EXPECT_EQ(Fields("\t  C1  0402\t\t1.5 "), (V{"C1", "0402", "1.5"}));
  EXPECT_EQ(Fields(" \t "), V{});
  EXPECT_EQ(Fields(""), V{});
  EXPECT_EQ(Fields("U1", {"kept"}), (V{"kept", "U1"}));
}

TEST(TextImport, TypeNamesMatchExactly) {
  // "X" is there twice on purpose: the search has to give the first match, index 1 and not 3.
  CStringArray names;
  for (const char* psz : {"Ref", "X", "Y", "X"}) names.Add(psz);
  const struct {
    const char* pszText;
    BOOL bFound;
    UINT nIndex;
  } aCases[] = {{"X", TRUE, 1}, {"Ref", TRUE, 0}, {"ref", FALSE, 99}, {"X ", FALSE, 99}, {"", FALSE, 99}};
  for (const auto& c : aCases) {
    CString text = c.pszText;
    // 99 is no valid index here, so finding it unchanged shows that a failed search leaves the
    // output alone.
    UINT nIndex = 99;
    EXPECT_EQ(CStrakelDlgs::TypeStrToValue(text, names, nIndex), c.bFound) << c.pszText;
    EXPECT_EQ(nIndex, c.nIndex) << c.pszText;
  }
}

// Five lines, with the final line break adding no sixth. The C1 line is separated by blanks and
// the others with parts by tabs, and the U1 line has three fields instead of five, so changing
// lines also changes the field count. List index 2 is row 3, the R1 line.
const char kBomText[] =
    "Bill of materials\r\n"
    "Ref\tValue\tPackage\tX\tY\r\n"
    "R1\t10k\t0603\t1.0\t2.0\r\n"
    "C1 100n 0402 3.0 4.0\r\n"
    "U1\tMCU\tQFP\r\n";

// Run shows the import dialog through its public entry point and plays a script of user actions in
// it, while Browse, Lines, SetType and FieldList are the steps such a script uses. The members are
// the arguments that the entry point reads and writes, so a test checks them after Run has
// returned. The order of m_names gives the type numbers, from Ref = 0 to Y = 4.
class TextImportDlgTest : public ::testing::Test {
protected:
  TextImportDlgTest() {
    for (const char* psz : {"Ref", "Value", "Package", "X", "Y"}) m_names.Add(psz);
  }
  static CListBox* Lines(CDialogDriver& d) { return static_cast<CListBox*>(d.Item(IDC_IMPORT_LINES)); }
  static CInputTextEditorDlg& Dlg(CDialogDriver& d) { return *d.As<CInputTextEditorDlg>(); }
  /// The field list as "name=type" pairs.
  static CString FieldList(CDialogDriver& d) {
    CString all;
    CBCGPPropList& list = Dlg(d).m_listFields;
    for (int i = 0; i < list.GetPropertyCount(); ++i)
      all += list.GetProperty(i)->GetName() + "=" + list.GetProperty(i)->GetValue().ToString() + ",";
    return all;
  }
  // The value is set on the property directly, which lets a test enter a type that is not among
  // the names.
  static void SetType(CDialogDriver& d, int nRow, const char* pszType) {
    Dlg(d).m_listFields.GetProperty(nRow)->SetValue(_variant_t(pszType));
  }
  // Returns what the entry point returns. With both pointers left null the dialog hides its unit
  // box, as SelectedLinesBuildTheFieldList checks.
  BOOL Run(const std::function<void(CDialogDriver&)>& actions, UINT* pUnit = nullptr, int* pScale = nullptr) {
    Prompts().ExpectDialog(IDD_TEXT_IMPORT, DriveDialog([&](CDialogDriver& d) {
                             actions(d);
                             // A script that leaves the dialog open would keep the modal call from
                             // returning, so it is cancelled here.
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    CString title = "Import BOM";
    return CStrakelDlgs::ShowInputTextEditorDlg(title, "txt", "BOM Files|*.txt", m_names, m_path, m_nBegin, m_nEnd,
                                                m_types, pUnit, pScale);
  }
  /// Chooses the file through "Browse..."; pMessage receives the message shown, when one is.
  void Browse(CDialogDriver& d, const CString& path, CString* pMessage = nullptr) {
    // The answer has to be waiting before the button is pressed. The filter check shows that the
    // dialog adds the "All files" entry and the closing bars to the caller's filter.
    Prompts().ExpectFileDialog([path](const vx::FilePrompt& p) {
      EXPECT_STREQ(p.sFilter, "BOM Files|*.txt|All files (*.*)|*.*||");
      EXPECT_STREQ(p.sDefaultExt, "txt");
      return vx::FileAnswer{TRUE, {path}};
    });
    if (pMessage != nullptr) {
      Prompts().ExpectMessage([pMessage](const vx::MessagePrompt& p) {
        *pMessage = p.sText;
        return IDOK;
      });
    }
    d.Press(IDC_IMPORT_BROWSE);
  }

  CStringArray m_names;
  CString m_path = "before";
  // Starting values that no row choice would give, so a write by the dialog is easy to tell from
  // none.
  int m_nBegin = -7, m_nEnd = -8;
  CArray<int, int> m_types;
  CScratchDir m_dir{"import"};
};

TEST_F(TextImportDlgTest, SelectedLinesBuildTheFieldList) {
  const CString bom = m_dir.Write("bom.txt", kBomText);
  CString caption, shownPath, afterAbove, afterSelect, afterSame, afterShort;
  int nLines = 0;
  bool bUnitShown = true;
  const BOOL bOk = Run([&](CDialogDriver& d) {
    d.Dialog()->GetWindowText(caption);
    // A child window counts as visible only when its parents are, so without this the unit box
    // would seem hidden in any case.
    d.Dialog()->ShowWindow(SW_SHOW);
    bUnitShown = d.Item(IDC_IMPORT_UNIT)->IsWindowVisible();
    Browse(d, bom);
    nLines = Lines(d)->GetCount();
    shownPath = d.Text(IDC_IMPORT_PATH);
    Lines(d)->Choose(2);
    d.Press(IDC_IMPORT_BEGIN_BUTTON);  // begin row 3
    Lines(d)->Choose(4);
    d.Press(IDC_IMPORT_END_BUTTON);  // end row 5
    // Row 2 lies before begin row 3, so the fields of the U1 line chosen last stay on show.
    Lines(d)->Choose(1);             // above the begin row: no rebuild
    afterAbove = FieldList(d);
    Lines(d)->Choose(2);
    afterSelect = FieldList(d);
    SetType(d, 1, "Value");
    SetType(d, 2, "Package");
    // Changes three rows, one to an unknown name, so that both the kept rows and the later
    // carry-over by position can be seen.
    SetType(d, 4, "no such type");
    Lines(d)->Choose(2);  // the same line again: the rows stay
    afterSame = FieldList(d);
    // The new line has fewer fields. Types are carried over by position, so Ref, Value and Package
    // move to U1, MCU and QFP, and rows 3 and 4 go away.
    Lines(d)->Choose(4);  // three fields: the first three types stay
    afterShort = FieldList(d);
    SetType(d, 0, "Y");
    d.Press(IDOK);
  });
  EXPECT_TRUE(bOk);
  EXPECT_STREQ(caption, "Import BOM");
  EXPECT_FALSE(bUnitShown);
  EXPECT_EQ(nLines, 5);
  EXPECT_STREQ(shownPath, bom);
  EXPECT_STREQ(afterAbove, "U1=Ref,MCU=Ref,QFP=Ref,");
  EXPECT_STREQ(afterSelect, "R1=Ref,10k=Ref,0603=Ref,1.0=Ref,2.0=Ref,");
  EXPECT_STREQ(afterSame, "R1=Ref,10k=Value,0603=Package,1.0=Ref,2.0=no such type,");
  EXPECT_STREQ(afterShort, "U1=Ref,MCU=Value,QFP=Package,");
  EXPECT_STREQ(m_path, bom);
  EXPECT_EQ(m_nBegin, 3);
  EXPECT_EQ(m_nEnd, 5);
  ASSERT_EQ(m_types.GetSize(), 3);
  // The results are positions in m_names: Y is 4, Value is 1 and Package is 2.
  EXPECT_EQ(m_types[0], 4);
  EXPECT_EQ(m_types[1], 1);
  EXPECT_EQ(m_types[2], 2);
}

TEST_F(TextImportDlgTest, OkGivesMinusOneForNoTypeAndTheUnitWhenAsked) {
  const CString bom = m_dir.Write("bom.txt", kBomText);
  // The values passed in are the indexes first selected in the two boxes, and OK writes the new
  // indexes back through the same variables.
  UINT nUnit = 2;
  int nScale = 3;
  int nShownUnit = -1, nShownScale = -1;
  EXPECT_TRUE(Run(
      [&](CDialogDriver& d) {
        nShownUnit = static_cast<CComboBox*>(d.Item(IDC_IMPORT_UNIT))->GetCurSel();
        nShownScale = static_cast<CComboBox*>(d.Item(IDC_IMPORT_SCALE))->GetCurSel();
        d.Dialog()->ShowWindow(SW_SHOW);
        EXPECT_TRUE(d.Item(IDC_IMPORT_SCALE)->IsWindowVisible());
        Browse(d, bom);
        Lines(d)->Choose(3);
        // Type names are compared with their case, so "value" matches nothing and comes back as
        // -1. The untouched rows keep the first name, which is 0.
        SetType(d, 1, "value");
        d.Choose(IDC_IMPORT_UNIT, "mm");
        d.Choose(IDC_IMPORT_SCALE, "1/100000");
        d.Press(IDOK);
      },
      &nUnit, &nScale));
  EXPECT_EQ(nShownUnit, 2);
  EXPECT_EQ(nShownScale, 3);
  EXPECT_EQ(nUnit, 1u);
  EXPECT_EQ(nScale, 5);
  ASSERT_EQ(m_types.GetSize(), 5);
  EXPECT_EQ(m_types[0], 0);
  EXPECT_EQ(m_types[1], -1);
}

TEST_F(TextImportDlgTest, CancelWritesNothingBack) {
  const CString bom = m_dir.Write("bom.txt", kBomText);
  // An entry already in the array shows whether Cancel leaves the types alone or clears them.
  m_types.Add(42);
  UINT nUnit = 2;
  int nScale = 4;
  EXPECT_FALSE(Run(
      [&](CDialogDriver& d) {
        Browse(d, bom);
        Lines(d)->Choose(2);
        d.Press(IDC_IMPORT_BEGIN_BUTTON);
        d.Choose(IDC_IMPORT_UNIT, "Inch");
        d.Press(IDCANCEL);
      },
      &nUnit, &nScale));
  EXPECT_STREQ(m_path, "before");
  EXPECT_EQ(m_nBegin, -7);
  EXPECT_EQ(m_nEnd, -8);
  ASSERT_EQ(m_types.GetSize(), 1);
  EXPECT_EQ(m_types[0], 42);
  EXPECT_EQ(nUnit, 2u);
  EXPECT_EQ(nScale, 4);
}

TEST_F(TextImportDlgTest, UnreadableFileChangesNothing) {
  const CString bom = m_dir.Write("bom.txt", kBomText);
  CString message;
  int nLines = 0;
  Run([&](CDialogDriver& d) {
    Browse(d, bom);
    // The second file is chosen while the first is on show. After the failure the path box and the
    // five lines must still belong to the first.
    Browse(d, m_dir.Path("missing.txt"), &message);
    nLines = Lines(d)->GetCount();
    EXPECT_STREQ(d.Text(IDC_IMPORT_PATH), bom);
  });
  EXPECT_STREQ(message, "Fail to open file!");
  EXPECT_EQ(nLines, 5);
}

// A folder or a device is refused unread, with the message every reader gives, and what the
// dialog shows stays.
TEST_F(TextImportDlgTest, WhatIsNoRegularFileIsRefused) {
  const CString bom = m_dir.Write("bom.txt", kBomText);
  const CString folder = m_dir.Path("folder");
  ASSERT_TRUE(std::filesystem::create_directory(folder.GetString()));
  std::vector<CString> messages(2);
  int nLines = 0;
  Run([&](CDialogDriver& d) {
    Browse(d, bom);
    Browse(d, folder, &messages[0]);
    // /dev/null can be opened like a file, so a successful open is not enough to accept a path.
    Browse(d, "/dev/null", &messages[1]);
    nLines = Lines(d)->GetCount();
    EXPECT_STREQ(d.Text(IDC_IMPORT_PATH), bom);
  });
  EXPECT_STREQ(messages[0], folder + ": Not a regular file, not read");
  EXPECT_STREQ(messages[1], "/dev/null: Not a regular file, not read");
  EXPECT_EQ(nLines, 5);
}

TEST(TextImportFiles, BinaryLongAndHugeFilesShowWhatFits) {
  CScratchDir dir("import");
  std::string binary;
  // 7 has no common factor with 256, so every run of 256 steps goes through all byte values,
  // including NUL and line ends. In 3000 bytes the line feed comes up 12 times, which makes 13
  // lines.
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>(i * 7 % 256);
  std::string manyLines;
  // The longest line, "R999999", a tab and "1k", has 10 characters, so none is cut and only the
  // line limit applies.
  for (int i = 0; i < 1000000; ++i) manyLines += "R" + std::to_string(i) + "\t1k\n";
  // nLines is exact and nLongest an upper bound. The NUL case gives its length of 5, because a
  // plain literal would end at the NUL. The long line of 2 << 20 characters has to be cut and its
  // rest dropped: wrapping it would give more than two lines.
  const struct {
    const char* pszName;
    std::string bytes;
    int nLines;
    int nLongest;
  } aCases[] = {
      {"nul.txt", std::string("A\0B\nC", 5), 2, 3},
      {"binary.bin", binary, static_cast<int>(std::count(binary.begin(), binary.end(), '\n')) + 1, 4096},
      {"long.txt", std::string(2 << 20, 'x') + "\nshort", 2, CInputTextEditorDlg::MAX_LINE_LENGTH},
      {"many.txt", manyLines, CInputTextEditorDlg::MAX_LINES, 12},
  };
  for (const auto& c : aCases) {
    const CString path = dir.Write(c.pszName, c.bytes);
    CStringArray lines;
    ASSERT_TRUE(ReadShownLines(path, CInputTextEditorDlg::MAX_LINES, CInputTextEditorDlg::MAX_LINE_LENGTH, lines));
    EXPECT_EQ(lines.GetSize(), c.nLines) << c.pszName;
    int nLongest = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) nLongest = std::max(nLongest, lines[i].GetLength());
    EXPECT_LE(nLongest, c.nLongest) << c.pszName;
  }
  CStringArray lines;
  ASSERT_TRUE(ReadShownLines(dir.Path("nul.txt"), 10, 100, lines));
  // The NUL is shown as a blank. Left in place, it would end the string after "A" for code that
  // reads it as a C string.
  EXPECT_STREQ(lines[0], "A B");

  // The dialog shows only the first lines of the huge file (how long reading them takes is
  // measured by the data-input benchmark, bench/datainput).
  int nShown = 0;
  Prompts().ExpectDialog(IDD_TEXT_IMPORT, DriveDialog([&](CDialogDriver& d) {
                           // The file is loaded directly, without Browse, but inside the script,
                           // because the list box that is counted next exists only while the
                           // dialog is open.
                           d.As<CInputTextEditorDlg>()->LoadLines(dir.Path("many.txt"));
                           nShown = static_cast<CListBox*>(d.Item(IDC_IMPORT_LINES))->GetCount();
                           d.Press(IDCANCEL);
                         }));
  CInputTextEditorDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(nShown, CInputTextEditorDlg::MAX_LINES);
}

}  // namespace
