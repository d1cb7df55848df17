// The basic and fixture information sections of the testability report: the job table, the
// fixture sides and probe classes, the special figures, small pads, ground test points per grid
// cell and power or ground probes on BGAs.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/HtmlFile.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/TestabilityReport.h>

#include <algorithm>
#include <climits>

#include "testability/ReportText.h"
#include "testability/SidePads.h"
#include "common/TestPointKinds.h"

using testability::Text;

namespace {

// Builds the basic-information and fixture parts of an HTML report from the board's layers, probes
// and nets. WriteBasicInfo stands alone; WriteFixtureInfo prints the links of the options that are
// on, the probe counts and the net figures, then runs the detail writers of those options. The
// detail writers mark pins or collect probe classes first, because the row code reads those marks
// back from the pads and from m_probeClasses. They then handle the top layer before the bottom
// one, passing a row counter or running minima by reference so that both sides feed one table.
constexpr int kNoPad = INT_MAX;
// Start value of the smallest gap and also its ceiling: a gap of this size or more never replaces
// it, and the report then shows "---".
constexpr long long kNoGap = 10000000;
// Bounds the counter vector of WriteGndTpGrid, which holds one int per cell; a very small grid
// step over a large region would otherwise ask for a huge allocation.
constexpr long long kMaxFixtureGridCells = 1000000;

// Gives null both for a null layer and for a layer of another type, so callers have to test the
// result even after they have tested the layer.
IIctPhysicLayer* Ict(IPhysicLayer* pLayer) {
  return dynamic_cast<IIctPhysicLayer*>(pLayer);
}

// The probe class (1 to 8) of the probe's database entry; 0 without an entry.
int ProbeCodeOf(IProbeDB* pProbes, IProbe* pProbe) {
  PROBE_TYPE_ENTRY entry;
  // A missing entry and an entry whose number is 0 both come back as 0. A caller that must tell
  // the two apart queries the database itself, as WriteBgaPadRows does.
  if (!pProbes || !pProbes->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry)) return 0;
  return entry.nTypeNo;
}

// Forces a class into the printable range: 0 becomes 1, 12 becomes 8, and 5 stays 5.
int ClampClass(int nCode) {
  return std::clamp(nCode, 1, 8);
}

// The probes of a side that are live and whose target is live, with that target.
template <class F>
void ForEachProbedTarget(IIctPhysicLayer* pSide, F f) {
  IProbeList* pList = pSide ? pSide->GetProbeList() : nullptr;
  if (!pList) return;
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (!pProbe || pProbe->IsDeleted()) continue;
    IFeature* pTarget = pProbe->GetAttached();
    // The target is handed on as a plain IFeature, which need not be a pad; callbacks cast it
    // before they ask for a net.
    if (pTarget && !pTarget->IsDeleted()) f(pProbe, pTarget);
  }
}

// Prefers the draw object of the open graphic window and takes the fallback when there is no
// module info, window or draw. The result is null when the fallback is null too, so callers check
// it.
IDraw* ViewDraw(IFunctionModuleInfo* pInfo, IDraw* pFallback) {
  IGraphicWnd* pWnd = pInfo ? pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pWnd ? pWnd->GetDraw() : nullptr;
  return pDraw ? pDraw : pFallback;
}

// Turns the net lists of GetSideArray into one byte per net, for lookup by net number.
// WriteGndTpGrid takes the FALSE list alone as its ground nets; WriteBgaPadRows merges both lists
// to cover power and ground. Numbers outside 0 .. nNetCount - 1 are dropped, since they would
// index past the array.
CByteArray SideNetFlags(IIctGraphicData* pData, int nNetCount, bool bBothSides) {
  CByteArray flags;
  flags.SetSize(nNetCount);
  CArray<int, int> nets;
  auto flag = [&](BOOL bTop) {
    nets.RemoveAll();
    pData->GetSideArray(bTop, &nets);
    for (int i = 0; i < nets.GetSize(); ++i)
      if (nets[i] >= 0 && nets[i] < nNetCount) flags[nets[i]] = 1;
  };
  flag(FALSE);
  if (bBothSides) flag(TRUE);
  return flags;
}

}  // namespace

