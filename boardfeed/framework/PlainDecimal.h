// Plain decimals ("-12", "0.254", "+3.") and integers read without the C library's general conversion: the
// readers of large line files read several numbers on every line, and most of them are short
// decimals whose value a double holds after a single exact division.
#pragma once

#include <string_view>

/// The value of s when the whole of s is a plain decimal (an optional sign, digits with at most
/// one point, at most 15 digits, at least one of them); the value is the one strtod gives.
/// FALSE for any other text, which the caller then reads its own way.
bool ReadPlainDecimal(std::string_view s, double& dValue);
/// The value of s when the whole of s is a plain integer (an optional sign and at most 15
/// digits) within the range of int. FALSE for any other text.
bool ReadPlainInt(std::string_view s, int& nValue);
/// The plain decimal that [p, pEnd) starts with, read as ReadPlainDecimal reads a whole text: the
/// first character after it, or nullptr when no plain decimal starts at p. A reader splitting its
/// fields itself values them in the same pass.
const char* ScanPlainDecimal(const char* p, const char* pEnd, double& dValue);
/// The plain integer within the range of int that [p, pEnd) starts with, read as ReadPlainInt
/// reads a whole text: the first character after it, or nullptr.
const char* ScanPlainInt(const char* p, const char* pEnd, int& nValue);
