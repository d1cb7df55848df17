// The drill output command: its settings, the G-code and Pim programs, the dialog's OK rules,
// the layer list's popups and the files a run writes, with the board left as it was.
#include <DialogScript.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputDrl.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "output/OutputDrlDlg.h"
#include "res/StrakelResource.h"
#include "BoardLengths.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

using sktest::kMm;

namespace {

// Tests the command at three levels: the program writers called directly on one layer, the
// settings sent through the registry and back, and whole runs through OnCommand with a scripted
// dialog. Two things outlive a test, the registry key and the output folders, so the fixture
// clears the first and FreshFolder empties the second. Written programs are read back with
// carriage returns removed, which keeps the comparisons independent of the line ending.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text;
  for (char c : s.str())
    if (c != '\r') text += c;
  return text;
}

// A line feed at the end of the file adds no empty last entry, so back() is the program's last
// line and size() is its line count.
std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Emptied first, so that files of an earlier run can neither satisfy an existence check nor raise
// an overwrite question. Tests need different names, or one would delete the other's output.
fs::path FreshFolder(const char* pszName) {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "drillout" / pszName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void ClearSettings() {
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel"), RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Cam\\Strakel\\OuputDrl");
}

class DrillOutputTest : public ::testing::Test {
protected:
  // Clearing happens before a test rather than after it, so settings left by an aborted run do no
  // harm. It must come before a command is constructed, because the constructor loads the stored
  // values.
  DrillOutputTest() { ClearSettings(); }
  ~DrillOutputTest() override { Prompts().CheckAllUsed(); }

  IDrlLayer* AddLayer(const char* pszName) {
    IDrlLayer* pLayer = m_host.m_pFactory->CreateDrlLayer();
    pLayer->SetName(pszName);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  // The index is the tool number that holes refer to, and the size is in board units.
  static void AddTool(IDrlLayer* pLayer, int i, int nSize) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    pLayer->SetTool(i, tool);
  }
  static void Hole(IDrlLayer* pLayer, LONG x, LONG y, int nTool) { pLayer->AddDrlHole()->Set(POINT{x, y}, nTool); }

  drilltest::CDrillOutputHost m_host;
};

TEST_F(DrillOutputTest, GCodeProgramLineForLine) {
  IDrlLayer* pLayer = AddLayer("drill");
  AddTool(pLayer, 1, kMm);
  AddTool(pLayer, 3, 3150);
  AddTool(pLayer, 4, 2 * kMm + 1);
  // Three tools are defined but only 3 and 4 get holes. 39370 board units are 10 mm.
  Hole(pLayer, 0, 0, 3);
  Hole(pLayer, 39370, 0, 3);
  Hole(pLayer, 0, 39370, 4);
  CFunction_OutputDrl command;
  command.m_pUnitInfo = &m_host.m_units;
  command.m_bAddATC = 1;
  command.m_nGCodeQuad = 1;
  // Switched off so that the program does not depend on how the path is optimised; the stored file
  // is compared line for line.
  command.m_bOptimizeDrlPath = 0;
  const fs::path file = FreshFolder("gcode") / "drill.nc";
  ASSERT_TRUE(command.OutputGCode(pLayer, file.c_str()));
  EXPECT_TRUE(
      vx::test::MatchesGolden(ReadFile(file), fs::path(STRAKEL_SOURCE_DIR) / "tests/data/drillout/gcode-two-tools.nc"));
}

TEST_F(DrillOutputTest, GCodeWithoutNumbersAndOnlySlots) {
  IDrlLayer* pLayer = AddLayer("slots");
  AddTool(pLayer, 1, kMm);
  pLayer->AddDrlSlot()->Set(POINT{0, 0}, POINT{100, 0}, 0, 1);
  CFunction_OutputDrl command;
  command.m_pUnitInfo = &m_host.m_units;
  command.m_bOutputLN = 0;
  command.m_fThickness = 0;
  const fs::path file = FreshFolder("slots") / "slots.nc";
  // The slot is left out with a message, yet the call still succeeds: features that cannot be
  // written are a notice, not a failure.
  Prompts().ExpectMessage(IDOK);
  ASSERT_TRUE(command.OutputGCode(pLayer, file.c_str()));
  EXPECT_EQ(std::string(Prompts().GetShown().back().sText),
            "In Drill-layer slots \"Round\" and \"Slot\" can not be outputed!");
  const std::vector<std::string> lines = Lines(file);
  // Without line numbers no line starts with an N word. The tool keeps its comment and its change
  // although it has no hole, so M5 follows T1M6 directly.
  const std::vector<std::string> expected = {
      "%",    "O0000", "G21",       "G0G17G40G49G80G90", "(TOOL - 1 DIA. OFF. - 1 LEN. - 1 DIA. - 1.000)",
      "T1M6", "M5",    "G91G28Z0.", "G28X0.Y0.A0.",      "M30",
      "%"};
  EXPECT_EQ(lines, expected);
}

