// CPadsReader: the header, the section loop, value conversion and the sections drawn while the
// file is read (PCB, TEXT, LINES, SIGNAL, POUR, TESTPOINT).
#include "pads/PadsReader.h"

#include <base/Prompt.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "import/CadReaders.h"
#include "pads/PadsText.h"
#include "res/BoardfeedResource.h"

namespace {

// How often the coordinate range's text is taken a last place lower before it is named as it is.
constexpr int kPadsLimitTries = 16;

/// A BASIC file counts in 1/38100 of a mil.
constexpr double kBasicUnitsPerMil = 38100.0;

// SectionOf casts the index in this table to SECTION, so the names must keep the order of that
// enum, where SEC_PCB is 0. A name added or moved here needs the same change there.
const char* const kSectionNames[] = {"PCB",  "TEXT",   "LINES", "VIA",  "PARTDECAL", "PARTTYPE",
                                     "PART", "SIGNAL", "POUR",  "MISC", "TESTPOINT"};

}  // namespace

CPadsReader::CPadsReader() = default;

CPadsReader::~CPadsReader() = default;

// The first line fixes the units, then each pass of the loop takes one section header and lets
// ReadSection consume the lines below it. Library records wait in tables until the last line,
// because parts, layers and budget charges can depend on sections that come later.
BOOL CPadsReader::Parse() {
  // A reader may import one file after another.
  static_cast<PadsReadState&>(*this) = PadsReadState();
  CString sLine;
  if (!ReadLine(sLine, FALSE)) {
    // A stop at the first line has said why: no format error follows.
    if (CheckUserAbort()) return FALSE;
    sLine.Empty();
  }
  if (!CheckHeader(sLine)) {
    // An empty file is refused like any other file that is no PADS design.
    StopWithBox(BoardfeedString(IDS_FILE_FORMAT_ERROR) + "(" + sLine + ")");
    return FALSE;
  }
  BOOL bEnded = FALSE;
  while (ReadLine(sLine, FALSE)) {
    CString sKeyword;
    CString sRest;
    // A line that is no section header is passed over. This is also how the lines of an unknown
    // section are skipped, since nothing else consumes them.
    if (!PadsSplitHeader(sLine, sKeyword, sRest)) continue;
    // The file ends with "*END*"; what follows it is still read, as before.
    bEnded = bEnded || sKeyword == "END";
    const SECTION nSection = SectionOf(sKeyword);
    if (nSection == SEC_NONE) continue;
    // A section may define what parts read earlier place.
    ++m_nDefinitionVersion;
    // ReadSection gives the header that ended it back to the line reader, so the ReadLine of this
    // loop delivers that header next.
    ReadSection(nSection, sRest);
  }
  // A missing end mark is only reported; what was read so far is still built.
  if (!bEnded) ReportMayBeCut("*END*", GetLineNumber());
  SetDefaultLayers();
  // What only the later definitions made countable is charged before anything is built.
  if (!ChargeTheRest() || CheckUserAbort()) return TRUE;
  BuildBoard();
  m_nets.SendToSink(m_pSink);
  return TRUE;
}

// Cuts the line at "!", "-" and "*", so "!PADS-X-V5.0-MILS!" gives an empty token, "PADS", "X",
// "V5.0" and "MILS". The empty first token proves that the line starts with one of the marks. The
// third token may hold anything. Text after the unit becomes further tokens, which are not looked
// at.
BOOL CPadsReader::CheckHeader(const CString& sLine) {
  CPadsTokens tokens;
  CString sRest = sLine;
  while (!sRest.IsEmpty()) {
    const int nCut = sRest.FindOneOf("!-*");
    if (nCut < 0) {
      tokens.push_back(sRest);
      break;
    }
    tokens.push_back(sRest.Left(nCut));
    sRest = sRest.Mid(nCut + 1);
    sRest.TrimLeft();
  }
  if (tokens.size() < 5 || !tokens[0].IsEmpty() || tokens[1] != "PADS") return FALSE;
  if (tokens[3].IsEmpty() || tokens[3][0] != 'V') return FALSE;
  const CString& sUnit = tokens[4];
  if (sUnit != "MILS" && sUnit != "BASIC" && sUnit != "METRIC" && sUnit != "INCHES") return FALSE;
  double dVersion = 0.0;
  // The range is checked before TruncTo, so a huge version number refuses the file and does not
  // reach the conversion to int.
  if (CNumberScan::Double(tokens[3].Mid(1).str(), dVersion) != NUMBER_OK || !FitsLong(dVersion * 10.0)) return FALSE;
  const int nVersion = TruncTo<int>(dVersion * 10.0);
  // The version is compared in tenths: "V2.1" gives 21 and "V6.0" gives 60, which both select the
  // old layout, while "V5.0" gives 50 and does not.
  m_bOldLayout = nVersion == 60 || nVersion < 22;
  if (sUnit == "METRIC") m_dScale = UNITS_PER_MM;
  if (sUnit == "INCHES") m_dScale = UNITS_PER_INCH;
  // MILS needs no branch because the state starts with UNITS_PER_MIL and a divisor of 1. BASIC
  // keeps that scale and changes the divisor: a value of 76200 becomes 2 mil before it is scaled.
  if (sUnit == "BASIC") {
    m_bBasic = TRUE;
    m_dDivisor = kBasicUnitsPerMil;
  }
  return TRUE;
}

