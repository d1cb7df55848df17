// The property pane: rows of every kind from any object, lengths and coordinates in the display
// unit, edits handed back to the exact object, group and row, refusals and bad input.
#include "PaneFixture.h"

#include <IPropertyObjView.h>
#include <IUnitInfo.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IPad.h>
#include <common/QvUnknown.h>
#include <stagehand/PropertyGridBar.h>
#include <stagehand/SystemManager.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vx::test::Prompts;

namespace {

// Lays out property rows by hand, shows them in the pane through a scripted object, edits them as
// a person would and checks what comes back. Row and IntRow build the rows, Show hands the object
// over with a logging view, Find looks a row up by caption and Type edits it. An edit the object
// accepts passes through the view's changing call, SetPropValue and the changed call, and marks
// the document modified; bad input stops before the object and a refusal stops after it, each with
// a message. The fixture works in millimetres, where 3937 stored units read 1.000.
PROP_ROW Row(int nKind, const char* pszCaption, UINT nFlags = 0) {
  PROP_ROW row;
  row.nKind = nKind;
  row.sCaption = pszCaption;
  // Differs from the caption, so a test can tell which of the two the pane shows as the
  // description.
  row.sKey = CString(pszCaption) + " key";
  row.nFlags = nFlags;
  return row;
}

// The flags decide how the number reads: 42 without flags shows as 42, while 3937 with the length
// flag shows as 1.000.
PROP_ROW IntRow(const char* pszCaption, int nValue, UINT nFlags = 0) {
  PROP_ROW row = Row(PROP_KIND_INT, pszCaption, nFlags);
  row.nValue = nValue;
  return row;
}

/// An object made of rows given by the test; it records what it is asked to apply.
class CScriptedObject : public IQvUnknownImpl<IPropertyObj> {
public:
  // One call of SetPropValue, with the row copied so that later edits do not alter the record.
  struct Applied {
    int nGroup;
    int nRow;
    PROP_ROW row;
  };

  int GetPropGroupCount() override { return static_cast<int>(m_groups.size()); }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override {
    pGroup->sCaption.Format("Group %d", nGroup);
    pGroup->nRowCount = static_cast<int>(m_groups[static_cast<size_t>(nGroup)].size());
  }
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override {
    const PROP_ROW& row = m_groups[static_cast<size_t>(nGroup)][static_cast<size_t>(nRow)];
    pRow->nFlags = row.nFlags;
    pRow->sCaption = row.sCaption;
    pRow->sKey = row.sKey;
    pRow->nKind = row.nKind;
    pRow->bValue = row.bValue;
    pRow->nValue = row.nValue;
    pRow->sValue = row.sValue;
    pRow->crValue = row.crValue;
    pRow->asOptions.Copy(row.asOptions);
  }
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override {
    // Recorded before the accept check, so a refused value is on the list too.
    m_applied.push_back(Applied{nGroup, nRow, value});
    if (!m_bAccept) return FALSE;
    PROP_ROW& row = m_groups[static_cast<size_t>(nGroup)][static_cast<size_t>(nRow)];
    // Only the value fields are taken over; caption, key, kind, flags and options stay as the test
    // set them.
    row.bValue = value.bValue;
    row.nValue = value.nValue;
    row.sValue = value.sValue;
    row.crValue = value.crValue;
    return TRUE;
  }
  CString* GetTypeName(CString* pName) override {
    *pName = m_sType;
    return pName;
  }

