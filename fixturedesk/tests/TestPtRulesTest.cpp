// The rule dialogs driven as a person does: one rule in "Select item", the option block in
// "Advanced option", the whole rule set in "Select Test-Point" with its tests, texts and rule
// files; and the nail-type list parsers.
#include "SelectBoard.h"

#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/ProbeTypes.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <string>
#include <vector>

#include "res/FixturedeskResource.h"
#include "testpt/RuleDialogs.h"
#include "testpt/SelectTestPtDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives the rule dialogs through scripted input and checks what they store, what they refuse and
// with which message. The fixture owns the board, the unit info and the rule set; Prepare hands
// pointers to them to CSelectTestPtDlg, and RunMain opens that dialog, runs a test's actions
// inside it and returns how it ended. Afterwards the tests read the result from m_rules. A dialog,
// file choice or message box must be queued in Prompts before the press or click that opens it,
// and ExpectMessageInto gathers the message texts for a comparison at the end.
CComboBox* Combo(CDialogDriver& d, int nId) {
  return static_cast<CComboBox*>(d.Item(nId));
}

/// Answers the next message box with OK and keeps its text.
void ExpectMessageInto(std::vector<std::string>& texts, int nAnswer = IDOK) {
  // The lambda runs later, when the box is shown. It holds texts by reference, so the vector must
  // outlive the dialog, and nAnswer by copy, since the parameter is gone by then.
  Prompts().ExpectMessage([&texts, nAnswer](const vx::MessagePrompt& p) {
    texts.emplace_back(p.sText);
    return nAnswer;
  });
}

TEST(ProbeTypeListTest, ParsedTypesAndMasks) {
  // Types run from 1 to 8, and one bad entry refuses the list. The types read before it stay in
  // the array, as "1,,2" leaves 1. A comma at the end is accepted. 4294967297 is 2^32 + 1 and
  // would become 1 if it were cut to 32 bits.
  const struct {
    const char* pszText;
    BOOL bOk;
    std::vector<int> types;
  } cases[] = {
      {"1, 3", TRUE, {1, 3}}, {"  8", TRUE, {8}}, {"2abc", FALSE, {}},       {"2,", TRUE, {2}},
      {"", FALSE, {}},        {"   ", FALSE, {}}, {"0", FALSE, {}},          {"9", FALSE, {}},
      {"1,,2", FALSE, {1}},   {"x", FALSE, {}},   {"4294967297", FALSE, {}},
  };
  for (const auto& c : cases) {
    CArray<int, int> types;
    // The 7 stands for an earlier content. It is in no expected list, so the parser has to empty
    // the array even when it then refuses the text.
    types.Add(7);
    EXPECT_EQ(ParseProbeTypes(c.pszText, types), c.bOk) << c.pszText;
    std::vector<int> got(types.GetData(), types.GetData() + types.GetSize());
    EXPECT_EQ(got, c.types) << c.pszText;
  }
  // Every type is a whole number: one that is none refuses the list and counts for no mask bit,
  // wherever it stands, never at its leading digit.
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    for (const std::string& sList : {field.sField, "1, " + field.sField, field.sField + ", 2"}) {
      CArray<int, int> types;
      EXPECT_FALSE(ParseProbeTypes(sList.c_str(), types)) << sList;
    }
    // Unlike ParseProbeTypes, the mask parser skips a bad entry and keeps the good ones. Type n is
    // bit n - 1, so the 2 in front gives 0b10.
    EXPECT_EQ(ParseNailTypeMask(("2," + field.sField).c_str()), 0b10) << field.sField;
  }
  // Only a comma separates entries here: "2 3" is one entry that is no number, not the types 2 and
  // 3.
  for (const char* psz : {"1.5", "2 3", "+-1", "3x"}) EXPECT_EQ(ParseNailTypeMask(psz), 0) << psz;
  // Types 1 and 3 set bits 0 and 2, which makes 5; the 9 is out of range and is dropped, so it
  // does not come back in the formatted text either.
  EXPECT_EQ(ParseNailTypeMask("1,3,9"), 0b101);
  EXPECT_STREQ(FormatNailTypes(ParseNailTypeMask("1,3,9")), "1,3");
  // Empty entries, a letter, a negative number and one too large for 32 bits are all passed over,
  // and the 8 alone sets bit 7.
  EXPECT_EQ(ParseNailTypeMask(",x,-2,8,,99999999999"), 0x80);
  EXPECT_STREQ(FormatNailTypes(0), "");
  EXPECT_STREQ(FormatNailTypes(0xFF), "1,2,3,4,5,6,7,8");
}

