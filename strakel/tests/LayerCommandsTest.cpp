// The layer commands on real boards: the layer setting table, logic-layer compose and
// decompose, removal, the side flip and the visible and editable kinds.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <gtest/gtest.h>
#include <strakel/Function_Editable.h>
#include <strakel/LayerCommands.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "NetTestHost.h"
#include "dialog/ColorCheckListBox.h"
#include "dialog/LayerSettingDlg.h"
#include "dialog/LogicLayerEditDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the layer commands on small boards built in memory and checks the layers, the modified
// flag, the redraws and the number of list notifications they leave behind. A test adds layers
// through its fixture, queues a script for the dialog and answers for the messages, and then calls
// OnCommand on the test host, which supplies the graphic data and a recording view. Compose and
// decompose are also called directly, without a dialog. The flag, the counters and the layers add
// up over one test, so a test that runs several cases has to clear them or take a new host.
class CCountingListener : public ILayerListCallBack {
public:
  void OnLayerListChange(ILayerList*) override { ++m_nCalls; }
  int m_nCalls = 0;
};

/// A board of layers with names and types; drill layers get the span 0 to 0.
class LayerBoard : public ::testing::Test {
protected:
  LayerBoard() { List()->AddCallBack(&m_listener); }
  // Taken off the list here because m_listener is declared after m_host and so is destroyed before
  // it; the list would otherwise keep a pointer to a dead listener.
  ~LayerBoard() override { List()->RemoveCallBack(&m_listener); }

  ILayerList* List() { return m_host.GetGraphicData()->GetLayerList(); }
  ILayer* Layer(int i) { return List()->GetLayer(i); }
  // CreateLayer also puts the layer on the list, so its index is the number of earlier calls. The
  // two fixed colours let a test tell an untouched colour from a changed one. Adding layers does
  // not reach the listener, which is why tests can expect exactly one call after a command.
  ILayer* Add(const char* pszName, int nType, int nKind = LAYER_KIND_GRAPHIC) {
    ILayer* pLayer = List()->CreateLayer(nKind);
    pLayer->SetName(pszName);
    pLayer->SetInitName(pszName);
    pLayer->SetLayerType(nType);
    pLayer->SetLineColor(0x111111);
    pLayer->SetPadColor(0x222222);
    return pLayer;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < List()->GetLayerCount(); ++i) {
      CString s;
      names.emplace_back(Layer(i)->GetName(&s)->GetString());
    }
    return names;
  }

  nettest::CNetTestHost m_host;
  CCountingListener m_listener;
};

// ---- "LayerSetting"

class LayerSettingTest : public LayerBoard {
protected:
  /// Runs the command with the script acting on the dialog's grid; messages answered OK.
  INT_PTR Run(const std::function<void(CLayerSettingDlg&, CDialogDriver&)>& script, int nMessages = 0) {
    // The result is read from the view's modified flag, not from the dialog: modified means IDOK.
    // The flag stays set after an accepted run, so a test that runs more than once must clear it
    // in between.
    INT_PTR nResult = IDCANCEL;
    // The handler wraps DriveDialog so that the script also gets the dialog as its own class and
    // can reach its grid.
    Prompts().ExpectDialog(IDD_LAYER_SETTING, [&](const vx::DialogPrompt& prompt) {
      return DriveDialog([&](CDialogDriver& d) { script(*d.As<CLayerSettingDlg>(), d); })(prompt);
    });
    // Queues one answer for each message expected; the texts are kept in the order they appear.
    for (int i = 0; i < nMessages; ++i)
      Prompts().ExpectMessage([this](const vx::MessagePrompt& m) {
        m_messages.emplace_back(m.sText.GetString());
        return IDOK;
      });
    CFunction_LayerSetting command;
    command.OnCommand(&m_host);
    nResult = m_host.view.m_bModified ? IDOK : IDCANCEL;
    return nResult;
  }
  std::vector<std::string> m_messages;
};

// In each language every text of the grid shows whole: rows as tall as a line of the grid's font
// with its descenders, columns as wide as their longest text, a type column as its longest choice.
TEST_F(LayerSettingTest, TheGridShowsItsTextWholeInEachLanguage) {
  // The long names, with descenders such as p, g and y, test both the width of the columns and the
  // height of the rows.
  Add("paste_prm_top_gy.art", LAYER_TYPE_TOP);
  Add("Silkscreen_Bottom_Assembly.gbr", LAYER_TYPE_DRILL, LAYER_KIND_DRILL)->SetInitPath("/jobs/customer/silk.gbr");
  const LCID old = GetThreadLocale();
  for (const LCID lcid : {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT),
                          MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT),
                          MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), SORT_DEFAULT)}) {
    SetThreadLocale(lcid);
    // A new dialog is opened for each language after the locale is set, because its texts and
    // column widths are worked out for that language.
    Run([lcid](CLayerSettingDlg&, CDialogDriver& d) {
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), "language " + std::to_string(lcid)), 1);
      d.Press(IDCANCEL);
    });
  }
  SetThreadLocale(old);
}

