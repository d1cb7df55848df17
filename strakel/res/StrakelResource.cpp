// The CAM and data-input library's string table.
#include "DxfMillResource.h"
#include "MillResource.h"
#include "PanelResource.h"
#include "NetLayerResource.h"
#include "PanelResultResource.h"
#include "StrakelResource.h"

#include "StrakelCursors.h"

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

// Each row holds an ID and then the English, Simplified Chinese and Traditional Chinese text; the
// position alone tells the language. Format specifiers must agree in type and order across a row,
// since the caller passes one argument list whatever the language: IDS_TOO_MANY_UNITS takes %lld
// and then %ld in all three. Some rows are more than wording. The two report fonts name typefaces,
// and IDS_ZERO_SETTING_FILTER is a file-dialog filter whose bars separate names from patterns and
// whose double bar ends it. The limit 16777215 in IDS_TOO_MANY_FEATURES is plain text and does not
// follow a change in code.
constexpr vx::StringEntry kStrakelStrings[] = {
    {IDS_FAIL_TO_CONVERT, "Fail to convert!", "转换失败！", "轉換失敗！"},
    {IDS_DONE, "Done", "完成", "完成"},
    {IDS_CONVERT_TO_DRILL, "Convert graphic-layer %s to drill-layer, it can not be undo, continue?",
     "将图形层 %s 转换为钻孔层，此操作不能撤销，是否继续？", "將圖形層 %s 轉換為鑽孔層，此操作不能撤銷，是否繼續？"},
    {IDS_CONVERT_TO_GRAPHIC, "Convert drill-layer %s to graphic-layer, it can not be undo, continue?",
     "将钻孔层 %s 转换为图形层，此操作不能撤销，是否继续？", "將鑽孔層 %s 轉換為圖形層，此操作不能撤銷，是否繼續？"},

    // The layer setting, logic-layer, removal and side commands.
    {IDS_CANT_SET_LAYER_TYPE, "Layer [%s] can not set as \"%s\"!", "层 [%s] 不能设为 \"%s\"！",
     "層 [%s] 不能設為 \"%s\"！"},
    {IDS_LAYER_NAME, "Layer name", "层名称", "層名稱"},
    {IDS_LAYER_INIT_NAME, "Layer initial name", "层初始名称", "層初始名稱"},
    {IDS_LAYER_TYPE, "Type", "类型", "類型"},
    {IDS_EMPTY_LAYER_NAME, "Layer [%s] needs a name: it cannot be left empty.", "层 [%s] 需要名称：不能留空。",
     "層 [%s] 需要名稱：不能留空。"},
    {IDS_BAD_DRILL_SPAN, "Drill-layer property (from-to layer) be incorrectly setted!",
     "钻孔层属性（起止层）设置错误！", "鑽孔層屬性（起止層）設定錯誤！"},
    {IDS_FROM_LAYER, "From-layer", "起始层", "起始層"},
    {IDS_TO_LAYER, "To-layer", "终止层", "終止層"},
    {IDS_INIT_PATH, "Initial path", "初始路径", "初始路徑"},
    {IDS_LAYER_LINE, "Line", "线", "線"},
    {IDS_LAYER_PAD, "Pad", "焊盘", "焊墊"},
    {IDS_REMOVE_LAYERS_QUESTION,
     "Remove %d layer(s) with their features and %d component(s) on them? It can not be undone.",
     "删除 %d 个层及其图素和其上的 %d 个元件吗？此操作不能撤销。",
     "刪除 %d 個層及其圖素和其上的 %d 個元件嗎？此操作不能撤銷。"},

    // The edit-tool bases and the zoom, pan and selection tools.
    {IDS_SELECTED_FEATURES, "Selected feature:%d, thereinto ", "已选择对象:%d, 其中 ", "已選擇物件:%d, 其中 "},
    {IDS_SELECT_AREA, "Select area", "区域选择", "區域選擇"},
    {IDS_ZOOM_AREA, "Zoom area", "区域放大", "區域放大"},
    {IDS_ZOOM_IN_OUT, "Zoom in/out", "放大/缩小", "放大/縮小"},
    {IDS_ZOOM_PAN, "Zoom Pan", "平移", "平移"},
    {IDS_SELECT_DCODE, "Select d-code %d?", "选择 D 码 %d？", "選擇 D 碼 %d？"},
    {IDS_SELECT_TOOL, "Select tool %d?", "选择刀具 %d？", "選擇刀具 %d？"},
    {IDS_NO_FEATURE_SELECTED, "No Feature Selected.", "没有选择对象。", "沒有選擇物件。"},
    {IDS_EDITED_FEATURES, "Edited feature: %d, Total edited feature: %d.", "本次编辑对象: %d, 共编辑对象: %d。",
     "本次編輯物件: %d, 共編輯物件: %d。"},

    {IDS_CONVERT_SKIPPED, "%d features without aperture or tool size were left out.",
     "%d 个没有光圈或刀具尺寸的图素被略过。", "%d 個沒有光圈或刀具尺寸的圖素被略過。"},
    // Undo records and the value and text-template dialogs.
    {IDS_ADD_FEATURE, "Add feature", "增加图素", "增加圖素"},
    {IDS_DELETE_FEATURE, "Delete feature", "删除图素", "刪除圖素"},
    {IDS_FAIL_TO_OPEN_FILE, "Fail to open file!", "打开文件失败！", "打開檔案失敗！"},
    {IDS_UNKNOWN_FORMAT, "Unknown file format.", "未知的文件格式。", "未知的檔案格式。"},
    {IDS_FAIL_TO_SAVE_FILE, "Fail to save file!", "保存文件失败！", "儲存檔案失敗！"},
    {IDS_SHAPE_RECTANGLE, "Rectangle", "矩形", "矩形"},
    {IDS_SHAPE_ROUND, "Round", "圆形", "圓形"},
    {IDS_SHAPE_DIAMOND, "Diamond", "菱形", "菱形"},
    {IDS_SHAPE_DONUT, "Donut", "圆环", "圓環"},
    {IDS_UNIT_INCH, "Inch", "英寸", "英吋"},
    {IDS_UNIT_MM, "mm", "mm", "mm"},
    {IDS_UNIT_MIL, "mil", "mil", "mil"},
    {IDS_TIP_NEW, "New", "新建", "新增"},
    {IDS_TIP_DELETE, "Delete", "删除", "刪除"},
    // The data-input command and its error report.
    {IDS_FAIL_TO_CONVERT_TO_DRILL, "Fail to convert to drill-layer:", "转换为钻孔层失败：", "轉換為鑽孔層失敗："},
    {IDS_TOP_BOTTOM_NOT_NEGATIVE, "Top or bottom can not set as negative:", "顶层或底层不能设为负片：",
     "頂層或底層不能設為負片："},
    {IDS_SET_INPUT_ORIGIN, "Set input origin as user current origin?", "将输入原点设为用户当前原点吗？",
     "將輸入原點設為使用者目前原點嗎？"},
    {IDS_CANT_CREATE_DATA_INPUT, "Can't Create IDataInput!", "无法创建 IDataInput！", "無法建立 IDataInput！"},
    {IDS_AUTO_INPUT_GERBER, "Auto input gerber", "自动输入 Gerber", "自動輸入 Gerber"},
    {IDS_INPUT_ODB, "Input odb++", "输入 ODB++", "輸入 ODB++"},
    // The layer command dialogs.
    {IDS_COLOR, "Color", "颜色", "顏色"},
    {IDS_SIZE, "Size", "尺寸", "尺寸"},
    {IDS_TIP_ALL_ON, "All On", "全选", "全選"},
    {IDS_AUTOMATIC_COLOR, "Automatic", "自动", "自動"},
    {IDS_OTHER_COLOR, "Other...", "其他...", "其他..."},
    {IDS_TIP_ALL_OFF, "All Off", "全不选", "全不選"},
    {IDS_TIP_UP, "Up", "上移", "上移"},
    {IDS_TIP_DOWN, "Down", "下移", "下移"},
    // The move, turn, copy, contraposition and unit tools.
    {IDS_MOVE_FEATURE, "Move feature", "移动图素", "移動圖素"},
    {IDS_MOVE_KEYS, "Space: switch snap status, Enter: rotate 90; X: X mirro; Y: Y mirror.",
     "空格：切换捕捉状态，回车：旋转 90；X：X 镜像；Y：Y 镜像。",
     "空白鍵：切換擷取狀態，Enter：旋轉 90；X：X 鏡像；Y：Y 鏡像。"},
    {IDS_ROTATE_FEATURE, "Rotate feature", "旋转图素", "旋轉圖素"},
    {IDS_COPY_FEATURE, "Copy feature", "复制图素", "複製圖素"},
    {IDS_COPY_KEYS, "Space: switch snap status, L: copy to other layer; Enter: rotate 90; X: X mirror; Y: Y mirror.",
     "空格：切换捕捉状态，L：复制到其他层；回车：旋转 90；X：X 镜像；Y：Y 镜像。",
     "空白鍵：切換擷取狀態，L：複製到其他層；Enter：旋轉 90；X：X 鏡像；Y：Y 鏡像。"},
    {IDS_COPY, "Copy", "复制", "複製"},
    {IDS_COPY_TO_OTHER_LAYER, "Copy to other layer", "复制到其他层", "複製到其他層"},
    {IDS_ADD_UNIT, "Add unit", "增加单元", "增加單元"},
    {IDS_DELETE_UNIT, "Delete unit", "删除单元", "刪除單元"},
    {IDS_SET_UNIT_ORDER, "Set unit order", "设置单元顺序", "設定單元順序"},
    {IDS_STEP_REPEAT, "Step repeat", "拼版", "拼版"},
    {IDS_TOO_MANY_UNITS, "The matrix would add %lld units; at most %ld can be added at once.",
     "矩阵将增加 %lld 个单元；一次最多可增加 %ld 个。", "矩陣將增加 %lld 個單元；一次最多可增加 %ld 個。"},
    {IDS_CONTRAPOSITION, "Contraposition layer", "层对位", "層對位"},
    {IDS_CONTRAPOSITION_LAYER, "Contraposition layer[%s]", "层对位[%s]", "層對位[%s]"},
    // Net analysis and redundant-pad removal.
    {IDS_OVERLAPPED_PAD_DELETED, "%d Overlapped PAD be deleted!", "%d 个重叠焊盘被删除！", "%d 個重疊焊墊被刪除！"},
    {IDS_DELETE_OVERLAPPED_PAD, "Delete overlapped PAD", "删除重叠焊盘", "刪除重疊焊墊"},
    {IDS_FAIL_TO_DO, "Fail to do!", "执行失败！", "執行失敗！"},
    {IDS_NO_DATA, "No data.", "没有数据。", "沒有資料。"},
    {IDS_NET_COUNT, "Net count: %d (PAD), %d (All).", "网络数：%d（焊盘），%d（全部）。",
     "網路數：%d（焊墊），%d（全部）。"},
    {IDS_SCAN_NET, "Scan net", "扫描网络", "掃描網路"},
    {IDS_PAD_NO_NET, "Layer %s PAD %d no net!", "层 %s 焊盘 %d 没有网络！", "層 %s 焊墊 %d 沒有網路！"},
    {IDS_SEARCH_OVERLAPPED_PAD, "Search for overlapped PAD...", "查找重叠焊盘...", "查找重疊焊墊..."},
    {IDS_SET_HOLE_INFO, "Set hole information", "设置孔信息", "設定孔資訊"},
    {IDS_SET_MASK_INFO, "Set mask information", "设置阻焊信息", "設定防焊資訊"},
    {IDS_FAIL_SET_HOLE_INFO, "Fail to set hole information", "设置孔信息失败", "設定孔資訊失敗"},
    {IDS_FAIL_SET_MASK_INFO, "Fail to set mask information", "设置阻焊信息失败", "設定防焊資訊失敗"},
    {IDS_NO_DRILL_LAYER, "No drill-layer!", "没有钻孔层！", "沒有鑽孔層！"},
    {IDS_TWO_TOP_LAYERS, "Found 2 more Top layer!", "发现两个以上顶层！", "發現兩個以上頂層！"},
    {IDS_TWO_BOTTOM_LAYERS, "Found 2 more bottom layer!", "发现两个以上底层！", "發現兩個以上底層！"},
    {IDS_STOP_ERROR, "Error", "错误", "錯誤"},
    {IDS_STOP_USER, "User stop", "用户停止", "使用者停止"},
    {IDS_ANALYZE_NET, "Analyze net", "分析网络", "分析網路"},
    {IDS_REMOVE_REDUNDANT_PADS, "Remove redundant pads", "删除多余焊盘", "刪除多餘焊墊"},
    {IDS_TOO_MANY_FEATURES, "Layer %s has %d features; a net analysis numbers at most 16777215 on one layer.",
     "层 %s 有 %d 个图素；网络分析每层最多编号 16777215 个。",
     "層 %s 有 %d 個圖素；網路分析每層最多編號 16777215 個。"},
    {IDS_TOO_MANY_TILES, "Layer %s: the board raster needs more than %d tiles at this precision.",
     "层 %s：在此精度下电路板光栅需要超过 %d 个图块。", "層 %s：在此精度下電路板光柵需要超過 %d 個圖塊。"},

    // The delete, conversion and change tools.
    {IDS_PAD_TO_LINE, "PAD->Line", "焊盘->线", "焊墊->線"},
    {IDS_CONVERT_TO_LINE, "Convert %d %s to line?", "将 %d 个%s转换为线？", "將 %d 個%s轉換為線？"},
    {IDS_TEXT_TO_LINE, "Text->Line", "文字->线", "文字->線"},
    {IDS_DELETE_COUNT, "(%d)?", "(%d)？", "(%d)？"},
    {IDS_ARC_TO_LINE, "Arc->Line", "弧->线", "弧->線"},
    {IDS_WORD_ARC, "Arc", "弧", "弧"},
    {IDS_WORD_PAD, "PAD", "焊盘", "焊墊"},
    {IDS_WORD_TEXT, "Text", "文字", "文字"},
    {IDS_CHANGE_DCODE, "change D-code", "修改 D 码", "修改 D 碼"},
    {IDS_CHANGE_NET, "Change net", "修改网络", "修改網路"},
    {IDS_CHANGE_DRL_SIZE, "Change drill size", "修改钻孔大小", "修改鑽孔大小"},
    {IDS_DCODE, "D-code", "D 码", "D 碼"},
    {IDS_UNDEFINED, "Undefined", "未定义", "未定義"},
    {IDS_UNDEFINED_DCODE, "%s %d %s!", "%s %d %s！", "%s %d %s！"},
    {IDS_SIZE_NOT_POSITIVE, "Too size must be bigger than zero!", "刀具大小必须大于零！", "刀具大小必須大於零！"},
    {IDS_TOOL_NOT_DEFINED, "Tool not defined.", "刀具未定义。", "刀具未定義。"},
    {IDS_ADD_NEW_TOOL, "Add new tool?", "增加新刀具？", "增加新刀具？"},
    {IDS_NET_NUMBER, "NET%d", "NET%d", "NET%d"},
    {IDS_COL_SHAPE, "Shape", "形状", "形狀"},
    {IDS_COL_WIDTH, "Width", "宽度", "寬度"},
    {IDS_COL_HEIGHT, "Height", "高度", "高度"},
    {IDS_COL_LINE_COUNT, "Line count", "线数", "線數"},
    {IDS_COL_PAD_COUNT, "PAD count", "焊盘数", "焊墊數"},
    {IDS_COL_TOOL, "Tool", "刀具", "刀具"},
    {IDS_COL_SIZE, "Size", "大小", "大小"},
    {IDS_COL_COUNT, "Count", "数量", "數量"},
    {IDS_VALUE_TOO_LARGE, "%s is out of the board's range.", "%s 超出电路板的范围。", "%s 超出電路板的範圍。"},
    {IDS_BEYOND_COORDINATES, "%s is beyond the coordinates a board can have: from %s to %s.",
     "%s 超出电路板可用的坐标范围：从 %s 到 %s。", "%s 超出電路板可用的座標範圍：從 %s 到 %s。"},
    {IDS_POINT_OFF_BOARD, "%s lies outside the board: X from %s to %s, Y from %s to %s.",
     "%s 在电路板之外：X 从 %s 到 %s，Y 从 %s 到 %s。", "%s 在電路板之外：X 從 %s 到 %s，Y 從 %s 到 %s。"},
    {IDS_VALUE_OFF_BOARD, "%s is outside the board: its %s runs from %s to %s.",
     "%s 超出电路板：电路板的 %s 从 %s 到 %s。", "%s 超出電路板：電路板的 %s 從 %s 到 %s。"},
    {IDS_SAVE_NO_PATH, "Please give the file path of the report.", "请输入报告的文件路径。", "請輸入報告的檔案路徑。"},
    {IDS_SAVE_NO_FOLDER, "The folder %s does not exist.", "文件夹 %s 不存在。", "資料夾 %s 不存在。"},
    {IDS_SAVE_NOT_A_FOLDER, "%s is not a folder: no report can be saved below it.",
     "%s 不是文件夹：无法在其下保存报告。", "%s 不是資料夾：無法在其下儲存報告。"},
    {IDS_SAVE_FOLDER_READONLY, "The folder %s cannot be written.", "文件夹 %s 无法写入。", "資料夾 %s 無法寫入。"},
    {IDS_SAVE_PATH_IS_FOLDER, "%s is a folder: please give the file name of the report.",
     "%s 是文件夹：请输入报告的文件名。", "%s 是資料夾：請輸入報告的檔案名稱。"},
    {IDS_SAVE_NOT_A_FILE, "%s is a device, a pipe or a socket, not a file: please give the file name of the report.",
     "%s 是设备、管道或套接字，不是文件：请输入报告的文件名。",
     "%s 是裝置、管道或通訊端，不是檔案：請輸入報告的檔案名稱。"},
    {IDS_BEYOND_AXIS, "%s is beyond the coordinates a board can have: its %s runs from %s to %s.",
     "%s 超出电路板可用的坐标范围：%s 从 %s 到 %s。", "%s 超出電路板可用的座標範圍：%s 從 %s 到 %s。"},

    // The drawing tools and their dialogs.
    {IDS_ADD_LINE, "Add line", "增加线", "增加線"},
    {IDS_ADD_LINE_KEYS, "Space: switch snap status, 'X': snap boundrect.", "空格: 切换捕捉状态, 'X': 捕捉边界框。",
     "空格: 切換捕捉狀態, 'X': 捕捉邊界框。"},
    {IDS_ADD_LINE_MILL_KEYS, "Space: switch snap status, Enter: set parameter.", "空格: 切换捕捉状态, 回车: 设置参数。",
     "空格: 切換捕捉狀態, Enter: 設定參數。"},
    {IDS_ADD_ROUND, "Add round", "增加圆", "增加圓"},
    {IDS_ADD_ROUND_KEYS, "Space: switch \"three-point\" and \"center-radio\", Enter: input radio, 'X': snap boundrect.",
     "空格: 切换\"三点\"与\"圆心-半径\", 回车: 输入半径, 'X': 捕捉边界框。",
     "空格: 切換\"三點\"與\"圓心-半徑\", Enter: 輸入半徑, 'X': 捕捉邊界框。"},
    {IDS_ADD_LINE_ARC, "Add line-Arc", "增加线-弧", "增加線-弧"},
    {IDS_ADD_LINE_ARC_KEYS, "Space: switch \"2-line/arc\" and \"1-line/circle\", Enter: Input radio",
     "空格: 切换\"两线/弧\"与\"一线/圆\", 回车: 输入半径", "空格: 切換\"兩線/弧\"與\"一線/圓\", Enter: 輸入半徑"},
    {IDS_ADD_DIST, "Add point-point", "增加点-点标注", "增加點-點標註"},
    {IDS_ADD_DIST_KEYS, "Enter: set parameter, 'X': snap boundrect.", "回车: 设置参数, 'X': 捕捉边界框。",
     "Enter: 設定參數, 'X': 捕捉邊界框。"},
    {IDS_ADD_PAD, "Add PAD/drill", "增加焊盘/钻孔", "增加焊墊/鑽孔"},
    {IDS_SNAP_RECT_KEY, "'X': snap boundrect.", "'X': 捕捉边界框。", "'X': 捕捉邊界框。"},
    {IDS_ADD_RECT, "Rectangle-Lines", "矩形-线", "矩形-線"},
    {IDS_ADD_RECT_KEYS, "Space: switch \"input size\" and \"drag\",  'R': Input radio, 'X': snap boundrect.",
     "空格: 切换\"输入尺寸\"与\"拖动\",  'R': 输入半径, 'X': 捕捉边界框。",
     "空格: 切換\"輸入尺寸\"與\"拖動\",  'R': 輸入半徑, 'X': 捕捉邊界框。"},
    {IDS_ADD_SURFACE, "Add surface", "增加铜面", "增加銅面"},
    {IDS_ADD_SURFACE_KEYS, "Space: 1.no snap; 2.snap previous; 3.snap next; 4.snap both; 'X': snap boundrect.",
     "空格: 1.不捕捉; 2.捕捉前点; 3.捕捉后点; 4.捕捉两端; 'X': 捕捉边界框。",
     "空格: 1.不捕捉; 2.捕捉前點; 3.捕捉後點; 4.捕捉兩端; 'X': 捕捉邊界框。"},
    {IDS_NODE_SNAP_KEYS, "Key down space to snap: 1.no snap; 2.snap previous; 3.snap next; 4.snap both.",
     "按空格键捕捉: 1.不捕捉; 2.捕捉前点; 3.捕捉后点; 4.捕捉两端。",
     "按空白鍵捕捉: 1.不捕捉; 2.捕捉前點; 3.捕捉後點; 4.捕捉兩端。"},
    {IDS_DELETE_NODE, "Delete node", "删除节点", "刪除節點"},
    {IDS_MOVE_NODE, "Move node", "移动节点", "移動節點"},
    {IDS_DELETE_NODES_QUESTION, "Delete %d node?", "删除 %d 个节点？", "刪除 %d 個節點？"},
    {IDS_ADD_TEXT, "Add text", "增加文字", "增加文字"},
    {IDS_ALIGN_LEFT, "Left", "左", "左"},
    {IDS_ALIGN_CENTER, "Center", "居中", "置中"},
    {IDS_ALIGN_RIGHT, "Right", "右", "右"},
    {IDS_ALIGN_BOTTOM, "Bottom", "下", "下"},
    {IDS_ALIGN_TOP, "Top", "上", "上"},
    {IDS_COLOR_AUTOMATIC, "Automatic", "自动", "自動"},
    {IDS_COLOR_OTHER, "Other...", "其他...", "其他..."},

    // Reports, the tool editor and the shared dialogs.
    {IDS_REPORT_TITLE_FONT, "Ms sans serif", "宋体", "細明體"},
    {IDS_REPORT_BODY_FONT, "Ms sans serif", "宋体", "細明體"},
    {IDS_FAIL_TO_LOAD_SETTING, "Fail to load current setting!", "读取当前设置失败！", "讀取目前設定失敗！"},
    {IDS_FAIL_TO_SAVE_SETTING, "Fail to save current setting!", "保存当前设置失败！", "儲存目前設定失敗！"},
    {IDS_FAIL_TO_CREATE_DIRECTORY, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_SAVE_TO_SYSTEM, "Save to system?", "保存到系统？", "儲存到系統？"},
    {IDS_LOAD_FROM_SYSTEM, "Load from system?", "从系统读取？", "從系統讀取？"},
    {IDS_BAD_TOOL_ROW, "Row %d, column %s: not a valid value!", "第 %d 行 %s 列：数值无效！",
     "第 %d 列 %s 欄：數值無效！"},
    {IDS_TIP_LOAD, "Load", "读取", "讀取"},
    {IDS_TIP_SAVE, "Save", "保存", "儲存"},
    {IDS_REPLACE_FILE, "Replace exist file?", "替换已有文件？", "取代現有檔案？"},
    {IDS_BAD_FILE_NAME, "Not a file name of the folder: %s", "不是该目录中的文件名：%s", "不是該目錄中的檔名：%s"},
    {IDS_FIELD_HEADER, "Field", "字段", "欄位"},
    {IDS_TYPE_HEADER, "Type", "类型", "類型"},
    // Line-pad conversion.
    {IDS_LINE_PAD_CONVERT, "Line-PAD convert", "线转焊盘", "線轉焊墊"},
    {IDS_CONVERTED_PAD, "Converted PAD:%d.", "已转换焊盘：%d。", "已轉換焊墊：%d。"},
    {IDS_AUTO_CONVERT_RESULT,
     "Converted PAD:%d, Can not convert because of overlapped:%d, Can not convert because of short:%d.",
     "已转换焊盘：%d，因重叠不能转换：%d，因短路不能转换：%d。",
     "已轉換焊墊：%d，因重疊不能轉換：%d，因短路不能轉換：%d。"},
    {IDS_AUTO_CONVERT_LINE_PAD, "Auto convert line-pad", "自动线转焊盘", "自動線轉焊墊"},
    // The mill-polygon commands.
    {IDS_INFLATE_REGION, "Inflate/deflate region", "放大/缩小区域", "放大/縮小區域"},
    {IDS_ADD_Z_REMARK, "Add mill-z remark", "增加铣削深度标注", "增加銑削深度標註"},
    {IDS_SET_PARAMETER_KEY, "Key down space to set parameter.", "按空格键设置参数。", "按空白鍵設定參數。"},
    {IDS_CREATE_PATH, "Create polygon tool path", "创建多边形刀具路径", "建立多邊形刀具路徑"},
    {IDS_PATH_TOOL, "Tool", "刀具", "刀具"},
    {IDS_PATH_SIZE, "Size", "尺寸", "尺寸"},
    {IDS_PATH_COVER, "Cover", "重叠", "重疊"},
    {IDS_PATHLESS_COUNT, "%d mill got no tool path.", "%d 个铣削没有得到刀具路径。", "%d 個銑削沒有得到刀具路徑。"},
    {IDS_MERGE_POLYGON, "Merge polgyon", "合并多边形", "合併多邊形"},
    {IDS_CHANGE_MILL, "Change mill property", "修改铣削属性", "修改銑削屬性"},
    {IDS_SELECT_NO_PATH, "Select all mill that no tool path?", "选择所有没有刀具路径的铣削？",
     "選擇所有沒有刀具路徑的銑削？"},
    {IDS_SELECTED_MILLS, "Selected %d mill.", "已选择 %d 个铣削。", "已選擇 %d 個銑削。"},
    {IDS_NO_PATH_KEY, "Key down space to select mill that no tool path.", "按空格键选择没有刀具路径的铣削。",
     "按空白鍵選擇沒有刀具路徑的銑削。"},
    {IDS_MERGE_NO_PATH, "Include mill that no tool path in incorporate?", "合并时包括没有刀具路径的铣削？",
     "合併時包括沒有刀具路徑的銑削？"},
    {IDS_ADD_MILL_POLY, "Add mill polygon", "增加铣削多边形", "增加銑削多邊形"},
    {IDS_ADD_MILL_RECT_KEYS, "Space: switch \"input size\" and \"drag\", 'X': snap boundrect.",
     "空格: 切换\"输入尺寸\"与\"拖动\", 'X': 捕捉边界框。", "空格: 切換\"輸入尺寸\"與\"拖動\", 'X': 捕捉邊界框。"},
    // Drill output.
    {IDS_DRILL_ROUND_SLOT, "In Drill-layer %s \"Round\" and \"Slot\" can not be outputed!",
     "钻孔层 %s 中的\"圆\"和\"槽\"不能输出！", "鑽孔層 %s 中的\"圓\"和\"槽\"不能輸出！"},
    {IDS_FILE_EXIST, "File is exist, overwrite it?", "文件已存在，是否覆盖？", "檔案已存在，是否覆蓋？"},
    {IDS_FORMAT_NOT_SUPPORTED, "This output format is not supported.", "不支持这种输出格式。", "不支援這種輸出格式。"},
    {IDS_FORMAT_EXCELLON, "Excellon", "Excellon", "Excellon"},
    {IDS_FORMAT_SIEB_MEYER, "Sieb & Meyer", "Sieb & Meyer", "Sieb & Meyer"},
    {IDS_FORMAT_G_CODE, "G code", "G 代码", "G 代碼"},
    {IDS_FORMAT_PIM, "Pim", "Pim", "Pim"},
    {IDS_QUADRANT_FIRST, "First Quadrant (G54)", "第一象限 (G54)", "第一象限 (G54)"},
    {IDS_QUADRANT_FOURTH, "Fourth Quadrant (G57)", "第四象限 (G57)", "第四象限 (G57)"},
    {IDS_ZERO_SETTING_FILTER, "Setting Files(*.zst)|*.zst|All files (*.*)|*.*||",
     "设置文件(*.zst)|*.zst|所有文件 (*.*)|*.*||", "設定檔案(*.zst)|*.zst|所有檔案 (*.*)|*.*||"},
    {IDS_COL_LAYER, "Layer", "层", "層"},
    {IDS_COL_MIRROR, "Mirror", "镜像", "鏡像"},
    {IDS_COL_ROTATION, "Rotation", "旋转", "旋轉"},
};

