// The core utility library's string table.
#include "CorekitResource.h"

#include <base/Resource.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_COREKIT_FILE, "File", "文档", "文檔"},
};

}  // namespace

const CResourceModule& CorekitResources() {
  static const CResourceModule module("Corekit", kStrings);
  return module;
}
