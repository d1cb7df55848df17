// The net information section of the testability report: the summary of nine counts, the
// accessible and inaccessible net detail tables, and the net list tables.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <strakel/HtmlFile.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/OutputBasicAsc.h>
#include <testforge/TestabilityReport.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <numeric>

#include "basic/FootSigns.h"
#include "basic/NetPadGroups.h"
#include "testability/CoveringParts.h"
#include "testability/NailTypeText.h"
#include "testability/ReportText.h"
#include "testability/SidePads.h"

using testability::Flagged;
using testability::FlagOf;
using testability::Text;

namespace {

// Writes the net section of the report. WriteNetInformation queries the net statistics, prints
// links and summary, and then calls the table writers whose option is set, handing the flag arrays
// it already holds to those that need them. For inaccessible nets, WriteNetDetailTable groups the
// pads by net, GetNetPadRank picks the reason a net is sorted under, and DescribeNetPads with
// DescribePad turns the pads into text. Flag arrays hold one byte per net, indexed by net number,
// and are copied before use. The covering-part lookups in m_pCovering live from one detail table
// to the next.
constexpr int kSinglePinBit = static_cast<int>(0x80000000u);

// A copy of the flags a statistics query handed out.
CByteArray Copied(CByteArray* pFlags) {
  // The same pointer variable is reused for several queries, and some results get bytes cleared. A
  // private copy keeps them apart and leaves the array behind the pointer untouched. A null
  // pointer gives an empty array, over which the loops below simply do not run.
  CByteArray copy;
  if (pFlags) copy.Copy(*pFlags);
  return copy;
}

// Maps a reason, and where it matters its sub-reason, to the text number of a group title.
struct NET_GROUP_TEXT {
  int nReason;
  int nSub;  // -1: any
  UINT nId;
};

// Only reason 7 is split by sub-reason. Its rows cover 0 to 4; another sub-reason matches none of
// them and gets the fallback title.
constexpr NET_GROUP_TEXT kGroupTexts[] = {
    {0, -1, 99}, {1, -1, 103}, {2, -1, 70}, {3, -1, 72}, {4, -1, 101}, {5, -1, 69},  {6, -1, 102},
    {7, 0, 71},  {7, 1, 108},  {7, 2, 109}, {7, 3, 110}, {7, 4, 111},  {8, -1, 100},
};

// Takes the code apart the way ReasonCode puts it together: 23 is 1 * 16 + 7, so reason 7 with
// sub-reason 1 gives text 108. Codes not in the table get 99, the title of reason 0.
UINT GroupTextId(int nCode) {
  for (const NET_GROUP_TEXT& t : kGroupTexts)
    if (t.nReason == (nCode & 15) && (t.nSub < 0 || t.nSub == nCode / 16)) return t.nId;
  return 99;
}

// Null stands for no pads, both for a net beyond the table and for an empty slot, so callers can
// pass the result straight to HasPads.
const CPadList* GroupAt(const CNetPadGroups& groups, int nNet) {
  return nNet >= 0 && nNet < groups.GetSize() ? groups[nNet] : nullptr;
}

bool HasPads(const CPadList* pList) {
  return pList && pList->GetSize() > 0;
}

// Packs the reason into the low four bits and the sub-reason into the next four. The masks keep
// the result within 0 to 255.
int ReasonCode(IPad* pPad) {
  char sub = 0;
  const int nReason = pPad->GetUntestReason(&sub) & 15;
  return nReason + 16 * (static_cast<unsigned char>(sub) & 15);
}

}  // namespace

// One pad line of an inaccessible net: its text and the rank its reason sorts by.
struct CFunction_TestabilityReport::PAD_LINE {
  CString sText;
  // Smaller ranks are printed first; DescribePad stores 9 for a reason that has no rank.
  int nRank;
};

// Keeps the flags and their count in step: the count drops only when a set byte is cleared. A net
// that is listed twice is therefore taken off once, and one that was not flagged changes nothing.
void CFunction_TestabilityReport::RemoveExcludedNets(CByteArray& flags, int& nCount) {
  for (int i = 0; i < m_aExcludeNets.GetSize(); ++i) {
    const int nNet = m_aExcludeNets[i];
    if (!Flagged(flags, nNet)) continue;
    flags[nNet] = 0;
    --nCount;
  }
}

