// The property list: each kind of row changed as a person does (typed, chosen, picked colour)
// reaches the owner as BCGM_PROPERTY_CHANGED with the row; text that is no value of the row's
// kind is refused; rows that may not be typed into; groups, header and pointer-sized data.
#include "ControlsDialog.h"

#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

using namespace controls;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Edits property rows through the editors a user gets, and checks both the stored values and the
// reports to the owner. EditItem opens a row's editor, Type or Choose changes and commits it, and
// the dialog gathers the changed rows in m_changed. Tests that use the dialog queue their driver
// before DoModal, which runs it; the others build a list under a bare popup window and look at
// structure, visibility and removal. The last test checks the text conversion of _variant_t by
// itself.
class PropListTest : public ::testing::Test {
protected:
  // Held by the fixture, so the resources stay in place for the whole body of a test.
  CResourceScope m_scope{controls::Resources()};
};

void Type(CWnd* pEditor, const char* text) {
  // A failed ASSERT leaves this helper but not the calling test, which carries on with its next
  // step.
  ASSERT_NE(pEditor, nullptr);
  pEditor->SetWindowText(text);
  // The new text counts only once Enter commits it; Escape would drop it.
  pEditor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

void Choose(CWnd* pEditor, const char* text) {
  auto* combo = dynamic_cast<CComboBox*>(pEditor);
  ASSERT_NE(combo, nullptr);
  // The search starts at -1 to cover the whole list, and a missing text gives a negative index,
  // caught below.
  const int n = combo->FindStringExact(-1, text);
  ASSERT_GE(n, 0) << text;
  combo->Choose(n);
}

TEST_F(PropListTest, EveryKindChangedByAPersonReachesTheOwner) {
  CControlsDialog dlg;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CBCGPPropList& list = d.As<CControlsDialog>()->m_props;
                           // Rows are found by the number stored as their data, 1 to 5 here,
                           // rather than by name or position.
                           Choose(list.EditItem(list.FindItemByData(1)), "False");
                           Type(list.EditItem(list.FindItemByData(2)), "-25");
                           Type(list.EditItem(list.FindItemByData(3)), "VCC");
                           Choose(list.EditItem(list.FindItemByData(4)), "Oblong");
                           // Both answers must be queued first, because EditItem on a colour row
                           // runs the menu and the picker itself and returns no editor.
                           Prompts().ExpectMenu(2).ExpectColor(RGB(1, 2, 3));  // "Other...", then the picker
                           EXPECT_EQ(list.EditItem(list.FindItemByData(5)), nullptr);
                           Prompts().ExpectMenu(1);  // "Automatic"
                           list.EditItem(list.FindItemByData(5));
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const CBCGPPropList& list = dlg.m_props;
  EXPECT_FALSE(list.FindItemByData(1)->GetValue().ToBool());
  // The row keeps its kind: the chosen text "False" is stored as a boolean and the typed "-25" as
  // a 32-bit integer, not as strings.
  EXPECT_EQ(list.FindItemByData(1)->GetValue().vt, VT_BOOL);
  EXPECT_EQ(static_cast<long>(list.FindItemByData(2)->GetValue()), -25);
  EXPECT_EQ(list.FindItemByData(2)->GetValue().vt, VT_I4);
  EXPECT_STREQ(list.FindItemByData(3)->GetValue().ToString(), "VCC");
  EXPECT_STREQ(list.FindItemByData(4)->GetValue().ToString(), "Oblong");
  auto* colour = dynamic_cast<CBCGPColorProp*>(list.FindItemByData(5));
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(colour->IsAutomatic());
  // An automatic colour reads as the button face colour, so the RGB(1, 2, 3) picked before no
  // longer shows.
  EXPECT_EQ(colour->GetColor(), ::GetSysColor(COLOR_BTNFACE));
  // One entry for each change, in the order made. The colour row stands twice, first for the
  // picked colour and then for the return to automatic.
  const std::vector<CBCGPProp*> expected = {list.FindItemByData(1), list.FindItemByData(2), list.FindItemByData(3),
                                            list.FindItemByData(4), list.FindItemByData(5), list.FindItemByData(5)};
  EXPECT_EQ(dlg.m_changed, expected);
}

TEST_F(PropListTest, ValuesThatDoNotReadAsTheKindAreRefusedAndNotReported) {
  CControlsDialog dlg;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CBCGPPropList& list = d.As<CControlsDialog>()->m_props;
                           // Trailing letters, nothing at all, a fraction, and a number beyond the
                           // 32-bit limit of 2147483647.
                           for (const char* bad : {"12x", "", "3.5", "99999999999"})
                             Type(list.EditItem(list.FindItemByData(2)), bad);
                           Type(list.EditItem(list.FindItemByData(3)), "GND");  // the same text: no change
                           Prompts().ExpectMenu(0);                             // the colour choices dismissed
                           list.EditItem(list.FindItemByData(5));
                           CWnd* edit = list.EditItem(list.FindItemByData(3));
                           ASSERT_NE(edit, nullptr);
                           edit->SetWindowText("dropped");
                           // Escape closes the editor without committing, so "GND" stays and
                           // nothing is reported.
                           edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The value from before the four refused entries is still there.
  EXPECT_EQ(static_cast<long>(dlg.m_props.FindItemByData(2)->GetValue()), 12);
  EXPECT_STREQ(dlg.m_props.FindItemByData(3)->GetValue().ToString(), "GND");
  EXPECT_TRUE(dlg.m_changed.empty());
}

TEST_F(PropListTest, RowsThatMayNotBeTypedIntoAndDisabledRows) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
  CBCGPPropList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 300, 300), &owner, 7));
  auto* group = new CBCGPProp("Group");
  auto* fixed = new CBCGPProp("Fixed", _variant_t("text"));
  // With no options to choose from, a row that forbids typing gets no editor at all.
  fixed->AllowEdit(FALSE);
  auto* choice = new CBCGPProp("Choice", _variant_t("A"));
  choice->AddOption("A");
  choice->AddOption("B");
  choice->AddOption("A");  // kept once
  choice->AllowEdit(FALSE);
  auto* off = new CBCGPProp("Off", _variant_t(3));
  off->Enable(FALSE);
  ASSERT_TRUE(group->AddSubItem(fixed));
  ASSERT_TRUE(group->AddSubItem(choice));
  ASSERT_TRUE(group->AddSubItem(off));
  EXPECT_FALSE(group->AddSubItem(fixed)) << "a row placed already";
  EXPECT_FALSE(fixed->AddSubItem(new CBCGPProp("x", _variant_t(1)))) << "a value row is no group";
  ASSERT_EQ(list.AddProperty(group), 0);
  // The row already sits in the group, so it cannot become a top-level row too; -1 reports the
  // refusal where a success gives the index.
  EXPECT_EQ(list.AddProperty(fixed), -1);
  EXPECT_EQ(list.EditItem(fixed), nullptr);
  EXPECT_EQ(list.EditItem(off), nullptr);
  EXPECT_EQ(list.EditItem(group), nullptr);
  EXPECT_EQ(choice->GetOptionCount(), 2);
  auto* combo = dynamic_cast<CComboBox*>(list.EditItem(choice));
  ASSERT_NE(combo, nullptr) << "a row with options is still chosen from its list";
  EXPECT_EQ(combo->GetCount(), 2);
  // Closes the open list without taking its value, before the rows are folded.
  list.EndEditItem(FALSE);
  group->Expand(FALSE);
  // Folded, the group's own row is the one left; unfolded, its three rows come back and make four.
  EXPECT_EQ(list.GetVisibleRows().size(), 1u);
  list.ExpandAll();
  EXPECT_EQ(list.GetVisibleRows().size(), 4u);
}

