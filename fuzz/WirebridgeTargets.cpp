// The fixture converters' reader targets. The SPN report's holes must all use a defined tool of
// at most the tool limit; the board file's nails must lie at finite positions and its wire lists,
// map and plain wires must name only numbers within the wire range.
#include <IOutputWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <wirebridge/HPBoardReader.h>
#include <base/SaveFile.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NormalTestData.h>
#include <wirebridge/SpnReader.h>

#include <cmath>
#include <string>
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

// The test data without its dialogs: ICs without a ground pin keep none.
class CQuietTestData : public CNormalTestData {
public:
  void AskGroundPins() override {}
};

bool IcsSound(const CNormalTestData& data) {
  for (const auto& pIc : data.m_aIcs) {
    if (pIc->m_aPins.size() > kMaxIcPins || pIc->m_nGndPin < -1) return false;
  }
  return true;
}

bool HasNotANumberText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// Normalises and writes; a value text may hold "inf" or "nan" only when its file did.
bool NormaliseAndWriteSound(CQuietTestData& data) {
  std::vector<CString> read;
  for (const auto& pStep : data.m_aSteps) read.push_back(pStep->m_sValue);
  const size_t nRead = data.m_aSteps.size();
  data.NormaliseSteps(nullptr);
  if (data.m_aNodeFlags.size() > kFlaggedNodes) return false;
  for (size_t i = 0; i < data.m_aSteps.size(); ++i) {
    const TEST_STEP_INFO& step = *data.m_aSteps[i];
    const std::string_view value(step.m_sValue, static_cast<size_t>(step.m_sValue.GetLength()));
    const bool bReadSo =
        i < nRead && HasNotANumberText(std::string_view(read[i], static_cast<size_t>(read[i].GetLength())));
    if (HasNotANumberText(value) && !bReadSo) return false;
  }
  std::vector<TEST_IC_INFO*> chosen;
  for (const auto& pIc : data.m_aIcs) chosen.push_back(pIc.get());
  COutputText mts;
  COutputText icDefinitions;
  data.ComposeMts(mts, icDefinitions, chosen);
  COutputText ip5800;
  data.ComposeIp5800(ip5800);
  return !mts.GetText().empty() && !ip5800.GetText().empty();
}

}  // namespace

LoadResult RunJetText(const BYTE* pData, size_t nSize) {
  CQuietTestData data;
  CCountingOutput output;
  data.ReadJetText("fuzz.dat", std::string_view(reinterpret_cast<const char*>(pData), nSize), &output);
  if (!IcsSound(data) || !NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

LoadResult RunTriText(const BYTE* pData, size_t nSize) {
  std::string_view parts[3];
  std::string_view rest(reinterpret_cast<const char*>(pData), nSize);
  for (int i = 0; i < 2; ++i) {
    const size_t nZero = rest.find('\0');
    parts[i] = rest.substr(0, nZero);
    rest = nZero == std::string_view::npos ? std::string_view() : rest.substr(nZero + 1);
  }
  parts[2] = rest;
  CQuietTestData data;
  CCountingOutput output;
  data.ReadTriText("fuzz.dat", parts[0], &parts[1], &parts[2], &output);
  for (const auto& pStep : data.m_aSteps) {
    if (pStep->m_nType < kTestResistor || pStep->m_nType > kTestUnknown) return LoadResult::ContractBroken;
  }
  for (const auto& pIc : data.m_aIcs) {
    if (pIc->m_aPins.empty() || pIc->m_nGndPin != -1) return LoadResult::ContractBroken;
  }
  if (!IcsSound(data) || !NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

LoadResult RunTestValues(const BYTE* pData, size_t nSize) {
  CQuietTestData data;
  std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  while (!text.empty()) {
    const size_t nEnd = text.find('\n');
    std::string_view line = text.substr(0, nEnd);
    text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
    auto step = std::make_unique<TEST_STEP_INFO>();
    step->m_nType = line.empty() ? kTestUnknown : (static_cast<unsigned char>(line[0]) % 8);
    line = line.empty() ? line : line.substr(1);
    const size_t nBlank = line.find(' ');
    step->m_sValue = CString(line.substr(0, nBlank));
    step->m_sName = nBlank == std::string_view::npos ? CString() : CString(line.substr(nBlank + 1));
    step->m_nHighPin = static_cast<int>(data.m_aSteps.size() * 977);
    step->m_nLowPin = -static_cast<int>(data.m_aSteps.size());
    data.m_aSteps.push_back(std::move(step));
  }
  data.m_bNotOutputNC = nSize % 2 == 0;
  if (!NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  for (const auto& pStep : data.m_aSteps) {
    if (pStep->m_nGroupCount < 1 || std::isnan(pStep->m_fValue)) return LoadResult::ContractBroken;
  }
  return LoadResult::Loaded;
}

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