CPadsReader::SECTION CPadsReader::SectionOf(const CString& sKeyword) {
  for (int i = 0; i < static_cast<int>(std::size(kSectionNames)); ++i) {
    if (sKeyword == kSectionNames[i]) return static_cast<SECTION>(i);
  }
  return SEC_NONE;
}

// Reads one section, remarks first and then record after record, until an asterisk line or the end
// of the file. For SIGNAL the net name is the part of the header before its first blank; without a
// blank the section is marked bad, and ReadSignalLine then reports its lines and draws nothing.
void CPadsReader::ReadSection(SECTION nSection, const CString& sRest) {
  if (nSection == SEC_SIGNAL) {
    const int nBlank = sRest.FindOneOf(" \t");
    m_bSignalBad = nBlank < 0;
    m_nSignalNet = m_bSignalBad ? -1 : NamedNet(sRest.Left(nBlank));
    // -1 says that there is no previous route point. Without this reset the first point of a
    // signal would be joined to the last point of the signal before it.
    m_nPrevLayer = -1;
    m_bArcPending = FALSE;
  }
  CString sLine;
  if (!ReadRemarks(nSection, sLine)) return;
  // ReadRemarks has already fetched the first record line, so the body runs before the next
  // ReadLine. A continue goes to the loop condition and so moves to the next line.
  do {
    if (sLine[0] != '*') {
      ReadRecord(nSection, sLine);
      continue;
    }
    CString sKeyword;
    CString sHeaderRest;
    // TESTPOINT accepts remarks between its records. In the other sections an asterisk line after
    // the first record ends the section.
    if (nSection == SEC_TESTPOINT && PadsSplitHeader(sLine, sKeyword, sHeaderRest) && sKeyword == "REMARK") continue;
    PushBackLine(sLine);
    return;
  } while (ReadLine(sLine, FALSE));
}

// Passes over the asterisk lines at the head of a section and returns TRUE with the first record
// line in sFirst. FALSE means that the section holds no record: the next header was given back, or
// the file ended. An asterisk line that PadsSplitHeader does not accept is passed over like a
// remark.
BOOL CPadsReader::ReadRemarks(SECTION nSection, CString& sFirst) {
  while (ReadLine(sFirst, FALSE)) {
    if (sFirst[0] != '*') return TRUE;
    CString sKeyword;
    CString sRest;
    if (PadsSplitHeader(sFirst, sKeyword, sRest) && sKeyword != "REMARK") {
      PushBackLine(sFirst);
      return FALSE;
    }
    CString sRemark = sFirst;
    sRemark.TrimRight();
    // Some remarks announce the layout of the records below them. The whole text must match, apart
    // from blanks at its end. The flag stays set for later sections, so a font remark in TEXT also
    // governs the texts read after it elsewhere.
    if ((nSection == SEC_TEXT || nSection == SEC_PARTDECAL) && sRemark == "*REMARK* FONTSTYLE FONTFACE")
      m_bFontLine = TRUE;
    if (nSection == SEC_PARTTYPE && sRemark == "*REMARK* NAME DECALNM TYPE GATES SIGPINS UNUSEDPINNMS FLAGS ECO")
      m_bPartTypeLayout = TRUE;
    if (nSection == SEC_PARTTYPE && sRemark == "*REMARK* SIGPIN PINNUMBER SIGNAME") m_bShortSigpin = TRUE;
  }
  return FALSE;
}

// Hands over the first line of a record. Readers of records with several lines fetch the remaining
// ones themselves, so the next call starts at a new record.
void CPadsReader::ReadRecord(SECTION nSection, const CString& sLine) {
  switch (nSection) {
    case SEC_PCB: ReadPcbLine(PadsTokens(sLine)); break;
    case SEC_TEXT: ReadText(sLine, POINT{0, 0}, TRUE); break;
    case SEC_LINES: ReadLinesItem(sLine); break;
    case SEC_VIA: ReadVia(sLine); break;
    case SEC_PARTDECAL: ReadDecal(sLine); break;
    case SEC_PARTTYPE: ReadPartType(sLine); break;
    case SEC_PART: ReadPart(sLine); break;
    case SEC_SIGNAL: ReadSignalLine(sLine); break;
    case SEC_POUR: ReadPourItem(sLine); break;
    case SEC_MISC: ReadMiscLine(sLine); break;
    case SEC_TESTPOINT: ReadTestPointLine(sLine); break;
    case SEC_NONE: break;
  }
}

