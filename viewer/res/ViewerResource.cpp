// The viewer program's resources. The menus and dialogs are written once in English; the two
// Chinese versions are the same templates with each quoted text looked up in a word list.
#include "ViewerResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/Menu.h>

#include <map>
#include <string>
#include <vector>

#include "ViewerImages.h"

namespace {

// The file dialog's filter names the files in the user's language; the type names that the
// desktop registers stay the same in every language.
const char kDocString[] =
    "Vexa-View\n\nVexa-View\nVexa-View Files (*.vvw)\n.vvw\nVexa-Pinscope.Document\nVexa-Pinscope Document";
// The line feeds separate seven fields that are told apart by position. The empty second field has
// to stay, or all later ones move up by one. Only the fourth, the filter's name, is translated.
const char kDocStringSimplified[] =
    "Vexa-View\n\nVexa-View\nVexa-View 文件 (*.vvw)\n.vvw\nVexa-Pinscope.Document\nVexa-Pinscope Document";
const char kDocStringTraditional[] =
    "Vexa-View\n\nVexa-View\nVexa-View 檔案 (*.vvw)\n.vvw\nVexa-Pinscope.Document\nVexa-Pinscope Document";

// The quoted texts are also the keys into kWords, so a text changed here needs the same change
// there, or both Chinese menus show it in English. In this raw string \t is a backslash and a t,
// not a tab. The command numbers recur in the popups, the accelerators, the toolbar and the string
// table, and partly in the frame's module list: 34003 is this menu's layer setting, the L key and
// the frame's LayerSetting module.
const char kMainMenu[] = R"(MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open...\tCtrl+O", 57601
    MENUITEM "Output Press-bar Report", 33756
    MENUITEM SEPARATOR
    MENUITEM "Recent File", 57616, GRAYED
    MENUITEM SEPARATOR
    MENUITEM "E&xit", 57665
  END
  POPUP "&Edit"
  BEGIN
    MENUITEM "Zoom area\tW", 33200
    MENUITEM "Zoom in&&out", 33201
    MENUITEM "Query\tQ", 33202
    POPUP "Select net"
    BEGIN
      MENUITEM "Select mode", 33237
      MENUITEM "Browse mode\tN", 33243
    END
    MENUITEM "Find...\tCtrl+F", 33720
    POPUP "Measure"
    BEGIN
      MENUITEM "Point to point", 33234
      MENUITEM "Feature to feature", 33238
    END
    POPUP "Browse net"
    BEGIN
      MENUITEM "Browse net\tB", 33007
      MENUITEM "First", 33008
      MENUITEM "Prev\tPage Up", 33009
      MENUITEM "Next\tPage Down", 33010
      MENUITEM "Last", 33011
      MENUITEM "Go to...", 33012
      MENUITEM SEPARATOR
      MENUITEM "Background\tG", 33018
      MENUITEM "Show Net-Component Only", 32781
      MENUITEM "Inaccess net", 33017
    END
    MENUITEM "Go to xy...\tJ", 34030
    MENUITEM "Snap Mode\tS", 32979
  END
  POPUP "&Info"
  BEGIN
    MENUITEM "Select report", 34015
    MENUITEM "Map report", 34017
    MENUITEM "Layer setting\tL", 34003
  END
  POPUP "&View"
  BEGIN
    POPUP "Tool bar"
    BEGIN
      MENUITEM "Tool bar", 32777
    END
    MENUITEM "Status bar", 59393
    POPUP "Visible"
    BEGIN
      MENUITEM "Origin", 32833
      MENUITEM "Line", 33001
      MENUITEM "PAD", 33002
      MENUITEM "Part", 33003
      MENUITEM "Pin of part", 33014
      MENUITEM "Name of part", 33015
      MENUITEM "Unit", 33016
      MENUITEM "Probe", 32835
      MENUITEM "Map", 32836
      MENUITEM "Bak TP", 32798
    END
    POPUP "Line width"
    BEGIN
      MENUITEM "On", 33004
      MENUITEM "Outline", 33006
      MENUITEM "Off", 33005
    END
    POPUP "Unit"
    BEGIN
      MENUITEM "mil", 34053
      MENUITEM "mm", 34054
      MENUITEM "Inch", 34055
    END
    POPUP "Pan"
    BEGIN
      MENUITEM "80%", 32823
      MENUITEM "60%", 32824
      MENUITEM "40%", 32825
      MENUITEM "20%", 32826
    END
    MENUITEM SEPARATOR
    MENUITEM "Setting...", 34048
  END
  POPUP "&Help"
  BEGIN
    MENUITEM "&About Vexa-View...", 57664
  END
END
)";

