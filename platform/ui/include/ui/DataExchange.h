// Dialog data exchange: CDataExchange and the DDX_/DDV_ helpers that move values between a
// dialog's members and its controls, with the standard messages for bad input.
#pragma once

#include <ui/Wnd.h>

#include <climits>

#include "platform_uiExport.h"

class PLATFORM_UI_API CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  /// The control with that id, made the one a failure returns to; null (with a failure) when
  /// the dialog has no such control.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  /// Ends the exchange: the message was shown; the failing control gets the focus.
  [[noreturn]] void Fail();

  int m_nLastId = 0;
  BOOL m_bEditLastControl = FALSE;
};

/// Thrown by CDataExchange::Fail and caught by UpdateData.
class PLATFORM_UI_API CUserException {
public:
  virtual ~CUserException() = default;
};

PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
PLATFORM_UI_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
PLATFORM_UI_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_UI_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_UI_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
PLATFORM_UI_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
PLATFORM_UI_API void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
PLATFORM_UI_API void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
PLATFORM_UI_API void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
PLATFORM_UI_API void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_UI_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

/// A number typed where no DDX_Text reads it (a grid or list cell, an edit read by hand), read
/// whole with DDX_Text's rules. A text that is no number, or an integer outside nMin..nMax, shows
/// DDX_Text's message, gives the focus back to pField when one is named (an edit's text selected)
/// and returns FALSE with the value unchanged.
PLATFORM_UI_API BOOL AfxReadTypedInt(const CString& sText, int& nValue, CWnd* pField = nullptr, int nMin = INT_MIN,
                                     int nMax = INT_MAX);
PLATFORM_UI_API BOOL AfxReadTypedReal(const CString& sText, double& dValue, CWnd* pField = nullptr);

PLATFORM_UI_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
PLATFORM_UI_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
PLATFORM_UI_API void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
PLATFORM_UI_API void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
PLATFORM_UI_API void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
/// A length or coordinate of a display unit from minVal to maxVal: the range a person is told and
/// held to is each end rounded inwards to the unit's nDecimals places ("25.4", not a float's
/// "25.4000000000003"), the upper one followed by the unit's name.
PLATFORM_UI_API void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal,
                                      int nDecimals, LPCTSTR pszUnit);
/// fValue with nDecimals places at most, rounded towards -infinity (bUp false) or +infinity,
/// without trailing zeros: a range's end as a person is told it.
PLATFORM_UI_API CString AfxBoundText(double fValue, int nDecimals, bool bUp);
PLATFORM_UI_API void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);
