// The offset and rotate tools driven through the board view: pick-up, keys, the rubber
// rectangle, the Move dialog, the Rotate feature dialog, one record per step, and undo and redo
// back to the stored bytes.
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <DialogScript.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "EditStepFixture.h"
#include "move/MoveDlg.h"
#include "res/StrakelResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Shows what the tool keeps to itself.
class COffsetProbe : public CFunctionE_OffsetFeature {
public:
  // The extent of the picked-up features with the turns and mirrors typed so far already applied.
  CRect Rubber() const { return TurnedExtent(); }
  CMoveDlg* Dialog() const { return m_pMoveDlg; }
  // The tool counts as holding something while its feature list is not empty; both a drop and a
  // right click clear it.
  bool PickedUp() const { return !m_features.empty(); }
};

POINT CentreOf(IPad* pPad) {
  POINT pt;
  pPad->GetCenter(&pt);
  return pt;
}

// Lookup from inside gtest does not reach into this unnamed namespace, so the tests compare points
// within EXPECT_TRUE instead of using EXPECT_EQ.
bool operator==(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

class MoveToolsTest : public sktest::EditStepTest {
protected:
  // Pads on two layers, the second not current: A (100000, 100000) and B (300000, 100000).
  void BuildTwoPads() {
    // The pads are 20000 wide, so each reaches 10000 beyond its centre, which the rubber rectangle
    // values below rely on.
    Layer work = AddGraphicLayer(20000, TRUE);
    Layer other = AddGraphicLayer(20000);
    m_pA = AddPad(work, 100000, 100000);
    m_pB = AddPad(other, 300000, 100000);
  }
  // Selects everything and picks it up at (200000, 150000).
  void PickUp(UINT nTool) {
    SelectAllWith(nTool);
    Act();
  }
  void Keys(const char* keys) {
    // Sends one key event for each character: a carriage return turns the selection a quarter, x
    // and y mirror it.
    for (const char* p = keys; *p; ++p) m_pMouse->Char(*p);
  }

  // BuildTwoPads sets both pointers anew each time, so after a rebuild they refer to the new pads.
  IPad* m_pA = nullptr;
  IPad* m_pB = nullptr;
};

TEST_F(MoveToolsTest, KeysTurnAndMirrorAboutThePickUpPoint) {
  struct Case {
    // The keys typed between pick-up and drop, and where the centres of A and B must end up.
    const char* keys;
    POINT a;
    POINT b;
  };
  // Reference (200000, 150000), drop 20000 to the right.
  const Case cases[] = {
      {"", {120000, 100000}, {320000, 100000}},     {"\r", {270000, 50000}, {270000, 250000}},
      {"\r\r", {320000, 200000}, {120000, 200000}}, {"x", {320000, 100000}, {120000, 100000}},
      {"y", {120000, 200000}, {320000, 200000}},    {"\r\r\r\r", {120000, 100000}, {320000, 100000}},
  };
  // For one turn, A lies at (-100000, -50000) from the reference. A quarter turn takes (x, y) to
  // (-y, x), here (50000, -100000), so A comes to (250000, 50000), and the drop adds 20000 to x.
  // The x key negates the x distance, the y key the y distance.
  for (const Case& c : cases) {
    // Each case starts from new pads, because the expected centres hold for the original
    // positions.
    Rebuild([this] { BuildTwoPads(); });
    const UINT nTool = AddTool(new CFunctionE_OffsetFeature);
    PickUp(nTool);
    Keys(c.keys);
    MoveToBoard(220000, 150000).LeftClick();
    EXPECT_TRUE(CentreOf(m_pA) == c.a) << "keys " << c.keys;
    EXPECT_TRUE(CentreOf(m_pB) == c.b) << "keys " << c.keys;
    // Both pads go into one record although they lie on different layers; the number in its name
    // is the count of features.
    EXPECT_EQ(std::vector<std::string>{"Move feature--2"}, m_pRecorder->m_added);
    EXPECT_TRUE(m_pView->m_bModified);
  }
}

TEST_F(MoveToolsTest, UndoAndRedoOfTurnedAndMirroredMovesAreExact) {
  const UINT nTool = AddTool(new CFunctionE_OffsetFeature);
  CheckUndoRoundTrips([this] { BuildTwoPads(); },
                      [&] {
                        PickUp(nTool);
                        // A turn followed by a mirror, so undo has to take back a combination and
                        // not just a single operation.
                        Keys("\rx");
                        MoveToBoard(230000, 170000).LeftClick();
                        // The second move starts from the pads as the first one left them, which
                        // makes two records to undo and redo in order.
                        PickUp(nTool);
                        Keys("y");
                        MoveToBoard(150000, 150000).LeftClick();
                      });
}

TEST_F(MoveToolsTest, RubberRectangleTurnsAboutTheReferenceAndLeavesNoTrace) {
  BuildTwoPads();
  auto* pTool = new COffsetProbe;
  const UINT nTool = AddTool(pTool);
  SelectAllWith(nTool);
  Repaint();
  // Captured with the pads selected but not yet picked up, which is the picture that must come
  // back once the pick-up is dropped.
  const std::vector<uint32_t> selected = Backing();
  Act();
  ASSERT_TRUE(pTool->PickedUp());
  // The centres run from 100000 to 300000 in x; half a pad of 10000 on each side gives 90000 to
  // 310000, and 90000 to 110000 in y.
  EXPECT_EQ(CRect(90000, 90000, 310000, 110000), pTool->Rubber());
  Keys("\r");
  // The 220000 x 20000 extent turned a quarter about (200000, 150000).
  EXPECT_EQ(CRect(240000, 40000, 260000, 260000), pTool->Rubber());
  // Draws the band at another place first, so that there is something to erase when the pick-up is
  // dropped.
  MoveToBoard(250000, 200000);
  // A right click drops the pick-up without moving anything.
  MoveToBoard(200000, 150000).RightClick();
  EXPECT_FALSE(pTool->PickedUp());
  EXPECT_TRUE(CentreOf(m_pA) == (POINT{100000, 100000}));
  EXPECT_TRUE(m_pRecorder->m_added.empty());
  // An exact pixel comparison: a band drawn inverted and not erased at the same place would leave
  // marks here.
  EXPECT_EQ(selected, Backing());
}

TEST_F(MoveToolsTest, MoveDialogAppliesTypedOffsetsAndRefusesBadOnes) {
  BuildTwoPads();
  auto* pTool = new COffsetProbe;
  const UINT nTool = AddTool(pTool);
  PickUp(nTool);
  ASSERT_NE(nullptr, pTool->Dialog());
  // The dialog is already open beside the view and stays open through the test, so the driver
  // attaches to it directly and no expected dialog is registered.
  CDialogDriver d(pTool->Dialog());
  EXPECT_TRUE(pTool->Dialog()->IsWindowVisible());

  d.Press(IDOK);  // 0 / 0: nothing at all, the pick-up stays
  EXPECT_TRUE(pTool->PickedUp());
  Prompts().ExpectMessage(IDOK);
  // The text is a valid number but far too large for a board coordinate. The tool shows a message,
  // keeps the pick-up and records nothing.
  d.Type(IDC_MOVE_X, "1e300");
  d.Press(IDOK);
  EXPECT_TRUE(pTool->PickedUp());
  EXPECT_TRUE(m_pRecorder->m_added.empty());

  d.Type(IDC_MOVE_X, "2");
  d.Type(IDC_MOVE_Y, "-1");
  d.Press(IDOK);
  IUnitInfo* pUnits = m_manager.GetUnitInfo();
  // The expected shift is computed with the same unit conversion as the board's, so the check
  // holds in whatever unit is current.
  const LONG dx = pUnits->ValueFromUnit(2, static_cast<UINT>(-1));
  const LONG dy = pUnits->ValueFromUnit(-1, static_cast<UINT>(-1));
  EXPECT_TRUE(CentreOf(m_pA) == (POINT{100000 + dx, 100000 + dy}));
  EXPECT_FALSE(pTool->PickedUp());
  // A successful move ends the pick-up but not the dialog.
  EXPECT_FALSE(d.Ended());
  EXPECT_EQ(std::vector<std::string>{"Move feature--2"}, m_pRecorder->m_added);

  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_TRUE(CentreOf(m_pA) == (POINT{100000, 100000}));
}

TEST_F(MoveToolsTest, DropThatLeavesTheBoardRangeIsRefused) {
  BuildTwoPads();
  auto* pTool = new COffsetProbe;
  PickUp(AddTool(pTool));
  Prompts().ExpectMessage(IDOK);
  // 0x7FFFFFF0 is 15 short of the largest LONG, so adding it to a centre at 100000 or 300000 would
  // overflow. The move is refused as a whole: the result is 0 and no pad has shifted.
  EXPECT_EQ(0, pTool->Offset(CSize(0x7FFFFFF0, 0)));
  EXPECT_TRUE(CentreOf(m_pB) == (POINT{300000, 100000}));
  EXPECT_TRUE(m_pRecorder->m_added.empty());
}

TEST_F(MoveToolsTest, UndoRestoresEveryOrientationExactly) {
  const UINT nTool = AddTool(new CFunctionE_OffsetFeature);
  // The four quarter turns, the two mirrors, and each mirror after one turn: all eight ways a pad
  // can come to lie.
  for (const char* keys : {"", "\r", "\r\r", "\r\r\r", "x", "y", "\rx", "\ry"}) {
    Rebuild([this] { BuildTwoPads(); });
    // Taken after the rebuild and before the pick-up, so the comparison covers the stored bytes of
    // this round's own pads.
    const std::vector<BYTE> before = Store();
    PickUp(nTool);
    Keys(keys);
    MoveToBoard(250000, 180000).LeftClick();
    Undo();
    EXPECT_EQ(before, Store()) << "keys " << keys;
  }
}

TEST_F(MoveToolsTest, RotateAsksTurnsOnceAndUndoesExactly) {
  const UINT nTool = AddTool(new CFunctionE_RotateFeature);
  auto run = [&] {
    SelectAllWith(nTool);
    // Registered before Act, because the click there opens the dialog and does not return until
    // the script has closed it.
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([](CDialogDriver& d) {
                             d.Press(IDOK);  // angle 0 stays open
                             EXPECT_FALSE(d.Ended());
                             d.Type(IDC_ROTATE_ANGLE, "33.3");
                             d.Press(IDOK);
                           }));
    Act();
  };
  CheckUndoRoundTrips([this] { BuildTwoPads(); }, run);
  EXPECT_EQ(std::vector<std::string>{"Rotate feature--2"}, m_pRecorder->m_added);
  // The edit is in force again at the end of the round trips, so A must be away from its starting
  // point.
  EXPECT_FALSE(CentreOf(m_pA) == (POINT{100000, 100000}));
}

