// Tests of the probe database editor: the cells' read rules, OK as one undo step that keeps the
// database's hidden values and moves probes with their types, Cancel, cells out of range,
// database files, and the fixture setting editor's checks, files and tool columns.
#include <DialogScript.h>
#include <IUndo.h>
#include <base/Archive.h>
#include <base/File.h>
#include <base/MemFile.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IValueRecord.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeDB.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "ProbeEditBoard.h"
#include "probedb/FixtureSettingDlg.h"
#include "probedb/ProbeDBDlg.h"
#include "probedb/SettingFiles.h"
#include "res/NailsmithResource.h"

using nstest::CEditHost;
using nstest::CNailBoard;
using nstest::CScaleUnits;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Grid columns of the SMD probe grid.
constexpr int kName = 2;
// Column numbers must follow the grid's own order; a column inserted in the dialog shifts the ones
// after it, and the tests would then edit the wrong cells.
constexpr int kSize = 3;
constexpr int kShape = 10;
constexpr int kMadeIn = 11;
constexpr int kType = 13;
constexpr int kInUse = 14;
constexpr int kCost = 17;
// Tool columns start here, two for a plate: one top plate makes kFirstTool + 2 = 22 columns.
constexpr int kFirstTool = 20;

// A board with three SMD types, SMD-0 to SMD-2, of sizes 1000, 2000 and 3000. With the scale of
// 100 the grid's "12.5" stands for 1250 stored units.
struct CDBFixture {
  CDBFixture() : host(board) {
    host.m_pUnits = &units;
    for (int i = 0; i < 3; ++i) board.SetType(PROBE_KIND_SMD, i, nstest::Type(Name(i).c_str(), 1000 * (i + 1), 500));
  }
  static std::string Name(int i) { return "SMD-" + std::to_string(i); }
  IProbeDB* DB() { return board.DB(); }
  PROBE_TYPE_ENTRY Entry(int nKind, int i) {
    PROBE_TYPE_ENTRY entry;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing type is reported
    // as a failure and a default entry is returned.
    EXPECT_TRUE(DB()->GetProbeType(nKind, i, &entry));
    return entry;
  }
  /// Runs the command with the script on its dialog; inside queues the prompts the script
  /// meets, after the dialog's own.
  void Run(std::function<void(CDialogDriver&, CProbeDBDlg&)> script, std::function<void()> inside = {}) {
    // Capturing the script by reference works because OnCommand runs the dialog to its end before
    // Run returns. A dialog prompt left unused would keep a reference to a script that is gone.
    Prompts().ExpectDialog(IDD_PROBE_DB, DriveDialog([&](CDialogDriver& d) { script(d, *d.As<CProbeDBDlg>()); }));
    if (inside) inside();
    CFunction_ProbeDB().OnCommand(&host);
  }

  // The host is built from the board, so the board has to be declared first; it is then also
  // destroyed after the host.
  CNailBoard board;
  CScaleUnits units{100.0};
  CEditHost host;
};

// The shared one-type file dialogs of the layer library and their "Other" button, which asks
// for any file with the standard dialog.
constexpr UINT kOpenOneType = 3016;
constexpr UINT kSaveOneType = 14034;
constexpr int kOtherFile = 3052;

/// Answers the shared file dialog with the path, through "Other".
void ExpectOneTypeFile(bool bSave, const std::string& sPath) {
  // Two prompts answer one file choice: pressing "Other" in the shared dialog opens the standard
  // one, so the standard dialog's answer is queued second.
  Prompts().ExpectDialog(bSave ? kSaveOneType : kOpenOneType,
                         DriveDialog([](CDialogDriver& d) { d.Press(kOtherFile); }));
  if (bSave)
    Prompts().ExpectFileSave(sPath.c_str());
  else
    Prompts().ExpectFileOpen(sPath.c_str());
}

