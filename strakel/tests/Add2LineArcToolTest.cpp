// The two-line arc tool through the board view: the fillet of a typed radius or through the
// cursor in each sector, the one-line circle, and what picking, switching mode and undo do to
// the picked lines.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IValueRecord.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_Add2LineArc.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "res/StrakelResource.h"
#include "LineEnds.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using sktest::Begin;
using sktest::End;

/// Distance of a point from the unbounded line through a and b.
double FromLine(POINT pt, POINT a, POINT b) {
  // The cross product of the line's direction and the vector to the point, divided by the line's
  // length. The points a and b must differ, or the divisor is zero.
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((pt.x - a.x) * dy - (pt.y - a.y) * dx) / std::hypot(dx, dy);
}

// Gives each test a board in mils, one graphic layer and a running two-line arc tool. Tests add
// lines directly to the layer, then drive the tool with clicks and keys and read the result from
// the layer. A mil is 100 board units, so a typed radius of 10 becomes 1000.
class Add2LineArcToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    // A hundred board units a pixel, the origin at pixel (200, 150).
    ShowFrom(-20000, -15000, 100);
    m_layer = AddGraphicLayer(100, TRUE);
    m_pMouse->Command(AddTool(new CFunctionE_Add2LineArc));
  }
  ILine* AddLine(POINT a, POINT b) {
    ILine* pLine = m_layer.pLogic->AddLine();
    pLine->Set(a, b, 10);
    return pLine;
  }
  void TypeRadius(const char* pszMil) {
    // The scripted answer is queued before Enter is sent, because the key opens the dialog and the
    // script has to be waiting by then.
    Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([=](CDialogDriver& d) {
                             d.Type(IDC_RADIO_VALUE, pszMil);
                             d.Press(IDOK);
                           }));
    m_pMouse->Char('\r');
  }
  // Needs at least one arc; with none the index would be -1. Deleted arcs still count, so an arc
  // can be fetched after its undo.
  IArc* LastArc() { return m_layer.pLogic->GetArc(m_layer.pLogic->GetArcCount() - 1); }

  Layer m_layer{};
};

// The legs run along the positive axes, so a circle of radius 1000 touching both has its centre at
// (1000, 1000). It meets the x axis at (1000, 0), which is 270 degrees seen from the centre, and
// the y axis at (0, 1000), which is 180 degrees; that gives the start of 270 and the sweep of -90.
TEST_F(Add2LineArcToolTest, ARightCornerWithATypedRadius) {
  ILine* pFirst = AddLine({0, 0}, {10000, 0});
  ILine* pSecond = AddLine({0, 0}, {0, 10000});
  TypeRadius("10");
  MoveToBoard(5000, 0).LeftClick();
  EXPECT_TRUE(pFirst->IsSelected());
  MoveToBoard(0, 5000).LeftClick();
  // Once both lines are picked they are flagged deleted, before any arc exists; the third click
  // does the actual work.
  EXPECT_TRUE(pFirst->IsDeleted());
  EXPECT_TRUE(pSecond->IsDeleted());
  MoveToBoard(3000, 3000).LeftClick();

  ASSERT_EQ(m_layer.pLogic->GetArcCount(), 1);
  IArc* pArc = LastArc();
  POINT centre;
  pArc->GetCenter(&centre);
  EXPECT_EQ(centre.x, 1000);
  EXPECT_EQ(centre.y, 1000);
  EXPECT_EQ(pArc->GetRadius(), 1000);
  EXPECT_EQ(pArc->GetStartAngle(), 270.0f);
  EXPECT_EQ(pArc->GetSweepAngle(), -90.0f);
  // The two originals stay in the layer as deleted lines, so the trimmed replacements are at
  // indexes 2 and 3. Each begins where the arc touches it, 1000 units from the corner.
  ASSERT_EQ(m_layer.pLogic->GetLineCount(), 4);
  ILine* pNew1 = m_layer.pLogic->GetLine(2);
  ILine* pNew2 = m_layer.pLogic->GetLine(3);
  EXPECT_EQ(Begin(pNew1).x, 1000);
  EXPECT_EQ(End(pNew1).x, 10000);
  EXPECT_EQ(Begin(pNew2).y, 1000);
  EXPECT_EQ(End(pNew2).y, 10000);
  EXPECT_FALSE(pNew1->IsSelected());
  ASSERT_EQ(UndoSteps().size(), 1u);
  // Five features changed: two lines removed, two lines added and one arc added.
  EXPECT_STREQ(UndoSteps()[0], "Add line-Arc--5");
  EXPECT_TRUE(m_pView->m_bModified);

  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_TRUE(pArc->IsDeleted());
  EXPECT_TRUE(pNew1->IsDeleted());
}