TEST_F(DrillOutputTest, PimProgramPerToolWithPeckGroups) {
  IDrlLayer* pLayer = AddLayer("pim");
  AddTool(pLayer, 1, kMm);
  AddTool(pLayer, 2, 2 * kMm);
  Hole(pLayer, 0, 0, 1);
  Hole(pLayer, 39370, 0, 1);
  pLayer->AddDrlCircle()->Set(POINT{0, 0}, 100, 0, 2);
  CFunction_OutputDrl command;
  command.m_pUnitInfo = &m_host.m_units;
  command.m_bOptimizeDrlPath = 0;
  // Only the outer folder exists here; OutputPim creates the inner one.
  const fs::path folder = FreshFolder("pim") / "pim";
  Prompts().ExpectMessage(IDOK);
  ASSERT_TRUE(command.OutputPim(pLayer, folder.c_str()));
  const std::vector<std::string> lines = Lines(folder / "000001.pim");
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[4], ";(D = 1.000, R=0.0)");
  EXPECT_EQ(lines[10], "G00X0.000Y0.000Z20.");
  EXPECT_EQ(lines[13], "G00Z5.");
  // A peck takes three lines: up to Z5., quickly down to 1 above the depth reached, then feed to
  // the new depth. The values fit steps of 0.12 starting at 0.08: the first peck approaches at
  // 1.08 and drills to -0.04.
  EXPECT_EQ(lines[14], "Z1.08");
  EXPECT_EQ(lines[15], "G01Z-0.04");
  // The 88th peck ends at -0.04 - 87 * 0.12 = -10.48, so the 89th approaches at -9.48. A full step
  // would reach -10.60, but the depth is held at the final -10.50.
  EXPECT_EQ(lines[13 + 88 * 3 + 1], "Z-9.48");
  EXPECT_EQ(lines[13 + 88 * 3 + 2], "G01Z-10.50");
  EXPECT_EQ(lines[13 + 89 * 3], "G00Z20.");
  // The second hole has the same y as the first, so only the X word is written.
  EXPECT_EQ(lines[13 + 89 * 3 + 1], "X10.000");
  EXPECT_EQ(lines.back(), "%,MX--,");
  // Tool 2 has only a circle: a complete program without holes.
  EXPECT_EQ(Lines(folder / "000002.pim").size(), 15u);
}

TEST_F(DrillOutputTest, UnwritableProgramsAreReported) {
  IDrlLayer* pLayer = AddLayer("drill");
  AddTool(pLayer, 1, kMm);
  AddTool(pLayer, 2, kMm);
  Hole(pLayer, 0, 0, 1);
  Hole(pLayer, 0, 0, 2);
  CFunction_OutputDrl command;
  const fs::path dir = FreshFolder("unwritable");
  Prompts().ExpectMessage(IDOK);
  // The folder "missing" is never created, so the file cannot be opened.
  EXPECT_FALSE(command.OutputGCode(pLayer, (dir / "missing" / "x.nc").c_str()));
  EXPECT_NE(std::string(Prompts().GetShown().back().sText).find("Fail to open file!"), std::string::npos);
  // The second tool's file cannot replace what stands in its place: the first one stays.
  fs::create_directories(dir / "pim" / "000002.pim");
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(command.OutputPim(pLayer, (dir / "pim").c_str()));
  EXPECT_TRUE(fs::exists(dir / "pim" / "000001.pim"));
  EXPECT_TRUE(fs::is_directory(dir / "pim" / "000002.pim"));
  // Exactly two entries, the first program and the folder standing in the second one's way, so the
  // failed write leaves no partial file beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pim"), {}), 2);
}

