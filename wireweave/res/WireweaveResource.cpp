// The wiring-map library's string table, its dialogs in the three languages and the eight
// serpentine pictures of the "Auto map" dialog.
#include "WireweaveResource.h"

#include "res/MapNumberResource.h"
#include "res/MapToolResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gathers the wiring-map library's strings, dialog templates and pictures, together with those of
// the hand-editing tools and the numbering commands, into one CResourceModule. During static
// initialisation the templates are joined from labels in three languages and the pictures are
// drawn and encoded in memory; MakeResources then lists them in kResources. WireweaveResources
// builds the module on its first call from that list and from AllStrings, and WireweaveString
// loads single texts through it. Objects at namespace scope are built from top to bottom, so each
// must stay above those that read it.
constexpr vx::StringEntry kStrings[] = {
    {IDS_WIREWEAVE_SELECT_WORK_LAYER, "Please select work layer.", "请选择工作层。", "請選擇工作層。"},
    {IDS_WIREWEAVE_SELECT_MAP_LAYER, "Please select map-layer as work layer.", "请选择布线图层作为工作层。",
     "請選擇佈線圖層作為工作層。"},
    {IDS_WIREWEAVE_DONE, "Done", "完成", "完成"},
    {IDS_WIREWEAVE_UNDO_SET_NAIL_TIP, "Set nail and tip", "设置针号和标签", "設定針號和標籤"},
    {IDS_WIREWEAVE_UNDO_AUTO_MAP, "Auto map", "自动布线", "自動佈線"},
    {IDS_WIREWEAVE_UNDO_DELETE_LINES, "Delete map-lines", "删除布线", "刪除佈線"},
    {IDS_WIREWEAVE_UNDO_ADD_LINE, "Add map-line", "添加布线", "新增佈線"},
    {IDS_WIREWEAVE_UNDO_EXCHANGE, "Exchange node order", "交换节点顺序", "交換節點順序"},
    {IDS_WIREWEAVE_UNDO_DELETE_TIP, "Delete tip", "删除标签", "刪除標籤"},
    {IDS_WIREWEAVE_NO_DRL_PATH, "Can't Create IDrlPath!", "无法创建 IDrlPath！", "無法建立 IDrlPath！"},
    {IDS_WIREWEAVE_UNDO_CLEAR_NUMBERS, "Clear all nail no.", "清除所有针号", "清除所有針號"},
    {IDS_WIREWEAVE_UNDO_COPY_MAP, "Copy map/tips", "复制布线/标签", "複製佈線/標籤"},
    {IDS_WIREWEAVE_COUNT_X_BELOW_ONE, "Count Horizontal: must be 1 or more.", "数量 水平：必须不小于 1。",
     "數量 水平：必須不小於 1。"},
    {IDS_WIREWEAVE_COUNT_Y_BELOW_ONE, "Count Vertical: must be 1 or more.", "数量 垂直：必须不小于 1。",
     "數量 垂直：必須不小於 1。"},
    {IDS_WIREWEAVE_JOB_COUNT_BELOW_ONE,
     "The region count of this job is below 1. Set it in Region setting first; nothing was changed.",
     "本工作的区域数量小于 1。请先在区域设置中设定；未作任何更改。",
     "本工作的區域數量小於 1。請先在區域設定中設定；未作任何變更。"},
    {IDS_WIREWEAVE_FRAME_TEXT_TOO_LARGE, "Frame text size: the value is too large.", "框文字大小：数值过大。",
     "框文字大小：數值過大。"},
    {IDS_WIREWEAVE_FRAME_TEXT_NOT_NUMBER, "Frame text size: please enter a number.", "框文字大小：请输入数字。",
     "框文字大小：請輸入數字。"},
    {IDS_WIREWEAVE_LINE_SOLID, "Solid", "实线", "實線"},
    {IDS_WIREWEAVE_LINE_DOT, "Dot", "虚线", "虛線"},
    {IDS_WIREWEAVE_LINE_NO, "No", "无", "無"},
    {IDS_WIREWEAVE_TRANSFER_COUNT, "Transfer pin count is different to TP (transfer: %d, TP: %d).",
     "转接针数量与测试点不同（转接：%d，测试点：%d）。", "轉接針數量與測試點不同（轉接：%d，測試點：%d）。"},
    {IDS_WIREWEAVE_PLEASE_SELECT_MAP_LAYER, "Please select map-layer.", "请选择布线图层。", "請選擇佈線圖層。"},
    {IDS_WIREWEAVE_TIDY_ALL, "Tidy all Step text", "整理所有标签", "整理所有標籤"},
    {IDS_WIREWEAVE_TIP_OVERLAP, "Tip overlap checking", "标签重叠检查", "標籤重疊檢查"},
    {IDS_WIREWEAVE_ASSIST_OVERLAP, "Assist-TP overlap-checking", "辅助测试点重叠检查", "輔助測試點重疊檢查"},
};

