// Showing and hiding parts of the wiring map: "E_HideMapLine" switches single map lines, tips
// and leaders by a click and a nail-number range of them through "Show/Hide lines" (space), and
// "D_RegionLineType..." chooses how the map region's outline is drawn.
#pragma once

#include <FunctionModuleBase.h>
#include <strakel/EditFunctionModuleObj.h>

#include "WireweaveExport.h"

class IMapManager;

/// The last values of "Show/Hide lines", kept for the tool's lifetime.
struct SHOW_HIDE_SETTING {
  int nFirst = 0;
  int nLast = 0;
  int bHide = 1;
  int bLines = 1;
  int bLeaders = 0;
  int bTips = 0;
};

class WIREWEAVE_API CFunctionE_HideMapLine : public CEditFunctionModuleObj {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: the dialog and the range operation; other keys are not handled.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;

  /// Switches the flags of the range on one map; the number of flags changed.
  static int ApplyRange(IMapManager* pMap, const SHOW_HIDE_SETTING& setting);
  /// ApplyRange on the first Top and the first Bottom layer's maps, then repaints; the
  /// document is marked modified when a flag changed.
  static int ApplyToSides(IFunctionModuleInfo* pInfo, const SHOW_HIDE_SETTING& setting);

  SHOW_HIDE_SETTING m_setting;
};

class WIREWEAVE_API CFunctionD_OptionRegionLineType : public CFunctionModuleBase {
public:
  /// 0 solid, 1 dot, 2 none.
  explicit CFunctionD_OptionRegionLineType(UINT nType) : m_nType(static_cast<int>(nType)) {}

  /// Stores the type with the job and repaints the view; marks the document when it changed.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checked exactly while the job's type is this one.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

private:
  int m_nType;
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_HideMapLine();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionD_OptionRegionLineType(UINT nType);
