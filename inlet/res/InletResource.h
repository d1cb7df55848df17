// The import library's resource ids and its resource module: the string table in English,
// simplified and traditional Chinese.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_FORMAT_ERROR = 1;         // a ticked file without a usable format
constexpr UINT IDS_SELECT_INPUT_FILE = 2;    // OK with no file ticked
constexpr UINT IDS_READING = 20;             // progress text before a file name
constexpr UINT IDS_DCODE_UNDEFINED = 21;     // a D-code used but never defined (%d)
constexpr UINT IDS_IJ_NEGATIVE = 22;         // single-quadrant arc with a negative offset
constexpr UINT IDS_STATEMENT_TOO_LONG = 23;  // a statement past the reader's limit
constexpr UINT IDS_BUDGET_SPENT = 24;        // a file past the output budget
constexpr UINT IDS_NUMBER_RANGE = 25;        // a number off the board range (%s)
constexpr UINT IDS_CHARSET_EIA = 26;         // an EIA punched-tape file
constexpr UINT IDS_NO_ARC_CENTRE = 27;       // single-quadrant arc without a centre
constexpr UINT IDS_DCODE_RANGE = 29;         // an image D-code past the table (%d)
constexpr UINT IDS_FINISH = 30;              // identification done
constexpr UINT IDS_AUTO_IDENTIFYING = 31;    // progress text of identification
constexpr UINT IDS_IMPORTING = 32;           // progress text of the import
constexpr UINT IDS_ALL_ON = 33;              // tooltips of the tick buttons
constexpr UINT IDS_ALL_OFF = 34;
constexpr UINT IDS_COLUMN_PATHNAME = 35;  // the file list's columns
constexpr UINT IDS_COLUMN_FORMAT = 36;
constexpr UINT IDS_COLUMN_PARAMETER = 37;
constexpr UINT IDS_UNIT_AUTO = 38;  // the unit hints of the import dialog
constexpr UINT IDS_UNIT_INCH = 39;
constexpr UINT IDS_UNIT_MM = 40;
constexpr UINT IDS_FILE_PATH = 41;                 // title of the job folder choice
constexpr UINT IDS_CANNOT_OPEN = 42;               // a ticked file that cannot be opened (%s)
constexpr UINT IDS_NOT_READ_AS = 43;               // a ticked file its reader refused (%s, kind)
constexpr UINT IDS_NO_READER = 44;                 // a ticked file of a kind with no reader (%s, kind)
constexpr UINT IDS_NO_JOB_READER = 45;             // an ODB++ folder with no job reader
constexpr UINT IDS_EXCELLON_UNKNOWN_LINE = 100;    // a drill statement not understood (%d: its line)
constexpr UINT IDS_EXCELLON_UNDEFINED_TOOL = 101;  // a drill tool used without a size (%d)
constexpr UINT IDS_EXCELLON_TOOL_RANGE = 102;      // a drill tool past the tool table
constexpr UINT IDS_EXCELLON_ITEMS_DROPPED = 103;   // items of such tools dropped (%llu)
constexpr UINT IDS_EXCELLON_ARC_RADIUS = 104;      // an arc radius below half its chord
constexpr UINT IDS_EXCELLON_CUT_LEFT_OUT = 105;    // no end code (%s: that remark), last statement left out
constexpr UINT IDS_SIEBMEYER_LINE_TOO_LONG = 106;  // a Sieb & Meyer line past 1023 characters
constexpr UINT IDS_EXCELLON_FORMAT_ASSUMED = 120;  // digits not stated (%s: the format read in)
constexpr UINT IDS_EXCELLON_FORMAT_CLASH = 121;    // two formats stated (%s used, %s ignored)
constexpr UINT IDS_ODB_CAPTION = 140;              // progress caption of a job import
constexpr UINT IDS_ODB_NO_STEP = 141;              // a job without a matrix or a step (%s)
constexpr UINT IDS_ODB_UNSAFE_NAME = 142;          // a name that would leave the job folder (%s)
constexpr UINT IDS_ODB_REPEAT_CYCLE = 143;         // a step that repeats itself (%s)
constexpr UINT IDS_ODB_REPEAT_COUNT = 144;         // a step-repeat entry below one copy (%s, %d, %d)
constexpr UINT IDS_ODB_NOT_COMPRESSED = 146;       // a .z file of another format (%s)
constexpr UINT IDS_ODB_CORRUPT = 147;              // a damaged compressed file (%s)
constexpr UINT IDS_ODB_RESIZED_PAD = 149;          // a resized pad, not read (%s: line)
constexpr UINT IDS_ODB_REPEAT_BUDGET = 150;        // step-repeat copies past the budget (%s, %s, %d, %d, %llu)
constexpr UINT IDS_ODB_NOT_REGULAR = 151;          // a job file that is no regular file inside the job (%s)
constexpr UINT IDS_ODB_LAYER_NO_FEATURES = 152;    // a layer folder without its features file (%s layer, %s file)
constexpr UINT IDS_ODB_SYMBOL_NO_FEATURES = 153;   // a symbol folder without its features file (%s symbol, %s file)
constexpr UINT IDS_ODB_NO_LAYER_READ = 154;        // a step of which no layer was read (%s)
constexpr UINT IDS_ODB_REPEAT_NUMBER = 155;        // a step-repeat count that is no number (%s line and reason, %s)
constexpr UINT IDS_DXF_IMPORTING = 160;            // progress text of a DXF import, before the file name
constexpr UINT IDS_DXF_UNKNOWN_ENTITY = 161;       // an entity type the DXF reader does not read
constexpr UINT IDS_DXF_FLAT_BULGE = 162;           // a bulge whose centre leaves the board range
constexpr UINT IDS_DPF_UNKNOWN_KEYWORD = 163;      // a DPF statement or name not understood (%d row, %s)
constexpr UINT IDS_DPF_COMPLEX_MISSING = 164;      // a COMPLEX reference without outline (%d)
constexpr UINT IDS_DPF_BLOCK_MISSING = 165;        // a BLOCK reference without content (%d)
constexpr UINT IDS_DPF_TOKEN_TOO_LONG = 166;       // a DPF token past the token buffer (%d row)
constexpr UINT IDS_DPF_NESTING = 167;              // DPF groups or blocks nested too deep, or a cycle (%d row)
constexpr UINT IDS_WHEEL_DCODE_RANGE = 30800;      // an aperture-list line whose D-code is outside 10-99999
constexpr UINT IDS_WHEEL_SIZE_RANGE = 30801;       // an aperture-list line whose size leaves the board range
constexpr UINT IDS_STUDY_REPLACE = 30802;          // saving over a template (%s: its name)
constexpr UINT IDS_STUDY_BAD_NAME = 30803;         // a template name that names a folder
constexpr UINT IDS_STUDY_CANNOT_WRITE = 30804;     // a template file that cannot be written (%s)
constexpr UINT IDS_STUDY_COLUMN = 30805;           // the property grid's columns
constexpr UINT IDS_STUDY_TYPE = 30806;
constexpr UINT IDS_STUDY_UNIT_MIL = 30807;    // the default units of a template: mil, mm, inch
constexpr UINT IDS_STUDY_ROLE_FIRST = 30810;  // the 13 roles of a piece of a report line
constexpr UINT IDS_STUDY_KIND_FIRST = 30830;  // the 12 kinds of a report line

const CResourceModule& InletResources();
/// One string of the table in the thread's language.
CString InletString(UINT nId);
