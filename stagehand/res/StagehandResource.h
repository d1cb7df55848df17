// The application framework library's own resources: its string table and its dialogs in the
// three languages, and the board view's cursor.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

/// Ids of the library's strings.
constexpr UINT IDS_STAGEHAND_DELETE_COMPONENT = 61700;
constexpr UINT IDS_STAGEHAND_UNDO_ACTIONS = 61701;
constexpr UINT IDS_STAGEHAND_VERSION_ERROR = 61702;
constexpr UINT IDS_STAGEHAND_SAVE_AS = 61703;
constexpr UINT IDS_STAGEHAND_SAVE_COPY = 61704;
constexpr UINT IDS_STAGEHAND_USER_XY = 61705;
constexpr UINT IDS_STAGEHAND_ABS_XY = 61706;
constexpr UINT IDS_STAGEHAND_NO_SNAP = 61707;
constexpr UINT IDS_STAGEHAND_SNAP = 61708;
constexpr UINT IDS_STAGEHAND_PROCESSING = 61709;
constexpr UINT IDS_STAGEHAND_RESET_ALL = 61710;
constexpr UINT IDS_STAGEHAND_APPLY_NEXT = 61711;
constexpr UINT IDS_STAGEHAND_AUTOMATIC = 61712;
constexpr UINT IDS_STAGEHAND_MORE_COLORS = 61713;
constexpr UINT IDS_STAGEHAND_ALL_FILES = 61714;
constexpr UINT IDS_STAGEHAND_BAR_FONT = 61715;
constexpr UINT IDS_STAGEHAND_PRINT_APPLY = 61716;
constexpr UINT IDS_STAGEHAND_PAGE_SPACE_TOO_LARGE = 61717;
/// A display-settings file with values the view cannot use: %1 the file, %2 the settings.
constexpr UINT IDS_STAGEHAND_SETTINGS_RESET = 61718;
/// A display-settings file that cannot be written: %1 the file.
constexpr UINT IDS_STAGEHAND_SETTINGS_UNSAVED = 61719;
/// The names of the view's lengths: four line widths (map line, text leader, nail shape, frame),
/// the two grid steps and the backup test point sign.
constexpr UINT IDS_STAGEHAND_SETTING_NAME_FIRST = 61720;
/// A display-settings file that cannot be read, left as it is: %1 the file, %2 why.
constexpr UINT IDS_STAGEHAND_SETTINGS_UNREADABLE = 61730;
/// Why: a link to nothing, a loop of links, a folder or device, no permission, anything else.
constexpr UINT IDS_STAGEHAND_FILE_DANGLING = 61731;
constexpr UINT IDS_STAGEHAND_FILE_LOOP = 61732;
constexpr UINT IDS_STAGEHAND_FILE_NOT_REGULAR = 61733;
constexpr UINT IDS_STAGEHAND_FILE_DENIED = 61734;
constexpr UINT IDS_STAGEHAND_FILE_UNOPENED = 61735;
/// The settings store cannot keep the settings changed: %1 the store's file; with %2, why.
constexpr UINT IDS_STAGEHAND_STORE_UNSAVED = 61736;
constexpr UINT IDS_STAGEHAND_STORE_UNSAVED_WHY = 61737;
/// The settings store's lock held by another program: %1 the store's file, %2 the lock file, %3
/// the program (or IDS_STAGEHAND_HOLDER_UNKNOWN).
constexpr UINT IDS_STAGEHAND_STORE_HELD = 61746;
constexpr UINT IDS_STAGEHAND_HOLDER_UNKNOWN = 61747;
/// The settings store kept in memory: %1 the store's file, %2 the file or folder that refused the
/// change, %3 why (one of the IDS_STAGEHAND_WHY_ texts).
constexpr UINT IDS_STAGEHAND_STORE_KEPT = 61748;
/// The view settings file's lock held by another program: %1 the file, %2 the lock file, %3 the
/// program.
constexpr UINT IDS_STAGEHAND_SETTINGS_HELD = 61749;
/// The view settings not saved: %1 the file, %2 the file or folder that refused them, %3 why.
constexpr UINT IDS_STAGEHAND_SETTINGS_UNSAVED_WHY = 61750;
/// Why a file or folder refuses a change: a folder, a link, another user's file in a shared
/// folder, no permission to write in it, a read-only file system, missing, anything else.
constexpr UINT IDS_STAGEHAND_WHY_FOLDER = 61751;
constexpr UINT IDS_STAGEHAND_WHY_LINK = 61752;
constexpr UINT IDS_STAGEHAND_WHY_NOT_TRUSTED = 61753;
constexpr UINT IDS_STAGEHAND_WHY_NO_WRITE = 61754;
constexpr UINT IDS_STAGEHAND_WHY_READ_ONLY = 61755;
constexpr UINT IDS_STAGEHAND_WHY_MISSING = 61756;
constexpr UINT IDS_STAGEHAND_WHY_UNWRITTEN = 61757;
/// The settings store's changes still unwritten when the program ends, lost: %1 the store's file,
/// %2 the lock file, %3 the program holding it; with _WHY, %2 the file or folder that refused
/// them and %3 why.
constexpr UINT IDS_STAGEHAND_STORE_LOST = 61758;
constexpr UINT IDS_STAGEHAND_STORE_LOST_WHY = 61759;
/// The view settings still unsaved when the view closes, lost: %1 the file, then as above.
constexpr UINT IDS_STAGEHAND_SETTINGS_LOST = 61760;
constexpr UINT IDS_STAGEHAND_SETTINGS_LOST_WHY = 61761;