// Turned rectangle pads take turned apertures, which the table gains; undo takes them out again.
TEST_F(MoveToolsTest, UndoOfTurnsTakesAddedAperturesOut) {
  const UINT nOffset = AddTool(new CFunctionE_OffsetFeature);
  const UINT nRotate = AddTool(new CFunctionE_RotateFeature);
  auto build = [this] {
    BuildTwoPads();
    auto* pLayer = static_cast<IPhysicLayer*>(m_manager.GetGraphicData()->GetLayerList()->GetLayer(0));
    // The rectangle is 30000 by 10000, so a turned pad cannot keep its aperture: a quarter turn
    // already needs one of 10000 by 30000. It goes into the first layer's table, where pad A looks
    // up code 11.
    pLayer->GetDCodeManager()->AddRect(30000, 10000, 0, 11, 0);
    m_pA->SetDCode(11);
  };
  CheckUndoRoundTrips(build, [&] {
    PickUp(nOffset);
    Keys("\r");
    MoveToBoard(250000, 180000).LeftClick();
    SelectAllWith(nRotate);
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([](CDialogDriver& d) {
                             // After the quarter turn, 30 degrees needs yet another aperture, so
                             // each of the two records has an addition to take back.
                             d.Type(IDC_ROTATE_ANGLE, "30");
                             d.Press(IDOK);
                           }));
    Act();
  });
}

