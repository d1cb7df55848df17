// The wire-to-wire command: the trace report's transfer map, the transfer nails, and the wire
// listing rewritten row by row with its reference copy.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/SpnReader.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "hp/HPWireToWireDlg.h"
#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"
#include "text/PaneLine.h"
#include "text/SaveAll.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

// Rewrites a wire listing so that rows belonging to a transfer carry the position of its nail, and
// writes a reference copy that shows the transfer number instead of the pin. ConvertFiles first
// gathers the transfer wires of the board, the pin map of the trace and the nail positions, since
// ConvertWires needs all three. For each row the token leads through the map to a wire name,
// CTransferIndex turns that into a transfer number, and the number indexes the positions. Rows
// below the top marker have another column layout and take the offsets.
constexpr size_t kPinLength = 13;
// The last coordinate takes columns 73 to 79, so 80 characters hold every field that is read or
// replaced.
constexpr size_t kRowLength = 80;
constexpr size_t kCoordinateWidth = 7;
constexpr int kCoordinateLength = static_cast<int>(kCoordinateWidth);

CString OpenFailText(const CString& sPath) {
  return WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sPath;
}

void OpenFailBox(const CString& sPath) {
  AfxMessageBox(OpenFailText(sPath), MB_OK);
}

/// The box of a file that did not open: the refusal of what is no regular file, else OpenFailBox's.
void OpenFailBox(const CTextLines& lines, const CString& sPath) {
  AfxMessageBox(lines.OpenFailure(OpenFailText(sPath)), MB_OK);
}

// A coordinate in tenths of a mil as the listing writes it: "%7.0f"; false when it needs more
// than the field's 7 characters.
bool CoordinateText(double fTenthMils, CString& sText) {
  // The 7 is a minimum width, so a longer number is not cut: 9999999 and -999999 fit, while
  // -1000000 takes 8 characters and is refused.
  sText.Format("%7.0f", fTenthMils);
  return sText.GetLength() <= kCoordinateLength;
}

// The whole number of a fixed field of the row; false, with the reason, when it is none.
bool FieldNumber(const std::string& line, size_t nStart, double& fValue, CString& sWhy) {
  // substr throws when the start lies past the end; Convert has checked the row for 80 characters
  // before this is reached.
  const std::string_view field = std::string_view(line).substr(nStart, kCoordinateWidth);
  int n = 0;
  const NUMBER_SCAN eResult = CNumberScan::Int(field, n);
  if (eResult != NUMBER_OK) {
    sWhy = CNumberScan::Reason(eResult, field);
    return false;
  }
  fValue = n;
  return true;
}

// The state a trace report's lines carry from one to the next.
struct TRACE_STATE {
  // Name of the last node read, without the part up to its first " - ".
  CString sNode;
  // The Path line that waits for its Use line; emptied once a Use has taken it.
  CString sPathLine;
  // Pin of a Transfer that still waits for its other end; empty when none is open.
  CString sPendingPin;
  // The node in force when the Transfer was read, kept because sNode may have moved on before the
  // pair is complete.
  CString sPendingNode;
};

// Joins a Transfer with the next use whose path holds a well-formed pin. The Transfer only opens
// the pair; the later use closes it and makes the map entry.
void ReadTraceUse(TRACE_STATE& state, const CString& sWord, CMapStringToString* pMap, IOutputWnd* pOut) {
  CString sPin;
  if (sWord == "Transfer") {
    if (!CFunction_ConvertHPWireToWire::GetPathPin(state.sPathLine, sPin)) {
      PaneLine(pOut, "Transfer no path err: " + state.sPathLine);
      return;
    }
    // A second Transfer takes the place of an open one, which is reported and gets no map entry.
    if (!state.sPendingPin.IsEmpty()) PaneLine(pOut, "Transfer no pin err: " + state.sPendingPin);
    state.sPendingPin = sPin;
    state.sPendingNode = state.sNode;
    return;
  }
  // With no Transfer open, other uses are of no interest and pass without a message.
  if (state.sPendingPin.IsEmpty()) return;
  if (!CFunction_ConvertHPWireToWire::GetPathPin(state.sPathLine, sPin)) {
    PaneLine(pOut, "Transfer pin no path err: " + state.sPathLine);
    return;
  }
  // Replaces the pin by its code on success. On failure sPin keeps its text for the message, and
  // the Transfer stays open for a later use.
  if (!CFunction_ConvertHPWireToWire::PinToResourceCode(sPin)) {
    PaneLine(pOut, "Path to pin err: " + sPin);
    return;
  }
  // The key is the Transfer's pin exactly as the path spells it, blanks included, because Convert
  // looks it up with the raw token of a row. A repeated pin replaces its earlier entry.
  pMap->SetAt(state.sPendingPin, sPin + "_" + state.sPendingNode);
  state.sPendingPin.Empty();
}

}  // namespace

