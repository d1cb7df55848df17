// CGenCadReader: the first line, the section dispatch, the two tokenizers, checked numbers, the
// header's units and the order of the building steps.
#include "gencad/GenCadReader.h"

#include <base/Prompt.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/NumberScan.h>

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

namespace {

BOOL IsBlank(char c) {
  return c == ' ' || c == '\t';
}

int SkipBlanks(const CString& sLine, int i) {
  while (i < sLine.GetLength() && IsBlank(sLine[i])) ++i;
  return i;
}

/// The end of the unquoted token at i: the next blank or the end of the line.
int PlainTokenEnd(const CString& sLine, int i) {
  while (i < sLine.GetLength() && !IsBlank(sLine[i])) ++i;
  return i;
}

/// The start of the next token after a token ending at i: the character there separates them,
/// whatever it is, and blanks follow.
int NextTokenStart(const CString& sLine, int i) {
  // After a quoted token the skipped character can be something other than a blank: in "A",B the
  // comma is passed over and B starts the next token. At the end of the line i stays put, so the
  // tokenizers' loops end.
  return SkipBlanks(sLine, i < sLine.GetLength() ? i + 1 : i);
}

struct UnitWord {
  const char* pszWord;
  double dFactor;
};

// Board units per file unit of each UNITS word.
constexpr UnitWord kUnits[] = {
    {"INCH", UNITS_PER_INCH}, {"USER", UNITS_PER_INCH}, {"THOU", UNITS_PER_MIL},
    {"MM", UNITS_PER_MM},     {"USERMM", UNITS_PER_MM}, {"USERM", UNITS_PER_MM * 10.0},
};

}  // namespace

CGenCadReader::CGenCadReader() = default;

CGenCadReader::~CGenCadReader() = default;

BOOL CGenCadReader::ReadLine(CString& sLine, BOOL bRaw) {
  if (!CCadLineReader::ReadLine(sLine, bRaw)) return FALSE;
  // Section headers and end lines are compared whole, so a blank left at the end of a line would
  // make a known name miss.
  sLine.TrimRight();
  return TRUE;
}

// Only the first line decides whether the format is accepted. A file without any line skips that
// check and goes on to the sections.
BOOL CGenCadReader::Parse() {
  m_bHasPadStacks = FALSE;
  CString sLine;
  if (ReadLine(sLine, FALSE)) {
    if (sLine != "$HEADER") {
      if (sLine.Left(9) == "R!version")
        StopWithBox(BoardfeedString(IDS_LIKELY_CADENCE));
      else
        StopWithBox(BoardfeedString(IDS_FILE_FORMAT_ERROR) + "(" + sLine + ")");
      return FALSE;
    }
    // The units must be known before any section is read, because lengths are scaled as their
    // tokens are converted and the records keep board units. Without a valid UNITS line the scale
    // stays 1.0.
    ReadHeader();
  }
  ReadSections();
  // A stop ends the import without building anything; the caller learns of it from FALSE.
  if (CheckUserAbort()) return FALSE;
  BuildLayerTable();
  // What only the later definitions made countable is charged before anything is built.
  if (!ChargeTheRest()) return FALSE;
  MergeTestPads();
  EmitComponents();
  EmitVias();
  // A stop among the parts and vias sends nothing more: what was sent stays, the import failed.
  if (CheckUserAbort()) return FALSE;
  // The shapes carry the lists of parts placed from them, so the package shapes can only follow
  // the components.
  EmitPackageShapes();
  EmitLayers();
  m_nets.SendToSink(m_pSink);
  EmitPendingTestPoints();
  return TRUE;
}

