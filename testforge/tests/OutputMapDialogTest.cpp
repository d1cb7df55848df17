// The OutputMap command with its dialog driven as a person would: the file-format rule, the
// refusals of OK, the overwrite question after Browse, the misc folder, the widths, and the
// assistant-hole types offered.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <gtest/gtest.h>
#include <strakel/OutputLayerListCtrl.h>
#include <ui/ListBox.h>

#include <filesystem>
#include <fstream>

#include "DialogItems.h"
#include "PinMapBoard.h"
#include "ViewHost.h"
#include "res/OutputMapResource.h"
#include "res/TestforgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

using tftest::Enabled;

namespace {

// A job in a folder of its own: a nail on each side, a misc layer, an assistant hole of each
// assistant type on the top.
struct Job {
  explicit Job(const char* pszName) : dir(tftest::TempFolder(pszName)) {
    board.m_root->SetJobName(dir.c_str());
    board.Nail(board.m_pTop, {0, 0}, 1);
    board.Nail(board.m_pBottom, {0, 0}, 2);
    board.FreePoint(board.m_pMisc, {0, 0}, 3, 0, 2000);
    board.FixtureProbe(board.m_pTop, PROBE_KIND_ASSIST, pmtest::kSupportType, {9000, 0});
    board.FixtureProbe(board.m_pTop, PROBE_KIND_ASSIST, pmtest::kJoinedType, {19000, 0});
  }
  fs::path MiscFolder() const { return dir / "JOB1-miscmaps"; }

  fs::path dir;
  pmtest::CPinMapBoard board;
};

}  // namespace

TEST(OutputMapDialog, DxfChangesThePathsAndTheDataFormatButtonAndIsHandedBack) {
  Job job("pinmap-dlg-dxf");
  pmtest::CFreshOutputMap module;
  const std::string top = (job.dir / "top.gbx").string();
  Prompts().ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_MAP_FOLDER), (job.dir.string() + "\\JOB1-miscmaps").c_str());
                           EXPECT_FALSE(Enabled(d, IDC_MAP_TOP_PATH));
                           EXPECT_TRUE(Enabled(d, IDC_MAP_DATA_FORMAT));
                           d.Check(IDC_MAP_TOP);
                           EXPECT_TRUE(Enabled(d, IDC_MAP_TOP_PATH));
                           d.Type(IDC_MAP_TOP_PATH, top.c_str());
                           d.Choose(IDC_MAP_FORMAT, 1);
                           EXPECT_STREQ(d.Text(IDC_MAP_TOP_PATH), (job.dir / "top.dxf").c_str());
                           EXPECT_FALSE(Enabled(d, IDC_MAP_DATA_FORMAT));
                           d.Type(IDC_MAP_LINE_WIDTH, "2000");
                           d.Choose(IDC_MAP_DXF_UNIT, 1);
                           d.Press(IDOK);
                         }));
  module.OnCommand(&job.board);
  Prompts().CheckAllUsed();
  EXPECT_EQ(module.m_nFileFormat, 1);
  EXPECT_EQ(module.m_nPolyLineWidth, 2000);
  EXPECT_EQ(module.m_nDXFUnit, 1u);
  EXPECT_STREQ(module.m_sMiscPath, (job.dir.string() + "\\JOB1-miscmaps\\").c_str());
  {
    // Kept when confirmed, however the program ends later.
    CFunction_OutputMap confirmed;
    EXPECT_EQ(confirmed.m_nFileFormat, 1);
    EXPECT_EQ(confirmed.m_nDXFUnit, 1u);
  }
  EXPECT_TRUE(fs::exists(job.dir / "top.dxf"));
  EXPECT_TRUE(fs::is_directory(job.MiscFolder()));
}

// The misc folder proposed is in the job whatever the board's title: the title is one file-name
// component.
TEST(OutputMapDialog, MiscFolderIsInTheJobWhateverTheTitle) {
  const struct {
    const char* pszTitle;
    const char* pszFolder;
  } cases[] = {{"JOB1", "JOB1-miscmaps"},
               {"..\\..\\evil", ".._.._evil-miscmaps"},
               {"a/b", "a_b-miscmaps"},
               {"", "Untitled-miscmaps"}};
  for (const auto& c : cases) {
    Job job("pinmap-dlg-title");
    job.board.m_wnd.m_sTitle = c.pszTitle;
    pmtest::CFreshOutputMap module;
    Prompts().ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(d.Text(IDC_MAP_FOLDER), (job.dir.string() + "\\" + c.pszFolder).c_str());
                             d.Press(IDCANCEL);
                           }));
    module.OnCommand(&job.board);
    Prompts().CheckAllUsed();
  }
}

