// The reader of CAD XY (centroid) lists: one component per line with its name, position and
// optionally its angle and side, in columns the user mapped. Each name becomes a framed text on
// the layer of its side, optionally joined to the previous text of that side by a line.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

#include <array>
#include <istream>

class ICreateGraphicObj;

/// The column names the user maps the list's columns to, by index.
enum CADXY_COLUMN : int {
  CADXY_SKIP = 0,
  CADXY_NAME = 1,
  CADXY_X = 2,
  CADXY_Y = 3,
  CADXY_ANGLE = 4,
  CADXY_LAYER = 5,
  CADXY_COLUMN_COUNT = 6
};

/// How to read one list.
struct CADXY_SETUP {
  /// The name type of each column of the list (indexes of CADXY_COLUMN; others read as Skip).
  CArray<int, int> columns;
  /// First and last line to read, from 1; a last line of 0 or less reads to the end.
  int nFirstRow = 1;
  int nLastRow = 0;
  /// 0 inch, 1 mm, 2 mil (others read as inch), and the implied decimal places.
  UINT nUnit = 0;
  int nDecimal = 0;
  /// Text height in board units.
  LONG nHeight = 2000;
  /// Join each text to the previous one of its side.
  BOOL bJoinLines = FALSE;
  /// Names the list in the error lines.
  CString sFile;
};

/// What was read: the layer and name of each side, the texts each got, and the error lines.
struct CADXY_RESULT {
  std::array<CQvRef<IPhysicLayer>, 2> layers;
  std::array<CString, 2> sides;
  std::array<int, 2> texts = {0, 0};
  CStringArray errors;
};

/// Whether the column map can be read: some column left after trailing Skips, no name used
/// twice, Name, X and Y present.
BOOL IsCadXyColumnMapValid(const CArray<int, int>& columns);

/// Board units per list unit, implied decimals applied.
double CadXyScale(UINT nUnit, int nDecimal);

/// A side's value as a layer name: one matching pair of brackets or quotes around it removed,
/// then "_cadxy".
CString CadXyLayerName(const CString& sSide);

/// The angle cut to a whole multiple of 90 toward zero after reducing it by 360.
int CadXyQuarterAngle(int nAngle);

/// Reads the list into two new layers; FALSE for an invalid column map, and for a list cut by a
/// line past the line bound (named in the errors): the layers then hold only the rows before the
/// cut and must not reach the board. Lines whose first character after blanks is '#' are
/// comments; a position file (its header among the leading comments) read to its end without its
/// "## End" line is named in the errors as possibly cut short.
BOOL ReadCadXyList(std::istream& in, const CADXY_SETUP& setup, ICreateGraphicObj* pFactory, CADXY_RESULT& result);