// Runs in three stages: links, summary table, detail sections. The switch that shows a link also
// decides whether its section is written further down, so the two conditions must stay the same or
// a link would lead nowhere.
void CFunction_TestabilityReport::WriteNetInformation(CIDHtmlFile& html, IIctNetInfo* pInfo,
                                                      IFunctionModuleInfo* pHost) {
  BackLink(html);
  CString sSmall;
  sSmall.Format(Text(67), testability::NailTypeListText(m_nNailTypeSign).GetString());
  // The link names are the anchors that the section writers pass to Heading.
  const struct {
    int bOn;
    CString sText;
    const char* pszLink;
  } links[] = {{m_bInaccessNetInfo, Text(45), "InaccessNetDetail"},
               {m_bNailMissingUnusePin, Text(68), "NailMissingUnusePin"},
               {m_bAccessNetInfo, Text(46), "AccessNetDetail"},
               {m_bNetlist, Text(47), "NetListTable"},
               {m_bSmallNailNets, sSmall, "SmallNailNet"},
               {m_aNeedCheckNets.GetSize() > 0, Text(152), "FindInaccessNet"},
               {m_bNetProbeNumRequest, Text(167), "NetProbeNumRequest"},
               {m_bNetsWithOneFoot, Text(112), "NetsWithOneFoot"}};
  for (const auto& link : links) {
    if (!link.bOn) continue;
    CString s = link.sText;
    html.WriteString(s, link.pszLink);
  }
  CString sEmpty;
  html.WriteString(sEmpty);
  html.WriteStringID(41);

  CByteArray* pFlags = nullptr;
  const int T = pInfo->GetPadNetCount(&pFlags);
  CByteArray padNets = Copied(pFlags);
  const int nNoNc = T - IgnoreNcNets(m_pGraphicData, padNets);
  const int nFoots = pInfo->GetNetsWithFoots(nullptr);
  const int nOneA = pInfo->GetNetsWithOneFoot(nullptr, FALSE);
  const int nOneB = pInfo->GetNetsWithOneFoot(nullptr, TRUE);
  const int nSingleA = pInfo->GetNetWithSingleFoot(nullptr, true, true);
  const int nSingleB = pInfo->GetNetWithSingleFoot(nullptr, true, false);
  const int nNoFoot = pInfo->GetNetsWithNoFoot(nullptr);
  const BOOL bNc = IsNcPinTested(pHost);
  const int nNeed = pInfo->GetNeedTestNets(nullptr, bNc);
  // The query without NC nets is repeated only when they are included; otherwise both figures are
  // equal and the bracket in the row shows 0.
  const int nNeedNoNc = bNc ? pInfo->GetNeedTestNets(nullptr, FALSE) : nNeed;
  int nInacc = pInfo->GetInccessNets(&pFlags, bNc);
  CByteArray inaccessible = Copied(pFlags);
  const int nInaccNoNc = bNc ? pInfo->GetInccessNets(nullptr, FALSE) : nInacc;
  const int nInaccNc = nInacc - nInaccNoNc;
  // Works on the copy and its count together. The detail table and the check list below receive
  // this reduced array, so an excluded net shows up in neither.
  RemoveExcludedNets(inaccessible, nInacc);
  const int nTested = pInfo->GetTestedNets(&pFlags);
  CByteArray tested = Copied(pFlags);
  // As nInacc is already reduced, excluded nets count as accessible here: 200 needed and 12
  // inaccessible, one of them excluded, gives 200 - 11 = 189.
  const int nAcc = nNeed - nInacc;
  const int nAccNoNc = nNeedNoNc - nInaccNoNc;

  auto row = [&](UINT nId, const CString& sValue, const CString* pPercent) {
    html.Table_Row_Begin();
    LabelCell(html, nId);
    ValueCell(html, sValue);
    if (pPercent) ValueCell(html, *pPercent);
    html.Table_Row_End();
  };
  auto num = []<typename... Args>(vx::FormatString<Args...> format, const Args&... args) {
    CString s;
    s.Format(format, args...);
    return s;
  };
  // Shares are taken of all nets with pads; only the accessible row further down uses the nets
  // that need a test as its base.
  auto pct = [T](int n) { return testability::Percent(n, T); };
  html.Table_Begin(100);
  row(34, num("%d", T), nullptr);
  row(121, num("%d", nNoNc), nullptr);
  CString p = pct(nFoots);
  row(51, num("%d", nFoots), &p);
  p = pct(nOneA);
  row(42, num("%d(%d)", nOneA, nOneB), &p);
  p = pct(nSingleA);
  row(43, num("%d(%d)", nSingleA, nSingleB), &p);
  p = pct(nNoFoot);
  row(44, num("%d", nNoFoot), &p);
  p = pct(nNeed);
  row(58, num("%d(%d)", nNeed, nNeed - nNeedNoNc), &p);
  p = pct(nInacc);
  row(33, num("%d(%d)", nInacc, nInaccNc), &p);
  // With no net to test there is nothing to take a share of, so a fixed text is shown.
  p = nNeed == 0 ? CString("0.0%") : testability::Percent(nAcc, nNeed);
  // The second number is what was tested beyond the accessible nets: 189 accessible and 195 tested
  // print as "189+6", followed by the bracket.
  row(62, num("%d+%d(%d)", nAcc, nTested - nAcc, nAcc - nAccNoNc), &p);
  html.Table_End();

  auto gap = [&] {
    CString s;
    html.WriteString(s);
  };
  if (m_bInaccessNetInfo) {
    gap();
    WriteNetDetailTable(html, pInfo, FALSE, inaccessible, nInacc);
  }
  if (m_bNailMissingUnusePin) {
    gap();
    WriteNcPinNets(html, pInfo);
  }
  if (m_bAccessNetInfo) {
    gap();
    WriteNetDetailTable(html, pInfo, TRUE, tested, nTested);
  }
  if (m_bNetlist) {
    gap();
    WriteNetListTable(html, pInfo);
  }
  if (m_bSmallNailNets) {
    gap();
    WriteNailTypeNets(html, pInfo);
  }
  if (m_aNeedCheckNets.GetSize() > 0) {
    gap();
    WriteNeedCheckNets(html, pInfo, inaccessible);
  }
  if (m_bNetProbeNumRequest) {
    gap();
    WriteProbeCountRequests(html);
  }
  if (m_bNetsWithOneFoot) {
    gap();
    WriteOnePinNets(html, pInfo);
  }
}

