// The testability report's string table and its two dialog templates in the three languages.
#include "TestabilityResource.h"

#include <base/Language.h>
#include <base/ResourceModule.h>

// Supplies the texts and dialog layouts of the testability report in English, simplified and
// traditional Chinese. The dialogs are resource-script text: a macro holds a layout once, and
// adjacent string literals merge the labels of one language into it at compile time, with Q
// putting the quote marks around a label. The finished arrays go into kResources with their
// language and length, the messages go into kStrings, and TestabilityResources() wraps both tables
// in one module on its first call. A number names the same text or dialog in the three languages,
// so a change to a layout reaches them together.
#define Q(text) "\"" text "\""

// The "Testability Report" dialog; `english` is the style of the "English" check box.
#define REPORT_DIALOG(caption, basic, path, browse, job, work, test, version, units, type, content, fixture, minPad, \
                      minTp, smd, pin, gnd, perGrid, bga, parts, foot, net, inaccess, toWnd, access, netlist, some,  \
                      nc, probeCount, oneFoot, exclude, check, unit, inch, mm, mil, footName, english, englishStyle, \
                      ok, cancel)                                                                                    \
  "DIALOG 0, 0, 420, 322\n"                                                                                             \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                          \
  "CAPTION " Q(caption) "\nBEGIN\n"                                                                                     \
  "  GROUPBOX " Q(basic) ", IDC_STATIC, 7, 4, 406, 92\n"                                                              \
  "  LTEXT " Q(path) ", IDC_STATIC, 14, 19, 54, 8\n"                                                                  \
  "  EDITTEXT 10096, 70, 16, 280, 14, ES_AUTOHSCROLL\n"                                                               \
  "  PUSHBUTTON " Q(browse) ", 14020, 356, 16, 50, 14\n"                                                              \
  "  LTEXT " Q(job) ", IDC_STATIC, 14, 37, 54, 8\n"                                                                   \
  "  EDITTEXT 10100, 70, 34, 130, 14, ES_AUTOHSCROLL\n"                                                               \
  "  LTEXT " Q(work) ", IDC_STATIC, 210, 37, 62, 8\n"                                                                 \
  "  EDITTEXT 10098, 276, 34, 130, 14, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT " Q(test) ", IDC_STATIC, 14, 55, 54, 8\n"                                                                  \
  "  EDITTEXT 10099, 70, 52, 130, 14, ES_AUTOHSCROLL\n"                                                               \
  "  LTEXT " Q(version) ", IDC_STATIC, 210, 55, 62, 8\n"                                                              \
  "  EDITTEXT 10101, 276, 52, 130, 14, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT " Q(units) ", IDC_STATIC, 14, 73, 54, 8\n"                                                                 \
  "  EDITTEXT 10102, 70, 70, 130, 14, ES_AUTOHSCROLL\n"                                                               \
  "  LTEXT " Q(type) ", IDC_STATIC, 210, 73, 62, 8\n"                                                                 \
  "  EDITTEXT 10103, 276, 70, 130, 14, ES_AUTOHSCROLL\n"                                                              \
  "  GROUPBOX " Q(content) ", IDC_STATIC, 7, 100, 406, 196\n"                                                         \
  "  AUTOCHECKBOX " Q(fixture) ", 10154, 14, 112, 190, 10\n"                                                          \
  "  AUTOCHECKBOX " Q(minPad) ", 5020, 24, 126, 120, 10\n"                                                            \
  "  EDITTEXT 10232, 150, 124, 50, 14, ES_AUTOHSCROLL\n"                                                              \
  "  AUTOCHECKBOX " Q(minTp) ", 5021, 24, 142, 186, 10\n"                                                             \
  "  LTEXT " Q(smd) ", IDC_STATIC, 34, 158, 24, 8\n"                                                                  \
  "  EDITTEXT 10233, 58, 155, 50, 14, ES_AUTOHSCROLL\n"                                                               \
  "  LTEXT " Q(pin) ", IDC_STATIC, 118, 158, 24, 8\n"                                                                 \
  "  EDITTEXT 10234, 150, 155, 50, 14, ES_AUTOHSCROLL\n"                                                              \
  "  AUTOCHECKBOX " Q(gnd) ", 5167, 24, 174, 180, 10\n"                                                               \
  "  LTEXT " Q(perGrid) ", IDC_STATIC, 34, 190, 110, 8\n"                                                             \
  "  EDITTEXT 5169, 150, 187, 50, 14, ES_AUTOHSCROLL\n"                                                               \
  "  AUTOCHECKBOX " Q(bga) ", 5168, 24, 205, 180, 10\n"                                                               \
  "  AUTOCHECKBOX " Q(parts) ", 10155, 14, 223, 190, 10\n"                                                            \
  "  AUTOCHECKBOX " Q(foot) ", 10159, 24, 237, 180, 10\n"                                                             \
  "  AUTOCHECKBOX " Q(net) ", 10153, 214, 112, 190, 10\n"                                                             \
  "  AUTOCHECKBOX " Q(inaccess) ", 10156, 224, 126, 180, 10\n"                                                        \
  "  AUTOCHECKBOX " Q(toWnd) ", 10160, 234, 140, 170, 10\n"                                                           \
  "  AUTOCHECKBOX " Q(access) ", 10157, 224, 154, 180, 10\n"                                                          \
  "  AUTOCHECKBOX " Q(netlist) ", 10158, 224, 168, 180, 10\n"                                                         \
  "  AUTOCHECKBOX " Q(some) ", 10161, 224, 182, 132, 10\n"                                                            \
  "  EDITTEXT 10231, 358, 180, 48, 14, ES_AUTOHSCROLL\n"                                                              \
  "  AUTOCHECKBOX " Q(nc) ", 10162, 224, 196, 180, 10\n"                                                              \
  "  AUTOCHECKBOX " Q(probeCount) ", 10163, 224, 210, 180, 10\n"                                                      \
  "  AUTOCHECKBOX " Q(oneFoot) ", 10164, 224, 224, 180, 10\n"                                                         \
  "  PUSHBUTTON " Q(exclude) ", 5044, 14, 255, 130, 14\n"                                                             \
  "  PUSHBUTTON " Q(check) ", 5062, 150, 255, 130, 14\n"                                                               \
  "  LTEXT " Q(unit) ", IDC_STATIC, 14, 279, 30, 8\n"                                                                 \
  "  AUTORADIOBUTTON " Q(inch) ", 5058, 46, 278, 40, 10, WS_GROUP\n"                                                  \
  "  AUTORADIOBUTTON " Q(mm) ", 5080, 88, 278, 40, 10\n"                                                              \
  "  AUTORADIOBUTTON " Q(mil) ", 5081, 130, 278, 40, 10\n"                                                            \
  "  AUTOCHECKBOX " Q(footName) ", 5013, 224, 278, 100, 10, WS_GROUP\n"                                               \
  "  AUTOCHECKBOX " Q(english) ", 5082, 330, 278, 76, 10" englishStyle "\n"                                           \
  "  DEFPUSHBUTTON " Q(ok) ", IDOK, 306, 302, 50, 14\n"                                                               \
  "  PUSHBUTTON " Q(cancel) ", IDCANCEL, 363, 302, 50, 14\n"                                                          \
  "END\n"

