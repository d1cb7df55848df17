// The "Output Jet", "Output Tri" and "Transistor setting" dialog templates in English,
// simplified Chinese and traditional Chinese.
#include "JetTriResource.h"

// Builds three dialogs in three languages as resource-script text, with one string literal per
// dialog and language put together at compile time. One macro per dialog holds the layout and
// control ids, and each language passes in just its labels, so ids and positions cannot differ
// between languages. The helpers join labels by literal concatenation and turn numbers into text
// with #. Ids are therefore written as digits that must match the header by hand, as a constant's
// name would land in the text as a name. Byte counts follow in the order English, simplified,
// traditional.
#define CHECK_ROW(text, id, y) "  AUTOCHECKBOX \"" text "\", " #id ", 7, " #y ", 236, 10\n"

// "Output Jet": eleven check boxes.
#define OUTPUT_JET_DIALOG(caption, nc, np, connector, diode, head, tb, second, bce, skip, bl_c, bl_r, ok, cancel)      \
  "DIALOG 0, 0, 250, 190\n"                                                                                            \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                         \
  "CAPTION \"" caption                                                                                                 \
  "\"\n"                                                                                                               \
  "BEGIN\n" CHECK_ROW(nc, 10227, 7) CHECK_ROW(np, 10226, 21) CHECK_ROW(connector, 5082, 35) CHECK_ROW(diode, 5093, 49) \
      CHECK_ROW(head, 5081, 63) CHECK_ROW(tb, 5048, 77) CHECK_ROW(second, 5087, 91) CHECK_ROW(bce, 5060, 105)          \
          CHECK_ROW(skip, 10228, 119) CHECK_ROW(bl_c, 5142, 133)                                                       \
              CHECK_ROW(bl_r, 5159, 147) "  DEFPUSHBUTTON \"" ok                                                       \
                                         "\", IDOK, 135, 168, 50, 14\n"                                                \
                                         "  PUSHBUTTON \"" cancel                                                      \
                                         "\", IDCANCEL, 193, 168, 50, 14\n"                                            \
                                         "END\n"

// The fourteen labels are matched to the layout by position alone, so two swapped strings still
// compile and put a label on the wrong id. A doubled quote in the finished text is how a resource
// script puts one quote inside a quoted label, hence the doubled escapes around _T, _B and BCE.
// Rows step by 14 units: the first is at y 7, the eleventh at 7 + 10 * 14 = 147, clear of the
// buttons at 168.
const char kOutputJetEnglish[] = OUTPUT_JET_DIALOG(
    "Output Jet", "Add '/NC' for no BOM", "Add '/NP' for no nail", "Put connector in IC",
    "Output DIODE step in reverse", "Add char (R/Q/C/D/L/J/Z)", "Add \"\"_T\"\" or \"\"_B\"\" before component name",
    "Can use second-TP-nail on part pin", "Transistor use \"\"BCE\"\"", "Add 'C' for no nail", "Add '/C' for capacitor",
    "Add '/R' for resistor", "OK", "Cancel");
// The layout does not adapt to the language, so a translated label has to fit the 236 units that
// CHECK_ROW gives each row. Id 10228 is the box labelled with 'C' here but with 'Skip' in the Tri
// dialog, so the two labels must not be unified.
const char kOutputJetSimplified[] =
    OUTPUT_JET_DIALOG("输出 Jet", "无 BOM 时加 '/NC'", "无针时加 '/NP'", "连接器作为 IC", "反向输出二极管步骤",
                      "加字符 (R/Q/C/D/L/J/Z)", "元件名前加 \"\"_T\"\" 或 \"\"_B\"\"", "元件管脚可用第二测试针",
                      "晶体管使用 \"\"BCE\"\"", "无针时加 'C'", "电容加 '/C'", "电阻加 '/R'", "确定", "取消");
