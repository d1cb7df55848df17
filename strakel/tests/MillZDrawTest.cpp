// "MillZDraw" on a mill layer and on a panel layer, driven through its dialogs: the depth rows
// with their labels, counts and styles (the layer's table, the engine's defaults, the built-in
// sequence), editing a row, OK and Cancel, "Set as default" in inch, and the panel's layer names.
#include <stagehand/UnitInfo.h>
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <stagehand/SystemManager.h>
#include <strakel/FillStyleCheckListBox.h>
#include <strakel/MillZDraw.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <functional>
#include <string>
#include <vector>

#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The tests use this value both as the stored fill type and as the index chosen in the fill type
// combo box, so the two numberings have to agree.
constexpr BYTE kSolid = CFillStyleCheckListBox::FILL_SOLID;

struct Row {
  std::string sLabel;
  int nCheck;
  BYTE nFill;
  COLORREF cr;
  bool operator==(const Row&) const = default;
};

// Reads the list while the dialog is still open, so callers copy the rows out inside their driver
// and check them after Run. If the control is missing or of another class the result is empty, and
// the row count check fails instead of a null pointer being used.
std::vector<Row> DepthRows(CDialogDriver& d) {
  auto* pList = dynamic_cast<CFillStyleCheckListBox*>(d.Item(IDC_MILL_Z_LIST));
  std::vector<Row> rows;
  for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
    Row row{"", pList->GetCheck(i), 0, 0};
    CString sLabel;
    pList->GetItemInfo(i, sLabel, &row.nFill, &row.cr);
    row.sLabel = sLabel.GetString();
    rows.push_back(row);
  }
  return rows;
}

// A board view with its own drawing engine that records the repaint and the modified flag.
class CZDrawView : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_pDraw.Get(); }
  CQvRef<IDraw> m_pDraw{GetICreateGraphicObj()->CreateDraw()};
};

