// The board file reader: the BOARD, PLACEMENT and NODE lines, the sections of a node, the wires
// after TESTJET and OTHER, and the probe and wire lines.
#include <IOutputWnd.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NailList.h>
#include <wirebridge/SpnReader.h>

#include <cmath>
#include <string>
#include <vector>

#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

// The file's coordinates are tenths of a mil, read as millimetres through MM_PER_TENTH_MIL.

enum class ESection { None, Probes, Wires, Alternates, Pins, Transfers };

// A whole integer that fits a LONG.
bool WholeInteger(const CString& sText, long long& nValue) {
  // The scan fills a local, so nValue keeps its old value when the text is no integer or lies
  // outside a LONG.
  long long n = 0;
  if (CNumberScan::Int64(sText.GetString(), n) != NUMBER_OK || !InLongRange(n)) return false;
  nValue = n;
  return true;
}

// A number in 0 to kMaxHPWireNumber written as digits only.
bool WireNumber(const CString& sText, int& nValue) {
  // The upper bound matters beyond syntax: the number becomes an array index, and WireList and the
  // transfer map grow to reach it. One huge number in a file would otherwise size an array to
  // match.
  return ICorekit::IsIntText(sText) && CNumberScan::Int(sText.GetString(), nValue, 0, kMaxHPWireNumber) == NUMBER_OK;
}

// A probe coordinate, read whole; the statement's ";" may end it ("0;"). False for a text that
// is no number ("12abc;") or one beyond a LONG.
bool ProbeCoordinate(const CString& sText, double& fValue) {
  // The view lets the ';' be dropped without copying sText. One ';' is removed, so "0;;" is still
  // scanned as "0;".
  std::string_view text = View(sText);
  if (!text.empty() && text.back() == ';') text.remove_suffix(1);
  return CNumberScan::Double(text, fValue) == NUMBER_OK && FitsLong(fValue);
}

// True for "P12" or "T0", false for a lone "P" or for "12". The size of the number is not tested
// here: ParseWire tests it afterwards, so an oversized P or T number is rejected there instead of
// passing as another kind of target.
bool IsWireNumberText(const CString& sText) {
  return sText.GetLength() > 1 && (sText[0] == 'P' || sText[0] == 'T') && ICorekit::IsIntText(sText.Mid(1));
}

// The node name of a NODE line's rest: the quoted text trimmed, else the first word.
CString NodeName(CString sRest) {
  // For the rest "GND" in quotes, the closing quote is at 4 and Mid(1, 3) gives GND. An empty pair
  // of quotes gives an empty name, and Take then drops the lines of that node.
  sRest.TrimLeft();
  if (StartsWith(sRest, "\"")) {
    const int nClose = sRest.Find('"', 1);
    // Without a closing quote the whole rest is the name, opening quote included.
    if (nClose < 0) return sRest;
    CString sName = sRest.Mid(1, nClose - 1);
    return sName.Trim();
  }
  const int nBlank = sRest.Find(' ');
  return nBlank < 0 ? sRest : sRest.Left(nBlank);
}

// Returns list n, creating it on first use. The lists array owns it until FreeWireLists. n must
// not be negative, which WireNumber ensures, and the null test relies on SetSize leaving new slots
// null.
CStringArray* WireList(CPtrArray& lists, int n) {
  if (n >= lists.GetSize()) lists.SetSize(n + 1);
  auto* pList = static_cast<CStringArray*>(lists.GetAt(n));
  if (pList == nullptr) {
    pList = new CStringArray;
    lists.SetAt(n, pList);
  }
  return pList;
}

// One read's modes and where its lines go.
class CBoardRead {
public:
  // Keeps references to the reader, the lines and the outputs, so these must outlive the object;
  // ReadBoardLines holds it for one read.
  CBoardRead(CHPBoardReader& reader, const CTextLines& lines, const HP_BOARD_OUTPUTS& outputs, IOutputWnd* pOut,
             BOOL bNodeSuffix)
      : m_reader(reader), m_lines(lines), m_out(outputs), m_pOut(pOut), m_bNodeSuffix(bNodeSuffix) {}

