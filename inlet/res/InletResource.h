// The import library's resource ids and its resource module: the string table in English,
// simplified and traditional Chinese.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_READING = 1;                    // progress text before a file name
constexpr UINT IDS_DCODE_UNDEFINED = 2;            // a D-code used but never defined (%d)
constexpr UINT IDS_IJ_NEGATIVE = 3;                // single-quadrant arc with a negative offset
constexpr UINT IDS_STATEMENT_TOO_LONG = 4;         // a statement past the reader's limit
constexpr UINT IDS_BUDGET_SPENT = 5;               // a file past the output budget
constexpr UINT IDS_NUMBER_RANGE = 6;               // a number off the board range (%s)
constexpr UINT IDS_CHARSET_EIA = 7;                // an EIA punched-tape file
constexpr UINT IDS_NO_ARC_CENTRE = 8;              // single-quadrant arc without a centre
constexpr UINT IDS_NEGATIVE_IMAGE = 9;             // IPNEG read, image kept positive
constexpr UINT IDS_DCODE_RANGE = 10;               // an image D-code past the table (%d)
constexpr UINT IDS_EXCELLON_UNKNOWN_LINE = 100;    // a drill statement not understood (%d: its line)
constexpr UINT IDS_EXCELLON_UNDEFINED_TOOL = 101;  // a drill tool used without a size (%d)
constexpr UINT IDS_EXCELLON_TOOL_RANGE = 102;      // a drill tool past the tool table
constexpr UINT IDS_EXCELLON_ITEMS_DROPPED = 103;   // items of such tools dropped (%llu)
constexpr UINT IDS_EXCELLON_ARC_RADIUS = 104;      // an arc radius below half its chord
constexpr UINT IDS_EXCELLON_BUDGET = 105;          // a statement past the drill file's item budget
constexpr UINT IDS_SIEBMEYER_LINE_TOO_LONG = 106;  // a Sieb & Meyer line past 1023 characters

const CResourceModule& InletResources();
/// One string of the table in the thread's language.
CString InletString(UINT nId);
