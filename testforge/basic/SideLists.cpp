// The nail positions of one board side in whole mils, and the summary of the probe types the
// fixture holds with their sizes, drill tools and quantities.
#include <IFunctionModuleInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <testforge/OutputBasicAsc.h>

#include <algorithm>
#include <vector>

namespace {

// Writes two lists from the placed nails. The position list takes the map points of one side,
// sorts them into ordinary and transition probes and prints each group by number in whole mils.
// The fixture summary counts the probes of both sides per database type and prints one row for
// each type in use. Both build their text in memory and save it at the end, so nothing is written
// when a side layer is missing.
constexpr int kPressKind = 3;
constexpr int kTransitionKind = 4;
constexpr int kSideDecimals = 3;
constexpr LONG kBoardUnitsPerMil = static_cast<LONG>(UNITS_PER_MIL);

// The special kind the database gives the probe's type: assistant pins only, 0 otherwise.
int ProbeKind(IProbe* pProbe, IProbeDB* pDatabase) {
  // Without a database the kind is 0, so WritePnfList lists such probes among the ordinary ones.
  if (pDatabase == nullptr || pProbe->GetType() != PROBE_KIND_ASSIST) return 0;
  return pDatabase->GetAssistTestType(pProbe->GetType(), pProbe->GetTypeIndex());
}

bool IsListedPoint(IMapPt* pPt) {
  return pPt != nullptr && !pPt->IsDeleted() && pPt->GetNumber() != -1;
}

}  // namespace

// Null stands for several cases: no layer list, no layer of that type, or a layer that is not an
// IIctPhysicLayer.
IIctPhysicLayer* COutputBasicAsc::FindSideLayer(BOOL bTop) const {
  ILayerList* pLayers = m_pGraphicData == nullptr ? nullptr : m_pGraphicData->GetLayerList();
  if (pLayers == nullptr) return nullptr;
  const int nIndex = pLayers->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  return nIndex < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex));
}

BOOL COutputBasicAsc::WritePnfList(const CString& sPath, IFunctionModuleInfo*, BOOL bTop) {
  IIctPhysicLayer* pLayer = FindSideLayer(bTop);
  // A missing layer is a failure, but a layer without a map manager still gives a file, with no
  // rows.
  if (pLayer == nullptr) return FALSE;
  IMapManager* pMap = pLayer->GetMapManager();
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pDatabase = pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
  CMapPtArray normal, transition;
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (!IsListedPoint(pPt)) continue;
    IProbe* pProbe = pPt->GetTarget();
    if (pProbe == nullptr) {
      // A point without a probe counts when it has an owner; one with neither is dropped.
      if (pPt->GetOwner() != nullptr) normal.Add(pPt);
      continue;
    }
    const int nKind = ProbeKind(pProbe, pDatabase);
    // Transition probes get their own section, press probes are left out, and all other kinds are
    // ordinary.
    if (nKind == kTransitionKind)
      transition.Add(pPt);
    else if (nKind != kPressKind)
      normal.Add(pPt);
  }
  // The second set of points joins the ordinary list without a look at the probe kind. It is added
  // before sorting so that both sets come out in one number order.
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPt2Count(); ++i) {
    if (IMapPt* pPt = pMap->GetMapPt2(i); IsListedPoint(pPt)) normal.Add(pPt);
  }
  SortMapPtsByNumber(normal);
  SortMapPtsByNumber(transition);

  COutputText text;
  auto writeRows = [&](const CMapPtArray& points) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      POINT pt{};
      points[i]->GetPosition(&pt);
      // The conversion to user coordinates comes before the division, so the cut to whole mils
      // applies to the printed origin.
      ToUserXY(pt);
      CString sX, sY;
      // Integer division cuts towards zero: 1250.9 mils prints as 1250, and -0.9 prints as 0.
      sX.Format("%d", static_cast<int>(pt.x / kBoardUnitsPerMil));
      sY.Format("%d", static_cast<int>(pt.y / kBoardUnitsPerMil));
      text.FormatLine("%-5d %9s %9s", points[i]->GetNumber(), sX.GetString(), sY.GetString());
    }
  };
  writeRows(normal);
  if (transition.GetSize() != 0) {
    text.TextLines("\nTransition_Probe:\n\n");
    writeRows(transition);
  }
  return Save(sPath, text);
}