class TestPtRulesTest : public ::testing::Test {
protected:
  // Nets 1 and 4 are ground nets (FALSE) and net 2 is a supply net (TRUE). Net 3 is in neither
  // array, so it gets into the many-TP grid only through a stored entry. With mil as the unit, 100
  // board units show as 1.00.
  void SetUp() override {
    m_unit.SetUnit(UNIT_MIL);
    m_board.Root()->SetNetName(1, "GND");
    m_board.Root()->SetNetName(2, "VCC");
    m_board.Root()->SetNetName(3, "N3");
    m_board.Root()->SetNetName(4, "AGND");
    m_board.Root()->SetSideArray(FALSE, MakeArray({1, 4}));
    m_board.Root()->SetSideArray(TRUE, MakeArray({2}));
  }
  static CArray<int, int> MakeArray(std::initializer_list<int> values) {
    CArray<int, int> a;
    for (int v : values) a.Add(v);
    return a;
  }
  // The dialog works on the fixture's own objects through these pointers, so they have to outlive
  // it. Each side has its own D-code manager, and a code is looked up on the side it is typed for.
  void Prepare(CSelectTestPtDlg& dlg) {
    dlg.m_pUnitInfo = &m_unit;
    dlg.m_pRules = m_rules.Get();
    dlg.m_pGraphicData = m_board.Root();
    dlg.m_pCreateObj = GetICreateGraphicObj();
    dlg.m_pTopDCodes = m_board.m_pTop->GetDCodeManager();
    dlg.m_pBotDCodes = m_board.m_pBottom->GetDCodeManager();
  }
  /// Runs "Select Test-Point" on the rule set with the actions; its end result.
  INT_PTR RunMain(std::function<void(CDialogDriver&, CSelectTestPtDlg&)> actions) {
    // The script is queued first and runs inside DoModal. No button is pressed on its behalf
    // afterwards, so the actions themselves must end the dialog with OK or Cancel.
    CSelectTestPtDlg dlg;
    Prepare(dlg);
    Prompts().ExpectDialog(IDD_SELECT_TEST_PT,
                           DriveDialog([&actions](CDialogDriver& d) { actions(d, *d.As<CSelectTestPtDlg>()); }));
    return dlg.DoModal();
  }
  static SELECT_TP_RULE* Rule(CSelectTestPtDlg& dlg, int i) {
    // The item data of a list entry is the pointer to its rule, which lets a test check that a
    // moved entry still has the same record.
    return reinterpret_cast<SELECT_TP_RULE*>(dlg.m_ruleList.GetItemData(i));
  }
  static std::vector<std::string> GridRows(CGridCtrl& grid) {
    std::vector<std::string> rows;
    // Row 0 is the header and is skipped. A row without net and count comes out as "|".
    for (int r = 1; r < grid.GetRowCount(); ++r)
      rows.push_back(std::string(grid.GetItemText(r, 0)) + "|" + std::string(grid.GetItemText(r, 1)));
    return rows;
  }
  void AddRule(int nLevel) {
    // The set takes the rule as a raw pointer, and the fixture does not delete it. Shape 2 is
    // "Round & Rectangle"; "Select item" refuses a rule without a shape.
    auto* pRule = new SELECT_TP_RULE;
    pRule->nNumber = nLevel;
    pRule->nShape = 2;
    m_rules->m_aRules.Add(pRule);
  }

  CSelectBoard m_board;
  CUnitInfo m_unit{nullptr};
  // googletest builds a new fixture for each test, so every test starts with a fresh rule set and
  // puts in what it needs.
  CQvRef<ISelectTestPtRules> m_rules{GetICreateGraphicObj()->CreateRecordList()};
};

