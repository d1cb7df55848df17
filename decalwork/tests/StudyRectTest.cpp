// Tests of the rectangle study tool: stacked pads counted once, the proposal shown by the study
// dialog, the PLCC first pin taken from where the selection was finished, Space dropping the
// drilled pads, and Enter studying the selection like the last studied component in one step.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IDraw.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyTools.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"
#include "study/StackedPads.h"
#include "study/StudyPartDlg.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives the rectangle study tool on a test board: pads are selected through their flag, a
// scripted dialog answers the prompt that DoFunction opens, and the resulting component, output
// text and undo records are checked. An expected dialog or message has to be queued in Prompts()
// before the call that opens it. The tests that finish with DoFunction call BeginSelect before
// they select pads; the key tests select directly and call OnChar.
void Select(const CPtrArray& pads) {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) static_cast<IFeature*>(pads.GetAt(i))->SetSelected(TRUE);
}

// The last studied part is kept outside the fixture, so the destructor forgets it; otherwise the
// next test would start with a component of a destroyed board. m_host is built from m_board and
// therefore has to be declared after it.
class StudyRectTest : public ::testing::Test {
protected:
  StudyRectTest() : m_host(m_board) {
    m_board.m_pTop->SetCurrent(TRUE);
    m_board.m_pTop->SetHasSelection(TRUE);
  }
  ~StudyRectTest() override { StudiedPartMaker::ForgetLastStudiedPart(); }

  CStudyBoard m_board;
  CStudyHost m_host;
  CFunctionE_StudyPartRect m_tool;
};

TEST(StackedPadsTest, TheLargerOfAStackSurvivesInOrder) {
  CStudyBoard board;
  CPtrArray pads = board.Pads(board.m_pTop, {{0, 0}, {5000, 0}}, 400);
  pads.Append(board.Pads(board.m_pTop, {{100, 0}, {9000, 0}}, 900));
  pads.Append(board.Pads(board.m_pTop, {{9000, 50}}, 900));
  // DropStackedPads edits the list in place; the untouched list keeps the creation order to
  // compare with.
  CPtrArray kept = pads;
  CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  DropStackedPads(&kept, board.m_pTop->GetDCodeManager(), draw.Get());
  // Of the five pads, index 0 gives way to the larger index 2, and index 4 to the equal index 3,
  // which leaves 1, 2 and 3.
  ASSERT_EQ(kept.GetSize(), 3);
  EXPECT_EQ(kept.GetAt(0), pads.GetAt(1));
  EXPECT_EQ(kept.GetAt(1), pads.GetAt(2)) << "the large one of the first stack";
  EXPECT_EQ(kept.GetAt(2), pads.GetAt(3)) << "equal sizes: the earlier stays";
}

