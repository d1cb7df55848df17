// Tests of the custom package and component property dialogs: the entry of a four-row order by
// clicks, the enable rules and clamps, the refusal of an order that fits no rule, and the
// property change with its renumbering, trimmed names and the component's own angle kept; the
// first pin of each button picture where its rule starts.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudyCommands.h>
#include <gdi/Bitmap.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/BCGPButton.h>

#include <string>
#include <vector>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"
#include "study/CustomPackageDlg.h"
#include "study/CustomSetting.h"
#include "study/PartPropertyDlg.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Scripted dialogs drive the custom package and component property code, and the results are read
// back from the setting record, the component and the host. A test first queues its dialog drivers
// and message answers, then calls the function that opens the dialog; the driver's checks run
// inside that call. The entry of row ends is also tested without a window, and the last test finds
// the first pin in the button bitmaps pixel by pixel. Throughout, row end 2r is the left end of
// row r and 2r + 1 its right end.
std::vector<int> Order(const CustomPackageSetting& setting) {
  return std::vector<int>(setting.m_arrOrder.GetData(), setting.m_arrOrder.GetData() + 8);
}

// The button is found by adding nEnd, 0 to 7, to the first id, so the eight row-end ids must stay
// consecutive. The cast result is used unchecked: a control of another class would crash here.
COLORREF TextColour(CDialogDriver& d, int nEnd) {
  return dynamic_cast<CBCGPButton*>(d.Item(IDC_DECALWORK_ROW_END_1 + nEnd))->GetTextColor();
}

TEST(CustomPackageDlgTest, ClickOrderEntry) {
  struct Case {
    std::vector<int> clicks;
    std::vector<int> order;
    int nEntered;
  };
  // Ends not yet clicked follow the clicked ones in ascending order. In the first case the second
  // click on 3 repeats the latest end and is not counted, so 5 takes position 1 and the count is
  // 2. In the second case 0 comes back after 1: with two entered it moves to position 1, and the
  // count still rises to 3. The eighth entry sets the count back to 0.
  const Case cases[] = {
      {{3, 3, 5}, {3, 5, 0, 1, 2, 4, 6, 7}, 2},
      {{0, 1, 0}, {1, 0, 2, 3, 4, 5, 6, 7}, 3},                 // an end already placed moves to position n - 1
      {{7, 6, 5, 4, 3, 2, 1, 0}, {7, 6, 5, 4, 3, 2, 1, 0}, 0},  // complete at eight
  };
  for (const Case& c : cases) {
    CustomPackageSetting setting;
    CRowEndEntry entry;
    for (int k : c.clicks) entry.Click(k, &setting.m_arrOrder);
    EXPECT_EQ(Order(setting), c.order);
    EXPECT_EQ(entry.GetEntered(), c.nEntered);
  }
}

