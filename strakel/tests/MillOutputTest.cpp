// The mill output command: its stored settings, the split by depth, rout files per depth read
// back through the Excellon reader, the DXF of a mill layer, the dialog's rules and a whole run
// with the board's layer sorted and two names that clean alike.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <inlet/IImportExcellon2.h>
#include <strakel/Function_OutputMill.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "DxfTestSupport.h"
#include "input/DrlInput.h"
#include "output/OutputMillDlg.h"
#include "res/DxfMillResource.h"
#include "res/StrakelResource.h"
#include "BoardLengths.h"

using namespace dxftest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using sktest::kMm;

namespace {

// Drives the mill output command from its stored settings to the files it writes. The command
// loads its settings when built and stores them when destroyed, so the fixture clears the registry
// key first to start each test from the defaults. Some tests call the splitting or the output of
// one layer directly; others script the dialog and run the whole command. Files go to a fresh
// folder and are checked by name and by content.
void ClearMillSettings() {
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-Cam\\Strakel\\OuputMill");
}

class MillOutputTest : public ::testing::Test {
protected:
  MillOutputTest() { ClearMillSettings(); }
  ~MillOutputTest() override { Prompts().CheckAllUsed(); }

  // The layer joins the board's list, where a run of the command finds it; the tests use the
  // returned pointer without releasing it.
  IMillLayer* AddLayer(const char* pszName) {
    IMillLayer* pLayer = m_host.m_pFactory->CreateMillLayer();
    pLayer->SetName(pszName);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  static void SetTool(IMillLayer* pLayer, int i, int nSize) {
    MILL_TOOL tool;
    tool.nSize = nSize;
    // A step of 2 mm, as 1000 units are 0.254 mm.
    tool.nValue = 7874;
    pLayer->SetTool(i, tool);
  }
  static IMillPoly* AddPoly(IMillLayer* pLayer, int nTool, int nZ, std::vector<POINT> path) {
    IMillPoly* pPoly = pLayer->AddMillPoly();
    // The outline is the same for every polygon; tests tell polygons apart by tool, depth and
    // path.
    const POINT outline[] = {{0, 0}, {10000, 0}, {10000, 10000}};
    pPoly->SetOutline(outline, 3, nTool, nZ);
    pPoly->SetPath(path.data(), static_cast<int>(path.size()));
    return pPoly;
  }
  // A rout layer: tool 1 through-cuts, tool 2 at 1 mm with an accurate tool 3, and a deleted
  // polygon alone at 2 mm.
  IMillLayer* RoutLayer(const char* pszName) {
    IMillLayer* pLayer = AddLayer(pszName);
    SetTool(pLayer, 1, kMm);
    SetTool(pLayer, 2, 2 * kMm);
    SetTool(pLayer, 3, kMm / 2);
    // Only the deleted polygon uses tool 4, so seeing this tool in a result means that a deleted
    // feature was counted.
    SetTool(pLayer, 4, 3 * kMm);
    AddPoly(pLayer, 1, 0, {{0, 0}, {20000, 0}, {20000, 20000}});
    IMillPoly* pShallow = AddPoly(pLayer, 2, kMm, {{40000, 0}, {60000, 0}});
    const POINT accurate[] = {{40000, 1000}, {60000, 1000}};
    pShallow->SetAccuratePath(accurate, 2);
    pShallow->SetAccurateTool(3);
    AddPoly(pLayer, 4, 2 * kMm, {{0, 0}, {1, 1}})->SetDeleted(TRUE);
    return pLayer;
  }
  // The script is queued before OnCommand, which opens the dialog and plays it. The caller's steps
  // run after the folder is typed and before OK, so they can also queue a message that OK will
  // raise.
  void RunDialog(std::function<void(CDialogDriver&)> fill) {
    Prompts().ExpectDialog(IDD_OUTPUT_MILL, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_OUTPUT_FOLDER, m_dir.string().c_str());
                             fill(d);
                             d.Press(IDOK);
                             EXPECT_TRUE(d.Ended());
                           }));
    CFunction_OutputMill command;
    command.OnCommand(&m_host);
    // The command that ran is still alive here, so the folder must have been stored on
    // confirmation and not by its destructor. It comes back with a slash added at the end.
    EXPECT_STREQ(CFunction_OutputMill().m_sCurPath, (m_dir.string() + "/").c_str()) << "kept when confirmed";
  }

  drilltest::CDrillOutputHost m_host;
  fs::path m_dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MillOutputTest, SettingsOutsideTheirRangeLoadAsDefaults) {
  {
    // The inner scope matters: the values reach the registry when this command is destroyed,
    // before the next one is built.
    CFunction_OutputMill command;
    command.m_nFileFormat = 3;
    command.m_nInitZ = 12345;
    command.m_nDXFDefaultLineWidth = 77;
    command.m_nDXFUnit = 1;
    command.m_bAddQuad = 0;
  }
  {
    CFunction_OutputMill command;
    EXPECT_EQ(command.m_nFileFormat, 3);
    EXPECT_EQ(command.m_nInitZ, 12345);
    EXPECT_EQ(command.m_nDXFDefaultLineWidth, 77);
    EXPECT_EQ(command.m_nDXFUnit, 1u);
    EXPECT_EQ(command.m_bAddQuad, 0);
  }
  // The key exists by now because the commands above have stored their settings under it.
  HKEY hKey = IReg::GetRegStoreKey(CFunction_OutputMill::kRegKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "m_nFileFormat", 4);
  // The registry value is an unsigned DWORD, so -5 is stored as 4294967291 and has to be
  // recognised as negative after loading.
  IReg::RegStoreDWord(hKey, "m_nInitZ", static_cast<DWORD>(-5));
  IReg::RegStoreDWord(hKey, "m_nDXFDefaultLineWidth", static_cast<DWORD>(-1));
  RegCloseKey(hKey);
  CFunction_OutputMill command;
  EXPECT_EQ(command.m_nFileFormat, 0);
  // 19685 units are 5 mm.
  EXPECT_EQ(command.m_nInitZ, 19685);
  EXPECT_EQ(command.m_nDXFDefaultLineWidth, 39);
}

