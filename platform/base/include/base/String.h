// CString: UTF-8 `char` text with the API the system's code is written against. Format is a
// variadic template whose format written in the code is checked against its arguments when
// compiled (base/FormatString.h); numbers are always formatted in the C locale.
#pragma once

#include <base/FormatString.h>
#include <base/WinTypes.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CString {
public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* text) : m_s(text ? text : "") {}
  CString(const char* text, int length) : m_s(text ? std::string(text, static_cast<size_t>(length < 0 ? 0 : length)) : std::string()) {}
  CString(char ch, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}
  CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}
  CString(const std::string& s) : m_s(s) {}
  CString(std::string&& s) noexcept : m_s(std::move(s)) {}
  CString(std::string_view s) : m_s(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text) { m_s = text ? text : ""; return *this; }
  CString& operator=(char ch) { m_s.assign(1, ch); return *this; }

  int GetLength() const { return static_cast<int>(m_s.size()); }
  BOOL IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
  void SetAt(int i, char ch) { m_s[static_cast<size_t>(i)] = ch; }
  char operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
  operator const char*() const { return m_s.c_str(); }
  const char* GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }

  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
  CString& operator+=(char ch) { m_s += ch; return *this; }
  void Append(const char* s) { *this += s; }
  void Append(const char* s, int n) { if (s && n > 0) m_s.append(s, static_cast<size_t>(n)); }
  // The n characters at s, written into the string's own storage.
  void SetString(const char* s, int n) { m_s.assign(s, s ? static_cast<size_t>(n < 0 ? 0 : n) : 0); }
  void AppendChar(char ch) { m_s += ch; }

  // Byte-wise comparison; CompareNoCase folds A-Z only.
  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;
  int Collate(const char* s) const { return Compare(s); }
  int CollateNoCase(const char* s) const { return CompareNoCase(s); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;

  // Case changes touch A-Z / a-z only; bytes of multi-byte characters stay as they are.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* s);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* set) const;

  // Splits at any of the given delimiters, skipping empty tokens; `start` becomes -1 at the end.
  CString Tokenize(const char* delims, int& start) const;

  template <typename... Args>
  void Format(vx::FormatString<Args...> fmt, const Args&... args) {
    m_s = vx::detail::FormatArgs(fmt.Get(), args...);
  }
  template <typename... Args>
  void AppendFormat(vx::FormatString<Args...> fmt, const Args&... args) {
    m_s += vx::detail::FormatArgs(fmt.Get(), args...);
  }
  /// A format known only when the program runs (a string-table text, a CString).
  template <typename... Args>
  void Format(const vx::CRuntimeFormat& fmt, const Args&... args) {
    m_s = vx::detail::FormatArgs(fmt.Get(), args...);
  }
  template <typename... Args>
  void AppendFormat(const vx::CRuntimeFormat& fmt, const Args&... args) {
    m_s += vx::detail::FormatArgs(fmt.Get(), args...);
  }
  /// The format is string `formatId` of the current resource scope.
  template <typename... Args>
  void Format(UINT formatId, const Args&... args) {
    CString fmt;
    fmt.LoadString(formatId);
    m_s = vx::detail::FormatArgs(fmt.GetString(), args...);
  }

  // Reads string `id` of the current resource scope in the thread's language.
  BOOL LoadString(UINT id);

  // A writable buffer of at least `minLength` characters plus the terminator; ReleaseBuffer
  // fixes the length (-1: up to the first NUL).
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void FreeExtra() { m_s.shrink_to_fit(); }
  void Preallocate(int length) { m_s.reserve(static_cast<size_t>(length < 0 ? 0 : length)); }

private:
  std::string m_s;
};

PLATFORM_BASE_API CString operator+(const CString& a, const CString& b);
PLATFORM_BASE_API CString operator+(const CString& a, const char* b);
PLATFORM_BASE_API CString operator+(const char* a, const CString& b);
PLATFORM_BASE_API CString operator+(const CString& a, char b);
PLATFORM_BASE_API CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

typedef CString CStringA;

inline vx::CRuntimeFormat::CRuntimeFormat(const CString& sFormat) : m_psz(sFormat.GetString()) {}
