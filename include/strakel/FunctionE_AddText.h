// CFunctionE_AddText ("E_AddText"): texts in the board's stroke fonts on the current graphic or
// mill layer. Starting the tool asks for the text ("Text option"); the text then follows the
// cursor, a click puts it down (again elsewhere on further clicks), and it is added when the
// tool is left or by the right button. The settings live under a settings key.
#pragma once

#include <corekit/OptionValues.h>
#include "MoveFunctionModule.h"

#include <base/Registry.h>
#include <common/QvRef.h>

class IDraw;
class IText;

class STRAKEL_API CFunctionE_AddText : public CMoveFunctionModule {
public:
  /// Empty: the key "Vexa-Cam\Strakel\AddText".
  explicit CFunctionE_AddText(const CString& sRegKey = CString());
  ~CFunctionE_AddText() override;
  CFunctionE_AddText(const CFunctionE_AddText&) = delete;
  CFunctionE_AddText& operator=(const CFunctionE_AddText&) = delete;

  /// Starts the tool with the "Text option" dialog.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Puts the text down at the cursor.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// With a text: adds it when it was put down and returns 1.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  /// Adds a text that was put down; a floating one is dropped.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The base painting, then a text that was put down.
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Adds a copy of the text, in the tool's colour, to the current layer; 1 when added.
  virtual int DoAddText(IFunctionModuleInfo* pInfo, IText* pText);
  /// The undo step of a new text.
  virtual void AddUndoInfo(IFunctionModuleInfo* pInfo, IText* pNew);

protected:
  CQvRef<IText> m_pText;
  CQvRef<IDraw> m_pDraw;
  BYTE m_bFloating = 0;
  int m_nFontHeight = 10000;
  int m_nFontWeight = 1000;
  int m_nAngle = 0;
  int m_nFont = 0;
  BOOL m_bMirror = FALSE;
  int m_nHorzJust = 0;
  int m_nVertJust = 0;
  CString m_sRegKey;
  COLORREF m_cr = RGB(0, 0, 0);
  int m_nRowSpace = 0;

private:
  void ShowDlg(IFunctionModuleInfo* pInfo);
  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;
  void DrawText(IFunctionModuleInfo* pInfo, CDC* pDC);
  void InvalidateText(IFunctionModuleInfo* pInfo);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
