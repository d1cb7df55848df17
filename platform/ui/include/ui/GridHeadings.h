// Fitting a grid's columns to its headings, or to all of its text.
#pragma once

#include "platform_uiExport.h"

class CGridCtrl;

/// Widens each column of the grid that would cut off one of its headings (its text in a fixed
/// row, or any text of a fixed column) to show it whole in the grid's font; never narrows one.
PLATFORM_UI_API void WidenColumnsToHeadings(CGridCtrl& grid);
/// Widens each column of the grid that would cut off any of its texts, headings and cells alike,
/// and for a combo-list column any of its choices, to show it whole; never narrows one.
PLATFORM_UI_API void WidenColumnsToText(CGridCtrl& grid);
