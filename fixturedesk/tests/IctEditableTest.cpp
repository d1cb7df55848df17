// The ICT visibility and editability commands in their four modes, on a board with probes.
#include <DialogScript.h>
#include <RecordingHost.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <string>
#include <string_view>
#include <vector>

#include "command/Function_IctEditable.h"
#include "dialog/MapShowDlg.h"
#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs CFunction_IctEditable against a recording host and checks what its dialogs offer and what
// they change. A test queues the expected dialog with a script in Prompts(), then calls OnCommand,
// which opens the dialog and lets the script read and press its controls. The scripts write into
// locals of the test, which are compared once the command has returned. Results are read from the
// drawing engine, the probe database and the view's repaint count, all of them set up anew for
// each test by the fixture.
constexpr UINT IDD_VISIBLE_EDITABLE = 10027;
constexpr int IDC_VISIBLE_LIST = 10118;
constexpr int IDC_EDITABLE_LIST = 10123;

// A null list gives an empty vector, so a control of the wrong class shows up as a failed
// comparison of the texts and not as a crash.
std::vector<std::string> ListTexts(CListBox* pList) {
  std::vector<std::string> texts;
  for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
    CString s;
    pList->GetText(i, s);
    texts.emplace_back(s.GetString());
  }
  return texts;
}

// Hands the commands the fixture's drawing engine. The pointer is only borrowed: the fixture sets
// it and releases the engine.
class CDrawView : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_pDraw; }
  IDraw* m_pDraw = nullptr;
};

// Adds the board and the unit to the recording host. Both pointers are borrowed from the fixture
// and stay null until its constructor fills them.
class CBoardHost : public CRecordingHost {
public:
  IGraphicData* GetGraphicData() override { return m_pData; }
  IUnitInfo* GetUnitInfo() override { return m_pUnit; }
  IGraphicData* m_pData = nullptr;
  IUnitInfo* m_pUnit = nullptr;
};

