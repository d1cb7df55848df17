// The parts information section of the testability report: the pin-count classes, the
// component summary and the untestable pins of every part.
#include <IFunctionModuleInfo.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/HtmlFile.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/TestabilityReport.h>

#include <algorithm>

#include "testability/ReportText.h"

using testability::Flagged;
using testability::FlagOf;

namespace {

// An inclusive range of pin counts. One table of these drives the contents entries, the summary
// rows and the detail tables.
struct PIN_CLASS {
  int nLowest;
  int nHighest;  // -1: no upper limit
};

// The ranges don't overlap, so a part falls in at most one class. A part without pins falls in
// none, though it still counts in the total number of parts.
constexpr PIN_CLASS kClasses[] = {{40, -1}, {16, 39}, {4, 15}, {3, 3}, {2, 2}, {1, 1}};
// The bound InClass uses for an open range: with {40, -1}, counts from 40 up to and including
// 10000 match.
constexpr int kNoLimit = 10000;

// The result is also the link target of the class, so the contents entry and the heading of the
// detail table must both get their text from here. {16, 39} gives "Parts with 16 - 39 pins", {3,
// 3} gives "3-Pin Parts".
CString ClassText(const PIN_CLASS& c) {
  CString s;
  if (c.nLowest == c.nHighest)
    s.Format("%d-Pin Parts", c.nLowest);
  else if (c.nHighest == -1)
    s.Format("Parts with %d or more pins", c.nLowest);
  else
    s.Format("Parts with %d - %d pins", c.nLowest, c.nHighest);
  return s;
}

bool InClass(IPart* pPart, int nLowest, int nHighest) {
  const int n = pPart->GetPinCount();
  return n >= nLowest && n <= (nHighest == -1 ? kNoLimit : nHighest);
}

// Gives -1 for a null pin or one that is not a graphic feature; callers read -1 as a pin without a
// net.
int PinNet(IFeature* pPin) {
  auto* pFeature = dynamic_cast<IGraphicFeature*>(pPin);
  return pFeature ? pFeature->GetNet() : -1;
}

}  // namespace

// Gathers the parts lying on the top or bottom layer and orders them by a text key: SMD parts
// first, then larger pin counts, then top before bottom, then name. The list is empty when there
// is no graphic data or part manager.
std::vector<IPart*> CFunction_TestabilityReport::CollectReportParts() {
  struct REPORT_PART {
    IPart* pPart;
    CString sKey;
  };
  std::vector<REPORT_PART> parts;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  for (int i = 0; pParts && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (!pPart || pPart->IsDeleted() || pPart->IsTestPointPart()) continue;
    int nSide = -1;
    if (m_pTopLayer && pPart->IsOnLayer(m_pTopLayer))
      nSide = 0;
    else if (m_pBottomLayer && pPart->IsOnLayer(m_pBottomLayer))
      nSide = 1;
    // Parts on neither side layer are left out of every figure in this section.
    if (nSide < 0) continue;
    // A side effect on the board data: the side (0 top, 1 bottom) stays on the part as its item
    // data after this call.
    pPart->SetItemData(nSide);
    CString sName;
    pPart->GetName(&sName);
    CString sKey;
    // Subtracting from 9999 makes an ascending text sort put more pins first, and the four-digit
    // padding lets text order match number order. A 16-pin SMD part U1 on top gets "099830U1"; a
    // 2-pin through-hole part R5 on the bottom gets "199971R5" and sorts after it.
    sKey.Format("%d%.4d%d%s", pPart->IsSMD() ? 0 : 1, 9999 - pPart->GetPinCount(), nSide, sName.GetString());
    parts.push_back({pPart, sKey});
  }
  // Parts with equal keys keep the order of the part manager.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const REPORT_PART& a, const REPORT_PART& b) { return a.sKey.Compare(b.sKey) < 0; });
  std::vector<IPart*> out;
  for (const REPORT_PART& p : parts) out.push_back(p.pPart);
  return out;
}