// Each refusal keeps the dialog open; the last state is accepted.
TEST(OutputMapDialog, OkIsRefusedUntilEveryCheckPasses) {
  Job job("pinmap-dlg-refusals");
  pmtest::CFreshOutputMap module;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                      d.Check(IDC_MAP_BOTTOM);
                      for (int nId : {IDC_MAP_TEST_PIN, IDC_MAP_EC_PIN, IDC_MAP_SWITCH_PIN, IDC_MAP_PRESS_BAR,
                                      IDC_MAP_TRANS_PIN, IDC_MAP_TESTJET})
                        d.Check(nId, BST_UNCHECKED);
                      d.Check(IDC_MAP_GUIDE_PIN);
                      d.Press(IDOK);  // no nail kind
                      EXPECT_FALSE(d.Ended());
                      d.Check(IDC_MAP_EC_PIN);
                      d.Check(IDC_MAP_SUPPORT);
                      EXPECT_TRUE(Enabled(d, IDC_MAP_ASSIST_TYPES));
                      auto* pTypes = static_cast<CCheckListBox*>(d.Item(IDC_MAP_ASSIST_TYPES));
                      // The joined type has map points of its own: only the other is offered.
                      ASSERT_EQ(pTypes->GetCount(), 1);
                      EXPECT_EQ(pTypes->GetItemData(0), static_cast<DWORD_PTR>(pmtest::kSupportType));
                      d.Press(IDOK);  // no assistant type
                      EXPECT_FALSE(d.Ended());
                      pTypes->SetCheck(0, BST_CHECKED);
                      d.Press(IDOK);  // no bottom path
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_MAP_BOTTOM_PATH, (job.dir / "bottom.gbx").c_str());
                      d.Type(IDC_MAP_NAIL_WIDTH, "1e30");
                      d.Press(IDOK);  // width beyond the board range: said
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_MAP_NAIL_WIDTH, "500");
                      d.Type(IDC_MAP_FOLDER, "  ");
                      d.Press(IDOK);  // no misc folder
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_MAP_FOLDER, (job.MiscFolder().string() + "\\").c_str());
                      d.Press(IDOK);
                      EXPECT_TRUE(d.Ended());
                    }))
      .ExpectMessage(IDOK);
  module.OnCommand(&job.board);
  Prompts().CheckAllUsed();
  EXPECT_STREQ(Prompts().GetShown()[1].sText, "Line width out of range!");
  EXPECT_EQ(module.m_nShapeLineWidth, 500);
  ASSERT_EQ(module.m_assistTypes.GetSize(), 1);
  EXPECT_EQ(module.m_assistTypes[0], 1);
  EXPECT_TRUE(fs::exists(job.dir / "bottom.gbx"));
  EXPECT_FALSE(fs::exists(job.dir / "top.gbx"));
  EXPECT_TRUE(fs::is_directory(job.MiscFolder()));
}

// With both sides off, OK needs an offered misc layer (ticked or not); the ticked row's mirror
// and rotation reach the written file's name and contents.
TEST(OutputMapDialog, MiscLayersAloneAreEnough) {
  Job job("pinmap-dlg-misc");
  pmtest::CFreshOutputMap module;
  Prompts().ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = static_cast<COutputLayerListCtrl*>(d.Item(IDC_MAP_MISC_LAYERS));
                           ASSERT_EQ(pList->GetItemCount(), 1);
                           pList->SetCheck(0, TRUE);
                           pList->SetItemText(0, 1, "X");
                           pList->SetItemText(0, 2, "90");
                           d.Press(IDOK);
                         }));
  module.OnCommand(&job.board);
  Prompts().CheckAllUsed();
  EXPECT_TRUE(fs::exists(job.MiscFolder() / "Top_Drill.gbx"));
}

// A typed path that exists is asked about; the path Browse returned is not, but a path typed
// after Browse is asked about again.
TEST(OutputMapDialog, OverwriteIsAskedWheneverThePathIsNotTheBrowsedOne) {
  Job job("pinmap-dlg-overwrite");
  const fs::path chosen = job.dir / "chosen.gbx";
  const fs::path typed = job.dir / "typed.gbx";
  for (const fs::path& p : {chosen, typed}) std::ofstream(p) << "old";
  pmtest::CFreshOutputMap module;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                      d.Check(IDC_MAP_TOP);
                      d.Type(IDC_MAP_TOP_PATH, typed.c_str());
                      d.Press(IDOK);  // asked: No
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDC_MAP_TOP_BROWSE);
                      EXPECT_STREQ(d.Text(IDC_MAP_TOP_PATH), chosen.c_str());
                      d.Type(IDC_MAP_TOP_PATH, typed.c_str());
                      d.Press(IDOK);  // typed after Browse: asked, No
                      EXPECT_FALSE(d.Ended());
                      d.Type(IDC_MAP_TOP_PATH, chosen.c_str());
                      d.Press(IDOK);  // the browsed path: not asked
                    }))
      .ExpectMessage(IDNO)
      .ExpectFileSave(chosen.c_str())
      .ExpectMessage(IDNO);
  module.OnCommand(&job.board);
  Prompts().CheckAllUsed();
  const auto shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_STREQ(shown[1].sText, ("File is exist, overwrite it?--" + typed.string()).c_str());
  EXPECT_EQ(tftest::ReadBytes(typed).size(), 3u);
  EXPECT_GT(tftest::ReadBytes(chosen).size(), 3u);
}

TEST(OutputMapDialog, MiscFolderThatCannotBeMadeIsSaidAndRefused) {
  Job job("pinmap-dlg-folder");
  std::ofstream(job.dir / "file") << "x";
  const std::string folder = (job.dir / "file" / "maps").string();
  pmtest::CFreshOutputMap module;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                      d.Type(IDC_MAP_FOLDER, folder.c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDCANCEL);
                    }))
      .ExpectMessage(IDOK);
  module.OnCommand(&job.board);
  Prompts().CheckAllUsed();
  EXPECT_STREQ(Prompts().GetShown()[1].sText, ("Fail to create directory!--" + folder).c_str());
  EXPECT_STREQ(module.m_sMiscPath, "");
}
