// Reading nail correspondence files: the nail-map lines, the wire-analysis report with its
// group headers and pairs, and the bounded line reading both share.
#include <corekit/NumberScan.h>
#include <base/LoadError.h>
#include <corekit/ICorekit.h>
#include <corekit/TextLineFile.h>
#include <wireweave/MapNoMap.h>

#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"

namespace {

// Turns the lines of a nail file into two parallel lists of old and new numbers, plus the first
// and last numbers of each group. ReadText lets the first non-blank line choose the format: the
// report tag hands the rest of the stream to ReadWireAnalysis, otherwise each line is parsed as a
// pair on its own. A line that cannot be used becomes a message and reading goes on, while an
// overlong line stops it and marks the result incomplete. Both loops read through ReadLine, which
// keeps the line count the messages rely on.
const char kWireAnalysisTag[] = "TR-8001 wire analysis";
const char kPairHeading[] = "OldNail -> NewNail";
const char kGroupStart[] = "This Group is [";
constexpr int kGroupHeaderLength = 94;
constexpr int kGroupNameAt = 21;
constexpr int kGroupNameLength = 6;
constexpr int kPinTextFrom = 65;

enum LINE_READ { LINE_END, LINE_OK, LINE_TOO_LONG };

// The next line without its end, counted; a line past the line source's bound ends the reading.
LINE_READ ReadLine(CTextLineFile& lines, NAIL_MAP_READ& read, CString& sLine) {
  if (lines.ReadLine(sLine)) {
    // Blank lines count too, so the reported numbers match the file.
    ++read.nLines;
    return LINE_OK;
  }
  return lines.IsLineTooLong() ? LINE_TOO_LONG : LINE_END;
}

// Reports a line that ends the reading, which is then incomplete.
void StopTooLong(const CString& sFile, NAIL_MAP_READ& read) {
  // The overlong line was not counted by ReadLine, hence the + 1.
  read.messages.Add(CLoadError::AtLine(sFile, read.nLines + 1, MapNumberString(IDS_MAPNO_LINE_TOO_LONG)));
  read.bComplete = FALSE;
}

void AddError(const CString& sFile, NAIL_MAP_READ& read, const CString& sLine) {
  read.messages.Add(MapNumberString(IDS_MAPNO_ERROR) + CLoadError::AtLine(sFile, read.nLines, sLine));
}

// A whole text of digits, blanks around it allowed, within 0 .. nMax; no overflow on long texts.
bool ParseBoundedNumber(CString sText, int nMax, int& nValue) {
  sText.Trim();
  if (!ICorekit::IsIntText(sText)) return false;
  return CNumberScan::Int(sText.GetString(), nValue, 0, nMax) == NUMBER_OK;
}

// "F" and a nail number; blanks before the "F" are the caller's.
bool ParseFNumber(const CString& sField, int& nValue) {
  if (sField.IsEmpty() || sField[0] != 'F') return false;
  return ParseBoundedNumber(sField.Mid(1), kMaxMapNailNumber, nValue);
}

void AddPair(NAIL_MAP_READ& read, int nOld, int nNew) {
  read.oldNumbers.push_back(nOld);
  read.newNumbers.push_back(nNew);
}

}  // namespace

// Accepts lines such as "F12->F34;", where the arrow is at 3 and the length is 9, so the right
// part is the three characters from index 5. The semicolon must be the very last character, which
// is why ReadText trims first. The outputs are written only when both numbers parse.
BOOL CFunction_MapNoMap::ParseNailMapLine(const CString& sLine, int& nOld, int& nNew) {
  const int nArrow = sLine.Find("->");
  const int nLength = sLine.GetLength();
  if (nArrow < 0 || nLength == 0 || sLine[nLength - 1] != ';') return FALSE;
  if (nArrow + 2 > nLength - 1) return FALSE;
  CString sOld = sLine.Left(nArrow);
  CString sNew = sLine.Mid(nArrow + 2, nLength - 1 - (nArrow + 2));
  sOld.TrimLeft();
  sNew.TrimLeft();
  int nFrom = 0;
  int nTo = 0;
  if (!ParseFNumber(sOld, nFrom) || !ParseFNumber(sNew, nTo)) return FALSE;
  nOld = nFrom;
  nNew = nTo;
  return TRUE;
}

BOOL CFunction_MapNoMap::ParseGroupHeader(const CString& sLine, CString& sName, int& nFirst, int& nLast) {
  // The length test comes first because the name and the search for "Pin " use fixed columns. The
  // start text must be at column 0, so the line has to arrive untrimmed.
  if (sLine.GetLength() < kGroupHeaderLength || sLine.Find(kGroupStart) != 0) return FALSE;
  const int nPin = sLine.Find("Pin ", kPinTextFrom);
  if (nPin < 0) return FALSE;
  const int nDash = sLine.Find('-', nPin + 4);
  if (nDash < 0) return FALSE;
  const int nParen = sLine.Find('(', nDash + 1);
  if (nParen < 0) return FALSE;
  int nFrom = 0;
  int nTo = 0;
  // In "Pin 5-12(" the dash is 5 and the parenthesis 8 characters after the "P", which cuts out
  // "5" and "12". Blanks around either number are trimmed while parsing.
  if (!ParseBoundedNumber(sLine.Mid(nPin + 4, nDash - nPin - 4), kMaxMapNailNumber, nFrom) ||
      !ParseBoundedNumber(sLine.Mid(nDash + 1, nParen - nDash - 1), kMaxMapNailNumber, nTo))
    return FALSE;
  sName = sLine.Mid(kGroupNameAt, kGroupNameLength);
  sName.TrimLeft();
  nFirst = nFrom;
  nLast = nTo;
  return TRUE;
}

