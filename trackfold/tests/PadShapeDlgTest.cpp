// The "Line-pad Convert" dialog driven as a person would: the fitted values, the angle re-fit,
// the macro option, the checks on OK, the remembered remove options, clicks in the preview, the
// preview's candidate and the placement beside the selection.
#include "LayerFixture.h"
#include "MilUnit.h"
#include "dialog/PadShapeDlg.h"
#include "res/TrackfoldResource.h"

#include <DialogScript.h>
#include <IUndo.h>
#include <MouseScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <trackfold/ITrackfold.h>
#include <ui/SystemMetrics.h>

#include <gtest/gtest.h>

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Adds 1 for each prompt that is a message box and 0 for the others. The list may already hold
// earlier prompts, so a test takes the count before and after and compares the difference.
size_t CountMessages() {
  size_t n = 0;
  for (const auto& shown : Prompts().GetShown()) n += shown.kind == vx::PromptKind::Message;
  return n;
}

class PadShapeDlgTest : public ::testing::Test {
protected:
  // The dialog is bound to m_selection, not to the caller's array: what it removes is missing from
  // m_selection, while the caller's array stays as it was. Only the pointers are copied; the
  // features stay in m_layer. Call this before Run, which uses m_pDlg.
  CPadShapeDlg* MakeDialog(const CPtrArray& selection) {
    m_selection.Copy(selection);
    m_pDlg = std::make_unique<CPadShapeDlg>(GetICreateGraphicObj());
    m_pDlg->Bind(&m_unit, &m_selection, m_layer.DCodes());
    return m_pDlg.get();
  }
  // The script must be queued before DoModal, which does not return until the dialog closes. The
  // actions therefore have to end by pressing a button that closes it.
  INT_PTR Run(std::function<void(CDialogDriver&)> actions) {
    Prompts().ExpectDialog(IDD_PAD_SHAPE, DriveDialog(std::move(actions)));
    return m_pDlg->DoModal();
  }

  // The order matters: members are destroyed from the last to the first, so the dialog goes before
  // the selection, layer and unit it is bound to, and the resources go last.
  CResourceScope m_scope{TrackfoldResources()};
  CMilUnit m_unit;
  CTestLayer m_layer;
  CPtrArray m_selection;
  std::unique_ptr<CPadShapeDlg> m_pDlg;
};

TEST_F(PadShapeDlgTest, OpensWithTheFitAndTurningSwapsTheSides) {
  CPtrArray selection;
  selection.Add(m_layer.Line({0, 0}, {4000, 0}, m_layer.Round(1000)));
  MakeDialog(selection);
  CString sShape, sWidth, sHeight, sAngle, sTurnedWidth, sTurnedHeight;
  Run([&](CDialogDriver& d) {
    // The texts are read inside the script, while the dialog's controls still exist.
    sShape = d.Text(IDC_PAD_SHAPE);
    sWidth = d.Text(IDC_PAD_WIDTH);
    sHeight = d.Text(IDC_PAD_HEIGHT);
    sAngle = d.Text(IDC_PAD_ANGLE);
    d.Type(IDC_PAD_ANGLE, "90");
    sTurnedWidth = d.Text(IDC_PAD_WIDTH);
    sTurnedHeight = d.Text(IDC_PAD_HEIGHT);
    d.Press(IDOK);
  });
  EXPECT_EQ(sShape, "Oblong");
  EXPECT_EQ(sWidth, "50.00");
  EXPECT_EQ(sHeight, "10.00");
  EXPECT_EQ(sAngle, "0");
  EXPECT_EQ(sTurnedWidth, "10.00");
  EXPECT_EQ(sTurnedHeight, "50.00");
  EXPECT_EQ(m_pDlg->m_nAngle, 90);
  EXPECT_EQ(m_pDlg->m_ptCentre.x, 2000);
}

