// The testability report ("Status.asc"): net counts, surface-mount test pads, the nets that miss
// nails with where they could still be probed and why they were not, and the single-pin nets
// left without a nail.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <corekit/ISort.h>
#include <testforge/OutputBasicAsc.h>

#include <vector>

#include "basic/FootSigns.h"
#include "basic/NetPadGroups.h"
#include "common/TestPointKinds.h"

namespace {

// Builds the testability report in memory and saves it in one go. The main section joins two sets
// of nets, those the net info calls inaccessible and those with fewer test points than the rules
// ask for, in one flag array. The pads of both sides are then grouped per net, thinned, and used
// to print where each net could be probed and why its pads were rejected. Foot signs link a pad to
// its part and pin; a pad without one is reported as a via. They must be marked before the pads
// are collected.
constexpr int kInchDecimals = 3;
constexpr int kLabelsPerLine = 10;

// The short names of the untestable reasons; a candidate reason is one a nail could overcome.
struct REJECT_REASON {
  const char* pszName;
  bool bCandidate;
};
// Indexed by the reason code. The rows with an empty name are the reasons that no nail could
// overcome.
constexpr REJECT_REASON kReasons[] = {
    {"OK", true}, {"", false}, {"MASK", true},     {"NAIL_ACCESS", true}, {"PROBE_UNDEF", true},
    {"", false},  {"", false}, {"NAIL_MIN", true}, {"NAIL_ACCESS", true},
};

int ReasonOf(IPad* pPad) {
  // Only the low byte is the reason: 0x0107 gives 7, "NAIL_MIN". The mask also keeps the value
  // from being negative, so it can serve as a table index.
  return pPad->GetUntestReason(nullptr) & 0xFF;
}

// A code past the table, 9 or higher, counts as a candidate, though GetRejectReasonName has no
// text for it.
bool IsCandidateReason(int nReason) {
  return nReason >= static_cast<int>(std::size(kReasons)) || kReasons[nReason].bCandidate;
}

const char* GetRejectReasonName(int nReason) {
  return nReason < static_cast<int>(std::size(kReasons)) ? kReasons[nReason].pszName : "";
}

bool HasHole(IPad* pPad) {
  return pPad->GetHole(nullptr, nullptr, nullptr) != FALSE;
}

void DropDrilledPads(CPadList& pads) {
  // Runs backwards because RemoveAt shifts the later entries down; a forward walk would skip the
  // one after each removal. The pads themselves are untouched.
  for (INT_PTR i = pads.GetSize() - 1; i >= 0; --i) {
    if (HasHole(pads[i])) pads.RemoveAt(i);
  }
}

// Test points per net on the layer's positive logic layers, backup test points left out.
void CountLayerTestPoints(IPhysicLayer* pLayer, std::vector<int>& counts) {
  ForEachPositivePad(pLayer, [&counts](IPad* pPad) {
    // Backup test points do not count towards the number of nails a net must have.
    if (!pPad->GetTestPoint(nullptr) || pPad->GetExtInt() == kBackupRole) return;
    const int nNet = pPad->GetNet();
    if (nNet >= 0 && nNet < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(nNet)];
  });
}

// Null covers both a net past the end of the groups and an empty slot. nNet must not be negative.
CPadList* GroupOf(CNetPadGroups& groups, int nNet) {
  return nNet < groups.GetSize() ? groups[nNet] : nullptr;
}

bool HasPads(const CPadList* pPads) {
  return pPads != nullptr && pPads->GetSize() > 0;
}

}  // namespace

// What the report reads of the board while it writes the missing-nails section.
struct COutputBasicAsc::MISSING_NAILS {
  CFootSigns signs;
  // The lists in top and bottom are owned by the groups and have to be freed with
  // DeleteAllObjects.
  CNetPadGroups top;
  CNetPadGroups bottom;
  // Flags per net, first copied from the net info and then extended with the under-nailed nets.
  CByteArray missing;
  /// Per net: the nails a requirement asks for and the nails found; 0 and 0 for none.
  CArray<int, int> required;
  CArray<int, int> found;
};

