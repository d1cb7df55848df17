// Tests of the fixture around holes: the "Around holes" dialog's import, list and renumbering,
// the shift of "AdjustFixAround" through the hole offset dialog, "SetFixAroundNext", and the
// special hole patterns of assistant pins.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <gtest/gtest.h>
#include <nailsmith/FixAround.h>
#include <nailsmith/ProbeDB.h>
#include <strakel/AroundOffsetDlg.h>
#include <testing/PromptScript.h>

#include <string>

#include "PlacementBoard.h"
#include "ProbeEditBoard.h"
#include "fixture/AroundDrlDlg.h"
#include "fixture/SpecialDrlDlg.h"
#include "probedb/ProbeDBDlg.h"
#include "res/NailsmithResource.h"

using nstest::CEditHost;
using nstest::CScaleUnits;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The hole offset dialog of the layer library and its controls.
constexpr UINT kOffsetDialog = 10052;
constexpr int kUp = 14061;
constexpr int kRight = 14079;
constexpr int kLeft = 14077;
constexpr int kCenter = 14081;
constexpr int kStep = 14078;
// The number format dialog of the import library.
constexpr UINT kDataFormatDialog = 11000;

// The tests rely on this file's content: six tools with 19, 40, 40, 2, 1 and 4 holes, 106
// together.
const std::string kKeyboardDrill = std::string(NAILSMITH_CORPUS_DIR) + "/boards/diptrace/keyboard.drl";

/// A drill layer with a tool of each size (tools 1, 2, ...) and holes of each tool along x.
CQvRef<IDrlLayer> DrillHoles(std::initializer_list<std::pair<int, int>> toolsAndCounts, LONG y = 0) {
  CQvRef<IDrlLayer> pLayer(GetICreateGraphicObj()->CreateDrlLayer());
  int nTool = 1;
  // Runs on across tools, so no two holes coincide: {1000, 1}, {2000, 2} puts tool 1 at 0 and tool
  // 2 at 10000 and 20000. Features are therefore in tool order, which the renumbering test indexes
  // by.
  LONG x = 0;
  for (const auto& [nSize, nCount] : toolsAndCounts) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    pLayer->SetTool(nTool, tool);
    for (int i = 0; i < nCount; ++i, x += 10000) {
      IDrlHole* pHole = pLayer->AddDrlHole();
      pHole->SetTool(nTool);
      pHole->SetCenter(POINT{x, y});
    }
    ++nTool;
  }
  return pLayer;
}

// Joins column 0 (tool number) and column 2 (hole count) of the rows, leaving column 1 out. The
// last row is the total, under the number "--", so an empty dialog reads "--:0 ".
std::string ListText(CListCtrl& list) {
  std::string s;
  for (int i = 0; i < list.GetItemCount(); ++i)
    s += std::string(list.GetItemText(i, 0)) + ":" + std::string(list.GetItemText(i, 2)) + " ";
  return s;
}

// An "Around holes" dialog with its factory and units set but not yet opened, so a test can put a
// layer into dlg before Run and inspect it after the dialog has closed.
struct CAroundFixture {
  CAroundFixture() {
    dlg.m_pFactory = GetICreateGraphicObj();
    dlg.m_pUnits = &units;
  }
  // Queues the script first, because DoModal returns only once the script has ended the dialog.
  // The result is the id that closed it, such as IDCANCEL.
  INT_PTR Run(std::function<void(CDialogDriver&)> script) {
    Prompts().ExpectDialog(IDD_AROUND_DRL, DriveDialog(script));
    // Has to be in place during DoModal, which loads the dialog template from the nailsmith
    // resources.
    CResourceScope scope(NailsmithResources());
    return dlg.DoModal();
  }
  // Declared before dlg, which keeps a pointer to it, so it is destroyed after the dialog.
  CScaleUnits units{100.0};
  CAroundDrlDlg dlg;
};

}  // namespace

