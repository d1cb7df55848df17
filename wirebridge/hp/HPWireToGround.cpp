// The wires to ground command: black wire lines, their nails and the three files.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <common/BoardUnits.h>
#include <corekit/NumberScan.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>

#include <new>
#include <string>

#include "hp/HPWireDlg.h"
#include "hp/WireReportRun.h"
#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"
#include "text/PaneLine.h"
#include "text/SaveAll.h"
#include "text/TextLines.h"

namespace {

// Splits a wire report into black wire lines and all the others, and turns each black line of full
// length into a nail for a third file. After the dialog is accepted, ConvertWiresToGround opens
// the report, then runs SplitReport and the nail writer inside the callback of SaveRunFiles, so
// the three files are filled in one pass. The nails travel as raw pointers in a CPtrArray that the
// callback frees on both of its ways out. The accepted paths and unit stay in members and fill the
// dialog on the next run.
constexpr size_t kNailLineLength = 66;
constexpr char kJobName[] = "Unknown";

// The whole number of a fixed field; sWhy says why a field that is none reads as 0.
double FieldValue(std::string_view line, size_t nStart, size_t nLength, CString& sWhy) {
  const std::string_view field = line.substr(nStart, nLength);
  int n = 0;
  const NUMBER_SCAN eResult = CNumberScan::Int(field, n);
  if (eResult == NUMBER_OK) return n;
  // Keeps the first reason: when X and Y are both unreadable, the message speaks of X.
  if (sWhy.IsEmpty()) sWhy = CNumberScan::Reason(eResult, field);
  return 0;
}

}  // namespace

CFunction_ConvertHPWireToGround::CFunction_ConvertHPWireToGround() = default;

CFunction_ConvertHPWireToGround::~CFunction_ConvertHPWireToGround() = default;

void CFunction_ConvertHPWireToGround::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(WirebridgeResources());
  CHPWireToGroundDlg dlg;
  dlg.m_sWiresPath = m_sWiresPath;
  dlg.m_sOutputDir = m_sOutputDir;
  dlg.m_nUnit = m_bMetric ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;
  // The members change only after OK, so a cancelled dialog leaves the earlier values for the next
  // run.
  m_sWiresPath = dlg.m_sWiresPath;
  m_sOutputDir = dlg.m_sOutputDir;
  m_bMetric = dlg.m_nUnit != 0 ? TRUE : FALSE;
  const BOOL bDone = ConvertWiresToGround(pInfo, m_sWiresPath, m_sOutputDir);
  PaneLine(pInfo->GetOutputWnd(), WirebridgeString(bDone ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
}

void CFunction_ConvertHPWireToGround::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert HP Wire to Ground";
}

BOOL CFunction_ConvertHPWireToGround::ConvertWiresToGround(IFunctionModuleInfo* pInfo, const CString& sWiresPath,
                                                           const CString& sOutputDir) {
  CTextLines report;
  if (!StartWireReportRun(pInfo->GetOutputWnd(), "---" + WirebridgeString(IDS_WIREBRIDGE_HP_GROUND_TITLE) + "---",
                          sWiresPath, sOutputDir, report))
    return FALSE;
  // The reciprocal lets WriteNails multiply board units to get millimetres or inches.
  const double fScale = m_bMetric ? 1.0 / UNITS_PER_MM : 1.0 / UNITS_PER_INCH;
  CString sFailed;
  // The callback gets its files in the order of this list: 0 takes the other lines, 1 the black
  // lines, 2 the nails.
  const BOOL bSaved = SaveRunFiles(
      {JoinPath(sOutputDir, "wires_other.txt"), JoinPath(sOutputDir, "wires_black.txt"),
       JoinPath(sOutputDir, "wires_black_nails.asc")},
      [&](std::vector<CFile*>& files) {
        CBufferedLines other(*files[0]);
        CBufferedLines black(*files[1]);
        CPtrArray nails;
        // Fails only for an overlong line; the nails collected before it still have to be freed.
        if (!SplitReport(report, black, other, nails, pInfo->GetOutputWnd())) {
          FreeNails(nails);
          return FALSE;
        }
        COutputText list;
        WriteNails(list, nails, kJobName, m_bMetric, fScale);
        FreeNails(nails);
        // The buffered lines have to reach their files before the callback reports success.
        other.Flush();
        black.Flush();
        files[2]->Write(list.GetText().data(), static_cast<UINT>(list.GetText().size()));
        return TRUE;
      },
      sFailed);
  // An overlong line gets its message in the pane, and the failure box is then left out, so one
  // failure is not told twice.
  if (report.IsLineTooLong()) PaneLine(pInfo->GetOutputWnd(), report.TooLongMessage());
  if (!bSaved && !report.IsLineTooLong()) WireFileFailBox(sFailed);
  return bSaved;
}

bool CFunction_ConvertHPWireToGround::SplitReport(CTextLines& lines, CBufferedLines& black, CBufferedLines& other,
                                                  CPtrArray& nails, IOutputWnd* pOut) {
  std::string_view line;
  BOOL bTop = FALSE;
  int nNail = 0;
  while (lines.Next(line)) {
    if (!IsBlackWireLine(line)) {
      other.Line(line);
    } else {
      black.Line(line);
      CString sWhy;
      // Only a line long enough for a nail takes a number. Black lines of 80, 40 and 80 characters
      // all go to the black file but give just NET1 and NET2.
      if (line.size() >= kNailLineLength) nails.Add(BlackWireNail(line, ++nNail, bTop, &sWhy));
      if (!sWhy.IsEmpty()) PaneLine(pOut, CLoadError::AtLine(lines.Name(), lines.Number(), sWhy));
    }
    // Tested after the line is handled, so the marker affects the lines below it. The flag is not
    // reset before the end of the report.
    if (CFunction_ConvertHPWireToAT6::IsTopMarker(line)) bTop = TRUE;
  }
  return !lines.IsLineTooLong();
}

bool CFunction_ConvertHPWireToGround::IsBlackWireLine(std::string_view line) {
  // The length test comes first because substr throws when its start lies past the end. The blank
  // after the word is part of the match.
  return line.size() > 20 && line.substr(10, 6) == std::string_view("Black ");
}

// Returns a new nail that the caller must free, or nullptr for a line that is too short. The Y
// field ends at column 63, so the length test covers every column read below.
NAIL_INFO* CFunction_ConvertHPWireToGround::BlackWireNail(std::string_view line, int nNail, BOOL bTop, CString* pWhy) {
  if (line.size() < kNailLineLength) return nullptr;
  auto* pNail = new NAIL_INFO;
  pNail->nNail = nNail;
  CString sWhy;
  // Every black wire line of full length keeps its nail, at 0 for a field that is no number: the
  // nails and their nets NET1, NET2 ... are numbered in the report's order, which the fixture follows.
  pNail->fX = FieldValue(line, 49, 7, sWhy) * 10.0;
  // The field counts in units ten times as large as the nail's: 1234 is stored as 12340.
  pNail->fY = FieldValue(line, 57, 7, sWhy) * 10.0;
  if (pWhy != nullptr) *pWhy = sWhy;
  pNail->nType = 1;
  pNail->bTop = bTop;
  pNail->sNet.Format("NET%d", nNail);
  // Five characters from three places: "A" in column 18, "12" from column 20 and "05" from column
  // 27 give "A1205".
  pNail->sName = CString(std::string(1, line[18]) + std::string(line.substr(20, 2)) + std::string(line.substr(27, 2)));
  return pNail;
}

IFunctionModule* CreateFunction_HPWireToGround() {
  return new (std::nothrow) CFunction_ConvertHPWireToGround();
}
