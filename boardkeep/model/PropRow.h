// Helpers that fill property groups and rows from the library's string table.
#pragma once

#include <boardkeep/IPropertyObj.h>

/// The property groups of a feature: its plain rows and its advanced ones.
enum { GROUP_NORMAL = 0, GROUP_ADVANCED = 1 };

/// Fills a group: caption from string nCaption, shown, nRows rows.
void FillPropGroup(PROP_GROUP* pGroup, UINT nCaption, int nRows);

/// Fills the common fields of a row: caption from string nCaption, the key, kind and flags.
void FillPropRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, int nKind, UINT nFlags);

/// An integer row.
void FillIntRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, UINT nFlags, int nValue);

/// A text row.
void FillTextRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, UINT nFlags, const CString& sValue);
