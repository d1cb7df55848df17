// The criteria of the three find searches: what the "FindGraphic" command remembers between uses
// and what its pages show and edit.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

/// Components and pins.
struct FIND_PART_CRITERIA {
  enum METHOD { BY_NAME, BY_OUTLINE, BY_BOM, BY_DCODE, BY_CLASS, BY_NET, BY_PIN_COUNT, BY_NAIL, METHOD_COUNT };
  enum MOUNT { MOUNT_ALL, MOUNT_SMD, MOUNT_DIP };
  /// Class index of every class outside the table's 0 to 30.
  static constexpr int CLASS_OTHER = 31;

  int nMethod = BY_NAME;
  int nMount = MOUNT_ALL;
  CString sName;
  int nOutline = 0;  // index in the board's decal table
  CString sBom;
  int nDCode = 0;  // a tool number when a drill layer is current
  int nClass = 0;
  CString sNet;
  int nPinFrom = 0;
  int nPinTo = 0;
  int nNail = 0;
};

/// Nets.
struct FIND_NET_CRITERIA {
  enum METHOD { BY_NAME, BY_NAIL, BY_PART_COUNT, BY_TP_COUNT, METHOD_COUNT };

  int nMethod = BY_NAME;
  CString sNet;
  int nNail = 0;
  int nPartFrom = 0;
  int nPartTo = 0;
  int nTpFrom = 0;
  int nTpTo = 0;
};

/// Pads, probes and nails.
struct FIND_PROBE_CRITERIA {
  enum MODE { BY_NAILS, BY_BELOW };
  enum OBJECT { OBJECT_PAD, OBJECT_PROBE, OBJECT_NAIL };
  enum PROBE_BY { PROBE_BY_SIZE, PROBE_BY_NAME };

  int nMode = BY_NAILS;
  BOOL bKind = FALSE;
  int nKind = 0;  // test-point kind 0-3
  BOOL bProbe = FALSE;
  int nProbeBy = PROBE_BY_SIZE;
  int nSizeIndex = 0;  // size class 1-8 as 0-7
  int nProbeType = 0;  // the probe database entry chosen by name
  int nProbeNumber = 0;
  BOOL bDCode = FALSE;
  int nDCode = 0;
  BOOL bNet = FALSE;
  CString sNet;
  CString sNails;
  BOOL bSize = FALSE;
  int nMinSize = 0;  // board units
  int nMaxSize = 0;
  int nObject = OBJECT_PROBE;
};

/// The tokens of a list text: runs between blanks and commas, trimmed; two separators in a row
/// give an empty token.
std::vector<CString> SplitFindList(const CString& sText);
/// The integer a find text holds as a whole (blanks around it allowed), or -1 when it holds none:
/// "12abc" finds nothing, never number 12.
int FindTextToInt(const char* psz);
