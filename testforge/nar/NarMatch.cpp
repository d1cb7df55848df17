// Matching the NAR records to the job's nets: by node name and components, by pins, by the
// former nail; the checks of every net; the other boards' records; and the nail update.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <testforge/OutputNarMap.h>

#include <functional>

#include "nar/NarUndo.h"
#include "res/NarResource.h"
#include "res/TestforgeResource.h"

namespace {

// A component list as a hash key.
struct ListHash {
  // The order of the entries affects the hash, so equal sets meet only if both lists are sorted
  // alike. BuildNetComponents and SortComponents both deliver ascending lists.
  size_t operator()(const std::vector<int>& list) const {
    size_t h = list.size();
    for (int n : list) h = h * 1000003u ^ std::hash<int>()(n);
    return h;
  }
};

// The first net with each component list, and how many nets share it.
struct LIST_NETS {
  // The lowest net index with the list, since Match inserts the nets in ascending order.
  int nFirst;
  int nCount;
};

// One component index that differs between the record's list and the net's, or -1.
int DifferingComponent(const std::vector<int>& record, const std::vector<int>& net) {
  // Both lists must ascend without duplicates. At the first mismatch the smaller index cannot come
  // later in the other list, so that list lacks it: {2,5,9} against {2,7,9} gives 5. If one list
  // is the start of the other, the first surplus entry is returned: {2,5} against {2,5,8} gives 8.
  const size_t nCommon = std::min(record.size(), net.size());
  for (size_t i = 0; i < nCommon; ++i)
    if (record[i] != net[i]) return std::min(record[i], net[i]);
  if (record.size() > nCommon) return record[nCommon];
  if (net.size() > nCommon) return net[nCommon];
  return -1;
}

bool IsNumberedTestPoint(const CString& sName) {
  if (sName.GetLength() < 3 || sName.Left(2) != "TP") return false;
  for (int i = 2; i < sName.GetLength(); ++i)
    if (sName[i] < '0' || sName[i] > '9') return false;
  return true;
}

int NetOf(IFeature* pFeature) {
  // The cast gives null for a null feature as well as for one that is not graphic; both end as -1,
  // no net.
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pFeature);
  return pGraphic != nullptr ? pGraphic->GetNet() : -1;
}

CString PairKey(const CString& sNode, int nOldNail) {
  // Links a record to its counterparts on other boards: node "N1" with former nail 12 gives
  // "N1_12".
  CString sKey;
  sKey.Format("%s_%d", sNode.GetString(), nOldNail);
  return sKey;
}

}  // namespace

CString CFunction_OutputNarMap::OtherBoards(const NAR_RECORD& record) const {
  // Match fills this map before it writes its messages. Nails 101 and 205 on other boards give
  // "[101,205]", and no counterpart gives an empty text.
  const auto found = m_otherBoardNails.find(PairKey(record.sNode, record.nOldNail).str());
  if (found == m_otherBoardNails.end()) return "";
  CString sList;
  for (size_t i = 0; i < found->second.size(); ++i) sList.AppendFormat("%s%d", i == 0 ? "" : ",", found->second[i]);
  return "[" + sList + "]";
}

CString CFunction_OutputNarMap::Describe(const NAR_RECORD& record) const {
  CString sText;
  sText.Format("F%d%s %s F%d %s", record.nNail, OtherBoards(record).GetString(), record.sNode.GetString(),
               record.nOldNail, record.sConnection.GetString());
  return sText;
}

int CFunction_OutputNarMap::FindNetByName(const CString& sNode) const {
  // When both maps know the name, the lower net index wins, whichever map holds it; -1 means that
  // neither does.
  const auto exact = m_exactNames.find(sNode.str());
  const auto clean = m_cleanNames.find(sNode.str());
  int nNet = exact != m_exactNames.end() ? exact->second : -1;
  if (clean != m_cleanNames.end() && (nNet < 0 || clean->second < nNet)) nNet = clean->second;
  return nNet;
}

void CFunction_OutputNarMap::BuildNetComponents(std::vector<std::vector<int>>& lists) const {
  lists.assign(static_cast<size_t>(m_index.NetCount()), {});
  const int nParts = m_pParts != nullptr ? m_pParts->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->IsTestPointPart()) continue;
    CString sName;
    pPart->GetName(&sName);
    // ResolvePins drops the pins of parts named "TP" plus digits, so they must be absent here too.
    // Otherwise a net with such a part would not compare equal to its record.
    if (IsNumberedTestPoint(sName)) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      const int nNet = NetOf(pPart->GetPin(k, nullptr));
      // The pins of one part are visited in one run, so a look at the last entry keeps out
      // duplicates: part 4 with three pins on a net is entered once. The ascending part loop
      // leaves the list sorted.
      if (nNet >= 0 && nNet < m_index.NetCount() && (lists[nNet].empty() || lists[nNet].back() != i))
        lists[nNet].push_back(i);
    }
  }
}

