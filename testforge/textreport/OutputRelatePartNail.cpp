// The part-to-nail relation report: switches, electrolytic capacitors, jumpers and TestJet
// components, each with the nails related to it, its height, side and position.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>
#include <testforge/BoardReports.h>
#include <testforge/PartNailRelation.h>

#include <algorithm>
#include <new>

#include "report/ReportFiles.h"
#include "res/BoardReportResource.h"
#include "res/FlyingResource.h"
#include "res/NetListResource.h"
#include "res/TestforgeResource.h"
#include "textreport/ReportCommon.h"

namespace {

// Lengths in this report are in millimetres whatever unit the user works in, which matches the
// fixed "mm" in the heading.
constexpr UINT kMillimetres = 1;
// The next three codes are compared with the test type of a part's related probe, and so decide
// its section.
constexpr int kSwitch = 1;
constexpr int kElectrolytic = 2;
constexpr int kTestJet = 5;
// Jumpers are recognised differently: by this GetExtInt value on the pad, not by a related probe.
constexpr int kJumperPin = 2;
// Sort key for TestJet probes whose tag is -1; it places them behind tags below 10000.
constexpr int kUnsetKey = 10000;

// What every row needs: the relation, the net table and the unit.
struct SECTION_CONTEXT {
  // The context owns nothing. Its pointers lead to objects held by WritePartNailReport, so it must
  // not be kept beyond that call.
  IFunctionModuleInfo* pInfo;
  IIctGraphicData* pData;
  const CPartNailRelation* pRelation;
  const CArray<int, int>* pNetNails;
};

CString BoardLength(IFunctionModuleInfo* pInfo, LONG nValue) {
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  return pUnit != nullptr ? pUnit->ValueToString(nValue, kMillimetres, kUnitDecimals, FALSE, FALSE) : CString();
}

CString Coordinate(IFunctionModuleInfo* pInfo, const POINT& p) {
  return BoardLength(pInfo, p.x) + "," + BoardLength(pInfo, p.y);
}

// The table holds each test point plus one, so a stored 8 means 7. A stored 0 comes out as -1, the
// same answer as for a net outside the table.
int NetTestPoint(const CArray<int, int>& netNails, int nNet) {
  if (nNet < 0 || nNet >= netNails.GetSize()) return -1;
  return netNails[nNet] - 1;
}

CString Name(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return LineText(sName);
}

const char* Side(IPart* pPart) {
  return pPart->IsOnBottom() ? "BOTTOM" : "TOP";
}

// The centre of the part's bounding rectangle, not a pin or an origin. The rectangle starts as
// zeros, so one that isn't filled in gives 0,0.
CString Centre(const SECTION_CONTEXT& context, IPart* pPart) {
  RECT rc = {0, 0, 0, 0};
  pPart->GetRect(&rc, nullptr);
  return Coordinate(context.pInfo, {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)});
}

// Goes from the part to its related probe and from there to the nails of that probe, joined as in
// "3,7". A star stands for a missing or empty list, so the column isn't blank.
CString Nails(const SECTION_CONTEXT& context, IPart* pPart) {
  const std::vector<int>* pNails = context.pRelation->GetNailList(context.pRelation->GetRelatedProbe(pPart));
  if (pNails == nullptr || pNails->empty()) return "*";
  CString s;
  for (int nNail : *pNails) {
    CString sNail;
    sNail.Format("%s%d", s.IsEmpty() ? "" : ",", nNail);
    s += sNail;
  }
  return s;
}

// Writes one entry for each pin, in pin order. A pin without a known net keeps its place as -1, as
// in "12,-1,5", so the position in the list still tells the pin. A part without pins gives a star.
CString PinTestPoints(const SECTION_CONTEXT& context, IPart* pPart) {
  CString s;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(i, nullptr));
    CString sPoint;
    sPoint.Format("%s%d", i == 0 ? "" : ",", NetTestPoint(*context.pNetNails, pPin != nullptr ? pPin->GetNet() : -1));
    s += sPoint;
  }
  return s.IsEmpty() ? CString("*") : s;
}

// Width and height of the outline's bounding rectangle, joined by a star. Without outline points
// the rectangle stays at zeros and both lengths are 0.
CString Size(const SECTION_CONTEXT& context, IPart* pPart) {
  ISurface* pOutline = pPart->UpdateOutline();
  RECT rc = {0, 0, 0, 0};
  if (pOutline != nullptr && pOutline->GetPointCount() > 0) pOutline->GetRectByDCode(&rc, nullptr);
  return BoardLength(context.pInfo, SatSub(rc.right, rc.left)) + "*" +
         BoardLength(context.pInfo, SatSub(rc.bottom, rc.top));
}