/// The board view's own cursor.
constexpr UINT IDC_STAGEHAND_VIEW = 153;

// The docking panes: the output, property and preview panes.
constexpr UINT IDS_STAGEHAND_FIND_TO_END = 61740;
constexpr UINT IDS_STAGEHAND_FAIL_OPEN_FILE = 61741;
constexpr UINT IDS_STAGEHAND_TEXT_FILTER = 61742;
constexpr UINT IDS_STAGEHAND_FAIL_CHANGE = 61743;
constexpr UINT IDS_STAGEHAND_PROPERTY = 61744;
constexpr UINT IDS_STAGEHAND_OTHER_COLOR = 61745;

/// The panes' context menus: "Output" and "Navigate" popups, in that order.
constexpr UINT IDR_STAGEHAND_PANE_MENU = 1000;
constexpr UINT ID_OUTPUT_CLOSE_OTHER_LAYER = 35001;
constexpr UINT ID_OUTPUT_SAVE_AS = 35002;
constexpr UINT ID_OUTPUT_CLEAR_ALL = 35006;
constexpr UINT ID_OUTPUT_MARK_ALL = 35010;
constexpr UINT ID_OUTPUT_CANCEL_MARK_ALL = 35011;
constexpr UINT ID_OUTPUT_SET_FOCUS_FEATURE = 35012;
constexpr UINT ID_OUTPUT_PAN_ONLY = 35019;
constexpr UINT ID_OUTPUT_SELECT_ALL = 35021;
constexpr UINT ID_OUTPUT_CLEAR_ONE = 35023;
constexpr UINT ID_OUTPUT_CANCEL_SELECT_ALL = 35025;

/// Resources of the layer, part, navigator and help panes.
constexpr UINT IDR_LAYER_BAR = 158;     // toolbar and its images
constexpr UINT IDR_NAVIGATE_BAR = 160;  // toolbar and its images
constexpr UINT IDI_LAYER_DRILL = 165;
constexpr UINT IDI_LAYER_GRAPHIC = 166;
constexpr UINT IDI_LAYER_MILL = 167;
constexpr UINT IDI_LAYER_PANEL = 168;
constexpr UINT IDI_LAYER_TEST = 169;
constexpr UINT IDI_LAYER_LOCKED = 170;
constexpr UINT IDR_HELP_BAR = 171;   // toolbar and its images
constexpr UINT IDB_HELP_TREE = 172;  // the two 16-pixel images of the help topics

constexpr UINT ID_LAYER_DELETE = 35003;
constexpr UINT ID_LAYER_ALL_ON = 35004;
constexpr UINT ID_LAYER_ALL_OFF = 35005;
constexpr UINT ID_HELP_BUTTON1 = 35007;
constexpr UINT ID_HELP_BUTTON2 = 35008;
constexpr UINT ID_HELP_BUTTON3 = 35009;
constexpr UINT ID_NAVIGATE_REFRESH = 35013;
constexpr UINT ID_NAVIGATE_PART = 35014;
constexpr UINT ID_NAVIGATE_NET = 35015;
constexpr UINT ID_NAVIGATE_OUTLINE = 35016;
constexpr UINT ID_NAVIGATE_PROBE = 35017;
constexpr UINT ID_NAVIGATE_NAIL = 35018;

constexpr UINT IDS_LAYER_DELETE_ASK = 61800;
constexpr UINT IDS_PART_NO = 61801;
constexpr UINT IDS_PART_NAME = 61802;
constexpr UINT IDS_PART_ANGLE = 61803;
constexpr UINT IDS_PART_TYPE = 61804;
constexpr UINT IDS_PART_LAYER = 61805;
constexpr UINT IDS_PART_PIN_COUNT = 61806;
constexpr UINT IDS_PART_VALUE = 61807;
constexpr UINT IDS_PART_DESCRIPTION = 61808;
constexpr UINT IDS_PART_SERIAL = 61809;
constexpr UINT IDS_PART_DELETE_ASK = 61810;
constexpr UINT IDS_PART_RENAME_ASK = 61811;
constexpr UINT IDS_NAVIGATE_FIND = 61812;
constexpr UINT IDS_NAVIGATE_UNDEFINED = 61813;
constexpr UINT IDS_HELP_CAPTION = 61814;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& StagehandResources();
/// One of the library's strings in the thread's language.
CString StagehandString(UINT nId);
