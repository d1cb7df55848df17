// The "Output basic info" dialog template in the three languages.
#include "BasicResource.h"

// The dialog in one language.
#define OUTPUT_BASIC_DIALOG(caption, file_type, selected_only, advanced, ok, cancel) \
  "DIALOG 0, 0, 196, 226\n"                                                          \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                       \
  "CAPTION \"" caption                                                               \
  "\"\n"                                                                             \
  "BEGIN\n"                                                                          \
  "  LTEXT \"" file_type                                                             \
  "\", IDC_STATIC, 7, 9, 60, 8\n"                                                    \
  "  PUSHBUTTON \"\", 14091, 88, 5, 16, 14\n"                                        \
  "  PUSHBUTTON \"\", 14092, 106, 5, 16, 14\n"                                       \
  "  LISTBOX 10202, 7, 22, 115, 178, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"          \
  "  AUTOCHECKBOX \"" selected_only                                                  \
  "\", 10279, 7, 206, 115, 10\n"                                                     \
  "  DEFPUSHBUTTON \"" ok                                                            \
  "\", IDOK, 132, 22, 57, 14\n"                                                      \
  "  PUSHBUTTON \"" cancel                                                           \
  "\", IDCANCEL, 132, 40, 57, 14\n"                                                  \
  "  PUSHBUTTON \"" advanced                                                         \
  "\", 5132, 132, 66, 57, 14\n"                                                      \
  "END\n"

// Only the captions are arguments. The control ids sit as plain numbers inside the macro's text,
// where a constant such as IDC_BASIC_FILES can't be used, so changing 10202 in the header needs
// the same change in the template.
const char kOutputBasicDialogEnglish[] =
    OUTPUT_BASIC_DIALOG("Output basic info", "File type:", "Output selected only", "Advanced", "OK", "Cancel");
// The arguments are matched by position and are all string literals, so two swapped texts still
// compile and only show up as wrong labels.
const char kOutputBasicDialogSimplified[] =
    OUTPUT_BASIC_DIALOG("输出基本信息", "文件类型：", "只输出选中的", "高级", "确定", "取消");
const char kOutputBasicDialogTraditional[] =
    OUTPUT_BASIC_DIALOG("輸出基本資訊", "檔案類型：", "只輸出選取的", "進階", "確定", "取消");
#undef OUTPUT_BASIC_DIALOG

// sizeof counts the closing NUL, so 1 is taken off: a text of "OK" would give 3 - 1 = 2. The
// lengths are bytes, not characters. They are worked out here because the header declares the
// arrays without a length, which leaves sizeof nothing to measure elsewhere. The order is English,
// Simplified, Traditional.
const std::size_t kOutputBasicDialogSizes[3] = {sizeof(kOutputBasicDialogEnglish) - 1,
                                                sizeof(kOutputBasicDialogSimplified) - 1,
                                                sizeof(kOutputBasicDialogTraditional) - 1};