// The top-level popups are picked by position, through GetSubMenu in ShowViewerPopup and in the
// frame's OnShowPopupMenu, so inserting or moving one changes which menu opens. Their order
// therefore has to agree with the POPUP_ constants. The titles T, LayerBar, Output and GraphicView
// are not in the word list and stay the same in every language.
const char kPopups[] = R"(MENU
BEGIN
  POPUP "T"
  BEGIN
    MENUITEM "Layer bar", 32773
    MENUITEM "Property bar", 32772
    MENUITEM "Output bar", 32780
    MENUITEM "Navigator Bar", 32988
    MENUITEM "Default setting", 32848
    MENUITEM "Preview bar", 32779
    MENUITEM SEPARATOR
    MENUITEM "Tool bar", 59392
  END
  POPUP "LayerBar"
  BEGIN
    MENUITEM "Layer default color", 34020
  END
  POPUP "Unit"
  BEGIN
    MENUITEM "mil", 34053
    MENUITEM "mm", 34054
    MENUITEM "Inch", 34055
  END
  POPUP "Output"
  BEGIN
    MENUITEM "Clear", 32818
  END
  POPUP "GraphicView"
  BEGIN
    MENUITEM "Zoom all\tHome", 34012
    MENUITEM "Zoom area\tW", 33200
    MENUITEM "Zoom prev\tP", 32814
    POPUP "Line width"
    BEGIN
      MENUITEM "On", 33004
      MENUITEM "Outline", 33006
      MENUITEM "Off", 33005
    END
    MENUITEM "Drl differ color", 32847
    POPUP "Visible"
    BEGIN
      MENUITEM "Origin", 32833
      MENUITEM "Line", 33001
      MENUITEM "PAD", 33002
      MENUITEM "Part", 33003
      MENUITEM "Pin of part", 33014
      MENUITEM "Name of part", 33015
      MENUITEM "Unit", 33016
      MENUITEM "Probe", 32835
      MENUITEM "Map", 32836
      MENUITEM "Bak TP", 32798
    END
    POPUP "Pan"
    BEGIN
      MENUITEM "80%", 32823
      MENUITEM "60%", 32824
      MENUITEM "40%", 32825
      MENUITEM "20%", 32826
    END
  END
END
)";

// One table serves all languages. The keys named in the menu texts after \t are only text, so both
// places have to be kept in step: "Query\tQ" goes with the line for Q and 33202. A letter may
// occur twice when one line has CONTROL: F alone sends 33019, Ctrl+F sends 33720.
const char kAccelerators[] = R"(ACCELERATORS
BEGIN
  "B", 33007, VIRTKEY
  "E", 33706, VIRTKEY
  "F", 33019, VIRTKEY
  "F", 33720, VIRTKEY, CONTROL
  "G", 33018, VIRTKEY
  "J", 34030, VIRTKEY
  "L", 34003, VIRTKEY
  "M", 34035, VIRTKEY
  "M", 32834, VIRTKEY, CONTROL
  "N", 33243, VIRTKEY
  "N", 57600, VIRTKEY, CONTROL
  "O", 57601, VIRTKEY, CONTROL
  "P", 32814, VIRTKEY
  "Q", 33202, VIRTKEY
  "R", 34034, VIRTKEY
  "S", 32979, VIRTKEY
  "S", 57603, VIRTKEY, CONTROL
  VK_F1, 34057, VIRTKEY
  VK_F2, 34058, VIRTKEY
  VK_F3, 34056, VIRTKEY
  VK_F4, 33731, VIRTKEY
  VK_HOME, 34012, VIRTKEY
  VK_NEXT, 33010, VIRTKEY
  VK_PRIOR, 33009, VIRTKEY
  "W", 33200, VIRTKEY
