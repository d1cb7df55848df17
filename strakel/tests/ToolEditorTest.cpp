// The tool editor driven as a person would: the grid filled from a layer and stored back on OK,
// the row checks (silent on OK, named on Save), the row buttons, tool table files with damaged
// ones refused, and the system tool table.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <strakel/StrakelDlgs.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>
#include <ui/GridCtrl.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "ScratchDir.h"
#include "dialog/ToolParaEditorDlg.h"
#include "dialog/ToolTableFile.h"
#include "res/StrakelResource.h"
#include "BoardLengths.h"

using vx::test::CDialogDriver;
using vx::test::CScratchDir;
using vx::test::DriveDialog;
using vx::test::Prompts;

using sktest::kMm;

namespace {

// Builds a tool with the fields the editor tests look at: f shows up in the grid's F column and
// nZ, a length in board units, in its Z column. Other fields keep what DRL_TOOL starts with.
DRL_TOOL EditorTool(int nSize, float f = 0, int nZ = 0) {
  DRL_TOOL tool;
  tool.nSize = nSize;
  tool.fValue[0] = f;
  tool.nValue = nZ;
  return tool;
}

std::vector<int> ToolIndexes(IDrlLayer* pLayer) {
  // GetToolCount bounds the indexes and is not the number of tools in use. With tools 1, 2 and 5
  // the loop has to reach 5, so gaps are skipped by asking GetTool for each index; passing null
  // asks only whether the tool exists.
  std::vector<int> indexes;
  for (int i = 1; i < pLayer->GetToolCount(); ++i)
    if (pLayer->GetTool(i, nullptr)) indexes.push_back(i);
  return indexes;
}

// Each test starts from a layer named Drills with a gap in its tool numbers: tool 1 is 1 mm with F
// 1.5, tool 2 is 2 mm, tool 5 is 0.5 mm with Z 3 mm. In the grid, row 0 is the header, rows 1 to 3
// hold tools 1, 2 and 5, and row 4 is empty. Row and tool numbers therefore differ from row 3 on.
class ToolEditorTest : public ::testing::Test {
protected:
  ToolEditorTest() {
    m_unit.SetUnit(UNIT_MM);
    m_pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    m_pLayer->SetTool(1, EditorTool(1 * kMm, 1.5f));
    m_pLayer->SetTool(2, EditorTool(2 * kMm));
    m_pLayer->SetTool(5, EditorTool(kMm / 2, 0, 3 * kMm));
    m_pLayer->SetName("Drills");
  }
  ~ToolEditorTest() override { m_pLayer->Release(); }

  /// Runs the editor on the layer with the actions; the dialog's result.
  INT_PTR Run(const std::function<void(CDialogDriver&, CToolParaEditorDlg&)>& actions) {
    CToolParaEditorDlg dlg;
    dlg.m_pLayer = m_pLayer;
    dlg.m_pFactory = GetICreateGraphicObj();
    dlg.m_pUnitInfo = &m_unit;
    // The system tool table is looked up below this folder, so pointing it into the scratch folder
    // keeps the tests away from the real program folder. The folder itself is not created here.
    dlg.m_sAppFolder = m_dir.Path("program");
    // The script has to be queued before DoModal, which does not return until the dialog ends.
    // Capturing actions by reference works because the script runs inside that call.
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                             actions(d, *d.As<CToolParaEditorDlg>());
                             // Actions that leave the dialog open end in Cancel, so DoModal
                             // returns and Run gives IDCANCEL. A test that expects IDOK must press
                             // it itself.
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    return dlg.DoModal();
  }
  /// Answers the next message box and keeps its text.
  void ExpectMessage(CString& text, int answer = IDOK) {
    // The box appears after this method has returned, so answer is captured by value, while text
    // refers to the caller's string, which must still exist when the box is shown.
    Prompts().ExpectMessage([&text, answer](const vx::MessagePrompt& p) {
      text = p.sText;
      return answer;
    });
  }
  static CString Caption(CDialogDriver& d) {
    CString s;
    d.Dialog()->GetWindowText(s);
    return s;
  }

