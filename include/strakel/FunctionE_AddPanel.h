// CFunctionE_AddPanel ("E_AddPanel"): places a panel file's entry on the panel work layer. The
// panel read from the file follows the cursor; a click puts it down (a further click moves it),
// Space turns it by a quarter, Enter asks for another file and 'X' switches the rectangle snap.
// Leaving the tool or the right button adds a panel that was put down as one undo step; one
// still following the cursor is dropped. The last path lives under "Vexa-Cam\Strakel\AddPanel".
#pragma once

#include <corekit/OptionValues.h>
#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class CArchive;
class IPanel;

class STRAKEL_API CFunctionE_AddPanel : public CMoveFunctionModule {
public:
  CFunctionE_AddPanel();
  ~CFunctionE_AddPanel() override;
  CFunctionE_AddPanel(const CFunctionE_AddPanel&) = delete;
  CFunctionE_AddPanel& operator=(const CFunctionE_AddPanel&) = delete;

  /// Starts the tool and asks for the panel file.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Puts the panel down at the cursor.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// With a panel: adds it when it was put down, drops it and returns 1.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Adds a panel that was put down and drops the held one.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  /// The base feedback, then the held panel in red.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Runs "Add Panel" and loads the chosen file; pDC (may be null) erases a held panel.
  void ShowDlg(IFunctionModuleInfo* pInfo, CDC* pDC);
  /// A new panel read from the file and named by sName; null, with a message, when the file
  /// cannot be read.
  IPanel* CreatePanel(IFunctionModuleInfo* pInfo, CString& sPath, CString& sName);
  /// Reads a panel file into the panel; FALSE, with a message for a wrong tag or a newer
  /// version, when it is refused.
  BOOL LoadPanel(CArchive& ar, IPanel* pPanel);
  /// Adds the panel to the work layer in one undo step; FALSE, with a message, when the work
  /// layer is missing or not a panel layer.
  BOOL DoAddPanel(IFunctionModuleInfo* pInfo, IPanel* pPanel);

  /// The held panel, or null.
  IPanel* GetPanel() const { return m_pPanel.Get(); }
  /// Whether the held panel follows the cursor.
  BOOL IsFollowing() const { return m_bFollowing; }

private:
  void InvalidatePanel(IFunctionModuleInfo* pInfo);
  void DropPanel();

  CQvRef<IPanel> m_pPanel;
  BOOL m_bFollowing = FALSE;
  CString m_sPath;
  /// LoadPanel showed why it refused the file.
  bool m_bReported = false;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