TEST(CustomPackageDlgTest, EntryColoursCaptionsAndRules) {
  CustomPackageSetting setting;
  setting.m_bOneOrTwoRows = 0;
  // Preset 9 and corner 7 are out of range on purpose: the dialog brings them down to 6, the
  // custom order, and 3, the last corner.
  setting.m_nFourRowPreset = 9;
  setting.m_nStartCorner = 7;
  Prompts().ExpectDialog(IDD_DECALWORK_CUSTOM_PACKAGE, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_CUSTOM_ORDER), BST_CHECKED)
                               << "preset clamped to 6";
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_CORNER_1)->IsWindowEnabled());
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_ROW_END_1)->IsWindowEnabled());
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_ROW_END_1 + 4), "15");
                           // Clicking end 3 first turns the order 0..7 into 3, 0, 1, 2, 4, 5, 6,
                           // 7. The captions follow the positions, so end 3 now reads 1 and end 0
                           // reads 2.
                           d.Press(IDC_DECALWORK_ROW_END_1 + 3);
                           EXPECT_EQ(TextColour(d, 0), RGB(255, 0, 0)) << "red while an order is entered";
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_ROW_END_1 + 3), "1");
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_ROW_END_1 + 0), "2");
                           // The handler is called directly, with a point that hits no button.
                           // This ends the entry and zeroes its count, but the order entered so
                           // far stays and is what OK checks next.
                           d.As<CCustomPackageDlg>()->OnLButtonDown(0, CPoint(2, 2));
                           EXPECT_EQ(TextColour(d, 0), RGB(0, 0, 0)) << "a click beside the buttons leaves the entry";
                           EXPECT_EQ(d.As<CCustomPackageDlg>()->GetEntry().GetEntered(), 0);
                           // 3, 0, 1, 2, 4, 5, 6, 7 fits no rule.
                           d.Press(IDOK);
                           // End 3 is the right end of row 1 and end 0 the left end of row 0. They
                           // share neither a row nor a side, so no rule can begin this way; OK
                           // shows the message and the dialog stays open.
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDC_DECALWORK_PRESET_4);
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_ROW_END_1)->IsWindowEnabled());
                           d.Press(IDOK);
                         }));
  // This answers the message that the first OK raises, so it has to be queued before
  // EditCustomSetting is called.
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(prompt.sText, "setting of custom 4 row is incorrect!");
    return IDOK;
  });
  ASSERT_TRUE(EditCustomSetting(&setting));
  // The preset buttons count from 1 and the setting from 0, so PRESET_4 is stored as 3.
  EXPECT_EQ(setting.m_nFourRowPreset, 3);
  EXPECT_EQ(setting.m_nStartCorner, 3) << "clamped at opening";
  EXPECT_EQ(Order(setting), (std::vector<int>{3, 0, 1, 2, 4, 5, 6, 7})) << "the entered order is kept";

  Prompts().ExpectDialog(IDD_DECALWORK_CUSTOM_PACKAGE, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDC_DECALWORK_MODE_ONE_TWO);
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_CORNER_1)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_PRESET_1)->IsWindowEnabled());
                           d.Press(IDC_DECALWORK_ORIENT_3);
                           d.Press(IDCANCEL);
                         }));
  // The driver switched the mode and chose an orientation before cancelling, so a dialog writing
  // straight into the caller's record would fail the next check.
  EXPECT_FALSE(EditCustomSetting(&setting));
  EXPECT_EQ(setting.m_bOneOrTwoRows, 0) << "Cancel leaves the caller's record";
}

class ModifyPartTest : public ::testing::Test {
protected:
  ModifyPartTest() : m_host(m_board) {}

  IPart* Soic(int nAngle) {
    IPart* pPart = m_board.Part("u1", m_board.m_pTop, m_board.Pads(m_board.m_pTop, Soic8()));
    pPart->SetAngle(nAngle);
    pPart->SetKind(PACKAGE_SOIC);
    return pPart;
  }
  /// Runs the dialog with the driver; bMessage: a message box follows it.
  int Modify(IPart* pPart, std::function<void(CDialogDriver&)> drive, bool bMessage = false) {
    // The dialog and any message are queued before ModifyPart, which blocks until the dialog ends.
    // Its result is 1 when the change was applied and 0 when it was cancelled or refused.
    Prompts().ExpectDialog(IDD_DECALWORK_PART_PROPERTY, DriveDialog(std::move(drive)));
    if (bMessage) Prompts().ExpectMessage(IDOK);
    CPoint pt(BOARD_UNSET, BOARD_UNSET);
    return IPartTool::ModifyPart(&m_host, pPart, pt);
  }

  // The board must stay declared before the host, because members are built in this order and the
  // host's constructor takes the board.
  CStudyBoard m_board;
  CStudyHost m_host;
};

TEST_F(ModifyPartTest, OwnAngleIsShownAndKeptNameTrimmedAndUpperCased) {
  IPart* pPart = Soic(37);
  EXPECT_EQ(Modify(pPart,
                   [](CDialogDriver& d) {
                     EXPECT_STREQ(d.Text(IDC_DECALWORK_PROP_ANGLE), "37");
                     EXPECT_FALSE(d.As<CPartPropertyDlg>()->IsCustomShown());
                     d.Type(IDC_DECALWORK_NAME, "  u2 ");
                     d.Press(IDOK);
                   }),
            1);
  CString sName;
  EXPECT_EQ(*pPart->GetName(&sName), "U2");
  EXPECT_EQ(pPart->GetAngle(), 37);
  EXPECT_TRUE(m_host.m_view.m_bModified);
  EXPECT_EQ(m_host.m_partWnd.m_pLastUpdated, pPart);

  EXPECT_EQ(Modify(pPart,
                   [](CDialogDriver& d) {
                     // Entry 4 of the angle list stands for 90 here, so a deliberate choice does
                     // replace the component's own 37.
                     d.Choose(IDC_DECALWORK_PROP_ANGLE, 4);
                     d.Press(IDOK);
                   }),
            1);
  EXPECT_EQ(pPart->GetAngle(), 90);
  EXPECT_EQ(Modify(pPart, [](CDialogDriver& d) { d.Press(IDCANCEL); }), 0);
}

