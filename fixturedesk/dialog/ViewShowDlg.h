// CViewShowDlg: "Show" of the viewer: graphics, probes by size, kind and role, spacings and the
// wiring map, each a check box over one switch of the drawing engine.
#pragma once

#include "FixturedeskDialog.h"

class IDraw;

class CViewShowDlg : public CFixturedeskDialog {
public:
  explicit CViewShowDlg(CWnd* pParent = nullptr);

  IDraw* m_pDraw = nullptr;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void ReadStates();
  void EnableControls();
  void WriteStates();

  int m_bGraphic = 0;
  int m_bLine = 0;
  int m_bPad = 0;
  int m_bComponent = 0;
  int m_bProbe = 0;
  int m_bSmdProbe = 0;
  int m_bHoleProbe = 0;
  int m_bGuidePin = 0;
  int m_bAssistPin = 0;
  int m_bSecondTp = 0;
  int m_bSpareTp = 0;
  int m_bProbeSpace = 0;
  int m_bPressExtra = 0;
  int m_bPressBar = 0;
  int m_bSwProbe = 0;
  int m_bEcProbe = 0;
  int m_bTransProbe = 0;
  int m_bOther = 0;
  int m_bMap = 0;
  int m_bMapLine = 0;
  int m_bMapTip = 0;
};
