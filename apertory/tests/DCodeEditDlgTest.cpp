// The "D-code Editor" driven by a dialog script through IDCodeManager::EditDCode: the proposed
// number, the checks with their messages, filling from an existing aperture, the row layout,
// the polygon macros, the apply choice, confirming without changes (which keeps the aperture
// exactly as it was), and the preview's picture.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <corekit/IDib.h>
#include <gdi/DC.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/Static.h>

#include <memory>

#include "NewTable.h"
#include "dcode/DCode.h"
#include "dialog/DCodePreview.h"
#include "macro/DCodeMacro.h"
#include "macro/MacroOutline.h"
#include "macro/MacroThermal.h"
#include "res/ApertoryResource.h"
#include "table/DCodeManager.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {
// Lengths are stored at 100000 to the inch, so 1000 reads as 10.0 in mils and 1234 as 0.012 in
// inches.
constexpr int UNIT_INCH = 0;
constexpr int UNIT_MIL = 2;

// The cast holds because these tables are CDCodeManager objects. The table owns the result, and a
// confirmed edit replaces the aperture, so call this again after EditDCode instead of keeping the
// pointer.
const CDCode* At(IDCodeManager* t, int n) { return static_cast<CDCodeManager*>(t)->Find(n); }

// Whether the dialog shows a control; the dialog itself is put on the (offscreen) screen first,
// since the script drives it without showing it.
bool Visible(CDialogDriver& d, int nId) {
  d.Dialog()->ShowWindow(SW_SHOW);
  return d.Item(nId)->IsWindowVisible() != FALSE;
}

// Index of the chosen shape in list order (0 round, 1 rectangle, 6 thermal), or -1 when nothing is
// selected.
int Selection(CDialogDriver& d) {
  return static_cast<CListBox*>(d.Item(IDC_DCODE_SHAPE))->GetCurSel();
}

const POINT O{0, 0};
}  // namespace

TEST(DCodeEditDlg, NewOctagonTakesTheProposedNumber) {
  auto t = NewTable();
  // Leaves a gap at 12, so a proposal of one past the highest number, 14, would fail the check
  // below.
  for (int n : {10, 11, 13}) t->AddCircle(1000 + n, n, 0);
  CString sProposed;
  bool bNumberEnabled = false;
  // The script is queued here and runs inside EditDCode further down. It fills the locals by
  // reference, so they must be declared before it and checked after that call.
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    sProposed = d.Text(IDC_DCODE_NUMBER);
    bNumberEnabled = d.Item(IDC_DCODE_NUMBER)->IsWindowEnabled() != FALSE;
    d.Choose(IDC_DCODE_SHAPE, "Octagon");
    EXPECT_TRUE(Visible(d, IDC_DCODE_WIDTH));
    EXPECT_TRUE(Visible(d, IDC_DCODE_ANGLE));
    EXPECT_FALSE(Visible(d, IDC_DCODE_HEIGHT));
    // 100 mils are 10000 units, so the flat sides lie 5000 from the centre.
    d.Type(IDC_DCODE_WIDTH, "100");
    d.Type(IDC_DCODE_ANGLE, "0");
    d.Press(IDOK);
  }));
  // -1 asks for a new aperture, so the number field is open for typing; an existing aperture has
  // it disabled.
  EXPECT_TRUE(t->EditDCode(-1, UNIT_MIL, nullptr));
  EXPECT_STREQ(sProposed, "12");
  EXPECT_TRUE(bNumberEnabled);
  CString sName;
  ASSERT_TRUE(t->GetDCodeName(12, &sName));
  EXPECT_STREQ(sName, "Octagon");
  // The editor has no plain octagon to store: it becomes a macro of one polygon, and the unchecked
  // cast below relies on that.
  const CDCodeMacro* pMacro = At(t.Get(), 12)->GetMacro();
  ASSERT_EQ(pMacro->GetPrimitiveCount(), 1);
  const auto& points = static_cast<const MacroOutline*>(pMacro->GetPrimitive(0))->GetPoints();
  ASSERT_EQ(points.size(), 8u);
  // The corners run counter-clockwise from 22.5 degrees, so the fourth one sits at 157.5 degrees,
  // on the left side.
  EXPECT_EQ(points[0].x, 5000);
  EXPECT_EQ(points[0].y, 2071);  // tan 22.5 degrees of the half width
  EXPECT_EQ(points[3].x, -5000);
}