// FALSE means the line is no pair at all and ends the group. A line of two whole numbers returns
// TRUE even when one lies beyond kMaxMapNailNumber; that one is set to -1, so the caller can
// report the line and stay in the group.
BOOL CFunction_MapNoMap::ParseWirePair(const CString& sLine, int& nOld, int& nNew) {
  const int nArrow = sLine.Find("->");
  if (nArrow < 0) return FALSE;
  CString sOld = sLine.Left(nArrow);
  CString sNew = sLine.Mid(nArrow + 2);
  sOld.Trim();
  sNew.Trim();
  if (!ICorekit::IsIntText(sOld) || !ICorekit::IsIntText(sNew)) return FALSE;
  if (!ParseBoundedNumber(sOld, kMaxMapNailNumber, nOld)) nOld = -1;
  if (!ParseBoundedNumber(sNew, kMaxMapNailNumber, nNew)) nNew = -1;
  return TRUE;
}

// Seeking a group, then reading its pairs, until the file ends. The line that ends a group's
// pairs may be the next group's header, so it stays the line before.
void CFunction_MapNoMap::ReadWireAnalysis(CTextLineFile& in, const CString& sFile, NAIL_MAP_READ& read) {
  CString sBefore;
  CString sLine;
  for (;;) {
    LINE_READ result = ReadLine(in, read, sLine);
    for (; result == LINE_OK; result = ReadLine(in, read, sLine)) {
      // The heading counts only directly after a line that begins a group; anywhere else it is
      // skipped like other text.
      if (sLine == kPairHeading && sBefore.Find(kGroupStart) == 0) break;
      sBefore = sLine;
    }
    if (result == LINE_TOO_LONG) return StopTooLong(sFile, read);
    if (result == LINE_END) return;
    CString sName;
    int nFirst = 0;
    int nLast = 0;
    CString sMessage;
    // A header that cannot be parsed adds no group, but the pairs below it are still read. First
    // and last are pushed together, so the two group lists keep equal length.
    if (ParseGroupHeader(sBefore, sName, nFirst, nLast)) {
      sMessage.Format(MapNumberString(IDS_MAPNO_READING_GROUP), sName.GetString(), nFirst, nLast);
      read.groupFirst.push_back(nFirst);
      read.groupLast.push_back(nLast);
    } else {
      sMessage.Format(MapNumberString(IDS_MAPNO_GROUP_ERROR), read.nLines);
    }
    read.messages.Add(sMessage);
    sBefore.Empty();
    for (result = ReadLine(in, read, sLine); result == LINE_OK; result = ReadLine(in, read, sLine)) {
      CString sTrimmed = sLine;
      sTrimmed.TrimLeft();
      // Blank lines between pairs do not end the group.
      if (sTrimmed.IsEmpty()) continue;
      int nOld = 0;
      int nNew = 0;
      if (!ParseWirePair(sTrimmed, nOld, nNew)) {
        // Kept with its leading blanks, since the header test looks for the group text at column
        // 0. The outer loop continues with the line after it, where the pair heading of the next
        // group is expected.
        sBefore = sLine;
        break;
      }
      if (nOld < 0 || nNew < 0)
        AddError(sFile, read, sLine);
      else
        AddPair(read, nOld, nNew);
    }
    if (result == LINE_TOO_LONG) return StopTooLong(sFile, read);
    if (result == LINE_END) return;
  }
}

void CFunction_MapNoMap::ReadText(std::istream& stream, const CString& sFile, NAIL_MAP_READ& read) {
  CTextLineFile in;
  in.Attach(stream, sFile);
  bool bFirst = true;
  CString sLine;
  for (;;) {
    const LINE_READ result = ReadLine(in, read, sLine);
    if (result == LINE_END) return;
    if (result == LINE_TOO_LONG) return StopTooLong(sFile, read);
    sLine.Trim();
    if (sLine.IsEmpty()) continue;
    // Only the first non-blank line can choose the format. Text after "%NAILMAP" is ignored, and
    // the mark is optional: without it, this line goes on to be parsed as a pair.
    if (bFirst) {
      bFirst = false;
      if (sLine.Left(8) == "%NAILMAP") continue;
      if (sLine == kWireAnalysisTag) {
        // This kind is what makes ReadFile offer to set the map-text sections from the groups.
        read.nKind = NAIL_MAP_READ::KIND_WIRE_ANALYSIS;
        return ReadWireAnalysis(in, sFile, read);
      }
    }
    int nOld = 0;
    int nNew = 0;
    if (ParseNailMapLine(sLine, nOld, nNew))
      AddPair(read, nOld, nNew);
    else
      AddError(sFile, read, sLine);
  }
}
