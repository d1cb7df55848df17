// The wires to AT6 command: the wire records of the report, their net numbers and the two
// AT6 files.
#include <corekit/LenientNumber.h>
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/ResourceScope.h>
#include <common/Saturate.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>

#include <algorithm>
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

// A line with any other number of columns is no wire record. ParseWireRecord uses column indexes
// up to 12, so this count also keeps them in range.
constexpr size_t kWireColumns = 13;
constexpr char kTopMarker[] = "*+*+* Top *+*+*";

// A coordinate of a record: the text's leading integer, when it and its negation fit a LONG. The
// report's number columns may hold several points, and the AT6 files are written in whole units.
bool Coordinate(std::string_view text, LONG& nValue) {
  // The negated value must fit too, because ConvertText flips the sign of x on the bottom side:
  // -2147483648 has no positive counterpart in 32 bits. Widening to 64 bits first keeps the test
  // itself from overflowing.
  int n = 0;
  if (!CLenientNumber::IntInRange(text, n) ||  // lenient: AT6 takes whole units of a column with points: "12.5" is 12
      !InLongRange(-static_cast<int64_t>(n)))
    return false;
  nValue = n;
  return true;
}

// Returns a view into the given line, valid as long as that text is; a blank line gives an empty
// view.
std::string_view Trimmed(std::string_view line) {
  const size_t nFirst = line.find_first_not_of(" \t\r\n\v\f");
  if (nFirst == std::string_view::npos) return {};
  const size_t nLast = line.find_last_not_of(" \t\r\n\v\f");
  return line.substr(nFirst, nLast - nFirst + 1);
}

}  // namespace

// Packs x into the upper and y into the lower 32 bits, so different points get different keys. The
// cast to 32 unsigned bits stops a negative y from spreading its sign over x: (1, -1) gives
// 0x00000001FFFFFFFF.
uint64_t CWireNets::Key(const POINT& pt) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(pt.x)) << 32) | static_cast<uint32_t>(pt.y);
}

// Gives a wire the net of the earliest wire sharing an end with it, else a new net. With A-B as
// net 1 and C-D as net 2, a wire B-C gets net 1 and C-D keeps 2. Earlier numbers are not changed,
// so the result depends on the order of the calls.
int CWireNets::GetWireNet(const POINT& ptA, const POINT& ptB) {
  const int nWire = static_cast<int>(m_aWireNet.size());
  // The first wire with end A or end B is the first earlier wire that shares an end.
  const int nFirstA = m_firstWire.try_emplace(Key(ptA), nWire).first->second;
  // try_emplace leaves an existing entry alone, so a point keeps the index of the first wire that
  // touched it.
  const int nFirstB = m_firstWire.try_emplace(Key(ptB), nWire).first->second;
  const int nFirst = std::min(nFirstA, nFirstB);
  // Equal to nWire when neither end was seen before. Net numbers start at 1.
  const int nNet = nFirst < nWire ? m_aWireNet[static_cast<size_t>(nFirst)] : ++m_nLastNet;
  m_aWireNet.push_back(nNet);
  return nNet;
}

// The map holds indexes into the net list, so the two must be cleared together.
void CWireNets::Reset() {
  m_firstWire.clear();
  m_aWireNet.clear();
  m_nLastNet = 0;
}

CFunction_ConvertHPWireToAT6::CFunction_ConvertHPWireToAT6() = default;

CFunction_ConvertHPWireToAT6::~CFunction_ConvertHPWireToAT6() = default;

void CFunction_ConvertHPWireToAT6::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(WirebridgeResources());
  CHPWireToAT6Dlg dlg;
  dlg.m_sWiresPath = m_sWiresPath;
  dlg.m_sOutputDir = m_sOutputDir;
  if (dlg.DoModal() != IDOK) return;
  // Kept in the members so that the next dialog opens with the same paths.
  m_sWiresPath = dlg.m_sWiresPath;
  m_sOutputDir = dlg.m_sOutputDir;
  const BOOL bDone = ConvertWiresToAT6(pInfo, m_sWiresPath, m_sOutputDir);
  PaneLine(pInfo->GetOutputWnd(), WirebridgeString(bDone ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
}

void CFunction_ConvertHPWireToAT6::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert HP Wire to AT6";
}

