// A corpus board to panels and back, as a person works: the Allegro board imported, a rout
// outline round it and three layers written as a panel file through "Output panel", the panel added
// twice to a panel layer with the add-panel tool (the second turned), one addition undone, and
// the job saved and opened again with the one panel in its place.
#include "ToolFixture.h"

#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <strakel/FunctionE_AddPanel.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <ui/StdIds.h>

#include <filesystem>
#include <string>

#include "CorpusImport.h"
#include "PanelBoard.h"
#include "ScratchDir.h"
#include "panel/OutputPanelDlg.h"
#include "res/PanelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const std::string kAllegro = STRAKEL_CORPUS_DIR "/boards/allegro";

class PanelEndToEndTest : public sktest::ToolTest {
protected:
  /// The add-panel tool starts without a remembered path, so the name follows the typed one.
  void SetUp() override {
    ToolTest::SetUp();
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
  }
  void TearDown() override {
    ToolTest::TearDown();
    IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
  }
  ILayerList* Layers() { return m_manager.GetGraphicData()->GetLayerList(); }
  /// The board's layers, imported through the data-input command and copied into the view's job.
  void ImportBoard() {
    nettest::CNetTestHost host;
    corpus::ImportFolder(host, kAllegro, "*.*");
    ILayerList* pImported = host.GetGraphicData()->GetLayerList();
    for (int i = 0; i < pImported->GetLayerCount(); ++i) {
      ILayer* pSource = pImported->GetLayer(i);
      Layers()->CreateLayer(pSource->GetLayerKind())->CopyFrom(pSource);
    }
  }
  int IndexOf(const char* pszPart) {
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      CString sName;
      if (Layers()->GetLayer(i)->GetName(&sName)->Find(pszPart) >= 0) return i;
    }
    return -1;
  }
  /// Places the panel of the file at (x, y), turned by Space when asked, and adds it.
  void AddPanelAt(UINT nTool, const CString& sFile, LONG x, LONG y, bool bTurn) {
    Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_ADD_PANEL_PATH, sFile);
                             d.Press(IDOK);
                           }));
    m_pMouse->Command(nTool);
    MoveToBoard(x, y).LeftClick();
    if (bTurn) m_pMouse->Char(' ');
    m_pMouse->RightClick();
  }

  vx::test::CScratchDir m_dir{"panel-e2e"};
};

TEST_F(PanelEndToEndTest, CorpusBoardToPanelsSavedAndOpenedAgain) {
  if (!std::filesystem::exists(kAllegro)) GTEST_SKIP() << "no corpus at " << kAllegro;
  ImportBoard();
  // The rout file is no format the import knows: a rout round the copper stands in for it.
  const int nTop = IndexOf("l1_primary");
  ASSERT_GE(nTop, 0);
  RECT box = {};
  ASSERT_TRUE(Layers()->GetLayer(nTop)->GetRect(&box, FALSE, nullptr, TRUE, TRUE));
  paneltest::AddRoutLayer(Layers(), "board.rou",
                          RECT{box.left - 10000, box.top - 10000, box.right + 10000, box.bottom + 10000});
  const CString sFile = m_dir.Path("allegro.pnl");
  const UINT nOutput = AddTool(new CFunction_OutputPanelInfo());
  Prompts().ExpectDialog(
      IDD_OUTPUT_PANEL, DriveDialog([&](CDialogDriver& d) {
        auto* pDlg = d.As<COutputPanelDlg>();
        ASSERT_GE(pDlg->m_comboOutline.GetCount(), 1);  // the rout file's outline closes
        d.Choose(IDC_PANEL_OUTLINE, 0);
        d.Check(IDC_PANEL_INCLUDE_GRAPHIC);
        for (int i = 0; i < pDlg->m_listLayers.GetItemCount(); ++i) {
          const CString sName = pDlg->m_listLayers.GetItemText(i, 0);
          if (sName.Find("l1_primary") >= 0 || sName.Find("l4_secondary") >= 0 || sName.Find(".rou") >= 0)
            pDlg->m_listLayers.SetCheck(i);
        }
        d.Type(IDC_PANEL_PATH, sFile);
        d.Press(IDOK);
      }));
  m_pMouse->Command(nOutput);
  ASSERT_TRUE(vx::test::Exists(sFile));

  auto* pPanels = static_cast<IPanelLayer*>(Layers()->CreateLayer(LAYER_KIND_PANEL));
  pPanels->SetName("PANEL");
  pPanels->SetVisible(TRUE);
  MakeCurrent(pPanels);
  const UINT nAdd = AddTool(new CFunctionE_AddPanel());
  AddPanelAt(nAdd, sFile, 100000, 100000, false);
  AddPanelAt(nAdd, sFile, 300000, 150000, true);
  ASSERT_EQ(pPanels->GetPanelCount(), 2);
  EXPECT_EQ(pPanels->GetPanel(1)->GetAngle(), 90);
  EXPECT_EQ(pPanels->GetPanel(0)->GetLayerCount(), 3);
  ASSERT_EQ(UndoSteps().size(), 2u);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_TRUE(pPanels->GetPanel(1)->IsDeleted());

  const CString sJob = m_dir.Path("job.bin");
  ICreateGraphicObj* pFactory = m_manager.GetCreateGraphicObj();
  const CQvRef<IValueRecord> options(pFactory->CreateValueRecord());
  ASSERT_TRUE(SaveArchiveReplacing(
      sJob, [&](CArchive& ar) { return m_manager.GetGraphicData()->Serialize(ar, options.Get()); }));
  const CQvRef<IGraphicData> reopened(pFactory->CreateGraphicData());
  CString sWhere;
  ASSERT_EQ(LoadArchiveFile(
                sJob, [&](CArchive& ar) { return reopened->Serialize(ar, options.Get()); }, sWhere),
            FileLoadResult::Done)
      << sWhere;
  IPanelLayer* pReopened = nullptr;
  ILayerList* pList = reopened->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    if (pList->GetLayer(i)->GetLayerKind() == LAYER_KIND_PANEL)
      pReopened = static_cast<IPanelLayer*>(pList->GetLayer(i));
  }
  ASSERT_NE(pReopened, nullptr);
  int nLive = 0;
  for (int i = 0; i < pReopened->GetPanelCount(); ++i) {
    IPanel* pPanel = pReopened->GetPanel(i);
    if (pPanel->IsDeleted()) continue;
    ++nLive;
    POINT pt;
    EXPECT_EQ(pPanel->GetPosition(&pt)->x, 100000);
    EXPECT_EQ(pPanel->GetAngle(), 0);
    CString sName;
    EXPECT_STREQ(*pPanel->GetName(&sName), "allegro");
    EXPECT_EQ(pPanel->GetLayerCount(), 3);
  }
  EXPECT_EQ(nLive, 1);
}

}  // namespace