// One layer per live depth, named by it, with clones and only the tools they use.
TEST_F(MillOutputTest, DetachLayerByZ) {
  IMillLayer* pLayer = RoutLayer("Rout");
  CPtrArray depths;
  // The array receives layers that the caller must release, as the loop below does.
  CFunction_OutputMill::DetachLayerByZ(pLayer, m_host.m_pFactory, &m_host.m_units, depths);
  ASSERT_EQ(depths.GetSize(), 2);
  // Tool 3 belongs to the 1 mm layer only through the accurate path, so collecting just the
  // polygons' main tools would lose it.
  const struct {
    const char* pszName;
    std::vector<int> tools;
  } expected[] = {{"Through", {1}}, {"1.000mm", {2, 3}}};
  for (int i = 0; i < 2; ++i) {
    auto* pDepth = static_cast<IMillLayer*>(depths[i]);
    CString sName;
    pDepth->GetName(&sName);
    EXPECT_STREQ(sName, expected[i].pszName);
    EXPECT_EQ(pDepth->GetFeatureCount(), 1);
    // The live polygons stand at indexes 0 and 1 of the source, in the order of the depths, so
    // index i fits both sides. Different pointers show that the depth layer holds a clone.
    EXPECT_NE(pDepth->GetFeature(0), pLayer->GetFeature(i));
    std::vector<int> tools;
    for (int t = 1; t < pDepth->GetToolCount(); ++t)
      if (pDepth->GetTool(t, nullptr)) tools.push_back(t);
    EXPECT_EQ(tools, expected[i].tools) << i;
    pDepth->Release();
  }
  // The deleted polygon is still counted, so the split has taken nothing out of the source layer.
  EXPECT_EQ(pLayer->GetFeatureCount(), 3);
}