  void Take(CString sLine);

private:
  void Placement(const CString& sLine);
  void NodeLine(CString sLine);
  void OtherLine(const CString& sLine);
  void Wire(const CString& sLine, const CString& sSuffix);
  // With no wire output requested, Wire skips its line unparsed, so a malformed wire is not
  // reported either.
  bool WantsWires() const {
    return m_out.pProbeWires != nullptr || m_out.pTransferWires != nullptr || m_out.pTransferMap != nullptr ||
           m_out.pPlainWires != nullptr;
  }

  /// A line the reader cannot take, with its section, file and line.
  void Say(IOutputWnd* pOut, const char* pszSection, const CString& sLine) const {
    // Uses the current line number of m_lines, so it must be called before the next line is
    // fetched.
    PaneLine(pOut, CLoadError::AtLine(m_lines.Name(), m_lines.Number(), pszSection + sLine));
  }

  CHPBoardReader& m_reader;
  const CTextLines& m_lines;
  const HP_BOARD_OUTPUTS& m_out;
  IOutputWnd* m_pOut;
  BOOL m_bNodeSuffix;
  // True from a NODE line until TESTJET or OTHER. It and m_bOtherWires are never true together.
  bool m_bNodeMode = false;
  // True from TESTJET or OTHER until END BOARD or the next NODE.
  bool m_bOtherWires = false;
  // Becomes the net of the nails read in this node and, on request, the suffix of its wire
  // entries.
  CString m_sNode;
  // Reset to None by NODE, TESTJET and OTHER, so a section cannot run on into the next block.
  ESection m_section = ESection::None;
};

// Routes one line by its keyword first and by the kept state second. BOARD, PLACEMENT and NODE are
// therefore recognised inside any section; other lines go to NodeLine within a named node, to
// OtherLine after TESTJET or OTHER, and are otherwise ignored.
void CBoardRead::Take(CString sLine) {
  sLine.TrimLeft();
  if (sLine.IsEmpty()) return;
  if (StartsWith(sLine, "BOARD ")) {
    if (m_out.pBoardName != nullptr) *m_out.pBoardName = sLine.Mid(6).Trim();
    return;
  }
  if (StartsWith(sLine, "PLACEMENT ")) return Placement(sLine);
  if (StartsWith(sLine, "NODE ")) {
    m_bNodeMode = true;
    m_bOtherWires = false;
    m_section = ESection::None;
    m_sNode = NodeName(sLine.Mid(5));
    return;
  }
  if (m_bNodeMode && !m_sNode.IsEmpty()) return NodeLine(sLine);
  if (m_bOtherWires) OtherLine(sLine);
}

// Sets the offset and angle that ParseProbe applies to the probes read after this line. "PLACEMENT
// 10000, 20000 90.0;" gives X 25.4 mm, Y 50.8 mm and 90 degrees. A line without a comma is passed
// over without a message, while a number that cannot be read is reported.
void CBoardRead::Placement(const CString& sLine) {
  CString sRest = sLine.Mid(10);
  sRest.TrimLeft();
  const int nSemicolon = sRest.Find(';');
  // The ';' is cut first because the angle is the last field and is scanned as a whole number
  // text.
  if (nSemicolon >= 0) sRest = sRest.Left(nSemicolon);
  const int nComma = sRest.Find(',');
  if (nComma < 0) return;
  long long nX = 0;
  if (!WholeInteger(sRest.Left(nComma), nX)) return Say(m_pOut, "PLACEMENT: ", sLine);
  m_reader.m_fPlaceX = static_cast<double>(nX) * MM_PER_TENTH_MIL;
  CString sYAngle = sRest.Mid(nComma + 1);
  sYAngle.TrimLeft();
  const int nBlank = sYAngle.Find(' ');
  if (nBlank < 0) return;
  long long nY = 0;
  double fAngle = 0;
  if (!WholeInteger(sYAngle.Left(nBlank), nY) ||
      CNumberScan::Double(sYAngle.Mid(nBlank + 1).GetString(), fAngle) != NUMBER_OK)
    return Say(m_pOut, "PLACEMENT: ", sLine);
  m_reader.m_fPlaceY = static_cast<double>(nY) * MM_PER_TENTH_MIL;
  m_reader.m_fPlaceAngle = fAngle;
}

