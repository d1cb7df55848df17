// Tests of the package database: "Add" with its replace questions, "Add all" with "Confirm
// package replace", the outline and component choices, the property edits and the lengths they
// refuse, "Rotate", library files and the system default, "New database", OK and Cancel, and the
// measuring tool's snap in the preview.
#include <DialogScript.h>
#include <MouseScript.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/ISurface.h>
#include <corekit/IZoom.h>
#include <decalwork/PackageCommands.h>
#include <gtest/gtest.h>
#include <testing/ChildTest.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PackageBoard.h"
#include "PadBoard.h"
#include "SettingTestUtil.h"
#include "package/PackageDBDlg.h"
#include "package/PackageDialogs.h"
#include "package/PackageLibFiles.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The record covers dialogs as well as messages and grows through the whole test, so this must be
// read right after the action in question. With nothing shown yet it gives an empty string, as
// back() on an empty vector is undefined.
std::string LastPackageShown() {
  const auto shown = Prompts().GetShown();
  return shown.empty() ? std::string() : std::string(shown.back().sText.GetString());
}

// Outline "SOIC8" of U1 (inflate 1500, reference position (600, -800)), "QUAD" of U2 and U3 with
// four pads, "TINY" of U4 with two; U1 is a SOIC 2.50 high. The library starts empty and named
// "Board".
class PackageDBTest : public ::testing::Test {
protected:
  // The decals are added first because placing a component needs its decal number. The library is
  // emptied and named last, so every test starts from zero packages whatever the board brought
  // along.
  PackageDBTest() {
    m_nSoic = m_board.AddDecal("SOIC8", Soic8());
    m_nQuad = m_board.AddDecal("QUAD", Dual(4));
    m_nTiny = m_board.AddDecal("TINY", Dual(2));
    m_board.Table()->SetDecalValue(m_nSoic, 1500);
    m_board.Table()->SetDecalPos(m_nSoic, POINT{600, -800});
    m_pU1 = Place("U1", Soic8(), {0, 0}, m_nSoic);
    m_pU2 = Place("U2", Dual(4), {20000, 0}, m_nQuad);
    m_pU3 = Place("U3", Dual(4), {40000, 0}, m_nQuad);
    m_pU4 = Place("U4", Dual(2), {60000, 0}, m_nTiny);
    m_pU1->SetKind(1);
    m_pU1->SetHeight(250);
    Lib()->RemoveAll();
    Lib()->SetName("Board");
  }

  // Shifts the pads to the position and ties the component to a decal that already exists. Several
  // components may share one decal, as U2 and U3 do with QUAD.
  IPart* Place(const char* pszName, const Centres& centres, POINT at, int nDecal) {
    IPart* pPart = m_board.Placed(pszName, Moved(centres, at));
    pPart->SetDecal(nDecal);
    return pPart;
  }

  // The library stays with the board's root. The dialog works on a list of its own, so changes
  // made there show up here only after OK.
  IPackageLib* Lib() const { return m_board.Root()->GetPackageLib(); }

  // The script is queued before the command that opens the dialog and runs while the dialog is
  // open. Run therefore returns only after the dialog has closed, which lets scripts capture
  // locals by reference and lets tests check the library straight afterwards. A script has to end
  // by pressing OK or Cancel.
  void Run(std::function<void(CDialogDriver&, CPackageDBDlg&)> script) {
    Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_DB,
                           DriveDialog([script](CDialogDriver& d) { script(d, *d.As<CPackageDBDlg>()); }));
    CFunction_PackageDB().OnCommand(&m_host);
  }

  COutlineBoard m_board;
  // Declared after m_board because it is built on it; members are constructed in this order and
  // destroyed in reverse, so the host never outlives its board.
  COutlineHost m_host{m_board};
  // Decal numbers given by the board, in the order of the AddDecal calls.
  int m_nSoic, m_nQuad, m_nTiny;
  IPart* m_pU1;
  IPart* m_pU2;
  IPart* m_pU3;
  IPart* m_pU4;
};