// Writes the links to the pin classes, then the summary table, then, if foot details are on, one
// table of untestable pins per class. The part list and both flag arrays are fetched once and
// handed on to the detail tables.
void CFunction_TestabilityReport::WritePartInformation(CIDHtmlFile& html, IIctNetInfo* pInfo, IFunctionModuleInfo*) {
  BackLink(html);
  for (const PIN_CLASS& c : kClasses) {
    CString s = ClassText(c);
    html.WriteString(s, s);
  }
  CString sEmpty;
  html.WriteString(sEmpty);
  const std::vector<IPart*> parts = CollectReportParts();
  CByteArray* pFlags = nullptr;
  pInfo->GetTestedNets(&pFlags);
  CByteArray tested;
  // If no array comes back, the copy stays empty and FlagOf reports every net as unflagged.
  if (pFlags) tested.Copy(*pFlags);
  pFlags = nullptr;
  pInfo->GetNetWithSingleFoot(&pFlags, true, true);
  CByteArray nc;
  if (pFlags) nc.Copy(*pFlags);

  int nTotal = 0, nAcc = 0, nAccNcSmd = 0, nAccNcDrl = 0, nNcSmd = 0, nNcDrl = 0;
  for (IPart* pPart : parts) {
    // The total takes the part's full pin count, while the loop below skips deleted pins and pins
    // without a net. Those therefore remain in the number of pins that need access.
    nTotal += pPart->GetPinCount();
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IFeature* pPin = pPart->GetPin(j, nullptr);
      if (!pPin || pPin->IsDeleted()) continue;
      const int nNet = PinNet(pPin);
      if (nNet == -1) continue;
      // The value tells the kind of single-foot net: 0 none, 1 SMD, anything else drilled.
      const int nNc = FlagOf(nc, nNet);
      if (Flagged(tested, nNet)) {
        ++nAcc;
        if (nNc) ++(nNc == 1 ? nAccNcSmd : nAccNcDrl);
      }
      // Counted whether or not the net is tested, so a tested pin of this kind raises both pairs
      // of counters.
      if (nNc) ++(nNc == 1 ? nNcSmd : nNcDrl);
    }
  }
  // With 100 pins, 10 of them NC, and 80 tested pins of which 4 are NC, 90 need access and 76 have
  // it. The rows then read "76(+4)" at 84.4% and 14 at 15.6%, both measured against 90 and not
  // 100.
  const int nNeed = nTotal - nNcSmd - nNcDrl;
  const int nAccNoNc = nAcc - nAccNcSmd - nAccNcDrl;

  html.WriteStringID(48);
  html.Table_Begin(100);
  // An nId of 0 selects the literal label; a null pPercent leaves out the third cell.
  auto row = [&](UINT nId, const CString& sLabel, const CString& sValue, const CString* pPercent) {
    html.Table_Row_Begin();
    if (nId)
      LabelCell(html, nId);
    else
      LabelCellText(html, sLabel);
    ValueCell(html, sValue);
    if (pPercent) ValueCell(html, *pPercent);
    html.Table_Row_End();
  };
  CString v, p;
  v.Format("%d", static_cast<int>(parts.size()));
  row(49, "", v, nullptr);
  v.Format("%d", nTotal);
  row(50, "", v, nullptr);
  v.Format("%d(%d)", nNcSmd + nNcDrl, nNcSmd);
  p = testability::Percent(nNcSmd + nNcDrl, nTotal);
  row(59, "", v, &p);
  v.Format("%d", nNeed);
  p = testability::Percent(nNeed, nTotal);
  row(60, "", v, &p);
  v.Format("%d(+%d)", nAccNoNc, nAccNcSmd + nAccNcDrl);
  p = testability::Percent(nAccNoNc, nNeed);
  row(52, "", v, &p);
  v.Format("%d", nNeed - nAccNoNc);
  p = testability::Percent(nNeed - nAccNoNc, nNeed);
  row(54, "", v, &p);
  for (const PIN_CLASS& c : kClasses) {
    int n = 0, nSmd = 0;
    for (IPart* pPart : parts) {
      if (!InClass(pPart, c.nLowest, c.nHighest)) continue;
      ++n;
      if (pPart->IsSMD()) ++nSmd;
    }
    // Total, then SMD and other parts: 5 parts with 3 SMD read "5[3+2]".
    v.Format("%d[%d+%d]", n, nSmd, n - nSmd);
    p = testability::Percent(n, static_cast<double>(parts.size()));
    row(0, ClassText(c), v, &p);
  }
  html.Table_End();
  if (!m_bFootDetail) return;
  for (const PIN_CLASS& c : kClasses) WritePartPinDetail(html, parts, tested, nc, c.nLowest, c.nHighest);
}

// Writes one table with a row for each part in the range, listing its pins that have no tested
// net. It relies on the order of the given list and does not sort again.
void CFunction_TestabilityReport::WritePartPinDetail(CIDHtmlFile& html, const std::vector<IPart*>& parts,
                                                     const CByteArray& tested, const CByteArray& nc, int nLowest,
                                                     int nHighest) {
  BackLink(html);
  const CString sClass = ClassText({nLowest, nHighest});
  Heading(html, sClass, sClass);
  html.Table_Begin(100);
  html.Table_Row_Begin();
  // These three headings and the four below must match the seven cells written per part.
  for (const char* psz : {"Name", "SMD/DIP", "Top/Bottom"}) ValueCell(html, psz);
  for (UINT nId : {53u, 54u, 182u, 55u}) html.Table_CellID(nId, 0);
  html.Table_Row_End();
  for (IPart* pPart : parts) {
    if (!InClass(pPart, nLowest, nHighest)) continue;
    int nInacc = 0;
    CString sText;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      int nNumber = 0;
      IFeature* pPin = pPart->GetPin(j, &nNumber);
      if (!pPin || pPin->IsDeleted()) continue;
      const int nNet = PinNet(pPin);
      // A pin without a net can't be tested, so it is listed along with the pins on untested nets.
      if (nNet != -1 && Flagged(tested, nNet)) continue;
      ++nInacc;
      CString sLabel;
      if (m_bUseFootName)
        sLabel = PinName(pPart, j);
      else
        sLabel.Format("%d", nNumber);
      const int nNc = nNet == -1 ? 0 : FlagOf(nc, nNet);
      CString sPiece;
      if (nNc)
        sPiece.Format("(%s %s), ", nNc == 1 ? "SMD" : "DRL", sLabel.GetString());
      else
        sPiece.Format("%s, ", sLabel.GetString());
      sText += sPiece;
      // Counts listed pins rather than pin positions, so each full line holds six entries.
      if (nInacc % 6 == 0) sText += "\n";
    }
    CString sName, sCount, sInacc;
    pPart->GetName(&sName);
    const int nPins = pPart->GetPinCount();
    sCount.Format("%3d", nPins);
    sInacc.Format("%3d", nInacc);
    html.Table_Row_Begin();
    // The percentage is the accessible share: 16 pins with 4 listed give "75.0%".
    for (const CString& cell :
         {sName, CString(pPart->IsSMD() ? "SMD" : "DIP"), CString(pPart->IsOnBottom() ? "B" : "T"), sCount, sInacc,
          testability::Percent(nPins - nInacc, nPins), sText})
      ValueCell(html, cell);
    html.Table_Row_End();
  }
  html.Table_End();
}