// "Select item" opened for Add: nothing chosen fails until layer, hole and shape are; levels -1
// to 20 pass; the class list skips kind 18; the nail types keep 1 to 8.
TEST_F(TestPtRulesTest, SelectItemChecksInOrder) {
  CSelectItemDlg dlg;
  dlg.m_pGraphicData = m_board.Root();
  dlg.m_pUnitInfo = &m_unit;
  std::vector<std::string> messages;
  Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(Combo(d, IDC_ITEM_LAYER)->GetCurSel(), -1);
                           EXPECT_FALSE(d.Item(IDC_ITEM_CLASS_LIST)->IsWindowEnabled());
                           EXPECT_STREQ(d.Text(IDC_ITEM_HOLE_MIN), "0.00");
                           // Queues the message, presses OK and expects the dialog to stay open.
                           // The fields keep their values, so each call tests one new fault on top
                           // of input already put right.
                           auto refused = [&](const char* pszWhy) {
                             ExpectMessageInto(messages);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << pszWhy;
                           };
                           refused("nothing chosen");
                           Combo(d, IDC_ITEM_LAYER)->Choose(2);
                           Combo(d, IDC_ITEM_HOLE)->Choose(0);
                           refused("no shape");
                           Combo(d, IDC_ITEM_SHAPE)->Choose(1);
                           // Hole choice 0 turns the hole range off, but its fields are still
                           // tested, as the range from 5 to 4 below shows.
                           EXPECT_FALSE(d.Item(IDC_ITEM_HOLE_MIN)->IsWindowEnabled());
                           // 21 is the first level above the range. The -1 typed after it is the
                           // lowest level allowed and stays to the end, where it is stored.
                           d.Type(IDC_ITEM_LEVEL, "21");
                           refused("level 21");
                           d.Type(IDC_ITEM_LEVEL, "-1");
                           d.Type(IDC_ITEM_HOLE_MIN, "5");
                           d.Type(IDC_ITEM_HOLE_MAX, "4");
                           refused("hole range upside down, even without holes");
                           d.Type(IDC_ITEM_HOLE_MAX, "6");
                           // In mil this is 30000000 * 100 = 3000000000 board units, above the
                           // 32-bit limit of 2147483647.
                           d.Type(IDC_ITEM_PAD_MAX, "30000000");
                           refused("a pad size beyond the board's 32 bits");
                           d.Type(IDC_ITEM_PAD_MAX, "40");
                           d.Check(IDC_ITEM_ON_PART_PIN);
                           d.Check(IDC_ITEM_BY_PACKAGE);
                           refused("by package without a package");
                           // Choosing the class replaces the package choice that was just refused,
                           // so the missing package no longer matters; the filter is stored as 1.
                           d.Check(IDC_ITEM_BY_CLASS);
                           EXPECT_TRUE(d.Item(IDC_ITEM_CLASS_LIST)->IsWindowEnabled());
                           EXPECT_EQ(Combo(d, IDC_ITEM_CLASS_LIST)->GetCount(), 30);
                           // Kind 18 is missing from the list, so from there on the index is one
                           // behind the kind: index 18 is stored as class 19.
                           Combo(d, IDC_ITEM_CLASS_LIST)->Choose(18);
                           d.Check(IDC_ITEM_SET_NAIL_TYPE);
                           d.Type(IDC_ITEM_NAIL_TYPES, "1,3,9");
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // One message for each of the six refused calls, all with the same text whatever the fault.
  EXPECT_EQ(messages, std::vector<std::string>(6, "Value invalid,can't add or change!"));
  EXPECT_EQ(dlg.m_nLevel, -1);
  EXPECT_EQ(dlg.m_nPartFilter, 1);
  EXPECT_EQ(dlg.m_nPartClass, 19);
  EXPECT_EQ(dlg.m_nNailTypes, 0b101);
  EXPECT_DOUBLE_EQ(dlg.m_dPadMax, 40.0);
}

// Handed-in values: kind 19 shows at index 18, the names select their entries, the nail types
// show again; "On part pin" without a radio keeps the filter -1.
TEST_F(TestPtRulesTest, SelectItemShowsAndKeepsHandedInValues) {
  CSelectItemDlg dlg;
  dlg.m_pGraphicData = m_board.Root();
  dlg.m_pUnitInfo = &m_unit;
  dlg.m_nLayer = 0;
  dlg.m_nHole = 1;
  dlg.m_nShape = 0;
  dlg.m_nPartClass = 19;
  dlg.m_sPartName = "U1";
  dlg.m_nNailTypes = 0b101;
  // The field shows two decimals, so 12.345 appears as 12.35.
  dlg.m_dHoleMax = 12.345;
  // The part filter is left unset on purpose. No radio is chosen then, so the part list shows U1
  // but stays disabled, and OK returns the name unchanged.
  dlg.m_bOnPartPin = 1;
  Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(Combo(d, IDC_ITEM_CLASS_LIST)->GetCurSel(), 18);
                           EXPECT_STREQ(d.Text(IDC_ITEM_PART_LIST), "U1");
                           EXPECT_EQ(Combo(d, IDC_ITEM_PACKAGE_LIST)->GetCurSel(), -1);
                           EXPECT_STREQ(d.Text(IDC_ITEM_NAIL_TYPES), "1,3");
                           EXPECT_EQ(d.Item(IDC_ITEM_SET_NAIL_TYPE)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                           EXPECT_STREQ(d.Text(IDC_ITEM_HOLE_MAX), "12.35");
                           EXPECT_FALSE(d.Item(IDC_ITEM_PART_LIST)->IsWindowEnabled());
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nPartFilter, -1);
  EXPECT_STREQ(dlg.m_sPartName, "U1");
  EXPECT_EQ(dlg.m_nPartClass, 19);
}

