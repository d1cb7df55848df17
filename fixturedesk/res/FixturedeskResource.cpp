// The ICT command host's string table and dialog templates.
#include "FixturedeskResource.h"

#include <base/Language.h>
#include <base/PromptRequests.h>
#include <base/Resource.h>
#include <base/ResourceScope.h>

#include <string>
#include <string_view>

namespace {

// A row holds the id and its text in English, simplified and traditional Chinese. Some texts are
// formats, so the three columns of a row must take the same arguments in the same order. A file
// filter is made of pairs of name and pattern split by '|' and ends with "||". IDS_REPORT_NET_ROW1
// is the base of ten consecutive ids, up to + 9, and IDS_NC_PIN_BY_CONDITION the base of three, so
// the numbers after these two must not be given to other strings.
constexpr vx::StringEntry kStrings[] = {
    {IDS_COMPONENT, "Component", "元件", "元件"},
    {IDS_GUIDE_PIN, "Guide pin", "导向针", "導向針"},
    {IDS_ASSISTANT_HOLE, "Assistant hole", "辅助孔", "輔助孔"},
    {IDS_TEST_PROBE, "Test probe", "测试针", "測試針"},
    {IDS_MAP_LINE, "Map line", "布线", "佈線"},
    {IDS_BACKUP_TP, "Backup TP", "备用测试点", "備用測試點"},
    {IDS_PROBE, "Probe", "探针", "探針"},
    {IDS_BACKUP_PROBE, "Bakup probe", "备用探针", "備用探針"},
    {IDS_GRID, "Grid", "网格", "網格"},
    {IDS_FIXTURE_HOLES, "Fixture around holes", "治具周边孔", "治具周邊孔"},
    {IDS_PRESS_BAR_SPACE, "Press-bar space", "压棒间距", "壓棒間距"},
    {IDS_PROBE_SPACE, "Probe space", "探针间距", "探針間距"},
    {IDS_FAIL_TO_OPEN_FILE, "Fail to open file!", "打开文件失败！", "打開檔案失敗！"},
    // The design-rule check.
    {IDS_TP_NO_NET, "Test point no net", "测试点没有网络", "測試點沒有網路"},
    {IDS_TP_NO_NAIL, "Test point no nail no.", "测试点没有针号", "測試點沒有針號"},
    {IDS_TWO_NAILS_IN_NET, "2 more nail no. in one net!", "一个网络有两个以上针号！", "一個網路有兩個以上針號！"},
    {IDS_PART_NAME_EMPTY, "Component name empty", "元件名为空", "元件名為空"},
    {IDS_PIN_NO_PAD, "Part pin no PAD:", "元件脚没有焊盘:", "元件腳沒有焊墊:"},
    {IDS_PART_NO_BOM, "Component no BOM", "元件没有 BOM", "元件沒有 BOM"},
    {IDS_DRC, "DRC", "DRC", "DRC"},
    {IDS_ERROR_COUNT, "Error count: %d", "错误数: %d", "錯誤數: %d"},
    {IDS_PIN_LACK, "Part pin lack(<2)", "元件脚不足(<2)", "元件腳不足(<2)"},
    {IDS_PIN_NO_NET, "Part pin no net:", "元件脚没有网络:", "元件腳沒有網路:"},
    {IDS_PIN_NO_NAIL, "Part pin no nail:", "元件脚没有针:", "元件腳沒有針:"},
    {IDS_PART_NAME_SAME, "Component name same:", "元件名相同:", "元件名相同:"},
    {IDS_PIN_NOT_ON_SIDE, "Part pin not on Top side or Bottom side", "元件脚不在顶层或底层", "元件腳不在頂層或底層"},
    {IDS_PART_HEIGHT_ZERO, "Component height is zero:", "元件高度为零:", "元件高度為零:"},
    {IDS_DRC_DOING, "Drc check", "DRC 检查", "DRC 檢查"},
    {IDS_OK, "OK", "OK", "OK"},
    // The "Other information" rows of the ICT query.
    {IDS_NAIL_NO, "Nail no.", "针号", "針號"},
    {IDS_PROBE_COUNT, "Probe count", "探针数", "探針數"},
    {IDS_TP_TYPE, "Test Point Type", "测试点类型", "測試點類型"},
    {IDS_TP_FIRST, "First TP", "第一测试点", "第一測試點"},
    {IDS_TP_SECOND, "Second TP", "第二测试点", "第二測試點"},
    {IDS_TP_ASSISTANT, "Assistant TP", "辅助测试点", "輔助測試點"},
    {IDS_PIN_CONNECTS, "Pin connects", "脚连接", "腳連接"},
    {IDS_OTHER_INFORMATION, "Other information", "其他信息", "其他資訊"},
    // The view-information files.
    {IDS_VIEW_FILE_FILTER, "Vexa-ICT View Files(*.viv)|*.viv|All files (*.*)|*.*||",
     "Vexa-ICT 视图文件(*.viv)|*.viv|所有文件 (*.*)|*.*||", "Vexa-ICT 檢視檔案(*.viv)|*.viv|所有檔案 (*.*)|*.*||"},
    // The CAD design import and the ICT image import.
    {IDS_DONE, "Done", "完成", "完成"},
    {IDS_PIN_NO_PAD_ADDED, "Part pin no corresponding PAD, add 10 mil PAD", "元件脚没有对应焊盘，加 10 mil 焊盘",
     "元件腳沒有對應焊墊，加 10 mil 焊墊"},
    {IDS_PIN_NO_INVALID, "Some part pin no. invalid or overlapped", "部分元件脚号无效或重复", "部分元件腳號無效或重複"},
    {IDS_PART_NO_PIN_ADDED, "Component no pin, Add 1 mil PAD", "元件没有脚，加 1 mil 焊盘",
     "元件沒有腳，加 1 mil 焊墊"},
    {IDS_PIN_NO_ERR, "Part pin no. err", "元件脚号错误", "元件腳號錯誤"},
    {IDS_NO_NET_ON_PIN, "No net on part pin", "元件脚没有网络", "元件腳沒有網路"},
    {IDS_SET_PIN_NET, "Set part pin net", "设置元件脚网络", "設置元件腳網路"},
    {IDS_MERGE_SILKSCREEN, "There are many silkscreen layers, compose into one?", "有多个丝印层，合并为一层吗？",
     "有多個絲印層，合併為一層嗎？"},
    {IDS_INPUT, "Input", "输入", "輸入"},
    {IDS_DOUBLE_SIDE_PARTS, "There are double side components, is it?", "有双面元件，是吗？", "有雙面元件，是嗎？"},
    {IDS_IMPORT_FAILED, "Import failed", "导入失败", "導入失敗"},
    {IDS_IMPORT_STOPPED, "Import stopped", "导入已停止", "導入已停止"},
    {IDS_NETS_SHARE_NAME, "Nets %s now share the name %s: check for a short.",
     "网络 %s 现在同名为 %s：请检查是否短路。", "網路 %s 現在同名為 %s：請檢查是否短路。"},
    {IDS_PIN_NO_LAYER, "Part pin no PAD and no layer, pin not added", "元件脚没有焊盘也没有层，未加入",
     "元件腳沒有焊墊也沒有層，未加入"},
    // The test-point selection.
    {IDS_SELECT_TP_DOING, "Select test point", "选择测试点", "選擇測試點"},
    {IDS_FAIL_LOAD_SETTING, "Fail to load setting!", "加载设置失败！", "載入設定失敗！"},
    {IDS_INITIALIZE_PAD, "Initialize PAD", "初始化焊盘", "初始化焊墊"},
    {IDS_INITIALIZE_PROBE, "Initialize probe", "初始化探针", "初始化探針"},
    {IDS_FORCE_FAILED, "Can not force to select TP on component", "无法在元件上强制选择测试点",
     "無法在元件上強制選擇測試點"},
    {IDS_FOUR_WIRE_FAILED, "Can not four-resistor-test on part pin", "无法在元件脚上做四线测试",
     "無法在元件腳上做四線測試"},
    {IDS_CANNOT_ASSIGN_PROBE, "Can not assign probe", "无法分配探针", "無法分配探針"},
    {IDS_SMD_OFFSET_INVALID, "SMD offset table is not valid, no offset in this run", "SMD 偏移表无效，本次不偏移",
     "SMD 偏移表無效，本次不偏移"},
    {IDS_BEGIN_SELECT, "Begin select", "开始选择", "開始選擇"},
    {IDS_FIRST_SELECT, "First select", "初次选择", "初次選擇"},
    {IDS_OPTIMIZE, "Optimize", "优化", "優化"},
    {IDS_SET_TEST_POINT, "Set test point", "设置测试点", "設定測試點"},
    {IDS_DOWN_SIZE_PROBE, "Down size probe", "缩小探针", "縮小探針"},
    {IDS_ADJUST_POSITION, "Adjust position", "调整位置", "調整位置"},
    {IDS_REMOVE_FOR_NO_ACCESS, "Remove for no access", "因无法下针而移除", "因無法下針而移除"},
    {IDS_TP_COUNT_LESS, "Test point count less than[%d,%d]", "测试点数少于[%d,%d]", "測試點數少於[%d,%d]"},
    {IDS_FOUR_WIRE_PROBE_LESS, "Four-resistor-test probe count less:%s", "四线测试探针数不足:%s",
     "四線測試探針數不足:%s"},
    {IDS_FOUR_WIRE_REPORT_ASK, "There are %d net that can't four-resistor-test, report it?",
     "有 %d 个网络无法做四线测试，是否输出报告？", "有 %d 個網路無法做四線測試，是否輸出報告？"},
    {IDS_TEXT_FILE_FILTER, "Text Files(*.txt)|*.txt|All files (*.*)|*.*||",
     "文本文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", "文字檔案(*.txt)|*.txt|所有檔案 (*.*)|*.*||"},
    // The test-file, CAD XY and document-information imports.
    {IDS_FAILURE, "Failure!", "失败！", "失敗！"},
    {IDS_INPUT_TEST_DOING, "Input Test", "输入测试文件", "輸入測試檔案"},
    {IDS_INPUT_TEST_START, "Input Test...", "输入测试文件...", "輸入測試檔案..."},
    {IDS_COMPONENT_NO_ANGLE, "Component no angle: %s", "元件没有角度: %s", "元件沒有角度: %s"},
    {IDS_COMPONENT_NO_PIN, "Component no pin: %s", "元件没有脚: %s", "元件沒有腳: %s"},
    {IDS_SOME_COMPONENT_NO_PIN, "Some component no pin!", "部分元件没有脚！", "部分元件沒有腳！"},
    {IDS_TEST_FILE_FILTER, "Test Files(*.asc)|*.asc|All files (*.*)|*.*||",
     "测试文件(*.asc)|*.asc|所有文件 (*.*)|*.*||", "測試檔案(*.asc)|*.asc|所有檔案 (*.*)|*.*||"},
    {IDS_TEST_FILE_UNREAD, "Fail to open file! %s", "打开文件失败！%s", "打開檔案失敗！%s"},
    {IDS_TEST_FILES_UNREAD, "These test files could not be read:", "以下测试文件无法读取：", "以下測試檔案無法讀取："},
    {IDS_SHORT_ROWS_SKIPPED, "%s: %d rows with too few fields skipped", "%s: 跳过 %d 行字段不足的行",
     "%s: 跳過 %d 行欄位不足的行"},
    {IDS_COORDINATE_OUT_OF_RANGE, "coordinate out of range, row skipped: %s", "坐标超出范围，跳过该行: %s",
     "座標超出範圍，跳過該行: %s"},
    {IDS_CADXY_TITLE, "Input CAD XY", "输入 CAD XY", "輸入 CAD XY"},
    {IDS_CADXY_FILTER, "CAD XY Files(*.txt)|*.txt", "CAD XY 文件(*.txt)|*.txt", "CAD XY 檔案(*.txt)|*.txt"},
    {IDS_ADD_SORT_LINE, "Add line for sort?", "添加排序连线吗？", "添加排序連線嗎？"},
    {IDS_NO_DATA, "No data.", "没有数据。", "沒有資料。"},
    {IDS_CADXY_MISSING_FIELD, "no %s field", "缺少 %s 字段", "缺少 %s 欄位"},
    {IDS_FIELD_NOT_NUMBER, "%s: %s, row skipped", "%s: %s，跳过该行", "%s: %s，跳過該行"},
    {IDS_CADXY_MAY_BE_CUT, "No end line %s, the file may be cut short: read as far as it goes",
     "缺少结尾行 %s，文件可能被截断：已读取到文件末尾", "缺少結尾行 %s，檔案可能被截斷：已讀取到檔案末尾"},
    {IDS_LIST_NO_HEADER, "no line begins with \"%s\", list not read", "没有以“%s”开头的行，未读取该列表",
     "沒有以「%s」開頭的行，未讀取該清單"},
    {IDS_TEST_FILES_APPLIED, "Applied: %s", "已应用: %s", "已套用: %s"},
    {IDS_TEST_FILES_REFUSED, "Refused: %s", "已拒绝: %s", "已拒絕: %s"},
    {IDS_DOC_INFO_FILTER, "Vexa Document Info Files(*.vdi)|*.vdi|All files (*.*)|*.*||",
     "Vexa 文档信息文件(*.vdi)|*.vdi|所有文件 (*.*)|*.*||", "Vexa 文件資訊檔案(*.vdi)|*.vdi|所有檔案 (*.*)|*.*||"},
    {IDS_TPNAME_TITLE, "Input test point name", "输入测试点名称", "輸入測試點名稱"},
    {IDS_TPNAME_FILTER, "Text Files(*.txt)|*.txt", "文本文件(*.txt)|*.txt", "文字檔案(*.txt)|*.txt"},
    {IDS_TPNAME_DOING, "Input TP Name", "输入测试点名称", "輸入測試點名稱"},
    {IDS_TPNAME_ERROR_ROW, "error row: ", "错误行：", "錯誤行："},
    {IDS_TPNAME_LINE_TOO_LONG, "the line is longer than 1 MiB; reading stopped", "该行超过 1 MiB；停止读取",
     "該行超過 1 MiB；停止讀取"},
    {IDS_TPNAME_OUT_OF_RANGE, "lies outside the board range after the offset", "加上偏移后超出板范围",
     "加上偏移後超出板範圍"},
    // The probe assignment, the test-point edit tools and the commands that add and clear test points.
    {IDS_ASSIGN_PROBE_DOING, "Assign Probe", "分配探针", "分配探針"},
    {IDS_ASSIGN_PROBE_HEADING, "Assign probe", "分配探针", "分配探針"},
    {IDS_NO_SPACE_COLLISION, "No space, collision", "没有空间，碰撞", "沒有空間，碰撞"},
    {IDS_NO_SIDE_CHOSEN, "Choose Top, Bottom or both!", "请选择顶面、底面或两面！", "請選擇頂面、底面或兩面！"},
    {IDS_ADD_TEST_POINT, "Add Test Point", "添加测试点", "新增測試點"},
    {IDS_DELETE_TEST_POINT, "Delete Test Point", "删除测试点", "刪除測試點"},
    {IDS_CHANGE_TEST_TYPE, "Change Test Point type", "修改测试点类型", "修改測試點類型"},
    {IDS_UNMASK_PAD_ASK, "Unmask PAD, add test point?", "焊盘被防焊覆盖，添加测试点吗？",
     "焊墊被防焊覆蓋，新增測試點嗎？"},
    {IDS_DELETE_TP_ASK, "Delete Test Point[%d]?", "删除测试点[%d]？", "刪除測試點[%d]？"},
    {IDS_FOUND_NO_COMPONENT, "Found no component", "找不到元件", "找不到元件"},
    {IDS_CLEAR_ALL_TP_ASK,
     "Clear all test point selection? (Warning: this will delete all probe and map information, can't be undo)",
     "清除所有测试点选择吗？（警告：这将删除所有探针和布线信息，不能撤销）",
     "清除所有測試點選擇嗎？（警告：這將刪除所有探針和佈線資訊，不能復原）"},
    // The test-point rule dialogs.
    {IDS_RULE_VALUE_INVALID, "Value invalid,can't add or change!", "数值无效，不能添加或修改！",
     "數值無效，不能新增或修改！"},
    {IDS_PROBE_TYPE_INCORRECT, "Setting that \"not use some probe (type)\" is incorrect!",
     "“不使用某些探针(类型)”的设置不正确！", "「不使用某些探針(類型)」的設定不正確！"},
    {IDS_NET_COUNT_INVALID, "Net probe count invalid!", "网络探针数无效！", "網路探針數無效！"},
    {IDS_DCODE_INVALID, "Please ensure d-code exist (use ',' between d-codes).",
     "请确认 D 码存在（D 码之间用 ',' 分隔）。", "請確認 D 碼存在（D 碼之間用 ',' 分隔）。"},
    {IDS_FORCE_PIN_INCORRECT, "Setting that \"force to select component (pin)\" is incorrect!",
     "“强制选择元件(脚)”的设置不正确！", "「強制選擇元件(腳)」的設定不正確！"},
    {IDS_FOUR_WIRE_INCORRECT, "Component name for four-resistor-test is incorrect!", "四线电阻测试的元件名不正确！",
     "四線電阻測試的元件名不正確！"},
    {IDS_FAIL_CREATE_DIRECTORY, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_FAIL_SAVE_SETTING, "Fail to save setting!", "保存设置失败！", "儲存設定失敗！"},
    {IDS_RULE_FILE_FILTER, "SelectTestPt Rule Files(*.sru)|*.sru|All files (*.*)|*.*||",
     "选择测试点规则文件(*.sru)|*.sru|所有文件 (*.*)|*.*||", "選擇測試點規則檔案(*.sru)|*.sru|所有檔案 (*.*)|*.*||"},
    {IDS_GRID_INSERT, "Insert", "插入", "插入"},
    {IDS_GRID_DELETE, "Delete", "删除", "刪除"},
    {IDS_RULE_ADD, "Add", "添加", "新增"},
    {IDS_RULE_EDIT, "Edit", "编辑", "編輯"},
    {IDS_RULE_LOAD_FILE, "Load from file", "从文件载入", "從檔案載入"},
    {IDS_RULE_SAVE_AS, "Save as...", "另存为...", "另存新檔..."},
    {IDS_NET_NAME, "Net name", "网络名", "網路名"},
    {IDS_NET_TP_COUNT, "Count", "数量", "數量"},
    {IDS_TAB_OTHER_SIDE, "Other-side", "另一面", "另一面"},
    {IDS_TAB_THE_SIDE, "The-side", "本面", "本面"},
    {IDS_BOTH_SIDE, "Both side", "双面", "雙面"},
    {IDS_TOP_SIDE, "Top side", "顶面", "頂面"},
    {IDS_BOTTOM_SIDE, "Bottom side", "底面", "底面"},
    {IDS_NOT_DRILL, "Not drill", "无钻孔", "無鑽孔"},
    {IDS_DRILL, "Drill", "钻孔", "鑽孔"},
    {IDS_DRILL_AND_NOT, "Drill & Not drill", "钻孔与无钻孔", "鑽孔與無鑽孔"},
    {IDS_HOLE_DIAMETER, "Hole diameter %s - %s", "孔径 %s - %s", "孔徑 %s - %s"},
    {IDS_PAD_SIZE, "PAD size %s - %s", "焊盘大小 %s - %s", "焊墊大小 %s - %s"},
    {IDS_ON_PART_PIN, "On part pin", "在元件脚上", "在元件腳上"},
    {IDS_NET_ON_PART_PIN, "net on part pin", "元件脚上的网络", "元件腳上的網路"},
    {IDS_COMPONENT_CLASS, "Component class:", "元件类别:", "元件類別:"},
    {IDS_COMPONENT_NAME, "Component name:", "元件名:", "元件名:"},
    {IDS_COMPONENT_DESCRIPTION, "Component description:", "元件描述:", "元件描述:"},
    {IDS_NOT_ON_PART_PIN, "Not on part pin", "不在元件脚上", "不在元件腳上"},
    {IDS_SHAPE_ROUND, "Round", "圆形", "圓形"},
    {IDS_SHAPE_RECTANGLE, "Rectangle", "矩形", "矩形"},
    {IDS_SHAPE_BOTH, "Round & Rectangle", "圆形与矩形", "圓形與矩形"},
    {IDS_BACKUP_TP_ONLY, "Backup-TP(only)", "备用测试点(仅)", "備用測試點(僅)"},
    {IDS_CHOICE_TOP, "Top", "顶面", "頂面"},
    {IDS_CHOICE_BOTTOM, "Bottom", "底面", "底面"},
    {IDS_CHOICE_BOTH, "Both", "双面", "雙面"},
    {IDS_CHOICE_NO_HOLE, "no hole", "无孔", "無孔"},
    {IDS_CHOICE_HOLE, "hole", "有孔", "有孔"},
    {IDS_CHOICE_HOLE_BOTH, "both", "两者", "兩者"},
    // The testability report and the untested-net browser.
    {IDS_REPORT_TOTAL, "Total", "合计", "合計"},
    {IDS_REPORT_ON_VIA, "on VIA hole", "在过孔上", "在過孔上"},
    {IDS_REPORT_NO_PART_PIN, "no connects to part pin", "未连接元件脚", "未連接元件腳"},
    {IDS_REPORT_SMD_NC_PIN, "On part pin (SMD NC pin)", "在元件脚上 (SMD 空脚)", "在元件腳上 (SMD 空腳)"},
    {IDS_REPORT_NET_ROW1, "Total net count", "网络总数", "網路總數"},
    {IDS_REPORT_NET_ROW1 + 1, "Total net count (no NC)", "网络总数 (不含 NC)", "網路總數 (不含 NC)"},
    {IDS_REPORT_NET_ROW1 + 2, "Nets count connects to more than 2 part pins", "连接 2 个以上元件脚的网络数",
     "連接 2 個以上元件腳的網路數"},
    {IDS_REPORT_NET_ROW1 + 3, "Nets count connects to one part pin ( untested )", "只连接一个元件脚的网络数 ( 不测 )",
     "只連接一個元件腳的網路數 ( 不測 )"},
    {IDS_REPORT_NET_ROW1 + 4, "Nets count connects to NC pin(SMD)", "连接空脚(SMD)的网络数", "連接空腳(SMD)的網路數"},
    {IDS_REPORT_NET_ROW1 + 5, "Nets count no connect", "无连接的网络数", "無連接的網路數"},
    {IDS_REPORT_NET_ROW1 + 6, "Nets count that need to Access(DIP NC Pin)", "需要测试的网络数(DIP 空脚)",
     "需要測試的網路數(DIP 空腳)"},
    {IDS_REPORT_NET_ROW1 + 7, "Inaccessible net count", "不可测网络数", "不可測網路數"},
    {IDS_REPORT_NET_ROW1 + 8, "Accessible Nets count(DIP NC pin)", "可测网络数(DIP 空脚)", "可測網路數(DIP 空腳)"},
    {IDS_REPORT_NET_ROW1 + 9, "Net count with test point on SMD pin", "测试点在 SMD 脚上的网络数",
     "測試點在 SMD 腳上的網路數"},
    {IDS_REPORT_NET_COUNT, "Net count", "网络数", "網路數"},
    {IDS_REPORT_PERCENT, "Percent", "百分比", "百分比"},
    {IDS_BROWSE_BRACKET_ONLY, "Browse that in bracket only?", "只浏览括号中的吗？", "只瀏覽括號中的嗎？"},
    {IDS_REPORT_FONT, "Ms Sans Serif", "宋体", "細明體"},
    {IDS_REPORT_HEADING_FONT, "MS Sans Serif", "黑体", "標楷體"},
    {IDS_HTML_FILE_FILTER, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||",
     "Html 文件(*.htm)|*.htm;*.html|所有文件 (*.*)|*.*||", "Html 檔案(*.htm)|*.htm;*.html|所有檔案 (*.*)|*.*||"},
    {IDS_REPORT_TIME, "Time: %d:%d:%d", "时间: %d:%d:%d", "時間: %d:%d:%d"},
    {IDS_REPORT_DATE, "Date: %d/%d/%d", "日期: %d/%d/%d", "日期: %d/%d/%d"},
    {IDS_REPORT_JOB, "JOB: ", "工作: ", "工作: "},
    {IDS_NO_INACCESSIBLE_NET, "No inaccessible net.", "没有不可测的网络。", "沒有不可測的網路。"},
    {IDS_REPORT_MAKER, "Vexa-cam", "Vexa-cam", "Vexa-cam"},
    // The BOM import.
    {IDS_INPUT_BOM, "Input BOM", "输入BOM", "輸入BOM"},
    {IDS_BOM_COL_NAME, "Name", "名称", "名稱"},
    {IDS_BOM_COL_DESCRIPTION, "Description", "描述", "描述"},
    {IDS_BOM_UNIT_INCORRECT, "Unit incorrect", "单位不对", "單位不對"},
    {IDS_BOM_FOUND_NO_COMPONENT, "Found no component", "找不到元件", "找不到元件"},
    {IDS_BOM_COL_SERIAL, "Serial no.", "序列号", "序列號"},
    {IDS_BOM_COL_HEIGHT, "Height", "高度", "高度"},
    {IDS_BOM_COL_SKIP, "Skip", "跳过", "跳過"},
    {IDS_BOM_COL_CLASS, "Class", "类型", "類型"},
    {IDS_BOM_HEIGHT_REFUSED, "Height: %s, row skipped", "高度: %s，跳过该行", "高度: %s，跳過該行"},
    // The find sheet, the display settings and net information sheets, the jumper lines and the
    // character scan.
    {IDS_FIND, "Find:", "查找:", "查找:"},
    {IDS_FOUND_COUNT, "Found: %d", "找到: %d", "找到: %d"},
    {IDS_CANNOT_FIND, "Can't found ", "找不到 ", "找不到 "},
    {IDS_TOOL, "Tool:", "刀具:", "刀具:"},
    {IDS_CLASS_OTHER, "Other", "其他", "其他"},
    {IDS_MOUNT_ALL, "All", "全部", "全部"},
    {IDS_FIND_NEGATIVE, "Please enter a number of 0 or more.", "请输入大于或等于 0 的数字。",
     "請輸入大於或等於 0 的數字。"},
    {IDS_FIND_FROM_ABOVE_TO, "The second number must not be less than the first.", "第二个数字不能小于第一个。",
     "第二個數字不能小於第一個。"},
    {IDS_SETTING, "Setting", "设置", "設定"},
    {IDS_AUTOMATIC_COLOR, "Automatic", "自动", "自動"},
    {IDS_OTHER_COLOR, "Other...", "其他...", "其他..."},
    {IDS_SECTION_LENGTH_INVALID, "Every section length must be greater than 0.", "每段长度必须大于 0。",
     "每段長度必須大於 0。"},
    {IDS_NC_PIN_BY_CONDITION, "By select test point condiction", "按选择测试点条件", "按選擇測試點條件"},
    {IDS_NC_PIN_BY_CONDITION + 1, "add to", "加入", "加入"},
    {IDS_NC_PIN_BY_CONDITION + 2, "not add to", "不加入", "不加入"},
    {IDS_OVERLAPPED, "Overlapped!", "重复！", "重複！"},
    {IDS_NET_NOT_EXIST, "Net %s not exist!", "网络 %s 不存在！", "網路 %s 不存在！"},
    {IDS_NET_INFO, "Net information setting", "网络信息设置", "網路資訊設定"},
    {IDS_NUMBER, "No.", "序号", "序號"},
    {IDS_COMPONENT_COUNT, "Component count", "元件数", "元件數"},
    {IDS_NAME_OVERLAPPED, "name [net %d] %s be overlapped!", "名称 [网络 %d] %s 重复！", "名稱 [網路 %d] %s 重複！"},
    {IDS_DELETE_LINE_COUNT, "Delete line (count: %d)", "删除连线 (数量: %d)", "刪除連線 (數量: %d)"},
    {IDS_CHARACTER_SCAN, "Character scan", "字符扫描", "字元掃描"},
    {IDS_NO_MATCHING_FONT, "Fail to find corresponding font.", "找不到对应的字体。", "找不到對應的字型。"},
    // Panel result maps.
    {IDS_PANEL_MAP_COLLIDES, "Panel entry %s: map numbers reach %d and meet those of the next entry.",
     "拼板 %s：针号达到 %d，与下一拼板的针号重叠。", "拼板 %s：針號達到 %d，與下一拼板的針號重疊。"},
    {IDS_PANEL_MAP_TOO_LARGE,
     "Panel entry %s: map numbers raised by %lld leave the number range; its map is not copied.",
     "拼板 %s：针号加上 %lld 后超出范围，未复制其针图。", "拼板 %s：針號加上 %lld 後超出範圍，未複製其針圖。"},
    // The reference test and the import of test files as a board.
    {IDS_PART_IGNORED_COUNT, "Component be ignored for pin different: %d", "因脚不同而忽略的元件: %d",
     "因腳不同而忽略的元件: %d"},
    {IDS_NAIL_IGNORED_NO_NET, "Nail be ignored for PAD no net : %d", "因焊盘没有网络而忽略的针 : %d",
     "因焊墊沒有網路而忽略的針 : %d"},
    {IDS_NAIL_IGNORED_NO_PAD, "Nail be ignored for no corresponding PAD: %d", "因没有对应焊盘而忽略的针: %d",
     "因沒有對應焊墊而忽略的針: %d"},
    {IDS_NO_PROBE_IN_DATABASE, "No corresponding probe in database:%s,%d,%s", "数据库中没有对应探针:%s,%d,%s",
     "資料庫中沒有對應探針:%s,%d,%s"},
    {IDS_PART_PIN_IGNORED, "Part pin %s.%d be ignored: found no corresponding PAD", "忽略元件脚 %s.%d: 找不到对应焊盘",
     "忽略元件腳 %s.%d: 找不到對應焊墊"},
    {IDS_NAIL_IGNORED_OVERLAPPED, "Nail be ignored for Nail overlapped : %d", "因针重复而忽略的针 : %d",
     "因針重複而忽略的針 : %d"},
    {IDS_XY, "XY", "XY", "XY"},
    {IDS_NET, "Net", "网络", "網路"},
    {IDS_COMPARE_REPORT, "Compare report", "比较报告", "比較報告"},
    {IDS_TEST_POINT_REFERENCE, "Test point reference", "测试点参照", "測試點參照"},
    {IDS_COMPONENT_REFERENCE, "Component reference", "元件参照", "元件參照"},
    {IDS_FAIL_REFER_PROBE, "Fail to refer probe information!", "参照探针信息失败！", "參照探針資訊失敗！"},
    {IDS_TWO_MORE_TOP, "There are 2 more top!", "有两个以上顶层！", "有兩個以上頂層！"},
    {IDS_TWO_MORE_BOTTOM, "There are 2 more bottom!", "有两个以上底层！", "有兩個以上底層！"},
    {IDS_UPDATE_PROBE_INFO, "Update probe information", "更新探针信息", "更新探針資訊"},
    {IDS_UPDATE_MAP_INFO, "Update map information", "更新布线图信息", "更新佈線圖資訊"},
    {IDS_NAIL_POS_DIFF, "Nail position different : %d", "针位置不同 : %d", "針位置不同 : %d"},
    {IDS_PIN_POS_DIFF, "Pin position different: %d [of parts: %d]", "脚位置不同: %d [元件数: %d]",
     "腳位置不同: %d [元件數: %d]"},
    {IDS_OFFSET, "Offset", "偏移", "偏移"},
    {IDS_REFER_TEST_DOING, "Refer Test", "参照测试", "參照測試"},
    {IDS_REPORT_UNIT, "Unit: ", "单位: ", "單位: "},
    {IDS_REFER_SIDE_FAILED, "%sFail to index the board pads: nothing referred on this side",
     "%s无法索引板上焊盘: 此面未参照任何内容", "%s無法索引板上焊墊: 此面未參照任何內容"},
    {IDS_ADD_PART_FAILED, "Component reference failed for test part %s", "测试元件 %s 的元件参照失败",
     "測試元件 %s 的元件參照失敗"},
    {IDS_INPUT_AS_PCB_DOING, "Input Test As PCB", "输入测试文件为 PCB", "輸入測試檔案為 PCB"},
    {IDS_INPUT_NAIL, "Input Nail", "输入针", "輸入針"},
    {IDS_INPUT_PART, "Input Part", "输入元件", "輸入元件"},
    {IDS_IGNORE_ROW, "ignore row: %s", "忽略行: %s", "忽略行: %s"},
    {IDS_PIN_NET_ERR, "%s.%s net err", "%s.%s 网络错误", "%s.%s 網路錯誤"},
    {IDS_SET_PART_PIN, "Set part pin", "设置元件脚", "設定元件腳"},
    {IDS_SET_TEXT, "Set text", "设置文字", "設定文字"},
    // The comparison and check stages of the reference test.
    {IDS_PARTS_EXIT_ONLY, "components exit only in \"%s\" ", "仅存在于 \"%s\" 的元件 ", "僅存在於 \"%s\" 的元件 "},
    {IDS_PART_PIN_DIFFERENT, "Part pin be different:", "元件管脚数不同:", "元件管腳數不同:"},
    {IDS_PART_POS_DIFFERENT, "Part position be different:", "元件位置不同:", "元件位置不同:"},
    {IDS_PIN_NO_DIFFERENT, "Pin no be different:", "管脚号不同:", "管腳號不同:"},
    {IDS_PART_COMPARE, "Component and pin comparison", "元件和管脚比较", "元件和管腳比較"},
    {IDS_BOM_DIFFERENT, "Bom be different:", "BOM不同:", "BOM不同:"},
    {IDS_CHECK_NAIL_MASK, "Check nail-mask", "检查针点阻焊", "檢查針點阻焊"},
    {IDS_CHECK_NAIL_OVERLAP, "Check nail-overlap", "检查针点元件重叠", "檢查針點元件重疊"},
    {IDS_ASSIST_NO_PROBE, "Can not refer assistant holes,there are no appropriate probe",
     "无法参考辅助孔,没有合适的探针", "無法參考輔助孔,沒有合適的探針"},
    {IDS_ASSIST_COLLISION, "Can not refer assistant holes,there are collisions", "无法参考辅助孔,存在碰撞",
     "無法參考輔助孔,存在碰撞"},
    {IDS_ASSIST_NO_COMPONENT, "Found no relative component", "找不到相关元件", "找不到相關元件"},
    {IDS_REFER_ASSIST_HOLES, "Refer assistant holes", "参考辅助孔", "參考輔助孔"},
    {IDS_PIN_COUNT, "Pin count", "管脚数", "管腳數"},
    {IDS_TP_POS_COMPARE, "Test point position comparison:", "测试点位置比较:", "測試點位置比較:"},
    {IDS_TP_EXIT_ONLY, "TP exit only in \"%s\"", "仅存在于 \"%s\" 的测试点", "僅存在於 \"%s\" 的測試點"},
    {IDS_NAIL_NET_DIFFERENT, "Nail net different : %d", "针网络不同 : %d", "針網路不同 : %d"},
    {IDS_NAIL_NO_DIFFERENT, "Nail no different : %d", "针号不同 : %d", "針號不同 : %d"},
    {IDS_MAP_TO_MAP, "Map-to-Map", "针号对照", "針號對照"},
    {IDS_VIA_COMPARE, "VIA compare:", "过孔比较:", "過孔比較:"},
    {IDS_VIA_DESCRIPTION, "Description", "描述", "描述"},
    {IDS_VIA_LAYER, "Layer", "层", "層"},
    {IDS_VIA_SIZE_DIFFERENT, "Size or shape be different", "尺寸或形状不同", "尺寸或形狀不同"},
    {IDS_VIA_DRILL_DIFFERENT, "Drill be different", "钻孔不同", "鑽孔不同"},
    {IDS_VIA_MASK_DIFFERENT, "Solder mask be different", "阻焊不同", "阻焊不同"},
    {IDS_VIA_EXIT_ONLY, "VIAs exit only in \"%s\"", "仅存在于 \"%s\" 的过孔", "僅存在於 \"%s\" 的過孔"},
};

/// The texts of one language of the two "Show" dialogs.
struct ShowTexts {
  // Title bar text, the same for both dialogs.
  const char* pszCaption;
  const char* pszNailLine;  // map: group headings and labels
  const char* pszAssist;
  // Heading of the lower part of the map dialog. The viewer's heading is pszViewOther, which has
  // no dashes because it names a group box.
  const char* pszOther;
  // Stands in front of the two boxes labelled pszLine and pszText, which it explains.
  const char* pszEditable;
  const char* pszShowRange;
  const char* pszPressSpace;
  const char* pszPressExtra;
  // Used only for the map dialog's editable-line box. The viewer's line box takes its text from
  // the "Line" row of kCheckTexts, so a new wording has to be made in both places.
  const char* pszLine;
  const char* pszText;
  // This field and the next three are read by ViewShow only; the ones from pszNailLine to pszText
  // are read by MapShow only.
  const char* pszGraphic;  // viewer: box and group headings
  const char* pszSpacing;
  const char* pszType;
  const char* pszViewOther;
  // CTemplate::End puts this and pszCancel on the two buttons that close either dialog.
  const char* pszOk;
  const char* pszCancel;
  // Must be 0, 1 or 2, as it indexes CheckText::pszText without a range check.
  int nLanguage;  // the column of kCheckTexts
};

// The values are matched to the fields by position alone. Nearly all fields are of one type, so a
// text put in or left out in the middle would still compile and would shift every later label by
// one.
const ShowTexts kEnglish = {"Show",
                            "Nail and Map-Line---------",
                            "Assistant Hole(Not map)",
                            "Other------------",
                            "Editable:",
                            "Show range",
                            "Press-Bar safty distance",
                            "Press-bar extra safty distance",
                            "Line",
                            "Text",
                            "Graphic",
                            "Spacing",
                            "Type",
                            "Other",
                            "OK",
                            "Cancel",
                            0};
// Language 1 selects the second column of kCheckTexts. The field order is that of kEnglish, and a
// new field needs its text in all three objects.
const ShowTexts kSimplified = {"显示",
                               "针与布线---------",
                               "辅助孔(未布线)",
                               "其他------------",
                               "可编辑：",
                               "显示范围",
                               "压棒安全距离",
                               "压棒额外安全距离",
                               "线",
                               "文字",
                               "图形",
                               "间距",
                               "类型",
                               "其他",
                               "确定",
                               "取消",
                               1};
// Language 2 selects the third column. The texts are literals, so the pointers stay good for the
// whole run of the program.
const ShowTexts kTraditional = {"顯示",
                                "針與佈線---------",
                                "輔助孔(未佈線)",
                                "其他------------",
                                "可編輯：",
                                "顯示範圍",
                                "壓棒安全距離",
                                "壓棒額外安全距離",
                                "線",
                                "文字",
                                "圖形",
                                "間距",
                                "類型",
                                "其他",
                                "確定",
                                "取消",
                                2};

/// The check boxes of the two "Show" dialogs: English, simplified and traditional Chinese.
struct CheckText {
  // Column 0 is both the English text and the key by which CheckLabel finds the row. Changing an
  // English wording therefore also means changing the string at the place where the box is added.
  const char* pszText[3];
};

// The keys are compared with regard to case: "Guide Pin" serves the map dialog and "Guide pin" the
// viewer, each with its own row. The order of the rows has no effect as long as the English texts
// differ, because the search stops at the first match.
constexpr CheckText kCheckTexts[] = {
    {{"Test-Nail", "测试针", "測試針"}},
    {{"Test-Line", "测试针布线", "測試針佈線"}},
    {{"EC-Nail", "EC 针", "EC 針"}},
    {{"EC-Line", "EC 针布线", "EC 針佈線"}},
    {{"Press-Nail", "压棒针", "壓棒針"}},
    {{"Press-Line", "压棒针布线", "壓棒針佈線"}},
    {{"Trans-Nail", "转接针", "轉接針"}},
    {{"Trans-Line", "转接针布线", "轉接針佈線"}},
    {{"SW-Nail", "开关针", "開關針"}},
    {{"SW-Line", "开关针布线", "開關針佈線"}},
    {{"TJET-Nail", "TJET 针", "TJET 針"}},
    {{"TJET-Line", "TJET 针布线", "TJET 針佈線"}},
    {{"Assistant map-Line", "辅助布线", "輔助佈線"}},
    {{"Second map-Line", "第二布线", "第二佈線"}},
    {{"Nail text", "针号文字", "針號文字"}},
    {{"Guide Pin", "导向针", "導向針"}},
    {{"Backup TP", "备用测试点", "備用測試點"}},
    {{"Line", "线", "線"}},
    {{"Pad", "焊盘", "焊墊"}},
    {{"Component", "元件", "元件"}},
    {{"Probe", "探针", "探針"}},
    {{"SMD probe", "SMD 探针", "SMD 探針"}},
    {{"Hole probe", "通孔探针", "通孔探針"}},
    {{"Guide pin", "导向针", "導向針"}},
    {{"Assistant pin", "辅助针", "輔助針"}},
    {{"Second-TP", "第二测试点", "第二測試點"}},
    {{"Spare-TP", "备用测试点", "備用測試點"}},
    {{"Press-bar", "压棒", "壓棒"}},
    {{"Sw-probe", "开关针", "開關針"}},
    {{"Ec-probe", "EC 针", "EC 針"}},
    {{"Transition-probe", "转接针", "轉接針"}},
    {{"Map", "布线图", "佈線圖"}},
    {{"Map Line", "布线", "佈線"}},
    {{"Map Tip", "针号文字", "針號文字"}},
    {{"Test-probe spacing", "测试针间距", "測試針間距"}},
    {{"Extra press-bar spacing", "压棒额外间距", "壓棒額外間距"}},
    {{"Other", "其他", "其他"}},
};

/// A check box's text in the language of t, found by its English text.
const char* CheckLabel(const ShowTexts& t, const char* pszEnglish) {
  // A plain search from the top is enough here, since the labels are looked up only while the
  // dialog texts are built, once per run. With kTraditional and "Pad" it stops at the Pad row and
  // returns that row's third column.
  for (const CheckText& c : kCheckTexts) {
    // The views compare the characters. Comparing the two pointers would not do, since equal
    // literals need not share one address.
    if (std::string_view(c.pszText[0]) == std::string_view(pszEnglish)) return c.pszText[t.nLanguage];
  }
  // A key without a row comes back unchanged, so the box shows its English text in every language.
  // The result is not null, which matters because Control leaves the text field out for a null
  // pointer.
  return pszEnglish;
}

/// Builds a dialog template line by line.
class CTemplate {
public:
  // Opens the template up to BEGIN. Controls are then appended in the order of the calls, and End
  // closes the text, so it has to be the last call. The caption goes between quotation marks as it
  // stands and must not hold one itself, as that would end the quoted text early.
  CTemplate(int cx, int cy, const char* pszCaption) {
    // The size is in dialog units, which follow the font named below. Another font or point size
    // would scale the whole dialog with all its controls.
    m_s = "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) +
          "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION \"" + pszCaption +
          "\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n";
  }
  // Appends one line: kind, quoted text, id, position, size and, if given, a style. A null text
  // drops the quoted field together with its comma, as needed for EDITTEXT, LISTBOX and COMBOBOX,
  // whose statements have no text. A null style leaves the line without a trailing comma.
  CTemplate& Control(const char* pszKind, const char* pszText, int nId, int x, int y, int cx, int cy,
                     const char* pszStyle = nullptr) {
    // The id is written as its decimal value, so whatever reads the template need not know the
    // names of the ids. The explicit std::string around the first piece is needed, because two C
    // strings cannot be joined with +.
    m_s += std::string("  ") + pszKind + (pszText != nullptr ? std::string(" \"") + pszText + "\"," : std::string()) +
           " " + std::to_string(nId) + ", " + Rect(x, y, cx, cy) +
           (pszStyle != nullptr ? std::string(", ") + pszStyle : "") + "\n";
    // Returning the object itself lets calls be chained on one builder; nothing is copied.
    return *this;
  }
  // The height is fixed at 10 units. The default width of 82 suits the column spacing of both
  // dialogs: a box at x = 12 ends at 94 and one at x = 17 ends at 99, just before the column at
  // 100.
  CTemplate& Check(const char* pszText, int nId, int x, int y, int cx = 82) {
    return Control("AUTOCHECKBOX", pszText, nId, x, y, cx, 10);
  }
  // Serves for plain texts and for group boxes, according to the kind passed. Such controls all
  // carry the same id, so they cannot be told apart by it; a text that has to change at run time
  // needs Control and an id of its own.
  CTemplate& Label(const char* pszKind, const char* pszText, int x, int y, int cx, int cy) {
    // IDC_STATIC is written by name here, unlike the numeric ids from Control, so the reader of
    // the template has to know this name.
    m_s += std::string("  ") + pszKind + " \"" + pszText + "\", IDC_STATIC, " + Rect(x, y, cx, cy) + "\n";
    return *this;
  }
  // Adds the two buttons and returns the finished text. The closing END goes only into the
  // returned copy while the buttons stay in m_s, so a second call would add them again.
  std::string End(const ShowTexts& t, int x, int y) {
    // DEFPUSHBUTTON makes OK the button that the Enter key presses.
    Control("DEFPUSHBUTTON", t.pszOk, IDOK, x, y, 50, 14);
    // The buttons are 50 wide and 55 apart, which leaves a gap of 5. With x = 188 they cover 188
    // to 238 and 243 to 293, so a dialog 300 wide keeps a margin of 7 on the right.
    Control("PUSHBUTTON", t.pszCancel, IDCANCEL, x + 55, y, 50, 14);
    return m_s + "END\n";
  }

private:
  // Writes the four numbers in the order that the dialog statements expect: left, top, width,
  // height. The third and fourth are sizes, not the right and bottom edges.
  static std::string Rect(int x, int y, int cx, int cy) {
    return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
  }
  // The template so far, from the header to the last control added.
  std::string m_s;
};

// Lays out the map dialog from top to bottom: pairs of nail and line boxes with the assistant list
// at their right, the other display options, the number range, the press-bar options and the
// editable boxes. The positions are the same for every language, so each text has to fit the width
// given here.
std::string MapShow(const ShowTexts& t) {
  CTemplate dlg(300, 250, t.pszCaption);
  dlg.Label("LTEXT", t.pszNailLine, 7, 7, 180, 8);
  // Ties each nail box to the line box beside it. The texts are keys of kCheckTexts, not labels to
  // show, so they stay in English for every language. A further row makes the block 13 units
  // taller and would push the pair after the loop into the heading at 115.
  const struct {
    const char* pszNail;
    const char* pszLine;
    int nNail;
    int nLine;
  } kinds[] = {{"Test-Nail", "Test-Line", IDC_MAP_TEST_NAIL, IDC_MAP_TEST_LINE},
               {"EC-Nail", "EC-Line", IDC_MAP_EC_NAIL, IDC_MAP_EC_LINE},
               {"Press-Nail", "Press-Line", IDC_MAP_PRESS_NAIL, IDC_MAP_PRESS_LINE},
               {"Trans-Nail", "Trans-Line", IDC_MAP_TRANS_NAIL, IDC_MAP_TRANS_LINE},
               {"SW-Nail", "SW-Line", IDC_MAP_SW_NAIL, IDC_MAP_SW_LINE},
               {"TJET-Nail", "TJET-Line", IDC_MAP_TJET_NAIL, IDC_MAP_TJET_LINE}};
  // The six rows lie at 20, 33, 46, 59, 72 and 85, and y is 98 after the loop, where the next pair
  // goes.
  int y = 20;
  for (const auto& kind : kinds) {
    // The nail box goes in the column at 12 and its line box in the one at 100; the second ends at
    // 182, clear of the list at 190.
    dlg.Check(CheckLabel(t, kind.pszNail), kind.nNail, 12, y).Check(CheckLabel(t, kind.pszLine), kind.nLine, 100, y);
    y += 13;
  }
  // This pair follows on from the loop and ends at 108. The first box is 87 wide instead of 82 and
  // so ends at 99, one unit before its neighbour.
  dlg.Check(CheckLabel(t, "Assistant map-Line"), IDC_MAP_ASSIST_LINK, 12, y, 87)
      .Check(CheckLabel(t, "Second map-Line"), IDC_MAP_SECOND_LINE, 100, y);
  // The right-hand column starts level with the heading on the left, and its list starts level
  // with the first row of boxes.
  dlg.Label("LTEXT", t.pszAssist, 190, 7, 100, 8);
  // The list covers 20 to 108 and so ends level with the last pair of boxes at the left.
  // LBS_HASSTRINGS makes it keep the item texts, and LBS_NOTIFY makes it tell the dialog about
  // clicks and double clicks.
  dlg.Control("LISTBOX", nullptr, IDC_MAP_ASSIST_LIST, 190, 20, 103, 88,
              "LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP");
  // From here on the positions are fixed numbers and do not follow y, so rows added above have to
  // be made up for by hand.
  dlg.Label("LTEXT", t.pszOther, 7, 115, 180, 8);
  // IDC_NAIL_TEXT, IDC_GUIDE_PIN and IDC_BACKUP_TP are used in the viewer dialog too, where they
  // stand beside other labels. A change to one of these ids reaches both dialogs.
  dlg.Check(CheckLabel(t, "Nail text"), IDC_NAIL_TEXT, 12, 128)
      .Check(CheckLabel(t, "Guide Pin"), IDC_GUIDE_PIN, 100, 128);
  dlg.Check(CheckLabel(t, "Backup TP"), IDC_BACKUP_TP, 188, 128);
  // One line of four controls: the box ends at 74, the edits cover 78 to 118 and 123 to 163, and
  // the combo box starts at 168. The box is 10 high and the edits are 14, so it starts 2 units
  // lower to share their middle at 150.
  dlg.Check(t.pszShowRange, IDC_MAP_SHOW_RANGE, 12, 145, 62);
  dlg.Control("EDITTEXT", nullptr, IDC_MAP_RANGE_FROM, 78, 143, 40, 14, "ES_AUTOHSCROLL");
  dlg.Control("EDITTEXT", nullptr, IDC_MAP_RANGE_TO, 123, 143, 40, 14, "ES_AUTOHSCROLL");
  // The height of 120 includes the dropped-down list, not just the closed box. With
  // CBS_DROPDOWNLIST the user can pick an entry but not type one.
  dlg.Control("COMBOBOX", nullptr, IDC_MAP_RANGE_COMBO, 168, 143, 80, 120,
              "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP");
  // Both boxes are 150 wide for their long texts and end at 162, before the distance field at 170.
  dlg.Check(t.pszPressSpace, IDC_MAP_PRESS_SPACE, 12, 163, 150)
      .Check(t.pszPressExtra, IDC_MAP_PRESS_EXTRA, 12, 178, 150);
  // Belongs to the extra-distance box at its left: both have their middle at y = 183.
  dlg.Control("EDITTEXT", nullptr, IDC_MAP_PRESS_EXTRA_DIST, 170, 176, 60, 14, "ES_AUTOHSCROLL");
  dlg.Label("LTEXT", t.pszEditable, 7, 196, 60, 8);
  // These labels come straight from ShowTexts, not through CheckLabel, because the table has no
  // row of its own for them in this meaning.
  dlg.Check(t.pszLine, IDC_MAP_LINE_EDITABLE, 70, 195, 50).Check(t.pszText, IDC_MAP_TEXT_EDITABLE, 125, 195, 50);
  // The buttons end at 243 in a dialog 250 high, which leaves the same margin of 7 below as at the
  // right.
  return dlg.End(t, 188, 229);
}

// Lays out the viewer dialog in the same way as MapShow, but with the boxes arranged as small
// trees: a parent box and, 10 units further in, the boxes that belong to it. The indent is only a
// matter of looks; nothing in the template links a parent box to its children.
std::string ViewShow(const ShowTexts& t) {
  CTemplate dlg(300, 200, t.pszCaption);
  // The parent box takes its text from ShowTexts, while its children take theirs from kCheckTexts.
  // Its children stand at x = 17 and end at 99, so the probe tree can start at 100.
  dlg.Check(t.pszGraphic, IDC_VIEW_GRAPHIC, 7, 7)
      .Check(CheckLabel(t, "Line"), IDC_VIEW_LINE, 17, 20)
      .Check(CheckLabel(t, "Pad"), IDC_VIEW_PAD, 17, 33);
  dlg.Check(CheckLabel(t, "Component"), IDC_VIEW_COMPONENT, 17, 46);
  // Second tree: the parent at 100 and its six children at 110, in steps of 13 from y = 20 to y =
  // 85. The children end at 192, just before the frame at 195.
  dlg.Check(CheckLabel(t, "Probe"), IDC_VIEW_PROBE, 100, 7)
      .Check(CheckLabel(t, "SMD probe"), IDC_VIEW_SMD_PROBE, 110, 20);
  // The key is "Guide pin" with a small p, as opposed to the map dialog's "Guide Pin", although
  // both boxes have the same id.
  dlg.Check(CheckLabel(t, "Hole probe"), IDC_VIEW_HOLE_PROBE, 110, 33)
      .Check(CheckLabel(t, "Guide pin"), IDC_GUIDE_PIN, 110, 46);
  dlg.Check(CheckLabel(t, "Assistant pin"), IDC_VIEW_ASSIST_PIN, 110, 59)
      .Check(CheckLabel(t, "Second-TP"), IDC_VIEW_SECOND_TP, 110, 72);
  // The same id as the map dialog's "Backup TP" box. The English texts differ, while the Chinese
  // ones are equal in both rows of the table.
  dlg.Check(CheckLabel(t, "Spare-TP"), IDC_BACKUP_TP, 110, 85);
  // The frame spans 195 to 295 across and 4 to 89 down, and the four boxes inside are 90 wide so
  // that they end at 290, within its right edge.
  dlg.Label("GROUPBOX", t.pszType, 195, 4, 100, 85);
  dlg.Check(CheckLabel(t, "Press-bar"), IDC_VIEW_PRESS_BAR, 200, 20, 90)
      .Check(CheckLabel(t, "Sw-probe"), IDC_VIEW_SW_PROBE, 200, 33, 90);
  dlg.Check(CheckLabel(t, "Ec-probe"), IDC_VIEW_EC_PROBE, 200, 46, 90)
      .Check(CheckLabel(t, "Transition-probe"), IDC_VIEW_TRANS_PROBE, 200, 59, 90);
  // Third tree, placed below the first one with the same indent. It starts at y = 100, under the
  // last probe box, which ends at 95.
  dlg.Check(CheckLabel(t, "Map"), IDC_VIEW_MAP, 7, 100).Check(CheckLabel(t, "Map Line"), IDC_VIEW_MAP_LINE, 17, 113);
  // Shares its id with the map dialog's "Nail text" box. The key "Map Tip" is shown in English
  // only; the Chinese columns hold the same words as the "Nail text" row.
  dlg.Check(CheckLabel(t, "Map Tip"), IDC_NAIL_TEXT, 17, 126);
  // This frame runs from 100 to 140 and holds two boxes 150 wide; they end at 260, so longer texts
  // have some room up to its edge at 295.
  dlg.Label("GROUPBOX", t.pszSpacing, 105, 100, 190, 40);
  dlg.Check(CheckLabel(t, "Test-probe spacing"), IDC_VIEW_PROBE_SPACE, 110, 112, 150);
  dlg.Check(CheckLabel(t, "Extra press-bar spacing"), IDC_VIEW_PRESS_EXTRA, 110, 125, 150);
  // The heading comes from pszViewOther and the box below it from the "Other" row of kCheckTexts.
  // They show the same word but are separate texts and have to be changed separately.
  dlg.Label("GROUPBOX", t.pszViewOther, 105, 145, 190, 25);
  dlg.Check(CheckLabel(t, "Other"), IDC_VIEW_OTHER, 110, 155);
  // The buttons take 179 to 193 of a height of 200, below the last frame, which ends at 170.
  return dlg.End(t, 188, 179);
}

// The text is joined at compile time from neighbouring literals, so every argument must itself be
// a string literal. The options heading comes before the basic one in the parameters, although the
// basic box stands above it in the dialog. Names are not expanded inside literals: the control ids
// are plain numbers here, and a renumbered control must be changed here too. WS_GROUP on 10073
// starts the pair of radio buttons, and WS_GROUP on 10228 ends it; without the second, the group
// would run on into the controls that follow.
#define DRC_DIALOG(caption, option, basic, net, pin, nail, name, foot_nail, bom, all, some, unique, height, layer, \
                   top, bottom, ok, cancel)                                                                        \
  "DIALOG 0, 0, 310, 200\n"                                                                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                     \
  "CAPTION \"" caption                                                                                             \
  "\"\n"                                                                                                           \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                     \
  "BEGIN\n"                                                                                                        \
  "  GROUPBOX \"" basic                                                                                            \
  "\", IDC_STATIC, 7, 5, 150, 66\n"                                                                                \
  "  LTEXT \"" net                                                                                                 \
  "\", IDC_STATIC, 15, 18, 135, 8\n"                                                                               \
  "  LTEXT \"" pin                                                                                                 \
  "\", IDC_STATIC, 15, 30, 135, 8\n"                                                                               \
  "  LTEXT \"" nail                                                                                                \
  "\", IDC_STATIC, 15, 42, 135, 8\n"                                                                               \
  "  LTEXT \"" name                                                                                                \
  "\", IDC_STATIC, 15, 54, 135, 8\n"                                                                               \
  "  GROUPBOX \"" option                                                                                           \
  "\", IDC_STATIC, 7, 76, 150, 98\n"                                                                               \
  "  AUTOCHECKBOX \"" foot_nail                                                                                    \
  "\", 10071, 15, 89, 140, 10\n"                                                                                   \
  "  AUTOCHECKBOX \"" bom                                                                                          \
  "\", 10072, 15, 103, 140, 10\n"                                                                                  \
  "  AUTORADIOBUTTON \"" all                                                                                       \
  "\", 10073, 25, 117, 120, 10, WS_GROUP\n"                                                                        \
  "  AUTORADIOBUTTON \"" some                                                                                      \
  "\", 10074, 25, 131, 120, 10\n"                                                                                  \
  "  AUTOCHECKBOX \"" unique                                                                                       \
  "\", 10228, 15, 145, 140, 10, WS_GROUP\n"                                                                        \
  "  AUTOCHECKBOX \"" height                                                                                       \
  "\", 10229, 15, 159, 140, 10\n"                                                                                  \
  "  LISTBOX 10107, 165, 9, 138, 120, LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"                      \
  "  LTEXT \"" layer                                                                                               \
  "\", IDC_STATIC, 165, 137, 40, 8\n"                                                                              \
  "  AUTOCHECKBOX \"" top                                                                                          \
  "\", 10045, 205, 136, 45, 10\n"                                                                                  \
  "  AUTOCHECKBOX \"" bottom                                                                                       \
  "\", 10050, 255, 136, 50, 10\n"                                                                                  \
  "  DEFPUSHBUTTON \"" ok                                                                                          \
  "\", IDOK, 195, 180, 50, 14\n"                                                                                   \
  "  PUSHBUTTON \"" cancel                                                                                         \
  "\", IDCANCEL, 253, 180, 50, 14\n"                                                                               \
  "END\n"