// Gathers the values first and writes the table afterwards from one row list. Without graphic data
// or a layer list the copper count stays 0 and the size is that of an empty rectangle, but the
// table still has its ten rows.
void CFunction_TestabilityReport::WriteBasicInfo(CIDHtmlFile& html, IFunctionModuleInfo*) {
  ILayerList* pLayers = m_pGraphicData ? m_pGraphicData->GetLayerList() : nullptr;
  int nCopper = 0;
  bool bBlind = false;
  for (int i = 0; pLayers && i < pLayers->GetLayerCount(); ++i) {
    ILayer* pLayer = pLayers->GetLayer(i);
    if (!pLayer) continue;
    const int nType = pLayer->GetLayerType();
    if (nType >= LAYER_TYPE_TOP && nType <= 4) ++nCopper;
    auto* pDrill = dynamic_cast<IDrlLayer*>(pLayer);
    // A single drill layer of type 11 that starts at a layer other than 0 is enough to turn the
    // answer to YES.
    if (nType == 11 && pDrill && pDrill->GetFromLayer() != 0) bBlind = true;
  }
  // Stays all zero when no surface can be created or the board has no outline, so the size row has
  // defined numbers in either case.
  RECT rc{0, 0, 0, 0};
  CQvRef<ISurface> outline(m_pFactory ? m_pFactory->CreateSurface() : nullptr);
  if (outline && pLayers && pLayers->GetBoardOutline(outline.Get())) outline->GetRectByDCode(&rc, nullptr);
  CString sSize;
  sSize.Format("%s,%s", Length(SatSub(rc.right, rc.left)).GetString(), Length(SatSub(rc.bottom, rc.top)).GetString());
  CString sCount;
  sCount.Format("%d", nCopper);
  CString sJob;
  if (m_pGraphicData) m_pGraphicData->GetJobName(&sJob);

  // Each row pairs the text number of its label with its value; the order here is the order in the
  // report.
  const struct {
    UINT nId;
    CString sValue;
  } rows[] = {{17, m_sWorkNo},  {18, m_sTestType},  {19, m_sJobName},
              {20, m_sVersion}, {21, sCount},       {22, bBlind ? "YES" : "NO"},
              {23, sSize},      {24, m_sUnitCount}, {25, m_sFileType},
              {26, sJob}};
  html.Table_Begin(100);
  for (const auto& row : rows) {
    html.Table_Row_Begin();
    // The size value holds bare numbers, so its unit goes into the label; the other labels come
    // straight from their text number.
    if (row.nId == 23)
      LabelCellText(html, Text(23) + m_sUnitSuffix);
    else
      LabelCell(html, row.nId);
    ValueCell(html, row.sValue);
    html.Table_Row_End();
  }
  html.Table_End();
}

// Asks for the access rectangle with a null target, as only the yes or no matters. The callback
// cannot stop the walk, so the remaining pads are still visited after a hit.
BOOL CFunction_TestabilityReport::HasTestPadWithoutAccessRect(BOOL bTop) {
  bool bFound = false;
  testability::ForEachTestPad(bTop ? m_pTopLayer : m_pBottomLayer, [&bFound](IPad* pPad) {
    if (!pPad->GetAccessRect(nullptr)) bFound = true;
  });
  return bFound;
}

