// CFunction_AutoMap: the command "AutoMap", which lays out the wiring map of the work layer:
// for every chosen nail group (and nail-number range) it removes the group's old map lines,
// orders its nails with the auto-map engine over the board's map region grid and chains them
// with new map lines, one undo record per chain.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/WinTypes.h>

#include "WireweaveExport.h"

class CMapUndo;
class IIctGraphicData;
class IMapManager;
class IMapPt;

class WIREWEAVE_API CFunction_AutoMap : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Wireweave\AutoMap", each applied when present.
  CFunction_AutoMap();
  /// Stores the settings.
  ~CFunction_AutoMap() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Wires one group (nFirst -1: every number); FALSE when the engine failed, with the map, the
  /// document's modified flag and the undo list left as they were.
  BOOL MapGroup(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nGroup, IIctGraphicData* pData, BOOL bHorz, BOOL bZ,
                int nFirst, int nLast);
  /// The live test-point map points of the group, in list order, with their positions: with
  /// bUnitsOnly only those without a target or whose target lies in a step unit; with a range
  /// only those numbered within it.
  int CollectGroup(IMapManager* pMap, int nGroup, CArray<IMapPt*, IMapPt*>& points, CArray<POINT, POINT&>& positions,
                   BOOL bUnitsOnly, int nFirst, int nLast);
  /// Deletes the group's (or the range's) old lines and the free nodes they leave alone, clears
  /// the tips of the points and chains them in the given order; the new record says it all.
  CMapUndo* BuildMapLines(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nGroup,
                          const CArray<IMapPt*, IMapPt*>& points, const CArray<int, int>& order, int nFirst, int nLast);
  /// Which number kinds 0 to 4 occur among the live test-point map points.
  void FindKinds(IMapManager* pMap, BOOL& bNormal, BOOL& bEc, BOOL& bSw, BOOL& bPress, BOOL& bTurn);

  int m_bHorz = 1;
  int m_bZ = 0;
  int m_bNormal = 1;
  int m_bEc = 1;
  int m_bSw = 1;
  int m_bPress = 1;
  int m_bTurn = 1;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new AutoMap module (count 1) with its settings loaded.
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_AutoMap();
