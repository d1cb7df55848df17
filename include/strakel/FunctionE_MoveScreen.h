// CFunctionE_MoveScreen ("E_MoveScreen"): one click grabs the board, the mouse drags it and a
// second click drops it. While dragging, a snapshot of twice the view drawn at the grab is copied
// to the view, so the board is not drawn again until the drop moves the view's zoom.
#pragma once

#include <common/QvRef.h>

#include "EditFunctionModuleObj.h"

class ITransparent;

class STRAKEL_API CFunctionE_MoveScreen : public CEditFunctionModuleObj {
public:
  CFunctionE_MoveScreen();
  ~CFunctionE_MoveScreen() override;

  /// Grabs, or drops when dragging; the view's own zoom is off between the two.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Drops at the mouse; 1 when a drag was ended.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// While dragging, shows the snapshot with the grabbed point under the mouse.
  void OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Drops at the mouse.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Cursor 3057 while dragging, 3058 otherwise.
  HICON GetHcursor() override;
  int GetCommandStr(CString& sText) override;

  BOOL IsDragging() const { return m_bDragging; }

private:
  /// Reads the mouse position from the system and drops there; 1 when a drag was ended.
  int Reset(IFunctionModuleInfo* pInfo);
  void Grab(IFunctionModuleInfo* pInfo, CDC* pDC, POINT ptGrab);
  void Drop(IFunctionModuleInfo* pInfo, POINT ptDrop);

  BOOL m_bDragging = FALSE;
  CQvRef<ITransparent> m_pCanvas;
  CQvRef<IZoom> m_pSnapZoom;
  int m_nWidth = 0;
  int m_nHeight = 0;
  POINT m_ptGrab = {0, 0};
  HCURSOR m_hDragCursor = nullptr;
  HCURSOR m_hIdleCursor = nullptr;
};