// Lengths are held in hundredths of what the fields show: height 250 reads "2.50", inflate 1500
// reads "15.00" and the position (600, -800) reads "6.00" and "-8.00".
TEST_F(PackageDBTest, AddStoresTheNameUpperCasedAndAsksWithTheVerdictOfThePins) {
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    d.Choose(IDC_DECALWORK_PKG_OUTLINES, "SOIC8");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_NAME), "SOIC8");
    // Blanks alone count as an empty name, so pressing "Add" leaves the list empty.
    d.Type(IDC_DECALWORK_PKG_NAME, "  ");
    d.Press(IDC_DECALWORK_PKG_ADD);
    EXPECT_TRUE(ListItems(d, IDC_DECALWORK_PKG_LIST).empty()) << "no name, nothing added";
    d.Type(IDC_DECALWORK_PKG_NAME, "soic8x");
    d.Press(IDC_DECALWORK_PKG_ADD);
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"SOIC8X"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_COUNT), "1");
    // The new package takes its pins, kind and height from component U1, and its inflate and
    // reference position from the decal SOIC8.
    IPackage* pAdded = dlg.PackageAt(0);
    EXPECT_EQ(NameOf(pAdded), "SOIC8X");
    EXPECT_EQ(pAdded->GetPinCount(), 8);
    EXPECT_EQ(pAdded->GetKind(), 1);
    EXPECT_EQ(pAdded->GetHeight(), 250);
    EXPECT_EQ(pAdded->GetMillInflate(), 1500);
    POINT pt;
    EXPECT_EQ(*pAdded->GetOrigin(&pt), (POINT{600, -800}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_TYPE), "SOIC");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_HEIGHT), "2.50");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_MILL_INFLATE), "15.00");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_REF_X), "6.00");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_REF_Y), "-8.00");
    EXPECT_TRUE(d.Item(IDC_DECALWORK_PKG_REF_X)->IsWindowEnabled());

    // Name and outline are unchanged, so the question reports equal pins. Comparing the pointer
    // afterwards proves that the stored object itself was kept and not exchanged for an equal one.
    Prompts().ExpectMessage(IDNO);
    d.Press(IDC_DECALWORK_PKG_ADD);
    EXPECT_EQ(LastPackageShown(), "SOIC8X -- Names are same, pins instruction are same, replace it?");
    EXPECT_EQ(dlg.PackageAt(0), pAdded) << "No keeps the package";

    d.Choose(IDC_DECALWORK_PKG_OUTLINES, "QUAD");
    // The name is typed after the outline is chosen, because choosing an outline fills the name
    // field. In mixed case it still meets SOIC8X, since names are compared after upper-casing.
    d.Type(IDC_DECALWORK_PKG_NAME, "Soic8x");
    Prompts().ExpectMessage(IDYES);
    d.Press(IDC_DECALWORK_PKG_ADD);
    EXPECT_EQ(LastPackageShown(), "SOIC8X -- Names are same, pins instruction are different, replace it?");
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"SOIC8X"}));
    // The package is fetched again by index because the answer Yes replaced the earlier one: one
    // entry remains, now with the four pins of QUAD instead of eight.
    EXPECT_EQ(dlg.PackageAt(0)->GetPinCount(), 4);
    d.Press(IDOK);
  });
  ASSERT_EQ(Lib()->GetPackageCount(), 1);
  EXPECT_EQ(NameOf(Lib()->GetPackage(0)), "SOIC8X");
  EXPECT_EQ(Lib()->GetPackage(0)->GetPinCount(), 4);
  EXPECT_FALSE(m_host.m_view.m_bModified.load()) << "the job does not hold the package library";
}