// Indexes each wire name by the position of its list. try_emplace keeps the first list that has a
// name, as the scan in FindTransfer does, and a null list still uses up its number.
CTransferIndex::CTransferIndex(const CPtrArray& transferWires) {
  for (INT_PTR n = 0; n < transferWires.GetSize(); ++n) {
    const auto* pList = static_cast<const CStringArray*>(transferWires.GetAt(n));
    for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i)
      m_transfers.try_emplace(std::string(View(pList->GetAt(i))), static_cast<int>(n));
  }
}

// On a miss nTransfer keeps its old value.
bool CTransferIndex::Find(const CString& sValue, int& nTransfer) const {
  const auto found = m_transfers.find(std::string(View(sValue)));
  if (found == m_transfers.end()) return false;
  nTransfer = found->second;
  return true;
}

CWireRowConverter::CWireRowConverter(const CMapStringToString& transferMap, const CTransferIndex& transfers,
                                     const std::vector<POINT>& positions, LONG nOffsetX, LONG nOffsetY,
                                     IOutputWnd* pOut)
    : m_transferMap(transferMap),
      m_transfers(transfers),
      m_positions(positions),
      m_nOffsetX(nOffsetX),
      m_nOffsetY(nOffsetY),
      m_pOut(pOut) {}

void CWireRowConverter::Say(const std::string& sText) const {
  PaneLine(m_pOut, CString(sText));
}

// Both results start as copies of the line, so every early return passes the row on unchanged and
// the two files keep the line count of the listing.
void CWireRowConverter::Convert(const std::string& line, std::string& row, std::string& ref) {
  row = line;
  ref = line;
  CString sToken;
  if (!CFunction_ConvertHPWireToWire::GetWireToken(line, m_bTop ? TRUE : FALSE, sToken)) {
    // Only a line without a token is tested for the marker. Once set, m_bTop changes the columns
    // in which GetWireToken looks for the next token.
    if (CFunction_ConvertHPWireToAT6::IsTopMarker(line)) m_bTop = true;
    return;
  }
  CString sValue;
  // A pin that is not in the map belongs to no transfer, so its row is left alone without a
  // message.
  if (!m_transferMap.Lookup(sToken, sValue)) return;
  // The last bracket is left open for the messages below, which close it in their own way, as in
  // "[pin][wire] -> Nail?".
  const std::string sNamed = "[" + std::string(View(sToken)) + "][" + std::string(View(sValue));
  int nTransfer = 0;
  if (!m_transfers.Find(sValue, nTransfer)) {
    Say(sNamed + "] -> Nail?");
    return;
  }
  const size_t n = static_cast<size_t>(nTransfer);
  // A nail number can lie past the end or in a gap. Testing x alone is enough, since
  // ReadTransferNailsText stores no point with either coordinate unset.
  if (n >= m_positions.size() || m_positions[n].x == BOARD_UNSET) {
    Say(sNamed + "][Nail_" + std::to_string(nTransfer) + "] -> XY?");
    return;
  }
  // Must come before Rewrite, whose substr calls rely on the full length.
  if (line.size() < kRowLength) {
    Say("Row length err: " + line);
    return;
  }
  CString sWhy;
  if (!Rewrite(line, nTransfer, row, ref, sWhy)) {
    // Rewrite gives a reason only for a field it could not read; an empty one means a number too
    // wide for its field.
    if (sWhy.IsEmpty())
      Say("Coordinate length err: " + line);
    else
      Say(std::string(CLoadError::AtLine(m_pLines != nullptr ? m_pLines->Name() : CString(),
                                         m_pLines != nullptr ? m_pLines->Number() : 0, sWhy)) +
          ": " + line);
    row = line;
    ref = line;
  }
}

