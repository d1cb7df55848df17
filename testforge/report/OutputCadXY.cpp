// The CAD XY list output command: settings, the dialog run, collecting and sorting the rows and
// writing the files.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/NumberScan.h>
#include <testforge/OutputCadXY.h>
#include <wireweave/IMapTool.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "report/OutputCadXYDlg.h"
#include "report/ReportFiles.h"
#include "res/TestforgeResource.h"

namespace {

constexpr char kCadXYRegPath[] = "Vexa-ICT\\Testforge\\OutputCadXY";
// Widens the area handed to the path ordering on each side of a point, in board units.
constexpr LONG kAreaMargin = 10;
// SortKey adds one to the number, so this limit keeps the result at 9999999999, which still fits
// its ten digits.
constexpr long long kLargestNumber = 9999999998LL;

// Ties a registry value name to the int member it fills. The constructor and Options both walk the
// table, so a setting added here is loaded and stored alike. The two layer indexes are not in it
// and are therefore not kept between runs.
struct CADXY_SETTING {
  const char* pszName;
  int CFunction_OutputCadXY::*pMember;
};

constexpr CADXY_SETTING kCadXYSettings[] = {
    {"m_bOutputUnit", &CFunction_OutputCadXY::m_bOutputUnit},
    {"m_nOutputUnit", &CFunction_OutputCadXY::m_nOutputUnit},
    {"m_nSortBy", &CFunction_OutputCadXY::m_nSortBy},
    {"m_nSrc", &CFunction_OutputCadXY::m_nSrc},
    {"m_bBySide", &CFunction_OutputCadXY::m_bBySide},
    {"m_bComment", &CFunction_OutputCadXY::m_bComment},
    {"m_bVal", &CFunction_OutputCadXY::m_bVal},
    {"m_bSerial", &CFunction_OutputCadXY::m_bSerial},
};

struct UNIT_FORMAT {
  double fDivisor;
  int nDecimals;
  const char* pszName;
};

// Unit 0 is inch and 1 is mm; any other number falls to mil. The divisor turns board units into
// the chosen unit.
UNIT_FORMAT UnitFormat(int nUnit) {
  if (nUnit == 0) return {UNITS_PER_INCH, 5, "inch"};
  if (nUnit == 1) return {UNITS_PER_MM, 3, "mm"};
  return {UNITS_PER_MIL, 2, "mil"};
}

// A cell text: the fill-in when empty; blanks, tabs and line ends as '_' so a row stays a row.
CString Cell(const CString& sText, const char* pszEmpty) {
  if (sText.IsEmpty()) return pszEmpty;
  CString s = sText;
  for (int i = 0; i < s.GetLength(); ++i)
    if (static_cast<unsigned char>(s[i]) <= ' ' || s[i] == 0x7F) s.SetAt(i, '_');
  return s;
}

// Pads the number so that plain text order is number order: "R2" becomes "R0000000003" and "R10"
// becomes "R0000000011". A name that does not split is its own key.
CString SortKey(const CString& sDesignator) {
  CString sPrefix;
  long long nNumber = 0;
  if (!CFunction_OutputCadXY::SplitDesignator(sDesignator, sPrefix, nNumber)) return sDesignator;
  CString sKey;
  sKey.Format("%s%.10lld", sPrefix.GetString(), std::min(nNumber, kLargestNumber) + 1);
  return sKey;
}

// Reorders one side along the path that AutoMap finds. Each entry of order is an index into side;
// if AutoMap fails, the records keep the order they had.
void OrderByPath(std::vector<CADXY_RECORD>& side, const CRect& area) {
  if (side.empty()) return;
  CArray<POINT, POINT&> points;
  for (CADXY_RECORD& record : side) points.Add(record.position);
  CArray<int, int> order;
  order.SetSize(points.GetSize());
  if (!IMapTool::AutoMap(points, order, 3, 3, TRUE, TRUE, TRUE, FALSE, area, nullptr)) return;
  std::vector<CADXY_RECORD> ordered;
  for (int i = 0; i < order.GetSize(); ++i) ordered.push_back(side[static_cast<size_t>(order[i])]);
  side.swap(ordered);
}

// Makes one record per part that is not deleted. If GetValues fails, the texts stay empty and are
// filled in by Cell when the row is written.
void CollectParts(IIctGraphicData* pData, std::vector<CADXY_RECORD>& records) {
  IPartManager* pParts = pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CADXY_RECORD record;
    ISurface* pOutline = pPart->UpdateOutline();
    RECT rc;
    // The middle of the outline's rectangle is preferred; the part's own center serves when there
    // is no outline, no points or no rectangle.
    if (pOutline != nullptr && pOutline->GetPointCount() > 0 && pOutline->GetRectByDCode(&rc, nullptr) != nullptr) {
      record.position = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
    } else {
      pPart->GetCenter(&record.position);
    }
    record.bTop = !pPart->IsOnBottom();
    pPart->GetName(&record.sDesignator);
    CString texts[PART_TEXT_COUNT];
    if (pPart->GetValues(texts)) {
      record.sFootprint = texts[PART_TEXT_DESCRIPTION];
      record.sValue = texts[PART_TEXT_VALUE];
      record.sSerial = texts[PART_TEXT_SERIAL];
    }
    record.nAngle = pPart->GetAngle();
    records.push_back(record);
  }
}