// "Add all" over QUAD, SOIC8 and TINY, all three in the library already with height 0; the
// components now stand 0.77 high, so a replaced package shows 77.
TEST_F(PackageDBTest, AddAllAsksPerExistingNameUntilYesToAllAndStopsAtCancel) {
  // The answers are given in the order QUAD, SOIC8, TINY, and the heights are listed in the same
  // order. One "Yes to all" covers all three. Yes and then closing replaces QUAD and stops at
  // SOIC8, giving {77, 0, 0}, and TINY is never asked about. No, Yes, No replaces only the middle
  // one.
  struct Case {
    std::vector<int> answers;
    const char* pszDone;
    std::vector<int> heights;
  };
  const Case cases[] = {
      {{kReplaceYesToAll}, "Create new 0 package, thereinto replace 3.", {77, 77, 77}},
      {{kReplaceYes, kReplaceClosed}, "Create new 0 package, thereinto replace 1.", {77, 0, 0}},
      {{kReplaceNo, kReplaceYes, kReplaceNo}, "Create new 0 package, thereinto replace 1.", {0, 77, 0}},
  };
  // A package takes its height from the component when it is made. The library is therefore filled
  // while the components are at 0, and they are raised to 77 afterwards, so the height tells a
  // replaced package from a kept one.
  for (IPart* pPart : {m_pU1, m_pU2, m_pU3, m_pU4}) pPart->SetHeight(0);
  AddPackage(Lib(), m_pU2, "QUAD");
  AddPackage(Lib(), m_pU1, "SOIC8");
  AddPackage(Lib(), m_pU4, "TINY");
  for (IPart* pPart : {m_pU1, m_pU2, m_pU3, m_pU4}) pPart->SetHeight(77);
  for (const Case& c : cases) {
    Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
      // Prompts are queued in the order they appear: the question "Add all?", then one replace
      // dialog for each answer, then the closing summary.
      Prompts().ExpectMessage(IDOK);
      for (int nAnswer : c.answers) {
        // Turns the expected result into the button that yields it; kReplaceClosed falls through
        // to IDCANCEL.
        const int nButton = nAnswer == kReplaceYes        ? IDOK
                            : nAnswer == kReplaceYesToAll ? IDC_DECALWORK_REPLACE_YES_ALL
                            : nAnswer == kReplaceNo       ? IDC_DECALWORK_REPLACE_NO
                                                          : IDCANCEL;
        Prompts().ExpectDialog(IDD_DECALWORK_PACKAGE_REPLACE,
                               DriveDialog([nButton](CDialogDriver& r) { r.Press(nButton); }));
      }
      Prompts().ExpectMessage(IDOK);
      d.Press(IDC_DECALWORK_PKG_ADD_ALL);
      EXPECT_EQ(LastPackageShown(), c.pszDone);
      EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"QUAD", "SOIC8", "TINY"}));
      std::vector<int> heights;
      for (int i = 0; i < 3; ++i) heights.push_back(dlg.PackageAt(i)->GetHeight());
      EXPECT_EQ(heights, c.heights) << c.pszDone;
      // Cancel drops this case's replacements, so the next case starts again from heights of 0.
      d.Press(IDCANCEL);
    });
  }
  // The record runs over all three cases. Entry 0 is the database dialog of the first case, so
  // entries 1 and 2 are its question and its first replace dialog.
  const auto shown = Prompts().GetShown();
  EXPECT_EQ(shown[1].sText, CString("Add all?"));
  EXPECT_EQ(shown[2].sCaption, CString("Confirm package replace"));
  EXPECT_EQ(Lib()->GetPackage(0)->GetHeight(), 0) << "Cancel leaves the library";
}

TEST_F(PackageDBTest, AddAllMakesNewPackagesFromTheFirstLiveComponentOfEachOutline) {
  // U2 and U3 share QUAD. With U2 deleted the package has to come from U3, and the height of 33
  // proves it.
  m_pU2->SetDeleted(TRUE);
  m_pU3->SetHeight(33);
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_ADD_ALL);
    EXPECT_EQ(LastPackageShown(), "Create new 3 package, thereinto replace 0.");
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"QUAD", "SOIC8", "TINY"}));
    EXPECT_EQ(dlg.PackageAt(0)->GetHeight(), 33) << "U3, as U2 is deleted";
    // The packages are added in the order of the list, so the last one added is TINY at index 2.
    EXPECT_EQ(static_cast<CListBox*>(d.Item(IDC_DECALWORK_PKG_LIST))->GetCurSel(), 2) << "the last one added is shown";
    d.Press(IDOK);
  });
  EXPECT_EQ(Lib()->GetPackageCount(), 3);
}

TEST_F(PackageDBTest, OutlineChoiceFollowsTheSelectionAndHidesWhatTheDatabaseHolds) {
  AddPackage(Lib(), m_pU1, "SOIC8");
  // This entry is called QUAD but made from the eight pads of U1, while the outline QUAD has four.
  // The name matches and the pins do not, which is what the filter below has to tell apart.
  AddPackage(Lib(), m_pU1, "QUAD");
  m_pU1->SetSelected(TRUE);
  // U1 points to SOIC8 and U3 to QUAD, so the two selected components disagree about the outline
  // to show first.
  m_pU3->SetSelected(TRUE);
  Run([&](CDialogDriver& d, CPackageDBDlg&) {
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_PKG_OUTLINES), (std::vector<std::string>{"QUAD", "SOIC8", "TINY"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_OUTLINES), "QUAD") << "the later selected component wins";
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_OUTLINE_COUNT), "3");
    // The component list follows the chosen outline: QUAD is used by U2 and U3, and the selected
    // one of them is shown.
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_PKG_PARTS), (std::vector<std::string>{"U2", "U3"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_PARTS), "U3");
    d.Check(IDC_DECALWORK_PKG_NOT_IN_DB);
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_PKG_OUTLINES), (std::vector<std::string>{"QUAD", "TINY"}))
        << "SOIC8 is held with its pins, QUAD only by name";
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_OUTLINE_COUNT), "2");
    d.Press(IDCANCEL);
  });
}

