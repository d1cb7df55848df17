// The readers of the nails, parts and pins lists.
#include "testimport/TestListReader.h"

#include <corekit/LenientNumber.h>
#include <IOutputWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/LoadError.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/Saturate.h>
#include <corekit/TextLineFile.h>
#include <strakel/StrakelDlgs.h>

#include <cstring>

#include "res/FixturedeskResource.h"

namespace {

// Turns three text lists into test pads, test parts and feet. Each read finds the header line,
// parses the rows below it into local storage and touches the layers or the angle map only once
// the list has read to its end. ReadPartAngles must run before ReadPins, since AddPart looks up
// rotations in m_angles. Bad rows are skipped while reading, and EndFile reports the short ones
// and resets their count for the next list.
constexpr LONG kNailDiameter = 2000;
// Sizes are in board units: at 100000 per inch, 1000 is 0.01 inch and the 2000 above is 0.02 inch.
constexpr LONG kFootSize = 1000;

/// Whether the line, after leading blanks and tabs, begins with the word.
bool StartsWith(const CString& sLine, const char* pszWord) {
  CString sTrimmed = sLine;
  sTrimmed.TrimLeft(" \t");
  return sTrimmed.Left(static_cast<int>(std::strlen(pszWord))) == pszWord;
}

/// Whether the list read to its end: a line past the line bound refuses it (told by EndFile).
bool ReadToEnd(const CTextLineFile& lines) {
  return !lines.IsLineTooLong();
}

void Split(const CString& sLine, CStringArray& fields) {
  // Emptied first because ReadPartAngles reuses one array for its rows, and no field of an earlier
  // row may remain.
  fields.RemoveAll();
  CStrakelDlgs::GetFieldFromText(sLine, fields);
}
}  // namespace

CTestListReader::CTestListReader(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets, double dScale,
                                 IOutputWnd* pOutput)
    : m_pTop(pTop), m_pBottom(pBottom), m_pNets(pNets), m_dScale(dScale), m_pOutput(pOutput) {}

void CTestListReader::Output(const CString& sText, ITestLayer* pLayer, ITestPart* pPart) {
  // Without an output pane the message is dropped, but the row counters still advance.
  if (m_pOutput != nullptr) m_pOutput->OutputText(sText, pLayer, pPart);
}

void CTestListReader::NotNumber(NUMBER_SCAN eResult, const CString& sValue, const char* pszColumn, const CString& sFile,
                                int nLine) {
  CString sText;
  sText.Format(FixturedeskString(IDS_FIELD_NOT_NUMBER), pszColumn,
               CNumberScan::Reason(eResult, sValue.GetString()).GetString());
  Output(CLoadError::AtLine(sFile, nLine, sText));
}

BOOL CTestListReader::Coordinate(const CString& sValue, const char* pszColumn, LONG& nUnits, const CString& sFile,
                                 int nLine) {
  double dValue = 0;
  const NUMBER_SCAN eResult = CNumberScan::Double(sValue.GetString(), dValue);
  if (eResult != NUMBER_OK) {
    NotNumber(eResult, sValue, pszColumn, sFile, nLine);
    return FALSE;
  }
  const double dUnits = dValue * m_dScale;
  // The range is tested before the conversion, as converting a double that does not fit is
  // undefined. At the inch scale "1.5" gives 150000, "0.123456" is cut to 12345, and "300000"
  // would need 30000000000 and is refused.
  if (FitsLong(dUnits)) {
    nUnits = TruncTo<LONG>(dUnits);
    return TRUE;
  }
  CString sText;
  sText.Format(FixturedeskString(IDS_COORDINATE_OUT_OF_RANGE), sValue.GetString());
  Output(CLoadError::AtLine(sFile, nLine, sText));
  // Counts only values that scanned well but do not fit after scaling; a failed scan returned
  // earlier.
  ++m_nRangeSkips;
  return FALSE;
}

BOOL CTestListReader::Integer(const CString& sValue, const char* pszColumn, int& nValue, const CString& sFile,
                              int nLine) {
  const NUMBER_SCAN eResult = CNumberScan::Int(sValue.GetString(), nValue);
  if (eResult == NUMBER_OK) return TRUE;
  NotNumber(eResult, sValue, pszColumn, sFile, nLine);
  return FALSE;
}

BOOL CTestListReader::Rotation(const CString& sValue, int& nValue, const CString& sFile, int nLine) {
  double dValue = 0;
  NUMBER_SCAN eResult = CNumberScan::Double(sValue.GetString(), dValue);
  // A number too large for the result is reported like a failed scan, and m_nRangeSkips stays
  // unchanged. "270.5" passes and becomes 270.
  if (eResult == NUMBER_OK && !FitsLong(dValue)) eResult = NUMBER_OUT_OF_RANGE;
  if (eResult == NUMBER_OK) {
    nValue = TruncTo<int>(dValue);
    return TRUE;
  }
  NotNumber(eResult, sValue, "Rot", sFile, nLine);
  return FALSE;
}