// "Advanced..." copies the option block in and back: an empty type list opens unticked; the
// type list, a zero via mask and a zero backup limit keep the dialog open; unticking a limit
// stores 0; Cancel leaves the rule set alone.
TEST_F(TestPtRulesTest, AdvancedOptionCopiesInAndOut) {
  m_rules->m_nBackupLimit = 3;
  m_rules->m_nViaMaskLimit = 5000;
  // The flag is on but no probe type is stored with it; the dialog goes by the empty list and
  // opens with the box unticked.
  m_rules->m_nProbeExclude = 1;
  std::vector<std::string> messages;
  RunMain([&](CDialogDriver& main, CSelectTestPtDlg&) {
    Prompts().ExpectDialog(IDD_ADVANCED_OPTION, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_EQ(d.Item(IDC_ADV_NOT_USE_PROBES)->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
                             EXPECT_EQ(d.Item(IDC_ADV_LIMIT_BACKUP)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                             EXPECT_STREQ(d.Text(IDC_ADV_BACKUP_LIMIT), "3");
                             EXPECT_STREQ(d.Text(IDC_ADV_VIA_MASK_MIN), "50.00");
                             d.Check(IDC_ADV_NOT_USE_PROBES);
                             // An empty list, a type below 1 and a list with one type above 8: a
                             // valid 2 does not save the last one.
                             for (const char* pszTypes : {"", "0", "2, 9"}) {
                               d.Type(IDC_ADV_PROBE_TYPES, pszTypes);
                               ExpectMessageInto(messages);
                               d.Press(IDOK);
                               ASSERT_FALSE(d.Ended()) << pszTypes;
                             }
                             d.Type(IDC_ADV_PROBE_TYPES, "2, 5");
                             d.Check(IDC_ADV_VIA_MASK);
                             // A zero limit raises no queued message, unlike a faulty type list;
                             // the dialog just stays open. The same holds for the backup limit
                             // below.
                             d.Type(IDC_ADV_VIA_MASK_MIN, "0");
                             d.Press(IDOK);
                             ASSERT_FALSE(d.Ended()) << "a zero via mask";
                             d.Type(IDC_ADV_VIA_MASK_MIN, "12.5");
                             d.Type(IDC_ADV_BACKUP_LIMIT, "0");
                             d.Press(IDOK);
                             ASSERT_FALSE(d.Ended()) << "a zero backup limit";
                             // The 0 in the field was refused while the box was ticked. Unticked
                             // it is not tested any more, and the old limit of 3 is replaced by 0.
                             d.Check(IDC_ADV_LIMIT_BACKUP, BST_UNCHECKED);
                             d.Press(IDOK);
                           }));
    main.Press(IDC_STP_ADVANCED);
    Prompts().ExpectDialog(IDD_ADVANCED_OPTION, IDCANCEL);
    main.Press(IDC_STP_ADVANCED);
    // The main dialog is cancelled, yet the checks below find the new options in m_rules: OK in
    // "Advanced option" writes them to the rule set at once. The cancelled second opening changes
    // nothing.
    main.Press(IDCANCEL);
  });
  EXPECT_EQ(messages, std::vector<std::string>(3, "Setting that \"not use some probe (type)\" is incorrect!"));
  EXPECT_EQ(m_rules->m_nBackupLimit, 0);
  EXPECT_EQ(m_rules->m_nViaMask, 1);
  // 12.5 mil at 100 board units each gives 1250.
  EXPECT_EQ(m_rules->m_nViaMaskLimit, 1250);
  ASSERT_EQ(m_rules->m_anExcludedProbeTypes.GetSize(), 2);
  EXPECT_EQ(m_rules->m_anExcludedProbeTypes[1], 5);
}

