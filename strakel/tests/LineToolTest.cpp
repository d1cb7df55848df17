// A line tool made of the bases, as the add tools are: two clicks add a line through the layer
// editor with an "Add feature" record; drawing, undo, redo and undo again leave the board as it
// began.
#include "ToolFixture.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/MoveFunctionModule.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/StdIds.h>

namespace {

// A two-click tool and a test that follows its line through undo and redo by comparing pictures.
// The tool's state is m_bStarted and m_ptStart: the first click sets both, the second stores the
// line and clears the flag, and m_ptStart counts only while the flag is set. DrawMove reads this
// state, so the first click calls it once with the old state and once with the new.
class CLineTool : public CMoveFunctionModule {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) override {
    if (IsUnset(m_ptCur)) return;
    if (!m_bStarted) {
      DrawMove(pInfo, pDC);
      // The point comes from m_ptCur, not from the click's own argument, so a mouse move must come
      // before the click; with m_ptCur unset the click is ignored.
      m_ptStart = m_ptCur;
      m_bStarted = true;
      DrawMove(pInfo, pDC);
      return;
    }
    DrawMove(pInfo, pDC);
    AddLine(pInfo, m_ptStart, m_ptCur);
    m_bStarted = false;
  }
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override {
    CMoveFunctionModule::DrawMove(pInfo, pDC);
    if (!m_bStarted || IsUnset(m_ptCur)) return;
    // Copies, because LPtoDP converts in place and the members must stay in board units.
    POINT from = m_ptStart;
    POINT to = m_ptCur;
    pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&from);
    pInfo->GetGraphicWnd()->GetZoom()->LPtoDP(&to);
    pDC->MoveTo(from);
    pDC->LineTo(to);
  }
  int HasContent() override { return m_bStarted ? 1 : 0; }
  // Clears the flag and reports in one step whether a started line was dropped; a second call
  // returns 0.
  int ResetContent(IFunctionModuleInfo*) override { return std::exchange(m_bStarted, false) ? 1 : 0; }

private:
  static void AddLine(IFunctionModuleInfo* pInfo, POINT from, POINT to) {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    auto* pLayer = static_cast<IPhysicLayer*>(pList->GetLayer(pList->GetCurrentLayerIndex()));
    CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
    ILine* pLine = editor.AddLine(from, to, 5000, TRUE, -1);
    auto* pRecord = new CUndoAddOrDeleteFeature(true);
    // The line goes into the record before the record goes to the undo window, which gets the bare
    // pointer; nothing here frees it.
    pRecord->PushFeature(pLine);
    pInfo->GetUndoWnd()->Add(pRecord);
    pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
  }

  bool m_bStarted = false;
  POINT m_ptStart = {kUnset, kUnset};
};

class LineToolTest : public sktest::ToolTest {
protected:
  int ShownLines() {
    int n = 0;
    for (int i = 0; i < m_layer.pLogic->GetLineCount(); ++i) n += m_layer.pLogic->GetLine(i)->IsDeleted() ? 0 : 1;
    return n;
  }
  std::vector<uint32_t> Picture() {
    // Repainted first, so the pixels compared come from a fresh drawing of the board.
    Repaint();
    return Backing();
  }

  Layer m_layer{};
};

TEST_F(LineToolTest, DrawUndoRedoUndoLeavesTheBoardAsItBegan) {
  m_layer = AddGraphicLayer(20000, TRUE);
  AddPad(m_layer, 100000, 100000);
  m_pMouse->Command(AddTool(new CLineTool));
  // Taken with the tool already active, so that installing it cannot account for a difference
  // between the pictures.
  const std::vector<uint32_t> start = Picture();

  MoveToBoard(60000, 200000).LeftClick();
  MoveToBoard(300000, 80000).LeftClick();
  EXPECT_EQ(ShownLines(), 1);
  const std::vector<uint32_t> drawn = Picture();
  // Without this check the comparisons below would also pass if the line were never drawn.
  EXPECT_NE(drawn, start);

  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(ShownLines(), 0);
  EXPECT_EQ(Picture(), start);
  m_pMouse->Command(ID_EDIT_REDO);
  EXPECT_EQ(ShownLines(), 1);
  EXPECT_EQ(Picture(), drawn);
  // The second undo shows that redo made the record available to undo again.
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(ShownLines(), 0);
  EXPECT_EQ(Picture(), start);
}

}  // namespace
