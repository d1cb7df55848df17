// Reading the number format and the tool sizes that an Excellon file states in its header line
// and its comments.
#include "ExcellonFormat.h"

#include <corekit/NumberScan.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reader/CharClass.h"

using namespace std::string_view_literals;

namespace {

/// Digit counts a number format can hold.
constexpr int kMaxIntegar = 9;
constexpr int kMaxDecimal = 9;
// Upper bound that ParseToolComment gives the number scan for a tool number, with 1 as the lower
// one.
constexpr int kMaxTool = 10000;

// Returns a view into the caller's text, not a copy, so the text must outlive the result. Text of
// blanks and tabs alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t nFirst = text.find_first_not_of(" \t");
  if (nFirst == std::string_view::npos) {
    return {};
  }
  return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// Always returns at least one part, even for empty text, so callers may read element 0 unchecked.
// Empty fields are kept, and the parts are views into the text passed in.
std::vector<std::string_view> Split(std::string_view text, char cSeparator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t nAt = text.find(cSeparator);
    parts.push_back(Trimmed(text.substr(0, nAt)));
    if (nAt == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(nAt + 1);
  }
}

// A count of one or two digits and nothing else.
bool SmallCount(std::string_view text, int& nCount) {
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), IsDigit)) {
    return false;
  }
  return CNumberScan::Int(text, nCount) == NUMBER_OK;
}

// Writes both counts or neither: a refused pair leaves the format as it was. At least one digit
// before the point is required, none after it is allowed.
bool SetDigits(int nIntegar, int nDecimal, ExcellonStatedFormat& format) {
  if (nIntegar < 1 || nIntegar > kMaxIntegar || nDecimal < 0 || nDecimal > kMaxDecimal) {
    return false;
  }
  format.nIntegar = nIntegar;
  format.nDecimal = nDecimal;
  return true;
}

// "00.0000": zeros before and after one point.
bool DigitPattern(std::string_view text, ExcellonStatedFormat& format) {
  const size_t nPoint = text.find('.');
  if (nPoint == std::string_view::npos || text.find('.', nPoint + 1) != std::string_view::npos ||
      text.find_first_not_of("0.") != std::string_view::npos) {
    return false;
  }
  // For "00.0000" the point is at 2 and the length is 7, which gives 2 digits before it and 7 - 2
  // - 1 = 4 after.
  return SetDigits(static_cast<int>(nPoint), static_cast<int>(text.size() - nPoint - 1), format);
}

// "2.4" or "3:3": two small counts around the separator.
bool DigitPair(std::string_view text, char cSeparator, ExcellonStatedFormat& format) {
  const size_t nAt = text.find(cSeparator);
  int nIntegar = 0;
  int nDecimal = 0;
  // The separator test has to come first, because nAt + 1 is no valid position when nothing was
  // found. The format is written only by the last step, after both counts have parsed.
  return nAt != std::string_view::npos && SmallCount(Trimmed(text.substr(0, nAt)), nIntegar) &&
         SmallCount(Trimmed(text.substr(nAt + 1)), nDecimal) && SetDigits(nIntegar, nDecimal, format);
}

// The text after a keyword and the separator that must follow it (blanks allowed between).
bool AfterKeyword(std::string_view text, std::string_view keyword, char cSeparator, std::string_view& rest) {
  if (text.substr(0, keyword.size()) != keyword) {
    return false;
  }
  rest = Trimmed(text.substr(keyword.size()));
  if (rest.empty() || rest.front() != cSeparator) {
    return false;
  }
  rest = Trimmed(rest.substr(1));
  return true;
}

// A size written as digits with at most one point, above 0.
bool PlainSize(std::string_view text, double& fSize) {
  // Only digits and points get through, so signs and exponents are refused before the scan. "8."
  // and ".5" pass this test, a lone "." fails for want of a digit.
  if (text.find_first_not_of("0123456789.") != std::string_view::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || !std::any_of(text.begin(), text.end(), IsDigit)) {
    return false;
  }
  return CNumberScan::Double(text, fSize) == NUMBER_OK && fSize > 0.0;
}