// Net analysis and redundant-pad removal: the "Scan net" and "Delete overlapped PAD" dialogs.
#define SCAN_NET_DIALOG(caption, precision, cancel)                                       \
  "DIALOG 0, 0, 186, 74\n"                                                                \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                            \
  "CAPTION \"" caption                                                                    \
  "\"\n"                                                                                  \
  "FONT 8, \"MS Shell Dlg\"\n"                                                            \
  "BEGIN\n"                                                                               \
  "  LTEXT \"" precision                                                                  \
  "\", IDC_STATIC, 7, 9, 120, 8\n"                                                        \
  "  CONTROL \"\", 14070, \"msctls_trackbar32\", TBS_HORZ | WS_TABSTOP, 7, 22, 130, 16\n" \
  "  LTEXT \"1 mil\", 14071, 142, 25, 40, 8\n"                                            \
  "  DEFPUSHBUTTON \"OK\", IDOK, 74, 52, 50, 14\n"                                        \
  "  PUSHBUTTON \"" cancel                                                                \
  "\", IDCANCEL, 129, 52, 50, 14\n"                                                       \
  "END\n"

// The macro works like those of the output dialogs: literals merge into one template, with only
// the caption, the label and Cancel translated. The trackbar gets no range or position from the
// template, so these have to be set at run time. The label beside it has the ID 14071 instead of
// IDC_STATIC, so code can address it and replace its starting text "1 mil". On Windows the class
// msctls_trackbar32 must be registered before the dialog is created, or the creation fails.
const char kScanNetEnglish[] = SCAN_NET_DIALOG("Scan net", "Scan precision:", "Cancel");
// Control IDs and layout come from the macro, so they are the same as in the English dialog and
// the code behind it needs no case for the language.
const char kScanNetSimplified[] = SCAN_NET_DIALOG("扫描网络", "扫描精度：", "取消");
// Like its two siblings this is an array and not a pointer, which the sizeof in kResources relies
// on.
const char kScanNetTraditional[] = SCAN_NET_DIALOG("掃描網路", "掃描精度：", "取消");
#undef SCAN_NET_DIALOG