// The label goes in unescaped, so it must not contain a double quote. The unnamed namespace keeps
// this function apart from its namesake in MapToolResource.cpp.
std::string Quote(const char* s) {
  return std::string("\"") + s + "\"";
}

// A modal dialog of the size ("width, height") and caption, up to its BEGIN.
std::string DialogHead(const char* pszSize, const char* pszCaption) {
  // The block opened here needs an END: RegionDialog and AutoMapDialog write it themselves, the
  // tip dialogs get it from OkCancel.
  return std::string("DIALOG 0, 0, ") + pszSize +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quote(pszCaption) + "\nBEGIN\n";
}

// The labels of the region dialog in one language.
struct RegionDialogTexts {
  const char* pszCaption;
  const char* pszCount;
  // Used three times, for the count, the orientation and the grid text; pszVertical is used in the
  // same three places.
  const char* pszHorizontal;
  const char* pszVertical;
  const char* pszOrient;
  const char* pszLeftToRight;
  const char* pszRightToLeft;
  const char* pszTopToBottom;
  const char* pszBottomToTop;
  const char* pszGridText;
  // Serves both rotation check boxes, 12109 for the horizontal grid text and 12112 for the
  // vertical.
  const char* pszRotate;
  const char* pszSpacing;
  const char* pszTp;
  const char* pszPress;
  // Labels edit field 12115, which reads "Transition probe:" in English.
  const char* pszTurn;
  const char* pszLineType;
  const char* pszFrameText;
  const char* pszNotSecond;
  const char* pszOk;
  const char* pszCancel;
};

// Builds the region dialog with controls 12101 to 12118. The numbers are written as digits, so
// code that reads the controls must use the same ones. Four radio pairs each begin with a
// WS_GROUP, and the rotation check boxes have one too, so that each grid text pair ends before its
// check box. "ABC" and "123" are the same in all languages and so are not among the labels.
std::string RegionDialog(const RegionDialogTexts& t) {
  // Quoted once here because each of these two labels goes into three rows.
  const std::string h = Quote(t.pszHorizontal);
  const std::string v = Quote(t.pszVertical);
  // In a dialog of 372 by 190 the Cancel button, at 315, 169 and 50 by 14 in size, ends at 365,
  // 183, which leaves 7 units on the right and below. A change of the size has to move the buttons
  // as well.
  return DialogHead("372, 190", t.pszCaption) + "  GROUPBOX " + Quote(t.pszCount) + ", IDC_STATIC, 7, 7, 150, 48\n" +
         "  LTEXT " + h + ", IDC_STATIC, 14, 21, 54, 8\n" + "  EDITTEXT 12101, 72, 19, 60, 12, ES_AUTOHSCROLL\n" +
         "  LTEXT " + v + ", IDC_STATIC, 14, 37, 54, 8\n" + "  EDITTEXT 12102, 72, 35, 60, 12, ES_AUTOHSCROLL\n" +
         "  GROUPBOX " + Quote(t.pszOrient) + ", IDC_STATIC, 165, 7, 200, 48\n" + "  LTEXT " + h +
         ", IDC_STATIC, 172, 21, 44, 8\n" + "  AUTORADIOBUTTON " + Quote(t.pszLeftToRight) +
         ", 12103, 220, 20, 70, 10, WS_GROUP\n" + "  AUTORADIOBUTTON " + Quote(t.pszRightToLeft) +
         ", 12104, 292, 20, 70, 10\n" + "  LTEXT " + v + ", IDC_STATIC, 172, 37, 44, 8\n" + "  AUTORADIOBUTTON " +
         Quote(t.pszTopToBottom) + ", 12105, 220, 36, 70, 10, WS_GROUP\n" + "  AUTORADIOBUTTON " +
         Quote(t.pszBottomToTop) + ", 12106, 292, 36, 70, 10\n" + "  GROUPBOX " + Quote(t.pszGridText) +
         ", IDC_STATIC, 7, 60, 150, 62\n" + "  LTEXT " + h + ", IDC_STATIC, 14, 74, 54, 8\n" +
         "  AUTORADIOBUTTON \"ABC\", 12107, 72, 73, 36, 10, WS_GROUP\n" +
         "  AUTORADIOBUTTON \"123\", 12108, 110, 73, 36, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszRotate) +
         ", 12109, 72, 85, 70, 10, WS_GROUP\n" + "  LTEXT " + v + ", IDC_STATIC, 14, 99, 54, 8\n" +
         "  AUTORADIOBUTTON \"ABC\", 12110, 72, 98, 36, 10, WS_GROUP\n" +
         "  AUTORADIOBUTTON \"123\", 12111, 110, 98, 36, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszRotate) +
         ", 12112, 72, 110, 70, 10, WS_GROUP\n" + "  GROUPBOX " + Quote(t.pszSpacing) +
         ", IDC_STATIC, 165, 60, 200, 62\n" + "  LTEXT " + Quote(t.pszTp) + ", IDC_STATIC, 172, 74, 84, 8\n" +
         "  EDITTEXT 12113, 260, 72, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszPress) +
         ", IDC_STATIC, 172, 90, 84, 8\n" + "  EDITTEXT 12114, 260, 88, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " +
         Quote(t.pszTurn) + ", IDC_STATIC, 172, 106, 84, 8\n" + "  EDITTEXT 12115, 260, 104, 60, 12, ES_AUTOHSCROLL\n" +
         "  LTEXT " + Quote(t.pszLineType) + ", IDC_STATIC, 7, 132, 70, 8\n" +
         "  COMBOBOX 12116, 80, 130, 77, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" + "  LTEXT " +
         Quote(t.pszFrameText) + ", IDC_STATIC, 165, 132, 80, 8\n" +
         "  EDITTEXT 12117, 260, 130, 60, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " + Quote(t.pszNotSecond) +
         ", 12118, 7, 150, 150, 10\n" + "  DEFPUSHBUTTON " + Quote(t.pszOk) + ", IDOK, 255, 169, 50, 14\n" +
         "  PUSHBUTTON " + Quote(t.pszCancel) + ", IDCANCEL, 315, 169, 50, 14\n" + "END\n";
}

