// CSearchPadByPos: a bucket grid over the pads of a graphic layer (or any pad array) that tells
// which pads lie under a board position. It copies nothing: the pads and their aperture table
// must stay alive and unchanged while the index is used.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <common/QvRef.h>

#include <vector>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IDraw;
class IPad;
class IPhysicLayer;

class STRAKEL_API CSearchPadByPos {
public:
  /// With bItemDataFilter non-zero only pads whose item data is non-zero can be found.
  CSearchPadByPos(ICreateGraphicObj* pFactory, int bItemDataFilter);
  virtual ~CSearchPadByPos();
  CSearchPadByPos(const CSearchPadByPos&) = delete;
  CSearchPadByPos& operator=(const CSearchPadByPos&) = delete;

  /// Indexes the live pads of the positive logic layers whose D-code the layer defines.
  BOOL Create(IPhysicLayer* pLayer, int nCellWidth, int nCellHeight);
  /// Indexes an array of pads (IPad*) against an aperture table; both cell sizes positive.
  BOOL Create(const CPtrArray& pads, IDCodeManager* pApertures, int nCellWidth, int nCellHeight);
  /// Appends every pad under the point; the size of the array afterwards, or 0 (array left
  /// alone) when the point's cell holds no pad or nothing was indexed.
  int SearchPad(POINT pt, CPtrArray& result);
  /// The pad that best answers a click at the point, or NULL; pAll (when given) receives every
  /// pad under the point.
  IPad* SearchPad(POINT pt, CPtrArray* pAll = nullptr);

private:
  /// A pad as filed: its place, read once when the index is made, so that a search reads the
  /// pads of a cell from one run of memory and asks only those under the point for their shape.
  struct FILED_PAD {
    IPad* pPad;
    RECT rc;
    POINT centre;
  };

  void ResetContent();
  static FILED_PAD FiledOf(IPad* pPad, IDCodeManager* pApertures);
  /// Files the pads, each read once when it was taken up.
  BOOL File(const std::vector<FILED_PAD>& pads, IDCodeManager* pApertures, int nCellWidth, int nCellHeight);
  static CRect BoundsOf(const std::vector<FILED_PAD>& pads);
  /// Appends the pads of pSource whose centre lies within nRadius of the point.
  void GetNearPads(const CPtrArray& source, POINT pt, CPtrArray& result, int nRadius);
  static int Format(long long nValue, int nLow, int nHigh);
  IPad* ChooseByDistance(const CPtrArray& hits, POINT pt);
  IPad* ChooseLargest(const CPtrArray& pads);
  /// The cells row by row: cell i holds m_filed[m_cellStart[i]] up to m_filed[m_cellStart[i + 1]].
  std::vector<int> m_cellStart;
  std::vector<FILED_PAD> m_filed;
  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nCellWidth = 1;
  int m_nCellHeight = 1;
  CQvRef<IDraw> m_pDraw;
  int m_bItemDataFilter = 0;
  IDCodeManager* m_pApertures = nullptr;
};