// Runs the command against a real layer list and a recording view. Depth styles and hatch lines
// are shared by all drawing engines, so each test starts with an empty default table and hands
// back what it found.
class MillZDrawTest : public ::testing::Test {
protected:
  MillZDrawTest() {
    m_manager.SetGraphicWnd(&m_view);
    // The shared styles must be saved before SetDefaults empties them, otherwise the destructor
    // would restore the empty table.
    m_view.m_pDraw->GetMillZStyleTable(m_savedZ, m_savedFill, m_savedColors);
    m_view.m_pDraw->GetMillFillLine(&m_nSavedWidth, &m_nSavedSpacing);
    SetDefaults({}, {}, {});
  }
  ~MillZDrawTest() override {
    // The engines share the depth styles and the hatch lines: the next test finds them as they were.
    m_view.m_pDraw->SetMillZStyleTable(m_savedZ, m_savedFill, m_savedColors);
    m_view.m_pDraw->SetMillFillLine(m_nSavedWidth, m_nSavedSpacing);
    // m_view is declared after m_manager and so is destroyed first. Clearing the pointer keeps the
    // manager from holding a view that is already gone.
    m_manager.SetGraphicWnd(nullptr);
  }

  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  // Adds one polygon per depth, in the order given, so a test can address a polygon by its
  // position in the list. The layer becomes the current one because the command works on the
  // current layer.
  IMillLayer* AddMill(std::initializer_list<int> depths) {
    auto* pLayer = static_cast<IMillLayer*>(List()->CreateLayer(LAYER_KIND_MILL));
    pLayer->SetName("mill");
    for (int nZ : depths) pLayer->AddMillPoly()->SetZ(nZ);
    List()->SetCurrentLayer(List()->IndexOf(pLayer));
    return pLayer;
  }
  // The three lists are parallel and the length of z sets the count, so fill and colors need at
  // least as many entries.
  void SetDefaults(std::vector<int> z, std::vector<BYTE> fill, std::vector<int> colors) {
    CArray<int, int> aZ;
    CByteArray aFill;
    CArray<int, int> aColors;
    for (size_t i = 0; i < z.size(); ++i) {
      aZ.Add(z[i]);
      aFill.Add(fill[i]);
      aColors.Add(colors[i]);
    }
    m_view.m_pDraw->SetMillZStyleTable(aZ, aFill, aColors);
  }
  /// Runs "MillZDraw" with the actions on the dialog it opens.
  void Run(UINT nDialog, std::function<void(CDialogDriver&)> actions) {
    // The driver is queued first because OnCommand runs the dialog to its end before it returns.
    // That is also why the drivers may capture a test's local variables by reference.
    Prompts().ExpectDialog(nDialog, DriveDialog(std::move(actions)));
    CQvRef<CFunction_MillZDraw> pCommand(new CFunction_MillZDraw);
    pCommand->OnCommand(&m_manager);
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CZDrawView m_view;
  CArray<int, int> m_savedZ;
  CByteArray m_savedFill;
  CArray<int, int> m_savedColors;
  int m_nSavedWidth = 0;
  int m_nSavedSpacing = 0;
};

// Rebuilds the text expected in a row: the depth padded to eight characters, a space, then the
// count. A depth printed as 0.039 with two polygons gives three padding spaces and the separator,
// so four spaces stand before the 2.
CString Label(IUnitInfo* pUnit, int nZ, int nCount) {
  CString s;
  s.Format("%-8s %d", pUnit->ValueToString(nZ, kCurrentUnit, kUnitDecimals, FALSE, FALSE).GetString(), nCount);
  return s;
}

TEST_F(MillZDrawTest, OneRowPerLiveDepthAscendingWithItsCountAndMillThroughFirst) {
  m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
  IMillLayer* pLayer = AddMill({1000, 0, 500, 500, 700});
  // Index 4 is the polygon at 700, the only one at that depth, so the depth must vanish from the
  // list. What remains is 0 once, 500 twice and 1000 once.
  pLayer->GetFeature(4)->SetDeleted(TRUE);
  std::vector<Row> rows;
  Run(IDD_MILL_SHOW_BY_Z, [&](CDialogDriver& d) {
    rows = DepthRows(d);
    d.Press(IDCANCEL);
  });
  IUnitInfo* pUnit = m_manager.GetUnitInfo();
  ASSERT_EQ(3u, rows.size());
  CString sThrough;
  // The caption is longer than the eight characters of the column. The width is a minimum and cuts
  // nothing, so the text becomes "Mill through 1".
  sThrough.Format("%-8s %d", "Mill through", 1);
  EXPECT_EQ(sThrough.GetString(), rows[0].sLabel);
  EXPECT_EQ(Label(pUnit, 500, 2).GetString(), rows[1].sLabel);
  EXPECT_EQ(Label(pUnit, 1000, 1).GetString(), rows[2].sLabel);
}

TEST_F(MillZDrawTest, StylesComeFromTheLayerThenTheDefaultsThenTheBuiltInSequence) {
  // Depth 100 in the layer's table (hidden, a stored fill type beyond "Solid"), depth 200 only
  // in the layer's z array (its other arrays end before it), depth 300 in the engine's defaults.
  IMillLayer* pLayer = AddMill({100, 200, 300, 400, 500, 600, 700, 800, 900});
  CArray<int, int> aZ;
  CByteArray aShown;
  CByteArray aFill;
  CArray<int, int> aColors;
  aZ.Add(100);
  aZ.Add(200);
  aShown.Add(0);
  aShown.Add(1);
  aFill.Add(9);
  aColors.Add(0x112233);
  pLayer->SetZTable(aZ, aShown, aFill, aColors);
  SetDefaults({300}, {kSolid}, {0x445566});
  std::vector<Row> rows;
  Run(IDD_MILL_SHOW_BY_Z, [&](CDialogDriver& d) {
    rows = DepthRows(d);
    d.Press(IDCANCEL);
  });
  ASSERT_EQ(9u, rows.size());
  // Row 0 keeps its stored colour, but its fill type 9 comes out as 0. Row 2 comes from the
  // engine's defaults. The other rows take the built-in sequence, which advances only for rows
  // that need it: row 1 gets the first entry, row 3 the second and row 7 the sixth. Row 8 takes
  // the seventh, where the fill starts again at 0 while the colour is a new one.
  const std::vector<std::pair<BYTE, COLORREF>> expected = {{0, 0x112233}, {0, 0x0000FF}, {kSolid, 0x445566},
                                                           {1, 0x5BADFF}, {2, 0x32CD32}, {3, 0x71B33C},
                                                           {4, 0xCCCC33}, {5, 0xC09E7D}, {0, 0x800080}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(expected[i].first, rows[i].nFill) << "row " << i;
    EXPECT_EQ(expected[i].second, rows[i].cr) << "row " << i;
    // Only depth 100 was stored as hidden. Depth 200 was stored as shown, and depths without an
    // entry count as shown.
    EXPECT_EQ(i == 0 ? 0 : 1, rows[i].nCheck) << "row " << i;
  }
}

TEST_F(MillZDrawTest, OkStoresTheRowsAndTheHatchLinesCancelAndBadLinesChangeNothing) {
  m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
  IMillLayer* pLayer = AddMill({0, 500});
  // Known values that differ from what is typed below, so a cancelled dialog that wrote its fields
  // would be noticed.
  m_view.m_pDraw->SetMillFillLine(300, 400);
  Run(IDD_MILL_SHOW_BY_Z, [&](CDialogDriver& d) {
    d.Choose(IDC_MILL_Z_LIST, 1);
    d.Choose(IDC_MILL_FILL_TYPE, kSolid);
    d.Type(IDC_MILL_LINE_WIDTH, "7");
    d.Press(IDCANCEL);
  });
  CArray<int, int> aZ;
  CByteArray aShown;
  CByteArray aFill;
  CArray<int, int> aColors;
  pLayer->GetZTable(aZ, aShown, aFill, aColors);
  EXPECT_EQ(0, aZ.GetSize()) << "Cancel stored the table";
  int nWidth = 0;
  int nSpacing = 0;
  m_view.m_pDraw->GetMillFillLine(&nWidth, &nSpacing);
  EXPECT_EQ(300, nWidth);
  EXPECT_EQ(400, nSpacing);
  EXPECT_EQ(0, m_view.m_nInvalidates.load());

  Run(IDD_MILL_SHOW_BY_Z, [&](CDialogDriver& d) {
    EXPECT_EQ(m_manager.GetUnitInfo()->ValueToString(300, UNIT_MIL, kUnitDecimals, FALSE, FALSE),
              d.Text(IDC_MILL_LINE_WIDTH));
    d.Choose(IDC_MILL_Z_LIST, 1);
    d.Choose(IDC_MILL_FILL_TYPE, kSolid);
    // Both answers must be queued before the press, because the button opens the menu and then the
    // colour dialog before Press returns.
    Prompts().ExpectMenu(2).ExpectColor(RGB(10, 20, 30));  // the colour button's "Other..."
    d.Press(IDC_MILL_Z_COLOR);
    dynamic_cast<CCheckListBox*>(d.Item(IDC_MILL_Z_LIST))->SetCheck(0, BST_UNCHECKED);
    // One value is negative. The other is too large for the stored unit: at 100 units per mil,
    // 30000000 mil is 3000000000, beyond the 2147483647 a 32-bit int can hold. OK must leave the
    // dialog open in both cases.
    for (const char* pszBad : {"-1", "30000000"}) {
      d.Type(IDC_MILL_LINE_WIDTH, pszBad);
      d.Press(IDOK);
      EXPECT_FALSE(d.Ended()) << pszBad << " was taken as a line width";
    }
    // Zero is a valid line width, unlike the negative value above. The spacing of 2 mil is stored
    // as 200 units.
    d.Type(IDC_MILL_LINE_WIDTH, "0");
    d.Type(IDC_MILL_LINE_SPACING, "2");
    d.Press(IDOK);
  });
  pLayer->GetZTable(aZ, aShown, aFill, aColors);
  ASSERT_EQ(2, aZ.GetSize());
  EXPECT_EQ(0, aZ[0]);
  EXPECT_EQ(500, aZ[1]);
  EXPECT_EQ(0, aShown[0]);
  EXPECT_EQ(1, aShown[1]);
  // Row 0 was only unchecked, yet OK stores a full style for it too: the first built-in fill and
  // colour it was shown with.
  EXPECT_EQ(0, aFill[0]);
  EXPECT_EQ(kSolid, aFill[1]);
  EXPECT_EQ(0x0000FF, aColors[0]);
  EXPECT_EQ(static_cast<int>(RGB(10, 20, 30)), aColors[1]);
  m_view.m_pDraw->GetMillFillLine(&nWidth, &nSpacing);
  EXPECT_EQ(0, nWidth);
  EXPECT_EQ(200, nSpacing);
  EXPECT_GT(m_view.m_nInvalidates.load(), 0);
  EXPECT_TRUE(m_view.m_bModified);
}

TEST_F(MillZDrawTest, SetAsDefaultFindsDepthsByValueInInchAndNamesTheOthers) {
  // 1 mm is 3937 units, printed in inch as 0.039: read back from the label it would be 3900.
  m_manager.GetUnitInfo()->SetUnit(UNIT_INCH);
  AddMill({3937, 5000, 7000});
  // Only 3937 has a default, so the button can serve the first row and has to report 5000 and
  // 7000.
  SetDefaults({3937}, {4}, {0x00AA00});
  std::vector<Row> rows;
  std::string sMessage;
  Run(IDD_MILL_SHOW_BY_Z, [&](CDialogDriver& d) {
    // The message appears while the button is being handled, so its answer is queued before the
    // press. The rows are read afterwards to show the state the button left behind.
    Prompts().ExpectMessage([&sMessage](const vx::MessagePrompt& m) {
      sMessage = m.sText.GetString();
      return IDOK;
    });
    d.Press(IDC_MILL_SET_DEFAULT);
    rows = DepthRows(d);
    d.Press(IDCANCEL);
  });
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ(4, rows[0].nFill);
  EXPECT_EQ(0x00AA00u, rows[0].cr);
  // The first row takes its style from the defaults and uses up no built-in entry, so 5000 still
  // has the first one, fill 0 with colour 0x0000FF.
  EXPECT_EQ(0, rows[1].nFill) << "a depth without a default lost its style";
  EXPECT_EQ(0x0000FFu, rows[1].cr);
  IUnitInfo* pUnit = m_manager.GetUnitInfo();
  const std::string sFive = pUnit->ValueToString(5000, UNIT_INCH, kUnitDecimals, FALSE, FALSE).GetString();
  const std::string sSeven = pUnit->ValueToString(7000, UNIT_INCH, kUnitDecimals, FALSE, FALSE).GetString();
  // The depths follow the message directly, joined by a comma and printed in the current unit.
  EXPECT_EQ("Fail to set!" + sFive + "," + sSeven, sMessage);
}

TEST_F(MillZDrawTest, OtherLayersOpenNothing) {
  auto* pLayer = static_cast<IPhysicLayer*>(List()->CreateLayer(LAYER_KIND_GRAPHIC));
  CQvRef<CFunction_MillZDraw> pCommand(new CFunction_MillZDraw);
  pCommand->OnCommand(&m_manager);  // no work layer
  List()->SetCurrentLayer(List()->IndexOf(pLayer));
  pCommand->OnCommand(&m_manager);  // an unexpected dialog fails the test
  EXPECT_TRUE(Prompts().GetShown().empty());
}

TEST_F(MillZDrawTest, PanelPreviewListsEachPlacedLayerOnceAndReplacesTheNames) {
  ICreateGraphicObj* pFactory = m_manager.GetCreateGraphicObj();
  auto* pPanels = static_cast<IPanelLayer*>(List()->CreateLayer(LAYER_KIND_PANEL));
  // The first two panels both place "top" and "bottom", which must be listed once each. The third
  // is deleted, so its "silk" layers must not appear at all.
  for (int i = 0; i < 3; ++i) {
    IPanel* pPanel = pFactory->CreatePanel();
    const POINT at = {i * 100000, 0};
    pPanel->Create("board", &at, 0, nullptr);
    for (const char* pszName : {"top", "bottom"}) {
      IPhysicLayer* pPlaced = pFactory->CreatePhysicLayer();
      pPlaced->SetName(i == 2 ? "silk" : pszName);
      pPanel->AddLayer(pPlaced);
    }
    if (i == 2) pPanel->SetDeleted(TRUE);
    pPanels->AddPanel(pPanel);
  }
  // A name already on the panel layer is what makes its row open checked, here "top" but not
  // "bottom".
  pPanels->AddName("top");
  List()->SetCurrentLayer(List()->IndexOf(pPanels));
  Run(IDD_PANEL_PREVIEW, [&](CDialogDriver& d) {
    auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_PANEL_LAYERS));
    ASSERT_EQ(2, pList->GetCount());
    CString sFirst;
    CString sSecond;
    pList->GetText(0, sFirst);
    pList->GetText(1, sSecond);
    EXPECT_EQ(CString("top"), sFirst);
    EXPECT_EQ(CString("bottom"), sSecond);
    EXPECT_EQ(1, pList->GetCheck(0));
    EXPECT_EQ(0, pList->GetCheck(1));
    d.Press(IDC_ALL_OFF);
    d.Press(IDOK);
  });
  // With every row off, OK has to remove the "top" set above. An OK that only added the checked
  // names would leave it in place.
  EXPECT_FALSE(pPanels->HasNames());
  EXPECT_TRUE(m_view.m_bModified);
  Run(IDD_PANEL_PREVIEW, [&](CDialogDriver& d) {
    dynamic_cast<CCheckListBox*>(d.Item(IDC_PANEL_LAYERS))->SetCheck(1, BST_CHECKED);
    d.Press(IDOK);
  });
  // Only "bottom" was checked in the second run, so "top" must stay gone after the first run
  // cleared it.
  EXPECT_FALSE(pPanels->LookupName("top"));
  EXPECT_TRUE(pPanels->LookupName("bottom"));
}

