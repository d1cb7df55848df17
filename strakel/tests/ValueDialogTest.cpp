// The value dialogs driven as a person would: values shown in the display unit, the checks that
// keep a dialog open without a message, the donut rule and the templates' languages.
#include <DialogScript.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <strakel/TextOptionDlg.h>
#include <ui/ComboBox.h>

#include "dialog/AddLineDlg.h"
#include "dialog/InputParameterDlg.h"
#include "dialog/InputRadioDlg.h"
#include "dialog/InputSizeDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs modal dialogs from scripts: a test queues a lambda with ExpectDialog, DoModal plays it, and
// the lambda types, presses buttons and copies what it sees into locals that are checked once
// DoModal has returned. The script therefore has to be queued before DoModal. The fixture supplies
// a millimetre unit and a message baseline, so a test can show that a refused OK raised no
// message. The tests that go through the languages switch the thread locale for each dialog and
// put it back at the end.
size_t CountMessages() {
  size_t n = 0;
  // The comparison adds 1 for a message and 0 for any other prompt, so the scripted dialogs do not
  // count.
  for (const auto& shown : Prompts().GetShown()) n += shown.kind == vx::PromptKind::Message;
  return n;
}

class ValueDialogTest : public ::testing::Test {
protected:
  ValueDialogTest() { m_unit.SetUnit(UNIT_MM); }
  /// The messages shown since the test began.
  size_t Messages() const { return CountMessages() - m_nMessagesBefore; }

  CUnitInfo m_unit{nullptr};
  // Taken while the fixture is constructed, before the test body runs, so messages logged by
  // earlier tests cancel out in Messages().
  size_t m_nMessagesBefore = CountMessages();
};

TEST_F(ValueDialogTest, RadiusIsShownInTheUnitAndMustNotBeNegative) {
  CInputRadioDlg dlg;
  dlg.m_pUnitInfo = &m_unit;
  dlg.m_fRadio = 1.23456;
  CString sShown;
  bool bOpenAfterNegative = false;
  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_RADIO_VALUE);
                           d.Type(IDC_RADIO_VALUE, "-1");
                           d.Press(IDOK);
                           bOpenAfterNegative = !d.Ended();
                           // Beyond the board's 32-bit range: refused, never wrapped.
                           d.Type(IDC_RADIO_VALUE, "1e9");
                           d.Press(IDOK);
                           // Combined with the earlier result, so the flag stays true only if both
                           // the negative and the huge value were refused.
                           bOpenAfterNegative = bOpenAfterNegative && !d.Ended();
                           // Zero is the lowest radius accepted, and this OK is the one that ends
                           // DoModal.
                           d.Type(IDC_RADIO_VALUE, "0");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Rounding 1.23456 to three decimals would give 1.235; the expected text is the lower 1.234.
  EXPECT_STREQ(sShown, "1.234");
  EXPECT_TRUE(bOpenAfterNegative);
  EXPECT_EQ(dlg.m_fRadio, 0.0);
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(ValueDialogTest, SizeChecksSidesAndTheDonutRing) {
  struct Case {
    const char* pszWidth;
    const char* pszShape;
    const char* pszRing;
    bool bCloses;
  };
  // The height is 6 in every case, so a donut's ring must stay below 6 / 2 = 3: 2.9 closes the
  // dialog, 3 does not. A ring of 0 is accepted and a negative one refused. For Round the ring is
  // not checked, so 99 passes, while a width of 0 or -2 is refused whatever the ring.
  const Case aCases[] = {
      {"10", "Donut", "2.9", true},  {"10", "Donut", "3", false}, {"10", "Donut", "-0.1", false},
      {"10", "Donut", "0", true},    {"10", "Round", "99", true}, {"0", "Rectangle", "0", false},
      {"-2", "Diamond", "0", false},
  };
  for (const Case& c : aCases) {
    CInputSizeDlg dlg;
    dlg.m_pUnitInfo = &m_unit;
    bool bClosed = false, bRingEnabled = false;
    Prompts().ExpectDialog(IDD_INPUT_SIZE, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_SIZE_WIDTH, c.pszWidth);
                             d.Type(IDC_SIZE_HEIGHT, "6");
                             d.Choose(IDC_SIZE_SHAPE, c.pszShape);
                             // Read after the shape is chosen, because the shape decides whether
                             // the ring field is enabled.
                             bRingEnabled = d.Item(IDC_SIZE_RING)->IsWindowEnabled();
                             d.Type(IDC_SIZE_RING, c.pszRing);
                             d.Press(IDOK);
                             bClosed = d.Ended();
                             // A refused OK leaves the dialog open, so Cancel has to end it;
                             // bClosed is read first so that this does not count as acceptance.
                             if (!bClosed) d.Press(IDCANCEL);
                           }));
    dlg.DoModal();
    EXPECT_EQ(bClosed, c.bCloses) << c.pszWidth << " " << c.pszShape << " " << c.pszRing;
    EXPECT_EQ(bRingEnabled, CString(c.pszShape) == "Donut") << c.pszShape;
  }
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(ValueDialogTest, SizeShowsItsValuesAndOffersFourShapesInEveryLanguage) {
  // The locale belongs to the thread and would carry over into later tests. The EXPECT checks do
  // not leave the function on failure, so the restoring call at the end is still reached.
  const LCID old = GetThreadLocale();
  for (LCID lcid : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SetThreadLocale(lcid);
    CInputSizeDlg dlg;
    dlg.m_pUnitInfo = &m_unit;
    dlg.m_fWidth = 2.54;
    dlg.m_fHeight = 1;
    // Index 3 is the donut, the last of the four shapes. The ring field must therefore be enabled
    // even though the shape list itself is switched off below.
    dlg.m_nShape = 3;
    dlg.m_fRingWidth = 0.25;
    dlg.m_bShapeEnabled = FALSE;
    int nShapes = 0;
    CString sWidth, sRing, sDonut, sCaption;
    BOOL bListEnabled = TRUE, bRingEnabled = FALSE;
    Prompts().ExpectDialog(IDD_INPUT_SIZE, DriveDialog([&](CDialogDriver& d) {
                             auto* pShapes = static_cast<CComboBox*>(d.Item(IDC_SIZE_SHAPE));
                             nShapes = pShapes->GetCount();
                             pShapes->GetLBText(3, sDonut);
                             bListEnabled = pShapes->IsWindowEnabled();
                             bRingEnabled = d.Item(IDC_SIZE_RING)->IsWindowEnabled();
                             sWidth = d.Text(IDC_SIZE_WIDTH);
                             sRing = d.Text(IDC_SIZE_RING);
                             d.Dialog()->GetWindowText(sCaption);
                             d.Press(IDOK);
                           }));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nShapes, 4);
    // StrakelString is looked up while the loop's locale is still set, so both texts should be in
    // the same language.
    EXPECT_STREQ(sDonut, StrakelString(IDS_SHAPE_DONUT));
    EXPECT_FALSE(bListEnabled);
    EXPECT_TRUE(bRingEnabled);
    EXPECT_STREQ(sWidth, "2.540");
    EXPECT_STREQ(sRing, "0.250");
    EXPECT_EQ(dlg.m_nShape, 3);
    if (lcid == vx::kLangSimplifiedChinese) {
      EXPECT_STREQ(sCaption, "输入尺寸");
    }
    // The comparison with StrakelString would also pass if both sides fell back to one wrong
    // language; the literal text rules that out.
    if (lcid == vx::kLangTraditionalChinese) {
      EXPECT_STREQ(sDonut, "圓環");
    }
  }
  SetThreadLocale(old);
}

