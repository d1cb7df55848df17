// The automatic line-to-pad command: the default layer choice of its dialog, the down size in
// the display unit and in the registry, the refused down sizes, the result message and the undo
// record.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/Function_AutoConvertLinePad.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <gtest/gtest.h>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the automatic line-to-pad command on small boards built in memory, with scripted answers
// standing in for the user. A script has to be queued before OnThreadCommand, because the dialog
// opens inside that call and the queued function then reads and fills its controls. The host works
// in mil, so 100 board units read as 1.00 in the dialog. The tests compare what the dialog showed
// with what the command left behind: pads, undo records, messages and the stored down size.
class CMilHost : public nettest::CNetTestHost {
public:
  IUnitInfo* GetUnitInfo() override { return &unit; }
  CUnitInfo unit{nullptr};
};

// Gives an empty string when nothing is selected, so an expected "" in the cases below means that
// no layer was chosen, not that a layer has no name.
CString ComboText(CDialogDriver& d, int nId) {
  auto* pCombo = static_cast<CComboBox*>(d.Item(nId));
  CString s;
  if (pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), s);
  return s;
}

class AutoConvertLinePadTest : public ::testing::Test {
protected:
  AutoConvertLinePadTest() { m_host.unit.SetUnit(UNIT_MIL); }

  CMilHost m_host;
  // Has to be declared after m_host, since its initializer uses the host's graphic data.
  nettest::CNetBoard m_board{m_host.m_pData};
};

TEST_F(AutoConvertLinePadTest, DefaultLayerChoice) {
  struct Case {
    std::vector<std::pair<int, const char*>> layers;
    const char* pszMask;
    const char* pszLinePad;
  };
  // A bottom mask is not offered for a board with only a top layer, so the first case leaves the
  // mask empty. Of two top layers the later one is taken. The last case lists the mask before its
  // copper layer to show that their order does not matter.
  const Case cases[] = {
      {{{LAYER_TYPE_TOP, "Top"}, {LAYER_TYPE_SOLDERMASK_BOTTOM, "Bottom mask"}}, "", "Top"},
      {{{LAYER_TYPE_TOP, "Top 1"}, {LAYER_TYPE_TOP, "Top 2"}}, "", "Top 2"},
      {{{LAYER_TYPE_BOTTOM, "Bottom"}, {LAYER_TYPE_SOLDERMASK_BOTTOM, "Bottom mask"}}, "Bottom mask", "Bottom"},
      {{{LAYER_TYPE_SOLDERMASK_TOP, "Top mask"}, {LAYER_TYPE_TOP, "Top"}}, "Top mask", "Top"},
  };
  for (const Case& c : cases) {
    // A new host and board for each case, so that layers of an earlier case cannot influence the
    // choice.
    CMilHost host;
    nettest::CNetBoard board(host.m_pData);
    for (const auto& [nType, pszName] : c.layers) board.AddGraphic(nType, pszName);
    CString sMask, sLinePad;
    // The texts are copied out while the dialog is open, and cancelling ends the command without a
    // conversion.
    Prompts().ExpectDialog(IDD_AUTO_CONVERT_LINE_PAD, DriveDialog([&](CDialogDriver& d) {
                             sMask = ComboText(d, IDC_AUTO_MASK_LAYER);
                             sLinePad = ComboText(d, IDC_AUTO_LINE_PAD_LAYER);
                             d.Press(IDCANCEL);
                           }));
    CFunction_AutoConvertLinePad command;
    command.OnThreadCommand(&host);
    EXPECT_EQ(sMask, c.pszMask) << c.pszLinePad;
    EXPECT_EQ(sLinePad, c.pszLinePad) << c.pszMask;
  }
}

TEST_F(AutoConvertLinePadTest, ConvertsReportsAndKeepsTheDownSize) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pMask = m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  // This pad takes index 0 on the top layer and lies far from the line, so the converted pad is
  // found at index 1.
  pTop->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(POINT{90000, 90000},
                                                      pTop->GetDCodeManager()->AddCircle(1000, -1, 0));
  // A 2000 square drawn over a 4000 long line covers 6000 by 2000. With the down size of 500 taken
  // off once, not once per side, the new pad is 5500 wide, as checked below.
  pMask->GetLogicLayer(0)->AddLine()->Set(POINT{0, 0}, POINT{4000, 0},
                                          pMask->GetDCodeManager()->AddRect(2000, 2000, 0, -1, 0));
  CString sShown;
  bool bOpenWhenNegative = false;
  Prompts().ExpectDialog(IDD_AUTO_CONVERT_LINE_PAD, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_AUTO_DEFLATE);
                           // The negative size must leave the dialog open, so that the second
                           // entry can still be typed into the same dialog.
                           d.Type(IDC_AUTO_DEFLATE, "-1");
                           d.Press(IDOK);
                           bOpenWhenNegative = !d.Ended();
                           d.Type(IDC_AUTO_DEFLATE, "5");
                           d.Press(IDOK);
                         }));
  // One answer for the refusal of -1 and one for the result message.
  Prompts().ExpectMessage(IDOK);
  Prompts().ExpectMessage(IDOK);
  {
    CFunction_AutoConvertLinePad command;
    EXPECT_EQ(command.m_nDeflate, 500);
    command.OnThreadCommand(&m_host);
    EXPECT_EQ(command.m_nDeflate, 500);
    // Changed after the run, so the value has to be stored when the command is destroyed at the
    // end of this block. The next command object then starts with 700 instead of 500.
    command.m_nDeflate = 700;
  }
  EXPECT_EQ(sShown, "5.00");
  EXPECT_TRUE(bOpenWhenNegative);
  const auto shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back().sText,
            "Converted PAD:1, Can not convert because of overlapped:0, Can not convert because of short:0.");
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  EXPECT_TRUE(m_host.view.m_bModified);
  LONG w = 0;
  IPad* pNew = pTop->GetLogicLayer(0)->GetPad(1);
  pTop->GetDCodeManager()->GetDCodeInfo(pNew->GetDCode(), &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 5500);
  CFunction_AutoConvertLinePad reloaded;
  EXPECT_EQ(reloaded.m_nDeflate, 700);
}

TEST_F(AutoConvertLinePadTest, FailureIsReported) {
  // Both layers exist but are empty, so the dialog can be accepted while there is no line to
  // convert. No undo record may be left by such a run.
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  Prompts().ExpectDialog(IDD_AUTO_CONVERT_LINE_PAD, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  Prompts().ExpectMessage(IDOK);
  CFunction_AutoConvertLinePad command;
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to do!");
  EXPECT_TRUE(m_host.undo.records.empty());
}

}  // namespace
