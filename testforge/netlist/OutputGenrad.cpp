// The GenRad circuit file: the run, the header, the names of parts (shortened within the limit
// by the grid cell) and nets (an over-long one named after a part pin on it), the node texts by
// net name or nail number, the supply lines and the adaptor section that gives every node its F
// number. The part records are in GenradRecords.cpp, the Kelvin test in GenradKelvin.cpp.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/NetListWriters.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_set>

#include "basic/NetPadGroups.h"
#include "netlist/NetListText.h"

namespace {

// Added to a position in m_aNoNailNets, so the first net without a nail gets 10000.
constexpr int kNoNailBase = 10000;
// Lies above every result of NetPartPriority, so the first part pin found on a net replaces it.
constexpr int kNoPartPriority = 7;

// A lower result is preferred when a net is named after one of its parts. Class 0 comes first and
// unlisted classes come last with 6.
int NetPartPriority(int nClass) {
  switch (nClass) {
    case 0: return 0;
    case 17: return 1;
    case 2: return 2;
    case 1:
    case 7: return 3;
    case 3:
    case 4:
    case 22:
    case 23:
    case 24: return 4;
    case 5:
    case 6:
    case 25:
    case 26:
    case 27: return 5;
    default: return 6;
  }
}

}  // namespace

// The two N options are switched off here unless nail numbers are in use, so later code can test
// them without looking at the node form. The header's time is read through m_clock, which starts
// as LocalNow.
COutputGenrad::COutputGenrad(const GenradWriterArgs& args)
    : COutputIctNetList(FALSE),
      m_nOutputGenradUse(args.nOutputGenradUse),
      m_bGenradSignInaccessNet(args.bGenradSignInaccessNet),
      m_sGenrad_VBE(args.sVBE),
      m_sGenrad_DCR(args.sDCR),
      m_bGenrad_OutputInaccessNet(args.bGenrad_OutputInaccessNet),
      m_dwGenradDesItems(args.dwGenradDesItems),
      m_nNetNameLengthMax(args.nNetNameLengthMax),
      m_nPartNameLengthMax(args.nPartNameLengthMax),
      m_bGenradAddN(args.nOutputGenradUse == 1 ? args.bGenradAddN : FALSE),
      m_bGenradAddNP(args.nOutputGenradUse == 1 ? args.bGenradAddNP : FALSE),
      m_pBasicOptions(args.pBasicOptions),
      m_bOutputKv(args.bOutputKv),
      m_fKVRes1(args.fKVRes1),
      m_fKVRes2(args.fKVRes2),
      m_nKvFStart(args.nKvFStart),
      m_sAppPath(ICorekit::GetAppPath()),
      m_clock(netlist::LocalNow) {
  m_sExtension = ".ckt";
}

COutputGenrad::~COutputGenrad() = default;

// Writes the circuit file, the part-name map and, depending on the options, the Kelvin nails and
// the net-name map. Part names are made before net names because FormatName puts a part name into
// an over-long net name.
BOOL COutputGenrad::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  // The numbers of nets without a nail and the net-to-part index belong to one run; kept from an
  // earlier one they would point to other nets and parts.
  m_aNoNailNets.RemoveAll();
  m_noNailIndex.clear();
  m_bNetPartsIndexed = false;
  MakePartNames();
  if (m_nOutputGenradUse == 0) {
    BuildNetNames();
    netlist::PlainNetNames(*this);
  }
  COutputText file;
  CString sHead;
  sHead.Format("/*Vexa-ict v3.0*/\n/*%s\\%s.ckt*/\n/*%s*/\n", netlist::OneLine(m_sAppPath).GetString(),
               netlist::BoardTitle(pInfo).GetString(), netlist::TimeText(m_clock()).GetString());
  file.TextLines(sHead);

  CByteArray accessible;
  // If this is skipped, the flags stay empty. That is harmless in WriteAdaptor, because the
  // remaining option setting is the one that writes inaccessible nets like the others.
  if (m_bGenradSignInaccessNet || !m_bGenrad_OutputInaccessNet || m_bOutputKv) {
    MarkAccessibleNets(SideLayer(0), accessible);
    MarkAccessibleNets(SideLayer(1), accessible);
  }
  WriteCircuit(file, accessible);
  WriteValues(file);
  // When no net information can be created, WriteAdaptor gets null and writes its heading without
  // entries.
  const CQvRef<IIctNetInfo> netInfo(CreateIIctNetInfo());
  if (netInfo) netInfo->Create(dynamic_cast<IIctGraphicData*>(m_pGraphicData), pInfo->GetCreateGraphicObj(), 0, 1, 0);
  WriteAdaptor(file, netInfo.Get(), accessible);
  COutputText kelvinNails;
  if (m_bOutputKv) kelvinNails = WriteKelvin(file, accessible);

  // A failed save does not stop the following ones; the result is FALSE if at least one of them
  // failed.
  BOOL bDone = netlist::SaveNamed(*this, MainFileName(pInfo), file);
  if (m_bOutputKv && !netlist::SaveNamed(*this, "Kelvin_nails.asc", kelvinNails)) bDone = FALSE;
  if (m_nOutputGenradUse == 0 && !netlist::SaveNetNameMap(*this)) bDone = FALSE;
  if (!netlist::SaveNamed(*this, "PartName_Map.txt", PartNameMap())) bDone = FALSE;
  return bDone;
}