// Each section routine reads on to its own end line, then this loop looks for the next header.
// Sections may therefore come in any order and more than once.
void CGenCadReader::ReadSections() {
  struct Section {
    const char* pszHeader;
    void (CGenCadReader::*pfnRead)();
  };
  static constexpr Section kSections[] = {
      {"$BOARD", &CGenCadReader::ReadBoard},           {"$PADS", &CGenCadReader::ReadPads},
      {"$PADSTACKS", &CGenCadReader::ReadPadStacks},   {"$SHAPES", &CGenCadReader::ReadShapes},
      {"$COMPONENTS", &CGenCadReader::ReadComponents}, {"$SIGNALS", &CGenCadReader::ReadSignals},
      {"$TRACKS", &CGenCadReader::ReadTracks},         {"$LAYERS", &CGenCadReader::ReadLayers},
      {"$ROUTES", &CGenCadReader::ReadRoutes},         {"$MECH", &CGenCadReader::ReadMech},
      {"$DEVICES", &CGenCadReader::ReadDevices},       {"$ARTWORKS", &CGenCadReader::ReadArtworks},
      {"$TESTPINS", &CGenCadReader::ReadTestPins},
  };
  CString sLine;
  while (ReadLine(sLine, FALSE)) {
    // Drops text between sections, and also the contents of a section that has no routine in the
    // table.
    if (sLine[0] != '$') continue;
    // The whole line has to match, so $PADSTACKS is not taken for $PADS.
    const Section* pSection = std::find_if(std::begin(kSections), std::end(kSections),
                                           [&sLine](const Section& section) { return sLine == section.pszHeader; });
    if (pSection != std::end(kSections)) {
      // A section may define what placements read earlier use.
      ++m_nDefinitionVersion;
      // An empty $PADSTACKS section still changes how pins and vias find their pads.
      if (sLine == "$PADSTACKS") m_bHasPadStacks = TRUE;
      (this->*pSection->pfnRead)();
    } else if (sLine != "$POWERPINS" && sLine != "$PSEUDOS" && sLine.Left(4) != "$END") {
      // $POWERPINS and $PSEUDOS are passed over without a report, as are stray end lines. For any
      // other unknown header the import reports it and carries on.
      ReportError(sLine, CAD_ERR_UNKNOWN_SECTION, nullptr);
    }
  }
}

int CGenCadReader::SplitTokens(const CString& sLine, CStringArray& tokens) {
  // Emptied but not freed: the array is reused line after line.
  tokens.SetSize(0);
  const int nLength = sLine.GetLength();
  int i = SkipBlanks(sLine, 0);
  while (i < nLength) {
    if (sLine[i] == '"') {
      const int nClose = sLine.Find('"', i + 1);
      if (nClose < 0) {
        // The token gets a line feed at its end, unlike the one SplitTokensWithPos makes for an
        // open quote, so it differs from the same text properly closed.
        tokens.Add(sLine.Mid(i + 1) + "\n");
        SyntaxError(sLine);
        break;
      }
      // An empty pair of quotes still adds an empty token, which keeps the later tokens at the
      // indexes their readers expect.
      tokens.Add(sLine.Mid(i + 1, nClose - i - 1));
      i = nClose + 1;
    } else {
      const int nEnd = PlainTokenEnd(sLine, i);
      tokens.Add(sLine.Mid(i, nEnd - i));
      i = nEnd;
    }
    i = NextTokenStart(sLine, i);
  }
  return static_cast<int>(tokens.GetSize());
}

// The three arrays stay the same length. A quoted token's range includes its quotes although its
// text does not: in A "B C" the second token is B C, with start 2 and end 7. Offsets refer to
// sLine as it is on return, with any joined lines.
int CGenCadReader::SplitTokensWithPos(CString& sLine, CStringArray& tokens, CArray<int>& starts, CArray<int>& ends) {
  tokens.RemoveAll();
  starts.RemoveAll();
  ends.RemoveAll();
  int i = SkipBlanks(sLine, 0);
  // The length is asked for anew on each pass because a quoted text may have made the line longer.
  while (i < sLine.GetLength()) {
    const int nStart = i;
    if (sLine[i] == '"') {
      int nClose = sLine.Find('"', i + 1);
      CString sNext;
      // A quoted text may run over several lines; they join the line with line feeds.
      while (nClose < 0 && ReadLine(sNext, FALSE)) {
        sLine += "\n" + sNext;
        nClose = sLine.Find('"', i + 1);
      }
      // Here the file ended inside the quotes, so the last token holds everything from the opening
      // quote on.
      if (nClose < 0) {
        tokens.Add(sLine.Mid(i + 1));
        starts.Add(nStart);
        ends.Add(sLine.GetLength());
        SyntaxError(sLine);
        break;
      }
      tokens.Add(sLine.Mid(i + 1, nClose - i - 1));
      i = nClose + 1;
    } else {
      i = PlainTokenEnd(sLine, i);
      tokens.Add(sLine.Mid(nStart, i - nStart));
    }
    starts.Add(nStart);
    ends.Add(i);
    i = NextTokenStart(sLine, i);
  }
  return static_cast<int>(tokens.GetSize());
}

