// Number texts of the plotter and drawing readers: a text counts by its longest valid decimal
// prefix, so "12.5mm" is 12.5 and "x" is 0; names of special values ("inf", "nan") and hex
// forms are no numbers here.
#pragma once

#include <base/String.h>

#include <vector>

/// The fields of the text, separated by commas, blanks or both, each by its longest decimal
/// prefix (CLenientNumber::Real). Empty
/// fields (a trailing comma, blanks after a comma) give nothing.
std::vector<double> ParameterNumbers(const CString& text);
