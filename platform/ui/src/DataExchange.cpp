// Dialog data exchange: the DDX_ helpers move values between members and controls, the DDV_
// helpers check them with the standard messages. Numbers are written and read in the C locale.
#include <ui/DataExchange.h>

#include <base/Prompt.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>
#include <ui/SliderCtrl.h>

#include "UiResources.h"
#include "WndImpl.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

using vx::ui::UiString;

// One exchange runs in a single direction: with m_bSaveAndValidate set, control contents move into
// members; otherwise members are written to controls. CDialog::UpdateData builds one per call and
// turns the CUserException thrown here into FALSE, so a failure skips the remaining DDX_ and DDV_
// calls while members stored before it keep their new values.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Looks the control up and records it as the last one prepared, which is the control Fail and
// DDV_MaxChars act on. A missing control throws before the record changes.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  CWnd* p = m_pDlgWnd->GetDlgItem(nIDC);
  if (p == nullptr) {
    std::fprintf(stderr, "platform_ui: dialog data exchange names control %d, which the dialog does not have\n", nIDC);
    throw CUserException();
  }
  m_nLastId = nIDC;
  m_bEditLastControl = FALSE;
  return p;
}

// The flag is set after PrepareCtrl because that call clears it; in the other order Fail would not
// select the text.
CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* p = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return p;
}

// Ends the exchange by throwing on every path, which is what lets FailWith be marked noreturn.
// While saving, it first puts the focus on the last prepared control, so a DDV_ check has to
// follow the DDX_ call for the same control.
void CDataExchange::Fail() {
  if (!m_bSaveAndValidate)
    throw CUserException();
  if (CWnd* p = m_pDlgWnd->GetDlgItem(m_nLastId)) {
    p->SetFocus();
    // Selecting from 0 to -1 marks the whole text, so the next key typed replaces the refused
    // entry.
    if (m_bEditLastControl)
      p->SendMessage(EM_SETSEL, 0, -1);
  }
  throw CUserException();
}