// The twenty texts are matched to RegionDialogTexts by position alone. As all are plain character
// pointers, a text left out or swapped still compiles and puts labels on the wrong controls, so a
// new field needs a text at the same place in all three lists.
const std::string kRegionEnglish = RegionDialog({"Region setting",
                                                 "Count",
                                                 "Horizontal:",
                                                 "Vertical:",
                                                 "Orient",
                                                 "Left->Right",
                                                 "Right->Left",
                                                 "Top->Bottom",
                                                 "Bottom->Top",
                                                 "Grid text type",
                                                 "Rotate90",
                                                 "Unit nail no. spacing",
                                                 "TP[SW/EC]:",
                                                 "Press-bar:",
                                                 "Transition probe:",
                                                 "Region line type:",
                                                 "Frame text size:",
                                                 "Not for Second TP ",
                                                 "OK",
                                                 "Cancel"});
const std::string kRegionSimplified = RegionDialog({"区域设置",
                                                    "数量",
                                                    "水平：",
                                                    "垂直：",
                                                    "方向",
                                                    "左->右",
                                                    "右->左",
                                                    "上->下",
                                                    "下->上",
                                                    "网格文字类型",
                                                    "旋转90",
                                                    "拼板针号间隔",
                                                    "测试点[SW/EC]：",
                                                    "压棒：",
                                                    "转接探针：",
                                                    "区域线型：",
                                                    "框文字大小：",
                                                    "不用于第二测试点 ",
                                                    "确定",
                                                    "取消"});
const std::string kRegionTraditional = RegionDialog({"區域設定",
                                                     "數量",
                                                     "水平：",
                                                     "垂直：",
                                                     "方向",
                                                     "左->右",
                                                     "右->左",
                                                     "上->下",
                                                     "下->上",
                                                     "網格文字類型",
                                                     "旋轉90",
                                                     "拼板針號間隔",
                                                     "測試點[SW/EC]：",
                                                     "壓棒：",
                                                     "轉接探針：",
                                                     "區域線型：",
                                                     "框文字大小：",
                                                     "不用於第二測試點 ",
                                                     "確定",
                                                     "取消"});

