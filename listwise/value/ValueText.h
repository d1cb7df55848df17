// The normalisation of a component's value from the free text of a BOM line: the one token that
// is a plausible value for the part class, rewritten from the usual shorthands (4K7, 10R, 104)
// into a value with a unit, and the tolerance from a percentage. Texts are compared as bytes:
// the ohm sign is the GBK pair A6 B8 (its UTF-8 spelling is accepted as well).
#pragma once

#include <base/Collections.h>
#include <base/String.h>

/// The delimiters of a value text's tokens.
inline constexpr char kValueDelimiters[] = " \t,;~";

/// Finds the value and both tolerances in the text; TRUE when a value was found. A second
/// attempt separates letters from a digit that follows them (CAP0.1UF).
BOOL NormaliseValue(const CString& sText, int nClass, CString* pValue, CString* pTolPlus, CString* pTolMinus);
/// Ohm signs become "o"; blanks go around brackets, "+", after "%", between single- and
/// double-byte characters and, with bSplit, between a letter and a following digit or point;
/// "/", "-" and "_" become blanks. The byte at nStart is never changed.
void PrepareValueText(CString& sText, int nStart, BOOL bSplit);
/// The tokens, joined with their units, checked strictly then leniently; the largest
/// percentage between 0 and 100 gives both tolerances.
BOOL ParseValueText(const CString& sText, int nClass, CString* pValue, CString* pTolPlus, CString* pTolMinus);
/// Appends a unit word to the decimal number before it ("10" "K" gives "10K").
void JoinValueUnits(CStringArray& tokens);
/// A token "N%" with N a decimal number: its integer part without sign, accepted from 0 to 100.
BOOL ParseTolerance(const CString& sToken, int* pPercent);
/// A three- or four-digit value code (103, 4702, 472J): ohms, or picofarads for a capacitor.
BOOL DecodeValueCode(CString sToken, CString* pValue, BOOL bResistor);
BOOL IsResistanceUnit(const CString& sWord);
BOOL IsCapacitanceUnit(const CString& sWord);
BOOL IsInductanceUnit(const CString& sWord);
