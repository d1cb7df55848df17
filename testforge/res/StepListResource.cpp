// The "Output Okano", "Output san xing", "Output Src", "Output Tescon" and "Output Takaya"
// dialog templates in English, simplified Chinese and traditional Chinese.
#include "StepListResource.h"

// Assembles resource-script text for five step-list dialogs from string literals at compile time.
// STEP_HEAD opens a script, STEP_CHECK adds rows, and STEP_BUTTONS writes the closing END, so they
// must be used in that order. Language arrays supply captions to a shared layout, and
// kStepListDialogs ties each dialog id to its three texts and their lengths.
#define STEP_CHECK(text, id, y) "  AUTOCHECKBOX \"" text "\", " #id ", 7, " #y ", 200, 10\n"
// The width is fixed at 214, which leaves a margin of 7 beside the 200-unit check boxes that start
// at 7.
#define STEP_HEAD(caption, height)                             \
  "DIALOG 0, 0, 214, " #height                                 \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption "\"\nBEGIN\n"
// Callers pass the dialog height less 21, 14 for the button and 7 for the margin: 69 for 90, 83
// for 104, 79 for 100.
#define STEP_BUTTONS(ok, cancel, y)                 \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, 99, " #y       \
  ", 50, 14\n"                                      \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, 157, " #y \
  ", 50, 14\n"                                      \
  "END\n"

// Tescon and Takaya: four boxes; Okano a fifth.
#define FOUR_BOXES(np, nc, head, diode) \
  STEP_CHECK(np, 10226, 7) STEP_CHECK(nc, 10227, 21) STEP_CHECK(head, 5081, 35) STEP_CHECK(diode, 5093, 49)
#define FOUR_BOX_DIALOG(caption, np, nc, head, diode, ok, cancel) \
  STEP_HEAD(caption, 90) FOUR_BOXES(np, nc, head, diode) STEP_BUTTONS(ok, cancel, 69)
// The fifth row at 63 moves both the buttons and the height down by 14 compared with
// FOUR_BOX_DIALOG.
#define OKANO_DIALOG(caption, np, nc, head, diode, tx3, ok, cancel) \
  STEP_HEAD(caption, 104) FOUR_BOXES(np, nc, head, diode) STEP_CHECK(tx3, 5082, 63) STEP_BUTTONS(ok, cancel, 83)
// Here 5082 is the IC box, while in OKANO_DIALOG it is the tx3 box, so the number has to be read
// together with the dialog.
#define SANXING_DIALOG(caption, connector, ic, np_step, np, ok, cancel) \
  STEP_HEAD(caption, 90)                                                \
  STEP_CHECK(connector, 5083, 7)                                        \
  STEP_CHECK(ic, 5082, 21) STEP_CHECK(np_step, 5094, 35) STEP_CHECK(np, 10226, 49) STEP_BUTTONS(ok, cancel, 69)
// The first check box is written out because STEP_CHECK can't add WS_GROUP, which is needed to end
// the radio group of 5102 and 5103. Note that nc comes before np, the reverse of FOUR_BOXES.
#define SRC_DIALOG(caption, option, type, normal, v6001, nc, np, ok, cancel)               \
  STEP_HEAD(caption, 100)                                                                  \
  "  GROUPBOX \"" option                                                                   \
  "\", IDC_STATIC, 7, 4, 200, 28\n"                                                        \
  "  LTEXT \"" type                                                                        \
  "\", IDC_STATIC, 15, 16, 40, 8\n"                                                        \
  "  AUTORADIOBUTTON \"" normal                                                            \
  "\", 5102, 60, 15, 60, 10, WS_GROUP\n"                                                   \
  "  AUTORADIOBUTTON \"" v6001                                                             \
  "\", 5103, 125, 15, 60, 10\n"                                                            \
  "  AUTOCHECKBOX \"" nc "\", 10227, 7, 40, 200, 10, WS_GROUP\n" STEP_CHECK(np, 10226, 54) \
      STEP_BUTTONS(ok, cancel, 79)

// The box texts expand before the dialog macros count their arguments.
#define FOUR_BOXES_IN(...) FOUR_BOX_DIALOG(__VA_ARGS__)
// OKANO_IN receives five arguments, one of them EN_BOXES; once that expands to four captions,
// OKANO_DIALOG sees the eight it requires.
#define OKANO_IN(...) OKANO_DIALOG(__VA_ARGS__)
// The order is that of np, nc, head and diode, which go to the boxes 10226, 10227, 5081 and 5093.
#define EN_BOXES \
  "Add '/NP' for no nail", "Add '/NC' for no BOM", "Add char (R/Q/C/D/L/J/Z)", "Output DIODE step in reverse"