BOOL CPadsReader::ReadRecordLine(CString& sLine) {
  if (!ReadLine(sLine, FALSE)) return FALSE;
  if (sLine[0] != '*') return TRUE;
  PushBackLine(sLine);
  return FALSE;
}

BOOL CPadsReader::ReadOwnedLine(CString& sLine, const CString& sOwner) {
  if (ReadRecordLine(sLine)) return TRUE;
  SyntaxError(sOwner);
  return FALSE;
}

// The reuse line after an item header is optional. Any other line is given back, because it is
// already the first piece of the item.
void CPadsReader::SkipReuseLine() {
  CString sLine;
  if (!ReadLine(sLine, FALSE)) return;
  if (PadsBeginsWith(sLine, ".REUSE.") || PadsBeginsWith(sLine, "..REUSE.")) return;
  PushBackLine(sLine);
}

double CPadsReader::UnitScale(int nUnit) const {
  if (nUnit < 0) return m_dScale;
  return m_pSink != nullptr ? m_pSink->GetUnitScale(nUnit) : PadsUnitScale(nUnit);
}

// The divisor also applies when a unit is given explicitly. The range is tested before rounding,
// and nResult keeps its old value when the result is FALSE.
BOOL CPadsReader::ToBoard(double dValue, int nUnit, LONG& nResult) const {
  const double dBoard = dValue / m_dDivisor * UnitScale(nUnit);
  if (!FitsLong(dBoard)) return FALSE;
  nResult = IMath::Long(dBoard);
  return TRUE;
}

CString CPadsReader::CoordLimit(int nUnit) const {
  const double dScale = UnitScale(nUnit);
  const double dBoardUnit = m_dDivisor / dScale;  // one board unit in the file's unit
  // The number of decimals is what one board unit needs: if it were 0.001 of the file's unit, this
  // gives 3 decimals, a step of 0.001 and a limit of 2147483.647. The 1e-9 keeps a logarithm a
  // hair above a whole number from adding a decimal.
  const int nDecimals = std::clamp(static_cast<int>(std::ceil(-std::log10(dBoardUnit) - 1e-9)), 0, 9);
  const double dStep = std::pow(10.0, -nDecimals);
  double dLimit = std::round(static_cast<double>(INT_MAX) * dBoardUnit / dStep) * dStep;
  CString sLimit;
  // The text is what a file would hold: it is read back as the file's value would be, and taken
  // a step lower while it is not taken (a rounding at the last place; a few steps at most).
  for (int nTry = 0; nTry < kPadsLimitTries; ++nTry) {
    sLimit.Format("%.*f", nDecimals, dLimit);
    double dRead = 0.0;
    if (CNumberScan::Double(sLimit.str(), dRead) == NUMBER_OK && FitsLong(dRead / m_dDivisor * dScale)) return sLimit;
    dLimit -= dStep;
  }
  return sLimit;
}

// A token that is no number simply gives FALSE. A number beyond the range also leaves its text and
// line number behind, and reports nothing itself: the caller has to call SyntaxError while the
// reader is still on this line, or the range message is lost.
BOOL CPadsReader::Coord(const CString& sToken, int nUnit, LONG& nResult) {
  double dValue = 0.0;
  const NUMBER_SCAN eScan = CNumberScan::Double(sToken.str(), dValue);
  if (eScan == NUMBER_OK && ToBoard(dValue, nUnit, nResult)) return TRUE;
  if (eScan != NUMBER_OK && eScan != NUMBER_OUT_OF_RANGE) return FALSE;
  const CString sLimit = CoordLimit(nUnit);
  m_sRangeRefusal.Format(BoardfeedString(IDS_PADS_COORD_RANGE), sToken.GetString(), ("-" + sLimit).GetString(),
                         sLimit.GetString());
  m_nRangeLine = GetLineNumber();
  return FALSE;
}

// The origin is already in board units. Both values can fit 32 bits while their sum does not,
// hence SatAdd. On FALSE pt is unchanged.
BOOL CPadsReader::Point(const CString& sX, const CString& sY, int nUnit, POINT origin, POINT& pt) {
  LONG nX = 0;
  LONG nY = 0;
  if (!Coord(sX, nUnit, nX) || !Coord(sY, nUnit, nY)) return FALSE;
  pt.x = SatAdd(nX, origin.x);
  pt.y = SatAdd(nY, origin.y);
  return TRUE;
}

