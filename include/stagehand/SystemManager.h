// CSystemManager: the host services of one host program. It owns the board data root and the
// display unit, holds the panes and the view that register themselves, and keeps every undo
// window that was ever current. It keeps the display unit in the settings when it is chosen.
#pragma once

#include <IFunctionModuleInfo.h>
#include <base/Registry.h>
#include <base/WinTypes.h>
#include <ui/WinDefs.h>

#include <vector>

#include "KeptSettings.h"
#include "StagehandExport.h"

class CBCGPTabView;
class CUnitInfo;
class INavigateWnd;

class STAGEHAND_API CSystemManager : public IFunctionModuleInfo {
public:
  /// Takes a reference on the factory and creates the board data root with it.
  explicit CSystemManager(ICreateGraphicObj* pFactory);
  /// Writes the display unit where the settings lack it, or hold one it could not use, and
  /// releases the data root, the factory and the undo windows.
  ~CSystemManager() override;
  CSystemManager(const CSystemManager&) = delete;
  CSystemManager& operator=(const CSystemManager&) = delete;

  IProgressBar* GetProgressBar() override;
  IGraphicWnd* GetGraphicWnd() override;
  IOutputWnd* GetOutputWnd() override;
  IPropertyGrid* GetPropertyGrid() override;
  IUndoWnd* GetUndoWnd() override;
  IPreviewWnd* GetPreviewWnd() override;
  IDCodeManagerWnd* GetDCodeManagerWnd() override;
  IPartWnd* GetPartWnd() override;
  IUnitInfo* GetUnitInfo() override;
  IGraphicData* GetGraphicData() override;
  ICreateGraphicObj* GetCreateGraphicObj() override;
  IHelpView* GetHelpView() override;
  virtual INavigateWnd* GetNavigateWnd();

  void SetProgressBar(IProgressBar* p);
  void SetGraphicWnd(IGraphicWnd* p);
  void SetOutputWnd(IOutputWnd* p);
  void SetPropertyGrid(IPropertyGrid* p);
  void SetPreviewWnd(IPreviewWnd* p);
  void SetDCodeManagerWnd(IDCodeManagerWnd* p);
  void SetPartWnd(IPartWnd* p);
  void SetHelpView(IHelpView* p);
  void SetNavigateWnd(INavigateWnd* p);
  void SetTabView(CBCGPTabView* p);

  /// Makes p the current undo window; the first time, a reference is kept until destruction.
  void SetUndoWnd(IUndoWnd* p);
  /// Empties every undo window ever made current.
  void ResetAllUndoContent();

  /// Brings tab nIndex of the tab view forward; FALSE without a tab view.
  BOOL SetActiveView(int nIndex);
  /// Brings forward the tab that holds hWnd; FALSE without a tab view or when no tab holds it.
  BOOL SetActiveView(HWND hWnd);

  /// Reads the display unit ("nUnit"); absent, or outside 0-2, it is mil.
  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(HKEY hKey);
  /// Loads the display unit, then the board's stroke fonts.
  void OnInitialUpdate();
  /// Stores the display unit when it changed since it was loaded or last kept, so that a program
  /// ended any way keeps it and another program on the same settings keeps its own; a unit the
  /// settings cannot keep is told once. Before the unit is loaded nothing is stored.
  void KeepUnit();

private:
  ICreateGraphicObj* m_pFactory;
  IGraphicData* m_pGraphicData;
  IGraphicWnd* m_pGraphicWnd = nullptr;
  IPropertyGrid* m_pPropertyGrid = nullptr;
  IOutputWnd* m_pOutputWnd = nullptr;
  CUnitInfo* m_pUnitInfo;
  IProgressBar* m_pProgressBar = nullptr;
  IUndoWnd* m_pUndoWnd = nullptr;
  IPartWnd* m_pPartWnd = nullptr;
  INavigateWnd* m_pNavigateWnd = nullptr;
  IDCodeManagerWnd* m_pDCodeManagerWnd = nullptr;
  IPreviewWnd* m_pPreviewWnd = nullptr;
  IHelpView* m_pHelpView = nullptr;
  std::vector<IUndoWnd*> m_undoWnds;
  CBCGPTabView* m_pTabView = nullptr;
  CKeptValues m_keptUnit;
  BOOL m_bUnitLoaded = FALSE;
};