// Serves two layouts. Accessible nets go four to a row in net order with their first pin;
// inaccessible ones get a row each, sorted and titled by reason, with all their pins and pads. The
// pad groups, signs and sorting are prepared only for the second layout.
void CFunction_TestabilityReport::WriteNetDetailTable(CIDHtmlFile& html, IIctNetInfo* pInfo, BOOL bAccessible,
                                                      CByteArray& flags, int nCount) {
  BackLink(html);
  CString s;
  s.Format("%s%d", Text(bAccessible ? 46 : 45).GetString(), nCount);
  Heading(html, bAccessible ? "AccessNetDetail" : "InaccessNetDetail", s);
  html.Table_Begin(100);
  if (bAccessible)
    HeaderRow(html, {"Net", "Pin ref.", "Net", "Pin ref.", "Net", "Pin ref.", "Net", "Pin ref."});
  else
    HeaderRow(html, {"Net", "Pin ref.", "Reason"});

  const int N = static_cast<int>(flags.GetSize());
  // Starts as plain net numbers 0, 1, 2 and so on; the accessible table uses it unchanged.
  std::vector<int> order(static_cast<size_t>(N));
  std::iota(order.begin(), order.end(), 0);
  // Indexed by position in the sorted order, not by net number, unlike keys and flags. It is
  // filled after the sort for that reason.
  std::vector<int> reasonOf(static_cast<size_t>(N), 0);
  // One counter for each value that ReasonCode can produce.
  int anNetsPerCode[256] = {};
  CNetPadGroups top;
  CNetPadGroups bottom;
  CFootSigns signs;
  // Drops the lookups of an earlier table, since the parts may have changed since then.
  // FindCoveringPart builds them again when first needed.
  for (std::unique_ptr<CCoveringParts>& pCovering : m_pCovering) pCovering.reset();
  if (!bAccessible) {
    auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
    IIctSetting* pSetting = pData ? pData->GetIctSetting() : nullptr;
    // Comes before the grouping because the collecting, the same-place removal and the pad texts
    // are all handed these signs.
    signs.Mark(pData, m_pFactory, 3, pSetting && pSetting->GetTPviaBothSide());
    IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
    const int nNetCount = m_pGraphicData->GetNetCount();
    if (m_pTopLayer) CollectNetPads(m_pTopLayer, top, pParts, signs, nNetCount);
    if (m_pBottomLayer) CollectNetPads(m_pBottomLayer, bottom, pParts, signs, nNetCount);
    RemoveSamePlacePads(top, signs);
    RemoveSamePlacePads(bottom, signs);

    // Ranked nets first by rank, then by net number; nets without pads last.
    std::vector<long long> keys(static_cast<size_t>(N), -1);
    for (int n = 0; n < N; ++n) {
      // The key stays -1 for nets that are not flagged or have no pads. GetNetPadRank never
      // returns a negative value, so the two cases cannot be confused.
      if (!flags[n] || !(HasPads(GroupAt(top, n)) || HasPads(GroupAt(bottom, n)))) continue;
      keys[static_cast<size_t>(n)] = GetNetPadRank(GroupAt(top, n), GroupAt(bottom, n));
    }
    // Replacing -1 by 2 to the power of 40 puts those nets behind any int rank, and the stable
    // sort keeps net order among equals. Net 3 with rank 2, net 4 without pads and net 5 with rank
    // 1 come out as 5, 3, 4.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
      const long long ka = keys[static_cast<size_t>(a)] < 0 ? 1LL << 40 : keys[static_cast<size_t>(a)];
      const long long kb = keys[static_cast<size_t>(b)] < 0 ? 1LL << 40 : keys[static_cast<size_t>(b)];
      return ka < kb;
    });
    for (int i = 0; i < N; ++i) {
      const int nNet = order[static_cast<size_t>(i)];
      const long long key = keys[static_cast<size_t>(nNet)];
      if (key >= 0) {
        reasonOf[static_cast<size_t>(i)] = RankedCode(static_cast<int>(key));
        ++anNetsPerCode[reasonOf[static_cast<size_t>(i)]];
      } else if (flags[nNet]) {
        // A flagged net without pads keeps the initial reason 0, so it has to be counted under
        // code 0 for that title's number to be right.
        ++anNetsPerCode[0];
      }
    }
  }

  IOutputWnd* pOutput = m_pHost ? m_pHost->GetOutputWnd() : nullptr;
  const bool bToWnd = !bAccessible && m_bOutputInaccessToWnd && pOutput;
  const int nPerRow = bAccessible ? 4 : 1;
  int nWritten = 0;
  // No code is negative, so the first net written opens a group.
  int nGroup = -1;
  bool bRowOpen = false;
  for (int k = 0; k < N; ++k) {
    const int nNet = order[static_cast<size_t>(k)];
    if (!flags[nNet]) continue;
    if (nWritten % nPerRow == 0) {
      if (bRowOpen) html.Table_Row_End();
      html.Table_Row_Begin();
      bRowOpen = true;
    }
    // The row just opened takes the group title across the table; it is then closed and a new one
    // opened for the net itself. Because the nets are sorted, comparing with the previous reason
    // is enough to find where a group starts.
    if (!bAccessible && reasonOf[static_cast<size_t>(k)] != nGroup) {
      nGroup = reasonOf[static_cast<size_t>(k)];
      CString sHeader;
      // Gives the number of nets in the group and their share of nCount, with a guard against
      // dividing by zero: 3 of 12 nets give 25.
      sHeader.Format(Text(GroupTextId(nGroup)), anNetsPerCode[nGroup],
                     nCount ? anNetsPerCode[nGroup] * 100.0 / nCount : 0.0);
      if (bToWnd) pOutput->OutputText("  " + sHeader, nullptr, nullptr);
      html.Table_Cell(sHeader, 0, 3, "", 1, "339966", false, false);
      html.Table_Row_End();
      html.Table_Row_Begin();
    }
    ++nWritten;
    const CString sNet = NetText(nNet);
    ValueCell(html, sNet);
    if (bToWnd) pOutput->OutputNet("    " + sNet, nNet);
    const CStringArray* pNames = pInfo->GetNetFootNames(nNet);
    if (bAccessible) {
      ValueCell(html, testability::FirstName(pNames));
      // An accessible net ends after its two cells; the row stays open until four nets are in it.
      continue;
    }
    // The pin paragraphs are markup; every name in them is escaped.
    CString sPins;
    for (int i = 0; pNames && i < pNames->GetSize(); ++i) {
      if (i % 6 == 0) sPins += "<p class=MsoNormal>";
      sPins += CHtmlFile::Escape(pNames->GetAt(i)) + ", ";
      if (i % 6 == 5) sPins += "</p>\n";
    }
    // A net without names gets an ordinary empty cell; only text with paragraph tags goes through
    // the markup call.
    if (sPins.IsEmpty())
      ValueCell(html, sPins);
    else
      html.Table_CellMarkup(sPins, 0, 0, "", 1, "339966", false, false);
    const CPadList* pTop = GroupAt(top, nNet);
    const CPadList* pBottom = GroupAt(bottom, nNet);
    // The pad text may be passed as markup because DescribePad has already escaped each line.
    if (HasPads(pTop) || HasPads(pBottom))
      html.Table_CellMarkup(DescribeNetPads(pTop, pBottom, signs), 0, 0, "", 1, "339966", false, false);
    else
      ValueCell(html, "No Pad");
  }
  // The groups hold their pad lists through plain pointers, which were still in use in the loop
  // above. A return added between the collecting and this point would leak them.
  DeleteAllObjects(top);
  DeleteAllObjects(bottom);
  // When no net was flagged no row was ever opened, so there is none to close.
  if (bRowOpen) html.Table_Row_End();
  html.Table_End();
}

