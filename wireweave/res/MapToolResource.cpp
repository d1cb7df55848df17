// The strings and dialog templates of the wiring map's hand-editing tools.
#include "res/MapToolResource.h"

#include <string>

namespace {

// Supplies the strings and dialog templates of the map's hand-editing tools in English, Simplified
// Chinese and Traditional Chinese. Each dialog has a struct of labels, a function that joins the
// labels with fixed layout text into a template, and a function that keeps the three finished
// templates in a static array. AppendMapToolResources adds one entry for each dialog and language,
// pointing into those arrays, while MapToolStrings gives a view of this table. A text with %s or
// %d must keep the same placeholders in the same order in all three languages.
constexpr vx::StringEntry kStrings[] = {
    {IDS_WIREWEAVE_INSERT_NODE, "Insert node or line", "插入节点或布线", "插入節點或佈線"},
    {IDS_WIREWEAVE_DELETE_NODE, "Delete node", "删除节点", "刪除節點"},
    {IDS_WIREWEAVE_HIDE_LINE, "Hide map-line", "隐藏布线", "隱藏佈線"},
    {IDS_WIREWEAVE_HIDE_LINE_KEYS, "Key space: hide map-lines in the range of the nails",
     "空格键：隐藏针号范围内的布线", "空白鍵：隱藏針號範圍內的佈線"},
    {IDS_WIREWEAVE_MOVE_TIP, "Move tip", "移动标签", "移動標籤"},
    {IDS_WIREWEAVE_MOVE_TIP_KEYS, "Key space: change orient, key \"<\": down size, key \">\": inflate size.",
     "空格键：改变方向，\"<\"键：缩小，\">\"键：放大。", "空白鍵：改變方向，\"<\"鍵：縮小，\">\"鍵：放大。"},
    {IDS_WIREWEAVE_CHANGE_TIP_SIZE, "Change tip size", "改变标签大小", "改變標籤大小"},
    {IDS_WIREWEAVE_ADD_REMARK, "Add nail description", "添加针说明", "新增針說明"},
    {IDS_WIREWEAVE_ADD_REMARK_KEYS, "Key space: set parameter", "空格键：设置参数", "空白鍵：設定參數"},
    {IDS_WIREWEAVE_MIRROR_TEXT_LINE, "Mirror text and line", "镜像文字和线", "鏡像文字和線"},
    {IDS_WIREWEAVE_COPY_OTHER_SIDE, "Copy to the other side?", "复制到另一面？", "複製到另一面？"},
    {IDS_WIREWEAVE_UNDO_COPY_OTHER_LAYER, "Copy to other layer", "复制到其他层", "複製到其他層"},
    {IDS_WIREWEAVE_VALUE_OUT_OF_RANGE, "%s: the value is out of range; nothing was changed.",
     "%s：数值超出范围；未作任何更改。", "%s：數值超出範圍；未作任何變更。"},
    {IDS_WIREWEAVE_NUMBER_OUT_OF_RANGE,
     "Add no.: nail %d would be numbered past the largest number; nothing was copied.",
     "加针号：针 %d 的新针号超出最大值；未复制任何内容。", "加針號：針 %d 的新針號超出最大值；未複製任何內容。"},
    {IDS_WIREWEAVE_NET_OUT_OF_RANGE, "Unit: the net offset is out of range; nothing was copied.",
     "拼板：网络偏移超出范围；未复制任何内容。", "拼板：網路偏移超出範圍；未複製任何內容。"},
    {IDS_WIREWEAVE_ROW_HEIGHT, "Row height", "行高", "行高"},
    {IDS_WIREWEAVE_TEXT_SPACING, "Text spacing", "文字间距", "文字間距"},
    {IDS_WIREWEAVE_COLUMN_COUNT, "Column count", "列数", "列數"},
};

// Puts a label between double quotes for the template text. Nothing is escaped, so a double quote
// inside a label would end the quoted text early, and a null pointer is undefined behaviour.
std::string Quote(const char* s) {
  return std::string("\"") + s + "\"";
}

// Starts a template and leaves its block open after BEGIN, so the caller must add the control
// lines and finish with OkCancel. The size is text in dialog units, width first, such as "180,
// 220".
std::string Head(const char* pszSize, const char* pszCaption) {
  return std::string("DIALOG 0, 0, ") + pszSize +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quote(pszCaption) + "\nBEGIN\n";
}

// Writes the two buttons and the closing END, so it must be the last piece added. The positions
// are text too: both buttons are 50 by 14, so a Cancel at "123, 199" in a dialog of 180 by 220
// ends at 173, 213 and leaves 7 units on the right and below.
std::string OkCancel(const char* pszOk, const char* pszCancel, const char* pszOkAt, const char* pszCancelAt) {
  return std::string("  DEFPUSHBUTTON ") + Quote(pszOk) + ", IDOK, " + pszOkAt + ", 50, 14\n  PUSHBUTTON " +
         Quote(pszCancel) + ", IDCANCEL, " + pszCancelAt + ", 50, 14\nEND\n";
}

// Labels of OrientDialog in one language. The initialiser lists fill the fields by position, so
// both must keep the same order, and a label missing at the end would leave a null pointer for
// Quote.
struct OrientTexts {
  const char* pszCaption;
  const char* pszOrient;
  const char* pszDoNotShow;
  const char* pszOk;
  const char* pszCancel;
};

// Lays out four picture buttons, two by two, and a check box. The numbers 31950 to 31954 are
// written as digits and must agree with the IDC_MAPORIENT constants. Only the first button has
// WS_GROUP and the check box starts the next group, so the four radio buttons exclude one another.
std::string OrientDialog(const OrientTexts& t) {
  // BS_PUSHLIKE makes a radio button look like a push button that stays down when chosen.
  // BS_BITMAP makes it show a picture, which the template does not name, so it has to be set at
  // run time.
  const char* kStyle = "\"Button\", BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP";
  return Head("180, 220", t.pszCaption) + "  GROUPBOX " + Quote(t.pszOrient) + ", IDC_STATIC, 7, 7, 166, 170\n" +
         "  CONTROL \"\", 31950, " + kStyle + " | WS_GROUP | WS_TABSTOP, 16, 20, 72, 72\n" + "  CONTROL \"\", 31951, " +
         kStyle + ", 92, 20, 72, 72\n" + "  CONTROL \"\", 31952, " + kStyle + ", 16, 98, 72, 72\n" +
         "  CONTROL \"\", 31953, " + kStyle + ", 92, 98, 72, 72\n" + "  AUTOCHECKBOX " + Quote(t.pszDoNotShow) +
         ", 31954, 7, 182, 160, 10, WS_GROUP\n" + OkCancel(t.pszOk, t.pszCancel, "67, 199", "123, 199");
}

struct ShowHideTexts {
  const char* pszCaption;
  const char* pszRange;
  const char* pszHide;
  const char* pszShow;
  const char* pszContent;
  // Labels check box 31959, which reads "nail no." in English.
  const char* pszLines;
  const char* pszLeaders;
  const char* pszTips;
  const char* pszOk;
  const char* pszCancel;
};

// Hide and Show are one radio group, opened by the WS_GROUP of 31957 and ended by that of 31959.
// The three check boxes after them can be set independently.
std::string ShowHideDialog(const ShowHideTexts& t) {
  return Head("220, 120", t.pszCaption) + "  GROUPBOX " + Quote(t.pszRange) + ", IDC_STATIC, 7, 7, 206, 30\n" +
         "  EDITTEXT 31955, 14, 18, 80, 12, ES_AUTOHSCROLL\n  LTEXT \"-\", IDC_STATIC, 104, 20, 8, 8\n" +
         "  EDITTEXT 31956, 120, 18, 80, 12, ES_AUTOHSCROLL\n" + "  AUTORADIOBUTTON " + Quote(t.pszHide) +
         ", 31957, 14, 44, 80, 10, WS_GROUP\n" + "  AUTORADIOBUTTON " + Quote(t.pszShow) +
         ", 31958, 120, 44, 80, 10\n" + "  GROUPBOX " + Quote(t.pszContent) + ", IDC_STATIC, 7, 58, 206, 32\n" +
         "  AUTOCHECKBOX " + Quote(t.pszLines) + ", 31959, 14, 72, 60, 10, WS_GROUP\n" + "  AUTOCHECKBOX " +
         Quote(t.pszLeaders) + ", 31960, 78, 72, 64, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszTips) +
         ", 31961, 146, 72, 60, 10\n" + OkCancel(t.pszOk, t.pszCancel, "107, 99", "163, 99");
}

// Built on first use: the library's resource table is made during static initialisation.
const std::string* OrientDialogs() {
  // The order in which different source files build their namespace-scope objects is not fixed, so
  // such an object here could still be unbuilt when the table is made. A static inside the
  // function is ready for its first caller, and later callers get the same strings.
  static const std::string dialogs[3] = {
      OrientDialog({"Map orient", "Orient", "Do not show later", "OK", "Cancel"}),
      OrientDialog({"布线方向", "方向", "以后不再显示", "确定", "取消"}),
      OrientDialog({"佈線方向", "方向", "以後不再顯示", "確定", "取消"}),
  };
  // Points to the first of three templates; valid indexes are 0 to 2, for English, Simplified and
  // Traditional.
  return dialogs;
}

const std::string* ShowHideDialogs() {
  static const std::string dialogs[3] = {
      ShowHideDialog({"Show/Hide lines", "Nail no. range", "Hide", "Show", "Content", "nail no.", "tips line", "tips",
                      "OK", "Cancel"}),
      ShowHideDialog({"显示/隐藏布线", "针号范围", "隐藏", "显示", "内容", "针号", "标签引线", "标签", "确定", "取消"}),
      ShowHideDialog({"顯示/隱藏佈線", "針號範圍", "隱藏", "顯示", "內容", "針號", "標籤引線", "標籤", "確定", "取消"}),
  };
  return dialogs;
}

struct CopyMapTexts {
  const char* pszCaption;
  const char* pszUnit;
  const char* pszHint;
  const char* pszAdd;
  const char* pszOk;
  const char* pszCancel;
};

// The hint stands to the right of the first edit field, which ends at 60 + 60 = 120. It starts at
// 126 and is 57 wide, so it ends at 183, level with the right edge of the Cancel button at 133 +
// 50.
std::string CopyMapDialog(const CopyMapTexts& t) {
  return Head("190, 74", t.pszCaption) + "  LTEXT " + Quote(t.pszUnit) + ", IDC_STATIC, 7, 10, 50, 8\n" +
         "  EDITTEXT 31962, 60, 8, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszHint) +
         ", IDC_STATIC, 126, 10, 57, 8\n" + "  LTEXT " + Quote(t.pszAdd) + ", IDC_STATIC, 7, 30, 50, 8\n" +
         "  EDITTEXT 31963, 60, 28, 60, 12, ES_AUTOHSCROLL\n" + OkCancel(t.pszOk, t.pszCancel, "77, 53", "133, 53");
}

const std::string* CopyMapDialogs() {
  static const std::string dialogs[3] = {
      CopyMapDialog({"Copy map", "Unit:", "(2,3,...)", "Add no.:", "OK", "Cancel"}),
      CopyMapDialog({"复制布线", "拼板：", "(2,3,...)", "加针号：", "确定", "取消"}),
      CopyMapDialog({"複製佈線", "拼板：", "(2,3,...)", "加針號：", "確定", "取消"}),
  };
  return dialogs;
}

struct MirrorTexts {
  const char* pszCaption;
  const char* pszOrient;
  const char* pszX;
  const char* pszY;
  const char* pszReference;
  const char* pszRegion;
  const char* pszSet;
  const char* pszOwnerCenter;
  const char* pszOk;
  const char* pszCancel;
};

// Holds two radio groups, 31964 with 31965 and 31966 with 31967. The WS_GROUP on edit field 31968
// ends the second one, so that the arrow keys stay between its two buttons. The edit fields share
// the row of the "Set to:" button.
std::string MirrorDialog(const MirrorTexts& t) {
  return Head("220, 132", t.pszCaption) + "  GROUPBOX " + Quote(t.pszOrient) + ", IDC_STATIC, 7, 7, 206, 26\n" +
         "  AUTORADIOBUTTON " + Quote(t.pszX) + ", 31964, 14, 18, 80, 10, WS_GROUP\n" + "  AUTORADIOBUTTON " +
         Quote(t.pszY) + ", 31965, 110, 18, 80, 10\n" + "  GROUPBOX " + Quote(t.pszReference) +
         ", IDC_STATIC, 7, 38, 206, 50\n" + "  AUTORADIOBUTTON " + Quote(t.pszRegion) +
         ", 31966, 14, 50, 90, 10, WS_GROUP\n" + "  AUTORADIOBUTTON " + Quote(t.pszSet) + ", 31967, 14, 68, 50, 10\n" +
         "  EDITTEXT 31968, 66, 66, 64, 12, ES_AUTOHSCROLL | WS_GROUP\n" +
         "  EDITTEXT 31969, 138, 66, 64, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " + Quote(t.pszOwnerCenter) +
         ", 31970, 7, 94, 200, 10, WS_GROUP\n" + OkCancel(t.pszOk, t.pszCancel, "107, 111", "163, 111");
}

const std::string* MirrorDialogs() {
  static const std::string dialogs[3] = {
      MirrorDialog({"Mirror", "Orient", "X mirror", "Y mirror", "Reference point", "Region center",
                    "Set to:", "Be owner center for text", "OK", "Cancel"}),
      MirrorDialog(
          {"镜像", "方向", "X 镜像", "Y 镜像", "参考点", "区域中心", "设为：", "文字以自身中心为准", "确定", "取消"}),
      MirrorDialog(
          {"鏡像", "方向", "X 鏡像", "Y 鏡像", "參考點", "區域中心", "設為：", "文字以自身中心為準", "確定", "取消"}),
  };
  return dialogs;
}

struct RemarkTexts {
  const char* pszCaption;
  const char* pszRowHeight;
  const char* pszAuto;
  const char* pszTextSpace;
  const char* pszColumns;
  const char* pszUnits;
  const char* pszOk;
  const char* pszCancel;
};

// The height of a combo box includes its dropped list, which is why 31975 has 60 units while the
// edit fields above have 12. Its items are not part of the template and must be added at run time.
std::string RemarkDialog(const RemarkTexts& t) {
  return Head("200, 112", t.pszCaption) + "  LTEXT " + Quote(t.pszRowHeight) + ", IDC_STATIC, 7, 10, 70, 8\n" +
         "  EDITTEXT 31971, 80, 8, 60, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " + Quote(t.pszAuto) +
         ", 31972, 146, 9, 48, 10\n" + "  LTEXT " + Quote(t.pszTextSpace) + ", IDC_STATIC, 7, 28, 70, 8\n" +
         "  EDITTEXT 31973, 80, 26, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszColumns) +
         ", IDC_STATIC, 7, 46, 70, 8\n" + "  EDITTEXT 31974, 80, 44, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " +
         Quote(t.pszUnits) + ", IDC_STATIC, 7, 64, 70, 8\n" +
         "  COMBOBOX 31975, 80, 62, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         OkCancel(t.pszOk, t.pszCancel, "87, 91", "143, 91");
}

const std::string* RemarkDialogs() {
  static const std::string dialogs[3] = {
      RemarkDialog(
          {"Input parameter", "Row height:", "Auto", "Text spacing:", "Column count:", "Units:", "OK", "Cancel"}),
      RemarkDialog({"输入参数", "行高：", "自动", "文字间距：", "列数：", "单位：", "确定", "取消"}),
      RemarkDialog({"輸入參數", "行高：", "自動", "文字間距：", "列數：", "單位：", "確定", "取消"}),
  };
  return dialogs;
}

}  // namespace