TEST_F(PadShapeDlgTest, MacroDisablesTheShapeAndOkNeedsASize) {
  CPtrArray selection;
  m_layer.SquareOutline(0, 0, 3000, m_layer.Round(100), &selection);
  MakeDialog(selection);
  const size_t nMessages = CountMessages();
  bool bEnabled = true;
  bool bOpenWithoutWidth = false;
  bool bOpenOutOfRange = false;
  // The dialog is queued here without Run, because Run would call DoModal before the answer to the
  // message box is queued.
  Prompts().ExpectDialog(IDD_PAD_SHAPE, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_CONVERT_TO_MACRO);
                           // bEnabled starts as true, so the test also fails if the script never
                           // runs. From false, a single control that is still enabled turns it
                           // true again.
                           bEnabled = false;
                           for (int nId : {IDC_PAD_WIDTH, IDC_PAD_HEIGHT, IDC_PAD_SHAPE, IDC_PAD_ANGLE}) {
                             bEnabled = bEnabled || d.Item(nId)->IsWindowEnabled();
                           }
                           d.Check(IDC_CONVERT_TO_MACRO, BST_UNCHECKED);
                           // OK is pressed three times: widths of 0 and 30000000 must leave the
                           // dialog open, and 20 closes it. The two refusals together show just
                           // one message.
                           d.Type(IDC_PAD_WIDTH, "0");
                           d.Press(IDOK);
                           bOpenWithoutWidth = !d.Ended();
                           d.Type(IDC_PAD_WIDTH, "30000000");
                           d.Press(IDOK);
                           bOpenOutOfRange = !d.Ended();
                           d.Type(IDC_PAD_WIDTH, "20");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(m_pDlg->DoModal(), IDOK);
  EXPECT_FALSE(bEnabled);
  EXPECT_TRUE(bOpenWithoutWidth);
  EXPECT_TRUE(bOpenOutOfRange);
  EXPECT_EQ(CountMessages() - nMessages, 1u);
  EXPECT_DOUBLE_EQ(m_pDlg->m_dWidth, 20.0);
}

