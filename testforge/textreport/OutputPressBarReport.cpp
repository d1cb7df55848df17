// The press-bar report: the press bars of both sides, numbered by the map points that link
// them, with the distance from each bar's edge to the nearest surface-mount and the nearest
// other component outline.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/BoardReports.h>
#include <boardkeep/IPartClassTable.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "report/ReportFileDlgs.h"
#include "report/ReportFiles.h"
#include "res/TestforgeResource.h"
#include "textreport/ReportCommon.h"
#include "textreport/SpatialGrid.h"

namespace {

constexpr char kPressBarReportRegPath[] = "Vexa-ICT\\Testforge\\OutputPressBarReport";
// The test type that the probe database returns for an assist probe used as a press bar.
constexpr int kPressBarUse = 3;
constexpr int kMechanicalClass = 21;
// The largest 32-bit signed value, passed as a distance limit that excludes practically nothing.
constexpr double kNothing = 2147483647.0;

// Without a database no probe qualifies. WriteReport depends on this: it uses the database
// unchecked inside the bar loop, which can't run when the bars are empty.
bool IsPressBar(IProbe* pProbe, IProbeDB* pDatabase) {
  if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST) return false;
  return pDatabase != nullptr &&
         pDatabase->GetAssistTestType(PROBE_KIND_ASSIST, pProbe->GetTypeIndex()) == kPressBarUse;
}

std::vector<IProbe*> CollectPressBars(IIctPhysicLayer* pSide, IProbeDB* pDatabase) {
  std::vector<IProbe*> bars;
  IProbeList* pList = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  for (int i = 0; pList != nullptr && i < pList->GetProbe2Count(); ++i)
    if (IProbe* pProbe = pList->GetProbe2(i); IsPressBar(pProbe, pDatabase)) bars.push_back(pProbe);
  return bars;
}

// Each bar's item data becomes the number of the last map point that links it (0 for none).
void NumberBars(IIctPhysicLayer* pSide, const std::vector<IProbe*>& bars) {
  // Item data may hold anything from earlier use, so it is cleared first; otherwise a bar that no
  // point links would print a leftover number.
  for (IProbe* pBar : bars) pBar->SetItemData(0);
  IMapManager* pMap = pSide->GetMapManager();
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPoint = pMap->GetMapPt(i);
    IProbe* pTarget = pPoint != nullptr ? pPoint->GetTarget() : nullptr;
    // This writes to whichever probe the point targets, whether it is a press bar or not. Points
    // are visited in list order, so a later one overwrites an earlier one.
    if (pTarget != nullptr) pTarget->SetItemData(pPoint->GetNumber());
  }
}

// Ascending by number; equal numbers keep their list order.
void SortBars(std::vector<IProbe*>& bars) {
  // The key is the item data set by NumberBars, which has to run first. Unlinked bars carry 0 and
  // so come ahead of those with positive numbers.
  std::stable_sort(bars.begin(), bars.end(), [](IProbe* a, IProbe* b) { return a->GetItemData() < b->GetItemData(); });
}

// Gives the least distance from p to the edges of the outline, or -1 when there are no points or
// every edge lies beyond the limit. The limit starts at best and shrinks with each closer edge.
double OutlineDistance(ISurface* pOutline, const POINT& p, double best) {
  const int n = pOutline->GetPointCount();
  const POINT* pPoints = pOutline->GetPoints();
  double least = -1;
  for (int j = 0; j < n; ++j) {
    const POINT& a = pPoints[j];
    // The modulo joins the last point to the first, which closes the outline; a single point
    // becomes an edge from itself to itself.
    const POINT& b = pPoints[(j + 1) % n];
    const double limit = least < 0 ? best : std::min(best, least);
    // A cheap box test saves the distance calculation. The edge's box grown by the limit must
    // contain p: for an edge from (0,0) to (100,0) and a limit of 20, the point (50,30) is skipped
    // because 30 exceeds 0 + 20.
    if (p.x < std::min(a.x, b.x) - limit || p.x > std::max(a.x, b.x) + limit || p.y < std::min(a.y, b.y) - limit ||
        p.y > std::max(a.y, b.y) + limit)
      continue;
    const double d = IMath::PointLine(&p, &a, &b);
    if (least < 0 || d < least) least = d;
  }
  return least;
}

// The outlines of the measured components, bucketed by their bounding rectangles.
class CMeasuredParts {
public:
  explicit CMeasuredParts(const std::vector<IPart*>& parts) : m_grid(Collect(parts)) {}

