// The copy tool: drops of copies with the selection kept on the cursor, and the copy or cut to
// other layers through "Copy/Cut to layer", with undo back to the stored bytes.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_CopyFeature.h>
#include <DialogScript.h>
#include <testing/PromptScript.h>
#include <ui/ListCtrl.h>
#include <ui/StdIds.h>
#include <ui/WinDefs.h>

#include "EditStepFixture.h"
#include "res/StrakelResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Deleted pads stay in the layer with a flag set, so GetPadCount alone would still count the
// sources of a cut and the copies taken back by an undo.
int LiveCopiedPads(ILogicLayer* pLogic) {
  int n = 0;
  for (int i = 0; i < pLogic->GetPadCount(); ++i) n += pLogic->GetPad(i)->IsDeleted() ? 0 : 1;
  return n;
}

// Names are returned in row order, so a position in the result is also the index that Tick takes.
std::vector<std::string> Offered(CDialogDriver& d) {
  auto* pList = static_cast<CListCtrl*>(d.Item(IDC_COPY_LAYERS));
  std::vector<std::string> names;
  for (int i = 0; i < pList->GetItemCount(); ++i) names.emplace_back(pList->GetItemText(i, 0).GetString());
  return names;
}

void Tick(CDialogDriver& d, std::initializer_list<int> items) {
  auto* pList = static_cast<CListCtrl*>(d.Item(IDC_COPY_LAYERS));
  for (int i : items) pList->SetCheck(i, TRUE);
}

class CopyToolTest : public sktest::EditStepTest {
protected:
  // Source "SRC" with two pads, empty graphic layers "G1" and "G2", and a test layer "T".
  void Build() {
    m_src = AddGraphicLayer(20000, TRUE);
    m_src.pLayer->SetName("SRC");
    m_pA = AddPad(m_src, 100000, 100000);
    m_pB = AddPad(m_src, 140000, 100000);
    m_g1 = AddGraphicLayer(20000);
    m_g1.pLayer->SetName("G1");
    m_g2 = AddGraphicLayer(20000);
    m_g2.pLayer->SetName("G2");
    // This is the fourth layer, at index 3, and of another kind than the source. The dialog still
    // offers it as a target.
    ILayer* pTest = m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_TEST);
    pTest->SetName("T");
    pTest->SetVisible(TRUE);
  }
  // m_nTool must already hold the id from AddTool, so every test sets it before its first
  // selection.
  void SelectAll() { SelectAllWith(m_nTool); }
  int LayerCount() { return m_manager.GetGraphicData()->GetLayerList()->GetLayerCount(); }

  UINT m_nTool = 0;
  Layer m_src{}, m_g1{}, m_g2{};
  IPad* m_pA = nullptr;
  IPad* m_pB = nullptr;
};

TEST_F(CopyToolTest, EachClickDropsCopiesAndKeepsTheSelection) {
  m_nTool = AddTool(new CFunctionE_CopyFeature);
  CheckUndoRoundTrips([this] { Build(); },
                      [this] {
                        SelectAll();
                        Act();
                        for (LONG x : {250000, 300000, 350000}) MoveToBoard(x, 200000).LeftClick();
                        m_pMouse->Char('\r');
                        MoveToBoard(250000, 250000).LeftClick();
                      });
  // The whole input makes four steps of two pads each. With the two sources that leaves 2 + 4 * 2
  // = 10 live pads, all on the source layer.
  EXPECT_EQ(std::vector<std::string>(4, "Copy--2"), m_pRecorder->m_added);
  EXPECT_EQ(10, LiveCopiedPads(m_src.pLogic));
  EXPECT_TRUE(m_pA->IsSelected() && m_pB->IsSelected());
  EXPECT_TRUE(m_pView->m_bModified);
}