// An empty shape keeps the dialog open silently; a number outside 10..999 or one the table has
// gives its message and keeps it open too.
TEST(DCodeEditDlg, ChecksKeepTheDialogOpenWithTheirMessages) {
  auto t = NewTable();
  t->AddCircle(500, 12, 0);
  bool bOpenAfterEmpty = false, bOpenAfterInvalid = false, bOpenAfterTaken = false;
  // The log of shown prompts may already hold entries, so the checks below count from here.
  const size_t nBefore = Prompts().GetShown().size();
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    EXPECT_EQ(Selection(d), 0) << "a new aperture starts as a round";
    // A zero diameter is refused without a message, which is why two message answers are queued
    // below for three refusals.
    d.Type(IDC_DCODE_DIAMETER, "0");
    d.Press(IDOK);
    bOpenAfterEmpty = !d.Ended();
    d.Type(IDC_DCODE_DIAMETER, "0.25");
    // The table itself accepts numbers up to 99999; the limit of 999 belongs to the editor, so
    // 1000 is the first number too high for it.
    d.Type(IDC_DCODE_NUMBER, "1000");
    d.Press(IDOK);
    bOpenAfterInvalid = !d.Ended();
    d.Type(IDC_DCODE_NUMBER, "12");
    d.Press(IDOK);
    bOpenAfterTaken = !d.Ended();
    d.Type(IDC_DCODE_NUMBER, "14");
    d.Press(IDOK);
  }));
  // Both answers must be queued before EditDCode runs, as the messages appear while the dialog is
  // still open.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  // Unit 1 is millimetres: 0.25 / 25.4 * 100000 gives 984.25, stored as the whole number 984.
  EXPECT_TRUE(t->EditDCode(-1, 1, nullptr));
  EXPECT_TRUE(bOpenAfterEmpty);
  EXPECT_TRUE(bOpenAfterInvalid);
  EXPECT_TRUE(bOpenAfterTaken);
  const auto shown = Prompts().GetShown();
  // One entry for the dialog, then the two messages in the order they were provoked.
  ASSERT_EQ(shown.size(), nBefore + 3);
  EXPECT_STREQ(shown[nBefore + 1].sText, "D-code no. invalid!");
  EXPECT_STREQ(shown[nBefore + 2].sText, "D-code 12 exist!");
  LONG w = 0;
  ASSERT_TRUE(t->GetDCodeInfo(14, &w, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(w, 984);  // 0.25 mm
}

TEST(DCodeEditDlg, ExistingRectangleFillsFieldsDescriptionAndRows) {
  auto t = NewTable();
  t->AddRect(1000, 500, 0, 20, 0);
  CString sWidth, sHeight, sDesc;
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    sWidth = d.Text(IDC_DCODE_WIDTH);
    sHeight = d.Text(IDC_DCODE_HEIGHT);
    sDesc = d.Text(IDC_DCODE_DESCRIPTION);
    EXPECT_EQ(Selection(d), 1);
    EXPECT_FALSE(d.Item(IDC_DCODE_NUMBER)->IsWindowEnabled());
    EXPECT_TRUE(Visible(d, IDC_DCODE_HEIGHT));
    EXPECT_FALSE(Visible(d, IDC_DCODE_DIAMETER));
    EXPECT_FALSE(Visible(d, IDC_DCODE_CORNER));
    // The first shown row takes the first row's place.
    CRect rcWidth, rcDiameterLabel, rcWidthLabel;
    d.Item(IDC_DCODE_WIDTH)->GetWindowRect(&rcWidth);
    d.Item(IDC_DCODE_LABEL_WIDTH)->GetWindowRect(&rcWidthLabel);
    d.Item(IDC_DCODE_LABEL_DIAMETER)->GetWindowRect(&rcDiameterLabel);
    // The diameter label is hidden for a rectangle but still marks where the first row lies, so
    // equal tops show that the width row moved up.
    EXPECT_EQ(rcWidthLabel.top, rcDiameterLabel.top);
    d.Choose(IDC_DCODE_SHAPE, "Donut");
    EXPECT_TRUE(Visible(d, IDC_DCODE_OUTER));
    EXPECT_FALSE(Visible(d, IDC_DCODE_WIDTH));
    // Leaves with Donut selected, so the checks after the call would catch a shape change that
    // reached the table before OK.
    d.Press(IDCANCEL);
  }));
  EXPECT_FALSE(t->EditDCode(20, UNIT_MIL, nullptr));
  EXPECT_STREQ(sWidth, "10.0");
  EXPECT_STREQ(sHeight, "5.0");
  EXPECT_STREQ(sDesc, "Name:Rectangle\nWidth:10.0\nHeight:5.0\nAngle:0.00\n");
  LONG w = 0, h = 0;
  int nShape = -1;
  t->GetDCodeInfo(20, &w, &h, &nShape, nullptr, nullptr, nullptr);
  EXPECT_EQ(nShape, DCODE_RECT) << "Cancel changes nothing";
  EXPECT_EQ(w, 1000);
}