/// A board with Top and Bottom layers, a probe database of three assistant-hole types and a
/// view whose drawing engine the commands switch.
class IctEditableTest : public ::testing::Test {
protected:
  IctEditableTest()
      : m_pData(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())),
        m_pDraw(GetICreateGraphicObj()->CreateDraw()) {
    m_unit.SetUnit(UNIT_MM);
    m_view.m_pDraw = m_pDraw;
    m_host.m_pGraphicWnd = &m_view;
    m_host.m_pData = m_pData;
    m_host.m_pUnit = &m_unit;
    for (const char* psz : {"AH-A", "AH-B", "AH-C"}) {
      PROBE_TYPE_ENTRY entry;
      entry.sName = psz;
      // Only AH-C joins the map, which is why the map dialog must leave that type out of its list
      // of assistant holes.
      entry.bJoinMap = std::string(psz) == "AH-C" ? 1 : 0;
      // The current count serves as the index, so each entry is appended: AH-A becomes type 0,
      // AH-B type 1 and AH-C type 2. AddHole refers to the types by these numbers.
      m_pData->GetProbeDB()->SetProbeType(3, m_pData->GetProbeDB()->GetProbeCount(3), &entry);
    }
  }
  // The view and the host still hold these pointers here, but as members they are destroyed right
  // after this body.
  ~IctEditableTest() override {
    m_pDraw->Release();
    m_pData->Release();
  }
  IIctPhysicLayer* AddSide(int nType) {
    ILayer* pLayer = m_pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC);
    pLayer->SetLayerType(nType);
    return dynamic_cast<IIctPhysicLayer*>(pLayer);
  }
  // Kind 3 is the one under which the constructor registered its types; nType is the index within
  // that kind. The position does not matter to these tests, so all holes lie at the origin.
  static void AddHole(IIctPhysicLayer* pLayer, int nType, bool bDeleted = false) {
    IProbe* pProbe = pLayer->GetProbeList()->CreateProbe(3, nType, POINT{0, 0});
    pProbe->SetDeleted(bDeleted);
  }
  /// The texts of the dialog of a "Show" mode, in the order of its controls (an edit field's
  /// value taken as empty), in a language.
  std::vector<std::string> ShowTexts(int nMode, LCID lcid) {
    std::vector<std::string> texts;
    const LCID old = GetThreadLocale();
    SetThreadLocale(lcid);
    // Any mode other than MODE_MAP is taken as the view dialog, so only the two "Show" modes may
    // be passed in.
    Prompts().ExpectDialog(nMode == CFunction_IctEditable::MODE_MAP ? IDD_MAP_SHOW : IDD_VIEW_SHOW,
                           DriveDialog([&texts](CDialogDriver& d) {
                             // Walks the child windows in their window order. The caller compares
                             // two languages index by index, which works as long as the dialog has
                             // the same controls in the same order in both.
                             for (CWnd* p = d.Dialog()->GetWindow(GW_CHILD); p != nullptr;
                                  p = p->GetWindow(GW_HWNDNEXT)) {
                               char szClass[32] = "";
                               ::GetClassName(p->GetSafeHwnd(), szClass, sizeof(szClass));
                               CString s;
                               // An edit field still gets its entry, only an empty one, so that
                               // the indexes of the controls after it do not shift.
                               if (std::string_view(szClass) != std::string_view("Edit")) p->GetWindowText(s);
                               texts.emplace_back(s.GetString());
                             }
                             d.Press(IDCANCEL);
                           }));
    CFunction_IctEditable(nMode).OnCommand(&m_host);
    // The locale belongs to the thread, so it is put back before anything else runs on it.
    SetThreadLocale(old);
    return texts;
  }
  /// Runs a mode through the "Visible,Editable" dialog; the script may change the checks.
  void RunLists(int nMode, std::vector<std::string>& visible, std::vector<std::string>& editable,
                const std::function<void(CCheckListBox*, CCheckListBox*)>& change = nullptr) {
    // The script captures by reference and runs inside OnCommand below, while the caller's vectors
    // and the change function are still alive.
    Prompts().ExpectDialog(IDD_VISIBLE_EDITABLE, DriveDialog([&](CDialogDriver& d) {
                             auto* pVisible = dynamic_cast<CCheckListBox*>(d.Item(IDC_VISIBLE_LIST));
                             auto* pEditable = dynamic_cast<CCheckListBox*>(d.Item(IDC_EDITABLE_LIST));
                             visible = ListTexts(pVisible);
                             editable = ListTexts(pEditable);
                             if (change) change(pVisible, pEditable);
                             // Without a change function the dialog is cancelled, so such a run
                             // only reads the rows and leaves the drawing engine as it was.
                             d.Press(change ? IDOK : IDCANCEL);
                           }));
    CFunction_IctEditable command(nMode);
    command.OnCommand(&m_host);
  }

  // The fixture owns the board and the drawing engine and releases both in its destructor; the
  // view and the host only point to them.
  IIctGraphicData* m_pData;
  IDraw* m_pDraw;
  CUnitInfo m_unit{nullptr};
  CDrawView m_view;
  CBoardHost m_host;
};

TEST_F(IctEditableTest, GeneralModeListsTheIctKindsAndAppliesTheirTicks) {
  // Both start as visible, so a FALSE afterwards can only come from the row that the script
  // unticks.
  m_pDraw->SetProbeVisible(TRUE);
  m_pDraw->SetMapVisible(TRUE);
  std::vector<std::string> visible, editable;
  RunLists(CFunction_IctEditable::MODE_GENERAL, visible, editable, [](CCheckListBox* pVisible, CCheckListBox*) {
    // Rows count from 0: Line, Pad, Component, Backup TP, Probe. "Map line" is row 5, so a tick
    // applied one row too far would hide the map and fail the check below.
    pVisible->SetCheck(4, BST_UNCHECKED);  // "Probe"
  });
  EXPECT_EQ(visible, (std::vector<std::string>{"Line", "Pad", "Component", "Backup TP", "Probe", "Map line",
                                               "Probe space", "Press-bar space"}));
  EXPECT_EQ(editable, (std::vector<std::string>{"Line", "Pad", "Component"}));
  EXPECT_EQ(m_pDraw->GetProbeVisible(), FALSE);
  EXPECT_EQ(m_pDraw->GetMapVisible(), TRUE) << "the row after it keeps its own state";
  EXPECT_GT(m_view.m_nInvalidates, 0);
}

