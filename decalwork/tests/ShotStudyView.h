// A study board on the screen for the tools' screenshots: the host's system manager with a study
// board on its root, shown in nailsmith's board view of 640 x 480 over the given board area.
#pragma once

#include <corekit/IZoom.h>
#include <stagehand/SystemManager.h>

#include <memory>
#include <string>

#include "../../nailsmith/tests/ShotBoardView.h"
#include "StudyBoard.h"

namespace decaltest {

/// The white a picked part is painted in.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class CShotStudyView {
public:
  /// The view named pszName (its settings file is pszName + "_Draws").
  explicit CShotStudyView(const char* pszName) : m_manager(GetICreateGraphicObj()), m_sName(pszName) {
    auto* pRoot = dynamic_cast<IIctGraphicData*>(m_manager.GetGraphicData());
    pRoot->AddRef();
    m_board = std::make_unique<CStudyBoard>(CQvRef<IIctGraphicData>(pRoot));
  }

  /// Shows the window with the board area; FALSE when a window cannot be made.
  BOOL Open(RECT rcBoard) {
    m_view = std::make_unique<nstest::CShotBoardView>(m_manager, m_sName.c_str(), 640, 480);
    if (!m_view->IsOpen()) return FALSE;
    m_view->View()->GetZoom()->SetViewRect(&rcBoard);
    return TRUE;
  }
  /// Adds a tool to the view under the command id (the view owns it).
  void AddTool(IFunctionModule* pTool, UINT nId) {
    pTool->SetID(nId);
    m_view->View()->AddFunctionModule(pTool);
  }
  CPoint PixelOf(POINT pt) const {
    m_view->View()->GetZoom()->LPtoDP(&pt);
    return CPoint(pt);
  }

  CStudyBoard& Board() { return *m_board; }
  CBaseGraphicView* View() const { return m_view->View(); }
  CWnd* Frame() { return m_view->Frame(); }

private:
  CSystemManager m_manager;
  std::string m_sName;
  std::unique_ptr<CStudyBoard> m_board;
  std::unique_ptr<nstest::CShotBoardView> m_view;
};

}  // namespace decaltest
