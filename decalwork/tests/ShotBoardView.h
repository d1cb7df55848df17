// A board view on the screen for the tools' screenshots: the host's system manager with a study
// board on its root, a frame holding a 640 x 480 view that shows the given board area, and the
// view's undo window; everything, the view's settings file too, goes when it does.
#pragma once

#include <corekit/ICorekit.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StudyBoard.h"

namespace decaltest {

class CShotBoardView {
public:
  /// The view named sName (its settings file is sName + "_Draws").
  explicit CShotBoardView(const char* pszName) : m_manager(GetICreateGraphicObj()), m_sName(pszName) {
    auto* pRoot = dynamic_cast<IIctGraphicData*>(m_manager.GetGraphicData());
    pRoot->AddRef();
    m_board = std::make_unique<CStudyBoard>(CQvRef<IIctGraphicData>(pRoot));
  }
  ~CShotBoardView() {
    m_manager.SetUndoWnd(nullptr);
    m_manager.SetGraphicWnd(nullptr);
    if (m_pView != nullptr) m_pView->DestroyWindow();
    m_frame.DestroyWindow();
    std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                            (m_sName + "_Draws"));
  }
  CShotBoardView(const CShotBoardView&) = delete;
  CShotBoardView& operator=(const CShotBoardView&) = delete;

  /// Shows the window with the board area; FALSE when a window cannot be made.
  BOOL Open(RECT rcBoard) {
    if (!m_frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, CRect(10, 10, 650, 490), nullptr, 0))
      return FALSE;
    m_pView = new CView(&m_manager, m_sName);
    m_manager.SetGraphicWnd(m_pView);
    m_manager.SetUndoWnd(m_pView->GetUndoWnd());
    if (!m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 640, 480), &m_frame, 1)) return FALSE;
    m_pView->GetZoom()->SetViewRect(&rcBoard);
    return TRUE;
  }
  /// Adds a tool to the view under the command id (the view owns it).
  void AddTool(IFunctionModule* pTool, UINT nId) {
    pTool->SetID(nId);
    m_pView->AddFunctionModule(pTool);
  }
  CPoint PixelOf(POINT pt) const {
    m_pView->GetZoom()->LPtoDP(&pt);
    return CPoint(pt);
  }

  CStudyBoard& Board() { return *m_board; }
  CBaseGraphicView* View() const { return m_pView; }
  CWnd* Frame() { return &m_frame; }

private:
  class CView : public CBaseGraphicView {
  public:
    CView(CSystemManager* pManager, std::string sName) : CBaseGraphicView(pManager), m_sName(std::move(sName)) {}
    void ShowContextMenu() override {}
    CString GetViewName() override { return m_sName.c_str(); }

  private:
    std::string m_sName;
  };

  CSystemManager m_manager;
  std::string m_sName;
  std::unique_ptr<CStudyBoard> m_board;
  CWnd m_frame;
  CBaseGraphicView* m_pView = nullptr;
};

}  // namespace decaltest
