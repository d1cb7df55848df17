// The command "OutputNarMap": the dialog, the job's nail index, the run, and the three files:
// the compare listing, the nail list and the nail map.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <testforge/OutputIctNetList.h>
#include <testforge/OutputNarMap.h>
#include <wireweave/MapNoMap.h>

#include <algorithm>
#include <new>

#include "report/ReportFileDlgs.h"
#include "report/ReportFiles.h"
#include "res/NarResource.h"
#include "res/TestforgeResource.h"

namespace {

// Runs one compare job from dialog to saved files. OnThreadCommand takes the options, BeginRun
// stores the board pointers and builds the nail index, and after a successful Read, WriteFiles
// looks up each record's net in that index to find its nail, position and grid cell. The index is
// addressed by net number and holds plain pointers to the board's map points, so it is rebuilt for
// each run and emptied by EndRun. BeginRun must come before Read, WriteFiles and Output, which
// work on the members it sets.
constexpr int kInch = 0;
constexpr int kMm = 1;
constexpr UINT kNarDecimals = 3;

// What the files say of one record.
struct NAR_ROW {
  bool bNail = false;
  // The question marks reach the listing when the record's net has no main nail; the nail list and
  // the nail map leave such a record out.
  CString sNewNail = "?";
  CString sX = "?";
  CString sY = "?";
  CString sGrid = "?";
  int nSide = 0;
  int nType = 1;
};

// A step unit in use with the number its nails start after.
struct STEP_UNIT {
  IUnit* pUnit;
  long long nBase;
};

// Collects the step units that are not deleted, in list order. Deleted ones take no place, so an
// index into the result is not an index into the layer list.
std::vector<STEP_UNIT> UnitsInUse(IIctGraphicData* pBoard) {
  std::vector<STEP_UNIT> units;
  ILayerList* pList = pBoard->GetLayerList();
  int anCounts[MAP_NUMBER_KIND_COUNT] = {};
  pBoard->GetNumberCounts(anCounts);
  long long nOffset = 0;
  const int nCount = pList->GetUnitCount(TRUE);
  for (int i = 0; i < nCount; ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    const int nStart = pUnit->GetStartNail();
    // Only units without a start nail of their own advance the running offset. With 500 test
    // numbers and start nails -1, 2001 and -1, the bases are 500, 2000 and 1000; nail 1 of the
    // second unit thus becomes 2001.
    if (nStart == -1) nOffset += anCounts[MAP_NUMBER_TEST];
    units.push_back({pUnit, nStart == -1 ? nOffset : static_cast<long long>(nStart) - 1});
  }
  return units;
}

// The type number comes from the probe database; without a probe, a database or a matching entry
// it is 1. The order of the tests matters, because entry is read only after GetProbeType has
// succeeded.
int ProbeCode(IIctGraphicData* pBoard, IMapPt* pPt) {
  IProbe* pProbe = pPt->GetTarget();
  IProbeDB* pDB = pBoard->GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  if (pProbe == nullptr || pDB == nullptr || !pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
    return 1;
  return entry.nTypeNo;
}

// A point without an owner, or with one that is no graphic feature, gives -1, the same as an owner
// without a net, so callers need only one test.
int OwnerNet(IMapPt* pPt) {
  auto* pOwner = dynamic_cast<IGraphicFeature*>(pPt->GetOwner());
  return pOwner != nullptr ? pOwner->GetNet() : -1;
}

std::string FormatTime(std::time_t t) {
  std::tm local = {};
  localtime_r(&t, &local);
  char sz[64] = {};
  std::strftime(sz, sizeof(sz), "%d-%B-%Y %H:%M", &local);
  return sz;
}

}  // namespace

// The vectors share the net number as their index, so they are emptied together.
void NAR_NAIL_INDEX::Clear() {
  mainByNet.clear();
  sideByNet.clear();
  extrasByNet.clear();
  mainByNumber.clear();
  netNames.clear();
  cleanNames.clear();
}

// Null stands both for a net number out of range and for a net without a main nail.
IMapPt* NAR_NAIL_INDEX::MainNail(int nNet) const {
  return nNet >= 0 && nNet < NetCount() ? mainByNet[nNet] : nullptr;
}

// The pattern is used for an empty name and also for a number out of range, so the result can go
// straight into a file line.
CString NAR_NAIL_INDEX::NetLabel(int nNet, vx::FormatString<int> unnamed) const {
  if (nNet >= 0 && nNet < NetCount() && !netNames[nNet].IsEmpty()) return netNames[nNet];
  CString sLabel;
  sLabel.Format(unnamed, nNet);
  return sLabel;
}

void CFunction_OutputNarMap::GetDoingDescription(CString& sDescription) {
  sDescription = TestforgeString(IDS_NAR_DOING);
}

void CFunction_OutputNarMap::Output(const CString& sText) const {
  if (m_pOutput != nullptr) m_pOutput->OutputText(sText, nullptr, nullptr);
}

void CFunction_OutputNarMap::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CString sComparePath;
  {
    // The block ends the resource scope and the dialog before the run starts.
    CResourceScope scope(TestforgeResources());
    COutputNarMapDlg dlg;
    dlg.m_sNarPath = m_sNarPath;
    dlg.m_bReferF = m_bReferOldNail;
    dlg.m_bUpdateNails = m_bUpdateNails;
    // The dialog counts the units the other way round: its 0 is millimetres, its 1 inches. The
    // value is turned here and turned back after the dialog closes.
    dlg.m_nUnit = m_nUnit == kMm ? 0 : 1;
    // Leaving before the copies below keeps the former options when the dialog is cancelled.
    if (dlg.DoModal() != IDOK) return;
    m_sNarPath = dlg.m_sNarPath;
    m_bReferOldNail = dlg.m_bReferF;
    m_bUpdateNails = dlg.m_bUpdateNails;
    m_nUnit = dlg.m_nUnit == 0 ? kMm : kInch;
    sComparePath = dlg.m_sComparePath;
  }
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText("---" + TestforgeString(IDS_NAR_OUTPUT_COMPARE) + "---", nullptr, nullptr);
    pOutput->OutputText("", nullptr, nullptr);
  }
  BeginRun(pInfo);
  if (m_pProgress != nullptr) m_pProgress->Show(TRUE);
  if (Read(m_sNarPath)) {
    // The files take their nail numbers from the map points, so they are written before
    // UpdateNails is called.
    WriteFiles(sComparePath);
    if (m_bChanged) {
      UpdateNails();
      IGraphicWnd* pView = pInfo->GetGraphicWnd();
      if (pView != nullptr) {
        pView->SetModifiedFlag(TRUE);
        pView->Invalidate(nullptr, TRUE);
      }
    }
  }
  // A failed Read comes here too, so the progress bar is hidden and the run data released in
  // either case.
  if (m_pProgress != nullptr) m_pProgress->Show(FALSE);
  Output("");
  Output(TestforgeString(IDS_TESTFORGE_END));
  EndRun();
}