BOOL COutputBasicAsc::WriteTestabilityReport(const CString& sPath, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo) {
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  COutputText text;
  text.FormatLine("TESTABILITY REPORT    %s  Vexa-ICT,", (pWnd == nullptr ? CString() : pWnd->GetTitle()).GetString());
  CByteArray flags;
  // With the option to ignore "NC_" nets set, those are already taken off this total.
  const int nTotal = LivePadNetCount(pNetInfo, &flags);
  text.EndLine();
  text.FormatLine("Total nets : %d", nTotal);
  CByteArray tested;
  CByteArray* pNets = nullptr;
  const int nTested = pNetInfo == nullptr ? 0 : pNetInfo->GetTestedNets(&pNets);
  // Copied so that WriteUnusedPins still has these flags after the other queries made to the net
  // info in between.
  if (pNets != nullptr) tested.Copy(*pNets);
  text.FormatLine("Testable nets %d", nTested);
  text.EndLine();
  text.FormatLine("Test pad int smt %d", CountSmdTestPads(m_pTopLayer) + CountSmdTestPads(m_pBottomLayer));
  WriteMissingNails(text, pInfo, pNetInfo);
  text.Line("NAILS MISSING on Unused Pins:");
  text.Line("-----------------------------");
  text.EndLine();
  WriteUnusedPins(text, pNetInfo, tested);
  return Save(sPath, text);
}

// Goes through the parts and not the layer's pads, so a test pad that belongs to no listed part is
// not counted. Deleted parts and test-point parts are skipped, and so are pins with a hole.
int COutputBasicAsc::CountSmdTestPads(ILayer* pLayer) const {
  if (pLayer == nullptr) return 0;
  int nCount = 0;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (pPart->IsDeleted() || !pPart->IsOnLayer(pLayer) || pPart->GetPartClass() == PART_CLASS_TEST_POINT) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      if (pPad != nullptr && pPad->GetTestPoint(nullptr) && !HasHole(pPad)) ++nCount;
    }
  }
  return nCount;
}

void COutputBasicAsc::WriteMissingNails(COutputText& text, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  ICreateGraphicObj* pFactory = pInfo == nullptr ? nullptr : pInfo->GetCreateGraphicObj();
  CQvRef<ISelectTestPtRules> rules(pFactory == nullptr ? nullptr : pFactory->CreateRecordList());
  // Rules the board cannot fill are dropped, so the code below treats them like absent ones: the
  // net info gets 0 as its pin value and no net counts as under-nailed.
  if (rules && (pBoard == nullptr || !pBoard->GetTestPtRules(rules.Get()))) rules.Reset();
  MISSING_NAILS state;
  CByteArray* pNets = nullptr;
  const int nInaccessible = pNetInfo == nullptr ? 0 : pNetInfo->GetInccessNets(&pNets, rules ? rules->m_nNcPin : 0);
  if (pNets != nullptr) state.missing.Copy(*pNets);
  // Must follow the copy above, which would otherwise overwrite the flags set in here.
  const int nUnderNailed = FindUnderNailedNets(rules.Get(), state);
  text.EndLine();
  text.FormatLine("NAILS MISSING on %d Nets:", nInaccessible + nUnderNailed);
  text.Line("-------------------------");
  text.EndLine();
  // Returns before any pad list is allocated, so there is nothing to free on this path.
  if (nInaccessible + nUnderNailed == 0 || pBoard == nullptr) return;

  IIctSetting* pSetting = pBoard->GetIctSetting();
  state.signs.Mark(pBoard, pFactory, 3, pSetting != nullptr && pSetting->GetTPviaBothSide());
  const int nNetCount = pBoard->GetNetCount();
  CollectNetPads(SideLayer(0), state.top, pBoard->GetPartManager(), state.signs, nNetCount);
  CollectNetPads(SideLayer(1), state.bottom, pBoard->GetPartManager(), state.signs, nNetCount);
  // Each side is thinned by itself, so a top and a bottom pad at the same place both stay.
  RemoveSamePlacePads(state.top, state.signs);
  RemoveSamePlacePads(state.bottom, state.signs);
  for (INT_PTR i = 0; i < state.missing.GetSize(); ++i) {
    const CStringArray* pLabels = pNetInfo->GetNetFootNames(static_cast<int>(i));
    if (state.missing[i] != 0 && pLabels != nullptr && pLabels->GetSize() > 0)
      WriteMissingNet(text, static_cast<int>(i), *pLabels, state);
  }
  // Frees the lists made by CollectNetPads; the board's pads stay.
  DeleteAllObjects(state.top);
  DeleteAllObjects(state.bottom);
}