TEST_F(Add2LineArcToolTest, TheArcTouchesBothLinesInEverySector) {
  struct Case {
    POINT cursor;
    bool bTyped;
  };
  // The corner of a horizontal line and a line at about 27 degrees, at the origin.
  const Case aCases[] = {{{8000, 2000}, true},    {{-2000, 6000}, true}, {{-8000, -2000}, true},
                         {{2000, -6000}, true},   {{8000, 2000}, false}, {{-2000, 6000}, false},
                         {{-8000, -2000}, false}, {{2000, -6000}, false}};
  // The cursors fall in the four sectors between the crossing lines, two acute and two obtuse,
  // first with a typed radius and then without. Arcs of earlier rounds remain in the layer, so the
  // expected count is the case's index plus one.
  for (const Case& c : aCases) {
    const POINT a1 = {-15000, 0}, b1 = {15000, 0}, a2 = {-14000, -7000}, b2 = {14000, 7000};
    AddLine(a1, b1);
    AddLine(a2, b2);
    if (c.bTyped) {
      TypeRadius("15");
    } else {
      // A radius of 0 means none is fixed, so the circle goes through the cursor. It is typed each
      // time because the value from an earlier round would otherwise still apply.
      TypeRadius("0");
    }
    MoveToBoard(12000, 0).LeftClick();
    // This point is on the second line, whose y is half its x, and far enough from the corner not
    // to hit the first.
    MoveToBoard(12000, 6000).LeftClick();
    MoveToBoard(c.cursor.x, c.cursor.y).LeftClick();
    ASSERT_EQ(m_layer.pLogic->GetArcCount(), static_cast<int>(&c - aCases) + 1);
    IArc* pArc = LastArc();
    POINT centre;
    pArc->GetCenter(&centre);
    const double r = pArc->GetRadius();
    // A circle touches a line when its centre is one radius away. The tolerance of 2 units absorbs
    // the rounding of the centre to whole board units.
    EXPECT_NEAR(FromLine(centre, a1, b1), r, 2) << c.cursor.x << "," << c.cursor.y;
    EXPECT_NEAR(FromLine(centre, a2, b2), r, 2) << c.cursor.x << "," << c.cursor.y;
    // Typed, or through the cursor: of the two circles, the one whose corner arc holds it.
    const double fExpected = c.bTyped ? 1500 : std::hypot(centre.x - c.cursor.x, centre.y - c.cursor.y);
    EXPECT_NEAR(r, fExpected, 2);
    // The old lines go out of sight for good (undo would bring them back).
    for (int i = 0; i < m_layer.pLogic->GetLineCount(); ++i) m_layer.pLogic->GetLine(i)->SetDeleted(TRUE);
  }
}

TEST_F(Add2LineArcToolTest, OneLineModeGivesTheSecondLineBackAndAddsATangentCircle) {
  ILine* pFirst = AddLine({-10000, 0}, {10000, 0});
  ILine* pSecond = AddLine({5000, -10000}, {5000, 10000});
  MoveToBoard(-5000, 0).LeftClick();
  MoveToBoard(5000, 8000).LeftClick();
  // Space switches to one-line mode, which needs only the first line, so the second must come back
  // undeleted and unselected.
  m_pMouse->Char(' ');
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_FALSE(pSecond->IsSelected());
  MoveToBoard(-3000, 2000).LeftClick();
  ASSERT_EQ(m_layer.pLogic->GetArcCount(), 1);
  POINT centre;
  LastArc()->GetCenter(&centre);
  EXPECT_EQ(centre.x, -3000);
  EXPECT_EQ(centre.y, 2000);
  // The cursor is the centre and the line lies on y = 0, so the tangent radius is the cursor's
  // height of 2000.
  EXPECT_EQ(LastArc()->GetRadius(), 2000);
  EXPECT_EQ(LastArc()->GetSweepAngle(), 360.0f);
  // Still two lines: this mode trims nothing, and undo has only the circle to take back.
  EXPECT_EQ(m_layer.pLogic->GetLineCount(), 2);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_TRUE(LastArc()->IsDeleted());
}

TEST_F(Add2LineArcToolTest, ParallelLinesOrTheRightButtonLeaveTheLinesAsTheyWere) {
  ILine* pFirst = AddLine({-10000, 0}, {10000, 0});
  ILine* pSecond = AddLine({-10000, 5000}, {10000, 5000});
  Repaint();
  // Taken before the first pick, so that highlighting or preview left behind would show up in the
  // comparison at the end.
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(0, 5000).LeftClick();
  MoveToBoard(3000, 3000).LeftClick();
  EXPECT_EQ(m_layer.pLogic->GetArcCount(), 0);
  EXPECT_FALSE(pFirst->IsSelected());
  m_pMouse->RightClick();
  // A count of 0 shows that the tool used the right click to let its lines go, instead of passing
  // it on to the view.
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_TRUE(UndoSteps().empty());
  Repaint();
  EXPECT_EQ(Backing(), before);
  // Nothing picked: the right button is the view's, and a click on empty board picks nothing.
  MoveToBoard(3000, 3000).LeftClick();
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
}

TEST_F(Add2LineArcToolTest, AStoreWhileTwoLinesAreHiddenLosesNeither) {
  ILine* pFirst = AddLine({0, 0}, {10000, 0});
  ILine* pSecond = AddLine({0, 0}, {0, 10000});
  MoveToBoard(5000, 0).LeftClick();
  MoveToBoard(0, 5000).LeftClick();
  // The board is stored while the two lines are flagged deleted; the tool still holds them.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("fillet-" + std::to_string(::getpid()));
  {
    CFile out;
    ASSERT_TRUE(out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite));
    // Declared after the file, the archive is destroyed first and can flush into a file that is
    // still open. The block ends before the file is removed.
    CArchive ar(&out, CArchive::store);
    IValueRecord* pOptions = m_manager.GetCreateGraphicObj()->CreateValueRecord();
    pOptions->SetValue2(1);
    m_manager.GetGraphicData()->Serialize(ar, pOptions);
    pOptions->Release();
  }
  std::filesystem::remove(file);
  m_pMouse->RightClick();
  // FindFeature gives -1 for a feature that is not in the layer, so this checks that storing did
  // not drop the hidden lines.
  EXPECT_NE(m_layer.pLayer->FindFeature(pFirst), -1);
  EXPECT_NE(m_layer.pLayer->FindFeature(pSecond), -1);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pSecond->IsDeleted());
  EXPECT_FALSE(pSecond->IsSelected());
}

}  // namespace
