// CFunctionE_AddMillZBrushRemark ("E_AddMillZBrushRemark"): places legends of the mill layer's
// depths. The first mouse move asks for the layout; an XOR box of the legend's size follows the
// cursor and every click adds a copy at the cursor, one undo step each. Space edits the layout.
#pragma once

#include <corekit/OptionValues.h>
#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class IMillLayer;
class IMillZBrushRemark;

class STRAKEL_API CFunctionE_AddMillZBrushRemark : public CMoveFunctionModule {
public:
  /// The registry key of the layout.
  static const char* const REG_KEY;

  CFunctionE_AddMillZBrushRemark();
  ~CFunctionE_AddMillZBrushRemark() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override { return FALSE; }
  /// Lets go of the cached layer.
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// The current layer when it is a mill layer, else null.
  static IMillLayer* GetWorkLayer(IFunctionModuleInfo* pInfo);
  /// "Input parameter" over the layout; OK sets the prototype again.
  void InputPara(IFunctionModuleInfo* pInfo);

private:
  void SetPrototype(int nUnit);
  void MeasureLegend();

  CQvRef<IMillZBrushRemark> m_pPrototype;
  CQvRef<IMillLayer> m_pLayer;
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  LONG m_nItemHeight = 2000;
  SIZE m_szBlock = {1500, 1500};
  LONG m_nTextSpace = 500;
  int m_nColNum = 1;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
