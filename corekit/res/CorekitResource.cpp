// The core utility library's string table.
#include "CorekitResource.h"

#include <base/Resource.h>

namespace {

// Holds the library's texts, one row per id with the English, simplified Chinese and traditional
// Chinese wording, and hands them out as one resource module. A %d or %s must stand in all three
// wordings of a row, since the same argument is formatted into whichever is chosen.
constexpr vx::StringEntry kStrings[] = {
    {IDS_COREKIT_FILE, "File", "文档", "文檔"},
    {IDS_COREKIT_LINE_TOO_LONG, "Line of %d bytes or more, reading stopped", "行达到 %d 字节或更长，停止读取",
     "行達到 %d 位元組或更長，停止讀取"},
    {IDS_COREKIT_NUMBER_EMPTY, "Empty field where a number belongs", "应为数字的字段为空", "應為數字的欄位為空"},
    {IDS_COREKIT_NUMBER_NOT, "%s is not a number", "%s 不是数字", "%s 不是數字"},
    {IDS_COREKIT_NUMBER_RANGE, "%s is out of range", "%s 超出范围", "%s 超出範圍"},
    {IDS_COREKIT_NOT_REGULAR, "Not a regular file, not read", "不是普通文件，未读取", "不是一般檔案，未讀取"},
    {IDS_COREKIT_NO_END_CODE, "No end code %s, the file may be cut short: read as far as it goes",
     "没有结束码 %s，文件可能不完整: 已读取到文件末尾", "沒有結束碼 %s，檔案可能不完整: 已讀取到檔案末尾"},
    {IDS_COREKIT_EMPTY_FILE, "Empty file, nothing read", "空文件，未读取任何内容", "空檔案，未讀取任何內容"},
};

}  // namespace

// The module is built on the first call; later calls return the same object.
const CResourceModule& CorekitResources() {
  static const CResourceModule module("Corekit", kStrings);
  return module;
}