TEST_F(ModifyPartTest, SetPinNoRenumbersOnOneLayerOnly) {
  IPart* pPart = Soic(90);
  EXPECT_EQ(Modify(pPart,
                   [](CDialogDriver& d) {
                     d.Check(IDC_DECALWORK_SET_PIN_NO);
                     d.Check(IDC_DECALWORK_CLOCKWISE);
                     d.Press(IDOK);
                   }),
            1);
  // The engine's own order for the dialog's angle, type and direction.
  CPtrArray pads = m_board.Pads(m_board.m_pTop, Soic8());
  CArray<int, int> numbers;
  CStringArray names;
  for (int i = 1; i <= 8; ++i) numbers.Add(i);
  // Match works on the arrays it is given, leaving in numbers the value that belongs to the pad at
  // the same index. Its angle, type and direction have to equal what the dialog was given, or the
  // comparison below means nothing.
  ASSERT_TRUE(
      PackagePatternMatcher(500).Match(&pads, &numbers, &names, 90, PACKAGE_SOIC, nullptr, 0, 0, TRUE, TRUE, 0, TRUE));
  ASSERT_EQ(pPart->GetPinCount(), 8);
  // The expected pads are a second set laid over the component's own, so the two are compared by
  // centre and not by pointer.
  for (int i = 0; i < 8; ++i) {
    POINT expected, actual;
    static_cast<IPad*>(pads.GetAt(i))->GetCenter(&expected);
    static_cast<IPad*>(pPart->GetPin(pPart->FindPinByValue(numbers.GetAt(i)), nullptr))->GetCenter(&actual);
    EXPECT_EQ(actual.x, expected.x) << i;
    EXPECT_EQ(actual.y, expected.y) << i;
  }

  // PLCC needs a first pin: the engine says so and nothing changes.
  EXPECT_EQ(Modify(
                pPart,
                [](CDialogDriver& d) {
                  d.Type(IDC_DECALWORK_NAME, "X9");
                  d.Choose(IDC_DECALWORK_PROP_PACKAGE, PACKAGE_PLCC);
                  d.Check(IDC_DECALWORK_SET_PIN_NO);
                  d.Press(IDOK);
                },
                true),
            0);
  // The refusal covers the whole change: the X9 typed in the same dialog is dropped and the type
  // remains SOIC.
  EXPECT_EQ(Prompts().GetShown().back().sText, "Plcc initial pin has not been set!");
  CString sName;
  EXPECT_EQ(*pPart->GetName(&sName), "U1");
  EXPECT_EQ(pPart->GetKind(), PACKAGE_SOIC);

  // Pins on two layers: the rest applies, the numbers stay.
  CPtrArray other = m_board.Pads(m_board.m_pBottom, {{90000, 0}});
  pPart->AddPin(static_cast<IFeature*>(other.GetAt(0)), 77, m_board.m_pBottom);
  EXPECT_EQ(Modify(pPart,
                   [](CDialogDriver& d) {
                     d.Choose(IDC_DECALWORK_PROP_PACKAGE, PACKAGE_QFP);
                     d.Check(IDC_DECALWORK_SET_PIN_NO);
                     d.Press(IDOK);
                   }),
            1);
  EXPECT_EQ(pPart->GetKind(), PACKAGE_QFP);
  // Number 77 lies outside 1 to 9, the range a fresh numbering of nine pins would use, so finding
  // it shows that the old numbers were kept.
  EXPECT_GE(pPart->FindPinByValue(77), 0);
}

