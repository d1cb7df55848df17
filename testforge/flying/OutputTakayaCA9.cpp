// The CA9 writer's preparation and side files: the nets' role test points, nails, usable SMD
// pins and free pads, the header, the held-back lines, the node list and the report file.
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTakayaCA9.h>

#include <algorithm>
#include <numeric>

#include "flying/LivePads.h"
#include "vendor/StepText.h"
#include "common/TestPointKinds.h"

namespace {

// Prepares, per net, the places where a probe may land, then numbers the nodes and saves the files
// of each side. PrepareOutput runs the base preparation first and fills tables indexed by net
// number: role test points, free pads, SMD pins and nail numbers. While a side is composed, the
// held-back lines, merge records and short lines gather in members, which WriteSpecialSteps and
// WriteReport turn into text. The collecting passes share the features' item data as a scratch
// mark whose meaning changes between them, so their order must not be changed.
constexpr int kOverlappedReason = 3;
constexpr int kTop = 0;
constexpr int kBottom = 1;

// The arguments come by value, so the constructor can still read the caller's own bOutputBGA after
// these settings have been forced for the base class.
FlyingTakayaWriterArgs Ca8Args(FlyingTakayaWriterArgs args) {
  args.bOutputBGAandCustom = TRUE;
  args.bOffsetLayers = FALSE;
  return args;
}

IPhysicLayer* Physic(ILayer* pLayer) {
  return dynamic_cast<IPhysicLayer*>(pLayer);
}

IMapManager* MapOf(ILayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct == nullptr ? nullptr : pIct->GetMapManager();
}

const char kRule[] = "////////////////////////////////////////////////";

}  // namespace

void COutputTakayaCA9::NODE_TABLE::Clear() {
  texts.clear();
  numbers.clear();
  nSize = 0;
}

// A text stored under two numbers is looked up by the higher one: set at 4 and then at 9, it is
// found as 9. nSize is one past the highest number used, and is a long long so that INT_MAX + 1
// does not overflow.
void COutputTakayaCA9::NODE_TABLE::Set(int nNumber, const CString& sText) {
  texts[nNumber] = sText;
  auto [it, bNew] = numbers.emplace(sText.GetString(), nNumber);
  if (!bNew && it->second < nNumber) it->second = nNumber;
  nSize = std::max(nSize, static_cast<long long>(nNumber) + 1);
}

COutputTakayaCA9::COutputTakayaCA9(const FlyingTakayaWriterArgs& args)
    : COutputTakayaCA8(Ca8Args(args)),
      m_bOutputBT(args.bOutputBT),
      m_bMergeByBomR(args.bMergeByBomR),
      m_bMergeByBomC(args.bMergeByBomC) {
  m_bOutputBGA = args.bOutputBGA;
  m_sExtension = ".ca9";
  m_bMarkSmd = FALSE;
  m_bBgaAdjacent = TRUE;
  for (BOOL& bOutput : m_bOutputBRPs) bOutput = FALSE;
}

COutputTakayaCA9::~COutputTakayaCA9() = default;

// A negative count becomes 0, because the callers cast the result to size_t and would otherwise
// ask for a huge table.
int COutputTakayaCA9::NetCount() const {
  return m_pGraphicData == nullptr ? 0 : std::max(m_pGraphicData->GetNetCount(), 0);
}

BOOL COutputTakayaCA9::PrepareOutput(IFunctionModuleInfo* pInfo) {
  if (!COutputTakayaCA8::PrepareOutput(pInfo)) return FALSE;
  IPhysicLayer* pTop = Physic(m_pTopLayer);
  IPhysicLayer* pBottom = Physic(m_pBottomLayer);
  CollectRoleTestPoints(pTop, TRUE);
  CollectRoleTestPoints(pBottom, FALSE);
  // The marks must be wiped before MarkPartPins, so that afterwards a nonzero mark means a pin of
  // a live part.
  for (IPhysicLayer* pLayer : {pTop, pBottom})
    if (pLayer != nullptr) pLayer->SetItemDataAll(0, 0);
  MarkPartPins();
  FreeNetLists();
  CollectFreePads(pTop);
  CollectFreePads(pBottom);
  // This has to follow CollectFreePads, since it wipes the part marks that pass reads.
  CollectSmdPins();
  m_nMaxNail = 0;
  m_aNetNail.assign(static_cast<size_t>(NetCount()), -1);
  BuildNetNails(MapOf(m_pTopLayer));
  BuildNetNails(MapOf(m_pBottomLayer));
  return TRUE;
}

void COutputTakayaCA9::ClearData() {
  COutputTakayaCA8::ClearData();
  for (int s = 0; s < 2; ++s) {
    m_abRoleTest[s].clear();
    m_aRoleTestPt[s].clear();
  }
}