TEST_F(LayerSettingTest, TheGridShowsEveryLayerAndOkAppliesTheRows) {
  Add("copper", LAYER_TYPE_TOP);
  ILayer* pDrill = Add("holes", LAYER_TYPE_DRILL, LAYER_KIND_DRILL);
  pDrill->SetInitPath("/jobs/holes.drl");
  static_cast<IDrlLayer*>(pDrill)->SetToLayer(0);
  const INT_PTR nResult = Run([](CLayerSettingDlg& dlg, CDialogDriver& d) {
    CGridCtrl& grid = dlg.Grid();
    // Row 0 is the title, so layer i stands in row i + 1.
    ASSERT_EQ(grid.GetRowCount(), 3);
    ASSERT_EQ(grid.GetColumnCount(), 9);
    EXPECT_STREQ(grid.GetItemText(0, 1), "Layer name");
    EXPECT_STREQ(grid.GetItemText(1, 3), "Top");
    EXPECT_STREQ(grid.GetItemText(1, 6), "") << "no span for a graphic layer";
    EXPECT_NE(grid.GetItemState(1, 6) & GVIS_READONLY, 0u);
    EXPECT_STREQ(grid.GetItemText(2, 6), "0");
    EXPECT_EQ(grid.GetItemBkColour(2, 1), CLayerSettingDlg::DRILL_ROW_COLOR);
    EXPECT_STREQ(grid.GetItemText(2, 8), "/jobs/holes.drl");
    EXPECT_EQ(grid.GetItemBkColour(1, 4), 0x111111u);
    // Edit: rename, recolour, a blind span; then move the drill row up.
    grid.SetItemText(1, 1, "renamed");
    grid.SetItemBkColour(1, 5, 0x00ABCD);
    // Blanks around a number are dropped: " 4 " is stored as 4, giving the span 1 to 4.
    grid.SetItemText(2, 6, "1");
    grid.SetItemText(2, 7, " 4 ");
    grid.SetFocusCell(2, 1);
    d.Press(IDC_LAYER_SETTING_UP);
    // The focus follows the moved row. If it had stayed on row 2, this press would swap the two
    // rows back.
    d.Press(IDC_LAYER_SETTING_UP);  // already first: nothing
    EXPECT_STREQ(grid.GetItemText(1, 1), "holes");
    // The item data holds the layer's index from before the move, which lets OK match a moved row
    // to its layer.
    EXPECT_EQ(grid.GetItemData(1, 1), 1) << "the row keeps its layer";
    EXPECT_EQ(grid.GetItemBkColour(1, 1), CLayerSettingDlg::DRILL_ROW_COLOR);
    d.Press(IDOK);
  });
  EXPECT_EQ(nResult, IDOK);
  // The order of the rows becomes the order of the layers, so the drill layer is now 0 and the
  // edited graphic layer 1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"holes", "renamed"}));
  EXPECT_EQ(Layer(1)->GetPadColor(), 0x00ABCDu);
  EXPECT_EQ(static_cast<IDrlLayer*>(Layer(0))->GetFromLayer(), 1);
  EXPECT_EQ(static_cast<IDrlLayer*>(Layer(0))->GetToLayer(), 4);
  // Rename, recolour, span and reorder together give a single notification.
  EXPECT_EQ(m_listener.m_nCalls, 1);
}

