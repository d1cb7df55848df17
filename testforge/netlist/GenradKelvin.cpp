// The Kelvin test of the GenRad circuit file: the nets of two-pin parts whose value is a
// resistance in the configured range get a second fixture pin (an F number counted from the
// start option), listed after the adaptor entries and in "Kelvin_nails.asc", a nails list of
// those nets with the bottom nail of a net winning over its top one.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <testforge/BasicOptions.h>
#include <testforge/NetListWriters.h>
#include <testforge/OutputBasicAsc.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "netlist/NetListText.h"

namespace {

// Picks nets for a second fixture pin, numbers them and describes their nails. WriteKelvin has
// SelectKelvinNets flag the nets, writes an F entry for each flagged net that is accessible and
// has a node, and passes the numbers to KelvinNails, whose text it returns. The number array is
// addressed by net, and kNoFNumber marks a net without a number. The side of a nail travels from
// KelvinNails to KelvinNailRow in the item data of the map point.
constexpr int kNoFNumber = INT_MAX;
// Widens the range at both ends so that rounding does not lose a value on the limit: a range of 1
// to 10 also takes 0.9995 and 10.0005.
constexpr double kRangeSlack = 0.001;
constexpr char kNailsHeader[] = "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via";

// Classes whose value is no resistance: capacitors and their networks, choke, diode, zener,
// LED, transistor, crystal and battery.
bool IsNonResistiveClass(int nClass) {
  switch (nClass) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 14:
    case 15:
    case 25:
    case 26:
    case 27: return true;
    default: return false;
  }
}

// Without a board, probe, database or matching entry the type number is 1.
int ProbeTypeNumber(IGraphicData* pData, IProbe* pProbe) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pData);
  IProbeDB* pDatabase = pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  if (pProbe == nullptr || pDatabase == nullptr ||
      !pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
    return 1;
  return entry.nTypeNo;
}

}  // namespace

COutputText COutputGenrad::WriteKelvin(COutputText& file, const CByteArray& accessible) {
  CByteArray flags;
  SelectKelvinNets(m_fKVRes1, m_fKVRes2, flags);
  // The flags reach only as far as the highest net marked, so either array can be the shorter one.
  const INT_PTR n = std::min(flags.GetSize(), accessible.GetSize());
  CIntArray fNumbers;
  fNumbers.SetSize(n);
  long long nCounter = m_nKvFStart;
  netlist::CPairedEntries entries(file);
  for (INT_PTR i = 0; i < n; ++i) {
    // Set before the tests, because a net that fails one of them leaves the loop body early and
    // must still read as unnumbered.
    fNumbers[i] = kNoFNumber;
    CString sNode;
    // Numbers past the largest int are not handed out.
    if (flags[i] == 0 || accessible[i] == 0 || nCounter >= kNoFNumber || !GetGenradNode(static_cast<int>(i), sNode))
      continue;
    // The counter moves only for a net that passed every test, so the numbers have no gaps. With a
    // start of 1001 and flagged nets 2, 5 and 9, of which 5 is inaccessible, net 2 gets 1001 and
    // net 9 gets 1002.
    fNumbers[i] = static_cast<int>(nCounter++);
    CString sEntry;
    sEntry.Format("F%-8d= %s;", fNumbers[i], sNode.GetString());
    entries.Add(sEntry);
  }
  entries.End();
  return KelvinNails(fNumbers);
}

// Adds marks and clears none, so the caller passes an empty array. Without a part manager nothing
// is marked.
void COutputGenrad::SelectKelvinNets(double dLow, double dHigh, CByteArray& flags) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPinCount() != 2 ||
        IsNonResistiveClass(pPart->GetPartClass()))
      continue;
    CString asTexts[PART_TEXT_COUNT];
    if (!pPart->GetValues(asTexts)) asTexts[PART_TEXT_VALUE].Empty();
    double dValue = 0;
    CString sUnit;
    FormatBomValue(asTexts[PART_TEXT_VALUE], 3, dValue, sUnit);
    // An empty unit counts as ohms, like "o"; a value with another unit is passed over.
    if ((sUnit != "o" && !sUnit.IsEmpty()) || dValue < dLow - kRangeSlack || dValue > dHigh + kRangeSlack) continue;
    for (int nPos = 0; nPos < 2; ++nPos) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
      const int nNet = pPin == nullptr ? -1 : pPin->GetNet();
      // The pins are judged one by one, so a part with a single connected pin still marks that
      // net.
      if (nNet < 0) continue;
      if (nNet >= flags.GetSize()) flags.SetSize(nNet + 1);
      flags[nNet] = 1;
    }
  }
}