// Makes no range check of its own; Length is the checked way from a token to board units.
LONG CGenCadReader::ToBoard(double dValue) const {
  return IMath::Long(dValue * m_dScale);
}

void CGenCadReader::SyntaxError(const CString& sLine) {
  ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
}

void CGenCadReader::ReportOnce(const CString& sSubject, int nKind, std::unordered_set<std::string>& reported) {
  // The insertion both tests and records the subject, so a second report needs only a different
  // text or a different set.
  if (reported.insert(std::string(sSubject)).second) ReportError(sSubject, nKind, nullptr);
}

BOOL CGenCadReader::Length(const CString& sToken, LONG& nValue) {
  double dValue = 0.0;
  // NaN stands for a token that is no number, so the one range test below covers both failures.
  // The test applies to the scaled value: a number that fits as written can still be refused.
  const double dBoard = CNumberScan::Double(sToken.GetString(), dValue) == NUMBER_OK ? dValue * m_dScale : NAN;
  if (!FitsLong(dBoard)) {
    SyntaxError(sToken);
    return FALSE;
  }
  nValue = IMath::Long(dBoard);
  return TRUE;
}

// The caller must have checked that tokens nFirst and nFirst + 1 exist. When either number is bad,
// pt keeps its old value.
BOOL CGenCadReader::Point(const CStringArray& tokens, int nFirst, POINT& pt) {
  LONG x = 0;
  LONG y = 0;
  if (!Length(tokens[nFirst], x) || !Length(tokens[nFirst + 1], y)) return FALSE;
  pt = POINT{x, y};
  return TRUE;
}

BOOL CGenCadReader::Integer(const CString& sToken, int& nValue) {
  if (CNumberScan::Int(sToken.GetString(), nValue) != NUMBER_OK) {
    SyntaxError(sToken);
    return FALSE;
  }
  return TRUE;
}

// Angles are not lengths, so the unit scale is left out. The range check is what lets
// RoundedInteger convert the result to an int.
BOOL CGenCadReader::Angle(const CString& sToken, double& dValue) {
  double d = NAN;
  if (CNumberScan::Double(sToken.GetString(), d) != NUMBER_OK || !FitsLong(d)) {
    SyntaxError(sToken);
    return FALSE;
  }
  dValue = d;
  return TRUE;
}

BOOL CGenCadReader::RoundedInteger(const CString& sToken, int& nValue) {
  double d = 0.0;
  if (!Angle(sToken, d)) return FALSE;
  nValue = IMath::Long(d);
  return TRUE;
}

BOOL CGenCadReader::Rect(const CStringArray& tokens, RECT& rect) {
  POINT corner{0, 0};
  LONG nWidth = 0;
  LONG nHeight = 0;
  if (!Point(tokens, 1, corner) || !Length(tokens[3], nWidth) || !Length(tokens[4], nHeight)) return FALSE;
  // The sums need 64 bits: a corner at 2,000,000,000 with a width of 1,000,000,000 gives
  // 3,000,000,000, beyond a LONG, and is reported instead of wrapping.
  const int64_t nRight = static_cast<int64_t>(corner.x) + nWidth;
  const int64_t nBottom = static_cast<int64_t>(corner.y) + nHeight;
  if (!InLongRange(nRight) || !InLongRange(nBottom)) {
    SyntaxError(tokens[3] + " " + tokens[4]);
    return FALSE;
  }
  // Width and height may be negative, and the edges are put in order here: x 100 with width -30
  // gives left 70 and right 100.
  rect.left = std::min<LONG>(corner.x, static_cast<LONG>(nRight));
  rect.right = std::max<LONG>(corner.x, static_cast<LONG>(nRight));
  rect.top = std::min<LONG>(corner.y, static_cast<LONG>(nBottom));
  rect.bottom = std::max<LONG>(corner.y, static_cast<LONG>(nBottom));
  return TRUE;
}

// Needs at least eight tokens, which Geometry checks first. Fields read before a bad number stay
// changed, so text is only usable after TRUE.
BOOL CGenCadReader::Text(const CStringArray& tokens, GENCAD_TEXT& text) {
  if (!Point(tokens, 1, text.pos) || !Length(tokens[3], text.nSize) || !RoundedInteger(tokens[4], text.nRotation))
    return FALSE;
  text.bMirrored = tokens[5].Left(6) == "MIRROR";
  text.sText = tokens[7];
  return TRUE;
}