int CPadsReader::Int(const CString& sToken) {
  int nValue = 0;
  const NUMBER_SCAN eResult = CNumberScan::Int(sToken.str(), nValue);
  if (eResult == NUMBER_EMPTY) return 0;  // only a field past the line's end is empty: optional, 0
  return eResult == NUMBER_OK ? nValue : kPadsNotInt;
}

// The lowest number is 1 for the count of layers and 0 where a record may name layer 0. Int's
// kPadsNotInt lies below both, so a malformed token fails here without a test of its own.
BOOL CPadsReader::IsLayerNumber(int nLayer, int nLowest) {
  return nLayer >= nLowest && nLayer <= kPadsMaxLayer;
}

int CPadsReader::ShapeOf(const CString& sWord) {
  if (sWord == "R" || sWord == "O") return PADS_SHAPE_ROUND;
  if (sWord == "S") return PADS_SHAPE_SQUARE;
  if (sWord == "RF" || sWord == "RT") return PADS_SHAPE_RECT_FINGER;
  if (sWord == "OF") return PADS_SHAPE_OVAL_FINGER;
  if (sWord == "A" || sWord == "RA" || sWord == "SA") return PADS_SHAPE_ANNULAR;
  return PADS_SHAPE_UNKNOWN;
}

// Replaces the syntax error with the range message that Coord left, provided it belongs to the
// current line; one left by an earlier line does not match. It is used up here, so a second error
// on the same line is reported as a syntax error.
void CPadsReader::SyntaxError(const CString& sSubject) {
  if (m_nRangeLine > 0 && m_nRangeLine == GetLineNumber()) {
    m_nRangeLine = 0;
    return ReportErrorAtLine(m_sRangeRefusal, IDS_VALUE_OUT_OF_RANGE);
  }
  ReportError(sSubject, CAD_ERR_SYNTAX, nullptr);
}

void CPadsReader::ReadPcbLine(const CPadsTokens& tokens) {
  if (tokens.size() >= 3 && tokens[0] == "REFNAMESIZE") {
    LONG nHeight = 0;
    LONG nWidth = 0;
    if (!Coord(tokens[1], -1, nHeight) || !Coord(tokens[2], -1, nWidth)) return SyntaxError(PadsJoin(tokens));
    // Both sizes are stored after both have been read, so a bad line leaves the earlier pair as it
    // was.
    m_nRefHeight = nHeight;
    m_nRefWidth = nWidth;
  }
  if (tokens.size() >= 2 && tokens[0] == "MAXIMUMLAYER") {
    const int nMax = Int(tokens[1]);
    if (!IsLayerNumber(nMax, 1)) return SyntaxError(PadsJoin(tokens));
    m_nMaxLayer = nMax;
  }
}

// The fields are x, y, angle, layer, height and width, then optionally "M" for mirrored and the
// two justifications. The angle loses its fraction, so 89.9 becomes 89. On FALSE attr may be
// partly filled and must not be used.
BOOL CPadsReader::ReadTextAttr(const CString& sLine, int nUnit, POINT origin, TextAttr& attr) {
  const CPadsTokens tokens = PadsTokens(sLine);
  if (tokens.size() < 6) return FALSE;
  double dAngle = 0.0;
  if (!Point(tokens[0], tokens[1], nUnit, origin, attr.pos) || !PadsReal(tokens[2], dAngle)) return FALSE;
  attr.nAngle = TruncTo<int>(dAngle);
  attr.nLayer = Int(tokens[3]);
  if (!IsLayerNumber(attr.nLayer, 0)) return FALSE;
  if (!Coord(tokens[4], nUnit, attr.nHeight) || !Coord(tokens[5], nUnit, attr.nWidth)) return FALSE;
  attr.bMirror = tokens.size() > 6 && tokens[6] == "M";
  if (tokens.size() > 7) attr.nHorz = PadsJustification(tokens[7], "LEFT");
  if (tokens.size() > 8) attr.nVert = PadsJustification(tokens[8], "DOWN");
  return TRUE;
}

// With the font remark seen, the first line read is the font line and the second one overwrites it
// with the text. Without the remark the first line is the text, unless it looks like a font line
// itself. Asterisks are not tested here, so a text may begin with one.
BOOL CPadsReader::ReadTextBody(CString& sText) {
  if (m_bFontLine && !ReadLine(sText, TRUE)) return FALSE;
  if (!ReadLine(sText, TRUE)) return FALSE;
  if (m_bFontLine || !PadsIsFontLine(sText)) return TRUE;
  return ReadLine(sText, TRUE);
}