TEST_F(DrillOutputTest, SettingsStoredWhenTheCommandEnds) {
  {
    CFunction_OutputDrl command;
    // The default step is 2 mm, 2 * 3937.0078740157 board units.
    EXPECT_DOUBLE_EQ(command.m_fZStep, 7874.0157480314);
    command.m_nFileFormat = 2;
    command.m_fZStep = 3937.0;
    command.m_fileFormat.nZeroMode = 3;
    command.m_pOrgInfo->iRefLayer = 2;
    command.m_pOrgInfo->ptOffset = {5, -6};
    HKEY hKey = IReg::GetRegLoadKey(CFunction_OutputDrl::kRegKey);
    int nFormat = -1;
    // While the command lives nothing may have been stored. Both a missing key and another value
    // count as not stored, which is why the handle may be null here.
    EXPECT_FALSE(IReg::RegLoadInt(hKey, "m_nFileFormat", nFormat) && nFormat == 2);
    if (hKey) RegCloseKey(hKey);
  }
  // The block above has ended, so the command's destructor has run and its settings are in the
  // registry.
  HKEY hKey = IReg::GetRegLoadKey(CFunction_OutputDrl::kRegKey);
  ASSERT_NE(hKey, nullptr);
  DWORD nStep = 0;
  EXPECT_TRUE(IReg::RegLoadDWord(hKey, "m_fZStep", nStep));
  // The step is kept as a whole number of thousandths: 3937.0 * 1000 = 3937000.
  EXPECT_EQ(nStep, 3937000u);
  RegCloseKey(hKey);
  CFunction_OutputDrl command;
  EXPECT_EQ(command.m_nFileFormat, 2);
  EXPECT_DOUBLE_EQ(command.m_fZStep, 3937.0);
  EXPECT_EQ(command.m_fileFormat.nZeroMode, 3);
  // The layer index is not restored: 2 comes back as -1, while the offset of the same structure
  // returns unchanged.
  EXPECT_EQ(command.m_pOrgInfo->iRefLayer, -1);
  EXPECT_EQ(command.m_pOrgInfo->ptOffset.y, -6);
}

TEST_F(DrillOutputTest, NumberFormatRegistryForms) {
  const struct {
    int bLeading;  // -1: absent
    int nZeroMode, nIntegar, nDecimal;
    int nExpectedZero, nExpectedIntegar, nExpectedDecimal;
  } cases[] = {
      {1, 3, 2, 4, 0, 2, 4},   // the older value wins
      {0, 3, 2, 4, 1, 2, 4},   //
      {-1, 3, 2, 4, 3, 2, 4},  //
      {-1, 2, 0, 3, 2, 3, 3},  // no integer digit
      {-1, 2, 6, 3, 2, 3, 3},  // too many
      {-1, 2, 3, 7, 2, 3, 3},  //
      {-1, 2, 5, 0, 2, 5, 0},  // the dialog's limits
  };
  for (const auto& c : cases) {
    // Deleted for each row, because a bLeading left by the first two rows would override nZeroMode
    // in those after them.
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel\\FormatTest");
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Cam\\Strakel\\FormatTest");
    _FILE_FORMAT_INFO stored = kDefaultFileFormat;
    stored.nZeroMode = c.nZeroMode;
    stored.nIntegar = c.nIntegar;
    stored.nDecimal = c.nDecimal;
    COptionValues values("Vexa-Cam\\Strakel\\FormatTest");
    CFunction_OutputDrl::SaveEnvionment_FileFormatInfo(values, stored);
    if (c.bLeading >= 0) values.DWord("bLeading", static_cast<DWORD>(c.bLeading));
    // Compared with an empty set, so the values count as changed and are written.
    ASSERT_TRUE(values.StoreChanged(COptionValues()));
    HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Strakel\\FormatTest");
    _FILE_FORMAT_INFO loaded = kDefaultFileFormat;
    CFunction_OutputDrl::LoadEnvionment_FileFormatInfo(hKey, loaded);
    RegCloseKey(hKey);
    EXPECT_EQ(loaded.nZeroMode, c.nExpectedZero) << c.bLeading << " " << c.nZeroMode;
    EXPECT_EQ(loaded.nIntegar, c.nExpectedIntegar) << c.nIntegar << "." << c.nDecimal;
    EXPECT_EQ(loaded.nDecimal, c.nExpectedDecimal) << c.nIntegar << "." << c.nDecimal;
  }
}

