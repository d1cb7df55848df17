// The D-code pane: its rows by layer kind (live features counted, every number the table holds),
// the preview of the selected D-code, and every change of its toolbar and dialogs as one undo
// step that puts the tables back exactly; the saved list; the settings.
#include "DCodePaneFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <base/Language.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>
#include <ui/WinDefs.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "dcode/ToolDialogs.h"
#include "res/DCodePaneResources.h"

namespace {

using shtest::DCodePaneTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// The D-code editor of the aperture table: its diameter edit and its "Multi-Layer" choice.
constexpr UINT kDCodeEditor = 7000;
constexpr int kDCodeDiameter = 7002;
constexpr int kDCodeMultiLayer = 7020;

// Needs at least one box to have been shown, since back() on an empty list is undefined.
std::string LastShown() {
  return Prompts().GetShown().back().sText.GetString();
}

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected text instead of stopping the test.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DCodePane : public DCodePaneTest {
protected:
  // The base SetUp has already filled the pane, so Update is needed to rewrite the sizes in mil.
  void SetUp() override {
    DCodePaneTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_pane.Update();
  }
  static CGridCtrl& Grid(CDialogDriver& d) { return *static_cast<CGridCtrl*>(d.Item(IDC_TOOL_GRID)); }
};

TEST_F(DCodePane, GraphicRowsCountLiveFeaturesAndPreviewTheSelection) {
  // Numbers outside the table are counted nowhere and size nothing.
  m_pLogic->AddPad()->SetCenterAndDCode(POINT{0, 0}, 0x7FFFFFFF);
  // A negative number is the other way to miss the table, beside the huge one above; the line
  // total must stay 1.
  m_pLogic->AddLine()->Set(POINT{0, 0}, POINT{1, 1}, -3);
  m_pane.Update();
  // Cells are number, shape, width, height, pads and lines. The pads with 5 and 0x7FFFFFFF are
  // live but have no row, so the total is 3.
  EXPECT_EQ((std::vector<std::string>{"10|Round|10.00|10.00|3|0", "11|Rectangle|20.00|10.00|0|1",
                                      "12|Round|30.00|30.00|0|0", "--||||3|1"}),
            Rows());
  // No row has been clicked yet: the first one is selected from the start, and its feature is
  // already in the preview.
  EXPECT_EQ(10, m_pane.GetSelNo());
  ASSERT_EQ(1u, m_preview.m_shown.size());
  EXPECT_EQ(10, dynamic_cast<IGraphicFeature*>(m_preview.m_shown[0])->GetDCode());
  SelectNumber(11);
  EXPECT_EQ(11, dynamic_cast<IGraphicFeature*>(m_preview.m_shown[0])->GetDCode());
  SelectNumber(0);
  // 0 means the totals row is selected, while -1 further down means there is no layer at all.
  EXPECT_EQ(0, m_pane.GetSelNo());
  EXPECT_EQ(11, dynamic_cast<IGraphicFeature*>(m_preview.m_shown[0])->GetDCode()) << "nothing shown for the totals";

  // Only the pane's focus moves here; the board's current layer is still the graphic one. A test
  // layer has a single count column in place of pads and lines.
  m_pane.SetFocusLayer(m_pTest);
  EXPECT_EQ((std::vector<std::string>{"10|Round|40.00|40.00|0", "--||||0"}), Rows());
  m_pane.SetFocusLayer(nullptr);
  EXPECT_EQ(-1, m_pane.GetSelNo());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(DCodePane, DrillAndMillRowsWithToolColours) {
  MakeCurrent(m_pDrill);
  // After number, size and count come the five values F, S, B, H and Z. The total 4 is 2 + 1 + 1,
  // without the hole of undefined tool 9.
  EXPECT_EQ((std::vector<std::string>{"1|40.00|2|0.00|0.00|0.00|0.00|0.00", "2|30.00|1|0.00|0.00|0.00|0.00|0.00",
                                      "4|10.00|1|0.00|0.00|0.00|0.00|0.00", "--||4|||||"}),
            Rows());
  // Only the number cell carries the tool's colour; the size cell beside it keeps the list's
  // default.
  EXPECT_EQ(RGB(20, 200, 100), List().OnGetCellBkColor(0, 0));
  EXPECT_EQ(CBCGPListCtrl::kDefaultColor, List().OnGetCellBkColor(0, 1));
  MakeCurrent(m_pMill);
  // Mill tools have one value column fewer than drill tools, so the row ends after four values.
  EXPECT_EQ((std::vector<std::string>{"1|20.00|0|0.00|0.00|0.00|0.00", "--||0||||"}), Rows());
}

TEST_F(DCodePane, RemoveRefusesNumbersInUseAndUndoBringsTheNumberBack) {
  const std::vector<BYTE> before = Store();
  SelectNumber(10);
  // Answers are queued before the handler is called, because the box opens and must be answered
  // inside that call.
  Prompts().ExpectMessage(IDOK);
  m_pane.OnRemoveDt();
  EXPECT_EQ("in use, cannot deleted!", LastShown());

  SelectNumber(12);  // used by a deleted pad only
  Prompts().ExpectMessage(IDYES);
  m_pane.OnRemoveDt();
  EXPECT_EQ("Delete D-code 12?", LastShown());
  EXPECT_FALSE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(12));
  EXPECT_TRUE(m_pView->m_bModified);
  // The rows left are 10, 11 and the totals.
  EXPECT_EQ(3u, Rows().size());
  Undo();
  EXPECT_TRUE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(12));
  EXPECT_EQ(4u, Rows().size()) << "the pane follows undo";
  EXPECT_EQ(before, Store());