void CFunction_OutputNarMap::BeginRun(IFunctionModuleInfo* pInfo) {
  // Drops what an earlier run left. The two name maps depend on this, since BuildNailIndex adds to
  // them without clearing them.
  EndRun();
  m_pRunInfo = pInfo;
  m_pData = pInfo->GetGraphicData();
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pData);
  m_pParts = pBoard != nullptr ? pBoard->GetPartManager() : nullptr;
  m_pOutput = pInfo->GetOutputWnd();
  m_pProgress = pInfo->GetProgressBar();
  // Comes last because it reads m_pData.
  BuildNailIndex();
}

void CFunction_OutputNarMap::EndRun() {
  m_records.clear();
  m_index.Clear();
  m_exactNames.clear();
  m_cleanNames.clear();
  m_otherBoardNails.clear();
  m_reportedSet.clear();
}

// Appends the numbered points of one side that have an owner with a net, first from the map
// manager's first list, then from its second. A missing layer or map manager adds nothing.
// BuildNailIndex relies on this order.
void CFunction_OutputNarMap::TakeSide(int nLayerType, int nSide, std::vector<std::pair<IMapPt*, int>>& points) const {
  ILayerList* pList = m_pData->GetLayerList();
  const int nLayer = pList->FindLayerByType(nLayerType);
  auto* pLayer = nLayer >= 0 ? dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nLayer)) : nullptr;
  IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
  if (pMap == nullptr) return;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted() || pPt->GetOwner() == nullptr || pPt->GetNumber() == -1 ||
        OwnerNet(pPt) == -1)
      continue;
    points.emplace_back(pPt, nSide);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = pMap->GetMapPt2(i);
    if (pPt == nullptr || pPt->GetOwner() == nullptr || pPt->GetNumber() == -1 || OwnerNet(pPt) == -1) continue;
    points.emplace_back(pPt, nSide);
  }
}

