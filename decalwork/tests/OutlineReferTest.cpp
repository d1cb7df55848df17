// Tests of the outline editor's "Output" and "Refer database": the device report and the list of
// outlines without a package against their golden copies, the two passes of the report, the
// reference by name and by pads (the indexed search held to the plain scan), the items taken
// over, the renaming that refills the list, the "[*]" sort and the reference dialog's rules.
#include <DialogScript.h>
#include <base/SaveFile.h>
#include <boardkeep/ISurface.h>
#include <decalwork/OutlineCommands.h>
#include <ui/Button.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <PlainPackageMatch.h>

#include <functional>
#include <string>
#include <vector>

#include "PackageBoard.h"
#include "PadBoard.h"
#include "SettingTestUtil.h"
#include "outline/DecalEditorDlg.h"
#include "outline/PackageReference.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// The file against its golden copy.
void ExpectGolden(const std::string& sPath, const char* pszGolden) {
  EXPECT_TRUE(vx::test::FileMatchesGolden(sPath, std::string(DECALWORK_GOLDEN_DIR) + "/" + pszGolden));
}

// Gives an empty text when no prompt has been shown, so that a comparison fails normally instead
// of calling back() on an empty list.
std::string LastShown() {
  const auto shown = Prompts().GetShown();
  return shown.empty() ? std::string() : std::string(shown.back().sText.GetString());
}

// "ZERO" of P1-P3 (heights 0, 0, 0), "MIXED" of P4 (0) and P5 (0.50), "LOOSE" of P6-P9 (four
// heights) without a surface, and "EMPTY" without components. The library holds "OTHER" and
// "ZERO" with ZERO's pads and "MIXED" with two pads.
class OutlineReferTest : public ::testing::Test {
protected:
  OutlineReferTest() {
    m_nZero = m_board.AddDecal("ZERO", Dual(2));
    m_nMixed = m_board.AddDecal("MIXED", Dual(4));
    m_nLoose = m_board.AddDecal("LOOSE", Soic8());
    m_nEmpty = m_board.AddDecal("EMPTY", Dual(6));
    // Without a surface, the device report has to build one for LOOSE before it can describe it.
    m_board.Table()->SetDecalSurface(m_nLoose, nullptr);
    LONG x = 0;
    // Each call moves x on by 20000 before placing, so P1 stands at 20000 and P9 at 180000 and no
    // two components overlap in position.
    auto place = [&](const char* pszName, const Centres& centres, int nDecal, int nHeight) {
      IPart* pPart = m_board.Placed(pszName, Moved(centres, {x += 20000, 0}));
      pPart->SetDecal(nDecal);
      pPart->SetHeight(nHeight);
      return pPart;
    };
    for (const char* pszName : {"P1", "P2", "P3"}) m_zeroParts.push_back(place(pszName, Dual(2), m_nZero, 0));
    place("P4", Dual(4), m_nMixed, 0);
    place("P5", Dual(4), m_nMixed, 50);
    int nHeight = 0;
    // The heights become 10, 20, 30 and 40, so the four components of one outline all differ.
    for (const char* pszName : {"P6", "P7", "P8", "P9"}) place(pszName, Soic8(), m_nLoose, nHeight += 10);
    IPart* pTemplate = m_board.Placed("T1", Moved(Dual(2), {0, 90000}));
    IPart* pOther = m_board.Placed("T2", Moved(Dual(2), {0, 120000}));
    // The tests rely on package positions, so the library has to start empty: "Other" becomes 0,
    // "ZERO" 1 and "MIXED" 2.
    Lib()->RemoveAll();
    Dress(AddPackage(Lib(), pOther, "Other"), 500, 700, POINT{100, 200});
    Dress(AddPackage(Lib(), pTemplate, "ZERO"), 300, 400, POINT{10, 20});
    // Built from T1, this package has two pads, while the board's outline MIXED is made from
    // Dual(4). The names agree but the pads do not, which makes it a failed reference.
    AddPackage(Lib(), pTemplate, "MIXED");
    // T1 and T2 serve just as patterns for the packages; deleting them keeps them out of the
    // board's live components.
    pTemplate->SetDeleted(TRUE);
    pOther->SetDeleted(TRUE);
  }

