// The fixture converters' reader targets. The SPN report's holes must all use a defined tool of
// at most the tool limit; the board file's nails must lie at finite positions and its wire lists,
// map and plain wires must name only numbers within the wire range.
#include <IOutputWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>
#include <wirebridge/SpnReader.h>

#include <cmath>
#include <string_view>

#include "WirebridgeTargets.h"

namespace vxfuzz {
namespace {

// Counts the lines a reader reports and keeps none.
class CCountingOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++m_nLines; }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  int m_nLines = 0;
};

bool NailsSound(const CPtrArray& nails) {
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const auto* pNail = static_cast<const NAIL_INFO*>(nails.GetAt(i));
    if (!std::isfinite(pNail->fX) || !std::isfinite(pNail->fY) || pNail->nType < 1 || pNail->nType > 5) return false;
  }
  return true;
}

bool ReadSound(std::string_view text, BOOL bNodeSuffix) {
  CHPBoardData data;
  CCountingOutput output;
  CHPBoardReader().ReadBoardText(text, data.Outputs(), &output, bNodeSuffix);
  bool bSound = NailsSound(data.m_probeNails) && NailsSound(data.m_transferNails) &&
                data.m_probeWires.GetSize() <= kMaxHPWireNumber + 1 &&
                data.m_transferWires.GetSize() <= kMaxHPWireNumber + 1 &&
                data.m_transferMap.GetSize() <= kMaxHPWireNumber + 1;
  for (INT_PTR i = 0; i < data.m_transferMap.GetSize(); ++i) {
    if (data.m_transferMap[i] < 0 || data.m_transferMap[i] > kMaxHPWireNumber + 1) bSound = false;
  }
  return bSound;
}

}  // namespace

LoadResult RunSpnReport(const BYTE* pData, size_t nSize) {
  CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
  CCountingOutput output;
  const BOOL bRead =
      ReadSpnText("fuzz.spn", std::string_view(reinterpret_cast<const char*>(pData), nSize), layer.Get(), &output);
  if (layer->GetToolCount() > kMaxSpnTools + 1) return LoadResult::ContractBroken;
  for (int i = 0; i < layer->GetFeatureCount(); ++i) {
    const int nTool = layer->GetFeature(i)->GetTool();
    if (nTool < 1 || !layer->GetTool(nTool, nullptr)) return LoadResult::ContractBroken;
  }
  return bRead ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunHPBoard(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  if (!ReadSound(text, FALSE) || !ReadSound(text, TRUE)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

}  // namespace vxfuzz
