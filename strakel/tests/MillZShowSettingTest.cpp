// "Default Z show setting": rows edited in place, stored sorted by depth, equal depths refused,
// Cancel touching nothing; and the "Default setting" button of "Mill show by z" that opens it.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMillLayer.h>
#include <common/QvRef.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FillStyleCheckListBox.h>

#include "BoardCheckFixture.h"
#include "mill/MillShowByZDlg.h"
#include "mill/MillZShowSettingDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// One row of the mill Z style table, gathered from the three parallel arrays that the drawing
// engine exchanges. The defaulted comparison covers depth, fill and colour, so comparing two row
// vectors checks the values and their order at once.
struct ZRow {
  int nZ;
  int nFill;
  COLORREF crColor;
  bool operator==(const ZRow&) const = default;
};

// Each test starts from an empty table in mil units, runs the modal dialog under a script and then
// reads the table back from the drawing engine. The result checked is therefore what the dialog
// stored, not what its list displayed.
class MillZShowSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    m_unit.SetUnit(UNIT_MIL);
    // The old table has to be saved before SetTable empties it. In the other order TearDown would
    // restore an empty table.
    m_pDraw->GetMillZStyleTable(m_aOldZ, m_aOldFill, m_aOldColors);
    SetTable({});
  }
  void TearDown() override {
    // The table is shared by every drawing engine of the process.
    m_pDraw->SetMillZStyleTable(m_aOldZ, m_aOldFill, m_aOldColors);
    Prompts().Reset();
  }
  void SetTable(const std::vector<ZRow>& rows) {
    CArray<int, int> aZ, aColors;
    CByteArray aFill;
    for (const ZRow& r : rows) {
      aZ.Add(r.nZ);
      // The fill travels as a byte, so a row's nFill has to lie within 0 to 255 to come back equal
      // from Table().
      aFill.Add(static_cast<BYTE>(r.nFill));
      aColors.Add(static_cast<int>(r.crColor));
    }
    m_pDraw->SetMillZStyleTable(aZ, aFill, aColors);
  }
  // Rows are returned in stored order without sorting, so an expected order in a test proves the
  // sorting done by the dialog.
  std::vector<ZRow> Table() {
    CArray<int, int> aZ, aColors;
    CByteArray aFill;
    m_pDraw->GetMillZStyleTable(aZ, aFill, aColors);
    std::vector<ZRow> rows;
    // The depth array alone sets the row count. The fill and colour arrays are indexed with it and
    // must be equally long.
    for (INT_PTR i = 0; i < aZ.GetSize(); ++i) rows.push_back({aZ[i], aFill[i], static_cast<COLORREF>(aColors[i])});
    return rows;
  }
  /// Runs the dialog with the script; its result.
  INT_PTR Run(const std::function<void(CDialogDriver&)>& script) {
    // DoModal blocks until the dialog ends, so the script is registered first, and each script
    // must finish by pressing a button that closes the dialog.
    Prompts().ExpectDialog(IDD_MILL_Z_SHOW_SETTING, DriveDialog(script));
    CMillZShowSettingDlg dlg;
    dlg.m_pUnitInfo = &m_unit;
    dlg.m_pDraw = m_pDraw.Get();
    return dlg.DoModal();
  }
  static CFillStyleCheckListBox* ListOf(CDialogDriver& d) {
    return dynamic_cast<CFillStyleCheckListBox*>(d.Item(IDC_Z_SETTING_LIST));
  }
  static CString LabelOf(CDialogDriver& d, int nRow) {
    CString sLabel;
    BYTE nFill = 0;
    COLORREF cr = 0;
    // The fill and colour are fetched because the call hands out all three values together; just
    // the label is kept.
    ListOf(d)->GetItemInfo(nRow, sLabel, &nFill, &cr);
    return sLabel;
  }

  CUnitInfo m_unit{nullptr};
  CQvRef<IDraw> m_pDraw{GetICreateGraphicObj()->CreateDraw()};
  CArray<int, int> m_aOldZ, m_aOldColors;
  CByteArray m_aOldFill;
};