  static void Dress(IPackage* pPackage, int nHeight, int nInflate, POINT pt) {
    pPackage->SetHeight(nHeight);
    pPackage->SetMillInflate(nInflate);
    pPackage->SetOrigin(pt);
  }

  IPackageLib* Lib() const { return m_board.Root()->GetPackageLib(); }

  // Runs the given steps inside the modal editor and then closes it, so everything after this call
  // sees the board as the editor left it.
  void RunEditor(std::function<void(CDialogDriver&)> drive) {
    Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([drive](CDialogDriver& d) {
                             drive(d);
                             d.Dialog()->EndDialog(IDCANCEL);
                           }));
    CFunction_EditDecal().OnCommand(&m_host);
  }

  // Queues the reference dialog for a later button press. The script keeps its own copy of the
  // choices, because this function returns before the dialog opens. It ends with OK, so a test of
  // a refusal or of Cancel has to queue its own script.
  void ExpectReferDialog(std::function<void(CDialogDriver&)> choose) {
    Prompts().ExpectDialog(IDD_DECALWORK_REFER_PACKAGE, DriveDialog([choose](CDialogDriver& r) {
                             choose(r);
                             r.Press(IDOK);
                           }));
  }

  COutlineBoard m_board;
  COutlineHost m_host{m_board};
  int m_nZero, m_nMixed, m_nLoose, m_nEmpty;
  std::vector<IPart*> m_zeroParts;
};

TEST_F(OutlineReferTest, DeviceReportWritesBothPassesAndBuildsMissingSurfaces) {
  CTempFolder folder;
  const std::string sPath = folder.File("report.txt");
  RunEditor([&](CDialogDriver& d) {
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES),
              (std::vector<std::string>{"[T]LOOSE", "[T]MIXED", "[T]ZERO", "EMPTY"}));
    // The file prompt opens while the button press is still being handled, so the answer must be
    // queued first.
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_EDITOR_OUTPUT);
    // The folder does not exist, so opening the file fails and the user gets a message; the editor
    // stays usable for the next press.
    Prompts().ExpectFileSave(folder.File("no/such/folder/report.txt").c_str()).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_EDITOR_OUTPUT);
    EXPECT_EQ(LastShown(), "Fail to open file!");
    // Cancelling the file prompt queues no message, as none is expected.
    Prompts().ExpectFileCancel();
    d.Press(IDC_DECALWORK_EDITOR_OUTPUT);
  });
  EXPECT_NE(m_board.Table()->GetDecalSurface(m_nLoose), nullptr) << "built for the report";
  ExpectGolden(sPath, "device-report.txt");
  // Building the missing surface for the report does not count as a change of the job.
  EXPECT_FALSE(m_host.m_view.m_bModified.load());
}

TEST_F(OutlineReferTest, IndexedMatchGivesThePlainScansFirstMatchByNameAndByPads) {
  // Outline "ZERO2" has ZERO's pads under another name; "NEAR" ZERO's pads moved 60 units (within
  // the tolerance) and "FAR" moved 160 (beyond it).
  const int nSame = m_board.AddDecal("ZERO2", Dual(2));
  const int nNear = m_board.AddDecal("NEAR", Moved(Dual(2), {60, -60}));
  const int nFar = m_board.AddDecal("FAR", Moved(Dual(2), {160, 0}));
  struct Case {
    int nDecal;
    bool bByName;
    int nExpected;
  };
  // By name ZERO finds package 1; by pads package 0 fits as well and wins because it comes first.
  // ZERO2 has no package of its name, so it matches by pads alone. MIXED fails both ways, since a
  // matching name does not make up for different pads. Index 99 lies outside the table and must
  // give -1.
  const Case cases[] = {
      {m_nZero, true, 1},    {m_nZero, false, 0},  {nSame, true, -1},    {nSame, false, 0},
      {nNear, false, 0},     {nFar, false, -1},    {m_nMixed, true, -1}, {m_nMixed, false, -1},
      {m_nEmpty, false, -1}, {m_nLoose, true, -1}, {99, false, -1},
  };
  CPackageReference reference(Lib(), m_board.Table(), m_board.Parts());
  for (const Case& c : cases) {
    PACKAGE_REFER_OPTIONS options;
    options.bByName = c.bByName;
    EXPECT_EQ(reference.Match(c.nDecal, options), c.nExpected) << c.nDecal << " by name " << c.bByName;
    // The plain scan is asked just for outlines that exist; the out-of-range index is tried on
    // Match alone.
    if (c.nDecal < m_board.Table()->GetDecalCount()) {
      EXPECT_EQ(PlainPackageMatch(Lib(), m_board.Table(), c.nDecal, c.bByName), c.nExpected) << c.nDecal;
    }
  }
}