// A new check box needs a parameter in the macro, a row in its body and a label at the same
// position in all three calls. A call with too few or too many labels does not compile, which
// catches a forgotten language.
const char kOutputJetTraditional[] =
    OUTPUT_JET_DIALOG("輸出 Jet", "無 BOM 時加 '/NC'", "無針時加 '/NP'", "連接器作為 IC", "反向輸出二極體步驟",
                      "加字元 (R/Q/C/D/L/J/Z)", "元件名前加 \"\"_T\"\" 或 \"\"_B\"\"", "元件接腳可用第二測試針",
                      "電晶體使用 \"\"BCE\"\"", "無針時加 'C'", "電容加 '/C'", "電阻加 '/R'", "確定", "取消");
// The - 1 drops the terminating zero, so each entry is the length of the text itself. sizeof gives
// this because the texts are arrays; as pointers they would yield the pointer's size instead. The
// header's extern declarations, seen first, give these const objects external linkage; without
// them they would be private to this file.
const std::size_t kOutputJetSizes[3] = {sizeof(kOutputJetEnglish) - 1, sizeof(kOutputJetSimplified) - 1,
                                        sizeof(kOutputJetTraditional) - 1};
#undef OUTPUT_JET_DIALOG

// Unlike CHECK_ROW it takes an x, because the Tri dialog has two columns at x 7 and 205. With the
// fixed width of 190 the left column ends at 197, before the right one starts, and the right one
// ends at 395, which leaves a margin of 7 in the 402 wide dialog.
#define CHECK_AT(text, id, x, y) "  AUTOCHECKBOX \"" text "\", " #id ", " #x ", " #y ", 190, 10\n"

// "Output Tri": sixteen check boxes in two columns and the file version.
#define OUTPUT_TRI_DIALOG(caption, head, nc, np, tb, bce, connector, version, second, diode, skip, sp, ignore_o, bl_c, \
                          bl_r, skip_sign, transistor, no_limit, ok, cancel)                                           \
  "DIALOG 0, 0, 402, 200\n"                                                                                            \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                         \
  "CAPTION \"" caption                                                                                                 \
  "\"\n"                                                                                                               \
  "BEGIN\n" CHECK_AT(head, 5081, 7, 7) CHECK_AT(nc, 10227, 7, 21) CHECK_AT(np, 10226, 7, 35) CHECK_AT(tb, 5048, 7, 49) \
      CHECK_AT(bce, 5060, 7, 63) CHECK_AT(connector, 5082, 7, 77) CHECK_AT(second, 5087, 7, 91)                        \
          CHECK_AT(diode, 5093, 7, 105) CHECK_AT(skip, 10228, 205, 7) CHECK_AT(sp, 5140, 205, 21)                      \
              CHECK_AT(ignore_o, 5158, 205, 35) CHECK_AT(bl_c, 5142, 205, 49) CHECK_AT(bl_r, 5159, 205, 63)            \
                  CHECK_AT(skip_sign, 5160, 205, 77)                                                                   \
                      CHECK_AT(no_limit, 5172, 205,                                                                    \
                               91) "  AUTOCHECKBOX \"" transistor                                                      \
                                   "\", 5161, 7, 122, 388, 10\n"                                                       \
                                   "  LTEXT \"" version                                                                \
                                   "\", IDC_STATIC, 7, 143, 60, 8\n"                                                   \
                                   "  COMBOBOX 5084, 70, 141, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"    \
                                   "  DEFPUSHBUTTON \"" ok                                                             \
                                   "\", IDOK, 287, 178, 50, 14\n"                                                      \
                                   "  PUSHBUTTON \"" cancel                                                            \
                                   "\", IDCANCEL, 345, 178, 50, 14\n"                                                  \
                                   "END\n"