// Without many-TP nets the grid lists the ground then the supply nets with empty counts, and OK
// fails until each has a whole count of at least 2 or is gone, the faulty cell focused; the rule
// set changes only on OK.
TEST_F(TestPtRulesTest, ManyTpGridIsTestedThenStored) {
  std::vector<std::string> messages;
  // A count has to be a whole number from 2 up. "2.0" is refused although its value would do, and
  // 99999999999 does not fit into 32 bits.
  std::vector<std::string> bad = {"", "1", "2abc", "2.0", "99999999999"};
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) bad.push_back(field.sField);
  const INT_PTR nResult = RunMain([&](CDialogDriver& d, CSelectTestPtDlg& dlg) {
    EXPECT_EQ(GridRows(dlg.m_netGrid), (std::vector<std::string>{"GND|", "AGND|", "VCC|", "|"}));
    // Rows 2 and 3 get valid counts first, so that row 1 alone is at fault and the focus must go
    // to its count cell.
    dlg.m_netGrid.SetItemText(2, 1, "3");
    dlg.m_netGrid.SetItemText(3, 1, "4");
    for (const std::string& sCount : bad) {
      dlg.m_netGrid.SetItemText(1, 1, sCount.c_str());
      ExpectMessageInto(messages);
      d.Press(IDOK);
      ASSERT_FALSE(d.Ended()) << sCount;
      EXPECT_EQ(dlg.m_netGrid.GetFocusCell().row, 1) << sCount;
      EXPECT_EQ(dlg.m_netGrid.GetFocusCell().col, 1) << sCount;
    }
    dlg.m_netGrid.SetItemText(1, 1, "2");
    // Here the name is at fault, not the count, so the focus goes to column 0. The blanks in front
    // are not the reason: "  VCC" is accepted below and stored as net 2.
    dlg.m_netGrid.SetItemText(3, 0, "  NOSUCHNET");
    ExpectMessageInto(messages);
    d.Press(IDOK);
    EXPECT_EQ(dlg.m_netGrid.GetFocusCell().row, 3);
    EXPECT_EQ(dlg.m_netGrid.GetFocusCell().col, 0);
    dlg.m_netGrid.SetItemText(3, 0, "  VCC");
    d.Press(IDOK);
  });
  ASSERT_EQ(nResult, IDOK);
  // One message for each bad count and one more for the unknown net, with the same text for both
  // faults.
  EXPECT_EQ(messages, std::vector<std::string>(bad.size() + 1, "Net probe count invalid!"));
  ASSERT_EQ(m_rules->m_aNetTPCounts.GetSize(), 3);
  // Pairs of net number and count in grid order: GND is net 1, AGND net 4 and VCC net 2.
  const int expected[3][2] = {{1, 2}, {4, 3}, {2, 4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_rules->m_aNetTPCounts[i].nNet, expected[i][0]);
    EXPECT_EQ(m_rules->m_aNetTPCounts[i].nCount, expected[i][1]);
  }
  // Opened again: the stored entries, then one empty row; deleting every data row stores none.
  const INT_PTR nAgain = RunMain([&](CDialogDriver& d, CSelectTestPtDlg& dlg) {
    EXPECT_EQ(GridRows(dlg.m_netGrid), (std::vector<std::string>{"GND|2", "AGND|3", "VCC|4", "|"}));
    // Each deletion moves the rows below up by one, so row 1 is the next data row each time. The
    // header and the empty row remain, and OK accepts the empty row without storing it.
    for (int i = 0; i < 3; ++i) {
      dlg.m_netGrid.SetFocusCell(1, 0);
      d.Press(IDC_STP_GRID_DELETE);
    }
    EXPECT_EQ(dlg.m_netGrid.GetRowCount(), 2);
    d.Press(IDOK);
  });
  ASSERT_EQ(nAgain, IDOK);
  EXPECT_EQ(m_rules->m_aNetTPCounts.GetSize(), 0);
}

// A last row that holds an entry (the empty row deleted) is tested and stored like the others,
// not dropped.
TEST_F(TestPtRulesTest, FilledLastRowIsKept) {
  NET_TP_COUNT entry;
  entry.nNet = 3;
  entry.nCount = 5;
  m_rules->m_aNetTPCounts.Add(entry);
  RunMain([&](CDialogDriver& d, CSelectTestPtDlg& dlg) {
    // Row 1 holds N3 and row 2 is the empty one. Once that is deleted, the entry itself is the
    // last row.
    dlg.m_netGrid.SetFocusCell(2, 0);
    d.Press(IDC_STP_GRID_DELETE);
    EXPECT_EQ(GridRows(dlg.m_netGrid), std::vector<std::string>{"N3|5"});
    d.Press(IDOK);
  });
  ASSERT_EQ(m_rules->m_aNetTPCounts.GetSize(), 1);
  EXPECT_EQ(m_rules->m_aNetTPCounts[0].nCount, 5);
}

// A D-code of the list is a whole number: one that is none refuses OK with the list's message,
// never read as the code its leading digits name.
TEST_F(TestPtRulesTest, DCodesThatAreNoNumberAreRefused) {
  // A stored entry keeps the many-TP grid valid. Without one the grid would list the ground and
  // supply nets with empty counts, and OK would fail on those instead of on the D-codes. Other
  // tests below add an entry for the same reason.
  NET_TP_COUNT entry{3, 2};
  m_rules->m_aNetTPCounts.Add(entry);
  std::vector<std::string> bad = {"10abc", "10.5", "10 11"};
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) bad.push_back(field.sField);
  std::vector<std::string> messages;
  const INT_PTR nResult = RunMain([&](CDialogDriver& d, CSelectTestPtDlg&) {
    d.Check(IDC_STP_NO_DCODE);
    for (const std::string& sCode : bad) {
      // The 11 in front is a valid code, so the refusal has to come from the second entry.
      d.Type(IDC_STP_TOP_DCODES, ("11, " + sCode).c_str());
      ExpectMessageInto(messages);
      d.Press(IDOK);
      ASSERT_FALSE(d.Ended()) << sCode;
    }
    d.Type(IDC_STP_TOP_DCODES, "11, 10");
    d.Press(IDOK);
  });
  ASSERT_EQ(nResult, IDOK);
  EXPECT_EQ(messages, std::vector<std::string>(bad.size(), "Please ensure d-code exist (use ',' between d-codes)."));
  ASSERT_EQ(m_rules->m_anDCodeTop.GetSize(), 2);
  EXPECT_EQ(m_rules->m_anDCodeTop[1], 10);
}