// Matches lower-case words only, which is how the comment parsers receive their text. The result
// is 0 inch, 1 mm, 2 mil, or -1 for a word that is no unit.
int UnitWord(std::string_view word) {
  if (word == "inch"sv || word == "in"sv) return 0;
  if (word == "mm"sv || word == "metric"sv) return 1;
  if (word == "mils"sv || word == "mil"sv) return 2;
  return -1;
}

const char* UnitText(int nUnit) {
  return nUnit == 0 ? "INCH" : "METRIC";
}

// The zero mode in the header's notation: "LZ" keeps leading zeros, "TZ" trailing ones.
const char* ZeroText(int nZeroMode) {
  // Null for any other mode, including the unstated -1, which tells Text() to leave the field out.
  return nZeroMode == 0 ? "TZ" : nZeroMode == 1 ? "LZ" : nullptr;
}

CString DigitText(int nIntegar, int nDecimal) {
  return CString(std::string(static_cast<size_t>(nIntegar), '0').c_str()) + "." +
         CString(std::string(static_cast<size_t>(nDecimal), '0').c_str());
}

}  // namespace

bool ExcellonStatedFormat::Contradicts(const ExcellonStatedFormat& other) const {
  // An unstated field (-1) on either side never counts as a difference.
  const auto differs = [](int a, int b) { return a >= 0 && b >= 0 && a != b; };
  return differs(nUnit, other.nUnit) || differs(nZeroMode, other.nZeroMode) ||
         (HasDigits() && other.HasDigits() && (nIntegar != other.nIntegar || nDecimal != other.nDecimal));
}

ExcellonStatedFormat ExcellonStatedFormat::Over(const ExcellonStatedFormat& other) const {
  ExcellonStatedFormat merged = *this;
  merged.nUnit = nUnit >= 0 ? nUnit : other.nUnit;
  merged.nZeroMode = nZeroMode >= 0 ? nZeroMode : other.nZeroMode;
  // The digit counts move as a pair, so one format's integer count is never joined to the other's
  // decimal count.
  if (!HasDigits()) {
    merged.nIntegar = other.nIntegar;
    merged.nDecimal = other.nDecimal;
  }
  return merged;
}

CString ExcellonStatedFormat::Text() const {
  CString text = nUnit >= 0 ? UnitText(nUnit) : "";
  // Puts the comma in only when something precedes the part, so a format without a unit reads
  // "LZ,00.0000" with no leading comma.
  const auto append = [&text](const CString& part) { text += (text.IsEmpty() ? "" : ",") + part; };
  if (ZeroText(nZeroMode)) {
    append(ZeroText(nZeroMode));
  }
  if (HasDigits()) {
    append(DigitText(nIntegar, nDecimal));
  }
  return text;
}

CString ExcellonStatedFormat::TextOf(const _FILE_FORMAT_INFO& format) {
  ExcellonStatedFormat stated;
  stated.nUnit = format.nUnit == 0 ? 0 : 1;
  stated.nZeroMode = format.nZeroMode;
  // Counts out of range stay unstated, which keeps negative or huge values out of the string
  // lengths in DigitText.
  if (format.nIntegar >= 0 && format.nIntegar <= kMaxIntegar && format.nDecimal >= 0 &&
      format.nDecimal <= kMaxDecimal) {
    stated.nIntegar = format.nIntegar;
    stated.nDecimal = format.nDecimal;
  }
  return stated.Text();
}