  // Returns the distance to the closest outline and its part. The grid picks the candidates and
  // asks the lambda for each one's real distance. The fraction is cut off, so 12.9 becomes 12;
  // with no part the result is -1 and a null pointer.
  LONG Nearest(const POINT& p, IPart** ppNearest) const {
    double best = 0;
    const int nBest = m_grid.Nearest(
        p, [&](int i) { return OutlineDistance(m_outlines[static_cast<size_t>(i)], p, kNothing); }, &best);
    *ppNearest = nBest >= 0 ? m_parts[static_cast<size_t>(nBest)] : nullptr;
    return nBest >= 0 ? static_cast<LONG>(best) : -1;
  }

private:
  std::vector<RECT> Collect(const std::vector<IPart*>& parts) {
    std::vector<RECT> rects;
    for (IPart* pPart : parts) {
      ISurface* pOutline = pPart->UpdateOutline();
      RECT rc;
      // Parts without a usable outline are left out entirely and can't be reported as nearest. The
      // check comes before the pushes, so the three lists keep matching indices.
      if (pOutline == nullptr || pOutline->GetPointCount() == 0 || pOutline->GetRectByDCode(&rc, nullptr) == nullptr)
        continue;
      m_parts.push_back(pPart);
      m_outlines.push_back(pOutline);
      rects.push_back(rc);
    }
    return rects;
  }

  // Both vectors are filled while m_grid is being initialised, so they must be declared ahead of
  // it.
  std::vector<IPart*> m_parts;
  std::vector<ISurface*> m_outlines;
  CSpatialGrid m_grid;
};

}  // namespace

CFunction_OutputPressBarReport::CFunction_OutputPressBarReport() {
  if (HKEY hKey = IReg::GetRegLoadKey(kPressBarReportRegPath); hKey != nullptr) {
    IReg::RegLoadUInt(hKey, "m_nUnit", m_nUnit);
    IReg::RegLoadInt(hKey, "m_bIgnoreTP", m_bIgnoreTP);
    IReg::RegLoadInt(hKey, "m_bIgnoreMH", m_bIgnoreMH);
    IReg::RegLoadInt(hKey, "m_bIgnorePinPart", m_bIgnorePinPart);
    IReg::RegLoadLong(hKey, "m_nSmdDist", m_nSmdDist);
    IReg::RegLoadLong(hKey, "m_nDipDist", m_nDipDist);
    RegCloseKey(hKey);
  }
  // Taken after loading, so the snapshot holds the values in force at the start; the storing calls
  // in OnCommand and the destructor are given it.
  m_startOptions = Options();
}

CFunction_OutputPressBarReport::~CFunction_OutputPressBarReport() {
  Options().StoreChanged(m_startOptions);
}

// Gathers the settings under the names that the constructor reads. A name changed in one place
// only would keep a stored value from being found again.
COptionValues CFunction_OutputPressBarReport::Options() const {
  COptionValues options(kPressBarReportRegPath);
  options.DWord("m_nUnit", m_nUnit);
  options.DWord("m_bIgnoreTP", static_cast<DWORD>(m_bIgnoreTP));
  options.DWord("m_bIgnoreMH", static_cast<DWORD>(m_bIgnoreMH));
  options.DWord("m_bIgnorePinPart", static_cast<DWORD>(m_bIgnorePinPart));
  options.DWord("m_nSmdDist", static_cast<DWORD>(m_nSmdDist));
  options.DWord("m_nDipDist", static_cast<DWORD>(m_nDipDist));
  return options;
}

// One pin with a hole is enough, whatever the other pins are; pins that are no IPad are ignored.
BOOL CFunction_OutputPressBarReport::HasDrilledPin(IPart* pPart) {
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
    if (pPad != nullptr && pPad->GetHole(nullptr, nullptr, nullptr)) return TRUE;
  }
  return FALSE;
}

// Builds a fresh grid for a single question. For many points, one CMeasuredParts should be kept
// and asked repeatedly, as WriteReport does for each side.
LONG CFunction_OutputPressBarReport::GetNearestDistance(const std::vector<IPart*>& parts, const POINT& p,
                                                        IPart** ppNearest) {
  return CMeasuredParts(parts).Nearest(p, ppNearest);
}