BOOL CPadsReader::ReadText(const CString& sLine, POINT origin, BOOL bDraw) {
  // A record of the right shape is read whole, also when a value in it is refused.
  TextAttr attr;
  CString sText;
  const BOOL bAttr = ReadTextAttr(sLine, -1, origin, attr);
  // Reported before the body is read, because SyntaxError compares line numbers and the body moves
  // the reader on.
  if (!bAttr) SyntaxError(sLine);
  // With fewer than six fields the line is not taken as a text record, so the line after it is
  // left alone. Otherwise the body is consumed even if a value was refused, or it would be taken
  // for the next record.
  if (PadsTokens(sLine).size() < 6) return FALSE;
  if (!ReadTextBody(sText)) {
    if (bAttr) SyntaxError(sLine);
    return FALSE;
  }
  if (!bAttr) return FALSE;
  if (bDraw)
    m_pSink->AddText(sText, &attr.pos, attr.nHeight, attr.nWidth, attr.nAngle, attr.bMirror, attr.nHorz, attr.nVert,
                     attr.nLayer);
  return TRUE;
}

// Appends nCount lines to points, each a corner or an arc that AppendArcPoints turns into points.
// The count comes from the file, but an excessive one ends at the next asterisk line or the end of
// the file, where ReadOwnedLine fails. FALSE tells the caller to give up the item.
BOOL CPadsReader::ReadPoints(int64_t nCount, int nUnit, POINT origin, const CString& sItem, CPointArray& points) {
  for (int64_t i = 0; i < nCount; ++i) {
    CString sLine;
    if (!ReadOwnedLine(sLine, sItem)) return FALSE;
    const CPadsTokens tokens = PadsTokens(sLine);
    POINT pt{};
    if (tokens.size() < 2 || !Point(tokens[0], tokens[1], nUnit, origin, pt)) {
      SyntaxError(sLine);
      return FALSE;
    }
    if (tokens.size() <= 3) {
      points.Add(pt);
      continue;
    }
    double dStart = 0.0;
    double dSweep = 0.0;
    if (!PadsReal(tokens[2], dStart) || !PadsReal(tokens[3], dSweep)) {
      SyntaxError(sLine);
      return FALSE;
    }
    POINT centre = pt;
    LONG nRadius = 0;
    // With eight fields the last four are two corners of a box around the arc's centre, relative
    // to the origin: (0,0) and (100,100) give the centre (50,50), to which the origin is added
    // once. The radius is the distance from there to the line's own point.
    if (tokens.size() >= 8) {
      POINT corner1{};
      POINT corner2{};
      if (!Point(tokens[4], tokens[5], nUnit, POINT{0, 0}, corner1) ||
          !Point(tokens[6], tokens[7], nUnit, POINT{0, 0}, corner2)) {
        SyntaxError(sLine);
        return FALSE;
      }
      centre.x = SatAdd(Midpoint(corner1.x, corner2.x), origin.x);
      centre.y = SatAdd(Midpoint(corner1.y, corner2.y), origin.y);
      nRadius = IMath::CalDisp(&centre, &pt);
    } else if (points.GetSize() == 0) {
      points.Add(pt);
      continue;
    } else {
      // With four to seven fields the line's own point is the centre, and the radius reaches to
      // the last point collected. That is why an arc line that comes first, with nothing before
      // it, is taken as a plain corner above.
      nRadius = IMath::CalDisp(&centre, &points[points.GetSize() - 1]);
    }
    // The file's angles are in tenths, so 900 is passed on as 90.0.
    AppendArcPoints(points, centre, nRadius, dStart / 10.0, dSweep / 10.0);
  }
  return TRUE;
}

void CPadsReader::ReadLinesItem(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  POINT origin{};
  if (tokens.size() < 5 || !Point(tokens[2], tokens[3], -1, POINT{0, 0}, origin)) return SyntaxError(sLine);
  const CString& sName = tokens[0];
  const CString& sType = tokens[1];
  const int64_t nPieces = PadsCount(tokens[4]);
  int64_t nTexts = 0;
  // Two fields may each hold a count of texts, and they are added: "2" and "1" give three text
  // records after the pieces. A field that is not all digits counts as none.
  if (sType != "COPPER") {
    if (tokens.size() > 5 && PadsIsDigits(tokens[5])) nTexts += PadsCount(tokens[5]);
    if (tokens.size() > 6 && PadsIsDigits(tokens[6])) nTexts += PadsCount(tokens[6]);
  }
  SkipReuseLine();
  for (int64_t i = 0; i < nPieces; ++i) {
    CString sHeader;
    if (!ReadOwnedLine(sHeader, sName)) return;
    const CPadsTokens header = PadsTokens(sHeader);
    PadsPiece piece;
    if (header.size() < 4 || !Coord(header[2], -1, piece.nWidth)) return SyntaxError(sHeader);
    piece.sType = header[0];
    piece.nLayer = Int(header[3]);
    if (!IsLayerNumber(piece.nLayer, 0)) return SyntaxError(sHeader);
    if (!ReadPoints(PadsCount(header[1]), -1, origin, sName, piece.points)) return;
    // FALSE from DrawLinesPiece ends the item. The points of the piece are already consumed, so
    // after TRUE the next line is the header of the next piece.
    if (!DrawLinesPiece(sType, piece, sName)) return;
  }
  for (int64_t i = 0; i < nTexts; ++i) {
    CString sText;
    if (!ReadOwnedLine(sText, sName)) return;
    if (!ReadText(sText, origin, TRUE)) return;
  }
}

