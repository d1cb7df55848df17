// CMoveDlg: the modeless "Move" dialog of the offset tool: an X and a Y offset in the display
// unit; OK moves what the tool holds picked up and the dialog stays open.
#pragma once

#include "dialog/StrakelDialog.h"

class CFunctionE_OffsetFeature;
class IGraphicWnd;
class IUnitInfo;

class CMoveDlg : public CStrakelDialog {
public:
  CMoveDlg(CFunctionE_OffsetFeature& tool, IUnitInfo* pUnitInfo, IGraphicWnd* pGraphicWnd);

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// With a non-zero offset: converts it to board units and hands it to the tool.
  void OnOK() override;
  /// Closing hides the window; the tool keeps it.
  void OnCancel() override;

  double m_fOffsetX = 0;
  double m_fOffsetY = 0;

private:
  CFunctionE_OffsetFeature& m_tool;
  IUnitInfo* m_pUnitInfo;
  IGraphicWnd* m_pGraphicWnd;
};
