// CBCGPColorMenuButton: a menu or toolbar button whose popup chooses a colour: an automatic
// entry, a palette, and an entry that opens the colour picker for any other colour. The chosen
// colour is kept per command (GetColorByCmdID) and the command is sent.
#pragma once

#include <ui/BCGPToolbarMenuButton.h>

#include <vector>

#include "platform_uiExport.h"

class CPalette;

class PLATFORM_UI_API CBCGPColorMenuButton : public CBCGPToolbarMenuButton {
  DECLARE_SERIAL(CBCGPColorMenuButton)

public:
  CBCGPColorMenuButton();
  CBCGPColorMenuButton(UINT uiCmdID, const CString& strText, CPalette* pPalette = nullptr);
  ~CBCGPColorMenuButton() override;

  void CopyFrom(const CBCGPToolbarButton& src) override;
  BOOL IsEmptyMenuAllowed() const override { return TRUE; }

  void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
  /// The palette may be torn off as a bar uiID, nVertDockColumns wide docked at a side and
  /// nHorzDockRows high docked at the top or bottom.
  void EnableTearOff(UINT uiID, int nVertDockColumns = -1, int nHorzDockRows = -1);
  void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
  int GetColumnsNumber() const { return m_nColumns; }
  UINT GetTearOffID() const { return m_uiTearOffID; }
  int GetVertDockColumns() const { return m_nVertDockColumns; }
  int GetHorzDockRows() const { return m_nHorzDockRows; }

  /// Sets the colour (CLR_DEFAULT: automatic); with bNotify the owner hears of it.
  virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
  COLORREF GetColor() const override { return m_Color; }
  COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
  BOOL IsAutomaticEnabled() const { return m_bAutomatic; }
  BOOL IsOtherEnabled() const { return m_bOther; }
  const CString& GetAutomaticLabel() const { return m_strAutomatic; }
  const CString& GetOtherLabel() const { return m_strOther; }
  const std::vector<COLORREF>& GetPalette() const { return m_colors; }

  /// The colour last chosen for a command, or -1 (as COLORREF) when none was.
  static COLORREF GetColorByCmdID(UINT uiCmdID);
  static void SetColorByCmdID(UINT uiCmdID, COLORREF color);

protected:
  COLORREF m_Color = CLR_DEFAULT;
  COLORREF m_colorAutomatic = 0;
  BOOL m_bAutomatic = FALSE;
  BOOL m_bOther = FALSE;
  CString m_strAutomatic;
  CString m_strOther;
  int m_nColumns = -1;
  UINT m_uiTearOffID = 0;
  int m_nVertDockColumns = -1;
  int m_nHorzDockRows = -1;
  std::vector<COLORREF> m_colors;
};
