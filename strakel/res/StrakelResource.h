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

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