TEST(AroundHolesTest, ImportListsTheToolsAndAFailedReadKeepsTheHoles) {
  CAroundFixture f;
  f.Run([](CDialogDriver& d) {
    auto* pDlg = d.As<CAroundDrlDlg>();
    EXPECT_EQ(ListText(pDlg->m_list), "--:0 ");
    // One press on import raises two prompts in this order, the file choice and then the number
    // format, so both are queued beforehand.
    Prompts().ExpectFileOpen(kKeyboardDrill.c_str()).ExpectDialog(kDataFormatDialog, IDOK);
    d.Press(IDC_DRL_INPUT);
    EXPECT_EQ(ListText(pDlg->m_list), "1:19 2:40 3:40 4:2 5:1 6:4 --:106 ");
    Prompts().ExpectFileOpen("/nonexistent/none.drl").ExpectDialog(kDataFormatDialog, IDOK).ExpectMessage(IDOK);
    d.Press(IDC_DRL_INPUT);
    // The failed import has shown its message, yet the 106 holes read before are still there.
    EXPECT_EQ(pDlg->m_pLayer->GetFeatureCount(), 106);
    d.Press(IDC_DRL_CLEAR);
    // Clearing drops the layer itself instead of leaving an empty one, so code using m_pLayer must
    // expect null.
    EXPECT_FALSE(pDlg->m_pLayer);
    EXPECT_EQ(ListText(pDlg->m_list), "--:0 ");
    d.Press(IDOK);
  });
  // The failure message was the last prompt raised, so it is still at the back after the dialog
  // has closed.
  EXPECT_EQ(std::string(Prompts().GetShown().back().sText), "Fail to open file!");
}

