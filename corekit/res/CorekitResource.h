// The core utility library's own resources: its string table in the three languages.
#pragma once

class CResourceModule;

/// Ids of the library's strings.
constexpr unsigned int IDS_COREKIT_FILE = 61507;
constexpr unsigned int IDS_COREKIT_LINE_TOO_LONG = 61508;  // a text line past the line bound (%d: the bound)

/// The library's resource module; open a CResourceScope on it before loading its strings.
const CResourceModule& CorekitResources();