// Flags nets that have some test points but too few. With 3 required, a net with 2 is flagged and
// recorded as 3 and 2; a net with 3 has enough, and one with 0 is passed over, leaving it to the
// inaccessible nets.
int COutputBasicAsc::FindUnderNailedNets(ISelectTestPtRules* pRules, MISSING_NAILS& state) const {
  if (pRules == nullptr || pRules->m_aNetTPCounts.GetSize() == 0 || m_pGraphicData == nullptr) return 0;
  const int nNetCount = std::max(m_pGraphicData->GetNetCount(), 0);
  std::vector<int> counts(static_cast<size_t>(nNetCount), 0);
  CountLayerTestPoints(SideLayer(0), counts);
  CountLayerTestPoints(SideLayer(1), counts);
  int nFound = 0;
  for (INT_PTR i = 0; i < pRules->m_aNetTPCounts.GetSize(); ++i) {
    const NET_TP_COUNT& need = pRules->m_aNetTPCounts[i];
    if (need.nNet < 0 || need.nNet >= nNetCount) continue;
    const int nHave = counts[static_cast<size_t>(need.nNet)];
    if (nHave < 1 || nHave >= need.nCount) continue;
    if (need.nNet >= state.missing.GetSize()) state.missing.SetSize(need.nNet + 1);
    state.missing[need.nNet] = 1;
    // Both arrays grow together, so WriteMissingNet can check the size of required alone before it
    // reads either.
    if (need.nNet >= state.required.GetSize()) {
      state.required.SetSize(need.nNet + 1);
      state.found.SetSize(need.nNet + 1);
    }
    state.required[need.nNet] = need.nCount;
    state.found[need.nNet] = nHave;
    ++nFound;
  }
  return nFound;
}

void COutputBasicAsc::WriteMissingNet(COutputText& text, int nNet, const CStringArray& labels, MISSING_NAILS& state) {
  CString sLine;
  sLine.Format("#%d   \"%s\"", nNet + 1, GetNetLabel(nNet).GetString());
  const int nIndent = sLine.GetLength();
  for (INT_PTR j = 0; j < labels.GetSize(); ++j) {
    // Starts a new line after every tenth label, indented to the width of the net heading: 23
    // labels give lines of 10, 10 and 3. The j != 0 test keeps the first line from being broken
    // before its first label.
    if (j != 0 && j % kLabelsPerLine == 0) {
      text.Line(sLine);
      sLine = CString(' ', nIndent);
    }
    sLine += " Pin:" + labels[j];
  }
  text.Line(sLine);

  CString sError;
  // A requirement is recorded just for under-nailed nets; any other net here has no nail and gets
  // the general text.
  if (nNet < state.required.GetSize() && state.required[nNet] != 0)
    sError.Format("     ERROR, not enough nails found, %d nails required, %d nails found", state.required[nNet],
                  state.found[nNet]);
  else
    sError = "     ERROR, no nails found, 1 nail required";

  CPadList* pTop = GroupOf(state.top, nNet);
  CPadList* pBottom = GroupOf(state.bottom, nNet);
  CPadList probes, virtuals;
  // With a bottom layer present, drilled pads are reported from the bottom group alone, so a hole
  // is not listed for both sides. The pads leave the group itself, so the priorities below do not
  // see them either.
  if (pTop != nullptr && m_pBottomLayer != nullptr) DropDrilledPads(*pTop);
  if (HasPads(pTop)) SplitRejectedPads(*pTop, state.signs, probes, virtuals);
  // The top pads go in first, and their number marks the border between the sides. With 2 from the
  // top and 3 from the bottom, indexes 0 and 1 print as top and 2 to 4 as bottom.
  const INT_PTR nTopProbes = probes.GetSize();
  const INT_PTR nTopVirtuals = virtuals.GetSize();
  if (HasPads(pBottom)) SplitRejectedPads(*pBottom, state.signs, probes, virtuals);
  // Both sides must have been split before the error line is written, because a virtual point on
  // either one extends it.
  if (virtuals.GetSize() > 0) sError += ", invalid Virtual Test Point";
  text.Line(sError);
  text.Line("     Nail Priorities:");

  int nAvailable = 0;
  if (HasPads(pTop)) nAvailable += WritePriorities(text, *pTop, "Top", state.signs);
  if (HasPads(pBottom)) nAvailable += WritePriorities(text, *pBottom, "Bottom", state.signs);
  if (nAvailable != 0)
    text.FormatLine("   %d Nail Available.", nAvailable);
  else
    text.Line("   No Nails to probe, NO PRIORITY statements fit");
  if (probes.GetSize() > 0) WriteRejectedPoints(text, probes, nTopProbes, "Probe", state.signs);
  if (virtuals.GetSize() > 0) WriteRejectedPoints(text, virtuals, nTopVirtuals, "Virtual Test", state.signs);
  text.EndLine();
}