// Finds the rank a net is sorted by, as the highest rank among its pads on both sides. Pads marked
// with kSinglePinBit take precedence: if one of them has a rank, the others are ignored. With a
// marked pad of rank 2 and an unmarked one of rank 6 the result is 2.
int CFunction_TestabilityReport::GetNetPadRank(const PadList* pTop, const PadList* pBottom) {
  int nBest = -1;
  auto visit = [&](const PadList* pList, bool bTestPointsOnly) {
    for (int i = 0; pList && i < pList->GetSize(); ++i) {
      IPad* pPad = pList->GetAt(i);
      if (bTestPointsOnly && (pPad->GetItemData() & kSinglePinBit) == 0) continue;
      nBest = std::max(nBest, ReasonRank(ReasonCode(pPad)));
    }
  };
  visit(pTop, true);
  visit(pBottom, true);
  if (nBest >= 0) return nBest;
  // Second try over all pads. Starting from 0 instead of -1 means that a net whose pads have no
  // ranked reason still gets a valid key.
  nBest = 0;
  visit(pTop, false);
  visit(pBottom, false);
  return nBest;
}

// Collects the lines of both sides, sorts them by rank and numbers them from 1 afterwards, so the
// numbers follow the printed order. Top pads are added first and the sort is stable, so at equal
// rank they stay ahead of the bottom ones.
CString CFunction_TestabilityReport::DescribeNetPads(const PadList* pTop, const PadList* pBottom,
                                                     const CFootSigns& signs) {
  std::vector<PAD_LINE> lines;
  for (int i = 0; pTop && i < pTop->GetSize(); ++i) DescribePad(pTop->GetAt(i), TRUE, signs, lines);
  for (int i = 0; pBottom && i < pBottom->GetSize(); ++i) DescribePad(pBottom->GetAt(i), FALSE, signs, lines);
  std::stable_sort(lines.begin(), lines.end(), [](const PAD_LINE& a, const PAD_LINE& b) { return a.nRank < b.nRank; });
  CString sText;
  for (size_t i = 0; i < lines.size(); ++i) {
    CString sLine;
    sLine.Format("<p class=MsoNormal>%3d.%s</p>\n", static_cast<int>(i + 1), lines[i].sText.GetString());
    sText += sLine;
  }
  return sText;
}

