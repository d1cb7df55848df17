// CFunction_SortNet ("SortNet"): renumbers the board's nets by importance: the net with the most
// test-point pads on the outer copper layers (then the most pads there) becomes net 0. Every
// net-carrying feature, the net names and the board's lists of special nets follow their nets.
// It asks first and cannot be undone.
#pragma once

#include <strakel/ThreadFunctionModule.h>

#include <vector>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlLayer;
class IGraphicData;
class ILayer;
class ILayerList;
class IOutputWnd;
class IPhysicLayer;

class STRAKEL_API CFunction_SortNet : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Ranks and renumbers without asking; FALSE, with nothing changed, when the board has no nets,
  /// neither outer layer, or the ranking cannot be prepared (after a message).
  BOOL DoSortNet(IFunctionModuleInfo* pInfo);

  /// Old net number -> new net number for the counts (test-point pads, pads) of each net: the
  /// largest pair becomes 0; equal pairs keep their relative order.
  static std::vector<int> RankNets(const std::vector<std::pair<int, int>>& counts);

private:
  static BOOL GetNetMaps(IPhysicLayer* pTop, IPhysicLayer* pBot, int nNetCount, std::vector<int>& netMap);
  static void GetPinAndPadNum(IPhysicLayer* pLayer, std::vector<std::pair<int, int>>& counts);
  static void MapNet(ILayerList* pLayers, const std::vector<int>& netMap, IOutputWnd* pOutput);
  static void MapNet_PhysicLayer(IPhysicLayer* pLayer, const std::vector<int>& netMap);
  static void MapNet_DrlLayer(IDrlLayer* pLayer, const std::vector<int>& netMap);
  static int IsNetLayer(ILayer* pLayer);
  static void MapNetName(IGraphicData* pData, const std::vector<int>& netMap);
  /// The ground and supply lists, the special nets with their nail numbers and the rule set's
  /// nets that need many test points.
  static void MapSpecialNets(ICreateGraphicObj* pFactory, IGraphicData* pData, const std::vector<int>& netMap);
};
