// The CAM and data-input library's resource ids and its resource module: the string table in
// English, simplified and traditional Chinese.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_FAIL_TO_CONVERT = 8;      // a layer conversion failed
constexpr UINT IDS_DONE = 14;                // a command finished
constexpr UINT IDS_CONVERT_TO_DRILL = 18;    // question before graphic to drill (%s layer name)
constexpr UINT IDS_CONVERT_TO_GRAPHIC = 31;  // question before drill to graphic (%s layer name)

// The edit-tool bases and the zoom, pan and selection tools.
constexpr UINT IDS_SELECTED_FEATURES = 7;       // selection summary head (%d total)
constexpr UINT IDS_SELECT_AREA = 65;            // command text of the selection tools
constexpr UINT IDS_ZOOM_AREA = 70;              // command text of "E_ZoomArea"
constexpr UINT IDS_ZOOM_IN_OUT = 71;            // command text of "E_ZoomInOut"
constexpr UINT IDS_ZOOM_PAN = 161;              // command text of "E_MoveScreen"
constexpr UINT IDS_SELECT_DCODE = 173;          // question before selecting a D-code (%d)
constexpr UINT IDS_SELECT_TOOL = 174;           // question before selecting a tool (%d)
constexpr UINT IDS_NO_FEATURE_SELECTED = 3201;  // selection summary when nothing is selected
constexpr UINT IDS_EDITED_FEATURES = 3202;      // edited count (%d this time, %d in total)
constexpr UINT IDC_PAN_DRAGGING = 3057;         // cursor of the pan tool while dragging
constexpr UINT IDC_PAN_IDLE = 3058;             // cursor of the pan tool otherwise

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