void CFunction_OutputNarMap::BuildNailIndex() {
  m_index.Clear();
  if (m_pData == nullptr) return;
  // A negative count would turn into a huge size in the assign calls below.
  const int nNets = std::max(0, m_pData->GetNetCount());
  m_index.mainByNet.assign(nNets, nullptr);
  m_index.sideByNet.assign(nNets, 0);
  m_index.extrasByNet.assign(nNets, {});
  m_index.netNames.reserve(nNets);
  m_index.cleanNames.reserve(nNets);
  m_exactNames.reserve(nNets);
  m_cleanNames.reserve(nNets);
  for (int n = 0; n < nNets; ++n) {
    CString sName;
    m_pData->GetNetName(&sName, n);
    CString sClean = sName;
    ReplaceSpecialChars(sClean);
    m_exactNames.emplace(sName.str(), n);
    m_cleanNames.emplace(sClean.str(), n);
    m_index.netNames.push_back(sName);
    m_index.cleanNames.push_back(sClean);
  }
  std::vector<std::pair<IMapPt*, int>> points;
  // Top goes before bottom because a later point replaces an earlier one as the main nail of its
  // net.
  TakeSide(LAYER_TYPE_TOP, 0, points);
  TakeSide(LAYER_TYPE_BOTTOM, 1, points);
  for (const auto& [pPt, nSide] : points) {
    const int nNet = OwnerNet(pPt);
    // The vectors are addressed by net number without a further check, so a number outside them
    // must stop here.
    if (nNet < 0 || nNet >= nNets) continue;
    auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
    // A pad with a nonzero GetExtInt is kept as an extra and cannot become the main nail. A point
    // whose owner is no pad can.
    if (pPad != nullptr && pPad->GetExtInt() != 0) {
      m_index.extrasByNet[nNet].push_back(pPt);
      continue;
    }
    // The last point of a net wins. If net 4 has nail 12 on top and nail 90 at the bottom,
    // mainByNet holds nail 90 and sideByNet 1, while mainByNumber still finds both.
    m_index.mainByNet[nNet] = pPt;
    m_index.sideByNet[nNet] = nSide;
    m_index.mainByNumber[pPt->GetNumber()] = pPt;
  }
}

