// The balance test report: for each chosen component, the probes pressing from the other side
// inside its outline, counted per probe type with their summed weight.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <testforge/BoardReports.h>

#include <map>
#include <new>

#include "report/ReportFileDlgs.h"
#include "report/ReportFiles.h"
#include "res/TestforgeResource.h"
#include "textreport/ReportCommon.h"
#include "textreport/SpatialGrid.h"

namespace {

// Value of GetExtInt that marks a pad as a backup test point; Collect leaves out the probes on
// such pads.
constexpr int kBackupTestPoint = 3;

// The probes of one side that may press on a component: attached to a live pad that is no
// backup test point, bucketed by position.
class CSideProbes {
public:
  // The initialiser does all the work: Collect walks the probe list, fills m_probes and m_points,
  // and returns the rectangles from which the grid is built.
  explicit CSideProbes(IIctPhysicLayer* pLayer) : m_grid(Collect(pLayer)) {}

  /// The probes inside the outline, in probe-list order.
  std::vector<IProbe*> Under(ISurface* pOutline, IDraw* pDraw) const {
    std::vector<IProbe*> found;
    RECT rc;
    // Without an outline, a draw object or a bounding rectangle the result is empty, which the
    // caller can't tell from a part with no probe under it.
    if (pOutline == nullptr || pDraw == nullptr || pOutline->GetRectByDCode(&rc, nullptr) == nullptr) return found;
    // The rectangle search is only a coarse filter. A probe near the bounding box may still lie
    // outside a slanted or notched outline, so each candidate gets the exact test below.
    for (int i : m_grid.Near(rc)) {
      POINT p = m_points[static_cast<size_t>(i)];
      // Only -1 counts as outside; whatever else PtInSurface returns puts the probe under the
      // part.
      if (pDraw->PtInSurface(&p, pOutline) != -1) found.push_back(m_probes[static_cast<size_t>(i)]);
    }
    return found;
  }

private:
  std::vector<RECT> Collect(IIctPhysicLayer* pLayer) {
    std::vector<RECT> rects;
    IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetProbeCount(); ++i) {
      IProbe* pProbe = pList->GetProbe(i);
      IFeature* pTarget = pProbe != nullptr ? pProbe->GetAttached() : nullptr;
      if (pTarget == nullptr || pTarget->IsDeleted()) continue;
      // The cast serves the backup test alone: an attached feature that is no IPad passes, and its
      // probe is kept.
      if (auto* pPad = dynamic_cast<IPad*>(pTarget); pPad != nullptr && pPad->GetExtInt() == kBackupTestPoint) continue;
      POINT p = {0, 0};
      pProbe->GetPosition(&p);
      m_probes.push_back(pProbe);
      m_points.push_back(p);
      // A probe enters the grid as a rectangle of no size at its position. The three lists grow
      // together, so a grid index i picks the same probe in m_probes and m_points; a skip between
      // the pushes would break that.
      rects.push_back({p.x, p.y, p.x, p.y});
    }
    return rects;
  }

  // Members are constructed in the order of declaration, and the initialiser of m_grid fills both
  // vectors through Collect. They have to stay above m_grid, or they would be used before they
  // exist.
  std::vector<IProbe*> m_probes;
  std::vector<POINT> m_points;
  CSpatialGrid m_grid;
};

// Gives the printable name of a probe type and, through pWeight, the press weight of one probe. An
// unknown type or a null database gives "Undefined" with weight 0. A type "P1" whose maker is "M"
// comes out as "P1[M]"; a negative maker index or an empty maker name leaves the brackets off.
CString TypeName(IProbeDB* pDatabase, int nKind, int nIndex, float* pWeight) {
  PROBE_TYPE_ENTRY entry;
  *pWeight = 0;
  if (pDatabase == nullptr || !pDatabase->GetProbeType(nKind, nIndex, &entry)) return "Undefined";
  *pWeight = entry.fPress;
  CString sName = entry.sName;
  CString sText;
  pDatabase->GetMakerName(&sText, entry.nMakerIndex);
  if (entry.nMakerIndex >= 0 && !sText.IsEmpty()) sName += "[" + sText + "]";
  return LineText(sName);
}