// Counts one side's probes by class, taking only those attached to a pad whose GetExtInt is 0, and
// adds the rows to a table the caller has already opened.
void CFunction_TestabilityReport::WriteProbeLandRows(CIDHtmlFile& html, IIctPhysicLayer* pSide, IProbeDB* pProbes) {
  if (!pSide) return;
  // Indexed directly by class 1 to 8, so slot 0 is unused. ProbeCodeOf gives 0 for a probe without
  // a database entry, and the range test below keeps it out of the counts.
  int anCount[9] = {};
  IProbeList* pList = pSide->GetProbeList();
  for (int i = 0; pList && i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    auto* pTarget = pProbe ? dynamic_cast<IPad*>(pProbe->GetAttached()) : nullptr;
    if (!pTarget || pTarget->GetExtInt() != 0) continue;
    const int k = ProbeCodeOf(pProbes, pProbe);
    if (k >= 1 && k <= 8) ++anCount[k];
  }
  const CString sSide = Text(pSide->GetLayerType() == LAYER_TYPE_TOP ? 56 : 57);
  for (int k = 1; k <= 8; ++k) {
    // Classes 1 to 4 get a row even at zero; classes 5 to 8 appear only when used. Counts of 3, 0,
    // 0, 0, 2, 0, 0, 0 give five rows: classes 1 to 5.
    if (k > 4 && anCount[k] == 0) continue;
    CString sClass;
    if (pProbes) pProbes->GetColumnName(&sClass, k);
    html.Table_Row_Begin();
    LabelCellText(html, sSide + sClass);
    CString s;
    s.Format("%d", anCount[k]);
    ValueCell(html, s);
    html.Table_Row_End();
  }
}

// Prints in a fixed order: links, fixture sentence, probe and net table, special figures, details.
// The second argument of each link is the anchor name that the matching detail passes to Heading,
// so a link and its heading have to be renamed together.
void CFunction_TestabilityReport::WriteFixtureInfo(CIDHtmlFile& html, IFunctionModuleInfo* pInfo,
                                                   IIctNetInfo* pNetInfo) {
  CString s;
  if (m_bMinPad) {
    s.Format(Text(90), (Length(m_nMinPadSize) + m_sUnitSuffix).GetString());
    html.WriteString(s, "MinPad");
  }
  if (m_bMinTPToSmdPin) {
    s.Format(Text(186), (Length(m_nMinTPToSmd) + m_sUnitSuffix).GetString(),
             (Length(m_nMinTPToPin) + m_sUnitSuffix).GetString());
    html.WriteString(s, "MinTPToSmdPin");
  }
  if (m_bGndTpCount) {
    s.Format(Text(187), m_nGndTpCount);
    html.WriteString(s, "GndTpCount");
  }
  if (m_bGndTpBGA) html.WriteStringID(188, "GndTpBGA");

  // The pad query is used only for whether it finds anything on the side; a null array says that
  // the list itself is not wanted.
  const bool bTop = pNetInfo->GetTestPads(nullptr, TRUE, 0, static_cast<UINT>(-1), nullptr) != 0;
  const bool bBottom = pNetInfo->GetTestPads(nullptr, FALSE, 0, static_cast<UINT>(-1), nullptr) != 0;
  CString sEmpty;
  html.Paragraph_Begin(0, 0, "", "", false);
  // Text 27 stands for pads on both sides and 28 for the top alone; 29 covers the rest, which
  // includes a board with no test pads at all.
  html.WriteStringID(bTop && bBottom ? 27 : bTop ? 28 : 29);
  html.WriteString(sEmpty);
  html.WriteStringID(30);
  html.WriteString(sEmpty);
  html.WriteStringID(HasTestPadWithoutAccessRect(TRUE) || HasTestPadWithoutAccessRect(FALSE) ? 31 : 32);
  html.Paragraph_End();
  BackLink(html);

  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pProbes = pData ? pData->GetProbeDB() : nullptr;
  html.Table_Begin(100);
  WriteProbeLandRows(html, Ict(m_pTopLayer), pProbes);
  WriteProbeLandRows(html, Ict(m_pBottomLayer), pProbes);
  const BOOL bNc = IsNcPinTested(pInfo);
  const int a = pNetInfo->GetInccessNets(nullptr, bNc);
  // With NC pins counted as tested, the same query is repeated without them, so the difference is
  // the share owed to NC nets. Otherwise the second figure equals the first and the bracket shows
  // 0.
  const int b = bNc ? pNetInfo->GetInccessNets(nullptr, FALSE) : a;
  const int c = pNetInfo->GetNeedTestNets(nullptr, bNc);
  const int d = bNc ? pNetInfo->GetNeedTestNets(nullptr, FALSE) : c;
  auto pairRow = [&](UINT nId, int n1, int n2) {
    html.Table_Row_Begin();
    LabelCell(html, nId);
    CString v;
    v.Format("%d(%d)", n1, n2);
    ValueCell(html, v);
    html.Table_Row_End();
  };
  // With 12 inaccessible nets, 9 of them left when NC nets are not counted, the row reads "12(3)".
  pairRow(33, a, a - b);
  pairRow(58, c, c - d);
  html.Table_Row_Begin();
  LabelCell(html, 35);
  // Accessible nets as a share of those that need a test: with c = 200 and a = 12, 188 of 200.
  ValueCell(html, testability::Percent(c - a, c));
  html.Table_Row_End();
  html.Table_End();

  html.WriteString(sEmpty);
  WriteSpecialDetail(html, pInfo, pNetInfo);
  // Member pointers keep the switches and their writers side by side, in the order of the links
  // above. The small-pad detail cannot join them because it also needs pNetInfo, so it is called
  // on its own before the loop.
  const struct {
    int bOn;
    void (CFunction_TestabilityReport::*pWrite)(CIDHtmlFile&, IFunctionModuleInfo*);
  } details[] = {{m_bMinTPToSmdPin, &CFunction_TestabilityReport::WriteTpToPinDetail},
                 {m_bGndTpCount, &CFunction_TestabilityReport::WriteGndTpGrid},
                 {m_bGndTpBGA, &CFunction_TestabilityReport::WritePowerGndOnBga}};
  if (m_bMinPad) {
    html.WriteString(sEmpty);
    WriteSmallPadDetail(html, pInfo, pNetInfo);
  }
  for (const auto& detail : details) {
    if (!detail.bOn) continue;
    html.WriteString(sEmpty);
    (this->*detail.pWrite)(html, pInfo);
  }
}