TEST_F(MillZShowSettingTest, NewRowsAreEditedInPlaceAndStoredSortedByDepth) {
  std::vector<CString> labels;
  EXPECT_EQ(Run([&](CDialogDriver& d) {
              d.Press(IDC_Z_SETTING_NEW);
              // The deeper row is entered first, so entry order and depth order differ and the
              // later checks can tell them apart.
              d.Type(IDC_Z_SETTING_VALUE, "30.004");
              d.Choose(IDC_Z_SETTING_FILL, 6);
              d.Press(IDC_Z_SETTING_NEW);
              d.Type(IDC_Z_SETTING_VALUE, "10");
              d.Choose(IDC_Z_SETTING_FILL, 2);
              // Read before OK, while the list still holds the rows in the order they were
              // entered.
              labels = {LabelOf(d, 0), LabelOf(d, 1)};
              d.Press(IDOK);
            }),
            IDOK);
  // Typed with more decimals than mil shows: rounded to board units when the row is rewritten.
  EXPECT_EQ(labels, (std::vector<CString>{"30.00", "10.00"}));
  // One mil is 100 board units here: 30.004 was rounded to 30.00 and is stored as 3000, after
  // 10.00 as 1000. The colour of a new row stays 0.
  EXPECT_EQ(Table(), (std::vector<ZRow>{{1000, 2, 0}, {3000, 6, 0}}));
  // Reopened, the rows come in depth order.
  Run([&](CDialogDriver& d) {
    labels = {LabelOf(d, 0), LabelOf(d, 1)};
    // Opening the dialog selects no row, even when the table has some.
    EXPECT_EQ(ListOf(d)->GetCurSel(), -1);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(labels, (std::vector<CString>{"10.00", "30.00"}));
}

TEST_F(MillZShowSettingTest, TextsOfOneDepthAreRefusedAsOverlapped) {
  SetTable({{500, 1, RGB(1, 2, 3)}});
  bool bStayedOpen = false;
  Run([&](CDialogDriver& d) {
    d.Press(IDC_Z_SETTING_NEW);
    // 5.001 differs from the existing 5.00 as text, but both come to 500 board units, and the
    // refusal goes by that depth.
    d.Type(IDC_Z_SETTING_VALUE, "5.001");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDOK);
    // Must be read before Cancel is pressed, because that ends the dialog in any case.
    bStayedOpen = !d.Ended();
    d.Press(IDCANCEL);
  });
  EXPECT_TRUE(bStayedOpen);
  EXPECT_EQ(boardcheck_test::Messages(), (std::vector<CString>{"Be overlapped!"}));
  EXPECT_EQ(Table(), (std::vector<ZRow>{{500, 1, RGB(1, 2, 3)}}));
}

TEST_F(MillZShowSettingTest, DeleteSelectsTheNextRowAndNothingAfterTheLast) {
  SetTable({{100, 0, 0}, {200, 1, 0}, {300, 2, 0}});
  // -2 is neither a row index nor the -1 of an empty selection, so a value the script failed to
  // set cannot pass for a result.
  int nAfterFirst = -2;
  int nAfterLast = -2;
  Run([&](CDialogDriver& d) {
    d.Press(IDC_Z_SETTING_DELETE);  // nothing selected: nothing happens
    EXPECT_EQ(ListOf(d)->GetCount(), 3);
    ListOf(d)->SetCurSel(1);
    // Removing row 1 of three moves the row of depth 300 up to index 1, and the selection stays on
    // that index.
    d.Press(IDC_Z_SETTING_DELETE);
    nAfterFirst = ListOf(d)->GetCurSel();
    // This removes the row of depth 300, now the last one. No row follows it, so the selection is
    // cleared instead of falling back to row 0.
    d.Press(IDC_Z_SETTING_DELETE);
    nAfterLast = ListOf(d)->GetCurSel();
    d.Press(IDOK);
  });
  EXPECT_EQ(nAfterFirst, 1);
  EXPECT_EQ(nAfterLast, -1);
  EXPECT_EQ(Table(), (std::vector<ZRow>{{100, 0, 0}}));
}

TEST_F(MillZShowSettingTest, CancelTouchesNothingAndAnEmptyListStoresAnEmptyTable) {
  SetTable({{100, 3, RGB(9, 9, 9)}});
  Run([](CDialogDriver& d) {
    // The new row exists in the dialog's list alone until OK, so Cancel drops it and leaves the
    // stored row with its fill and colour.
    d.Press(IDC_Z_SETTING_NEW);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Table(), (std::vector<ZRow>{{100, 3, RGB(9, 9, 9)}}));
  Run([&](CDialogDriver& d) {
    // Delete does nothing without a selection, and the dialog opens with none, so the row is
    // selected first.
    ListOf(d)->SetCurSel(0);
    d.Press(IDC_Z_SETTING_DELETE);
    d.Press(IDOK);
  });
  EXPECT_TRUE(Table().empty());
}

TEST_F(MillZShowSettingTest, MillShowByZOpensItFromDefaultSetting) {
  CQvRef<IMillLayer> pLayer(GetICreateGraphicObj()->CreateMillLayer());
  bool bOpened = false;
  Prompts().ExpectDialog(IDD_MILL_SHOW_BY_Z, DriveDialog([&](CDialogDriver& d) {
                           // The inner dialog is expected from within the outer script, just
                           // before the button that opens it is pressed.
                           Prompts().ExpectDialog(IDD_MILL_Z_SHOW_SETTING, DriveDialog([&](CDialogDriver& z) {
                                                    bOpened = true;
                                                    z.Press(IDC_Z_SETTING_NEW);
                                                    z.Press(IDOK);
                                                  }));
                           d.Press(IDC_MILL_DEFAULT_SETTING);
                           d.Press(IDCANCEL);
                         }));
  CMillShowByZDlg dlg(pLayer.Get(), &m_unit, m_pDraw.Get());
  dlg.DoModal();
  EXPECT_TRUE(bOpened);
  // The inner OK stored its untouched new row as depth 0, fill 0 and colour 0, and cancelling the
  // outer dialog afterwards did not take it back.
  EXPECT_EQ(Table(), (std::vector<ZRow>{{0, 0, 0}}));
}

}  // namespace