BOOL CTestListReader::SkipToHeader(CTextLineFile& lines, const char* pszWord) {
  CString sLine;
  while (lines.ReadLine(sLine))
    if (StartsWith(sLine, pszWord)) return TRUE;
  return FALSE;
}

BOOL CTestListReader::FindHeader(CTextLineFile& lines, const char* pszWord) {
  // An overlong line also gives TRUE, so that no missing header is reported for it; the caller's
  // ReadToEnd check then refuses the list and EndFile tells the real cause.
  if (SkipToHeader(lines, pszWord) || lines.IsLineTooLong()) return TRUE;
  CString sText;
  sText.Format(FixturedeskString(IDS_LIST_NO_HEADER), pszWord);
  Output(CLoadError::AtLine(lines.GetName(), 0, sText));
  return FALSE;
}

BOOL CTestListReader::IsBlank(const CString& sLine) {
  // An empty line never enters the loop and so counts as blank.
  for (int i = 0; i < sLine.GetLength(); ++i)
    if (sLine[i] != ' ' && sLine[i] != '\t') return FALSE;
  return TRUE;
}

void CTestListReader::EndFile(const CTextLineFile& lines) {
  if (lines.IsLineTooLong()) Output(lines.TooLongMessage());
  EndFile(lines.GetName());
}

void CTestListReader::EndFile(const CString& sFile) {
  if (m_nShortRows != 0) {
    CString sText;
    sText.Format(FixturedeskString(IDS_SHORT_ROWS_SKIPPED), sFile.GetString(), m_nShortRows);
    Output(sText);
  }
  // Cleared so that the next list counts from 0; m_nRangeSkips is kept across lists.
  m_nShortRows = 0;
}

BOOL CTestListReader::ParseNailRow(const CString& sLine, NAIL_ROW& row, const CString& sFile, int nLine) {
  CStringArray fields;
  Split(sLine, fields);
  // Eight fields are needed because fields[7], the net, is read below; the ninth and tenth are
  // optional.
  if (fields.GetSize() < 8) {
    ++m_nShortRows;
    return FALSE;
  }
  // The checks stop at the first bad field, so a row gives at most one message. The row may then
  // be half filled, and the caller must not use it.
  if (!Coordinate(fields[1], "X", row.at.x, sFile, nLine) || !Coordinate(fields[2], "Y", row.at.y, sFile, nLine) ||
      !Integer(fields[3], "Type", row.nType, sFile, nLine))
    return FALSE;
  // A leading "$" is dropped before the number is read: "$12" and "12" both give 12, "GND" gives
  // 0.
  row.sLabel = fields[0];
  // A label may spell a nail's number; any other label numbers none (0).
  row.nNumber =
      CLenientNumber::IntOr(row.sLabel.Mid(row.sLabel.Left(1) == "$" ? 1 : 0).GetString(), 0);  // lenient: a name
  // Any other spelling, lower case included, puts the nail on the bottom.
  row.bTop = fields[5] == "(T)" || fields[5] == "T";
  row.sNet = fields[7];
  row.bVirtual = fields.GetSize() > 8 && fields[8] == "T";
  // The ninth field holds either "T" or "PIN", so a virtual nail has no pin reference. Assigning
  // an empty one matters, as ReadNails reuses the same row object.
  const bool bPin = fields.GetSize() > 9 && fields[8] == "PIN";
  row.sPinRef = bPin ? fields[9] : CString();
  return TRUE;
}

BOOL CTestListReader::ParsePartLine(const CString& sLine, CString& sName, BOOL& bTop) {
  if (!StartsWith(sLine, "Part")) return FALSE;
  CString sTrimmed = sLine;
  sTrimmed.Trim(" \t");
  sName.Empty();
  bTop = TRUE;
  // Eight characters are the 4 of "Part", at least one more and a 3-character side mark. "Part R12
  // (T)" has 12, so Mid(4, 5) gives " R12 ", trimmed to "R12", on top. A shorter line still opens
  // a part, with an empty name on the top side.
  if (sTrimmed.GetLength() >= 8) {
    sName = sTrimmed.Mid(4, sTrimmed.GetLength() - 7);
    sName.Trim(" \t");
    bTop = sTrimmed.Right(3) == "(T)";
  }
  return TRUE;
}

BOOL CTestListReader::ParsePinRow(const CString& sLine, PIN_ROW& row, const CString& sFile, int nLine) {
  CStringArray fields;
  Split(sLine, fields);
  // fields[5] is the highest one read; the first field is not used.
  if (fields.GetSize() < 6) {
    ++m_nShortRows;
    return FALSE;
  }
  if (!Coordinate(fields[2], "X", row.at.x, sFile, nLine) || !Coordinate(fields[3], "Y", row.at.y, sFile, nLine) ||
      !Integer(fields[4], "Layer", row.nLayer, sFile, nLine))
    return FALSE;
  row.sName = fields[1];
  row.sNet = fields[5];
  return TRUE;
}

BOOL CTestListReader::FindPartAngle(const CString& sName, int& nAngle) const {
  const auto found = m_angles.find(std::string(sName.GetString()));
  // nAngle is left alone when the name is unknown; AddPart relies on this for its default of 0.
  if (found == m_angles.end()) return FALSE;
  nAngle = found->second;
  return TRUE;
}