// The style travels inside the row text as four numbers, fill, red, green and blue, in front of
// the label. Spaces within the label have to survive, since they align the count.
TEST(FillStyleCheckListBoxTest, RowTextsCarryTheStyleBeforeTheLabel) {
  EXPECT_EQ(CString("6 10 20 30 0.039    2"), CFillStyleCheckListBox::FormatItem("0.039    2", 6, RGB(10, 20, 30)));
  struct Case {
    const char* pszText;
    const char* pszLabel;
    BYTE nFill;
    COLORREF cr;
  };
  // Four numbers in range make a style, even when the label after them is empty. Otherwise the
  // whole text is kept as the label with fill 0 and NO_STYLE_COLOR: "1 2 3" lacks a fourth number,
  // and 300 does not fit in a colour byte.
  const Case cases[] = {
      {"3 255 0 128 Mill through 4", "Mill through 4", 3, RGB(255, 0, 128)},
      {"0 0 0 0 ", "", 0, 0},
      {"plain label", "plain label", 0, CFillStyleCheckListBox::NO_STYLE_COLOR},
      {"1 2 3", "1 2 3", 0, CFillStyleCheckListBox::NO_STYLE_COLOR},
      {"1 2 300 4 x", "1 2 300 4 x", 0, CFillStyleCheckListBox::NO_STYLE_COLOR},
  };
  for (const Case& c : cases) {
    CString sLabel;
    // No case expects a fill of 99, so a parse that left the output unwritten would fail the
    // check, including for plain labels.
    BYTE nFill = 99;
    COLORREF cr = 1;
    CFillStyleCheckListBox::ParseItem(c.pszText, sLabel, nFill, cr);
    EXPECT_EQ(CString(c.pszLabel), sLabel) << c.pszText;
    EXPECT_EQ(c.nFill, nFill) << c.pszText;
    EXPECT_EQ(c.cr, cr) << c.pszText;
  }
}

}  // namespace
