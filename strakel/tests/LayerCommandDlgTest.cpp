// The layer command dialogs driven as a person would: what they offer, what OK refuses without a
// message, and what they hand back.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include <string>
#include <vector>

#include "dialog/BrowseNetDlg.h"
#include "dialog/DrlDefaultColorDlg.h"
#include "dialog/LogicLayerEditDlg.h"
#include "dialog/RemoveLayersDlg.h"
#include "dialog/VisibleEditableDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Opens the layer, net and drill-colour dialogs without a user and checks what they show, when OK
// leaves them open and what their members or the board objects hold afterwards. A test fills the
// fixture's layer list or draw object, points the dialog at it and queues a script with
// Prompts().ExpectDialog; DoModal then runs that script against the live controls. What is seen
// while the dialog is open leaves the script in captured locals, to be checked once DoModal has
// returned. The fixtures release the layer list or draw object in their destructors.
template <class T>
T* Control(CDialogDriver& d, int nId) {
  // The cast gives null both for an id that is not in the dialog and for a control of another
  // class. EXPECT is used because ASSERT needs a function that returns void.
  auto* p = dynamic_cast<T*>(d.Item(nId));
  EXPECT_NE(p, nullptr) << nId;
  return p;
}

std::vector<std::string> Texts(CListBox* pList) {
  // The texts are copied into std::string so that a whole list can be compared in order with one
  // EXPECT_EQ.
  std::vector<std::string> texts;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString s;
    pList->GetText(i, s);
    texts.emplace_back(s.GetString());
  }
  return texts;
}

class LayerCommandDlgTest : public ::testing::Test {
protected:
  LayerCommandDlgTest() : m_pList(GetICreateGraphicObj()->CreateLayerList()) {}
  ~LayerCommandDlgTest() override { m_pList->Release(); }

  // A graphic layer with that many logic layers.
  void AddGraphic(const char* pszName, int nLogic) {
    // The position in the list is the number of earlier Add calls; the tests rely on it when they
    // expect layer indices. The pointer is not released here, the fixture releases only the list.
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    pLayer->SetName(pszName);
    for (int i = 0; i < nLogic; ++i) pLayer->AddLogicLayer();
    m_pList->AddLayer(pLayer);
  }
  void AddDrill(const char* pszName) {
    IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    pLayer->SetName(pszName);
    m_pList->AddLayer(pLayer);
  }

  ILayerList* m_pList;
};

TEST_F(LayerCommandDlgTest, RemoveLayersNeedsACheckAndMarksEveryLayer) {
  AddGraphic("top", 1);
  AddGraphic("bottom", 1);
  // A mark left on "bottom" beforehand shows that the dialog starts with nothing checked, whatever
  // the layers carry.
  m_pList->GetLayer(1)->SetChecked(1);
  CRemoveLayersDlg dlg;
  dlg.m_pLayerList = m_pList;
  bool bOpenWithNone = false;
  int nMarkAfterNone = -1;
  Prompts().ExpectDialog(IDD_REMOVE_LAYERS, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = Control<CCheckListBox>(d, IDC_REMOVE_LAYER_LIST);
                           EXPECT_EQ(Texts(pList), (std::vector<std::string>{"top", "bottom"}));
                           EXPECT_EQ(pList->GetCheck(1), 0) << "nothing is checked at first";
                           d.Press(IDOK);
                           bOpenWithNone = !d.Ended();
                           // Read while the dialog is still open: the refused OK has already
                           // written the empty checks over the mark set above, so it is 0 by now.
                           nMarkAfterNone = m_pList->GetLayer(1)->IsChecked();
                           // All on and then entry 0 off leaves only "bottom" checked, so the
                           // accepted OK must write both values: 0 for layer 0 and non-zero for
                           // layer 1.
                           d.Press(IDC_ALL_ON);
                           pList->SetCheck(0, 0);
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bOpenWithNone);
  EXPECT_EQ(nMarkAfterNone, 0);
  EXPECT_EQ(m_pList->GetLayer(0)->IsChecked(), 0);
  EXPECT_NE(m_pList->GetLayer(1)->IsChecked(), 0);
}

