// DetectCadFormat: the twelve first-line tests of the board import, in their fixed order.
#include "import/FormatDetect.h"

#include <base/Prompt.h>
#include <corekit/TextLineFile.h>

#include <cstring>

#include "framework/LineSpace.h"
#include "res/BoardfeedResource.h"

namespace {

// A first line of this length or more belongs to no format.
constexpr int kMaxDetectLine = 65536;

BOOL BeginsWith(const CString& sLine, const char* pszStart) {
  return sLine.Left(static_cast<int>(std::strlen(pszStart))) == pszStart;
}

BOOL EitherBeginsWith(const CString& s1, const CString& s2, const char* pszStart) {
  return BeginsWith(s1, pszStart) || BeginsWith(s2, pszStart);
}

/// One line of the file; FALSE at the end of the file or for a line too long to be a first line.
BOOL ReadDetectLine(CTextLineFile& file, CString& sLine) {
  return file.ReadLine(sLine) && sLine.GetLength() < kMaxDetectLine;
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
  CTextLineFile file;
  if (!file.Open(sPath)) {
    AfxMessageBox(file.OpenFailure(BoardfeedString(IDS_FAIL_OPEN_FILE)));
    return CAD_FORMAT_UNKNOWN;
  }
  CString s1;
  CString s2;
  const BOOL bTwoLines = ReadDetectLine(file, s1) && ReadDetectLine(file, s2);
  return bTwoLines ? DetectCadFormatFromLines(s1, s2) : CAD_FORMAT_UNKNOWN;
}
