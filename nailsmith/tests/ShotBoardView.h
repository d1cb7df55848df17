// A board view of a system manager's board in a frame of its own on the screen, for the
// screenshot tests that capture it from there: it serves the manager as its graphic and undo
// windows while open, and leaves no stored drawing settings behind.
#pragma once

#include <corekit/ICorekit.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>

#include <filesystem>
#include <string>

namespace nstest {

class CShotBoardView {
public:
  /// A frame at (10, 10) holding a view of nWidth x nHeight named pszName, the name its drawing
  /// settings are stored under; IsOpen says whether both were made.
  CShotBoardView(CSystemManager& manager, const char* pszName, int nWidth, int nHeight)
      : m_manager(manager), m_sName(pszName) {
    const CRect rcFrame(10, 10, 10 + nWidth, 10 + nHeight);
    if (!m_frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, rcFrame, nullptr, 0)) return;
    m_pView = new CView(&manager, pszName);
    manager.SetGraphicWnd(m_pView);
    manager.SetUndoWnd(m_pView->GetUndoWnd());
    m_bOpen = m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, nWidth, nHeight), &m_frame, 1);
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

  BOOL IsOpen() const { return m_bOpen; }
  CBaseGraphicView* View() const { return m_pView; }
  CWnd* Frame() { return &m_frame; }

private:
  class CView : public CBaseGraphicView {
  public:
    CView(CSystemManager* pManager, const char* pszName) : CBaseGraphicView(pManager), m_sName(pszName) {}
    void ShowContextMenu() override {}
    CString GetViewName() override { return m_sName; }

  private:
    CString m_sName;
  };

  CSystemManager& m_manager;
  std::string m_sName;
  CWnd m_frame;
  CView* m_pView = nullptr;
  BOOL m_bOpen = FALSE;
};

}  // namespace nstest