// Needs at least one token. A wrong keyword or count reports the whole line, while a bad number is
// reported by the routine that converts it, so each failure is told once. The kind is set before
// the numbers are read, so after FALSE the record must not be used.
BOOL CGenCadReader::Geometry(const CString& sLine, const CStringArray& tokens, GENCAD_GEOMETRY& geometry) {
  const CString& sKeyword = tokens[0];
  const int nCount = static_cast<int>(tokens.GetSize());
  BOOL bRead = FALSE;
  if (sKeyword == "LINE" && nCount == 5) {
    geometry.nKind = GENCAD_GEOM_LINE;
    bRead = Point(tokens, 1, geometry.start) && Point(tokens, 3, geometry.end);
  } else if (sKeyword == "ARC" && nCount == 7) {
    geometry.nKind = GENCAD_GEOM_ARC;
    bRead = Point(tokens, 1, geometry.start) && Point(tokens, 3, geometry.end) && Point(tokens, 5, geometry.centre);
  } else if (sKeyword == "CIRCLE" && nCount == 4) {
    geometry.nKind = GENCAD_GEOM_CIRCLE;
    bRead = Point(tokens, 1, geometry.centre) && Length(tokens[3], geometry.nRadius);
  } else if (sKeyword == "RECTANGLE" && nCount == 5) {
    geometry.nKind = GENCAD_GEOM_RECT;
    bRead = Rect(tokens, geometry.rect);
  } else if (sKeyword == "TEXT" && nCount >= 8) {
    geometry.nKind = GENCAD_GEOM_TEXT;
    bRead = Text(tokens, geometry.text);
  } else {
    SyntaxError(sLine);
  }
  return bRead;
}

// Looks at the word alone, so a LINE with a wrong token count still passes here and is reported by
// Geometry. The words must stay in step with the branches there.
BOOL CGenCadReader::IsGeometryKeyword(const CString& sKeyword) {
  return sKeyword == "LINE" || sKeyword == "ARC" || sKeyword == "CIRCLE" || sKeyword == "RECTANGLE" ||
         sKeyword == "TEXT";
}

void CGenCadReader::ReadHeader() {
  CString sLine;
  CStringArray tokens;
  CString sKeyword;
  while (NextSectionLine("$ENDHEADER", sLine, tokens, sKeyword)) {
    if (sKeyword == "UNITS") ReadUnits(sLine, tokens);
  }
}

// The scale is the word's factor over the divisor: USER 1000 makes one file unit a thousandth of
// an inch. A refused line leaves the earlier scale in force, and of several valid lines the last
// one counts.
void CGenCadReader::ReadUnits(const CString& sLine, CStringArray& tokens) {
  if (tokens.GetSize() < 2) {
    SyntaxError(sLine);
    return;
  }
  // The divisor may be run into the unit word ("USER1000").
  const int nDigit = tokens[1].FindOneOf("0123456789");
  if (nDigit >= 0) {
    // The digits are copied out before the word is cut: USER1000 has its first digit at 4 and
    // becomes USER and 1000. A separate third token moves to index 3 and is not read.
    tokens.InsertAt(2, tokens[1].Mid(nDigit));
    tokens[1] = tokens[1].Left(nDigit);
  }
  // Zero marks a word that is not in the table, so no entry there may have a factor of zero.
  double dFactor = 0.0;
  for (const UnitWord& unit : kUnits) {
    if (tokens[1] == unit.pszWord) dFactor = unit.dFactor;
  }
  double dDivisor = 1.0;
  const bool bDivisor = tokens.GetSize() <= 2 || CNumberScan::Double(tokens[2].GetString(), dDivisor) == NUMBER_OK;
  const double dScale = dFactor / dDivisor;
  // The negated comparison also refuses a NaN divisor. The tests on dScale catch quotients that
  // overflow or shrink to zero, which would turn every length into an invalid value or into 0.
  if (!bDivisor || dFactor == 0.0 || !(dDivisor > 0.0) || !std::isfinite(dScale) || dScale == 0.0) {
    SyntaxError(sLine);
    return;
  }
  m_dScale = dScale;
}

BOOL ImportGenCad(const CString& sPath, IBoardImportSink* pSink) {
  // A new reader for each import starts with empty records, empty sets of reported names and a
  // scale of 1.0.
  CGenCadReader reader;
  return reader.Import(sPath, pSink);
}
