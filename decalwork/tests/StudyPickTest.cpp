// Tests of the picking study tool: picks by click (pins of components never), unpicking, two
// layers at most, Enter with the dialog's defaults, and the right button with nothing picked.
#include <DialogScript.h>
#include <boardkeep/IDecalTable.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyTools.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The picking tool is driven directly through its mouse, key and pick calls, with no view behind
// it, and the board is inspected afterwards. Picks gather in the tool in click order until Enter
// makes a component from them with default settings or the right button opens the dialog. The
// board is declared before the host that is built on it. The last studied component is static
// state, so the destructor clears it while the board still exists.
class StudyPickTest : public ::testing::Test {
protected:
  StudyPickTest() : m_host(m_board) { m_board.m_pTop->SetCurrent(TRUE); }
  ~StudyPickTest() override { StudiedPartMaker::ForgetLastStudiedPart(); }

  void Click(POINT pt) { m_tool.OnLButtonDown(&m_host, nullptr, CPoint(pt), false); }

  CStudyBoard m_board;
  CStudyHost m_host;
  CFunctionE_StudyPart m_tool;
};

TEST_F(StudyPickTest, ClicksPickUnpickAndPassOverPins) {
  CPtrArray pads = m_board.Pads(m_board.m_pTop, {{0, 0}, {3000, 0}, {6000, 0}});
  m_board.Part("R1", m_board.m_pTop, m_board.Pads(m_board.m_pTop, {{9000, 0}}));
  for (POINT pt : {POINT{0, 0}, POINT{3000, 0}, POINT{6000, 0}, POINT{9000, 0}}) Click(pt);
  ASSERT_EQ(m_tool.GetPickCount(), 3) << "the component's pin is not picked";
  // A second click on a picked pad removes it. Index 1 then holds the third pad, so the remaining
  // picks stay numbered without a gap.
  Click({3000, 0});
  ASSERT_EQ(m_tool.GetPickCount(), 2);
  EXPECT_EQ(m_tool.GetPick(1), pads.GetAt(2)) << "the later picks close up";
}

TEST_F(StudyPickTest, AThirdLayerIsNotPicked) {
  IPhysicLayer* pInner = m_board.AddCopper(LAYER_TYPE_SIGNAL, "Inner");
  CPtrArray top = m_board.Pads(m_board.m_pTop, {{0, 0}});
  CPtrArray bottom = m_board.Pads(m_board.m_pBottom, {{0, 0}});
  CPtrArray inner = m_board.Pads(pInner, {{0, 0}});
  // The three pads share one position, so nothing but their layer can decide the result. Top and
  // bottom fill the limit of two.
  EXPECT_TRUE(m_tool.Pick(&m_host, static_cast<IFeature*>(top.GetAt(0)), m_board.m_pTop));
  EXPECT_TRUE(m_tool.Pick(&m_host, static_cast<IFeature*>(bottom.GetAt(0)), m_board.m_pBottom));
  EXPECT_FALSE(m_tool.Pick(&m_host, static_cast<IFeature*>(inner.GetAt(0)), pInner));
  EXPECT_EQ(m_tool.GetPickCount(), 2);
}

TEST_F(StudyPickTest, EnterStudiesWithTheDefaultsAndRightButtonNeedsPicks) {
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(0, 0)), 0) << "nothing picked: the view's menu";
  m_tool.OnChar(&m_host, nullptr, '\r');
  EXPECT_TRUE(m_board.LiveParts().empty());

  CPtrArray pads = m_board.Pads(m_board.m_pTop, {{0, 0}, {5000, 0}, {5000, 2000}});
  // The pads are picked from last to first, so pin number 1 must go to the pad at index 2;
  // numbering by board order would give it to index 0.
  for (INT_PTR i = 2; i >= 0; --i) m_tool.Pick(&m_host, static_cast<IFeature*>(pads.GetAt(i)), m_board.m_pTop);
  // No dialog is queued, since Enter applies the defaults at once.
  EXPECT_EQ(m_tool.OnChar(&m_host, nullptr, '\r'), 1);
  ASSERT_EQ(m_board.LiveParts().size(), 1U);
  IPart* pPart = m_board.LiveParts()[0];
  EXPECT_EQ(pPart->GetKind(), PACKAGE_CUSTOM);
  EXPECT_EQ(pPart->GetAngle(), 0);
  EXPECT_EQ(pPart->FindPin(static_cast<IFeature*>(pads.GetAt(2))), pPart->FindPinByValue(1)) << "click order";
  CString sName;
  ASSERT_TRUE(m_board.Root()->GetDecalTable()->GetDecalName(pPart->GetDecal(), &sName));
  // Both extents include the pad size: 5000 + 600 and 2000 + 600. One unit is 0.0254 hundredths of
  // a millimetre, so they come to 142.24 and 66.04, and the name takes the whole numbers.
  EXPECT_EQ(sName, "CUSTOM_142_66") << "5600 by 2600 units in hundredths of a millimetre";
  EXPECT_EQ(m_tool.GetPickCount(), 0);
  EXPECT_EQ(m_host.m_output.m_texts.back(), "New component count:1");

  // The made part's pads can no longer be picked; a new pick with the dialog, cancelled.
  m_tool.OnLButtonDown(&m_host, nullptr, CPoint(0, 0), false);
  EXPECT_EQ(m_tool.GetPickCount(), 0);
  CPtrArray more = m_board.Pads(m_board.m_pTop, {{40000, 0}});
  m_tool.Pick(&m_host, static_cast<IFeature*>(more.GetAt(0)), m_board.m_pTop);
  Prompts().ExpectDialog(IDD_DECALWORK_STUDY_PART, DriveDialog([](CDialogDriver& d) {
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_CLOCKWISE)->IsWindowEnabled());
                           d.Press(IDCANCEL);
                         }));
  // The tool returns 1 even for a cancelled dialog, because it handled the click itself; 0 would
  // hand it to the view's menu.
  EXPECT_EQ(m_tool.OnRButtonDown(&m_host, nullptr, CPoint(0, 0)), 1);
  EXPECT_EQ(m_board.LiveParts().size(), 1U);
}

}  // namespace
