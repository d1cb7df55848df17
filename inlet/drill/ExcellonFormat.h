// What an Excellon file says about itself outside its commands: the number format of its header
// line ("METRIC,TZ,000.000"), of a comment header ("Format : 2.4 / Absolute / Inch / Trailing")
// or of ";FILE_FORMAT=4:4", and the tool sizes of tool comments
// (";T01 Holesize 1. = 8.000000 Tolerance = ... PLATED MILS Quantity = 24").
#pragma once

#include <base/String.h>
#include <datainput/FileFormatInfo.h>

/// A number format as a file states it; a field the file leaves out is -1.
struct ExcellonStatedFormat {
  int nUnit = -1;      ///< 0 inch, 1 mm
  int nZeroMode = -1;  ///< 0 leading zeros omitted ("TZ"), 1 trailing zeros omitted ("LZ")
  int nIntegar = -1;   ///< digits before the point
  int nDecimal = -1;   ///< digits after the point

  bool IsEmpty() const { return nUnit < 0 && nZeroMode < 0 && !HasDigits(); }
  bool HasDigits() const { return nIntegar >= 0 && nDecimal >= 0; }
  /// Whether a field that both state differs.
  bool Contradicts(const ExcellonStatedFormat& other) const;
  /// This format's fields, the other's where this one states nothing.
  ExcellonStatedFormat Over(const ExcellonStatedFormat& other) const;
  /// The format in the header line's own notation, stated fields only: "INCH,LZ,00.0000".
  CString Text() const;
  /// A format in use, in the same notation.
  static CString TextOf(const _FILE_FORMAT_INFO& format);
};

/// A tool size written in a tool comment, in its own unit (0 inch, 1 mm, 2 mil).
struct ExcellonToolComment {
  int nTool = 0;
  double fSize = 0.0;
  int nUnit = -1;
};

/// The header line: "INCH" or "METRIC", then any of "LZ", "TZ" and a digit pattern such as
/// "000.000", after commas; the statement is in upper case. False for any other statement.
bool ParseHeaderFormat(const CString& statement, ExcellonStatedFormat& format);
/// A format comment, its text after ";" in lower case: "format : 3.3 / absolute / mm / leading"
/// or "file_format=4:4". False for any other comment, and for one whose digits do not parse.
bool ParseCommentFormat(const CString& comment, ExcellonStatedFormat& format);
/// A tool comment, its text after ";" in lower case. Only a comment that gives the tool, a size
/// above 0 and a unit counts: no size is taken from half a comment.
bool ParseToolComment(const CString& comment, ExcellonToolComment& tool);