// Confirming without changes keeps the aperture exactly: a macro stays the macro it was, and a
// size finer than the field's precision is not rounded.
TEST(DCodeEditDlg, ConfirmingWithoutChangesKeepsTheApertureExactly) {
  auto t = NewTable();
  t->BeginMacro("Pad");
  const POINT a{-300, 0}, b{300, 0};
  t->MacroAddCircle(&a, 400, 1);
  // Two separate circles match none of the editor's shapes, and the zero tolerance in EndMacro
  // keeps them stored as a macro.
  t->MacroAddCircle(&b, 400, 1);
  ASSERT_EQ(t->EndMacro(30, 0), 30);
  ASSERT_EQ(t->AddCircle(1234, 31, 0), 31);
  for (int n : {30, 31}) {
    // -2 is neither a list index nor the -1 for no selection, so a script that never ran cannot
    // pass the check.
    int nSelection = -2;
    Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
      nSelection = Selection(d);
      d.Press(IDOK);
    }));
    // The copy has to be taken before the edit, because confirming may replace the object that At
    // returns.
    auto before = std::make_unique<CDCode>();
    before->CopyFrom(At(t.Get(), n));
    // In inches 1234 shows as 0.012, which read back would become 1200; the comparison with
    // tolerance 0 would notice that loss.
    EXPECT_TRUE(t->EditDCode(n, UNIT_INCH, nullptr));
    EXPECT_TRUE(At(t.Get(), n)->IsSame(before.get(), 0)) << n;
    EXPECT_EQ(nSelection, n == 30 ? -1 : 0) << "a foreign macro matches no shape";
  }
  // A touched field is read as typed; untouched ones keep their exact values.
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    d.Choose(IDC_DCODE_SHAPE, "Rectangle");
    // 0.020 inch is 2000 units. The width is not typed, so it takes over the round's exact 1234,
    // not the 1200 its rounded text stands for.
    d.Type(IDC_DCODE_HEIGHT, "0.020");
    d.Press(IDOK);
  }));
  EXPECT_TRUE(t->EditDCode(31, UNIT_INCH, nullptr));
  LONG w = 0, h = 0;
  t->GetDCodeInfo(31, &w, &h, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 1234);
  EXPECT_EQ(h, 2000);
}