// Both sides feed the same four totals, so the counts are sums and the sizes are minima over the
// board. The gap is measured only between probes of one side, as each call reads a single probe
// list.
void CFunction_TestabilityReport::WriteSpecialDetail(CIDHtmlFile& html, IFunctionModuleInfo*, IIctNetInfo*) {
  int nVias = 0;
  int nSmd = 0;
  int nSmallestPad = kNoPad;
  long long nSmallestGap = kNoGap;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pProbes = pData ? pData->GetProbeDB() : nullptr;
  // Has to run before the counting, which reads the item data of each test pad: 1 is taken as a
  // pin and 0 as no pin.
  MarkPins();
  if (m_pTopLayer) CountSideSpecials(Ict(m_pTopLayer), pProbes, nVias, nSmd, nSmallestPad, nSmallestGap);
  if (m_pBottomLayer) CountSideSpecials(Ict(m_pBottomLayer), pProbes, nVias, nSmd, nSmallestPad, nSmallestGap);

  html.WriteStringID(36);
  html.Table_Begin(100);
  CString s;
  html.Table_Row_Begin();
  LabelCell(html, 37);
  s.Format("%d", nVias);
  ValueCell(html, s);
  html.Table_Row_End();
  html.Table_Row_Begin();
  LabelCell(html, 38);
  s.Format("%d", nSmd);
  ValueCell(html, s);
  html.Table_Row_End();
  html.Table_Row_Begin();
  LabelCellText(html, Text(39) + m_sUnitSuffix);
  // The start value is still there when no test pad had a readable D-code, so dashes replace a
  // meaningless size.
  ValueCell(html, nSmallestPad == kNoPad ? CString("---") : Length(nSmallestPad));
  html.Table_Row_End();
  html.Table_Row_Begin();
  LabelCellText(html, Text(40) + m_sUnitSuffix);
  ValueCell(html, nSmallestGap == kNoGap ? CString("---") : Length(static_cast<long>(nSmallestGap)));
  html.Table_Row_End();
  html.Table_End();
}