void COutputGenrad::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctNetList::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  // The unit "o" is dropped, so a value of 100 in that unit carries no unit text.
  if (sUnit == "o") sUnit.Empty();
}

// Works in two passes. Names within the limit are taken over and reserved first, so a shortened
// name can't collide with one that appears later in the list. The second pass shortens the others
// to their first characters plus the grid cell of the part's centre. m_asPartNames stays parallel
// to m_aParts.
void COutputGenrad::MakePartNames() {
  const INT_PTR nParts = m_aParts.GetSize();
  m_asPartNames.RemoveAll();
  m_asPartNames.SetSize(nParts);
  std::unordered_set<std::string> used;
  bool bShorten = false;
  for (INT_PTR i = 0; i < nParts; ++i) {
    const CString sName = netlist::PartName(m_aParts[i]);
    // The slot stays empty, which is how the second pass recognises a part that still needs a
    // name.
    if (sName.GetLength() > m_nPartNameLengthMax) {
      bShorten = true;
      continue;
    }
    m_asPartNames[i] = sName;
    used.insert(sName.GetString());
  }
  if (!bShorten) return;
  for (INT_PTR i = 0; i < nParts; ++i) {
    if (!m_asPartNames[i].IsEmpty()) continue;
    IPart* pPart = m_aParts[i];
    const CString sName = netlist::PartName(pPart);
    POINT centre{0, 0};
    pPart->GetCenter(&centre);
    CString sGrid;
    GetGridLocation(sGrid, pPart->IsOnLayer(m_pTopLayer), &centre);
    // Starts two characters below the limit to leave room for the cell, then shortens until the
    // name is free. With a limit of 8 and cell "B3", "CONNECTOR1" is tried as "CONNECB3", then as
    // "CONNEB3".
    for (int k = m_nPartNameLengthMax - 2; k >= 1 && m_asPartNames[i].IsEmpty(); --k) {
      const CString sCandidate = sName.Left(k) + sGrid;
      if (used.count(sCandidate.GetString()) == 0) m_asPartNames[i] = sCandidate;
    }
    // Reached when each candidate was taken, or with a limit below 3, where the loop never starts.
    // The user is told and the part keeps its long name.
    if (m_asPartNames[i].IsEmpty()) {
      AfxMessageBox("Part name legnth err: " + sName, MB_OK);
      m_asPartNames[i] = sName;
    }
    // Reserved at once, so the next long name in the same cell has to differ.
    used.insert(m_asPartNames[i].GetString());
  }
}

BOOL COutputGenrad::IsPartNameUsed(const CString& sName) const {
  for (INT_PTR i = 0; i < m_asPartNames.GetSize(); ++i)
    if (m_asPartNames[i] == sName) return TRUE;
  return FALSE;
}

// Lists only the parts whose written name differs from the board's name.
COutputText COutputGenrad::PartNameMap() const {
  COutputText file;
  file.Line("Part name:");
  file.Line("");
  for (INT_PTR i = 0; i < m_aParts.GetSize() && i < m_asPartNames.GetSize(); ++i) {
    CString sName;
    m_aParts[i]->GetName(&sName);
    if (sName != m_asPartNames[i])
      file.FormatLine("%-14s -> %s", netlist::OneLine(sName).GetString(), m_asPartNames[i].GetString());
  }
  return file;
}

