// The exported wiring-map services and the library's version object.
#include <common/VersionInfo.h>
#include <wireweave/IMapTool.h>
#include <wireweave/WireweaveVer.h>

#include <base/ResourceScope.h>
#include <boardkeep/IMapPt.h>

#include <new>

#include "engine/AutoMapEngine.h"
#include "res/WireweaveResource.h"
#include "tips/StepTextTidier.h"
#include "tips/TipDialogs.h"

// Forwards the wiring-map services to the classes that do the work: an engine made for one call
// orders the points, and a tidier arranges the step texts. The tidy settings are shared, so what
// the settings dialog confirms is used by the next tidy run.
BOOL IMapTool::AutoMap(const CArray<POINT, POINT&>& points, CArray<int, int>& order, int nx, int ny, BOOL bLeftStart,
                       BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area, IProgressBar* pBar) {
  CAutoMapEngine engine(pBar);
  return engine.Run(points, order, nx, ny, bLeftStart, bBottomStart, bHorz, bZ, area);
}

void IMapTool::TidyStepText(const CPtrArray& points, IMapManager* pMap, IFunctionModuleInfo* pInfo, CDC* pDC) {
  // Null entries are dropped. The rest are cast unchecked, so the array must hold IMapPt pointers.
  CArray<IMapPt*, IMapPt*> list;
  for (INT_PTR i = 0; i < points.GetSize(); ++i)
    if (points[i] != nullptr) list.Add(static_cast<IMapPt*>(points[i]));
  const TIDY_STEP_TEXT_PARA para = GetSharedTidyPara();
  CStepTextTidier().Tidy(list, pMap, pInfo, pDC, &para);
}

void IMapTool::TidyStepTextParaDlg(IUnitInfo* pUnitInfo) {
  CResourceScope scope(WireweaveResources());
  CTipSettingDlg dlg(GetSharedTidyPara(), pUnitInfo);
  if (dlg.DoModal() != IDOK) return;
  // Set before storing, since the store call takes no settings of its own.
  SetSharedTidyPara(dlg.m_para);
  StoreSharedTidyPara();
}

namespace {

// One value for all callers; the add-line tool loads it from the registry and writes it back.
int& MapLineOrientOption() {
  static int bOption = 1;
  return bOption;
}

}  // namespace

int IMapTool::IsMapLineOrientOption() {
  return MapLineOrientOption();
}

void IMapTool::SetMapLineOrientOption(int bOption) {
  MapLineOrientOption() = bOption;
}

IVersion* CWireweave_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Wireweave.dll");
}
