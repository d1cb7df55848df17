// The board model library's own resources: its string table in three languages. Captions and
// option texts are always read from this table, whatever module the caller has in force.
#pragma once

#include <base/Resource.h>
#include <base/String.h>

/// The library's resource module.
const CResourceModule& BoardkeepResources();

/// String nId of the library's table in the thread's language ("" when missing).
CString LoadBoardkeepString(UINT nId);

/// Ids of the strings the model's own rows use.
enum BoardkeepStringId : UINT {
  IDS_LAYER_NAME = 1,
  IDS_LINE_COLOR = 2,
  IDS_PAD_COLOR = 3,
  IDS_LAYER_FROM = 4,
  IDS_LAYER_TO = 5,
  IDS_TYPE_TOP = 6,
  IDS_TYPE_DOCUMENT = 18,
  IDS_TYPE = 19,
  IDS_SOLDER_MASK = 20,
  IDS_INITIAL_NAME = 21,
  IDS_DIAMETER = 29,
  IDS_X = 30,
  IDS_NET = 31,
  IDS_COORDINATE = 32,
  IDS_THROUGH_LAYER = 33,
  IDS_TOOL = 34,
  IDS_TOOL_NO = 35,
  IDS_TOOL_SIZE = 36,
  IDS_ADVANCED = 37,
  IDS_Y = 38,
  IDS_HOLE_WIDTH = 39,
  IDS_HOLE_HEIGHT = 40,
  IDS_DCODE = 41,
  IDS_SHAPE = 42,
  IDS_WIDTH = 43,
  IDS_HEIGHT = 44,
  IDS_START_X = 45,
  IDS_START_Y = 46,
  IDS_END_X = 47,
  IDS_END_Y = 48,
  IDS_START_ANGLE = 49,
  IDS_SWEEP_ANGLE = 50,
  IDS_ANGLE = 51,
  IDS_CLOCKWISE = 52,
  IDS_NORMAL = 54,
  IDS_VISIBLE = 70,
  IDS_LINE = 71,
  IDS_PAD = 72,
  IDS_BOTH = 73,
  IDS_LOGIC_LAYER = 107,
  IDS_COUNT = 108,
  IDS_INCLUDE = 109,
  IDS_INITIAL_PATH = 120,
  IDS_REASON_FIRST = 132,
  IDS_UNTEST_REASON = 141,
  IDS_HOLE_X = 152,
  IDS_HOLE_Y = 153
};