// D-codes, forced pins and four-wire pins: the tests run only with their box ticked; the lists
// are stored either way as far as they parse; forced names are upper-cased when ticked.
TEST_F(TestPtRulesTest, ListsAreTestedWhenTickedAndStoredAlways) {
  NET_TP_COUNT entry{3, 2};
  m_rules->m_aNetTPCounts.Add(entry);
  std::vector<std::string> messages;
  RunMain([&](CDialogDriver& d, CSelectTestPtDlg&) {
    // Both D-code lists are still empty, and with the box ticked that is refused too.
    d.Check(IDC_STP_NO_DCODE);
    EXPECT_TRUE(d.Item(IDC_STP_TOP_DCODES)->IsWindowEnabled());
    ExpectMessageInto(messages);
    d.Press(IDOK);
    d.Type(IDC_STP_TOP_DCODES, "11, 10");
    // The top list is right by now; 99 on the bottom side is the code that does not exist.
    d.Type(IDC_STP_BOT_DCODES, "10,99");
    ExpectMessageInto(messages);
    d.Press(IDOK);
    // 4294967306 is 2^32 + 10. Cut to 32 bits it would be 10, a code the board has, so the number
    // must be refused for its size.
    d.Type(IDC_STP_BOT_DCODES, "4294967306");
    ExpectMessageInto(messages);
    d.Press(IDOK);
    // Unticking ends the test but not the storing: the top list is kept as 11 and 10, while the
    // bottom text, still the oversized number, yields no code.
    d.Check(IDC_STP_NO_DCODE, BST_UNCHECKED);
    d.Check(IDC_STP_FORCE_PIN);
    ExpectMessageInto(messages);
    d.Press(IDOK);
    // These names are separated by a blank and found in lower case. The message that follows is
    // due to Q9, which the board does not have.
    d.Type(IDC_STP_FORCE_SAME, "r1.1 u1");
    d.Type(IDC_STP_FORCE_BOTH, "Q9");
    ExpectMessageInto(messages);
    d.Press(IDOK);
    d.Type(IDC_STP_FORCE_BOTH, "");
    d.Check(IDC_STP_FOUR_WIRE);
    ExpectMessageInto(messages);
    d.Press(IDOK);
    // A comma followed by a line break counts as one separator, so two pins are stored and no
    // empty one between them.
    d.Type(IDC_STP_FOUR_WIRE_PINS, "R1,\r\nU1.2");
    d.Press(IDOK);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Please ensure d-code exist (use ',' between d-codes).",
                          "Please ensure d-code exist (use ',' between d-codes).",
                          "Please ensure d-code exist (use ',' between d-codes).",
                          "Setting that \"force to select component (pin)\" is incorrect!",
                          "Setting that \"force to select component (pin)\" is incorrect!",
                          "Component name for four-resistor-test is incorrect!",
                      }));
  EXPECT_EQ(m_rules->m_nNoDCode, 0);
  ASSERT_EQ(m_rules->m_anDCodeTop.GetSize(), 2);
  EXPECT_EQ(m_rules->m_anDCodeTop[0], 11);
  EXPECT_EQ(m_rules->m_anDCodeTop[1], 10);
  EXPECT_EQ(m_rules->m_anDCodeBottom.GetSize(), 0);
  ASSERT_EQ(m_rules->m_asForceNames[1].GetSize(), 2);
  EXPECT_STREQ(m_rules->m_asForceNames[1][0], "R1.1");
  EXPECT_STREQ(m_rules->m_asForceNames[1][1], "U1");
  ASSERT_EQ(m_rules->m_asTwoProbePins.GetSize(), 2);
  EXPECT_STREQ(m_rules->m_asTwoProbePins[1], "U1.2");
}

