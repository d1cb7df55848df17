// The base layer's string table in the three languages.
#include "BaseResources.h"

#include <base/Language.h>
#include <base/ResourceModule.h>

#include <cstring>

namespace vx::base {

namespace {

/// The names of the records loaders read (CLoadStep) start here.
constexpr UINT IDS_LOAD_RECORD_FIRST = 400;

// Each row holds an id and its English, Simplified Chinese and Traditional Chinese text. Cause
// messages sit at a base id plus the cause number, so their offsets must stay in step with the
// cause values. Texts with %lld need a 64-bit argument, and each translation has to keep that
// placeholder. In the record rows the English text doubles as the key RecordName searches for, so
// rewording it there without changing the name the loader passes ends the translation of that
// record.
constexpr StringEntry kStrings[] = {
    {IDS_FILE_CAUSE + 0, "No error occurred", "没有发生错误", "沒有發生錯誤"},
    {IDS_FILE_CAUSE + 1, "An unexpected error occurred while accessing the file", "访问文件时发生意外错误",
     "存取檔案時發生意外錯誤"},
    {IDS_FILE_CAUSE + 2, "The file was not found", "找不到文件", "找不到檔案"},
    {IDS_FILE_CAUSE + 3, "The path is invalid", "路径无效", "路徑無效"},
    {IDS_FILE_CAUSE + 4, "Too many files are open", "打开的文件过多", "開啟的檔案過多"},
    {IDS_FILE_CAUSE + 5, "Access to the file was denied", "拒绝访问文件", "拒絕存取檔案"},
    {IDS_FILE_CAUSE + 6, "The file handle is invalid", "文件句柄无效", "檔案控制代碼無效"},
    {IDS_FILE_CAUSE + 7, "The current folder cannot be removed", "无法删除当前文件夹", "無法刪除目前的資料夾"},
    {IDS_FILE_CAUSE + 8, "The folder is full", "文件夹已满", "資料夾已滿"},
    {IDS_FILE_CAUSE + 9, "The position in the file is invalid", "文件中的位置无效", "檔案中的位置無效"},
    {IDS_FILE_CAUSE + 10, "A hardware error occurred while accessing the file", "访问文件时发生硬件错误",
     "存取檔案時發生硬體錯誤"},
    {IDS_FILE_CAUSE + 11, "The file is in use by another program", "文件正被其他程序使用", "檔案正被其他程式使用"},
    {IDS_FILE_CAUSE + 12, "A locked part of the file was accessed", "访问了文件中被锁定的部分",
     "存取了檔案中被鎖定的部分"},
    {IDS_FILE_CAUSE + 13, "The disk is full", "磁盘已满", "磁碟已滿"},
    {IDS_FILE_CAUSE + 14, "The end of the file was reached unexpectedly", "意外到达文件末尾", "意外到達檔案結尾"},
    {IDS_ARCHIVE_CAUSE + 0, "No error occurred", "没有发生错误", "沒有發生錯誤"},
    {IDS_ARCHIVE_CAUSE + 1, "An unexpected error occurred while reading or writing the archive",
     "读写存档时发生意外错误", "讀寫存檔時發生意外錯誤"},
    {IDS_ARCHIVE_CAUSE + 2, "An attempt was made to write to an archive opened for loading",
     "试图写入为读取而打开的存档", "試圖寫入為讀取而開啟的存檔"},
    {IDS_ARCHIVE_CAUSE + 3, "The end of the archive was reached unexpectedly", "意外到达存档末尾", "意外到達存檔結尾"},
    {IDS_ARCHIVE_CAUSE + 4, "An attempt was made to read from an archive opened for storing",
     "试图读取为写入而打开的存档", "試圖讀取為寫入而開啟的存檔"},
    {IDS_ARCHIVE_CAUSE + 5, "The archive holds an invalid count or index", "存档中有无效的计数或索引",
     "存檔中有無效的計數或索引"},
    {IDS_ARCHIVE_CAUSE + 6, "The archive holds an unexpected object type", "存档中有意外的对象类型",
     "存檔中有意外的物件類型"},
    {IDS_ARCHIVE_CAUSE + 7, "The archive holds an object of an unsupported version", "存档中有不支持版本的对象",
     "存檔中有不支援版本的物件"},
    {IDS_ARCHIVE_CAUSE + 8, "The archive buffer is full", "存档缓冲区已满", "存檔緩衝區已滿"},
    {IDS_LOAD_BYTE, "byte %lld", "第 %lld 字节", "第 %lld 位元組"},
    {IDS_LOAD_DAMAGED, "the file ends early or is damaged", "文件提前结束或已损坏", "檔案提前結束或已損壞"},
    {IDS_LOAD_REFUSED, "the record is refused", "记录被拒绝", "記錄被拒絕"},
    {IDS_FILE_IS_FOLDER, "The name is that of a folder, not of a file", "该名称是文件夹，不是文件",
     "該名稱是資料夾，不是檔案"},
    {IDS_FILE_NOT_REGULAR, "Not a regular file, not read", "不是普通文件，未读取", "不是一般檔案，未讀取"},
    {IDS_FILE_REPLACED, "The file was replaced while it was being opened", "文件在打开时被替换", "檔案在開啟時被替換"},
    // The records loaders name: the English text is the name the code gives the step.
    {IDS_LOAD_RECORD_FIRST + 0, "layer", "层", "層"},
    {IDS_LOAD_RECORD_FIRST + 1, "logic layer", "逻辑层", "邏輯層"},
    {IDS_LOAD_RECORD_FIRST + 2, "probe list", "探针列表", "探針列表"},
    {IDS_LOAD_RECORD_FIRST + 3, "test-point probe", "测试点探针", "測試點探針"},
    {IDS_LOAD_RECORD_FIRST + 4, "fixture probe", "治具探针", "治具探針"},
    {IDS_LOAD_RECORD_FIRST + 5, "pad", "焊盘", "焊墊"},
    {IDS_LOAD_RECORD_FIRST + 6, "line", "线", "線"},
    {IDS_LOAD_RECORD_FIRST + 7, "arc", "弧", "弧"},
    {IDS_LOAD_RECORD_FIRST + 8, "surface", "铜面", "銅面"},
    {IDS_LOAD_RECORD_FIRST + 9, "text", "文字", "文字"},
    {IDS_LOAD_RECORD_FIRST + 10, "tool", "钻孔刀具", "鑽孔刀具"},
    {IDS_LOAD_RECORD_FIRST + 11, "drill feature", "钻孔图素", "鑽孔圖素"},
    {IDS_LOAD_RECORD_FIRST + 12, "tag", "标记", "標記"},
    {IDS_LOAD_RECORD_FIRST + 13, "test layer", "测试层", "測試層"},
    {IDS_LOAD_RECORD_FIRST + 14, "net-name map", "网络名对照表", "網路名對照表"},
    {IDS_LOAD_RECORD_FIRST + 15, "template", "模板", "範本"},
    {IDS_LOAD_RECORD_FIRST + 16, "origin", "原点", "原點"},
    {IDS_LOAD_RECORD_FIRST + 17, "panel", "拼板", "拼板"},
    {IDS_LOAD_RECORD_FIRST + 18, "aperture table", "光圈表", "光圈表"},
    {IDS_LOAD_RECORD_FIRST + 19, "aperture", "光圈", "光圈"},
    {IDS_LOAD_RECORD_FIRST + 20, "glyph", "字形", "字形"},
    {IDS_LOAD_RECORD_FIRST + 21, "fixture item", "治具项目", "治具項目"},
    {IDS_LOAD_RECORD_FIRST + 22, "rule", "规则", "規則"},
    {IDS_LOAD_RECORD_FIRST + 23, "probe kind", "探针种类", "探針種類"},
    {IDS_LOAD_RECORD_FIRST + 24, "probe type", "探针类型", "探針類型"},
    {IDS_LOAD_RECORD_FIRST + 25, "part class", "元件类别", "元件類別"},
    {IDS_LOAD_RECORD_FIRST + 26, "package", "封装", "封裝"},
    {IDS_LOAD_RECORD_FIRST + 27, "drawing options", "绘图选项", "繪圖選項"},
    {IDS_LOAD_RECORD_FIRST + 28, "test options", "测试选项", "測試選項"},
};

// The module is built on the first call, which C++ makes thread-safe, and every caller shares that
// one object. Since kStrings is a compile-time constant, the call also works while other static
// objects are still being initialised.
const CResourceModule& BaseResources() {
  static const CResourceModule module("platform_base", kStrings);
  return module;
}

}  // namespace

// The language is asked for on each call, so a text follows the calling thread's current setting;
// a caller that stores the result keeps the old language. When FindString yields null the result
// is an empty string, so an id without a text does not show up as an error.
CString BaseString(UINT nId) {
  const char* pszText = BaseResources().FindString(nId, GetThreadUILanguage());
  return pszText != nullptr ? CString(pszText) : CString();
}

// Translates the English name a loader gives its step. The match is exact and case-sensitive, and
// `pszRecord` must not be null because strcmp reads it. "pad" matches the row with id 405 and
// returns that row's text in the thread's language, while a name with no row comes back unchanged,
// so a new step still shows a readable name before it has a translation.
CString RecordName(const char* pszRecord) {
  for (const StringEntry& e : kStrings) {
    // The id test comes first, so rows below 400 are never compared and a message with the same
    // wording cannot be taken for a record name. Any row added with an id of 400 or more takes
    // part in the search, and the first match wins.
    if (e.nId < IDS_LOAD_RECORD_FIRST || std::strcmp(e.pszEnglish, pszRecord) != 0) continue;
    const char* pszText = BaseResources().FindString(e.nId, GetThreadUILanguage());
    // Falls back to the English name, where BaseString would give an empty string, so the record
    // is still named.
    return pszText != nullptr ? CString(pszText) : CString(pszRecord);
  }
  return pszRecord;
}

}  // namespace vx::base
