// The press bars without a partner on the other side, and the press balance report.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/PressReports.h>
#include <boardkeep/BoardkeepTypes.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "pressbar/PlacementRun.h"
#include "pressbar/PressReportDlg.h"
#include "res/NailsmithResource.h"

namespace {

// Adds up press force per probe for two board reports. One lists the assistant press bars of the
// top and bottom layers that have no bar close by on the other side. The other sums the press of
// the probes per square region, shows the dialog for its options first, and writes a line for each
// region that passes the filter. Both find the two outer layers through CopperLayerOf, take probe
// types from the board's probe database and write to the output window, which they clear first.
// The report's options are loaded from the registry with the module and handed back to it after OK
// and on destruction.
constexpr int kPressBarAssistantType = 3;
// A region grid finer than this over the map area is refused before anything is summed.
constexpr int64_t kMostRegions = 4000000;
// The press-report difference is kept in thousandths.
constexpr LONG kValueScale = 1000;

// Null when the board has no layer of this type or when that layer is not a physical one, so
// callers have to test the result.
IIctPhysicLayer* CopperLayerOf(IIctGraphicData* pRoot, int nType) {
  ILayerList* pLayers = pRoot->GetLayerList();
  const int nIndex = pLayers->FindLayerByType(nType);
  return nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
}

struct PRESS_BAR {
  IProbe* pProbe;
  POINT pos;
  bool bMatched;
};

// A null layer gives an empty list, which lets the command run on a board with one side. Deleted
// probes, other probe kinds and indices that the database doesn't know are passed over. Every bar
// starts unmatched.
std::vector<PRESS_BAR> PressBars(IIctPhysicLayer* pLayer, IProbeDB* pDB) {
  std::vector<PRESS_BAR> bars;
  IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  for (int i = 0; pList != nullptr && i < pList->GetProbe2Count(); ++i) {
    IProbe* pProbe = pList->GetProbe2(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST) continue;
    PROBE_TYPE_ENTRY type;
    if (!pDB->GetProbeType(PROBE_KIND_ASSIST, pProbe->GetTypeIndex(), &type)) continue;
    if (type.nAssistTestType != kPressBarAssistantType) continue;
    PRESS_BAR bar{pProbe, {}, false};
    pProbe->GetPosition(&bar.pos);
    bars.push_back(bar);
  }
  return bars;
}

// Each axis is compared by itself, so the reach is a square, and a distance of exactly
// kPressBarMatch is already too far. The subtraction is done in 64 bits because the difference of
// two coordinates may not fit in a LONG.
bool Partners(const POINT& a, const POINT& b) {
  return std::llabs(int64_t{a.x} - b.x) < kPressBarMatch && std::llabs(int64_t{a.y} - b.y) < kPressBarMatch;
}

// Each top bar takes the first bottom bar within reach and then stops. A bottom bar that is
// already matched can still be found by another top bar, so the pairing is not one to one.
void MatchBars(std::vector<PRESS_BAR>& top, std::vector<PRESS_BAR>& bottom) {
  for (PRESS_BAR& bar : top) {
    for (PRESS_BAR& under : bottom) {
      if (!Partners(bar.pos, under.pos)) continue;
      bar.bMatched = true;
      under.bMatched = true;
      break;
    }
  }
}

// The header shows the number of unmatched bars, so they are counted in a pass of their own before
// any line is written. The layer must not be null, as its type is read at once.
void ListSide(IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer, const std::vector<PRESS_BAR>& bars, IProbeDB* pDB) {
  int nLeft = 0;
  for (const PRESS_BAR& bar : bars) nLeft += bar.bMatched ? 0 : 1;
  const bool bTop = pLayer->GetLayerType() == LAYER_TYPE_TOP;
  CString sHeader;
  sHeader.Format("%s -- %d",
                 static_cast<const char*>(NailsmithString(bTop ? IDS_NAILSMITH_TOP_LAYER : IDS_NAILSMITH_BOTTOM_LAYER)),
                 nLeft);
  OutputLine(pInfo, sHeader);
  for (const PRESS_BAR& bar : bars) {
    if (bar.bMatched) continue;
    CString sName;
    pDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, bar.pProbe->GetTypeIndex());
    CString sLine;
    sLine.Format("   X%s Y%s [%s]", static_cast<const char*>(UnitText(pInfo, bar.pos.x)),
                 static_cast<const char*>(UnitText(pInfo, bar.pos.y)), static_cast<const char*>(sName));
    // The layer and the probe go along with the text, so the line is tied to the bar it describes.
    OutputLine(pInfo, sLine, pLayer, bar.pProbe);
  }
}

