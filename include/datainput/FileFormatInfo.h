// _FILE_FORMAT_INFO: how a photoplot or drill file writes its numbers, as the import dialog sets
// it on a sink before a read and as a reader's identification reports it.
#pragma once

#include <cstdint>

struct _FILE_FORMAT_INFO {
  int32_t nIntegar;   ///< integer digits
  int32_t nDecimal;   ///< decimal digits
  int32_t nUnit;      ///< 0 inch, otherwise metric
  int32_t bAbs;       ///< nonzero absolute, 0 incremental
  int32_t nZeroMode;  ///< 0 leading zeros omitted, 1 trailing omitted, 2 decimal point, 3 none omitted
  int32_t bOpen360;   ///< 0 single-quadrant arcs, nonzero full-circle arcs
  int32_t nHeadUnit;  ///< tool unit: 0 inch, 1 mm, 2 mil
  int32_t charset;    ///< 0 ASCII, 1 EBCDIC, 2 EIA
};

/// The number format an import starts from until the dialog sets another.
inline constexpr _FILE_FORMAT_INFO kDefaultFileFormat = {3, 3, 1, 1, 0, 1, 1, 0};
