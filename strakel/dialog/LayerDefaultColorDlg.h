// CLayerDefaultColorDlg: "Layer default color": the line and pad colours of the eight layer
// types with defaults, each a colour button whose automatic entry is the built-in default.
#pragma once

#include <ui/BCGPColorButton.h>

#include <strakel/LayerDefaultColorSetting.h>

#include "StrakelDialog.h"

class CLayerDefaultColorDlg : public CStrakelDialog {
public:
  static constexpr int COLOR_COUNT = CFunction_LayerDefaultColorSetting::COLOR_COUNT;

  explicit CLayerDefaultColorDlg(CWnd* pParent = nullptr);

  /// In: the user's colours; out after OK: the buttons' colours, 0xFFFFFFFF for automatic.
  COLORREF m_aColors[COLOR_COUNT] = {};
  COLORREF m_aDefaultColors[COLOR_COUNT] = {};

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  CBCGPColorButton m_buttons[COLOR_COUNT];
};
