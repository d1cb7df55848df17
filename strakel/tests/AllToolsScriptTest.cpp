// One script through every drawing tool, the vertex editor and the mill-polygon tools on one board: undoing all of it
// stores the board as it began, undoing and redoing all of it stores what a plain run does, and the
// start loaded from its stored bytes runs the script to the same board.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IValueRecord.h>
#include <boardkeep/IVectorFont.h>
#include <stagehand/UndoWndImpl.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_Add2LineArc.h>
#include <strakel/FunctionE_AddCircle.h>
#include <strakel/FunctionE_AddDist.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/FunctionE_AddPad.h>
#include <strakel/FunctionE_AddRect.h>
#include <strakel/FunctionE_AddSurface.h>
#include <strakel/FunctionE_AddText.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <boardkeep/IMillLayer.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_AddMillZBrushRemark.h>
#include <strakel/FunctionE_CreatePolyMillPath.h>
#include <strakel/FunctionE_InflateMillPoly.h>
#include <strakel/FunctionE_MergeMillPoly.h>
#include <strakel/FunctionE_ModifyMill.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_CopyFeature.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_RotateFeature.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <strakel/FunctionE_UnitOrder.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "res/MillResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The tools are made once and serve both runs of the script, so what a tool remembers from the
// first run is still there in the second. The script has to allow for that, as it does for the
// void box and the legend layout.
class AllToolsScriptTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_manager.GetGraphicData()->GetVectorFont()->Load();
    AddGraphicLayer(2000, TRUE).pLayer->SetLayerType(LAYER_TYPE_TOP);
    m_dcodePane.m_nSelNo = 10;
    m_nLine = AddTool(new CFunctionE_AddLine);
    m_nPad = AddTool(new CFunctionE_AddPad);
    m_nRect = AddTool(new CFunctionE_AddRect);
    m_nCircle = AddTool(new CFunctionE_AddCircle);
    m_nSurface = AddTool(new CFunctionE_AddSurface);
    m_nFillet = AddTool(new CFunctionE_Add2LineArc);
    m_nDist = AddTool(new CFunctionE_AddDist);
    m_nText = AddTool(new CFunctionE_AddText("Vexa-Cam\\StrakelTest\\AllTools"));
    // One class serves as two tools: mode 0 inserts and moves a vertex in the script, mode 1
    // deletes one.
    m_nModify = AddTool(new CFunctionE_ModifySurface(0));
    m_nDelete = AddTool(new CFunctionE_ModifySurface(1));
    // Not made current, so the drawing tools that run first work on the graphic layer. RunMill
    // switches over later.
    IMillLayer* pMill = AddMillLayer(FALSE);
    MILL_TOOL tool;
    // 40 mil, at 100 board units to the mil.
    tool.nSize = 4000;
    pMill->SetTool(1, tool);
    m_nMillRect = AddTool(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_RECT));
    m_nMillRound = AddTool(new CFunctionE_AddMillPolyRect(CFunctionE_AddMillPolyRect::TYPE_ROUND));
    m_nLegend = AddTool(new CFunctionE_AddMillZBrushRemark);
    m_nMerge = AddTool(new CFunctionE_MergeMillPoly);
    m_nPath = AddTool(new CFunctionE_CreatePolyMillPath);
    m_nInflate = AddTool(new CFunctionE_InflateMillPoly);
    m_nChange = AddTool(new CFunctionE_ModifyMill);
    m_nOffset = AddTool(new CFunctionE_OffsetFeature);
    m_nRotate = AddTool(new CFunctionE_RotateFeature);
    m_nCopy = AddTool(new CFunctionE_CopyFeature);
    m_nStep = AddTool(new CFunctionE_StepRepeat);
    m_nDeleteUnits = AddTool(new CFunction_DeleteAllUnit);
    // The process id keeps test programs that run side by side from writing to the same file.
    m_file = std::filesystem::temp_directory_path() / ("all-tools-" + std::to_string(::getpid()) + ".brd");
  }
  void TearDown() override {
    ToolTest::TearDown();
    // A test that ends before it stored anything leaves no file, and remove does not treat that as
    // an error.
    std::filesystem::remove(m_file);
  }

  /// Every tool once; returns the number of undo steps it made.
  int Run() {
    // Later parts pick up what earlier ones drew, so the order and the coordinates belong
    // together. Moving a shape here means checking the clicks that aim at it further down.
    m_pMouse->Command(m_nLine);
    MoveToBoard(40000, 40000).LeftClick();
    MoveToBoard(140000, 40000).LeftClick();
    MoveToBoard(140000, 120000).LeftClick();
    m_pMouse->RightClick();
    m_pMouse->Command(m_nPad);
    MoveToBoard(20000, 200000).LeftClick();
    m_pMouse->Command(m_nRect);
    // Queued before the key that opens the dialog, as with the other prompts of the script. The
    // value is in mils, the unit set in SetUp.
    Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_RADIO_VALUE, "100");
                             d.Press(IDOK);
                           }));
    m_pMouse->Char('R');
    MoveToBoard(200000, 30000).LeftClick();
    MoveToBoard(300000, 90000).LeftClick();
    m_pMouse->Command(m_nCircle);
    MoveToBoard(320000, 200000).LeftClick();
    MoveToBoard(380000, 200000).LeftClick();
    MoveToBoard(350000, 250000).LeftClick();
    m_pMouse->Command(m_nSurface);
    MoveToBoard(180000, 150000).LeftClick();
    MoveToBoard(260000, 150000).LeftClick();
    MoveToBoard(220000, 220000).LeftClick();
    m_pMouse->RightClick();
    m_pMouse->Command(m_nFillet);
    // The first two clicks lie on the two lines drawn at the start: (90000, 40000) on the level
    // one and (140000, 80000) on the upright one. The third lies inside the corner they form at
    // (140000, 40000).
    MoveToBoard(90000, 40000).LeftClick();
    MoveToBoard(140000, 80000).LeftClick();
    MoveToBoard(120000, 60000).LeftClick();
    m_pMouse->Command(m_nDist);
    MoveToBoard(20000, 260000).LeftClick();
    MoveToBoard(160000, 260000).LeftClick();
    MoveToBoard(90000, 285000).LeftClick();
    Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_TEXT_CONTENT, "VEXA");
                             d.Press(IDOK);
                           }));
    m_pMouse->Command(m_nText);
    MoveToBoard(40000, 150000).LeftClick();
    m_pMouse->RightClick();
    m_pMouse->Command(m_nModify);
    MoveToBoard(220000, 150000).LeftClick();  // the lower edge: inserts
    // Puts the new vertex 20000 units below the edge. The surface now has four vertices, so three
    // are left after the next tool deletes the one at (220000, 220000).
    MoveToBoard(220000, 130000).LeftClick();
    m_pMouse->RightClick();
    m_pMouse->Command(m_nDelete);
    // The delete tool picks its vertex with a single click, so the view is set to point selecting;
    // MoveAndTurnAll sets it to rectangles afterwards.
    m_pView->OnSelectPoint();
    MoveToBoard(220000, 220000).LeftClick();
    MoveAndTurnAll();
    // Comes last because it makes the mill layer current, and the parts before it need the graphic
    // layer.
    RunMill();
    // This is the length of the whole undo list, which equals the steps of this run only if the
    // list was empty at the start. Load empties it before the second run.
    return static_cast<int>(UndoSteps().size());
  }
  static void ExpectAddMill(bool bVoid) {
    // The script runs only when the dialog opens, after this function has returned, so bVoid is
    // captured by value.
    Prompts().ExpectDialog(IDD_ADD_MILL, DriveDialog([=](CDialogDriver& d) {
                             // The tool keeps the last answer: set it either way.
                             d.Check(IDC_MILL_VOID, bVoid ? BST_CHECKED : BST_UNCHECKED);
                             d.Press(IDOK);
                           }));
  }
  // Answers the two messages that the space key brings up while selecting: Yes to the first, OK to
  // the second. Call it before sending the key.
  static void ExpectSelectWithoutPath() {
    Prompts().ExpectMessage(IDYES);
    Prompts().ExpectMessage(IDOK);
  }
  /// The mill-polygon tools on the mill layer: eight steps.
  void RunMill() {
    // Looked up by its place on each run and not kept in a member, because Load reads the board
    // anew between the runs. Layer 0 is the graphic layer and layer 1 the mill layer.
    ILayer* pMill = m_manager.GetGraphicData()->GetLayerList()->GetLayer(1);
    // A loaded board shows its layers as the view sets them; the selection needs it visible.
    pMill->SetVisible(TRUE);
    MakeCurrent(pMill);
    m_pView->OnSelectRect();
    m_pMouse->Command(m_nMillRect);
    ExpectAddMill(false);
    MoveToBoard(400000, 20000).LeftClick();
    MoveToBoard(500000, 100000).LeftClick();
    m_pMouse->Command(m_nMillRound);
    ExpectAddMill(false);
    MoveToBoard(520000, 60000).LeftClick();
    MoveToBoard(560000, 60000).LeftClick();
    m_pMouse->Command(m_nMerge);
    ExpectSelectWithoutPath();
    m_pMouse->Char(' ');
    // The right button ends the selection, and the merge then asks once more before it is done.
    Prompts().ExpectMessage(IDYES);
    m_pMouse->RightClick();
    m_pMouse->Command(m_nPath);
    ExpectSelectWithoutPath();
    m_pMouse->Char(' ');
    Prompts().ExpectDialog(IDD_CREATE_TOOL_PATH, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
    m_pMouse->RightClick();
    m_pMouse->Command(m_nMillRect);
    // A void this time, placed wholly inside the first rectangle: 420000 to 450000 within 400000
    // to 500000 across, and 40000 to 70000 within 20000 to 100000 up.
    ExpectAddMill(true);
    MoveToBoard(420000, 40000).LeftClick();
    MoveToBoard(450000, 70000).LeftClick();
    m_pMouse->Command(m_nInflate);
    // This window and the same one for the change tool below reach past the first rectangle on all
    // sides, so it and its void lie wholly within.
    MoveToBoard(390000, 10000).LeftClick();
    MoveToBoard(610000, 110000).LeftClick();
    Prompts().ExpectDialog(IDD_INFLATE_REGION, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_INFLATE_SIZE, "-20");
                             d.Press(IDOK);
                           }));
    m_pMouse->RightClick();
    m_pMouse->Command(m_nChange);
    MoveToBoard(390000, 10000).LeftClick();
    MoveToBoard(610000, 110000).LeftClick();
    Prompts().ExpectDialog(IDD_CHANGE_MILL, DriveDialog([](CDialogDriver& d) {
                             d.Check(IDC_CHANGE_Z_ON);
                             d.Type(IDC_CHANGE_Z, "30");
                             d.Press(IDOK);
                           }));
    m_pMouse->RightClick();
    // The legend tool asks for its layout on its first move only.
    if (!m_bLegendAsked)
      Prompts().ExpectDialog(IDD_INPUT_PARAMETER, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
    // Stays set through the second run, which uses the same legend tool. A dialog queued again
    // there would never be opened.
    m_bLegendAsked = true;
    m_pMouse->Command(m_nLegend);
    MoveToBoard(400000, 200000).LeftClick();
  }
  /// Everything picked up, turned a quarter and dropped; then everything turned by 30 degrees.
  void MoveAndTurnAll() {
    m_pView->OnSelectRect();
    SelectAllWith(m_nOffset);
    // The right click picks the selection up, Return turns it, and the left click drops it 10000
    // units to the left of and below the pick-up point.
    MoveToBoard(200000, 150000).RightClick();
    m_pMouse->Char('\r');
    MoveToBoard(190000, 140000).LeftClick();
    SelectAllWith(m_nRotate);
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, DriveDialog([](CDialogDriver& d) {
                             d.Type(IDC_ROTATE_ANGLE, "30");
                             d.Press(IDOK);
                           }));
    MoveToBoard(200000, 150000).RightClick();
    SelectAllWith(m_nCopy);
    MoveToBoard(200000, 150000).RightClick();
    // The left click drops a copy 60000 units to the right, and the right click after it ends the
    // copying. Together they make one undo step.
    MoveToBoard(260000, 150000).LeftClick();
    MoveToBoard(200000, 150000).RightClick();
    m_pMouse->Command(m_nStep);
    MoveToBoard(10000, 10000).LeftClick();
    MoveToBoard(10000, 290000).LeftClick();
    m_pMouse->RightClick();
    // Needs no clicks: the command does its work at once and is the fifth step of this part.
    m_pMouse->Command(m_nDeleteUnits);
  }
  // Starts the tool and opens and closes its window with two clicks. The drawing clicks of the
  // script lie between 20000 and 380000 across and 30000 and 285000 up, so the window takes in all
  // of them; a shape added outside it would not be moved.
  void SelectAllWith(UINT nTool) {
    m_pMouse->Command(nTool);
    MoveToBoard(5000, 5000).LeftClick();
    MoveToBoard(395000, 295000).LeftClick();
  }
  // The inner block ends the archive before the file, in the reverse of their order, so everything
  // is written out and the file is closed before it is read back. Two boards are then compared as
  // plain bytes.
  std::string Store() {
    {
      CFile file;
      EXPECT_TRUE(file.Open(m_file.c_str(), CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&file, CArchive::store);
      IValueRecord* pOptions = m_manager.GetCreateGraphicObj()->CreateValueRecord();
      // Load sets the same two options; they have to agree for the stored bytes to be read back as
      // they were written.
      pOptions->SetValue2(1);
      pOptions->SetValue1(0);
      EXPECT_TRUE(m_manager.GetGraphicData()->Serialize(ar, pOptions));
      pOptions->Release();
    }
    std::ifstream in(m_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Load(const std::string& bytes) {
    { std::ofstream(m_file, std::ios::binary) << bytes; }
    CFile file;
    // A failed ASSERT leaves only this function, not the test that called it; the test would go on
    // with the old board.
    ASSERT_TRUE(file.Open(m_file.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    IValueRecord* pOptions = m_manager.GetCreateGraphicObj()->CreateValueRecord();
    pOptions->SetValue2(1);
    pOptions->SetValue1(0);
    EXPECT_TRUE(m_manager.GetGraphicData()->Serialize(ar, pOptions));
    pOptions->Release();
    // The steps in the list belong to the board that has just been replaced. Emptying it also lets
    // Run count from zero again.
    m_pView->GetUndoWnd()->ResetContent();
    ILayer* pLayer = m_manager.GetGraphicData()->GetLayerList()->GetLayer(0);
    // Shown as the host shows a loaded layer, so that the selecting tools find its features.
    pLayer->SetVisible(TRUE);
    // Pads and lines have switches of their own besides the one for the layer.
    pLayer->SetPadsVisible(TRUE);
    pLayer->SetLinesVisible(TRUE);
    // The first run ended with the mill layer current; the drawing tools of the next run need the
    // graphic layer.
    MakeCurrent(pLayer);
  }
  void Repeat(UINT nCommand, int n) {
    for (int i = 0; i < n; ++i) m_pMouse->Command(nCommand);
  }

  UINT m_nLine = 0, m_nPad = 0, m_nRect = 0, m_nCircle = 0, m_nSurface = 0, m_nFillet = 0, m_nDist = 0, m_nText = 0,
       m_nModify = 0, m_nDelete = 0, m_nOffset = 0, m_nRotate = 0, m_nCopy = 0, m_nStep = 0, m_nDeleteUnits = 0;
  bool m_bLegendAsked = false;
  UINT m_nMillRect = 0, m_nMillRound = 0, m_nLegend = 0, m_nMerge = 0, m_nPath = 0, m_nInflate = 0, m_nChange = 0;
  std::filesystem::path m_file;
};

TEST_F(AllToolsScriptTest, UndoAllStoresTheStartAndRedoAllStoresAPlainRun) {
  const std::string start = Store();
  const int nSteps = Run();
  // Eleven steps from the drawing and vertex tools, five from MoveAndTurnAll and eight from
  // RunMill, 24 in all. A tool added to the script changes its part of the sum.
  EXPECT_EQ(nSteps, 11 + 5 + 8);
  const std::string plain = Store();
  // Without this check, a script that did nothing would pass all the comparisons below.
  EXPECT_NE(plain, start);
  // Undoes exactly as many steps as the run made, so a step that takes back too little or too much
  // shows up as a difference in the bytes.
  Repeat(ID_EDIT_UNDO, nSteps);
  EXPECT_EQ(Store(), start);
  Repeat(ID_EDIT_REDO, nSteps);
  EXPECT_EQ(Store(), plain);

  // The start loaded from its stored bytes runs the script to the same board.
  Load(start);
  // The count comes first because a run with other steps makes the comparison of the bytes
  // pointless.
  ASSERT_EQ(Run(), nSteps);
  // Equal bytes here mean that what is stored does not depend on whether the board was built by
  // calls or loaded from a file.
  EXPECT_EQ(Store(), plain);
}

}  // namespace