bool ParseHeaderFormat(const CString& statement, ExcellonStatedFormat& format) {
  const std::vector<std::string_view> fields = Split(std::string_view(statement.GetString()), ',');
  // The whole first field must match, so "INCH LZ" without a comma is refused.
  if (fields[0] != "INCH"sv && fields[0] != "METRIC"sv) {
    return false;
  }
  ExcellonStatedFormat stated;
  stated.nUnit = fields[0] == "INCH"sv ? 0 : 1;
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i] == "LZ"sv || fields[i] == "TZ"sv) {
      stated.nZeroMode = fields[i] == "LZ"sv ? 1 : 0;
    } else {
      // The result is ignored on purpose: a field that is no digit pattern is skipped and leaves
      // the digits as they were.
      DigitPattern(fields[i], stated);
    }
  }
  format = stated;
  return true;
}

bool ParseCommentFormat(const CString& comment, ExcellonStatedFormat& format) {
  const std::string_view text = Trimmed(std::string_view(comment.GetString()));
  std::string_view rest;
  ExcellonStatedFormat stated;
  if (AfterKeyword(text, "file_format", '=', rest)) {
    if (!DigitPair(rest, ':', stated)) {
      return false;
    }
    format = stated;
    return true;
  }
  if (!AfterKeyword(text, "format", ':', rest)) {
    return false;
  }
  const std::vector<std::string_view> fields = Split(rest, '/');
  // The digits must be the first field. "2.4 / absolute / inch / trailing" gives 2 and 4 here,
  // then unit 0 and zero mode 1 in the loop, where "absolute" is passed over.
  if (!DigitPair(fields[0], '.', stated)) {
    return false;
  }
  for (size_t i = 1; i < fields.size(); ++i) {
    const int nUnit = UnitWord(fields[i]);
    // Mil is a unit for tool sizes only; as a coordinate unit it is ignored.
    if (nUnit == 0 || nUnit == 1) {
      stated.nUnit = nUnit;
    } else if (fields[i] == "leading"sv || fields[i] == "trailing"sv) {
      // The zeros the file leaves out.
      stated.nZeroMode = fields[i] == "leading"sv ? 0 : 1;
    }
  }
  format = stated;
  return true;
}

bool ParseToolComment(const CString& comment, ExcellonToolComment& tool) {
  std::string_view text = Trimmed(std::string_view(comment.GetString()));
  if (text.empty() || text.front() != 't') {
    return false;
  }
  const size_t nDigitsEnd = text.find_first_not_of("0123456789", 1);
  // The tool number without its "t": in "t01 holesize" the digits end at 3, so two characters,
  // "01", are taken. When digits run to the end of the text, npos takes them all.
  const std::string_view number = text.substr(1, nDigitsEnd == std::string_view::npos ? nDigitsEnd : nDigitsEnd - 1);
  if (number.empty() || number.size() > 5) {
    return false;
  }
  int nTool = 0;
  if (CNumberScan::Int(number, nTool, 1, kMaxTool) != NUMBER_OK) {
    return false;
  }
  text = Trimmed(text.substr(1 + number.size()));
  // The first "=" introduces the size; a later one, as in "tolerance =", belongs to the words
  // after it.
  const size_t nEquals = text.find('=');
  if (text.substr(0, 8) != "holesize"sv || nEquals == std::string_view::npos) {
    return false;
  }
  // A copy is needed because tabs are turned into blanks for Split. The words below point into it,
  // so it must live as long as they do.
  std::string after(Trimmed(text.substr(nEquals + 1)));
  std::replace(after.begin(), after.end(), '\t', ' ');
  const std::vector<std::string_view> words = Split(after, ' ');
  double fSize = 0.0;
  if (!PlainSize(words[0], fSize)) {
    return false;
  }
  // The first unit word after the size wins: "8.000000 tolerance = ... plated mils" gives 8 with
  // unit 2. Empty words from repeated blanks are no unit and are skipped.
  for (size_t i = 1; i < words.size(); ++i) {
    const int nUnit = UnitWord(words[i]);
    if (nUnit >= 0) {
      tool = ExcellonToolComment{nTool, fSize, nUnit};
      return true;
    }
  }
  return false;
}
