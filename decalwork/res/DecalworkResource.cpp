// The component-command library's string table in English, simplified and traditional Chinese,
// and its resource module with the study dialogs and the pictures of their buttons.
#include "res/DecalworkResource.h"

#include "res/MillResource.h"
#include "res/PinNameResource.h"
#include "res/ScanResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

// Holds the library's texts and joins them with its dialogs and pictures into one resource module.
// DecalworkResources gathers the entries of the separate providers on its first call, builds the
// module from them and this table, and returns that same module from then on. DecalworkString
// opens a scope on the module and loads one text by id. Each row is an id followed by English,
// simplified and traditional Chinese; rows are found by id, not by place, and do not stand in id
// order. Placeholders such as %d must agree in number, type and order across a row, because
// callers use one argument list for every language.
constexpr vx::StringEntry kStrings[] = {
    {IDS_DECALWORK_ANGLE_OR_TYPE_ERROR, "Angle or type error!", "角度或类型错误！", "角度或類型錯誤！"},
    {IDS_DECALWORK_PLCC_NO_FIRST_PIN, "Plcc initial pin has not been set!", "尚未设置 PLCC 起始引脚！",
     "尚未設定 PLCC 起始接腳！"},
    {IDS_DECALWORK_STUDY_COMPONENT, "Study component", "学习元件", "學習元件"},
    {IDS_DECALWORK_SELECT_WORK_LAYER, "Please select work layer.", "请选择工作层。", "請選擇工作層。"},
    {IDS_DECALWORK_DONE, "Done.", "完成。", "完成。"},
    {IDS_DECALWORK_NEW_COMPONENT_COUNT, "New component count:%d", "新元件数：%d", "新元件數：%d"},
    {IDS_DECALWORK_ONE_TWO_ROW, "1/2 row", "1/2 排", "1/2 排"},
    {IDS_DECALWORK_FOUR_ROW, "4 row", "4 排", "4 排"},
    {IDS_DECALWORK_CAN_NOT_SET, "Can not set:", "不能设置：", "不能設定："},
    {IDS_DECALWORK_AUTO_SET_PACKAGE, "Auto set package", "自动设置封装", "自動設定封裝"},
    {IDS_DECALWORK_AUTO_SET_PACKAGE_DOING, "Auto Set Package", "自动设置封装", "自動設定封裝"},
    {IDS_DECALWORK_STUDY_RECT_KEYS,
     "Key space: reverse select hole-PAD, Enter: Study component for selected PAD same as last one.",
     "空格键：反选有孔焊盘，回车键：按上一个元件学习所选焊盘。",
     "空白鍵：反選有孔焊墊，Enter 鍵：按上一個元件學習所選焊墊。"},
    {IDS_DECALWORK_FOUR_ROW_INCORRECT, "setting of custom 4 row is incorrect!", "自定义 4 排设置不正确！",
     "自訂 4 排設定不正確！"},
    {IDS_DECALWORK_PADS_COPIED, "%d PAD copied.", "已复制 %d 个焊盘。", "已複製 %d 個焊墊。"},
    {IDS_DECALWORK_STUDY_COUNT, "Study count: top -- %d, bottom -- %d.", "学习数：顶层 -- %d，底层 -- %d。",
     "學習數：頂層 -- %d，底層 -- %d。"},
    {IDS_DECALWORK_NAME_OVERLAPPED, "Name overlapped!", "名称重复！", "名稱重複！"},
    {IDS_DECALWORK_CAN_NOT_FOUND, "Can not found.", "找不到。", "找不到。"},
    {IDS_DECALWORK_SET_HEIGHT_COUNT, "Set component height to: %d", "已设置元件高度：%d", "已設定元件高度：%d"},
    {IDS_DECALWORK_TOOL_ZOOM, "Zoom rectangle", "矩形缩放", "矩形縮放"},
    {IDS_DECALWORK_TOOL_ZOOM + 1, "Move node", "移动节点", "移動節點"},
    {IDS_DECALWORK_TOOL_ZOOM + 2, "Delete node", "删除节点", "刪除節點"},
    {IDS_DECALWORK_TOOL_ZOOM + 3, "Create rectangle outline", "创建矩形外形", "建立矩形外形"},
    {IDS_DECALWORK_TOOL_ZOOM + 4, "Create round outline", "创建圆形外形", "建立圓形外形"},
    {IDS_DECALWORK_EDIT_SELECTED_ONLY, "Edit component selected only?", "只编辑所选元件？", "只編輯所選元件？"},
    {IDS_DECALWORK_DELETE_ALL_OUTLINES, "It will delete all outline, continue?", "将删除所有外形，继续吗？",
     "將刪除所有外形，繼續嗎？"},
    {IDS_DECALWORK_UNUSED_DELETED_COUNT, "Unused deleted outline count: %d", "已删除未用外形数：%d",
     "已刪除未用外形數：%d"},
    {IDS_DECALWORK_DELETE_UNUSED, "Delete unused outline", "删除未用外形", "刪除未用外形"},
    {IDS_DECALWORK_OUTLINE_NAME_OVERLAPPED, "Name overlapped!", "名称重复！", "名稱重複！"},
    {IDS_DECALWORK_PINS_DIFFERENT, "Part pins instruction are different!", "元件引脚结构不同！", "元件接腳結構不同！"},
    {IDS_DECALWORK_EXIST_ALREADY, "Exist already!", "已经存在！", "已經存在！"},
    {IDS_DECALWORK_SELECT_POINT, "Select point", "点选", "點選"},
    {IDS_DECALWORK_SELECT_RECT, "Select rectangle", "框选", "框選"},
    {IDS_DECALWORK_UNDO, "Undo", "撤销", "復原"},
    {IDS_DECALWORK_REDO, "Redo", "重做", "重做"},
    {IDS_DECALWORK_UPDATE_OUTLINE, "Part pin has been changed, update it's outline?", "元件引脚已改变，更新其外形吗？",
     "元件接腳已變更，更新其外形嗎？"},
    {IDS_DECALWORK_CORNER_BLOCKS, "Corner blocks", "角块", "角塊"},
    {IDS_DECALWORK_AUTO_CREATE_DECAL, "Auto Create Decal", "自动创建外形", "自動建立外形"},
    {IDS_DECALWORK_FAIL_TO_DO, "Fail to do!", "执行失败！", "執行失敗！"},
    {IDS_DECALWORK_SET_HEIGHT_UNDO, "Set component height", "设置元件高度", "設定元件高度"},
    {IDS_DECALWORK_FAIL_OPEN_FILE, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {IDS_DECALWORK_FAIL_SAVE_SETTING, "Fail to save current setting!", "保存当前设置失败！", "儲存目前設定失敗！"},
    {IDS_DECALWORK_FAIL_LOAD_SETTING, "Fail to load setting!", "加载设置失败！", "載入設定失敗！"},
    {IDS_DECALWORK_REPLACE_SAME_PINS, "Names are same, pins instruction are same, replace it?",
     "名称相同，引脚结构相同，替换吗？", "名稱相同，接腳結構相同，取代嗎？"},
    {IDS_DECALWORK_SAVE_TO_SYSTEM, "Save to system?", "保存到系统？", "儲存到系統？"},
    {IDS_DECALWORK_DELETE_PACKAGE, "Delete package %s?", "删除封装 %s？", "刪除封裝 %s？"},
    {IDS_DECALWORK_LOAD_FROM_SYSTEM, "Load form system?", "从系统加载？", "從系統載入？"},
    {IDS_DECALWORK_FAIL_CREATE_DIR, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_DECALWORK_REFER_COUNT, "Success to refer %d, failed %d.", "参照成功 %d 个，失败 %d 个。",
     "參照成功 %d 個，失敗 %d 個。"},
    {IDS_DECALWORK_SORT_UNREFERRED, "Sort unrefered for checking?", "将未参照的排在前面以便检查吗？",
     "將未參照的排在前面以便檢查嗎？"},
    {IDS_DECALWORK_REPLACE_OTHER_PINS, "Names are same, pins instruction are different, replace it?",
     "名称相同，引脚结构不同，替换吗？", "名稱相同，接腳結構不同，取代嗎？"},
    {IDS_DECALWORK_ADD_ALL_COUNT, "Create new %d package, thereinto replace %d.", "新建 %d 个封装，其中替换 %d 个。",
     "新建 %d 個封裝，其中取代 %d 個。"},
    {IDS_DECALWORK_PACKAGE_LOAD, "Load", "加载", "載入"},
    {IDS_DECALWORK_PACKAGE_LOAD + 1, "Save", "保存", "儲存"},
    {IDS_DECALWORK_PACKAGE_LOAD + 2, "Delete", "删除", "刪除"},
    {IDS_DECALWORK_PACKAGE_LOAD + 3, "Rotate", "旋转", "旋轉"},
    {IDS_DECALWORK_PACKAGE_FILES, "Package LIB Files", "封装库文件", "封裝庫檔案"},
    // The pin drill, outline mill and mill checks.
    {IDS_DECALWORK_CHECK_MILL_PROBE_ASK, "Check [part outline mill] - [probe] spacing?",
     "检查[元件外形铣削]-[探针]间距？", "檢查[元件外形銑削]-[探針]間距？"},
    {IDS_DECALWORK_CHECKING_MILL_PROBE, "Checking mill-probe spacing", "正在检查铣削-探针间距",
     "正在檢查銑削-探針間距"},
    {IDS_DECALWORK_PART_MILL_OVERLAP, "Part-mill overlap checking", "元件-铣削重叠检查", "元件-銑削重疊檢查"},
    {IDS_DECALWORK_MILL_FAIL_TO_DO, "Fail to do!", "执行失败！", "執行失敗！"},
    {IDS_DECALWORK_PIN_DRILL_UNDO, "Create pin drill layers", "创建引脚钻孔层", "建立接腳鑽孔層"},
    {IDS_DECALWORK_OUTLINE_MILL_UNDO, "Create component outline mill", "创建元件外形铣削", "建立元件外形銑削"},
    {IDS_DECALWORK_MILL_PROBE_DOING, "Check mill-probe spacing", "检查铣削-探针间距", "檢查銑削-探針間距"},
    {IDS_DECALWORK_PART_MILL_DOING, "Part-mill overlap check", "元件-铣削重叠检查", "元件-銑削重疊檢查"},
    // The component class commands.
    {IDS_DECALWORK_FORMAT_ERROR, "Format error:", "格式错误：", "格式錯誤："},
    {IDS_DECALWORK_PART_NOT_EXIST, "The component is not exist", "元件不存在", "元件不存在"},
    {IDS_DECALWORK_PART_LISTED_TWICE, "The component is listed twice", "元件被重复列出", "元件被重複列出"},
    {IDS_DECALWORK_CLASS_NOT_DEFINED, "Class is not defined", "类型未定义", "類型未定義"},
    {IDS_DECALWORK_PART_NOT_IN_FILE, "Component is not defined in file", "文件中未定义该元件", "檔案中未定義該元件"},
    {IDS_DECALWORK_OUTLINE_NOT_DEFINED, "Outline is not defined", "外形未定义", "外形未定義"},
    {IDS_DECALWORK_LINE_TOO_LONG, "Line %d is too long and was skipped.", "第 %d 行过长，已跳过。",
     "第 %d 行過長，已略過。"},
    {IDS_DECALWORK_INPUT_CLASS, "Input component class", "导入元件类型", "匯入元件類型"},
    {IDS_DECALWORK_IMPORT_CLASS_DOING, "Import Part Class", "导入元件类型", "匯入元件類型"},
    {IDS_DECALWORK_CONTINUE_AFTER_ERRORS, "error hereinbefore in the cource of input, continue?",
     "导入过程中出现以上错误，继续吗？", "匯入過程中出現以上錯誤，繼續嗎？"},
    {IDS_DECALWORK_CLASS_BY_SETTING, "Class component by setting?", "按设置给元件分类？", "按設定給元件分類？"},
    {IDS_DECALWORK_IMPORT_CLASS_UNDO, "Import part class", "导入元件类型", "匯入元件類型"},
    {IDS_DECALWORK_CLASS_BY_NAME_UNDO, "Class components by name", "按名称给元件分类", "按名稱給元件分類"},
    {IDS_DECALWORK_STAT_OTHER, "Other", "其他", "其他"},
    {IDS_DECALWORK_STAT_TOTAL, "Total", "合计", "合計"},
    {IDS_DECALWORK_CLASS_COLUMN, "Type", "类型", "類型"},
    {IDS_DECALWORK_CLASS_COLUMN + 1, "Name front ", "名称前缀", "名稱前綴"},
    {IDS_DECALWORK_CLASS_COLUMN + 2, "Value", "值", "值"},
    {IDS_DECALWORK_CLASS_COLUMN + 3, "TOL+", "TOL+", "TOL+"},
    {IDS_DECALWORK_CLASS_COLUMN + 4, "TOL-", "TOL-", "TOL-"},
    {IDS_DECALWORK_CLASS_COLUMN + 5, "TYPE", "TYPE", "TYPE"},
    {IDS_DECALWORK_CLASS_COLUMN + 6, "Count", "数量", "數量"},
    // The pin tools and the component name commands.
    {IDS_DECALWORK_ADD_PART_PIN, "Add part pin", "添加元件引脚", "新增元件接腳"},
    {IDS_DECALWORK_ADD_PIN_KEYS, "Key space: select all pins of one component", "空格键：选择一个元件的所有引脚",
     "空白鍵：選擇一個元件的所有接腳"},
    {IDS_DECALWORK_NO_PART_ON_WORK_LAYER, "No component on work layer.", "工作层上没有元件。", "工作層上沒有元件。"},
    {IDS_DECALWORK_NAME_REFERENCE, "Component name reference", "元件名参照", "元件名參照"},
    {IDS_DECALWORK_CAN_NOT_REFER_NAME, "Can not refer name", "无法参照名称", "無法參照名稱"},
    {IDS_DECALWORK_NAME_NOT_REFERRED, "Name has no been refered", "名称未被参照", "名稱未被參照"},
    {IDS_DECALWORK_REFERENCE_COUNT, "Reference count: %d, Component count (no name): %d, Name count (unrefered): %d.",
     "参照数：%d，元件数（无名称）：%d，名称数（未参照）：%d。",
     "參照數：%d，元件數（無名稱）：%d，名稱數（未參照）：%d。"},
    {IDS_DECALWORK_CLEAR_ALL_NAMES, "Clear all component name?", "清除所有元件名吗？", "清除所有元件名嗎？"},
    {IDS_DECALWORK_CHANGE_NAME_BY_RECT, "Change name by rectangle", "框选修改元件名", "框選修改元件名"},
    // Scanning edges, ordering sensors and deleting all components.
    {IDS_DECALWORK_DELETE_ALL_PARTS_ASK, "Delete all component?", "删除所有元件？", "刪除所有元件？"},
    {IDS_DECALWORK_DELETE_ALL_PARTS_UNDO, "Delete all component", "删除所有元件", "刪除所有元件"},
    {IDS_DECALWORK_DELETE_ALL_DECALS_ASK, "Delete all component outline? (can not undo)",
     "删除所有元件外形？（不能撤销）", "刪除所有元件外形？（不能復原）"},
    {IDS_DECALWORK_SENSOR_NO, "No.", "序号", "序號"},
    {IDS_DECALWORK_SENSOR_NAME, "Sensor", "传感器", "感測器"},
    {IDS_DECALWORK_SENSOR_NAIL, "Nail", "针号", "針號"},
    {IDS_DECALWORK_SENSOR_UP, "Up", "上移", "上移"},
    {IDS_DECALWORK_SENSOR_DOWN, "Down", "下移", "下移"},
    {IDS_DECALWORK_SCAN_VALUE_ERR, "Res Value Err", "电阻值错误", "電阻值錯誤"},
    {IDS_DECALWORK_SCAN_VALUE_ERR + 1, "Cap Value Err", "电容值错误", "電容值錯誤"},
    {IDS_DECALWORK_SCAN_VALUE_ERR + 2, "Ind Value Err", "电感值错误", "電感值錯誤"},
    {IDS_DECALWORK_SCAN_NO_NET, "No net", "没有网络", "沒有網路"},
    {IDS_DECALWORK_SCAN_NOT_EXIST, "%s not exist!", "%s 不存在！", "%s 不存在！"},
    {IDS_DECALWORK_SCAN_HAS_EXISTED, "%s has existed!", "%s 已经存在！", "%s 已經存在！"},
};

}  // namespace