END
)";

// Pictures are assigned by the order of the buttons, and a separator uses none: 33720 is the
// sixteenth button and takes picture 15, the magnifier. The size 16, 15 has to match the cells
// that ToolBarImages draws.
const char kToolBar[] = R"(TOOLBAR 16, 15
BEGIN
  BUTTON 57601
  SEPARATOR
  BUTTON 33200
  BUTTON 33201
  BUTTON 33202
  SEPARATOR
  BUTTON 33007
  BUTTON 33008
  BUTTON 33009
  BUTTON 33010
  BUTTON 33011
  BUTTON 33012
  BUTTON 33017
  SEPARATOR
  BUTTON 34012
  BUTTON 32801
  BUTTON 33004
  BUTTON 33005
  SEPARATOR
  BUTTON 33720
  BUTTON 33237
  BUTTON 33234
  SEPARATOR
  BUTTON 34057
  BUTTON 34058
END
)";

// ES_PASSWORD hides what is typed, and the default button lets Enter confirm. The caption and the
// label differ only by the colon, which makes them two separate entries in the word list.
const char kPasswordDialog[] = R"(DIALOG 0, 0, 186, 58
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Password"
BEGIN
  LTEXT "Password:", IDC_STATIC, 7, 10, 45, 8
  EDITTEXT 1000, 55, 7, 124, 14, ES_AUTOHSCROLL | ES_PASSWORD
  DEFPUSHBUTTON "OK", IDOK, 75, 37, 50, 14
  PUSHBUTTON "Cancel", IDCANCEL, 129, 37, 50, 14
END
)";

// The line with id 1001 has an empty text. Translated handles it like any other pair of quotes:
// the word between them is empty, is not in the list and is copied back as it was.
const char kAboutDialog[] = R"(DIALOG 0, 0, 220, 62
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "About Vexa-View"
BEGIN
  LTEXT "Vexa-View", IDC_STATIC, 10, 10, 150, 8
  LTEXT "", 1001, 10, 24, 150, 8
  DEFPUSHBUTTON "Close", IDOK, 163, 41, 50, 14
END
)";

// Chinese texts of the menus and dialogs: English, simplified, traditional.
struct Words {
  // Has to equal the text between the quotes of a template byte for byte, with the & and the
  // spaces; a text that is not found stays English without any message.
  const char* pszEnglish;
  const char* pszSimplified;
  const char* pszTraditional;
};