TEST_F(LayerCommandDlgTest, VisibleEditableAllBoxesSetTheirListAndOkReadsTheChecks) {
  CVisibleEditableDlg dlg;
  for (const char* psz : {"Pad", "Line", "Arc"}) dlg.m_arVisibleNames.Add(psz);
  for (const char* psz : {"Pad", "Text"}) dlg.m_arEditableNames.Add(psz);
  // The state arrays run parallel to the name arrays: Pad and Arc start ticked, Line does not.
  for (int n : {1, 0, 1}) dlg.m_arVisible.Add(n);
  for (int n : {0, 0}) dlg.m_arEditable.Add(n);
  Prompts().ExpectDialog(IDD_VISIBLE_EDITABLE, DriveDialog([&](CDialogDriver& d) {
                           auto* pVisible = Control<CCheckListBox>(d, IDC_VISIBLE_LIST);
                           EXPECT_EQ(pVisible->GetCheck(0), 1);
                           EXPECT_EQ(pVisible->GetCheck(1), 0);
                           d.Check(IDC_ALL_EDITABLE, BST_CHECKED);
                           // All has just set both entries to 1; taking entry 1 off gives {1, 0},
                           // while the All box itself keeps its tick.
                           Control<CCheckListBox>(d, IDC_EDITABLE_LIST)->SetCheck(1, 0);
                           d.Check(IDC_ALL_VISIBLE, BST_CHECKED);
                           // Ticking and unticking All ends with all three entries at 0, so the
                           // starting states 1, 0, 1 are overwritten and not restored.
                           d.Check(IDC_ALL_VISIBLE, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_bAllEditable, TRUE) << "unticking one entry leaves All ticked";
  EXPECT_EQ(dlg.m_arEditable[0], 1);
  EXPECT_EQ(dlg.m_arEditable[1], 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dlg.m_arVisible[i], 0);
}

TEST_F(LayerCommandDlgTest, LogicLayerEditOffersLayersByLogicCountAndKeepsEntriesWhole) {
  // The indices that come out of this order are one 0, drill 1, empty 2, two 3, other 4 and third
  // 5. The candidates are the graphic layers with exactly one logic layer; the single combo entry
  // fits "two", which has more than one.
  AddGraphic("one", 1);
  AddDrill("drill");
  AddGraphic("empty", 0);
  AddGraphic("two", 2);
  AddGraphic("other", 1);
  AddGraphic("third", 1);
  CLogicLayerEditDlg dlg;
  dlg.m_pLayerList = m_pList;
  bool bComboDisabled = false, bOpenWithoutName = false;
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([&](CDialogDriver& d) {
                           auto* pCandidates = Control<CListBox>(d, IDC_LOGIC_CANDIDATES);
                           auto* pCompose = Control<CCheckListBox>(d, IDC_LOGIC_COMPOSE_LIST);
                           auto* pCombo = Control<CComboBox>(d, IDC_LOGIC_LAYER_COMBO);
                           EXPECT_EQ(Texts(pCandidates), (std::vector<std::string>{"one", "other", "third"}));
                           ASSERT_EQ(pCombo->GetCount(), 1);
                           bComboDisabled = !pCombo->IsWindowEnabled();
                           d.Press(IDC_LOGIC_TO_COMPOSE);  // nothing selected: nothing moves
                           EXPECT_EQ(pCompose->GetCount(), 0);
                           for (int i = 0; i < 3; ++i) {
                             // Each move shortens the candidate list, so entry 0 is the next one
                             // each time and the composition gets one, other, third in that order.
                             pCandidates->SetCurSel(0);
                             d.Press(IDC_LOGIC_TO_COMPOSE);
                           }
                           EXPECT_EQ(pCandidates->GetCount(), 0);
                           pCompose->SetCheck(1, 0);  // "other" negative
                           pCompose->SetCurSel(1);
                           // The check has to travel with its text: "other" was unchecked at
                           // position 1 and comes back at position 0 with polarity 0.
                           d.Press(IDC_LOGIC_UP);
                           d.Press(IDC_LOGIC_UP);  // already first: nothing
                           EXPECT_EQ(Texts(pCompose), (std::vector<std::string>{"other", "one", "third"}));
                           pCompose->SetCurSel(2);
                           d.Press(IDC_LOGIC_DOWN);  // already last: nothing
                           // "third" is still selected at position 2, so it is the one that goes
                           // back and the composition keeps "other" and "one".
                           d.Press(IDC_LOGIC_TO_CANDIDATES);
                           EXPECT_EQ(pCompose->GetCurSel(), 1) << "the selection stays on the new last entry";
                           d.Type(IDC_LOGIC_NEW_NAME, "");
                           d.Press(IDOK);
                           bOpenWithoutName = !d.Ended();
                           d.Type(IDC_LOGIC_NEW_NAME, "composed");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bComboDisabled);
  EXPECT_TRUE(bOpenWithoutName);
  EXPECT_STREQ(dlg.m_sNewName, "composed");
  // The result holds positions in the layer list, not in the candidate list: "other" is 4 with
  // polarity 0, "one" is 0 with polarity 1, in the order of the composition.
  ASSERT_EQ(dlg.m_arLayerIndex.GetSize(), 2);
  EXPECT_EQ(dlg.m_arLayerIndex[0], 4);
  EXPECT_EQ(dlg.m_arPolarity[0], 0);
  EXPECT_EQ(dlg.m_arLayerIndex[1], 0);
  EXPECT_EQ(dlg.m_arPolarity[1], 1);
}

TEST_F(LayerCommandDlgTest, LogicLayerEditSplitsTheChosenLayer) {
  AddGraphic("one", 1);
  AddGraphic("two", 2);
  CLogicLayerEditDlg dlg;
  dlg.m_pLayerList = m_pList;
  dlg.m_nMode = CLogicLayerEditDlg::MODE_DISCOMPOSE;
  bool bListsDisabled = false;
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([&](CDialogDriver& d) {
                           bListsDisabled = !d.Item(IDC_LOGIC_CANDIDATES)->IsWindowEnabled();
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bListsDisabled);
  // The script picks nothing in the combo, so its preset entry counts. The value is the position
  // of "two" in the layer list, 1, and not its place in the combo, 0.
  EXPECT_EQ(dlg.m_nDiscomposeLayer, 1);
}

// Every text that is no net of the board is refused with a message naming why, the dialog open
// with the text as typed; the last one typed is a net and closes it. Without nets only Cancel
// closes it.
TEST_F(LayerCommandDlgTest, BrowseNetAcceptsOnlyNetsOfTheBoard) {
  // Far more digits than an integer type holds. The string is a local of the test because the case
  // table keeps only its c_str() pointer.
  const std::string sDigits(400, '7');
  struct Case {
    int nNetCount;
    std::vector<const char*> typed;  // the last one is accepted, unless the count is 0
  };
  // With 5 nets the numbers 0 to 4 are valid, so "5" is the first one past the end and "4" the
  // last one accepted. With 0 nets even "0" has to be refused.
  const Case cases[] = {{0, {"0"}}, {5, {"", "abc", "-", "x", "1e308", "-1", "5", sDigits.c_str(), "4"}}};
  for (const Case& c : cases) {
    CBrowseNetDlg dlg;
    dlg.m_nNetCount = c.nNetCount;
    int nRefused = 0;
    std::vector<CString> kept;
    // The checks below count and index the prompts shown, so those of the previous case must be
    // gone.
    Prompts().Reset();
    Prompts().ExpectDialog(IDD_BROWSE_NET, DriveDialog([&](CDialogDriver& d) {
                             for (const char* psz : c.typed) {
                               d.Type(IDC_BROWSE_NET_NO, psz);
                               d.Press(IDOK);
                               // An accepted text ends the dialog, so only refused texts reach the
                               // counter and the list of kept texts.
                               if (d.Ended()) break;
                               ++nRefused;
                               CString sShown;
                               d.Dialog()->GetDlgItemText(IDC_BROWSE_NET_NO, sShown);
                               kept.push_back(sShown);
                             }
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    // On a board without nets the refusal comes without a message, so none is queued. With 5 nets,
    // 9 texts typed give 8 refusals and 8 messages.
    const size_t nRefusals = c.nNetCount > 0 ? c.typed.size() - 1 : 0;
    for (size_t i = 0; i < nRefusals; ++i) Prompts().ExpectMessage(IDOK);
    const INT_PTR nResult = dlg.DoModal();
    EXPECT_EQ(nResult, c.nNetCount > 0 ? IDOK : IDCANCEL);
    EXPECT_EQ(nRefused, static_cast<int>(c.typed.size()) - (c.nNetCount > 0 ? 1 : 0));
    // The extra one is the dialog itself, which is recorded along with the messages.
    EXPECT_EQ(Prompts().GetShown().size(), nRefusals + 1) << "one message for each refusal";
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_STREQ(kept[i], c.typed[i]) << "kept as typed";
    if (c.nNetCount > 0) {
      // The upper bound in the text is the net count less one: 5 nets give 0 to 4.
      EXPECT_EQ(Prompts().GetShown()[6].sText, "Please enter an integer between 0 and 4.");
      EXPECT_EQ(dlg.m_nNet, 4);
    }
  }
}

// One millimetre in units of 1/100000 inch: 100000 / 25.4 = 3937.008, cut to a whole number.
constexpr int kOneMm = 3937;

class DrillColorTest : public ::testing::Test {
protected:
  DrillColorTest() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {
    // Sizes the table keeps exactly: whole multiples of 0.005 mm.
    m_unit.SetUnit(UNIT_MM);
    const DRILL_COLOR table[] = {{RGB(255, 0, 0), kOneMm}, {RGB(0, 0, 255), 2 * kOneMm}};
    m_pDraw->SetDrillColorTable(table, 2);
    m_dlg.m_pDraw = m_pDraw;
    m_dlg.m_pUnitInfo = &m_unit;
  }
  ~DrillColorTest() override { m_pDraw->Release(); }
  // Reads the table back from the draw object, which shows what OK has applied and not what the
  // grid holds. Entry i of both arrays belongs to the same drill size.
  void Table(CArray<int, int>& sizes, CArray<int, int>& colors) { m_pDraw->GetDrillColorTable(sizes, colors); }

  IDraw* m_pDraw;
  // Declared before m_dlg, which keeps a pointer to it, so that the dialog is destroyed first.
  CUnitInfo m_unit{nullptr};
  CDrlDefaultColorDlg m_dlg;
};

TEST_F(DrillColorTest, BadSizesKeepTheDialogOpenAndApplyNothing) {
  // 0 and -5 try the lower bound; 254.1 mm, just over 10 inches, tries the upper one.
  for (const char* pszBad : {"0", "-5", "254.1"}) {
    SCOPED_TRACE(pszBad);
    bool bOpen = false;
    Prompts().ExpectDialog(IDD_DRL_DEFAULT_COLOR, DriveDialog([&](CDialogDriver&) {
                             CGridCtrl& grid = m_dlg.Grid();
                             grid.SetItemText(1, 1, pszBad);
                             m_dlg.OnOK();
                             bOpen = !m_dlg.IsModalEnded();
                             // The refused OK leaves the dialog running, so Cancel is needed for
                             // DoModal to return.
                             m_dlg.OnCancel();
                           }));
    m_dlg.DoModal();
    EXPECT_TRUE(bOpen);
    CArray<int, int> sizes, colors;
    Table(sizes, colors);
    ASSERT_EQ(sizes.GetSize(), 2);
    EXPECT_EQ(sizes[0], kOneMm);
  }
}

TEST_F(DrillColorTest, EmptyRowsAreDroppedAndSizesSorted) {
  std::vector<std::string> shown;
  Prompts().ExpectDialog(IDD_DRL_DEFAULT_COLOR, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& grid = m_dlg.Grid();
                           EXPECT_EQ(grid.GetRowCount(), 4) << "a title row, two sizes, one empty row";
                           shown = {grid.GetItemText(1, 1).GetString(), grid.GetItemText(2, 1).GetString()};
                           // Row 1 changes from 1 mm to 3 mm but keeps its red; the leading blanks
                           // must not spoil the number.
                           grid.SetItemText(1, 1, "  3");
                           grid.SetFocusCell(2, 1);
                           // Removes the blue 2 mm row. The grid is left with the title, the 3 mm
                           // row and the empty row, which moves up to row 2.
                           d.Press(IDC_DRL_COLOR_DELETE);
                           EXPECT_EQ(grid.GetFocusCell().row, 2) << "the focus moves to the row now there";
                           d.Press(IDC_DRL_COLOR_NEW);
                           const int nLast = grid.GetRowCount() - 1;
                           grid.SetItemText(nLast, 1, "0.5");
                           grid.SetItemBkColour(nLast, 2, RGB(0, 255, 0));
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(m_dlg.DoModal(), IDOK);
  ASSERT_EQ(shown.size(), 2u);
  // Compared as numbers, so the count of decimals shown does not matter.
  EXPECT_DOUBLE_EQ(std::stod(shown[0]), 1.0);
  EXPECT_DOUBLE_EQ(std::stod(shown[1]), 2.0);
  CArray<int, int> sizes, colors;
  Table(sizes, colors);
  ASSERT_EQ(sizes.GetSize(), 2);
  // The green 0.5 mm row was entered after the 3 mm one but comes first in the table. The
  // tolerance of 1 covers rounding: half of 3937 is 1968 in integers, while 0.5 mm is 1968.5
  // units.
  EXPECT_NEAR(sizes[0], kOneMm / 2, 1);
  EXPECT_EQ(static_cast<COLORREF>(colors[0]), RGB(0, 255, 0));
  EXPECT_NEAR(sizes[1], 3 * kOneMm, 1);
  EXPECT_EQ(static_cast<COLORREF>(colors[1]), RGB(255, 0, 0));
}

}  // namespace
