// The tip commands of the wiring map: the tool "E_TidyStepText" that numbers one chain and
// tidies its tips, "TidyAllStepText" that tidies every tip of the work layer's map, and
// "StepTextOverlapCheck" that reports overlapping tips and map lines over assist test points.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>
#include <strakel/EditFunctionModuleObj.h>
#include <strakel/ThreadFunctionModule.h>

#include <vector>

#include "TidyStepTextPara.h"
#include "WireweaveExport.h"

class CMapUndo;
class ILayer;
class ILayerList;
class IMapLine;
class IMapManager;
class IMapPt;
class IOutputWnd;
class IUnitInfo;

/// What one numbering of a chain is asked to do.
struct NAIL_CHAIN_SETTING {
  int nStart = 1;
  int nStep = 5;
  /// -1: switch probes keep numbers of their own.
  int nShare = -1;
  BOOL bTransfer = FALSE;
  BOOL bOtherSide = FALSE;
};

class WIREWEAVE_API CFunctionE_TidyStepText : public CEditFunctionModuleObj {
public:
  /// Loads the shared tip parameters and spacing from "Vexa-ICT\Wireweave\TidyStepText".
  CFunctionE_TidyStepText();
  /// Stores them.
  ~CFunctionE_TidyStepText() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;

  /// Numbers the chain from pStart along pLine and returns the points that get tips; one undo
  /// record "Set nail and tip" goes to the undo window when a number was set.
  int NumberChain(ILayer* pLayer, IMapPt* pStart, IMapLine* pLine, const NAIL_CHAIN_SETTING& setting,
                  IFunctionModuleInfo* pInfo, CArray<IMapPt*, IMapPt*>& tips);
  /// The dialog and the numbering for a point at the end of a chain (or alone); FALSE when the
  /// point is refused or the dialog cancelled.
  BOOL SetNailAndTip(IFunctionModuleInfo* pInfo, ILayer* pLayer, IMapPt* pPt);

  int m_bReferTp = 1;
  int m_bOtherSide = 0;

private:
  static std::vector<IMapPt*> WalkChain(IMapPt* pStart, IMapLine* pLine);
  static void ShareSwitchNumbers(std::vector<IMapPt*>& chain, int nShare, CMapUndo* pUndo,
                                 CArray<IMapPt*, IMapPt*>& tips);
  /// The numbers the transfer pins may take, marked; the highest marked number + 1 (0: none).
  static int MarkTransferNumbers(ILayer* pLayer, BOOL bOtherSide, IFunctionModuleInfo* pInfo, std::vector<char>& marks);
  static void NumberAssistPts(ILayer* pLayer, IFunctionModuleInfo* pInfo, IMapPt* pPt, int n, CMapUndo* pUndo,
                              CArray<IMapPt*, IMapPt*>& tips);
};

class WIREWEAVE_API CFunction_TidyAllStepText : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Chooses the tips of the map by the spacing, clears the others and tidies the chosen with
  /// the parameters; every changed tip is saved in one undo record "Set nail and tip".
  static void TidyAll(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nStep, const TIDY_STEP_TEXT_PARA& para);
};

class WIREWEAVE_API CFunction_StepTextOverlapCheck : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Both checks as chosen, with the report lines and "Done"; the number of positions reported.
  int Check(IFunctionModuleInfo* pInfo, ILayer* pLayer, IMapManager* pMap);

  int m_bTipTip = 1;
  int m_bTipLine = 0;
  int m_bAssist = 1;

private:
  void Report(POINT pt);
  void CheckTips(IFunctionModuleInfo* pInfo, IMapManager* pMap);
  void CheckAssist(IMapManager* pMap);

  ILayer* m_pLayer = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nReports = 0;
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_TidyStepText();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_TidyAllStepText();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_StepTextOverlapCheck();