// Trailing blanks are trimmed because the block and section headers are compared with the entire
// line, case included.
void CBoardRead::NodeLine(CString sLine) {
  sLine.TrimRight();
  if (sLine == "TESTJET" || sLine == "OTHER") {
    // Ends node mode, so the lines that follow reach OtherLine. The section is cleared there too,
    // and wires are taken again after a new WIRES header.
    m_bNodeMode = false;
    m_bOtherWires = true;
    m_section = ESection::None;
    return;
  }
  static const std::pair<const char*, ESection> kSections[] = {{"PROBES", ESection::Probes},
                                                               {"WIRES", ESection::Wires},
                                                               {"ALTERNATES", ESection::Alternates},
                                                               {"PINS", ESection::Pins},
                                                               {"TRANSFERS", ESection::Transfers}};
  for (const auto& [pszName, section] : kSections) {
    if (sLine != pszName) continue;
    m_section = section;
    return;
  }
  // Lines under ALTERNATES and PINS, and lines before the first section header, fall to the
  // default and are dropped without a message.
  switch (m_section) {
    case ESection::Probes:
      // A null output means the caller does not want these nails: the line is then neither parsed
      // nor reported.
      if (m_out.pProbeNails != nullptr && !m_reader.ParseProbe(sLine, m_sNode, m_out.pProbeNails))
        Say(m_pOut, "PROBES: ", sLine);
      return;
    // With the suffix on, the source "T5" in node GND is listed as "T5_GND".
    case ESection::Wires: Wire(sLine, m_bNodeSuffix ? "_" + m_sNode : CString()); return;
    case ESection::Transfers:
      if (m_out.pTransferNails != nullptr && !m_reader.ParseProbe(sLine, m_sNode, m_out.pTransferNails))
        Say(m_pOut, "TRANSFERS: ", sLine);
      return;
    default: return;
  }
}

// Handles the wires outside any node, which carry no node suffix. After END BOARD, further lines
// are ignored until a NODE line.
void CBoardRead::OtherLine(const CString& sLine) {
  if (sLine == "WIRES") {
    m_section = ESection::Wires;
    return;
  }
  if (sLine == "END BOARD") {
    m_bOtherWires = false;
    return;
  }
  if (m_section == ESection::Wires) Wire(sLine, CString());
}

void CBoardRead::Wire(const CString& sLine, const CString& sSuffix) {
  if (!WantsWires()) return;
  if (!m_reader.ParseWire(sLine, m_out.pProbeWires, m_out.pTransferWires, m_out.pTransferMap, sSuffix,
                          m_out.pPlainWires))
    Say(m_pOut, "WIRES: ", sLine);
}

}  // namespace

// The pointer arrays do not free what they point to, so the nails and wire lists are deleted here.
// The remaining members hold plain values or strings.
CHPBoardData::~CHPBoardData() {
  FreeNails(m_probeNails);
  FreeNails(m_transferNails);
  FreeWireLists(m_probeWires);
  FreeWireLists(m_transferWires);
}

// The pointers lead into this object and are valid as long as it lives. Their order must follow
// the fields of HP_BOARD_OUTPUTS.
HP_BOARD_OUTPUTS CHPBoardData::Outputs() {
  return {&m_probeNails, &m_probeWires,    &m_transferWires, &m_transferMap,
          &m_plainWires, &m_transferNails, &m_sBoardName};
}

CHPBoardReader::~CHPBoardReader() = default;

BOOL CHPBoardReader::ReadBoard(const CString& sPath, CHPBoardData& data, IOutputWnd* pOut, BOOL bNodeSuffix) {
  const HP_BOARD_OUTPUTS out = data.Outputs();
  return ReadBoard(sPath, out.pProbeNails, out.pProbeWires, out.pTransferWires, out.pTransferMap, out.pPlainWires,
                   out.pTransferNails, out.pBoardName, pOut, bNodeSuffix);
}