TEST_F(StudyRectTest, ProposesSoicAtNinetyAndMakesTheComponent) {
  CPtrArray pads = m_board.Pads(m_board.m_pTop, Soic8());
  // A free pad that is not selected and a pin that belongs to R1: neither may be counted, so the
  // new component must end up with 8 pins.
  m_board.Pads(m_board.m_pTop, {{60000, 0}});
  IPart* pOther = m_board.Part("R1", m_board.m_pTop, m_board.Pads(m_board.m_pTop, {{0, 0}}));
  m_tool.BeginSelect(&m_host);
  Select(pads);
  pOther->GetPin(0, nullptr)->SetSelected(TRUE);
  EXPECT_EQ(pOther->GetPin(0, nullptr)->GetItemData(), 1) << "pins of components are not selectable";
  Prompts().ExpectDialog(
      IDD_DECALWORK_STUDY_PART, DriveDialog([](CDialogDriver& d) {
        auto* pDlg = d.As<CStudyPartDlg>();
        EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_TYPE_SOT23 + PACKAGE_SOIC), BST_CHECKED);
        // The eight angle buttons have consecutive ids; offset 2 is the choice that gives the
        // angle of 90 checked below.
        EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_ANGLE_0 + 2), BST_CHECKED);
        EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_CREATE_NEW), BST_CHECKED) << "no stored outline fits";
        EXPECT_FALSE(d.Item(IDC_DECALWORK_CREATE_NEW)->IsWindowEnabled());
        EXPECT_STREQ(d.Text(IDC_DECALWORK_NEW_OUTLINE),
                     CStudyPartDlg::DefaultOutlineName(PACKAGE_SOIC, pDlg->m_nWidth, pDlg->m_nHeight));
        // The blanks and the small letter are deliberate: the component must come out as "U5".
        d.Type(IDC_DECALWORK_NAME, " u5 ");
        d.Press(IDOK);
      }));
  m_tool.DoFunction(&m_host, nullptr, CPoint(0, 0));
  IPart* pPart = StudiedPartMaker::GetLastStudiedPart();
  ASSERT_NE(pPart, nullptr);
  CString sName;
  EXPECT_EQ(*pPart->GetName(&sName), "U5");
  EXPECT_EQ(pPart->GetKind(), PACKAGE_SOIC);
  EXPECT_EQ(pPart->GetAngle(), 90);
  EXPECT_EQ(pPart->GetPinCount(), 8);
  EXPECT_GE(pPart->GetDecal(), 0);
  EXPECT_EQ(m_host.m_output.m_texts.back(), "New component count:1");
  EXPECT_FALSE(static_cast<IFeature*>(pads.GetAt(0))->IsSelected()) << "the selection is cleared";
}

TEST_F(StudyRectTest, PlccFirstPinIsWhereTheSelectionEnded) {
  // Three pads on each side of a square: i = -1, 0, 1 gives -2000, 0 and 2000 along a side, with
  // the sides 6000 from the centre.
  Centres plcc;
  for (int i = -1; i <= 1; ++i) {
    for (POINT pt : {POINT{i * 2000, -6000}, POINT{6000, i * 2000}, POINT{i * 2000, 6000}, POINT{-6000, i * 2000}})
      plcc.push_back(pt);
  }
  CPtrArray pads = m_board.Pads(m_board.m_pTop, plcc);
  // Each call selects the pads and queues one dialog, so it has to be repeated before every
  // DoFunction. CheckRadioButton only moves the check mark; Press then lets the dialog react to
  // the choice.
  auto studyAt = [&]() {
    m_tool.BeginSelect(&m_host);
    Select(pads);
    Prompts().ExpectDialog(IDD_DECALWORK_STUDY_PART, DriveDialog([](CDialogDriver& d) {
                             d.Dialog()->CheckRadioButton(IDC_DECALWORK_TYPE_SOT23, IDC_DECALWORK_TYPE_SOT23 + 5,
                                                          IDC_DECALWORK_TYPE_SOT23 + PACKAGE_PLCC);
                             d.Press(IDC_DECALWORK_TYPE_SOT23 + PACKAGE_PLCC);
                             d.Dialog()->CheckRadioButton(IDC_DECALWORK_ANGLE_0, IDC_DECALWORK_ANGLE_0 + 7,
                                                          IDC_DECALWORK_ANGLE_0);
                             d.Press(IDC_DECALWORK_ANGLE_0);
                             d.Press(IDOK);
                           }));
  };
  studyAt();
  Prompts().ExpectMessage(IDOK);
  // The point is far from all twelve pads, so none of them can become the first pin and no
  // component is made.
  m_tool.DoFunction(&m_host, nullptr, CPoint(30000, 30000));
  EXPECT_EQ(Prompts().GetShown().back().sText, "Plcc initial pin has not been set!");
  EXPECT_TRUE(m_board.LiveParts().empty());
  EXPECT_TRUE(static_cast<IFeature*>(pads.GetAt(0))->IsSelected()) << "a failed study keeps the selection";

  studyAt();
  // This is the centre of the middle pad on the side at y = 6000, where pin 1 is expected.
  m_tool.DoFunction(&m_host, nullptr, CPoint(0, 6000));
  ASSERT_EQ(m_board.LiveParts().size(), 1U);
  IPart* pPart = m_board.LiveParts()[0];
  EXPECT_EQ(pPart->GetKind(), PACKAGE_PLCC);
  POINT pt;
  // Looking the pin up by its value keeps the check independent of the order in which the
  // component stores its pins.
  static_cast<IPad*>(pPart->GetPin(pPart->FindPinByValue(1), nullptr))->GetCenter(&pt);
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 6000);
}