// An array and not a pointer, because kDrcResources takes the length of the text with sizeof.
const char kDrcEnglish[] =
    DRC_DIALOG("DRC", "Option Item:", "Basic Item:", "1.Net information", "2.Part Pin information", "3.Nail No.",
               "4.Component Name(Not Empty)", "Every Part Pin has nail no.", "Every component has BOM", "All component",
               "Some component", "Component Name can't be same", "Component height not zero", "Layer:", "Top", "Bottom",
               "OK", "Cancel");
// The arguments are matched by position, so a translation has to keep the order of the English
// call. A missing one is reported by the compiler, two swapped ones are not.
const char kDrcSimplified[] =
    DRC_DIALOG("DRC", "可选项目:", "基本项目:", "1.网络信息", "2.元件脚信息", "3.针号", "4.元件名(非空)",
               "每个元件脚都有针号", "每个元件都有 BOM", "所有元件", "部分元件", "元件名不能相同", "元件高度不为零",
               "层:", "顶层", "底层", "确定", "取消");
// Last use of the macro, which is undefined right after it so that its name does not reach the
// rest of the code.
const char kDrcTraditional[] =
    DRC_DIALOG("DRC", "可選項目:", "基本項目:", "1.網路資訊", "2.元件腳資訊", "3.針號", "4.元件名(非空)",
               "每個元件腳都有針號", "每個元件都有 BOM", "所有元件", "部分元件", "元件名不能相同", "元件高度不為零",
               "層:", "頂層", "底層", "確定", "取消");