  std::vector<std::vector<PROP_ROW>> m_groups;
  std::vector<Applied> m_applied;
  // FALSE makes the object refuse every value, leaving its rows as they were.
  BOOL m_bAccept = TRUE;
  // The pane's caption shows this after "Property - ".
  CString m_sType = "Widget";
};

class CLoggingView : public IQvUnknownImpl<IPropertyObjView> {
public:
  explicit CLoggingView(std::vector<std::string>& log) : m_log(log) {}
  void OnPropertyChanging() override { m_log.push_back("changing"); }
  void OnPropertyChanged() override { m_log.push_back("changed"); }

private:
  // Refers to the test's own vector, so the entries can still be read after the pane has released
  // the view.
  std::vector<std::string>& m_log;
};

class PropertyGridBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_manager.SetGraphicWnd(&m_view);
    // Unit 1 is millimetres here; the numbers expected in the tests depend on it.
    m_manager.GetUnitInfo()->SetUnit(1);
    m_bar.SetFunctionModuleInfo(&m_manager);
    m_pFrame = new shtest::CPaneFrame;
    ASSERT_TRUE(m_pFrame->CreateWithPane(m_bar, "Property", 0xE806));
    // Starts with one reference, the test's own, which TearDown releases.
    m_pObject = new CScriptedObject;
  }

  void TearDown() override {
    // Empties the pane first, so it lets go of its object before the test gives up its own
    // reference.
    m_bar.ResetContent();
    m_pObject->Release();
    m_pFrame->DestroyWindow();
    m_manager.GetUnitInfo()->SetUnit(0);
    // The view is declared after the manager and so destroyed before it; the manager must not keep
    // the pointer.
    m_manager.SetGraphicWnd(nullptr);
  }

  // Each call makes a new view and does not release it, because the pane takes over that
  // reference.
  void Show(IPropertyObj* pExtra = nullptr) { m_bar.SetFocusObject(m_pObject, new CLoggingView(m_log), pExtra); }

  CBCGPProp* Find(const char* pszName) {
    // Searches only the rows now visible and returns the first match; a miss is recorded as a
    // failure and gives null, without ending the test.
    for (CBCGPProp* p : m_bar.GetPropList().GetVisibleRows())
      if (!p->IsGroup() && p->GetName() == pszName) return p;
    ADD_FAILURE() << "no row " << pszName;
    return nullptr;
  }

  /// Types the text into the row's editor as a person would, then lets the pane rebuild.
  void Type(const char* pszName, const char* pszText) {
    CBCGPPropList& list = m_bar.GetPropList();
    // Looked up anew for each edit, since the pane rebuilds its rows afterwards and older row
    // pointers may be gone.
    CWnd* pEditor = list.EditItem(Find(pszName));
    ASSERT_NE(pEditor, nullptr) << pszName;
    // A row with a list of choices opens a combo box, where the text must match an entry exactly;
    // other rows take free text.
    if (auto* pCombo = dynamic_cast<CComboBox*>(pEditor))
      pCombo->SetCurSel(pCombo->FindStringExact(-1, pszText));
    else
      pEditor->SetWindowText(pszText);
    list.EndEditItem(TRUE);
    // The condition never becomes true, so messages are pumped until the limit runs out, which
    // gives the rebuild time to happen.
    AfxPumpMessagesUntil([] { return false; }, 20);
  }

  CString Caption() {
    CString s;
    m_bar.GetWindowText(s);
    return s;
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd m_view;
  CPropertyGridBar m_bar;
  shtest::CPaneFrame* m_pFrame = nullptr;
  CScriptedObject* m_pObject = nullptr;
  std::vector<std::string> m_log;
};

TEST_F(PropertyGridBarTest, EveryKindOfRowBecomesItsPropertyWithTheKeyAsDescription) {
  PROP_ROW flag = Row(PROP_KIND_BOOL, "Flag", PROP_FLAG_READONLY);
  flag.bValue = TRUE;
  PROP_ROW text = Row(PROP_KIND_TEXT, "Name");
  text.sValue = "50% %s";
  PROP_ROW colour = Row(PROP_KIND_COLOR, "Colour");
  colour.crValue = RGB(1, 2, 3);
  PROP_ROW choice = Row(PROP_KIND_LIST, "Shape");
  choice.sValue = "Round";
  choice.asOptions.Add("Round");
  choice.asOptions.Add("Square");
  m_pObject->m_groups = {{flag, IntRow("Count", 42), text, colour, choice, Row(4, "Unknown kind")},
                         {IntRow("Width", 3937, PROP_FLAG_LENGTH), IntRow("Locked", 7, PROP_FLAG_READONLY)}};
  Show();
  EXPECT_EQ(Caption(), "Property - Widget");
  // Counts the groups at the top level, not the eight rows inside them.
  EXPECT_EQ(m_bar.GetPropList().GetPropertyCount(), 2);
  // The row named "50% %s" must come out whole, which fails if its text is ever used as a format.
  const struct {
    const char* pszName;
    const char* pszShown;
    bool bEnabled;
  } cases[] = {{"Flag", "True", false},  {"Count", "42", true},    {"Name", "50% %s", true},
               {"Shape", "Round", true}, {"Width", "1.000", true}, {"Locked", "7", false}};
  for (const auto& c : cases) {
    CBCGPProp* p = Find(c.pszName);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->FormatProperty(), c.pszShown) << c.pszName;
    EXPECT_EQ(p->IsEnabled() != 0, c.bEnabled) << c.pszName;
    EXPECT_EQ(p->GetDescription(), CString(c.pszName) + " key");
  }
  auto* pColour = dynamic_cast<CBCGPColorProp*>(Find("Colour"));
  ASSERT_NE(pColour, nullptr);
  EXPECT_EQ(pColour->GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(pColour->GetOtherLabel(), "Other...");
  EXPECT_EQ(pColour->GetAutomaticLabel(), "Automatic");
  EXPECT_EQ(Find("Shape")->GetOptionCount(), 2);
  EXPECT_EQ(m_bar.GetPropList().EditItem(Find("Flag")), nullptr) << "a read-only yes/no row cannot be changed";

  // A null object empties the pane and takes the type name off its caption.
  m_bar.SetFocusObject(nullptr, nullptr, nullptr);
  EXPECT_EQ(Caption(), "Property");
  EXPECT_EQ(m_bar.GetPropList().GetPropertyCount(), 0);
}