  // The test layer's D-code 10 is refused with the same message, although BuildBoard puts no
  // feature on that layer.
  MakeCurrent(m_pTest);
  SelectNumber(10);
  Prompts().ExpectMessage(IDOK);
  m_pane.OnRemoveDt();
  EXPECT_EQ("in use, cannot deleted!", LastShown());
}

TEST_F(DCodePane, RemoveUnusedReportsAndUndoesAsOneStep) {
  // Two boxes in a row: IDYES confirms the removal, IDOK closes the report of what was removed.
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
  m_pane.OnRemoveUnuseDt();
  EXPECT_EQ("D12 total 1 be deleted.", LastShown());
  EXPECT_FALSE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(12));
  Undo();
  EXPECT_TRUE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(12));
  Redo();
  EXPECT_FALSE(m_pGraphic->GetDCodeManager()->IsDCodeDefined(12));

  MakeCurrent(m_pDrill);
  // Cleared so that the last check sees the drill run alone. Tools 1, 2 and 4 all have holes, so
  // nothing is removed and the board must not be marked as changed.
  m_pView->m_bModified = FALSE;
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
  m_pane.OnRemoveUnuseDt();
  EXPECT_EQ(" total 0 be deleted.", LastShown());
  EXPECT_FALSE(m_pView->m_bModified);
}

TEST_F(DCodePane, SavedListIsTabbedTextWithStarsForEmptyCells) {
  MakeCurrent(m_pDrill);
  const auto path = std::filesystem::temp_directory_path() / "dcode-pane-list.txt";
  Prompts().ExpectFileSave(path.string().c_str());
  m_pane.OnSaveDt();
  // The headings are followed by an empty line, and lines end in CR LF. The totals row has only a
  // count, so its size and five values are written as stars.
  EXPECT_EQ(
      "Tool\tSize\tCount\tF\tS\tB\tH\tZ\r\n\r\n"
      "1\t40.00\t2\t0.00\t0.00\t0.00\t0.00\t0.00\r\n"
      "2\t30.00\t1\t0.00\t0.00\t0.00\t0.00\t0.00\r\n"
      "4\t10.00\t1\t0.00\t0.00\t0.00\t0.00\t0.00\r\n"
      "--\t*\t4\t*\t*\t*\t*\t*\r\n",
      ReadFile(path));
  std::filesystem::remove(path);

  // The folder does not exist, so opening the file fails and one message box must follow.
  Prompts().ExpectFileSave("/no/such/folder/list.txt").ExpectMessage(IDOK);
  m_pane.OnSaveDt();
  EXPECT_EQ("Fail to open file!", LastShown());
}