// Picks the parts whose related probe has the wanted test type, in the order of the part manager.
// Without a database no part is found, and the section shows only its headings.
std::vector<IPart*> SectionParts(const SECTION_CONTEXT& context, int nCode) {
  std::vector<IPart*> parts;
  IPartManager* pParts = context.pData->GetPartManager();
  IProbeDB* pDatabase = context.pData->GetProbeDB();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    IProbe* pProbe = context.pRelation->GetRelatedProbe(pPart);
    // Callers may count on this check: each part returned has a related probe.
    if (pProbe == nullptr || pDatabase == nullptr) continue;
    if (pDatabase->GetAssistTestType(pProbe->GetType(), pProbe->GetTypeIndex()) == nCode) parts.push_back(pPart);
  }
  return parts;
}

// Orders the parts by the tag of their probe, with untagged ones last: tags -1, 3 and 1 come out
// as 1, 3, -1. Equal tags keep the order of the part manager.
void SortTestJetParts(const SECTION_CONTEXT& context, std::vector<IPart*>& parts) {
  auto key = [&](IPart* pPart) {
    // The probe is used without a null check, so the parts must come from SectionParts with the
    // same context.
    const int nTag = context.pRelation->GetRelatedProbe(pPart)->GetTag();
    return nTag == -1 ? kUnsetKey : nTag;
  };
  std::stable_sort(parts.begin(), parts.end(), [&](IPart* a, IPart* b) { return key(a) < key(b); });
}

void Separator(COutputText& file) {
  file.Line(std::string(75, '=').c_str());
}

CString Title(UINT nId) {
  return TestforgeString(nId);
}

void WriteSwitches(COutputText& file, const SECTION_CONTEXT& c) {
  Separator(file);
  // The row format below repeats these column widths. The other sections are built in the same
  // way, so a width has to be changed in the heading and the row together.
  file.FormatLine("%-14s \t%-12s \t%-10s \t%-6s \t%s", Title(IDS_BOARD_PART).GetString(),
                  Title(IDS_BOARD_NAIL).GetString(), Title(IDS_TESTFORGE_HEIGHT).GetString(),
                  Title(IDS_TESTFORGE_SIDE).GetString(), Title(IDS_FLYING_COORDINATE).GetString());
  for (IPart* pPart : SectionParts(c, kSwitch))
    file.FormatLine("%-14s \t%-12s \t%-10s \t%-6s \t%s", Name(pPart).GetString(), Nails(c, pPart).GetString(),
                    BoardLength(c.pInfo, pPart->GetHeight()).GetString(), Side(pPart), Centre(c, pPart).GetString());
}

void WriteElectrolytics(COutputText& file, const SECTION_CONTEXT& c) {
  Separator(file);
  file.FormatLine("%-14s \t%-12s \t%-12s \t%-10s \t%-6s \t%s", Title(IDS_BOARD_PART).GetString(),
                  Title(IDS_BOARD_TEST_POINT).GetString(), Title(IDS_BOARD_NAIL).GetString(),
                  Title(IDS_TESTFORGE_HEIGHT).GetString(), Title(IDS_TESTFORGE_SIDE).GetString(),
                  Title(IDS_FLYING_COORDINATE).GetString());
  // Unlike the switches, these rows also list a test point for each pin, next to the nails of the
  // related probe.
  for (IPart* pPart : SectionParts(c, kElectrolytic))
    file.FormatLine("%-14s \t%-12s \t%-12s \t%-10s \t%-6s \t%s", Name(pPart).GetString(),
                    PinTestPoints(c, pPart).GetString(), Nails(c, pPart).GetString(),
                    BoardLength(c.pInfo, pPart->GetHeight()).GetString(), Side(pPart), Centre(c, pPart).GetString());
}

