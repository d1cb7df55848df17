// CFunction_ConvertLayerObjType: turns a graphic layer into a drill layer (pads and strokes
// become holes, slots and routed outlines, apertures become tools) or a drill layer into a
// graphic layer (holes, slots and arcs become pads, lines and arcs, tools become apertures).
// One class serves both directions, chosen at construction: the commands "ConvertToDrlLayer"
// and "ConvertToGraphicLayer" convert the current layer in place after the user confirms.
#pragma once

#include <FunctionModuleBase.h>

#include <map>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IDrlLayer;
class ILayer;
class ILogicLayer;
class IPhysicLayer;

class STRAKEL_API CFunction_ConvertLayerObjType : public CFunctionModuleBase {
public:
  /// bToDrill: graphic to drill layer; otherwise drill to graphic layer.
  explicit CFunction_ConvertLayerObjType(bool bToDrill) : m_bToDrill(bToDrill) {}

  /// Asks, converts the current layer, puts the new layer in its place and says how it went.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled when the current layer is of the kind this direction converts.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

  bool IsToDrill() const { return m_bToDrill; }
  /// Whether a layer of that LAYER_KIND is one this direction converts.
  bool CanConvertKind(int nKind) const;

  /// A new graphic layer (not in any list, one reference for the caller); null when none can
  /// be made. Tool t becomes D-code t + 9, a drilled circle of tool t D-code t + 109.
  IPhysicLayer* DoConvertToGraphic(ICreateGraphicObj* pFactory, IDrlLayer* pDrill);
  /// A new drill layer (not in any list, one reference for the caller); null when the layer
  /// holds what a drill layer cannot: texts, clear features, pads of other than round or oval
  /// apertures. Tools are numbered in the order their apertures are first met.
  IDrlLayer* DoConvertToDrl(ICreateGraphicObj* pFactory, IPhysicLayer* pGraphic);

  /// Features the last conversion left out because their aperture or tool has no size.
  int GetSkippedCount() const { return m_nSkipped; }

private:
  using ToolMap = std::map<int, int>;

  bool CanConvertToDrl(IPhysicLayer* pGraphic);
  void ReportSkipped(IFunctionModuleInfo* pInfo);
  void AddDrillFeatures(IDrlLayer* pDrill, IDCodeManager* pTable, ILogicLayer* pLogic, ToolMap& tools, int& nLastTool);
  void AddDrillOutline(IDrlLayer* pDrill, ILogicLayer* pLogic, ToolMap& tools, int& nLastTool);
  static int HasLine(ILogicLayer* pLogic);
  static int HasText(ILogicLayer* pLogic);
  static int HasPad(ILogicLayer* pLogic);
  static int HasArc(ILogicLayer* pLogic);
  static int HasSurface(ILogicLayer* pLogic);
  static int DefineTool(IDrlLayer* pDrill, int nDCode, int nSize, ToolMap& tools, int& nLastTool);
  static void CopyLayerLook(ILayer* pFrom, ILayer* pTo);

  bool m_bToDrill;
  int m_nSkipped = 0;
};
