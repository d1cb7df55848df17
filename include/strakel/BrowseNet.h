// Net browsing: the drawing engine shows one net at a time, optionally over the rest of the
// board as a background. These commands switch the mode, step through the nets, jump to a typed
// net and switch the background; each writes the browsed net into the view's status text.
#pragma once

#include <FunctionModuleBase.h>

#include "StrakelExport.h"

class IGraphicData;
class IGraphicWnd;

// "D_BrowseNetFirst": browses net 0. Also the home of the status-text helper.
class STRAKEL_API CFunctionD_BrowseNetFirst : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled while browsing and not at net 0.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
  /// "Current net: %s(%d)", or "Current net: %d" for a net without a name.
  static void UpdateStatusBar(IGraphicWnd* pWnd, IGraphicData* pData);
};

// "D_BrowseNetMode": browsing on (the remembered net, or net 0 when it is gone) and off.
class STRAKEL_API CFunctionD_BrowseNetMode : public CFunctionD_BrowseNetFirst {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checked while browsing; enabled when the board has a net.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

// "D_BrowseNetPrev": the net one lower.
class STRAKEL_API CFunctionD_BrowseNetPrev : public CFunctionD_BrowseNetFirst {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

// "D_BrowseNetNext": the net one higher.
class STRAKEL_API CFunctionD_BrowseNetNext : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled while browsing and below the last net.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};

// "D_BrowseNetLast": the last net.
class STRAKEL_API CFunctionD_BrowseNetLast : public CFunctionD_BrowseNetNext {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

// "D_BrowseNetTo": a net typed in the "Browse net" dialog.
class STRAKEL_API CFunctionD_BrowseNetTo : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled while browsing.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
  /// Browses the net unless it is the browsed one already: zoomed home with bZoomHome, else
  /// repainted, then the status text.
  static void DoBrowseNetTo(int nNet, IFunctionModuleInfo* pInfo, int bZoomHome);
};

// "D_ShowBrowseBk": the other nets drawn as background.
class STRAKEL_API CFunctionD_ShowBrowseBk : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checked with the background on; enabled while browsing.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
};