TEST_F(PackageDBTest, EditsApplyAtOnceAndBadLengthsAreRefused) {
  AddPackage(Lib(), m_pU1, "SOIC8");
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    d.Choose(IDC_DECALWORK_PKG_LIST, "SOIC8");
    IPackage* pPackage = dlg.PackageAt(0);
    // AddPackage makes the package from the component alone, without the decal's reference
    // position, so the fields are disabled and read zero although U1's decal has one.
    EXPECT_FALSE(d.Item(IDC_DECALWORK_PKG_REF_X)->IsWindowEnabled()) << "no reference position";
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_REF_X), "0.00");
    d.Type(IDC_DECALWORK_PKG_HEIGHT, "1.5");
    d.Type(IDC_DECALWORK_PKG_MILL_INFLATE, "0.25");
    // The valid entries before this gave 150 and 25, and each bad text must leave both as they
    // are. The last one is a proper number but too large: -30000000 times 100 is -3000000000,
    // below the 32-bit minimum of -2147483648.
    for (const char* pszBad : {"1e300", "nan", "-inf", "", "abc", "-30000000"}) {
      d.Type(IDC_DECALWORK_PKG_HEIGHT, pszBad);
      d.Type(IDC_DECALWORK_PKG_MILL_INFLATE, pszBad);
      EXPECT_EQ(pPackage->GetHeight(), 150) << pszBad;
      EXPECT_EQ(pPackage->GetMillInflate(), 25) << pszBad;
    }
    d.Choose(IDC_DECALWORK_PKG_TYPE, "BGA");
    EXPECT_EQ(pPackage->GetKind(), 4);
    // Ticking the box makes the position editable; "2" and "-3" are then stored as 200 and -300.
    d.Check(IDC_DECALWORK_PKG_REF_SET);
    d.Type(IDC_DECALWORK_PKG_REF_X, "2");
    d.Type(IDC_DECALWORK_PKG_REF_Y, "-3");
    POINT pt;
    EXPECT_EQ(*pPackage->GetOrigin(&pt), (POINT{200, -300}));
    // A refused Y must leave the whole position alone, X included.
    d.Type(IDC_DECALWORK_PKG_REF_Y, "1e99");
    EXPECT_EQ(*pPackage->GetOrigin(&pt), (POINT{200, -300}));
    // Clearing the box resets both coordinates to BOARD_UNSET, so the package has no position
    // again and the fields are disabled.
    d.Check(IDC_DECALWORK_PKG_REF_SET, BST_UNCHECKED);
    EXPECT_EQ(*pPackage->GetOrigin(&pt), (POINT{BOARD_UNSET, BOARD_UNSET}));
    EXPECT_FALSE(d.Item(IDC_DECALWORK_PKG_REF_Y)->IsWindowEnabled());
    d.Press(IDOK);
  });
  // The edits changed the dialog's own package at once; the library has them only because the
  // dialog ended with OK.
  EXPECT_EQ(Lib()->GetPackage(0)->GetHeight(), 150);
  EXPECT_EQ(Lib()->GetPackage(0)->GetKind(), 4);
}

