// Checked numbers of list-file atoms.
#include "framework/AtomValues.h"

#include "framework/CadReader.h"
#include "res/BoardfeedResource.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

double AtomReal(const CString& sAtom) {
  return std::strtod(sAtom.GetString(), nullptr);
}

bool RoundToLong(double x, LONG& n) {
  if (!FitsLong(x)) return false;
  n = IMath::Long(x);
  return true;
}

bool AtomInt(const CString& sAtom, int& n) {
  errno = 0;
  const long long nValue = std::strtoll(sAtom.GetString(), nullptr, 10);
  if (errno == ERANGE || nValue > INT_MAX || nValue < INT_MIN) return false;
  n = static_cast<int>(nValue);
  return true;
}

void ReportValueOutOfRange(CCadReader& reader, const CString& sAtom) {
  IBoardImportSink* pSink = reader.GetSink();
  if (pSink == nullptr) return;
  CString sLine = BoardfeedString(IDS_WARNING);
  const int nLine = reader.GetLineNumber();
  if (nLine != -1) sLine.AppendFormat("[%d]", nLine);
  sLine += ": " + BoardfeedString(IDS_VALUE_OUT_OF_RANGE) + ": " + sAtom;
  pSink->ReportMessage(sLine, nullptr);
}
