// ILogicLayer: one polarity layer of a graphic layer: five ordered arrays of pads, lines, arcs,
// surfaces and texts, drawn dark (polarity 1) or clear (0).
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <base/WinTypes.h>

class CArchive;
class IArc;
class IDCodeManager;
class IFeature;
class ILine;
class IPad;
class ISurface;
class IText;
class IValueRecord;

class ILogicLayer {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual void SetPolarity(int nPolarity) = 0;
  virtual int GetPolarity() = 0;
  /// Counts include deleted features; the getters do not check the index.
  virtual int GetPadCount() = 0;
  virtual IPad* GetPad(int i) = 0;
  virtual int GetLineCount() = 0;
  virtual ILine* GetLine(int i) = 0;
  virtual int GetArcCount() = 0;
  virtual IArc* GetArc(int i) = 0;
  virtual int GetSurfaceCount() = 0;
  virtual ISurface* GetSurface(int i) = 0;
  virtual int GetTextCount() = 0;
  virtual IText* GetText(int i) = 0;
  virtual int GetFeatureCount() = 0;
  /// Forward walk: lines, arcs, surfaces, texts, pads, each from index 0 up.
  virtual FEATURE_POS* GetHeadPosition(FEATURE_POS* pPos) = 0;
  virtual IFeature* GetNext(FEATURE_POS* pPos) = 0;
  /// Backward walk: pads, texts, surfaces, arcs, lines, each from its last index down.
  virtual FEATURE_POS* GetTailPosition(FEATURE_POS* pPos) = 0;
  virtual IFeature* GetPrev(FEATURE_POS* pPos) = 0;
  /// Union of the non-deleted features' rectangles with the given aperture table.
  virtual BOOL GetRect(RECT* pRect, IDCodeManager* pApertures, NET_FILTER pFilter,
                       BOOL bStrokes, BOOL bFlashes) = 0;
  virtual void RemoveAll() = 0;
  /// Add and Insert create the feature through the factory; the layer keeps the reference and
  /// the caller gets a pointer it does not own (null when creation failed).
  virtual IPad* AddPad() = 0;
  virtual void RemovePad(int i) = 0;
  virtual IPad* InsertPad(int i) = 0;
  virtual void RemoveAllPads() = 0;
  virtual ILine* AddLine() = 0;
  virtual void RemoveLine(int i) = 0;
  virtual ILine* InsertLine(int i) = 0;
  virtual void RemoveAllLines() = 0;
  virtual IArc* AddArc() = 0;
  virtual void RemoveArc(int i) = 0;
  virtual IArc* InsertArc(int i) = 0;
  virtual void RemoveAllArcs() = 0;
  virtual ISurface* AddSurface() = 0;
  virtual void RemoveSurface(int i) = 0;
  virtual ISurface* InsertSurface(int i) = 0;
  virtual void RemoveAllSurfaces() = 0;
  virtual IText* AddText() = 0;
  virtual void RemoveText(int i) = 0;
  virtual IText* InsertText(int i) = 0;
  virtual void RemoveAllTexts() = 0;
  /// Stores or loads the polarity and the five arrays; a null pOptions keeps everything.
  virtual BOOL Serialize(CArchive& ar, IValueRecord* pOptions) = 0;
  virtual void PurgeDeleted() = 0;
  /// Position code index * 8 + type code, -1 when the feature is not held here.
  virtual int FindFeature(IFeature* pFeature) = 0;
  virtual IFeature* GetFeatureAt(int nCode) = 0;
  /// IFeature::SetItemData on the array of that type code, or on all five for another type.
  virtual void SetItemDataAll(int nValue, int nType) = 0;
  /// Replaces the contents with clones of the source's features, deleted ones included.
  virtual void CopyFrom(ILogicLayer* pSource) = 0;
  /// Appends a pad, line, arc, surface or text, keeping the caller's reference; other kinds
  /// are ignored.
  virtual void AddFeature(IFeature* pFeature) = 0;
  virtual void SetUserValue(int nValue) = 0;
  virtual int GetUserValue() = 0;

  virtual ~ILogicLayer() = default;
};
