// The core utility library's own resources: its string table in the three languages.
#pragma once

class CResourceModule;

/// Ids of the library's strings.
constexpr unsigned int IDS_COREKIT_FILE = 61507;

/// The library's resource module; open a CResourceScope on it before loading its strings.
const CResourceModule& CorekitResources();