#define SC_BOXES "无针时加 '/NP'", "无 BOM 时加 '/NC'", "加字符 (R/Q/C/D/L/J/Z)", "反向输出二极管步骤"
#define TC_BOXES "無針時加 '/NP'", "無 BOM 時加 '/NC'", "加字元 (R/Q/C/D/L/J/Z)", "反向輸出二極體步驟"

namespace {

const char kTesconEn[] = FOUR_BOXES_IN("Output Tescon", EN_BOXES, "OK", "Cancel");
const char kTesconSc[] = FOUR_BOXES_IN("输出 Tescon", SC_BOXES, "确定", "取消");
const char kTesconTc[] = FOUR_BOXES_IN("輸出 Tescon", TC_BOXES, "確定", "取消");
const char kTakayaEn[] = FOUR_BOXES_IN("Output Takaya", EN_BOXES, "OK", "Cancel");
const char kTakayaSc[] = FOUR_BOXES_IN("输出 Takaya", SC_BOXES, "确定", "取消");
const char kTakayaTc[] = FOUR_BOXES_IN("輸出 Takaya", TC_BOXES, "確定", "取消");
// The doubled quotes yield ""tx3"" in the script, where a pair inside a quoted string stands for
// one quote mark; a single one would end the caption early.
const char kOkanoEn[] = OKANO_IN("Output Okano", EN_BOXES, "IC to \"\"tx3\"\" file", "OK", "Cancel");
const char kOkanoSc[] = OKANO_IN("输出 Okano", SC_BOXES, "IC 输出到 \"\"tx3\"\" 文件", "确定", "取消");
const char kOkanoTc[] = OKANO_IN("輸出 Okano", TC_BOXES, "IC 輸出到 \"\"tx3\"\" 檔案", "確定", "取消");
const char kSanXingEn[] =
    SANXING_DIALOG("Output san xing", "Output \"\"connector short\"\" steps", "Output \"\"IC short\"\" steps",
                   "Output \"\"no test point\"\" steps", "Add '/NP' for no nail", "OK", "Cancel");
const char kSanXingSc[] = SANXING_DIALOG("输出 san xing", "输出 \"\"连接器短路\"\" 步骤", "输出 \"\"IC 短路\"\" 步骤",
                                         "输出 \"\"无测试点\"\" 步骤", "无针时加 '/NP'", "确定", "取消");
const char kSanXingTc[] = SANXING_DIALOG("輸出 san xing", "輸出 \"\"連接器短路\"\" 步驟", "輸出 \"\"IC 短路\"\" 步驟",
                                         "輸出 \"\"無測試點\"\" 步驟", "無針時加 '/NP'", "確定", "取消");
const char kSrcEn[] = SRC_DIALOG("Output Src", "Option", "Type:", "Normal", "6001", "Add '/NC' for no BOM",
                                 "Add '/NP' for no nail", "OK", "Cancel");
const char kSrcSc[] =
    SRC_DIALOG("输出 Src", "选项", "类型：", "一般", "6001", "无 BOM 时加 '/NC'", "无针时加 '/NP'", "确定", "取消");
const char kSrcTc[] =
    SRC_DIALOG("輸出 Src", "選項", "類型：", "一般", "6001", "無 BOM 時加 '/NC'", "無針時加 '/NP'", "確定", "取消");

}  // namespace

// Needs arrays, not pointers, for sizeof, and leaves the terminating null out of each length.
#define ROW(id, en, sc, tc)                          \
  {                                                  \
    id, {en, sc, tc}, {                              \
      sizeof(en) - 1, sizeof(sc) - 1, sizeof(tc) - 1 \
    }                                                \
  }

// Row order differs from the order of the texts above, so find a dialog by its id and not by
// position.
const StepListDialogText kStepListDialogs[5] = {
    ROW(IDD_OUTPUT_SANXING, kSanXingEn, kSanXingSc, kSanXingTc),
    ROW(IDD_OUTPUT_SRC, kSrcEn, kSrcSc, kSrcTc),
    ROW(IDD_OUTPUT_OKANO, kOkanoEn, kOkanoSc, kOkanoTc),
    ROW(IDD_OUTPUT_TESCON, kTesconEn, kTesconSc, kTesconTc),
    ROW(IDD_OUTPUT_TAKAYA, kTakayaEn, kTakayaSc, kTakayaTc),
};