TEST_F(PackageDBTest, FourTurnsGiveThePinsBackAndTheReferenceTurnsWithThem) {
  // pStored stays in the library while the dialog turns its own copy, so it can serve as the
  // unturned original in the comparison after four turns.
  IPackage* pStored = AddPackage(Lib(), m_pU1, "SOIC8");
  pStored->SetOrigin(POINT{600, -800});
  const std::vector<POINT> start = PinCentres(pStored);
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    d.Choose(IDC_DECALWORK_PKG_LIST, "SOIC8");
    d.Press(IDC_DECALWORK_PKG_ROTATE);
    std::vector<POINT> turned;
    // One press is a quarter turn that maps (x, y) to (-y, x), so the position (600, -800) becomes
    // (800, 600).
    for (const POINT& pt : start) turned.push_back({-pt.y, pt.x});
    EXPECT_EQ(PinCentres(dlg.PackageAt(0)), turned);
    POINT pt;
    EXPECT_EQ(*dlg.PackageAt(0)->GetOrigin(&pt), (POINT{800, 600}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_REF_X), "8.00") << "the fields show the turned package";
    for (int i = 0; i < 3; ++i) d.Press(IDC_DECALWORK_PKG_ROTATE);
    EXPECT_EQ(PinCentres(dlg.PackageAt(0)), start);
    EXPECT_EQ(*dlg.PackageAt(0)->GetOrigin(&pt), (POINT{600, -800}));
    EXPECT_TRUE(dlg.PackageAt(0)->IsSamePackage(pStored));
    // A reference position at the end of the range turns without wrapping.
    dlg.PackageAt(0)->SetOrigin(POINT{100, static_cast<LONG>(INT32_MIN)});
    d.Press(IDC_DECALWORK_PKG_ROTATE);
    // Negating INT32_MIN gives 2147483648, one more than a 32-bit value can hold, so the new X
    // stops at INT32_MAX; the old X of 100 becomes Y.
    EXPECT_EQ(*dlg.PackageAt(0)->GetOrigin(&pt), (POINT{INT32_MAX, 100}));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(PinCentres(Lib()->GetPackage(0)), start) << "Cancel leaves the library";
}

TEST_F(PackageDBTest, DeleteAsksAndNewDatabaseGivesAnEmptyUntitledLibraryOnOk) {
  AddPackage(Lib(), m_pU1, "SOIC8");
  AddPackage(Lib(), m_pU2, "QUAD");
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    CString sCaption;
    dlg.GetWindowText(sCaption);
    EXPECT_STREQ(sCaption, "Package database -- Board");
    d.Choose(IDC_DECALWORK_PKG_LIST, "QUAD");
    // Two answers for two presses of "Delete": the first is cancelled and keeps both entries, the
    // second is confirmed and removes QUAD.
    Prompts().ExpectMessage(IDCANCEL).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_DELETE);
    EXPECT_EQ(LastPackageShown(), "Delete package QUAD?");
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST).size(), 2u);
    d.Press(IDC_DECALWORK_PKG_DELETE);
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"SOIC8"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_COUNT), "1");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Lib()->GetPackageCount(), 2) << "Cancel leaves the library";
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    // The name is reset together with the list, which the caption shows at once. The library on
    // the board takes over both only with OK.
    d.Press(IDC_DECALWORK_PKG_NEW_DB);
    CString sCaption;
    dlg.GetWindowText(sCaption);
    EXPECT_STREQ(sCaption, "Package database -- Untitled");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_PKG_COUNT), "0");
    d.Press(IDOK);
  });
  CString sName;
  EXPECT_EQ(Lib()->GetPackageCount(), 0);
  EXPECT_STREQ(*Lib()->GetName(&sName), "Untitled");
}

TEST_F(PackageDBTest, LibrarySavedLoadsIntoAFreshDialogPackageByPackage) {
  CTempFolder folder;
  const std::string sPath = folder.File("Parts.PKG");
  // In name order, as the list writes them back.
  AddPackage(Lib(), m_pU2, "QUAD")->SetKind(5);
  IPackage* pSecond = AddPackage(Lib(), m_pU1, "SOIC8");
  pSecond->SetKind(1);
  pSecond->SetHeight(250);
  pSecond->SetMillInflate(1500);
  pSecond->SetOrigin(POINT{600, -800});
  Run([&](CDialogDriver& d, CPackageDBDlg&) {
    // The file is written as soon as "Save" is pressed, so leaving the dialog with Cancel
    // afterwards does not undo it.
    ExpectOneTypeFile(true, sPath);
    d.Press(IDC_DECALWORK_PKG_SAVE);
    d.Press(IDCANCEL);
  });
  // The contents are copied before the library is emptied, so whatever is found after loading can
  // only have come from the file.
  CQvRef<IPackageLib> original(GetICreateGraphicObj()->CreatePackageLib());
  original->CopyFrom(Lib());
  Lib()->RemoveAll();
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    ExpectOneTypeFile(false, sPath);
    d.Press(IDC_DECALWORK_PKG_LOAD);
    CString sCaption;
    dlg.GetWindowText(sCaption);
    // The loaded library is named after the file without its extension: "Parts.PKG" gives "Parts".
    EXPECT_STREQ(sCaption, "Package database -- Parts");
    d.Press(IDOK);
  });
  CString sName;
  EXPECT_STREQ(*Lib()->GetName(&sName), "Parts");
  // A fatal check, because the loop below uses one index for both libraries.
  ASSERT_EQ(Lib()->GetPackageCount(), original->GetPackageCount());
  for (int i = 0; i < Lib()->GetPackageCount(); ++i) {
    IPackage* pRead = Lib()->GetPackage(i);
    IPackage* pWritten = original->GetPackage(i);
    // Each GetOrigin call gets a buffer of its own, since both results are read in the same
    // expression.
    POINT ptRead;
    POINT ptWritten;
    EXPECT_EQ(NameOf(pRead), NameOf(pWritten));
    EXPECT_EQ(pRead->GetKind(), pWritten->GetKind());
    EXPECT_EQ(pRead->GetHeight(), pWritten->GetHeight());
    EXPECT_EQ(pRead->GetMillInflate(), pWritten->GetMillInflate());
    EXPECT_EQ(*pRead->GetOrigin(&ptRead), *pWritten->GetOrigin(&ptWritten));
    EXPECT_TRUE(pRead->IsSamePackage(pWritten)) << i;
  }
}