// Keeps at most one point per net for the side. Pads with role 0 are passed over here;
// BuildNetNails takes those instead.
void COutputTakayaCA9::CollectRoleTestPoints(IPhysicLayer* pLayer, BOOL bTop) {
  const int s = bTop ? kTop : kBottom;
  const size_t nNets = static_cast<size_t>(NetCount());
  m_abRoleTest[s].assign(nNets, 0);
  m_aRoleTestPt[s].assign(nNets, POINT{0, 0});
  ForEachLivePad(pLayer, [&](IPad* pPad) {
    POINT pt{};
    const int nRole = pPad->GetExtInt();
    const int nNet = pPad->GetNet();
    if (!pPad->GetTestPoint(&pt) || nRole == 0 || nNet < 0 || static_cast<size_t>(nNet) >= nNets) return;
    // A backup point fills an empty place but does not replace a point already found. Any other
    // role overwrites, so the order of the pads does not let a backup win over it.
    if (nRole == kBackupRole && m_abRoleTest[s][nNet] != 0) return;
    m_abRoleTest[s][nNet] = 1;
    m_aRoleTestPt[s][nNet] = pt;
  });
}

void COutputTakayaCA9::MarkPartPins() {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      IFeature* pPin = pPart->GetPin(k, nullptr);
      if (pPin != nullptr) pPin->SetItemData(1);
    }
  }
}

// Empties both lists and sizes them to the net count. The collecting passes use these sizes as
// their bounds check, so this must run before them.
void COutputTakayaCA9::FreeNetLists() {
  m_aNetFreePads.assign(static_cast<size_t>(NetCount()), {});
  m_aNetSmdPins.assign(static_cast<size_t>(NetCount()), {});
}

// A free pad is a mask pad on a known net that has no test point, belongs to no live part and was
// not ruled out as overlapped. Its centre is kept as a spare probing place for FindFreeProbePoint.
void COutputTakayaCA9::CollectFreePads(IPhysicLayer* pLayer) {
  const BOOL bTop = pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_TOP;
  ForEachLivePad(pLayer, [&](IPad* pPad) {
    POINT pt{};
    char cSub = 0;
    const int nNet = pPad->GetNet();
    if (!pPad->IsMask() || pPad->GetTestPoint(&pt) || nNet < 0 || static_cast<size_t>(nNet) >= m_aNetFreePads.size())
      return;
    if (pPad->GetItemData() != 0 || pPad->GetUntestReason(&cSub) == kOverlappedReason) return;
    pPad->GetCenter(&pt);
    m_aNetFreePads[nNet].push_back(FREE_PAD{bTop, pt});
  });
}

void COutputTakayaCA9::CollectSmdPins() {
  // MarkPartPins left a 1 on the pins of all live parts. Without this second wipe the test for 1
  // below would skip them all, instead of just those marked by MarkFootPadsUnderParts.
  for (IPhysicLayer* pLayer : {Physic(m_pTopLayer), Physic(m_pBottomLayer)})
    if (pLayer != nullptr) pLayer->SetItemDataAll(0, 0);
  MarkFootPadsUnderParts();
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    // BGA pins are not offered as probing places; they are the ones that look for a substitute in
    // this list.
    if (!pPart->IsSMD() || pPart->GetKind() == kBgaKind) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(k, nullptr));
      if (pPin == nullptr || pPin->IsDeleted() || pPin->GetItemData() == 1) continue;
      const int nNet = pPin->GetNet();
      if (nNet < 0 || static_cast<size_t>(nNet) >= m_aNetSmdPins.size()) continue;
      const BOOL bTop = static_cast<ILayer*>(pPart->GetPinLayer(k)) == m_pTopLayer;
      m_aNetSmdPins[nNet].push_back(SMD_PIN{pPart, k, bTop});
    }
  }
}

// Records the map point number of each net's role 0 pad. The last one met wins, so the bottom map,
// read second, overrides the top. The highest number is kept over both maps, as new node numbers
// start above it.
void COutputTakayaCA9::BuildNetNails(IMapManager* pMap) {
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted() || pPt->GetNumber() < 0) continue;
    auto* pOwner = dynamic_cast<IPad*>(pPt->GetOwner());
    if (pOwner == nullptr || pOwner->GetExtInt() != 0) continue;
    const int nNet = pOwner->GetNet();
    if (nNet < 0 || static_cast<size_t>(nNet) >= m_aNetNail.size()) continue;
    m_aNetNail[nNet] = pPt->GetNumber();
    m_nMaxNail = std::max(m_nMaxNail, pPt->GetNumber());
  }
}

// The -1 for an unknown net or one without a nail is what GetNodeNumber reads as no preference.
int COutputTakayaCA9::GetNetNode(int nNet) const {
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_aNetNail.size()) return -1;
  return m_aNetNail[nNet];
}

BOOL COutputTakayaCA9::GetRoleTestPoint(int nNet, BOOL bTop, POINT& pt) const {
  const int s = bTop ? kTop : kBottom;
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_abRoleTest[s].size() || m_abRoleTest[s][nNet] == 0) return FALSE;
  pt = m_aRoleTestPt[s][nNet];
  return TRUE;
}

