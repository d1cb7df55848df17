// The strings of the NAR compare: its output-pane lines and its progress text.
#pragma once

#include <base/WinTypes.h>

// Numbers the strings of the NAR compare so that code can ask for them by id. The values form
// separate blocks, 81 to 83, 147, 155 to 163 and 33100 to 33102, so a gap between them is not
// proof of a free number.
constexpr UINT IDS_NAR_INPUT_FILE = 81;
constexpr UINT IDS_NAR_OUTPUT_MAP_FILE = 82;
constexpr UINT IDS_NAR_OUTPUT_COMPARE = 83;
constexpr UINT IDS_NAR_ERROR = 147;
constexpr UINT IDS_NAR_FORMAT_INCORRECT = 155;
constexpr UINT IDS_NAR_NET_SAME_PART_DIFFERENT = 156;
constexpr UINT IDS_NAR_RECORD_CANNOT_MAP = 157;
constexpr UINT IDS_NAR_NET_NOT_MAPPED = 158;
constexpr UINT IDS_NAR_MULTI_RECORD = 159;
constexpr UINT IDS_NAR_WARNING = 160;
constexpr UINT IDS_NAR_PART_NOT_FOUND = 161;
constexpr UINT IDS_NAR_UPDATE_NAIL = 162;
constexpr UINT IDS_NAR_NO_NAIL_NET = 163;
constexpr UINT IDS_NAR_SECONDARY_REPLACED = 33100;
constexpr UINT IDS_NAR_DOING = 33101;
constexpr UINT IDS_NAR_NAIL_ABOVE_RANGE = 33102;