  CUnitInfo m_unit{nullptr};
  IDrlLayer* m_pLayer = nullptr;
  CScratchDir m_dir{"tol"};
};

TEST_F(ToolEditorTest, GridShowsTheToolsAndOkStoresThem) {
  int nRows = 0;
  CString caption, row3;
  // Goes through the exported CStrakelDlgs call instead of Run, so the way it hands over the
  // layer, factory and units is covered too.
  const BOOL bOk = [&] {
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                             CGridCtrl& grid = d.As<CToolParaEditorDlg>()->m_grid;
                             nRows = grid.GetRowCount();
                             caption = Caption(d);
                             // The seven columns are Tool, Size, F, S, B, H and Z. Joining them
                             // with a bar lets one comparison check the text and number format of
                             // the whole row.
                             for (int c = 0; c < 7; ++c) row3 += grid.GetItemText(3, c) + "|";
                             grid.SetItemText(3, 2, "7");  // F of tool 5
                             d.Press(IDOK);
                           }));
    return CStrakelDlgs::ShowToolParaEditorDlg(m_pLayer, GetICreateGraphicObj(), &m_unit);
  }();
  EXPECT_TRUE(bOk);
  // One header row, three tools and the empty last row make 5.
  EXPECT_EQ(nRows, 5);
  EXPECT_STREQ(caption, "Tool editor--Drills");
  // Size and Z are lengths shown in millimetres with three decimals, so half of kMm reads 0.500;
  // F, S, B and H get two decimals.
  EXPECT_STREQ(row3, "5|0.500|0.00|0.00|0.00|0.00|3.000|");
  EXPECT_EQ(ToolIndexes(m_pLayer), (std::vector<int>{1, 2, 5}));
  DRL_TOOL tool;
  ASSERT_TRUE(m_pLayer->GetTool(5, &tool));
  EXPECT_EQ(tool.nSize, m_unit.ValueFromUnit(0.5, UNIT_MM));
  EXPECT_EQ(tool.nValue, m_unit.ValueFromUnit(3, UNIT_MM));
  EXPECT_EQ(tool.fValue[0], 7.0f);
  // Tool 1 was not edited, so its F must survive the trip through grid text unchanged.
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(tool.fValue[0], 1.5f);
}

TEST_F(ToolEditorTest, LaterRowOfOneToolWinsAndCancelChangesNothing) {
  EXPECT_EQ(Run([](CDialogDriver& d, CToolParaEditorDlg& dlg) {
              // Row 2 held tool 2 with 2 mm. Renumbered to 1, it follows the 1 mm row of the same
              // number, so tool 1 ends at 2 mm. Tool 2 disappears from the layer because OK
              // replaces the tool table and does not merge into it.
              dlg.m_grid.SetItemText(2, 0, "1");
              d.Press(IDOK);
            }),
            IDOK);
  EXPECT_EQ(ToolIndexes(m_pLayer), (std::vector<int>{1, 5}));
  DRL_TOOL tool;
  ASSERT_TRUE(m_pLayer->GetTool(1, &tool));
  EXPECT_EQ(tool.nSize, m_unit.ValueFromUnit(2, UNIT_MM));

  // No button is pressed here, so Run cancels the dialog and the edited number 9 must not reach
  // the layer.
  EXPECT_EQ(Run([](CDialogDriver&, CToolParaEditorDlg& dlg) { dlg.m_grid.SetItemText(1, 0, "9"); }), IDCANCEL);
  EXPECT_EQ(ToolIndexes(m_pLayer), (std::vector<int>{1, 5}));
}