// Appends to the two lists without clearing them, which lets the caller gather both sides. Pads
// whose reason no nail could overcome go into neither.
void COutputBasicAsc::SplitRejectedPads(const CPadList& pads, const CFootSigns& signs, CPadList& probes,
                                        CPadList& virtuals) const {
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    if (!IsCandidateReason(ReasonOf(pads[i]))) continue;
    if (IsVirtualTestPoint(pads[i], signs))
      virtuals.Add(pads[i]);
    else
      probes.Add(pads[i]);
  }
}

IPart* COutputBasicAsc::PartUnderPad(IPad* pPad, const CFootSigns& signs, int* pPin) const {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  FOOT_SIGN foot;
  // Without a sign *pPin stays as the caller set it, so it has to be initialised there.
  if (pParts == nullptr || !signs.Find(pPad, foot)) return nullptr;
  if (pPin != nullptr) *pPin = foot.nPin;
  return pParts->GetPart(foot.nPart);
}

// A virtual test point is recognised as a part of the test-point class with exactly one pin.
bool COutputBasicAsc::IsVirtualTestPoint(IPad* pPad, const CFootSigns& signs) const {
  IPart* pPart = PartUnderPad(pPad, signs, nullptr);
  return pPart != nullptr && pPart->GetPinCount() == 1 && pPart->GetPartClass() == PART_CLASS_TEST_POINT;
}

CString COutputBasicAsc::GetPadClassText(IPad* pPad, const CFootSigns& signs) const {
  IPart* pPart = PartUnderPad(pPad, signs, nullptr);
  if (pPart == nullptr) return "VIA";
  CString sClass;
  if (m_pPartClassTable != nullptr) m_pPartClassTable->GetDefaultClassName(&sClass, pPart->GetPartClass(), TRUE);
  return "\"" + sClass + "\" pin";
}

// Groups the pads by a text key made of a candidate digit, a drilled digit and the class text, and
// prints one line per run of equal keys. Three undrilled candidate vias on top share the key
// "10VIA" and print as "PRIORITY  1 - 3 SMD VIAs on Top". Pads that are no candidates are printed
// with priority 0 but left out of the returned number.
int COutputBasicAsc::WritePriorities(COutputText& text, const CPadList& pads, const char* pszSide,
                                     const CFootSigns& signs) const {
  std::vector<SORT_KEY_STRING> keys(static_cast<size_t>(pads.GetSize()));
  int nCandidates = 0;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    const bool bCandidate = IsCandidateReason(ReasonOf(pads[i]));
    nCandidates += bCandidate ? 1 : 0;
    keys[static_cast<size_t>(i)].nValue = static_cast<int>(i);
    keys[static_cast<size_t>(i)].sText.Format("%d%d%s", bCandidate ? 1 : 0, HasHole(pads[i]) ? 1 : 0,
                                              GetPadClassText(pads[i], signs).GetString());
  }
  const CQvRef<ISort> sort(CreateISort());
  // Sorting brings equal keys together. Without a sort object the keys stay in pad order, and one
  // key may then print on several lines.
  if (sort) sort->SortKeyString(keys.data(), static_cast<int>(keys.size()));
  for (size_t i = 0; i < keys.size();) {
    size_t nEnd = i + 1;
    while (nEnd < keys.size() && keys[nEnd].sText == keys[i].sText) ++nEnd;
    const CString& sKey = keys[i].sText;
    const int nRun = static_cast<int>(nEnd - i);
    const bool bDrilled = sKey[1] == '1';
    CString sLine;
    sLine.Format("     PRIORITY  %c - %d %s %s%s", sKey[0], nRun, bDrilled ? "Drilled" : "SMD", sKey.Mid(2).GetString(),
                 nRun > 1 ? "s" : "");
    // The side is named for surface pads; a drilled line goes without it.
    if (!bDrilled) sLine.AppendFormat(" on %s", pszSide);
    text.Line(sLine);
    i = nEnd;
  }
  return nCandidates;
}

