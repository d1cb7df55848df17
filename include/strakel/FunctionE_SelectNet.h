// The tools that work on whole nets: "E_SelectNet" selects the tracks of the clicked object's
// net, "E_SelectNetBrowse" browses the clicked object's net over the rest of the board.
#pragma once

#include "FunctionE_SelectArea.h"

class STRAKEL_API CFunctionE_SelectNet : public CFunctionE_SelectArea {
public:
  CFunctionE_SelectNet();
  CFunctionE_SelectNet(const CFunctionE_SelectNet&) = delete;
  CFunctionE_SelectNet& operator=(const CFunctionE_SelectNet&) = delete;

  /// Selects the lines, arcs and surfaces (never pads or texts) of the clicked object's net on
  /// the searched layers; Ctrl toggles them.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  HICON GetHcursor() override { return m_hCursor; }

private:
  HICON m_hCursor;
};

class STRAKEL_API CFunctionE_SelectNetBrowse : public CEditFunctionModuleObj {
public:
  CFunctionE_SelectNetBrowse();
  CFunctionE_SelectNetBrowse(const CFunctionE_SelectNetBrowse&) = delete;
  CFunctionE_SelectNetBrowse& operator=(const CFunctionE_SelectNetBrowse&) = delete;

  /// Browses the net of the clicked object, found among the background features too; a click on
  /// nothing with a net leaves the browse mode as it was.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  /// Browses the net with the background on, switching browsing on when it is off.
  static void DoBrowseNetTo(int nNet, IFunctionModuleInfo* pInfo, int bZoomHome);
  HICON GetHcursor() override { return m_hCursor; }

private:
  HICON m_hCursor;
};

/// The net of a graphic or drill feature; -1 for anything else.
STRAKEL_API int FeatureNet(IFeature* pFeature);