TEST_F(IctEditableTest, ProbeModeAddsOneRowPerAssistantHoleTypeOfLiveProbes) {
  IIctPhysicLayer* pTop = AddSide(LAYER_TYPE_TOP);
  IIctPhysicLayer* pBottom = AddSide(LAYER_TYPE_BOTTOM);
  // The hole of type 2 is made first and on the other side, yet AH-A has to be listed before AH-C:
  // the rows follow the type index, not the order of layers or probes.
  AddHole(pBottom, 2);
  AddHole(pTop, 0);
  AddHole(pTop, 1, true);  // used only by a deleted probe
  std::vector<std::string> visible, editable;
  RunLists(CFunction_IctEditable::MODE_PROBE, visible, editable, [](CCheckListBox* pVisible, CCheckListBox*) {
    for (int i = 0; i < pVisible->GetCount(); ++i) pVisible->SetCheck(i, BST_UNCHECKED);
    // The last of the ten rows is AH-C. With it alone ticked, AH-C must end up visible while AH-A
    // and the grid are hidden.
    pVisible->SetCheck(static_cast<int>(pVisible->GetCount()) - 1, BST_CHECKED);
  });
  EXPECT_EQ(visible, (std::vector<std::string>{"Line", "Pad", "Component", "Bakup probe", "Fixture around holes",
                                               "Grid", "Probe space", "Press-bar space", "Assistant hole: AH-A",
                                               "Assistant hole: AH-C"}));
  EXPECT_EQ(editable,
            (std::vector<std::string>{"Line", "Pad", "Component", "Test probe", "Guide pin", "Assistant hole"}));
  EXPECT_EQ(m_pDraw->GetNameVisible2("AH-C"), TRUE);
  EXPECT_EQ(m_pDraw->GetNameVisible2("AH-A"), FALSE);
  EXPECT_EQ(m_pDraw->GetGridVisible(), FALSE);
}

