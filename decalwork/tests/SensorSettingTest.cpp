// Tests of "SensorSetting": the sensors in their stored order with their nails, "Sort" by the
// smallest nail, "Up" and "Down" at the ends, OK giving the orders 1, 2, ... and marking the job,
// Cancel changing nothing, and the probes' item data left alone.
#include <DialogScript.h>
#include <decalwork/ComponentCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <functional>
#include <string>
#include <vector>

#include "SensorBoard.h"
#include "res/ScanResource.h"
#include "sensor/SensorSettingDlg.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

/// The data rows as "sensor:nails".
std::vector<std::string> Rows(CSensorSettingDlg& dlg) {
  std::vector<std::string> rows;
  for (int r = 1; r < dlg.m_grid.GetRowCount(); ++r)
    rows.push_back(std::string(dlg.m_grid.GetItemText(r, 1).GetString()) + ":" +
                   dlg.m_grid.GetItemText(r, 2).GetString());
  return rows;
}

using Strings = std::vector<std::string>;

// U1 reached by nails 12 and 3, U2 by 7 and 8, U3 (first in the stored order, on the bottom) by
// none: its only nail is deleted, and a nail of a plain probe does not count.
class SensorSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pU1 = m_board.Sensor(m_board.m_pTop, "U1", -1, {12, 3});
    m_pU2 = m_board.Sensor(m_board.m_pTop, "U2", 2, {7, 8});
    m_pU3 = m_board.Sensor(m_board.m_pBottom, "U3", 1, {});
    m_board.Nail(m_board.m_pBottom, m_pU3, 1)->SetDeleted(TRUE);
    IProbe* pPlain = CSensorBoard::Ict(m_board.m_pTop)->GetProbeList()->CreateProbe(PROBE_KIND_SMD, 0, POINT{0, 9000});
    m_board.Nail(m_board.m_pTop, pPlain, 2);
    for (IProbe* p : {m_pU1, m_pU2, m_pU3}) p->SetItemData(77);
  }

  void Run(std::function<void(CDialogDriver&, CSensorSettingDlg&)> script) {
    Prompts().ExpectDialog(IDD_DECALWORK_SENSOR_SETTING,
                           DriveDialog([script](CDialogDriver& d) { script(d, *d.As<CSensorSettingDlg>()); }));
    CQvRef<IFunctionModule>(CreateFunction_SensorSetting())->OnCommand(&m_host);
  }

  std::vector<int> Orders() const { return {m_pU1->GetTag(), m_pU2->GetTag(), m_pU3->GetTag()}; }

  CSensorBoard m_board;
  CStudyHost m_host{m_board};
  IProbe* m_pU1 = nullptr;
  IProbe* m_pU2 = nullptr;
  IProbe* m_pU3 = nullptr;
};

TEST_F(SensorSettingTest, SortAndOkStoreTheOrder) {
  Run([](CDialogDriver& d, CSensorSettingDlg& dlg) {
    EXPECT_STREQ(dlg.m_grid.GetItemText(0, 0), "No.");
    EXPECT_STREQ(dlg.m_grid.GetItemText(0, 1), "Sensor");
    EXPECT_STREQ(dlg.m_grid.GetItemText(0, 2), "Nail");
    EXPECT_EQ(dlg.m_grid.GetColumnWidth(1), 100);
    EXPECT_EQ(Rows(dlg), (Strings{"U3:", "U2:7,8", "U1:3,12"}));
    d.Press(IDC_DECALWORK_SENSOR_SORT);
    EXPECT_EQ(Rows(dlg), (Strings{"U1:3,12", "U2:7,8", "U3:"}));
    d.Press(IDOK);
  });
  EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(m_host.m_view.m_bModified);
  // The nail lists never went through the probes.
  for (IProbe* p : {m_pU1, m_pU2, m_pU3}) EXPECT_EQ(p->GetItemData(), 77);
  // Shown again in the stored order.
  Run([](CDialogDriver& d, CSensorSettingDlg& dlg) {
    EXPECT_EQ(Rows(dlg), (Strings{"U1:3,12", "U2:7,8", "U3:"}));
    d.Press(IDCANCEL);
  });
}

TEST_F(SensorSettingTest, UpAndDownStopAtTheEndsAndCancelKeepsTheOrders) {
  Run([](CDialogDriver& d, CSensorSettingDlg& dlg) {
    dlg.m_grid.SetFocusCell(1, 1);
    d.Press(IDC_DECALWORK_SENSOR_UP);
    EXPECT_EQ(Rows(dlg), (Strings{"U3:", "U2:7,8", "U1:3,12"}));
    dlg.m_grid.SetFocusCell(3, 1);
    d.Press(IDC_DECALWORK_SENSOR_DOWN);
    EXPECT_EQ(Rows(dlg), (Strings{"U3:", "U2:7,8", "U1:3,12"}));
    d.Press(IDC_DECALWORK_SENSOR_UP);
    EXPECT_EQ(Rows(dlg), (Strings{"U3:", "U1:3,12", "U2:7,8"}));
    EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 2);
    d.Press(IDC_DECALWORK_SENSOR_UP);
    d.Press(IDC_DECALWORK_SENSOR_DOWN);
    d.Press(IDC_DECALWORK_SENSOR_DOWN);
    EXPECT_EQ(Rows(dlg), (Strings{"U3:", "U2:7,8", "U1:3,12"}));
    d.Press(IDC_DECALWORK_SENSOR_UP);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Orders(), (std::vector<int>{-1, 2, 1}));
  EXPECT_FALSE(m_host.m_view.m_bModified);
}

TEST(SensorSettingEmptyTest, OnlyTheHeaderAndOkStillMarksTheJob) {
  CSensorBoard board;
  CStudyHost host(board);
  Prompts().ExpectDialog(IDD_DECALWORK_SENSOR_SETTING, DriveDialog([](CDialogDriver& d) {
                           auto& dlg = *d.As<CSensorSettingDlg>();
                           EXPECT_EQ(dlg.m_grid.GetRowCount(), 1);
                           d.Press(IDC_DECALWORK_SENSOR_SORT);
                           d.Press(IDC_DECALWORK_SENSOR_DOWN);
                           EXPECT_EQ(dlg.m_grid.GetRowCount(), 1);
                           d.Press(IDOK);
                         }));
  CQvRef<IFunctionModule>(CreateFunction_SensorSetting())->OnCommand(&host);
  EXPECT_TRUE(host.m_view.m_bModified);
}

}  // namespace
