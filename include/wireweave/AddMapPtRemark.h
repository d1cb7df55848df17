// "E_AddMapPtRemark": a nail description (the nails of the map counted by probe type over the
// panel) follows the cursor and is dropped on the map by a click; space sets its layout.
#pragma once

#include <corekit/OptionValues.h>
#include <common/QvRef.h>
#include <strakel/MoveFunctionModule.h>

#include "WireweaveExport.h"

class IMapManager;
class IMapPtRemark;

/// The layout of a nail description.
struct MAP_REMARK_SETTING {
  long m_nItemHeight = 10000;
  long m_nTextSpace = 500;
  int m_nColNum = 1;
  BOOL m_bAuto = TRUE;
  int m_nUnit = 0;
};

class WIREWEAVE_API CFunctionE_AddMapPtRemark : public CMoveFunctionModule {
public:
  /// Loads the layout from "Vexa-ICT\Wireweave\AddMapPtRemark" (sane values present only).
  CFunctionE_AddMapPtRemark();
  /// Stores it there.
  ~CFunctionE_AddMapPtRemark() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: the "Input parameter" dialog; other keys are not handled.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Fills the remark for the map: each probe type with a x this side + n x the other side.
  static void FillRemark(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPtRemark* pRemark);
  /// The map under the cursor: the current layer's when it holds a map point.
  static IMapManager* CursorMap(IFunctionModuleInfo* pInfo);
  /// The map of the first layer of the other side, or null.
  static IMapManager* OtherSideMap(IFunctionModuleInfo* pInfo);

  SIZE GetPreviewSize() const { return m_szPreview; }

  MAP_REMARK_SETTING m_setting;

private:
  bool InputParameter(IFunctionModuleInfo* pInfo);
  void LayOut();
  void KeepMap(IFunctionModuleInfo* pInfo, IMapManager* pMap);

  CQvRef<IMapPtRemark> m_pTemplate;
  CQvRef<IMapManager> m_pMap;
  SIZE m_szPreview = {0, 0};

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_AddMapPtRemark();