// One rout file per depth, holding only its tools and its paths, as the Excellon reader sees
// them.
TEST_F(MillOutputTest, ExcellonRoutFilePerDepthReadsBack) {
  IMillLayer* pLayer = RoutLayer("Rout");
  CFunction_OutputMill command;
  // OutputLayer is called without OnCommand here, so the host has to be attached by hand.
  command.AttachHost(&m_host);
  command.m_nFileFormat = 2;
  // This name is only the base: the depth goes in before the extension, giving Rout_Through.rou
  // and so on.
  CString sFile = (m_dir / "Rout.rou").string().c_str();
  ASSERT_TRUE(command.OutputLayer(pLayer, sFile, nullptr));
  EXPECT_FALSE(fs::exists(m_dir / "Rout_2.000mm.rou"));
  // The through path has three points, hence two segments. The 1 mm file also has two: one from
  // the main path and one from the accurate path.
  const struct {
    const char* pszFile;
    std::vector<int> tools;
    size_t nSegments;
  } cases[] = {{"Rout_Through.rou", {1}, 2}, {"Rout_1.000mm.rou", {2, 3}, 2}};
  for (const auto& c : cases) {
    const fs::path path = m_dir / c.pszFile;
    ASSERT_TRUE(fs::exists(path)) << path;
    IImportExcellon2* pReader = CreateIImportExcellon2();
    // The reader gets the number format that the command wrote with; another format could turn the
    // same digits into other coordinates.
    _FILE_FORMAT_INFO format = command.m_fileFormat;
    CDrlInput drill(nullptr, m_host.m_pFactory, nullptr);
    drill.SetFileFormat(&format);
    EXPECT_EQ(pReader->ImportToDrill(path.c_str(), &drill), 0) << path;
    pReader->Release();
    IDrlLayer* pRead = drill.GetDrlLayer();
    std::vector<int> tools;
    for (int t = 1; t < pRead->GetToolCount(); ++t)
      if (pRead->GetTool(t, nullptr)) tools.push_back(t);
    EXPECT_EQ(tools, c.tools) << c.pszFile;
    size_t nSlots = 0;
    // Each path segment is expected back as one feature of type code 10.
    for (int i = 0; i < pRead->GetFeatureCount(); ++i) nSlots += pRead->GetFeature(i)->GetTypeCode() == 10 ? 1 : 0;
    EXPECT_EQ(nSlots, c.nSegments) << c.pszFile;
  }
}