TEST_F(ToolEditorTest, CellBeingTypedInCountsOnOk) {
  EXPECT_EQ(Run([](CDialogDriver& d, CToolParaEditorDlg& dlg) {
              CWnd* pEditor = dlg.m_grid.EditCell(1, 1);
              // A failed assertion returns from this lambda only. Run then presses Cancel, and the
              // IDOK comparison fails as well.
              ASSERT_NE(pEditor, nullptr);
              // The text sits in the open cell editor and has not been committed to the grid, so
              // OK has to take it over before it reads the rows.
              pEditor->SetWindowText("4");
              d.Press(IDOK);
            }),
            IDOK);
  EXPECT_EQ(m_pLayer->GetToolSize(1), m_unit.ValueFromUnit(4, UNIT_MM));
}

TEST_F(ToolEditorTest, BadRowsKeepOkOpenAndSaveNamesThem) {
  // Each case spoils one cell of row 2. Tool takes a whole number, with 0 and 10001 both refused;
  // Size must be above zero and may not be blank; 1e30 stands for a length too large to store.
  const struct {
    int nColumn;
    const char* pszText;
    const char* pszMessage;
  } aCases[] = {
      {0, "0", "Row 2, column Tool: not a valid value!"},     {0, "", "Row 2, column Tool: not a valid value!"},
      {0, "2x", "Row 2, column Tool: not a valid value!"},    {0, "1.5", "Row 2, column Tool: not a valid value!"},
      {0, "10001", "Row 2, column Tool: not a valid value!"}, {1, "0", "Row 2, column Size: not a valid value!"},
      {1, "-1", "Row 2, column Size: not a valid value!"},    {1, "  ", "Row 2, column Size: not a valid value!"},
      {1, "1e30", "Row 2, column Size: not a valid value!"},  {1, "nan", "Row 2, column Size: not a valid value!"},
      {3, "fast", "Row 2, column S: not a valid value!"},     {6, "1e30", "Row 2, column Z: not a valid value!"},
  };
  for (const auto& c : aCases) {
    bool bOpenAfterOk = false;
    CString message;
    const CString path = m_dir.Path("bad.tol");
    Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
      dlg.m_grid.SetItemText(2, c.nColumn, c.pszText);
      // No message box is queued yet, because OK is expected to refuse the row without a word.
      d.Press(IDOK);
      // Has to be read before the actions return, since Run then cancels a dialog that is still
      // open.
      bOpenAfterOk = !d.Ended();
      Prompts().ExpectFileSave(path);
      ExpectMessage(message);
      d.Press(IDC_TOOL_SAVE);
    });
    EXPECT_TRUE(bOpenAfterOk) << c.pszText;
    EXPECT_STREQ(message, c.pszMessage) << c.pszText;
    EXPECT_FALSE(vx::test::Exists(path)) << c.pszText;
    EXPECT_EQ(ToolIndexes(m_pLayer), (std::vector<int>{1, 2, 5})) << c.pszText;
  }
  // Empty F, S, B, H and Z cells read as 0.
  EXPECT_EQ(Run([](CDialogDriver& d, CToolParaEditorDlg& dlg) {
              for (int c = 2; c < 7; ++c) dlg.m_grid.SetItemText(1, c, "");
              d.Press(IDOK);
            }),
            IDOK);
}

TEST_F(ToolEditorTest, RowButtonsStayInsideTheToolRows) {
  const struct {
    int nFocus;
    int nButton;
    // Every cell is followed by a comma, so the empty last row adds a bare one: tools 1, 2 and 5
    // give "1,2,5,,".
    const char* pszOrder;  // the EditorTool column afterwards, the empty last row included
  } aCases[] = {
      {1, IDC_TOOL_UP, "1,2,5,,"},      {3, IDC_TOOL_DOWN, "1,2,5,,"}, {1, IDC_TOOL_DOWN, "2,1,5,,"},
      {3, IDC_TOOL_UP, "1,5,2,,"},      {2, IDC_TOOL_DELETE, "1,5,,"}, {4, IDC_TOOL_DELETE, "1,2,5,,"},
      {-1, IDC_TOOL_DELETE, "1,2,5,,"}, {2, IDC_TOOL_NEW, "1,,2,5,,"},
  };
  // Up on the first tool and Down on the last change nothing; otherwise tool 5 would trade places
  // with the empty row. Delete ignores the empty row and a focus of -1, and New puts a blank row
  // in front of the focused one.
  for (const auto& c : aCases) {
    CString order;
    Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
      dlg.m_grid.SetFocusCell(c.nFocus, 0);
      d.Press(c.nButton);
      for (int r = 1; r < dlg.m_grid.GetRowCount(); ++r) order += dlg.m_grid.GetItemText(r, 0) + ",";
    });
    EXPECT_STREQ(order, c.pszOrder) << c.nFocus << " " << c.nButton;
  }
}