// Makes one record per text on a graphic layer, with the text as designator and the side given by
// the caller. Footprint, value and serial stay empty. An index out of range or another kind of
// layer adds nothing.
void CollectTexts(ILayerList* pList, int nIndex, BOOL bTop, std::vector<CADXY_RECORD>& records) {
  if (nIndex < 0 || nIndex >= pList->GetLayerCount()) return;
  ILayer* pLayer = pList->GetLayer(nIndex);
  auto* pGraphic = pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? dynamic_cast<IPhysicLayer*>(pLayer) : nullptr;
  if (pGraphic == nullptr) return;
  for (int k = 0; k < pGraphic->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pGraphic->GetLogicLayer(k);
    // Texts on logic layers of polarity 0 are left out.
    if (pLogic->GetPolarity() == 0) continue;
    for (int t = 0; t < pLogic->GetTextCount(); ++t) {
      IText* pText = pLogic->GetText(t);
      if (pText == nullptr || pText->IsDeleted()) continue;
      TEXT_ATTR attr;
      pText->GetAttr(&attr);
      CADXY_RECORD record;
      record.sDesignator = attr.sText;
      record.position = {attr.x, attr.y};
      record.nAngle = attr.nAngle;
      record.bTop = bTop;
      records.push_back(record);
    }
  }
}

}  // namespace

CFunction_OutputCadXY::CFunction_OutputCadXY() {
  if (HKEY hKey = IReg::GetRegLoadKey(kCadXYRegPath); hKey != nullptr) {
    for (const CADXY_SETTING& setting : kCadXYSettings) IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pMember);
    RegCloseKey(hKey);
  }
  // Taken after the loading, so that later storing compares with the loaded values and not with
  // the initial ones.
  m_startOptions = Options();
}

CFunction_OutputCadXY::~CFunction_OutputCadXY() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputCadXY::Options() const {
  COptionValues options(kCadXYRegPath);
  for (const CADXY_SETTING& setting : kCadXYSettings)
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  return options;
}

std::tm CFunction_OutputCadXY::GetStamp() const {
  return LocalNow();
}

