// The add-panel tool through the board view: the "Add Panel" dialog's name derivation and its
// OK rule, following, placing, turning and adding a panel in one undo step, leaving before the
// first click, a work layer that is no panel layer, and the remembered path.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <functional>

#include "ScratchDir.h"
#include "panel/AddPanelDlg.h"
#include "res/PanelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Each test gets a visible, current panel layer and a real panel file in a scratch directory.
// Tools are created by the tests, because choosing one opens its dialog at once.
class AddPanelToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    // Clears the stored settings, since a path remembered from an earlier run would fill the
    // dialog at opening, and the first dialog test expects an empty name.
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
    m_pPanels = static_cast<IPanelLayer*>(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_PANEL));
    m_pPanels->SetVisible(TRUE);
    MakeCurrent(m_pPanels);
    WritePanelFile();
  }
  void TearDown() override {
    ToolTest::TearDown();
    // Runs after the base class has finished, so that settings stored while the fixture comes down
    // are removed too.
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
  }
  /// A panel file of an outline 100000 x 80000 about the origin, as the panel output writes it.
  void WritePanelFile() {
    ICreateGraphicObj* pFactory = m_manager.GetCreateGraphicObj();
    const CQvRef<ISurface> outline(pFactory->CreateSurface());
    const POINT points[] = {{0, 0}, {100000, 0}, {100000, 80000}, {0, 80000}};
    outline->SetOutline(points, 4, 0);
    CArray<int, int> layers;
    CStringArray names;
    // The last argument is the middle of the outline, 100000 / 2 and 80000 / 2. Taken as the
    // reference point, it puts the corners at 50000 and 40000 either side of the origin. Layers
    // and names stay empty.
    const CQvRef<IPanel> panel(CFunction_OutputPanelInfo::CreatePanel(
        pFactory, m_manager.GetGraphicData()->GetLayerList(), layers, names, outline.Get(), CPoint(50000, 40000)));
    m_sFile = m_dir.Path("boardA.PNL");
    ASSERT_TRUE(CFunction_OutputPanelInfo::SavePanel(panel.Get(), m_sFile));
  }
  /// Starts a new tool whose dialog the script answers.
  void Start(std::function<void(CDialogDriver&)> script) {
    m_pTool = new CFunctionE_AddPanel();
    m_nTool = AddTool(m_pTool);
    Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog(std::move(script)));
    m_pMouse->Command(m_nTool);
  }
  // Types the path only. The panel's name is left to the dialog, which derives "boardA" from the
  // file name.
  void StartWithFile() {
    Start([&](CDialogDriver& d) {
      d.Type(IDC_ADD_PANEL_PATH, m_sFile);
      d.Press(IDOK);
    });
  }

  vx::test::CScratchDir m_dir{"addpanel"};
  CString m_sFile;
  IPanelLayer* m_pPanels = nullptr;
  CFunctionE_AddPanel* m_pTool = nullptr;
  UINT m_nTool = 0;
};

// The name starts after the last slash, backslash or colon. An ending of .pnl is dropped in either
// case, but only as the whole extension: "x.pnlx" stays as it is. A path without a file name gives
// an empty name.
TEST(AddPanelNameTest, NameFromThePath) {
  const struct {
    const char* pszPath;
    const char* pszName;
  } aCases[] = {{"C:\\jobs\\boardA.PNL", "boardA"},
                {"/jobs/boardA.PNL", "boardA"},
                {"C:boardB.pnl", "boardB"},
                {"plain", "plain"},
                {"x.pnlx", "x.pnlx"},
                {"/jobs/", ""},
                {".pnl", ""}};
  for (const auto& c : aCases) EXPECT_STREQ(CAddPanelDlg::NameOfPath(c.pszPath), c.pszName) << c.pszPath;
}

// The dialog fills in the name from the path only while the name is still untouched. OK is refused
// while path or name is missing, and a name of blanks counts as missing.
TEST_F(AddPanelToolTest, TheNameFollowsThePathUntilItChangesAndOkNeedsBoth) {
  Start([&](CDialogDriver& d) {
    EXPECT_STREQ(d.Text(IDC_ADD_PANEL_NAME), "");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Type(IDC_ADD_PANEL_PATH, "/jobs/first.pnl");
    EXPECT_STREQ(d.Text(IDC_ADD_PANEL_NAME), "first");
    d.Type(IDC_ADD_PANEL_PATH, m_sFile);
    EXPECT_STREQ(d.Text(IDC_ADD_PANEL_NAME), "first");  // the name changed once: it stays
    d.Type(IDC_ADD_PANEL_NAME, "   ");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    // The trailing blanks are cut before the name reaches the panel, which is called "mine".
    d.Type(IDC_ADD_PANEL_NAME, "mine  ");
    d.Press(IDOK);
  });
  ASSERT_NE(m_pTool->GetPanel(), nullptr);
  CString sName;
  EXPECT_STREQ(*m_pTool->GetPanel()->GetName(&sName), "mine");
  EXPECT_TRUE(m_pTool->IsFollowing());
  // A stored path gives the name at opening.
  Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_ADD_PANEL_PATH), m_sFile);
                           EXPECT_STREQ(d.Text(IDC_ADD_PANEL_NAME), "boardA");
                           d.Press(IDCANCEL);
                         }));
  // Enter opens the dialog again for the same tool. The name is derived anew from the path, so it
  // shows "boardA" and not the "mine" given before.
  m_pMouse->Char('\r');
}