// The regions of one side: the map area cut into squares of the step, row 0 at its top (the
// smaller Y), a last partial row and column included.
struct REGIONS {
  RECT rcArea;
  int64_t nStep;
  int64_t nColumns;
  int64_t nRows;
  std::vector<double> top;
  std::vector<double> bottom;
};

// Rounds up, so that a remainder gets a column or row of its own: a width of 1050 with a step of
// 100 gives 1149 / 100 = 11 columns. An empty or inverted area gives 0.
int64_t CeilDiv(int64_t a, int64_t b) {
  return a <= 0 ? 0 : (a + b - 1) / b;
}

// Sums fPress over probes of every kind, not just press bars. The sums are sized and zeroed even
// without a layer, so Report can index both sides alike.
void SumSide(REGIONS& regions, IIctPhysicLayer* pLayer, IProbeDB* pDB, std::vector<double>& sums) {
  sums.assign(static_cast<size_t>(regions.nColumns * regions.nRows), 0.0);
  IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  const RECT& rc = regions.rcArea;
  for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
    IProbe* pProbe = pList->GetAt(i);
    POINT pt;
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    pProbe->GetPosition(&pt);
    // Right and bottom edges are outside. With a width of 1050 and a step of 100, the last
    // accepted offset of 1049 falls in column 10, the last of 11, while a probe on the edge itself
    // is not counted.
    if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom) continue;
    PROBE_TYPE_ENTRY type;
    if (!pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &type)) continue;
    const int64_t nColumn = (int64_t{pt.x} - rc.left) / regions.nStep;
    const int64_t nRow = (int64_t{pt.y} - rc.top) / regions.nStep;
    if (nColumn < regions.nColumns && nRow < regions.nRows) {
      // Regions are stored row by row; Report has to use the same formula to read them back.
      sums[static_cast<size_t>(nRow * regions.nColumns + nColumn)] += type.fPress;
    }
  }
}

// Rows 0 to 8 become '1' to '9', and letters follow from row 9, which is 'A'.
char RowCharacter(int64_t nRow) {
  return static_cast<char>(nRow < 9 ? '1' + nRow : 'A' + (nRow - 9));
}

}  // namespace

void CFunction_ListDiffXYPress::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr || pRoot->GetProbeDB() == nullptr) return;
  IProbeDB* pDB = pRoot->GetProbeDB();
  IIctPhysicLayer* pTop = CopperLayerOf(pRoot, LAYER_TYPE_TOP);
  IIctPhysicLayer* pBottom = CopperLayerOf(pRoot, LAYER_TYPE_BOTTOM);
  std::vector<PRESS_BAR> top = PressBars(pTop, pDB);
  std::vector<PRESS_BAR> bottom = PressBars(pBottom, pDB);
  // Matching needs both lists complete and sets the flags in both, so it comes before either side
  // is listed.
  MatchBars(top, bottom);
  if (IOutputWnd* pOut = pInfo->GetOutputWnd()) pOut->ResetContent();
  OutputLine(pInfo, NailsmithString(IDS_NAILSMITH_LIST_DIFF_PRESS));
  if (pTop != nullptr) ListSide(pInfo, pTop, top, pDB);
  if (pBottom != nullptr) ListSide(pInfo, pBottom, bottom, pDB);
}

CFunction_PressReport::CFunction_PressReport() {
  // Without a stored key the members keep their initial values.
  if (HKEY hKey = IReg::GetRegLoadKey(kPressReportKey); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_iType", m_iType);
    IReg::RegLoadDouble(hKey, "m_fValue", m_fValue, kValueScale);
    IReg::RegLoadInt(hKey, "m_iCompare", m_iCompare);
    IReg::RegLoadInt(hKey, "m_bIgnoreZero", m_bIgnoreZero);
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so that it holds the options as the registry gave them; both store calls
  // are given it next to the current options.
  m_startOptions = Options();
}

CFunction_PressReport::~CFunction_PressReport() {
  Options().StoreChanged(m_startOptions);
}

// Value names and the scale must agree with the loading in the constructor, or a stored option
// would not come back as it was.
COptionValues CFunction_PressReport::Options() const {
  COptionValues options(kPressReportKey);
  options.DWord("m_iType", static_cast<DWORD>(m_iType));
  options.Double("m_fValue", m_fValue, kValueScale);
  options.DWord("m_iCompare", static_cast<DWORD>(m_iCompare));
  options.DWord("m_bIgnoreZero", static_cast<DWORD>(m_bIgnoreZero));
  return options;
}

void CFunction_PressReport::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  // The board's current grid step is the dialog's starting value. It is written back only after
  // OK, so Cancel leaves the step as it was and reports nothing.
  long nStep = pDraw->GetPressCheckGridStep();
  if (!ShowPressReportDlg(*this, pInfo->GetUnitInfo(), nStep)) return;
  Options().StoreConfirmed(m_startOptions);
  pDraw->SetPressCheckGridStep(static_cast<int>(nStep));
  Report(pInfo, nStep);
}