int CFunction_OutputNarMap::NetByPins(const NAR_RECORD& record) const {
  // Pins that are unknown or have no net are passed over, and two that disagree end the search
  // with -1. m_pParts needs no test: without a part manager PartsByName is empty, so the record
  // has no components.
  int nFound = -1;
  for (size_t i = 0; i < record.components.size(); ++i) {
    IPart* pPart = m_pParts->GetPart(record.components[i]);
    const int nPin = pPart != nullptr ? pPart->FindPinByName(record.pins[i]) : -1;
    if (nPin < 0) continue;
    const int nNet = NetOf(pPart->GetPin(nPin, nullptr));
    if (nNet == -1) continue;
    if (nFound != -1 && nFound != nNet) return -1;
    nFound = nNet;
  }
  return nFound;
}

void CFunction_OutputNarMap::Match() {
  m_bChanged = FALSE;
  m_otherBoardNails.clear();
  for (NAR_RECORD& record : m_records) record.nNet = -1;
  std::vector<NAR_RECORD> others;
  if (!m_records.empty()) {
    const int nFirstBoard = m_records.front().nBoard;
    // The first record decides which board is matched against the nets, whatever its number. The
    // stable partition keeps the file order, and with it the order of groups and messages.
    const auto split = std::stable_partition(m_records.begin(), m_records.end(),
                                             [&](const NAR_RECORD& r) { return r.nBoard == nFirstBoard; });
    others.assign(std::make_move_iterator(split), std::make_move_iterator(m_records.end()));
    m_records.erase(split, m_records.end());
  }
  for (const NAR_RECORD& other : others)
    m_otherBoardNails[PairKey(other.sNode, other.nOldNail).str()].push_back(other.nNail);

  std::vector<std::vector<int>> netLists;
  BuildNetComponents(netLists);
  std::unordered_map<std::vector<int>, LIST_NETS, ListHash> netsByList;
  for (int n = 0; n < static_cast<int>(netLists.size()); ++n) {
    // The count starts at 0 because the next line counts the net itself. If nets 3 and 8 share a
    // list, the entry made for 3 stays, with nFirst 3 and nCount 2.
    auto inserted = netsByList.emplace(netLists[n], LIST_NETS{n, 0});
    ++inserted.first->second.nCount;
  }
  const size_t nNets = netLists.size();
  std::vector<std::vector<int>> groups(nNets);
  auto take = [&](size_t nRecord, int nNet) {
    // An unusable net leaves the record at -1 for a later pass. Records that are taken go to the
    // end of the group, so those of the first pass stay in front.
    if (nNet < 0 || static_cast<size_t>(nNet) >= nNets) return;
    m_records[nRecord].nNet = nNet;
    groups[nNet].push_back(static_cast<int>(nRecord));
  };

  // By node name (components compared), or else by an equal component list.
  for (size_t r = 0; r < m_records.size(); ++r) {
    const NAR_RECORD& record = m_records[r];
    const int nNameNet = FindNetByName(record.sNode);
    if (nNameNet >= 0) {
      // The name decides even when the components differ; the difference leads to a warning. It
      // shows the unresolved part's name if there is one, otherwise that of a differing component.
      if (!record.sUnresolved.IsEmpty() || record.components != netLists[nNameNet]) {
        CString sName = record.sUnresolved;
        const int nDiffer = DifferingComponent(record.components, netLists[nNameNet]);
        IPart* pPart = sName.IsEmpty() && nDiffer >= 0 ? m_pParts->GetPart(nDiffer) : nullptr;
        if (pPart != nullptr) pPart->GetName(&sName);
        CString sText;
        sText.Format("%s[%s]", record.sNode.GetString(), sName.GetString());
        Output(TestforgeString(IDS_NAR_WARNING) + ": " + TestforgeString(IDS_NAR_NET_SAME_PART_DIFFERENT) + ": " +
               sText);
      }
      take(r, nNameNet);
      continue;
    }
    const auto same = netsByList.find(record.components);
    if (same != netsByList.end() && same->second.nCount == 1) take(r, same->second.nFirst);
  }
  // Remembers how many records of each group came from names or component lists, because CheckNets
  // releases the later ones when a net has several.
  std::vector<int> firstPass(nNets);
  for (size_t n = 0; n < nNets; ++n) firstPass[n] = static_cast<int>(groups[n].size());

  // By the nets of the pins, all on one net.
  for (size_t r = 0; r < m_records.size(); ++r)
    if (m_records[r].nNet == -1) take(r, NetByPins(m_records[r]));

  // By the former nail number.
  for (size_t r = 0; m_bReferOldNail && r < m_records.size(); ++r) {
    if (m_records[r].nNet != -1) continue;
    const auto found = m_index.mainByNumber.find(m_records[r].nOldNail);
    IFeature* pOwner = found != m_index.mainByNumber.end() ? found->second->GetOwner() : nullptr;
    if (pOwner != nullptr) take(r, NetOf(pOwner));
  }

  BOOL bError = FALSE;
  BOOL bNetWithoutRecord = FALSE;
  // This must run before CheckNets, which sets surplus records back to -1 and reports them with
  // their net. Run afterwards, it would report them a second time.
  for (const NAR_RECORD& record : m_records) {
    if (record.nNet != -1) continue;
    Output(TestforgeString(IDS_NAR_ERROR) + ": " + TestforgeString(IDS_NAR_RECORD_CANNOT_MAP) + ": " +
           Describe(record));
    bError = TRUE;
  }
  CheckNets(groups, firstPass, bError, bNetWithoutRecord);
  m_bChanged = m_bUpdateNails && !bError && !bNetWithoutRecord;
  // The other boards come last, so that a record released by CheckNets does not pass its net on to
  // them.
  if (!others.empty()) MatchOtherBoards(others);
}

