// The texts of the twisted-pair holes: the nails and nets the user names, the ring search for a
// free pixel near a probe, the grid cell name of a position and the nail lists written in the
// fixture nails text.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class CCellCanvas;
class COutputText;
class IGraphicData;
class IProbe;
class IProbeDB;
struct ICT_PARA;

/// The highest nail number the nails text may name.
constexpr int kMostNailNumber = 50000;

/// Flags the nails of a text like "F5-F7, 12": ranges a-b with a < b and single numbers, 0 to
/// 50000. False for a piece out of bounds, a piece that is no number, or no piece at all.
bool ParseNailsText(const CString& sText, std::vector<BYTE>& flags);
/// Flags the nets named in the text (split at commas, blanks, tabs and line feeds); the names
/// that match no net go to sMissing, each quoted, joined by commas. Returns the nets found.
int ParseNetsText(const CString& sText, IGraphicData* pData, std::vector<BYTE>& flags, CString& sMissing);

/// The free pixel of the search disc of diameter nDiameter centred on (px, py), visiting its
/// square rings from the outside in; false when there is none.
bool FindRingPixel(const CCellCanvas& raster, int64_t nDiameter, POINT centre, POINT& found);

/// The two-character grid cell name ("A1" without a grid) of a board position.
CString GridCellName(const ICT_PARA& para, POINT pt);

/// One probe of a nail list.
struct NAIL_ROW {
  IProbe* pProbe;
  bool bTop;
  int nNail;
};

/// A nail list in the fixture nails text: header lines, then one line per probe on a pad.
void WriteNailList(COutputText& out, const CString& sTitle, const CString& sDate, const std::vector<NAIL_ROW>& rows,
                   IGraphicData* pData, IProbeDB* pDB, const ICT_PARA& para);