// The doubled backslash gives the two characters that the raw templates hold; a single \t would be
// a real tab and never match. An entry applies wherever its text occurs, so "Unit" has one
// translation for the main menu and the popups. If an English text were listed twice, the later
// entry would win. The Chinese menu titles carry the access key in brackets, as in (&F), so that
// Alt+F works in each language.
constexpr Words kWords[] = {
    {"&File", "文件(&F)", "檔案(&F)"},
    {"&Open...\\tCtrl+O", "打开(&O)...\\tCtrl+O", "開啟(&O)...\\tCtrl+O"},
    {"Output Press-bar Report", "输出压棒报告", "輸出壓棒報告"},
    {"Recent File", "最近的文件", "最近的檔案"},
    {"E&xit", "退出(&X)", "結束(&X)"},
    {"&Edit", "编辑(&E)", "編輯(&E)"},
    {"Zoom area\\tW", "区域放大\\tW", "區域放大\\tW"},
    {"Zoom in&&out", "放大缩小", "放大縮小"},
    {"Query\\tQ", "查询\\tQ", "查詢\\tQ"},
    {"Select net", "选择网络", "選擇網路"},
    {"Select mode", "选择模式", "選擇模式"},
    {"Browse mode\\tN", "浏览模式\\tN", "瀏覽模式\\tN"},
    {"Find...\\tCtrl+F", "查找...\\tCtrl+F", "尋找...\\tCtrl+F"},
    {"Measure", "测量", "量測"},
    {"Point to point", "点到点", "點到點"},
    {"Feature to feature", "图素到图素", "圖素到圖素"},
    {"Browse net", "浏览网络", "瀏覽網路"},
    {"Browse net\\tB", "浏览网络\\tB", "瀏覽網路\\tB"},
    {"First", "第一个", "第一個"},
    {"Prev\\tPage Up", "上一个\\tPage Up", "上一個\\tPage Up"},
    {"Next\\tPage Down", "下一个\\tPage Down", "下一個\\tPage Down"},
    {"Last", "最后一个", "最後一個"},
    {"Go to...", "转到...", "跳至..."},
    {"Background\\tG", "背景\\tG", "背景\\tG"},
    {"Show Net-Component Only", "只显示网络元件", "只顯示網路元件"},
    {"Inaccess net", "不可测网络", "不可測網路"},
    {"Go to xy...\\tJ", "转到坐标...\\tJ", "跳至座標...\\tJ"},
    {"Snap Mode\\tS", "捕捉模式\\tS", "捕捉模式\\tS"},
    {"&Info", "信息(&I)", "資訊(&I)"},
    {"Select report", "选点报告", "選點報告"},
    {"Map report", "布线报告", "佈線報告"},
    {"Layer setting\\tL", "层设置\\tL", "層設定\\tL"},
    {"&View", "视图(&V)", "檢視(&V)"},
    {"Tool bar", "工具栏", "工具列"},
    {"Status bar", "状态栏", "狀態列"},
    {"Visible", "显示", "顯示"},
    {"Origin", "原点", "原點"},
    {"Line", "线", "線"},
    {"PAD", "焊盘", "焊墊"},
    {"Part", "元件", "元件"},
    {"Pin of part", "元件脚", "元件腳"},
    {"Name of part", "元件名", "元件名"},
    {"Unit", "单位", "單位"},
    {"Probe", "探针", "探針"},
    {"Map", "布线", "佈線"},
    {"Bak TP", "备用测试点", "備用測試點"},
    {"Line width", "线宽", "線寬"},
    {"On", "实心", "實心"},
    {"Outline", "轮廓", "輪廓"},
    {"Off", "关闭", "關閉"},
    {"Inch", "英寸", "英吋"},
    {"Pan", "平移", "平移"},
    {"Setting...", "设置...", "設定..."},
    {"&Help", "帮助(&H)", "說明(&H)"},
    {"&About Vexa-View...", "关于 Vexa-View(&A)...", "關於 Vexa-View(&A)..."},
    {"Layer bar", "层窗口", "層視窗"},
    {"Property bar", "属性窗口", "屬性視窗"},
    {"Output bar", "输出窗口", "輸出視窗"},
    {"Navigator Bar", "导航窗口", "導覽視窗"},
    {"Default setting", "默认设置", "預設設定"},
    {"Preview bar", "预览窗口", "預覽視窗"},
    {"Layer default color", "层默认颜色", "層預設顏色"},
    {"Clear", "清除", "清除"},
    {"Zoom all\\tHome", "全部显示\\tHome", "全部顯示\\tHome"},
    {"Zoom prev\\tP", "上一视图\\tP", "上一檢視\\tP"},
    {"Drl differ color", "钻孔分色", "鑽孔分色"},
    {"Password", "密码", "密碼"},
    {"Password:", "密码：", "密碼："},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
    {"About Vexa-View", "关于 Vexa-View", "關於 Vexa-View"},
    {"Close", "关闭", "關閉"},
};