// Cuts the name before its first nonzero digit, so zeros ahead of it stay in the prefix: "R10"
// gives "R" and 10, "R010" gives "R0" and 10. Without such a digit the last character is tried,
// which gives "R" and 0 for "R0". It returns FALSE for an empty name, one that starts with the
// number, or a rest like "12A". The prefix may already be set by then, so use the results only on
// TRUE.
BOOL CFunction_OutputCadXY::SplitDesignator(const CString& sName, CString& sPrefix, long long& nNumber) {
  int nCut = sName.FindOneOf("123456789");
  if (nCut < 0) nCut = sName.GetLength() - 1;
  if (nCut <= 0) return FALSE;
  sPrefix = sName.Left(nCut);
  const CString sRest = sName.Mid(nCut);
  if (sRest.IsEmpty() || !ICorekit::IsIntText(sRest)) return FALSE;
  return CNumberScan::Int64(sRest.GetString(), nNumber) == NUMBER_OK;
}

// Sorts keys with their indexes, so each key is built once and the records are copied only at the
// end. The comparison is by bytes and case-sensitive, and equal keys keep their collected order.
void CFunction_OutputCadXY::SortCadXYByName(std::vector<CADXY_RECORD>& records) {
  std::vector<std::pair<CString, size_t>> keys;
  for (size_t i = 0; i < records.size(); ++i) keys.emplace_back(SortKey(records[i].sDesignator), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
  std::vector<CADXY_RECORD> sorted;
  for (const auto& key : keys) sorted.push_back(records[key.second]);
  records.swap(sorted);
}

// Orders each side on its own path and puts the top records first. Both paths get the same area,
// taken over the records of both sides.
void CFunction_OutputCadXY::SortCadXYByPosition(std::vector<CADXY_RECORD>& records) {
  std::vector<CADXY_RECORD> top;
  std::vector<CADXY_RECORD> bottom;
  RECT area = BOARD_EMPTY_EXTENT;
  for (const CADXY_RECORD& record : records) {
    (record.bTop ? top : bottom).push_back(record);
    const POINT& p = record.position;
    // The margin gives the area a width and height even for one point: a lone record at (100, 200)
    // gives 90 to 110 and 190 to 210.
    area = {std::min(area.left, SatSub(p.x, kAreaMargin)), std::min(area.top, SatSub(p.y, kAreaMargin)),
            std::max(area.right, SatAdd(p.x, kAreaMargin)), std::max(area.bottom, SatAdd(p.y, kAreaMargin))};
  }
  const CRect rcArea(area);
  OrderByPath(top, rcArea);
  OrderByPath(bottom, rcArea);
  records.swap(top);
  records.insert(records.end(), bottom.begin(), bottom.end());
}

// Source 0 reads the parts, any other the two chosen layers. Sorting by name mixes the sides,
// while sorting by position keeps them apart.
void CFunction_OutputCadXY::CollectCadXYRecords(IFunctionModuleInfo* pInfo, std::vector<CADXY_RECORD>& records) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  if (m_nSrc == 0) {
    CollectParts(pData, records);
  } else {
    CollectTexts(pData->GetLayerList(), m_nTopLayer, TRUE, records);
    CollectTexts(pData->GetLayerList(), m_nBottomLayer, FALSE, records);
  }
  if (m_nSortBy == 0) {
    SortCadXYByName(records);
  } else {
    SortCadXYByPosition(records);
  }
}