/// A folder of its own under the temporary folder, removed with its files at the end.
class CScratchDir {
public:
  // The process id and the test name make the folder distinct, so test processes running at the
  // same time do not share files.
  CScratchDir() {
    const auto* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("nailsmith-probedb-" + std::to_string(getpid()) + "-" + pTest->name());
    std::filesystem::create_directories(m_path);
  }
  ~CScratchDir() {
    // With an error code remove_all reports a failure instead of throwing, which matters in a
    // destructor; a folder that cannot be removed is left behind.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
  }
  // A copy would name the same folder, and whichever object went first would delete it under the
  // other.
  CScratchDir(const CScratchDir&) = delete;
  CScratchDir& operator=(const CScratchDir&) = delete;
  // Joins the name to the folder and creates nothing; the file appears when a test writes it.
  std::string Path(const char* pszName) const { return (m_path / pszName).string(); }

private:
  std::filesystem::path m_path;
};

// Gives the plate a second text that is not blank ("A" gets "As"), because the fixture dialog
// refuses a plate without one. The item is handed to the setting and not deleted here.
void AddNamedPlate(IFixtureSetting* pSetting, const char* pszName) {
  auto* pItem = new FIXTURE_ITEM;
  pItem->sText1 = pszName;
  pItem->sText2 = CString(pszName) + "s";
  pSetting->AddItem(pItem);
}

}  // namespace

TEST(ProbeDBTest, CellsReadByTheirRules) {
  struct Case {
    int nCol;
    const char* pszText;
    // A pointer to member lets one table check different int fields of the entry; it is applied
    // with .* after the dialog has closed.
    int PROBE_TYPE_ENTRY::*pField;
    int nExpected;
  };
  // Types are clamped to 1..8, even for digits too long for an int. An empty shape reads as 0 but
  // an unknown one as -1, while the maker is -1 in both cases. Costs are stored in hundredths and
  // rounded: 0.29 * 100 is slightly below 29 in binary and would be cut to 28, and 100.6 becomes
  // 101.
  const Case cases[] = {
      {kType, "0", &PROBE_TYPE_ENTRY::nTypeNo, 1},       {kType, "9", &PROBE_TYPE_ENTRY::nTypeNo, 8},
      {kType, "-3", &PROBE_TYPE_ENTRY::nTypeNo, 1},      {kType, "99999999999", &PROBE_TYPE_ENTRY::nTypeNo, 8},
      {kShape, "", &PROBE_TYPE_ENTRY::nShape, 0},        {kShape, "Hexagon?", &PROBE_TYPE_ENTRY::nShape, -1},
      {kMadeIn, "", &PROBE_TYPE_ENTRY::nMakerIndex, -1}, {kMadeIn, "ACME", &PROBE_TYPE_ENTRY::nMakerIndex, -1},
      {kCost, "0.29", &PROBE_TYPE_ENTRY::nCost, 29},     {kCost, "1.006", &PROBE_TYPE_ENTRY::nCost, 101},
      {kSize, "12.5", &PROBE_TYPE_ENTRY::nSize, 1250},   {kSize, "", &PROBE_TYPE_ENTRY::nSize, 0},
  };
  for (const Case& c : cases) {
    // A new board for each case keeps one case's edit from showing up in the next.
    CDBFixture f;
    f.Run([&](CDialogDriver& d, CProbeDBDlg& dlg) {
      // Row 0 holds the headings, so grid row 1 is type index 0, the entry read back below.
      dlg.Grid(PROBE_KIND_SMD).SetItemText(1, c.nCol, c.pszText);
      d.Press(IDOK);
    });
    EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).*c.pField, c.nExpected) << "column " << c.nCol << " '" << c.pszText << "'";
  }
}

