// Fitting a grid's columns to its headings, a grid's or a list's columns to all of their text, and
// the window a grid sits in to its columns.
#pragma once

#include "platform_uiExport.h"

class CGridCtrl;
class CListCtrl;

/// Widens each column of the grid that would cut off one of its headings (its text in a fixed
/// row, or any text of a fixed column) to show it whole in the grid's font; never narrows one.
PLATFORM_UI_API void WidenColumnsToHeadings(CGridCtrl& grid);
/// Widens each column of the grid that would cut off any of its texts, headings and cells alike,
/// and for a combo-list column any of its choices, to show it whole; never narrows one.
PLATFORM_UI_API void WidenColumnsToText(CGridCtrl& grid);
/// Widens the grid, within the screen, to show all of its columns beside a vertical scroll bar:
/// the window it sits in grows by as much, its controls right of the grid move with the grid's
/// right edge, and a dialog is centred again. Never narrows either.
PLATFORM_UI_API void WidenWindowToColumns(CGridCtrl& grid);
/// Widens each column of the list that would shorten its heading or the text of any of its items
/// to show it whole as the list lays its cells out; never narrows one.
PLATFORM_UI_API void WidenColumnsToText(CListCtrl& list);