// The row with the transfer nail's position; false when a coordinate does not fit its field.
bool CWireRowConverter::Rewrite(const std::string& line, int nTransfer, std::string& row, std::string& ref,
                                CString& sWhy) {
  const POINT& nail = m_positions[static_cast<size_t>(nTransfer)];
  const LONG x = m_bTop ? SatAdd(nail.x, m_nOffsetX) : nail.x;
  // Bottom rows take y with its sign turned and no offset; top rows keep the sign and add the
  // offset.
  const LONG y = m_bTop ? SatAdd(nail.y, m_nOffsetY) : SatNeg(nail.y);
  CString sX;
  CString sY;
  // Board units are a tenth of the listing's unit: 12340 is written as 1234.
  if (!CoordinateText(x * 0.1, sX) || !CoordinateText(y * 0.1, sY)) return false;
  CString sMark;
  if (!m_bTop) {
    // X fills columns 65 to 71 and Y columns 73 to 79. The row ends there, so text beyond column
    // 79 is dropped.
    row = line.substr(0, 65) + sX.GetString() + " " + sY.GetString();
    // The mark is 15 characters long, as wide as the bracketed token in columns 33 to 47 that it
    // covers, so the columns behind it do not move.
    sMark.Format("[T%12d]", nTransfer);
    ref = row.substr(0, 33) + sMark.GetString() + row.substr(48);
    return true;
  }
  std::string sTail = line.substr(64);
  // With both offsets at 0 the tail is kept as it is, and its second coordinate pair is not even
  // read.
  if (m_nOffsetX != 0 || m_nOffsetY != 0) {
    double fX2 = 0;
    double fY2 = 0;
    if (!FieldNumber(line, 65, fX2, sWhy) || !FieldNumber(line, 73, fY2, sWhy)) return false;
    CString sX2;
    CString sY2;
    // The offsets are in board units and the fields in units ten times as large, so an offset of
    // 500 adds 50.
    if (!CoordinateText(fX2 + m_nOffsetX * 0.1, sX2) || !CoordinateText(fY2 + m_nOffsetY * 0.1, sY2)) return false;
    // Rebuilds columns 64 to 79 only; what followed them in the line is left out.
    sTail = std::string(" ") + sX2.GetString() + " " + sY2.GetString();
  }
  // X goes to columns 49 to 55 and Y to 57 to 63, so the tail starts at column 64 again.
  row = line.substr(0, 49) + sX.GetString() + " " + sY.GetString() + sTail;
  sMark.Format("(T%12d)", nTransfer);
  // The same 15 characters, here over the token in columns 17 to 31.
  ref = row.substr(0, 17) + sMark.GetString() + row.substr(32);
  return true;
}

CFunction_ConvertHPWireToWire::CFunction_ConvertHPWireToWire() = default;

CFunction_ConvertHPWireToWire::~CFunction_ConvertHPWireToWire() = default;

void CFunction_ConvertHPWireToWire::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(WirebridgeResources());
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  CHPWireToWireDlg dlg;
  dlg.m_pUnitInfo = pUnits;
  dlg.m_sWiresDir = m_sWiresDir;
  dlg.m_sSaveWirePath = m_sSaveWirePath;
  dlg.m_sTransferNailsPath = m_sTransferNailsPath;
  // The offsets are kept in board units and shown in the display unit; without unit information
  // the scale of 1 shows them as they are.
  const double fScale = pUnits != nullptr ? pUnits->GetUnitScale(kCurrentUnit) : 1.0;
  dlg.m_fOffsetX = m_nOffsetX / fScale;
  dlg.m_fOffsetY = m_nOffsetY / fScale;
  if (dlg.DoModal() != IDOK) return;
  m_sWiresDir = dlg.m_sWiresDir;
  m_sSaveWirePath = dlg.m_sSaveWirePath;
  m_sTransferNailsPath = dlg.m_sTransferNailsPath;
  m_nOffsetX = pUnits != nullptr ? pUnits->ValueFromUnit(dlg.m_fOffsetX, kCurrentUnit) : IMath::Long(dlg.m_fOffsetX);
  m_nOffsetY = pUnits != nullptr ? pUnits->ValueFromUnit(dlg.m_fOffsetY, kCurrentUnit) : IMath::Long(dlg.m_fOffsetY);
  const BOOL bDone = ConvertFiles(pInfo, m_sWiresDir, m_sTransferNailsPath, m_sSaveWirePath);
  PaneLine(pInfo->GetOutputWnd(), WirebridgeString(bDone ? IDS_WIREBRIDGE_DONE : IDS_WIREBRIDGE_FAIL));
}

