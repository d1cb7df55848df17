// The readers of the nails, parts and pins lists.
#include "testimport/TestListReader.h"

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

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "res/FixturedeskResource.h"

namespace {

constexpr LONG kNailDiameter = 2000;
constexpr LONG kFootSize = 1000;

/// Whether the line, after leading blanks and tabs, begins with the word.
bool StartsWith(const CString& sLine, const char* pszWord) {
  CString sTrimmed = sLine;
  sTrimmed.TrimLeft(" \t");
  return sTrimmed.Left(static_cast<int>(std::strlen(pszWord))) == pszWord;
}

void Split(const CString& sLine, CStringArray& fields) {
  fields.RemoveAll();
  CStrakelDlgs::GetFieldFromText(sLine, fields);
}

}  // namespace

CTestListReader::CTestListReader(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets, double dScale,
                                 IOutputWnd* pOutput)
    : m_pTop(pTop), m_pBottom(pBottom), m_pNets(pNets), m_dScale(dScale), m_pOutput(pOutput) {}

int CTestListReader::ReadInt(const char* psz) {
  while (*psz == ' ' || *psz == '\t') ++psz;
  bool bNegative = false;
  if (*psz == '+' || *psz == '-') bNegative = *psz++ == '-';
  int64_t n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*psz)); ++psz) {
    n = n * 10 + (*psz - '0');
    if (n > std::numeric_limits<int>::max()) break;
  }
  return static_cast<int>(SatLong(bNegative ? -n : n));
}

void CTestListReader::Output(const CString& sText, ITestLayer* pLayer, ITestPart* pPart) {
  if (m_pOutput != nullptr) m_pOutput->OutputText(sText, pLayer, pPart);
}

BOOL CTestListReader::Coordinate(const CString& sValue, LONG& nUnits, const CString& sFile, int nLine) {
  const double dUnits = std::strtod(sValue, nullptr) * m_dScale;
  if (FitsLong(dUnits)) {
    nUnits = TruncTo<LONG>(dUnits);
    return TRUE;
  }
  CString sText;
  sText.Format(FixturedeskString(IDS_COORDINATE_OUT_OF_RANGE), sValue.GetString());
  Output(CLoadError::AtLine(sFile, nLine, sText));
  ++m_nRangeSkips;
  return FALSE;
}

BOOL CTestListReader::SkipToHeader(CTextLineFile& lines, const char* pszWord) {
  CString sLine;
  while (lines.ReadLine(sLine))
    if (StartsWith(sLine, pszWord)) return TRUE;
  return FALSE;
}

BOOL CTestListReader::IsBlank(const CString& sLine) {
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
  m_nShortRows = 0;
}

BOOL CTestListReader::ParseNailRow(const CString& sLine, NAIL_ROW& row, const CString& sFile, int nLine) {
  CStringArray fields;
  Split(sLine, fields);
  if (fields.GetSize() < 8) {
    ++m_nShortRows;
    return FALSE;
  }
  if (!Coordinate(fields[1], row.at.x, sFile, nLine) || !Coordinate(fields[2], row.at.y, sFile, nLine)) return FALSE;
  row.sLabel = fields[0];
  row.nNumber = ReadInt(row.sLabel.GetString() + (row.sLabel.Left(1) == "$" ? 1 : 0));
  row.nType = ReadInt(fields[3]);
  row.bTop = fields[5] == "(T)" || fields[5] == "T";
  row.sNet = fields[7];
  row.bVirtual = fields.GetSize() > 8 && fields[8] == "T";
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
  if (fields.GetSize() < 6) {
    ++m_nShortRows;
    return FALSE;
  }
  if (!Coordinate(fields[2], row.at.x, sFile, nLine) || !Coordinate(fields[3], row.at.y, sFile, nLine)) return FALSE;
  row.sName = fields[1];
  row.nLayer = ReadInt(fields[4]);
  row.sNet = fields[5];
  return TRUE;
}

BOOL CTestListReader::FindPartAngle(const CString& sName, int& nAngle) const {
  const auto found = m_angles.find(std::string(sName.GetString()));
  if (found == m_angles.end()) return FALSE;
  nAngle = found->second;
  return TRUE;
}

void CTestListReader::ReadNails(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  if (!SkipToHeader(lines, "Nail")) return EndFile(lines);
  CString sLine;
  NAIL_ROW row;
  while (lines.ReadLine(sLine)) {
    if (IsBlank(sLine) || !ParseNailRow(sLine, row, sFile, lines.GetLine())) continue;
    ITestLayer* pLayer = row.bTop ? m_pTop : m_pBottom;
    ITestPad* pPad = pLayer->CreateTestPad();
    pPad->SetCenter(row.at);
    pPad->SetNet(m_pNets->Add(row.sNet));
    pPad->SetNo(row.nNumber);
    pPad->SetPadType(row.nType);
    pPad->SetTP(row.bVirtual ? 1 : 0);
    pPad->SetName(row.sPinRef);
    pPad->SetDCode(pLayer->GetDCodeManager()->AddCircle(kNailDiameter, -1, 0));
  }
  EndFile(lines);
}

void CTestListReader::ReadPartAngles(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  if (!SkipToHeader(lines, "Part")) return EndFile(lines);
  CString sLine;
  CStringArray fields;
  while (lines.ReadLine(sLine)) {
    if (IsBlank(sLine)) continue;
    Split(sLine, fields);
    if (fields.GetSize() < 4) {
      ++m_nShortRows;
      continue;
    }
    m_angles[std::string(fields[0].GetString())] = ReadInt(fields[3]);
  }
  EndFile(lines);
}

void CTestListReader::ClosePart(ITestPart* pPart, ITestLayer* pLayer) {
  if (pPart != nullptr) pPart->CalcRect(pLayer->GetDCodeManager());
}

BOOL CTestListReader::ReadPins(std::istream& in, const CString& sFile) {
  CTextLineFile lines;
  lines.Attach(in, sFile);
  if (!SkipToHeader(lines, "Pin")) {
    EndFile(lines);
    return FALSE;
  }
  CString sLine;
  CString sName;
  PIN_ROW row;
  ITestPart* pPart = nullptr;
  ITestLayer* pPartLayer = nullptr;
  BOOL bPartTop = TRUE;
  bool bAnyPart = false;
  while (lines.ReadLine(sLine)) {
    if (IsBlank(sLine)) continue;
    if (ParsePartLine(sLine, sName, bPartTop)) {
      ClosePart(pPart, pPartLayer);
      pPartLayer = bPartTop ? m_pTop : m_pBottom;
      pPart = pPartLayer->CreateTestPart();
      bAnyPart = true;
      int nAngle = 0;
      if (!FindPartAngle(sName, nAngle)) {
        CString sText;
        sText.Format(FixturedeskString(IDS_COMPONENT_NO_ANGLE), sName.GetString());
        Output(sText);
      }
      pPart->SetNameAndAngle(sName, nAngle);
      continue;
    }
    if (pPart == nullptr || !ParsePinRow(sLine, row, sFile, lines.GetLine())) continue;
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetCenter(row.at);
    pFoot->SetName(row.sName);
    pFoot->SetNet(m_pNets->Add(row.sNet));
    pFoot->SetOtherSide(row.nLayer != 0 && (row.nLayer == 1) != (bPartTop != FALSE));
    pFoot->SetDCode(pPartLayer->GetDCodeManager()->AddRect(kFootSize, kFootSize, 0.0f, -1, 0));
  }
  ClosePart(pPart, pPartLayer);
  EndFile(lines);
  return bAnyPart ? TRUE : FALSE;
}