#undef DRC_DIALOG

// One template id in three languages. sizeof counts the bytes of the array, which is right for the
// Chinese texts too, where a character takes more than one byte; the 1 taken off is the closing
// zero, which is not part of the template.
const vx::ResourceEntry kDrcResources[] = {
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangEnglish, kDrcEnglish, sizeof(kDrcEnglish) - 1},
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangSimplifiedChinese, kDrcSimplified, sizeof(kDrcSimplified) - 1},
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangTraditionalChinese, kDrcTraditional, sizeof(kDrcTraditional) - 1},
};

// The entry points at the characters of text and holds no copy. The string has to live as long as
// the entry and must not be changed or moved meanwhile, so a temporary must not be passed.
vx::ResourceEntry Template(UINT nId, LANGID lang, const std::string& text) {
  return {RT_DIALOG, nId, lang, text.data(), text.size()};
}

}  // namespace

// Builds everything on the first call and returns the same module on each later one. The local
// statics are initialised in the order written: first the texts, then the entries that point into
// them, then the module that takes the entries. Changing this order would make an entry point at a
// string that does not exist yet.
const CResourceModule& FixturedeskResources() {
  // Static, since the entries below keep pointers to these characters. The order is three map
  // texts, then three viewer texts, each in the order English, simplified, traditional.
  static const std::string texts[] = {MapShow(kEnglish),  MapShow(kSimplified),  MapShow(kTraditional),
                                      ViewShow(kEnglish), ViewShow(kSimplified), ViewShow(kTraditional)};
  // The index of a text is 3 times the dialog plus the language: the viewer in traditional Chinese
  // is 3 * 1 + 2 = 5. The language id and the index are given separately on each line and have to
  // be kept in step, or a dialog would appear in the wrong language.
  static const vx::ResourceEntry resources[] = {Template(IDD_MAP_SHOW, vx::kLangEnglish, texts[0]),
                                                Template(IDD_MAP_SHOW, vx::kLangSimplifiedChinese, texts[1]),
                                                Template(IDD_MAP_SHOW, vx::kLangTraditionalChinese, texts[2]),
                                                Template(IDD_VIEW_SHOW, vx::kLangEnglish, texts[3]),
                                                Template(IDD_VIEW_SHOW, vx::kLangSimplifiedChinese, texts[4]),
                                                Template(IDD_VIEW_SHOW, vx::kLangTraditionalChinese, texts[5])};
  // The function object is called once, as part of initialising the static, so the resources are
  // added a single time however often the strings are asked for.
  static const CResourceModule& module = []() -> const CResourceModule& {
    // Static as well, because a reference to it leaves the function object; an ordinary local
    // would be gone by then. The string table and the two "Show" dialogs are given at
    // construction, and the other dialogs follow one by one.
    static CResourceModule m("Fixturedesk", kStrings, resources);
    // The templates made with DRC_DIALOG lie in an array of their own, apart from the ones built
    // at run time, and so have to be added separately.
    for (const vx::ResourceEntry& e : kDrcResources) m.AddResource(e);
    // This and the next loops take over the entries of the other dialog groups. A new group needs
    // a loop of its own here to become part of the module.
    for (const vx::ResourceEntry& e : TestImportDialogResources()) m.AddResource(e);
    for (const vx::ResourceEntry& e : TpNameDialogResources()) m.AddResource(e);
    for (const vx::ResourceEntry& e : TestPtDialogResources()) m.AddResource(e);
    for (const vx::ResourceEntry& e : SheetDialogResources()) m.AddResource(e);
    for (const vx::ResourceEntry& e : ReferTestDialogResources()) m.AddResource(e);
    return m;
  }();
  return module;
}

// Looks the text up in this module, and the first call also builds the module. The string is
// returned by value, so it stays good after the scope has ended. Callers use the result both as
// finished text and as a format for CString::Format.
CString FixturedeskString(UINT nId) {
  // LoadString is given only an id, so the module to search has to be set around it. The scope
  // needs a name: an unnamed object would end with this statement, before the string is loaded.
  CResourceScope scope(FixturedeskResources());
  CString s;
  // The result is not tested: an id without a string gives an empty text, and no error is
  // reported.
  s.LoadString(nId);
  return s;
}
