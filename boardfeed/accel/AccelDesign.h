// AccelDesign: what the ACCEL reader keeps of one design while it reads it: the library's styles,
// patterns and component definitions, the netlist's component instances, the net table and the
// node map, each looked up by name in constant time.
#pragma once

#include "accel/AccelRecords.h"
#include "framework/ImportNetTable.h"
#include "framework/NameIndexMap.h"

#include <string>
#include <unordered_map>

struct AccelDesign {
  AccelNamedList<AccelPadStyle> padStyles;
  AccelNamedList<AccelPadStyle> viaStyles;
  AccelNamedList<AccelPattern> patterns;
  AccelNamedList<AccelCompDef> compDefs;
  AccelNamedList<AccelCompInst> compInsts;
  CImportNetTable nets;
  /// "component.pin" to the net index of the netlist node.
  CNameIndexMap nodes;
  /// A pattern's original name and pad layout to the first pattern that has them.
  std::unordered_map<std::string, CString> layouts;
};
