// _variant_t: conversions between a property value and its text.
#include <ui/Variant.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

// An unlisted type, such as an empty variant, gives an empty string.
CString _variant_t::ToString() const {
  CString s;
  switch (vt) {
    case VT_BOOL: return boolVal != VARIANT_FALSE ? "True" : "False";
    case VT_I4: s.Format("%d", lVal); return s;
    // %g keeps six significant digits: 1234567.0 becomes "1.23457e+06".
    case VT_R8: s.Format("%g", dblVal); return s;
    case VT_BSTR: return m_sText;
    default: return s;
  }
}

// Each refusal returns before *this is assigned, so a failed conversion leaves the old type and
// value in place.
BOOL _variant_t::FromString(const CString& s, VARTYPE vtNew) {
  CString t(s);
  t.Trim();
  // Text is stored from s, not from the trimmed t, so its outer blanks survive.
  if (vtNew == VT_BSTR) {
    *this = _variant_t(s);
    return TRUE;
  }
  if (vtNew == VT_BOOL) {
    const bool yes = t.CompareNoCase("True") == 0 || t.CompareNoCase("Yes") == 0 || t == "1";
    const bool no = t.CompareNoCase("False") == 0 || t.CompareNoCase("No") == 0 || t == "0";
    if (!yes && !no) return FALSE;
    *this = _variant_t(yes);
    return TRUE;
  }
  // strtoll and strtod leave end at the terminator for empty text, so the *end tests below would
  // let it through as 0.
  if (t.IsEmpty()) return FALSE;
  char* end = nullptr;
  errno = 0;
  if (vtNew == VT_I4) {
    const long long n = std::strtoll(t, &end, 10);
    // A nonzero *end means trailing characters, as in "12abc". long long is wider than lVal's
    // range, so 2147483648 parses without errno and is refused by the comparison.
    if (*end != '\0' || errno != 0 || n < -2147483648LL || n > 2147483647LL) return FALSE;
    *this = _variant_t(static_cast<int>(n));
    return TRUE;
  }
  if (vtNew == VT_R8) {
    const double d = std::strtod(t, &end);
    // strtod accepts "inf" and "nan"; isfinite refuses them.
    if (*end != '\0' || errno != 0 || !std::isfinite(d)) return FALSE;
    *this = _variant_t(d);
    return TRUE;
  }
  return FALSE;
}

bool _variant_t::ToBool() const {
  switch (vt) {
    case VT_BOOL: return boolVal != VARIANT_FALSE;
    case VT_I4: return lVal != 0;
    case VT_R8: return dblVal != 0;
    case VT_BSTR: return m_sText.CompareNoCase("True") == 0 || m_sText.CompareNoCase("Yes") == 0 || m_sText == "1";
    default: return false;
  }
}

_variant_t::operator long() const {
  switch (vt) {
    case VT_BOOL: return boolVal != VARIANT_FALSE ? 1 : 0;
    case VT_I4: return lVal;
    case VT_R8: return static_cast<long>(dblVal);
    case VT_BSTR: {
      // The text read whole, as FromString reads it; one that is no whole number converts to 0.
      _variant_t number;
      return number.FromString(m_sText, VT_I4) ? number.lVal : 0;
    }
    default: return 0;
  }
}

// Types are compared before values, so a VT_I4 of 1 differs from a VT_R8 of 1.0.
bool _variant_t::operator==(const _variant_t& o) const {
  if (vt != o.vt) return false;
  switch (vt) {
    case VT_BOOL: return boolVal == o.boolVal;
    case VT_I4: return lVal == o.lVal;
    case VT_R8: return dblVal == o.dblVal;
    case VT_BSTR: return m_sText == o.m_sText;
    default: return true;
  }
}