TEST_F(LayerSettingTest, OkRefusesBadTypesAndSpansAndChangesNothing) {
  struct Case {
    const char* pszWhat;
    int nRow;  // the row edited: 1 graphic (Top), 2 drill (Drill), 3 drill (Document)
    const char* pszType;
    const char* pszFrom;
    const char* pszTo;
    bool bAccepted;
    const char* pszMessage;
    const char* pszName = "changed";
  };
  // A refusal names the layer by its stored name, not by the text typed. The span is checked only
  // where the row's new type is Drill: 4 to 2 is refused there but passes under Document. Of the
  // spans, 0 to 0 and 1 to 4 pass, while 3 to 3 and a start of -1 do not. 4294967300 is 2^32 + 4,
  // so cut to 32 bits it would read as 4 and pass as the span 1 to 4.
  const Case cases[] = {
      {"an emptied name is refused by the layer's name", 3, "Document", "", "", false,
       "Layer [doc] needs a name: it cannot be left empty.", ""},
      {"a name of blanks is empty too", 1, "Nonsense", "", "", false,
       "Layer [top] needs a name: it cannot be left empty.", " \t "},
      {"a graphic layer cannot be Drill", 1, "Drill", "", "", false, "Layer [top] can not set as \"Drill\"!"},
      {"span 3 to 3", 2, "Drill", "3", "3", false, "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"span 0 to 0", 2, "Drill", "0", "0", true, nullptr},
      {"span 1 to 4", 2, "Drill", "1", "4", true, nullptr},
      {"a number beyond int is refused, not wrapped", 2, "Drill", "1", "4294967300", false,
       "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"a negative start", 2, "Drill", "-1", "4", false, "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"text that is no number is refused", 2, "Drill", "x", "abc", false,
       "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"a number followed by text is refused", 2, "Drill", "1", "4 layers", false,
       "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"empty cells are the span 0 to 0", 2, "Drill", "", "", true, nullptr},
      {"a Document drill layer made Drill with 4 to 2", 3, "Drill", "4", "2", false,
       "Drill-layer property (from-to layer) be incorrectly setted!"},
      {"a Drill layer with 4 to 2 made Document", 2, "Document", "4", "2", true, nullptr},
      {"no type name reads as Document", 1, "Nonsense", "", "", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    while (List()->GetLayerCount() > 0) List()->RemoveLayer(0);
    // The flag and the messages of the previous case would otherwise count for this one.
    m_host.view.m_bModified = FALSE;
    m_messages.clear();
    Add("top", LAYER_TYPE_TOP);
    Add("drl", LAYER_TYPE_DRILL, LAYER_KIND_DRILL);
    Add("doc", LAYER_TYPE_DOCUMENT, LAYER_KIND_DRILL);
    Run(
        [&](CLayerSettingDlg& dlg, CDialogDriver& d) {
          dlg.Grid().SetItemText(c.nRow, 1, c.pszName);
          dlg.Grid().SetItemText(c.nRow, 3, c.pszType);
          dlg.Grid().SetItemText(c.nRow, 6, c.pszFrom);
          dlg.Grid().SetItemText(c.nRow, 7, c.pszTo);
          d.Press(IDOK);
          // A refusal leaves the dialog open, and DoModal returns only once it is cancelled.
          if (!d.Ended()) d.Press(IDCANCEL);
        },
        c.bAccepted ? 0 : 1);
    CString sName;
    Layer(c.nRow - 1)->GetName(&sName);
    // After a refusal the layer still has the name it was added with, although the cell held
    // another one.
    EXPECT_STREQ(sName, c.bAccepted ? c.pszName : (c.nRow == 1 ? "top" : c.nRow == 2 ? "drl" : "doc"));
    EXPECT_EQ(m_host.view.m_bModified != FALSE, c.bAccepted);
    if (!c.bAccepted) {
      ASSERT_EQ(m_messages.size(), 1u);
      EXPECT_EQ(m_messages[0], c.pszMessage);
    }
  }
  EXPECT_EQ(Layer(0)->GetLayerType(), LAYER_TYPE_DOCUMENT) << "the last case's unknown type";
  auto* pDrill = static_cast<IDrlLayer*>(Layer(1));
  EXPECT_EQ(pDrill->GetFromLayer(), 0) << "a layer that stops being Drill keeps its stored span";
}

TEST_F(LayerSettingTest, DefaultButtonsFillTheGridAndCancelKeepsTheBoard) {
  // The order is mixed on purpose: layers 0 to 5 are doc, b, s1, t, p and s2, followed by two
  // drill layers that span 1 to 4.
  for (auto [pszName, nType] : std::vector<std::pair<const char*, int>>{{"doc", LAYER_TYPE_DOCUMENT},
                                                                        {"b", LAYER_TYPE_BOTTOM},
                                                                        {"s1", LAYER_TYPE_SIGNAL},
                                                                        {"t", LAYER_TYPE_TOP},
                                                                        {"p", LAYER_TYPE_POWERGROUND},
                                                                        {"s2", LAYER_TYPE_SIGNAL}})
    Add(pszName, nType);
  for (int nDrill = 0; nDrill < 2; ++nDrill) {
    auto* pDrill = static_cast<IDrlLayer*>(Add("d", LAYER_TYPE_DRILL, LAYER_KIND_DRILL));
    pDrill->SetFromLayer(1);
    pDrill->SetToLayer(4);
  }
  std::vector<std::string> shown;
  Run([&](CLayerSettingDlg& dlg, CDialogDriver& d) {
    CGridCtrl& grid = dlg.Grid();
    // Row 2 is the bottom layer. Unlike the span cell below, its edited name moves with the row
    // and appears as "edited bottom" in the new order.
    grid.SetItemText(2, 1, "edited bottom");
    grid.SetItemText(7, 6, "9");  // an edited span cell does not survive the reorder
    d.Press(IDC_LAYER_DEFAULT_ORDER);
    for (int r = 1; r < grid.GetRowCount(); ++r) shown.emplace_back(grid.GetItemText(r, 1).GetString());
    // Row 6 is the first drill row after the reorder and shows the stored start again, not the 9
    // typed before.
    EXPECT_STREQ(grid.GetItemText(6, 6), "1");
    d.Press(IDC_LAYER_DEFAULT_NAME);
    for (int r = 1; r < grid.GetRowCount(); ++r) shown.emplace_back(grid.GetItemText(r, 1).GetString());
    d.Press(IDC_LAYER_DEFAULT_COLOR);
    // After the reorder row 1 is Top and row 2 the signal layer s1, which keeps the colour it was
    // added with.
    EXPECT_EQ(grid.GetItemBkColour(1, 4), 0x0000FFu) << "Top's default line colour";
    EXPECT_EQ(grid.GetItemBkColour(2, 4), 0x111111u) << "Signal has no default colour";
    d.Press(IDCANCEL);
  });
  // The first eight names show the default order: top, the inner layers as they stood among
  // themselves, bottom, drills, document. The next eight are the default names, where the number
  // of an inner layer is its row, as in sig_2, pgn_3 and sig_4, and a drill name is made from its
  // span.
  EXPECT_EQ(shown, (std::vector<std::string>{"t", "s1", "p", "s2", "edited bottom", "d", "d", "doc", "top", "sig_2",
                                             "pgn_3", "sig_4", "bot", "drl1-4", "drl1-4", "doc"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"doc", "b", "s1", "t", "p", "s2", "d", "d"}));
  EXPECT_EQ(m_host.view.m_bModified, FALSE);
  EXPECT_EQ(m_listener.m_nCalls, 0);
}

TEST_F(LayerSettingTest, AnEmptyBoardOpensAndTheGridFollowsTheDialogSize) {
  Run([](CLayerSettingDlg& dlg, CDialogDriver& d) {
    EXPECT_EQ(dlg.Grid().GetRowCount(), 1);
    dlg.MoveWindow(0, 0, 700, 400);
    CRect rcClient, rcGrid;
    dlg.GetClientRect(&rcClient);
    dlg.Grid().GetWindowRect(&rcGrid);
    // GetWindowRect gives screen coordinates, while the margins below are measured within the
    // dialog.
    dlg.ScreenToClient(&rcGrid);
    EXPECT_EQ(rcGrid.left, 10);
    EXPECT_EQ(rcGrid.top, 40);
    // The grid keeps 10 pixels free at the left, right and bottom and 40 at the top for the
    // buttons, hence 20 off the width and 50 off the height.
    EXPECT_EQ(rcGrid.Width(), rcClient.Width() - 20);
    EXPECT_EQ(rcGrid.Height(), rcClient.Height() - 50);
    d.Press(IDC_LAYER_DEFAULT_ORDER);
    d.Press(IDC_LAYER_DEFAULT_NAME);
    d.Press(IDOK);
  });
  // OK marks the document even when there is no row to apply.
  EXPECT_EQ(m_host.view.m_bModified, TRUE);
}

TEST_F(LayerSettingTest, ACellStillBeingEditedCountsOnOk) {
  Add("top", LAYER_TYPE_TOP);
  Run([](CLayerSettingDlg& dlg, CDialogDriver& d) {
    CWnd* pEditor = dlg.Grid().EditCell(1, 1);
    ASSERT_NE(pEditor, nullptr);
    // The text goes into the cell's open editor only; OK has to take it over into the grid before
    // it reads the rows.
    pEditor->SetWindowText("typed");
    d.Press(IDOK);
  });
  EXPECT_EQ(Names(), (std::vector<std::string>{"typed"}));
}

TEST_F(LayerBoard, TheLayerDialogsOpenOnAnEmptyBoard) {
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDOK);  // nothing to compose: stays open
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  CFunction_EditLogicLayer().OnCommand(&m_host);
  Prompts().ExpectDialog(IDD_REMOVE_LAYERS, DriveDialog([](CDialogDriver& d) {
                           // All on has no entry to tick, so the OK that follows is refused just
                           // as it is with nothing ticked.
                           d.Press(IDC_ALL_ON);
                           d.Press(IDOK);  // nothing ticked: stays open
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  CFunction_DeleteLayers().OnCommand(&m_host);
  EXPECT_EQ(m_host.view.m_bModified, FALSE);
  EXPECT_EQ(m_listener.m_nCalls, 0);
}

// ---- "EditLogicLayer"

class LogicLayerTest : public LayerBoard {
protected:
  /// A graphic layer with one logic layer per polarity; each holds a line of a 10-mil round
  /// aperture numbered nDCode and a pad with D-code 5 (no aperture).
  IPhysicLayer* AddStack(const char* pszName, std::vector<int> polarities, int nDCode, LONG nSize = 1000) {
    // The cast holds because Add makes a graphic layer unless told otherwise.
    auto* pLayer = static_cast<IPhysicLayer*>(Add(pszName, LAYER_TYPE_SIGNAL));
    pLayer->GetDCodeManager()->AddCircle(nSize, nDCode, 0);
    for (int nPolarity : polarities) {
      ILogicLayer* pLogic = pLayer->AddLogicLayer();
      pLogic->SetPolarity(nPolarity);
      pLogic->AddLine()->Set(POINT{0, 0}, POINT{100, 0}, nDCode);
      pLogic->AddPad()->SetDCode(5);
    }
    return pLayer;
  }
  static int LineDCode(ILayer* pLayer, int nLogic) {
    return static_cast<IPhysicLayer*>(pLayer)->GetLogicLayer(nLogic)->GetLine(0)->GetDCode();
  }
};

TEST_F(LogicLayerTest, ComposeStacksTheSourcesAndSharesEqualApertures) {
  AddStack("A", {1}, 10);
  // A and B use the same circle under the numbers 10 and 20, while C uses one twice as large. This
  // lets the test see apertures matched by shape and not by number.
  AddStack("B", {1}, 20);
  AddStack("C", {1}, 30, 2000);
  CArray<int, int> indices, flags;
  for (int i : {0, 1, 2}) indices.Add(i);
  // One flag for each source, used as the polarity of its logic layer: B, with flag 0, turns
  // negative although it was positive on its own layer.
  for (int n : {1, 0, 1}) flags.Add(n);
  CString sName = "ABC";
  CFunction_EditLogicLayer::LayerComposite(List(), indices, flags, sName);
  ASSERT_EQ(List()->GetLayerCount(), 4);
  auto* pNew = static_cast<IPhysicLayer*>(Layer(3));
  CString s;
  EXPECT_STREQ(*pNew->GetInitName(&s), "ABC");
  ASSERT_EQ(pNew->GetLogicLayerCount(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pNew->GetLogicLayer(k)->GetPolarity(), flags[k]) << k;
  EXPECT_EQ(LineDCode(pNew, 0), LineDCode(pNew, 1)) << "equal apertures share one number";
  EXPECT_NE(LineDCode(pNew, 0), LineDCode(pNew, 2));
  EXPECT_EQ(pNew->GetLogicLayer(1)->GetPad(0)->GetDCode(), 5) << "no aperture: number kept";
  EXPECT_EQ(LineDCode(Layer(1), 0), 20) << "sources unchanged";
  // The sources are copied and not moved: B still has its own logic layer.
  EXPECT_EQ(static_cast<IPhysicLayer*>(Layer(1))->GetLogicLayerCount(), 1);
  EXPECT_EQ(pNew->GetLineColor(), pNew->GetPadColor());
}

TEST_F(LogicLayerTest, DecomposeMakesOnePositiveLayerPerLogicLayer) {
  IPhysicLayer* pSource = AddStack("L", {0, 1}, 12);
  pSource->SetInitPath("/jobs/l.gbr");
  CFunction_EditLogicLayer::CompositeToLayer(List(), 0);
  // The suffix is the logic layer's number from 1 and its polarity: L_1n for the negative first
  // one, L_2p for the positive second one.
  EXPECT_EQ(Names(), (std::vector<std::string>{"L", "L_1n", "L_2p"}));
  for (int i : {1, 2}) {
    auto* pNew = static_cast<IPhysicLayer*>(Layer(i));
    CString sPath;
    EXPECT_STREQ(*pNew->GetInitPath(&sPath), "/jobs/l.gbr");
    ASSERT_EQ(pNew->GetLogicLayerCount(), 1);
    // The new layer is positive even when it comes from a negative logic layer; the old polarity
    // lives on only in the name.
    EXPECT_EQ(pNew->GetLogicLayer(0)->GetPolarity(), 1);
    // In Gerber, D-codes below 10 are not aperture numbers, so the copied line must get at least
    // 10.
    EXPECT_GT(LineDCode(pNew, 0), 9);
  }
  EXPECT_NE(Layer(1)->GetLineColor(), Layer(2)->GetLineColor()) << "colours follow the palette";
  EXPECT_EQ(pSource->GetLogicLayer(0)->GetPolarity(), 0);
}

TEST_F(LogicLayerTest, TheCommandKeepsItsModeAndMarksTheDocument) {
  AddStack("L", {1, 0}, 11);
  // One command object serves both runs, because the mode is remembered in the object.
  CFunction_EditLogicLayer command;
  int nModeShown = -1;
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_LOGIC_MODE_DISCOMPOSE);
                           d.Press(IDC_LOGIC_MODE_DISCOMPOSE);
                           d.Press(IDOK);
                         }));
  command.OnCommand(&m_host);
  EXPECT_EQ(command.GetMode(), CFunction_EditLogicLayer::MODE_DECOMPOSE);
  // The source stays and each of its two logic layers becomes a layer of its own: 1 + 2 = 3.
  EXPECT_EQ(List()->GetLayerCount(), 3);
  EXPECT_EQ(m_listener.m_nCalls, 1);
  EXPECT_EQ(m_host.view.m_bModified, TRUE);
  Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([&](CDialogDriver& d) {
                           // The combo can be used only when a layer is to be split, so its state
                           // tells which mode the dialog opened in.
                           nModeShown = d.Item(IDC_LOGIC_LAYER_COMBO)->IsWindowEnabled() ? 1 : 0;
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&m_host);
  EXPECT_EQ(nModeShown, 1) << "the second run opens in decompose mode";
  EXPECT_EQ(List()->GetLayerCount(), 3);
}

TEST_F(LogicLayerTest, TheCompositionListDrawsAPlusForTickedAndAMinusForUntickedItems) {
  AddStack("A", {1}, 10);
  AddStack("B", {1}, 10);
  CLogicLayerEditDlg dlg;
  dlg.m_pLayerList = List();
  std::vector<COLORREF> pixels;
  Prompts().ExpectDialog(
      IDD_LOGIC_LAYER_EDIT, DriveDialog([&](CDialogDriver& d) {
        auto* pCandidates = dynamic_cast<CListBox*>(d.Item(IDC_LOGIC_CANDIDATES));
        auto* pList = dynamic_cast<CColorCheckListBox*>(d.Item(IDC_LOGIC_COMPOSE_LIST));
        ASSERT_NE(pList, nullptr);
        for (int i = 0; i < 2; ++i) {
          pCandidates->SetCurSel(0);
          d.Press(IDC_LOGIC_TO_COMPOSE);
        }
        pList->SetCheck(1, BST_UNCHECKED);
        // Both items drawn by the list onto one of our bitmaps, 20 pixels high:
        // the box is 16 square at (0, top + 2), its centre (8, top + 10).
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // With 32 bits per pixel the sign's colour can be read back exactly and compared.
        bitmap.CreateBitmap(200, 40, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        for (int i = 0; i < 2; ++i) {
          DRAWITEMSTRUCT dis{};
          dis.CtlType = ODT_LISTBOX;
          dis.itemID = static_cast<UINT>(i);
          dis.itemAction = ODA_DRAWENTIRE;
          dis.pDC = &dc;
          dis.rcItem = CRect(0, i * 20, 200, i * 20 + 20);
          pList->DrawItem(&dis);
          // The middle of the item and of its sign box: 10 for the first item, 30 for the second.
          const int cy = i * 20 + 10;
          // The points are the left, right, upper and lower arm of the sign and one corner off
          // both strokes. A plus covers the first four, a minus only the first two.
          for (POINT pt : {POINT{4, cy}, POINT{11, cy - 1}, POINT{8, cy - 3}, POINT{7, cy + 3}, POINT{3, cy - 3}})
            pixels.push_back(dc.GetPixel(pt));
        }
        // The bitmap is declared after the DC and so is destroyed first; it must not still be
        // selected then.
        dc.SelectObject(pOld);
        d.Press(IDCANCEL);
      }));
  dlg.DoModal();
  constexpr COLORREF kSign = CColorCheckListBox::SIGN_COLOR;
  ASSERT_EQ(pixels.size(), 10u);
  // Five values for each item: the ticked one has all four arms, the unticked one only the
  // horizontal pair, and the corner is clear in both.
  const bool expected[] = {true, true, true, true, false, true, true, false, false, false};
  for (size_t k = 0; k < 10; ++k) EXPECT_EQ(pixels[k] == kSign, expected[k]) << "item " << k / 5 << " point " << k % 5;
}

// ---- "DeleteLayers"

class DeleteLayersTest : public LayerBoard {};

TEST_F(DeleteLayersTest, RemovesTheTickedLayersAfterAskingAndNoKeepsEverything) {
  struct Case {
    const char* pszWhat;
    std::vector<int> ticked;
    int nAnswer;
    std::vector<std::string> left;
    bool bRedraw;
    int nParts;  // the components named in the question
  };
  const Case cases[] = {
      {"second and fourth, one visible", {1, 3}, IDYES, {"L0", "L2", "L4"}, true, 1},
      {"only hidden layers", {2}, IDYES, {"L0", "L1", "L3", "L4"}, false, 0},
      {"No keeps everything", {1, 3}, IDNO, {"L0", "L1", "L2", "L3", "L4"}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // Removal cannot be undone, so each case gets a host and a board of its own.
    nettest::CNetTestHost host;
    ILayerList* pList = host.GetGraphicData()->GetLayerList();
    for (int i = 0; i < 5; ++i) {
      ILayer* pLayer = pList->CreateLayer(LAYER_KIND_GRAPHIC);
      pLayer->SetName(("L" + std::to_string(i)).c_str());
      // Only L1 is visible, so a redraw is expected just for the case that really removes it.
      pLayer->SetVisible(i == 1);
    }
    // A component with a pin on L1 goes with it.
    auto* pIct = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
    ASSERT_NE(pIct, nullptr);
    auto* pL1 = static_cast<IPhysicLayer*>(pList->GetLayer(1));
    // The component hangs on L1 by its one pin. It is therefore counted in the question whenever
    // L1 is ticked, and goes only when the answer is Yes.
    pIct->GetPartManager()->CreatePart(nullptr)->AddPin(pL1->AddLogicLayer()->AddPad(), 0, pL1);
    CString sQuestion;
    Prompts().ExpectDialog(IDD_REMOVE_LAYERS, DriveDialog([&](CDialogDriver& d) {
                             auto* pChecks = dynamic_cast<CCheckListBox*>(d.Item(IDC_REMOVE_LAYER_LIST));
                             for (int i : c.ticked) pChecks->SetCheck(i, BST_CHECKED);
                             d.Press(IDOK);
                           }));
    Prompts().ExpectMessage([&](const vx::MessagePrompt& m) {
      sQuestion = m.sText;
      return c.nAnswer;
    });
    // Made with new and given back with Release, so the command's own reference handling is used
    // here and not a stack object.
    CFunctionModuleBase* pCommand = new CFunction_DeleteLayers;
    pCommand->OnCommand(&host);
    pCommand->Release();
    CString sExpected;
    sExpected.Format("Remove %d layer(s) with their features and %d component(s) on them? It can not be undone.",
                     static_cast<int>(c.ticked.size()), c.nParts);
    EXPECT_STREQ(sQuestion, sExpected);
    std::vector<std::string> left;
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      CString s;
      left.emplace_back(pList->GetLayer(i)->GetName(&s)->GetString());
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(host.view.m_nInvalidates > 0, c.bRedraw);
    EXPECT_EQ(host.view.m_bModified, c.nAnswer == IDYES ? TRUE : FALSE);
    // The component stays if the answer is No, and also if only L2, which has none of its pins, is
    // removed.
    const bool bPartGone = c.nAnswer == IDYES && c.nParts > 0;
    EXPECT_EQ(pIct->GetPartManager()->GetPartCount(), bPartGone ? 0 : 1);
    if (c.nAnswer == IDNO) {
      // The ticks are written to the layers before the question is asked, and No does not take
      // them back.
      EXPECT_NE(pList->GetLayer(1)->IsChecked(), 0) << "the marks stay";
    }
  }
}

// ---- "ShowSide"

TEST_F(LayerBoard, ShowSideFlipsTheSidesAndLeavesTheRestAlone) {
  // The index in this table is the layer index in the checks below: 0 to 2 are on the top side, 3
  // and 4 inner, 5 to 7 on the bottom side, 8 the drill, 9 the document and 10 the top paste.
  const int types[] = {
      LAYER_TYPE_SILKSCREEN_TOP, LAYER_TYPE_TOP,      LAYER_TYPE_SOLDERMASK_TOP,    LAYER_TYPE_SIGNAL,
      LAYER_TYPE_POWERGROUND,    LAYER_TYPE_BOTTOM,   LAYER_TYPE_SOLDERMASK_BOTTOM, LAYER_TYPE_SILKSCREEN_BOTTOM,
      LAYER_TYPE_DRILL,          LAYER_TYPE_DOCUMENT, LAYER_TYPE_PASTE_TOP};
  for (int nType : types) Add("x", nType, nType == LAYER_TYPE_DRILL ? LAYER_KIND_DRILL : LAYER_KIND_GRAPHIC);
  auto visible = [&] {
    std::vector<int> v;
    for (int i = 0; i < List()->GetLayerCount(); ++i) v.push_back(Layer(i)->IsVisible() ? 1 : 0);
    return v;
  };
  for (int i = 0; i < List()->GetLayerCount(); ++i) Layer(i)->SetVisible(TRUE);
  Layer(0)->SetVisible(FALSE);  // silkscreen top hidden
  Layer(9)->SetVisible(FALSE);  // the document layer keeps its state
  List()->SetCurrentLayer(0);
  CFunction_ShowSide command;
  command.OnCommand(&m_host);
  // The work layer is on the top side, so layers 0 to 4 and 10 are hidden and 5 to 7 shown. The
  // drill stays visible and the document layer stays hidden as it was.
  EXPECT_EQ(visible(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(List()->GetCurrentLayerIndex(), 7) << "the first bottom silkscreen becomes the work layer";
  // Flipping the side changes the view only: it redraws and notifies once but does not mark the
  // document.
  EXPECT_EQ(m_host.view.m_bModified, FALSE);
  EXPECT_GT(m_host.view.m_nInvalidates, 0);
  EXPECT_EQ(m_listener.m_nCalls, 1);

  // With no work layer: the top, top silkscreen and drill layers.
  Layer(7)->SetCurrent(FALSE);
  command.OnCommand(&m_host);
  // Only layers 0, 1 and 8 are visible: the top solder mask and paste are not part of this
  // starting view. Top, layer 1, becomes the work layer.
  EXPECT_EQ(visible(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(List()->GetCurrentLayerIndex(), 1);

  // Twice from Top with only Top shown: back to Top.
  Layer(0)->SetVisible(FALSE);
  command.OnCommand(&m_host);
  // The work layer moves to the layer of the matching type on the other side, here from Top to
  // Bottom.
  EXPECT_EQ(List()->GetCurrentLayerIndex(), 5);
  command.OnCommand(&m_host);
  // The top silkscreen, hidden before the two flips, is still hidden after them.
  EXPECT_EQ(visible(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(List()->GetCurrentLayerIndex(), 1);
}

TEST_F(LayerBoard, ShowSideOnABoardWithoutTheOtherSideOnlyHides) {
  Add("top", LAYER_TYPE_TOP);
  List()->SetCurrentLayer(0);
  CFunction_ShowSide().OnCommand(&m_host);
  EXPECT_EQ(Layer(0)->IsVisible(), 0u);
  // The only layer was hidden and no bottom layer can take over, so there is no work layer: the
  // index is -1.
  EXPECT_EQ(List()->GetCurrentLayerIndex(), -1);
  while (List()->GetLayerCount() > 0) List()->RemoveLayer(0);
  CFunction_ShowSide().OnCommand(&m_host);  // an empty list
  EXPECT_EQ(List()->GetCurrentLayerIndex(), -1);
}

// ---- "Editable"

class CDrawView : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_pDraw; }
  // Borrowed: the test that creates the draw object also releases it.
  IDraw* m_pDraw = nullptr;
};

/// A subclass that appends three kinds of its own and records what reaches it.
class CThreeKinds : public CFunction_Editable {
public:
  std::vector<int> m_visible;
  std::vector<int> m_editable;

protected:
  void GetVisibles(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) override {
    // The base kinds have to be added first, since the states that come back from the dialog are
    // split by position.
    CFunction_Editable::GetVisibles(pDraw, names, states);
    for (const char* psz : {"K1", "K2", "K3"}) {
      names.Add(psz);
      states.Add(1);
    }
  }
  void SetVisibles(IDraw* pDraw, CArray<int, int>& states) override {
    // The base call takes its own entries off the front of the array, so what is left belongs to
    // the subclass. Recording before this call would mix both.
    CFunction_Editable::SetVisibles(pDraw, states);
    m_visible.assign(states.GetData(), states.GetData() + states.GetSize());
  }
  void SetEditables(IDraw* pDraw, CArray<int, int>& states) override {
    CFunction_Editable::SetEditables(pDraw, states);
    m_editable.assign(states.GetData(), states.GetData() + states.GetSize());
  }
};

TEST(EditableTest, BaseKindsComeFirstAndASubclassGetsExactlyItsOwnStates) {
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  pDraw->SetLineVisible(TRUE);
  pDraw->SetPadVisible(TRUE);
  pDraw->SetPadEditable(TRUE);
  CDrawView view;
  view.m_pDraw = pDraw;
  nettest::CNetTestHost host;
  host.m_pGraphicWnd = &view;
  std::vector<std::string> visibleNames;
  Prompts().ExpectDialog(IDD_VISIBLE_EDITABLE, DriveDialog([&](CDialogDriver& d) {
                           auto* pVisible = dynamic_cast<CCheckListBox*>(d.Item(IDC_VISIBLE_LIST));
                           for (int i = 0; i < pVisible->GetCount(); ++i) {
                             CString s;
                             pVisible->GetText(i, s);
                             visibleNames.emplace_back(s.GetString());
                           }
                           pVisible->SetCheck(1, BST_UNCHECKED);  // "Pad"
                           // Entry 3 of the full list is the second kind of the subclass, as Line
                           // and Pad come before it. It arrives there as index 1.
                           pVisible->SetCheck(3, BST_UNCHECKED);  // "K2"
                           d.Press(IDOK);
                         }));
  CThreeKinds command;
  command.OnCommand(&host);
  EXPECT_EQ(visibleNames, (std::vector<std::string>{"Line", "Pad", "K1", "K2", "K3"}));
  // Five states went in; the base used two, and the subclass gets the other three with K2 off.
  EXPECT_EQ(command.m_visible, (std::vector<int>{1, 0, 1}));
  // The subclass adds no editable kinds, so nothing is left for it after the base call.
  EXPECT_TRUE(command.m_editable.empty());
  EXPECT_EQ(pDraw->GetPadVisible(), FALSE);
  EXPECT_EQ(pDraw->GetLineVisible(), TRUE);
  // Hiding a kind does not touch its editable switch.
  EXPECT_EQ(pDraw->GetPadEditable(), TRUE);
  EXPECT_GT(view.m_nInvalidates, 0);

  // Cancel leaves the switches.
  Prompts().ExpectDialog(IDD_VISIBLE_EDITABLE, DriveDialog([](CDialogDriver& d) {
                           // Every visible entry is unticked before Cancel, so a line still
                           // visible afterwards shows that nothing was applied.
                           d.Check(IDC_ALL_VISIBLE, BST_UNCHECKED);
                           d.Press(IDCANCEL);
                         }));
  CFunction_Editable().OnCommand(&host);
  EXPECT_EQ(pDraw->GetLineVisible(), TRUE);
  pDraw->Release();
}

}  // namespace