void CFunction_ConvertHPWireToWire::GetDoingDescription(CString& sDescription) {
  sDescription = "Convert HP Wire to Wire";
}

BOOL CFunction_ConvertHPWireToWire::ConvertFiles(IFunctionModuleInfo* pInfo, const CString& sWiresDir,
                                                 const CString& sTransferNailsPath, const CString& sSavePath) {
  IOutputWnd* pOut = pInfo->GetOutputWnd();
  if (pOut != nullptr) pOut->ResetContent();
  PaneLine(pOut, "---" + WirebridgeString(IDS_WIREBRIDGE_HP_WIRE_TITLE) + "---");
  // Asked before any reading, so a refusal costs no work and leaves the file alone.
  if (GetFileAttributes(sSavePath) != INVALID_FILE_ATTRIBUTES &&
      AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_REPLACE_FILE) + " -- " + sSavePath, MB_YESNO) != IDYES)
    return FALSE;
  PaneLine(pOut, "Reading... fixture.o");
  CPtrArray transferWires;
  CHPBoardReader reader;
  if (!reader.ReadBoard(JoinPath(sWiresDir, "Fixture.o"), nullptr, nullptr, &transferWires, nullptr, nullptr, nullptr,
                        nullptr, pOut, TRUE))
    return FALSE;
  PaneLine(pOut, "Reading... Trace");
  CMapStringToString transferMap(10);
  std::vector<POINT> positions;
  // From here on a failure skips the remaining steps instead of returning, because the lists in
  // transferWires must still be freed below.
  BOOL bDone = ReadTraceFile(JoinPath(sWiresDir, "Trace"), &transferMap, pOut);
  if (bDone) {
    PaneLine(pOut, "Reading... Nail");
    bDone = ReadTransferNails(sTransferNailsPath, positions, pOut);
  }
  if (bDone) {
    PaneLine(pOut, "Reading... Wire");
    bDone = ConvertWires(JoinPath(sWiresDir, "Wires"), sSavePath, &transferWires, &transferMap, &positions, pOut);
  }
  FreeWireLists(transferWires);
  return bDone;
}

BOOL CFunction_ConvertHPWireToWire::ReadTraceFile(const CString& sPath, CMapStringToString* pMap, IOutputWnd* pOut) {
  CTextLines lines;
  if (!lines.Open(sPath)) {
    OpenFailBox(lines, sPath);
    return FALSE;
  }
  // Fails only for an overlong line, which is why that message fits. Single bad entries are
  // reported and passed over.
  if (ReadTraceText(lines, pMap, pOut)) return TRUE;
  PaneLine(pOut, lines.TooLongMessage());
  return FALSE;
}

// Goes by the start of each line: a node name holds until the next one, a Path waits for its Use,
// and the Use hands both to ReadTraceUse.
bool CFunction_ConvertHPWireToWire::ReadTraceText(CTextLines& lines, CMapStringToString* pMap, IOutputWnd* pOut) {
  std::string_view view;
  TRACE_STATE state;
  while (lines.Next(view)) {
    CString sLine(view);
    sLine.TrimLeft();
    if (StartsWith(sLine, "Node Name ")) {
      state.sNode = sLine.Mid(10).Trim();
      // "12 - GND" becomes "GND". Only the first dash counts, so "A - B - C" becomes "B - C".
      const int nDash = state.sNode.Find(" - ");
      if (nDash >= 0) state.sNode = state.sNode.Mid(nDash + 3).TrimLeft();
    } else if (StartsWith(sLine, "Path ")) {
      state.sPathLine = sLine;
    } else if (StartsWith(sLine, "Use ") && !state.sPathLine.IsEmpty()) {
      ReadTraceUse(state, sLine.Mid(4).Trim(), pMap, pOut);
      // One path serves one Use; a further Use is ignored until the next Path line.
      state.sPathLine.Empty();
    }
  }
  return !lines.IsLineTooLong();
}

