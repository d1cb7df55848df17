// What the move, turn and copy tools share: board-range checks of typed values and of moved
// extents, with the message that names a refused value.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>

class CDataExchange;
class CWnd;
class IUnitInfo;

/// The board units of a length of the current display unit; false (with a message naming the
/// typed value) when it is not a finite number or falls outside the 32-bit board range.
bool BoardLengthOf(IUnitInfo* pUnitInfo, double fValue, long& nBoard);
/// As BoardLengthOf for the value of edit nField of the dialog: a refusal names the value as the
/// user typed it and leaves the focus in the edit.
bool FieldLengthOf(CWnd* pDlg, int nField, IUnitInfo* pUnitInfo, double fValue, long& nBoard);
/// DDX_Text of the length or coordinate typed in edit nField: a number too large for a double
/// is refused as out of the board's range, named as typed, and not as a text that is no number.
void DDX_BoardNumber(CDataExchange* pDX, CWnd* pDlg, int nField, double& fValue);
/// Refuses the text typed in edit nField of the dialog as out of the board's range and puts the
/// focus back in the edit.
void RefuseField(CWnd* pDlg, int nField);
/// True when every corner of the rectangle stays in the 32-bit range; otherwise a message
/// naming the value that does not fit.
bool FitsBoardRange(long long nLeft, long long nTop, long long nRight, long long nBottom);
/// Shows "%s is out of the board's range." with the text.
void RefuseValue(const CString& sValue);
/// The ends of a range of fMinBoard to fMaxBoard board units as a person is told them: in the
/// display unit, each rounded inwards to the unit's places, the upper one followed by the unit.
void UnitRangeTexts(IUnitInfo* pUnitInfo, double fMinBoard, double fMaxBoard, CString& sMin, CString& sMax);