TEST_F(ToolEditorTest, FilesRoundTripAndNameTheTable) {
  const CString path = m_dir.Path("Drills.TOL");
  // With the layer's name cleared before saving, the name Drills seen after loading can only come
  // from the file name.
  m_pLayer->SetName("");
  Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
    // Save writes what the grid shows. The layer keeps 1 mm because this run ends in Cancel, so
    // the 1.25 found later must come from the file.
    dlg.m_grid.SetItemText(1, 1, "1.25");
    Prompts().ExpectFileSave(path);
    d.Press(IDC_TOOL_SAVE);
  });
  ASSERT_TRUE(vx::test::Exists(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()), {}), 1) << "no temporary file left";

  IDrlLayer* pFresh = GetICreateGraphicObj()->CreateDrlLayer();
  CString caption;
  EXPECT_EQ(Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
              // The dialog was opened on the fixture's layer, but OK stores into whatever m_pLayer
              // points to by then, so the loaded table lands in the fresh layer.
              dlg.m_pLayer = pFresh;
              Prompts().ExpectFileOpen(path);
              d.Press(IDC_TOOL_LOAD);
              caption = Caption(d);
              d.Press(IDOK);
            }),
            IDOK);
  EXPECT_STREQ(caption, "Tool editor--Drills");
  CString name;
  pFresh->GetName(&name);
  EXPECT_STREQ(name, "Drills");
  EXPECT_EQ(ToolIndexes(pFresh), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(pFresh->GetToolSize(1), m_unit.ValueFromUnit(1.25, UNIT_MM));
  pFresh->Release();
  // Only a final .tol is cut off, in either letter case as Drills.TOL shows; inner dots and other
  // extensions stay.
  EXPECT_STREQ(ToolTableName("/a/b.c.tol"), "b.c");
  EXPECT_STREQ(ToolTableName("/a/table.txt"), "table.txt");
}

TEST_F(ToolEditorTest, DamagedFilesLeaveTheGridAsItWas) {
  // A good file cut short, a foreign file, an empty one and a cut one ending in a huge count.
  const CString good = m_dir.Path("good.tol");
  ASSERT_TRUE(SaveToolTable(good, m_pLayer));
  const std::string bytes = vx::test::ReadBytes(static_cast<const char*>(good));
  // Half of the good file breaks off inside tool 1, and the last entry ends in four 0xff and 0x7f
  // bytes where a count is read. The order must match aWhere, which holds the expected place for
  // each file.
  const std::vector<std::string> aFiles = {bytes.substr(0, bytes.size() / 2), "GIF89a not a tool table", "",
                                           bytes.substr(0, 40) + std::string("\xff\xff\xff\x7f", 4)};
  const char* aWhere[] = {" / tool 1, byte ", ", byte ", ", byte 0: the file ends early", " / tool, byte "};
  for (size_t i = 0; i < aFiles.size(); ++i) {
    const CString path = m_dir.Write("bad" + std::to_string(i) + ".tol", aFiles[i]);
    CString message, before, after;
    Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
      for (int r = 0; r < dlg.m_grid.GetRowCount(); ++r) before += dlg.m_grid.GetItemText(r, 0) + ",";
      Prompts().ExpectFileOpen(path);
      ExpectMessage(message);
      d.Press(IDC_TOOL_LOAD);
      for (int r = 0; r < dlg.m_grid.GetRowCount(); ++r) after += dlg.m_grid.GetItemText(r, 0) + ",";
      before += Caption(d);
      after += Caption(d);
    });
    // The second line names the file and the byte where the read stopped.
    const std::string sShown = static_cast<const char*>(message);
    // A search limited to position 0 is a starts-with test, so the exact byte number after the
    // prefix is left open.
    EXPECT_EQ(sShown.rfind("Fail to load current setting!\n" + std::string(path) + aWhere[i], 0), 0u) << sShown;
    EXPECT_NE(sShown.find(", byte "), std::string::npos) << sShown;
    EXPECT_STREQ(after, before) << i;
  }
  CString message;
  Run([&](CDialogDriver& d, CToolParaEditorDlg&) {
    Prompts().ExpectFileOpen(m_dir.Path("missing.tol"));
    ExpectMessage(message);
    d.Press(IDC_TOOL_LOAD);
  });
  // A file that cannot be opened has no read position, so the message lacks the second line with
  // path and byte.
  EXPECT_STREQ(message, "Fail to load current setting!");
}