// Takes the text between the parentheses that follow the word: "Path (ABC) x" gives "ABC". An
// empty or different line gives FALSE and leaves sPin as it was.
BOOL CFunction_ConvertHPWireToWire::GetPathPin(const CString& sPathLine, CString& sPin) {
  CString sRest = sPathLine.Mid(5);
  sRest.TrimLeft();
  const int nClose = sRest.Find(')');
  if (!StartsWith(sRest, "(") || nClose < 0) return FALSE;
  sPin = sRest.Mid(1, nClose - 1);
  return TRUE;
}

// Shortens a 13-character pin to its code, in place. "2 14.57  03.0" gives "214", then "1" because
// 57 is at least 50, then "03": "214103". With 07 instead of 57 it is "21403".
BOOL CFunction_ConvertHPWireToWire::PinToResourceCode(CString& sPin) {
  const std::string_view pin = View(sPin);
  // The length is tested first, which makes the fixed positions after it valid.
  if (pin.size() != kPinLength || pin[1] != ' ' || pin[7] != ' ' || pin[8] != ' ' || pin[4] != '.' || pin[11] != '.' ||
      pin[12] != '0')
    return FALSE;
  // Positions 5 and 6 hold a number as a whole, a digit first ("57", "5 "): "4x" is no pin.
  int k = 0;
  if (pin[5] < '0' || pin[5] > '9' || CNumberScan::Int(pin.substr(5, 2), k) != NUMBER_OK) return FALSE;
  std::string sCode = {pin[0], pin[2], pin[3]};
  if (k >= 50) sCode += '1';
  sCode += pin.substr(9, 2);
  // Assigned last, because pin is a view of the text that sPin holds until now.
  sPin = CString(sCode);
  return TRUE;
}

BOOL CFunction_ConvertHPWireToWire::ReadTransferNails(const CString& sPath, std::vector<POINT>& positions,
                                                      IOutputWnd* pOut) {
  CTextLines lines;
  if (!lines.Open(sPath)) {
    OpenFailBox(lines, sPath);
    return FALSE;
  }
  if (ReadTransferNailsText(lines, positions, pOut)) return TRUE;
  PaneLine(pOut, lines.TooLongMessage());
  return FALSE;
}

// Fills positions so that the nail number is the index: "$12 1.5 2.0" sets entry 12. Rows that do
// not fit are passed over, and only an overlong line makes the result false.
bool CFunction_ConvertHPWireToWire::ReadTransferNailsText(CTextLines& lines, std::vector<POINT>& positions,
                                                          IOutputWnd* pOut) {
  double fScale = UNITS_PER_MM;
  std::string_view line;
  std::vector<std::string_view> columns;
  while (lines.Next(line)) {
    if (!line.starts_with('$')) {
      CString sLower(line);
      sLower.MakeLower();
      // Millimetres hold until a line without "$" has the word inch between blanks, in any case.
      // The change affects the rows below it, and nothing switches back.
      if (sLower.Find(" inch ") >= 0) fScale = UNITS_PER_INCH;
      continue;
    }
    SplitColumns(line, columns);
    if (columns.size() < 3) continue;
    const std::string_view number = columns[0].substr(1);
    // Digits only, and few enough that the number cannot overflow.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    int n = 0;
    // The upper limit also bounds the resize below, so a stray large number cannot blow up the
    // vector.
    if (CNumberScan::Int(number, n, 0, kMaxTransferNail) != NUMBER_OK) continue;
    double fX = 0;
    double fY = 0;
    const NUMBER_SCAN eX = CNumberScan::Double(columns[1], fX);
    const NUMBER_SCAN eY = CNumberScan::Double(columns[2], fY);
    if (eX != NUMBER_OK || eY != NUMBER_OK) {
      const CString sWhy = eX != NUMBER_OK ? CNumberScan::Reason(eX, columns[1]) : CNumberScan::Reason(eY, columns[2]);
      PaneLine(pOut, CLoadError::AtLine(lines.Name(), lines.Number(), sWhy));
      continue;
    }
    const POINT pt = {IMath::Long(fX * fScale), IMath::Long(fY * fScale)};
    // BOARD_UNSET marks an empty entry, so a point that happens to have that value cannot be
    // stored.
    if (pt.x == BOARD_UNSET || pt.y == BOARD_UNSET) continue;
    // Numbers may come in any order and with gaps. If nail 5 comes first, entries 0 to 4 are
    // filled as unset.
    if (positions.size() <= static_cast<size_t>(n))
      positions.resize(static_cast<size_t>(n) + 1, {BOARD_UNSET, BOARD_UNSET});
    // For a repeated number the last row wins.
    positions[static_cast<size_t>(n)] = pt;
  }
  return !lines.IsLineTooLong();
}