BOOL COutputBasicAsc::WriteFixtureSummary(const CString& sPath, IFunctionModuleInfo* pInfo) {
  COutputText text;
  WriteTitle(text, pInfo);
  text.Line(" Fixture Summary                                           " + DateText());
  text.FormatLine("                                                           %s units", UnitsWord());
  text.EndLine();
  text.TextLines(
      "    Nail   Nail   Nail_Min   Nail_Access   Drill   Quantity  Shape\n"
      "    Shape  Size                            Tool              Name\n\n");

  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pDatabase = pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
  // Without a database the file is still saved, with its headings alone.
  if (pDatabase == nullptr) return Save(sPath, text);
  // The array is indexed by probe kind below, which relies on PROBE_KIND_SMD being 0 and
  // PROBE_KIND_HOLE being 1.
  const int anTypes[2] = {pDatabase->GetProbeCount(PROBE_KIND_SMD), pDatabase->GetProbeCount(PROBE_KIND_HOLE)};
  // A negative count is raised to 0, as it would otherwise turn into a huge vector size.
  std::vector<int> counts[2] = {std::vector<int>(static_cast<size_t>(std::max(anTypes[0], 0))),
                                std::vector<int>(static_cast<size_t>(std::max(anTypes[1], 0)))};
  for (int nSide = 0; nSide < 2; ++nSide) {
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(SideLayer(nSide));
    IProbeList* pList = pLayer == nullptr ? nullptr : pLayer->GetProbeList();
    for (int i = 0; pList != nullptr && i < pList->GetProbeCount(); ++i) {
      IProbe* pProbe = pList->GetProbe(i);
      if (pProbe == nullptr) continue;
      const int nRow = pProbe->GetType();
      const int nColumn = pProbe->GetTypeIndex();
      // Assistant pins and type indexes outside the database fall out here, which also keeps the
      // index within the vectors.
      if ((nRow == PROBE_KIND_SMD || nRow == PROBE_KIND_HOLE) && nColumn >= 0 && nColumn < anTypes[nRow])
        ++counts[nRow][static_cast<size_t>(nColumn)];
    }
  }
  for (int nRow = 0; nRow < 2; ++nRow) {
    for (int c = 0; c < anTypes[nRow]; ++c) {
      const int nCount = counts[nRow][static_cast<size_t>(c)];
      PROBE_TYPE_ENTRY entry;
      if (nCount == 0 || !pDatabase->GetProbeType(nRow, c, &entry)) continue;
      // Hole types are numbered on from the surface-mount types: with 12 of those, hole index 3
      // gives 3 + 1 + 12 = 16. Unused types print no row but keep their number, so gaps can occur.
      const long long nShape = static_cast<long long>(c) + 1 + (nRow == 0 ? 0 : anTypes[0]);
      const int nFirstTool = entry.topTools.GetSize() > 0 ? entry.topTools[0].nNumber : 0;
      CString sName = entry.sName;
      // Underscores keep the name a single word in the last column.
      sName.Replace(' ', '_');
      // The Nail_Min column is the probe size plus its spacing. The tool is the first top tool
      // when its number is positive, else the type number.
      text.FormatLine("    %-6lld %-6d %-10s %-13s T%-6d %-9d %s", nShape, entry.nTypeNo,
                      ValueText(SatAdd(entry.nSize, entry.nProbeSpacing), kSideDecimals).GetString(),
                      ValueText(entry.nComponentSpacingLow, kSideDecimals).GetString(),
                      nFirstTool > 0 ? nFirstTool : entry.nTypeNo, nCount, sName.GetString());
    }
  }
  return Save(sPath, text);
}