// The template with every quoted text that the word list knows replaced by its translation.
std::string Translated(const char* pszTemplate, int nLanguage) {
  std::map<std::string, std::string> words;
  // 1 selects simplified Chinese and any other number traditional; the caller keeps English away
  // from here.
  for (const Words& w : kWords) words[w.pszEnglish] = nLanguage == 1 ? w.pszSimplified : w.pszTraditional;
  const std::string text = pszTemplate;
  std::string out;
  size_t at = 0;
  // Each round handles one pair of quotes: it copies everything up to and including the opening
  // quote, then the translation, then the closing quote. MENUITEM "Line", 33001 thus becomes
  // MENUITEM "线", 33001, with the keyword and number untouched.
  while (true) {
    const size_t open = text.find('"', at);
    // The search starts after the opening quote, since otherwise it would find that same quote
    // again. If either quote is missing, close is npos and the loop ends.
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string word = text.substr(open + 1, close - open - 1);
    const auto it = words.find(word);
    out += text.substr(at, open + 1 - at) + (it != words.end() ? it->second : word) + '"';
    // Continues behind the closing quote, so that it is not taken for the opening quote of the
    // next text. A template text must not contain a quote itself, as the pairs would then be
    // matched wrongly.
    at = close + 1;
  }
  // What follows the last pair, at least the closing END, is added unchanged.
  return out + text.substr(at);
}