// Opens the report, converts it into the two files and reports the outcome. The "done" or "fail"
// line is left to OnThreadCommand.
BOOL CFunction_ConvertHPWireToAT6::ConvertWiresToAT6(IFunctionModuleInfo* pInfo, const CString& sWiresPath,
                                                     const CString& sOutputDir) {
  IOutputWnd* pOut = pInfo->GetOutputWnd();
  CTextLines report;
  if (!StartWireReportRun(pOut, "---HP Wires -> AT6---", sWiresPath, sOutputDir, report)) return FALSE;
  m_pProgress = pInfo->GetProgressBar();
  if (m_pProgress != nullptr) {
    m_pProgress->Show(TRUE);
    m_pProgress->SetPos(0);
  }
  int nSkipped = 0;
  CString sFailed;
  const BOOL bSaved = SaveRunFiles(
      {JoinPath(sOutputDir, "AT6.tof"), JoinPath(sOutputDir, "AT6.bof")},
      [&](std::vector<CFile*>& files) {
        // The order of the files follows the list of paths above: the .tof file is the top, the
        // .bof file the bottom.
        CBufferedLines top(*files[0]);
        CBufferedLines bottom(*files[1]);
        if (!ConvertText(report, top, bottom, &nSkipped)) return FALSE;
        // The buffered lines must reach the files before the callback reports success.
        top.Flush();
        bottom.Flush();
        return TRUE;
      },
      sFailed);
  if (m_pProgress != nullptr) m_pProgress->Show(FALSE);
  // Cleared with the end of the run, so a later ConvertText does not step a bar from this one.
  m_pProgress = nullptr;
  if (nSkipped > 0) {
    CString sSkipped;
    sSkipped.Format("Wires skipped, coordinates out of range: %d", nSkipped);
    PaneLine(pOut, sSkipped);
  }
  if (report.IsLineTooLong()) PaneLine(pOut, report.TooLongMessage());
  // An overlong line has its own message above, so the box about a failed file is left out then.
  if (!bSaved && !report.IsLineTooLong()) WireFileFailBox(sFailed);
  return bSaved;
}

// Reads the report once and sends each wire to the top or the bottom text. Nets are numbered
// across both sides. False means reading stopped at an overlong line.
bool CFunction_ConvertHPWireToAT6::ConvertText(CTextLines& lines, CBufferedLines& top, CBufferedLines& bottom,
                                               int* pSkipped) {
  // Taken once, so both headers carry the same time.
  const CTime now = m_now();
  WriteAT6Header(top, now);
  WriteAT6Header(bottom, now);
  // Wires before the top marker belong to the bottom side.
  m_bTop = FALSE;
  m_nets.Reset();
  m_nReadBytes = 0;
  m_nStepBytes = lines.GetLength() / 100;
  HP_WIRE wire;
  while (ReadNextWire(lines, wire, pSkipped)) {
    const int nNet = m_nets.GetWireNet(wire.ptA, wire.ptB);
    if (!m_bTop) {
      // The bottom side is mirrored after its net has been looked up. Doing it earlier would give
      // a shared point different coordinates on the two sides, and their wires would no longer
      // meet in one net.
      wire.ptA.x = -wire.ptA.x;
      wire.ptB.x = -wire.ptB.x;
    }
    WriteAT6Wire(m_bTop ? top : bottom, wire, nNet);
  }
  WriteAT6End(top);
  WriteAT6End(bottom);
  return !lines.IsLineTooLong();
}

// Returns the next usable wire and handles the lines in between: the top marker switches the side
// for the rest of the report, out-of-range records are counted, and lines of another form are
// dropped without a count.
BOOL CFunction_ConvertHPWireToAT6::ReadNextWire(CTextLines& lines, HP_WIRE& wire, int* pSkipped) {
  std::string_view line;
  while (lines.Next(line)) {
    StepProgress(line.size());
    if (IsTopMarker(line)) {
      m_bTop = TRUE;
      continue;
    }
    const EWireRecord record = ParseWireRecord(line, wire);
    if (record == EWireRecord::Wire) return TRUE;
    if (record == EWireRecord::OutOfRange && pSkipped != nullptr) ++*pSkipped;
  }
  return FALSE;
}