// The panel follows the mouse until the left click fixes it. It can then be turned, and it belongs
// to the tool, not to the layer, until the right click adds it.
TEST_F(AddPanelToolTest, PlacedTurnedAndAddedAsOneUndoStep) {
  StartWithFile();
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(200000, 150000);
  EXPECT_NE(Backing(), before);  // the red preview
  POINT pt;
  EXPECT_EQ(m_pTool->GetPanel()->GetPosition(&pt)->x, 200000);
  m_pMouse->LeftClick();
  EXPECT_FALSE(m_pTool->IsFollowing());
  MoveToBoard(100000, 100000);
  EXPECT_EQ(m_pTool->GetPanel()->GetPosition(&pt)->x, 200000);  // it stays put
  // Each Space turns by 90 degrees, and 270 is followed by 0. The round ends at 90, the angle
  // expected of the added panel below.
  for (int nAngle : {90, 180, 270, 0, 90}) {
    m_pMouse->Char(' ');
    EXPECT_EQ(m_pTool->GetPanel()->GetAngle(), nAngle);
  }
  m_pMouse->Char('X');
  // Placing and turning have not touched the layer yet.
  EXPECT_EQ(m_pPanels->GetPanelCount(), 0);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  // The tool has let go of its panel, which is why the next right click is no longer consumed.
  EXPECT_EQ(m_pTool->GetPanel(), nullptr);
  ASSERT_EQ(m_pPanels->GetPanelCount(), 1);
  IPanel* pAdded = m_pPanels->GetPanel(0);
  EXPECT_EQ(pAdded->GetPosition(&pt)->y, 150000);
  EXPECT_EQ(pAdded->GetAngle(), 90);
  CString sName;
  EXPECT_STREQ(*pAdded->GetName(&sName), "boardA");
  const std::vector<CString> steps = UndoSteps();
  ASSERT_EQ(steps.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks the beginning
  // of the step's name.
  EXPECT_EQ(std::string(steps[0]).rfind("Add feature", 0), 0u);
  EXPECT_TRUE(m_pView->m_bModified);
  m_pMouse->Command(ID_EDIT_UNDO);
  // Undo marks the panel as deleted and the pointer stays usable.
  EXPECT_TRUE(pAdded->IsDeleted());
  // Idle, the right button is the view's again.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
}

// Choosing another tool ends this one, and the outcome depends on whether the panel was placed.
// While it still follows the mouse it is discarded; after the left click it is added, just as the
// right button would do.
TEST_F(AddPanelToolTest, LeavingBeforeTheFirstClickAddsNothing) {
  const UINT nZoom = AddTool(new CFunctionE_ZoomArea());
  StartWithFile();
  MoveToBoard(200000, 150000);
  m_pMouse->Command(nZoom);
  EXPECT_EQ(m_pPanels->GetPanelCount(), 0);
  EXPECT_TRUE(UndoSteps().empty());
  StartWithFile();
  MoveToBoard(200000, 150000).LeftClick();
  m_pMouse->Command(nZoom);
  EXPECT_EQ(m_pPanels->GetPanelCount(), 1);
  EXPECT_EQ(UndoSteps().size(), 1u);
}

// A panel layer exists, but it is not the current one. The tool does not fall back on it: it
// reports the reason and leaves both layers and the undo list unchanged.
TEST_F(AddPanelToolTest, AWorkLayerThatIsNoPanelLayerIsNamed) {
  MakeCurrent(AddGraphicLayer(1000).pLayer);
  StartWithFile();
  MoveToBoard(200000, 150000).LeftClick();
  // Scripted only now, after the placing click, because the layer is checked when the panel is to
  // be added.
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "The panel was not added: the work layer is not a panel layer.");
    return IDOK;
  });
  m_pMouse->RightClick();
  EXPECT_EQ(m_pPanels->GetPanelCount(), 0);
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_FALSE(m_pView->m_bModified);
}

TEST_F(AddPanelToolTest, ThePathIsRememberedAndAMissingFileSaysSo) {
  const CString sMissing = m_dir.Path("missing.pnl");
  // Works without a view or a mouse. The reference is held here so that the test decides when the
  // tool goes away.
  CQvRef<CFunctionE_AddPanel> pFirst(new CFunctionE_AddPanel());
  Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_ADD_PANEL_PATH, sMissing);
                           d.Press(IDOK);
                         }));
  // This prompt follows the dialog: OK accepts the path, and only opening the file fails. The
  // message names the path on its second line.
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), std::string("Fail to open file!\n") + static_cast<const char*>(sMissing));
    return IDOK;
  });
  pFirst->ShowDlg(&m_manager, nullptr);
  EXPECT_EQ(pFirst->GetPanel(), nullptr);
  // Must come before the second tool's dialog, because the path is stored when the first tool
  // goes. It is kept even though the file could not be opened.
  pFirst.Reset();  // stores the path
  Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_ADD_PANEL_PATH), sMissing);
                           EXPECT_STREQ(d.Text(IDC_ADD_PANEL_NAME), "missing");
                           d.Press(IDCANCEL);
                         }));
  CFunctionE_AddPanel second;
  second.ShowDlg(&m_manager, nullptr);
}

}  // namespace