// A list that cannot be written whole (a full disk) keeps the file it was to replace.
TEST_F(DCodePane, FailedListSaveKeepsTheOldFile) {
  MakeCurrent(m_pDrill);
  // The process id in the name keeps runs at the same time apart, and a folder of its own makes
  // the file count below meaningful.
  const auto dir = std::filesystem::temp_directory_path() / ("dcode-pane-keep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "list.txt";
  std::ofstream(path, std::ios::binary) << "old list";
  Prompts().ExpectFileSave(path.string().c_str()).ExpectMessage(IDOK);
  {
    // Lives for this one save only; the block ends before the file is read back and the folder is
    // counted.
    vx::test::CDiskFull full;
    m_pane.OnSaveDt();
  }
  EXPECT_EQ("Fail to save file!", LastShown());
  EXPECT_EQ("old list", ReadFile(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left
  std::filesystem::remove_all(dir);
}

TEST_F(DCodePane, SortToolRenumbersToolsAndEveryFeatureInOneStep) {
  MakeCurrent(m_pDrill);
  // Feature 0 is one of the two holes of tool 1. Deleting it before the snapshot keeps this change
  // out of what undo has to restore.
  m_pDrill->GetFeature(0)->SetDeleted(TRUE);
  const std::vector<BYTE> before = Store();
  Prompts().ExpectDialog(IDD_TOOL_SORT, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& grid = Grid(d);
                           // One heading row and one row each for tools 1, 2 and 4; column 7 takes
                           // the new number.
                           ASSERT_EQ(4, grid.GetRowCount());
                           // Refused: beyond the table's limit and no number with the data exchange's
                           // message, silently onto a staying tool, two onto one, no move.
                           for (const char* targets : {"10001,,", "2x,,", "2,,", "5,,5", "1,,"}) {
                             std::vector<std::string> cells;
                             std::stringstream s(targets);
                             for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
                             // getline yields no cell after a final comma: "2,," gives "2" and an
                             // empty cell, so the third is added here. "5,,5" already gives three,
                             // sending tools 1 and 4 both to 5.
                             cells.resize(3);
                             for (int r = 1; r <= 3; ++r)
                               grid.SetItemText(r, 7, cells[static_cast<size_t>(r - 1)].c_str());
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << targets;
                           }
                           // Numbers by rising size: tool 4 (1000) becomes 1, tool 2 (3000) stays
                           // 2 and tool 1 (4000) becomes 3.
                           d.Press(IDC_SORT_BY_SIZE);
                           EXPECT_EQ("3", std::string(grid.GetItemText(1, 7).GetString()));
                           EXPECT_EQ("1", std::string(grid.GetItemText(3, 7).GetString()));
                           // Orders the rows by new number, so old tool 4, now 1, moves to the
                           // top. Clearing the box brings back the old order with the new numbers
                           // still in place.
                           d.Check(IDC_SHOW_BY_NEW);
                           EXPECT_EQ("4", std::string(grid.GetItemText(1, 0).GetString()));
                           d.Check(IDC_SHOW_BY_NEW, BST_UNCHECKED);
                           EXPECT_EQ("1", std::string(grid.GetItemText(1, 0).GetString()));
                           EXPECT_EQ("3", std::string(grid.GetItemText(1, 7).GetString())) << "typed numbers kept";
                           d.Press(IDOK);
                         }));
  // Queued before OnSortTool opens the dialog. Just two are needed, for "10001" and "2x"; the
  // other refused inputs show no box.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);  // "Please enter an integer between 1 and 10000."
  m_pane.OnSortTool();
  Prompts().CheckAllUsed();
  EXPECT_EQ(1000, m_pDrill->GetToolSize(1));
  EXPECT_EQ(3000, m_pDrill->GetToolSize(2));
  EXPECT_EQ(4000, m_pDrill->GetToolSize(3));
  std::vector<int> tools;
  for (int i = 0; i < m_pDrill->GetFeatureCount(); ++i) tools.push_back(m_pDrill->GetFeature(i)->GetTool());
  // The holes had 1, 1, 2, 4 and 9. Reading the old number of each once matters here, as 1 goes to
  // 3 while 4 goes to 1. Tool 9 has no row in the dialog and keeps its number.
  EXPECT_EQ((std::vector<int>{3, 3, 2, 1, 9}), tools) << "deleted features follow too";
  EXPECT_TRUE(m_pView->m_bModified);
  // This is old tool 4 with its size and its one hole, so the pane was refreshed after the sort.
  EXPECT_EQ("1|10.00|1|0.00|0.00|0.00|0.00|0.00", Rows()[0]);
  Undo();
  EXPECT_EQ(before, Store());
}

TEST_F(DCodePane, NewToolProposesTheFirstFreeNumberAndTakesTheDefaults) {
  MakeCurrent(m_pDrill);
  // The pane's own fields are the defaults the dialog starts from; this one should end up in the
  // new tool untouched.
  m_pane.m_fF = 12.5;
  Prompts().ExpectDialog(IDD_NEW_TOOL, DriveDialog([](CDialogDriver& d) {
                           // Tools 1, 2 and 4 exist, so 3 is the first gap.
                           EXPECT_EQ("3", std::string(d.Text(IDC_NEW_TOOL_NUMBER).GetString()));
                           EXPECT_FALSE(d.Item(IDC_NEW_TOOL_ZSTEP)->IsWindowEnabled());
                           // The size still has its starting value of 0, which is refused before
                           // any number is tried.
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "size 0";
                           d.Type(IDC_NEW_TOOL_SIZE, "7");
                           for (const char* number : {"0", "10001"}) {
                             d.Type(IDC_NEW_TOOL_NUMBER, number);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << number;
                           }
                           // Queued inside the dialog's script, because the box opens on top of
                           // the dialog during the next press.
                           Prompts().ExpectMessage(IDOK);
                           d.Type(IDC_NEW_TOOL_NUMBER, "1");
                           d.Press(IDOK);
                           EXPECT_EQ("Tool 1 is exist!", LastShown());
                           d.Type(IDC_NEW_TOOL_NUMBER, "3");
                           d.Type(IDC_NEW_TOOL_H, "99");
                           d.Press(IDOK);
                         }));
  m_pane.OnNewDt();
  DRL_TOOL tool;
  ASSERT_TRUE(m_pDrill->GetTool(3, &tool));
  // 7 mil is stored as 700. The values follow the order of the list's columns, so index 0 is F and
  // index 3 is H.
  EXPECT_EQ(700, tool.nSize);
  EXPECT_EQ(12.5f, tool.fValue[0]);
  EXPECT_EQ(99.0f, tool.fValue[3]);
  EXPECT_EQ(99.0, m_pane.m_fH) << "the typed values become the defaults";
  // A second pane object reads the stored settings when it is made, so finding 99 there shows that
  // confirming the dialog wrote them at once.
  EXPECT_EQ(99.0, CDCodeManagerBar().m_fH) << "kept when confirmed, while the pane still lives";
  // Four tools and the totals row.
  EXPECT_EQ(5u, Rows().size());
  Undo();
  EXPECT_FALSE(m_pDrill->GetTool(3, nullptr));
}

TEST_F(DCodePane, ToolEditorStoresEveryRowAndRefusesLengthsBeyondTheBoard) {
  MakeCurrent(m_pDrill);
  Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([](CDialogDriver& d) {
                           CGridCtrl& grid = Grid(d);
                           ASSERT_EQ(4, grid.GetRowCount());
                           // Column 0 is the number, 1 the size, 2 to 6 are F, S, B, H and Z, and
                           // 7 is the colour, which is kept as the cell's background.
                           EXPECT_EQ(GVCT_COLOR, grid.GetColType(7));
                           // This reads as a valid number, so it must be stopped by the range
                           // check, whose message names the row and the column.
                           grid.SetItemText(2, 1, "1e12");
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_EQ("Row 2, Size: 1e12 is out of the board's range.", LastShown());
                           grid.SetItemText(2, 1, "");
                           // "12abc" starts with a number, so the whole cell has to be checked and
                           // not just the part that converts.
                           for (const char* pszBad : {"N/A", "12abc"}) {
                             grid.SetItemText(3, 2, pszBad);
                             Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             EXPECT_EQ("Please enter a number.", LastShown()) << pszBad;
                             EXPECT_FALSE(d.Ended()) << pszBad;
                           }
                           // Row 3 is tool 4 and column 2 is F, read back below as fValue[0].
                           grid.SetItemText(3, 2, "1.5");
                           grid.SetItemBkColour(1, 7, RGB(1, 2, 3));
                           d.Press(IDOK);
                         }));
  m_pane.OnEditDt();
  EXPECT_EQ(0, m_pDrill->GetToolSize(2)) << "an empty size reads as 0";
  DRL_TOOL tool;
  ASSERT_TRUE(m_pDrill->GetTool(4, &tool));
  EXPECT_EQ(1.5f, tool.fValue[0]);
  ASSERT_TRUE(m_pDrill->GetTool(1, &tool));
  EXPECT_EQ(RGB(1, 2, 3), tool.crColor);
  // The dialog changed three tools, and one undo is enough to bring back the size of tool 2.
  Undo();
  EXPECT_EQ(3000, m_pDrill->GetToolSize(2));
}

