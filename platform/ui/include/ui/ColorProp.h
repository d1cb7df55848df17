// CBCGPColorProp: a property-list row holding a colour, with optional "Automatic" and
// "Other..." choices.
#pragma once

#include <ui/Prop.h>

#include "platform_uiExport.h"

class CPalette;

class PLATFORM_UI_API CBCGPColorProp : public CBCGPProp {
public:
  CBCGPColorProp(const CString& strName, COLORREF color, CPalette* pPalette = nullptr, LPCTSTR lpszDescr = nullptr,
                 DWORD_PTR dwData = 0);

  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF color);
  /// The "Other..." choice opens the colour picker.
  void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bIsOtherButtonEnabled = TRUE);
  /// The "Automatic" choice sets the given colour and marks the value automatic.
  void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  BOOL IsAutomatic() const { return m_bAutomatic; }
  const CString& GetOtherLabel() const { return m_strOtherLabel; }
  const CString& GetAutomaticLabel() const { return m_strAutoLabel; }
  COLORREF GetAutomaticColor() const { return m_colorAutomatic; }

  CString FormatProperty() const override;
  BOOL TextToVar(const CString& strText) override;
  BOOL HasList() const override { return FALSE; }

private:
  COLORREF m_color;
  COLORREF m_colorAutomatic = 0;
  BOOL m_bAutomatic = FALSE;
  BOOL m_bOther = FALSE;
  BOOL m_bAuto = FALSE;
  CString m_strOtherLabel;
  CString m_strAutoLabel;
  friend class CBCGPPropList;
};
