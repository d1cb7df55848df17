// The "Output HP3070" dialog template in English, simplified Chinese and traditional Chinese; the
// Chinese templates add a note on the options file under the check boxes.
#include "HPResource.h"

// The # turns id and y into text exactly as they are written, without expanding them first, so
// they must be plain numbers: a constant's name would land in the template as a name.
// HP_CHECK("All units", 5059, 50) gives an AUTOCHECKBOX line ending in 5059, 15, 50, 200, 10.
#define HP_CHECK(text, id, y) "  AUTOCHECKBOX \"" text "\", " #id ", 15, " #y ", 200, 10\n"
// Height and buttons are also turned into text and must be plain numbers. WS_GROUP on the option
// box ends the radio group of 5058 and 5054, so the check boxes don't count as part of it.
#define OUTPUT_HP_DIALOG(caption, height, buttons, unit, inch, tenth, option, all, transistor, sensor, diode, note, \
                         ok, cancel)                                                                                \
  "DIALOG 0, 0, 230, " #height                                                                                      \
  "\n"                                                                                                              \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                      \
  "CAPTION \"" caption                                                                                              \
  "\"\n"                                                                                                            \
  "BEGIN\n"                                                                                                         \
  "  GROUPBOX \"" unit                                                                                              \
  "\", IDC_STATIC, 7, 4, 216, 28\n"                                                                                 \
  "  AUTORADIOBUTTON \"" inch                                                                                       \
  "\", 5058, 15, 16, 80, 10, WS_GROUP\n"                                                                            \
  "  AUTORADIOBUTTON \"" tenth                                                                                      \
  "\", 5054, 110, 16, 80, 10\n"                                                                                     \
  "  GROUPBOX \"" option "\", IDC_STATIC, 7, 38, 216, 70, WS_GROUP\n" HP_CHECK(all, 5059, 50)                       \
      HP_CHECK(transistor, 5082, 64) HP_CHECK(sensor, 5125, 78) HP_CHECK(diode, 5151, 92) note                      \
      "  DEFPUSHBUTTON \"" ok "\", IDOK, 115, " #buttons                                                            \
      ", 50, 14\n"                                                                                                  \
      "  PUSHBUTTON \"" cancel "\", IDCANCEL, 173, " #buttons                                                       \
      ", 50, 14\n"                                                                                                  \
      "END\n"
// Takes the space from 114 to 134, between the option box, which ends at 38 + 70 = 108, and the
// buttons.
#define HP_NOTE(text) "  LTEXT \"" text "\", IDC_STATIC, 7, 114, 216, 20\n"

// The empty note adds no line to the template, so the buttons can sit at 113 and end at 127, 7
// above the height of 134.
const char kOutputHPEnglish[] = OUTPUT_HP_DIALOG("Output HP3070", 134, 113, "Unit", "Inch", "1/10mil", "Option",
                                                 "All units", "Put transistor to PIN LIBRARY",
                                                 "Sign sensor in BOARD file.", "DIODE -> 'A' 'C'", "", "OK", "Cancel");
// The note moves the buttons down by 24, from 113 to 137, and the height grows by the same 24,
// from 134 to 158. The doubled quotes around the file name are the template syntax for one quote
// inside a quoted text; a single one would end the text early.
const char kOutputHPSimplified[] = OUTPUT_HP_DIALOG(
    "输出 HP3070", 158, 137, "单位", "英寸", "1/10mil", "选项", "所有单元", "晶体管放入 PIN LIBRARY",
    "在 BOARD 文件中标记感应器", "DIODE -> 'A' 'C'",
    HP_NOTE("注：设置目录中的 \"\"HP_Board_Options.txt\"\" 文件可设定 \"\"GLOBAL OPTIONS\"\" 等选项。"), "确定",
    "取消");
const char kOutputHPTraditional[] = OUTPUT_HP_DIALOG(
    "輸出 HP3070", 158, 137, "單位", "英寸", "1/10mil", "選項", "所有單元", "電晶體放入 PIN LIBRARY",
    "在 BOARD 檔案中標記感應器", "DIODE -> 'A' 'C'",
    HP_NOTE("註：設定目錄中的 \"\"HP_Board_Options.txt\"\" 檔案可設定 \"\"GLOBAL OPTIONS\"\" 等選項。"), "確定",
    "取消");
// Lengths in bytes without the closing NUL, in the order English, Simplified, Traditional.
const std::size_t kOutputHPSizes[3] = {sizeof(kOutputHPEnglish) - 1, sizeof(kOutputHPSimplified) - 1,
                                       sizeof(kOutputHPTraditional) - 1};
