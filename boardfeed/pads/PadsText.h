// The small text and geometry helpers of the PADS reader: blank-separated tokens, section
// headers, checked numbers and the two-point circle.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

#include "framework/ArcPoints.h"

/// The highest layer number the reader accepts; higher numbers are syntax errors.
constexpr int kPadsMaxLayer = 299;
/// The points of a circle drawn as a polygon.
constexpr int kPadsCirclePoints = 24;

/// The tokens of a line, separated by blanks and tabs.
std::vector<CString> PadsTokens(const CString& sLine);
/// The tokens joined by one blank.
CString PadsJoin(const std::vector<CString>& tokens);
/// A section header "*KEYWORD* rest": the keyword trimmed and upper-cased, the rest left-trimmed.
/// FALSE for a line without two asterisks or with an empty keyword.
BOOL PadsSplitHeader(const CString& sLine, CString& sKeyword, CString& sRest);
BOOL PadsBeginsWith(const CString& sLine, const char* pszPrefix);
/// Whether a raw line after a text's attributes is a font line: "Regular <face>", or the
/// compact form of the style, height and weight ("Regular,H=114,D=22 face").
BOOL PadsIsFontLine(const CString& sLine);
/// The real number the token holds as a whole; FALSE for any other token.
BOOL PadsReal(const CString& sToken, double& dValue);
/// A count of lines or tokens, read whole: negative counts and tokens that are no integer are 0.
int64_t PadsCount(const CString& sToken);
BOOL PadsIsDigits(const CString& sToken);
/// 0 for the first word (LEFT, DOWN), 1 for CENTER, 2 for anything else.
int PadsJustification(const CString& sToken, const char* pszFirst);
/// Board units of one unit of a unit code when no sink says so (0 inch, 1 mm, else mil).
double PadsUnitScale(int nUnit);
/// The midpoint of two points, halved toward zero.
POINT PadsMidpoint(POINT a, POINT b);
/// The 24-point polygon of the circle whose diameter runs from a to b.
void PadsCirclePolygon(POINT a, POINT b, CPointArray& points);
/// Piece types drawn as a circle through two points.
BOOL PadsIsCircleType(const CString& sType);
/// Piece types drawn as an open polyline (the others are closed).
BOOL PadsIsOpenType(const CString& sType);
/// A hash key of an exact position.
int64_t PadsPositionKey(POINT pt);