// The list box has the ID 14028, which the drill output dialog gives to a list view. That is no
// clash, as IDs count per dialog, but the two controls take different messages, so code cannot be
// shared between them by ID. The box has no LBS_SORT, so rows keep the order in which they are
// added and an index can stand for a layer. The tolerance field has no ES_NUMBER, which would shut
// out a decimal point; what is typed arrives as free text.
#define DELETE_OVERLAPPED_DIALOG(caption, layers, tolerance, contained, cancel) \
  "DIALOG 0, 0, 200, 160\n"                                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                  \
  "CAPTION \"" caption                                                          \
  "\"\n"                                                                        \
  "FONT 8, \"MS Shell Dlg\"\n"                                                  \
  "BEGIN\n"                                                                     \
  "  LTEXT \"" layers                                                           \
  "\", IDC_STATIC, 7, 7, 120, 8\n"                                              \
  "  LISTBOX 14028, 7, 18, 186, 80, LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP\n" \
  "  LTEXT \"" tolerance                                                        \
  "\", IDC_STATIC, 7, 106, 50, 8\n"                                             \
  "  EDITTEXT 14029, 60, 104, 60, 14, ES_AUTOHSCROLL\n"                         \
  "  AUTOCHECKBOX \"" contained                                                 \
  "\", 3048, 7, 122, 150, 10\n"                                                 \
  "  DEFPUSHBUTTON \"OK\", IDOK, 88, 139, 50, 14\n"                             \
  "  PUSHBUTTON \"" cancel                                                      \
  "\", IDCANCEL, 143, 139, 50, 14\n"                                            \
  "END\n"