// With user coordinates on, the dialog proposes the right-click point in them and takes a typed
// point as one.
TEST_F(MoveToolsTest, RotatePointIsInUserCoordinates) {
  BuildTwoPads();
  // The origin is put on the centre of A, so a half turn about user point (0, 0) must leave A
  // where it is and move B alone.
  m_manager.GetGraphicData()->SetOrigin(POINT{100000, 100000});
  m_pView->SetAbsUserXY(1);
  IUnitInfo* pUnits = m_manager.GetUnitInfo();
  const UINT nTool = AddTool(new CFunctionE_RotateFeature);
  SelectAllWith(nTool);
  Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([pUnits](CDialogDriver& d) {
                           // The click is at x 200000, which is 100000 in user coordinates. The
                           // proposed text has to match that value formatted in the current unit.
                           const CString sX = pUnits->ValueToString(100000, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
                           EXPECT_EQ(std::string(sX.GetString()), std::string(d.Text(IDC_MOVE_X).GetString()));
                           d.Type(IDC_ROTATE_ANGLE, "180");
                           d.Type(IDC_MOVE_X, "0");
                           d.Type(IDC_MOVE_Y, "0");
                           d.Press(IDOK);
                         }));
  Act();  // at (200000, 150000): user (100000, 50000)
  // A half turn about the user origin (100000, 100000): B at (300000, 100000) goes to (-100000, 100000).
  EXPECT_TRUE(CentreOf(m_pB) == (POINT{-100000, 100000}));
  EXPECT_TRUE(CentreOf(m_pA) == (POINT{100000, 100000}));
}

TEST_F(MoveToolsTest, RotateWithoutSelectionOrOnCancelChangesNothing) {
  BuildTwoPads();
  const UINT nTool = AddTool(new CFunctionE_RotateFeature);
  m_pMouse->Command(nTool);
  // With nothing selected the click falls through to the context menu, and no dialog is expected
  // at this point.
  Act();
  EXPECT_EQ(1, m_pView->m_nContextMenus);
  SelectAllWith(nTool);
  Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([](CDialogDriver& d) {
                           // An angle is typed before Cancel, so the test shows that a valid entry
                           // is dropped as well.
                           d.Type(IDC_ROTATE_ANGLE, "45");
                           d.Press(IDCANCEL);
                         }));
  Act();
  // The count is still the one from the click without a selection: cancelling the dialog does not
  // open the menu afterwards.
  EXPECT_EQ(1, m_pView->m_nContextMenus);
  EXPECT_TRUE(CentreOf(m_pA) == (POINT{100000, 100000}));
  EXPECT_TRUE(m_pRecorder->m_added.empty());
}

}  // namespace
