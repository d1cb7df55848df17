// The core utility library's own resources: its string table in the three languages.
#pragma once

class CResourceModule;

/// Ids of the library's strings.
constexpr unsigned int IDS_COREKIT_FILE = 61507;
constexpr unsigned int IDS_COREKIT_LINE_TOO_LONG = 61508;  // a text line past the line bound (%d: the bound)
constexpr unsigned int IDS_COREKIT_NUMBER_EMPTY = 61509;   // an empty field where a number belongs
constexpr unsigned int IDS_COREKIT_NUMBER_NOT = 61510;     // %s: the quoted field
constexpr unsigned int IDS_COREKIT_NUMBER_RANGE = 61511;   // %s: the quoted field
constexpr unsigned int IDS_COREKIT_NOT_REGULAR = 61516;    // a path to open names no regular file
constexpr unsigned int IDS_COREKIT_NO_END_CODE = 61530;    // a file without its end code (%s: the code)
constexpr unsigned int IDS_COREKIT_EMPTY_FILE = 61531;     // a file with no line that holds anything

/// The library's resource module; open a CResourceScope on it before loading its strings.
const CResourceModule& CorekitResources();
