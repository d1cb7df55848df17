// The printf formats of CString::Format and the writers built on it. A format written in the code
// is checked against its arguments when it is compiled (vx::FormatString): a conversion that does
// not fit its argument, or a missing or surplus argument, fails the build. A format known only
// when the program runs (a string-table text, a CString) goes through vx::CRuntimeFormat; every
// argument carries its type and width to the formatter, so an integer is printed as its value
// whatever the conversion's length letter says.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <string>
#include <type_traits>

#include "platform_baseExport.h"

class CString;

namespace vx::detail {

enum class EFormatKind : unsigned char { Signed, Unsigned, Float, Text, Pointer };

/// What a Format argument is to the formatter: an integer narrower than int counts as the int
/// it is promoted to.
struct FORMAT_TYPE {
  EFormatKind kind;
  unsigned char nBytes;
};

template <typename T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>;

template <typename T>
consteval FORMAT_TYPE FormatTypeOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, CString> || std::is_same_v<U, std::string>) {
    return {EFormatKind::Text, 0};
  } else if constexpr (std::is_enum_v<U>) {
    return FormatTypeOf<std::underlying_type_t<U>>();
  } else if constexpr (std::is_integral_v<U>) {
    if constexpr (sizeof(U) < sizeof(int) || std::is_same_v<U, bool>) return {EFormatKind::Signed, sizeof(int)};
    return {std::is_signed_v<U> ? EFormatKind::Signed : EFormatKind::Unsigned, static_cast<unsigned char>(sizeof(U))};
  } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
    return {EFormatKind::Float, sizeof(double)};
  } else if constexpr (std::is_array_v<U>) {
    return {kIsCharacter<std::remove_cv_t<std::remove_extent_t<U>>> ? EFormatKind::Text : EFormatKind::Pointer, 0};
  } else if constexpr (std::is_pointer_v<U>) {
    return {kIsCharacter<std::remove_cv_t<std::remove_pointer_t<U>>> ? EFormatKind::Text : EFormatKind::Pointer, 0};
  } else {
    static_assert(std::is_null_pointer_v<U>, "Format takes integers, floating values, texts and pointers");
    return {EFormatKind::Pointer, 0};
  }
}

/// One argument as the formatter receives it.
struct FORMAT_VALUE {
  FORMAT_TYPE type;
  union {
    long long i;
    unsigned long long u;
    double f;
    const char* s;
    const void* p;
  };
};

template <typename C>
const char* FormatText(const C* p) {
  return reinterpret_cast<const char*>(p);
}