// A cell that must hold a number and holds none is named and the dialog stays open: it is never
// read as 0 or as its leading digits.
TEST(ProbeDBTest, CellsThatAreNoNumberAreNamedAndKeepTheDialogOpen) {
  // "12abc" would pass as 12 and "-" as 0 if the text were read up to the first bad character.
  // Unlike an empty size, which reads as 0, these are refused.
  const struct {
    int nCol;
    const char* pszText;
  } cases[] = {{kType, "x"}, {kCost, "N/A"}, {kSize, "12abc"}, {kSize, "-"}};
  for (const auto& c : cases) {
    CDBFixture f;
    bool bOpen = false;
    const size_t nBefore = Prompts().GetShown().size();
    f.Run(
        [&](CDialogDriver& d, CProbeDBDlg& dlg) {
          dlg.Grid(PROBE_KIND_SMD).SetItemText(1, c.nCol, c.pszText);
          d.Press(IDOK);
          // The state is noted before Cancel, since afterwards the dialog has ended either way.
          // Cancel is needed because a refused OK leaves the modal dialog running.
          bOpen = !d.Ended();
          d.Press(IDCANCEL);
        },
        [] { Prompts().ExpectMessage(IDOK); });
    EXPECT_TRUE(bOpen) << c.pszText;
    // Entry nBefore is the editor dialog, so the message about the cell is the one after it.
    const auto shown = Prompts().GetShown();
    ASSERT_GT(shown.size(), nBefore + 1) << c.pszText;
    EXPECT_NE(std::string(shown[nBefore + 1].sText).find(std::string("\"") + c.pszText + "\" is out of range"),
              std::string::npos)
        << shown[nBefore + 1].sText;
  }
}

TEST(ProbeDBTest, YesNoCellsAndNamesAndTheTrailingRow) {
  CDBFixture f;
  f.Run([](CDialogDriver& d, CProbeDBDlg& dlg) {
    CGridCtrl& smd = dlg.Grid(PROBE_KIND_SMD);
    // One heading row, three types and the blank trailing row make five.
    EXPECT_EQ(smd.GetRowCount(), 5);
    // An emptied cell reads as yes and just the "No" of the next row turns the flag off, as the
    // stored 1 and 0 below show.
    smd.SetItemText(1, kInUse, "");
    smd.SetItemText(2, kInUse, "No");
    smd.SetItemText(3, kName, "  spaced  ");
    // New works on the kind that is selected, so the assist grid has to be chosen before the
    // press.
    dlg.SelectKind(PROBE_KIND_ASSIST);
    d.Press(IDC_PDB_NEW);
    CGridCtrl& assist = dlg.Grid(PROBE_KIND_ASSIST);
    // Without a type the grid has its heading and the trailing row; New adds a third row.
    EXPECT_EQ(assist.GetRowCount(), 3);
    d.Press(IDOK);
  });
  // The SMD grid's trailing row is not stored, so the count stays at 3 although the grid has four
  // rows below its heading.
  EXPECT_EQ(f.DB()->GetProbeCount(PROBE_KIND_SMD), 3);
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).bInUse, 1);
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 1).bInUse, 0);
  EXPECT_STREQ(f.Entry(PROBE_KIND_SMD, 2).sName, "spaced");
  // The added row with an empty name is stored; joins read as not set.
  ASSERT_EQ(f.DB()->GetProbeCount(PROBE_KIND_ASSIST), 1);
  EXPECT_EQ(f.Entry(PROBE_KIND_ASSIST, 0).bJoinMap, 0);
  EXPECT_EQ(f.Entry(PROBE_KIND_ASSIST, 0).bConnectedComponent, 0);
}