// The twenty labels do not follow the order on screen: the file version label is the eighth
// argument but is drawn near the bottom, and the transistor label comes before the name length
// label though its box is written after it. That box is spelled out without CHECK_AT because its
// long text needs 388 units, across both columns. The commas in "(NPN,PNP,..." are inside a
// literal, so they do not split the macro argument.
const char kOutputTriEnglish[] = OUTPUT_TRI_DIALOG(
    "Output Tri", "Add char (R/Q/C/D/L/J/Z)", "Add '/NC' for no BOM", "Add '/NP' for no nail",
    "Add \"\"_T\"\" or \"\"_B\"\" before component name", "Transistor use \"\"BCE\"\"", "Put connector in IC",
    "File version:", "Can use second-TP-nail on part pin", "Output DIODE step in reverse", "Add 'Skip' for no nail",
    "Add 'SP' for same nails", "Ignore units 'o'", "Add '/C' for capacitor", "Add '/R' for resistor",
    "Set skip to 1 ( NP/NC/SP )", "Output transistor extra-step(NPN,PNP,N/P-channel FET)",
    "Part name length no limited.", "OK", "Cancel");
// The version label has 60 units, from x 7 to 67, before the combo box at 70, so a longer
// translation would be cut off. The combo's height of 60 covers its opened list, not just the
// closed field. A template cannot list the combo's choices, so 5084 has to be filled at run time.
const char kOutputTriSimplified[] = OUTPUT_TRI_DIALOG(
    "输出 Tri", "加字符 (R/Q/C/D/L/J/Z)", "无 BOM 时加 '/NC'", "无针时加 '/NP'", "元件名前加 \"\"_T\"\" 或 \"\"_B\"\"",
    "晶体管使用 \"\"BCE\"\"", "连接器作为 IC", "文件版本：", "元件管脚可用第二测试针", "反向输出二极管步骤",
    "无针时加 'Skip'", "相同针时加 'SP'", "忽略单位 'o'", "电容加 '/C'", "电阻加 '/R'", "跳过设为 1 ( NP/NC/SP )",
    "输出晶体管附加步骤(NPN,PNP,N/P 沟道 FET)", "元件名长度不限。", "确定", "取消");
// The order of controls in the template is also the order of the Tab key, the same in each
// language: down the left column, down the right one, then the transistor box, the version combo
// and the buttons. Moving a row in the macro changes that order as well as the place where it is
// written.
const char kOutputTriTraditional[] = OUTPUT_TRI_DIALOG(
    "輸出 Tri", "加字元 (R/Q/C/D/L/J/Z)", "無 BOM 時加 '/NC'", "無針時加 '/NP'", "元件名前加 \"\"_T\"\" 或 \"\"_B\"\"",
    "電晶體使用 \"\"BCE\"\"", "連接器作為 IC", "檔案版本：", "元件接腳可用第二測試針", "反向輸出二極體步驟",
    "無針時加 'Skip'", "相同針時加 'SP'", "忽略單位 'o'", "電容加 '/C'", "電阻加 '/R'", "跳過設為 1 ( NP/NC/SP )",
    "輸出電晶體附加步驟(NPN,PNP,N/P 通道 FET)", "元件名長度不限。", "確定", "取消");
// Each count must stay at the index of its text, since a pointer paired with another language's
// count would cut the text short or read past its end. The compiler works the counts out, so
// editing a label needs no change here.
const std::size_t kOutputTriSizes[3] = {sizeof(kOutputTriEnglish) - 1, sizeof(kOutputTriSimplified) - 1,
                                        sizeof(kOutputTriTraditional) - 1};
#undef OUTPUT_TRI_DIALOG
#undef CHECK_AT
#undef CHECK_ROW

