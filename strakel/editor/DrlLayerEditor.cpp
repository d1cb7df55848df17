// The drill-layer editor.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "LayerEditing.h"

namespace {

// The highest number a drill layer's table stores.
constexpr int kMaxToolNumber = 10000;

DRL_TOOL ToolOfSize(long nSize) {
  DRL_TOOL tool;
  tool.nSize = static_cast<int>(nSize);
  return tool;
}

// The tool that stands in for a number the source layer does not define: 5 mil.
DRL_TOOL DefaultTool() {
  return ToolOfSize(500);
}

// Gives every feature (deleted ones included) whose tool moved its new number.
void RenumberFeatures(IDrlLayer* pLayer, const std::map<int, int>& moves) {
  if (moves.empty()) return;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr) continue;
    // Each feature is looked up once, by its old number, so a swap of 1 to 2 and 2 to 1 comes out
    // right. Applying the moves one after the other would merge the two tools.
    const auto it = moves.find(pFeature->GetTool());
    if (it != moves.end()) pFeature->SetTool(it->second);
  }
}

}  // namespace

CDrlLayerEditor::CDrlLayerEditor(IDrlLayer* pLayer) : m_pLayer(pLayer) {}

CDrlLayerEditor::~CDrlLayerEditor() = default;

// Reuses a tool whose size lies within kSizeTolerance, so the tool returned may differ slightly
// from nSize. Only numbers above 0 count as found.
int CDrlLayerEditor::AddToolBySize(long nSize) {
  const int nFound = m_pLayer->FindToolBySize(static_cast<int>(nSize), kSizeTolerance);
  if (nFound > 0) return nFound;
  return m_pLayer->AddTool(ToolOfSize(nSize));
}

IDrlHole* CDrlLayerEditor::AddDrlHole(POINT* pCenter, long nSize) {
  IDrlHole* pHole = m_pLayer->AddDrlHole();
  pHole->Set(*pCenter, AddToolBySize(nSize));
  return pHole;
}

IDrlSlot* CDrlLayerEditor::AddDrlSlot(POINT* pBegin, POINT* pEnd, long nSize) {
  IDrlSlot* pSlot = m_pLayer->AddDrlSlot();
  pSlot->Set(*pBegin, *pEnd, 1, AddToolBySize(nSize));
  return pSlot;
}

IDrlCircle* CDrlLayerEditor::AddDrlCircle(POINT* pCenter, long nDiameter, long nSize) {
  IDrlCircle* pCircle = m_pLayer->AddDrlCircle();
  // The diameter is halved in whole units, so 25 gives a radius of 12.
  pCircle->Set(*pCenter, static_cast<int>(nDiameter / 2), 1, AddToolBySize(nSize));
  return pCircle;
}

IDrlArc* CDrlLayerEditor::AddDrlArc(POINT* pCenter, long nRadius, float fStart, float fSweep, long nSize) {
  IDrlArc* pArc = m_pLayer->AddDrlArc();
  pArc->Set(*pCenter, static_cast<int>(nRadius), fStart, fSweep, AddToolBySize(nSize));
  return pArc;
}

void CDrlLayerEditor::AddRect(CRect& rect, long nSize) {
  POINT corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  // The modulo closes the outline: the fourth slot runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) AddDrlSlot(&corners[i], &corners[(i + 1) % 4], nSize);
}

