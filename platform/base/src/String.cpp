// CString operations and the C-locale formatter behind Format.
#include <base/String.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <locale.h>

namespace {

// Changes the 26 ASCII letters alone, so bytes above 127, such as those of a UTF-8 sequence, pass
// through unaltered whatever the user's locale.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The C locale, made once, used per call so that a user's LC_NUMERIC never reaches the output.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// The lower bound wins if the two bounds ever cross.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

namespace vx::detail {
namespace {

// One conversion printed by the C library with a value of the C type its spec names. The spec is
// made here from the format's conversion and the argument's own type, so it is the one format the
// build lets reach the C library unwritten at its call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename T>
void AppendPrinted(std::string& out, const std::string& sSpec, T value) {
  // The first print goes to the stack. snprintf returns the full length without the ending zero
  // even when it had to cut, so 127 characters still fit here and 128 take the second print below.
  char small[128];
  const int n = std::snprintf(small, sizeof small, sSpec.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t nAt = out.size();
  // The extra byte is room for the zero that snprintf writes; the last resize takes it off again,
  // so it never counts as text.
  out.resize(nAt + static_cast<size_t>(n) + 1);
  std::snprintf(out.data() + nAt, static_cast<size_t>(n) + 1, sSpec.c_str(), value);
  out.resize(nAt + static_cast<size_t>(n));
}
#pragma GCC diagnostic pop

bool IsInteger(const FORMAT_VALUE& v) {
  return v.type.kind == EFormatKind::Signed || v.type.kind == EFormatKind::Unsigned;
}

// The integer read as signed at its own width.
long long SignedValue(const FORMAT_VALUE& v) {
  // An unsigned argument is narrowed to its own width before it is widened, so its top bit becomes
  // the sign: a one-byte 255 reads as -1, while a four-byte 255 stays 255.
  if (v.type.kind == EFormatKind::Signed) return v.i;
  switch (v.type.nBytes) {
    case 1: return static_cast<signed char>(v.u);
    case 2: return static_cast<short>(v.u);
    case 4: return static_cast<int>(static_cast<unsigned int>(v.u));
    default: return static_cast<long long>(v.u);
  }
}

// The integer read as unsigned at its own width.
unsigned long long UnsignedValue(const FORMAT_VALUE& v) {
  // Eight-byte values must leave here, because the mask below would shift by 64, which is
  // undefined. For narrower signed values the mask drops the extended sign bits: a one-byte -1
  // becomes 255.
  if (v.type.kind == EFormatKind::Unsigned || v.type.nBytes >= sizeof(unsigned long long)) return static_cast<unsigned long long>(v.i);
  return static_cast<unsigned long long>(v.i) & ((1ull << (8 * v.type.nBytes)) - 1);
}

// The conversion a value prints with when the one written does not take its kind.
char OwnConversion(const FORMAT_VALUE& v) {
  switch (v.type.kind) {
    case EFormatKind::Signed: return 'd';
    case EFormatKind::Unsigned: return 'u';
    case EFormatKind::Float: return 'g';
    case EFormatKind::Text: return 's';
    default: return 'p';
  }
}

// Float conversions also take integers, which PrintConversion turns into double, and 'p' also
// takes text, which then prints as an address. Any other mismatch falls back to OwnConversion.
bool ConversionTakes(char c, const FORMAT_VALUE& v) {
  if (IsIntegerConversion(c)) return IsInteger(v);
  if (IsFloatConversion(c)) return v.type.kind == EFormatKind::Float || IsInteger(v);
  if (c == 's') return v.type.kind == EFormatKind::Text;
  return c == 'p' && (v.type.kind == EFormatKind::Pointer || v.type.kind == EFormatKind::Text);
}

// A '*' width or precision: the int an integer argument holds; false for any other argument.
bool StarValue(const FORMAT_VALUE& v, int& n) {
  if (!IsInteger(v)) return false;
  constexpr long long kMax = std::numeric_limits<int>::max();
  // The lower limit is -2147483647 and not the smallest int, so that FormatC can negate a negative
  // width without overflow.
  n = static_cast<int>(std::clamp(SignedValue(v), -kMax, kMax));
  return true;
}

// nWidth -1: none; bLeft: a '*' width was negative.
void PrintConversion(std::string& out, const FORMAT_SPEC& spec, bool bLeft, int nWidth, int nPrecision,
                     const FORMAT_VALUE& v) {
  char c = spec.cConversion;
  // Returning before a spec is built keeps the storing conversion away from the C library. FormatC
  // has already consumed the argument, so later conversions still line up.
  if (c == 'n') return;
  std::string sSpec = "%";
  const bool bTakes = ConversionTakes(c, v);
  const std::string_view flags(spec.pFlags, static_cast<size_t>(spec.nFlags));
  // When the conversion does not take the argument, flags and precision are dropped, since they
  // may be undefined for the replacement; width and left alignment stay. "%-6.2f" given the text
  // "ab" is printed with "%-6s".
  if (bTakes) sSpec += flags;
  if (bLeft || (!bTakes && flags.find('-') != std::string_view::npos)) sSpec += '-';
  if (nWidth >= 0) sSpec += std::to_string(nWidth);
  if (bTakes && nPrecision >= 0) sSpec += "." + std::to_string(nPrecision);
  if (!bTakes) c = OwnConversion(v);
  if (c == 'c') {
    // The result is appended by its length, so a zero character is kept in the output and does not
    // end it.
    AppendPrinted(out, sSpec + c, static_cast<int>(static_cast<unsigned char>(SignedValue(v))));
  } else if (c == 'd' || c == 'i') {
    // Integers are widened to 64 bits and "ll" is always written here, so a length modifier in the
    // caller's format has no effect on the value printed.
    AppendPrinted(out, sSpec + "lld", SignedValue(v));
  } else if (IsIntegerConversion(c)) {
    AppendPrinted(out, sSpec + "ll" + c, UnsignedValue(v));
  } else if (IsFloatConversion(c)) {
    const double f = v.type.kind == EFormatKind::Float ? v.f
                     : v.type.kind == EFormatKind::Signed ? static_cast<double>(SignedValue(v))
                                                           : static_cast<double>(UnsignedValue(v));
    AppendPrinted(out, sSpec + c, f);
  } else if (c == 's') {
    // Passing a null pointer to "%s" is undefined in C, so a fixed text takes its place and still
    // obeys width and precision.
    AppendPrinted(out, sSpec + c, v.s != nullptr ? v.s : "(null)");
  } else {
    AppendPrinted(out, sSpec + c, v.type.kind == EFormatKind::Text ? static_cast<const void*>(v.s) : v.p);
  }
}

}  // namespace

// Copies plain text up to each '%', lets ReadFormatSpec parse what follows, then takes star values
// and the argument in order from pArgs. A null format gives an empty string, and surplus arguments
// are ignored.
std::string FormatC(const char* fmt, const FORMAT_VALUE* pArgs, size_t nArgs) {
  std::string out;
  if (fmt == nullptr) return out;
  // uselocale changes the calling thread only. The loop leaves by break or by its condition, never
  // by return, so that the old locale is put back at the end.
  locale_t old = uselocale(CLocale());
  size_t nNext = 0;
  const char* p = fmt;
  while (*p != 0) {
    const char* pPercent = std::strchr(p, '%');
    if (pPercent == nullptr) {
      out.append(p);
      break;
    }
    out.append(p, static_cast<size_t>(pPercent - p));
    FORMAT_SPEC spec;
    const bool bKnown = ReadFormatSpec(pPercent + 1, spec);
    // The scan resumes at pEnd even for an unknown conversion, so the loop relies on
    // ReadFormatSpec setting it in both cases.
    p = spec.pEnd;
    if (bKnown && spec.cConversion == '%') {
      out += '%';
      continue;
    }
    int nWidth = spec.nWidth;
    int nPrecision = spec.nPrecision;
    bool bLeft = false;
    // The star argument is consumed even when it is not an integer, and the width from the spec
    // then stays. "%*d" with -6 and 42 gives bLeft and width 6, so 42 is printed with "%-6lld".
    if (bKnown && spec.bStarWidth && nNext < nArgs && StarValue(pArgs[nNext++], nWidth) && nWidth < 0) {
      bLeft = true;
      nWidth = -nWidth;
    }
    // Read after the width because that is the argument order. A negative precision counts as none
    // given.
    if (bKnown && spec.bStarPrecision && nNext < nArgs && StarValue(pArgs[nNext++], nPrecision) && nPrecision < 0)
      nPrecision = -1;
    // What cannot be printed is copied as written: "%d %d" with the single argument 5 gives "5
    // %d".
    if (!bKnown || nNext >= nArgs) {
      out.append(pPercent, static_cast<size_t>(p - pPercent));
      continue;
    }
    PrintConversion(out, spec, bLeft, nWidth, nPrecision, pArgs[nNext++]);
  }
  uselocale(old);
  return out;
}

}  // namespace vx::detail

int CString::Compare(const char* s) const {
  // strcmp stops at the first zero character, so text after an embedded zero does not take part.
  // Null compares as empty.
  int r = std::strcmp(m_s.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
  const char* a = m_s.c_str();
  const char* b = s ? s : "";
  for (;; ++a, ++b) {
    // Folding to lower case decides where the characters between 'Z' and 'a' sort: '_' (95) comes
    // before 'b' (98), so "a_" is less than "AB". The unsigned cast puts bytes above 127 after
    // ASCII.
    unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
    unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // The start is fixed first because the limit for count depends on it: Mid(3, 10) of "hello"
  // gives "lo". A negative start moves to 0 without shortening count, so Mid(-2, 3) gives "hel".
  first = Clamp(first, 0, GetLength());
  count = Clamp(count, 0, GetLength() - first);
  return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  // Limiting count before the subtraction keeps the start from going negative when more characters
  // are asked for than exist.
  count = Clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

// With a null or empty set no character qualifies, so the result is empty; SpanExcluding returns
// the whole string in that case.
CString CString::SpanIncluding(const char* set) const {
  size_t n = m_s.find_first_not_of(set ? set : "");
  return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const {
  size_t n = m_s.find_first_of(set ? set : "");
  return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString& CString::MakeUpper() {
  std::transform(m_s.begin(), m_s.end(), m_s.begin(), AsciiUpper);
  return *this;
}

CString& CString::MakeLower() {
  std::transform(m_s.begin(), m_s.end(), m_s.begin(), AsciiLower);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

int CString::Replace(char oldCh, char newCh) {
  int n = 0;
  for (char& c : m_s) {
    if (c != oldCh) continue;
    c = newCh;
    ++n;
  }
  return n;
}

int CString::Replace(const char* oldText, const char* newText) {
  // An empty search text would match at every position without moving pos on, and the loop below
  // would not end.
  if (!oldText || !*oldText) return 0;
  const std::string from(oldText);
  const std::string to(newText ? newText : "");
  std::string out;
  int n = 0;
  size_t pos = 0;
  // The search runs over the unchanged m_s and skips each match whole, so inserted text is never
  // searched again: "aa" to "a" in "aaaa" gives "aa" and returns 2.
  for (size_t hit; (hit = m_s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(m_s, pos, hit - pos);
    out += to;
    ++n;
  }
  if (n == 0) return 0;
  out.append(m_s, pos, std::string::npos);
  m_s.swap(out);
  return n;
}

int CString::Remove(char ch) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
  // An index outside the string is moved to the nearer end, unlike in Delete, where it makes the
  // call do nothing.
  index = Clamp(index, 0, GetLength());
  m_s.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* s) {
  index = Clamp(index, 0, GetLength());
  m_s.insert(static_cast<size_t>(index), s ? s : "");
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0 || index >= GetLength() || count <= 0) return GetLength();
  // erase cuts a count that runs past the end, so only the index needs the check above.
  m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsBlank(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char target) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == target) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(const char* targets) {
  size_t i = m_s.find_first_not_of(targets ? targets : "");
  // No position found means that every character is a target, or that the string is empty; either
  // way nothing remains. A null set matches nothing and leaves the text alone.
  m_s.erase(0, i == std::string::npos ? m_s.size() : i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && IsBlank(m_s[n - 1])) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimRight(char target) {
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == target) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  size_t i = m_s.find_last_not_of(targets ? targets : "");
  m_s.resize(i == std::string::npos ? 0 : i + 1);
  return *this;
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t i = m_s.find(ch, static_cast<size_t>(start));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::Find(const char* sub, int start) const {
  // A start equal to the length is allowed here, unlike for a single character, because an empty
  // text matches there: Find("", 3) in "abc" gives 3.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t i = m_s.find(sub, static_cast<size_t>(start));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(char ch) const {
  size_t i = m_s.rfind(ch);
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(const char* set) const {
  size_t i = m_s.find_first_of(set ? set : "");
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

// Call repeatedly with the same start variable until it becomes -1. Runs of delimiters yield no
// empty tokens: "a,,b" split at "," gives "a" with start 2, "b" with start 4, then an empty string
// with start -1.
CString CString::Tokenize(const char* delims, int& start) const {
  if (start < 0) return CString();
  const char* d = delims ? delims : "";
  size_t from = m_s.find_first_not_of(d, static_cast<size_t>(start));
  if (from == std::string::npos) {
    start = -1;
    return CString();
  }
  size_t to = m_s.find_first_of(d, from);
  if (to == std::string::npos) to = m_s.size();
  // Steps over the delimiter that ended the token, but not past the end of the string.
  start = static_cast<int>(std::min(to + 1, m_s.size()));
  return CString(m_s.substr(from, to - from));
}

// The pointer leads into m_s itself, so it holds only until the string is next changed. Growth is
// filled with zeros, which count towards the length until ReleaseBuffer cuts them off.
char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
  return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(length < 0 ? 0 : length));
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = static_cast<int>(std::strlen(m_s.c_str()));
  // The minimum means this call can shorten the string but never lengthen it.
  m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const char* b) { return CString(a.str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
CString operator+(char a, const CString& b) { return CString(a + b.str()); }