TEST_F(PropertyGridBarTest, LengthsAndUserCoordinatesEditInTheDisplayUnit) {
  m_view.SetAbsUserXY(1);
  // Subtracted from X and Y rows when they are shown and added back when they are edited: 433071 -
  // 393701 = 39370, which reads 10.000.
  m_manager.GetGraphicData()->SetOrigin(POINT{393701, 100000});
  m_pObject->m_groups = {{IntRow("Width", 0, PROP_FLAG_LENGTH), IntRow("X", 393701 + 39370, PROP_FLAG_X),
                          IntRow("Y", 100000, PROP_FLAG_Y), IntRow("Both", 3937, PROP_FLAG_LENGTH | PROP_FLAG_X)}};
  Show();
  EXPECT_EQ(Find("X")->FormatProperty(), "10.000") << "relative to the user origin";
  EXPECT_EQ(Find("Y")->FormatProperty(), "0.000");
  // Taken as a coordinate, 3937 - 393701 would read about -99; as a length it ignores the origin.
  EXPECT_EQ(Find("Both")->FormatProperty(), "1.000") << "the length flag wins";
  Type("Width", "1");
  Type("X", "-2");
  Type("Y", " 0.5 ");
  ASSERT_EQ(m_pObject->m_applied.size(), 3u);
  // 1 mm is 3937.008 units, rounded to 3937.
  EXPECT_EQ(m_pObject->m_applied[0].row.nValue, 3937);
  // -2 mm is -7874 units from the origin; negative coordinates are accepted.
  EXPECT_EQ(m_pObject->m_applied[1].row.nValue, 393701 - 7874);
  // 0.5 mm is 1968.504 units and rounds to 1969; the blanks round the typed number are ignored.
  EXPECT_EQ(m_pObject->m_applied[2].row.nValue, 100000 + 1969);
  EXPECT_EQ(m_pObject->m_applied[1].nRow, 1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"changing", "changed", "changing", "changed", "changing", "changed"}));
  EXPECT_TRUE(m_view.m_bModified) << "an applied edit marks the document modified";
  EXPECT_EQ(Find("Width")->FormatProperty(), "1.000");
}

TEST_F(PropertyGridBarTest, BadNumbersAndRefusedValuesShowTheMessageAndTheStoredValue) {
  m_pObject->m_groups = {{IntRow("Width", 3937, PROP_FLAG_LENGTH), IntRow("Count", 5)}};
  Show();
  // Two of these are numbers that do not fit: 1e20, and -600000 mm, which is about -2.36 billion
  // units and below the smallest int. The others are not complete finite numbers.
  for (const char* pszBad : {"abc", "1.5mm", "", "1e20", "-600000", "nan"}) {
    // One answer is queued per bad input, as each brings up one message.
    Prompts().ExpectMessage(IDOK);
    Type("Width", pszBad);
    EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to change!") << pszBad;
    EXPECT_EQ(Find("Width")->FormatProperty(), "1.000") << pszBad;
  }
  EXPECT_TRUE(m_pObject->m_applied.empty()) << "bad input never reaches the object";
  EXPECT_TRUE(m_log.empty());
  // No message is queued here: the list itself drops the text of a plain number row before the
  // pane sees an edit.
  Type("Count", "12x");
  EXPECT_EQ(Find("Count")->FormatProperty(), "5") << "the list keeps a number row's value";

  m_pObject->m_bAccept = FALSE;
  Prompts().ExpectMessage(IDOK);
  Type("Count", "9");
  ASSERT_EQ(m_pObject->m_applied.size(), 1u);
  EXPECT_EQ(m_pObject->m_applied[0].row.nValue, 9);
  EXPECT_EQ(Find("Count")->FormatProperty(), "5");
  // The view hears "changing" before the object is asked, and "changed" only after it has
  // accepted.
  EXPECT_EQ(m_log, std::vector<std::string>{"changing"});
  EXPECT_FALSE(m_view.m_bModified);
}