TEST(ProbeDBTest, OkIsOneUndoStepKeepingTheSecondLengthAndCancelChangesNothing) {
  CDBFixture f;
  // Neither value is edited in this test, so both would be lost if OK rebuilt the database from
  // the grid cells alone.
  f.DB()->SetSecondLength(12345);
  f.DB()->SetColumnName(5, "old five");
  // OK without an edit must leave no undo record and no modified mark; otherwise just looking at
  // the database would make the job seem changed.
  f.Run([](CDialogDriver& d, CProbeDBDlg&) { d.Press(IDOK); });
  EXPECT_TRUE(f.host.m_undo.m_records.empty()) << "an unchanged database is no step";
  EXPECT_FALSE(f.host.m_editView.m_bModified);

  f.Run([](CDialogDriver& d, CProbeDBDlg& dlg) {
    // 20 at the scale of 100 is 2000, against the 1000 the type started with. Undo and Redo below
    // must switch between these two.
    dlg.Grid(PROBE_KIND_SMD).SetItemText(1, kSize, "20");
    d.Press(IDOK);
  });
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).nSize, 2000);
  EXPECT_EQ(f.DB()->GetSecondLength(), 12345);
  CString sName;
  EXPECT_STREQ(*f.DB()->GetColumnName(&sName, 5), "old five");
  EXPECT_TRUE(f.host.m_editView.m_bModified);
  ASSERT_EQ(f.host.m_undo.m_records.size(), 1u);
  f.host.m_undo.m_records[0]->Undo(&f.host);
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).nSize, 1000);
  f.host.m_undo.m_records[0]->Redo(&f.host);
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).nSize, 2000);

  // Cancel after a fixture edit leaves the document's settings as they were.
  f.host.m_editView.m_bModified = FALSE;
  f.Run(
      [](CDialogDriver& d, CProbeDBDlg& dlg) {
        d.Press(IDC_PDB_TOP_FIXTURE);
        // The plate from the inner dialog already has its two columns here, while the document's
        // setting still has no plate. The edit lives in the dialog's working copy until OK.
        EXPECT_EQ(dlg.Grid(PROBE_KIND_SMD).GetColumnCount(), kFirstTool + 2);
        d.Press(IDCANCEL);
      },
      [] {
        Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([](CDialogDriver& d) {
                                 auto& grid = d.As<CFixtureSettingDlg>()->m_grid;
                                 grid.SetItemText(1, 1, "P1");
                                 grid.SetItemText(1, 2, "s");
                                 // Three rows are the heading, the plate just typed and a blank
                                 // trailing row.
                                 grid.SetRowCount(3);
                                 d.Type(IDC_FIX_SHOWN, "P1");
                                 d.Press(IDOK);
                                 EXPECT_TRUE(d.Ended());
                               }));
      });
  // OK in the inner dialog followed by Cancel in the outer one must drop the plate; the undo list
  // still holds just the earlier size edit.
  EXPECT_EQ(f.board.Root()->GetFixtureSetting(TRUE)->GetItemCount(), 0);
  EXPECT_FALSE(f.host.m_editView.m_bModified);
  EXPECT_EQ(f.host.m_undo.m_records.size(), 1u);
}

TEST(ProbeDBTest, ProbesFollowTheirTypesThroughMovesAndDeletes) {
  CDBFixture f;
  IProbe* pProbes[3];
  // The probe of type 1 goes on the bottom side and the others on top, so the renumbering has to
  // cover both layers.
  for (int i = 0; i < 3; ++i) pProbes[i] = f.board.AddProbe(i != 1, PROBE_KIND_SMD, i, {i * 10000, 0});
  // Index 7 has no type among the three, so there is no row it could follow.
  IProbe* pPast = f.board.AddProbe(true, PROBE_KIND_SMD, 7, {0, 50000});
  f.Run([](CDialogDriver& d, CProbeDBDlg& dlg) {
    CGridCtrl& smd = dlg.Grid(PROBE_KIND_SMD);
    // The buttons act on the focused row, so the focus is set before each press. Row 3 is type 2
    // at this point.
    smd.SetFocusCell(3, kName);
    d.Press(IDC_PDB_NEW + 2);  // Up: 0, 2, 1
    smd.SetFocusCell(1, kName);
    d.Press(IDC_PDB_NEW + 1);  // Delete: 2, 1
    smd.SetFocusCell(2, kName);
    d.Press(IDC_PDB_NEW + 3);  // Down on the last data row: nothing
    d.Press(IDOK);
  });
  EXPECT_STREQ(f.Entry(PROBE_KIND_SMD, 0).sName, CDBFixture::Name(2).c_str());
  EXPECT_STREQ(f.Entry(PROBE_KIND_SMD, 1).sName, CDBFixture::Name(1).c_str());
  // Old index 0 maps to -1, 1 to 1 and 2 to 0. Type 1 moved down once and up once, so its number
  // is the same although its row travelled.
  EXPECT_EQ(pProbes[0]->GetTypeIndex(), -1) << "the deleted type's probe becomes unprobed";
  EXPECT_EQ(pProbes[1]->GetTypeIndex(), 1);
  EXPECT_EQ(pProbes[2]->GetTypeIndex(), 0);
  EXPECT_EQ(pPast->GetTypeIndex(), 7) << "an index past the old list is left alone";
  // The -1 of the deleted type's probe does not tell its old index, so Undo has to bring that back
  // from what was recorded.
  f.host.m_undo.m_records.at(0)->Undo(&f.host);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pProbes[i]->GetTypeIndex(), i);
}