// Prompt and tooltip of each command, separated by a line feed, and the status pane texts.
constexpr vx::StringEntry kStrings[] = {
    {IDR_MAINFRAME, kDocString, kDocStringSimplified, kDocStringTraditional},
    {IDS_VIEWER_NOT_FILE, "Not Vexa-Pinscope File!", "不是 Vexa-Pinscope 文件！", "不是 Vexa-Pinscope 檔案！"},
    {IDS_VIEWER_VERSION_NEWER, "File version newer than, please update.", "文件版本较新，请更新。",
     "檔案版本較新，請更新。"},
    {IDS_VIEWER_PASSWORD_WRONG, "Password incorrect!", "密码不正确！", "密碼不正確！"},
    {IDS_VIEWER_USAGE,
     "Usage: Vexa-Pinscope [/nologo] [document.vvw]\n"
     "  document.vvw  the viewer document to open\n"
     "  /nologo       start without the splash window\n"
     "  --help        print this text\n"
     "The viewer is a window program: it needs a display (DISPLAY), or run it as\n"
     "xvfb-run -a Vexa-Pinscope document.vvw\n",
     "用法：Vexa-Pinscope [/nologo] [文件.vvw]\n"
     "  文件.vvw      要打开的查看文件\n"
     "  /nologo       启动时不显示启动画面\n"
     "  --help        显示本说明\n"
     "查看程序是窗口程序：需要显示器（DISPLAY），或以如下方式运行：\n"
     "xvfb-run -a Vexa-Pinscope 文件.vvw\n",
     "用法：Vexa-Pinscope [/nologo] [檔案.vvw]\n"
     "  檔案.vvw      要開啟的檢視檔案\n"
     "  /nologo       啟動時不顯示啟動畫面\n"
     "  --help        顯示本說明\n"
     "檢視程式是視窗程式：需要顯示器（DISPLAY），或以如下方式執行：\n"
     "xvfb-run -a Vexa-Pinscope 檔案.vvw\n"},
    {IDS_VIEWER_UNKNOWN_OPTION,
     "Vexa-Pinscope: unknown option '%s'\nTry 'Vexa-Pinscope --help' for the options it knows.\n",
     "Vexa-Pinscope：未知选项“%s”\n可用选项见 'Vexa-Pinscope --help'。\n",
     "Vexa-Pinscope：未知選項「%s」\n可用選項見 'Vexa-Pinscope --help'。\n"},
    {IDS_VIEWER_NO_PASSWORD, "The document was not opened: no password was given.", "未打开文件：没有输入密码。",
     "未開啟檔案：沒有輸入密碼。"},
    {IDS_SPLASH_FONT, "MS Sans Serif", nullptr, nullptr},
    {IDS_SPLASH_NOTICE, "Copyright (C) Vexa. All rights reserved.", "版权所有 (C) Vexa。", "版權所有 (C) Vexa。"},
    {IDS_VIEWER_VERSION_TEXT, "Version %s", "版本 %s", "版本 %s"},
    {IDS_PANE_OUTPUT, "Output", "输出", "輸出"},
    {IDS_PANE_NAVIGATOR, "Navigator", "导航", "導覽"},
    {IDS_PANE_LAYER, "Layer", "层", "層"},
    {IDS_PANE_PREVIEW, "Preview", "预览", "預覽"},
    {IDS_TOOLBAR_NAME, "Tool bar", "工具栏", "工具列"},
    {57601, "Open a viewer document\nOpen", "打开查看文件\n打开", "開啟檢視檔案\n開啟"},
    {33200, "Zoom into an area\nZoom area", "区域放大\n区域放大", "區域放大\n區域放大"},
    {33201, "Zoom in and out\nZoom in/out", "放大缩小\n放大缩小", "放大縮小\n放大縮小"},
    {33202, "Query a feature\nQuery", "查询图素\n查询", "查詢圖素\n查詢"},
    {33007, "Browse the nets\nBrowse net", "浏览网络\n浏览网络", "瀏覽網路\n瀏覽網路"},
    {33008, "First net\nBrowse first", "第一个网络\n浏览第一个", "第一個網路\n瀏覽第一個"},
    {33009, "Previous net\nBrowse previous", "上一个网络\n浏览上一个", "上一個網路\n瀏覽上一個"},
    {33010, "Next net\nBrowse next", "下一个网络\n浏览下一个", "下一個網路\n瀏覽下一個"},
    {33011, "Last net\nBrowse last", "最后一个网络\n浏览最后一个", "最後一個網路\n瀏覽最後一個"},
    {33012, "Go to a net\nBrowse to", "转到网络\n浏览到", "跳至網路\n瀏覽到"},
    {33017, "Browse the inaccessible nets\nBrowse inaccessible net", "浏览不可测网络\n浏览不可测网络",
     "瀏覽不可測網路\n瀏覽不可測網路"},
    {34012, "Show the whole board\nZoom all", "全部显示\n全部显示", "全部顯示\n全部顯示"},
    {32801, "Mirror the picture in X\nX mirror", "X 镜像\nX 镜像", "X 鏡像\nX 鏡像"},
    {33004, "Lines with their width\nSolid", "实心线宽\n实心", "實心線寬\n實心"},
    {33005, "Lines without width\nOff", "无线宽\n关闭", "無線寬\n關閉"},
    {33720, "Find features\nFind", "查找图素\n查找", "尋找圖素\n尋找"},
    {33237, "Select a net\nSelect net", "选择网络\n选择网络", "選擇網路\n選擇網路"},
    {33234, "Measure point to point\nMeasure point-to-point", "点到点测量\n测量", "點到點量測\n量測"},
    {34057, "Show the top side\nShow TOP side", "显示顶面\n显示顶面", "顯示頂面\n顯示頂面"},
    {34058, "Show the bottom side\nShow Bottom side", "显示底面\n显示底面", "顯示底面\n顯示底面"},
    {ID_INDICATOR_COMMAND, "Zoom area", "区域放大", "區域放大"},
    {ID_INDICATOR_MESSAGE, "Ready", "就绪", "就緒"},
    {ID_INDICATOR_PROGRESS, " ", nullptr, nullptr},
    {ID_INDICATOR_UNIT, "mil", nullptr, nullptr},
    {ID_INDICATOR_X, "X:", nullptr, nullptr},
    {ID_INDICATOR_Y, "Y:", nullptr, nullptr},
};

// Builds the resource entries and owns the bytes they point to. An entry holds only an address and
// a size, so the strings and byte vectors here must neither move nor change once their entry is
// made, and must live as long as the entries are used. A copy of this object would still point
// into the first one, which is why ViewerResources keeps a single static instance.
struct Templates {
  std::vector<std::string> texts;
  std::vector<vx::ResourceEntry> entries;
  std::vector<BYTE> toolbarImages;
  std::vector<BYTE> splash;
  std::vector<std::vector<BYTE>> paneIcons;

