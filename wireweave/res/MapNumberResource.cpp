// The strings and dialog templates of the nail numbering, map report and map maintenance
// commands, with the pictures of the special-net dialog's row buttons.
#include "res/MapNumberResource.h"

#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>

#include "res/WireweaveResource.h"

namespace {

// Supplies the texts, dialogs and button pictures of these commands to the library's resource
// table. Strings stand ready in one constant table, while dialog templates are put together as
// resource script text and pictures are drawn pixel by pixel, each set once at first use.
// AppendMapNumberResources hands out bare pointers into these sets, so they live in static storage
// and must not change afterwards. Each string entry holds an id and then the English, Simplified
// Chinese and Traditional Chinese text; the format codes must agree in kind and order across the
// three.
constexpr vx::StringEntry kStrings[] = {
    {IDS_MAPNO_INPUT, "Input Nail Map File.", "输入针号对照文件。", "輸入針號對照檔案。"},
    {IDS_MAPNO_FAILURE, "Failure!", "失败！", "失敗！"},
    {IDS_MAPNO_ERROR, "Error: ", "错误：", "錯誤："},
    {IDS_MAPNO_READING_GROUP, "Reading group %s: pin %d - %d", "读取组 %s：针 %d - %d", "讀取組 %s：針 %d - %d"},
    {IDS_MAPNO_GROUP_ERROR, "Reading group error (row %d)", "读取组错误（第 %d 行）", "讀取組錯誤（第 %d 行）"},
    {IDS_MAPNO_NAIL_SAME, "Nail same:", "针号重复：", "針號重複："},
    {IDS_MAPNO_FROM, "(From)", "（原针号）", "（原針號）"},
    {IDS_MAPNO_TO, "(To)", "（新针号）", "（新針號）"},
    {IDS_MAPNO_NOT_IN_JOB, "Nail not exist in job:", "工作中不存在的针号：", "工作中不存在的針號："},
    {IDS_MAPNO_NO_PARTNER, "Nail in job has not corresponding:", "工作中没有对应的针号：", "工作中沒有對應的針號："},
    {IDS_MAPNO_CONTINUE, "There are some problems in the nail corresponding file, continue?",
     "针号对照文件中有一些问题，是否继续？", "針號對照檔案中有一些問題，是否繼續？"},
    {IDS_MAPNO_SET_SECTIONS, "Set map section-color by nail group?", "按针组设置布线分段颜色？",
     "按針組設定佈線分段顏色？"},
    {IDS_MAPNO_OPEN_FAIL, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {IDS_MAPNO_FILTER, "Text Files(*.txt,*.asc,*.wir)|*.txt;*.asc;*.wir|All files (*.*)|*.*||",
     "文本文件(*.txt,*.asc,*.wir)|*.txt;*.asc;*.wir|所有文件 (*.*)|*.*||",
     "文字檔案(*.txt,*.asc,*.wir)|*.txt;*.asc;*.wir|所有檔案 (*.*)|*.*||"},
    {IDS_MAPNO_LINE_TOO_LONG, "the line is longer than 1 MiB; reading stopped, nothing was renumbered",
     "该行超过 1 MiB；停止读取，未重新编号", "該行超過 1 MiB；停止讀取，未重新編號"},
    {IDS_MAPNO_GROUPS_LEFT_OUT, "%d nail groups after the first %d were left out of the map sections.",
     "有 %d 个针组（前 %d 个之后）未设置布线分段。", "有 %d 個針組（前 %d 個之後）未設定佈線分段。"},
    {IDS_MAPNO_UNDO, "Renumber nails by file", "按文件重新编号", "按檔案重新編號"},
    {IDS_SPECIAL_BUSY, "Set Special Net Nail", "设置特殊网络针号", "設定特殊網路針號"},
    {IDS_SPECIAL_TITLE, "Special-Net Nail", "特殊网络针号", "特殊網路針號"},
    {IDS_SPECIAL_INCORRECT, "Special net nails is incorrectly set!", "特殊网络针号设置不正确！",
     "特殊網路針號設定不正確！"},
    {IDS_SPECIAL_NET_NAME, "Net name", "网络名", "網路名"},
    {IDS_SPECIAL_NAIL, "Nail", "针号", "針號"},
    {IDS_SPECIAL_INSERT, "Insert", "插入", "插入"},
    {IDS_SPECIAL_DELETE, "Delete", "删除", "刪除"},
    {IDS_SPECIAL_SHARED_NAIL, "Nail %d is set for two nets (%s and %s); a fixture nail serves one net.",
     "针号 %d 设给了两个网络（%s 和 %s）；一个治具针只能用于一个网络。",
     "針號 %d 設給了兩個網路（%s 和 %s）；一個治具針只能用於一個網路。"},
    {IDS_SPECIAL_PASTE_TOO_LONG, "The clipboard text is longer than 1 MiB; nothing was pasted.",
     "剪贴板文字超过 1 MiB；未粘贴任何内容。", "剪貼簿文字超過 1 MiB；未貼上任何內容。"},
    {IDS_SPECIAL_LIST_DAMAGED, "%d entries of the kept special-net list name no net of this job and were left out.",
     "保存的特殊网络列表中有 %d 项不是本工作的网络，已忽略。",
     "保存的特殊網路列表中有 %d 項不是本工作的網路，已忽略。"},
    {IDS_SPECIAL_UNDO, "Special net nail", "特殊网络针号", "特殊網路針號"},
    {IDS_REPORT_MAPPED, "Maped probe count", "已编号针数", "已編號針數"},
    {IDS_REPORT_RANGE, "Nail no. range", "针号范围", "針號範圍"},
    {IDS_REPORT_UNMAPPED, "Unmaped probe count", "未编号针数", "未編號針數"},
    {IDS_REPORT_TOTAL, "Total", "合计", "合計"},
    {IDS_REPORT_TOP, "Top side", "顶面", "頂面"},
    {IDS_REPORT_BOTTOM, "Bottom side", "底面", "底面"},
    {IDS_REPORT_EC, "EC-probes", "EC 探针", "EC 探針"},
    {IDS_REPORT_SWITCH, "Switch probes", "开关探针", "開關探針"},
    {IDS_REPORT_PRESS, "Press-bar", "压棒", "壓棒"},
    {IDS_REPORT_TRANSITION, "Transition probe", "转接探针", "轉接探針"},
    {IDS_REPORT_HTML_FILTER, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||",
     "Html 文件(*.htm)|*.htm;*.html|所有文件 (*.*)|*.*||", "Html 檔案(*.htm)|*.htm;*.html|所有檔案 (*.*)|*.*||"},
    {IDS_MAINT_DELETE_ALL, "Delete all map information on layer %s?", "删除层 %s 上的所有布线信息？",
     "刪除層 %s 上的所有佈線資訊？"},
    {IDS_MAINT_MODIFIED_TIP, "Modified tip %d [Top: %d, Bottom: %d].", "已修改标签 %d [顶面：%d，底面：%d]。",
     "已修改標籤 %d [頂面：%d，底面：%d]。"},
    {IDS_MAINT_UNDO_CUSTOM_TIP, "Custom tip", "自定义标签", "自訂標籤"},
    {IDS_MAINT_UNDO_BACKUP, "Backup map layer", "备份布线层", "備份佈線層"},
};

// Nothing is escaped, so a text with a double quote in it would end the quoted string early.
std::string Quote(const char* s) {
  return std::string("\"") + s + "\"";
}

// Opens the template up to BEGIN; the caller adds the controls and the closing END. The size is
// given as width and height in dialog units.
std::string Head(const char* pszSize, const char* pszCaption, const char* pszStyle) {
  return std::string("DIALOG 0, 0, ") + pszSize + "\nSTYLE " + pszStyle + "\nCAPTION " + Quote(pszCaption) +
         "\nBEGIN\n";
}

constexpr char kModal[] = "DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU";
// The thick frame lets the user drag the border, which the report dialog answers in its OnSize.
constexpr char kSizable[] = "WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME";

// Filled by position from the brace lists in SpecialDialogs, so a field moved or added here needs
// the same change in all three languages.
struct SpecialTexts {
  const char* pszCaption;
  const char* pszSetNails;
  const char* pszTipSetting;
  const char* pszPaste;
  const char* pszOk;
  const char* pszCancel;
};

// The control ids are written as numbers and have to match the constants used by the dialog's
// code. The two bitmap buttons carry no text. The grid runs from 7 to 189 of 196 units in width,
// leaving the same border of 7 on both sides.
std::string SpecialDialog(const SpecialTexts& t) {
  return Head("196, 214", t.pszCaption, kModal) + "  LTEXT " + Quote(t.pszSetNails) + ", IDC_STATIC, 7, 9, 80, 8\n" +
         "  CONTROL \"\", 32550, \"Button\", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 138, 5, 22, 14\n" +
         "  CONTROL \"\", 32551, \"Button\", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 164, 5, 22, 14\n" +
         "  CONTROL \"\", 32552, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 23, 182, 146\n" + "  PUSHBUTTON " +
         Quote(t.pszTipSetting) + ", 32553, 7, 175, 60, 14\n" + "  PUSHBUTTON " + Quote(t.pszPaste) +
         ", 32554, 71, 175, 50, 14\n" + "  DEFPUSHBUTTON " + Quote(t.pszOk) + ", IDOK, 85, 194, 50, 14\n" +
         "  PUSHBUTTON " + Quote(t.pszCancel) + ", IDCANCEL, 139, 194, 50, 14\nEND\n";
}

// Also filled by position, from the lists in ReportDialogs.
struct ReportTexts {
  const char* pszCaption;
  const char* pszUnits;
  const char* pszSaveAs;
  const char* pszClose;
};

// Ids 32555 to 32557 are the units switch, the save button and the grid, and must agree with the
// IDC_MAPREPORT constants. Both the grid and the Close button end at 323 of 330 units, and the
// grid ends at 255 of 262 in height, so a border of 7 remains at the start.
std::string ReportDialog(const ReportTexts& t) {
  return Head("330, 262", t.pszCaption, kSizable) + "  AUTOCHECKBOX " + Quote(t.pszUnits) + ", 32555, 7, 9, 80, 10\n" +
         "  PUSHBUTTON " + Quote(t.pszSaveAs) + ", 32556, 219, 6, 50, 14\n" + "  PUSHBUTTON " + Quote(t.pszClose) +
         ", IDCANCEL, 273, 6, 50, 14\n" +
         "  CONTROL \"\", 32557, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 26, 316, 229\nEND\n";
}

// The order matters here too: three of the fields are check box labels that would swap meaning
// without any error.
struct CustomTexts {
  const char* pszCaption;
  const char* pszNumber;
  const char* pszTip;
  const char* pszTest;
  const char* pszPress;
  const char* pszTransition;
  const char* pszOk;
  const char* pszCancel;
};

// Two edit fields, 32558 and 32559, stand above three check boxes, 32560 to 32562, set 13 units
// apart at 44, 57 and 70. The wider field and the Cancel button both end at 203 of 210 units.
std::string CustomDialog(const CustomTexts& t) {
  return Head("210, 104", t.pszCaption, kModal) + "  LTEXT " + Quote(t.pszNumber) + ", IDC_STATIC, 7, 10, 60, 8\n" +
         "  EDITTEXT 32558, 70, 8, 60, 12, ES_AUTOHSCROLL\n" + "  LTEXT " + Quote(t.pszTip) +
         ", IDC_STATIC, 7, 26, 60, 8\n" + "  EDITTEXT 32559, 70, 24, 133, 12, ES_AUTOHSCROLL\n" + "  AUTOCHECKBOX " +
         Quote(t.pszTest) + ", 32560, 7, 44, 120, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszPress) +
         ", 32561, 7, 57, 120, 10\n" + "  AUTOCHECKBOX " + Quote(t.pszTransition) + ", 32562, 7, 70, 120, 10\n" +
         "  DEFPUSHBUTTON " + Quote(t.pszOk) + ", IDOK, 99, 84, 50, 14\n" + "  PUSHBUTTON " + Quote(t.pszCancel) +
         ", IDCANCEL, 153, 84, 50, 14\nEND\n";
}

// Built at first use: the library's resource table is itself built during static start-up.
const std::string* SpecialDialogs() {
  // The order is English, Simplified, Traditional, the same as in kLangs, because the index alone
  // links a text to its language.
  static const std::string dialogs[3] = {
      SpecialDialog({"Special net nail", "Set nails:", "Tip setting", "Paste", "OK", "Cancel"}),
      SpecialDialog({"特殊网络针号", "设置针号：", "标签设置", "粘贴", "确定", "取消"}),
      SpecialDialog({"特殊網路針號", "設定針號：", "標籤設定", "貼上", "確定", "取消"}),
  };
  return dialogs;
}

const std::string* ReportDialogs() {
  // Static, so the character data that the resource entries point to stays where it is until the
  // program ends.
  static const std::string dialogs[3] = {
      ReportDialog({"Map report", "Units", "Save as", "Close"}),
      ReportDialog({"布线报表", "拼板", "另存为", "关闭"}),
      ReportDialog({"佈線報表", "拼板", "另存新檔", "關閉"}),
  };
  return dialogs;
}

const std::string* CustomDialogs() {
  // The texts are UTF-8 or plain literals joined without conversion, so the three versions differ
  // in wording alone and share one layout.
  static const std::string dialogs[3] = {
      CustomDialog({"Custom tip", "Nail no.:", "Custom tip:", "Test points/EC/SW", "Press-Bar", "Transition probes",
                    "OK", "Cancel"}),
      CustomDialog({"自定义标签", "针号：", "自定义标签：", "测试点/EC/SW", "压棒", "转接探针", "确定", "取消"}),
      CustomDialog({"自訂標籤", "針號：", "自訂標籤：", "測試點/EC/SW", "壓棒", "轉接探針", "確定", "取消"}),
  };
  return dialogs;
}

// A 16 x 15 picture on the button face: dark pixels where the shape says.
template <typename SHAPE>
std::vector<BYTE> Picture(SHAPE shape) {
  // Starts with all 240 pixels in light grey, row by row: the pixel at x = 3, y = 2 has the index
  // 2 * 16 + 3 = 35.
  std::vector<DWORD> bits(16 * 15, 0x00C0C0C0u);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x)
      if (shape(x, y)) bits[static_cast<size_t>(y * 16 + x)] = 0x00202020u;
  // At 32 bits a pixel a row takes 64 bytes, which meets the alignment CreateBitmap expects
  // without padding.
  HBITMAP hBitmap = ::CreateBitmap(16, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The picture must be encoded while the bitmap handle still exists; the bytes in data do not
  // depend on it afterwards.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Insert: a row with a plus beside it; Delete: a cross.
const std::vector<BYTE>& InsertPicture() {
  static const std::vector<BYTE> picture = Picture([](int x, int y) {
    return (y >= 6 && y <= 8 && x >= 1 && x <= 8) || (x >= 11 && x <= 12 && y >= 3 && y <= 11) ||
           (y >= 6 && y <= 8 && x >= 9 && x <= 14);
  });
  return picture;
}

const std::vector<BYTE>& DeletePicture() {
  static const std::vector<BYTE> picture = Picture([](int x, int y) {
    const int d = x - 1 - y;
    const int e = x + y - 15;
    return y >= 1 && y <= 13 && x >= 1 && x <= 14 && ((d >= -1 && d <= 0) || (e >= -1 && e <= 0));
  });
  return picture;
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const vx::StringEntry> MapNumberStrings() {
  return kStrings;
}

// Adds eleven entries: three dialogs in three languages and two pictures. The entries point at the
// data and do not own it.
void AppendMapNumberResources(std::vector<vx::ResourceEntry>& entries) {
  const LANGID kLangs[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  const struct {
    UINT nId;
    const std::string* pDialogs;
  } kDialogs[] = {
      {IDD_SPECIAL_NET_NAIL, SpecialDialogs()}, {IDD_MAP_REPORT, ReportDialogs()}, {IDD_CUSTOM_TIP, CustomDialogs()}};
  for (const auto& dialog : kDialogs)
    for (int l = 0; l < 3; ++l)
      entries.push_back({RT_DIALOG, dialog.nId, kLangs[l], dialog.pDialogs[l].data(), dialog.pDialogs[l].size()});
  // Language 0 is the neutral one, as the pictures hold no text.
  entries.push_back({RT_BITMAP, IDB_SPECIAL_INSERT, 0, InsertPicture().data(), InsertPicture().size()});
  entries.push_back({RT_BITMAP, IDB_SPECIAL_DELETE, 0, DeletePicture().data(), DeletePicture().size()});
}

// The lookup is the one behind WireweaveString, so the ids in kStrings share one number space with
// the other ids that function serves.
CString MapNumberString(UINT nId) {
  return WireweaveString(nId);
}
