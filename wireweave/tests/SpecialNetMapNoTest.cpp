// Tests of the special-net nails: the renumbering around a fixed nail with the chain cut where
// nails stop being consecutive, a second test point and a net listed twice, undo giving back
// the whole map, the kept list read from an older job, and the dialog's paste and OK rules.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <wireweave/SpecialNetMapNo.h>

#include <string>
#include <vector>

#include "TipBoard.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"
#include "special/SpecialNetNailDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::CTipBoard;

namespace {

// Ten test points numbered 1 to 10 on nets 1 to 10, chained in that order, with a second test
// point of net 5 numbered 11 off the chain.
struct CTenNails : CTipBoard {
  CTenNails() {
    m_root->SetNetCount(12);
    for (int n = 1; n <= 11; ++n) m_root->SetNetName(n, ("N" + std::to_string(n)).c_str());
    for (int n = 1; n <= 10; ++n) {
      nails.push_back(TestPoint({n * 20000, 0}, n, n));
      if (n > 1) Line(nails[static_cast<size_t>(n - 2)], nails.back());
    }
    IMapPt* pSecond = TestPoint({0, 40000}, 11, 5);
    static_cast<IPad*>(pSecond->GetOwner())->SetExtInt(2);
    nails.push_back(pSecond);
  }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (IMapPt* pPt : nails) numbers.push_back(pPt->GetNumber());
    return numbers;
  }
  std::vector<IMapPt*> nails;
};

CArray<int, int> List(std::initializer_list<int> values) {
  CArray<int, int> list;
  for (int v : values) list.Add(v);
  return list;
}

}  // namespace

// Nail 5 (net 5) fixed at 3: the old 3 and 4 become 4 and 5, the rest keep theirs; net 5 listed
// again with nail 8 changes nothing, and its second test point is left alone. Nail 5 leaves the
// chain (its neighbours joined), and the link from 2 to the new 4 is cut.
TEST(SpecialNetMapNoTest, FixedNailRenumbersAroundItAndCutsNonConsecutiveLinks) {
  CTenNails board;
  CFunction_SpecialNetMapNo::AssignSpecialNets(&board, List({5, 5}), List({3, 8}), TIDY_STEP_TEXT_PARA());
  EXPECT_EQ(board.Numbers(), (std::vector<int>{1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11}));
  const std::vector<std::pair<LONG, LONG>> expected = {{20000, 40000},   {60000, 80000},   {120000, 140000},
                                                       {140000, 160000}, {160000, 180000}, {180000, 200000},
                                                       {80000, 120000}};
  EXPECT_EQ(board.LiveLines(), expected);
  EXPECT_TRUE(board.m_wnd.m_bModified);
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
}

// Numbers, tips and live lines of the whole map.
static std::string Snapshot(CTenNails& board) {
  std::string s;
  for (IMapPt* pPt : board.nails) {
    const RECT rc = wwtest::TipOf(pPt);
    s += std::to_string(pPt->GetNumber()) + ":" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
         std::to_string(rc.right) + " ";
  }
  for (const auto& [a, b] : board.LiveLines()) s += std::to_string(a) + "-" + std::to_string(b) + " ";
  return s;
}

TEST(SpecialNetMapNoTest, UndoGivesBackTheWholeMapAndRedoTheRun) {
  CTenNails board;
  const RECT rcTip = {0, 5000, 9000, 9000};
  board.nails[6]->SetTipRect(&rcTip);
  const std::string before = Snapshot(board);
  CFunction_SpecialNetMapNo::AssignSpecialNets(&board, List({5, 9}), List({0, 1}), TIDY_STEP_TEXT_PARA());
  const std::string after = Snapshot(board);
  ASSERT_NE(before, after);
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_EQ(Snapshot(board), before);
  board.m_undo.m_records[0]->Redo(&board);
  EXPECT_EQ(Snapshot(board), after);
}

// A listed net without test points reserves nothing.
TEST(SpecialNetMapNoTest, NetWithoutTestPointReservesNoNumber) {
  CTenNails board;
  CFunction_SpecialNetMapNo::AssignSpecialNets(&board, List({11}), List({2}), TIDY_STEP_TEXT_PARA());
  EXPECT_EQ(board.Numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// An older job's arrays of different lengths, a net beyond the net count and a nail beyond the
// range are left out and counted; without arrays the kept rules' nets come with nail 0.
TEST(SpecialNetMapNoTest, KeptListDropsWhatDoesNotFitAndDefaultsToTheRulesNets) {
  CTenNails board;
  board.m_root->SetIntArrays(List({1, 40, 3, 4}), List({7, 8, 100001}));
  CArray<int, int> nets;
  CArray<int, int> nails;
  int nDropped = 0;
  CFunction_SpecialNetMapNo::ReadList(board.m_root.Get(), GetICreateGraphicObj(), nets, nails, nDropped);
  ASSERT_EQ(nets.GetSize(), 1);
  EXPECT_EQ(nets[0], 1);
  EXPECT_EQ(nails[0], 7);
  EXPECT_EQ(nDropped, 3);
  board.m_root->SetIntArrays(CArray<int, int>(), CArray<int, int>());
  CFunction_SpecialNetMapNo::ReadList(board.m_root.Get(), GetICreateGraphicObj(), nets, nails, nDropped);
  EXPECT_EQ(nets.GetSize(), 0);
}

TEST(SpecialNetMapNoTest, PastedTextSplitsAtBlanksCommasTabsAndLineBreaks) {
  const std::vector<CString> names = SplitPastedNames(" GND,VCC\tN3\r\nN4 ,, ");
  ASSERT_EQ(names.size(), 4u);
  EXPECT_STREQ(names[0], "GND");
  EXPECT_STREQ(names[3], "N4");
}

// Pasted names go before the empty last row, unknown ones are named; OK refuses a nail beyond
// the range and two nets on one nail, and takes a net listed twice.
TEST(SpecialNetMapNoTest, DialogPastesKnownNetsAndRefusesBadRowsAndSharedNails) {
  CTenNails board;
  CResourceScope scope(WireweaveResources());
  CSpecialNetNailDlg dlg(board.m_root.Get(), nullptr);
  dlg.m_nets.Add(1);
  dlg.m_nails.Add(0);
  Prompts()
      .ExpectDialog(IDD_SPECIAL_NET_NAIL, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_EQ(dlg.m_grid.GetRowCount(), 3);
                      EXPECT_STREQ(dlg.m_grid.GetItemText(1, 0), "N1");
                      EXPECT_EQ(dlg.PasteNames(SplitPastedNames("N2 XX N1")).size(), 1u);
                      EXPECT_EQ(dlg.m_grid.GetRowCount(), 5);
                      EXPECT_STREQ(dlg.m_grid.GetItemText(4, 0), "");
                      dlg.m_grid.SetItemText(2, 1, "100001");
                      dlg.m_grid.SetItemText(3, 1, "5");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      dlg.m_grid.SetItemText(2, 1, "0");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      dlg.m_grid.SetItemText(2, 1, "4");
                      d.Press(IDOK);
                    }))
      .ExpectMessage([](const vx::MessagePrompt& p) {
        EXPECT_STREQ(p.sText, "Special net nails is incorrectly set!");
        return IDOK;
      })
      .ExpectMessage([](const vx::MessagePrompt& p) {
        EXPECT_STREQ(p.sText, "Nail 0 is set for two nets (N1 and N2); a fixture nail serves one net.");
        return IDOK;
      });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(dlg.m_nets.GetSize(), 3);
  EXPECT_EQ(dlg.m_nets[1], 2);
  EXPECT_EQ(dlg.m_nails[1], 4);
}
