// The core utility library's string table.
#include "CorekitResource.h"

#include <base/Resource.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_COREKIT_FILE, "File", "文档", "文檔"},
    {IDS_COREKIT_LINE_TOO_LONG, "Line of %d bytes or more, reading stopped", "行达到 %d 字节或更长，停止读取",
     "行達到 %d 位元組或更長，停止讀取"},
};

}  // namespace

const CResourceModule& CorekitResources() {
  static const CResourceModule module("Corekit", kStrings);
  return module;
}
