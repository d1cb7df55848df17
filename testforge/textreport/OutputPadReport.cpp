// The D-code pad report: component pads counted by aperture in four groups (top SMD, top DIP,
// bottom SMD, bottom DIP), in the layout of a photoplotter aperture report.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <testforge/BoardReports.h>

#include <new>
#include <string>

#include "report/ReportFiles.h"
#include "textreport/ReportCommon.h"

namespace {

// D-codes outside 10 to 9999 are not counted. The upper limit also bounds the count arrays, which
// are indexed by D-code, to 10000 entries.
constexpr int kFirstDCode = 10;
constexpr int kLastDCode = 9999;
// Shape code for which SizeText prints the extra dimension in place of the height.
constexpr int kDonut = 4;
// The three ruler strings fix the column positions. The row format in WritePadGroup and the
// padding in TotalLine are laid out to match them.
constexpr char kStars[] =
    "*****  ******************************** ***********************************  ******  *******   *******";
constexpr char kHead[] =
    "Dcode  Type                             Size                                 Angle   Flashes    Draws";
constexpr char kDashes[] =
    "-----  -------------------------------- -----------------------------------  ------  -------   -------";

double Millimetres(LONG nValue) {
  return nValue * (1.0 / UNITS_PER_MM);
}

// The padding of 76, the 7 characters of "Totals:" and 3 blanks put the number at column 86, right
// below the flash counts of the rows.
void TotalLine(COutputText& file, int nTotal) {
  file.FormatLine("%76sTotals:   %5d        0", "", nTotal);
}

// Prints one number for shape 0 with equal sides, otherwise two. At 1.5 mm by 1.5 mm shape 0 gives
// "1.50"; a kDonut aperture 2 mm wide with an extra size of 1 mm gives "2.00:1.00".
CString SizeText(IDCodeManager* pApertures, int nDCode, float* pAngle) {
  LONG nWidth = 0;
  LONG nHeight = 0;
  LONG nExtra = 0;
  int nShape = 0;
  *pAngle = 0;
  CString s;
  if (pApertures == nullptr ||
      !pApertures->GetDCodeInfo(nDCode, &nWidth, &nHeight, &nShape, nullptr, &nExtra, pAngle)) {
    *pAngle = 0;
    s.Format("%.2f", 0.0);
    return s;
  }
  if (nShape == 0 && nWidth == nHeight) {
    s.Format("%.2f", Millimetres(nWidth));
  } else {
    s.Format("%.2f:%.2f", Millimetres(nWidth), Millimetres(nShape == kDonut ? nExtra : nHeight));
  }
  return s;
}

// The counts of one side. The index into each array is the D-code and the element its number of
// pads; an empty array means that the group has nothing to print.
struct SIDE_COUNTS {
  IIctPhysicLayer* pLayer = nullptr;
  CArray<int, int> smd;
  CArray<int, int> dip;
};

void Count(CArray<int, int>& counts, int nDCode) {
  if (nDCode < kFirstDCode || nDCode > kLastDCode) return;
  if (counts.GetSize() <= nDCode) {
    const INT_PTR nOld = counts.GetSize();
    // The array grows just far enough for the code. The new slots are set to 0 by hand, so the
    // counts don't rest on what SetSize leaves in them: code 12 in an empty array makes 13 zeros,
    // then slot 12 becomes 1.
    counts.SetSize(nDCode + 1);
    for (INT_PTR i = nOld; i <= nDCode; ++i) counts[i] = 0;
  }
  ++counts[nDCode];
}

// Sorts pins into the four groups. Each pin goes by its own layer and its own hole, so a single
// part can add to both sides and to both the SMD and the DIP group. Both pLayer fields must be set
// beforehand.
void CountPins(IIctGraphicData* pData, SIDE_COUNTS& top, SIDE_COUNTS& bottom) {
  IPartManager* pParts = pData->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      IPhysicLayer* pLayer = pPart->GetPinLayer(j);
      // The layer must not be null here: a side without a layer holds null as well, and the
      // comparison below would take the two for a match.
      if (pPad == nullptr || pLayer == nullptr) continue;
      SIDE_COUNTS* pSide = pLayer == top.pLayer ? &top : pLayer == bottom.pLayer ? &bottom : nullptr;
      if (pSide == nullptr) continue;
      const bool bDip = pPad->GetHole(nullptr, nullptr, nullptr) != FALSE;
      Count(bDip ? pSide->dip : pSide->smd, pPad->GetDCode());
    }
  }
}

}  // namespace