BOOL CFunction_ConvertHPWireToWire::ConvertWires(const CString& sWiresPath, const CString& sSavePath,
                                                 CPtrArray* pTransferWires, CMapStringToString* pMap,
                                                 std::vector<POINT>* pPositions, IOutputWnd* pOut) {
  CTextLines lines;
  if (!lines.Open(sWiresPath)) {
    OpenFailBox(lines, sWiresPath);
    return FALSE;
  }
  const CTransferIndex transfers(*pTransferWires);
  CWireRowConverter converter(*pMap, transfers, *pPositions, m_nOffsetX, m_nOffsetY, pOut);
  // Lets the converter name the file and line of a row in its messages.
  converter.SetSource(&lines);
  CString sFailed;
  const BOOL bSaved = SaveRunFiles(
      {sSavePath, sSavePath + ".ref"},
      [&](std::vector<CFile*>& files) {
        CBufferedLines rows(*files[0]);
        CBufferedLines refs(*files[1]);
        std::string_view view;
        std::string line;
        std::string row;
        std::string ref;
        // Each line read gives one line in both files, so a row and its reference have the same
        // line number.
        while (lines.Next(view)) {
          line.assign(view);
          converter.Convert(line, row, ref);
          rows.Line(row);
          refs.Line(ref);
        }
        rows.Flush();
        refs.Flush();
        // An overlong line ends the loop early, so the rows written up to then must not count as a
        // complete listing.
        return lines.IsLineTooLong() ? FALSE : TRUE;
      },
      sFailed);
  if (lines.IsLineTooLong()) PaneLine(pOut, lines.TooLongMessage());
  // When no file is named as failed, the box shows the path of the listing.
  if (!bSaved && !lines.IsLineTooLong()) OpenFailBox(sFailed.IsEmpty() ? sWiresPath : sFailed);
  return bSaved;
}

// Cuts the 13 characters between the brackets, blanks included: columns 18 to 30 on top, 34 to 46
// on the bottom. Both brackets must be in place, else the line is no wire row.
BOOL CFunction_ConvertHPWireToWire::GetWireToken(std::string_view line, BOOL bTop, CString& sToken) {
  // The farthest column looked at is 47, so this length covers both layouts.
  if (line.size() < 52) return FALSE;
  const size_t nOpen = bTop ? 17 : 33;
  const char cOpen = bTop ? '(' : '[';
  const char cClose = bTop ? ')' : ']';
  if (line[nOpen] != cOpen || line[nOpen + 14] != cClose) return FALSE;
  sToken = CString(line.substr(nOpen + 1, kPinLength));
  return TRUE;
}

// Scans the lists in order and gives the first that holds the name; pTransfer is written only on a
// hit.
BOOL CFunction_ConvertHPWireToWire::FindTransfer(const CPtrArray* pTransferWires, const CString& sValue,
                                                 int* pTransfer) {
  for (INT_PTR n = 0; n < pTransferWires->GetSize(); ++n) {
    const auto* pList = static_cast<const CStringArray*>(pTransferWires->GetAt(n));
    for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i) {
      if (pList->GetAt(i) != sValue) continue;
      *pTransfer = static_cast<int>(n);
      return TRUE;
    }
  }
  return FALSE;
}

IFunctionModule* CreateFunction_HPWireToWire() {
  return new (std::nothrow) CFunction_ConvertHPWireToWire();
}
