// The exported wiring-map services and the library's version object.
#include <common/VersionInfo.h>
#include <wireweave/IMapTool.h>
#include <wireweave/WireweaveVer.h>

#include <new>

#include "engine/AutoMapEngine.h"

BOOL IMapTool::AutoMap(const CArray<POINT, POINT&>& points, CArray<int, int>& order, int nx, int ny, BOOL bLeftStart,
                       BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area, IProgressBar* pBar) {
  CAutoMapEngine engine(pBar);
  return engine.Run(points, order, nx, ny, bLeftStart, bBottomStart, bHorz, bZ, area);
}

IVersion* CWireweave_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(203, 203, "Wireweave.dll");
}