// Adds one side to the running totals. A gap already found on the top side carries over as the
// limit for the bottom side, which makes that sweep stop earlier without changing the minimum.
void CFunction_TestabilityReport::CountSideSpecials(IIctPhysicLayer* pSide, IProbeDB* pProbes, int& nVias, int& nSmd,
                                                    int& nSmallestPad, long long& nSmallestGap) {
  if (!pSide) return;
  IDCodeManager* pTable = pSide->GetDCodeManager();
  testability::ForEachTestPad(pSide, [&](IPad* pPad) {
    const bool bPin = pPad->GetItemData() == 1;
    const bool bHole = pPad->GetHole(nullptr, nullptr, nullptr) != 0;
    // A pin without a hole counts as SMD and a pad with a hole that is no pin counts as a via; a
    // pin with a hole adds to neither.
    if (bPin && !bHole) ++nSmd;
    if (pPad->GetItemData() == 0 && bHole) ++nVias;
    LONG w = 0;
    LONG h = 0;
    // The narrower side decides: a pad of 30 by 50 enters as 30. Pads whose D-code cannot be read
    // are left out of the minimum.
    if (pTable && pTable->GetDCodeInfo(pPad->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr))
      nSmallestPad = std::min<int>(nSmallestPad, std::min(w, h));
  });

  // The closest pair through a sweep in x: pairs farther apart in x than the best gap so far
  // plus both radii cannot come closer.
  struct PROBE_AT {
    POINT pt;
    long long r;
  };
  std::vector<PROBE_AT> probes;
  IProbeList* pList = pSide->GetProbeList();
  long long rMax = 0;
  for (int i = 0; pList && i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (!pProbe || pProbe->IsDeleted()) continue;
    POINT pt{0, 0};
    pProbe->GetPosition(&pt);
    // Half the probe size serves as its radius. Without a probe database the radius is 0 and the
    // gap becomes the plain distance between centres.
    const long long r = pProbes ? pProbes->GetProbeSize(pProbe->GetType(), pProbe->GetTypeIndex(), FALSE, -1) / 2 : 0;
    probes.push_back({pt, r});
    rMax = std::max(rMax, r);
  }
  // The early break below relies on this order: once dx is too large for one j, it is at least as
  // large for those after it.
  std::sort(probes.begin(), probes.end(), [](const PROBE_AT& a, const PROBE_AT& b) { return a.pt.x < b.pt.x; });
  for (size_t i = 0; i < probes.size(); ++i) {
    for (size_t j = i + 1; j < probes.size(); ++j) {
      // Widened before subtracting, as the difference of two 32-bit coordinates may not fit in 32
      // bits.
      const long long dx = static_cast<long long>(probes[j].pt.x) - probes[i].pt.x;
      // Uses the largest radius on the side, not that of probe j, because a later probe may be
      // bigger. With a best gap of 100, a radius of 20 and rMax 30, the scan stops once dx exceeds
      // 150.
      if (dx > nSmallestGap + probes[i].r + rMax) break;
      const long long limit = nSmallestGap + probes[i].r + probes[j].r;
      const long long dy = std::llabs(static_cast<long long>(probes[j].pt.y) - probes[i].pt.y);
      // The exact limit of this pair, tried before the distance is computed. With radii 20 and 10
      // and a best gap of 100, a dx or dy above 130 already rules the pair out, since the true
      // distance is no shorter than either. It must not break, as the next probe may lie nearer in
      // y.
      if (dx > limit || dy > limit) continue;
      // Measured edge to edge, so overlapping probes give a negative gap, which then is the
      // minimum.
      const long long gap = IMath::CalDisp(&probes[i].pt, &probes[j].pt) - probes[j].r - probes[i].r;
      nSmallestGap = std::min(nSmallestGap, gap);
    }
  }
}