  Templates() {
    // Four templates in three languages make 12 strings, so the vector never grows and no string
    // moves after its address was taken. A fifth template would fill the 15 exactly; a sixth needs
    // a larger number.
    texts.reserve(15);
    struct Source {
      UINT nType;
      UINT nId;
      const char* pszText;
    };
    const Source sources[] = {
        {RT_MENU, IDR_MAINFRAME, kMainMenu},
        {RT_MENU, IDR_VIEWER_POPUPS, kPopups},
        {RT_DIALOG, IDD_PASSWORD, kPasswordDialog},
        {RT_DIALOG, IDD_ABOUTBOX, kAboutDialog},
    };
    // The position is the language number used below: 0 takes the English template as it is, 1 and
    // 2 go to Translated. Reordering this list would file texts under the wrong language.
    const LANGID langs[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
    for (const Source& s : sources) {
      for (int i = 0; i < 3; ++i) {
        texts.push_back(i == 0 ? std::string(s.pszText) : Translated(s.pszText, i));
        // The address is taken from the string stored in texts, not from the temporary result of
        // Translated, which is gone by now. The size leaves out the terminating zero.
        entries.push_back({s.nType, s.nId, langs[i], texts.back().data(), texts.back().size()});
      }
    }
    // Language 0 marks an entry that is the same for all languages. sizeof counts the terminating
    // zero of the literal, hence the minus 1; it works only because kAccelerators is an array and
    // not a pointer.
    entries.push_back({RT_ACCELERATOR, IDR_MAINFRAME, 0, kAccelerators, sizeof(kAccelerators) - 1});
    entries.push_back({RT_TOOLBAR, IDR_MAINFRAME, 0, kToolBar, sizeof(kToolBar) - 1});
    // Both pictures are stored in members first, as the entries below take the addresses of their
    // bytes.
    toolbarImages = ToolBarImages();
    splash = SplashImage();
    entries.push_back({RT_BITMAP, IDR_MAINFRAME, 0, toolbarImages.data(), toolbarImages.size()});
    entries.push_back({RT_BITMAP, IDB_SPLASH, 0, splash.data(), splash.size()});
    const std::pair<UINT, PaneIcon> icons[] = {{IDI_PROPERTY_BAR, PaneIcon::Property},
                                               {IDI_OUTPUT_BAR, PaneIcon::Output},
                                               {IDI_NAVIGATE_BAR, PaneIcon::Navigator},
                                               {IDI_LAYER_BAR, PaneIcon::Layer}};
    // Room for all icons at once, so that the outer vector does not grow while entries already
    // point into its elements.
    paneIcons.reserve(std::size(icons));
    for (const auto& [nId, icon] : icons) {
      paneIcons.push_back(PaneIconFile(icon));
      entries.push_back({RT_ICON, nId, 0, paneIcons.back().data(), paneIcons.back().size()});
    }
  }
};

}  // namespace

// Both statics are built on the first call, which is also when the pictures are drawn, and stay
// until the program ends. templates has to come first: the module is made from its entries, and
// since statics are destroyed in reverse order, the bytes outlive the module.
const CResourceModule& ViewerResources() {
  static const Templates templates;
  static const CResourceModule module("Vexa-Pinscope", kStrings, templates.entries);
  return module;
}

CString ViewerString(UINT nId) {
  // Makes LoadString search the viewer's resources, and only until this function returns. The text
  // comes in the language set for the thread, which is why main sets that language before it asks
  // for the usage text.
  CResourceScope scope(ViewerResources());
  CString s;
  s.LoadString(nId);
  return s;
}

// nSubMenu is the zero-based position of a top-level popup in kPopups, and x and y are screen
// coordinates. If the menu cannot be loaded, nothing is shown and the caller is not told.
void ShowViewerPopup(int nSubMenu, CWnd* pOwner, int x, int y) {
  CResourceScope scope(ViewerResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_VIEWER_POPUPS)) return;
  // Created on the heap because the popup stays open after this function has returned; a popup
  // menu of this kind deletes itself when it closes.
  auto* pPopup = new CBCGPPopupMenu;
  pPopup->Create(pOwner, x, y, menu.GetSubMenu(nSubMenu)->m_hMenu);
}