TEST_F(DCodePane, MultiLayerEditCopiesOnlyWhereTheNumberWasTheSame) {
  // This layer's D-code 10 equals that of the graphic layer, a circle of 1000. The next one has
  // 1500 under the same number, so it must be left alone.
  auto* pSame = static_cast<IPhysicLayer*>(Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
  pSame->GetDCodeManager()->AddCircle(1000, 10, 0);
  auto* pOther = static_cast<IPhysicLayer*>(Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
  pOther->GetDCodeManager()->AddCircle(1500, 10, 0);
  const std::vector<BYTE> before = Store();
  SelectNumber(10);
  Prompts().ExpectDialog(kDCodeEditor, DriveDialog([](CDialogDriver& d) {
                           d.Type(kDCodeDiameter, "25");
                           // Asks for the change to reach other layers too; 25 mil is then
                           // expected as 2500 in both matching tables.
                           d.Check(kDCodeMultiLayer);
                           d.Press(IDOK);
                         }));
  m_pane.OnEditDt();
  const auto width = [](IPhysicLayer* pLayer) {
    LONG n = 0;
    // Only the width is wanted; the other results are passed as null. The number must exist, or
    // the check sees the starting 0.
    pLayer->GetDCodeManager()->GetDCodeInfo(10, &n, nullptr, nullptr, nullptr, nullptr, nullptr);
    return n;
  };
  EXPECT_EQ(2500, width(m_pGraphic));
  EXPECT_EQ(2500, width(pSame));
  EXPECT_EQ(1500, width(pOther));
  EXPECT_EQ("10|Round|25.00|25.00|3|0", Rows()[0]);
  // The pane remembers the choice made in the dialog. The new D-code below does not touch the box,
  // so it starts from that remembered choice.
  EXPECT_EQ(1, m_pane.m_nApplyLayer);
  // One step covers both changed tables, so the whole board must match the snapshot again.
  Undo();
  EXPECT_EQ(before, Store());

  // A new D-code shares no number: no other table changes.
  const int nCount = pOther->GetDCodeManager()->GetDCodeCount();
  Prompts().ExpectDialog(kDCodeEditor, DriveDialog([](CDialogDriver& d) {
                           d.Type(kDCodeDiameter, "44");
                           d.Press(IDOK);
                         }));
  m_pane.OnNewDt();
  EXPECT_EQ(nCount, pOther->GetDCodeManager()->GetDCodeCount());
  EXPECT_EQ(1500, width(pOther));
}

TEST_F(DCodePane, SettingsAreStoredDoubledAndUnbelievableOnesGiveTheDefaults) {
  {
    // The block matters: no dialog is confirmed here, so the values are written when this pane is
    // destroyed at its end.
    CDCodeManagerBar pane;
    pane.m_fF = 12.5;
    pane.m_nZStep = 1234;
  }
  HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Stagehand\\DCodeManagerBar");
  ASSERT_NE(nullptr, hKey);
  // Starts at 0, so a missing entry cannot pass for the expected 25. The value 12.5 is stored as
  // the integer 25, and reading halves it, which keeps steps of a half.
  int nStored = 0;
  IReg::RegLoadInt(hKey, "m_fF", nStored);
  RegCloseKey(hKey);
  EXPECT_EQ(25, nStored);
  {
    CDCodeManagerBar pane;
    EXPECT_EQ(12.5, pane.m_fF);
    EXPECT_EQ(1234, pane.m_nZStep);
  }
  hKey = IReg::GetRegStoreKey("Vexa-Cam\\Stagehand\\DCodeManagerBar");
  // Written past the pane, straight into the settings. The cast stores the bits of -5, which read
  // back as a negative step; 0x7FFFFFFF is still over a billion after halving.
  IReg::RegStoreDWord(hKey, "m_nZStep", static_cast<DWORD>(-5));
  IReg::RegStoreDWord(hKey, "m_fS", 0x7FFFFFFF);
  RegCloseKey(hKey);
  // Has to be made after the values are stored, because they are read on construction. Each bad
  // value falls back to its own default.
  CDCodeManagerBar pane;
  EXPECT_EQ(7874, pane.m_nZStep);
  EXPECT_EQ(6000.0, pane.m_fS);
}

TEST_F(DCodePane, ContextMenuAppliesTheDrillColoursAsOneStep) {
  MakeCurrent(m_pDrill);
  IDraw* pDraw = m_pView->GetDraw();
  CArray<int, int> sizes, colors;
  // Keeps the present colour table, because the view's drawing object is changed below and undo is
  // only used for the tools.
  pDraw->GetDrillColorTable(sizes, colors);
  // One entry for size 4000, which is the size of tool 1, so that tool must change colour.
  const DRILL_COLOR table[] = {{RGB(9, 9, 9), 4000}};
  pDraw->SetDrillColorTable(table, 1);
  COLORREF crExpected = RGB(20, 200, 100);
  // The expected colour comes from the same lookup the drawing object offers for that size, not
  // from the table written above.
  pDraw->LookupDrillColor(4000, &crExpected);
  // Picks the menu command in advance, since the menu opens and is answered within SendMessage.
  Prompts().ExpectMenu(ID_DCODE_APPLY_COLOR);
  // The point 500, 100 lies inside the pane, which covers x from 420 to 760 in the frame.
  m_pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane.GetSafeHwnd()), MAKELPARAM(500, 100));
  DRL_TOOL tool;
  m_pDrill->GetTool(1, &tool);
  EXPECT_EQ(crExpected, tool.crColor);
  // The list must show the new colour without a call to Update from here.
  EXPECT_EQ(crExpected, List().OnGetCellBkColor(0, 0));
  Undo();
  m_pDrill->GetTool(1, &tool);
  EXPECT_EQ(RGB(20, 200, 100), tool.crColor);
  std::vector<DRILL_COLOR> old;
  // The two arrays run in parallel, sizes and colours; DRILL_COLOR takes the colour first, so the
  // pair is swapped here.
  for (INT_PTR i = 0; i < sizes.GetSize(); ++i) old.push_back(DRILL_COLOR{static_cast<COLORREF>(colors[i]), sizes[i]});
  pDraw->SetDrillColorTable(old.data(), static_cast<int>(old.size()));
}