// The one-line text of a rule, byte for byte.
TEST_F(TestPtRulesTest, RuleTexts) {
  CSelectTestPtDlg dlg;
  Prepare(dlg);
  SELECT_TP_RULE plain;
  plain.nNumber = 3;
  plain.nSide = 2;
  // With a drill the text gives the hole range, 1000 to 3000 board units as 10.00 to 30.00. The
  // pad maximum of 0 leaves out the pad size.
  plain.nDrill = 1;
  plain.nHoleMin = 1000;
  plain.nHoleMax = 3000;
  plain.nPadMax = 0;
  plain.nShape = 2;
  SELECT_TP_RULE pins = plain;
  // Side 7 and shape 9 name nothing and leave their places in the text empty. The hole range
  // copied from the first rule is still set, but it is not shown once nDrill is 0.
  pins.nSide = 7;
  pins.nDrill = 0;
  pins.nPadMin = 500;
  pins.nPadMax = 60000;
  pins.nOnPartPin = 1;
  pins.nNetOnPartPin = 1;
  pins.nCompFilter = -1;
  pins.nShape = 9;
  pins.nTPFlag = 1;
  pins.nBackup = 1;
  pins.nBackupOnly = 1;
  // 0x105 has bits 0, 2 and 8 set. Bits 0 and 2 are types 1 and 3; bit 8 is beyond the eight types
  // and is not shown.
  pins.nProbeSizes = 0x105;
  SELECT_TP_RULE named = plain;
  named.nOnPartPin = 1;
  named.nCompFilter = 2;
  // The percent sign must come out as typed, so the name may not be used as a format string.
  named.sCompName = "U%s1";
  named.nBackup = 1;
  EXPECT_STREQ(dlg.GetRuleText(&plain),
               "3 | Both side | Drill | Hole diameter 10.00 - 30.00 | Not on part pin | Round & Rectangle");
  EXPECT_STREQ(
      dlg.GetRuleText(&pins),
      "3 |  | Not drill | PAD size 5.00 - 600.00 | On part pin | net on part pin | Component description: |  | TP | "
      "Backup-TP(only) | (1,3)");
  EXPECT_STREQ(
      dlg.GetRuleText(&named),
      "3 | Both side | Drill | Hole diameter 10.00 - 30.00 | On part pin | Component name:U%s1 | Round & Rectangle | "
      "Backup TP");
}

// Add with a rule selected appends a changed copy; Edit with nothing selected does nothing;
// Edit rewrites the item; a deleted rule leaves the list, a moved one keeps its record.
TEST_F(TestPtRulesTest, AddEditDeleteAndMoveRules) {
  AddRule(5);
  AddRule(7);
  NET_TP_COUNT entry{3, 2};
  m_rules->m_aNetTPCounts.Add(entry);
  RunMain([&](CDialogDriver& d, CSelectTestPtDlg& dlg) {
    ASSERT_EQ(dlg.m_ruleList.GetCount(), 2);
    // With nothing selected the click must open no dialog, and none is queued for it.
    dlg.m_ruleList.SelectItem(-1);
    dlg.m_ruleList.ClickButton(4);  // "Edit" with nothing selected
    Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([](CDialogDriver& item) {
                             EXPECT_STREQ(item.Text(IDC_ITEM_LEVEL), "7");
                             item.Type(IDC_ITEM_LEVEL, "9");
                             item.Press(IDOK);
                           }));
    dlg.m_ruleList.SelectItem(1);
    dlg.m_ruleList.ClickButton(3);  // "Add"
    ASSERT_EQ(dlg.m_ruleList.GetCount(), 3);
    // The levels are now 5, 7 and 9. The copy stands at the end and is selected, while the rule it
    // was made from keeps its 7.
    EXPECT_EQ(dlg.m_ruleList.GetSelItem(), 2);
    EXPECT_EQ(Rule(dlg, 1)->nNumber, 7);
    EXPECT_EQ(Rule(dlg, 2)->nNumber, 9);
    Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([](CDialogDriver& item) {
                             item.Type(IDC_ITEM_LEVEL, "-1");
                             item.Press(IDOK);
                           }));
    dlg.m_ruleList.SelectItem(0);
    // A double click edits the rule like the button does, and the queued dialog turns level 5 into
    // -1.
    dlg.m_ruleList.OnDblClkItem(0);
    EXPECT_EQ(std::string(dlg.m_ruleList.GetItemText(0)).substr(0, 5), "-1 | ");
    // The list holds -1, 7, 9 here. Moving the first rule down gives 7, -1, 9 with the same record
    // behind it, and deleting the new first one leaves -1 and 9.
    SELECT_TP_RULE* pMoved = Rule(dlg, 0);
    dlg.m_ruleList.ClickButton(2);  // down
    EXPECT_EQ(Rule(dlg, 1), pMoved);
    dlg.m_ruleList.SelectItem(0);
    dlg.m_ruleList.ClickButton(0);  // delete
    EXPECT_EQ(dlg.m_ruleList.GetCount(), 2);
    d.Press(IDOK);
  });
  ASSERT_EQ(m_rules->m_aRules.GetSize(), 2);
  EXPECT_EQ(m_rules->m_aRules[0]->nNumber, -1);
  EXPECT_EQ(m_rules->m_aRules[1]->nNumber, 9);
}