TEST(ProbeDBTest, CellsOutOfRangeKeepTheDialogOpenNamingTheCell) {
  struct Case {
    int nCol;
    const char* pszText;
  };
  // Sizes and costs are scaled by 100 before they are stored: 1e12 and 3e7 become 1e14 and 3e9,
  // both above the int limit of 2147483647. -9e9 is below the lowest int even unscaled. The second
  // tool column has a range of its own, which 10001 and -1 leave at either end.
  const Case cases[] = {
      {kSize, "1e12"}, {kCost, "3e7"}, {kFirstTool + 1, "10001"}, {kFirstTool + 1, "-1"}, {kFirstTool, "-9e9"}};
  for (const Case& c : cases) {
    CDBFixture f;
    // Without a plate the grid would have no tool columns for the last three cases to write to.
    AddNamedPlate(f.board.Root()->GetFixtureSetting(TRUE), "P1");
    f.Run(
        [&](CDialogDriver& d, CProbeDBDlg& dlg) {
          dlg.Grid(PROBE_KIND_SMD).SetItemText(2, c.nCol, c.pszText);
          d.Press(IDOK);
          EXPECT_FALSE(d.Ended());
          d.Press(IDCANCEL);
        },
        [&] {
          Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
            EXPECT_NE(std::string(prompt.sText).find("Row 2"), std::string::npos) << prompt.sText;
            EXPECT_NE(std::string(prompt.sText).find(c.pszText), std::string::npos) << prompt.sText;
            return IDOK;
          });
        });
    // The rejected text must not have reached the database: type 1 keeps its size of 2000.
    EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 1).nSize, 2000);
  }
}

TEST(ProbeDBTest, DatabaseFilesWriteAndReadBackAndNameTheDatabase) {
  CScratchDir dir;
  const std::string sPath = dir.Path("Board.PDB");
  CDBFixture f;
  f.DB()->SetSecondLength(4321);
  f.Run(
      [](CDialogDriver& d, CProbeDBDlg& dlg) {
        dlg.Grid(PROBE_KIND_SMD).SetItemText(1, kCost, "1.25");
        // Saves the grids as they stand, the cost just typed included, although the dialog is
        // cancelled right after and the document stays as it was.
        d.Press(IDC_PDB_NEW + 5);
        d.Press(IDCANCEL);
      },
      [&] { ExpectOneTypeFile(true, sPath); });
  CQvRef<IProbeDB> pRead(GetICreateGraphicObj()->CreateProbeDB());
  ASSERT_TRUE(ReadProbeDBFile(sPath.c_str(), pRead.Get()));
  CString sName;
  // The name comes from the file name without its extension, not from the database that was saved.
  EXPECT_STREQ(*pRead->GetName(&sName), "Board");
  EXPECT_EQ(pRead->GetSecondLength(), 4321);
  PROBE_TYPE_ENTRY entry;
  ASSERT_TRUE(pRead->GetProbeType(PROBE_KIND_SMD, 0, &entry));
  EXPECT_EQ(entry.nCost, 125);
  EXPECT_EQ(pRead->GetProbeCount(PROBE_KIND_SMD), 3);

  // Loading names the dialog after the file; a damaged file leaves the grids as they were.
  const std::string sBad = dir.Path("bad.pdb");
  // Written and closed before the dialog runs, so the load meets a complete file with damaged
  // content.
  CFile bad(sBad.c_str(), CFile::modeCreate | CFile::modeWrite);
  bad.Write("garbage", 7);
  bad.Close();
  // The answers are queued in the order of the script's two loads: the good file, then the damaged
  // one with its message.
  auto inside = [&] {
    ExpectOneTypeFile(false, sPath);
    ExpectOneTypeFile(false, sBad);
    Prompts().ExpectMessage([&](const vx::MessagePrompt& p) {
      EXPECT_NE(std::string(p.sText).find("Fail to load setting!"), std::string::npos);
      EXPECT_NE(std::string(p.sText).find("bad.pdb"), std::string::npos) << p.sText;
      return IDOK;
    });
  };
  f.Run(
      [](CDialogDriver& d, CProbeDBDlg& dlg) {
        d.Press(IDC_PDB_NEW + 4);
        CString sCaption;
        dlg.GetWindowText(sCaption);
        EXPECT_STREQ(sCaption, "Probe DB setting--Board");
        // The edit was cancelled in the first run, so 1.25 can come only from the file.
        EXPECT_STREQ(dlg.Grid(PROBE_KIND_SMD).GetItemText(1, kCost), "1.25");
        d.Press(IDC_PDB_NEW + 4);
        EXPECT_STREQ(dlg.Grid(PROBE_KIND_SMD).GetItemText(1, kCost), "1.25");
        d.Press(IDOK);
      },
      inside);
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 0).nCost, 125);
}

