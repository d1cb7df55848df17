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

// Undo records and the value and text-template dialogs.
constexpr UINT IDS_ADD_FEATURE = 15;        // description of an undo record of added features
constexpr UINT IDS_DELETE_FEATURE = 16;     // description of an undo record of deleted features
constexpr UINT IDS_FAIL_TO_OPEN_FILE = 22;  // a file cannot be opened or created
constexpr UINT IDS_UNKNOWN_FORMAT = 176;    // a text sample file cannot be read

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