// The five arguments go in as caption, list label, tolerance label, check box and Cancel. OK is
// part of the macro and reads the same in each language.
const char kDeleteOverlappedEnglish[] =
    DELETE_OVERLAPPED_DIALOG("Delete overlapped PAD", "Layers:", "Tolerance:", "Include contained PAD", "Cancel");
// The check box caption has 150 units and the tolerance label 50; a longer translation would be
// cut off unless the macro is widened for all three languages.
const char kDeleteOverlappedSimplified[] =
    DELETE_OVERLAPPED_DIALOG("删除重叠焊盘", "层：", "容差：", "包括被包含的焊盘", "取消");
const char kDeleteOverlappedTraditional[] =
    DELETE_OVERLAPPED_DIALOG("刪除重疊焊墊", "層：", "容差：", "包括被包含的焊墊", "取消");
#undef DELETE_OVERLAPPED_DIALOG

// The last field is the text length without the terminating zero. sizeof gives the full size only
// because the names are arrays; for a pointer it would give 8 on a 64-bit build, and the template
// would end after 7 bytes. Text and sizeof must name the same array in a row, or the length would
// cut the template short or reach past its end. The language, too, is matched to the text by hand.
const vx::ResourceEntry kResources[] = {
    // Net analysis and redundant-pad removal.
    {RT_DIALOG, IDD_SCAN_NET, vx::kLangEnglish, kScanNetEnglish, sizeof(kScanNetEnglish) - 1},
    {RT_DIALOG, IDD_SCAN_NET, vx::kLangSimplifiedChinese, kScanNetSimplified, sizeof(kScanNetSimplified) - 1},
    {RT_DIALOG, IDD_SCAN_NET, vx::kLangTraditionalChinese, kScanNetTraditional, sizeof(kScanNetTraditional) - 1},
    {RT_DIALOG, IDD_DELETE_OVERLAPPED_PAD, vx::kLangEnglish, kDeleteOverlappedEnglish,
     sizeof(kDeleteOverlappedEnglish) - 1},
    {RT_DIALOG, IDD_DELETE_OVERLAPPED_PAD, vx::kLangSimplifiedChinese, kDeleteOverlappedSimplified,
     sizeof(kDeleteOverlappedSimplified) - 1},
    {RT_DIALOG, IDD_DELETE_OVERLAPPED_PAD, vx::kLangTraditionalChinese, kDeleteOverlappedTraditional,
     sizeof(kDeleteOverlappedTraditional) - 1},
};

}  // namespace