// Adds one side's probes to m_probeClasses, keyed by the attached object, which WriteSmallPadRows
// later looks up by pad. It never empties the map; the caller clears it once before the first
// side.
void CFunction_TestabilityReport::MarkProbeClasses(IIctPhysicLayer* pSide) {
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pProbes = pData ? pData->GetProbeDB() : nullptr;
  IProbeList* pList = pSide ? pSide->GetProbeList() : nullptr;
  for (int i = 0; pList && i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (!pProbe || pProbe->IsDeleted() || !pProbe->GetAttached()) continue;
    PROBE_TYPE_ENTRY entry;
    if (pProbes && pProbes->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
      m_probeClasses[pProbe->GetAttached()] |= ClampClass(entry.nTypeNo);
  }
}

// Prepares pin indexes and probe classes for both sides before the first row is written, then lets
// the two sides share nRow so that the numbering runs on from top to bottom.
void CFunction_TestabilityReport::WriteSmallPadDetail(CIDHtmlFile& html, IFunctionModuleInfo*, IIctNetInfo* pNetInfo) {
  MarkPinIndexes();
  // Without this, entries from an earlier report would remain, and their keys may point at objects
  // that no longer exist.
  m_probeClasses.clear();
  if (m_pTopLayer) MarkProbeClasses(Ict(m_pTopLayer));
  if (m_pBottomLayer) MarkProbeClasses(Ict(m_pBottomLayer));
  BackLink(html);
  CString s;
  s.Format(Text(90), (Length(m_nMinPadSize) + m_sUnitSuffix).GetString());
  Heading(html, "MinPad", s);
  html.Table_Begin(100);
  HeaderRow(html, {"No.", "Top/Bottom", Text(86), Text(87), Text(88), Text(89), "NET", "Pin ref."});
  int nRow = 1;
  if (m_pTopLayer) WriteSmallPadRows(html, Ict(m_pTopLayer), pNetInfo, nRow);
  if (m_pBottomLayer) WriteSmallPadRows(html, Ict(m_pBottomLayer), pNetInfo, nRow);
  html.Table_End();
}

void CFunction_TestabilityReport::WriteSmallPadRows(CIDHtmlFile& html, IIctPhysicLayer* pSide, IIctNetInfo* pNetInfo,
                                                    int& nRow) {
  if (!pSide) return;
  IDCodeManager* pTable = pSide->GetDCodeManager();
  const CString sSide = pSide->GetLayerType() == LAYER_TYPE_TOP ? "T" : "B";
  testability::ForEachTestPad(pSide, [&](IPad* pPad) {
    LONG w = 0;
    LONG h = 0;
    // Pads whose GetExtInt is 3 are left out, as are pads without a readable size, which could not
    // be compared with the limit.
    if (pPad->GetExtInt() == 3 || !pTable ||
        !pTable->GetDCodeInfo(pPad->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr))
      return;
    // The limit itself still counts as small: with 20 set, pads of 18 by 40 and 20 by 20 are
    // listed and one of 21 by 30 is not.
    if (std::min(w, h) > m_nMinPadSize) return;
    const auto found = m_probeClasses.find(pPad);
    int k = found == m_probeClasses.end() ? 0 : found->second & 15;
    if (k > 8) k = 8;
    const CString sPin = FootText(pPad);
    POINT c{0, 0};
    pPad->GetCenter(&c);
    CString sNo;
    // Counted up only after the filters, so skipped pads leave no holes in the numbering.
    sNo.Format("%d", nRow++);
    CString sSize;
    sSize.Format("%s,%s", Length(w).GetString(), Length(h).GetString());
    CString sClass = "No";
    if (k) sClass.Format("%d", k);
    html.Table_Row_Begin();
    for (const CString& cell : {sNo, sSide, UserPosition(c), sSize, sClass, sPin, NetText(pPad->GetNet()),
                                testability::AllNames(pNetInfo->GetNetFootNames(pPad->GetNet()))})
      ValueCell(html, cell);
    html.Table_Row_End();
  });
}

// Divides the map region into square cells, counts the probes on ground nets in each, and lists
// the cells that hold fewer than m_nGndTpCount. Without a bottom layer or ICT data nothing is
// written, not even the heading; without a usable grid the table has only its header.
void CFunction_TestabilityReport::WriteGndTpGrid(CIDHtmlFile& html, IFunctionModuleInfo* pInfo) {
  auto* pBottom = Ict(m_pBottomLayer);
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (!pBottom || !pData) return;
  BackLink(html);
  CString s;
  s.Format(Text(187), m_nGndTpCount);
  Heading(html, "GndTpCount", s);
  html.Table_Begin(100);
  HeaderRow(html, {"No.", Text(189), Text(190)});

  IDraw* pDraw = ViewDraw(pInfo, m_pDraw.Get());
  // A missing draw object gives step 0, which the column and row formulas turn into no cells
  // instead of a division by zero.
  const long long g = pDraw ? pDraw->GetPressCheckGridStep() : 0;
  const ICT_PARA* pPara = pData->GetIctPara();
  const RECT rc = pPara ? pPara->rcMapRegion : RECT{0, 0, 0, 0};
  const long long w = static_cast<long long>(rc.right) - rc.left;
  const long long h = static_cast<long long>(rc.bottom) - rc.top;
  // Rounded up so that a partial strip at the edge gets its own column: a width of 1050 at step
  // 100 gives (1050 + 99) / 100 = 11 columns.
  const long long nColumns = g > 0 && w > 0 ? (w + g - 1) / g : 0;
  const long long nRows = g > 0 && h > 0 ? (h + g - 1) / g : 0;
  if (nColumns * nRows == 0 || nColumns * nRows > kMaxFixtureGridCells) {
    // The table is already open at this point, so this early way out has to close it.
    html.Table_End();
    return;
  }
  // Stored column by column: cell (column, row) sits at column * nRows + row. The fill and the
  // reading loop below must use the same formula.
  std::vector<int> counts(static_cast<size_t>(nColumns * nRows), 0);
  const CByteArray ground = SideNetFlags(pData, m_pGraphicData->GetNetCount(), false);
  ForEachProbedTarget(pBottom, [&](IProbe* pProbe, IFeature* pTarget) {
    auto* pFeature = dynamic_cast<IGraphicFeature*>(pTarget);
    if (!pFeature || !testability::Flagged(ground, pFeature->GetNet())) return;
    POINT pt{0, 0};
    pProbe->GetPosition(&pt);
    const long long col = (static_cast<long long>(pt.x) - rc.left) / g;
    const long long row = (static_cast<long long>(pt.y) - rc.top) / g;
    // Probes beyond the last column or row belong to no cell; without the test they would write
    // outside the vector.
    if (col >= 0 && col < nColumns && row >= 0 && row < nRows) ++counts[static_cast<size_t>(col * nRows + row)];
  });

  CQvRef<ISurface> outline(m_pFactory ? m_pFactory->CreateSurface() : nullptr);
  ILayerList* pLayers = m_pGraphicData->GetLayerList();
  // Without an outline or a draw object no cell can be ruled out, so all the sparse ones are
  // listed.
  const bool bOutline = outline && pLayers && pLayers->GetBoardOutline(outline.Get()) && pDraw;
  int nRow = 1;
  for (long long i = 0; i < nColumns; ++i) {
    for (long long j = 0; j < nRows; ++j) {
      const int nCount = counts[static_cast<size_t>(i * nRows + j)];
      // Only cells below the wanted count go on; a wanted count of 0 therefore leaves the table
      // without rows.
      if (nCount >= m_nGndTpCount) continue;
      // The middle of the cell stands for all of it: with left edge 0 and step 100, column 2 has
      // its centre at x = 250. A cell whose centre is off the board is dropped even if a corner
      // lies on it.
      POINT centre{SatLong(rc.left + g / 2 + i * g), SatLong(rc.top + g / 2 + j * g)};
      if (bOutline && pDraw->PtInSurface(&centre, outline.Get()) == -1) continue;
      CString sNo;
      sNo.Format("%d", nRow++);
      CString sCell;
      // Letter for the column, then one character for the row: rows 0 to 8 become 1 to 9 and
      // letters follow. Column 2 with row 8 is "C9", and with row 9 it is "CA".
      sCell.Format("%c%c", static_cast<char>('A' + i), static_cast<char>(j <= 8 ? '1' + j : 'A' + (j - 9)));
      CString sCount;
      sCount.Format("%d", nCount);
      html.Table_Row_Begin();
      for (const CString& cell : {sNo, sCell, sCount}) ValueCell(html, cell);
      html.Table_Row_End();
    }
  }
  html.Table_End();
}

// Collects the live parts of kind kBgaKind once and tests the probes of both sides against that
// list, with one row counter for both.
void CFunction_TestabilityReport::WritePowerGndOnBga(CIDHtmlFile& html, IFunctionModuleInfo*) {
  MarkPinIndexes();
  BackLink(html);
  Heading(html, "GndTpBGA", Text(188));
  html.Table_Begin(100);
  HeaderRow(html, {"No.", "Top/Bottom", Text(86), "BGA" + Text(169), Text(88), Text(89), "NET"});
  std::vector<IPart*> bgas;
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pData ? pData->GetPartManager() : nullptr;
  for (int i = 0; pParts && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart && !pPart->IsDeleted() && pPart->GetKind() == kBgaKind) bgas.push_back(pPart);
  }
  int nRow = 1;
  if (m_pTopLayer) WriteBgaPadRows(html, nRow, bgas, Ict(m_pTopLayer));
  if (m_pBottomLayer) WriteBgaPadRows(html, nRow, bgas, Ict(m_pBottomLayer));
  html.Table_End();
}