BOOL CFunction_OutputPressBarReport::WriteReport(IFunctionModuleInfo* pInfo, const CString& sPath) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return FALSE;
  IProbeDB* pDatabase = pData->GetProbeDB();
  IIctPhysicLayer* sides[2] = {SideLayer(pData, 1), SideLayer(pData, 2)};
  // Both sides are collected before any output because the heading states their counts. Those
  // counts come ahead of the distance limits, so fewer rows than that may follow.
  std::vector<IProbe*> bars[2] = {CollectPressBars(sides[0], pDatabase), CollectPressBars(sides[1], pDatabase)};
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const std::tm t = GetStamp();
  COutputText file;
  CString sText;
  sText.Format("%s       %s     %d-%d-%d %d:%d:%d\n\n",
               LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString(),
               LineText(pWnd != nullptr ? pWnd->GetProductName() : CString()).GetString(), t.tm_year + 1900,
               t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  file.TextLines(sText);
  sText.Format("Press Bar Report\nTop side: %d\nBottom side: %d\nUnits: %s\n\n", static_cast<int>(bars[0].size()),
               static_cast<int>(bars[1].size()),
               m_nUnit == 0   ? "Inch"
               : m_nUnit == 2 ? "mil"
                              : "mm");
  file.TextLines(sText);
  file.TextLines("P_B_NO.   dist                SMD       dist               DIP  side      X       Y\n\n");
  auto value = [&](LONG nValue) {
    return pUnit != nullptr ? pUnit->ValueToString(nValue, m_nUnit, kUnitDecimals, FALSE, FALSE) : CString();
  };
  for (int nSide = 0; nSide < 2; ++nSide) {
    if (sides[nSide] == nullptr) continue;
    // Numbering needs a layer that isn't null, as the check above ensures, and has to come before
    // SortBars and the rows, which both read the numbers.
    NumberBars(sides[nSide], bars[nSide]);
    std::vector<IPart*> smd;
    std::vector<IPart*> dip;
    IPartManager* pParts = pData->GetPartManager();
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted()) continue;
      const int nClass = pPart->GetPartClass();
      // Each option removes parts from the measurement altogether, so the next part further away
      // is reported in their place.
      if ((m_bIgnoreTP && nClass == PART_CLASS_TEST_POINT) || (m_bIgnoreMH && nClass == kMechanicalClass)) continue;
      if (m_bIgnorePinPart && HasDrilledPin(pPart)) continue;
      if (!pPart->IsOnLayer(sides[nSide])) continue;
      (pPart->IsSMD() ? smd : dip).push_back(pPart);
    }
    // The grids are built once both lists are complete, since they take their outlines at
    // construction and would miss parts added later.
    const CMeasuredParts smdParts(smd);
    const CMeasuredParts dipParts(dip);
    SortBars(bars[nSide]);
    for (IProbe* pBar : bars[nSide]) {
      POINT p = {0, 0};
      pBar->GetPosition(&p);
      // Half the probe size serves as the radius, which turns a distance from the centre of the
      // bar into one from its edge.
      const LONG nRadius = pDatabase->GetProbeSize(PROBE_KIND_ASSIST, pBar->GetTypeIndex(), FALSE, -1) / 2;
      IPart* pSmd = nullptr;
      IPart* pDip = nullptr;
      // The result is held at 0 or above. With a radius of 120, a distance of 500 gives 380 and
      // one of 80 gives 0. When there is no part the -1 also ends as 0, and only the empty name
      // tells the two apart.
      const LONG nSmd = std::max<LONG>(0, SatSub(smdParts.Nearest(p, &pSmd), nRadius));
      const LONG nDip = std::max<LONG>(0, SatSub(dipParts.Nearest(p, &pDip), nRadius));
      // A limit of 0 switches that test off. Otherwise one distance over its limit is enough to
      // drop the bar: with an SMD limit of 300, a bar at 380 is left out even if its DIP distance
      // fits.
      if ((m_nSmdDist != 0 && nSmd > m_nSmdDist) || (m_nDipDist != 0 && nDip > m_nDipDist)) continue;
      CString sSmd;
      CString sDip;
      if (pSmd != nullptr) pSmd->GetName(&sSmd);
      if (pDip != nullptr) pDip->GetName(&sDip);
      file.FormatLine("%5d  %8s [ %15s ] %8s [ %15s ] %c ( %8s, %8s )", pBar->GetItemData(), value(nSmd).GetString(),
                      LineText(sSmd).GetString(), value(nDip).GetString(), LineText(sDip).GetString(),
                      nSide == 0 ? 'T' : 'B', value(p.x).GetString(), value(p.y).GetString());
    }
  }
  return SaveReport(sPath, file);
}

void CFunction_OutputPressBarReport::OnCommand(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  // The dialog shows the limits divided by this scale. The same unit argument goes to
  // ValueFromUnit below, so the values are converted back from the unit in which they were shown.
  const double scale = pUnit != nullptr ? pUnit->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  CResourceScope scope(TestforgeResources());
  COutputPressBarReportDlg dlg;
  dlg.m_pUnitInfo = pUnit;
  dlg.m_bIgnoreMH = m_bIgnoreMH;
  dlg.m_bIgnoreDip = m_bIgnorePinPart;
  dlg.m_bIgnoreTP = m_bIgnoreTP;
  // Unit values above 1 are treated as 2, which WriteReport prints as "mil".
  dlg.m_nUnit = m_nUnit <= 1 ? static_cast<int>(m_nUnit) : 2;
  dlg.m_fDipDist = m_nDipDist / scale;
  dlg.m_fSmdDist = m_nSmdDist / scale;
  if (dlg.DoModal() != IDOK) return;
  m_nUnit = dlg.m_nUnit <= 1 ? static_cast<UINT>(dlg.m_nUnit) : 2;
  m_bIgnoreMH = dlg.m_bIgnoreMH;
  m_bIgnorePinPart = dlg.m_bIgnoreDip;
  m_bIgnoreTP = dlg.m_bIgnoreTP;
  const auto nCurrent = static_cast<UINT>(-1);
  m_nSmdDist = pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_fSmdDist, nCurrent) : IMath::Long(dlg.m_fSmdDist);
  m_nDipDist = pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_fDipDist, nCurrent) : IMath::Long(dlg.m_fDipDist);
  // Stored as soon as the dialog is confirmed and before writing, so the settings are kept even if
  // the report can't be saved.
  Options().StoreConfirmed(m_startOptions);
  WriteReport(pInfo, dlg.m_sPath);
}

IFunctionModule* CreateFunction_OutputPressBarReport() {
  return new (std::nothrow) CFunction_OutputPressBarReport();
}
