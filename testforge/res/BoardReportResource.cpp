// The "Output job information" dialog template in the three languages.
#include "BoardReportResource.h"

// Puts a caption between the quotes that the template syntax needs, by joining adjacent literals:
// Q("OK") becomes the four characters "OK" with its quotes. The argument must therefore be a
// string literal, not a variable.
#define Q(text) "\"" text "\""
// The layers text comes before the content text in the arguments, although the content group box
// is written first. The numbers of the controls repeat the IDC_DOC_INFO_ constants and must change
// with them.
#define DOC_INFO_DIALOG(caption, layers, content, assist, part, via, path, browse, ok, cancel) \
  "DIALOG 0, 0, 318, 214\n"                                                                       \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                    \
  "CAPTION " Q(caption) "\nBEGIN\n"                                                               \
  "  GROUPBOX " Q(content) ", IDC_STATIC, 7, 7, 150, 150\n"                                       \
  "  AUTOCHECKBOX " Q(assist) ", 5077, 14, 20, 136, 10\n"                                         \
  "  LISTBOX 5070, 14, 33, 136, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" \
  "  AUTOCHECKBOX " Q(part) ", 5073, 14, 123, 136, 10\n"                                          \
  "  AUTOCHECKBOX " Q(via) ", 5074, 14, 139, 136, 10\n"                                           \
  "  GROUPBOX " Q(layers) ", IDC_STATIC, 164, 7, 147, 150\n"                                      \
  "  LISTBOX 14028, 171, 20, 133, 130, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" \
  "  LTEXT " Q(path) ", IDC_STATIC, 7, 168, 48, 8\n"                                              \
  "  EDITTEXT 14019, 58, 165, 196, 14, ES_AUTOHSCROLL\n"                                          \
  "  PUSHBUTTON " Q(browse) ", 14020, 261, 165, 50, 14\n"                                         \
  "  DEFPUSHBUTTON " Q(ok) ", IDOK, 204, 193, 50, 14\n"                                           \
  "  PUSHBUTTON " Q(cancel) ", IDCANCEL, 261, 193, 50, 14\n"                                      \
  "END\n"

namespace {

// An array, not a pointer, because its length is taken with sizeof further down.
const char kEnglish[] =
    DOC_INFO_DIALOG("Output job information", "Output Layer", "Output content", "Assistant holes",
                    "Component information", "VIA information", "File path:", "Browse...", "OK", "Cancel");
const char kSimplified[] = DOC_INFO_DIALOG("输出作业信息", "输出层", "输出内容", "辅助孔", "元件信息", "VIA 信息",
                                           "文件路径：", "浏览...", "确定", "取消");
const char kTraditional[] = DOC_INFO_DIALOG("輸出作業資訊", "輸出層", "輸出內容", "輔助孔", "元件資訊", "VIA 資訊",
                                            "檔案路徑：", "瀏覽...", "確定", "取消");

}  // namespace

// The templates themselves are private to this file, so other code reaches them only through these
// pointers, by language index: 0 English, 1 Simplified, 2 Traditional.
const char* const kDocInfoDialogs[3] = {kEnglish, kSimplified, kTraditional};
// Measures the arrays, not the entries of kDocInfoDialogs, whose sizeof would be that of a
// pointer. The order must match that table, or a text is paired with another language's length.
const std::size_t kDocInfoDialogSizes[3] = {sizeof(kEnglish) - 1, sizeof(kSimplified) - 1, sizeof(kTraditional) - 1};