// Builds one line from the reason, side, centre and pin name of a pad, and appends it with its
// sort rank.
void CFunction_TestabilityReport::DescribePad(IPad* pPad, BOOL bTop, const CFootSigns& signs,
                                              std::vector<PAD_LINE>& lines) {
  const int nReason = pPad->GetUntestReason(nullptr) & 0xFF;
  // Texts 132 to 140 belong to reasons 0 to 8; a higher number has no text and leaves the reason
  // empty.
  CString sReason = nReason <= 8 ? Text(132 + nReason) : CString();
  CString sPart;
  // Only reasons 3 and 8 get the name of the covering part in brackets. The search is skipped for
  // the others and leaves no trace when it finds nothing.
  if ((nReason == 3 || nReason == 8) && FindCoveringPart(pPad, bTop, sPart)) sReason += "[" + sPart + "]";
  CString sPin;
  FOOT_SIGN foot;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  // A pad without a foot sign, or with a part index beyond the list, is described as a via below,
  // by whether it has a hole.
  IPart* pPart =
      signs.Find(pPad, foot) && pParts && foot.nPart < pParts->GetPartCount() ? pParts->GetPart(foot.nPart) : nullptr;
  if (!pPart) {
    sPin = pPad->GetHole(nullptr, nullptr, nullptr) ? "DRL VIA" : "SMD VIA";
  } else {
    CString sName;
    pPart->GetName(&sName);
    int nNumber = -1;
    // GetPin fills in the number as a side result; if there is no such pin, -1 is put back,
    // whatever the call left there.
    if (!pPart->GetPin(foot.nPin, &nNumber)) nNumber = -1;
    if (m_bUseFootName)
      sPin.Format("%s.%s Pin", sName.GetString(), PinName(pPart, foot.nPin).GetString());
    else
      sPin.Format("%s.%d Pin", sName.GetString(), nNumber);
  }
  POINT c{};
  pPad->GetCenter(&c);
  // Converted before the lengths are formatted, so the line shows user coordinates; without unit
  // info the absolute ones are printed.
  if (m_pUnitInfo) m_pUnitInfo->AbsToUserXY(&c);
  CString sLine;
  sLine.Format("%s, %s(%s, %s), %s", sReason.GetString(), bTop ? "Top" : "Bot", Length(c.x).GetString(),
               Length(c.y).GetString(), sPin.GetString());
  const int nRank = ReasonRank(nReason);
  // Part and pin names come from the board data and could hold characters such as "<", and the
  // caller inserts this text as markup. Rank 9 is the substitute for a reason without one.
  lines.push_back({CHtmlFile::Escape(sLine), nRank < 0 ? 9 : nRank});
}