TEST_F(ModifyPartTest, EnableRulesFollowSetPinNoTypeAndNumbering) {
  IPart* pPart = Soic(0);
  EXPECT_EQ(Modify(pPart,
                   [](CDialogDriver& d) {
                     d.Choose(IDC_DECALWORK_PROP_PACKAGE, PACKAGE_BGA);
                     EXPECT_FALSE(d.Item(IDC_DECALWORK_BGA_NORMAL)->IsWindowEnabled()) << "Set pin no is off";
                     d.Check(IDC_DECALWORK_SET_PIN_NO);
                     EXPECT_TRUE(d.Item(IDC_DECALWORK_HORIZONTAL)->IsWindowEnabled());
                     // CheckRadioButton changes the marks without a click, so the Press after it
                     // is needed to run the handler that updates the enabled states.
                     d.Dialog()->CheckRadioButton(IDC_DECALWORK_BGA_NORMAL, IDC_DECALWORK_BGA_OUTER,
                                                  IDC_DECALWORK_BGA_OUTER);
                     d.Press(IDC_DECALWORK_BGA_OUTER);
                     EXPECT_FALSE(d.Item(IDC_DECALWORK_HORIZONTAL)->IsWindowEnabled());
                     EXPECT_FALSE(d.Item(IDC_DECALWORK_AA_AFTER_A)->IsWindowEnabled());
                     EXPECT_TRUE(d.Item(IDC_DECALWORK_CONTINUOUS)->IsWindowEnabled());
                     d.Choose(IDC_DECALWORK_PROP_PACKAGE, PACKAGE_CUSTOM);
                     EXPECT_FALSE(d.Item(IDC_DECALWORK_CONTINUOUS)->IsWindowEnabled());
                     EXPECT_TRUE(d.As<CPartPropertyDlg>()->IsCustomShown());
                     EXPECT_STREQ(d.Text(IDC_DECALWORK_ROW_SUMMARY), "4 row1");
                     d.Press(IDCANCEL);
                   }),
            0);
}

TEST(ModifyPartCommandTest, NothingWithoutASelectedComponent) {
  CStudyBoard board;
  CStudyHost host(board);
  // No dialog is queued and nothing is selected, so the command has to return before it shows a
  // prompt.
  CFunction_ModifyPart command;
  command.OnCommand(&host);
  EXPECT_TRUE(Prompts().GetShown().empty());
}

// The centre of the first pin (the red square) of a button picture, as fractions of its size.
std::pair<double, double> FirstPinOf(UINT nBitmap) {
  // The pictures belong to the decalwork resources, so this scope must be open while LoadBitmap
  // looks them up.
  CResourceScope scope(DecalworkResources());
  CBitmap bitmap;
  // A fraction of the picture lies between 0 and 1, so -1 marks a picture that was not loaded or,
  // further down, one without a red pixel.
  if (!bitmap.LoadBitmap(nBitmap)) return {-1, -1};
  BITMAP info{};
  bitmap.GetBitmap(&info);
  // One DWORD is reserved for each pixel, which holds for 32-bit bitmaps without padding between
  // the lines.
  std::vector<DWORD> bits(static_cast<size_t>(info.bmWidth) * info.bmHeight);
  bitmap.GetBitmapBits(static_cast<DWORD>(bits.size() * sizeof(DWORD)), bits.data());
  double x = 0;
  double y = 0;
  int n = 0;
  for (size_t i = 0; i < bits.size(); ++i) {
    // The mask drops the top byte, so whatever is stored there cannot hide a pixel of the pin's
    // red.
    if ((bits[i] & 0xFFFFFFu) != 0xE02020u) continue;
    x += static_cast<double>(i % info.bmWidth);
    y += static_cast<double>(i / info.bmWidth);
    ++n;
  }
  if (n == 0) return {-1, -1};
  return {x / n / info.bmWidth, y / n / info.bmHeight};
}

}  // namespace

TEST(CustomPackagePictures, FirstPinWhereTheRuleStarts) {
  // Corners 0-3: bottom-left, bottom-right, top-left, top-right.
  for (int c = 0; c < 4; ++c) {
    const auto [x, y] = FirstPinOf(DecalworkCornerBitmap(c));
    // An even corner is on the left and a corner below 2 at the bottom, with y growing downwards.
    // Corner 2 therefore needs x below 0.5 and y not above 0.5.
    EXPECT_EQ(x < 0.5, c % 2 == 0) << c;
    EXPECT_EQ(y > 0.5, c < 2) << c;
  }
  for (int o = 0; o < 3; ++o) {
    const auto [x, y] = FirstPinOf(DecalworkOrientBitmap(o));
    EXPECT_TRUE(x > 0 && x < 0.5 && y > 0.5) << o;
  }
  // The first row end of each preset: end 2r is the left end of row r, row 0 on top.
  const int kFirstEnds[6] = {4, 0, 2, 0, 4, 2};
  for (int p = 0; p < 6; ++p) {
    const auto [x, y] = FirstPinOf(DecalworkPresetBitmap(p));
    EXPECT_TRUE(x > 0 && x < 0.5) << p;
    // Four times y gives the row, as the four rows share the height equally. Preset 0 starts at
    // end 4, which is row 2, so its y must lie from 0.5 up to 0.75. The first ends are even
    // numbers, hence the left half in the check above.
    EXPECT_EQ(static_cast<int>(y * 4), kFirstEnds[p] / 2) << p;
  }
}