// Searches all live parts by itself, without SectionParts, and writes a row for each matching pin,
// so a part can appear several times or not at all.
void WriteJumpers(COutputText& file, const SECTION_CONTEXT& c) {
  Separator(file);
  file.FormatLine("%-14s \t%-8s \t%-8s \t%-10s \t%-6s \t%s", Title(IDS_BOARD_PART).GetString(),
                  Title(IDS_BOARD_NAIL).GetString(), Title(IDS_BOARD_TEST_POINT).GetString(),
                  Title(IDS_TESTFORGE_HEIGHT).GetString(), Title(IDS_TESTFORGE_SIDE).GetString(),
                  Title(IDS_FLYING_COORDINATE).GetString());
  IPartManager* pParts = c.pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      int nFoot = 0;
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, &nFoot));
      // Both conditions are needed: the pad has a test point, and its extra value marks it as a
      // jumper pin.
      if (pPad == nullptr || !pPad->GetTestPoint(nullptr) || pPad->GetExtInt() != kJumperPin) continue;
      POINT centre = {0, 0};
      pPad->GetCenter(&centre);
      CString sName;
      // GetPin supplies the foot number along with the pin; foot 2 of part J5 is printed as
      // "J5.2".
      sName.Format("%s.%d", Name(pPart).GetString(), nFoot);
      // The nail comes from the item data of the pad, not from the relation. The position is the
      // centre of the pad, while height and side are those of the part.
      file.FormatLine("%-14s \t%-8d \t%-8d \t%-10s \t%-6s \t%s", sName.GetString(), pPad->GetItemData(),
                      NetTestPoint(*c.pNetNails, pPad->GetNet()), BoardLength(c.pInfo, pPart->GetHeight()).GetString(),
                      Side(pPart), Coordinate(c.pInfo, centre).GetString());
    }
  }
}

void WriteTestJets(COutputText& file, const SECTION_CONTEXT& c) {
  Separator(file);
  file.FormatLine("%4s %-14s \t%-12s \t%-10s \t%-10s \t%-6s \t%s", Title(IDS_BOARD_NO).GetString(),
                  Title(IDS_BOARD_PART).GetString(), Title(IDS_BOARD_NAIL).GetString(),
                  Title(IDS_TESTFORGE_HEIGHT).GetString(), Title(IDS_BOARD_SIZE).GetString(),
                  Title(IDS_TESTFORGE_SIDE).GetString(), Title(IDS_FLYING_COORDINATE).GetString());
  std::vector<IPart*> parts = SectionParts(c, kTestJet);
  SortTestJetParts(c, parts);
  // Rows are numbered after sorting, so the number is the place in tag order and not the tag
  // itself.
  int nRow = 0;
  for (IPart* pPart : parts)
    file.FormatLine("%4d %-14s \t%-12s \t%-10s \t%-10s \t%-6s \t%s", ++nRow, Name(pPart).GetString(),
                    Nails(c, pPart).GetString(), BoardLength(c.pInfo, pPart->GetHeight()).GetString(),
                    Size(c, pPart).GetString(), Side(pPart), Centre(c, pPart).GetString());
}

}  // namespace

// Collects the whole report in memory and saves it at the end. The start message is shown before
// the data is checked, so a run that fails leaves it in the pane without the end message.
BOOL CFunction_OutputRelatePartNail::WritePartNailReport(const CString& sPath, IFunctionModuleInfo* pInfo) {
  IOutputWnd* pPane = pInfo->GetOutputWnd();
  if (pPane != nullptr) {
    pPane->ResetContent();
    pPane->OutputText(TestforgeString(IDS_BOARD_OUTPUT_STARTED), nullptr, nullptr);
  }
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return FALSE;
  CArray<int, int> netNails;
  COutputText file;
  {
    // The relation lives only in this inner block. By its end the sections have put their text
    // into the report, so it can be released before saving.
    CPartNailRelation relation;
    // Must come before the sections: they look up probes and nails in the relation, and net test
    // points in the table passed here.
    relation.Build(pInfo, netNails, TRUE);
    const SECTION_CONTEXT context = {pInfo, pData, &relation, &netNails};
    IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
    const std::tm t = GetStamp();
    char szDate[64];
    std::strftime(szDate, sizeof(szDate), "%d-%B-%Y %H:%M", &t);
    file.FormatLine(" %s        %s     %s   %s", LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString(),
                    LineText(pWnd != nullptr ? pWnd->GetProductName() : CString()).GetString(), "mm", szDate);
    file.EndLine();
    file.Line("SW");
    WriteSwitches(file, context);
    file.EndLine();
    file.Line("EC");
    WriteElectrolytics(file, context);
    file.EndLine();
    file.Line("JP");
    WriteJumpers(file, context);
    file.EndLine();
    file.Line("TESTJET");
    WriteTestJets(file, context);
  }
  // Failure to save is reported through the return value alone; the end message appears only for a
  // file that was written.
  if (!SaveReport(sPath, file)) return FALSE;
  if (pPane != nullptr) pPane->OutputText(TestforgeString(IDS_TESTFORGE_END), nullptr, nullptr);
  return TRUE;
}

void CFunction_OutputRelatePartNail::OnCommand(IFunctionModuleInfo* pInfo) {
  CString sPath;
  if (AskTextPath(sPath)) WritePartNailReport(sPath, pInfo);
}

IFunctionModule* CreateFunction_OutputRelatePartNail() {
  return new (std::nothrow) CFunction_OutputRelatePartNail();
}