// The labels of the auto-map dialog in one language.
struct AutoMapDialogTexts {
  const char* pszCaption;
  const char* pszNodeType;
  const char* pszTest;
  const char* pszEc;
  const char* pszSwitch;
  const char* pszPress;
  // Labels check box 12205, which reads "Transition probes" in English.
  const char* pszTurn;
  const char* pszOrient;
  const char* pszZ;
  const char* pszRange;
  const char* pszByList;
  const char* pszOk;
  const char* pszCancel;
};

// Builds the auto-map dialog with controls 12201 to 12213. Buttons 12206 and 12207 form one radio
// group and have no text, since BS_BITMAP makes them show a picture; AutoMapPicture gives the
// number of a fitting one. The "Z orient" check box below them starts a new group and so stays
// outside the choice.
std::string AutoMapDialog(const AutoMapDialogTexts& t) {
  // OK and Cancel stand one above the other here: OK ends at 172 + 14 = 186 and Cancel starts at
  // 191. The list box ends at 7 + 180 = 187, clear of the buttons at 205.
  return DialogHead("262, 212", t.pszCaption) + "  GROUPBOX " + Quote(t.pszNodeType) + ", IDC_STATIC, 7, 7, 100, 82\n" +
         "  AUTOCHECKBOX " + Quote(t.pszTest) + ", 12201, 14, 20, 88, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszEc) +
         ", 12202, 14, 33, 88, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszSwitch) + ", 12203, 14, 46, 88, 10\n" +
         "  AUTOCHECKBOX " + Quote(t.pszPress) + ", 12204, 14, 59, 88, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszTurn) +
         ", 12205, 14, 72, 88, 10\n" + "  GROUPBOX " + Quote(t.pszOrient) + ", IDC_STATIC, 115, 7, 140, 82\n" +
         "  CONTROL \"\", 12206, \"Button\", BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP | WS_GROUP | WS_TABSTOP, "
         "122, 19, 60, 50\n" +
         "  CONTROL \"\", 12207, \"Button\", BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP, 188, 19, 60, 50\n" +
         "  AUTOCHECKBOX " + Quote(t.pszZ) + ", 12208, 122, 73, 120, 10, WS_GROUP\n" + "  AUTOCHECKBOX " +
         Quote(t.pszRange) + ", 12209, 7, 96, 90, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszByList) +
         ", 12210, 115, 96, 90, 10\n" + "  EDITTEXT 12211, 7, 110, 45, 12, ES_AUTOHSCROLL\n" +
         "  CTEXT \"-\", IDC_STATIC, 54, 112, 8, 8\n" + "  EDITTEXT 12212, 64, 110, 45, 12, ES_AUTOHSCROLL\n" +
         "  LISTBOX 12213, 7, 127, 180, 78, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n" + "  DEFPUSHBUTTON " +
         Quote(t.pszOk) + ", IDOK, 205, 172, 50, 14\n" + "  PUSHBUTTON " + Quote(t.pszCancel) +
         ", IDCANCEL, 205, 191, 50, 14\n" + "END\n";
}

// Kept as an object at namespace scope because MakeResources takes its address and length; a
// temporary string would leave the entry pointing at freed memory.
const std::string kAutoMapEnglish =
    AutoMapDialog({"Auto map", "Node type", "Test points", "EC-probes", "Switch probes", "Press-Bar",
                   "Transition probes", "Orient", "Z orient", "Nail no. range", "By list", "OK", "Cancel"});
const std::string kAutoMapSimplified =
    AutoMapDialog({"自动布线", "节点类型", "测试点", "EC 探针", "开关探针", "压棒", "转接探针", "方向", "Z 向",
                   "针号范围", "按列表", "确定", "取消"});
const std::string kAutoMapTraditional =
    AutoMapDialog({"自動佈線", "節點類型", "測試點", "EC 探針", "開關探針", "壓棒", "轉接探針", "方向", "Z 向",
                   "針號範圍", "按列表", "確定", "取消"});

// The labels of the three tip dialogs in one language.
struct TipDialogTexts {
  // One struct serves all three tip dialogs, so each language needs a single list and gives OK and
  // Cancel only once. The fields are filled by position, as in the other label structs.
  const char* pszTipCaption;
  const char* pszHeight;
  const char* pszLineLength;
  const char* pszVertical;
  const char* pszNoPlace;
  const char* pszDownSize;
  const char* pszIgnoreLines;
  const char* pszNailCaption;
  const char* pszStart;
  // Labels edit field 12503, which reads "Nail spacing:" in English.
  const char* pszStep;
  const char* pszShare;
  const char* pszReferTp;
  const char* pszOtherSide;
  // Text of push button 12508 in the nail and tip dialog; the caption of the tip setting dialog
  // itself is pszTipCaption.
  const char* pszTipSetting;
  const char* pszOverlapCaption;
  const char* pszCheckItem;
  const char* pszTipTip;
  const char* pszTipLine;
  const char* pszAssist;
  const char* pszOk;
  const char* pszCancel;
};