// nSplit is the number of leading points that lie on the top side; the rest are printed as bottom.
void COutputBasicAsc::WriteRejectedPoints(COutputText& text, const CPadList& points, INT_PTR nSplit,
                                          const char* pszKind, const CFootSigns& signs) const {
  text.FormatLine("   %d %s Point Rejected:", static_cast<int>(points.GetSize()), pszKind);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    IPad* pPad = points[i];
    POINT pt{};
    const bool bDrilled = pPad->GetHole(&pt, nullptr, nullptr) != FALSE;
    // A drilled pad is placed by its hole and any other pad by its centre.
    if (!bDrilled) pPad->GetCenter(&pt);
    const CString sSide = i < nSplit ? "on Top" : "on Bottom";
    // The side moves with the kind of pad: "on Top smd" comes before the pin, while a drilled pad
    // reads "drilled" there and has its side at the end of the line.
    const CString sPlace = bDrilled ? CString("drilled") : sSide + " smd";
    const CString sTail = bDrilled ? " " + sSide : CString();
    int nPin = 0;
    IPart* pPart = PartUnderPad(pPad, signs, &nPin);
    CString sPin = "VIA";
    if (pPart != nullptr) {
      CString sPart, sPinName;
      pPart->GetName(&sPart);
      pPart->GetPinName(&sPinName, nPin);
      sPin.Format("pin %s.%s", sPart.GetString(), sPinName.GetString());
    }
    // Unit 0 is passed directly, so these positions are in inches whatever unit the files use.
    text.FormatLine("     %-11s - cannot probe %s %s at X%s, Y%s%s", GetRejectReasonName(ReasonOf(pPad)),
                    sPlace.GetString(), sPin.GetString(), UnitText(pt.x, 0, kInchDecimals).GetString(),
                    UnitText(pt.y, 0, kInchDecimals).GetString(), sTail.GetString());
  }
}

void COutputBasicAsc::WriteUnusedPins(COutputText& text, IIctNetInfo* pNetInfo, const CByteArray& tested) {
  CByteArray* pNets = nullptr;
  // A net info that finds no single-pin nets leaves the section with just its heading.
  if (pNetInfo == nullptr || pNetInfo->GetNetWithSingleFoot(&pNets, true, true) == 0 || pNets == nullptr) return;
  CByteArray single;
  single.Copy(*pNets);
  for (INT_PTR i = 0; i < single.GetSize(); ++i) {
    // A net past the end of the tested flags counts as untested and is still listed.
    if (single[i] == 0 || (i < tested.GetSize() && tested[i] != 0)) continue;
    const CStringArray* pLabels = pNetInfo->GetNetFootNames(static_cast<int>(i));
    if (pLabels == nullptr || pLabels->GetSize() != 1) continue;
    // The flag also carries the kind of pin: 1 is a surface pin, any other value that is not 0 a
    // drilled one.
    text.FormatLine("%s   \"#%d\"  %s   %s", GetNetLabel(static_cast<int>(i)).GetString(), static_cast<int>(i) + 1,
                    pLabels->GetAt(0).GetString(), single[i] == 1 ? "SMD PIN" : "DRILL PIN");
  }
}