// Looks for a part whose outline covers the pad's centre, on the pad's own side. sName is written
// only on success.
BOOL CFunction_TestabilityReport::FindCoveringPart(IPad* pPad, BOOL bTop, CString& sName) {
  IPhysicLayer* pSide = bTop ? m_pTopLayer : m_pBottomLayer;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  if (!pSide || !pParts || !m_pDraw) return FALSE;
  std::unique_ptr<CCoveringParts>& pCovering = m_pCovering[bTop ? 0 : 1];
  // Built at the first request for a side and kept, so that the part outlines are not collected
  // anew for each pad; slot 0 is the top and 1 the bottom.
  if (!pCovering) pCovering = std::make_unique<CCoveringParts>(pParts, pSide);
  POINT c{};
  pPad->GetCenter(&c);
  IPart* pPart = pCovering->Find(pPad, c, m_pDraw.Get());
  if (!pPart) return FALSE;
  pPart->GetName(&sName);
  return TRUE;
}

// ---- net list tables ----

void CFunction_TestabilityReport::WriteNcPinNets(CIDHtmlFile& html, IIctNetInfo* pInfo) {
  CByteArray* pFlags = nullptr;
  int nCount = pInfo->GetNetWithSingleFoot(&pFlags, true, true);
  CByteArray nc = Copied(pFlags);
  RemoveExcludedNets(nc, nCount);
  pInfo->GetTestedNets(&pFlags);
  const CByteArray tested = Copied(pFlags);
  std::vector<int> nets;
  // Only nets that no test reaches stay in the list.
  for (int n = 0; n < nc.GetSize(); ++n)
    if (nc[n] && !Flagged(tested, n)) nets.push_back(n);
  // Puts the nets with flag 1, printed as "SMD PIN", ahead of the rest, which are printed as
  // "DRILL PIN"; the net order is kept within both kinds.
  std::stable_sort(nets.begin(), nets.end(), [&nc](int a, int b) { return nc[a] < nc[b]; });
  BackLink(html);
  CString s;
  s.Format("%s%d", Text(68).GetString(), static_cast<int>(nets.size()));
  Heading(html, "NailMissingUnusePin", s);
  html.Table_Begin(100);
  HeaderRow(html, {"Type", "Net Name", "Pin ref."});
  for (int nNet : nets) {
    const CStringArray* pNames = pInfo->GetNetFootNames(nNet);
    // The row shows exactly one pin, so a net with no names or several has nothing fitting to
    // print.
    if (!pNames || pNames->GetSize() != 1) continue;
    html.Table_Row_Begin();
    for (const CString& cell :
         {CString(nc[nNet] == 1 ? "SMD PIN" : "DRILL PIN"), NetNameOrNumber(nNet, "NET%d"), pNames->GetAt(0)})
      ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}

void CFunction_TestabilityReport::WriteNetListTable(CIDHtmlFile& html, IIctNetInfo* pInfo) {
  CByteArray* pFlags = nullptr;
  // Covers all nets with pads; m_aExcludeNets is not applied here, unlike in the inaccessible
  // table.
  const int nCount = pInfo->GetPadNetCount(&pFlags);
  const CByteArray nets = Copied(pFlags);
  BackLink(html);
  CString s;
  s.Format("%s%d", Text(47).GetString(), nCount);
  Heading(html, "NetListTable", s);
  html.Table_Begin(100);
  HeaderRow(html, {"Net", "Net Name", "Pin refs."});
  for (int n = 0; n < nets.GetSize(); ++n) {
    if (!nets[n]) continue;
    CString sNet;
    sNet.Format("%d", n);
    html.Table_Row_Begin();
    for (const CString& cell : {sNet, NetNameOrNumber(n, "NET%d"), testability::AllNames(pInfo->GetNetFootNames(n))})
      ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}

// Here a flag byte is more than a yes or no: it is the net's own class mask, printed through
// NailTypeListText.
void CFunction_TestabilityReport::WriteNailTypeNets(CIDHtmlFile& html, IIctNetInfo* pInfo) {
  CByteArray* pFlags = nullptr;
  const int nCount = pInfo->GetNailTypeNetCount(m_nNailTypeSign, &pFlags);
  const CByteArray flags = Copied(pFlags);
  std::vector<int> order(static_cast<size_t>(flags.GetSize()));
  std::iota(order.begin(), order.end(), 0);
  // Sorts by the mask as a number, so nets with equal class lists stand together: masks 1, 3 and 4
  // print as "1", "1,2" and "3". Nets with 0 come first and are skipped by the loop.
  std::stable_sort(order.begin(), order.end(), [&flags](int a, int b) { return flags[a] < flags[b]; });
  BackLink(html);
  CString sHead;
  sHead.Format(Text(67), testability::NailTypeListText(m_nNailTypeSign).GetString());
  CString s;
  s.Format("%s%d", sHead.GetString(), nCount);
  Heading(html, "SmallNailNet", s);
  html.Table_Begin(100);
  HeaderRow(html, {"Type", "Net Name", "Pin refs."});
  for (int nNet : order) {
    if (!flags[nNet]) continue;
    html.Table_Row_Begin();
    for (const CString& cell : {testability::NailTypeListText(flags[nNet]), NetNameOrNumber(nNet, "NET%d"),
                                testability::FirstName(pInfo->GetNetFootNames(nNet))})
      ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}

// Shows which of the nets the user asked to check are inaccessible, in the order of that list. It
// depends on the array from which WriteNetInformation has already removed the excluded nets.
void CFunction_TestabilityReport::WriteNeedCheckNets(CIDHtmlFile& html, IIctNetInfo* pInfo, CByteArray& inaccessible) {
  std::vector<int> nets;
  for (int i = 0; i < m_aNeedCheckNets.GetSize(); ++i)
    if (Flagged(inaccessible, m_aNeedCheckNets[i])) nets.push_back(m_aNeedCheckNets[i]);
  BackLink(html);
  CString s;
  s.Format("%s[%d]", Text(152).GetString(), static_cast<int>(nets.size()));
  Heading(html, "FindInaccessNet", s);
  html.Table_Begin(100);
  HeaderRow(html, {"Net Name", "Pin ref."});
  for (int nNet : nets) {
    CString sPin = testability::FirstName(pInfo->GetNetFootNames(nNet));
    // Dashes mark a net without a pin name, so that the cell does not look forgotten.
    if (sPin.IsEmpty()) sPin = "---";
    html.Table_Row_Begin();
    ValueCell(html, NetNameOrNumber(nNet, "NET%d"));
    ValueCell(html, sPin);
    html.Table_Row_End();
  }
  html.Table_End();
}

// Compares the test pads present on both sides with the counts requested per net in the test-point
// rules, and lists only the nets that fall short.
void CFunction_TestabilityReport::WriteProbeCountRequests(CIDHtmlFile& html) {
  BackLink(html);
  Heading(html, "NetProbeNumRequest", Text(167));
  html.Table_Begin(100);
  HeaderRow(html, {"Net Name", "Probe count"});
  // Held at 0 or above, since a negative count would turn into a huge size in the cast.
  std::vector<int> counts(static_cast<size_t>(std::max(m_pGraphicData->GetNetCount(), 0)), 0);
  for (IPhysicLayer* pLayer : {m_pTopLayer, m_pBottomLayer}) {
    testability::ForEachTestPad(pLayer, [&counts](IPad* pPad) {
      const int nNet = pPad->GetNet();
      if (nNet >= 0 && nNet < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(nNet)];
    });
  }
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  CQvRef<ISelectTestPtRules> rules(m_pFactory ? m_pFactory->CreateRecordList() : nullptr);
  if (rules && pData && pData->GetTestPtRules(rules.Get())) {
    for (int i = 0; i < rules->m_aNetTPCounts.GetSize(); ++i) {
      const NET_TP_COUNT& request = rules->m_aNetTPCounts[i];
      // The rules are stored apart from the net list, so a request may name a net that the board
      // does not have.
      if (request.nNet < 0 || request.nNet >= static_cast<int>(counts.size())) continue;
      const int nHave = counts[static_cast<size_t>(request.nNet)];
      if (nHave >= request.nCount) continue;
      CString sCount;
      // Present count first, requested count in brackets: one pad where three are wanted reads "1
      // (3)".
      sCount.Format("%d (%d)", nHave, request.nCount);
      html.Table_Row_Begin();
      ValueCell(html, NetNameOrNumber(request.nNet, "NET%d"));
      ValueCell(html, sCount);
      html.Table_Row_End();
    }
  }
  html.Table_End();
}

// Lists the nets with one pin and names a test point for each. Test point parts are looked up
// first and stored by net, so the table loop needs no search through the parts.
void CFunction_TestabilityReport::WriteOnePinNets(CIDHtmlFile& html, IIctNetInfo* pInfo) {
  CByteArray* pFlags = nullptr;
  const int nCount = pInfo->GetNetsWithOneFoot(&pFlags, FALSE);
  const CByteArray flags = Copied(pFlags);
  std::vector<CString> tpName(static_cast<size_t>(flags.GetSize()));
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  for (int i = 0; pParts && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // Only parts with a single pin qualify, so that pin alone decides the net. If several such
    // parts share a net, the last one in the part list gives the name.
    if (!pPart || pPart->GetPartClass() != PART_CLASS_TEST_POINT || pPart->GetPinCount() != 1) continue;
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(0, nullptr));
    const int nNet = pPin ? pPin->GetNet() : -1;
    if (nNet >= 0 && nNet < flags.GetSize()) pPart->GetName(&tpName[static_cast<size_t>(nNet)]);
  }
  BackLink(html);
  CString s;
  s.Format("%s: %d", Text(112).GetString(), nCount);
  Heading(html, "NetsWithOneFoot", s);
  html.Table_Begin(100);
  HeaderRow(html, {"Net Name", "Pin refs.", "TP"});
  int nVia = 1;
  for (int n = 0; n < flags.GetSize(); ++n) {
    if (!flags[n]) continue;
    const CString& sTp = tpName[static_cast<size_t>(n)];
    const CStringArray* pNames = pInfo->GetNetFootNames(n);
    CString sPins;
    for (int i = 0; pNames && i < pNames->GetSize(); ++i) {
      // The test point's own pin is left out here because its part has a column of its own: with
      // "TP5" found, "TP5.1" is skipped.
      if (!sTp.IsEmpty() && pNames->GetAt(i) == sTp + ".1") continue;
      sPins += pNames->GetAt(i) + ", ";
      if ((i + 1) % 6 == 0) sPins += "\n";
    }
    CString sTpText = sTp;
    // Nets without a test point part get a running label, VIA1, VIA2 and so on. It is counted
    // within this table and is not a name from the board.
    if (sTpText.IsEmpty()) sTpText.Format("VIA%d", nVia++);
    html.Table_Row_Begin();
    for (const CString& cell : {NetNameOrNumber(n, "NET%d"), sPins, sTpText}) ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}