// Lays out a label, one edit box and two buttons. The literals need a space before Q, since a name
// directly after a closing quote is read as a literal suffix in C++11 and later. Box 5066 is
// IDC_NET_NAMES; the number stands inside a string, where the constant can't reach it, so the two
// have to be changed together. ES_WANTRETURN lets Enter start a new line in the box instead of
// pressing the default button. Box and buttons end at the same right margin: 7 + 186 = 193 and 143
// + 50 = 193, of a width of 200.
#define NET_NAME_DIALOG(caption, label, ok, cancel) \
  "DIALOG 0, 0, 200, 180\n"                                                                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                 \
  "CAPTION " Q(caption) "\nBEGIN\n"                                                                            \
  "  LTEXT " Q(label) ", IDC_STATIC, 7, 7, 186, 8\n"                                                          \
  "  EDITTEXT 5066, 7, 18, 186, 134, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n"            \
  "  DEFPUSHBUTTON " Q(ok) ", IDOK, 86, 159, 50, 14\n"                                                         \
  "  PUSHBUTTON " Q(cancel) ", IDCANCEL, 143, 159, 50, 14\n"                                                   \
  "END\n"

namespace {

// A row holds a number and the English, simplified and traditional Chinese text. The report picks
// table texts by bare number, so a row must keep its number, and the rows named in the header must
// agree with the constants there. Placeholders have to keep their type and order in the three
// texts: "Nets:%d, percent:%.1f%%" with 12 and 3.4 gives "Nets:12, percent:3.4%". Rows 11 and 61
// are font faces, not words to translate. The space at the end of rows 10 and 37 is part of the
// text. The file filter pairs descriptions with patterns and closes with two bars.
constexpr vx::StringEntry kStrings[] = {
    {3, "End", "结束", "結束"},
    {8, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {10, "Testability Analysis Report ", "可测性分析报告 ", "可測性分析報告 "},
    {11, "MS Sans Serif", "宋体", "新細明體"},
    {12, "Table of Contents", "目录", "目錄"},
    {13, "Basic information", "基本信息", "基本資訊"},
    {14, "Fixture information", "治具信息", "治具資訊"},
    {15, "Net information", "网络信息", "網路資訊"},
    {16, "Parts information", "元件信息", "元件資訊"},
    {17, "Work number", "工单号", "工單號"},
    {18, "Test type", "测试类型", "測試類型"},
    {19, "Job name", "料号", "料號"},
    {20, "Version", "版本", "版本"},
    {21, "PCB Layer count", "PCB 层数", "PCB 層數"},
    {22, "Is blind", "是否盲孔", "是否盲孔"},
    {23, "PCB outline size", "PCB 外形尺寸", "PCB 外形尺寸"},
    {24, "Unit count", "连板数", "連板數"},
    {25, "File type", "文件类型", "檔案類型"},
    {26, "Work directory", "工作目录", "工作目錄"},
    {27, "Both side fixture", "双面治具", "雙面治具"},
    {28, "Top side fixture", "顶面治具", "頂面治具"},
    {29, "Bottom side fixture", "底面治具", "底面治具"},
    {30, "Probe land", "探针落点", "探針落點"},
    {31, "VIA unmask:", "过孔未盖阻焊：", "導通孔未蓋防焊："},
    {32, "VIA mask:", "过孔盖阻焊：", "導通孔蓋防焊："},
    {33, "Inaccessible Nets count(DIP NC Pin)", "不可测网络数(DIP NC 管脚)", "不可測網路數(DIP NC 接腳)"},
    {34, "Total Nets count", "网络总数", "網路總數"},
    {35, "Accessible Nets percent", "可测网络百分比", "可測網路百分比"},
    {36, "Special detail", "特殊明细", "特殊明細"},
    {37, "Test Pin on VIA ", "过孔上的测试针 ", "導通孔上的測試針 "},
    {38, "Test Pin on SMD", "SMD 上的测试针", "SMD 上的測試針"},
    {39, "Mini pad size", "最小焊盘尺寸", "最小焊墊尺寸"},
    {40, "Min space between probe", "探针最小间距", "探針最小間距"},
    {41, "Nets summary", "网络汇总", "網路匯總"},
    {42, "Nets count connects to one part pin ( untested )", "连接一个元件管脚的网络数（未测）",
     "連接一個元件接腳的網路數（未測）"},
    {43, "Nets count connects to NC pin(SMD)", "连接 NC 管脚的网络数(SMD)", "連接 NC 接腳的網路數(SMD)"},
    {44, "Nets count no connect", "无连接的网络数", "無連接的網路數"},
    {45, "Inaccessible Nets detail:", "不可测网络明细：", "不可測網路明細："},
    {46, "Accessible Nets detail:", "可测网络明细：", "可測網路明細："},
    {47, "Netlist table:", "网络表：", "網路表："},
    {48, "Component summary", "元件汇总", "元件匯總"},
    {49, "Total component count", "元件总数", "元件總數"},
    {50, "Total pin count", "管脚总数", "接腳總數"},
    {51, "Nets count connects to more than 2 part pins", "连接 2 个以上元件管脚的网络数",
     "連接 2 個以上元件接腳的網路數"},
    {52, "Accessible pin count", "可测管脚数", "可測接腳數"},
    {53, "Pin count", "管脚数", "接腳數"},
    {54, "Inaccessible pin count", "不可测管脚数", "不可測接腳數"},
    {55, "Inaccessible pin(Note:NC pin sign '(')", "不可测管脚(注：NC 管脚标记 '(')",
     "不可測接腳(註：NC 接腳標記 '(')"},
    {56, "Top", "顶面", "頂面"},
    {57, "Bottom", "底面", "底面"},
    {58, "Nets count that need to Access(DIP NC Pin)", "需要测试的网络数(DIP NC 管脚)",
     "需要測試的網路數(DIP NC 接腳)"},
    {59, "NC pin count(SMD)", "NC 管脚数(SMD)", "NC 接腳數(SMD)"},
    {60, "Pin count that need to access", "需要测试的管脚数", "需要測試的接腳數"},
    {61, "MS Sans Serif", "黑体", "黑體"},
    {62, "Accessible Nets count(DIP NC pin)", "可测网络数(DIP NC 管脚)", "可測網路數(DIP NC 接腳)"},
    {67, "Net and component that test pin size is %s:", "测试针尺寸为 %s 的网络和元件：",
     "測試針尺寸為 %s 的網路和元件："},
    {68, "Inaccessible NC Pin Nets:", "不可测 NC 管脚网络：", "不可測 NC 接腳網路："},
    {69, "*.SMD part pin - SMD part pin, Nets:%d, percent:%.1f%%",
     "*.SMD 元件管脚 - SMD 元件管脚，网络：%d，百分比：%.1f%%",
     "*.SMD 元件接腳 - SMD 元件接腳，網路：%d，百分比：%.1f%%"},
    {70, "*.VIA mask, Nets:%d, percent:%.1f%%", "*.过孔盖阻焊，网络：%d，百分比：%.1f%%",
     "*.導通孔蓋防焊，網路：%d，百分比：%.1f%%"},
    {71, "*.Nail access, Nets:%d, percent:%.1f%%", "*.针可达性，网络：%d，百分比：%.1f%%",
     "*.針可達性，網路：%d，百分比：%.1f%%"},
    {72, "*.Overlapped, Nets:%d, percent:%.1f%%", "*.重叠，网络：%d，百分比：%.1f%%",
     "*.重疊，網路：%d，百分比：%.1f%%"},
    {73, "Output Testability Report", "输出可测性报告", "輸出可測性報告"},
    {74, "Fixture information", "治具信息", "治具資訊"},
    {75, "Net information", "网络信息", "網路資訊"},
    {76, "Component information", "元件信息", "元件資訊"},
    {86, "Coordinate", "坐标", "座標"},
    {87, "PAD size", "焊盘尺寸", "焊墊尺寸"},
    {88, "Pin size", "针尺寸", "針尺寸"},
    {89, "Pin", "管脚", "接腳"},
    {90, "Pad size less than %s", "焊盘尺寸小于 %s", "焊墊尺寸小於 %s"},
    {99, "*.Be deleted, NET:%d, percent:%.1f%%", "*.已删除，网络：%d，百分比：%.1f%%",
     "*.已刪除，網路：%d，百分比：%.1f%%"},
    {100, "*.VIA mask and Overlapped, Nets:%d, percent:%.1f%%", "*.过孔盖阻焊且重叠，网络：%d，百分比：%.1f%%",
     "*.導通孔蓋防焊且重疊，網路：%d，百分比：%.1f%%"},
    {101, "*.No appropriate probe, Nets:%d, percent:%.1f%%", "*.没有合适的探针，网络：%d，百分比：%.1f%%",
     "*.沒有合適的探針，網路：%d，百分比：%.1f%%"},
    {102, "*.No select condition, Nets:%d, percent:%.1f%%", "*.没有选择条件，网络：%d，百分比：%.1f%%",
     "*.沒有選擇條件，網路：%d，百分比：%.1f%%"},
    {103, "*.No need to access, Nets:%d, percent:%.1f%%", "*.不需要测试，网络：%d，百分比：%.1f%%",
     "*.不需要測試，網路：%d，百分比：%.1f%%"},
    {106, "Name", "名称", "名稱"},
    {107, "Spacing", "间距", "間距"},
    {108, "*.Nail access[TP->Board edge], Nets:%d, percent:%.1f%%", "*.针可达性[TP->板边]，网络：%d，百分比：%.1f%%",
     "*.針可達性[TP->板邊]，網路：%d，百分比：%.1f%%"},
    {109, "*.Nail access[TP->Low part], Nets:%d, percent:%.1f%%", "*.针可达性[TP->低元件]，网络：%d，百分比：%.1f%%",
     "*.針可達性[TP->低元件]，網路：%d，百分比：%.1f%%"},
    {110, "*.Nail access[TP->High part], Nets:%d, percent:%.1f%%", "*.针可达性[TP->高元件]，网络：%d，百分比：%.1f%%",
     "*.針可達性[TP->高元件]，網路：%d，百分比：%.1f%%"},
    {111, "*.Nail access[TP->TP], Nets:%d, percent:%.1f%%", "*.针可达性[TP->TP]，网络：%d，百分比：%.1f%%",
     "*.針可達性[TP->TP]，網路：%d，百分比：%.1f%%"},
    {112, "Net detail connects to one part pin", "连接一个元件管脚的网络明细", "連接一個元件接腳的網路明細"},
    {121, "Total net count (no NC)", "网络总数（不含 NC）", "網路總數（不含 NC）"},
    {132, "Accessible", "可测", "可測"},
    {133, "No need to access", "不需要测试", "不需要測試"},
    {134, "Mask", "阻焊", "防焊"},
    {135, "Overlapped", "重叠", "重疊"},
    {136, "No appropriate probe", "没有合适的探针", "沒有合適的探針"},
    {137, "SMD pin", "SMD 管脚", "SMD 接腳"},
    {138, "No select condition", "没有选择条件", "沒有選擇條件"},
    {139, "Nail access", "针可达性", "針可達性"},
    {140, "Mask and Overlapped", "阻焊且重叠", "防焊且重疊"},
    {152, "Find inaccessible nets", "查找不可测网络", "查找不可測網路"},
    {165, "File is exist, overwrite it?", "文件已存在，是否覆盖？", "檔案已存在，是否覆蓋？"},
    {167, "Test point count less than:", "测试点数少于：", "測試點數少於："},
    {169, "Part", "元件", "元件"},
    {171, "Nail", "针", "針"},
    {182, "Access percent", "可测百分比", "可測百分比"},
    {186, "Mini TP<->SMD(%s)/PIN(%s)(Pad edge-edge) detail", "最小 TP<->SMD(%s)/PIN(%s)(焊盘边到边)明细",
     "最小 TP<->SMD(%s)/PIN(%s)(焊墊邊到邊)明細"},
    {187, "GND TP Count on BOTTOM ( per grid < %d )", "底面 GND 测试点数（每格 < %d）",
     "底面 GND 測試點數（每格 < %d）"},
    {188, "VCC/POWER/GND TP On BGA", "BGA 上的 VCC/POWER/GND 测试点", "BGA 上的 VCC/POWER/GND 測試點"},
    {189, "Region", "区域", "區域"},
    {190, "Testpoint count", "测试点数", "測試點數"},
    {IDS_TR_HTML_FILTER, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||",
     "Html 文件(*.htm)|*.htm;*.html|所有文件 (*.*)|*.*||", "Html 檔案(*.htm)|*.htm;*.html|所有檔案 (*.*)|*.*||"},
};

// The 41 arguments are matched by position alone: a missing one stops the build, but two swapped
// labels compile and show up on the wrong controls. The style argument here makes the line of box
// 5082 end in "330, 278, 76, 10, NOT WS_VISIBLE"; the control exists but starts hidden, so code
// that reads IDC_TR_ENGLISH still finds it. Commas inside a literal, as in "[1,2,3,4]", don't
// split an argument. The text is an array and not a pointer because the resource table takes its
// length with sizeof.
const char kReportEn[] =
    REPORT_DIALOG("Testability Report", "Basic information", "File path:", "Browse...",
                  "Job name:", "Work number:", "Test type:", "Version:", "Unit count:", "File type:", "Output content",
                  "Fixture information", "Mini pad detail", "Mini TP<->SMD/PIN(Pad edge-edge) detail",
                  "SMD:", "PIN:", "Checking TP on GND", "TP count per grid>=:", "Checking GND/VCC TP on BGA",
                  "Component information", "Probe detail on foot", "Net information", "Untestable net detail",
                  "Output to output window", "Testable net detail", "Net table", "Some probes detail[1,2,3,4]",
                  "Untestable NC foot", "Test point count less than", "Net detail connects to one part pin",
                  "Exclude untestable net", "Need check accessable", "Unit:", "Inch", "mm", "mil", "Use foot name",
                  "English", ", NOT WS_VISIBLE", "OK", "Cancel");
// The style argument is empty, so the line of box 5082 ends after its height and the "English" box
// shows in this language. The empty literal still has to be there, since the macro takes a fixed
// number of arguments. Inch, mm and mil form one radio group: WS_GROUP on 5058 opens it and
// WS_GROUP on the foot-name box 5013 closes it, so choosing one unit clears the other two.
const char kReportSc[] = REPORT_DIALOG(
    "可测性报告", "基本信息", "文件路径：", "浏览...", "料号：", "工单号：", "测试类型：", "版本：", "连板数：",
    "文件类型：", "输出内容", "治具信息", "最小焊盘明细", "最小 TP<->SMD/PIN(焊盘边到边)明细", "SMD：", "PIN：",
    "检查 GND 上的测试点", "每格测试点数>=：", "检查 BGA 上的 GND/VCC 测试点", "元件信息", "元件管脚探针明细",
    "网络信息", "不可测网络明细", "输出到输出窗口", "可测网络明细", "网络表", "部分探针明细[1,2,3,4]", "不可测 NC 管脚",
    "测试点数少于", "连接一个元件管脚的网络明细", "排除不可测网络", "需要检查可测性", "单位：", "Inch", "mm", "mil",
    "使用管脚名", "English", "", "确定", "取消");
// The texts go into the same coordinates as the other two languages, so a longer label gets no
// more room: check box 10161 has 132 units from x 224 and ends at 356, two units before edit box
// 10231 at 358. The indent of a check box shows what it belongs to: 10154 stands at x 14 and its
// details 5020, 5021, 5167 and 5168 at x 24. The indent is just drawn; nothing in the template
// makes a detail depend on the box above it.
const char kReportTc[] = REPORT_DIALOG(
    "可測性報告", "基本資訊", "檔案路徑：", "瀏覽...", "料號：", "工單號：", "測試類型：", "版本：", "連板數：",
    "檔案類型：", "輸出內容", "治具資訊", "最小焊墊明細", "最小 TP<->SMD/PIN(焊墊邊到邊)明細", "SMD：", "PIN：",
    "檢查 GND 上的測試點", "每格測試點數>=：", "檢查 BGA 上的 GND/VCC 測試點", "元件資訊", "元件接腳探針明細",
    "網路資訊", "不可測網路明細", "輸出到輸出視窗", "可測網路明細", "網路表", "部分探針明細[1,2,3,4]", "不可測 NC 接腳",
    "測試點數少於", "連接一個元件接腳的網路明細", "排除不可測網路", "需要檢查可測性", "單位：", "Inch", "mm", "mil",
    "使用接腳名", "English", "", "確定", "取消");

// The four texts are caption, label, default button and cancel button. As the default button, OK
// answers Enter while the focus is neither in the edit box nor on Cancel.
const char kNetNameEn[] = NET_NAME_DIALOG("Net name", "Net name:", "OK", "Cancel");
// Shares the coordinates of the English text, so the 186 units of the label line and the 50 of a
// button have to hold the Chinese words as well.
const char kNetNameSc[] = NET_NAME_DIALOG("网络名", "网络名：", "确定", "取消");
// The texts stay free of quote marks, since Q adds the outer pair and a bare one inside would end
// the caption early.
const char kNetNameTc[] = NET_NAME_DIALOG("網路名", "網路名：", "確定", "取消");

// A row gives the resource type, the dialog's number, the language, the text and its length.
// sizeof counts the closing zero of a literal, so one is taken off: "AB" has a sizeof of 3 and a
// length of 2. It counts bytes, not characters, which matters for the Chinese texts. This works
// while the texts are arrays; for a pointer, sizeof would give the size of the pointer. A dialog
// takes three rows under the same number, one per language, so a new template needs a constant in
// the header, three texts and three rows.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_TESTABILITY_REPORT, vx::kLangEnglish, kReportEn, sizeof(kReportEn) - 1},
    {RT_DIALOG, IDD_TESTABILITY_REPORT, vx::kLangSimplifiedChinese, kReportSc, sizeof(kReportSc) - 1},
    {RT_DIALOG, IDD_TESTABILITY_REPORT, vx::kLangTraditionalChinese, kReportTc, sizeof(kReportTc) - 1},
    {RT_DIALOG, IDD_NET_NAME, vx::kLangEnglish, kNetNameEn, sizeof(kNetNameEn) - 1},
    {RT_DIALOG, IDD_NET_NAME, vx::kLangSimplifiedChinese, kNetNameSc, sizeof(kNetNameSc) - 1},
    {RT_DIALOG, IDD_NET_NAME, vx::kLangTraditionalChinese, kNetNameTc, sizeof(kNetNameTc) - 1},
};

}  // namespace

// Hands out the one module that holds the report's texts and dialogs. Callers get a reference to
// an object that lives until the program ends; they don't own it, and two calls give the same
// object. The string numbers begin at 3 and are not reserved for this table, so a lookup has to be
// made while this module is the current one; under another module the same number could name a
// different text.
const CResourceModule& TestabilityResources() {
  // A function-local static is built on the first call, and since C++11 this also holds when two
  // threads make that call at once: one builds, the other waits. The tables above have static
  // storage, so whatever the module keeps of them stays valid for its whole life. The name
  // "Testforge" is also given to the library's main module, so it doesn't tell the two apart.
  static const CResourceModule module("Testforge", kStrings, kResources);
  return module;
}