// A whole run through the dialog: every layer ticked, the folder typed with a trailing
// separator, names that clean alike, a turned and mirrored layer and an existing file kept.
TEST_F(DrillOutputTest, RunWritesOneFilePerTickedLayer) {
  // "a/b" and "a:b" both clean to a_b, so the second gets the suffix _2. ".." becomes "_", and
  // "top" meets the file created below.
  const char* names[] = {"a/b", "a:b", "top", ".."};
  for (const char* pszName : names) {
    IDrlLayer* pLayer = AddLayer(pszName);
    AddTool(pLayer, 1, kMm);
    Hole(pLayer, 39370, 0, 1);
  }
  const fs::path dir = FreshFolder("run");
  std::ofstream(dir / "top.drl") << "kept";
  Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                           auto* pDlg = d.As<COutputDrlDlg>();
                           EXPECT_FALSE(d.Item(IDC_DRILL_SPACE_CHECK)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_DRILL_SPACE)->IsWindowEnabled());
                           d.Type(IDC_OUTPUT_FOLDER, (dir.string() + "/").c_str());
                           d.Choose(IDC_FILE_FORMAT, 0);
                           d.Press(IDC_ALL_ON);
                           // Row 3 is the layer named "..": column 1 holds the mirror and column 2
                           // the rotation.
                           pDlg->m_listLayers.SetItemText(3, 1, "X");
                           pDlg->m_listLayers.SetItemText(3, 2, "90");
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                           EXPECT_STREQ(d.Text(IDC_OUTPUT_FOLDER), dir.c_str());
                         }));
  // Answers the overwrite question for top.drl, which comes up during the writing, after the
  // dialog has closed.
  Prompts().ExpectMessage(IDNO);
  CFunction_OutputDrl command;
  command.m_pOrgInfo->iOffsetType = 1;
  command.OnCommand(&m_host);
  // The first command is still alive here, so its destructor cannot have stored this value:
  // confirming the dialog must already have done it.
  EXPECT_EQ(CFunction_OutputDrl().m_pOrgInfo->iOffsetType, 1) << "kept when confirmed";
  EXPECT_TRUE(fs::exists(dir / "a_b.drl"));
  EXPECT_TRUE(fs::exists(dir / "a_b_2.drl"));
  EXPECT_TRUE(fs::exists(dir / "_.drl"));
  EXPECT_EQ(ReadFile(dir / "top.drl"), "kept");
  EXPECT_NE(std::string(Prompts().GetShown().back().sText).find("File is exist, overwrite it?--"), std::string::npos);
  // Turned by 90 about (0, 0), then mirrored in x: (10, 0) mm -> (0, 10) -> (0, 10); the other
  // order would give (0, -10).
  EXPECT_NE(ReadFile(dir / "_.drl").find("X0Y10000"), std::string::npos);
  POINT centre;
  // Turning and mirroring apply to the written file alone; the hole on the board stays at (10, 0)
  // mm.
  static_cast<IDrlLayer*>(m_host.m_pData->GetLayerList()->GetLayer(3))->GetFeature(0)->GetCenter(&centre);
  EXPECT_EQ(centre.x, 39370);
  EXPECT_EQ(centre.y, 0);
}

TEST_F(DrillOutputTest, OkRules) {
  AddLayer("drill");
  const fs::path dir = FreshFolder("rules");
  Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_OUTPUT_FOLDER, dir.c_str());
                           Prompts().ExpectDialog(11000, IDCANCEL);  // the import library's "Data format"
                           d.Press(IDC_OUTPUT_DATA_FORMAT);
                           d.Press(IDOK);  // no layer ticked
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDC_ALL_ON);
                           d.Choose(IDC_FILE_FORMAT, 2);
                           // 0.0001 mm is about 0.39 of a board unit, too small to be a step. No
                           // message is queued for these refusals, so the dialog has to stay open
                           // without showing one.
                           for (const char* pszStep : {"0", "0.0001", "-1"}) {
                             d.Type(IDC_Z_STEP, pszStep);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << pszStep;
                           }
                           // The Z step still holds the refused "-1", yet the message is about the
                           // format, so the step does not matter for this choice.
                           d.Choose(IDC_FILE_FORMAT, 1);
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           EXPECT_STREQ(Prompts().GetShown().back().sText, "This output format is not supported.");
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputDrl command;
  command.OnCommand(&m_host);
  // The session ended with Cancel after several refused OKs, and none of them may have written a
  // file.
  EXPECT_TRUE(fs::is_empty(dir));
}

