// The resources of the scan-edge, sensor order and delete-all-components commands: their strings,
// the templates of "Scan edge" and "Sensor setting" and the pictures of the sensor order buttons.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <vector>

// Strings.
constexpr UINT IDS_DECALWORK_DELETE_ALL_PARTS_ASK = 16;
constexpr UINT IDS_DECALWORK_DELETE_ALL_PARTS_UNDO = 17;
constexpr UINT IDS_DECALWORK_SENSOR_NO = 76;
constexpr UINT IDS_DECALWORK_SENSOR_NAIL = 81;
constexpr UINT IDS_DECALWORK_DELETE_ALL_DECALS_ASK = 34400;
constexpr UINT IDS_DECALWORK_SENSOR_NAME = 34401;
constexpr UINT IDS_DECALWORK_SENSOR_UP = 34402;
constexpr UINT IDS_DECALWORK_SENSOR_DOWN = 34403;
/// "Res Value Err", "Cap Value Err" and "Ind Value Err" in a row, by middle kind.
constexpr UINT IDS_DECALWORK_SCAN_VALUE_ERR = 34404;
constexpr UINT IDS_DECALWORK_SCAN_NO_NET = 34407;
constexpr UINT IDS_DECALWORK_SCAN_NOT_EXIST = 34408;
constexpr UINT IDS_DECALWORK_SCAN_HAS_EXISTED = 34409;

/// The templates of the two dialogs in the three languages and the pictures of their buttons.
std::vector<vx::ResourceEntry> ScanDialogResources();

// "Scan edge".
constexpr UINT IDD_DECALWORK_SCAN_EDGE = 12015;
constexpr int IDC_DECALWORK_SCAN_SCAN = 12100;
constexpr int IDC_DECALWORK_SCAN_LINKS = 12101;
/// The check box of middle kind k is IDC_DECALWORK_SCAN_RESISTOR + 2k, its edit the id after it.
constexpr int IDC_DECALWORK_SCAN_RESISTOR = 12102;
constexpr int IDC_DECALWORK_SCAN_RESISTANCE = 12103;
constexpr int IDC_DECALWORK_SCAN_CAPACITOR = 12104;
constexpr int IDC_DECALWORK_SCAN_CAPACITANCE = 12105;
constexpr int IDC_DECALWORK_SCAN_INDUCTOR = 12106;
constexpr int IDC_DECALWORK_SCAN_INDUCTANCE = 12107;

// "Sensor setting".
constexpr UINT IDD_DECALWORK_SENSOR_SETTING = 12019;
constexpr int IDC_DECALWORK_SENSOR_GRID = 14057;
constexpr int IDC_DECALWORK_SENSOR_UP = 14061;
constexpr int IDC_DECALWORK_SENSOR_DOWN = 14062;
constexpr int IDC_DECALWORK_SENSOR_SORT = 12155;
constexpr UINT IDB_DECALWORK_SENSOR_UP = 14022;
constexpr UINT IDB_DECALWORK_SENSOR_DOWN = 14021;
