// CBCGPWorkspace: the docking framework's part of the application (a program's application
// derives from CWinApp and from it): the registry base below the application's key where the
// frames keep their layout, and the context-menu manager.
#pragma once

#include <base/String.h>

#include <memory>

#include "platform_uiExport.h"

class CBCGPContextMenuManager;
class CBCGPFrameWnd;

class PLATFORM_UI_API CBCGPWorkspace {
public:
  explicit CBCGPWorkspace(BOOL bResourceSmartUpdate = FALSE);
  virtual ~CBCGPWorkspace();
  CBCGPWorkspace(const CBCGPWorkspace&) = delete;
  CBCGPWorkspace& operator=(const CBCGPWorkspace&) = delete;

  /// The application as workspace, or null when it is none.
  static CBCGPWorkspace* Get();

  /// The section below the application's key (default "Workspace").
  void SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
  LPCTSTR GetRegistryBase() const { return m_strRegSection; }
  /// "Software\<key>\<application>\<base>" and, when given, "\" + szSectionAdd.
  CString GetRegSectionPath(LPCTSTR szSectionAdd = "") const;

  BOOL InitContextMenuManager();
  BOOL InitKeyboardManager() { return TRUE; }
  BOOL InitMouseManager() { return TRUE; }
  BOOL InitShellManager() { return TRUE; }
  BOOL InitSkinManager(LPCTSTR = nullptr) { return TRUE; }
  CBCGPContextMenuManager* GetContextMenuManager();

  /// Restores the frame's layout from the base's "Frame" section.
  virtual BOOL LoadState(CBCGPFrameWnd* pFrame);
  /// Stores the frame's layout.
  virtual BOOL SaveState(CBCGPFrameWnd* pFrame);

private:
  CString m_strRegSection = "Workspace";
  std::unique_ptr<CBCGPContextMenuManager> m_pContextMenuManager;
};