// Names the cell by a column letter and a row digit. Points outside the rectangle count to the
// nearest edge cell, and a grid without columns or rows gives "A1".
CString CFunction_OutputNarMap::GridName(const POINT& pt, const RECT& rcGrid, int nColumns, int nRows,
                                         BYTE bColumnOrder, BYTE bRowOrder) {
  if (nColumns <= 0 || nRows <= 0) return "A1";
  // The added 1 keeps the right edge inside the last column: with 10 columns from 0 to 1000 the
  // width is 101 and x = 1000 falls into column 9, where a width of 100 would give 10. The 64-bit
  // casts keep the difference from overflowing.
  const long long nWidth = (static_cast<long long>(rcGrid.right) - rcGrid.left) / nColumns + 1;
  const long long nHeight = (static_cast<long long>(rcGrid.bottom) - rcGrid.top) / nRows + 1;
  // A reversed rectangle gives a cell size of zero or less: everything is then in the first cell.
  long long nColumn = nWidth > 0 ? (static_cast<long long>(pt.x) - rcGrid.left) / nWidth : 0;
  long long nRow = nHeight > 0 ? (static_cast<long long>(pt.y) - rcGrid.top) / nHeight : 0;
  nColumn = std::clamp<long long>(nColumn, 0, nColumns - 1);
  nRow = std::clamp<long long>(nRow, 0, nRows - 1);
  if (bRowOrder == 0) nRow = nRows - 1 - nRow;
  // A zero order flag counts from the opposite end. In the grid of 10 columns from 0 to 1000, x =
  // 250 is column 2, "C"; with the flag at zero it becomes 9 - 2 = 7, "H".
  if (bColumnOrder == 0) nColumn = nColumns - 1 - nColumn;
  // Past "Z" and "9" the names go on in character order.
  const char sz[3] = {static_cast<char>(static_cast<unsigned char>('A' + nColumn)),
                      static_cast<char>(static_cast<unsigned char>('1' + nRow)), 0};
  return CString(sz, 2);
}

namespace {

CString Coordinate(IUnitInfo* pUnits, LONG nValue, int nUnit) {
  if (pUnits != nullptr) return pUnits->ValueToString(nValue, static_cast<UINT>(nUnit), kNarDecimals, FALSE, FALSE);
  CString s;
  s.Format("%2.3f", nValue / (nUnit == kMm ? UNITS_PER_MM : UNITS_PER_INCH));
  return s;
}

}  // namespace