TEST_F(PropListTest, PointerSizedDataHeaderAndRemoval) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
  CBCGPPropList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 300, 300), &owner, 7));
  int record = 0;
  const auto ptr = reinterpret_cast<DWORD_PTR>(&record);
  auto* group = new CBCGPProp("Object");
  // Carries the lower half of the address and stands first. On a 64-bit system a lookup comparing
  // 32 bits would stop here instead of at "Full".
  group->AddSubItem(new CBCGPProp("Low", _variant_t(1), "", ptr & 0xFFFFFFFFu));
  group->AddSubItem(new CBCGPProp("Full", _variant_t(2), "", ptr));
  list.AddProperty(group);
  EXPECT_STREQ(list.FindItemByData(ptr)->GetName(), "Full") << "no pointer is cut to 32 bits";
  // FALSE keeps the search to top-level rows, and the match lies inside the group.
  EXPECT_EQ(list.FindItemByData(ptr, FALSE), nullptr);
  list.EnableHeaderCtrl(FALSE);
  EXPECT_FALSE(list.IsHeaderCtrl());
  list.EnableHeaderCtrl(TRUE, "Field", "Type");
  EXPECT_STREQ(list.GetHeaderTitle(0), "Field");
  EXPECT_STREQ(list.GetHeaderTitle(1), "Type");
  // Selects a row inside the group, so that removing the group has to clear the selection as well.
  list.SetCurSel(group->GetSubItem(1));
  CBCGPProp* p = group;
  // The pointer is passed by reference and set to null. group still holds the old address and must
  // not be used from here on.
  ASSERT_TRUE(list.DeleteProperty(p));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(list.GetCurSel(), nullptr);
  EXPECT_EQ(list.GetPropertyCount(), 0);
  // p is null by now, and removing nothing is answered with FALSE.
  EXPECT_FALSE(list.DeleteProperty(p));
}

}  // namespace

// A property's text converts to a number only when it is one as a whole.
TEST(VariantTest, TextConvertsToALongOnlyAsAWholeNumber) {
  EXPECT_EQ(static_cast<long>(_variant_t("12")), 12);
  // Spaces around the number are allowed.
  EXPECT_EQ(static_cast<long>(_variant_t(" -7 ")), -7);
  // Failed text gives 0 and not the part that could be read: "12abc" does not become 12.
  for (const char* psz : {"12abc", "abc", "", "1.5", "99999999999"})
    EXPECT_EQ(static_cast<long>(_variant_t(psz)), 0) << psz;
}
