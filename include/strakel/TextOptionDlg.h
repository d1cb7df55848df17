// CTextOptionDlg: "Text option": the text (one or more rows) and how it is written: height,
// stroke weight, angle, stroke font, mirror, alignment, colour and row space, the lengths in the
// display unit. Named samples, kept in the settings, can be taken as the text and edited with
// the sample editor. Used by the text tool and by the query tool.
#pragma once

#include <base/Collections.h>
#include <ui/BCGPColorButton.h>
#include <ui/Dialog.h>

#include "StrakelExport.h"

class IUnitInfo;
class IVectorFont;

class STRAKEL_API CTextOptionDlg : public CDialog {
public:
  /// The settings key of the samples.
  static const char* const SAMPLE_KEY;

  /// Loads the samples from the settings.
  explicit CTextOptionDlg(CWnd* pParent = nullptr);

  /// Runs with the library's own templates; the samples are stored afterwards, whatever the
  /// answer.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only with a font, a positive height and weight, some text and a row space of at
  /// least minus the height.
  void OnOK() override;

  CString m_sText;
  int m_nTemplate = -1;
  double m_dHeight = 0;
  double m_dWeight = 0;
  int m_nAngleIndex = 0;
  int m_nFont = 0;
  int m_bMirror = FALSE;
  int m_nHorzJust = 0;
  int m_nVertJust = 0;
  COLORREF m_crColor = RGB(0, 0, 0);
  double m_dRowSpace = 0;
  IUnitInfo* m_pUnitInfo = nullptr;
  IVectorFont* m_pVectorFont = nullptr;
  CStringArray m_arrSampleName;
  CStringArray m_arrSampleText;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void LoadSamples();
  void StoreSamples();
  void FillTemplates();
  void OnTemplateChosen();
  void OnEditTemplates();
  void ShowLength(int nId, double fValue);

  CBCGPColorButton m_colorButton;
};
