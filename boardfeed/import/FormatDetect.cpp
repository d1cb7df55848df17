// DetectCadFormat: the twelve first-line tests of the board import, in their fixed order.
#include "import/FormatDetect.h"

#include <base/Prompt.h>

#include <cstdio>
#include <cstring>

#include "res/BoardfeedResource.h"

namespace {

// A first line beyond this length belongs to no format; reading stops there so that a large
// binary file is not read to its end for a format test.
constexpr int kMaxDetectLine = 65536;

BOOL BeginsWith(const CString& sLine, const char* pszStart) {
  return sLine.Left(static_cast<int>(std::strlen(pszStart))) == pszStart;
}

BOOL EitherBeginsWith(const CString& s1, const CString& s2, const char* pszStart) {
  return BeginsWith(s1, pszStart) || BeginsWith(s2, pszStart);
}

/// One line of the file up to LF, CR or CR LF; FALSE at the end of the file with nothing read
/// or for a line too long to be a first line.
BOOL ReadDetectLine(std::FILE* pFile, CString& sLine) {
  sLine.Empty();
  int c = std::fgetc(pFile);
  if (c == EOF) return FALSE;
  for (; c != EOF && c != '\n'; c = std::fgetc(pFile)) {
    if (c == '\r') {
      const int cNext = std::fgetc(pFile);
      if (cNext != '\n' && cNext != EOF) std::ungetc(cNext, pFile);
      break;
    }
    if (sLine.GetLength() >= kMaxDetectLine) return FALSE;
    sLine.AppendChar(static_cast<char>(c));
  }
  return TRUE;
}

}  // namespace

int DetectCadFormatFromLines(CString s1, CString s2) {
  s1.TrimRight();
  s1.MakeUpper();
  s2.TrimRight();
  s2.MakeUpper();
  if (BeginsWith(s1, "!PADS")) return CAD_FORMAT_PADS;
  if (BeginsWith(s1, "R!VERSION") || BeginsWith(s1, "R\\!VERSION") || BeginsWith(s1, "A!REFDES!"))
    return CAD_FORMAT_CADENCE;
  if (EitherBeginsWith(s1, s2, "(CADIF")) return CAD_FORMAT_CADIF;
  if (EitherBeginsWith(s1, s2, "(FTF") || EitherBeginsWith(s1, s2, "(PCF")) return CAD_FORMAT_CR5000;
  if (EitherBeginsWith(s1, s2, ":FABMASTER")) return CAD_FORMAT_FAB;
  if (s1 == "$HEADER") return CAD_FORMAT_GENCAD;
  if (BeginsWith(s1, "ACCEL_ASCII")) return CAD_FORMAT_PCAD_ACCEL;
  if (BeginsWith(s1, "PCB")) return CAD_FORMAT_PROTEL;
  if (BeginsWith(s1, "//") || BeginsWith(s1, "$$") || BeginsWith(s1, "#")) return CAD_FORMAT_MENTOR;
  if (EitherBeginsWith(s1, s2, "%****")) return CAD_FORMAT_PCAD_PDIF;
  if (s1 == "%%%INFO") return CAD_FORMAT_UNIDAT;
  return CAD_FORMAT_UNKNOWN;
}

int DetectCadFormat(const CString& sPath) {
  std::FILE* pFile = std::fopen(sPath, "rb");
  if (pFile == nullptr) {
    AfxMessageBox(BoardfeedString(IDS_FAIL_OPEN_FILE));
    return CAD_FORMAT_UNKNOWN;
  }
  CString s1;
  CString s2;
  const BOOL bTwoLines = ReadDetectLine(pFile, s1) && ReadDetectLine(pFile, s2);
  std::fclose(pFile);
  return bTwoLines ? DetectCadFormatFromLines(s1, s2) : CAD_FORMAT_UNKNOWN;
}