// Both statics are made on the first call, in the order written, and C++ lets only one thread
// build them while others wait. Later calls just return the reference. Do not call this from the
// constructor of a global in another source file: kSetting in ClassDialogs.cpp is itself filled
// during start-up, and the order between source files is not fixed, so its scripts might still be
// empty and would stay so in the module.
const CResourceModule& DecalworkResources() {
  // Being static, the list lives as long as the module built from it, whether the module copies
  // the entries or refers to them. It is completed before the module and, as statics are destroyed
  // in reverse order, destroyed after it. The lambda allows the list to be filled step by step and
  // still be const afterwards.
  static const std::vector<vx::ResourceEntry> resources = [] {
    // The first provider's vector becomes the list itself; the others are appended to it. A new
    // provider needs the same pair of lines as those below, or its dialogs never reach the module.
    std::vector<vx::ResourceEntry> entries = StudyDialogResources();
    // The result is kept in a named vector because begin() and end() must belong to the same
    // object; calling the provider once for each would give iterators into two different vectors.
    const std::vector<vx::ResourceEntry> outlines = OutlineDialogResources();
    // Inserting at the end keeps the entries in provider order, and a provider that returns
    // nothing adds nothing. The list may reallocate here, so no iterator or pointer into entries
    // may be kept across these steps.
    entries.insert(entries.end(), outlines.begin(), outlines.end());
    const std::vector<vx::ResourceEntry> packages = PackageDialogResources();
    entries.insert(entries.end(), packages.begin(), packages.end());
    const std::vector<vx::ResourceEntry> mills = MillDialogResources();
    entries.insert(entries.end(), mills.begin(), mills.end());
    // Brings in the class setting dialog under id 10018. Dialog ids have to stay distinct among
    // the providers joined here, whereas control ids need to differ only inside one dialog: 14063
    // is a button both there and in the package database.
    const std::vector<vx::ResourceEntry> classes = ClassDialogResources();
    entries.insert(entries.end(), classes.begin(), classes.end());
    // Pictures travel in the same list as the dialog templates, since both are vx::ResourceEntry
    // values.
    const std::vector<vx::ResourceEntry> pictures = StudyPictureResources();
    entries.insert(entries.end(), pictures.begin(), pictures.end());
    const std::vector<vx::ResourceEntry> pinNames = PinNameDialogResources();
    entries.insert(entries.end(), pinNames.begin(), pinNames.end());
    const std::vector<vx::ResourceEntry> scans = ScanDialogResources();
    entries.insert(entries.end(), scans.begin(), scans.end());
    return entries;
  }();
  // Has to follow resources, which it takes as an argument. kStrings has static storage as well,
  // so the table remains valid for the whole life of the module.
  static const CResourceModule module("Decalwork", kStrings, resources);
  return module;
}

// nId may be a base id plus an offset where the table has a run: IDS_DECALWORK_CLASS_COLUMN + 6
// gives "Count" in English. Such runs must stay unbroken. The five tool tips take 26 to 30 and 31
// is already IDS_DECALWORK_EDIT_SELECTED_ONLY, so a sixth tip would collide with it. Texts come
// back with their placeholders unfilled; the caller formats them, for instance with two integers
// for IDS_DECALWORK_STUDY_COUNT.
CString DecalworkString(UINT nId) {
  // The scope needs a name: an unnamed temporary would end at this semicolon, before the string is
  // loaded.
  CResourceScope scope(DecalworkResources());
  CString s;
  // Only the id is passed, and small numbers such as 2 or 7 do not tell which module is meant; the
  // open scope is what directs the lookup to this library's table.
  s.LoadString(nId);
  // The text is returned by value, and the result is made before the scope closes on the way out,
  // so the caller needs no scope of its own.
  return s;
}