int CFunction_OutputPadReport::WritePadGroup(COutputText& file, const CArray<int, int>& counts,
                                             IDCodeManager* pApertures, BOOL bTop, BOOL bSmd) {
  // Count enlarges an array only when it records a pad, so size 0 means an empty group, and its
  // heading is left out too.
  if (counts.GetSize() == 0) return 0;
  file.FormatLine("Type:  %s %s DEVICES", bTop ? "TOP" : "BOTTOM", bSmd ? "SMD" : "DIP");
  file.Line(kDashes);
  int nTotal = 0;
  // Slots below kFirstDCode exist because the index is the D-code, but Count puts nothing in them.
  for (INT_PTR d = kFirstDCode; d < counts.GetSize(); ++d) {
    const int n = counts[d];
    if (n == 0) continue;
    CString sName;
    if (pApertures == nullptr || !pApertures->GetDCodeName(static_cast<int>(d), &sName)) sName = "Unknown";
    float fAngle = 0;
    const CString sSize = SizeText(pApertures, static_cast<int>(d), &fAngle);
    CString sAngle;
    sAngle.Format("%.2f", static_cast<double>(fAngle));
    // The closing 0 is the Draws column: this report counts pads as flashes and has no draws to
    // add.
    file.FormatLine("%-5d  %-32s %-35s  %-6s   %5d        0", static_cast<int>(d), LineText(sName).GetString(),
                    sSize.GetString(), sAngle.GetString(), n);
    nTotal += n;
  }
  file.Line(kDashes);
  TotalLine(file, nTotal);
  return nTotal;
}

BOOL CFunction_OutputPadReport::WritePadReport(const CString& sPath, IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  SIDE_COUNTS top;
  SIDE_COUNTS bottom;
  // CountPins compares pin layers with these two pointers, so they are filled in before it runs.
  top.pLayer = SideLayer(pData, 1);
  bottom.pLayer = SideLayer(pData, 2);
  if (pData != nullptr) CountPins(pData, top, bottom);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const std::tm t = GetStamp();
  COutputText file;
  file.FormatLine("Project file name: %s", LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString());
  file.EndLine();
  file.FormatLine("Time/Date:          %d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
  file.EndLine();
  file.Line(kStars);
  file.Line(kHead);
  int nTotal = 0;
  // The sum of the four group totals goes under the closing stars. A side without a layer has no
  // counts and no aperture manager, and is passed over.
  for (SIDE_COUNTS* pSide : {&top, &bottom}) {
    if (pSide->pLayer == nullptr) continue;
    IDCodeManager* pApertures = pSide->pLayer->GetDCodeManager();
    const BOOL bTop = pSide == &top;
    nTotal += WritePadGroup(file, pSide->smd, pApertures, bTop, TRUE);
    nTotal += WritePadGroup(file, pSide->dip, pApertures, bTop, FALSE);
  }
  file.Line(kStars);
  TotalLine(file, nTotal);
  return SaveReport(sPath, file);
}

void CFunction_OutputPadReport::OnCommand(IFunctionModuleInfo* pInfo) {
  CString sPath;
  if (AskTextPath(sPath)) WritePadReport(sPath, pInfo);
}

IFunctionModule* CreateFunction_OutputPadReport() {
  return new (std::nothrow) CFunction_OutputPadReport();
}