TEST(AroundHolesTest, RenumberingMovesSizesWithTheirHolesOrIsRefused) {
  // The numbers typed over tools 1, 2 and 3, and whether OK takes them. A permutation passes; a
  // duplicate, a zero and 10001 are refused.
  struct Case {
    const char* apszNumbers[3];
    bool bAccepted;
  };
  const Case cases[] = {
      {{"3", "1", "2"}, true}, {{"1", "1", "2"}, false}, {{"0", "1", "2"}, false}, {{"10001", "1", "2"}, false}};
  for (const Case& c : cases) {
    CAroundFixture f;
    f.dlg.m_pLayer = DrillHoles({{1000, 1}, {2000, 2}, {3000, 3}});
    // A hole of a tool without a record counts in the total only below the tool count.
    f.dlg.m_pLayer->AddDrlHole()->SetTool(9);
    const INT_PTR nResult = f.Run([&](CDialogDriver& d) {
      auto* pDlg = d.As<CAroundDrlDlg>();
      // The total is 1 + 2 + 3 = 6 although the layer has seven holes: the one of tool 9 is left
      // out.
      EXPECT_EQ(ListText(pDlg->m_list), "1:1 2:2 3:3 --:6 ");
      for (int i = 0; i < 3; ++i) pDlg->m_list.SetItemText(i, 0, c.apszNumbers[i]);
      if (!c.bAccepted) Prompts().ExpectMessage(IDOK);
      d.Press(IDOK);
      EXPECT_EQ(d.Ended(), c.bAccepted);
      // A refused OK leaves the dialog open, and without this cancel DoModal would not return.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    IDrlLayer* pLayer = f.dlg.m_pLayer.Get();
    if (!c.bAccepted) {
      EXPECT_EQ(nResult, IDCANCEL);
      // A refusal must come before anything is moved, so tool 1 still has its old size.
      EXPECT_EQ(pLayer->GetToolSize(1), 1000);
      continue;
    }
    // With "3", "1", "2" typed, old tool 1 becomes 3, old 2 becomes 1 and old 3 becomes 2, and the
    // sizes travel along.
    EXPECT_EQ(pLayer->GetToolSize(3), 1000);
    EXPECT_EQ(pLayer->GetToolSize(1), 2000);
    EXPECT_EQ(pLayer->GetToolSize(2), 3000);
    // In order of creation: one hole of old tool 1, two of old 2, three of old 3, and last the
    // hole of tool 9, which had no record and ends with tool 0.
    const int expected[] = {3, 1, 1, 2, 2, 2, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(pLayer->GetFeature(i)->GetTool(), expected[i]) << "hole " << i;
  }
}

namespace {

/// A board with an outline and, on the top side, plates with around holes; the top plate size
/// makes a plate rectangle.
struct CFixBoard {
  CFixBoard() : host(board) { host.m_pUnits = &units; }
  // Adds a plate with two holes at (0, y) and (10000, y), its name doubling as suffix. Detach
  // gives up the local reference to the layer without releasing it, so the item holds it from then
  // on.
  void AddAroundPlate(const char* pszName, LONG y) {
    auto* pItem = new FIXTURE_ITEM;
    pItem->sText1 = pszName;
    pItem->sText2 = pszName;
    pItem->pLayer = DrillHoles({{1000, 2}}, y).Detach();
    Top()->AddItem(pItem);
  }
  IFixtureSetting* Top() { return board.Root()->GetFixtureSetting(TRUE); }
  POINT Shift() {
    // Starts at -1 so that a call that writes nothing cannot pass for a shift of zero.
    POINT pt = {-1, -1};
    board.Root()->GetMapRegionPoint2(&pt);
    return pt;
  }

  // Declared before host, which is constructed from it; members are initialised in this order.
  nstest::CPlacementBoard board{RECT{0, 0, 100000, 100000}};
  CScaleUnits units{100.0};
  CEditHost host;
};

}  // namespace

TEST(AdjustFixAroundTest, ArrowsShiftBothSidesAndOkKeepsTheShiftAsOneStep) {
  CFixBoard f;
  f.AddAroundPlate("A", 0);
  f.Top()->SetOrigin({50000, 40000});
  f.board.Root()->UpdateMapRegions();
  CFunction_AdjustFixAround command;
  // At 100 units to one display unit, 10000 appears as "100.000" in the step field.
  command.m_nAroundOffset_Dist = 10000;
  // Cancel keeps shift and step; the step shows in the display unit.
  Prompts().ExpectDialog(kOffsetDialog, DriveDialog([](CDialogDriver& d) {
                           auto* pDlg = d.As<CAroundOffsetDlg>();
                           EXPECT_STREQ(d.Text(kStep), "100.000");
                           d.Press(kRight);
                           EXPECT_EQ(pDlg->m_ptOffset.x, 10000);
                           // 0.004 times 100 is 0.4, which rounds to a step of 0, so the next
                           // press must leave the offset where it was.
                           d.Type(kStep, "0.004");
                           d.Press(kRight);
                           EXPECT_EQ(pDlg->m_ptOffset.x, 10000) << "a step that rounds to nothing";
                           // Resizing keeps OK and Cancel at the bottom left and gives the rest to the preview.
                           pDlg->OnSize(0, 600, 400);
                           CRect ok;
                           CRect cancel;
                           CRect preview;
                           pDlg->m_btnOk.GetWindowRect(&ok);
                           pDlg->m_btnCancel.GetWindowRect(&cancel);
                           pDlg->m_preview.GetWindowRect(&preview);
                           // GetWindowRect gives screen coordinates; the margins below are
                           // measured in the dialog's client area of 600 by 400.
                           pDlg->ScreenToClient(&ok);
                           pDlg->ScreenToClient(&cancel);
                           pDlg->ScreenToClient(&preview);
                           EXPECT_EQ(ok.left, 10);
                           EXPECT_EQ(cancel.bottom, 390);
                           EXPECT_EQ(ok.bottom + 10, cancel.top);
                           // The left margin of 10, the button's width and a gap of 20; on the
                           // right, 600 less the margin of 10 gives 590.
                           EXPECT_EQ(preview.left, ok.Width() + 30);
                           EXPECT_EQ(preview.right, 590);
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&f.host);
  EXPECT_EQ(f.Shift().x, 0);
  EXPECT_EQ(command.m_nAroundOffset_Dist, 10000);
  EXPECT_TRUE(f.host.m_undo.m_records.empty());

  // A negative step moves as its absolute value; the layers start shifted by the stored shift.
  Prompts().ExpectDialog(kOffsetDialog, DriveDialog([](CDialogDriver& d) {
                           auto* pDlg = d.As<CAroundOffsetDlg>();
                           d.Type(kStep, "-20");
                           d.Press(kRight);
                           d.Press(kRight);
                           d.Press(kUp);
                           d.Press(kLeft);
                           // "-20" is 2000 units a press: two to the right and one to the left
                           // leave 2000, and one up gives y 2000, so up is positive.
                           EXPECT_EQ(pDlg->m_ptOffset.x, 2000);
                           EXPECT_EQ(pDlg->m_ptOffset.y, 2000);
                           d.Press(IDOK);
                         }));
  command.OnCommand(&f.host);
  EXPECT_EQ(f.Shift().x, 2000);
  EXPECT_EQ(f.Shift().y, 2000);
  // The step is stored with its sign, although the moves used its absolute value.
  EXPECT_EQ(command.m_nAroundOffset_Dist, -2000);
  {
    // Kept when confirmed, however the program ends later.
    CFunction_AdjustFixAround confirmed;
    // A newly built command already has the step, so confirming saves it outside the command
    // object.
    EXPECT_EQ(confirmed.m_nAroundOffset_Dist, -2000);
  }
  EXPECT_TRUE(f.host.m_editView.m_bModified);
  // Four presses and one OK make a single undo record; the cancelled round before added none.
  ASSERT_EQ(f.host.m_undo.m_records.size(), 1u);

  Prompts().ExpectDialog(kOffsetDialog, DriveDialog([](CDialogDriver& d) {
                           auto* pDlg = d.As<CAroundOffsetDlg>();
                           EXPECT_EQ(pDlg->m_ptOffset.x, 2000);
                           POINT pt = {0, 0};
                           // Reads a hole's own position, to show that the dialog moves the
                           // preview layer's holes and not just the offset.
                           dynamic_cast<IDrlFeature*>(pDlg->m_pDrlLayer1->GetFeature(0))->GetCenter(&pt);
                           const POINT placed = pt;
                           d.Press(kCenter);
                           dynamic_cast<IDrlFeature*>(pDlg->m_pDrlLayer1->GetFeature(0))->GetCenter(&pt);
                           EXPECT_EQ(placed.x - pt.x, 2000) << "the centre takes the whole shift back";
                           EXPECT_EQ(pDlg->m_ptOffset.x, 0);
                           d.Press(IDOK);
                         }));
  command.OnCommand(&f.host);
  EXPECT_EQ(f.Shift().x, 0);
  // Record 1 belongs to the centring just confirmed, so undoing it restores the shift of 2000 from
  // record 0.
  f.host.m_undo.m_records.at(1)->Undo(&f.host);
  EXPECT_EQ(f.Shift().x, 2000);
}

TEST(AdjustFixAroundTest, NoAroundHolesIsSaid) {
  CFixBoard f;
  f.board.Root()->UpdateMapRegions();
  // With no plate on the board the command shows this message in place of the offset dialog.
  Prompts().ExpectMessage(IDOK);
  CFunction_AdjustFixAround().OnCommand(&f.host);
  EXPECT_EQ(std::string(Prompts().GetShown().back().sText), "No fixture around holes.");
}

TEST(SetFixAroundNextTest, AlternatesBetweenPlatesWithHolesOnAVisibleSide) {
  CFixBoard f;
  f.AddAroundPlate("A", 0);
  f.AddAroundPlate("B", 5000);
  CFunction_SetFixAroundNext command;
  command.OnCommand(&f.host);
  EXPECT_EQ(f.Top()->GetCurrentItem(), 1);
  command.OnCommand(&f.host);
  // From the last plate the choice wraps round to the first.
  EXPECT_EQ(f.Top()->GetCurrentItem(), 0);
  EXPECT_EQ(f.host.m_undo.m_records.size(), 2u);
  // Undoing the second switch returns to plate 1, which the hidden-side check below then expects
  // to stay current.
  f.host.m_undo.m_records[1]->Undo(&f.host);
  EXPECT_EQ(f.Top()->GetCurrentItem(), 1);

  // A hidden side, or one plate with holes only, changes nothing.
  f.board.Side(true)->SetVisible(FALSE);
  command.OnCommand(&f.host);
  EXPECT_EQ(f.Top()->GetCurrentItem(), 1);
  CFixBoard g;
  g.AddAroundPlate("A", 0);
  CFunction_SetFixAroundNext().OnCommand(&g.host);
  EXPECT_EQ(g.Top()->GetCurrentItem(), 0);
  // With a single candidate the current plate does not change, so there must be neither an undo
  // record nor a modified mark.
  EXPECT_TRUE(g.host.m_undo.m_records.empty());
  EXPECT_FALSE(g.host.m_editView.m_bModified);
}

namespace {

/// The probe database editor on a board with two top plates and one bottom plate.
struct CSpecialFixture {
  CSpecialFixture() : host(board) {
    host.m_pUnits = &units;
    for (const char* pszName : {"T1", "T2"}) AddPlate(board.Root()->GetFixtureSetting(TRUE), pszName);
    AddPlate(board.Root()->GetFixtureSetting(FALSE), "B1");
  }
  static void AddPlate(IFixtureSetting* pSetting, const char* pszName) {
    auto* pItem = new FIXTURE_ITEM;
    pItem->sText1 = pszName;
    pItem->sText2 = pszName;
    pSetting->AddItem(pItem);
  }
  /// Runs the editor: the script clicks the first assistant row's special-hole cell, the
  /// special script runs on "Special holes", then the editor's own checks and OK.
  void Run(std::function<void(CDialogDriver&)> special, std::function<void(CProbeDBDlg&)> after) {
    // Queued ahead of the special-hole dialog because it opens first; the second one opens from
    // inside this script, at EditCell.
    Prompts().ExpectDialog(IDD_PROBE_DB, DriveDialog([&](CDialogDriver& d) {
                             auto* pDlg = d.As<CProbeDBDlg>();
                             pDlg->SelectKind(PROBE_KIND_ASSIST);
                             CGridCtrl& grid = pDlg->Grid(PROBE_KIND_ASSIST);
                             grid.EditCell(1, kSpecialColumn);
                             // Runs after the special-hole dialog has closed, so it sees the grid
                             // as that dialog left it, before the editor's OK.
                             after(*pDlg);
                             d.Press(IDOK);
                           }));
    Prompts().ExpectDialog(IDD_SPECIAL_DRL, DriveDialog(special));
    CFunction_ProbeDB().OnCommand(&host);
  }
  PROBE_TYPE_ENTRY Entry() {
    PROBE_TYPE_ENTRY entry;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in this
    // function.
    EXPECT_TRUE(board.DB()->GetProbeType(PROBE_KIND_ASSIST, 0, &entry));
    return entry;
  }
  static constexpr int kSpecialColumn = 12;

  nstest::CNailBoard board;
  CScaleUnits units{100.0};
  CEditHost host;
};

}  // namespace

TEST(SpecialHolesTest, ImportedPatternWithToolsAndFrameBecomesTheTypesSpecialHole) {
  CSpecialFixture f;
  f.Run(
      [](CDialogDriver& d) {
        auto* pDlg = d.As<CSpecialDrlDlg>();
        CGridCtrl& grid = pDlg->m_grid;
        // Three fixed rows and a pair for each of the three plates: 3 + 2 * 3 = 9. T1 has rows 3
        // and 4, T2 rows 5 and 6, B1 rows 7 and 8.
        EXPECT_EQ(grid.GetRowCount(), 9) << "header, Size, Count, two T- pairs and a B- pair";
        EXPECT_STREQ(grid.GetItemText(5, 0), "T-T2");
        EXPECT_STREQ(grid.GetItemText(7, 0), "B-B1");
        Prompts().ExpectFileOpen(kKeyboardDrill.c_str()).ExpectDialog(kDataFormatDialog, IDOK);
        d.Press(IDC_DRL_INPUT);
        // A column of labels and one for each of the file's six tools, so column n belongs to tool
        // n here.
        ASSERT_EQ(grid.GetColumnCount(), 7);
        EXPECT_STREQ(grid.GetItemText(2, 2), "40");
        // The first row of a plate's pair takes a length, the second a number: 12.5 is stored as
        // 1250, and the 7 as it is.
        grid.SetItemText(3, 1, "12.5");
        grid.SetItemText(4, 1, "7");
        d.Type(IDC_DRL_FRAME_LEFT, "1");
        d.Type(IDC_DRL_FRAME_LEFT + 1, "1");
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended()) << "a flat frame that is not all zeros";
        d.Type(IDC_DRL_FRAME_LEFT + 1, "2");
        d.Type(IDC_DRL_FRAME_LEFT + 2, "5");
        // The four fields run left, right, upper, lower: 1, 2, 5 and 3 come back below as 100,
        // 200, 500 and 300.
        d.Type(IDC_DRL_FRAME_LEFT + 3, "3");
        RECT rc;
        EXPECT_TRUE(pDlg->GetDrawRect(&rc));
        d.Press(IDOK);
      },
      [](CProbeDBDlg& dlg) {
        CGridCtrl& grid = dlg.Grid(PROBE_KIND_ASSIST);
        // The cell shows "drl" followed by the number of holes in the pattern.
        EXPECT_STREQ(grid.GetItemText(1, CSpecialFixture::kSpecialColumn), "drl106");
        EXPECT_TRUE(grid.GetItemState(1, 3) & GVIS_READONLY);
        EXPECT_EQ(grid.GetRowCount(), 3) << "the edited trailing row gains a new empty one";
      });
  PROBE_TYPE_ENTRY entry = f.Entry();
  ASSERT_TRUE(entry.pSpecialHole);
  EXPECT_EQ(dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get())->GetFeatureCount(), 106);
  const RECT& rc = entry.pSpecialHole->rcExtent;
  EXPECT_EQ(rc.left, 100);
  EXPECT_EQ(rc.top, 300) << "the rectangle's top field holds the lower edge";
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 500);
  ASSERT_EQ(entry.pSpecialHole->items.GetSize(), 6);
  const PROBE_SPECIAL_ITEM& first = entry.pSpecialHole->items[0];
  EXPECT_EQ(first.nNumber, 1);
  // One tool for each plate of the side: T1 and T2 on top, B1 at the bottom.
  ASSERT_EQ(first.topTools.GetSize(), 2);
  EXPECT_EQ(first.topTools[0].nLength, 1250);
  EXPECT_EQ(first.topTools[0].nNumber, 7);
  EXPECT_EQ(first.bottomTools.GetSize(), 1);

  // Clearing the pattern takes the special hole away and frees the geometry cells.
  f.Run(
      [](CDialogDriver& d) {
        // Reopening fills the dialog from the stored type: 500 is shown as "5.000" and 1250 as
        // "12.500".
        EXPECT_STREQ(d.Text(IDC_DRL_FRAME_LEFT + 2), "5.000");
        EXPECT_STREQ(d.As<CSpecialDrlDlg>()->m_grid.GetItemText(3, 1), "12.500");
        d.Press(IDC_DRL_CLEAR);
        // Without a pattern only the label column remains.
        EXPECT_EQ(d.As<CSpecialDrlDlg>()->m_grid.GetColumnCount(), 1);
        d.Press(IDOK);
      },
      [](CProbeDBDlg& dlg) {
        CGridCtrl& grid = dlg.Grid(PROBE_KIND_ASSIST);
        EXPECT_STREQ(grid.GetItemText(1, CSpecialFixture::kSpecialColumn), "");
        EXPECT_FALSE(grid.GetItemState(1, 3) & GVIS_READONLY);
      });
  EXPECT_FALSE(f.Entry().pSpecialHole);
}