TEST_F(PackageDBTest, DamagedOrMissingFilesKeepTheListAndFailedSavesSaySo) {
  CTempFolder folder;
  const std::string sGood = folder.File("good.pkg");
  AddPackage(Lib(), m_pU1, "SOIC8");
  // A good file is written first; half of its bytes make the cut file, and the full bytes serve
  // later to show that a failed save changed nothing.
  ASSERT_TRUE(WritePackageLibFile(sGood.c_str(), Lib()));
  const std::vector<BYTE> bytes = ReadFileBytes(sGood);
  const std::string sCut = folder.File("cut.pkg");
  WriteFileBytes(sCut, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
  const std::string sOther = folder.File("other.pkg");
  WriteFileBytes(sOther, {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b'});
  Run([&](CDialogDriver& d, CPackageDBDlg&) {
    for (const std::string& sBad : {sCut, sOther, folder.File("missing.pkg")}) {
      ExpectOneTypeFile(false, sBad);
      Prompts().ExpectMessage(IDOK);
      d.Press(IDC_DECALWORK_PKG_LOAD);
      // rfind with position 0 checks only that the message starts with this text; what follows it
      // is left open.
      EXPECT_EQ(LastPackageShown().rfind("Fail to load setting!", 0), 0u) << LastPackageShown();
      EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"SOIC8"})) << sBad;
    }
    // The folders in this path do not exist, so the save fails when it tries to create the file.
    ExpectOneTypeFile(true, folder.File("no/such/folder/x.pkg"));
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_SAVE);
    EXPECT_EQ(LastPackageShown().rfind("Fail to save current setting!", 0), 0u) << LastPackageShown();
    // A write that breaks off leaves the library file as it was.
    d.Press(IDC_DECALWORK_PKG_NEW_DB);
    ExpectOneTypeFile(true, sGood);
    Prompts().ExpectMessage(IDOK);
    {
      // The inner block ends the disk-full condition before the file is read back. The list was
      // emptied by "New database", so a save that went through would have left other bytes than
      // the good library's.
      const vx::test::CDiskFull full(16);
      d.Press(IDC_DECALWORK_PKG_SAVE);
    }
    EXPECT_EQ(LastPackageShown().rfind("Fail to save current setting!", 0), 0u) << LastPackageShown();
    EXPECT_EQ(ReadFileBytes(sGood), bytes);
    d.Press(IDCANCEL);
  });
}