// The popups of the Mirror and Rotation cells: toggles, their check marks and the all-row entries.
TEST_F(DrillOutputTest, LayerListPopups) {
  for (const char* pszName : {"one", "two", "three"}) AddLayer(pszName);
  Prompts().ExpectDialog(IDD_OUTPUT_DRILL, DriveDialog([&](CDialogDriver& d) {
                           COutputLayerListCtrl& list = d.As<COutputDrlDlg>()->m_listLayers;
                           CByteArray checks;
                           CArray<int, int> mirrors, rotations;
                           // Returns false because no row is ticked, but still fills the three
                           // arrays with one entry per row.
                           EXPECT_FALSE(list.GetListCheck(checks, mirrors, rotations));
                           EXPECT_EQ(checks.GetSize(), 3);
                           EXPECT_EQ(mirrors.GetSize(), 3);
                           EXPECT_EQ(mirrors[2] + rotations[2], 0);

                           // Queues the menu answer before the click, since the popup opens and
                           // must be answered inside ClickSubItem.
                           const auto choose = [&](int nRow, int nCol, UINT nId) {
                             Prompts().ExpectMenu(nId);
                             list.ClickSubItem(nRow, nCol);
                           };
                           choose(0, 1, ID_MIRROR_X);
                           Prompts().ExpectMenu([](const vx::MenuPrompt& menu) {
                             EXPECT_TRUE(menu.items[0].bChecked);   // X mirror
                             EXPECT_FALSE(menu.items[1].bChecked);  // Y mirror
                             return ID_MIRROR_Y;
                           });
                           list.ClickSubItem(0, 1);
                           EXPECT_STREQ(list.GetItemText(0, 1), "X,Y");
                           list.SetCheck(0, TRUE);
                           list.GetListCheck(checks, mirrors, rotations);
                           // X and Y together are reported as 3, the same state the cell shows as
                           // "X,Y".
                           EXPECT_EQ(mirrors[0], 3);
                           choose(0, 1, ID_MIRROR_X);
                           EXPECT_STREQ(list.GetItemText(0, 1), "Y");
                           choose(1, 1, ID_MIRROR_X);
                           // The all-row entry toggles X in each row separately instead of copying
                           // the clicked row. Before it the cells are "Y", "X" and empty; after it
                           // they are "X,Y", empty and "X".
                           choose(1, 1, ID_MIRROR_X_ALL);
                           EXPECT_STREQ(list.GetItemText(0, 1), "X,Y");
                           EXPECT_STREQ(list.GetItemText(1, 1), "");
                           EXPECT_STREQ(list.GetItemText(2, 1), "X");

                           choose(2, 2, ID_ROTATE_270);
                           Prompts().ExpectMenu([](const vx::MenuPrompt& menu) {
                             EXPECT_TRUE(menu.items[3].bChecked);  // 270
                             EXPECT_FALSE(menu.items[0].bChecked);
                             // Unlike the mirror entry, this one sets the same angle in all rows,
                             // whatever they held before.
                             return ID_ROTATE_ALL_90;
                           });
                           list.ClickSubItem(2, 2);
                           EXPECT_STREQ(list.GetItemText(0, 2), "90");
                           choose(0, 2, ID_ROTATE_ALL_0);
                           // An angle of 0 is shown as an empty cell.
                           EXPECT_STREQ(list.GetItemText(1, 2), "");
                           EXPECT_EQ(list.GetCurrentRow(), 0);
                           list.ClickSubItem(1, 0);  // the name cell opens nothing
                           // Row 0 is still current from the last popup: a click on the name cell
                           // of row 1 does not move it.
                           EXPECT_EQ(list.GetCurrentRow(), 0);
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputDrl command;
  command.OnCommand(&m_host);
}

}  // namespace