// The parameters pszOk and pszCancel are positions such as "116, 102", while the button texts come
// from the fields of the same names in t. It also writes the END, so nothing may follow it in a
// template.
std::string OkCancel(const TipDialogTexts& t, const char* pszOk, const char* pszCancel) {
  return std::string("  DEFPUSHBUTTON ") + Quote(t.pszOk) + ", IDOK, " + pszOk + ", 50, 14\n  PUSHBUTTON " +
         Quote(t.pszCancel) + ", IDCANCEL, " + pszCancel + ", 50, 14\nEND\n";
}

// Builds the tip setting dialog with two edit fields, 12401 and 12402, and four check boxes, 12403
// to 12406. None of the check boxes excludes another.
std::string TipSettingDialog(const TipDialogTexts& t) {
  return DialogHead("232, 122", t.pszTipCaption) + "  LTEXT " + Quote(t.pszHeight) + ", IDC_STATIC, 7, 10, 90, 8\n" +
         "  EDITTEXT 12401, 100, 8, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszLineLength) +
         ", IDC_STATIC, 7, 26, 90, 8\n" + "  EDITTEXT 12402, 100, 24, 60, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " +
         Quote(t.pszVertical) + ", 12403, 7, 44, 160, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszNoPlace) +
         ", 12404, 7, 58, 160, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszDownSize) + ", 12405, 7, 72, 160, 10\n" +
         "  AUTOCHECKBOX " + Quote(t.pszIgnoreLines) + ", 12406, 7, 86, 200, 10\n" +
         OkCancel(t, "116, 102", "172, 102");
}

// Builds the nail and tip dialog with controls 12501 to 12508. The label of the first edit field
// has a number of its own, 12502, instead of IDC_STATIC, so code can find it and change it at run
// time. Check box 12507 is set 12 units further in than 12506, which shows it as an option of the
// one above.
std::string SetNailTipDialog(const TipDialogTexts& t) {
  return DialogHead("222, 132", t.pszNailCaption) + "  LTEXT " + Quote(t.pszStart) + ", 12502, 7, 10, 80, 8\n" +
         "  EDITTEXT 12501, 90, 8, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszStep) +
         ", IDC_STATIC, 7, 26, 80, 8\n" + "  EDITTEXT 12503, 90, 24, 60, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " +
         Quote(t.pszShare) + ", 12504, 7, 44, 140, 10\n" + "  EDITTEXT 12505, 150, 43, 40, 12, ES_AUTOHSCROLL\n" +
         "  AUTOCHECKBOX " + Quote(t.pszReferTp) + ", 12506, 7, 60, 180, 10\n" + "  AUTOCHECKBOX " +
         Quote(t.pszOtherSide) + ", 12507, 19, 74, 170, 10\n" + "  PUSHBUTTON " + Quote(t.pszTipSetting) +
         ", 12508, 7, 112, 60, 14\n" + OkCancel(t, "106, 112", "162, 112");
}

// Builds the overlap dialog with check boxes 12601 to 12603. The second starts at 26 instead of
// 14, which shows it as a sub-item of the first; the template itself does not tie their states
// together.
std::string OverlapDialog(const TipDialogTexts& t) {
  return DialogHead("182, 92", t.pszOverlapCaption) + "  GROUPBOX " + Quote(t.pszCheckItem) +
         ", IDC_STATIC, 7, 7, 168, 58\n" + "  AUTOCHECKBOX " + Quote(t.pszTipTip) + ", 12601, 14, 20, 150, 10\n" +
         "  AUTOCHECKBOX " + Quote(t.pszTipLine) + ", 12602, 26, 34, 140, 10\n" + "  AUTOCHECKBOX " +
         Quote(t.pszAssist) + ", 12603, 14, 48, 150, 10\n" + OkCancel(t, "69, 72", "125, 72");
}

