// The component name commands: "PartNameFrom" names the components of the work layer from the
// texts of a reference layer, "ClearAllPartNames" empties every name, and
// "E_ChangePartNameInRect" renames the components picked by a rectangle one after the other.
#pragma once

#include <FunctionModuleBase.h>
#include <base/WinTypes.h>
#include <strakel/FunctionE_SelectArea.h>

#include <cstdint>
#include <vector>

#include "DecalworkExport.h"

class IOutputWnd;
class IPartManager;
class IPhysicLayer;
class IProgressBar;

/// The component rectangles a text may name, found by a grid over them. A rectangle holds a
/// point on its smallest x and y edges but not on its largest; among the free rectangles that
/// hold a point the one whose centre is nearest wins, the earlier one on a tie.
class DECALWORK_API CNameReferenceIndex {
public:
  explicit CNameReferenceIndex(std::vector<RECT> rects);

  /// The free candidate for the point, -1 when none.
  int Find(POINT pt) const;
  void MarkUsed(int i) { m_used[static_cast<size_t>(i)] = 1; }
  bool IsUsed(int i) const { return m_used[static_cast<size_t>(i)] != 0; }
  int GetCount() const { return static_cast<int>(m_rects.size()); }

  /// The centre of a rectangle as the reference takes it: each sum halved towards zero.
  static POINT Centre(const RECT& rect);
  static bool Holds(const RECT& rect, POINT pt);

private:
  void Consider(int i, POINT pt, int* pBest, LONG* pBestDistance) const;
  int64_t CellOf(int64_t x, int64_t y) const;

  std::vector<RECT> m_rects;
  std::vector<POINT> m_centres;
  std::vector<char> m_used;
  // The grid: cell c holds m_entries[m_starts[c] .. m_starts[c + 1]), ascending.
  int64_t m_nLeft = 0, m_nTop = 0, m_nCellWidth = 1, m_nCellHeight = 1;
  int64_t m_nColumns = 0, m_nRows = 0;
  std::vector<int64_t> m_starts;
  std::vector<int> m_entries;
  // Rectangles too large for the grid, checked for every point.
  std::vector<int> m_large;
};

struct PART_NAME_REFERENCE_COUNT {
  int nNamed = 0;
  int nUnnamedParts = 0;
  int nUnreferredTexts = 0;
};

/// Names the live components of the work layer from the texts of the positive logic layers of the
/// reference layer, reporting the texts that name nothing and the components left unnamed to the
/// output pane (both optional, as the progress bar).
DECALWORK_API PART_NAME_REFERENCE_COUNT ReferPartNames(IPartManager* pParts, IPhysicLayer* pWork, IPhysicLayer* pRef,
                                                       IProgressBar* pProgress, IOutputWnd* pOutput);

class DECALWORK_API CFunction_PartNameFrom : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class DECALWORK_API CFunction_ClearAllPartNames : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class DECALWORK_API CFunctionE_ChangePartNameInRect : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangePartNameInRect() : CFunctionE_SelectArea(1) {}

  int GetCommandStr(CString& sText) override;
  /// Components only.
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Renames the selected components in the dialog; 0 when none is selected.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunction_PartNameFrom();
DECALWORK_API IFunctionModule* CreateFunction_ClearAllPartNames();
DECALWORK_API IFunctionModule* CreateFunctionE_ChangePartNameInRect();
}