void CFunction_ConvertHPWireToAT6::StepProgress(size_t nLineLength) {
  // The extra byte stands for the line end, which the view does not include.
  m_nReadBytes += static_cast<int64_t>(nLineLength) + 1;
  if (m_nReadBytes <= m_nStepBytes) return;
  // The remainder is carried over: with a step of 50, a line of 60 characters counts 61, moves the
  // bar once and leaves 11. One line moves it by one step at most.
  m_nReadBytes -= m_nStepBytes;
  if (m_pProgress != nullptr) m_pProgress->StepIt();
}

bool CFunction_ConvertHPWireToAT6::IsTopMarker(std::string_view line) {
  return Trimmed(line) == std::string_view(kTopMarker);
}

// Accepts a sign in the first place and any number of points, so "-1.2.3" passes, but asks for at
// least one digit, so "-" and "." do not.
bool CFunction_ConvertHPWireToAT6::IsNumberText(std::string_view text) {
  bool bDigit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool bSign = i == 0 && (c == '+' || c == '-');
    if (!bSign && c != '.' && (c < '0' || c > '9')) return false;
    bDigit = bDigit || (c >= '0' && c <= '9');
  }
  return bDigit;
}

EWireRecord CFunction_ConvertHPWireToAT6::ParseWireRecord(std::string_view line, HP_WIRE& wire) {
  std::vector<std::string_view> columns;
  SplitColumns(line, columns);
  if (columns.size() != kWireColumns) return EWireRecord::None;
  // The code and the four coordinates must look like numbers; otherwise the line is taken as
  // ordinary report text and not as a skipped wire.
  for (const size_t i : {0u, 9u, 10u, 11u, 12u}) {
    if (!IsNumberText(columns[i])) return EWireRecord::None;
  }
  // Filled apart from the result, so the caller's wire is unchanged unless a complete record was
  // read.
  HP_WIRE read;
  read.fCode = CLenientNumber::Real(columns[0]);  // lenient: a column with several points is its leading decimal
  if (!Coordinate(columns[9], read.ptA.x) || !Coordinate(columns[10], read.ptA.y) ||
      !Coordinate(columns[11], read.ptB.x) || !Coordinate(columns[12], read.ptB.y))
    return EWireRecord::OutOfRange;
  wire = read;
  return EWireRecord::Wire;
}

void CFunction_ConvertHPWireToAT6::WriteAT6Header(CBufferedLines& out, const CTime& now) {
  CString sLine;
  sLine.Format(";This file is created using Vexa-ICT program    %d/%d/%d  %d:%d:%d", now.GetYear(), now.GetMonth(),
               now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
  out.Line(std::string_view(sLine, static_cast<size_t>(sLine.GetLength())));
  out.Line("T01");
  out.Line(";50mil starts here");
}

void CFunction_ConvertHPWireToAT6::WriteAT6End(CBufferedLines& out) {
  out.Line("M30");
}

// Writes two lines for a wire, end B first and then end A, both with the same code and net. A code
// of 1.5 becomes 15 and is printed as "015"; an end at 100, -200 is printed as "X100Y-200", padded
// to 29 characters to keep the columns aligned.
void CFunction_ConvertHPWireToAT6::WriteAT6Wire(CBufferedLines& out, const HP_WIRE& wire, int nNet) {
  // The code value in tenths, truncated toward zero; a value beyond an int holds at its ends.
  const int nCode = TruncTo<int>(wire.fCode * 10.0);
  CString sEnd;
  CString sLine;
  sEnd.Format("X%dY%d", static_cast<int>(wire.ptB.x), static_cast<int>(wire.ptB.y));
  sLine.Format("%-29s 6A%.3dF-P00A         %d", static_cast<const char*>(sEnd), nCode, nNet);
  out.Line(std::string_view(sLine, static_cast<size_t>(sLine.GetLength())));
  sEnd.Format("X%dY%d", static_cast<int>(wire.ptA.x), static_cast<int>(wire.ptA.y));
  sLine.Format("%-29s 6B%.3dT-T00A         %d", static_cast<const char*>(sEnd), nCode, nNet);
  out.Line(std::string_view(sLine, static_cast<size_t>(sLine.GetLength())));
}

IFunctionModule* CreateFunction_HPWireToAT6() {
  // Gives null instead of throwing when there is no memory for the object.
  return new (std::nothrow) CFunction_ConvertHPWireToAT6();
}
