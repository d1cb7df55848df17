// Tests of the probe count report: the rows and their totals, names, makers and cost, types
// outside their kind, backup probes, step units with mirrored copies on the other side, the
// dialog's switches, its HTML file and a path no report can be saved at named before it is tried.
#include <DialogScript.h>
#include <base/Prompt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeRecords.h>
#include <nailsmith/ProbeReport.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NailBoard.h"
#include "RefusedSavePaths.h"
#include "report/ProbeCounts.h"
#include "report/ProbeReportDlg.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using nstest::Type;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

typedef std::vector<std::vector<std::string>> TABLE;

TABLE Rows(CNailBoard& board, BOOL bUnits, BOOL bBackup) {
  TABLE table;
  for (const REPORT_ROW& row : BuildProbeReportRows(board.Root()->GetLayerList(), board.DB(), bUnits, bBackup)) {
    table.push_back({std::string(row[0]), std::string(row[1]), std::string(row[2]), std::string(row[3])});
  }
  return table;
}

// Two SMD types (one without a name, with a maker and a nail type), a guide pin, an untyped
// probe and one whose index lies outside its kind.
void Populate(CNailBoard& board) {
  CStringArray makers;
  makers.Add("ACME");
  board.DB()->SetMakerList(makers);
  PROBE_TYPE_ENTRY a = Type("", 1000, 100);
  a.nMakerIndex = 0;
  a.nCost = 150;
  a.nTypeNo = 3;
  board.SetType(PROBE_KIND_SMD, 0, a);
  PROBE_TYPE_ENTRY b = Type("", 1000, 100);
  b.nCost = 100;
  b.nTypeNo = 3;
  board.SetType(PROBE_KIND_SMD, 1, b);
  board.SetType(PROBE_KIND_GUIDE, 0, Type("G1", 1000, 100));
  board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0});
  board.AddProbe(true, PROBE_KIND_SMD, 0, {5000, 0});
  board.AddProbe(false, PROBE_KIND_SMD, 1, {0, 0});
  board.AddProbe(false, PROBE_KIND_GUIDE, 0, {0, 9000});
  board.AddProbe(true, PROBE_KIND_SMD, -1, {0, 9000});
  board.AddProbe(true, PROBE_KIND_SMD, 7, {0, 19000});
}

}  // namespace

// The probe of index 7 has no type to look up: it is counted in no row, total or cost.
TEST(ProbeReportTest, RowsOfTypesKindsNailTypesTotalCostAndUnprobed) {
  CNailBoard board;
  Populate(board);
  const TABLE expected = {
      {"Undefined[ACME]", "2", "0", "2"},
      {"Undefined", "0", "1", "1"},
      {"SMD probeTotal", "2", "1", "3"},
      {"", "", "", ""},
      {"G1", "0", "1", "1"},
      {"Guide pinTotal", "0", "1", "1"},
      {"", "", "", ""},
      {"50mil", "2", "1", "3"},
      {"", "", "", ""},
      {"Total", "2", "2", "4"},
      {"Cost", "3.00", "1.00", "4.00"},
      {"not probed", "1", "0", "1"},
  };
  EXPECT_EQ(Rows(board, FALSE, FALSE), expected);
}

// Probes on backup test points and free probes with their backup sign set are left out, from
// "not probed" too, unless backups are included.
TEST(ProbeReportTest, BackupProbesCountOnlyWhenIncluded) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 100));
  IPart* pPart = board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 0});
  auto* pPad = static_cast<IPad*>(pPart->GetPin(0, nullptr));
  pPad->SetExtInt(3);
  IProbe* pOnBackup = GetICreateGraphicObj()->CreateProbe();
  pOnBackup->AttachTo(pPad);
  pOnBackup->SetTypeIndex(-1);
  board.Side(true)->GetProbeList()->AddProbe(pOnBackup);
  board.AddProbe(true, PROBE_KIND_SMD, 0, {9000, 0})->SetBak(1);
  EXPECT_TRUE(IsBackupProbe(pOnBackup));
  EXPECT_TRUE(Rows(board, FALSE, FALSE).size() <= 1u);
  const TABLE all = Rows(board, FALSE, TRUE);
  EXPECT_EQ(all.front(), (std::vector<std::string>{"S", "1", "0", "1"}));
  EXPECT_EQ(all.back(), (std::vector<std::string>{"not probed", "1", "0", "1"}));
}

// Two plain units and one mirrored: an in-unit top probe counts 1 plain and 3 with units on
// the top, and its mirrored copy lands on the bottom, where only the unit count shows it.
TEST(ProbeReportTest, UnitsWeighInUnitProbesAndMirroredCopiesLandOnTheOtherSide) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("S", 1000, 100));
  board.SetType(PROBE_KIND_GUIDE, 0, Type("G", 1000, 100));
  board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0}, true);
  board.AddProbe(true, PROBE_KIND_GUIDE, 0, {0, 0}, false);
  board.AddUnit(50000, 0);
  board.AddUnit(100000, 0);
  board.AddUnit(150000, 0, true);
  const TABLE rows = Rows(board, TRUE, FALSE);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"S", "1(3)", "0(1)", "1(4)"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"G", "1(1)", "0(0)", "1(1)"}));
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"Cost", "0.00(0.00)", "0.00(0.00)", "0.00(0.00)"}));
}

// Save as where no report can be saved names the path and why, and the report stays open for
// another try.
TEST(ProbeReportTest, SaveAsWhereNoFileCanBeSavedNamesThePathAndWhy) {
  CNailBoard board;
  Populate(board);
  CNailHost host(board);
  const vx::test::CRefusedSavePaths places("nailsmith-report-refused");
  std::vector<std::string> shown;
  Prompts().ExpectDialog(IDD_PROBE_REPORT, DriveDialog([&](CDialogDriver& d) {
                           shown = vx::test::SaveEachRefused(d, IDC_REPORT_SAVE_AS, places.Paths());
                           d.Press(IDCANCEL);
                         }));
  CFunction_ProbeReport command;
  command.OnCommand(&host);
  places.ExpectRefused(shown);
}

TEST(ProbeReportTest, DialogSwitchesRebuildAndSaveAsWritesHtml) {
  CNailBoard board;
  Populate(board);
  board.AddUnit(50000, 0);
  CNailHost host(board);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "nailsmith-report";
  std::filesystem::remove(path.string() + ".htm");
  Prompts()
      .ExpectDialog(IDD_PROBE_REPORT, DriveDialog([&](CDialogDriver& d) {
                      auto* pDlg = d.As<CProbeReportDlg>();
                      EXPECT_TRUE(d.Item(IDC_REPORT_UNITS)->IsWindowEnabled());
                      EXPECT_STREQ(pDlg->m_grid.GetItemText(0, 1), "Top layer");
                      EXPECT_EQ(pDlg->m_grid.GetColumnWidth(0), 200);
                      EXPECT_STREQ(pDlg->m_grid.GetItemText(1, 1), "2");
                      d.Check(IDC_REPORT_UNITS);
                      EXPECT_STREQ(pDlg->m_grid.GetItemText(1, 1), "2(2)");
                      d.Press(IDC_REPORT_SAVE_AS);
                      d.Press(IDCANCEL);
                    }))
      .ExpectFileSave(path.string().c_str());
  CFunction_ProbeReport command;
  command.OnCommand(&host);
  std::ifstream file(path.string() + ".htm");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Probe report"), std::string::npos);
  EXPECT_NE(text.str().find("(Unit: 2)"), std::string::npos);
  EXPECT_NE(text.str().find("2(2)"), std::string::npos);
  std::filesystem::remove(path.string() + ".htm");
}