// Tallies first and prints afterwards, because the heading line carries the totals. The map is
// keyed by type index, so the lines come out in ascending index, kind 0 before kind 1.
void WritePart(COutputText& file, IPart* pPart, const std::vector<IProbe*>& probes, IProbeDB* pDatabase) {
  std::map<int, int> counts[2];
  int nUnassigned = 0;
  double total = 0;
  for (IProbe* pProbe : probes) {
    const int nKind = pProbe->GetType();
    const int nIndex = pProbe->GetTypeIndex();
    // The counts array has just two slots, so a kind outside 0 and 1 has to be turned away before
    // it is used as an index.
    if (nKind < 0 || nKind > 1 || nIndex < 0) {
      ++nUnassigned;
      continue;
    }
    ++counts[nKind][nIndex];
    PROBE_TYPE_ENTRY entry;
    // A type that the database doesn't know is still counted but adds no weight. TypeName reports
    // 0 for it as well, so the lines and the heading agree.
    if (pDatabase != nullptr && pDatabase->GetProbeType(nKind, nIndex, &entry)) total += entry.fPress;
  }
  CString sName;
  pPart->GetName(&sName);
  // The count covers the unassigned probes too. Three probes of weight 2.0 and one unassigned give
  // [4] [6.00], then a line with 3 and 6.00 and a last one with 1 and 0.00.
  file.FormatLine("Part %s [%c] [%d] [%.2f]", LineText(sName).GetString(), pPart->IsOnBottom() ? 'B' : 'T',
                  static_cast<int>(probes.size()), total);
  for (int nKind = 0; nKind < 2; ++nKind) {
    for (const auto& [nIndex, nCount] : counts[nKind]) {
      float fWeight = 0;
      const CString sType = TypeName(pDatabase, nKind, nIndex, &fWeight);
      file.FormatLine("\t%-25s \t%4d \t%5.2f", sType.GetString(), nCount, nCount * static_cast<double>(fWeight));
    }
  }
  if (nUnassigned > 0) file.FormatLine("\t%-25s \t%4d \t%5.2f", "Unassisgned", nUnassigned, 0.0);
  file.EndLine();
}

}  // namespace

BOOL CFunction_OutputBalanceTestReport::WriteBalanceReport(IFunctionModuleInfo* pInfo, const CString& sPath,
                                                           const CArray<int, int>& parts) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return FALSE;
  // Both sides are collected once, ahead of the loop, so each part costs only a grid lookup and
  // not another walk through the probe list.
  const CSideProbes top(SideLayer(pData, 1));
  const CSideProbes bottom(SideLayer(pData, 2));
  IProbeDB* pDatabase = pData->GetProbeDB();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const CQvRef<IDraw> draw(pFactory != nullptr ? pFactory->CreateDraw() : nullptr);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const std::tm t = GetStamp();
  char szDate[64];
  std::strftime(szDate, sizeof(szDate), "%d-%B-%Y %H:%M", &t);
  COutputText file;
  file.Line("Balance Test Report");
  file.FormatLine("%s       %s     %s", LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString(),
                  LineText(pWnd != nullptr ? pWnd->GetProductName() : CString()).GetString(), szDate);
  // This is the number of chosen parts, not of printed ones: parts that can't be found, or are
  // dropped below for having no probes, are still included.
  file.FormatLine("Part : %d", static_cast<int>(parts.GetSize()));
  file.EndLine();
  IPartManager* pParts = pData->GetPartManager();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    IPart* pPart = pParts->GetPart(parts[i]);
    if (pPart == nullptr) continue;
    // The sides are crossed on purpose of the count: a bottom part is matched with the top probes,
    // and a top part with the bottom ones.
    const CSideProbes& other = pPart->IsOnBottom() ? top : bottom;
    const std::vector<IProbe*> probes = other.Under(pPart->UpdateOutline(), draw.Get());
    // With the option off, a part without probes still gets its heading line, with a count of 0.
    if (probes.empty() && m_bIgnoreNoPin) continue;
    WritePart(file, pPart, probes, pDatabase);
  }
  return SaveReport(sPath, file);
}

void CFunction_OutputBalanceTestReport::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  CResourceScope scope(TestforgeResources());
  COutputBalanceTestReportDlg dlg;
  dlg.m_pParts = pData->GetPartManager();
  dlg.m_bIgnoreNoPin = m_bIgnoreNoPin;
  if (dlg.DoModal() != IDOK) return;
  // WriteBalanceReport reads the member and not the dialog, so the choice has to be copied back
  // before the call. Cancelling leaves the earlier setting as it was.
  m_bIgnoreNoPin = dlg.m_bIgnoreNoPin;
  WriteBalanceReport(pInfo, dlg.m_sPath, dlg.m_chosen);
}

IFunctionModule* CreateFunction_OutputBalanceTestReport() {
  // The nothrow form yields a null pointer when there is no memory for the object, so the result
  // needs a null check.
  return new (std::nothrow) CFunction_OutputBalanceTestReport();
}