// Builds all three texts in memory in one pass over the records and saves them at the end. On the
// way it stores the new nail number in each record that has a main nail.
BOOL CFunction_OutputNarMap::WriteFiles(const CString& sComparePath) {
  Output(TestforgeString(IDS_NAR_OUTPUT_MAP_FILE));
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pData);
  if (pBoard == nullptr) return FALSE;
  IUnitInfo* pUnits = m_pRunInfo != nullptr ? m_pRunInfo->GetUnitInfo() : nullptr;
  const std::vector<STEP_UNIT> units = UnitsInUse(pBoard);
  const ICT_PARA* pPara = pBoard->GetIctPara();
  // The board of the first record counts as the base board, whatever its number.
  const int nFirstBoard = m_records.empty() ? 1 : m_records.front().nBoard;
  IGraphicWnd* pView = m_pRunInfo != nullptr ? m_pRunInfo->GetGraphicWnd() : nullptr;
  // A run time that has been set replaces the clock in the header.
  const std::time_t tNow = m_tRunTime != 0 ? m_tRunTime : std::time(nullptr);
  const int nRecords = static_cast<int>(m_records.size());

  COutputText listing;
  COutputText nails;
  COutputText nailMap;
  listing.Line(" VEXA   NAR                     ( Vexa-RUR3.0 ) ( NAR   )");
  listing.Line("-Nail---Nail-----X--------Y-----Net---Net_Name---Node--------Conn------Grid----Sign---");
  nails.Line(" " + (pView != nullptr ? pView->GetTitle() : CString()) + "        Vexa-ICT");
  nails.Line("");
  nails.FormatLine(" Test Fixture Nails     %d/%d  Selected Drills           %s", nRecords, nRecords,
                   FormatTime(tNow).c_str());
  nails.FormatLine("                        %d Nails,  %d Nets               %s units", nRecords, m_index.NetCount(),
                   m_nUnit == kMm ? "Metric" : "Inch");
  nails.Line("");
  nails.Line("Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via");
  nails.Line("");
  nailMap.Line("%NAILMAP");

  for (NAR_RECORD& record : m_records) {
    NAR_ROW row;
    IMapPt* pMain = m_index.MainNail(record.nNet);
    if (pMain != nullptr) {
      const int nBoardIndex = record.nBoard == nFirstBoard ? 1 : record.nBoard;
      // Board 1 is the base board, so board 2 belongs to units[0]. With three units in use, boards
      // 2 to 4 are moved; a board outside that range keeps the base nail's position and number.
      const bool bInUnit = nBoardIndex >= 2 && nBoardIndex <= static_cast<int>(units.size()) + 1;
      POINT pt = {0, 0};
      pMain->GetPosition(&pt);
      // The position is brought to user coordinates first and only then moved by the step unit.
      if (pUnits != nullptr) pUnits->AbsToUserXY(&pt);
      row.nSide = m_index.sideByNet[record.nNet];
      long long nNumber = pMain->GetNumber();
      if (bInUnit) {
        const STEP_UNIT& unit = units[nBoardIndex - 2];
        unit.pUnit->TransformPoint(&pt);
        if (unit.pUnit->IsMirrored()) row.nSide ^= 1;
        // With a base of 500, nail 12 of the base board becomes 512 on this unit. The sum is
        // 64-bit, so a large base cannot overflow before SatLong narrows it.
        nNumber += unit.nBase;
      }
      record.nNewNail = SatLong(nNumber);
      row.bNail = true;
      row.sNewNail.Format("%d", record.nNewNail);
      row.sX = Coordinate(pUnits, pt.x, m_nUnit);
      row.sY = Coordinate(pUnits, pt.y, m_nUnit);
      row.sGrid = pPara != nullptr ? GridName(pt, pPara->rcMapRegion, pPara->nRegionCountX, pPara->nRegionCountY,
                                              pPara->bLeftToRight, pPara->bBottomToTop)
                                   : CString("A1");
      row.nType = ProbeCode(pBoard, pMain);
    }
    // The fallback name carries the zero-based net number, while the # column counts from one: an
    // unnamed net 7 shows as NET7 beside #8.
    const CString sNetName = m_index.NetLabel(record.nNet, "NET%d");
    listing.FormatLine("%5s %5d %8s %8s  #%-4d %-10s %-11s %-9s %2s %s", row.sNewNail.GetString(), record.nNail,
                       row.sX.GetString(), row.sY.GetString(), record.nNet + 1, sNetName.GetString(),
                       record.sNode.GetString(), record.sConnection.GetString(), row.sGrid.GetString(),
                       record.bCommented ? "#" : "");
    if (!row.bNail) continue;
    nails.FormatLine("$%-5d %9s %9s %3d %3s %5s  #%-4d %-16s %c %s", record.nNail, row.sX.GetString(),
                     row.sY.GetString(), row.nType, row.sGrid.GetString(), row.nSide == 0 ? "(T)" : "(B)",
                     record.nNet + 1, sNetName.GetString(), ' ', "VIA .");
    nailMap.FormatLine("F%-10s ->   F%d ;", row.sNewNail.GetString(), record.nNail);
    // A number out of range only causes a warning; its lines are already in the texts and stay
    // there.
    if (record.nNewNail < 0 || record.nNewNail > kMaxMapNailNumber || record.nNail < 0 ||
        record.nNail > kMaxMapNailNumber) {
      CString sLine;
      sLine.Format("%s: %s: F%d -> F%d", TestforgeString(IDS_NAR_WARNING).GetString(),
                   TestforgeString(IDS_NAR_NAIL_ABOVE_RANGE).GetString(), record.nNewNail, record.nNail);
      Output(sLine);
    }
  }

  // The two nail files take their names from the listing: "job.txt" leads to "job_Nail.asc" and
  // "job_NailMap.asc".
  const CString sBase = PathWithoutExtension(sComparePath);
  const std::vector<REPORT_FILE> files = {
      {sComparePath, &listing}, {sBase + "_Nail.asc", &nails}, {sBase + "_NailMap.asc", &nailMap}};
  int nFailed = 0;
  if (SaveFileSet(files, &nFailed)) return TRUE;
  // nFailed is the index into files, so it names the path that could not be written.
  ReportOpenFailure(files[static_cast<size_t>(nFailed)].sPath);
  return FALSE;
}

IFunctionModule* CreateFunction_OutputNarMap() {
  // Gives null instead of throwing when memory runs out.
  return new (std::nothrow) CFunction_OutputNarMap;
}