void CFunction_PressReport::Report(IFunctionModuleInfo* pInfo, long nStep) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr || pRoot->GetProbeDB() == nullptr || nStep <= 0) return;
  if (IOutputWnd* pOut = pInfo->GetOutputWnd()) pOut->ResetContent();
  OutputLine(pInfo, "---" + NailsmithString(IDS_NAILSMITH_PRESS_REPORT) + "---");
  REGIONS regions{pRoot->GetIctPara()->rcMapRegion, nStep, 0, 0, {}, {}};
  const RECT& rc = regions.rcArea;
  regions.nColumns = CeilDiv(int64_t{rc.right} - rc.left, nStep);
  regions.nRows = CeilDiv(int64_t{rc.bottom} - rc.top, nStep);
  IIctPhysicLayer* pTop = CopperLayerOf(pRoot, LAYER_TYPE_TOP);
  IIctPhysicLayer* pBottom = CopperLayerOf(pRoot, LAYER_TYPE_BOTTOM);
  // With neither layer there is nothing to sum, and zero rows leave just the title and the closing
  // line.
  if (pTop == nullptr && pBottom == nullptr) regions.nRows = 0;
  // Checked before SumSide reserves memory: at the limit each side takes 4,000,000 doubles, which
  // is 32 MB.
  if (regions.nColumns * regions.nRows > kMostRegions) {
    CString sText;
    sText.Format(NailsmithString(IDS_NAILSMITH_TOO_MANY_REGIONS), static_cast<long long>(regions.nColumns),
                 static_cast<long long>(regions.nRows));
    AfxMessageBox(sText, MB_OK | MB_ICONSTOP);
    return;
  }
  SumSide(regions, pTop, pRoot->GetProbeDB(), regions.top);
  SumSide(regions, pBottom, pRoot->GetProbeDB(), regions.bottom);
  for (int64_t nRow = 0; nRow < regions.nRows; ++nRow) {
    for (int64_t nColumn = 0; nColumn < regions.nColumns; ++nColumn) {
      const size_t i = static_cast<size_t>(nRow * regions.nColumns + nColumn);
      const double t = regions.top[i];
      const double b = regions.bottom[i];
      // The exact comparison works for a region without probes, since its sum is still the 0.0 it
      // was set to.
      if (m_bIgnoreZero && t == 0.0 && b == 0.0) continue;
      // The difference is signed, bottom minus top. With T 5.00, B 7.50 and a value of 2, the 2.50
      // passes "greater" and fails "less"; with the sides swapped, -2.50 does the opposite.
      if (m_iType == 1 && (m_iCompare == 0 ? !(b - t > m_fValue) : !(b - t < m_fValue))) continue;
      CString sLine;
      sLine.Format("%c%c: T%.2f, B%.2f", static_cast<char>('A' + nColumn), RowCharacter(nRow), t, b);
      // Half a step past the region's corner: with a step of 100, column 2 is marked 50 + 200 =
      // 250 to the right of the area's left edge.
      POINT centre{static_cast<LONG>(rc.left + nStep / 2 + nColumn * nStep),
                   static_cast<LONG>(rc.top + nStep / 2 + nRow * nStep)};
      if (IOutputWnd* pOut = pInfo->GetOutputWnd()) pOut->OutputPos(sLine, nullptr, &centre);
    }
  }
  OutputLine(pInfo, "");
  OutputLine(pInfo, NailsmithString(IDS_NAILSMITH_DONE));
}

// A failed allocation gives null instead of an exception, so the caller has to check for it.
IFunctionModule* CreateFunction_ListDiffXYPress() {
  return new (std::nothrow) CFunction_ListDiffXYPress();
}

IFunctionModule* CreateFunction_PressReport() {
  return new (std::nothrow) CFunction_PressReport();
}