// Lists the side's probes that sit on a power or ground net and inside a BGA outline. The part's
// own side is not compared, so a probe that reaches the area from the opposite side is listed as
// well.
void CFunction_TestabilityReport::WriteBgaPadRows(CIDHtmlFile& html, int& nRow, const std::vector<IPart*>& bgas,
                                                  IIctPhysicLayer* pSide) {
  auto* pData = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (!pData || !pSide) return;
  const CByteArray power = SideNetFlags(pData, m_pGraphicData->GetNetCount(), true);
  IProbeDB* pProbes = pData->GetProbeDB();
  IDraw* pDraw = ViewDraw(m_pHost, m_pDraw.Get());
  const CString sSide = pSide->GetLayerType() == LAYER_TYPE_TOP ? "T" : "B";
  ForEachProbedTarget(pSide, [&](IProbe* pProbe, IFeature* pTarget) {
    auto* pFeature = dynamic_cast<IGraphicFeature*>(pTarget);
    // Without a draw object no outline can be tested, so no rows are written.
    if (!pFeature || !testability::Flagged(power, pFeature->GetNet()) || !pDraw) return;
    POINT pt{0, 0};
    pProbe->GetPosition(&pt);
    // The first part in list order whose outline holds the probe gives its name to the row, so a
    // probe inside two overlapping outlines is listed once.
    const auto bga = std::find_if(bgas.begin(), bgas.end(), [&](IPart* pPart) {
      ISurface* pOutline = pPart->UpdateOutline();
      return pOutline && pDraw->PtInSurface(&pt, pOutline) != -1;
    });
    if (bga == bgas.end()) return;
    CString sNo;
    sNo.Format("%d", nRow++);
    CString sBga;
    (*bga)->GetName(&sBga);
    const int nCode = ProbeCodeOf(pProbes, pProbe);
    CString sClass = "No";
    PROBE_TYPE_ENTRY entry;
    // Asked again because nCode alone cannot show whether an entry exists: no entry prints "No",
    // while an entry numbered 0 is clamped and prints 1.
    if (pProbes && pProbes->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
      sClass.Format("%d", ClampClass(nCode));
    const CString sPin = FootText(pTarget);
    html.Table_Row_Begin();
    for (const CString& cell : {sNo, sSide, UserPosition(pt), sBga, sClass, sPin, NetText(pFeature->GetNet())})
      ValueCell(html, cell);
    html.Table_Row_End();
  });
}