// Holds only pointers to literals, so it needs no code to set it up and is ready when kTipDialogs
// is built from it.
const TipDialogTexts kTipEnglish = {"Tip setting",
                                    "Tip font height:",
                                    "Tip line length:",
                                    "Try to place tip vertically",
                                    "No tip where can't place",
                                    "Auto down size when need",
                                    "Ignore overlap checking with map-lines",
                                    "Set nail and tip",
                                    "Start nail:",
                                    "Nail spacing:",
                                    "Switch probes share one nail",
                                    "(Transfer pin) Refer to TP probes",
                                    "Refer the other side.",
                                    "Tip setting",
                                    "Overlap-checking",
                                    "Check item:",
                                    "Tip -- Tip",
                                    "Tip -- Tip lines",
                                    "Assist-TP -- Line",
                                    "OK",
                                    "Cancel"};
const TipDialogTexts kTipSimplified = {"标签设置",
                                       "标签字高：",
                                       "标签引线长度：",
                                       "尝试竖放标签",
                                       "无法放置时不放标签",
                                       "需要时自动缩小",
                                       "不检查与布线的重叠",
                                       "设置针号和标签",
                                       "起始针号：",
                                       "针号间隔：",
                                       "开关探针共用一个针号",
                                       "（转接针）参照测试点探针",
                                       "参照另一面。",
                                       "标签设置",
                                       "重叠检查",
                                       "检查项目：",
                                       "标签 -- 标签",
                                       "标签 -- 标签引线",
                                       "辅助测试点 -- 布线",
                                       "确定",
                                       "取消"};
const TipDialogTexts kTipTraditional = {"標籤設定",
                                        "標籤字高：",
                                        "標籤引線長度：",
                                        "嘗試直放標籤",
                                        "無法放置時不放標籤",
                                        "需要時自動縮小",
                                        "不檢查與佈線的重疊",
                                        "設定針號和標籤",
                                        "起始針號：",
                                        "針號間隔：",
                                        "開關探針共用一個針號",
                                        "（轉接針）參照測試點探針",
                                        "參照另一面。",
                                        "標籤設定",
                                        "重疊檢查",
                                        "檢查項目：",
                                        "標籤 -- 標籤",
                                        "標籤 -- 標籤引線",
                                        "輔助測試點 -- 佈線",
                                        "確定",
                                        "取消"};
// The first index is the language and the second the dialog. MakeResources reads the array with
// the positions in kLangs and kTipIds, so a row or column moved here must move there too.
const std::string kTipDialogs[3][3] = {
    {TipSettingDialog(kTipEnglish), SetNailTipDialog(kTipEnglish), OverlapDialog(kTipEnglish)},
    {TipSettingDialog(kTipSimplified), SetNailTipDialog(kTipSimplified), OverlapDialog(kTipSimplified)},
    {TipSettingDialog(kTipTraditional), SetNailTipDialog(kTipTraditional), OverlapDialog(kTipTraditional)},
};

// A serpentine wiring of a small nail grid on a grey ground: nails as dark squares, the chain
// in blue, the first nail larger and red. Rows: four nails across and three down; columns:
// three across and four down. Screen y grows downwards, board y upwards.
constexpr int kPictureWidth = 80;
// With 80 by 64 pixels the nail centres lie from 10 to 70 across and from 9 to 55 down. The
// largest square reaches 5 pixels from its centre, so it stays inside the picture.
constexpr int kPictureHeight = 64;