TEST_F(ToolEditorTest, FailedSaveKeepsTheOldTable) {
  const CString path = m_dir.Write("kept.tol", "the old table");
  CString message;
  // SaveToolTable shows the failure box itself, without an editor dialog, so the answer is queued
  // directly.
  ExpectMessage(message);
  {
    // The inner block ends the disk-full state before the folder is read back.
    vx::test::CDiskFull full(8);
    EXPECT_FALSE(SaveToolTable(path, m_pLayer));
  }
  EXPECT_STREQ(message, "Fail to save current setting!");
  EXPECT_EQ(vx::test::ReadBytes(static_cast<const char*>(path)), "the old table");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()), std::filesystem::directory_iterator()), 1);
}

TEST_F(ToolEditorTest, SystemTableIsKeptInTheSettingFolder) {
  const CString folder = m_dir.Path("program/Setting");
  // Only the program folder is made here; its Setting folder has to come from the save itself.
  std::filesystem::create_directories(static_cast<const char*>(m_dir.Path("program")));
  Run([&](CDialogDriver& d, CToolParaEditorDlg&) {
    // Saving the system table asks first. Cancel must leave no trace, not even the folder.
    Prompts().ExpectMessage(IDCANCEL);
    d.Press(IDC_TOOL_SAVE_SYSTEM);
  });
  EXPECT_FALSE(vx::test::Exists(folder));
  Run([&](CDialogDriver& d, CToolParaEditorDlg&) {
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_TOOL_SAVE_SYSTEM);
  });
  EXPECT_TRUE(vx::test::Exists(folder + "/ToolTable.tol"));

  // With the layer emptied, the 5 rows counted below can only come from the stored table.
  m_pLayer->RemoveAll();
  int nRows = 0;
  Run([&](CDialogDriver& d, CToolParaEditorDlg& dlg) {
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_TOOL_LOAD_SYSTEM);
    nRows = dlg.m_grid.GetRowCount();
  });
  EXPECT_EQ(nRows, 5);

  // A file where the program folder should be: the setting folder cannot be made.
  m_dir.Write("blocked", "");
  CString message;
  {
    // Run always uses the program folder, so this case sets up its own dialog.
    CToolParaEditorDlg dlg;
    dlg.m_pLayer = m_pLayer;
    dlg.m_pFactory = GetICreateGraphicObj();
    dlg.m_pUnitInfo = &m_unit;
    dlg.m_sAppFolder = m_dir.Path("blocked");
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([&](CDialogDriver& d) {
                             // The first box is the question before saving, the second reports the
                             // failure. The dialog stays open after it, hence the Cancel.
                             Prompts().ExpectMessage(IDOK);
                             ExpectMessage(message);
                             d.Press(IDC_TOOL_SAVE_SYSTEM);
                             d.Press(IDCANCEL);
                           }));
    dlg.DoModal();
  }
  EXPECT_STREQ(message, "Fail to create directory!--" + m_dir.Path("blocked/Setting"));
}

}  // namespace