TEST_F(OutlineReferTest, ReferTakesTheChosenItemsAndSortsTheFailedFirst) {
  CTempFolder folder;
  const std::string sPath = folder.File("failed.txt");
  RunEditor([&](CDialogDriver& d) {
    // No choice is changed, so the dialog's starting values are used: by name, with the four items
    // ticked and renaming off.
    ExpectReferDialog([](CDialogDriver&) {});
    // The answers follow the order of the prompts: the count of results, the question about
    // sorting, then the file for the failed outlines.
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDYES).ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
    const auto shown = Prompts().GetShown();
    // Counted from the end, because the dialogs opened before are in the list too; the file prompt
    // is the last entry.
    EXPECT_EQ(shown[shown.size() - 3].sText, CString("Success to refer 1, failed 3."));
    EXPECT_EQ(shown[shown.size() - 2].sText, CString("Sort unrefered for checking?"));
    // ZERO is the one success. The three failures move ahead of it with "[*]", and the first of
    // them becomes the selected entry.
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES),
              (std::vector<std::string>{"[*][T]LOOSE", "[*][T]MIXED", "[*]EMPTY", "[T]ZERO"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "[*][T]LOOSE");
  });
  // The height belongs to the components, so each of ZERO's three must get the package's 300; the
  // inflation and the position checked next are stored with the outline.
  for (IPart* pPart : m_zeroParts) EXPECT_EQ(pPart->GetHeight(), 300);
  EXPECT_EQ(m_board.Table()->GetDecalValue(m_nZero), 400);
  POINT pt;
  EXPECT_EQ(*m_board.Table()->GetDecalPos(&pt, m_nZero), (POINT{10, 20}));
  ISurface* pSurface = m_board.Table()->GetDecalSurface(m_nZero);
  ASSERT_NE(pSurface, nullptr);
  // Package 1 is ZERO, the one found by name. The two null checks and the equal point counts must
  // hold before the loop may read both point arrays.
  ISurface* pPackageOutline = Lib()->GetPackage(1)->GetOutline();
  ASSERT_NE(pPackageOutline, nullptr);
  ASSERT_EQ(pSurface->GetPointCount(), pPackageOutline->GetPointCount());
  for (int i = 0; i < pSurface->GetPointCount(); ++i)
    EXPECT_EQ(pSurface->GetPoints()[i], pPackageOutline->GetPoints()[i]);
  // The marks and the sorting exist in the list alone: the table keeps its names and its order.
  EXPECT_EQ(m_board.DecalNames(), (std::vector<std::string>{"ZERO", "MIXED", "LOOSE", "EMPTY"}));
  EXPECT_TRUE(m_host.m_view.m_bModified.load()) << "the referred outlines belong to the job";
  ExpectGolden(sPath, "refer-failures.txt");
}

