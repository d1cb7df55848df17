// CBCGPButton: a push button with an image from the resources, a tooltip, a flat or 3D look,
// its own text colour, and a check mode in which each click toggles it.
#pragma once

#include <ui/Button.h>

#include "platform_uiExport.h"

class CResourceModule;

class PLATFORM_UI_API CBCGPButton : public CButton {
public:
  enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

  /// The look; applied by the next SetImage, SizeToContent or SetTooltip.
  FlatStyle m_nFlatStyle = BUTTONSTYLE_3D;

  /// Shows bitmap resource uiBmpResId (its light-grey pixels transparent); the hot and disabled
  /// images are drawn from it. FALSE, with a message, for a missing or bad resource.
  BOOL SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
  /// Shows a bitmap of the drawing layer; it stays the caller's.
  BOOL SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
                HBITMAP hBitmapDisabled = nullptr);
  BOOL HasImage() const { return m_bHasImage; }
  void SetTooltip(LPCTSTR lpszToolTipText);
  CString GetTooltip() const;
  /// Sizes the button to its image and text; the new size.
  CSize SizeToContent(BOOL bCalcOnly = FALSE);
  void SetTextColor(COLORREF clrText);
  COLORREF GetTextColor() const { return m_clrText; }
  /// In check mode a click toggles the button between checked and not.
  void SetCheckMode(BOOL bCheck = TRUE);
  BOOL IsCheckMode() const { return m_bCheckMode; }
  BOOL IsChecked() const { return GetCheck() == BST_CHECKED; }

private:
  void ApplyLook();

  COLORREF m_clrText = CLR_INVALID_TEXT;
  BOOL m_bHasImage = FALSE;
  BOOL m_bCheckMode = FALSE;
  static constexpr COLORREF CLR_INVALID_TEXT = 0xFFFFFFFFu;
};

/// Gives the button bitmap resource nBitmap as its only image and the tooltip, with the flat
/// look, and sizes it to the image. The bitmap comes from pModule when given, else from the
/// resources current on the calling thread.
PLATFORM_UI_API void SetButtonImageAndTip(CBCGPButton& button, UINT nBitmap, CString sTooltip,
                                          const CResourceModule* pModule = nullptr);