TEST(DCodeEditDlg, ThermalMacroOpensAsThermalAndKeepsItsSizes) {
  auto t = NewTable();
  t->BeginMacro("Thermal");
  t->MacroAddThermal(&O, 1234, 617, 205, 0, 1);
  ASSERT_EQ(t->EndMacro(40, 0), 40);
  int nSelection = -1;
  CString sDesc;
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    nSelection = Selection(d);
    sDesc = d.Text(IDC_DCODE_DESCRIPTION);
    // Changing the angle alone must leave the diameters at 1234 and 617, though the fields round
    // them to 0.012 and 0.006.
    d.Type(IDC_DCODE_ANGLE, "45");
    d.Press(IDOK);
  }));
  EXPECT_TRUE(t->EditDCode(40, UNIT_INCH, nullptr));
  EXPECT_EQ(nSelection, 6);
  EXPECT_STREQ(sDesc, "Name:Thermal\nOuter-Dia:0.012\nInner-Dia:0.006\nAngle:0.00\n");
  const CDCodeMacro* pMacro = At(t.Get(), 40)->GetMacro();
  ASSERT_NE(pMacro, nullptr);
  const auto* pThermal = static_cast<const MacroThermal*>(pMacro->GetPrimitive(0));
  EXPECT_EQ(pThermal->GetOuter(), 1234);
  EXPECT_EQ(pThermal->GetInner(), 617);
  EXPECT_FLOAT_EQ(pThermal->GetAngle(), 45.0f);
}

TEST(DCodeEditDlg, ApplyChoiceStartsFromTheCallerAndComesBack) {
  auto t = NewTable();
  t->AddCircle(1000, 10, 0);
  // 1 starts the dialog with the several-layers button checked; choosing the current layer and
  // pressing OK writes 0 back.
  int nApply = 1;
  UINT nMultiChecked = 0;
  Prompts().ExpectDialog(IDD_DCODE_EDITOR, DriveDialog([&](CDialogDriver& d) {
    nMultiChecked = d.Dialog()->IsDlgButtonChecked(IDC_DCODE_MULTILAYER);
    d.Press(IDC_DCODE_CURRENT);
    d.Press(IDOK);
  }));
  EXPECT_TRUE(t->EditDCode(10, UNIT_MIL, &nApply));
  EXPECT_EQ(nMultiChecked, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(nApply, 0);
  // An undefined number opens nothing.
  EXPECT_FALSE(t->EditDCode(11, UNIT_MIL, &nApply));
}

TEST(DCodeEditDlg, PreviewShowsTheOldApertureBlueUnderTheEditedOne) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 60, 60), nullptr, 0));
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &parent,
                                 IDC_DCODE_PREVIEW));
  CDCodePreview preview;
  // The preview takes over an existing child control, so the parent and the placeholder must be
  // created first and outlive it.
  ASSERT_TRUE(preview.SubclassDlgItem(IDC_DCODE_PREVIEW, &parent));
  CDCode before, after;
  before.SetRound(1000);
  after.SetRound(400);
  preview.SetDCodes(&before, &after);
  // The apertures must be set before this, since the view is scaled to them.
  preview.FitView();
  IDib* pDib = CreateIDib();
  ASSERT_TRUE(pDib->Create(40, 40, 32));
  // Painting into a bitmap makes the result readable without a screen. The DC is released before
  // the pixels are read.
  preview.Paint(pDib->GetDC(0, FALSE), 40, 40);
  pDib->ReleaseDC();
  const auto* px = reinterpret_cast<const DWORD*>(pDib->GetBits(nullptr));
  auto pixel = [&](int x, int y) { return px[y * 40 + x] & 0xFFFFFF; };
  // The mask keeps red and green, so the pure blue of the old aperture would give zero here.
  EXPECT_NE(pixel(20, 20) & 0xFFFF00, 0u) << "the edited aperture shows white over blue";
  // This pixel is 14 from the centre. The old circle reaches nearly 20 pixels at most, and the new
  // one, at 400 to 1000, no more than 8, so only blue can show.
  EXPECT_EQ(pixel(20, 6), 0x0000FFu) << "only the old aperture";
  EXPECT_EQ(pixel(1, 1), 0u) << "black background";
  pDib->Release();
}