TEST_F(PropertyGridBarTest, EditsReachTheExactGroupAndRowOfTheObjectNeverTheExtraObject) {
  // Both indexes go past 255. Cut to eight bits, group 260 would become 4 and row 257 would become
  // 1, so an edit would land elsewhere; group 4 is edited as well to tell the two apart.
  m_pObject->m_groups.resize(300);
  for (int g = 0; g < 300; ++g)
    for (int r = 0; r < (g == 260 ? 258 : 1); ++r)
      m_pObject->m_groups[static_cast<size_t>(g)].push_back(
          IntRow(("G" + std::to_string(g) + "R" + std::to_string(r)).c_str(), r));
  auto* pExtra = new CScriptedObject;
  pExtra->m_groups = {{IntRow("Info", 1)}};
  Show(pExtra);
  // The object's 300 groups and the one of the extra object.
  EXPECT_EQ(m_bar.GetPropList().GetPropertyCount(), 301);
  Type("G260R257", "77");
  Type("G4R0", "8");
  ASSERT_EQ(m_pObject->m_applied.size(), 2u);
  EXPECT_EQ(m_pObject->m_applied[0].nGroup, 260);
  EXPECT_EQ(m_pObject->m_applied[0].nRow, 257);
  EXPECT_EQ(m_pObject->m_applied[1].nGroup, 4);
  // The extra object's rows are shown for information only, though its row has no read-only flag.
  EXPECT_FALSE(Find("Info")->IsEnabled());
  EXPECT_EQ(m_bar.GetPropList().EditItem(Find("Info")), nullptr);
  // The pane took over the only reference to the extra object and still holds it, so the pointer
  // can be read here.
  EXPECT_TRUE(pExtra->m_applied.empty());
}

TEST_F(PropertyGridBarTest, ThePaneHoldsTheObjectAndTakesOverTheViewAndTheExtraObject) {
  auto* pExtra = new CScriptedObject;
  std::vector<std::string> log;
  auto* pView = new CLoggingView(log);
  // The test takes references of its own, so the counts can still be read after the pane has
  // released the ones handed to it.
  pExtra->AddRef();
  pView->AddRef();
  m_bar.SetFocusObject(m_pObject, pView, pExtra);
  // The pane adds a reference to the object, but only takes over those of the view and the extra
  // object, which is why the view stays at 2.
  EXPECT_EQ(m_pObject->GetRefCount(), 2);
  EXPECT_EQ(pView->GetRefCount(), 2);
  m_bar.SetFocusObject(m_pObject, nullptr, nullptr);
  // Setting the same object again leaves its count at 2: the pane releases the old hold as it
  // takes the new one.
  EXPECT_EQ(m_pObject->GetRefCount(), 2);
  EXPECT_EQ(pView->GetRefCount(), 1);
  EXPECT_EQ(pExtra->GetRefCount(), 1);

  CPropertyGridBar windowless;
  pView->AddRef();
  pExtra->AddRef();
  windowless.SetFocusObject(m_pObject, pView, pExtra);
  // The references handed over are released even though nothing is shown, so a caller need not
  // know whether the pane has a window.
  EXPECT_EQ(pView->GetRefCount(), 1) << "a pane without a window keeps nothing";
  EXPECT_EQ(pExtra->GetRefCount(), 1);
  EXPECT_EQ(m_pObject->GetRefCount(), 2);
  pView->Release();
  pExtra->Release();
}

TEST_F(PropertyGridBarTest, APadShowsItsTypeAndTakesItsHoleSizeInMillimetres) {
  IPad* pPad = GetICreateGraphicObj()->CreatePad();
  pPad->SetCenterAndDCode(POINT{0, 0}, 10);
  m_bar.SetFocusObject(pPad, nullptr, nullptr);
  EXPECT_EQ(Caption(), "Property - Pad");
  CBCGPProp* pHole = nullptr;
  for (CBCGPProp* p : m_bar.GetPropList().GetVisibleRows())
    if (p->GetDescription() == "Pad Hole Size cx") pHole = p;
  ASSERT_NE(pHole, nullptr);
  Type(pHole->GetName(), "1");
  int cx = 0;
  POINT pt;
  ASSERT_TRUE(pPad->GetHole(&pt, &cx, nullptr));
  // The typed 1 mm arrives at the pad as 3937 units.
  EXPECT_EQ(cx, 3937);
  // Gives up the test's reference only; the pane keeps its own until TearDown empties it.
  pPad->Release();
}

}  // namespace
