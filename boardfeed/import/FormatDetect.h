// DetectCadFormat: the format code of a CAD design file from its first two lines.
#pragma once

#include <base/String.h>

/// The format codes of the board-import object, in the order of its per-format entries.
enum CAD_FORMAT {
  CAD_FORMAT_UNKNOWN = -1,
  CAD_FORMAT_PADS = 0,
  CAD_FORMAT_FAB = 1,
  CAD_FORMAT_CADENCE = 2,
  CAD_FORMAT_GENCAD = 3,
  CAD_FORMAT_CADIF = 4,
  CAD_FORMAT_MENTOR = 5,
  CAD_FORMAT_PROTEL = 6,
  CAD_FORMAT_CR5000 = 7,
  CAD_FORMAT_PCAD_ACCEL = 8,
  CAD_FORMAT_PCAD_PDIF = 9,
  CAD_FORMAT_UNIDAT = 10,
  CAD_FORMAT_COUNT = 11,
};

/// The format of the file, or -1 when no format's first lines match, the file has fewer than
/// two lines, or it cannot be opened ("Fail to open file!" is shown then).
int DetectCadFormat(const CString& sPath);
/// The same test on the first two lines as read (with their trailing blanks and case).
int DetectCadFormatFromLines(CString sLine1, CString sLine2);