// A rout run writes a file of its own for every depth, also for depths whose Z values print
// alike, keeping the names of depths that differ; the overwrite question names the files the run
// writes, and only those that exist.
TEST_F(MillOutputTest, RoutRunWritesAFilePerDepthAndAsksAboutThoseFiles) {
  struct Case {
    const char* pszName;
    std::vector<int> depths;            // the Z of one polygon each, in the layer's order
    std::vector<std::string> existing;  // files in the folder before the run
    std::vector<std::string> asked;     // the files the question names; none: no question
    std::vector<std::string> written;   // the files the run writes, each its own polygon
  };
  // One unit is 0.000254 mm, so kMm - 1, kMm and kMm + 1 all print as 1.000mm. One of them keeps
  // the plain name and the others get _2 and _3. Names are compared as a sorted list, so the cases
  // do not fix which depth gets which number.
  const Case cases[] = {
      {"depths apart", {0, kMm}, {}, {}, {"R_Through.rou", "R_1.000mm.rou"}},
      {"depths that print alike",
       {kMm + 1, kMm, kMm - 1, 0},
       {},
       {},
       {"R_Through.rou", "R_1.000mm.rou", "R_1.000mm_2.rou", "R_1.000mm_3.rou"}},
      {"a layer's name alone is no file of the run", {0, kMm}, {"R.rou"}, {}, {"R_Through.rou", "R_1.000mm.rou"}},
      {"the question names the depth files there",
       {0, kMm, kMm + 1},
       {"R_1.000mm.rou", "R_1.000mm_2.rou"},
       {"R_1.000mm.rou", "R_1.000mm_2.rou"},
       {"R_Through.rou", "R_1.000mm.rou", "R_1.000mm_2.rou"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Without this, the layer of the previous case would be written again along with the new one.
    m_host.m_pData->GetLayerList()->RemoveAll();
    m_dir = FreshFolder(c.pszName);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // run starts.
    for (const std::string& sFile : c.existing) std::ofstream(m_dir / sFile) << "old";
    IMillLayer* pLayer = AddLayer("R");
    SetTool(pLayer, 1, kMm);
    // Path lengths grow with the index (10000, 20000, ...), so no two depth files should have the
    // same content.
    for (size_t i = 0; i < c.depths.size(); ++i)
      AddPoly(pLayer, 1, c.depths[i], {{0, 0}, {static_cast<LONG>(10000 * (i + 1)), 0}});
    RunDialog([&](CDialogDriver& d) {
      d.Choose(IDC_FILE_FORMAT, 2);
      d.As<COutputMillDlg>()->m_listLayers.AllCheck(true);
      // With no message queued, this case expects the run to ask nothing.
      if (c.asked.empty()) return;
      // Queued from inside the dialog script because the question comes up when RunDialog presses
      // OK afterwards.
      Prompts().ExpectMessage([&](const vx::MessagePrompt& p) {
        std::string sNamed;
        // The list starts with "--" and separates further paths with a newline, so two files read
        // "--first", newline, "second".
        for (const std::string& sFile : c.asked) sNamed += (sNamed.empty() ? "--" : "\n") + (m_dir / sFile).string();
        EXPECT_EQ(std::string(p.sText.GetString()), std::string(StrakelString(IDS_FILE_EXIST).GetString()) + sNamed);
        // Yes lets the run overwrite, which the check for "old" at the end of the loop relies on.
        return IDYES;
      });
    });
    // Equal contents collapse in the set, so its size matches the number of files only if they all
    // differ.
    std::set<std::string> contents;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
    for (const std::string& sFile : c.written) contents.insert(ReadRaw(m_dir / sFile));
    std::vector<std::string> expected = c.written;
    // A file that was there before and is not written by the run, such as R.rou, must still be in
    // the folder.
    for (const std::string& sFile : c.existing)
      if (std::find(expected.begin(), expected.end(), sFile) == expected.end()) expected.push_back(sFile);
    // Directory iteration has no defined order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(contents.size(), c.written.size()) << "every depth file holds its own polygon";
    // Only written files were read, so the untouched R.rou does not count here, while a depth file
    // left unwritten would.
    EXPECT_EQ(contents.count("old"), 0u);
  }
}

// Cancelling the attached layers still writes the depths and the remarks.
TEST_F(MillOutputTest, DxfWithoutAttachedLayers) {
  IMillLayer* pLayer = RoutLayer("Rout");
  IText* pText = m_host.m_pFactory->CreateText();
  const POINT at = {0, 0};
  pText->Set("cut here", &at, 5000, 500, 0, 0, 0, 0, 0);
  pLayer->AddRemark(pText);
  CFunction_OutputMill command;
  command.AttachHost(&m_host);
  command.m_nFileFormat = 1;
  // The script picks no layer, so OK leaves the dialog open and Cancel has to end it.
  Prompts().ExpectDialog(IDD_OUTPUT_ATTACHED_LAYER, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_ATTACHED_MILL_LAYER), "Rout");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  CString sFile = (m_dir / "Rout.dxf").string().c_str();
  ASSERT_EQ(command.OutputLayer(pLayer, sFile, nullptr), 1);
  const auto counts = EntityCounts(ReadRaw(m_dir / "Rout.dxf"));
  // The dot of the depth name becomes an underscore here, unlike in the rout file names. The
  // deleted 2 mm polygon adds no entry.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"Through", 1}, {"1_000mm", 1}, {"Description", 1}}));
}

TEST_F(MillOutputTest, DialogRules) {
  AddLayer("Rout");
  // Each row lists which controls a format leaves enabled; the initial Z is the only one shared,
  // by formats 0 and 3.
  const struct {
    int nFormat;
    bool bLineNumbers;
    bool bDxfUnit;
    bool bDataFormat;
    bool bInitZ;
  } cases[] = {{0, true, false, false, true},
               {1, false, true, false, false},
               {2, false, false, true, false},
               {3, false, false, false, true}};
  Prompts().ExpectDialog(IDD_OUTPUT_MILL, DriveDialog([&](CDialogDriver& d) {
                           for (const auto& c : cases) {
                             d.Choose(IDC_FILE_FORMAT, c.nFormat);
                             EXPECT_EQ(d.Item(IDC_MILL_OUTPUT_LN)->IsWindowEnabled() != 0, c.bLineNumbers);
                             EXPECT_EQ(d.Item(IDC_DXF_UNIT)->IsWindowEnabled() != 0, c.bDxfUnit);
                             EXPECT_EQ(d.Item(IDC_OUTPUT_DATA_FORMAT)->IsWindowEnabled() != 0, c.bDataFormat);
                             EXPECT_EQ(d.Item(IDC_MILL_INIT_Z)->IsWindowEnabled() != 0, c.bInitZ);
                           }
                           // Layers and folder are filled in first, so that neither is the reason
                           // OK is refused. Zero is typed as the initial Z although format 1 has
                           // that field disabled, and the dialog must stay open.
                           d.Choose(IDC_FILE_FORMAT, 1);
                           d.As<COutputMillDlg>()->m_listLayers.AllCheck(true);
                           d.Type(IDC_OUTPUT_FOLDER, m_dir.string().c_str());
                           d.Type(IDC_MILL_INIT_Z, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputMill command;
  command.OnCommand(&m_host);
}

// A run sorts the board's layer by depth, through-cuts last, and leaves its geometry; layer
// names that clean alike get files of their own.
TEST_F(MillOutputTest, RunSortsTheBoardLayerAndKeepsNamesApart) {
  // Both "/" and ":" become "_", so the two layers would share A_B.nc; the second one gets
  // A_B_2.nc.
  IMillLayer* pFirst = RoutLayer("A/B");
  RoutLayer("A:B");
  RunDialog([](CDialogDriver& d) {
    d.Choose(IDC_FILE_FORMAT, 0);
    d.As<COutputMillDlg>()->m_listLayers.AllCheck(true);
  });
  EXPECT_TRUE(fs::exists(m_dir / "A_B.nc"));
  EXPECT_TRUE(fs::exists(m_dir / "A_B_2.nc"));
  // The through-cut was added first, so finding Z 0 at the end shows that the board's own layer
  // was reordered, not a copy.
  EXPECT_EQ(pFirst->GetFeature(pFirst->GetFeatureCount() - 1)->GetZ(), 0);
  // The 1 mm polygon now leads, and its path still starts at x = 40000, so sorting has not shifted
  // any coordinates of it.
  EXPECT_EQ(static_cast<IMillPoly*>(pFirst->GetFeature(0))->GetPath()[0].x, 40000);
  const std::vector<std::string> lines = Lines(Plain(ReadRaw(m_dir / "A_B.nc")));
  // The N1 also shows that line numbers are on by default, since the stored settings were cleared
  // and the script leaves that option alone.
  EXPECT_EQ(lines[1], "N1G40 G80 G21 G17");
}

}  // namespace