TEST_F(OutlineReferTest, RenamingByPadsRefillsTheListAndTheMarkWaitsForYes) {
  RunEditor([&](CDialogDriver& d) {
    ExpectReferDialog([](CDialogDriver& r) {
      // Renaming makes no sense while the names already have to agree, so its box is disabled
      // until matching by name is unticked.
      EXPECT_FALSE(r.Item(IDC_DECALWORK_REFER_RENAME)->IsWindowEnabled());
      r.Check(IDC_DECALWORK_REFER_BY_NAME, BST_UNCHECKED);
      EXPECT_TRUE(r.Item(IDC_DECALWORK_REFER_RENAME)->IsWindowEnabled());
      r.Check(IDC_DECALWORK_REFER_RENAME);
      // With these three unticked, the probe position is the one item left to take over, next to
      // the new name.
      for (int nId : {IDC_DECALWORK_REFER_OUTLINE, IDC_DECALWORK_REFER_HEIGHT, IDC_DECALWORK_REFER_INFLATE})
        r.Check(nId, BST_UNCHECKED);
    });
    // No to the sorting question leaves out the marks, yet the file for the failed outlines is
    // still offered.
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDNO).ExpectFileCancel();
    d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES),
              (std::vector<std::string>{"[T]LOOSE", "[T]MIXED", "[T]OTHER", "EMPTY"}));
  });
  // By pads the first match is package 0, added as "Other", so ZERO becomes "OTHER". Its place in
  // the table stays the same; just the sorted list changes.
  EXPECT_EQ(m_board.DecalNames(), (std::vector<std::string>{"OTHER", "MIXED", "LOOSE", "EMPTY"}));
  POINT pt;
  EXPECT_EQ(*m_board.Table()->GetDecalPos(&pt, m_nZero), (POINT{100, 200}));
  EXPECT_EQ(m_zeroParts[0]->GetHeight(), 0) << "height not chosen";
  EXPECT_EQ(m_board.Table()->GetDecalValue(m_nZero), 0) << "inflate not chosen";
}

// Renamed "AAA", the referred outline sorts first: the failed entries are found again by their
// outline, not by the places they had before the list was refilled.
TEST_F(OutlineReferTest, FailedEntriesAreMarkedWhereverTheRefilledListPutsThem) {
  // Package 0 is the first match by pads, so its new name is the one that ZERO receives.
  Lib()->GetPackage(0)->SetName("AAA");
  RunEditor([&](CDialogDriver& d) {
    ExpectReferDialog([](CDialogDriver& r) {
      r.Check(IDC_DECALWORK_REFER_BY_NAME, BST_UNCHECKED);
      r.Check(IDC_DECALWORK_REFER_RENAME);
    });
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDYES).ExpectFileCancel();
    d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
    // Before the refill LOOSE, MIXED and EMPTY stood at 0, 1 and 3; afterwards "[T]AAA" sorts to 0
    // and pushes LOOSE to 1 and MIXED to 2. Marking the old places would have hit AAA and missed
    // MIXED.
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES),
              (std::vector<std::string>{"[*][T]LOOSE", "[*][T]MIXED", "[*]EMPTY", "[T]AAA"}));
  });
}

TEST_F(OutlineReferTest, ReferDialogNeedsOneItemAndCancelChangesNothing) {
  RunEditor([&](CDialogDriver& d) {
    Prompts().ExpectDialog(IDD_DECALWORK_REFER_PACKAGE, DriveDialog([](CDialogDriver& r) {
                             for (int nId : {IDC_DECALWORK_REFER_OUTLINE, IDC_DECALWORK_REFER_HEIGHT,
                                             IDC_DECALWORK_REFER_INFLATE, IDC_DECALWORK_REFER_PROBE_POS}) {
                               EXPECT_EQ(static_cast<CButton*>(r.Item(nId))->GetCheck(), BST_CHECKED) << nId;
                               r.Check(nId, BST_UNCHECKED);
                             }
                             EXPECT_EQ(static_cast<CButton*>(r.Item(IDC_DECALWORK_REFER_RENAME))->GetCheck(),
                                       BST_UNCHECKED);
                             // OK with no item ticked must leave the dialog open, so Cancel is
                             // needed to close it.
                             r.Press(IDOK);
                             EXPECT_FALSE(r.Ended()) << "nothing to take over";
                             r.Press(IDCANCEL);
                           }));
    d.Press(IDC_DECALWORK_EDITOR_REFER_DB);
  });
  // Package ZERO has a height of 300, so a height still at 0 shows that cancelling took nothing
  // over.
  EXPECT_EQ(m_zeroParts[0]->GetHeight(), 0);
  EXPECT_FALSE(m_host.m_view.m_bModified.load());
}

}  // namespace
