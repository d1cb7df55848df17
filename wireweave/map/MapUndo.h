// CMapUndo: the undo record of the wiring-map commands. It holds a reference on every map line,
// map point and feature it lists and the old tips and nail numbers it saved; applying it swaps
// the recorded state with the present one, so the same step serves Undo and Redo.
#pragma once

#include <IUndo.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

class IFeature;
class IMapLine;
class IMapPt;

class CMapUndo : public IQvUnknownImpl<IUndo> {
public:
  /// A record described by the string-table id (4-9, 43, 46).
  explicit CMapUndo(UINT nDescription);
  /// "Delete map-lines" (bDelete) or "Add map-line", with pFirst recorded at once when given.
  CMapUndo(BOOL bDelete, IMapLine* pFirst);
  ~CMapUndo() override;

  void AddMapLine(IMapLine* pLine);
  void AddMapPt(IMapPt* pPt);
  void AddFeature(IFeature* pFeature);
  /// Saves the tip rectangle, orientation and number of the point.
  void SaveTip(IMapPt* pPt);
  /// Saves the number of a point with an owner; points without one are not recorded.
  void SaveNumber(IMapPt* pPt);
  /// Saves the number of any point, owned or not (nails moved in a chain keep their numbers
  /// with them, press bars included).
  void SaveNumberOf(IMapPt* pPt);

  void Undo(IFunctionModuleInfo* pInfo) override;
  void Redo(IFunctionModuleInfo* pInfo) override;
  /// The description followed by "--" and the count of what the record holds.
  void GetDescription(CString& sText) override;

  bool IsEmpty() const;
  int GetMapLineCount() const { return static_cast<int>(m_lines.size()); }
  int GetMapPtCount() const { return static_cast<int>(m_points.size()); }
  int GetTipCount() const { return static_cast<int>(m_tips.size()); }

private:
  struct TIP_RECORD {
    CQvRef<IMapPt> pPt;
    int nHorizontal;
    RECT rcTip;
    int nNumber;
  };
  struct NUMBER_RECORD {
    CQvRef<IMapPt> pPt;
    int nNumber;
  };

  void Apply(IFunctionModuleInfo* pInfo, bool bUndo);
  void SwapTips();
  void SwapNumbers();
  void FlipLinesBackward();
  void FlipLinesForward();
  void FlipPoints();
  void FlipFeatures();

  UINT m_nDescription;
  std::vector<CQvRef<IMapLine>> m_lines;
  std::vector<CQvRef<IMapPt>> m_points;
  std::vector<TIP_RECORD> m_tips;
  std::vector<NUMBER_RECORD> m_numbers;
  std::vector<CQvRef<IFeature>> m_features;
};
