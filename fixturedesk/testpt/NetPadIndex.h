// CNetPadIndex: the pads of the Top and Bottom layers (the first layer of each type, all logic
// layers) by net, for the net rules of the test-point editing. Unbuilt, every question walks the
// layers; built, it answers from lists made in one walk, which stay right while the edits change
// only test points.
#pragma once

#include <utility>
#include <vector>

class IFunctionModuleInfo;
class IPad;
class IPhysicLayer;

class CNetPadIndex {
public:
  explicit CNetPadIndex(IFunctionModuleInfo* pInfo);

  /// Makes the lists of every net from 0 to nNets - 1.
  void Build(int nNets);
  /// A pad of the net that is not deleted carries a First TP.
  bool NetHasFirst(int nNet);
  /// Removes the net's test points of the kind (-1: all), redrawing each pad and its mark.
  void RemoveNet(int nNet, int nKind);
  /// Whether the layer is the first Top or the first Bottom layer.
  static bool IsSideLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer);

private:
  using SIDE_PAD = std::pair<IPad*, IPhysicLayer*>;
  /// The net's pads that are not deleted and carry a test point, Top first.
  void NetTestPoints(int nNet, std::vector<SIDE_PAD>& out);

  IFunctionModuleInfo* m_pInfo;
  IPhysicLayer* m_sides[2] = {nullptr, nullptr};
  bool m_bBuilt = false;
  std::vector<std::vector<SIDE_PAD>> m_byNet;
};