// Draws one picture and returns it encoded. It first lists the grid cells in wiring order as pairs
// of column and row, then paints wires, nails and the first nail over one another. bRows lets the
// lines run along the rows instead of the columns, and the other two flags choose the corner where
// the chain begins.
std::vector<BYTE> SerpentinePicture(bool bRows, bool bLeftStart, bool bBottomStart) {
  // One DWORD for each pixel, as 0x00RRGGBB and not in the red-last order of a COLORREF. The rows
  // are stored from the top without gaps.
  std::vector<DWORD> bits(kPictureWidth * kPictureHeight, 0x00E0E0E0u);
  // Fills a rectangle with both corners included. The corners may come in either order, which the
  // wires need because the chain also runs leftwards and downwards; pixels outside the picture are
  // skipped.
  auto fill = [&bits](int x0, int y0, int x1, int y1, DWORD c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        if (x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight)
          bits[static_cast<size_t>(y * kPictureWidth + x)] = c;
  };
  const int nCols = bRows ? 4 : 3;
  const int nRows = bRows ? 3 : 4;
  // Spreads the columns evenly over the 60 pixels between the margins: four columns give 10, 30,
  // 50 and 70, three give 10, 40 and 70. The divisor is 2 or 3, never zero.
  auto px = [&](int col) { return 10 + col * (kPictureWidth - 20) / (nCols - 1); };
  // Row 0 gets the largest y and so lies at the bottom. Three rows give 55, 32 and 9; four give
  // 55, 40, 25 and 9, since the integer division rounds 15.3 and 30.7 down.
  auto py = [&](int row) { return kPictureHeight - 9 - row * (kPictureHeight - 18) / (nRows - 1); };
  std::vector<std::pair<int, int>> chain;
  const int nLines = bRows ? nRows : nCols;
  const int nLength = bRows ? nCols : nRows;
  for (int l = 0; l < nLines; ++l) {
    // Tells whether the first line starts at its low end, which is the left for rows and the
    // bottom for columns.
    const bool bFirst = bRows ? bLeftStart : bBottomStart;
    // Turns the direction round on every second line, which makes the wiring a serpentine: the end
    // of one line lies next to the start of the following one.
    const bool bLow = (l % 2 == 0) ? bFirst : !bFirst;
    for (int a = 0; a < nLength; ++a) {
      const int nRun = bLow ? a : nLength - 1 - a;
      // Picks which row or column is wired as number l. It counts up when the chain starts on the
      // low side and down from the far side otherwise: with three columns and a start on the
      // right, l = 0 gives column 2.
      const int nAcross = (bRows ? bBottomStart : bLeftStart) ? l : nLines - 1 - l;
      // Stores the pair as column first, whichever way the lines run. For rows from the bottom
      // left the chain is (0,0) to (3,0), then (3,1) back to (0,1), then (0,2) to (3,2).
      chain.emplace_back(bRows ? nRun : nAcross, bRows ? nAcross : nRun);
    }
  }
  // Starts at 1 because each wire joins a cell to the one before it. Neighbours in the chain
  // differ in one coordinate only, so each wire is straight and a filled rectangle can draw it.
  for (size_t i = 1; i < chain.size(); ++i) {
    // Widens the wire by a pixel above and below, which makes a horizontal piece three pixels
    // thick; a vertical piece is only one pixel wide here.
    fill(px(chain[i - 1].first), py(chain[i - 1].second) - 1, px(chain[i].first), py(chain[i].second) + 1, 0x000060E0u);
    // Widens it to the left and right instead, which gives the vertical pieces their three pixels.
    // The two calls together spare a test of the direction.
    fill(px(chain[i - 1].first) - 1, py(chain[i - 1].second), px(chain[i].first) + 1, py(chain[i].second), 0x000060E0u);
  }
  // Painted after the wires so that the squares, 7 by 7 pixels, cover the wire ends.
  for (const auto& [c, r] : chain) fill(px(c) - 3, py(r) - 3, px(c) + 3, py(r) + 3, 0x00303030u);
  // Painted last, because its 11 by 11 pixels must cover the dark square already drawn for the
  // same nail.
  fill(px(chain[0].first) - 5, py(chain[0].second) - 5, px(chain[0].first) + 5, py(chain[0].second) + 5, 0x00E02020u);
  // One plane of 32 bits for each pixel, which matches the DWORDs in bits.
  HBITMAP hBitmap = ::CreateBitmap(kPictureWidth, kPictureHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The bitmap is needed only as the input of the encoder. The handle belongs to this function,
  // which deletes it before returning the bytes.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Makes the eight pictures in the order that AutoMapPicture counts in.
std::vector<std::vector<BYTE>> MakePictures() {
  std::vector<std::vector<BYTE>> pictures;
  // The index holds the three choices: below 4 means rows, bit 0 a start on the left, bit 1 a
  // start at the bottom. So i = 5 is columns from the top left, and i = 2 is rows from the bottom
  // right.
  for (int i = 0; i < 8; ++i) pictures.push_back(SerpentinePicture(i < 4, (i & 1) != 0, (i & 2) != 0));
  return pictures;
}

// Keeps the encoded bytes for as long as the entries in kResources point to them.
const std::vector<std::vector<BYTE>> kPictures = MakePictures();

// Lists the dialogs and pictures with pointers into the strings and vectors above, which must
// therefore be built before this runs and stay unchanged afterwards. The region and auto-map
// dialogs are written out, six entries; the loops add nine tip dialogs and eight pictures, and the
// two other resource files append theirs.
std::vector<vx::ResourceEntry> MakeResources() {
  std::vector<vx::ResourceEntry> entries = {
      {RT_DIALOG, IDD_MAP_REGION_SETTING, vx::kLangEnglish, kRegionEnglish.data(), kRegionEnglish.size()},
      {RT_DIALOG, IDD_MAP_REGION_SETTING, vx::kLangSimplifiedChinese, kRegionSimplified.data(),
       kRegionSimplified.size()},
      {RT_DIALOG, IDD_MAP_REGION_SETTING, vx::kLangTraditionalChinese, kRegionTraditional.data(),
       kRegionTraditional.size()},
      {RT_DIALOG, IDD_AUTO_MAP, vx::kLangEnglish, kAutoMapEnglish.data(), kAutoMapEnglish.size()},
      {RT_DIALOG, IDD_AUTO_MAP, vx::kLangSimplifiedChinese, kAutoMapSimplified.data(), kAutoMapSimplified.size()},
      {RT_DIALOG, IDD_AUTO_MAP, vx::kLangTraditionalChinese, kAutoMapTraditional.data(), kAutoMapTraditional.size()},
  };
  // Same order as the second index of kTipDialogs: tip setting, nail and tip, overlap check.
  const UINT kTipIds[3] = {IDD_TIP_SETTING, IDD_SET_NAIL_TIP, IDD_OVERLAP_CHECK};
  const LANGID kLangs[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int l = 0; l < 3; ++l)
    for (int d = 0; d < 3; ++d)
      entries.push_back({RT_DIALOG, kTipIds[d], kLangs[l], kTipDialogs[l][d].data(), kTipDialogs[l][d].size()});
  // The pictures contain no text, so each is entered once with language 0, the neutral one,
  // instead of once for each language. Picture i gets the number IDB_AUTOMAP_ROWS + i, so the
  // eight numbers must be consecutive.
  for (UINT i = 0; i < 8; ++i)
    entries.push_back({RT_BITMAP, IDB_AUTOMAP_ROWS + i, 0, kPictures[i].data(), kPictures[i].size()});
  // Can be called this early because the templates of the tools are built when first asked for.
  AppendMapToolResources(entries);
  AppendMapNumberResources(entries);
  return entries;
}

// Must stay below the templates, kTipDialogs and kPictures: if it were built before them, its
// entries would take addresses and lengths from objects that do not exist yet.
const std::vector<vx::ResourceEntry> kResources = MakeResources();

// Joins the three string tables into one list: this file's own, then the hand-editing tools', then
// the numbering commands'. Nothing looks for duplicates, so the number ranges of the three tables
// have to stay apart.
std::vector<vx::StringEntry> AllStrings() {
  std::vector<vx::StringEntry> strings(std::begin(kStrings), std::end(kStrings));
  const std::span<const vx::StringEntry> tools = MapToolStrings();
  strings.insert(strings.end(), tools.begin(), tools.end());
  const std::span<const vx::StringEntry> numbers = MapNumberStrings();
  strings.insert(strings.end(), numbers.begin(), numbers.end());
  return strings;
}

}  // namespace

// Gives the number of the picture that shows the chosen wiring. The offsets are the bits used in
// MakePictures: rows from the bottom left give IDB_AUTOMAP_ROWS + 3. As the column pictures are
// entered from IDB_AUTOMAP_ROWS + 4 on, IDB_AUTOMAP_COLUMNS has to equal that number.
UINT AutoMapPicture(bool bRows, bool bLeftStart, bool bBottomStart) {
  return (bRows ? IDB_AUTOMAP_ROWS : IDB_AUTOMAP_COLUMNS) + (bLeftStart ? 1 : 0) + (bBottomStart ? 2 : 0);
}

// Builds the module on the first call and returns the same one from then on. It reads kResources,
// so the first call must come after this file's static initialisation and not from the initialiser
// of an object in another file.
const CResourceModule& WireweaveResources() {
  // Static, and declared before the module, so that the list outlives it: statics are destroyed in
  // the reverse order of their construction.
  static const std::vector<vx::StringEntry> strings = AllStrings();
  static const CResourceModule module("Wireweave", strings, kResources);
  return module;
}

// Returns one of the joined strings by its number. The first call also builds the module.
CString WireweaveString(UINT nId) {
  // A named object, so it lasts until the function returns and is in place while LoadString runs.
  CResourceScope scope(WireweaveResources());
  CString s;
  // The result of the load is not looked at; the caller gets s as LoadString leaves it.
  s.LoadString(nId);
  return s;
}