// Rule files through the dialog: "Save as..." with the title as the proposed name, loaded back;
// a file of four zero bytes, or cut anywhere, is refused and the dialog keeps its rules.
TEST_F(TestPtRulesTest, RuleFilesSaveLoadAndRefuse) {
  AddRule(4);
  // The title serves as the proposed file name, where the slash must not survive, but it has to
  // come back from the file unchanged, percent sign included.
  m_rules->m_sName = "../line%d";
  NET_TP_COUNT entry{3, 2};
  m_rules->m_aNetTPCounts.Add(entry);
  const std::string sDir = ::testing::TempDir();
  const std::string sPath = sDir + "rules.sru";
  std::vector<std::string> messages;
  RunMain([&](CDialogDriver& d, CSelectTestPtDlg& dlg) {
    Prompts().ExpectFileDialog([&](const vx::FilePrompt& p) {
      EXPECT_FALSE(p.bOpen);
      EXPECT_STREQ(p.sDefaultExt, "sru");
      EXPECT_STREQ(p.sFilter, "SelectTestPt Rule Files(*.sru)|*.sru|All files (*.*)|*.*||");
      EXPECT_EQ(std::string(p.sFileName).find('/'), std::string::npos) << p.sFileName;
      vx::FileAnswer answer;
      answer.bOk = TRUE;
      answer.paths.push_back(sPath.c_str());
      return answer;
    });
    dlg.m_ruleList.ClickButton(6);  // "Save as..."
    // The rule is removed after saving, so the one counted after loading can only come from the
    // file.
    dlg.m_ruleList.SelectItem(0);
    dlg.m_ruleList.ClickButton(0);
    EXPECT_EQ(dlg.m_ruleList.GetCount(), 0);
    Prompts().ExpectFileOpen(sPath.c_str());
    dlg.m_ruleList.ClickButton(5);  // "Load from file"
    EXPECT_EQ(dlg.m_ruleList.GetCount(), 1);
    EXPECT_STREQ(d.Text(IDC_STP_TITLE), "../line%d");

    const std::string sZero = sDir + "zero.sru";
    CFile file;
    ASSERT_TRUE(file.Open(sZero.c_str(), CFile::modeCreate | CFile::modeWrite));
    const char zeros[4] = {};
    file.Write(zeros, 4);
    file.Close();
    dlg.m_ruleList.SelectItem(0);
    dlg.m_ruleList.ClickButton(0);
    Prompts().ExpectFileOpen(sZero.c_str());
    // Two answers are queued, but the checks below ask only for at least one message and for the
    // last one to report the failure.
    ExpectMessageInto(messages);
    ExpectMessageInto(messages);
    dlg.m_ruleList.ClickButton(5);
    EXPECT_EQ(dlg.m_ruleList.GetCount(), 0);
    // Cancel leaves m_rules as it was, with its one rule of level 4. The second dialog below
    // starts from that rule.
    d.Press(IDCANCEL);
  });
  ASSERT_GE(messages.size(), 1u);
  EXPECT_EQ(messages.back(), "Fail to load setting!");

  // Cut at every byte: refused, rules unchanged.
  CFile file;
  ASSERT_TRUE(file.Open(sPath.c_str(), CFile::modeRead));
  std::vector<char> bytes(static_cast<size_t>(file.GetLength()));
  ASSERT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
  file.Close();
  CSelectTestPtDlg dlg;
  Prepare(dlg);
  Prompts().ExpectDialog(IDD_SELECT_TEST_PT, DriveDialog([&](CDialogDriver& d) {
                           auto* pDlg = d.As<CSelectTestPtDlg>();
                           const std::string sCut = sDir + "cut.sru";
                           // n runs from 0, an empty file, to one byte less than the whole, so
                           // every incomplete length is tried and the complete file is not.
                           for (size_t n = 0; n < bytes.size(); ++n) {
                             ASSERT_TRUE(file.Open(sCut.c_str(), CFile::modeCreate | CFile::modeWrite));
                             file.Write(bytes.data(), static_cast<UINT>(n));
                             // The file is closed before it is loaded, so that all n bytes are
                             // written out and the same CFile can be opened again in the next
                             // round.
                             file.Close();
                             Prompts().ExpectMessage(IDOK);
                             EXPECT_FALSE(pDlg->LoadRuleFile(sCut.c_str())) << n;
                             // The one rule from m_rules must still be listed after each failed
                             // load, so a file that breaks off late may not have replaced it
                             // halfway.
                             EXPECT_EQ(pDlg->m_ruleList.GetCount(), 1) << n;
                           }
                           CFile::Remove(sCut.c_str());
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
  EXPECT_EQ(m_rules->m_aRules.GetSize(), 1);
  CFile::Remove(sPath.c_str());
  CFile::Remove((sDir + "zero.sru").c_str());
}

}  // namespace