// Returns the number of changes, so 0 means the name was kept. After the base class's own changes,
// "VCC-3V3" becomes "VCCn3V3", which keeps its length. A name over the limit is replaced: with pin
// 14 of U7 on the net it becomes "U7_14", and without a part pin net 25 becomes "NOPART_NET25".
int COutputGenrad::FormatName(CString& sName, int nNet) {
  int nChanged = COutputIctNetList::FormatName(sName, nNet);
  nChanged += sName.Replace('+', 'p');
  nChanged += sName.Replace('-', 'n');
  if (sName.GetLength() <= m_nNetNameLengthMax) return nChanged;
  int nIndex = -1;
  int nPin = 0;
  if (FindNetPart(nNet, &nIndex, &nPin) != nullptr)
    sName.Format("%s_%d", m_asPartNames[nIndex].GetString(), nPin);
  else
    sName.Format("NOPART_NET%d", nNet);
  return nChanged + 1;
}

// Goes over the pins of the parts once and keeps the best pin per net, so that naming many nets
// does not search the parts each time. It needs the names from MakePartNames: the loop ends with
// that array and would find nothing before it is filled.
void COutputGenrad::IndexNetParts() {
  m_bNetPartsIndexed = true;
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  m_netParts.assign(static_cast<size_t>(nNets > 0 ? nNets : 0), NET_PART{kNoPartPriority, -1, 0});
  for (INT_PTR i = 0; i < m_aParts.GetSize() && i < m_asPartNames.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    const int nPriority = NetPartPriority(pPart->GetPartClass());
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      int nPin = 0;
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, &nPin));
      const int nNet = pPin == nullptr ? -1 : pPin->GetNet();
      // Leaves out pins that are missing or have no net, and net numbers outside the table.
      if (nNet < 0 || nNet >= nNets) continue;
      NET_PART& best = m_netParts[static_cast<size_t>(nNet)];
      // The first pin of the lowest priority met wins.
      if (nPriority < best.nPriority) best = NET_PART{nPriority, static_cast<int>(i), nPin};
    }
  }
}

// Builds the index on first use. The outputs are set only when a part is returned, and pIndex is
// the position in both m_aParts and m_asPartNames.
IPart* COutputGenrad::FindNetPart(int nNet, int* pIndex, int* pPin) {
  if (!m_bNetPartsIndexed) IndexNetParts();
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_netParts.size()) return nullptr;
  const NET_PART& best = m_netParts[static_cast<size_t>(nNet)];
  if (best.nIndex < 0) return nullptr;
  if (pIndex != nullptr) *pIndex = best.nIndex;
  if (pPin != nullptr) *pPin = best.nPin;
  return m_aParts[best.nIndex];
}

// With net names the result is TRUE whatever the net; with nail numbers it is FALSE for a net
// without one, and callers skip that net. Number 12 is written "12", or "N12" with the N option.
BOOL COutputGenrad::GetGenradNode(int nNet, CString& sNode) {
  if (m_nOutputGenradUse == 0) {
    GetOutNetName(sNode, nNet);
    return TRUE;
  }
  const int nNumber = GetNetNumber(nNet);
  if (nNumber == -1) return FALSE;
  sNode.Format("%s%d", m_bGenradAddN ? "N" : "", nNumber);
  return TRUE;
}

// A net keeps the number from its first request: emplace adds it only if it is new. The third
// different net gets 10002, and its place in m_aNoNailNets is 2.
int COutputGenrad::GetNoNailNumber(int nNet) {
  const auto [it, bAdded] = m_noNailIndex.emplace(nNet, static_cast<int>(m_aNoNailNets.GetSize()));
  if (bAdded) m_aNoNailNets.Add(nNet);
  return it->second + kNoNailBase;
}

void COutputGenrad::WriteSupplyNets(COutputText& file) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  CIntArray grounds, supplies;
  pBoard->GetSideArray(FALSE, &grounds);
  pBoard->GetSideArray(TRUE, &supplies);
  auto writeList = [&](const CIntArray& nets, vx::FormatString<int, const char*> format) {
    // Counts only the lines written. If the second of three ground nets has no node text, the
    // other two are still GND1 and GND2.
    int nCounter = 1;
    for (INT_PTR i = 0; i < nets.GetSize(); ++i) {
      CString sNode;
      if (!GetGenradNode(nets[i], sNode)) continue;
      CString sLine;
      sLine.Format(format, nCounter++, sNode.GetString());
      file.Line(sLine);
    }
  };
  writeList(grounds, "GND%d         EXT,      %s");
  writeList(supplies, "VCC%d         EXT,      %s");
  // The closing empty line depends on the lists and not on the lines, so it also appears when each
  // net was skipped.
  if (!grounds.IsEmpty() || !supplies.IsEmpty()) file.EndLine();
}

