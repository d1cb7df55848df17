// A board view for the tests of the interactive tools: the framework's view with the command
// routing of a host (tool ids, undo and redo), the system manager over a board, a D-code pane
// stand-in, a mouse and key script that works in board units, and the view's backing picture
// read back byte for byte.
#pragma once

#include <IDCodeManagerWnd.h>
#include <IFunctionModule.h>
#include <MouseScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <ui/CmdTarget.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class IDrlLayer;
class IMillLayer;
class IPad;
class ILogicLayer;
class IPhysicLayer;

namespace sktest {

constexpr UINT kFirstTool = 33001;

class CToolView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;

  void SetStatusText(const char* pszText) override { m_sStatus = pszText; }
  void SetModifiedFlag(BOOL bModified) override { m_bModified = bModified; }
  void ShowContextMenu() override { ++m_nContextMenus; }
  CString GetViewName() override { return "ToolTest"; }
  void OnEditUndo();
  void OnEditRedo();

  CString m_sStatus;
  int m_nContextMenus = 0;
  BOOL m_bModified = FALSE;

protected:
  DECLARE_MESSAGE_MAP()
};

class CDCodePaneStub : public IDCodeManagerWnd {
public:
  void SetFocusLayer(ILayer*) override {}
  ILayer* GetFocusLayer() override { return nullptr; }
  void Update() override {}
  int GetSelNo() override { return m_nSelNo; }
  void UpdateSelNo() override {}

  int m_nSelNo = -1;
};

// A 400 x 300 view showing the board rectangle (0, 0)-(400000, 300000): 1000 board units a pixel,
// board y up.
class ToolTest : public ::testing::Test {
protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  void SetUp() override;
  void TearDown() override;

  /// Adds a tool to the view under the next id and returns that id.
  UINT AddTool(IFunctionModule* pTool);
  /// Shows the board rectangle (0, 0)-(400000, 300000) again.
  void ResetZoom();
  /// Shows the view with the board point (x, y) at its lower-left corner and n board units a
  /// pixel.
  void ShowFrom(LONG x, LONG y, LONG nUnitsPerPixel);
  /// The client pixel of a board point, and back.
  CPoint PixelOf(POINT ptBoard);
  POINT BoardOf(CPoint ptPixel);
  /// Moves the mouse to a board point.
  vx::test::CMouseScript& MoveToBoard(LONG x, LONG y);
  /// The view's backing picture, one 32-bit value a pixel.
  std::vector<uint32_t> Backing();
  /// Paints the view (only inside pDirty when given) as a paint message does.
  void Repaint(const RECT* pDirty = nullptr);
  struct Layer {
    IPhysicLayer* pLayer;
    ILogicLayer* pLogic;
  };
  /// A visible graphic layer with the round D-code 10 of the diameter and its positive logic
  /// layer; current when asked.
  Layer AddGraphicLayer(int nDiameter, BOOL bCurrent = FALSE);
  static IPad* AddPad(const Layer& layer, LONG x, LONG y);
  /// A visible drill layer with tool 1 of the diameter; current when asked.
  IDrlLayer* AddDrillLayer(int nDiameter, BOOL bCurrent = FALSE);
  /// A visible mill layer; current when asked.
  IMillLayer* AddMillLayer(BOOL bCurrent = FALSE);
  /// Makes the layer the only current one.
  void MakeCurrent(ILayer* pLayer);
  /// The undo steps as the undo drop-down lists them, newest first.
  std::vector<CString> UndoSteps();

  CSystemManager m_manager{GetICreateGraphicObj()};
  CDCodePaneStub m_dcodePane;
  CWnd m_frame;
  CToolView* m_pView = nullptr;
  vx::test::CMouseScript* m_pMouse = nullptr;
  UINT m_nNextId = kFirstTool;
};

}  // namespace sktest