// Keeps one nail for each numbered net. Pads with a nonzero GetExtInt are passed over, so a net
// can have an F number and still get no row.
COutputText COutputGenrad::KelvinNails(const CIntArray& fNumbers) {
  std::vector<IMapPt*> nails(static_cast<size_t>(fNumbers.GetSize()), nullptr);
  for (int nSide = 0; nSide < 2; ++nSide) {
    IMapManager* pMap = nSide == 0 ? m_pTopMap : m_pBottomMap;
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      auto* pPad = pPt == nullptr || pPt->IsDeleted() ? nullptr : dynamic_cast<IPad*>(pPt->GetOwner());
      if (pPad == nullptr || pPad->GetExtInt() != 0) continue;
      const int nNet = pPad->GetNet();
      if (nNet < 0 || nNet >= fNumbers.GetSize() || fNumbers[nNet] == kNoFNumber) continue;
      // A later point replaces an earlier one, also within one side, so the order of the loop over
      // the sides decides which nail is listed.
      nails[static_cast<size_t>(nNet)] = pPt;
      // Replaces whatever item data the point held. Each point gets its own side, so the nail that
      // stays in the list carries the right one.
      pPt->SetItemData(nSide);
    }
  }
  // Counts the nails found, which can be fewer than the F numbers handed out.
  const int nCount =
      static_cast<int>(std::count_if(nails.begin(), nails.end(), [](IMapPt* p) { return p != nullptr; }));
  const bool bMetric = m_pBasicOptions != nullptr && m_pBasicOptions->nUnit != 0;
  std::tm when = m_clock();
  COutputText text;
  text.Line(" " + netlist::BoardTitle(m_pInfo) + "        Vexa-ICT,");
  text.EndLine();
  text.FormatLine(" Test Fixture Nails     %d/%d  Selected Drills           %s", nCount, nCount,
                  BasicDateText(std::mktime(&when)).GetString());
  text.FormatLine("                        %d Nails,  %d Nets               %s units", nCount, nCount,
                  bMetric ? "Metric" : "INCH");
  text.EndLine();
  text.Line(kNailsHeader);
  text.EndLine();
  // Going by net number also keeps the F numbers ascending, as they were given out in that order.
  for (size_t nNet = 0; nNet < nails.size(); ++nNet) {
    if (nails[nNet] != nullptr) text.Line(KelvinNailRow(static_cast<int>(nNet), fNumbers[nNet], nails[nNet]));
  }
  return text;
}

// The row starts with the F number, not with the number of the nail itself.
CString COutputGenrad::KelvinNailRow(int nNet, int nFNumber, IMapPt* pNail) {
  const int nSide = pNail->GetItemData() == 0 ? 0 : 1;
  const UINT nUnit = m_pBasicOptions != nullptr && m_pBasicOptions->nUnit != 0 ? 1 : 0;
  POINT pt{0, 0};
  pNail->GetPosition(&pt);
  CString sGrid;
  // The grid cell is looked up with the board position, so this must come before ToUserXY changes
  // pt in place.
  GetGridLocation(sGrid, nSide == 0, &pt);
  ToUserXY(pt);
  CString sNetName;
  GetOutNetName(sNetName, nNet);
  CString sRow;
  sRow.Format("$%-5d %9s %9s %3d %3s %5s  #%-4d %-16s %c %s", nFNumber,
              netlist::LengthText(m_pUnitInfo, pt.x, nUnit).GetString(),
              netlist::LengthText(m_pUnitInfo, pt.y, nUnit).GetString(),
              ProbeTypeNumber(m_pGraphicData, pNail->GetTarget()), sGrid.GetString(), nSide == 0 ? "(T)" : "(B)",
              nNet + 1, sNetName.GetString(), 'V', "VIA .");
  return sRow;
}