// The item type decides the outcome: BOARD goes to the drill calls, COPPER becomes surfaces, and
// other types become plain lines and arcs. A COPPER piece of an unlisted type is passed over
// without an error.
BOOL CPadsReader::DrawLinesPiece(const CString& sItemType, const PadsPiece& piece, const CString& sItem) {
  const int n = static_cast<int>(piece.points.GetSize());
  POINT* pPoints = const_cast<POINT*>(piece.points.GetData());
  if (sItemType == "BOARD") {
    if (piece.sType == "BRDCIR") {
      if (n != 2) {
        SyntaxError(piece.sType);
        return TRUE;
      }
      // The two points are the ends of a diameter. The diameter sent reaches the outer edge of the
      // line: points 200 apart with a width of 10 give a radius of 100 and a diameter of 105 + 105
      // = 210.
      POINT centre = PadsMidpoint(pPoints[0], pPoints[1]);
      const LONG nRadius = IMath::CalDisp(&pPoints[0], &pPoints[1]) / 2;
      const LONG nDiameter = SatAdd(SatAdd(nRadius, piece.nWidth / 2), SatAdd(nRadius, piece.nWidth / 2));
      m_pSink->AddDrlCircle(&centre, nDiameter, piece.nWidth, 1, -1);
      return TRUE;
    }
    if (n < 2) {
      SyntaxError(sItem);
      return FALSE;
    }
    // The modulo closes the outline: with four points the last slot runs from point 3 back to
    // point 0.
    for (int i = 0; i < n; ++i) m_pSink->AddDrlSlot(&pPoints[i], &pPoints[(i + 1) % n], piece.nWidth, 1, -1);
    return TRUE;
  }
  if (sItemType == "COPPER") {
    if (piece.sType == "COPCLS" || piece.sType == "KPTCLS") {
      if (n < 3) {
        SyntaxError(sItem);
        return FALSE;
      }
      m_pSink->AddSurface(pPoints, n, piece.nWidth, piece.nLayer, -1);
    } else if (piece.sType == "COPCIR") {
      if (n != 2) {
        SyntaxError(sItem);
        return FALSE;
      }
      CPointArray circle;
      PadsCirclePolygon(pPoints[0], pPoints[1], circle);
      m_pSink->AddSurface(circle.GetData(), kPadsCirclePoints, piece.nWidth, piece.nLayer, m_nPourNet);
    }
    return TRUE;
  }
  // Pieces on layers 1 to 20 and pieces without width are not drawn, and this is no error. Layer 0
  // and the layers above 20 go on.
  if ((piece.nLayer >= 1 && piece.nLayer <= 20) || piece.nWidth == 0) return TRUE;
  return DrawOrdinaryPiece(piece, piece.nLayer, sItem);
}

BOOL CPadsReader::DrawOrdinaryPiece(const PadsPiece& piece, int nLayer, const CString& sSubject) {
  const int n = static_cast<int>(piece.points.GetSize());
  POINT* pPoints = const_cast<POINT*>(piece.points.GetData());
  if (PadsIsCircleType(piece.sType)) {
    if (n != 2) {
      SyntaxError(sSubject);
      return FALSE;
    }
    POINT centre = PadsMidpoint(pPoints[0], pPoints[1]);
    m_pSink->AddArc(&centre, IMath::CalDisp(&pPoints[0], &pPoints[1]) / 2, 0.0f, 360.0f, piece.nWidth, nLayer, -1);
    return TRUE;
  }
  if (n < 2) {
    SyntaxError(sSubject);
    return FALSE;
  }
  // Four points give three lines here, and a fourth back to the start unless the type is an open
  // one.
  for (int i = 0; i + 1 < n; ++i) m_pSink->AddLine(&pPoints[i], &pPoints[i + 1], piece.nWidth, nLayer, -1);
  if (!PadsIsOpenType(piece.sType)) m_pSink->AddLine(&pPoints[n - 1], &pPoints[0], piece.nWidth, nLayer, -1);
  return TRUE;
}

