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

bool IsBlank(const CString& sLine) {
  for (int i = 0; i < sLine.GetLength(); ++i)
    if (sLine[i] != ' ' && sLine[i] != '\t') return false;
  return true;
}

/// Passes the lines up to and including the first one that begins with the word; the number of
/// lines read, 0 when the word was never met.
int SkipToHeader(std::istream& in, const char* pszWord) {
  CString sLine;
  int nLine = 0;
  while (ReadListLine(in, sLine)) {
    ++nLine;
    if (StartsWith(sLine, pszWord)) return nLine;
  }
  return 0;
}

void Split(const CString& sLine, CStringArray& fields) {
  fields.RemoveAll();
  CStrakelDlgs::GetFieldFromText(sLine, fields);
}

}  // namespace

BOOL ReadListLine(std::istream& in, CString& sLine) {
  std::string s;
  if (!std::getline(in, s)) return FALSE;
  if (!s.empty() && s.back() == '\r') s.pop_back();
  sLine = CString(s.c_str());
  return TRUE;
}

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

void CTestListReader::ReportShortRows(const CString& sFile, int nSkipped) {
  if (nSkipped == 0) return;
  CString sText;
  sText.Format(FixturedeskString(IDS_SHORT_ROWS_SKIPPED), sFile.GetString(), nSkipped);
  Output(sText);
}

void CTestListReader::ReadNails(std::istream& in, const CString& sFile) {
  int nLine = SkipToHeader(in, "Nail");
  if (nLine == 0) return;
  CString sLine;
  CStringArray fields;
  int nShort = 0;
  while (ReadListLine(in, sLine)) {
    ++nLine;
    if (IsBlank(sLine)) continue;
    Split(sLine, fields);
    if (fields.GetSize() < 8) {
      ++nShort;
      continue;
    }
    POINT at{};
    if (!Coordinate(fields[1], at.x, sFile, nLine) || !Coordinate(fields[2], at.y, sFile, nLine)) continue;
    const bool bTop = fields[5] == "(T)" || fields[5] == "T";
    ITestPad* pPad = (bTop ? m_pTop : m_pBottom)->CreateTestPad();
    pPad->SetCenter(at);
    pPad->SetNet(m_pNets->Add(fields[7]));
    const CString& sNail = fields[0];
    pPad->SetNo(ReadInt(sNail.GetString() + (sNail.Left(1) == "$" ? 1 : 0)));
    pPad->SetPadType(ReadInt(fields[3]));
    const bool bVirtual = fields.GetSize() > 8 && fields[8] == "T";
    pPad->SetTP(bVirtual ? 1 : 0);
    const bool bPin = fields.GetSize() > 9 && fields[8] == "PIN";
    pPad->SetName(bPin ? fields[9].GetString() : "");
    pPad->SetDCode((bTop ? m_pTop : m_pBottom)->GetDCodeManager()->AddCircle(kNailDiameter, -1, 0));
  }
  ReportShortRows(sFile, nShort);
}

void CTestListReader::ReadPartAngles(std::istream& in, const CString& sFile) {
  if (SkipToHeader(in, "Part") == 0) return;
  CString sLine;
  CStringArray fields;
  int nShort = 0;
  while (ReadListLine(in, sLine)) {
    if (IsBlank(sLine)) continue;
    Split(sLine, fields);
    if (fields.GetSize() < 4) {
      ++nShort;
      continue;
    }
    m_angles[std::string(fields[0].GetString())] = ReadInt(fields[3]);
  }
  ReportShortRows(sFile, nShort);
}

void CTestListReader::ClosePart(ITestPart* pPart, ITestLayer* pLayer) {
  if (pPart != nullptr) pPart->CalcRect(pLayer->GetDCodeManager());
}

BOOL CTestListReader::ReadPins(std::istream& in, const CString& sFile) {
  int nLine = SkipToHeader(in, "Pin");
  if (nLine == 0) return FALSE;
  CString sLine;
  CStringArray fields;
  ITestPart* pPart = nullptr;
  ITestLayer* pPartLayer = nullptr;
  bool bPartTop = true;
  bool bAnyPart = false;
  int nShort = 0;
  while (ReadListLine(in, sLine)) {
    ++nLine;
    if (IsBlank(sLine)) continue;
    if (StartsWith(sLine, "Part")) {
      ClosePart(pPart, pPartLayer);
      CString sTrimmed = sLine;
      sTrimmed.Trim(" \t");
      CString sName;
      bPartTop = true;
      if (sTrimmed.GetLength() >= 8) {
        sName = sTrimmed.Mid(4, sTrimmed.GetLength() - 7);
        sName.Trim(" \t");
        bPartTop = sTrimmed.Right(3) == "(T)";
      }
      pPartLayer = bPartTop ? m_pTop : m_pBottom;
      pPart = pPartLayer->CreateTestPart();
      bAnyPart = true;
      const auto found = m_angles.find(std::string(sName.GetString()));
      if (found == m_angles.end()) {
        CString sText;
        sText.Format(FixturedeskString(IDS_COMPONENT_NO_ANGLE), sName.GetString());
        Output(sText);
      }
      pPart->SetNameAndAngle(sName, found == m_angles.end() ? 0 : found->second);
      continue;
    }
    if (pPart == nullptr) continue;
    Split(sLine, fields);
    if (fields.GetSize() < 6) {
      ++nShort;
      continue;
    }
    POINT at{};
    if (!Coordinate(fields[2], at.x, sFile, nLine) || !Coordinate(fields[3], at.y, sFile, nLine)) continue;
    const int nLayer = ReadInt(fields[4]);
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetCenter(at);
    pFoot->SetName(fields[1]);
    pFoot->SetNet(m_pNets->Add(fields[5]));
    pFoot->SetOtherSide(nLayer != 0 && (nLayer == 1) != bPartTop);
    pFoot->SetDCode(pPartLayer->GetDCodeManager()->AddRect(kFootSize, kFootSize, 0.0f, -1, 0));
  }
  ClosePart(pPart, pPartLayer);
  ReportShortRows(sFile, nShort);
  return bAnyPart ? TRUE : FALSE;
}