// Looks up each tool of this layer by size in pOther and overwrites its record with the one found.
// The return value counts every tool without a match, while aMissing, which is not cleared first,
// lists a size only once: two unmatched tools of equal size return 2 but add one entry. With bMap
// set, the matched tools also take over pOther's numbers through SortTool.
int CDrlLayerEditor::CopyToolInfo(IDrlLayer* pOther, int bMap, CDWordArray& aMissing) {
  CDWordArray map;
  // Indexed by this layer's tool numbers. Slots without a match stay 0, which SortTool reads as no
  // move.
  map.SetSize(std::max(m_pLayer->GetToolCount(), 0));
  int nMissing = 0;
  for (int i = 1; i < m_pLayer->GetToolCount(); ++i) {
    DRL_TOOL tool;
    if (!m_pLayer->GetTool(i, &tool)) continue;
    const int j = pOther->FindToolBySize(tool.nSize, kSizeTolerance);
    DRL_TOOL other;
    if (j > 0 && pOther->GetTool(j, &other)) {
      m_pLayer->SetTool(i, other);
      if (bMap) map[i] = static_cast<DWORD>(j);
      continue;
    }
    ++nMissing;
    const bool bListed = std::any_of(aMissing.GetData(), aMissing.GetData() + aMissing.GetSize(), [&](DWORD n) {
      // The stored DWORD goes back to int to regain its sign, then to 64 bits so that the
      // subtraction cannot overflow.
      return std::abs(static_cast<long long>(static_cast<int>(n)) - tool.nSize) <= kSizeTolerance;
    });
    if (!bListed) aMissing.Add(static_cast<DWORD>(tool.nSize));
  }
  if (bMap) SortTool(map);
  return nMissing;
}

// Renumbers tools, with map holding the wanted number at the index of the old one. First it
// settles which tool gets which number, then it takes all affected records out of the table, and
// last it writes them back and renumbers the features. Entries that are out of range, equal to
// their index or set for an undefined tool are passed over.
void CDrlLayerEditor::SortTool(const CDWordArray& map) {
  // The tools that move, each with the target it asks for, in ascending old number.
  std::vector<std::pair<int, int>> requests;
  const int nLimit = std::min(static_cast<int>(map.GetSize()), m_pLayer->GetToolCount());
  for (int i = 1; i < nLimit; ++i) {
    const int nTarget = static_cast<int>(map[i]);
    if (nTarget < 1 || nTarget > kMaxToolNumber || nTarget == i || !m_pLayer->GetTool(i, nullptr)) continue;
    requests.emplace_back(i, nTarget);
  }
  if (requests.empty()) return;
  std::set<int> moving;
  for (const auto& request : requests) moving.insert(request.first);
  // The first tool asking for a number wins it, even over a tool that stays there; the others
  // and the displaced ones go to free numbers afterwards.
  std::map<int, int> winners;
  std::vector<int> homeless;
  std::set<int> claimed;
  for (const auto& [nOld, nTarget] : requests) {
    // With 1 to 3 and 2 to 3 requested, the insert succeeds for tool 1 and fails for tool 2, which
    // becomes homeless.
    if (claimed.insert(nTarget).second) {
      winners[nOld] = nTarget;
    } else {
      homeless.push_back(nOld);
    }
  }
  for (int nTarget : claimed) {
    // A tool that asked for no move but sits on a claimed number has to give way: if 1 goes to 3,
    // a resting tool 3 becomes homeless. Moving tools are left out here because they vacate their
    // numbers anyway.
    if (!moving.count(nTarget) && m_pLayer->GetTool(nTarget, nullptr)) homeless.push_back(nTarget);
  }
  std::sort(homeless.begin(), homeless.end());
  std::map<int, DRL_TOOL> records;
  // Every record is read before one is removed, and all are removed before one is written;
  // otherwise a swap of 1 and 2 would overwrite a record still needed.
  for (int nOld : moving) m_pLayer->GetTool(nOld, &records[nOld]);
  for (int nOld : homeless) m_pLayer->GetTool(nOld, &records[nOld]);
  for (const auto& [nOld, tool] : records) m_pLayer->RemoveTool(nOld);
  std::map<int, int> moves;
  for (const auto& [nOld, nTarget] : winners) {
    m_pLayer->SetTool(nTarget, records[nOld]);
    moves[nOld] = nTarget;
  }
  // The winners are already in place, so AddTool cannot hand out a number that one of them
  // claimed.
  for (int nOld : homeless) moves[nOld] = m_pLayer->AddTool(records[nOld]);
  RenumberFeatures(m_pLayer, moves);
}