void CPadsReader::ReadSignalLine(const CString& sLine) {
  if (m_bSignalBad) return SyntaxError(sLine);
  const CPadsTokens tokens = PadsTokens(sLine);
  if (!IsPinPair(tokens)) return ReadRoutePoint(sLine, tokens);
  // Both pins are set before either result is tested, so a refused first pin does not keep the
  // second from getting its net.
  const BOOL bFirst = m_pinNets.SetIndex(tokens[0], m_nSignalNet);
  const BOOL bSecond = m_pinNets.SetIndex(tokens[1], m_nSignalNet);
  if (!bFirst || !bSecond) SyntaxError(sLine);
}

// Coordinates may contain dots as well, so "1200.5 300.25 1 10 0" looks like two pins. Two fields
// alone must be a pair, as a route point needs five. With more fields, the name before one of the
// dots must be a part that has already been read.
BOOL CPadsReader::IsPinPair(const CPadsTokens& tokens) const {
  if (tokens.size() < 2) return FALSE;
  const int nDot0 = tokens[0].Find('.');
  const int nDot1 = tokens[1].Find('.');
  if (nDot0 < 0 || nDot1 < 0) return FALSE;
  if (tokens.size() == 2) return TRUE;
  return m_partIndex.count(tokens[0].Left(nDot0).str()) > 0 || m_partIndex.count(tokens[1].Left(nDot1).str()) > 0;
}

void CPadsReader::ReadRoutePoint(const CString& sLine, const CPadsTokens& tokens) {
  if (tokens.size() < 5) return SyntaxError(sLine);
  CString sLayer = tokens[2];
  // One leading letter is dropped from the layer, so "L3" is read as 3.
  if (!sLayer.IsEmpty() && std::isalpha(static_cast<unsigned char>(sLayer[0]))) sLayer = sLayer.Mid(1);
  POINT pt{};
  LONG nWidth = 0;
  const int nLayer = Int(sLayer);
  if (!Point(tokens[0], tokens[1], -1, POINT{0, 0}, pt) || !IsLayerNumber(nLayer, 0) || !Coord(tokens[3], -1, nWidth))
    return SyntaxError(sLine);
  PadsPlacedVia via;
  via.pos = pt;
  via.nNet = m_nSignalNet;
  via.nDef = -1;
  BOOL bCentre = FALSE;
  BOOL bClockwise = FALSE;
  // A via name or an arc direction counts only as the sixth field, while THERMAL and TEARDROP may
  // stand there or later. An unknown via name is reported and ends the search, but the trace to
  // this point is still drawn.
  for (size_t i = 5; i < tokens.size(); ++i) {
    const CString& sWord = tokens[i];
    if (sWord == "THERMAL") {
      via.bThermal = true;
    } else if (sWord == "TEARDROP") {
      via.bTeardrop = true;
    } else if (i == 5 && (sWord == "CW" || sWord == "CCW")) {
      bCentre = TRUE;
      bClockwise = sWord == "CW";
    } else if (i == 5) {
      const auto found = m_viaDefIndex.find(sWord.str());
      if (found == m_viaDefIndex.end()) {
        ReportError(sWord, CAD_ERR_VIA_REF, nullptr);
        break;
      }
      via.nDef = found->second;
    }
  }
  if (via.nDef >= 0) {
    // The index is the one the via gets from the push_back below, so the two must stay together.
    // emplace keeps the first via at a position, and that is the one a test point finds.
    m_viaAtPosition.emplace(PadsPositionKey(pt), static_cast<int>(m_vias.size()));
    via.nCharged = ViaItems(via);
    ChargeCopies(1, via.nCharged);
    m_vias.push_back(via);
  }
  // A point marked CW or CCW is the centre of an arc and does not lie on the route. The previous
  // point therefore stays: A, then C with CW, then B gives a clockwise arc from A to B around C.
  if (bCentre) {
    m_arcCentre = pt;
    m_bArcPending = TRUE;
    m_bArcClockwise = bClockwise;
    return;
  }
  // A segment takes the width and layer of the point where it starts, not those of the point just
  // read. A start layer outside 1 to 30, such as the -1 at the start of a signal, draws nothing,
  // but the point still becomes the next start.
  if (m_nPrevLayer >= 1 && m_nPrevLayer <= 30) {
    if (m_bArcPending)
      m_pSink->AddArc3(&m_arcCentre, &m_prevPoint, &pt, m_bArcClockwise ? 1 : 0, m_nPrevWidth, m_nPrevLayer,
                       m_nSignalNet);
    else
      m_pSink->AddLine(&m_prevPoint, &pt, m_nPrevWidth, m_nPrevLayer, m_nSignalNet);
  }
  m_bArcPending = FALSE;
  m_prevPoint = pt;
  m_nPrevWidth = nWidth;
  m_nPrevLayer = nLayer;
}

