// The Win32 value types, constants and small macros that the system's code is written in.
// LONG is 32 bits on every platform: Linux `long` is 64-bit and is never used for it.
#pragma once

#include <cstddef>
#include <cstdint>

// Gives the Win32 names fixed meanings on the host compiler: integer aliases, pointer-sized
// message parameters, opaque handles, plain coordinate structs, and helpers that pack and unpack
// bytes and words. Text types are plain char, so _T and TEXT leave literals narrow. The
// static_asserts stop the build where a width that the packing and pointer casts rely on does not
// hold.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef int INT;
typedef char CHAR;
typedef char TCHAR;
typedef wchar_t WCHAR;
typedef float FLOAT;
typedef double DOUBLE;

typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;

typedef DWORD COLORREF;
typedef void* HANDLE;
typedef HANDLE HMODULE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define _T(x) x
#define TEXT(x) x

static_assert(sizeof(LONG) == 4, "LONG must be 32 bits");
static_assert(sizeof(DWORD) == 4, "DWORD must be 32 bits");
static_assert(sizeof(LPARAM) == sizeof(void*), "LPARAM must hold a pointer");

// An empty struct of its own makes POSITION a distinct pointer type, so other pointers do not
// convert to it silently.
struct __POSITION {};
typedef __POSITION* POSITION;
// A marker that differs from null; it points at no object and must not be dereferenced.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Red takes the lowest byte: RGB(0x12, 0x34, 0x56) is 0x563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// `hi` is widened to DWORD before the shift, since 0xFFFF << 16 does not fit a signed int.
constexpr LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// The step through DWORD keeps the upper half of a 64-bit result zero: (0, 0x8000) gives
// 0x80000000, not a sign-extended negative value.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef FILETIME* PFILETIME;
typedef FILETIME* LPFILETIME;

// Accepted where Win32 takes one (threads, events, registry keys); the platform ignores it.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define MAX_PATH 260

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#else
#include <cassert>
#define ASSERT(f) assert(f)
#endif
// Still evaluates its argument in every build but never tests it, whereas ASSERT under NDEBUG
// drops the argument with its side effects.
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define UNREFERENCED_PARAMETER(p) ((void)(p))
