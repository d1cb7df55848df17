// CMapManager: the wiring map of one graphic layer (IMapManager).
#pragma once

#include <boardkeep/IMapManager.h>
#include <common/QvUnknown.h>

#include <vector>

class IFeature;
class IPad;
class IProbe;

// Six lists of plain pointers hold one reference for each entry. An object marked deleted can stay
// in its list, so code that walks a list has to test IsDeleted.
class CMapManager : public IQvUnknownImpl<IMapManager> {
public:
  // Layout number written by Serialize. A load branches on 0, 2, 3 and 4, and those branches must
  // stay when this is raised, or older files are read wrongly.
  static constexpr UINT kVersion = 4;

  CMapManager() = default;
  // In a destructor the call resolves to this class's own RemoveAll, even if another class derives
  // from it.
  ~CMapManager() override { RemoveAll(); }

  BOOL Serialize(CArchive& ar, IIctPhysicLayer* pLayer) override;
  BOOL CheckTargets(IPhysicLayer* pLayer, BOOL bAsk, IMapManager* pOther, int a, int b) override;
  BOOL RebuildMapPts(IPhysicLayer* pLayer, BOOL bAsk) override;
  BOOL CalcRect(IProbeList* pProbes, RECT* pRect, BOOL bInUnit) override;
  // Counts deleted entries too: it is the bound for GetMapPt, not the number of live points.
  int GetMapPtCount() override { return static_cast<int>(m_points.size()); }
  // There is no range check, so i must lie between 0 and GetMapPtCount() - 1. The pointer is lent,
  // with no reference added.
  IMapPt* GetMapPt(int i) override { return m_points[static_cast<size_t>(i)]; }
  int GetMapPt2Count() override { return static_cast<int>(m_points2.size()); }
  IMapPt* GetMapPt2(int i) override { return m_points2[static_cast<size_t>(i)]; }
  int GetMapLineCount() override { return static_cast<int>(m_lines.size()); }
  IMapLine* GetMapLine(int i) override { return m_lines[static_cast<size_t>(i)]; }
  int AddMapLine(IMapLine* pLine) override;
  int AddMapPt(IMapPt* pPt) override;
  // Takes over the caller's reference, as AddColorLine and AddRemark do.
  void AddStepText(IText* pText) override { m_texts.push_back(pText); }
  int GetStepTextCount() override { return static_cast<int>(m_texts.size()); }
  IText* GetStepText(int i) override { return m_texts[static_cast<size_t>(i)]; }
  int IndexOfMapPt(IMapPt* pPt, BOOL bSecond) override;
  BOOL GetNumberRange(int first[7], int last[7], BOOL bAll, BOOL bSeparateSecond) override;
  void RemoveAll() override;
  void AddColorLine(IColorLine* pLine) override { m_colorLines.push_back(pLine); }
  int GetColorLineCount() override { return static_cast<int>(m_colorLines.size()); }
  IColorLine* GetColorLine(int i) override { return m_colorLines[static_cast<size_t>(i)]; }
  void NumberSecondList(IMapManager* pOther) override;
  void SetItemDataAll(int nValue, int nList) override;
  CString* FormatStepText(CString* pText, const CString& sTemplate, const CString& sStart, const CString& sEnd,
                          const CString& sSide, const CString& sPn, const CString& sTotal) override;
  void AddRemark(IMapPtRemark* pRemark) override { m_remarks.push_back(pRemark); }
  int GetRemarkCount() override { return static_cast<int>(m_remarks.size()); }
  IMapPtRemark* GetRemark(int i) override { return m_remarks[static_cast<size_t>(i)]; }
  void UpdateRemarks(int a, int b, IMapManager* pOther, IMapPtRemark* pOnly) override;
  int AddMapPt2(IMapPt* pPt) override;
  void CopyFrom(IMapManager* pSource, BOOL bAppend, int nNumberOffset) override;

private:
  BOOL StorePoints(CArchive& ar, IIctPhysicLayer* pLayer, std::vector<IMapPt*>& points);
  BOOL LoadPoints(CArchive& ar, IIctPhysicLayer* pLayer, std::vector<IMapPt*>& points);
  BOOL SerializeLines(CArchive& ar);
  BOOL SerializeStepTexts(CArchive& ar);
  BOOL SerializeColorLines(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion);
  BOOL SerializeRemarks(CArchive& ar);
  /// Drops targets other than assistant holes and gives every owned point the probe on its pad.
  void ReassignTargets(IPhysicLayer* pLayer);
  /// Releases the lines that do not join two live points of the first list.
  void RemoveLooseLines();
  /// The number of the first list's test-probe nail of that net (or index), or -1.
  int FindTestNailNumber(int nNet, int nIndex);

  // CheckTargets fills this list with points for pads of test kinds 0 and 2 and for assistant
  // probes; free points may stand here too. RemoveLooseLines keeps a line only if both its ends
  // are live here.
  std::vector<IMapPt*> m_points;
  // CheckTargets keeps the points of pads of test kind 1 here, and NumberSecondList numbers them.
  // RebuildMapPts empties the list.
  std::vector<IMapPt*> m_points2;
  std::vector<IMapLine*> m_lines;
  std::vector<IText*> m_texts;
  std::vector<IColorLine*> m_colorLines;
  std::vector<IMapPtRemark*> m_remarks;
};
