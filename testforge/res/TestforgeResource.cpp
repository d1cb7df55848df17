// The tester-output library's string table; the viewer document output, test position offset,
// "Output option", "Setting" and "Output Path" dialogs in the three languages; and the images
// of the "All on" and "All off" buttons.
#include "TestforgeResource.h"

#include "BasicResource.h"
#include "BoardReportResource.h"
#include "FlyingResource.h"
#include "HPResource.h"
#include "JetTriResource.h"
#include "NarResource.h"
#include "NetListResource.h"
#include "OutputMapResource.h"
#include "ReportResource.h"
#include "StepListResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>
#include <vector>

namespace {

// Gathers the library's messages, its dialog templates and two button images into one resource
// module. The templates are resource-script text in three languages: two are put together at
// start-up by functions that return strings, the others come from macros or from the tables of
// neighbouring headers. The images are drawn in memory by CheckImage(). kResources records an
// address and a length for the lot, which is why the texts and images made here must be defined
// above it. TestforgeResources() wraps both tables in a module on its first call, and
// TestforgeString() reads one text through that module.
constexpr vx::StringEntry kStrings[] = {
    {IDS_TESTFORGE_CREATE_DIR_FAIL, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_TESTFORGE_OPEN_FILE_FAIL, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {IDS_TESTFORGE_FAIL_TO_DO, "Fail to do!", "执行失败！", "執行失敗！"},
    {IDS_TESTFORGE_FILE_EXISTS, "File is exist, overwrite it?", "文件已存在，覆盖吗？", "檔案已存在，覆寫嗎？"},
    {IDS_TESTFORGE_ALL_ON, "All on", "全选", "全選"},
    {IDS_TESTFORGE_ALL_OFF, "All off", "全不选", "全不選"},
    {IDS_TESTFORGE_VIEW_FILTER, "Vexa-Pinscope Files(*.vvw)|*.vvw|All files (*.*)|*.*||",
     "Vexa-Pinscope 文件(*.vvw)|*.vvw|所有文件 (*.*)|*.*||", "Vexa-Pinscope 檔案(*.vvw)|*.vvw|所有檔案 (*.*)|*.*||"},
    {IDS_TESTFORGE_END, "End", "结束", "結束"},
    {IDS_TESTFORGE_PART_NOT_EXIST, "Component not exist", "元件不存在", "元件不存在"},
    {IDS_TESTFORGE_SELECTED_ONLY, "Output component selected only?", "只输出选中的元件吗？", "只輸出選取的元件嗎？"},
    {IDS_TESTFORGE_DIR_EXISTS, "Directory is exist, overwrite it?", "目录已存在，覆盖吗？", "目錄已存在，覆寫嗎？"},
    {IDS_TESTFORGE_CHECK_ADVANCED, "Please check \"advanced setting\".", "请检查“高级设置”。", "請檢查「進階設定」。"},
    {IDS_TESTFORGE_PIN_COUNT_ERROR, "Pin count error:", "管脚数错误：", "接腳數錯誤："},
    {IDS_TESTFORGE_BGA_ADJACENT_FAIL, "Can't output BGA pin Adjacent:", "无法输出BGA相邻管脚：",
     "無法輸出BGA相鄰接腳："},
    {IDS_TESTFORGE_BOM_UNIT_INVALID, "BOM unit invalid", "BOM单位无效", "BOM單位無效"},
    {IDS_TESTFORGE_NO_NAME, "Component no name", "元件没有名称", "元件沒有名稱"},
    {IDS_TESTFORGE_PIN_LAYER, "Pin layer is not Top/Bottom layer", "管脚层不是顶层/底层", "接腳層不是頂層/底層"},
    {IDS_TESTFORGE_NAIL_TWO_NETS, "One nail no.(%d) use for two net:%s(%d) and %s(%d)",
     "一个针号(%d)用于两个网络：%s(%d) 和 %s(%d)", "一個針號(%d)用於兩個網路：%s(%d) 和 %s(%d)"},
    {IDS_TESTFORGE_ASSOCIATE_NO_NAIL, "Associate component no nail:", "关联元件没有针号：", "關聯元件沒有針號："},
    {IDS_TESTFORGE_NO_ASSOCIATE_COMPONENT, "No associate component or not exist", "没有关联元件或元件不存在",
     "沒有關聯元件或元件不存在"},
    {IDS_TESTFORGE_MORE_ASSOCIATE_COMPONENT, "More than one associate component", "多于一个关联元件",
     "多於一個關聯元件"},
    {IDS_TESTFORGE_SWITCH_NAIL_COUNT, "Switch pin nail no. count is not two:", "开关针的针号数不是两个：",
     "開關針的針號數不是兩個："},
    {IDS_TESTFORGE_EC_NAIL_COUNT, "EC pin nail no. count is not one:", "EC针的针号数不是一个：",
     "EC針的針號數不是一個："},
    {IDS_TESTFORGE_NAIL_NO_RANGE, "Nail no. out of range:", "针号超出范围：", "針號超出範圍："},
    {IDS_MAP_GERBER_FILTER, "Gerber Files(*.gbx)|*.gbx|", "Gerber 文件(*.gbx)|*.gbx|", "Gerber 檔案(*.gbx)|*.gbx|"},
    {IDS_MAP_DXF_FILTER, "DXF Files(*.dxf)|*.dxf|", "DXF 文件(*.dxf)|*.dxf|", "DXF 檔案(*.dxf)|*.dxf|"},
    {IDS_MAP_ALL_FILTER, "All files (*.*)|*.*||", "所有文件 (*.*)|*.*||", "所有檔案 (*.*)|*.*||"},
    {IDS_MAP_WIDTH_RANGE, "Line width out of range!", "线宽超出范围！", "線寬超出範圍！"},
    {IDS_TESTFORGE_SETTING_LOAD_FAIL, "Fail to load setting file!", "加载设置文件失败！", "載入設定檔失敗！"},
    {IDS_TESTFORGE_PART_NOT_FOUND, "Can't found part", "找不到元件", "找不到元件"},
    {IDS_TESTFORGE_NOT_TRANSISTOR, "Not transistor", "不是晶体管", "不是電晶體"},
    {IDS_TESTFORGE_PART_REPEAT, "Repeat", "重复", "重複"},
    {IDS_TESTFORGE_SAVE_FILE_FAIL, "Fail to save file:", "保存文件失败：", "儲存檔案失敗："},
    {IDS_TESTFORGE_NODE_TOO_LONG, "Nail no. too long for the node field:", "针号超出节点栏宽度：",
     "針號超出節點欄寬度："},
    {IDS_TESTFORGE_INITIALIZE, "Initialize", "初始化", "初始化"},
    {IDS_TESTFORGE_VALUE, "Value", "值", "值"},
    {IDS_TESTFORGE_HEIGHT, "Height", "高度", "高度"},
    {IDS_TESTFORGE_SIDE, "Side", "面", "面"},
    {IDS_TESTFORGE_UNLOAD, "unload", "不装配", "不裝配"},
    {IDS_FLYING_TOP, "Top", "顶面", "頂面"},
    {IDS_FLYING_BOTTOM, "Bottom", "底面", "底面"},
    {IDS_FLYING_COORDINATE, "Coordinate", "坐标", "座標"},
    {IDS_FLYING_TYPE, "Type", "类型", "類型"},
    {IDS_FLYING_BRP, " BRP", " BRP", " BRP"},
    {IDS_FLYING_ABRP, " ABRP", " ABRP", " ABRP"},
    {IDS_FLYING_NO, "No", "无", "無"},
    {IDS_FLYING_FIDUCIAL_MISSING, "Fiducial[%s] not exist, be ignored.", "基准点[%s]不存在，已忽略。",
     "基準點[%s]不存在，已忽略。"},
    {IDS_FLYING_CHECKING_OVERLAP, "Checking overlap:", "检查重叠：", "檢查重疊："},
    {IDS_FLYING_NO_G1G2, "There are no G1/G2 on %s side, so IC-Open-test on the side can't be output.",
     "%s 面没有 G1/G2，该面的 IC 开路测试无法输出。", "%s 面沒有 G1/G2，該面的 IC 開路測試無法輸出。"},
    {IDS_FLYING_NO_PROBE_POSITION, "No probe position for a pin without drilled hole:", "无钻孔的管脚没有探针位置：",
     "無鑽孔的接腳沒有探針位置："},
    {IDS_REPORT_OUTPUT, "Output", "输出", "輸出"},
    {IDS_REPORT_NO_HEIGHT, "No height", "没有高度", "沒有高度"},
    {IDS_REPORT_NO_OUTLINE, "No outline", "没有外形", "沒有外形"},
    {IDS_REPORT_HOLE_NO_SIZE, "Drl hole no size", "钻孔没有尺寸", "鑽孔沒有尺寸"},
    {IDS_REPORT_DXF_FILTER, "DXF Files(*.dxf)|*.dxf|All files (*.*)|*.*||",
     "DXF 文件(*.dxf)|*.dxf|所有文件 (*.*)|*.*||", "DXF 檔案(*.dxf)|*.dxf|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_NAR_FILTER, "NAR Files(*.nar)|*.nar|All files (*.*)|*.*||",
     "NAR 文件(*.nar)|*.nar|所有文件 (*.*)|*.*||", "NAR 檔案(*.nar)|*.nar|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_TEXT_FILTER, "Text Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "文本文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "文字檔案(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_IDF_FILTER, "IDF2.0 Files(*.emn,*.emp)|*.emn;*.emp|All files (*.*)|*.*||",
     "IDF2.0 文件(*.emn,*.emp)|*.emn;*.emp|所有文件 (*.*)|*.*||",
     "IDF2.0 檔案(*.emn,*.emp)|*.emn;*.emp|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_CADXY_FILTER, "CAD XY Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "CAD XY 文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "CAD XY 檔案(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_PRESS_FILTER, "Press-bar Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "压棒文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "壓棒檔案(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_DOING_OUTLINE, "Output part outline file", "输出元件外形文件", "輸出元件外形檔案"},
    {IDS_REPORT_DOING_ASSIST, "Output Assist_Hole_Check file", "输出辅助孔检查文件", "輸出輔助孔檢查檔案"},
    {IDS_FLYING_CANT_ADD_VALUE, "Can't add value:[%s:%s][%s:%s]", "无法相加值：[%s:%s][%s:%s]",
     "無法相加值：[%s:%s][%s:%s]"},
    {IDS_FLYING_PIN_NO_ENTRY, "Pin number outside 1-9990, not written:", "管脚号超出 1-9990，未输出：",
     "接腳號超出 1-9990，未輸出："},
    {IDS_FLYING_TOO_WIDE, "Position wider than its columns, no ESF or ESH file written:",
     "位置超出其栏宽，未输出 ESF 与 ESH 文件：", "位置超出其欄寬，未輸出 ESF 與 ESH 檔案："},
    {IDS_FLYING_TOO_MANY_ENTRIES, "Part entry numbered past 99999, no ESF or ESH file written:",
     "元件条目编号超过 99999，未输出 ESF 与 ESH 文件：", "元件條目編號超過 99999，未輸出 ESF 與 ESH 檔案："},
    {IDS_FLYING_TOO_MANY_NETS, "Net numbered past 99999, no ESF or ESH file written:",
     "网络编号超过 99999，未输出 ESF 与 ESH 文件：", "網路編號超過 99999，未輸出 ESF 與 ESH 檔案："},
    // The NAR compare.
    {IDS_NAR_INPUT_FILE, "Input file", "输入文件", "輸入檔案"},
    {IDS_NAR_OUTPUT_MAP_FILE, "Output map file", "输出对照文件", "輸出對照檔案"},
    {IDS_NAR_OUTPUT_COMPARE, "Output NAR compare file", "输出NAR比较文件", "輸出NAR比較檔案"},
    {IDS_NAR_ERROR, "Error", "错误", "錯誤"},
    {IDS_NAR_FORMAT_INCORRECT, "Record format incorrect", "记录格式不正确", "記錄格式不正確"},
    {IDS_NAR_NET_SAME_PART_DIFFERENT, "Net same, part different", "网络相同，元件不同", "網路相同，元件不同"},
    {IDS_NAR_RECORD_CANNOT_MAP, "Record can not map", "记录无法对应", "記錄無法對應"},
    {IDS_NAR_NET_NOT_MAPPED, "Net not be mapped", "网络未被对应", "網路未被對應"},
    {IDS_NAR_MULTI_RECORD, "Multi-record map to one net", "多个记录对应同一网络", "多個記錄對應同一網路"},
    {IDS_NAR_WARNING, "Warning", "警告", "警告"},
    {IDS_NAR_PART_NOT_FOUND, "Can't found part", "找不到元件", "找不到元件"},
    {IDS_NAR_UPDATE_NAIL, "Update nail", "更新针号", "更新針號"},
    {IDS_NAR_NO_NAIL_NET, "Map to net of no nail", "对应到没有针的网络", "對應到沒有針的網路"},
    {IDS_NAR_SECONDARY_REPLACED, "Secondary test point replaced: %s Nail%d", "次测点被替换：%s Nail%d",
     "次測點被替換：%s Nail%d"},
    {IDS_NAR_DOING, "Output NAR map file", "输出NAR对照文件", "輸出NAR對照檔案"},
    {IDS_NAR_NAIL_ABOVE_RANGE, "Nail no. above 100000 in the nail map", "对照文件中的针号大于100000",
     "對照檔案中的針號大於100000"},
    {IDS_BOARD_SELECT_WORK_LAYER, "Please select work layer.", "请选择工作层。", "請選擇工作層。"},
    {IDS_BOARD_NO, "No.", "序号", "序號"},
    {IDS_BOARD_PART, "Part", "元件", "元件"},
    {IDS_BOARD_TEST_POINT, "Test Point", "测试点", "測試點"},
    {IDS_BOARD_NAIL, "Nail", "针号", "針號"},
    {IDS_BOARD_SIZE, "Size", "尺寸", "尺寸"},
    {IDS_BOARD_OUTPUT_STARTED, "Output...", "输出...", "輸出..."},
    {IDS_BOARD_VDI_FILTER, "Vexa Document Info Files(*.vdi)|*.vdi|All files (*.*)|*.*||",
     "Vexa 文档信息文件(*.vdi)|*.vdi|所有文件 (*.*)|*.*||", "Vexa 文件資訊檔案(*.vdi)|*.vdi|所有檔案 (*.*)|*.*||"},
    {IDS_BOARD_NAIL_TOO_LARGE, "Nail number above 1048574, written without number:",
     "针号大于 1048574，输出时不带针号：", "針號大於 1048574，輸出時不帶針號："},
};

// The labels of the output dialog in one language.
struct ViewDialogTexts {
  // The members are filled by position from a brace list, so their order here is the order of the
  // labels in the three lists below. This one becomes the window title.
  const char* pszCaption;
  // Heads the layer list 10142. The two buttons beside it, 14091 and 14092, have empty captions in
  // the template and so need no text here.
  const char* pszLayer;
  // Text of check box 10143; it is part of the control, so it needs no LTEXT line of its own.
  const char* pszOutputLine;
  const char* pszCorpName;
  // Heads edit box 10098. The testability report uses the same number for its own work number box;
  // that is no clash, since a control number has to be unique just within its dialog.
  const char* pszWorkNo;
  // Heads the rich edit 10140, the one control here written with the general CONTROL form, because
  // resource scripts have no keyword of their own for that window class.
  const char* pszDescription;
  // Title of the frame around the password line. It is separate from the label inside the frame,
  // which is why the lists below give the word twice, the second time with a colon.
  const char* pszPasswordGroup;
  // Label to the left of box 10141, whose ES_PASSWORD style masks the typed characters on screen.
  const char* pszPassword;
  // Label of path box 14019. The browse button next to that box has the fixed caption "...", the
  // same in the three languages, so it has no member.
  const char* pszPath;
  // Caption of the default button, which Enter presses unless the focused control takes the key,
  // as the description box does through ES_WANTRETURN.
  const char* pszOk;
  // Caption of IDCANCEL, the command that Esc also sends. Being last, this is the member left null
  // when a list is one label short, and a null label must not reach ViewDialog().
  const char* pszCancel;
};

// Writes the template by joining fixed script lines and quoted labels, so the three languages
// share one layout. The labels must not be null, and a quote mark inside one would have to be
// doubled, because a single one ends the caption. The result is text whose size() leaves out the
// closing zero, in line with the "sizeof - 1" of the macro dialogs. The struct is read during the
// call and its pointers aren't kept.
std::string ViewDialog(const ViewDialogTexts& t) {
  // Puts a label in the quote marks the script syntax asks for, so that Layer: becomes "Layer:".
  // The first operand is made a std::string because two plain char pointers can't be added.
  auto q = [](const char* s) { return std::string("\"") + s + "\""; };
  // Neighbouring literals merge before the first + is worked out, and q() returns a std::string,
  // so the whole chain is string joining. The literal after a label starts with the comma or line
  // break that the script needs there. RichEdit20A is registered by the system's Riched20.dll, so
  // that library must be loaded before the dialog is created, or the creation fails. The lower
  // buttons keep a right margin of 7: Cancel ends at 243 + 50 = 293, of a width of 300.
  return "DIALOG 0, 0, 300, 222\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         q(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         q(t.pszLayer) +
         ", IDC_STATIC, 7, 7, 60, 8\n"
         "  PUSHBUTTON \"\", 14091, 88, 4, 16, 14\n"
         "  PUSHBUTTON \"\", 14092, 106, 4, 16, 14\n"
         "  LISTBOX 10142, 7, 20, 115, 150, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"
         "  AUTOCHECKBOX " +
         q(t.pszOutputLine) +
         ", 10143, 7, 176, 115, 10\n"
         "  LTEXT " +
         q(t.pszCorpName) +
         ", IDC_STATIC, 130, 7, 70, 8\n"
         "  EDITTEXT 10138, 130, 18, 163, 14, ES_AUTOHSCROLL\n"
         "  LTEXT " +
         q(t.pszWorkNo) +
         ", IDC_STATIC, 130, 36, 70, 8\n"
         "  EDITTEXT 10098, 130, 47, 163, 14, ES_AUTOHSCROLL\n"
         "  LTEXT " +
         q(t.pszDescription) +
         ", IDC_STATIC, 130, 65, 70, 8\n"
         "  CONTROL \"\", 10140, \"RichEdit20A\", ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_VSCROLL, 130, 76, 163, "
         "50\n"
         "  GROUPBOX " +
         q(t.pszPasswordGroup) +
         ", IDC_STATIC, 130, 130, 163, 40\n"
         "  LTEXT " +
         q(t.pszPassword) +
         ", IDC_STATIC, 137, 148, 45, 8\n"
         "  EDITTEXT 10141, 185, 145, 100, 14, ES_AUTOHSCROLL | ES_PASSWORD\n"
         "  LTEXT " +
         q(t.pszPath) +
         ", IDC_STATIC, 7, 192, 45, 8\n"
         "  EDITTEXT 14019, 55, 189, 218, 14, ES_AUTOHSCROLL\n"
         "  PUSHBUTTON \"...\", 14020, 276, 189, 17, 14\n"
         "  DEFPUSHBUTTON " +
         q(t.pszOk) +
         ", IDOK, 189, 206, 50, 14\n"
         "  PUSHBUTTON " +
         q(t.pszCancel) +
         ", IDCANCEL, 243, 206, 50, 14\n"
         "END\n";
}

// Built while static objects are initialised, and before the resource table below takes its data()
// and size(). Being const, it keeps the same buffer afterwards, so the stored address stays valid
// until static objects are destroyed.
const std::string kViewDialogEnglish =
    ViewDialog({"Output VIEW file", "Layer:", "Output Line", "Corp. Name:", "Work number:", "Description:", "Password",
                "Password:", "File path:", "OK", "Cancel"});
// A list that is too short still compiles and leaves the remaining members null, so the labels
// have to be counted when a language is edited: eleven, from the caption to the cancel button.
const std::string kViewDialogSimplified = ViewDialog({"输出 VIEW 文件", "层：", "输出线", "公司名称：", "工单号：",
                                                      "描述：", "密码", "密码：", "文件路径：", "确定", "取消"});
// The string owns its own copy of the whole template, so the temporary struct that carried the
// labels isn't needed once the call returns.
const std::string kViewDialogTraditional = ViewDialog({"輸出 VIEW 檔案", "層：", "輸出線", "公司名稱：", "工單號：",
                                                       "描述：", "密碼", "密碼：", "檔案路徑：", "確定", "取消"});

// The labels of the test position offset dialog in one language.
struct OffsetDialogTexts {
  // Window title of the offset dialog. The brace lists fill these members by position too, five
  // labels in all.
  const char* pszCaption;
  // Heads list box 14031. A template can't give a list box its rows, so the list starts empty and
  // has to be filled by code.
  const char* pszPackages;
  // Stands above edit box 10035 and tells the user the form in which to type the offsets, so a
  // change to that form has to be made in the three texts.
  const char* pszTable;
  // Caption of the default button, which this dialog puts to the right of the list and above
  // Cancel.
  const char* pszOk;
  const char* pszCancel;
};

// Works as ViewDialog() does: fixed script lines with the quoted labels between them, and no null
// label allowed. The two buttons stand one above the other at x 205, at y 18 and 36, beside the
// list that ends at x 127. That leaves the whole width of 248 units below them for the hint and
// the edit box.
std::string OffsetDialog(const OffsetDialogTexts& t) {
  // Equal to the lambda in ViewDialog() but separate from it; a change to the quoting has to be
  // made in both, or the two dialogs would treat the same label differently.
  auto q = [](const char* s) { return std::string("\"") + s + "\""; };
  // The list runs from y 18 to 74, the hint starts at 80, and the edit box ends at 91 + 14 = 105,
  // of a height of 118. ES_AUTOHSCROLL lets the typed text run past the visible width of the box.
  return "DIALOG 0, 0, 262, 118\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         q(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         q(t.pszPackages) +
         ", IDC_STATIC, 7, 7, 180, 8\n"
         "  LISTBOX 14031, 7, 18, 120, 56, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"
         "  LTEXT " +
         q(t.pszTable) +
         ", IDC_STATIC, 7, 80, 248, 8\n"
         "  EDITTEXT 10035, 7, 91, 248, 14, ES_AUTOHSCROLL\n"
         "  DEFPUSHBUTTON " +
         q(t.pszOk) +
         ", IDOK, 205, 18, 50, 14\n"
         "  PUSHBUTTON " +
         q(t.pszCancel) +
         ", IDCANCEL, 205, 36, 50, 14\n"
         "END\n";
}

// The percent sign and the brackets belong to the hint shown to the user. Nothing here passes the
// text to a formatting function, so the sign isn't doubled.
const std::string kOffsetDialogEnglish = OffsetDialog(
    {"Test position offset", "Component package type:", "SMD Offset out-to-in, Format..[.].%[.]..", "OK", "Cancel"});
// The words around the pattern are translated, with full-width punctuation, but the pattern itself
// stays in plain characters as in the English text, since it shows what to type.
const std::string kOffsetDialogSimplified =
    OffsetDialog({"测试点位置偏移", "元件封装类型：", "SMD 偏移（由外向内），格式..[.].%[.]..", "确定", "取消"});
// This string must stand above the resource table like the others: within one file such objects
// are initialised from top to bottom, and data() of a string that isn't built yet gives no usable
// address.
const std::string kOffsetDialogTraditional =
    OffsetDialog({"測試點位置偏移", "元件封裝類型：", "SMD 偏移（由外向內），格式..[.].%[.]..", "確定", "取消"});

// The "Output option" dialog of the tester output in one language.
#define OUTPUT_OPTION_DIALOG(caption, option, mask, mechanical, test_point, gnd_first, grid, advanced, path, browse, \
                             ok, cancel)                                                                             \
  "DIALOG 0, 0, 262, 176\n"                                                                                          \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                       \
  "CAPTION \"" caption                                                                                               \
  "\"\n"                                                                                                             \
  "BEGIN\n"                                                                                                          \
  "  GROUPBOX \"" option                                                                                             \
  "\", IDC_STATIC, 7, 5, 248, 104\n"                                                                                 \
  "  AUTOCHECKBOX \"" mask                                                                                           \
  "\", 5043, 15, 18, 110, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" mechanical                                                                                     \
  "\", 5042, 15, 32, 110, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" test_point                                                                                     \
  "\", 5044, 15, 46, 110, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" gnd_first                                                                                      \
  "\", 5114, 15, 60, 232, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" grid                                                                                           \
  "\", 5082, 15, 74, 232, 10\n"                                                                                      \
  "  PUSHBUTTON \"" advanced                                                                                         \
  "\", 5135, 15, 89, 60, 14\n"                                                                                       \
  "  LTEXT \"" path                                                                                                  \
  "\", 14022, 7, 116, 120, 8\n"                                                                                      \
  "  EDITTEXT 14019, 7, 127, 190, 14, ES_AUTOHSCROLL\n"                                                              \
  "  PUSHBUTTON \"" browse                                                                                           \
  "\", 14020, 201, 127, 54, 14\n"                                                                                    \
  "  DEFPUSHBUTTON \"" ok                                                                                            \
  "\", IDOK, 147, 155, 50, 14\n"                                                                                     \
  "  PUSHBUTTON \"" cancel                                                                                           \
  "\", IDCANCEL, 205, 155, 50, 14\n"                                                                                 \
  "END\n"

// Unlike the two dialogs above, this template is joined at compile time, so it is a plain array
// and its length comes from sizeof less one. The grid label needs quote marks on screen; in
// resource scripts a quote mark inside a caption is written twice, so ""A1"" in the text shows as
// "A1". Label 14022 has a number of its own instead of IDC_STATIC, which lets code address it. Box
// 5082 shares its number with boxes of other dialogs, which is allowed, as numbers have to differ
// just within one dialog.
const char kOutputOptionEnglish[] =
    OUTPUT_OPTION_DIALOG("Output option", "Option", "Include MASK", "Include MECHANICAL", "Include TEST_POINT",
                         "Put GND-pin no. first for IC-Gnd test", "Grid of bottom \"\"A1\"\"->\"\"1A\"\"", "Advanced",
                         "Output Path:", "Browse...", "OK", "Cancel");
// The twelve texts follow the parameter order, which is also the order of the lines in the
// template. The doubled quote marks have to be kept in a translation too.
const char kOutputOptionSimplified[] = OUTPUT_OPTION_DIALOG(
    "输出选项", "选项", "包含 MASK", "包含 MECHANICAL", "包含 TEST_POINT", "IC-Gnd 测试时 GND 脚号在前",
    "底面网格 \"\"A1\"\"->\"\"1A\"\"", "高级", "输出路径：", "浏览...", "确定", "取消");
// The macro is undefined right after this, so a further language has to be added above that point.
// MASK, MECHANICAL and TEST_POINT stay untranslated in both Chinese texts.
const char kOutputOptionTraditional[] = OUTPUT_OPTION_DIALOG(
    "輸出選項", "選項", "包含 MASK", "包含 MECHANICAL", "包含 TEST_POINT", "IC-Gnd 測試時 GND 腳號在前",
    "底面網格 \"\"A1\"\"->\"\"1A\"\"", "進階", "輸出路徑：", "瀏覽...", "確定", "取消");
#undef OUTPUT_OPTION_DIALOG

// The "Setting" dialog of the basic ASCII options in one language.
#define SETTING_DIALOG(caption, foot_name, units, inch, mm, all, some, bga, ignore_nc, backup_tp, all_unit, \
                       format_net, ok, cancel)                                                              \
  "DIALOG 0, 0, 250, 176\n"                                                                                 \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                              \
  "CAPTION \"" caption                                                                                      \
  "\"\n"                                                                                                    \
  "BEGIN\n"                                                                                                 \
  "  LTEXT \"" units                                                                                        \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                                                                           \
  "  AUTORADIOBUTTON \"" inch                                                                               \
  "\", 5058, 50, 8, 50, 10, WS_GROUP\n"                                                                     \
  "  AUTORADIOBUTTON \"" mm                                                                                 \
  "\", 5086, 105, 8, 50, 10\n"                                                                              \
  "  AUTOCHECKBOX \"" foot_name                                                                             \
  "\", 5013, 7, 26, 120, 10, WS_GROUP\n"                                                                    \
  "  AUTORADIOBUTTON \"" all                                                                                \
  "\", 5121, 19, 40, 50, 10, WS_GROUP\n"                                                                    \
  "  AUTORADIOBUTTON \"" some                                                                               \
  "\", 5122, 75, 40, 50, 10\n"                                                                              \
  "  AUTOCHECKBOX \"" bga                                                                                   \
  "\", 5123, 135, 40, 108, 10, WS_GROUP\n"                                                                  \
  "  EDITTEXT 5124, 19, 54, 224, 40, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n"          \
  "  AUTOCHECKBOX \"" ignore_nc                                                                             \
  "\", 5139, 7, 102, 236, 10\n"                                                                             \
  "  AUTOCHECKBOX \"" backup_tp                                                                             \
  "\", 5082, 7, 116, 236, 10\n"                                                                             \
  "  AUTOCHECKBOX \"" all_unit                                                                              \
  "\", 5083, 7, 130, 236, 10\n"                                                                             \
  "  AUTOCHECKBOX \"" format_net                                                                            \
  "\", 5152, 7, 144, 236, 10\n"                                                                             \
  "  DEFPUSHBUTTON \"" ok                                                                                   \
  "\", IDOK, 135, 158, 50, 14\n"                                                                            \
  "  PUSHBUTTON \"" cancel                                                                                  \
  "\", IDCANCEL, 193, 158, 50, 14\n"                                                                        \
  "END\n"

// The arguments start with caption, foot name, units, while the template puts the units line above
// the foot-name box, so their order can't be read off the screen. WS_GROUP splits the radio
// buttons: 5058 opens the pair with 5086 and box 5013 closes it, then 5121 opens the pair with
// 5122 and box 5123 closes that. Without these marks the four would be one group, and choosing All
// would clear Inch. Edit box 5124 takes several lines, and Enter starts a new one through
// ES_WANTRETURN.
const char kSettingEnglish[] =
    SETTING_DIALOG("Setting", "Use foot name", "Units:", "Inch", "mm", "All", "Some", "Include BGA", "Ignore NC-Nets",
                   "Nails.asc include backup-TP", "Output all unit", "Format net name", "OK", "Cancel");
// In this dialog mm is 5086, while the testability report uses 5080 for it, so code that reads the
// units can't share that number between the two. Inch is 5058 in both.
const char kSettingSimplified[] =
    SETTING_DIALOG("设置", "使用脚名", "单位：", "英寸", "毫米", "全部", "部分", "包含 BGA", "忽略 NC 网络",
                   "Nails.asc 包含备用测试点", "输出所有单元", "格式化网络名", "确定", "取消");
// The preprocessor checks that there are fourteen arguments, not that they are in the right order.
// The four check boxes under the edit box step down by 14 units, from y 102 to 144, and the
// buttons follow at 158; one more box would mean moving the buttons and raising the height.
const char kSettingTraditional[] =
    SETTING_DIALOG("設定", "使用腳名", "單位：", "英吋", "公釐", "全部", "部分", "包含 BGA", "忽略 NC 網路",
                   "Nails.asc 包含備用測試點", "輸出所有單元", "格式化網路名", "確定", "取消");
#undef SETTING_DIALOG

// The "Output Path" dialog in one language.
#define OUTPUT_PATH_DIALOG(caption, path, browse, ok, cancel)  \
  "DIALOG 0, 0, 262, 66\n"                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "BEGIN\n"                                                    \
  "  LTEXT \"" path                                            \
  "\", 14022, 7, 9, 120, 8\n"                                  \
  "  EDITTEXT 14019, 7, 20, 190, 14, ES_AUTOHSCROLL\n"         \
  "  PUSHBUTTON \"" browse                                     \
  "\", 14020, 201, 20, 54, 14\n"                               \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 147, 45, 50, 14\n"                                \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 205, 45, 50, 14\n"                            \
  "END\n"

// Repeats the lower part of the option dialog: label 14022, path box 14019 and browse button 14020
// have the same numbers as there, so code written for these numbers fits both dialogs. The row
// fills the width of 262 with a margin of 7 at each end: the box ends at 7 + 190 = 197, the button
// starts 4 units later at 201 and ends at 255.
const char kOutputPathEnglish[] = OUTPUT_PATH_DIALOG("Output Path", "Output path:", "Browse...", "OK", "Cancel");
// The five texts are caption, path label, browse button, OK and Cancel. Caption and label are
// separate arguments because the label ends in a colon.
const char kOutputPathSimplified[] = OUTPUT_PATH_DIALOG("输出路径", "输出路径：", "浏览...", "确定", "取消");
// sizeof later measures this text in bytes, so the length is right whatever number of bytes the
// encoding gives a Chinese character.
const char kOutputPathTraditional[] = OUTPUT_PATH_DIALOG("輸出路徑", "輸出路徑：", "瀏覽...", "確定", "取消");
#undef OUTPUT_PATH_DIALOG

// A 16 x 15 check box image on the transparent grey: ticked or empty.
std::vector<BYTE> CheckImage(bool bTicked) {
  // 240 pixels as 0x00RRGGBB, filled with the grey C0C0C0 so that what isn't drawn later stays
  // background. With four bytes per pixel a row is 16 x 4 = 64 bytes and needs no padding.
  std::vector<DWORD> bits(16 * 15, 0x00C0C0C0u);
  // Rows follow one another from the top, so (13, 12), the lower right corner of the box, is at 12
  // * 16 + 13 = 205. There is no range check: x has to stay within 0 to 15 and y within 0 to 14.
  // An x of 16 would land on the first pixel of the next row.
  auto put = [&bits](int x, int y, DWORD c) { bits[static_cast<size_t>(y * 16 + x)] = c; };
  // Draws an 11 x 11 box: x runs from 3 to 13 and y from 2 to 12. Points on the four edge lines
  // get dark grey, the 9 x 9 points inside get white. The edge test repeats the limits of the
  // loops, with 13 as the last x and 12 as the last y, so a new box size means changing both
  // places.
  for (int y = 2; y < 13; ++y)
    for (int x = 3; x < 14; ++x) put(x, y, (x == 3 || x == 13 || y == 2 || y == 12) ? 0x00404040u : 0x00FFFFFFu);
  // The tick is drawn after the box, since the white fill would otherwise wipe it out. Its strokes
  // stay inside the edge lines, within x 4 to 12 and y 3 to 11; a moved box needs a moved tick.
  if (bTicked) {
    // The short stroke goes down to the right in green: (5, 7), (6, 8), (7, 9).
    for (int i = 0; i < 3; ++i) put(5 + i, 7 + i, 0x00008000u);
    // The long stroke starts beside the lowest point and goes up to the right: (8, 8), (9, 7),
    // (10, 6), (11, 5), (12, 4). It ends next to the right edge line at x 13.
    for (int i = 0; i < 5; ++i) put(8 + i, 8 - i, 0x00008000u);
  }
  // One plane of 32 bits per pixel matches the layout of the vector. CreateBitmap copies the
  // pixels, so the handle doesn't depend on the vector afterwards. The handle belongs to this
  // function, which has to give it back with DeleteObject.
  HBITMAP hBitmap = ::CreateBitmap(16, 15, 1, 32, bits.data());
  // Kept apart from the raw pixels, because the resource table needs the image in encoded form.
  std::vector<BYTE> data;
  // Has to come before DeleteObject, as it works from the handle. The encoded bytes are in the
  // vector by then, so freeing the bitmap doesn't affect them.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  // The caller owns the returned bytes. The two constants below keep them for the life of the
  // program, and the table points into those constants.
  return data;
}

// The GDI calls and the encoder run here during static initialisation, before main() or while the
// library is being loaded, so CheckImage() must not rely on anything the program sets up later.
const std::vector<BYTE> kAllOnImage = CheckImage(true);
// Differs from the other image in the eight points of the tick. It has a buffer of its own, since
// the table stores one address per image.
const std::vector<BYTE> kAllOffImage = CheckImage(false);

// A row holds type, number, language, address and length. The bitmaps use language 0, the neutral
// one, so a single image serves the three languages. In the tables taken from other headers, index
// 0 goes with English, 1 with simplified and 2 with traditional Chinese, and a row has to keep
// index and language in step. Rows are written out one by one, so a dialog added to such a table
// isn't picked up until its three rows are added here. Addresses and lengths are read as this
// table is initialised, so what they come from must be complete by then and must not change
// afterwards.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_OUTPUT_VIEW, vx::kLangEnglish, kViewDialogEnglish.data(), kViewDialogEnglish.size()},
    {RT_DIALOG, IDD_OUTPUT_VIEW, vx::kLangSimplifiedChinese, kViewDialogSimplified.data(),
     kViewDialogSimplified.size()},
    {RT_DIALOG, IDD_OUTPUT_VIEW, vx::kLangTraditionalChinese, kViewDialogTraditional.data(),
     kViewDialogTraditional.size()},
    {RT_DIALOG, IDD_OFFSET_TEST_PT, vx::kLangEnglish, kOffsetDialogEnglish.data(), kOffsetDialogEnglish.size()},
    {RT_DIALOG, IDD_OFFSET_TEST_PT, vx::kLangSimplifiedChinese, kOffsetDialogSimplified.data(),
     kOffsetDialogSimplified.size()},
    {RT_DIALOG, IDD_OFFSET_TEST_PT, vx::kLangTraditionalChinese, kOffsetDialogTraditional.data(),
     kOffsetDialogTraditional.size()},
    {RT_DIALOG, IDD_OUTPUT_OPTION, vx::kLangEnglish, kOutputOptionEnglish, sizeof(kOutputOptionEnglish) - 1},
    {RT_DIALOG, IDD_OUTPUT_OPTION, vx::kLangSimplifiedChinese, kOutputOptionSimplified,
     sizeof(kOutputOptionSimplified) - 1},
    {RT_DIALOG, IDD_OUTPUT_OPTION, vx::kLangTraditionalChinese, kOutputOptionTraditional,
     sizeof(kOutputOptionTraditional) - 1},
    {RT_DIALOG, IDD_BASIC_SETTING, vx::kLangEnglish, kSettingEnglish, sizeof(kSettingEnglish) - 1},
    {RT_DIALOG, IDD_BASIC_SETTING, vx::kLangSimplifiedChinese, kSettingSimplified, sizeof(kSettingSimplified) - 1},
    {RT_DIALOG, IDD_BASIC_SETTING, vx::kLangTraditionalChinese, kSettingTraditional, sizeof(kSettingTraditional) - 1},
    {RT_DIALOG, IDD_OUTPUT_PATH, vx::kLangEnglish, kOutputPathEnglish, sizeof(kOutputPathEnglish) - 1},
    {RT_DIALOG, IDD_OUTPUT_PATH, vx::kLangSimplifiedChinese, kOutputPathSimplified, sizeof(kOutputPathSimplified) - 1},
    {RT_DIALOG, IDD_OUTPUT_PATH, vx::kLangTraditionalChinese, kOutputPathTraditional,
     sizeof(kOutputPathTraditional) - 1},
    {RT_BITMAP, IDB_TESTFORGE_ALL_ON, 0, kAllOnImage.data(), kAllOnImage.size()},
    {RT_BITMAP, IDB_TESTFORGE_ALL_OFF, 0, kAllOffImage.data(), kAllOffImage.size()},
    {RT_DIALOG, IDD_OUTPUT_MAP, vx::kLangEnglish, kOutputMapDialogEnglish, kOutputMapDialogEnglishSize},
    {RT_DIALOG, IDD_OUTPUT_MAP, vx::kLangSimplifiedChinese, kOutputMapDialogSimplified, kOutputMapDialogSimplifiedSize},
    {RT_DIALOG, IDD_OUTPUT_MAP, vx::kLangTraditionalChinese, kOutputMapDialogTraditional,
     kOutputMapDialogTraditionalSize},
    {RT_DIALOG, IDD_OUTPUT_JET, vx::kLangEnglish, kOutputJetEnglish, kOutputJetSizes[0]},
    {RT_DIALOG, IDD_OUTPUT_JET, vx::kLangSimplifiedChinese, kOutputJetSimplified, kOutputJetSizes[1]},
    {RT_DIALOG, IDD_OUTPUT_JET, vx::kLangTraditionalChinese, kOutputJetTraditional, kOutputJetSizes[2]},
    {RT_DIALOG, IDD_OUTPUT_TRI, vx::kLangEnglish, kOutputTriEnglish, kOutputTriSizes[0]},
    {RT_DIALOG, IDD_OUTPUT_TRI, vx::kLangSimplifiedChinese, kOutputTriSimplified, kOutputTriSizes[1]},
    {RT_DIALOG, IDD_OUTPUT_TRI, vx::kLangTraditionalChinese, kOutputTriTraditional, kOutputTriSizes[2]},
    {RT_DIALOG, IDD_TRANSISTOR_SETTING, vx::kLangEnglish, kTransistorEnglish, kTransistorSizes[0]},
    {RT_DIALOG, IDD_TRANSISTOR_SETTING, vx::kLangSimplifiedChinese, kTransistorSimplified, kTransistorSizes[1]},
    {RT_DIALOG, IDD_TRANSISTOR_SETTING, vx::kLangTraditionalChinese, kTransistorTraditional, kTransistorSizes[2]},
    {RT_DIALOG, kStepListDialogs[0].nId, vx::kLangEnglish, kStepListDialogs[0].apszText[0],
     kStepListDialogs[0].anSize[0]},
    {RT_DIALOG, kStepListDialogs[0].nId, vx::kLangSimplifiedChinese, kStepListDialogs[0].apszText[1],
     kStepListDialogs[0].anSize[1]},
    {RT_DIALOG, kStepListDialogs[0].nId, vx::kLangTraditionalChinese, kStepListDialogs[0].apszText[2],
     kStepListDialogs[0].anSize[2]},
    {RT_DIALOG, kStepListDialogs[1].nId, vx::kLangEnglish, kStepListDialogs[1].apszText[0],
     kStepListDialogs[1].anSize[0]},
    {RT_DIALOG, kStepListDialogs[1].nId, vx::kLangSimplifiedChinese, kStepListDialogs[1].apszText[1],
     kStepListDialogs[1].anSize[1]},
    {RT_DIALOG, kStepListDialogs[1].nId, vx::kLangTraditionalChinese, kStepListDialogs[1].apszText[2],
     kStepListDialogs[1].anSize[2]},
    {RT_DIALOG, kStepListDialogs[2].nId, vx::kLangEnglish, kStepListDialogs[2].apszText[0],
     kStepListDialogs[2].anSize[0]},
    {RT_DIALOG, kStepListDialogs[2].nId, vx::kLangSimplifiedChinese, kStepListDialogs[2].apszText[1],
     kStepListDialogs[2].anSize[1]},
    {RT_DIALOG, kStepListDialogs[2].nId, vx::kLangTraditionalChinese, kStepListDialogs[2].apszText[2],
     kStepListDialogs[2].anSize[2]},
    {RT_DIALOG, kStepListDialogs[3].nId, vx::kLangEnglish, kStepListDialogs[3].apszText[0],
     kStepListDialogs[3].anSize[0]},
    {RT_DIALOG, kStepListDialogs[3].nId, vx::kLangSimplifiedChinese, kStepListDialogs[3].apszText[1],
     kStepListDialogs[3].anSize[1]},
    {RT_DIALOG, kStepListDialogs[3].nId, vx::kLangTraditionalChinese, kStepListDialogs[3].apszText[2],
     kStepListDialogs[3].anSize[2]},
    {RT_DIALOG, kStepListDialogs[4].nId, vx::kLangEnglish, kStepListDialogs[4].apszText[0],
     kStepListDialogs[4].anSize[0]},
    {RT_DIALOG, kStepListDialogs[4].nId, vx::kLangSimplifiedChinese, kStepListDialogs[4].apszText[1],
     kStepListDialogs[4].anSize[1]},
    {RT_DIALOG, kStepListDialogs[4].nId, vx::kLangTraditionalChinese, kStepListDialogs[4].apszText[2],
     kStepListDialogs[4].anSize[2]},
    {RT_DIALOG, IDD_OUTPUT_BASIC, vx::kLangEnglish, kOutputBasicDialogEnglish, kOutputBasicDialogSizes[0]},
    {RT_DIALOG, IDD_OUTPUT_BASIC, vx::kLangSimplifiedChinese, kOutputBasicDialogSimplified, kOutputBasicDialogSizes[1]},
    {RT_DIALOG, IDD_OUTPUT_BASIC, vx::kLangTraditionalChinese, kOutputBasicDialogTraditional,
     kOutputBasicDialogSizes[2]},
    {RT_DIALOG, kNetListDialogs[0].nId, vx::kLangEnglish, kNetListDialogs[0].apszText[0], kNetListDialogs[0].anSize[0]},
    {RT_DIALOG, kNetListDialogs[0].nId, vx::kLangSimplifiedChinese, kNetListDialogs[0].apszText[1],
     kNetListDialogs[0].anSize[1]},
    {RT_DIALOG, kNetListDialogs[0].nId, vx::kLangTraditionalChinese, kNetListDialogs[0].apszText[2],
     kNetListDialogs[0].anSize[2]},
    {RT_DIALOG, kNetListDialogs[1].nId, vx::kLangEnglish, kNetListDialogs[1].apszText[0], kNetListDialogs[1].anSize[0]},
    {RT_DIALOG, kNetListDialogs[1].nId, vx::kLangSimplifiedChinese, kNetListDialogs[1].apszText[1],
     kNetListDialogs[1].anSize[1]},
    {RT_DIALOG, kNetListDialogs[1].nId, vx::kLangTraditionalChinese, kNetListDialogs[1].apszText[2],
     kNetListDialogs[1].anSize[2]},
    {RT_DIALOG, kNetListDialogs[2].nId, vx::kLangEnglish, kNetListDialogs[2].apszText[0], kNetListDialogs[2].anSize[0]},
    {RT_DIALOG, kNetListDialogs[2].nId, vx::kLangSimplifiedChinese, kNetListDialogs[2].apszText[1],
     kNetListDialogs[2].anSize[1]},
    {RT_DIALOG, kNetListDialogs[2].nId, vx::kLangTraditionalChinese, kNetListDialogs[2].apszText[2],
     kNetListDialogs[2].anSize[2]},
    {RT_DIALOG, IDD_OUTPUT_HP3070, vx::kLangEnglish, kOutputHPEnglish, kOutputHPSizes[0]},
    {RT_DIALOG, IDD_OUTPUT_HP3070, vx::kLangSimplifiedChinese, kOutputHPSimplified, kOutputHPSizes[1]},
    {RT_DIALOG, IDD_OUTPUT_HP3070, vx::kLangTraditionalChinese, kOutputHPTraditional, kOutputHPSizes[2]},
    {RT_DIALOG, kFlyingDialogs[0].nId, vx::kLangEnglish, kFlyingDialogs[0].apszText[0], kFlyingDialogs[0].anSize[0]},
    {RT_DIALOG, kFlyingDialogs[0].nId, vx::kLangSimplifiedChinese, kFlyingDialogs[0].apszText[1],
     kFlyingDialogs[0].anSize[1]},
    {RT_DIALOG, kFlyingDialogs[0].nId, vx::kLangTraditionalChinese, kFlyingDialogs[0].apszText[2],
     kFlyingDialogs[0].anSize[2]},
    {RT_DIALOG, kFlyingDialogs[1].nId, vx::kLangEnglish, kFlyingDialogs[1].apszText[0], kFlyingDialogs[1].anSize[0]},
    {RT_DIALOG, kFlyingDialogs[1].nId, vx::kLangSimplifiedChinese, kFlyingDialogs[1].apszText[1],
     kFlyingDialogs[1].anSize[1]},
    {RT_DIALOG, kFlyingDialogs[1].nId, vx::kLangTraditionalChinese, kFlyingDialogs[1].apszText[2],
     kFlyingDialogs[1].anSize[2]},
    {RT_DIALOG, kFlyingDialogs[2].nId, vx::kLangEnglish, kFlyingDialogs[2].apszText[0], kFlyingDialogs[2].anSize[0]},
    {RT_DIALOG, kFlyingDialogs[2].nId, vx::kLangSimplifiedChinese, kFlyingDialogs[2].apszText[1],
     kFlyingDialogs[2].anSize[1]},
    {RT_DIALOG, kFlyingDialogs[2].nId, vx::kLangTraditionalChinese, kFlyingDialogs[2].apszText[2],
     kFlyingDialogs[2].anSize[2]},
    {RT_DIALOG, kReportDialogs[0].nId, vx::kLangEnglish, kReportDialogs[0].apszText[0], kReportDialogs[0].anSize[0]},
    {RT_DIALOG, kReportDialogs[0].nId, vx::kLangSimplifiedChinese, kReportDialogs[0].apszText[1],
     kReportDialogs[0].anSize[1]},
    {RT_DIALOG, kReportDialogs[0].nId, vx::kLangTraditionalChinese, kReportDialogs[0].apszText[2],
     kReportDialogs[0].anSize[2]},
    {RT_DIALOG, kReportDialogs[1].nId, vx::kLangEnglish, kReportDialogs[1].apszText[0], kReportDialogs[1].anSize[0]},
    {RT_DIALOG, kReportDialogs[1].nId, vx::kLangSimplifiedChinese, kReportDialogs[1].apszText[1],
     kReportDialogs[1].anSize[1]},
    {RT_DIALOG, kReportDialogs[1].nId, vx::kLangTraditionalChinese, kReportDialogs[1].apszText[2],
     kReportDialogs[1].anSize[2]},
    {RT_DIALOG, kReportDialogs[2].nId, vx::kLangEnglish, kReportDialogs[2].apszText[0], kReportDialogs[2].anSize[0]},
    {RT_DIALOG, kReportDialogs[2].nId, vx::kLangSimplifiedChinese, kReportDialogs[2].apszText[1],
     kReportDialogs[2].anSize[1]},
    {RT_DIALOG, kReportDialogs[2].nId, vx::kLangTraditionalChinese, kReportDialogs[2].apszText[2],
     kReportDialogs[2].anSize[2]},
    {RT_DIALOG, kReportDialogs[3].nId, vx::kLangEnglish, kReportDialogs[3].apszText[0], kReportDialogs[3].anSize[0]},
    {RT_DIALOG, kReportDialogs[3].nId, vx::kLangSimplifiedChinese, kReportDialogs[3].apszText[1],
     kReportDialogs[3].anSize[1]},
    {RT_DIALOG, kReportDialogs[3].nId, vx::kLangTraditionalChinese, kReportDialogs[3].apszText[2],
     kReportDialogs[3].anSize[2]},
    {RT_DIALOG, kReportDialogs[4].nId, vx::kLangEnglish, kReportDialogs[4].apszText[0], kReportDialogs[4].anSize[0]},
    {RT_DIALOG, kReportDialogs[4].nId, vx::kLangSimplifiedChinese, kReportDialogs[4].apszText[1],
     kReportDialogs[4].anSize[1]},
    {RT_DIALOG, kReportDialogs[4].nId, vx::kLangTraditionalChinese, kReportDialogs[4].apszText[2],
     kReportDialogs[4].anSize[2]},
    {RT_DIALOG, kReportDialogs[5].nId, vx::kLangEnglish, kReportDialogs[5].apszText[0], kReportDialogs[5].anSize[0]},
    {RT_DIALOG, kReportDialogs[5].nId, vx::kLangSimplifiedChinese, kReportDialogs[5].apszText[1],
     kReportDialogs[5].anSize[1]},
    {RT_DIALOG, kReportDialogs[5].nId, vx::kLangTraditionalChinese, kReportDialogs[5].apszText[2],
     kReportDialogs[5].anSize[2]},
    {RT_DIALOG, kReportDialogs[6].nId, vx::kLangEnglish, kReportDialogs[6].apszText[0], kReportDialogs[6].anSize[0]},
    {RT_DIALOG, kReportDialogs[6].nId, vx::kLangSimplifiedChinese, kReportDialogs[6].apszText[1],
     kReportDialogs[6].anSize[1]},
    {RT_DIALOG, kReportDialogs[6].nId, vx::kLangTraditionalChinese, kReportDialogs[6].apszText[2],
     kReportDialogs[6].anSize[2]},
    {RT_DIALOG, IDD_OUTPUT_DOC_INFO, vx::kLangEnglish, kDocInfoDialogs[0], kDocInfoDialogSizes[0]},
    {RT_DIALOG, IDD_OUTPUT_DOC_INFO, vx::kLangSimplifiedChinese, kDocInfoDialogs[1], kDocInfoDialogSizes[1]},
    {RT_DIALOG, IDD_OUTPUT_DOC_INFO, vx::kLangTraditionalChinese, kDocInfoDialogs[2], kDocInfoDialogSizes[2]},
};

}  // namespace

// Hands out the library's one module as a reference that stays good until the program ends;
// callers don't own it. The first call must come after the objects of this file are initialised,
// because before that the table has no addresses or lengths for the parts built at run time.
const CResourceModule& TestforgeResources() {
  // Being local, it is built on the first call and not in the unspecified order in which separate
  // files initialise their objects. A second thread that arrives during the construction waits for
  // it. Since it is finished after the strings and image vectors, it is destroyed before them.
  static const CResourceModule module("Testforge", kStrings, kResources);
  return module;
}

// Reads one text of the library's table and returns it by value, so the caller's copy doesn't
// depend on the module being current. The text comes back as stored: in "%s Nail%d" the
// placeholders are still there, and the caller fills them in that order, a string and then a
// number. The Gerber and DXF filters of the map output are pieces: they end in one bar and need a
// closing piece after them, such as IDS_MAP_ALL_FILTER, which ends in two.
CString TestforgeString(UINT nId) {
  // Has to stand before the load, which is told no module and so depends on the current one. The
  // object must have a name: an unnamed temporary would be destroyed at the end of this line,
  // before the text is read.
  CResourceScope scope(TestforgeResources());
  CString s;
  // Takes just the number. The result of the call isn't looked at, so a number that the table
  // lacks isn't reported to the caller.
  s.LoadString(nId);
  // The returned value is made before the local objects are destroyed, so the text is complete
  // when the scope ends.
  return s;
}
