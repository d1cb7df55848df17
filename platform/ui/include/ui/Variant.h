// _variant_t: the value of a property-list row: yes/no, a 32-bit integer, a double or text.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "platform_uiExport.h"

typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
#define VT_EMPTY 0
#define VT_I4 3
#define VT_R8 5
#define VT_BSTR 8
#define VT_BOOL 11
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

class PLATFORM_UI_API _variant_t {
public:
  _variant_t() = default;
  _variant_t(bool b) : vt(VT_BOOL), boolVal(b ? VARIANT_TRUE : VARIANT_FALSE) {}
  _variant_t(int n) : vt(VT_I4), lVal(n) {}
  _variant_t(long n) : vt(VT_I4), lVal(static_cast<LONG>(n)) {}
  _variant_t(double d) : vt(VT_R8), dblVal(d) {}
  _variant_t(const char* s) : vt(VT_BSTR), m_sText(s != nullptr ? s : "") {}
  _variant_t(const CString& s) : vt(VT_BSTR), m_sText(s) {}

  VARTYPE vt = VT_EMPTY;
  VARIANT_BOOL boolVal = VARIANT_FALSE;
  LONG lVal = 0;
  double dblVal = 0;

  /// The value as a person reads it: "True"/"False", the number, the text.
  CString ToString() const;
  /// Reads text into a value of type vtNew; FALSE, with the value kept, when it does not read as
  /// one ("12x" for a number).
  BOOL FromString(const CString& s, VARTYPE vtNew);
  /// The value as yes/no: a number other than 0, or the texts "True", "Yes", "1".
  bool ToBool() const;
  operator bool() const { return ToBool(); }
  operator long() const;
  operator CString() const { return ToString(); }
  bool operator==(const _variant_t& o) const;
  bool operator!=(const _variant_t& o) const { return !(*this == o); }

private:
  CString m_sText;
};
