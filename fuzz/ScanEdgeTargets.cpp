// The scan-edge target: a job of two ICs, two connectors and resistors, capacitors and a choke in
// series between them, some nets beyond the job's net count; the input's first three lines are
// the limits, the rest the typed links.
#include "ScanEdgeTargets.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/ScanEdgeEngine.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

#include "scan/ScanLinkText.h"

namespace vxfuzz {
namespace {

// Valid nets run from 0 to 11. The table in SmallJob reaches past both ends with 40 and -7, and
// its net 11 sits exactly on the last valid index.
constexpr int kNetCount = 12;

// One pin is made for each entry of nets, in order. The list only refers to its values, so a spec
// must not be used after the array that was initialised with it is gone.
struct PartSpec {
  const char* pszName;
  std::initializer_list<int> nets;
  int nClass;
  const char* pszValue;
};

// The running x is shared by all parts, so no two pads coincide: U1 with four pins takes 0 to 3000
// and U2 starts at 4000. Pads go on logic layer 0, which must exist before the call.
void AddPart(IPartManager* pParts, IPhysicLayer* pLayer, int nDCode, const PartSpec& spec, LONG* pX) {
  IPart* pPart = pParts->CreatePart(nullptr);
  pPart->SetName(spec.pszName);
  pPart->SetPartClass(spec.nClass);
  if (spec.pszValue != nullptr) {
    const CString texts[PART_TEXT_COUNT] = {spec.pszValue, "", "", "", ""};
    pPart->SetValues(texts, -1);
  }
  int nPin = 1;
  for (int nNet : spec.nets) {
    IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(POINT{*pX, 0}, nDCode);
    pPad->SetNet(nNet);
    pPart->AddPin(pPad, nPin++, pLayer);
    *pX += 1000;
  }
}

CQvRef<IIctGraphicData> SmallJob() {
  CQvRef<IIctGraphicData> root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  root->SetNetCount(kNetCount);
  auto* pLayer = static_cast<IPhysicLayer*>(root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(LAYER_TYPE_TOP);
  pLayer->AddLogicLayer()->SetPolarity(1);
  const int nDCode = pLayer->GetDCodeManager()->AddCircle(600, -1, 0);
  // The series parts form chains between the outer ones: U1 reaches U2 over net 3, R1, net 9, R2
  // and net 4, and J1 reaches J2 over net 6, C1, net 10, L1 and net 8. R3 has both pins on net 2,
  // a part that leads back to its own net.
  const PartSpec specs[] = {
      {"U1", {1, 2, 3, 40}, -1, nullptr},
      {"U2", {1, 4, 11}, -1, nullptr},
      {"J1", {5, 6, -7}, -1, nullptr},
      {"J2", {5, 8}, -1, nullptr},
      {"R1", {3, 9}, 3, "10"},
      {"R2", {9, 4}, 3, "4.7K"},
      {"C1", {6, 10}, 5, "100n"},
      {"L1", {10, 8}, 14, nullptr},
      {"TP1", {1}, 18, nullptr},
      {"R3", {2, 2}, 3, "1M"},
  };
  LONG x = 0;
  for (const PartSpec& spec : specs) AddPart(root->GetPartManager(), pLayer, nDCode, spec, &x);
  return root;
}

// Finite values pass, negative ones included; NaN and the infinities fail.
bool ParsedSoundly(double f) {
  return f == -1.0 || std::isfinite(f);
}

bool TokensSound(const CStringArray& tokens, IPartManager* pParts) {
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
    if (tokens[i] == "*") {
      // A star parts two links, so one at the start, at the end or beside another star would mean
      // an empty link. The end test comes before the look at the next token, which keeps that read
      // inside the array.
      if (i == 0 || i + 1 == tokens.GetSize() || tokens[i + 1] == "*") return false;
    } else if (pParts->FindPart(tokens[i]) < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

LoadResult RunScanEdge(const BYTE* pData, size_t nSize) {
  const std::string sText(reinterpret_cast<const char*>(pData), nSize);
  // A limit whose line is absent from the input stays at -1.0.
  double limits[CScanEdgeEngine::KIND_COUNT] = {-1.0, -1.0, -1.0};
  size_t nStart = 0;
  // The bound includes the size itself, so empty input still parses one empty line. For "5" and a
  // newline, the lines are "5" and an empty one; nStart then becomes 3, past the size of 2, and
  // the third limit keeps -1.0.
  for (int k = 0; k < CScanEdgeEngine::KIND_COUNT && nStart <= sText.size(); ++k) {
    const size_t nEnd = std::min(sText.find('\n', nStart), sText.size());
    const CString sLine(sText.substr(nStart, nEnd - nStart).c_str());
    // Each line goes through the parsers of all kinds, though only the result of its own kind is
    // kept as a limit.
    for (int nKind = 0; nKind < CScanEdgeEngine::KIND_COUNT; ++nKind) {
      if (!ParsedSoundly(CScanEdgeEngine::ParseValue(nKind, sLine))) return LoadResult::ContractBroken;
    }
    limits[k] = CScanEdgeEngine::ParseValue(k, sLine);
    nStart = nEnd + 1;
  }
  CQvRef<IIctGraphicData> root = SmallJob();
  IPartManager* pParts = root->GetPartManager();
  CScanLinkText links(pParts);
  // After a last line without a newline nStart is one past the size, where substr would throw,
  // hence the test.
  const std::string sLinks = nStart < sText.size() ? sText.substr(nStart) : std::string();
  if (!links.Convert(CString(sLinks.c_str()))) return LoadResult::Refused;
  if (!TokensSound(links.m_tokens, pParts)) return LoadResult::ContractBroken;
  CScanEdgeEngine engine;
  CArray<int, int> nets;
  engine.Run(pParts, links.m_tokens, limits[0], limits[1], limits[2], &nets, root->GetNetCount());
  std::set<int> seen;
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) {
    // The failed insert catches a net reported twice.
    if (nets[i] < 0 || nets[i] >= kNetCount || !seen.insert(nets[i]).second) return LoadResult::ContractBroken;
  }
  return LoadResult::Loaded;
}

}  // namespace vxfuzz