// Round takes the smaller side of 5000 x 1000, so the candidate, number 10 in the preview's
// scratch table, is 1000 wide. With a height of 0 no candidate can be made, and the previous one
// must be gone instead of staying on view.
TEST_F(PadShapeDlgTest, RoundPreviewShowsTheApertureAsMade) {
  CPtrArray selection;
  selection.Add(m_layer.Line({0, 0}, {4000, 0}, m_layer.Round(1000)));
  MakeDialog(selection);
  LONG nDiameter = 0;
  BOOL bStale = TRUE;
  Run([&](CDialogDriver& d) {
    d.Choose(IDC_PAD_SHAPE, "Round");
    auto* pPreview = dynamic_cast<CPadShapePreview*>(d.Item(IDC_PAD_PREVIEW));
    pPreview->Scratch()->GetDCodeInfo(10, &nDiameter, nullptr, nullptr, nullptr, nullptr, nullptr);
    d.Type(IDC_PAD_HEIGHT, "0");
    bStale = pPreview->Scratch()->IsDCodeDefined(10);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(nDiameter, 1000);
  EXPECT_FALSE(bStale);
}

// The click must take the pad out of the bound selection, clear its selected flag and fit again,
// leaving the one pad of 1000 units, 10.00 mil.
TEST_F(PadShapeDlgTest, ClickInThePreviewRemovesTheNearestFeatureAndRefits) {
  CPtrArray selection;
  const int nPad = m_layer.Round(1000);
  IPad* pLeft = m_layer.Pad({0, 0}, nPad);
  selection.Add(pLeft);
  selection.Add(m_layer.Pad({20000, 0}, nPad));
  pLeft->SetSelected(TRUE);
  MakeDialog(selection);
  CString sWidth;
  Run([&](CDialogDriver& d) {
    // The two pads span -500 to 20500, which is 21000 wide. A tenth, 2100, on each side makes a
    // view of 25200 starting at -2600, so the left pad's centre at x = 0 lies at 2600 / 25200 = 26
    // / 252 of the width.
    CWnd* pPreview = d.Item(IDC_PAD_PREVIEW);
    CRect client;
    pPreview->GetClientRect(&client);
    // The view is the union grown by a tenth on each side: the left pad sits near 1/12 of the
    // width.
    vx::test::CMouseScript(pPreview).MoveTo(CPoint(client.Width() * 26 / 252, client.Height() / 2)).LeftClick();
    sWidth = d.Text(IDC_PAD_WIDTH);
    d.Press(IDCANCEL);
  });
  ASSERT_EQ(m_selection.GetSize(), 1);
  EXPECT_NE(m_selection[0], pLeft);
  EXPECT_FALSE(pLeft->IsSelected());
  EXPECT_EQ(sWidth, "10.00");
}

// Only 20 pixels remain right of the first position, too few for the dialog. It must instead end
// at the third value, right - 60, and keep the requested top.
TEST_F(PadShapeDlgTest, OpensLeftOfTheSelectionNearTheRightEdge) {
  CPtrArray selection;
  selection.Add(m_layer.Line({0, 0}, {4000, 0}, m_layer.Round(1000)));
  MakeDialog(selection);
  RECT rcWork;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0));
  m_pDlg->RequestPosition(rcWork.right - 20, rcWork.top + 40, rcWork.right - 60);
  CRect rc;
  Run([&](CDialogDriver& d) {
    d.Dialog()->GetWindowRect(&rc);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(rc.right, rcWork.right - 60);
  EXPECT_EQ(rc.top, rcWork.top + 40);
}

// The first round finds the option checked, clears it and cancels; the second must find it
// cleared. Cancelling still returns 0 and gives no undo. The -1 start values differ from both
// states, so a script that did not run is noticed.
TEST_F(PadShapeDlgTest, RemoveOptionsAreKeptAfterCancel) {
  ITrackfold* pService = CreateITrackfold();
  CPtrArray selection;
  m_layer.SquareOutline(0, 0, 3000, m_layer.Round(100), &selection);
  int nShown[2] = {-1, -1};
  for (int& nState : nShown) {
    Prompts().ExpectDialog(IDD_PAD_SHAPE, DriveDialog([&](CDialogDriver& d) {
                             nState = static_cast<int>(d.Dialog()->IsDlgButtonChecked(IDC_REMOVE_DISCONTINUOUS));
                             d.Check(IDC_REMOVE_DISCONTINUOUS, BST_UNCHECKED);
                             d.Press(IDCANCEL);
                           }));
    IUndo* pUndo = nullptr;
    EXPECT_EQ(pService->ShowSettingDlg(GetICreateGraphicObj(), m_layer.Layer(), &selection, &m_unit, &pUndo, 200,
                                       nullptr, nullptr),
              0);
    EXPECT_EQ(pUndo, nullptr);
  }
  EXPECT_EQ(nShown[0], BST_CHECKED);
  EXPECT_EQ(nShown[1], BST_UNCHECKED);
  pService->Release();
}

// OK without any edit takes the fitted values: an oblong of 5000 x 1000 replaces the line. The
// line stays in the logic layer, flagged as deleted, so GetLine(0) still finds it.
TEST_F(PadShapeDlgTest, OkConvertsTheSelectionIntoTheChosenPad) {
  ITrackfold* pService = CreateITrackfold();
  CPtrArray selection;
  selection.Add(m_layer.Line({0, 0}, {4000, 0}, m_layer.Round(1000)));
  Prompts().ExpectDialog(IDD_PAD_SHAPE, DriveDialog([&](CDialogDriver& d) { d.Press(IDOK); }));
  IUndo* pUndo = nullptr;
  EXPECT_EQ(pService->ShowSettingDlg(GetICreateGraphicObj(), m_layer.Layer(), &selection, &m_unit, &pUndo, 200, nullptr,
                                     nullptr),
            1);
  ASSERT_NE(pUndo, nullptr);
  const std::vector<IPad*> pads = m_layer.LivePads();
  ASSERT_EQ(pads.size(), 1U);
  LONG w = 0;
  LONG h = 0;
  int nShape = -1;
  m_layer.DCodes()->GetDCodeInfo(pads[0]->GetDCode(), &w, &h, &nShape, nullptr, nullptr, nullptr);
  EXPECT_EQ(nShape, DCODE_OBLONG);
  EXPECT_EQ(w, 5000);
  EXPECT_EQ(h, 1000);
  EXPECT_TRUE(m_layer.Logic()->GetLine(0)->IsDeleted());
  pUndo->Release();
  pService->Release();
}

}  // namespace