BOOL CHPBoardReader::ReadBoard(const CString& sPath, CPtrArray* pProbeNails, CPtrArray* pProbeWires,
                               CPtrArray* pTransferWires, CArray<int, int>* pTransferMap, CStringArray* pPlainWires,
                               CPtrArray* pTransferNails, CString* pBoardName, IOutputWnd* pOut, BOOL bNodeSuffix) {
  CTextLines lines;
  // On an open failure the user is told here and the outputs are left as they were.
  if (!lines.Open(sPath)) {
    AfxMessageBox(lines.OpenFailure(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "---" + sPath), MB_OK);
    return FALSE;
  }
  const HP_BOARD_OUTPUTS outputs{pProbeNails, pProbeWires,    pTransferWires, pTransferMap,
                                 pPlainWires, pTransferNails, pBoardName};
  return ReadBoardLines(lines, outputs, pOut, bNodeSuffix) ? TRUE : FALSE;
}

// Reads from memory through the same path as a file. An overlong line is reported in the pane, but
// the caller gets no result.
void CHPBoardReader::ReadBoardText(std::string_view text, const HP_BOARD_OUTPUTS& outputs, IOutputWnd* pOut,
                                   BOOL bNodeSuffix) {
  CTextLines lines(text);
  ReadBoardLines(lines, outputs, pOut, bNodeSuffix);
}

bool CHPBoardReader::ReadBoardLines(CTextLines& lines, const HP_BOARD_OUTPUTS& outputs, IOutputWnd* pOut,
                                    BOOL bNodeSuffix) {
  // Clears the placement of an earlier read, which would otherwise shift and turn the probes of
  // this one.
  m_fPlaceX = 0.0;
  m_fPlaceY = 0.0;
  m_fPlaceAngle = 0.0;
  CBoardRead read(*this, lines, outputs, pOut, bNodeSuffix);
  std::string_view line;
  while (lines.Next(line)) read.Take(CString(line));
  // Next also ends the loop at an overlong line, so the two endings are told apart here. What was
  // read before that line stays in the outputs.
  if (!lines.IsLineTooLong()) return true;
  PaneLine(pOut, lines.TooLongMessage());
  return false;
}

// Files a line "from TO target" by its target: "1201 TO P12" adds "1201" to probe list 12, and a T
// target goes to the transfer lists. FALSE means a malformed line, which Wire reports; a line that
// is merely not wanted returns TRUE. Columns after the third are ignored.
BOOL CHPBoardReader::ParseWire(CString sLine, CPtrArray* pProbeWires, CPtrArray* pTransferWires,
                               CArray<int, int>* pTransferMap, const CString& sSuffix, CStringArray* pPlainWires) {
  sLine.MakeUpper();
  std::vector<std::string_view> columns;
  SplitColumns(View(sLine), columns);
  if (columns.size() < 3 || columns[1] != std::string_view("TO")) return FALSE;
  const CString sFrom(columns[0]);
  const CString sTarget(columns[2]);
  // A target that is no P or T number is kept when both ends are integers, as in "1201 TO 1305".
  // Other pairs are accepted and dropped.
  if (!IsWireNumberText(sTarget)) {
    if (pPlainWires != nullptr && ICorekit::IsIntText(sFrom) && ICorekit::IsIntText(sTarget))
      pPlainWires->Add(sFrom + " TO " + sTarget);
    return TRUE;
  }
  int n = 0;
  if (!WireNumber(sTarget.Mid(1), n)) return FALSE;
  const bool bProbe = sTarget[0] == 'P';
  // A transfer wired to a probe is also recorded in the map, and its "T" entry still joins the
  // probe's list below, where BuildBrcText can expand it.
  if (bProbe && StartsWith(sFrom, "T")) {
    int m = 0;
    if (!WireNumber(sFrom.Mid(1), m)) return FALSE;
    if (pTransferMap != nullptr) {
      if (pTransferMap->GetSize() <= m) {
        const INT_PTR nOld = pTransferMap->GetSize();
        pTransferMap->SetSize(m + 1);
        // 0 is the mark for a transfer without a probe, so the numbers skipped by the growth must
        // hold it.
        for (INT_PTR i = nOld; i <= m; ++i) pTransferMap->SetAt(i, 0);
      }
      // Stored one higher to keep 0 free: "T5 TO P12" puts 13 in slot 5, and P0 would be stored as
      // 1. RemapTransfersToProbes subtracts the one again. A later line for the same transfer
      // replaces the earlier one.
      pTransferMap->SetAt(m, n + 1);
    }
  }
  CPtrArray* pLists = bProbe ? pProbeWires : pTransferWires;
  if (pLists == nullptr) return TRUE;
  WireList(*pLists, n)->Add(sFrom + sSuffix);
  return TRUE;
}

