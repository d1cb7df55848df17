// A host for the D-code pane tests: the system manager over a board with a layer of each kind,
// a board view with its undo window that records the modified flag, the pane beside it, and a
// preview pane stand-in that keeps what it was asked to show.
#pragma once

#include <IPreviewWnd.h>
#include <IUndo.h>
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <corekit/ICorekit.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/DCodeManagerBar.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/CmdTarget.h>
#include <ui/Wnd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <testing/StoredBytes.h>

#include "dcode/DCodeList.h"

namespace shtest {

// Wires a small working set for each test: SetUp gives the manager the view, its undo window, the
// preview stub and the pane, creates the windows, then fills the board; TearDown unhooks them
// before destroying the windows. A test picks a layer with MakeCurrent and a row with
// SelectNumber, then calls the pane's handlers. The outcome is read from Rows, the stub's m_shown,
// the view's m_bModified and the bytes of Store. The layer pointers are borrowed from the board,
// and BuildBoard sets them anew whenever it runs again.
class CPaneView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;
  // Keeps just the last value, so a test that watches one action must clear m_bModified before it.
  void SetModifiedFlag(BOOL bModified) override { m_bModified = bModified; }
  CString GetViewName() override { return "DCodePaneTest"; }
  BOOL m_bModified = FALSE;
};

class CPreviewStub : public IPreviewWnd {
public:
  void ViewLocateAll(RECT*) override {}
  void ViewLocateCur(RECT*) override {}
  // Replaces the earlier list instead of adding to it. An action that shows nothing therefore
  // leaves the previous features in m_shown, which is how a test can tell that no call came. The
  // pointers are not owned.
  void ViewFeatures(CPtrArray* pFeatures, ILayer* pLayer) override {
    m_shown.clear();
    for (INT_PTR i = 0; i < pFeatures->GetSize(); ++i) m_shown.push_back(static_cast<IFeature*>(pFeatures->GetAt(i)));
    m_pLayer = pLayer;
  }
  IDraw* GetDraw() override { return nullptr; }
  void Invalidate() override {}

  std::vector<IFeature*> m_shown;
  ILayer* m_pLayer = nullptr;
};

class DCodePaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 420), nullptr, 0));
    m_pView = new CPaneView(&m_manager);
    m_manager.SetGraphicWnd(m_pView);
    m_manager.SetUndoWnd(m_pView->GetUndoWnd());
    m_manager.SetPreviewWnd(&m_preview);
    m_manager.SetDCodeManagerWnd(&m_pane);
    ASSERT_TRUE(m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 420, 420), &m_frame, 1));
    m_pane.SetFunctionModuleInfo(&m_manager);
    ASSERT_TRUE(m_pane.Create("D-code", &m_frame, CRect(420, 0, 760, 420), TRUE, 5002, WS_CHILD | WS_VISIBLE));
    // Must come last: BuildBoard ends in MakeCurrent, which gives the pane a layer to list, so the
    // pane's window has to exist by then.
    BuildBoard();
  }
  void TearDown() override {
    // The manager drops its pointers first, so it holds none to a window that the calls below
    // destroy. The pane and the view then go before the frame that is their parent.
    m_manager.SetDCodeManagerWnd(nullptr);
    m_manager.SetPreviewWnd(nullptr);
    m_manager.SetUndoWnd(nullptr);
    m_manager.SetGraphicWnd(nullptr);
    m_pane.DestroyWindow();
    m_pView->DestroyWindow();
    m_frame.DestroyWindow();
    // The name of the removed file starts with the view name returned by GetViewName; change both
    // together.
    std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                            "DCodePaneTest_Draws");
  }

  /// A graphic layer (D-codes 10 round 10 mil, 11 rectangle, 12 round used only by a deleted
  /// pad), a test layer, a drill layer (tools 1, 2 and 4) and a mill layer (tool 1).
  void BuildBoard() {
    ILayerList* pList = Layers();
    m_pGraphic = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pGraphic->SetVisible(TRUE);
    IDCodeManager* pTable = m_pGraphic->GetDCodeManager();
    // Lengths are in hundredths of a mil: 1000 is listed as 10.00 once the unit is mil.
    pTable->AddCircle(1000, 10, 0);
    pTable->AddRect(2000, 1000, 0, 11, 0);
    pTable->AddCircle(3000, 12, 0);
    ILogicLayer* pLogic = m_pGraphic->AddLogicLayer();
    pLogic->SetPolarity(1);
    for (int i = 0; i < 3; ++i) pLogic->AddPad()->SetCenterAndDCode(POINT{10000 * i, 0}, 10);
    pLogic->AddLine()->Set(POINT{0, 5000}, POINT{20000, 5000}, 11);
    pLogic->AddPad()->SetCenterAndDCode(POINT{0, 9000}, 12);
    // Index 3 is the pad just added with number 12, as indexes 0 to 2 hold the pads with number
    // 10.
    pLogic->GetPad(3)->SetDeleted(TRUE);
    // Number 5 is not in the table, so this live pad belongs to no row and must not enter the
    // totals.
    pLogic->AddPad()->SetCenterAndDCode(POINT{0, 9000}, 5);
    m_pLogic = pLogic;
    m_pTest = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
    m_pTest->GetDCodeManager()->AddCircle(4000, 10, 0);
    m_pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
    DRL_TOOL tool;
    for (int i : {1, 2, 4}) {
      // Sizes fall as numbers rise: tools 1, 2 and 4 get 4000, 3000 and 1000. Sorting by size thus
      // has to turn their order round.
      tool.nSize = 1000 * (5 - i);
      tool.crColor = RGB(20 * i, 200, 100);
      m_pDrill->SetTool(i, tool);
    }
    // Five holes, but tool 9 is not defined, so the pane's total is 4. Number 3 stays free as the
    // gap a new tool should fill.
    for (int t : {1, 1, 2, 4, 9}) m_pDrill->AddDrlHole()->Set(POINT{1000 * m_pDrill->GetFeatureCount(), 0}, t);
    m_pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    MILL_TOOL mill;
    mill.nSize = 2000;
    m_pMill->SetTool(1, mill);
    MakeCurrent(m_pGraphic);
  }
  ILayerList* Layers() { return m_manager.GetGraphicData()->GetLayerList(); }
  /// Makes the layer the board's current layer and the pane's focus, as the layer pane does.
  void MakeCurrent(ILayer* pLayer) {
    Layers()->SetCurrentLayer(Layers()->IndexOf(pLayer));
    m_pane.SetFocusLayer(pLayer);
  }
  CDCodeManagerBar::CDCodeList& List() { return m_pane.GetList(); }
  /// The list's rows, cells joined by '|'.
  std::vector<std::string> Rows() {
    // An empty cell leaves two bars side by side, so a totals row without shape and sizes reads
    // "--||||3|1".
    std::vector<std::string> rows;
    for (int r = 0; r < List().GetItemCount(); ++r) {
      std::string row;
      for (int c = 0; c < List().GetColumnCount(); ++c)
        row += std::string(c ? "|" : "") + List().GetItemText(r, c).GetString();
      rows.push_back(row);
    }
    return rows;
  }
  /// Selects the row holding that number (0: the totals row).
  void SelectNumber(int n) {
    for (int r = 0; r < List().GetItemCount(); ++r) {
      // The number is taken from the row's item data, not from its text. If no row holds it,
      // nothing is clicked and the earlier selection stays.
      if (static_cast<int>(List().GetItemData(r)) == n) List().Click(r);
    }
  }
  void Undo() { m_pView->GetUndoWnd()->OnEditUndo(); }
  void Redo() { m_pView->GetUndoWnd()->OnEditRedo(); }
  // Serializes the whole board data, so comparing two results shows whether undo restored every
  // stored value and not just the visible rows.
  std::vector<BYTE> Store() {
    return vx::test::StoredBytes([this](CArchive& ar) { m_manager.GetGraphicData()->Serialize(ar, nullptr); });
  }

  // Declared before the frame, pane and preview, so it is destroyed after them and outlives the
  // pane that was given its address.
  CSystemManager m_manager{GetICreateGraphicObj()};
  CWnd m_frame;
  CPaneView* m_pView = nullptr;
  CDCodeManagerBar m_pane;
  CPreviewStub m_preview;
  IPhysicLayer* m_pGraphic = nullptr;
  ILogicLayer* m_pLogic = nullptr;
  ITestLayer* m_pTest = nullptr;
  IDrlLayer* m_pDrill = nullptr;
  IMillLayer* m_pMill = nullptr;
};

}  // namespace shtest