// The pane's steps in a row: Remove unused, a sort, a new tool and the tool editor.
TEST_F(DCodePane, UndoAllAndRedoAllMatchAPlainRun) {
  // Makes exactly four undo steps, one per handler, which the loops of four below rely on. The
  // sort sees tools 1, 2 and 4 each time, as removing unused D-codes touches the graphic layer
  // only.
  const auto run = [this] {
    MakeCurrent(m_pGraphic);
    Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
    m_pane.OnRemoveUnuseDt();
    MakeCurrent(m_pDrill);
    Prompts().ExpectDialog(IDD_TOOL_SORT, DriveDialog([](CDialogDriver& d) {
                             d.Press(IDC_SORT_BY_SIZE);
                             d.Press(IDOK);
                           }));
    m_pane.OnSortTool();
    // Only the size is typed. The sort has closed the gap, leaving tools 1, 2 and 3, so the
    // proposed number is now 4.
    Prompts().ExpectDialog(IDD_NEW_TOOL, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_NEW_TOOL_SIZE, "7");
                             d.Press(IDOK);
                           }));
    m_pane.OnNewDt();
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, DriveDialog([](CDialogDriver& d) {
                             // Row 1 is tool 1, which was tool 4 before the sort, and column 2 is
                             // its F. Undo and redo must therefore replay the steps in order.
                             Grid(d).SetItemText(1, 2, "3.5");
                             d.Press(IDOK);
                           }));
    m_pane.OnEditDt();
  };
  const auto rebuild = [this] {
    // The pane lets go of its layer before RemoveAll takes the layers away. The undo steps, made
    // for those layers, are cleared before BuildBoard makes new ones and sets the fixture's
    // pointers again.
    m_pane.SetFocusLayer(nullptr);
    Layers()->RemoveAll();
    m_pView->GetUndoWnd()->ResetContent();
    BuildBoard();
  };
  const std::vector<BYTE> before = Store();
  run();
  for (int i = 0; i < 4; ++i) Undo();
  EXPECT_EQ(before, Store()) << "undo all";

  // Starts again from a fresh board and an empty undo list, so the redo check does not depend on
  // the undo check above.
  rebuild();
  run();
  for (int i = 0; i < 4; ++i) Undo();
  for (int i = 0; i < 4; ++i) Redo();
  const std::vector<BYTE> redone = Store();
  // The third board is only run forward. Its bytes are the measure for the redone board, which
  // shows that redo loses nothing and adds nothing.
  rebuild();
  run();
  EXPECT_EQ(Store(), redone) << "redo all";
}

}  // namespace