// The sources may be deleted only after the last target has its copies. Deleting them after G1
// would leave nothing to copy to G2.
TEST_F(CopyToolTest, CutToSeveralLayersServesEveryTargetThenDeletesTheSources) {
  m_nTool = AddTool(new CFunctionE_CopyFeature);
  auto run = [this] {
    SelectAll();
    // The dialog's script is queued before the key is sent, because the key press is what opens
    // the dialog and the script then drives it.
    Prompts().ExpectDialog(IDD_COPY_TO_LAYER, DriveDialog([](CDialogDriver& d) {
                             // The source layer SRC is missing from the offer, so row 0 is G1 and
                             // row 1 is G2.
                             EXPECT_EQ((std::vector<std::string>{"G1", "G2", "T"}), Offered(d));
                             Tick(d, {0, 1});
                             d.Check(IDC_COPY_CUT);
                             d.Press(IDOK);
                           }));
    m_pMouse->Char('L');
  };
  CheckUndoRoundTrips([this] { Build(); }, run);
  // The step counts every change: two pads copied to two layers make 4, and the two deleted
  // sources bring it to 6.
  EXPECT_EQ(std::vector<std::string>{"Copy to other layer--6"}, m_pRecorder->m_added);
  EXPECT_EQ(0, LiveCopiedPads(m_src.pLogic));
  EXPECT_EQ(2, LiveCopiedPads(m_g1.pLogic));
  EXPECT_EQ(2, LiveCopiedPads(m_g2.pLogic));
  EXPECT_TRUE(m_pView->m_bModified);
  // The round trip check ends with the step applied, as the counts above show, so one Undo brings
  // the sources back and removes the copies together.
  Undo();
  EXPECT_EQ(2, LiveCopiedPads(m_src.pLogic));
  EXPECT_EQ(0, LiveCopiedPads(m_g2.pLogic));
}

TEST_F(CopyToolTest, NewLayerNeedsANameAndGoesAgainOnUndo) {
  m_nTool = AddTool(new CFunctionE_CopyFeature);
  auto run = [this] {
    SelectAll();
    Prompts().ExpectDialog(IDD_COPY_TO_LAYER, DriveDialog([](CDialogDriver& d) {
                             d.Check(IDC_COPY_NEW);
                             d.Press(IDOK);  // no name yet
                             // OK without a name must leave the dialog open, so the same script
                             // can go on to type one and press OK again.
                             EXPECT_FALSE(d.Ended());
                             d.Type(IDC_COPY_NEW_NAME, "COPIES");
                             d.Press(IDOK);
                           }));
    m_pMouse->Char('l');
  };
  CheckUndoRoundTrips([this] { Build(); }, run);
  // Build makes four layers, so the new one is the fifth and is found at index 4. It belongs to
  // the copy step: undo takes the layer itself away, not just its pads, and redo brings it back.
  ASSERT_EQ(5, LayerCount());
  CString sName;
  m_manager.GetGraphicData()->GetLayerList()->GetLayer(4)->GetName(&sName);
  EXPECT_EQ("COPIES", std::string(sName.GetString()));
  Undo();
  EXPECT_EQ(4, LayerCount());
  Redo();
  EXPECT_EQ(5, LayerCount());
}

TEST_F(CopyToolTest, SelectionOverLayerKindsOrNothingSelectedDoesNothing) {
  Build();
  IDrlLayer* pDrill = AddDrillLayer(10000);
  // With a hole on a drill layer beside the two pads, SelectAll gives a selection that spans two
  // kinds of layer.
  pDrill->AddDrlHole()->Set(POINT{200000, 100000}, 1);
  m_nTool = AddTool(new CFunctionE_CopyFeature);
  // The tool is started by hand here so that the first key press reaches it with nothing selected.
  m_pMouse->Command(m_nTool);
  m_pMouse->Char('L');  // nothing selected: no dialog
  SelectAll();
  m_pMouse->Char('L');  // pads and a hole: no dialog
  EXPECT_TRUE(m_pRecorder->m_added.empty());
  // Neither key press may touch the sources, so both pads are still live and no step was recorded.
  EXPECT_EQ(2, LiveCopiedPads(m_src.pLogic));
}

}  // namespace