// Puts the supply lines ahead of the base class's map.
void COutputGenrad::WriteNetNameMap(COutputText& file) {
  WriteSupplyNets(file);
  COutputIctNetList::WriteNetNameMap(file);
}

// Only adds flags, so one call per side collects both. A net counts once a pad on it has a test
// point and an external value of 0.
void COutputGenrad::MarkAccessibleNets(IPhysicLayer* pLayer, CByteArray& flags) {
  ForEachPositivePad(pLayer, [&](IPad* pPad) {
    POINT pt;
    const int nNet = pPad->GetNet();
    if (!pPad->GetTestPoint(&pt) || pPad->GetExtInt() != 0 || nNet < 0) return;
    // The array grows only as far as the highest net marked, so readers have to treat an index
    // past its end as not accessible.
    if (nNet >= flags.GetSize()) flags.SetSize(nNet + 1);
    flags[nNet] = 1;
  });
}

// Gives each net an F number: its own net number, or the lowest free one if it has none. Numbers
// 5, -1, 1, -1 become 5, 2, 1, 3, and the order of the nets is then 2, 1, 3, 0.
void COutputGenrad::BuildNodeOrder(int nNets, CIntArray& fNumbers, CIntArray& order) {
  fNumbers.SetSize(nNets);
  // Collected for all nets before a free number is given out; otherwise a net further down the
  // list could already own that number.
  std::unordered_set<int> nodes;
  for (int i = 0; i < nNets; ++i) {
    fNumbers[i] = GetNetNumber(i);
    if (fNumbers[i] != -1) nodes.insert(fNumbers[i]);
  }
  // Numbers handed out only grow, so the search for the next free one goes on where it stopped.
  long long nFree = 1;
  for (int i = 0; i < nNets; ++i) {
    if (fNumbers[i] != -1) continue;
    while (nodes.count(static_cast<int>(nFree)) != 0) ++nFree;
    fNumbers[i] = static_cast<int>(std::min<long long>(nFree++, INT_MAX));
  }
  std::vector<int> sorted(static_cast<size_t>(nNets));
  std::iota(sorted.begin(), sorted.end(), 0);
  // Nets that share a number keep their index order, so the file comes out the same on each run.
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return fNumbers[a] < fNumbers[b]; });
  order.SetSize(nNets);
  for (int i = 0; i < nNets; ++i) order[i] = sorted[static_cast<size_t>(i)];
}

void COutputGenrad::WriteAdaptor(COutputText& file, IIctNetInfo* pNetInfo, const CByteArray& accessible) {
  file.TextLines("\n%ADAPTOR: ;\n\n");
  CByteArray partNets;
  MarkPartNets(partNets, m_aParts);
  CByteArray* pPadNets = nullptr;
  if (pNetInfo != nullptr) pNetInfo->GetPadNetCount(&pPadNets);
  const int nNets = pPadNets == nullptr ? 0 : static_cast<int>(pPadNets->GetSize());
  CIntArray fNumbers, order;
  BuildNodeOrder(nNets, fNumbers, order);
  // Inaccessible nets are written as they are, marked or left out.
  const bool bPlainInaccessible = m_bGenrad_OutputInaccessNet && !m_bGenradSignInaccessNet;
  netlist::CPairedEntries entries(file);
  for (int k = 0; k < nNets; ++k) {
    const int nNet = order[k];
    CString sNode;
    // Skips a net without pads, without a pin of a listed part, or without a node text.
    if ((*pPadNets)[nNet] == 0 || nNet >= partNets.GetSize() || partNets[nNet] == 0 || !GetGenradNode(nNet, sNode))
      continue;
    CString sEntry;
    sEntry.Format("F%-8d= %s;", fNumbers[nNet], sNode.GetString());
    const bool bAccessible = nNet < accessible.GetSize() && accessible[nNet] != 0;
    // With plain output the accessibility is ignored. Otherwise an inaccessible net is dropped if
    // such nets are not wanted, or kept inside comment marks if they are to be marked.
    if (!bPlainInaccessible && !bAccessible) {
      if (!m_bGenrad_OutputInaccessNet) continue;
      sEntry = "/*" + sEntry + "*/";
    }
    entries.Add(sEntry);
  }
  entries.End();
}