namespace {

// Reading through PrepareEditCtrl also registers the field, so a parse error found by the caller
// sends the focus back to it.
CString Text(CDataExchange* pDX, int nIDC) {
  CString s;
  pDX->PrepareEditCtrl(nIDC)->GetWindowText(s);
  return s;
}

void Put(CDataExchange* pDX, int nIDC, const CString& s) { pDX->PrepareEditCtrl(nIDC)->SetWindowText(s); }

// The message comes first because Fail throws and nothing after it would run.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Whole-field integer parse: leading and trailing blanks allowed, nothing else.
bool ParseInteger(const CString& s, long long lo, long long hi, long long& out) {
  CString t(s);
  t.Trim();
  if (t.IsEmpty()) return false;
  char* end = nullptr;
  // strtoll reports overflow only through errno and does not clear it on success, so a stale value
  // would refuse good input.
  errno = 0;
  const long long v = std::strtoll(t.GetString(), &end, 10);
  // Text left after the number is refused: "12.5" stops at the point, and "abc" leaves end at the
  // start. For an int field, "99999999999" fits a long long but fails the test against hi.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Decimal digits, a sign, a point and an exponent only: strtod would also take hexadecimal,
// "inf" and "nan", which no one types for a length.
bool DecimalCharacters(const CString& s) {
  for (const char* p = s.GetString(); *p != '\0'; ++p) {
    if ((*p < '0' || *p > '9') && *p != '+' && *p != '-' && *p != '.' && *p != 'e' && *p != 'E') return false;
  }
  return true;
}

bool ParseReal(const CString& s, double& out) {
  CString t(s);
  t.Trim();
  // The character test runs before strtod, so "0x10" is refused at its 'x' instead of being read
  // as 16. Misplaced characters, as in "1-2", pass this test and are caught by the end check
  // below.
  if (t.IsEmpty() || !DecimalCharacters(t)) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.GetString(), &end);
  if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Formats with a number of significant digits, not decimal places: 0.5 with 6 digits gives "0.5",
// without padding zeros.
CString Real(double v, int digits) {
  CString s;
  s.Format("%.*g", digits, v);
  return s;
}

}  // namespace

namespace {

// The counterpart of FailWith for callers outside a data exchange: it reports by returning FALSE
// instead of throwing, so a reader can return its result directly. A null field gets the message
// but no focus change.
BOOL RefuseTyped(CWnd* pField, const CString& sMessage) {
  AfxMessageBox(sMessage, MB_ICONEXCLAMATION);
  if (pField == nullptr) return FALSE;
  pField->SetFocus();
  if (pField->Impl().sClass.CompareNoCase("Edit") == 0) pField->SendMessage(EM_SETSEL, 0, -1);
  return FALSE;
}

// The full int range means the caller set no limits, so the message asks for a whole number
// without quoting the two extremes.
CString IntRange(int nMin, int nMax) {
  if (nMin == INT_MIN && nMax == INT_MAX) return UiString(vx::ui::IDS_PARSE_INT);
  CString a, b;
  a.Format("%d", nMin);
  b.Format("%d", nMax);
  return UiString(vx::ui::IDS_PARSE_INT_RANGE, a, b);
}

}  // namespace

// On refusal nValue keeps its old value. The bounds are inclusive, and the narrowing cast is exact
// because the parser has already held v within them.
BOOL AfxReadTypedInt(const CString& sText, int& nValue, CWnd* pField, int nMin, int nMax) {
  long long v = 0;
  if (!ParseInteger(sText, nMin, nMax, v)) return RefuseTyped(pField, IntRange(nMin, nMax));
  nValue = static_cast<int>(v);
  return TRUE;
}

BOOL AfxReadTypedReal(const CString& sText, double& dValue, CWnd* pField) {
  double v = 0;
  if (!ParseReal(sText, v)) return RefuseTyped(pField, UiString(vx::ui::IDS_PARSE_REAL));
  dValue = v;
  return TRUE;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  if (!pDX->m_bSaveAndValidate) { CString s; s.Format("%d", value); Put(pDX, nIDC, s); return; }
  long long v = 0;
  if (!ParseInteger(Text(pDX, nIDC), INT32_MIN, INT32_MAX, v)) FailWith(pDX, UiString(vx::ui::IDS_PARSE_INT));
  value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  if (!pDX->m_bSaveAndValidate) { CString s; s.Format("%u", value); Put(pDX, nIDC, s); return; }
  long long v = 0;
  const CString t = Text(pDX, nIDC);
  // The search for '-' also refuses "-0", which would otherwise parse as 0 and pass the range
  // test.
  if (t.Find('-') >= 0 || !ParseInteger(t, 0, UINT32_MAX, v)) FailWith(pDX, UiString(vx::ui::IDS_PARSE_UINT));
  value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  if (!pDX->m_bSaveAndValidate) { CString s; s.Format("%ld", value); Put(pDX, nIDC, s); return; }
  long long v = 0;
  if (!ParseInteger(Text(pDX, nIDC), LONG_MIN, LONG_MAX, v)) FailWith(pDX, UiString(vx::ui::IDS_PARSE_INT));
  value = static_cast<long>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  if (!pDX->m_bSaveAndValidate) { Put(pDX, nIDC, Real(value, FLT_DIG)); return; }
  double v = 0;
  // The text is parsed as a double, so "1e39" is a valid number there but exceeds FLT_MAX; it is
  // refused before the cast to float.
  if (!ParseReal(Text(pDX, nIDC), v) || std::fabs(v) > FLT_MAX) FailWith(pDX, UiString(vx::ui::IDS_PARSE_REAL));
  value = static_cast<float>(v);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (!pDX->m_bSaveAndValidate) { Put(pDX, nIDC, Real(value, DBL_DIG)); return; }
  double v = 0;
  if (!ParseReal(Text(pDX, nIDC), v)) FailWith(pDX, UiString(vx::ui::IDS_PARSE_REAL));
  value = v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) value = Text(pDX, nIDC);
  else Put(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* p = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(p->SendMessage(BM_GETCHECK));
  else p->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

// nIDC names the first button of the group, and value is a zero-based index among its radio
// buttons, with -1 for no choice. The walk follows window order, so reordering the controls
// changes what a stored index means.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* pFirst = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from the first button to the next control that starts a group; only its
  // radio buttons count, so that an edit between two of them takes no index.
  for (CWnd* p = pFirst; p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
    // The first button may carry WS_GROUP itself, so it is exempt; otherwise the walk would end
    // before it began.
    if (p != pFirst && (p->Impl().dwStyle & WS_GROUP) != 0) break;
    const DWORD type = p->Impl().dwStyle & BS_TYPEMASK;
    if (p->Impl().sClass.CompareNoCase("Button") != 0 || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
      continue;
    if (pDX->m_bSaveAndValidate) {
      if (p->SendMessage(BM_GETCHECK) == BST_CHECKED) value = index;
    } else {
      // Each radio button is written, not just the chosen one, so the previous choice is cleared;
      // a value of -1 matches no index and leaves the group unchecked.
      p->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  // The cast is unchecked, so nIDC must name a control whose object is a CComboBox, as the dialog
  // makes for the "ComboBox" class.
  auto* p = static_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) index = p->GetCurSel();
  else p->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  auto* p = static_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  // The low two bits of the style hold the combo box kind. A drop-down list has no edit field, so
  // its text comes from the selected item and free text cannot be put into it.
  const bool dropList = (p->Impl().dwStyle & 0x3) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    if (dropList) {
      const int sel = p->GetCurSel();
      // Emptied first, so that saving with nothing selected gives an empty string and not the
      // member's old value.
      value.Empty();
      if (sel != CB_ERR) p->GetLBText(sel, value);
    } else {
      p->GetWindowText(value);
    }
    return;
  }
  if (p->SelectString(-1, value) == CB_ERR && !dropList)
    p->SetWindowText(value);
}

// Differs from DDX_CBString only when loading: SelectString accepts an item that merely begins
// with the value, so "10" could select "100", while this looks for the whole text.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  auto* p = static_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) { DDX_CBString(pDX, nIDC, value); return; }
  const int i = p->FindStringExact(-1, value);
  if (i != CB_ERR) p->SetCurSel(i);
  else if ((p->Impl().dwStyle & 0x3) != CBS_DROPDOWNLIST) p->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* p = static_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) index = p->GetCurSel();
  else p->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  auto* p = static_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) {
    const int sel = p->GetCurSel();
    value.Empty();
    if (sel != LB_ERR) p->GetText(sel, value);
    return;
  }
  // A value without a matching item clears the selection, so the list does not go on showing an
  // earlier choice.
  if (p->SelectString(-1, value) == LB_ERR) p->SetCurSel(-1);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  auto* p = static_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
  if (pDX->m_bSaveAndValidate) value = p->GetPos();
  else p->SetPos(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // UpdateData may run many times for one dialog; once the member is attached to a window, later
  // exchanges leave it as it is.
  if (rControl.m_hWnd != nullptr)
    return;
  CWnd* p = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(p->m_hWnd))
    pDX->Fail();
}