void CFunction_OutputNarMap::CheckNets(const std::vector<std::vector<int>>& groups, const std::vector<int>& firstPass,
                                       BOOL& bError, BOOL& bNetWithoutRecord) {
  const CString sError = TestforgeString(IDS_NAR_ERROR) + ": ";
  for (int n = 0; n < static_cast<int>(groups.size()); ++n) {
    const std::vector<int>& group = groups[n];
    IMapPt* pMain = m_index.MainNail(n);
    CString sLine;
    if (group.empty() && pMain != nullptr) {
      sLine.Format("%s[Nail%d]", m_index.NetLabel(n, "#%d").GetString(), pMain->GetNumber());
      if (m_pOutput != nullptr)
        m_pOutput->OutputNet(sError + TestforgeString(IDS_NAR_NET_NOT_MAPPED) + ": " + sLine, n);
      bNetWithoutRecord = TRUE;
    } else if (group.size() == 1 && pMain == nullptr) {
      sLine.Format("%s[%s]", m_index.NetLabel(n, "#%d").GetString(), Describe(m_records[group[0]]).GetString());
      if (m_pOutput != nullptr) m_pOutput->OutputNet(sError + TestforgeString(IDS_NAR_NO_NAIL_NET) + ": " + sLine, n);
      bError = TRUE;
    } else if (group.size() > 1) {
      // With a firstPass of 1 and three records, entries 1 and 2 lose the net and set the error.
      // If the whole group came from the first pass, nothing is released and bError stays as it
      // was.
      for (size_t k = static_cast<size_t>(firstPass[n]); k < group.size(); ++k) {
        m_records[group[k]].nNet = -1;
        bError = TRUE;
      }
      const int nNails = pMain == nullptr ? 0 : 1 + static_cast<int>(m_index.extrasByNet[n].size());
      sLine.Format("%s[%d]: %s", TestforgeString(IDS_NAR_MULTI_RECORD).GetString(), nNails,
                   m_index.NetLabel(n, "#%d").GetString());
      for (int nRecord : group)
        sLine.AppendFormat(",F%d%s", m_records[nRecord].nNail, OtherBoards(m_records[nRecord]).GetString());
      if (m_pOutput != nullptr) m_pOutput->OutputNet(sError + sLine, n);
    }
  }
}

void CFunction_OutputNarMap::MatchOtherBoards(std::vector<NAR_RECORD>& others) {
  std::unordered_map<std::string, int> netByPair;
  for (const NAR_RECORD& record : m_records)
    if (record.nNet != -1) netByPair[PairKey(record.sNode, record.nOldNail).str()] = record.nNet;
  for (NAR_RECORD& other : others) {
    const auto found = netByPair.find(PairKey(other.sNode, other.nOldNail).str());
    other.nNet = found != netByPair.end() ? found->second : -1;
  }
  // Records from several boards leave the flag off, whatever Match decided just before.
  m_bChanged = FALSE;
  m_records.insert(m_records.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
}

void CFunction_OutputNarMap::UpdateNails() {
  Output(TestforgeString(IDS_NAR_UPDATE_NAIL));
  CQvRef<CUndoNarNails> undo(new CUndoNarNails(TestforgeString(IDS_NAR_UPDATE_NAIL)));
  for (const NAR_RECORD& record : m_records) {
    IMapPt* pMain = m_index.MainNail(record.nNet);
    if (pMain == nullptr) continue;
    undo->SetNumber(pMain, record.nNail);
    // Extra nails take the same number as the main nail. The pad test below affects the message
    // alone, since the number has been set by then.
    for (IMapPt* pExtra : m_index.extrasByNet[record.nNet]) {
      undo->SetNumber(pExtra, record.nNail);
      auto* pPad = dynamic_cast<IPad*>(pExtra->GetOwner());
      if (pPad == nullptr || pPad->GetExtInt() != 2 || m_pOutput == nullptr) continue;
      CString sText;
      sText.Format(TestforgeString(IDS_NAR_SECONDARY_REPLACED), m_index.NetLabel(record.nNet, "NET%d").GetString(),
                   record.nNail);
      POINT pt = {0, 0};
      pExtra->GetPosition(&pt);
      m_pOutput->OutputPos(sText, nullptr, &pt);
    }
  }
  IUndoWnd* pUndoWnd = m_pRunInfo != nullptr ? m_pRunInfo->GetUndoWnd() : nullptr;
  if (!undo->IsEmpty() && pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
}
