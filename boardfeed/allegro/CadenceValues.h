// The field and number rules of an Allegro extract: a line split at every "!", lengths read as
// the C library reads a number and scaled into board units, heights with unit suffixes, whole
// degrees, the tags of record graphics and the lines of the sized shapes. Every conversion refuses a value that leaves
// the 32-bit range instead of wrapping.
#pragma once

#include <base/WinTypes.h>

#include <string>
#include <string_view>
#include <vector>

using CadenceFields = std::vector<std::string>;

/// The fields of a line: the text between "!" marks; a "!" that ends the line makes no last
/// empty field.
void SplitCadenceLine(std::string_view sLine, CadenceFields& fields);
/// The field of that number, or an empty text past the last field.
const std::string& CadenceField(const CadenceFields& fields, size_t nIndex);
/// The parts of a tag text split at every space and tab (two in a row make an empty part).
std::vector<std::string> SplitCadenceTag(const std::string& sTag);
/// The number the text holds as a whole, 0 for an empty field; NaN, which no range check
/// passes, for any other text.
double CadenceNumber(const std::string& sText);
/// Whether the field holds nothing but blanks: a number not given.
bool CadenceBlank(const std::string& sText);
/// The number times the scale, rounded half away from zero; false when it leaves 32 bits.
bool CadenceLength(const std::string& sText, double dScale, LONG& nOut);
/// A component height: "MM", "MIL" and "INCH" suffixes (any case) give truncated board units,
/// a plain number the scale rule; false when the result leaves 32 bits.
bool CadenceHeight(const std::string& sText, double dScale, LONG& nOut);
/// Whole degrees, rounded half away (bRound) or truncated toward zero; false past int.
bool CadenceDegrees(const std::string& sText, bool bRound, int& nOut);
/// A number of a record tag (0 or more) as a whole; -1 for any other text.
int CadenceTagNumber(const std::string& sText);
/// The closed outline of a rectangle by two corners: a, (a.x, b.y), b, (b.x, a.y), a.
std::vector<POINT> RectangleCorners(POINT a, POINT b);
/// The polylines of a sized shape drawn with lines (diamond, cross, triangle, rectangle and
/// square kinds) around centre c; half sizes are truncated toward zero.
std::vector<std::vector<POINT>> SizedShapeLines(int nKind, POINT c, LONG nW, LONG nH);
/// The upper-cased copy of a text.
std::string CadenceUpper(std::string s);