TEST_F(StudyRectTest, SpaceDropsDrilledPads) {
  CPtrArray pads = m_board.Pads(m_board.m_pTop, {{0, 0}, {2000, 0}, {4000, 0}});
  const POINT ptHole = {2000, 0};
  static_cast<IPad*>(pads.GetAt(1))->SetHole(&ptHole, 300, 300);
  Select(pads);
  // The return value tells whether the tool used the key: 1 for Space, 0 for a letter it does not
  // know.
  EXPECT_EQ(m_tool.OnChar(&m_host, nullptr, ' '), 1);
  EXPECT_TRUE(static_cast<IFeature*>(pads.GetAt(0))->IsSelected());
  EXPECT_FALSE(static_cast<IFeature*>(pads.GetAt(1))->IsSelected());
  EXPECT_TRUE(static_cast<IFeature*>(pads.GetAt(2))->IsSelected());
  EXPECT_EQ(m_tool.OnChar(&m_host, nullptr, 'a'), 0);
}

TEST_F(StudyRectTest, EnterStudiesTheSelectionLikeTheLastComponentInOneStep) {
  // Needs a state without a last studied part, which the fixture's destructor provides after each
  // test.
  m_tool.OnChar(&m_host, nullptr, '\r');
  EXPECT_TRUE(m_host.m_output.m_texts.empty()) << "no last component: nothing happens";

  CPtrArray first = m_board.Pads(m_board.m_pTop, Soic8());
  CArray<int, int> numbers;
  for (int i = 1; i <= 8; ++i) numbers.Add(i);
  StudiedPartMaker maker;
  // Makes the component that Enter takes as its pattern, and leaves the first undo record.
  ASSERT_EQ(maker.MakePart(m_board.Parts(), &first, &numbers, nullptr, nullptr, m_board.m_pTop, "U1", 90, PACKAGE_SOIC,
                           -1, POINT{0, 0}, &m_host, FALSE),
            1);
  CPtrArray selected;
  for (LONG x : {20000, 40000, 60000}) selected.Append(m_board.Pads(m_board.m_pTop, Moved(Soic8(), {x, 0})));
  // Has the same shape as the selected groups, so only the missing selection keeps it from
  // becoming a component.
  CPtrArray unselected = m_board.Pads(m_board.m_pTop, Moved(Soic8(), {0, 40000}));
  Select(selected);
  m_tool.OnChar(&m_host, nullptr, '\r');
  EXPECT_EQ(m_host.m_output.m_texts.back(), "New component count:3");
  ASSERT_EQ(m_board.LiveParts().size(), 4U);
  for (IPart* pPart : m_board.LiveParts()) EXPECT_EQ(pPart->GetKind(), PACKAGE_SOIC);
  for (INT_PTR i = 0; i < unselected.GetSize(); ++i)
    EXPECT_FALSE(static_cast<IFeature*>(unselected.GetAt(i))->IsDeleted()) << "hidden pads come back";
  // One record for making U1 and one for all three components made by Enter; undoing the second
  // leaves U1 alone.
  ASSERT_EQ(m_host.m_undo.m_records.size(), 2U);
  m_host.m_undo.m_records[1]->Undo(&m_host);
  EXPECT_EQ(m_board.LiveParts().size(), 1U);
}

}  // namespace