TEST(ProbeDBTest, FixtureEditsRebuildTheToolColumnsKeepingEveryEdit) {
  CDBFixture f;
  IFixtureSetting* pTop = f.board.Root()->GetFixtureSetting(TRUE);
  AddNamedPlate(pTop, "A");
  AddNamedPlate(pTop, "B");
  PROBE_TYPE_ENTRY entry = nstest::Type("tools", 1000, 500);
  // One tool entry per plate, in plate order: the first for A, the second for B.
  entry.topTools.Add({1, 100});
  entry.topTools.Add({2, 200});
  f.board.SetType(PROBE_KIND_SMD, 0, entry);
  // The fixture dialog deletes plate A: B's tools move up by position.
  auto inside = [] {
    Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([](CDialogDriver& d) {
                             auto& grid = d.As<CFixtureSettingDlg>()->m_grid;
                             // Focuses plate A's row, which the delete button below removes. The
                             // shown plate is then set to B, because OK needs it to name a plate
                             // that is left.
                             grid.SetFocusCell(1, 1);
                             d.Press(IDC_FIX_NEW + 1);
                             d.Type(IDC_FIX_SHOWN, "B");
                             d.Press(IDOK);
                           }));
  };
  f.Run(
      [](CDialogDriver& d, CProbeDBDlg& dlg) {
        CGridCtrl& smd = dlg.Grid(PROBE_KIND_SMD);
        EXPECT_STREQ(smd.GetItemText(0, kFirstTool), "T-A");
        // Typed before the fixture dialog rebuilds the columns. It comes back as "33.000", so the
        // cell was read into a value and written again, not just left alone.
        smd.SetItemText(2, kSize, "33");
        d.Press(IDC_PDB_TOP_FIXTURE);
        EXPECT_EQ(smd.GetColumnCount(), kFirstTool + 2);
        EXPECT_STREQ(smd.GetItemText(0, kFirstTool), "T-B");
        EXPECT_STREQ(smd.GetItemText(2, kSize), "33.000") << "an edit made before survives";
        d.Press(IDOK);
      },
      inside);
  PROBE_TYPE_ENTRY stored = f.Entry(PROBE_KIND_SMD, 0);
  // The list is cut to the one plate that is left: the first entry stays and the second goes, even
  // though the remaining plate is B.
  ASSERT_EQ(stored.topTools.GetSize(), 1);
  EXPECT_EQ(stored.topTools[0].nNumber, 1) << "tool values stay with their position";
  EXPECT_EQ(f.Entry(PROBE_KIND_SMD, 1).nSize, 3300);
  EXPECT_EQ(pTop->GetItemCount(), 1);
}

