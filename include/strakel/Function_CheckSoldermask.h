// CFunction_CheckSoldermask: the command "CheckSoldermask". On one side of the board it groups
// the openings of the solder mask and the copper of the outer layer into touching sets, paints
// both by group over the same tiles and reports every mask group under which copper of two
// groups lies: solder could bridge them there.
#pragma once

#include <strakel/ThreadFunctionModule.h>

#include "StrakelExport.h"

class IOutputWnd;
class IPhysicLayer;
class IUnitInfo;
class IZoom;

class STRAKEL_API CFunction_CheckSoldermask : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Check Soldermask".
  void GetDoingDescription(CString& sDescription) override;

  /// 0 Top, 1 Bottom: the side of the last run, offered again.
  int m_nSide = 0;
  /// Board units per pixel of the rasters.
  int m_nResolution = 100;

protected:
  /// The check of one mask layer against its copper layer; FALSE when a step failed or the
  /// user stopped it.
  BOOL DoCheck(IFunctionModuleInfo* pInfo, IPhysicLayer* pMask, IPhysicLayer* pCopper);
  /// The union of both layers' extents; FALSE when either has none.
  static BOOL RecBothLayerRect(IPhysicLayer* pFirst, IPhysicLayer* pSecond, RECT* pOut);
  /// Compares a mask tile with the copper tile of the same place.
  static void ScanErrorNets(const LONG* pMaskBits, const LONG* pCopperBits, int nWidth, int nHeight, LONG* pMap,
                            BYTE* pFlags, POINT* pPositions, int nCount, IZoom* pZoom);
  static void ReportError(IPhysicLayer* pMask, const BYTE* pFlags, const POINT* pPositions, int nCount,
                          IUnitInfo* pUnit, IOutputWnd* pOutput);

private:
  /// TRUE once the host view's stop request is set; the first time it also reports the stop.
  BOOL IsStopped();
  void Output(const CString& sText);

  IFunctionModuleInfo* m_pRunInfo = nullptr;
  bool m_bStopReported = false;
};