// Builds the library's one resource module on the first call and returns the same object from then
// on. The language makes concurrent first callers wait until a local static is ready. Building on
// demand also avoids depending on the order in which the globals of different source files are
// initialised. The functions called while the lists are filled must not call StrakelResources or
// StrakelString themselves: entering the initialisation of a static again before it has finished
// is undefined behaviour.
const CResourceModule& StrakelResources() {
  // The lambda is called on the spot, so the list can be put together in many steps and still be
  // const afterwards. If a step throws, the static counts as not initialised and the next call
  // starts again from an empty list.
  static const std::vector<vx::ResourceEntry> resources = [] {
    // The first list becomes the start of the result directly; the others are appended behind it.
    std::vector<vx::ResourceEntry> all = StrakelDialogResources();
    // Each returned vector gets a name before it is appended. Calling the function once for
    // begin() and once for end() would give iterators into two different vectors, which is not a
    // valid range.
    const std::vector<vx::ResourceEntry> change = StrakelChangeDialogResources();
    // Appending may move the contents of all to new memory. That does no harm here because the
    // source range lies in another container; a range taken from all itself would not be allowed.
    all.insert(all.end(), change.begin(), change.end());
    const std::vector<vx::ResourceEntry> shared = StrakelSharedDialogResources();
    all.insert(all.end(), shared.begin(), shared.end());
    // A span only points at entries that live elsewhere, so unlike the vectors above it holds no
    // copy, and the entries are copied by the insert below. If this function were changed to
    // return a vector by value, the line would still compile, but the span would point into a
    // temporary that is gone at the end of the statement. The type of the local therefore has to
    // follow the return type.
    const std::span<const vx::ResourceEntry> cursors = StrakelCursorResources();
    all.insert(all.end(), cursors.begin(), cursors.end());
    const std::vector<vx::ResourceEntry> layerDialogs = StrakelLayerDialogResources();
    all.insert(all.end(), layerDialogs.begin(), layerDialogs.end());
    const std::vector<vx::ResourceEntry> mill = MillDialogResources();
    all.insert(all.end(), mill.begin(), mill.end());
    const std::vector<vx::ResourceEntry> moveDialogs = StrakelMoveDialogResources();
    all.insert(all.end(), moveDialogs.begin(), moveDialogs.end());
    // A static array needs no named copy first, since both iterators refer to the same object.
    // This adds the six rows of the scan and overlapped-pad dialogs.
    all.insert(all.end(), std::begin(kResources), std::end(kResources));
    const std::vector<vx::ResourceEntry> linePad = LinePadDialogResources();
    all.insert(all.end(), linePad.begin(), linePad.end());
    const std::vector<vx::ResourceEntry> viewCommands = ViewCommandResources();
    all.insert(all.end(), viewCommands.begin(), viewCommands.end());
    // Adds the drill output dialog, the origin dialog and the layer menu, nine entries in all.
    // Their strings, such as the format and quadrant names, are rows of kStrakelStrings, so the
    // string list below has no separate call for them.
    const std::vector<vx::ResourceEntry> output = StrakelOutputResources();
    all.insert(all.end(), output.begin(), output.end());
    const std::vector<vx::ResourceEntry> layerTurn = LayerTurnResources();
    all.insert(all.end(), layerTurn.begin(), layerTurn.end());
    const std::vector<vx::ResourceEntry> dxfMill = DxfMillResources();
    all.insert(all.end(), dxfMill.begin(), dxfMill.end());
    const std::vector<vx::ResourceEntry> camNetlist = CamNetlistResources();
    all.insert(all.end(), camNetlist.begin(), camNetlist.end());
    const std::vector<vx::ResourceEntry> preview = PreviewCommandResources();
    all.insert(all.end(), preview.begin(), preview.end());
    // Some groups, like this one, give resources only; others return under the same prefix in the
    // string list below. A group that has both must be added in both places.
    const std::vector<vx::ResourceEntry> aroundOffset = AroundOffsetResources();
    all.insert(all.end(), aroundOffset.begin(), aroundOffset.end());
    const std::vector<vx::ResourceEntry> boardChecks = BoardCheckResources();
    all.insert(all.end(), boardChecks.begin(), boardChecks.end());
    const std::vector<vx::ResourceEntry> millDrillTools = MillDrillToolResources();
    all.insert(all.end(), millDrillTools.begin(), millDrillTools.end());
    const std::vector<vx::ResourceEntry> panels = PanelResources();
    all.insert(all.end(), panels.begin(), panels.end());
    const std::vector<vx::ResourceEntry> netLayer = NetLayerResources();
    all.insert(all.end(), netLayer.begin(), netLayer.end());
    // The appends compare nothing, so two groups that use the same type, ID and language would
    // both end up in the list. New IDs have to be distinct across all the resource headers
    // included above.
    const std::vector<vx::ResourceEntry> panelResult = PanelResultResources();
    all.insert(all.end(), panelResult.begin(), panelResult.end());
    // The local vector is moved or built in place in the static, so the return does not copy the
    // entries again.
    return all;
  }();
  // Same pattern as for the resources, but a list of its own, because strings are rows with three
  // languages side by side while a dialog or menu has one entry per language.
  static const std::vector<vx::StringEntry> strings = [] {
    // The constexpr table has a fixed size, so it is copied into a vector that the other groups
    // can extend.
    std::vector<vx::StringEntry> all(std::begin(kStrakelStrings), std::end(kStrakelStrings));
    // All the string groups arrive as spans, so the tables behind them must outlive this call; the
    // insert copies the rows, though not necessarily the characters they point to.
    const std::span<const vx::StringEntry> viewCommands = ViewCommandStrings();
    all.insert(all.end(), viewCommands.begin(), viewCommands.end());
    const std::span<const vx::StringEntry> layerTurn = LayerTurnStrings();
    all.insert(all.end(), layerTurn.begin(), layerTurn.end());
    const std::span<const vx::StringEntry> dxfMill = DxfMillStrings();
    all.insert(all.end(), dxfMill.begin(), dxfMill.end());
    const std::span<const vx::StringEntry> camNetlist = CamNetlistStrings();
    all.insert(all.end(), camNetlist.begin(), camNetlist.end());
    const std::span<const vx::StringEntry> preview = PreviewCommandStrings();
    all.insert(all.end(), preview.begin(), preview.end());
    // As with the resources, a string ID that is used by two groups is not noticed here, so the ID
    // ranges of the headers must not overlap.
    const std::span<const vx::StringEntry> boardChecks = BoardCheckStrings();
    all.insert(all.end(), boardChecks.begin(), boardChecks.end());
    const std::span<const vx::StringEntry> millDrillTools = MillDrillToolStrings();
    all.insert(all.end(), millDrillTools.begin(), millDrillTools.end());
    const std::span<const vx::StringEntry> panels = PanelStrings();
    all.insert(all.end(), panels.begin(), panels.end());
    const std::span<const vx::StringEntry> netLayer = NetLayerStrings();
    all.insert(all.end(), netLayer.begin(), netLayer.end());
    // The last group; a further one goes after it in the same two steps, a named span and an
    // insert at the end.
    const std::span<const vx::StringEntry> panelResult = PanelResultStrings();
    all.insert(all.end(), panelResult.begin(), panelResult.end());
    return all;
  }();
  // Must come after the two lists, which it takes as arguments. Statics are destroyed in the
  // reverse order of their construction, so the module goes first and the lists outlive it,
  // whether or not it refers to them.
  static const CResourceModule module("Strakel", strings, resources);
  // The reference stays valid until the statics are destroyed at program exit, so callers may keep
  // it and need no copy.
  return module;
}

// Looks up one string of this library by ID and returns it as a CString of its own. The first call
// in the program also builds the whole module, so it costs more than later ones. Texts with format
// specifiers come back as they stand in the table; filling in %s or %d is left to the caller.
CString StrakelString(UINT nId) {
  // The object is not used again by name: it acts through its constructor and destructor. It has
  // to stand before LoadString and needs its name, since an unnamed temporary would be destroyed
  // at the semicolon, before the lookup runs.
  CResourceScope scope(StrakelResources());
  CString s;
  // The result of the call is not passed on, so an ID that cannot be found shows only in what s
  // holds afterwards.
  s.LoadString(nId);
  // The return value is made before scope is destroyed, and it is returned by value, so the caller
  // can use the text after the scope has ended.
  return s;
}
