// CBCGPColorButton: a button showing a colour; a click offers the choices "Automatic" (when
// enabled), a palette of standard colours and "Other..." (the colour picker, when enabled). The
// parent hears BN_CLICKED after a colour was chosen, nothing when the choice was dismissed.
#pragma once

#include <ui/BCGPButton.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CBCGPColorButton : public CBCGPButton {
public:
  /// The chosen colour; (COLORREF)-1 while the automatic entry is chosen.
  COLORREF GetColor() const { return m_Color; }
  /// Sets the colour; (COLORREF)-1 chooses the automatic entry.
  void SetColor(COLORREF color);
  COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
  void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);

protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  BOOL ChooseFromPopup();
  void ShowColor();

  COLORREF m_Color = RGB(0, 0, 0);
  COLORREF m_ColorAutomatic = RGB(0, 0, 0);
  BOOL m_bAutomaticButton = FALSE;
  BOOL m_bOtherButton = FALSE;
  CString m_strAutoColorText;
  CString m_strOtherText;
};