void CTestListReader::AddNail(const NAIL_ROW& row) {
  ITestLayer* pLayer = row.bTop ? m_pTop : m_pBottom;
  ITestPad* pPad = pLayer->CreateTestPad();
  pPad->SetCenter(row.at);
  pPad->SetNet(m_pNets->Add(row.sNet));
  pPad->SetNo(row.nNumber);
  pPad->SetPadType(row.nType);
  pPad->SetTP(row.bVirtual ? 1 : 0);
  // The name is empty unless the row was a "PIN" row. MergeNailsIntoFeet later splits it at its
  // last dot and passes over pads without one.
  pPad->SetName(row.sPinRef);
  pPad->SetDCode(pLayer->GetDCodeManager()->AddCircle(kNailDiameter, -1, 0));
}

BOOL CTestListReader::ReadNails(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  std::vector<NAIL_ROW> rows;
  BOOL bRead = FindHeader(lines, "Nail");
  CString sLine;
  NAIL_ROW row;
  while (bRead && lines.ReadLine(sLine))
    if (!IsBlank(sLine) && ParseNailRow(sLine, row, sFile, lines.GetLine())) rows.push_back(row);
  if (!bRead || !ReadToEnd(lines)) {
    EndFile(lines);
    return FALSE;
  }
  // Pads are created only here, after the whole list was accepted, so a refused list leaves the
  // layers unchanged.
  for (const NAIL_ROW& nail : rows) AddNail(nail);
  EndFile(lines);
  return TRUE;
}

BOOL CTestListReader::ReadPartAngles(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  std::unordered_map<std::string, int> angles;
  BOOL bRead = FindHeader(lines, "Part");
  CString sLine;
  CStringArray fields;
  while (bRead && lines.ReadLine(sLine)) {
    if (IsBlank(sLine)) continue;
    Split(sLine, fields);
    int nAngle = 0;
    // The name is the first field and the rotation the fourth, so shorter rows are only counted.
    if (fields.GetSize() < 4)
      ++m_nShortRows;
    else if (Rotation(fields[3], nAngle, sFile, lines.GetLine()))
      angles[std::string(fields[0].GetString())] = nAngle;
  }
  if (!bRead || !ReadToEnd(lines)) {
    EndFile(lines);
    return FALSE;
  }
  // Merges into the map: names from an earlier list stay unless this one gives them a new
  // rotation.
  for (const auto& [sName, nAngle] : angles) m_angles[sName] = nAngle;
  EndFile(lines);
  return TRUE;
}

void CTestListReader::AddPart(const PART_ROWS& part) {
  ITestLayer* pLayer = part.bTop ? m_pTop : m_pBottom;
  ITestPart* pPart = pLayer->CreateTestPart();
  int nAngle = 0;
  // A missing rotation is only reported; the part is still built, at angle 0.
  if (!FindPartAngle(part.sName, nAngle)) {
    CString sText;
    sText.Format(FixturedeskString(IDS_COMPONENT_NO_ANGLE), part.sName.GetString());
    Output(sText);
  }
  pPart->SetNameAndAngle(part.sName, nAngle);
  for (const PIN_ROW& row : part.pins) {
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetCenter(row.at);
    pFoot->SetName(row.sName);
    pFoot->SetNet(m_pNets->Add(row.sNet));
    // Layer 0 never marks the other side. For a top part layer 1 is its own side and 2 the other;
    // for a bottom part 1 is the other side and 2 its own.
    pFoot->SetOtherSide(row.nLayer != 0 && (row.nLayer == 1) != (part.bTop != FALSE));
    pFoot->SetDCode(pLayer->GetDCodeManager()->AddRect(kFootSize, kFootSize, 0.0f, -1, 0));
  }
  // Comes after the loop, when the feet have their positions and apertures.
  pPart->CalcRect(pLayer->GetDCodeManager());
}

BOOL CTestListReader::ReadPins(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  std::vector<PART_ROWS> parts;
  BOOL bRead = FindHeader(lines, "Pin");
  CString sLine;
  PART_ROWS part;
  PIN_ROW row;
  while (bRead && lines.ReadLine(sLine)) {
    if (IsBlank(sLine)) continue;
    // Part lines are tested first, or ParsePinRow would treat them as pin rows.
    if (ParsePartLine(sLine, part.sName, part.bTop)) {
      parts.push_back({part.sName, part.bTop, {}});
      continue;
    }
    // Rows ahead of the first part line have no owner and are passed over without being parsed or
    // counted.
    if (!parts.empty() && ParsePinRow(sLine, row, sFile, lines.GetLine())) parts.back().pins.push_back(row);
  }
  if (!bRead || !ReadToEnd(lines)) {
    EndFile(lines);
    return FALSE;
  }
  // A part line without pin rows still yields a part; RemoveFootlessTestParts can take such parts
  // out afterwards.
  for (const PART_ROWS& staged : parts) AddPart(staged);
  EndFile(lines);
  return TRUE;
}