TEST(FixtureSettingTest, OkChecksThePlatesAndTheShownOne) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> plates;
    const char* pszShown;
    // For an accepted case this is the index of the plate that becomes current.
    int nCurrent;  ///< -1: refused with "Fail to save!"
  };
  // An empty list, a blank name and a blank second text are refused. Shown "a" fails because it
  // must match a plate's first text with its case; equalling the second text does not help. "A  "
  // matches "A" since outer spaces are ignored in the comparison, and of two plates named "A" the
  // last one, index 2, is taken.
  const Case cases[] = {
      {{}, "", -1},
      {{{"A", "a"}, {"", "b"}}, "A", -1},
      {{{"A", "a"}, {"B", "  "}}, "A", -1},
      {{{"A", "a"}}, "a", -1},
      {{{"A  ", "a"}}, "A", 0},
      {{{"A", "a"}, {"B", "b"}, {"A", "c"}}, "A", 2},
  };
  for (const Case& c : cases) {
    CQvRef<IFixtureSetting> pSetting(GetICreateGraphicObj()->CreateFixtureSetting());
    // A plate present beforehand shows that a refused OK leaves the old list in place.
    AddNamedPlate(pSetting.Get(), "kept");
    CScaleUnits units(100.0);
    CFixtureSettingDlg dlg;
    dlg.m_pSetting = pSetting.Get();
    dlg.m_pFactory = GetICreateGraphicObj();
    dlg.m_pUnits = &units;
    Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([&](CDialogDriver& d) {
                             auto& grid = d.As<CFixtureSettingDlg>()->m_grid;
                             // Two more rows than plates: the heading and the blank trailing row.
                             grid.SetRowCount(static_cast<int>(c.plates.size()) + 2);
                             for (size_t i = 0; i < c.plates.size(); ++i) {
                               grid.SetItemText(static_cast<int>(i) + 1, 1, c.plates[i].first);
                               grid.SetItemText(static_cast<int>(i) + 1, 2, c.plates[i].second);
                             }
                             d.Type(IDC_FIX_SHOWN, c.pszShown);
                             d.Press(IDOK);
                             EXPECT_EQ(d.Ended(), c.nCurrent >= 0);
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    // Queued for refused cases alone; an answer nobody used would be left over for the next case.
    if (c.nCurrent < 0) Prompts().ExpectMessage(IDOK);
    // The dialog is opened directly and not through its command, so the test has to make the
    // module's resources current itself.
    CResourceScope scope(NailsmithResources());
    dlg.DoModal();
    if (c.nCurrent < 0) {
      ASSERT_EQ(pSetting->GetItemCount(), 1);
      continue;
    }
    EXPECT_EQ(pSetting->GetItemCount(), static_cast<int>(c.plates.size()));
    EXPECT_EQ(pSetting->GetCurrentItem(), c.nCurrent);
    FIXTURE_ITEM item;
    pSetting->GetItem(0, &item);
    EXPECT_STREQ(item.sText1, c.plates[0].first) << "names are stored as typed";
  }
}

TEST(FixtureSettingTest, FilesKeepThePlatesWithoutNameOrSize) {
  CScratchDir dir;
  const std::string sPath = dir.Path("Plates.DFS");
  CQvRef<IFixtureSetting> pSetting(GetICreateGraphicObj()->CreateFixtureSetting());
  AddNamedPlate(pSetting.Get(), "A");
  AddNamedPlate(pSetting.Get(), "B");
  pSetting->SetCurrentItem(1);
  // Name and size are set so that the checks at the end can tell a file that leaves them out from
  // one that had nothing to store.
  pSetting->SetName("side");
  pSetting->SetOrigin({5000, 6000});
  CScaleUnits units(100.0);
  CFixtureSettingDlg dlg;
  dlg.m_pSetting = pSetting.Get();
  dlg.m_pFactory = GetICreateGraphicObj();
  dlg.m_pUnits = &units;
  dlg.m_bTop = FALSE;
  Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([&](CDialogDriver& d) {
                           // The origin's x of 5000 is shown as the width: 5000 / 100 = 50.
                           EXPECT_STREQ(d.Text(IDC_FIX_WIDTH), "50.000");
                           CString sCaption;
                           d.Dialog()->GetWindowText(sCaption);
                           EXPECT_STREQ(sCaption, "Fixture setting--side[B]");
                           // Saves and then loads the same file. The caption changes from "side"
                           // to the file's name, while [B] stays because it follows m_bTop.
                           d.Press(IDC_FIX_NEW + 5);
                           d.Press(IDC_FIX_NEW + 4);
                           d.Dialog()->GetWindowText(sCaption);
                           EXPECT_STREQ(sCaption, "Fixture setting--Plates[B]");
                           EXPECT_STREQ(d.Text(IDC_FIX_SHOWN), "B");
                           d.Press(IDCANCEL);
                         }));
  ExpectOneTypeFile(true, sPath);
  ExpectOneTypeFile(false, sPath);
  CResourceScope scope(NailsmithResources());
  dlg.DoModal();
  CQvRef<IFixtureSetting> pRead(GetICreateGraphicObj()->CreateFixtureSetting());
  ASSERT_TRUE(ReadFixtureFile(sPath.c_str(), pRead.Get()));
  CString sName;
  pRead->GetName(&sName);
  EXPECT_STREQ(sName, "Plates");
  EXPECT_EQ(pRead->GetItemCount(), 2);
  EXPECT_EQ(pRead->GetCurrentItem(), 1);
  // Starts at 1, 1 so that the zeros below prove GetOrigin wrote them.
  POINT size = {1, 1};
  pRead->GetOrigin(&size);
  EXPECT_EQ(size.x, 0);
  EXPECT_EQ(size.y, 0);
}