void CDrlLayerEditor::SortToolBySize() {
  std::vector<std::pair<int, int>> sizes;
  for (int i = 1; i < m_pLayer->GetToolCount(); ++i) {
    DRL_TOOL tool;
    if (m_pLayer->GetTool(i, &tool)) sizes.emplace_back(tool.nSize, i);
  }
  if (sizes.size() < 2) return;
  // Equal sizes are ordered by their old number, so such tools keep their order among themselves.
  std::sort(sizes.begin(), sizes.end());
  CDWordArray map;
  map.SetSize(m_pLayer->GetToolCount());
  // Tools 1, 2 and 4 with sizes 800, 300 and 500 give 2 to 1, 4 to 2 and 1 to 3, which also closes
  // the gap in the numbering.
  for (size_t k = 0; k < sizes.size(); ++k) map[sizes[k].second] = static_cast<DWORD>(k + 1);
  SortTool(map);
}

void CDrlLayerEditor::CopyFeatureToDrlLayer(IDrlLayer* pSource, int bMatchTool) {
  CPtrArray aFeatures;
  for (int i = 0; i < pSource->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pSource->GetFeature(i);
    if (pFeature && !pFeature->IsDeleted()) aFeatures.Add(pFeature);
  }
  // The list is complete before the first copy is added, so the loop above cannot run into its own
  // copies even if pSource is this layer.
  CopyFeatureToDrlLayer(aFeatures, pSource, nullptr, bMatchTool);
}

void CDrlLayerEditor::CopyFeatureToDrlLayer(CPtrArray& aFeatures, IDrlLayer* pSource, CUndoAddOrDeleteFeature* pUndo,
                                            int bMatchTool) {
  std::vector<IDrlFeature*> copies;
  // Only the numbers in use are mapped, so a damaged job's huge numbers cost nothing.
  std::map<int, int> toolMap;
  for (INT_PTR i = 0; i < aFeatures.GetSize(); ++i) {
    auto* pFeature = static_cast<IDrlFeature*>(aFeatures[i]);
    auto* pCopy = static_cast<IDrlFeature*>(pFeature->Clone());
    if (pCopy == nullptr) continue;
    pCopy->SetSelected(FALSE);
    m_pLayer->AddFeature(pCopy);
    copies.push_back(pCopy);
    if (pUndo) pUndo->PushFeature(pCopy);
    const int nTool = pFeature->GetTool();
    // Features with number 0 or below get no entry and so keep their number.
    if (nTool > 0) toolMap[nTool] = nTool;
  }
  // Placed once for each number in use, however many features share it, so they all end up on the
  // same tool.
  for (auto& [nSource, nTarget] : toolMap) nTarget = PlaceTool(pSource, nSource, bMatchTool);
  for (IDrlFeature* pCopy : copies) {
    const auto it = toolMap.find(pCopy->GetTool());
    if (it != toolMap.end()) pCopy->SetTool(it->second);
  }
}

// The number under which this layer holds source tool nTool: an equal tool's (when matching),
// else nTool itself when free here (and within the table's range), else the first free one.
int CDrlLayerEditor::PlaceTool(IDrlLayer* pSource, int nTool, int bMatchTool) {
  DRL_TOOL tool;
  if (!pSource->GetTool(nTool, &tool)) tool = DefaultTool();
  if (bMatchTool) {
    const int nFound = m_pLayer->FindTool(tool);
    if (nFound > 0) return nFound;
  }
  // SetTool is reached only when the number is undefined here, so an existing tool is not
  // overwritten; if it refuses, AddTool chooses the number.
  if (!m_pLayer->GetTool(nTool, nullptr) && m_pLayer->SetTool(nTool, tool)) return nTool;
  return m_pLayer->AddTool(tool);
}

void CDrlLayerEditor::MoveLayer(ICreateGraphicObj* pFactory, POINT* pOffset) {
  MoveLayerBy(pFactory, m_pLayer, pOffset);
}
