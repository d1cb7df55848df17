// The number-format guess of the photoplot and drill identifications: the digit counts collected
// from the written numbers and the board size a reading of them gives.
#pragma once

#include <base/String.h>

class ExtentProbe;

/// Guesses the decimal digits in inch and in mm from the size of the probe's drawing, expecting
/// a board between fLowest and fHighest inches. Fails for an empty drawing or a size of one
/// digit or more than ten.
bool GuessNumberFormat(const ExtentProbe& probe, double fLowest, double fHighest, int nZeroMode, int nDigitCount,
                       int& nInchDecimals, int& nMetricDecimals, double& fInchSize, double& fMetricSize);

/// Collects the zero mode and the widest digit count from one written coordinate.
void ClassifyNumberText(const CString& text, int& nZeroMode, int& nDigitCount, int& nSettled);