TEST_F(ValueDialogTest, ParameterNeedsPositiveLengthsAndAColumn) {
  CInputParameterDlg dlg;
  dlg.m_pUnitInfo = &m_unit;
  dlg.m_fRowHeight = 1.5;
  dlg.m_fBlockWidth = 20;
  dlg.m_fBlockHeight = 10;
  dlg.m_fTextSpace = 0.5;
  CString sRow, sUnits;
  bool bOpenWithoutColumn = false, bOpenWithoutSpace = false;
  Prompts().ExpectDialog(IDD_INPUT_PARAMETER, DriveDialog([&](CDialogDriver& d) {
                           sRow = d.Text(IDC_PARAM_ROW_HEIGHT);
                           sUnits = d.Text(IDC_PARAM_UNITS);
                           d.Type(IDC_PARAM_COLUMN, "0");
                           d.Press(IDOK);
                           bOpenWithoutColumn = !d.Ended();
                           // The column is made valid before the text space is spoilt, so the
                           // second refusal can come only from the space.
                           d.Type(IDC_PARAM_COLUMN, "3");
                           d.Type(IDC_PARAM_TEXT_SPACE, "0");
                           d.Press(IDOK);
                           bOpenWithoutSpace = !d.Ended();
                           d.Type(IDC_PARAM_TEXT_SPACE, "0.2");
                           // The unit is changed after the lengths are entered, to see what
                           // happens to numbers already typed.
                           d.Choose(IDC_PARAM_UNITS, "mil");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(sRow, "1.500");
  EXPECT_STREQ(sUnits, "mm");
  EXPECT_TRUE(bOpenWithoutColumn);
  EXPECT_TRUE(bOpenWithoutSpace);
  EXPECT_EQ(dlg.m_nColumn, 3);
  EXPECT_EQ(dlg.m_nUnits, 2);
  // The number comes back as typed: switching to mil does not convert 0.2 mm into about 7.87.
  EXPECT_DOUBLE_EQ(dlg.m_fTextSpace, 0.2);
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(ValueDialogTest, DrawingDialogsOpenInEachLanguage) {
  struct Case {
    LCID lcid;
    const char* pszLine;
    const char* pszText;
    const char* pszCenter;
  };
  const Case aCases[] = {{vx::kLangEnglish, "Add Line", "Text option", "Center"},
                         {vx::kLangSimplifiedChinese, "增加线", "文字选项", "居中"},
                         {vx::kLangTraditionalChinese, "增加線", "文字選項", "置中"}};
  const LCID old = GetThreadLocale();
  for (const Case& c : aCases) {
    SetThreadLocale(c.lcid);
    CString sLine, sText, sCenter;
    CAddLineDlg line;
    line.m_pUnitInfo = &m_unit;
    Prompts().ExpectDialog(IDD_ADD_LINE, DriveDialog([&](CDialogDriver& d) {
                             d.Dialog()->GetWindowText(sLine);
                             // Only the caption is wanted, and Cancel leaves without the fields
                             // having to hold valid values.
                             d.Press(IDCANCEL);
                           }));
    line.DoModal();
    CTextOptionDlg text;
    text.m_pUnitInfo = &m_unit;
    Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([&](CDialogDriver& d) {
                             d.Dialog()->GetWindowText(sText);
                             // Chosen by index because the entry's text differs between the
                             // languages; the text is then read back for comparison.
                             d.Choose(IDC_TEXT_HORZ, 1);
                             sCenter = d.Text(IDC_TEXT_HORZ);
                             d.Press(IDCANCEL);
                           }));
    text.DoModal();
    EXPECT_STREQ(sLine, c.pszLine);
    EXPECT_STREQ(sText, c.pszText);
    EXPECT_STREQ(sCenter, c.pszCenter);
  }
  SetThreadLocale(old);
}

}  // namespace
