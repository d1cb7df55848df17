// CFunction_EnvironmentSetting ("EnvionmentSetting"): the "Setting" sheet of the board view's
// display settings. "Color" and "Section Color" edit the drawing object's colours (and the view's
// background), "Normal" its widths, grid steps and options, and three options kept elsewhere: the
// wiring map's line-orientation question and the board's NC-pin and TP-via settings. Each page
// applies its values on OK only when it was shown; the command holds nothing.
#pragma once

#include <FunctionModuleBase.h>
#include <ui/BCGPColorButton.h>
#include <ui/BCGPFontComboBox.h>
#include <ui/PropertyPage.h>

#include <array>

class IDraw;
class IFunctionModuleInfo;
class IGraphicWnd;
class IUnitInfo;

class CFunction_EnvironmentSetting : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class CProppageColorSetting : public CPropertyPage {
public:
  static constexpr int COLOR_COUNT = 24;

  explicit CProppageColorSetting(IGraphicWnd* pView);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  /// The colour each button stands for, and the automatic one of the button.
  static COLORREF GetColor(IGraphicWnd* pView, int nIndex);
  static COLORREF AutomaticColor(int nIndex);
  static int ButtonId(int nIndex);

private:
  static void SetColor(IGraphicWnd* pView, int nIndex, COLORREF cr);

  IGraphicWnd* m_pView;
  std::array<CBCGPColorButton, COLOR_COUNT> m_buttons;
};

class CProppageNormalSetting : public CPropertyPage {
public:
  explicit CProppageNormalSetting(IFunctionModuleInfo* pInfo);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  /// The options the command applies after OK; given by the command before the sheet shows.
  int m_bMapLineOrient = FALSE;
  int m_nNcPin = 0;
  int m_bTpVia = FALSE;

private:
  void ExchangeLength(CDataExchange* pDX, int nId, double& dValue, int nMax);
  long ToBoard(double d) const;
  double ToUnit(long n) const;

  IFunctionModuleInfo* m_pInfo;
  IDraw* m_pDraw = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  CBCGPFontComboBox m_fonts;
  std::array<double, 4> m_adWidths = {};
  double m_dGridStep = 0.0;
  double m_dPressGridStep = 0.0;
  double m_dBackupSign = 0.0;
  int m_bColorPrint = FALSE;
  int m_bSingleKey = FALSE;
  CString m_sFontName = "Arial Narrow";
};

class CProppageMapTextColorSetting : public CPropertyPage {
public:
  static constexpr int SECTION_COUNT = 20;

  explicit CProppageMapTextColorSetting(IGraphicWnd* pView);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Refuses lengths of 0 or less, saying so, and keeps the sheet open.
  BOOL OnApply() override;
  void OnOK() override;

private:
  void UpdateLengthControls();

  IGraphicWnd* m_pView;
  int m_bPerSection = FALSE;
  int m_nCommonLength = 0;
  int m_bEqual = FALSE;
  std::array<CBCGPColorButton, SECTION_COUNT> m_buttons;
  std::array<int, SECTION_COUNT> m_anLengths = {};
};