template <typename T>
FORMAT_VALUE FormatArg(const T& v) {
  constexpr FORMAT_TYPE type = FormatTypeOf<T>();
  FORMAT_VALUE value{type, {0}};
  if constexpr (std::is_same_v<T, CString>) {
    value.s = static_cast<const char*>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value.s = v.c_str();
  } else if constexpr (std::is_enum_v<T>) {
    value = FormatArg(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (type.kind == EFormatKind::Signed) {
    value.i = static_cast<long long>(v);
  } else if constexpr (type.kind == EFormatKind::Unsigned) {
    value.u = static_cast<unsigned long long>(v);
  } else if constexpr (type.kind == EFormatKind::Float) {
    value.f = static_cast<double>(v);
  } else if constexpr (type.kind == EFormatKind::Text) {
    value.s = FormatText(v);
  } else {
    value.p = static_cast<const void*>(v);
  }
  return value;
}

/// The length letters of a conversion.
enum class EFormatLength : unsigned char { None, Char, Short, Long, LongLong, LongDouble, Wide };

/// One conversion of a format, read from just after its '%'.
struct FORMAT_SPEC {
  const char* pFlags = nullptr;
  int nFlags = 0;
  bool bStarWidth = false;
  int nWidth = -1;  ///< -1: none written
  bool bStarPrecision = false;
  int nPrecision = -1;  ///< -1: none written
  EFormatLength length = EFormatLength::None;
  char cConversion = 0;
  const char* pEnd = nullptr;  ///< just after the conversion, or where the reading stopped
};

constexpr bool IsFormatDigit(char c) {
  return c >= '0' && c <= '9';
}

/// A run of digits as a number; false when it exceeds what an int holds.
constexpr bool ReadFormatNumber(const char*& p, int& n) {
  n = 0;
  for (; IsFormatDigit(*p); ++p) {
    if (n > (0x7FFFFFFF - (*p - '0')) / 10) return false;
    n = n * 10 + (*p - '0');
  }
  return true;
}

constexpr bool IsFormatFlag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'';
}

constexpr bool IsFormatConversion(char c) {
  for (const char* p = "diouxXcspneEfFgGaA%"; *p != 0; ++p)
    if (*p == c) return true;
  return false;
}

constexpr const char* ReadFormatLength(const char* p, EFormatLength& length) {
  switch (*p) {
    case 'h': length = p[1] == 'h' ? EFormatLength::Char : EFormatLength::Short; return p + (p[1] == 'h' ? 2 : 1);
    case 'l': length = p[1] == 'l' ? EFormatLength::LongLong : EFormatLength::Long; return p + (p[1] == 'l' ? 2 : 1);
    case 'q': length = EFormatLength::LongLong; return p + 1;
    case 'L': length = EFormatLength::LongDouble; return p + 1;
    case 'j':
    case 'z':
    case 't': length = EFormatLength::Wide; return p + 1;
    default: length = EFormatLength::None; return p;
  }
}

/// Reads the conversion that starts at p, just after a '%'. False when the text is no conversion
/// this formatter knows; spec.pEnd is then where the reading stopped.
constexpr bool ReadFormatSpec(const char* p, FORMAT_SPEC& spec) {
  spec = FORMAT_SPEC{};
  spec.pFlags = p;
  while (IsFormatFlag(*p)) ++p;
  spec.nFlags = static_cast<int>(p - spec.pFlags);
  bool bNumbers = true;
  if (*p == '*') {
    spec.bStarWidth = true;
    ++p;
  } else if (IsFormatDigit(*p)) {
    bNumbers = ReadFormatNumber(p, spec.nWidth);
  }
  if (bNumbers && *p == '.') {
    ++p;
    if (*p == '*') {
      spec.bStarPrecision = true;
      ++p;
    } else {
      bNumbers = ReadFormatNumber(p, spec.nPrecision);
    }
  }
  p = ReadFormatLength(p, spec.length);
  spec.pEnd = p;
  if (!bNumbers || !IsFormatConversion(*p)) return false;
  spec.cConversion = *p;
  spec.pEnd = p + 1;
  return true;
}

constexpr bool IsIntegerConversion(char c) {
  return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X' || c == 'c';
}

constexpr bool IsFloatConversion(char c) {
  return c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

enum class EFormatFault : unsigned char {
  None,
  UnknownConversion,
  ArgumentMissing,
  ArgumentSurplus,
  ArgumentDoesNotFit,
  StarNotInt
};

constexpr bool IntegerFits(EFormatLength length, FORMAT_TYPE type) {
  if (type.kind != EFormatKind::Signed && type.kind != EFormatKind::Unsigned) return false;
  switch (length) {
    case EFormatLength::None:
    case EFormatLength::Char:
    case EFormatLength::Short: return type.nBytes == sizeof(int);
    case EFormatLength::Long:
    case EFormatLength::LongLong:
    case EFormatLength::Wide: return type.nBytes == sizeof(long long);
    default: return false;
  }
}

constexpr bool ArgumentFits(const FORMAT_SPEC& spec, FORMAT_TYPE type) {
  const char c = spec.cConversion;
  if (c == 'c') return spec.length == EFormatLength::None && IntegerFits(spec.length, type);
  if (IsIntegerConversion(c)) return IntegerFits(spec.length, type);
  if (IsFloatConversion(c))
    return type.kind == EFormatKind::Float &&
           (spec.length == EFormatLength::None || spec.length == EFormatLength::Long);
  if (c == 's') return type.kind == EFormatKind::Text && spec.length == EFormatLength::None;
  if (c == 'p') return type.kind == EFormatKind::Pointer || type.kind == EFormatKind::Text;
  return false;  // %n writes through its argument: never
}

/// The first fault of fmt with arguments of the given types.
constexpr EFormatFault FindFormatFault(const char* fmt, const FORMAT_TYPE* pTypes, size_t nTypes) {
  size_t nNext = 0;
  for (const char* p = fmt; *p != 0; ++p) {
    if (*p != '%') continue;
    FORMAT_SPEC spec;
    if (!ReadFormatSpec(p + 1, spec)) return EFormatFault::UnknownConversion;
    p = spec.pEnd - 1;
    if (spec.cConversion == '%') continue;
    for (bool bStar : {spec.bStarWidth, spec.bStarPrecision}) {
      if (!bStar) continue;
      if (nNext >= nTypes) return EFormatFault::ArgumentMissing;
      if (!IntegerFits(EFormatLength::None, pTypes[nNext++])) return EFormatFault::StarNotInt;
    }
    if (nNext >= nTypes) return EFormatFault::ArgumentMissing;
    if (!ArgumentFits(spec, pTypes[nNext++])) return EFormatFault::ArgumentDoesNotFit;
  }
  return nNext == nTypes ? EFormatFault::None : EFormatFault::ArgumentSurplus;
}

template <typename... Args>
constexpr EFormatFault FindFormatFault(const char* fmt) {
  constexpr FORMAT_TYPE kTypes[sizeof...(Args) + 1] = {FormatTypeOf<std::remove_cvref_t<Args>>()...,
                                                       {EFormatKind::Signed, 0}};
  return FindFormatFault(fmt, kTypes, sizeof...(Args));
}

// Called only while a format is checked in compiling, to fail it there; the name is the message.
inline void FormatConversionUnknown() {}
inline void FormatArgumentMissing() {}
inline void FormatArgumentSurplus() {}
inline void FormatArgumentDoesNotFitConversion() {}
inline void FormatStarArgumentIsNotInt() {}

/// A format the code holds as a constant, checked against the argument types when compiled.
template <typename... Args>
class CFormatString {
public:
  consteval CFormatString(const char* psz) : m_psz(psz) {
    switch (FindFormatFault<Args...>(psz)) {
      case EFormatFault::None: break;
      case EFormatFault::UnknownConversion: FormatConversionUnknown(); break;
      case EFormatFault::ArgumentMissing: FormatArgumentMissing(); break;
      case EFormatFault::ArgumentSurplus: FormatArgumentSurplus(); break;
      case EFormatFault::ArgumentDoesNotFit: FormatArgumentDoesNotFitConversion(); break;
      case EFormatFault::StarNotInt: FormatStarArgumentIsNotInt(); break;
    }
  }
  const char* Get() const { return m_psz; }

private:
  const char* m_psz;
};

}  // namespace vx::detail

namespace vx {

/// The type of a checked format parameter: the argument types are taken from the other
/// parameters, never from the format.
template <typename... Args>
using FormatString = detail::CFormatString<std::type_identity_t<Args>...>;

/// A format known only when the program runs: a string-table text, a CString, a table of formats.
class CRuntimeFormat {
public:
  CRuntimeFormat(const CString& sFormat);
  explicit CRuntimeFormat(const char* pszFormat) : m_psz(pszFormat) {}
  const char* Get() const { return m_psz; }

private:
  const char* m_psz;
};

/// A runtime format held as `const char*`.
inline CRuntimeFormat RuntimeFormat(const char* pszFormat) {
  return CRuntimeFormat(pszFormat);
}

}  // namespace vx

namespace vx::detail {

/// The text of fmt with the arguments, in the C locale. An integer is printed as its value: the
/// length letters of its conversion are not needed, a signed conversion reads the argument as
/// signed and an unsigned one as unsigned at the argument's own width. An argument whose kind does
/// not fit its conversion is printed as its kind prints (an integer as "%d" or "%u", a floating
/// value as "%g", a text as "%s", a pointer as "%p"); %n writes nothing; a conversion without its
/// argument, or one the formatter does not know, is copied as written; surplus arguments are
/// not printed.
PLATFORM_BASE_API std::string FormatC(const char* fmt, const FORMAT_VALUE* pArgs, size_t nArgs);

template <typename... Args>
std::string FormatArgs(const char* fmt, const Args&... args) {
  const FORMAT_VALUE values[sizeof...(Args) + 1] = {FormatArg(args)..., FORMAT_VALUE{{EFormatKind::Signed, 0}, {0}}};
  return FormatC(fmt, values, sizeof...(Args));
}

}  // namespace vx::detail
