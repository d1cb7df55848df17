// CProbeDrillRun: one conversion of probes into fixture drill layers, plate by plate: the probe
// holes of both hole classes and backup states, repeated per step unit, the special hole
// patterns, the merges with their tool-sharing rules, the around holes and the tool table.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <common/QvRef.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

class ICreateGraphicObj;
class IDraw;
class IDrlLayer;
class IFixtureSetting;
class IGraphicEdit;
class ILayerList;
class IProbe;
class IProbeDB;
class IProbeList;
class IUnit;
struct FIXTURE_ITEM;
struct PROBE_TYPE_ENTRY;

namespace nailsmith {

/// The choices of one run.
struct DRILL_RUN_OPTIONS {
  BOOL bMixBakTestTool = FALSE;
  BOOL bCreateAround = TRUE;
  BOOL bMixAroundTool = FALSE;
  BOOL bBigHoleToCircle = FALSE;
  long nBigHoleThreshold = 0;
  long nCircleToolSize = 0;
  BOOL bCopyToolInfo = FALSE;
  BOOL bCopyToolIndex = TRUE;
  BOOL bBakTestToOther = TRUE;
  BOOL bSmdHoleToolDetach = FALSE;
  BOOL bDbTools = FALSE;
};

/// A drill layer being filled, with the tools of plain records it holds by size.
struct DRILL_TARGET {
  CQvRef<IDrlLayer> pLayer;
  std::unordered_map<int, int> sizeTools;
};

class CProbeDrillRun {
public:
  /// pToolTable (the NC tool table) and pDraw may be null.
  CProbeDrillRun(const DRILL_RUN_OPTIONS& options, ICreateGraphicObj* pFactory, IProbeDB* pDB, ILayerList* pLayers,
                 IDrlLayer* pToolTable, IDraw* pDraw, const CString& sTitle, POINT ptFixtureOffset);
  ~CProbeDrillRun();

  /// The ticked items of one side's setting, in ascending order; pOther may be null.
  void ConvertSide(IFixtureSetting* pSetting, const CArray<int, int>& items, IProbeList* pProbes, IProbeList* pOther,
                   BOOL bTop);
  /// Sizes the NC tool table lacks, collected by every layer added.
  const CDWordArray& MissingSizes() const { return m_missing; }

private:
  enum HOLE_CLASS { CLASS_DIP, CLASS_SMD };

  void ConvertFixtureItem(const FIXTURE_ITEM& item, int nItem, IProbeList* pProbes, IProbeList* pOther, BOOL bTop);
  DRILL_TARGET NewTarget() const;
  void CollectProbeHoles(IProbeList* pProbes, IProbeList* pOther, BOOL bTop, int nItem, DRILL_TARGET& target,
                         BOOL bBackup, HOLE_CLASS nClass);
  void AddProbeHoles(IProbeList* pProbes, BOOL bTop, int nItem, DRILL_TARGET& target, IUnit* pUnit, BOOL bBackup,
                     HOLE_CLASS nClass);
  void AddPlainHole(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry, const POINT& pt, BOOL bTop, int nItem,
                    DRILL_TARGET& target, BOOL bBackup);
  void AddPatternHoles(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry, const POINT& pt, BOOL bTop, int nItem,
                       DRILL_TARGET& target, BOOL bBackup);
  void MapSpecialHoleTools(IDrlLayer* pCopy, const PROBE_TYPE_ENTRY& entry, BOOL bTop, int nItem) const;
  static void FilterSpecialHoles(IDrlLayer* pCopy, IProbe* pProbe, BOOL bBackup);
  static void DropUnsizedHoles(IDrlLayer* pCopy);
  /// The tool of a plain record of the size: the target's first, else a new one; 0 when the
  /// table is full.
  static int ToolBySize(DRILL_TARGET& target, int nSize);
  static void DefineTool(IDrlLayer* pLayer, int nTool, int nSize);
  void MergeDrlLayer(DRILL_TARGET& target, IDrlLayer* pSource, BOOL bShare) const;
  void FinishToolTable(IDrlLayer* pLayer);
  /// The database's entry of the probe's type, read once per run; null when there is none.
  const PROBE_TYPE_ENTRY* TypeOf(IProbe* pProbe);
  void AppendLayer(CQvRef<IDrlLayer> pLayer);

  DRILL_RUN_OPTIONS m_options;
  ICreateGraphicObj* m_pFactory;
  IProbeDB* m_pDB;
  ILayerList* m_pLayers;
  IDrlLayer* m_pToolTable;
  IDraw* m_pDraw;
  CString m_sTitle;
  POINT m_ptFixtureOffset;
  CQvRef<IGraphicEdit> m_pEdit;
  CDWordArray m_missing;
  std::map<std::pair<int, int>, std::unique_ptr<PROBE_TYPE_ENTRY>> m_types;
};

}  // namespace nailsmith