void CPadsReader::ReadPourItem(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  POINT origin{};
  if (tokens.size() < 5 || !Point(tokens[2], tokens[3], -1, POINT{0, 0}, origin)) return SyntaxError(sLine);
  const CString& sName = tokens[0];
  const CString& sType = tokens[1];
  // The net named here stays in force for the items that follow, until another POUROUT names a new
  // one.
  if (sType == "POUROUT" && tokens.size() > 7) m_nPourNet = NamedNet(tokens[7]);
  const int64_t nPieces = PadsCount(tokens[4]);
  for (int64_t i = 0; i < nPieces; ++i) {
    CString sHeader;
    if (!ReadOwnedLine(sHeader, sName)) return;
    const CPadsTokens header = PadsTokens(sHeader);
    PadsPiece piece;
    if (header.size() < 5 || !Coord(header[3], -1, piece.nWidth)) return SyntaxError(sHeader);
    piece.sType = header[0];
    piece.nLayer = Int(header[4]);
    if (!IsLayerNumber(piece.nLayer, 0)) return SyntaxError(sHeader);
    // Corners and arcs are counted separately but written as one run of lines: counts of 4 and 2
    // mean six lines to read.
    const int64_t nLines = PadsCount(header[1]) + PadsCount(header[2]);
    if (!ReadPoints(nLines, -1, origin, sName, piece.points)) return;
    // The outline itself is not drawn. The test stands after ReadPoints so that its lines are
    // consumed.
    if (sType == "POUROUT") continue;
    const bool bVoid = sType == "VOIDOUT";
    const int n = static_cast<int>(piece.points.GetSize());
    POINT* pPoints = piece.points.GetData();
    if (piece.sType == "CIRCLE" && n == 2) {
      CPointArray circle;
      PadsCirclePolygon(pPoints[0], pPoints[1], circle);
      if (bVoid)
        m_pSink->AddSurfaceHole(circle.GetData(), kPadsCirclePoints, piece.nLayer);
      else
        m_pSink->AddSurface(circle.GetData(), kPadsCirclePoints, piece.nWidth, piece.nLayer, m_nPourNet);
    } else if (piece.sType == "POLY" && n >= 3) {
      if (!bVoid)
        m_pSink->AddSurface(pPoints, n, piece.nWidth, piece.nLayer, m_nPourNet);
      else if (!m_pSink->AddSurfaceHole(pPoints, n, piece.nLayer))
        SyntaxError(sName);
    } else if (piece.sType == "SEG" && n == 2) {
      m_pSink->AddLine(&pPoints[0], &pPoints[1], piece.nWidth, piece.nLayer, m_nPourNet);
    } else {
      SyntaxError(sName);
    }
  }
}

void CPadsReader::ReadTestPointLine(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  if (tokens.size() != 6) return SyntaxError(sLine);
  POINT pt{};
  if (!Point(tokens[1], tokens[2], -1, POINT{0, 0}, pt)) return SyntaxError(sLine);
  // The test point's part of one pin.
  ChargeCopies(1, 2 * kRecordItems);
  if (tokens[0] == "VIA") {
    // The via is found by its position in board units, so its route point must have been read
    // before this section.
    const auto found = m_viaAtPosition.find(PadsPositionKey(pt));
    if (found == m_viaAtPosition.end()) return ReportError("", CAD_ERR_NO_PAD_ON_TEST_POINT, &pt);
    m_vias[static_cast<size_t>(found->second)].nTestSide = tokens[3] == "1" ? 1 : 2;
    return;
  }
  const int nDot = tokens[5].Find('.');
  if (tokens[0] != "PIN" || nDot < 0) return SyntaxError(sLine);
  const auto part = m_partIndex.find(tokens[5].Left(nDot).str());
  if (part == m_partIndex.end()) return SyntaxError(sLine);
  // The part must already be known, but its pins are not made until the pass is over, so the pin
  // is kept by name: "U1.3" adds pin "3" to part U1, with a flag for side 1.
  m_parts[static_cast<size_t>(part->second)].testPins.push_back({tokens[5].Mid(nDot + 1), tokens[3] == "1"});
}

BOOL ImportPads(const CString& sPath, IBoardImportSink* pSink) {
  CPadsReader reader;
  return reader.Import(sPath, pSink);
}