// Writes a title, the headings, an empty line and a row for each record of the wanted sides.
// Without records the file is still written, with its headings only.
BOOL CFunction_OutputCadXY::WriteCadXYFile(const CString& sPath, IFunctionModuleInfo* pInfo, BOOL bTakeTop,
                                           BOOL bTakeBottom) {
  // The layer column is needed only when both sides share the file.
  const bool bLayer = bTakeTop && bTakeBottom;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const std::tm t = GetStamp();
  COutputText file;
  file.FormatLine("\"%s\" CAD-XY File   Vexa-SMT output   %d-%d-%d %d:%d:%d",
                  LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString(), t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  // A reference to the text's own buffer: the lambdas append cells to it and EndLine closes the
  // row.
  std::string& line = file.Buffer();
  CString s;
  auto add = [&](vx::FormatString<const char*> format, const char* pszText) {
    s.Format(format, pszText);
    line += s.GetString();
  };
  // Headings and rows go through the same code, so the optional columns cannot get out of step.
  // The widths are minimums; a longer text is written whole and shifts the rest of its row.
  auto columns = [&](const char* a, const char* b, const char* x, const char* y, const char* side, const char* r,
                     const char* v, const char* n) {
    add("%-15s", a);
    if (m_bComment) add(" \t%-15s", b);
    s.Format(" \t%10s \t%10s", x, y);
    line += s.GetString();
    if (bLayer) add(" \t%-6s", side);
    add(" \t%8s", r);
    if (m_bVal) add(" \t%-10s", v);
    if (m_bSerial) add(" \t%-15s", n);
    file.EndLine();
  };
  columns("Designator", "Footprint", "Mid X", "Mid Y", "Layer", "Rotation", "Comment", "SerialNo");
  file.EndLine();
  std::vector<CADXY_RECORD> records;
  CollectCadXYRecords(pInfo, records);
  const UNIT_FORMAT unit = UnitFormat(m_nOutputUnit);
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  auto coordinate = [&](LONG nValue) {
    CString sText;
    // A value of one inch prints as "1.00000", or as "1.00000inch" when the unit is wanted.
    sText.Format("%.*f%s", unit.nDecimals, nValue / unit.fDivisor, m_bOutputUnit ? unit.pszName : "");
    return sText;
  };
  for (const CADXY_RECORD& record : records) {
    // The side is filtered after sorting, so a file for one side has the same order as those rows
    // in a common file.
    if (record.bTop ? !bTakeTop : !bTakeBottom) continue;
    POINT p = record.position;
    // Converted on a copy and after sorting, so the user's coordinates affect the printed numbers
    // but not the order.
    if (pUnit != nullptr) pUnit->AbsToUserXY(&p);
    CString sAngle;
    // Drops full turns: 450 prints as 90.
    sAngle.Format("%d", record.nAngle % 360);
    columns(Cell(record.sDesignator, "?"), Cell(record.sFootprint, "*"), coordinate(p.x), coordinate(p.y),
            record.bTop ? "Top" : "Bottom", sAngle, Cell(record.sValue, "*"), Cell(record.sSerial, "*"));
  }
  if (SaveFileReplacing(sPath, file)) return TRUE;
  ReportOpenFailure(sPath);
  return FALSE;
}

// Writes one file, or one per side with "-cs" and "-ss" added to the path. The second is tried
// even if the first fails, and the result is TRUE only when both were written.
BOOL CFunction_OutputCadXY::OutputFiles(const CString& sPath, IFunctionModuleInfo* pInfo) {
  if (!m_bBySide) return WriteCadXYFile(sPath, pInfo, TRUE, TRUE);
  const BOOL bTop = WriteCadXYFile(PathWithSuffix(sPath, "-cs"), pInfo, TRUE, FALSE);
  const BOOL bBottom = WriteCadXYFile(PathWithSuffix(sPath, "-ss"), pInfo, FALSE, TRUE);
  return bTop && bBottom;
}

// The dialog works on its own copy of the settings, so leaving it without OK changes nothing here.
// After OK the settings are stored before the output starts, so they are kept even if a file
// cannot be written.
void CFunction_OutputCadXY::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  // Declared before the dialog so that it is in force while the dialog is built and is destroyed
  // after it.
  CResourceScope scope(TestforgeResources());
  COutputCadXYDlg dlg;
  // OnInitDialog fills the layer lists from this, so it must be set before DoModal.
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.TakeSettings(*this);
  if (dlg.DoModal() != IDOK) return;
  dlg.GiveSettings(*this);
  Options().StoreConfirmed(m_startOptions);
  OutputFiles(dlg.m_sPath, pInfo);
}

IFunctionModule* CreateFunction_OutputCadXY() {
  return new (std::nothrow) CFunction_OutputCadXY();
}
