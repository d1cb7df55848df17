// The step-unit order by position: the two-level sort on grids of unit centres, and the command
// with its dialog on a panel whose deleted and outline-less units go to the end.
#include <DialogScript.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/SystemManager.h>
#include <strakel/UnitOrderByXY.h>
#include <testing/PromptScript.h>

#include <vector>

#include "res/StrakelResource.h"
#include "BoardLengths.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using sktest::kInch;

namespace {

using ITEM = CFunction_UnitOrderByXY::ITEM;

std::vector<int> SortedIndices(std::vector<ITEM> items, int nHorizontal, int nVertical, bool bRowsFirst) {
  CFunction_UnitOrderByXY::DoSortUnit(items.data(), static_cast<int>(items.size()), nHorizontal, nVertical, bRowsFirst,
                                      CFunction_UnitOrderByXY::TOLERANCE);
  std::vector<int> order;
  for (const ITEM& item : items) order.push_back(item.nIndex);
  return order;
}

TEST(UnitOrderByXY, RowsAndColumnsInEveryDirection) {
  // Two rows of three, 1 inch apart, the right-hand row 0.05 inch out of level; listed jumbled.
  // Upper row: 0 (left), 1, 2; lower row: 3 (left), 4, 5.
  const int nOff = kInch / 20;
  const std::vector<ITEM> grid = {{2 * kInch, kInch + nOff, 2}, {0, 0, 3},     {kInch, kInch, 1},
                                  {2 * kInch, nOff, 5},         {0, kInch, 0}, {kInch, 0, 4}};
  const struct {
    int nHorizontal, nVertical;
    bool bRowsFirst;
    std::vector<int> order;
  } cases[] = {
      {0, 0, true, {0, 1, 2, 3, 4, 5}},   // defaults: upper row first, left to right
      {0, 0, false, {0, 3, 1, 4, 2, 5}},  // columns, each top to bottom
      {1, 1, true, {5, 4, 3, 2, 1, 0}},   // lowest row first, right to left
      {1, 0, false, {2, 5, 1, 4, 0, 3}},  // columns from the right, each top to bottom
  };
  for (const auto& c : cases)
    EXPECT_EQ(SortedIndices(grid, c.nHorizontal, c.nVertical, c.bRowsFirst), c.order)
        << c.nHorizontal << c.nVertical << c.bRowsFirst;
}

TEST(UnitOrderByXY, ARowIsMeasuredFromItsFirstUnit) {
  // Centres stepping up 0.06 inch: the second is within 0.1 inch of the first, the third is not,
  // although it is within 0.1 inch of the second.
  const int nStep = kInch * 6 / 100;
  const std::vector<ITEM> items = {{3 * kInch, 0, 0}, {kInch, nStep, 1}, {2 * kInch, 2 * nStep, 2}};
  EXPECT_EQ(SortedIndices(items, 0, 1, true), (std::vector<int>{1, 0, 2}));
}

class UnitOrderCommandTest : public ::testing::Test {
protected:
  UnitOrderCommandTest() { m_manager.SetGraphicWnd(&m_view); }
  ~UnitOrderCommandTest() override { m_manager.SetGraphicWnd(nullptr); }

  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  /// A unit with a square outline centred on x, y (none when bOutline is false).
  IUnit* AddUnit(int nId, LONG x, LONG y, bool bOutline = true) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    CQvRef<ISurface> pOutline;
    if (bOutline) {
      const POINT square[] = {{x - 1000, y - 1000}, {x + 1000, y - 1000}, {x + 1000, y + 1000}, {x - 1000, y + 1000}};
      pOutline.Reset(GetICreateGraphicObj()->CreateSurface());
      pOutline->SetOutline(square, 4, 0);
    }
    pUnit->InitUnit(pOutline.Get(), nId);
    List()->AddUnit(pUnit);
    return pUnit;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (int i = 0; i < List()->GetUnitCount(TRUE); ++i) ids.push_back(List()->GetUnit(i)->GetId());
    return ids;
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd m_view;
};

TEST_F(UnitOrderCommandTest, TheDialogsChoiceSortsAndOthersFollowInTheirOrder) {
  AddUnit(1, 2 * kInch, 0);
  AddUnit(2, 0, 0, false);
  AddUnit(3, 0, 0)->SetDeleted(TRUE);
  AddUnit(4, kInch, 0);
  AddUnit(5, 0, 0);
  CQvRef<CFunction_UnitOrderByXY> pModule(new CFunction_UnitOrderByXY);
  Prompts().ExpectDialog(IDD_UNIT_ORDER, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Item(IDC_ORDER_LEFT_RIGHT)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_ORDER_ROWS_FIRST)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           d.Press(IDC_ORDER_RIGHT_LEFT);
                           d.Press(IDOK);
                         }));
  pModule->OnCommand(&m_manager);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 4, 5, 2, 3}));
  EXPECT_EQ(pModule->m_nHorizontal, CFunction_UnitOrderByXY::RIGHT_TO_LEFT);
  EXPECT_TRUE(m_view.m_bModified);
  // Cancel keeps the order and the settings.
  m_view.m_bModified = FALSE;
  Prompts().ExpectDialog(IDD_UNIT_ORDER, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Item(IDC_ORDER_RIGHT_LEFT)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           d.Press(IDC_ORDER_LEFT_RIGHT);
                           d.Press(IDCANCEL);
                         }));
  pModule->OnCommand(&m_manager);
  EXPECT_EQ(pModule->m_nHorizontal, CFunction_UnitOrderByXY::RIGHT_TO_LEFT);
  EXPECT_FALSE(m_view.m_bModified);
}

TEST_F(UnitOrderCommandTest, TooFewUnitsLeaveTheListAsItIs) {
  const struct {
    int nUnits;
    bool bDeleteFirst;
    bool bModified;
  } cases[] = {{1, false, false}, {2, true, true}};
  for (const auto& c : cases) {
    List()->RemoveAllUnits();
    m_view.m_bModified = FALSE;
    for (int i = 0; i < c.nUnits; ++i) AddUnit(i + 1, (c.nUnits - i) * kInch, 0);
    if (c.bDeleteFirst) List()->GetUnit(0)->SetDeleted(TRUE);
    CQvRef<CFunction_UnitOrderByXY> pModule(new CFunction_UnitOrderByXY);
    Prompts().ExpectDialog(IDD_UNIT_ORDER, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
    pModule->OnCommand(&m_manager);
    EXPECT_EQ(Ids()[0], 1) << c.nUnits;
    EXPECT_EQ(static_cast<bool>(m_view.m_bModified), c.bModified) << c.nUnits;
  }
}

}  // namespace