TEST_F(PackageDBTest, RulerSnapsToPadCentresTheOutlineAndTheOrigin) {
  AddPackage(Lib(), m_pU1, "SOIC8");
  Run([&](CDialogDriver& d, CPackageDBDlg& dlg) {
    d.Choose(IDC_DECALWORK_PKG_LIST, "SOIC8");
    ASSERT_EQ(dlg.PreviewPackage(), dlg.PackageAt(0));
    IZoom* pZoom = dlg.Preview().GetZoom();
    // Takes the point by value because LPtoDP converts in place. The offsets added to the result
    // are therefore screen pixels, whatever the zoom.
    auto screen = [&](POINT pt) {
      pZoom->LPtoDP(&pt);
      return CPoint(pt.x, pt.y);
    };
    vx::test::CMouseScript mouse(&dlg.Preview());
    const POINT ptPad = PinCentres(dlg.PackageAt(0))[2];
    mouse.MoveTo(screen(ptPad) + CPoint(2, 1));
    EXPECT_EQ(dlg.Ruler().GetCurrent(), ptPad);
    // An offset of (4, -3) is 5 pixels away and still snaps to the origin.
    mouse.MoveTo(screen(POINT{0, 0}) + CPoint(4, -3));
    EXPECT_EQ(dlg.Ruler().GetCurrent(), (POINT{0, 0}));
    ISurface* pOutline = dlg.PackageAt(0)->GetOutline();
    ASSERT_NE(pOutline, nullptr);
    const POINT ptCorner = pOutline->GetPoints()[0];
    // An offset of (5, 4) is about 6.4 pixels from the corner and within reach. The further (8, 8)
    // makes it (13, 12), about 17.7 pixels, which is beyond the limit of 10.
    const CPoint ptNear = screen(ptCorner) + CPoint(5, 4);
    mouse.MoveTo(ptNear);
    EXPECT_EQ(dlg.Ruler().GetCurrent(), ptCorner) << "the outline's nearest point within 10 pixels";
    mouse.MoveTo(ptNear + CPoint(8, 8));
    EXPECT_NE(dlg.Ruler().GetCurrent(), ptCorner) << "too far from the outline";
    // The click fixes the first end on the pad; moving on without a second click is enough to put
    // the distance in the status line.
    mouse.MoveTo(screen(ptPad)).LeftClick().MoveTo(screen(POINT{0, 0}) + CPoint(1, 1));
    EXPECT_NE(std::string(d.Text(IDC_DECALWORK_PKG_STATUS)).find("Distance"), std::string::npos)
        << d.Text(IDC_DECALWORK_PKG_STATUS);
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, from a program folder of its own, whose setting
// folder is then written.
VX_CHILD_TEST_F(PackageDBTest, SystemDefaultSavedAndLoaded, kOwnProgramFolderVar) {
  AddPackage(Lib(), m_pU1, "SOIC8");
  const std::filesystem::path setting = std::filesystem::path(PackageSettingFolder().GetString());
  std::filesystem::remove_all(setting);
  // A plain file of one byte takes the place of the setting folder, so creating the directory has
  // to fail.
  WriteFileBytes(setting.string(), {1});
  Run([&](CDialogDriver& d, CPackageDBDlg&) {
    // Two prompts: the question before saving and then the message about the failure.
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_SAVE_TO_SYS);
    EXPECT_EQ(LastPackageShown(), "Fail to create directory! -- " + setting.string());
    std::filesystem::remove(setting);
    // With the blocking file gone only the question is left. Cancel must not even create the
    // folder; the same press answered with OK creates the folder and the file.
    Prompts().ExpectMessage(IDCANCEL);
    d.Press(IDC_DECALWORK_PKG_SAVE_TO_SYS);
    EXPECT_FALSE(std::filesystem::exists(setting)) << "Cancel writes nothing";
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_SAVE_TO_SYS);
    EXPECT_TRUE(std::filesystem::exists(setting / "PackageLIB.pkg"));
    // The list is emptied first, so the SOIC8 found after loading has come from the system
    // default.
    d.Press(IDC_DECALWORK_PKG_NEW_DB);
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_PKG_LOAD_FROM_SYS);
    EXPECT_EQ(LastPackageShown(), "Load form system?");
    EXPECT_EQ(ListItems(d, IDC_DECALWORK_PKG_LIST), (std::vector<std::string>{"SOIC8"}));
    d.Press(IDCANCEL);
  });
}

TEST(PackageDBSystem, SystemDefaultSavedAndLoadedFromAProgramFolderOfItsOwn) {
  CTempFolder folder;
  std::string sLog;
  EXPECT_EQ(RunFromOwnProgramFolder(folder, "PackageDBTest.SystemDefaultSavedAndLoaded", sLog), 0) << sLog;
  // An exit code of 0 is not enough, because googletest also returns 0 when the filter matches no
  // test. The log has to show that one test ran and passed.
  EXPECT_NE(sLog.find("[  PASSED  ] 1 test"), std::string::npos) << sLog;
}

}  // namespace