namespace {

template <class T>
void CheckRange(CDataExchange* pDX, T value, T lo, T hi, UINT msg, vx::FormatString<T> fmt) {
  if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi))
    return;
  CString a, b;
  a.Format(fmt, lo);
  b.Format(fmt, hi);
  FailWith(pDX, UiString(msg, a, b));
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, vx::ui::IDS_PARSE_INT_RANGE, "%d");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, vx::ui::IDS_PARSE_UINT_RANGE, "%u");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, vx::ui::IDS_PARSE_INT_RANGE, "%ld");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX, UiString(vx::ui::IDS_PARSE_REAL_RANGE, Real(minVal, FLT_DIG), Real(maxVal, FLT_DIG)));
}
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX, UiString(vx::ui::IDS_PARSE_REAL_RANGE, Real(minVal, DBL_DIG), Real(maxVal, DBL_DIG)));
}

namespace {

// fValue rounded at nDecimals places towards the given side.
double RoundedAt(double fValue, int nDecimals, bool bUp) {
  const double fScale = std::pow(10.0, nDecimals);
  const double fScaled = fValue * fScale;
  // A bound that already sits on the places stays, whatever the last bits of its product say.
  const double fNear = std::round(fScaled);
  // For 0.07 at two places the product comes out slightly above 7, and rounding up would give
  // 0.08; the tolerance returns 0.07 instead.
  if (std::fabs(fScaled - fNear) <= 1e-6) return fNear / fScale;
  return (bUp ? std::ceil(fScaled) : std::floor(fScaled)) / fScale;
}

}  // namespace

CString AfxBoundText(double fValue, int nDecimals, bool bUp) {
  CString s;
  s.Format("%.*f", nDecimals, RoundedAt(fValue, nDecimals, bUp));
  // Zeros are trimmed only behind a point: "2.50" becomes "2.5" and "10.00" becomes "10", while
  // "100" printed with no decimals keeps its zeros.
  if (s.Find('.') >= 0) {
    s.TrimRight('0');
    s.TrimRight('.');
  }
  // A small negative bound can round to negative zero: -0.004 rounded up at two places prints
  // "-0.00", which the trimming leaves as "-0".
  if (s == "-0") s = "0";
  return s;
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal, int nDecimals,
                      LPCTSTR pszUnit) {
  // The lower bound rounds up and the upper one down, so the limits quoted in the message are
  // themselves accepted. With two places, 0.125 becomes 0.13 as a minimum and 0.12 as a maximum,
  // and the value is tested against these rounded limits.
  const double fMin = RoundedAt(minVal, nDecimals, true);
  const double fMax = RoundedAt(maxVal, nDecimals, false);
  if (!pDX->m_bSaveAndValidate || (value >= fMin && value <= fMax)) return;
  const CString sUnit = pszUnit != nullptr && *pszUnit != '\0' ? CString(" ") + pszUnit : CString();
  FailWith(pDX, UiString(vx::ui::IDS_PARSE_REAL_RANGE, AfxBoundText(fMin, nDecimals, true),
                         AfxBoundText(fMax, nDecimals, false) + sUnit));
}

void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // Loading limits the edit, so a person cannot type more.
    if (CWnd* p = pDX->m_pDlgWnd->GetDlgItem(pDX->m_nLastId)) p->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
    return;
  }
  // The limit counts characters, not the bytes of their UTF-8 form.
  int nCount = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter counts
  // once.
  for (const char* p = value.GetString(); *p != '\0'; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++nCount;
  if (nCount <= nChars) return;
  CString n;
  n.Format("%d", nChars);
  FailWith(pDX, UiString(vx::ui::IDS_PARSE_STRING_SIZE, n));
}
