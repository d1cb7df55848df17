// The nail description tool: counts over the panel's units, the "Input parameter" rules, the
// preview and the click that adds one description as one undo step.
#include <DialogScript.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <wireweave/AddMapPtRemark.h>

#include <gtest/gtest.h>

#include "MapToolView.h"
#include "res/MapToolResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::MapToolTest;

namespace {

class AddMapPtRemarkTest : public MapToolTest {
protected:
  // Adds a unit with a square outline of side 1000, numbered one above the present unit count. The
  // point (500, 500) passed for a mirrored unit is the centre of that square.
  void AddUnit(bool bMirrored) {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), m_manager.GetGraphicData()->GetLayerList()->GetUnitCount(TRUE) + 1);
    if (bMirrored) {
      const int ops[] = {1};
      pUnit->Apply(POINT{0, 0}, ops, 1, POINT{500, 500});
    }
    m_manager.GetGraphicData()->GetLayerList()->AddUnit(pUnit);
  }
  // Looks at the first entry only. The -1 for a remark without entries cannot be mistaken for a
  // real count, so a failed fill shows up in the comparison.
  int FirstCount(IMapPtRemark* pRemark) {
    IMapPt* pSample = nullptr;
    int nCount = -1;
    if (pRemark->GetEntryCount() > 0) pRemark->GetEntry(0, &pSample, &nCount);
    return nCount;
  }
};

TEST_F(AddMapPtRemarkTest, CountsTakeTheUnitsOfThisSideAndTheMirroredOnesOfTheOther) {
  for (int i = 0; i < 3; ++i) Nail(50000 + i * 20000, 50000, i + 1);
  CQvRef<IMapPtRemark> remark(GetICreateGraphicObj()->CreateMapPtRemark());
  CFunctionE_AddMapPtRemark::FillRemark(&m_manager, Map(), remark.Get());
  EXPECT_EQ(FirstCount(remark.Get()), 3);  // no units: a = 1, n = 0

  const Layer bottom = AddGraphicLayer(4000, FALSE);
  bottom.pLayer->SetLayerType(LAYER_TYPE_BOTTOM);
  IMapManager* pBottom = dynamic_cast<IIctPhysicLayer*>(bottom.pLayer)->GetMapManager();
  // The total of 8 below is read from entry 0, so these two nails have to be counted in the same
  // entry as the three of this side.
  for (int i = 0; i < 2; ++i) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(AddPad(bottom, 50000 + i * 20000, 90000), POINT{50000 + i * 20000, 90000});
    pPt->SetSymbolSize(6000);
    pBottom->AddMapPt(pPt);
  }
  AddUnit(false);
  AddUnit(true);
  // Checked before the second fill, so that a wrong total cannot come from the other side's map
  // not being found.
  ASSERT_EQ(CFunctionE_AddMapPtRemark::OtherSideMap(&m_manager), pBottom);
  // The same remark is filled a second time. The new total is 8 and not 3 + 8 = 11, so a fill must
  // replace the earlier entries.
  CFunctionE_AddMapPtRemark::FillRemark(&m_manager, Map(), remark.Get());
  EXPECT_EQ(FirstCount(remark.Get()), 8);  // 2 x 3 + 1 x 2
}

TEST_F(AddMapPtRemarkTest, TheParameterRulesTheAutoRowHeightAndOneClickOneDescription) {
  Nail(50000, 50000, 1);
  auto* pTool = new CFunctionE_AddMapPtRemark;
  m_pMouse->Command(AddTool(pTool));
  // Taken before the dialog and the click, so the undo at the end is compared with the untouched
  // map.
  const bktest::Bytes before = Stored();
  // The dialog is queued before the first mouse move, because it opens during that move. Wrong
  // values are tried one at a time and the text space and columns are corrected before the next
  // try, so each refusal has a single cause.
  Prompts().ExpectDialog(IDD_REMARK_PARAMETER, DriveDialog([](CDialogDriver& d) {
                           EXPECT_FALSE(d.Item(IDC_REMARK_ROW_HEIGHT)->IsWindowEnabled());
                           d.Type(IDC_REMARK_TEXT_SPACE, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_REMARK_TEXT_SPACE, "5");
                           d.Type(IDC_REMARK_COLUMNS, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_REMARK_COLUMNS, "2");
                           d.Check(IDC_REMARK_AUTO, BST_UNCHECKED);
                           d.Type(IDC_REMARK_ROW_HEIGHT, "1e12");
                           // This refusal shows a message, which has to be queued before OK is
                           // pressed; for the two earlier refusals none is expected.
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // The field still holds 1e12, yet OK now passes: with the automatic
                           // height ticked the typed value no longer counts.
                           d.Check(IDC_REMARK_AUTO);
                           d.Press(IDOK);
                         }));
  MoveToBoard(100000, 200000);
  EXPECT_EQ(pTool->m_setting.m_nColNum, 2);
  EXPECT_TRUE(pTool->m_setting.m_bAuto);
  EXPECT_GT(pTool->GetPreviewSize().cx, 0);
  // A newly built tool starts with the two columns confirmed above, so the setting outlives the
  // tool that took it.
  EXPECT_EQ(CFunctionE_AddMapPtRemark().m_setting.m_nColNum, 2) << "kept when confirmed";
  Click(100000, 200000);
  ASSERT_EQ(Map()->GetRemarkCount(), 1);
  IMapPtRemark* pRemark = Map()->GetRemark(0);
  EXPECT_EQ(pRemark->GetRowHeight(), 6000);  // automatic: the nails' symbol, not the 10000 typed
  POINT at = {0, 0};
  EXPECT_EQ(pRemark->GetPosition(&at)->x, 100000);
  EXPECT_EQ(FirstCount(pRemark), 1);
  // Placing the description must leave exactly one record; undoing it has to give back the bytes
  // stored before, and redoing it those stored after the click.
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_TRUE(m_pView->m_bModified);
  ExpectUndoRedo(before, Stored());
}

// The dialog is confirmed with its initial values, so the missing nails are what keeps the preview
// width at 0 and makes the click add neither a description nor an undo step.
TEST_F(AddMapPtRemarkTest, AMapWithoutNailsShowsNoPreviewAndTakesNothing) {
  auto* pTool = new CFunctionE_AddMapPtRemark;
  m_pMouse->Command(AddTool(pTool));
  Prompts().ExpectDialog(IDD_REMARK_PARAMETER, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  MoveToBoard(100000, 200000);
  EXPECT_EQ(pTool->GetPreviewSize().cx, 0);
  Click(100000, 200000);
  EXPECT_EQ(Map()->GetRemarkCount(), 0);
  EXPECT_TRUE(UndoSteps().empty());
}

}  // namespace