// Returns the number for a node text, adding it if needed, or -1 when the numbers run out. With a
// highest nail of 40 and an empty table, a text preferring 7 gets 7; a different text that also
// prefers 7 gets max(8, 41) = 41, and the next new one 42. Same-net nodes have their own table, so
// their numbers may repeat those of the main one.
int COutputTakayaCA9::GetNodeNumber(const CString& sNode, BOOL bSameNet, int nPreferred) {
  NODE_TABLE& table = bSameNet ? m_shortNodes : m_nodes;
  if (nPreferred >= 0) {
    const auto it = table.texts.find(nPreferred);
    if (it == table.texts.end()) {
      table.Set(nPreferred, sNode);
      return nPreferred;
    }
    if (it->second == sNode) return nPreferred;
  }
  const auto hit = table.numbers.find(sNode.GetString());
  if (hit != table.numbers.end()) return hit->second;
  const long long nNew = std::max(table.nSize, static_cast<long long>(m_nMaxNail) + 1);
  if (nNew > INT_MAX) return -1;
  table.Set(static_cast<int>(nNew), sNode);
  return static_cast<int>(nNew);
}

// Position and net name together identify a node, so two nets at the same coordinates still get
// separate numbers.
CString COutputTakayaCA9::NodeText(const CString& sXY, int nNet) const {
  CString sName;
  GetOutNetName(sName, nNet);
  return sXY + " " + vendor::OneLine(sName);
}

// Numbering starts afresh here, so the header must be written before any step asks for a node
// number.
void COutputTakayaCA9::WriteHeader(COutputText& file, IFunctionModuleInfo*) {
  WriteHeaderLines(file, "Board_0");
  m_nodes.Clear();
  m_shortNodes.Clear();
}

// The report target is set just while the side is composed; at other times WriteReport does
// nothing. The report is saved before the step file, and if the step file then fails, it is saved
// again with an empty text so that it does not describe a file that was not written.
BOOL COutputTakayaCA9::WriteSide(const CString& sPath, BOOL bTop, IFunctionModuleInfo* pInfo) {
  m_report = COutputText();
  m_pReportFile = &m_report;
  ResetMergeData();
  COutputText file;
  ComposeSide(file, bTop, pInfo);
  ResetMergeData();
  m_pReportFile = nullptr;
  const CString sReport = sPath + (bTop ? "_T" : "_B") + "CA9_Report.txt";
  if (!SaveOutputFile(m_sFolder, sReport, m_report)) return FALSE;
  if (SaveOutputFile(m_sFolder, sPath + (bTop ? "_top" : "_bot") + m_sExtension, file)) return TRUE;
  SaveOutputFile(m_sFolder, sReport, COutputText());
  return FALSE;
}

// The merge groups hold indexes into m_pendingLines, so the two must be cleared together.
void COutputTakayaCA9::ResetMergeData() {
  m_pendingLines.clear();
  for (auto& group : m_mergeGroups) group.clear();
  m_saMergeKeys.RemoveAll();
  m_saMergeReport.RemoveAll();
  m_saShortLines.RemoveAll();
}

// Held-back lines go out before the node list. Without merging the steps were already written
// directly and nothing is pending.
void COutputTakayaCA9::WriteSpecialSteps(COutputText& file, IFunctionModuleInfo*) {
  for (const PENDING_LINE& line : m_pendingLines) file.Line(line.Text());
  WriteNodeList(file, m_nodes);
  WriteReport();
}

void COutputTakayaCA9::WriteNodeList(COutputText& file, const NODE_TABLE& table) {
  file.Line("@N");
  for (const auto& [nNumber, sText] : table.texts) file.FormatLine("%d: %s", nNumber, sText.GetString());
  file.Line("@CE");
}

void COutputTakayaCA9::WriteReport() {
  if (m_pReportFile == nullptr) return;
  COutputText& report = *m_pReportFile;
  if (!m_saMergeKeys.IsEmpty()) {
    report.Line(kRule);
    report.Line("Merge Report:");
    report.Line("");
    // Keys and report lines are parallel arrays, so an index list is sorted instead of either
    // array. The order is by bytes, which puts "R10 R2" before "R2 R3"; equal keys stay in merge
    // order.
    std::vector<INT_PTR> order(static_cast<size_t>(m_saMergeKeys.GetSize()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](INT_PTR a, INT_PTR b) {
      return std::string(m_saMergeKeys[a].GetString()) < std::string(m_saMergeKeys[b].GetString());
    });
    for (INT_PTR i : order) report.Line(m_saMergeReport[i]);
    report.Line("");
  }
  if (!m_saShortLines.IsEmpty()) {
    report.Line(kRule);
    report.Line("Short Report:");
    report.Line("");
    for (INT_PTR i = 0; i < m_saShortLines.GetSize(); ++i) report.Line(m_saShortLines[i]);
    WriteNodeList(report, m_shortNodes);
    report.Line("");
  }
}