// "Transistor setting": four name lists, then the six values under "BOM-V" and "Expect V".
#define TRANSISTOR_DIALOG(caption, npn, pnp, nfet, pfet, bom, expect, bc, ceb, fet, ok, cancel)     \
  "DIALOG 0, 0, 300, 214\n"                                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                      \
  "CAPTION \"" caption                                                                              \
  "\"\n"                                                                                            \
  "BEGIN\n"                                                                                         \
  "  LTEXT \"" npn                                                                                  \
  "\", IDC_STATIC, 7, 7, 140, 8\n"                                                                  \
  "  EDITTEXT 5031, 7, 17, 140, 36, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n"   \
  "  LTEXT \"" pnp                                                                                  \
  "\", IDC_STATIC, 153, 7, 140, 8\n"                                                                \
  "  EDITTEXT 5032, 153, 17, 140, 36, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n" \
  "  LTEXT \"" nfet                                                                                 \
  "\", IDC_STATIC, 7, 59, 140, 8\n"                                                                 \
  "  EDITTEXT 5033, 7, 69, 140, 36, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n"   \
  "  LTEXT \"" pfet                                                                                 \
  "\", IDC_STATIC, 153, 59, 140, 8\n"                                                               \
  "  EDITTEXT 5034, 153, 69, 140, 36, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n" \
  "  LTEXT \"" bom                                                                                  \
  "\", IDC_STATIC, 120, 114, 70, 8\n"                                                               \
  "  LTEXT \"" expect                                                                               \
  "\", IDC_STATIC, 200, 114, 70, 8\n"                                                               \
  "  LTEXT \"" bc                                                                                   \
  "\", IDC_STATIC, 7, 129, 110, 8\n"                                                                \
  "  EDITTEXT 5035, 120, 126, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  EDITTEXT 5036, 200, 126, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  LTEXT \"" ceb                                                                                  \
  "\", IDC_STATIC, 7, 149, 110, 8\n"                                                                \
  "  EDITTEXT 5037, 120, 146, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  EDITTEXT 5038, 200, 146, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  LTEXT \"" fet                                                                                  \
  "\", IDC_STATIC, 7, 169, 110, 8\n"                                                                \
  "  EDITTEXT 5039, 120, 166, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  EDITTEXT 5040, 200, 166, 70, 14, ES_AUTOHSCROLL\n"                                             \
  "  DEFPUSHBUTTON \"" ok                                                                           \
  "\", IDOK, 185, 192, 50, 14\n"                                                                    \
  "  PUSHBUTTON \"" cancel                                                                          \
  "\", IDCANCEL, 243, 192, 50, 14\n"                                                                \
  "END\n"

// The four name lists carry ES_WANTRETURN, so Enter starts a new line in them; in the single-line
// value fields it presses the default OK button. The values form a grid with the "BOM-V" column at
// x 120 and the "Expect V" column at x 200. Each row takes two consecutive ids: 5035 and 5036 for
// BC, 5037 and 5038 for CEB, 5039 and 5040 for FET.
const char kTransistorEnglish[] =
    TRANSISTOR_DIALOG("Transistor setting", "NPN:", "PNP:", "N-channel FET:", "P-channel FET:", "BOM-V", "Expect V",
                      "NPN/PNP -BC：", "NPN/PNP -CEB：", "N/P-channel FET -CEB：", "OK", "Cancel");
// The two column headings are passed once and stand above all three value rows, so they must suit
// each row. Row labels have 110 units, from x 7 to 117, before the first value field at 120.
const char kTransistorSimplified[] =
    TRANSISTOR_DIALOG("晶体管设置", "NPN：", "PNP：", "N 沟道 FET：", "P 沟道 FET：", "BOM 值", "期望值",
                      "NPN/PNP -BC：", "NPN/PNP -CEB：", "N/P 沟道 FET -CEB：", "确定", "取消");
// Labels for the value rows sit 3 units below the top of their fields, for example y 129 beside a
// field at 126, so that the 8 high text is centred on the 14 high field. Move both together when a
// row is shifted.
const char kTransistorTraditional[] =
    TRANSISTOR_DIALOG("電晶體設定", "NPN：", "PNP：", "N 通道 FET：", "P 通道 FET：", "BOM 值", "期望值",
                      "NPN/PNP -BC：", "NPN/PNP -CEB：", "N/P 通道 FET -CEB：", "確定", "取消");
// Counts are in bytes, not characters. The English text also holds full-width colons in its three
// row labels, so even there the byte count can exceed the number of characters shown.
const std::size_t kTransistorSizes[3] = {sizeof(kTransistorEnglish) - 1, sizeof(kTransistorSimplified) - 1,
                                         sizeof(kTransistorTraditional) - 1};
#undef TRANSISTOR_DIALOG