// Reads "P12 1000,2000 75MIL TOP" as nail 12 at 2.54, 5.08 mm before placement, type 2, on top.
// The placement in force is then applied, so the PLACEMENT line must come before its probes.
BOOL CHPBoardReader::ParseProbe(CString sLine, const CString& sNode, CPtrArray* pNails) {
  if (sLine.IsEmpty() || (sLine[0] != 'P' && sLine[0] != 'T')) return FALSE;
  sLine = sLine.Mid(1);
  sLine.TrimLeft();
  const int nBlank = sLine.Find(' ');
  if (nBlank < 0) return FALSE;
  int nNail = 0;
  if (CNumberScan::Int(sLine.Left(nBlank).GetString(), nNail) != NUMBER_OK) return FALSE;
  sLine = sLine.Mid(nBlank + 1);
  sLine.TrimLeft();
  int nCut = sLine.Find(',');
  // The coordinates may be parted by a comma or, when the line has none, by a blank.
  if (nCut < 0) nCut = sLine.Find(' ');
  if (nCut < 0) return FALSE;
  const CString sX = sLine.Left(nCut);
  sLine = sLine.Mid(nCut + 1);
  sLine.TrimLeft();
  const int nYEnd = sLine.Find(' ');
  const CString sY = nYEnd < 0 ? sLine : sLine.Left(nYEnd);
  const CString sRest = nYEnd < 0 ? CString() : sLine.Mid(nYEnd + 1);
  double fRawX = 0;
  double fRawY = 0;
  if (!ProbeCoordinate(sX, fRawX) || !ProbeCoordinate(sY, fRawY)) return FALSE;
  int nType = 1;
  const int nMil = sRest.Find("MIL");
  // The type follows from the character two places before "MIL": "75MIL" gives 2, "50MIL" 3,
  // "39MIL" 4, and "100MIL" falls to 5. Without "MIL", or with fewer than two characters before
  // it, the type stays 1.
  if (nMil >= 2) {
    switch (sRest[nMil - 2]) {
      case '7': nType = 2; break;
      case '5': nType = 3; break;
      case '3': nType = 4; break;
      default: nType = 5; break;
    }
  }
  double fX = fRawX * MM_PER_TENTH_MIL;
  double fY = fRawY * MM_PER_TENTH_MIL;
  // The turn is about the origin, so it must come before the placement offset is added.
  if (m_fPlaceAngle != 0.0) RotatePoint(fX, fY, m_fPlaceAngle);
  // Allocated after the last check, so a rejected line leaks nothing and adds no half-filled nail.
  // The array owns it until FreeNails.
  auto* pNail = new NAIL_INFO;
  pNail->nNail = nNail;
  pNail->fX = fX + m_fPlaceX;
  pNail->fY = fY + m_fPlaceY;
  pNail->nType = nType;
  pNail->bTop = sRest.Find("TOP") >= 0 ? TRUE : FALSE;
  pNail->sNet = sNode;
  pNails->Add(pNail);
  return TRUE;
}

// Turns counter-clockwise for a positive angle, given in degrees: (1, 0) by 90 becomes (0, 1).
void CHPBoardReader::RotatePoint(double& x, double& y, double fAngle) {
  const double r = fAngle * IMath::DEG_TO_RAD;
  // Both results are computed before x is overwritten, since the new y needs the old x.
  const double fX = x * std::cos(r) - y * std::sin(r);
  const double fY = x * std::sin(r) + y * std::cos(r);
  x = fX;
  y = fY;
}

// Unused numbers leave null slots, which delete accepts. Emptying the array afterwards makes a
// second call harmless.
void FreeWireLists(CPtrArray& lists) {
  for (INT_PTR i = 0; i < lists.GetSize(); ++i) delete static_cast<CStringArray*>(lists.GetAt(i));
  lists.SetSize(0);
}
