// CPadsReader: the library and layer sections (VIA, PARTDECAL, PARTTYPE, PART, MISC). They fill
// the reader's tables; only the layer data sends anything to the sink (the layers' names and
// kinds).
#include "pads/PadsReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>

#include <algorithm>

#include "pads/PadsText.h"
#include "res/BoardfeedResource.h"

namespace {

// Only pieces beyond a decal's declared count are checked against these words; a declared piece is
// taken with whatever type its header gives.
const char* const kPieceTypes[] = {"CIRCLE", "BRDCIR", "COPCIR", "KPTCIR", "CIRCUT", "OPEN",
                                   "COPOPN", "CLOSED", "COPCLS", "KPTCLS", "BRDCLS", "COPCUT"};

/// Layer kinds of the layer data.
constexpr int kKindDocument = 0;
constexpr int kKindTop = 1;
constexpr int kKindBottom = 2;
constexpr int kKindSignal = 3;
constexpr int kKindPlane = 4;
constexpr int kKindMaskTop = 5;
constexpr int kKindMaskBottom = 6;
constexpr int kKindSilkTop = 7;
constexpr int kKindSilkBottom = 8;
constexpr int kKindPasteTop = 9;
constexpr int kKindPasteBottom = 10;
constexpr int kKindDrill = 11;

/// The token at nIndex, or an empty text beyond the end.
CString TokenAt(const CPadsTokens& tokens, size_t nIndex) {
  return nIndex < tokens.size() ? tokens[nIndex] : CString();
}

// Empty pieces are kept, so positions stay meaningful to callers that index the result: "A::B"
// gives "A", "" and "B". A text without the separator, even an empty one, gives exactly one part.
std::vector<CString> Split(const CString& sText, char chSeparator) {
  std::vector<CString> parts;
  int nStart = 0;
  for (int nEnd = sText.Find(chSeparator); nEnd >= 0; nEnd = sText.Find(chSeparator, nStart)) {
    parts.push_back(sText.Mid(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  parts.push_back(sText.Mid(nStart));
  return parts;
}

/// A line of a braced block: the key up to the first blank or tab and the trimmed rest.
void SplitKey(const CString& sLine, CString& sKey, CString& sValue) {
  // A line without a blank is all key and gets an empty value.
  const int nBlank = sLine.FindOneOf(" \t");
  sKey = nBlank < 0 ? sLine : sLine.Left(nBlank);
  sValue = nBlank < 0 ? CString() : sLine.Mid(nBlank + 1);
  sValue.Trim();
}

}  // namespace

// The definition is built locally and stored only at the end, so a bad line or a short block
// leaves no half-read via in the table.
void CPadsReader::ReadVia(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  PadsViaDef def;
  if (tokens.size() < 3 || !Coord(tokens[1], -1, def.nDrill)) return SyntaxError(sLine);
  def.sName = tokens[0];
  def.nStart = Int(TokenAt(tokens, 3));
  def.nEnd = Int(TokenAt(tokens, 4));
  // Zero passes unchecked as a start or end layer; any other value must be a valid layer number.
  if ((def.nStart != 0 && !IsLayerNumber(def.nStart, 1)) || (def.nEnd != 0 && !IsLayerNumber(def.nEnd, 1)))
    return SyntaxError(sLine);
  const int64_t nLines = PadsCount(tokens[2]);
  for (int64_t i = 0; i < nLines; ++i) {
    CString sStack;
    if (!ReadOwnedLine(sStack, def.sName)) return;
    const CPadsTokens stack = PadsTokens(sStack);
    // An "ST" line uses up one of the declared lines but adds no entry.
    if (stack.size() >= 3 && stack[2] == "ST") continue;
    PadsViaEntry entry;
    if (stack.size() < 3 || (entry.nShape = ShapeOf(stack[2])) == PADS_SHAPE_UNKNOWN) return SyntaxError(sStack);
    entry.nLevel = Int(stack[0]);
    // Only positive levels are checked as layer numbers. The rest are special levels, and those
    // below PADS_LEVEL_TOP are dropped further down without an error, once their shape and sizes
    // have parsed.
    if (entry.nLevel > 0 && !IsLayerNumber(entry.nLevel, 1)) return SyntaxError(sStack);
    if (!Coord(stack[1], -1, entry.nSize)) return SyntaxError(sStack);
    if (stack.size() > 3 && !Coord(stack[3], -1, entry.nInner)) return SyntaxError(sStack);
    if (entry.nLevel < PADS_LEVEL_TOP) continue;
    const auto same = [&entry](const PadsViaEntry& other) { return other.nLevel == entry.nLevel; };
    // The first entry for a level wins. ViaItems adds up the entries one by one, so a repeated
    // level kept here would be counted twice.
    if (std::none_of(def.stack.begin(), def.stack.end(), same)) def.stack.push_back(entry);
  }
  // The size before the push is the new definition's index. emplace keeps an existing name, so a
  // repeated via is stored but the name still leads to the first one.
  m_viaDefIndex.emplace(def.sName.str(), static_cast<int>(m_viaDefs.size()));
  m_viaDefs.push_back(std::move(def));
}

// After a decal that broke off midway, the next line may still belong to it. Such a line is passed
// over unless it is clearly a decal header; otherwise the decal is read, and the parts waiting for
// its name are charged.
void CPadsReader::ReadDecal(const CString& sLine) {
  if (m_bDecalCut && !IsDecalHeader(sLine)) return SkipToNextDecal(sLine);
  const size_t nDecals = m_decals.size();
  m_bDecalCut = !ReadDecalParts(sLine);
  // No growth means the header was too short to make a record. A decal cut later than that is
  // already in the table and still goes on to the charge below.
  if (m_decals.size() == nDecals) return;
  // Parts read before the decal place it when it is the first of its name.
  const auto found = m_decalIndex.find(m_decals.back().sName.str());
  if (found != m_decalIndex.end() && static_cast<size_t>(found->second) == nDecals) ChargeEarlyParts(m_decals.back());
}

void CPadsReader::SkipToNextDecal(const CString& sFirst) {
  // The flag is cleared first so that the header pushed back below is read as an ordinary decal by
  // the next call.
  m_bDecalCut = FALSE;
  const int nLine = GetLineNumber();
  // Starts at one because the caller has already read the first skipped line.
  int nSkipped = 1;
  CString sLine;
  while (ReadRecordLine(sLine)) {
    if (IsDecalHeader(sLine)) {
      PushBackLine(sLine);
      break;
    }
    ++nSkipped;
  }
  const CString sDecal = m_decals.empty() ? sFirst : m_decals.back().sName;
  CString sText;
  sText.Format(BoardfeedString(IDS_PADS_DECAL_RESYNC), nSkipped);
  ReportWarningAt(sDecal, sText, nLine);
}

// The counts stand in the header in another order than the blocks that follow. In the newer layout
// tokens 4 to 8 count pieces, terminals, pad stacks, texts and labels, while the blocks come as
// pieces, texts, labels, terminals and stacks. The old layout starts its counts at token 7 and has
// no labels. FALSE tells ReadDecal that the decal was cut.
BOOL CPadsReader::ReadDecalParts(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  if (tokens.size() < 4) {
    SyntaxError(sLine);
    return FALSE;
  }
  const auto count = [&tokens](size_t nIndex) { return PadsCount(TokenAt(tokens, nIndex)); };
  int nUnit = tokens[1] == "I" ? 2 : 1;
  // The basic format overrides whatever the unit column says.
  if (m_bBasic) nUnit = -1;
  const size_t nFirst = m_bOldLayout ? 7 : 4;
  // The name is registered before the contents are read, so a decal that is cut short stays
  // findable with the blocks read so far. The index must be taken before the record is added, and
  // a repeated name keeps leading to its first decal.
  m_decalIndex.emplace(tokens[0].str(), static_cast<int>(m_decals.size()));
  m_decals.emplace_back();
  // This reference holds only as long as m_decals does not grow, so the block readers may fill
  // this decal but must not add another.
  PadsDecal& decal = m_decals.back();
  decal.sName = tokens[0];
  if (!ReadDecalPieces(decal, count(nFirst), nUnit)) return FALSE;
  for (int64_t i = 0; i < count(nFirst + 3); ++i) {
    CString sText;
    if (!ReadOwnedLine(sText, decal.sName)) return FALSE;
    // Attributes and body are parsed and then dropped. They must still be read, or the next block
    // would start on a text line.
    TextAttr attr;
    CString sBody;
    if (!ReadTextAttr(sText, nUnit, POINT{0, 0}, attr) || !ReadTextBody(sBody)) {
      SyntaxError(sText);
      return FALSE;
    }
  }
  if (!m_bOldLayout && !ReadDecalLabels(decal, count(nFirst + 4))) return FALSE;
  if (!ReadTerminals(decal, count(nFirst + 1), nUnit)) return FALSE;
  if (!ReadPadStacks(decal, count(nFirst + 2), nUnit)) return FALSE;
  ReadExtraStacks(decal, nUnit);
  return TRUE;
}

// Used to find the next decal when the counts cannot be relied on, so it asks for more than
// ReadDecalParts does: the unit must be "I" or "M", and the first three counts must be whole
// numbers. That takes at least 7 tokens in the newer layout and 10 in the old one.
BOOL CPadsReader::IsDecalHeader(const CString& sLine) const {
  const CPadsTokens tokens = PadsTokens(sLine);
  const size_t nFirst = m_bOldLayout ? 7 : 4;
  if (tokens.size() < nFirst + 3 || (tokens[1] != "I" && tokens[1] != "M")) return FALSE;
  return ICorekit::IsIntText(tokens[nFirst]) && ICorekit::IsIntText(tokens[nFirst + 1]) &&
         ICorekit::IsIntText(tokens[nFirst + 2]);
}

void CPadsReader::ReadExtraStacks(PadsDecal& decal, int nUnit) {
  // Some writers declare fewer pad stacks than they write. Each further well-formed "PAD" block
  // is kept; anything else is passed over up to the next line that can only start a decal, so
  // that one wrong count costs at most this decal, never the next.
  const size_t nDeclared = decal.stacks.size();
  int nLine = -1;
  int nSkipped = 0;
  CString sLine;
  while (ReadRecordLine(sLine)) {
    if (IsDecalHeader(sLine)) {
      PushBackLine(sLine);
      break;
    }
    // Remembers the first line after the declared stacks; both warnings below point there.
    if (nLine == -1) nLine = GetLineNumber();
    // Once a line has been passed over, no further stack is tried, so a "PAD" block after unknown
    // lines is passed over with them.
    if (nSkipped == 0 && ReadExtraStack(sLine, decal, nUnit)) continue;
    ++nSkipped;
  }
  CString sText;
  if (decal.stacks.size() > nDeclared) {
    // Reports the declared and the total number: two declared stacks followed by one more give 2
    // and 3.
    sText.Format(BoardfeedString(IDS_PADS_EXTRA_STACKS), static_cast<int>(nDeclared),
                 static_cast<int>(decal.stacks.size()));
    ReportWarningAt(decal.sName, sText, nLine);
  }
  if (nSkipped > 0) {
    sText.Format(BoardfeedString(IDS_PADS_DECAL_RESYNC), nSkipped);
    ReportWarningAt(decal.sName, sText, nLine);
  }
}

// Fills a local stack and adds it only when all its lines are good, whereas ReadPadStacks keeps
// the entries read before a failure.
BOOL CPadsReader::ReadExtraStack(const CString& sHeader, PadsDecal& decal, int nUnit) {
  const CPadsTokens header = PadsTokens(sHeader);
  if (header.size() < 3 || header[0] != "PAD" || !ICorekit::IsIntText(header[1])) return FALSE;
  PadsStack stack;
  stack.nPin = Int(header[1]);
  const int64_t nLines = PadsCount(header[2]);
  for (int64_t j = 0; j < nLines; ++j) {
    CString sLine;
    if (!ReadRecordLine(sLine)) return FALSE;
    // A block shorter than its count runs into the next decal. Its header is handed back so that
    // the loop in ReadExtraStacks meets it again and stops there.
    if (IsDecalHeader(sLine)) {
      PushBackLine(sLine);
      return FALSE;
    }
    if (!ReadStackLine(sLine, nUnit, stack)) return FALSE;
  }
  decal.stacks.push_back(std::move(stack));
  return TRUE;
}

BOOL CPadsReader::ReadDecalPieces(PadsDecal& decal, int64_t nCount, int nUnit) {
  CString sHeader;
  for (int64_t i = 0; i < nCount; ++i) {
    if (!ReadOwnedLine(sHeader, decal.sName)) return FALSE;
    if (!ReadDecalPiece(sHeader, decal, nUnit)) return FALSE;
  }
  // Pieces beyond the declared count follow as long as their headers look like piece headers.
  while (ReadLine(sHeader, FALSE)) {
    // The line that ends the extra pieces is the first line of the next block, so it has to go
    // back.
    if (!IsExtraPieceHeader(sHeader)) {
      PushBackLine(sHeader);
      return TRUE;
    }
    if (!ReadDecalPiece(sHeader, decal, nUnit)) return FALSE;
  }
  // Running out of lines here does not cut the decal; the extra pieces are optional.
  return TRUE;
}

// The header holds type, point count, width and layer, in that order. The piece is added only
// after all its points are read, so a cut decal never holds a piece with part of its outline.
BOOL CPadsReader::ReadDecalPiece(const CString& sHeader, PadsDecal& decal, int nUnit) {
  const CPadsTokens header = PadsTokens(sHeader);
  PadsPiece piece;
  if (header.size() < 4 || !Coord(header[2], nUnit, piece.nWidth)) {
    SyntaxError(sHeader);
    return FALSE;
  }
  piece.sType = header[0];
  piece.nLayer = Int(header[3]);
  if (!IsLayerNumber(piece.nLayer, 0)) {
    SyntaxError(sHeader);
    return FALSE;
  }
  if (!ReadPoints(PadsCount(header[1]), nUnit, POINT{0, 0}, decal.sName, piece.points)) return FALSE;
  decal.pieces.push_back(std::move(piece));
  return TRUE;
}

// The word alone is not enough: the point count and the layer must be whole numbers too, as in
// "CLOSED 5 10 1". The width is not tested here, so a bad one is reported by ReadDecalPiece and
// cuts the decal.
BOOL CPadsReader::IsExtraPieceHeader(const CString& sLine) const {
  const CPadsTokens header = PadsTokens(sLine);
  if (header.size() < 4 || !ICorekit::IsIntText(header[1]) || !ICorekit::IsIntText(header[3])) return FALSE;
  return std::any_of(std::begin(kPieceTypes), std::end(kPieceTypes),
                     [&header](const char* pszType) { return header[0] == pszType; });
}

// Nothing is stored. Each label takes an attribute line and a text body, which are read only so
// that the terminals after them start at the right line.
BOOL CPadsReader::ReadDecalLabels(const PadsDecal& decal, int64_t nCount) {
  for (int64_t i = 0; i < nCount; ++i) {
    CString sLabel;
    CString sText;
    if (!ReadOwnedLine(sLabel, decal.sName)) return FALSE;
    const bool bLabel = PadsBeginsWith(sLabel, "VALUE") || PadsBeginsWith(sLabel, "NONE") ||
                        PadsBeginsWith(sLabel, "BOTH") || PadsBeginsWith(sLabel, "FULL_BOTH");
    if (!bLabel) {
      SyntaxError(decal.sName + ":" + sLabel);
      return FALSE;
    }
    if (!ReadTextBody(sText)) {
      SyntaxError(decal.sName);
      return FALSE;
    }
  }
  return TRUE;
}

// The order of the terminals matters: PlacementItems looks for the stack of the terminal at index
// t under pin number t + 1.
BOOL CPadsReader::ReadTerminals(PadsDecal& decal, int64_t nCount, int nUnit) {
  for (int64_t i = 0; i < nCount; ++i) {
    CString sLine;
    if (!ReadOwnedLine(sLine, decal.sName)) return FALSE;
    // The first coordinate is joined to the letter. "T-50 0 -50 0 1" gives the values -50, 0, -50,
    // 0 and 1: the first two are the position and the fifth is the pin name.
    const CPadsTokens values = PadsTokens(sLine.Mid(1));
    PadsTerminal terminal;
    if (sLine[0] != 'T' || values.size() < 4 || !Point(values[0], values[1], nUnit, POINT{0, 0}, terminal.pos)) {
      SyntaxError(sLine);
      return FALSE;
    }
    terminal.sPin = TokenAt(values, 4);
    decal.terminals.push_back(terminal);
  }
  return TRUE;
}

BOOL CPadsReader::ReadPadStacks(PadsDecal& decal, int64_t nCount, int nUnit) {
  for (int64_t i = 0; i < nCount; ++i) {
    CString sHeader;
    if (!ReadOwnedLine(sHeader, decal.sName)) return FALSE;
    const CPadsTokens header = PadsTokens(sHeader);
    if (header.size() < 3 || header[0] != "PAD" || Int(header[1]) == kPadsNotInt) {
      SyntaxError(sHeader);
      return FALSE;
    }
    decal.stacks.emplace_back();
    // Pin 0 is the fallback for terminals without a stack of their own. With stacks 0 and 1,
    // terminal 1 takes stack 1 and terminal 2 takes stack 0.
    decal.stacks.back().nPin = Int(header[1]);
    const int64_t nLines = PadsCount(header[2]);
    for (int64_t j = 0; j < nLines; ++j) {
      CString sLine;
      if (!ReadOwnedLine(sLine, decal.sName)) return FALSE;
      if (!ReadStackLine(sLine, nUnit, decal.stacks.back())) return FALSE;
    }
  }
  return TRUE;
}

// The first three columns are level, size and shape, and the shape decides what columns 3 and 4
// mean. Problems are gathered in bGood, so a bad line gives one syntax error and adds no entry.
BOOL CPadsReader::ReadStackLine(const CString& sLine, int nUnit, PadsStack& stack) {
  const CPadsTokens tokens = PadsTokens(sLine);
  if (tokens.size() >= 3 && tokens[2] == "ST") return TRUE;
  PadsStackEntry entry;
  BOOL bGood = tokens.size() >= 3 && (entry.nShape = ShapeOf(tokens[2])) != PADS_SHAPE_UNKNOWN;
  if (bGood) {
    entry.nLevel = Int(tokens[0]);
    bGood = entry.nLevel >= PADS_LEVEL_TOP && entry.nLevel <= kPadsMaxLayer && Coord(tokens[1], nUnit, entry.nSize);
  }
  const auto coord = [&](size_t nIndex, LONG& nValue) {
    // A missing column is no error and leaves the entry's default value in place.
    if (nIndex < tokens.size() && !Coord(tokens[nIndex], nUnit, nValue)) bGood = FALSE;
  };
  const bool bFinger = entry.nShape == PADS_SHAPE_RECT_FINGER || entry.nShape == PADS_SHAPE_OVAL_FINGER;
  if (bGood && bFinger) {
    if (tokens.size() > 3 && !PadsReal(tokens[3], entry.dFinger)) bGood = FALSE;
    coord(4, entry.nLength);
  } else if (bGood && entry.nShape == PADS_SHAPE_ANNULAR) {
    coord(3, entry.nLength);
    coord(4, entry.nDrill);
  } else if (bGood) {
    coord(3, entry.nDrill);
    if (TokenAt(tokens, 4) == "N") entry.bPlated = false;
  }
  if (bGood) {
    // Columns 5 to 7 mean the same for all shapes and are read last, so a drill in column 6
    // replaces one from column 3 or 4: 30 in column 3 and 35 in column 6 leave 35.
    coord(5, entry.nOffset);
    coord(6, entry.nDrill);
    if (TokenAt(tokens, 7) == "N") entry.bPlated = false;
  }
  if (!bGood) {
    SyntaxError(sLine);
    return FALSE;
  }
  stack.entries.push_back(entry);
  return TRUE;
}

void CPadsReader::ReadPartType(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  // Without the part type layout flag there is one more column before the counts, so gates, signal
  // pins and pin names are counted at tokens 4, 5 and 6 instead of 3, 4 and 5.
  const size_t nShift = m_bPartTypeLayout ? 0 : 1;
  if (tokens.size() < 7 + nShift) return SyntaxError(sLine);
  PadsPartType type;
  type.sName = tokens[0];
  // The order is kept because a part picks its alternate decal by its position in this list.
  type.decals = Split(tokens[1], ':');
  const int64_t nGates = PadsCount(tokens[3 + nShift]);
  const int64_t nSigpins = PadsCount(tokens[4 + nShift]);
  const int64_t nPinNames = PadsCount(tokens[5 + nShift]);
  for (int64_t i = 0; i < nGates; ++i) {
    CString sGate;
    if (!ReadOwnedLine(sGate, type.sName)) return;
    const CPadsTokens gate = PadsTokens(sGate);
    if (gate.size() < 3 || (gate[0] != "G" && gate[0] != "S")) return SyntaxError(sGate);
    // The pins of a gate are not kept, but they must be read to reach the next gate.
    if (!ReadTokens(PadsCount(gate[2]), type.sName, nullptr)) return;
  }
  const size_t nSigpinTokens = m_bShortSigpin ? 3 : 4;
  for (int64_t i = 0; i < nSigpins; ++i) {
    CString sSigpin;
    if (!ReadOwnedLine(sSigpin, type.sName)) return;
    const CPadsTokens sigpin = PadsTokens(sSigpin);
    if (sigpin.size() < nSigpinTokens || sigpin[0] != "SIGPIN") return SyntaxError(sSigpin);
    const int nPin = Int(sigpin[1]);
    if (nPin < 0 || nPin > 10000) return SyntaxError(sSigpin);
  }
  m_partTypeIndex.emplace(type.sName.str(), static_cast<int>(m_partTypes.size()));
  m_partTypes.push_back(std::move(type));
  // The type is already stored at this point, so a pin list that breaks off leaves a usable type
  // with the names read so far.
  ReadTokens(nPinNames, m_partTypes.back().sName, &m_partTypes.back().pins);
}

// The tokens may be spread over several lines, and what is left on the last line is dropped. A
// count of 5 over lines of three tokens reads two lines and takes two tokens from the second; a
// count of zero reads no line.
BOOL CPadsReader::ReadTokens(int64_t nCount, const CString& sSubject, std::vector<CString>* pTokens) {
  int64_t nRead = 0;
  while (nRead < nCount) {
    CString sLine;
    if (!ReadOwnedLine(sLine, sSubject)) return FALSE;
    for (const CString& sToken : PadsTokens(sLine)) {
      if (nRead == nCount) break;
      ++nRead;
      if (pTokens != nullptr) pTokens->push_back(sToken);
    }
  }
  return TRUE;
}

void CPadsReader::ReadPart(const CString& sLine) {
  const CPadsTokens tokens = PadsTokens(sLine);
  PadsPart part;
  if (tokens.size() < 8 || !Point(tokens[2], tokens[3], -1, POINT{0, 0}, part.pos) ||
      !PadsReal(tokens[4], part.dRotation))
    return SyntaxError(sLine);
  part.sName = tokens[0];
  part.nLine = GetLineNumber();
  // "TYPE@DECAL" gives two parts, and NoteEarlyPart then takes the last as the decal name; without
  // "@" the part type names the decal.
  part.types = Split(tokens[1], '@');
  part.bMirror = tokens[6] == "M";
  part.nAltDecal = Int(TokenAt(tokens, m_bOldLayout ? 10 : 7));
  // If the decal is not known yet, nothing is charged here, and NoteEarlyPart below files the part
  // under the decal's name.
  ChargePart(part);
  SkipReuseLine();
  if (m_bOldLayout) {
    PadsLabel& label = part.label;
    double dAngle = 0.0;
    if (!Point(tokens[7], tokens.size() > 8 ? tokens[8] : CString("0"), -1, POINT{0, 0}, label.offset) ||
        !PadsReal(TokenAt(tokens, 9), dAngle))
      return SyntaxError(sLine);
    label.bPresent = true;
    label.nAngle = TruncTo<int>(dAngle);
    // The old layout has no text size on the part line, so the reader's common reference height
    // and width are used.
    label.nHeight = m_nRefHeight;
    label.nWidth = m_nRefWidth;
  } else if (!ReadPartLabels(part, PadsCount(TokenAt(tokens, 11)))) {
    return;
  }
  // The reference text drawn with the part.
  if (part.label.bPresent) ChargeCopies(1, 1);
  m_partIndex.emplace(part.sName.str(), static_cast<int>(m_parts.size()));
  m_parts.push_back(std::move(part));
  // Must follow the push, since the part is noted by its index in m_parts. An index also stays
  // right when the vector moves its elements while growing.
  NoteEarlyPart(m_parts.size() - 1);
}

// All labels are read, but only a "Ref.Des." label is kept, and of several the one on the lowest
// layer number. Labels on layers 26 and then 1 leave the second; on equal layers the first stays.
BOOL CPadsReader::ReadPartLabels(PadsPart& part, int64_t nCount) {
  for (int64_t i = 0; i < nCount; ++i) {
    CString sLine;
    if (!ReadOwnedLine(sLine, part.sName)) return FALSE;
    const CPadsTokens tokens = PadsTokens(sLine);
    PadsLabel label;
    double dAngle = 0.0;
    BOOL bGood = tokens.size() >= 10 && Point(tokens[1], tokens[2], -1, POINT{0, 0}, label.offset) &&
                 PadsReal(tokens[3], dAngle) && Coord(tokens[5], -1, label.nHeight) &&
                 Coord(tokens[6], -1, label.nWidth);
    if (bGood) {
      label.nLayer = Int(tokens[4]);
      bGood = IsLayerNumber(label.nLayer, 0);
    }
    CString sText;
    // The text is not read after a bad attribute line, because the test stops at bGood.
    if (!bGood || !ReadTextBody(sText)) {
      SyntaxError(sLine);
      return FALSE;
    }
    label.bPresent = true;
    label.nAngle = TruncTo<int>(dAngle);
    label.nHorz = PadsJustification(tokens[8], "LEFT");
    label.nVert = PadsJustification(tokens[9], "DOWN");
    label.bUpright = TokenAt(tokens, 10) == "ORTHO";
    if (sText == "Ref.Des." && (!part.label.bPresent || label.nLayer < part.label.nLayer)) part.label = label;
  }
  return TRUE;
}

void CPadsReader::ReadMiscLine(const CString& sLine) {
  CString sTrimmed = sLine;
  sTrimmed.TrimRight();
  if (PadsBeginsWith(sLine, "LAYER")) return ReadLayerData();
  if (sTrimmed == "ATTRIBUTE VALUES") return ReadAttributeValues();
  // The whole braced block is consumed, or its inner lines would come back here as lines of the
  // section.
  SkipBlock();
}

// Works by brace depth: "LAYER n" lines stand at depth 1 and their keys at depth 2, while anything
// deeper is ignored. A layer is stored when its brace closes back to depth 1. If the input ends
// early, the layers closed so far are still used.
void CPadsReader::ReadLayerData() {
  std::map<int, PadsLayerDef> layers;
  PadsLayerDef layer;
  bool bOpen = false;
  bool bKeep = false;
  int nDepth = 0;
  int nBrace = 0;
  CString sLine;
  while (ReadBlockLine(sLine, nDepth, nBrace)) {
    if (nBrace < 0 && nDepth == 1 && bOpen) {
      if (bKeep) layers.emplace(layer.nNumber, layer);
      bOpen = false;
    }
    if (nBrace < 0 && nDepth <= 0) break;
    if (nBrace != 0) continue;
    if (nDepth == 1 && PadsBeginsWith(sLine, "LAYER")) {
      const CPadsTokens tokens = PadsTokens(sLine);
      layer = PadsLayerDef();
      layer.nNumber = Int(TokenAt(tokens, 1));
      bOpen = true;
      // A repeated number is not kept, so the first definition stands. Its keys are still read,
      // into a record that is never stored.
      bKeep = tokens.size() >= 2 && ICorekit::IsIntText(tokens[1]) && layers.count(layer.nNumber) == 0;
      if (bKeep && !IsLayerNumber(layer.nNumber, 0)) {
        SyntaxError(sLine);
        bKeep = false;
      }
    } else if (nDepth == 2 && bOpen) {
      ReadLayerKey(layer, sLine);
    }
  }
  FinishLayerData(layers);
}

// A repeated key replaces the earlier value, except NET, which adds one net each time; a net that
// is not found is left out.
void CPadsReader::ReadLayerKey(PadsLayerDef& layer, const CString& sLine) {
  CString sKey;
  CString sValue;
  SplitKey(sLine, sKey, sValue);
  if (sKey == "LAYER_NAME") layer.sName = sValue;
  if (sKey == "LAYER_TYPE") layer.sType = sValue;
  if (sKey == "PLANE") {
    layer.sPlane = sValue;
    // Tells a missing PLANE key from one that says "NONE". FinishLayerData makes a routing layer a
    // signal layer only in the second case.
    layer.bHasPlane = true;
  }
  if (sKey == "ASSOCIATED_PASTE_MASK") layer.sPaste = sValue;
  if (sKey == "ASSOCIATED_SILK_SCREEN") layer.sSilk = sValue;
  if (sKey == "ASSOCIATED_SOLDER_MASK") layer.sMask = sValue;
  if (sKey == "NET") {
    const int nNet = m_nets.FindNet(sValue);
    if (nNet >= 0) layer.nets.push_back(nNet);
  }
}

// Name and type must both match, so a silk screen and a mask of the same name are kept apart. The
// map is ordered, so the lowest matching number is returned.
int CPadsReader::FindLayerByName(const std::map<int, PadsLayerDef>& layers, const CString& sName,
                                 const char* pszType) const {
  if (sName.IsEmpty()) return -1;
  for (const auto& [nNumber, layer] : layers) {
    if (layer.sName == sName && layer.sType == pszType) return nNumber;
  }
  return -1;
}

// Gives each layer its kind in steps that must stay in this order: first by its own type, then top
// and bottom with the mask, paste and silk layers they name, and last everything is sent to the
// sink.
void CPadsReader::FinishLayerData(std::map<int, PadsLayerDef>& layers) {
  int nTop = -1;
  int nBottom = -1;
  for (auto& [nNumber, layer] : layers) {
    layer.nKind = kKindDocument;
    if (layer.sType == "DRILL") layer.nKind = kKindDrill;
    if (layer.sType != "ROUTING") continue;
    layer.nKind = layer.bHasPlane && layer.sPlane == "NONE" ? kKindSignal : kKindPlane;
    // The top is the lowest routing layer. With routing layers 1, 2, 4 and 6 and a layer 5 of
    // another type, the top is 1 and the bottom is 4; layer 6 stays a signal or plane layer.
    if (nTop < 0) nTop = nBottom = nNumber;
  }
  // The bottom layer ends the run of routing layers that starts at the top; numbers that no
  // layer defines do not break it.
  for (auto it = layers.find(nTop); it != layers.end() && it->second.sType == "ROUTING"; ++it) nBottom = it->first;
  const auto associate = [&](int nLayer, int nPaste, int nSilk, int nMask, int& nSilkId, int& nMaskId) {
    const PadsLayerDef& owner = layers[nLayer];
    const int nPasteLayer = FindLayerByName(layers, owner.sPaste, "PASTE_MASK");
    const int nSilkLayer = FindLayerByName(layers, owner.sSilk, "SILK_SCREEN");
    const int nMaskLayer = FindLayerByName(layers, owner.sMask, "SOLDER_MASK");
    if (nPasteLayer >= 0) layers[nPasteLayer].nKind = nPaste;
    if (nSilkLayer >= 0) layers[nSilkLayer].nKind = nSilk;
    if (nMaskLayer >= 0) layers[nMaskLayer].nKind = nMask;
    // Without a matching layer the reader's earlier silk or mask number stays as it was.
    if (nSilkLayer >= 0) nSilkId = nSilkLayer;
    if (nMaskLayer >= 0) nMaskId = nMaskLayer;
  };
  // Without a routing layer m_nTop is left alone; while it is negative, InnerLayerCount works from
  // the highest layer number instead.
  if (nTop >= 0) {
    m_nTop = nTop;
    m_nBottom = nBottom;
    layers[nTop].nKind = kKindTop;
    associate(nTop, kKindPasteTop, kKindSilkTop, kKindMaskTop, m_nSilkTop, m_nMaskTop);
    // A single routing layer stays the top and gets no bottom partners. Top and bottom are then
    // equal, and InnerLayerCount gives 0.
    if (nBottom != nTop) {
      layers[nBottom].nKind = kKindBottom;
      associate(nBottom, kKindPasteBottom, kKindSilkBottom, kKindMaskBottom, m_nSilkBottom, m_nMaskBottom);
    }
  }
  // One slot for each number from 0 up to the highest, gaps included: layers 1, 2 and 26 give 27.
  if (!layers.empty()) m_nLayerSlots = layers.rbegin()->first + 1;
  for (const auto& [nNumber, layer] : layers) {
    m_pSink->SetLayer(nNumber, layer.sName, layer.nKind, FALSE, 0, 0);
    // Top and bottom have lost the plane kind by now, so nets are recorded only for the other
    // plane layers.
    if (layer.nKind == kKindPlane) m_planeNets[nNumber] = layer.nets;
  }
}

// Entries open at depth 1 and their values stand at depth 2. The current entry is held as an index
// because the vector may move while it grows.
void CPadsReader::ReadAttributeValues() {
  int nDepth = 0;
  int nBrace = 0;
  int nEntry = -1;
  CString sLine;
  while (ReadBlockLine(sLine, nDepth, nBrace)) {
    // Closing an entry forgets it, so values in a following block of another kind are not added to
    // it.
    if (nBrace < 0 && nDepth <= 1) nEntry = -1;
    if (nBrace < 0 && nDepth <= 0) return;
    if (nBrace != 0) continue;
    CString sKey;
    CString sValue;
    SplitKey(sLine, sKey, sValue);
    if (nDepth == 1 && (sKey == "PART" || sKey == "PARTTYPE" || sKey == "DECAL")) {
      PadsAttribute attribute;
      attribute.nKind = sKey == "PART" ? PADS_ATTR_PART : sKey == "PARTTYPE" ? PADS_ATTR_PARTTYPE : PADS_ATTR_DECAL;
      attribute.sName = sValue;
      nEntry = static_cast<int>(m_attributes.size());
      m_attributes.push_back(attribute);
    } else if (nDepth == 2 && nEntry >= 0 && sKey == "Device_Value") {
      m_attributes[static_cast<size_t>(nEntry)].sValue = sValue;
    } else if (nDepth == 2 && nEntry >= 0 && sKey == "Device_Tol") {
      m_attributes[static_cast<size_t>(nEntry)].sTolerance = sValue;
    }
  }
}

// The depth already includes the brace just read: the opening brace of a block reports 1 and its
// closing brace 0. Only a brace alone on its line counts.
BOOL CPadsReader::ReadBlockLine(CString& sLine, int& nDepth, int& nBrace) {
  if (!ReadRecordLine(sLine)) return FALSE;
  sLine.TrimRight();
  nBrace = 0;
  if (sLine == "{") nBrace = 1;
  if (sLine == "}") nBrace = -1;
  nDepth += nBrace;
  return TRUE;
}

void CPadsReader::SkipBlock() {
  int nDepth = 0;
  int nBrace = 0;
  // The depth is 0 before the first brace too, so without this flag the skip would end on any line
  // ahead of the block.
  bool bOpened = false;
  CString sLine;
  while (ReadBlockLine(sLine, nDepth, nBrace)) {
    if (nBrace > 0) bOpened = true;
    if (bOpened && nDepth <= 0) return;
  }
}