// Gives a view of the constant table without copying it. The table needs no code to build it, so
// this can be called during static initialisation.
std::span<const vx::StringEntry> MapToolStrings() {
  return kStrings;
}

// Adds fifteen entries, five dialogs in three languages, behind what the vector already holds.
// Each gets the address of a template and its length in bytes without the terminating zero, so the
// static strings must not change afterwards.
void AppendMapToolResources(std::vector<vx::ResourceEntry>& entries) {
  // The position in this list is also the index into each dialog's array, so the two orders must
  // match: l = 1 pairs kLangSimplifiedChinese with dialogs[1].
  const LANGID kLangs[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  // Filling this list calls the five functions, which builds their templates if this is the first
  // use.
  const struct {
    UINT nId;
    const std::string* pDialogs;
  } kDialogs[] = {{IDD_MAP_ORIENT, OrientDialogs()},
                  {IDD_SHOW_HIDE_LINES, ShowHideDialogs()},
                  {IDD_COPY_MAP, CopyMapDialogs()},
                  {IDD_MIRROR_MAP, MirrorDialogs()},
                  {IDD_REMARK_PARAMETER, RemarkDialogs()}};
  for (const auto& dialog : kDialogs)
    for (int l = 0; l < 3; ++l)
      entries.push_back({RT_DIALOG, dialog.nId, kLangs[l], dialog.pDialogs[l].data(), dialog.pDialogs[l].size()});
}
