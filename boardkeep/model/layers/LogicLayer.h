// CLogicLayer: one polarity layer of a graphic layer: the pads, lines, arcs, surfaces and texts
// it owns, in five arrays indexed by their type code, with walks, bounds, purge, copy and the
// archive record.
#pragma once

#include <boardkeep/ILogicLayer.h>
#include <common/QvUnknown.h>

#include <base/Collections.h>

#include <vector>

#include "model/features/EditStamp.h"
#include "model/features/FeaturePositions.h"

class IGraphicFeature;

class CLogicLayer : public IQvUnknownImpl<ILogicLayer> {
public:
  enum { VERSION = 0, ARRAY_COUNT = 5 };

  CLogicLayer() = default;
  ~CLogicLayer() override;

  void SetPolarity(int nPolarity) override { m_nPolarity = nPolarity; }
  int GetPolarity() override { return m_nPolarity; }
  int GetPadCount() override { return Count(OBJ_PAD); }
  IPad* GetPad(int i) override;
  int GetLineCount() override { return Count(OBJ_LINE); }
  ILine* GetLine(int i) override;
  int GetArcCount() override { return Count(OBJ_ARC); }
  IArc* GetArc(int i) override;
  int GetSurfaceCount() override { return Count(OBJ_SURFACE); }
  ISurface* GetSurface(int i) override;
  int GetTextCount() override { return Count(OBJ_TEXT); }
  IText* GetText(int i) override;
  int GetFeatureCount() override;
  FEATURE_POS* GetHeadPosition(FEATURE_POS* pPos) override;
  IFeature* GetNext(FEATURE_POS* pPos) override;
  FEATURE_POS* GetTailPosition(FEATURE_POS* pPos) override;
  IFeature* GetPrev(FEATURE_POS* pPos) override;
  BOOL GetRect(RECT* pRect, IDCodeManager* pApertures, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  void RemoveAll() override;
  IPad* AddPad() override;
  void RemovePad(int i) override { RemoveAt(OBJ_PAD, i); }
  IPad* InsertPad(int i) override;
  void RemoveAllPads() override { RemoveArray(OBJ_PAD); }
  ILine* AddLine() override;
  void RemoveLine(int i) override { RemoveAt(OBJ_LINE, i); }
  ILine* InsertLine(int i) override;
  void RemoveAllLines() override { RemoveArray(OBJ_LINE); }
  IArc* AddArc() override;
  void RemoveArc(int i) override { RemoveAt(OBJ_ARC, i); }
  IArc* InsertArc(int i) override;
  void RemoveAllArcs() override { RemoveArray(OBJ_ARC); }
  ISurface* AddSurface() override;
  void RemoveSurface(int i) override { RemoveAt(OBJ_SURFACE, i); }
  ISurface* InsertSurface(int i) override;
  void RemoveAllSurfaces() override { RemoveArray(OBJ_SURFACE); }
  IText* AddText() override;
  void RemoveText(int i) override { RemoveAt(OBJ_TEXT, i); }
  IText* InsertText(int i) override;
  void RemoveAllTexts() override { RemoveArray(OBJ_TEXT); }
  BOOL Serialize(CArchive& ar, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  int FindFeature(IFeature* pFeature) override;
  IFeature* GetFeatureAt(int nCode) override;
  void SetItemDataAll(int nValue, int nType) override;
  void CopyFrom(ILogicLayer* pSource) override;
  void AddFeature(IFeature* pFeature) override;
  void SetUserValue(int nValue) override { m_nUserValue = nValue; }
  int GetUserValue() override { return m_nUserValue; }
  /// Whether deleted features that undo records hold wait, set aside, for a write to end.
  BOOL HasAside() const { return m_bAside; }

private:
  typedef CArray<IGraphicFeature*, IGraphicFeature*> CFeatureArray;

  int Count(int nArray) const { return static_cast<int>(m_aFeatures[nArray].GetSize()); }
  IGraphicFeature* At(int nArray, int i) { return m_aFeatures[nArray][i]; }
  /// A new feature of that array's kind, appended (nIndex -1) or inserted; null when the
  /// factory cannot make the kind.
  IGraphicFeature* Create(int nArray, int nIndex);
  void RemoveAt(int nArray, int i);
  void RemoveArray(int nArray);
  void Assign(int nArray, const std::vector<IGraphicFeature*>& features);
  /// Moves the position to the next (nStep 1) or previous (-1) non-empty array of the walk.
  void SeekArray(FEATURE_POS* pPos, int nStep, int nFrom);
  BOOL Store(CArchive& ar, IValueRecord* pOptions);
  BOOL Load(CArchive& ar);
  BOOL LoadArray(CArchive& ar, int nArray);
  template <class T>
  BOOL LoadRecords(CArchive& ar, int nArray, int nCount, int nRecordVersion);

  int m_nPolarity = 1;
  CFeatureArray m_aFeatures[ARRAY_COUNT];
  CFeaturePositions m_positions[ARRAY_COUNT];
  int m_nUserValue = 0;
  BOOL m_bAside = FALSE;
  /// The deletion count at which the arrays were last known to hold no deleted feature (0:
  /// unknown); a purge at the same count has nothing to do.
  unsigned m_nPurgedAt = editstamp::Deletions();
};

/// A new graphic feature of a type code 0 to 4 made through the factory; null otherwise.
IGraphicFeature* CreateGraphicFeature(int nType);