TEST(ProbeDBTest, AJobSavedAfterOkAndReopenedKeepsTheEdits) {
  CDBFixture f;
  f.DB()->SetSecondLength(2222);
  IProbe* pProbe = f.board.AddProbe(true, PROBE_KIND_SMD, 2, {0, 0});
  f.Run(
      [](CDialogDriver& d, CProbeDBDlg& dlg) {
        CGridCtrl& smd = dlg.Grid(PROBE_KIND_SMD);
        // Edits type 2 while it is still in row 3. The delete that follows moves the row up, and
        // the cost has to move with it.
        smd.SetItemText(3, kCost, "0.29");
        smd.SetFocusCell(1, kName);
        d.Press(IDC_PDB_NEW + 1);
        d.Press(IDC_PDB_TOP_FIXTURE);
        d.Press(IDOK);
      },
      [] {
        Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([](CDialogDriver& d) {
                                 auto& grid = d.As<CFixtureSettingDlg>()->m_grid;
                                 grid.SetItemText(1, 1, "P1");
                                 grid.SetItemText(1, 2, "s");
                                 grid.SetRowCount(3);
                                 d.Type(IDC_FIX_SHOWN, "P1");
                                 d.Type(IDC_FIX_WIDTH, "1000");
                                 d.Press(IDOK);
                               }));
      });
  // Type 0 was deleted, so the probe of type 2 now points at index 1. The reopened database is
  // read at that same index.
  EXPECT_EQ(pProbe->GetTypeIndex(), 1);
  CMemFile file;
  {
    CQvRef<IValueRecord> pOptions(GetICreateGraphicObj()->CreateValueRecord());
    // The archive buffers its writes, so it is closed before the file is read again.
    CArchive ar(&file, CArchive::store);
    ASSERT_TRUE(f.board.Root()->Serialize(ar, pOptions.Get()));
    ar.Close();
  }
  // Writing left the file position at the end, and loading from there would find nothing.
  file.SeekToBegin();
  CQvRef<IIctGraphicData> pReopened(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  {
    CQvRef<IValueRecord> pOptions(GetICreateGraphicObj()->CreateValueRecord());
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(pReopened->Serialize(ar, pOptions.Get()));
  }
  IProbeDB* pDB = pReopened->GetProbeDB();
  ASSERT_EQ(pDB->GetProbeCount(PROBE_KIND_SMD), 2);
  PROBE_TYPE_ENTRY entry;
  ASSERT_TRUE(pDB->GetProbeType(PROBE_KIND_SMD, 1, &entry));
  EXPECT_STREQ(entry.sName, CDBFixture::Name(2).c_str());
  EXPECT_EQ(entry.nCost, 29);
  EXPECT_EQ(pDB->GetSecondLength(), 2222);
  IFixtureSetting* pTop = pReopened->GetFixtureSetting(TRUE);
  ASSERT_EQ(pTop->GetItemCount(), 1);
  // Starts at zero, so the 100000 below, the typed 1000 times 100, must come from the reopened
  // job.
  POINT size = {0, 0};
  pTop->GetOrigin(&size);
  EXPECT_EQ(size.x, 100000);
}