TEST_F(IctEditableTest, ABoardWithoutSidesOrProbesOpensEveryMode) {
  for (int nMode = 0; nMode < 4; ++nMode) {
    SCOPED_TRACE(nMode);
    // Modes 0 and 1 share the dialog with the two lists; mode 2 opens the map dialog and mode 3
    // the view dialog.
    const UINT nDialog = nMode < 2 ? IDD_VISIBLE_EDITABLE : nMode == 2 ? IDD_MAP_SHOW : IDD_VIEW_SHOW;
    Prompts().ExpectDialog(nDialog, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
    CFunction_IctEditable(nMode).OnCommand(&m_host);
  }
  // The count runs over all four modes, so a repaint after any one of the cancelled dialogs would
  // fail here.
  EXPECT_EQ(m_view.m_nInvalidates, 0) << "Cancel repaints nothing";
}

// Both Chinese versions of the two "Show" dialogs have a text of their own on every control that
// has one in English: the check boxes too, not only the headings.
TEST_F(IctEditableTest, ShowDialogsAreWhollyTranslated) {
  for (int nMode : {CFunction_IctEditable::MODE_MAP, CFunction_IctEditable::MODE_VIEW}) {
    const std::vector<std::string> english = ShowTexts(nMode, vx::kLangEnglish);
    // Guards against a walk that finds hardly any controls, with which the comparison below would
    // pass without testing much.
    ASSERT_GT(english.size(), 10u);
    for (LCID lcid : {vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
      const std::vector<std::string> chinese = ShowTexts(nMode, lcid);
      // Stops the test when the sizes differ, since the loop below uses one index for both
      // vectors.
      ASSERT_EQ(chinese.size(), english.size());
      for (size_t i = 0; i < english.size(); ++i) {
        // Edit fields and controls without a text have nothing to translate.
        if (english[i].empty()) continue;
        EXPECT_NE(chinese[i], english[i]) << "mode " << nMode << ", language " << lcid << ", control " << i;
      }
    }
  }
}

// The rows of the "Visible,Editable" lists, the base's "Line" and "Pad" among them, are in the
// user's language.
TEST_F(IctEditableTest, ListRowsAreWhollyTranslated) {
  for (int nMode : {CFunction_IctEditable::MODE_GENERAL, CFunction_IctEditable::MODE_PROBE}) {
    std::vector<std::string> english, englishEditable;
    // The reference run sets no locale and takes the one the thread has, which therefore must not
    // be either of the Chinese ones. The board has no probes here, so no row with a type name,
    // which would be the same text in part, comes into the comparison.
    RunLists(nMode, english, englishEditable);
    for (LCID lcid : {vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
      const LCID old = GetThreadLocale();
      SetThreadLocale(lcid);
      std::vector<std::string> visible, editable;
      RunLists(nMode, visible, editable);
      // Put back before the assertions: a failed ASSERT leaves the test at once and would
      // otherwise hand the Chinese locale on to the tests after it.
      SetThreadLocale(old);
      ASSERT_EQ(visible.size(), english.size());
      ASSERT_EQ(editable.size(), englishEditable.size());
      for (size_t i = 0; i < english.size(); ++i)
        EXPECT_NE(visible[i], english[i]) << "mode " << nMode << ", row " << i;
      for (size_t i = 0; i < editable.size(); ++i)
        EXPECT_NE(editable[i], englishEditable[i]) << "mode " << nMode << ", row " << i;
    }
  }
}

TEST_F(IctEditableTest, MapShowOffersTheSectionRangesAndRefusesABadRange) {
  // With sections of 100 each, entry i covers 100 * i + 1 to 100 * (i + 1). Entry 2 is therefore
  // 201 to 300, and the last of the 20 entries is 1901 to 2000.
  for (int i = 0; i < CMapShowDlg::RANGE_SECTIONS; ++i) m_pDraw->SetMapTextSectionLength(i, 100);
  IIctPhysicLayer* pTop = AddSide(LAYER_TYPE_TOP);
  AddHole(pTop, 0);
  AddHole(pTop, 2);                             // mapped: not offered
  m_pData->GetProbeDB()->SetSecondLength(787);  // 0.2 mm
  std::vector<std::string> items, assist;
  std::string sDistance;
  // Each flag starts as the opposite of what is expected, so a script that never ran cannot pass.
  bool bOpenWithBadRange = false, bOpenWithBadNumber = false, bLineEnabledWithoutNail = true;
  Prompts().ExpectDialog(IDD_MAP_SHOW, DriveDialog([&](CDialogDriver& d) {
                           auto* pCombo = dynamic_cast<CComboBox*>(d.Item(IDC_MAP_RANGE_COMBO));
                           for (int i = 0; i < pCombo->GetCount(); ++i) {
                             CString s;
                             pCombo->GetLBText(i, s);
                             items.emplace_back(s.GetString());
                           }
                           assist = ListTexts(dynamic_cast<CListBox*>(d.Item(IDC_MAP_ASSIST_LIST)));
                           sDistance = d.Text(IDC_MAP_PRESS_EXTRA_DIST).GetString();
                           // The nail stays unticked until the final OK, so this step serves two
                           // checks: the line box is disabled at once, and probe kind 0 is hidden
                           // after the command.
                           d.Check(IDC_MAP_TEST_NAIL, BST_UNCHECKED);
                           bLineEnabledWithoutNail = d.Item(IDC_MAP_TEST_LINE)->IsWindowEnabled() != FALSE;
                           d.Check(IDC_MAP_SHOW_RANGE, BST_CHECKED);
                           d.Choose(IDC_MAP_RANGE_COMBO, 2);
                           EXPECT_STREQ(d.Text(IDC_MAP_RANGE_FROM), "201");
                           EXPECT_STREQ(d.Text(IDC_MAP_RANGE_TO), "300");
                           // From 50 to 10 runs backwards, so the OK that follows must leave the
                           // dialog open. Changing only the end to 60 makes the range valid.
                           d.Type(IDC_MAP_RANGE_FROM, "50");
                           d.Type(IDC_MAP_RANGE_TO, "10");
                           d.Press(IDOK);
                           bOpenWithBadRange = !d.Ended();
                           d.Type(IDC_MAP_RANGE_TO, "60");
                           d.Check(IDC_MAP_PRESS_EXTRA, BST_CHECKED);
                           // The range is valid by now, so only this text can hold the dialog open
                           // on the next OK.
                           d.Type(IDC_MAP_PRESS_EXTRA_DIST, "wide");
                           d.Press(IDOK);
                           bOpenWithBadNumber = !d.Ended();
                           d.Type(IDC_MAP_PRESS_EXTRA_DIST, "0.5");
                           d.Press(IDOK);
                         }));
  // Queued behind the dialog because it comes up while that dialog is open; both have to be in
  // place before OnCommand runs.
  Prompts().ExpectMessage(IDOK);  // the standard message of a text that is no number
  CFunction_IctEditable(CFunction_IctEditable::MODE_MAP).OnCommand(&m_host);
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items.front(), "   1 -  100");
  EXPECT_EQ(items.back(), "1901 - 2000");
  EXPECT_EQ(assist, (std::vector<std::string>{"AH-A"}));
  EXPECT_EQ(sDistance, "0.200");
  EXPECT_FALSE(bLineEnabledWithoutNail);
  EXPECT_TRUE(bOpenWithBadRange);
  EXPECT_TRUE(bOpenWithBadNumber);
  int nFrom = 0, nTo = 0;
  EXPECT_EQ(m_pDraw->GetShowRange(&nFrom, &nTo), TRUE);
  EXPECT_EQ(nFrom, 50);
  EXPECT_EQ(nTo, 60);
  EXPECT_EQ(m_pDraw->GetProbeTypeVisible(0, FALSE), FALSE);
  EXPECT_EQ(m_pDraw->GetPressBarExtraSpaceVisible(), TRUE);
  // The stored length counts 100000 to the inch: 0.5 / 25.4 * 100000 is 1968.5, rounded up to
  // 1969. In the same way 787 is shown as 0.200.
  EXPECT_EQ(m_pData->GetProbeDB()->GetSecondLength(), 1969) << "0.5 mm";
  EXPECT_GT(m_view.m_nInvalidates, 0);
}

TEST_F(IctEditableTest, ViewShowWithoutGraphicHidesLinesPadsAndComponents) {
  m_pDraw->SetLineVisible(TRUE);
  m_pDraw->SetPadVisible(TRUE);
  // Components are off while lines and pads are on, and the graphic box must still come up ticked.
  m_pDraw->SetComponentVisible(FALSE);
  m_pDraw->SetMapVisible(FALSE);
  bool bGraphicShown = false, bMapLineEnabled = true, bLineEnabled = true;
  Prompts().ExpectDialog(IDD_VIEW_SHOW, DriveDialog([&](CDialogDriver& d) {
                           bGraphicShown = d.As<CDialog>()->IsDlgButtonChecked(IDC_VIEW_GRAPHIC) != 0;
                           // The map is off at this point, so its line box has to be disabled; the
                           // script ticks the map first and the line after it.
                           bMapLineEnabled = d.Item(IDC_VIEW_MAP_LINE)->IsWindowEnabled() != FALSE;
                           d.Check(IDC_VIEW_GRAPHIC, BST_UNCHECKED);
                           bLineEnabled = d.Item(IDC_VIEW_LINE)->IsWindowEnabled() != FALSE;
                           d.Check(IDC_VIEW_MAP, BST_CHECKED);
                           d.Check(IDC_VIEW_MAP_LINE, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  CFunction_IctEditable(CFunction_IctEditable::MODE_VIEW).OnCommand(&m_host);
  EXPECT_TRUE(bGraphicShown);
  EXPECT_FALSE(bMapLineEnabled);
  EXPECT_FALSE(bLineEnabled);
  // Lines and pads were on before, and the script never touches their boxes: unticking the graphic
  // box alone has to turn them off.
  EXPECT_EQ(m_pDraw->GetLineVisible(), FALSE);
  EXPECT_EQ(m_pDraw->GetPadVisible(), FALSE);
  EXPECT_EQ(m_pDraw->GetMapVisible(), TRUE);
  // The script sets no box for a single probe kind; all five kinds have to be visible once the map
  // is ticked.
  for (int nKind : {0, 1, 2, 3, 4}) EXPECT_EQ(m_pDraw->GetProbeTypeVisible(nKind, TRUE), TRUE) << nKind;
  EXPECT_EQ(m_pDraw->GetSecondMapLineVisible(), TRUE);
  EXPECT_GT(m_view.m_nInvalidates, 0);
}

}  // namespace
