// CDecalTable: the decal table of a board (IDecalTable).
#pragma once

#include <boardkeep/IDecalTable.h>
#include <common/QvUnknown.h>

#include <memory>
#include <vector>

class IFeature;

// Decals are addressed by index, and an index survives the removal of other decals. Setters copy
// the layers and surfaces they are given, while getters lend the table's own, so callers must not
// release what they get.
class CDecalTable : public IQvUnknownImpl<IDecalTable> {
public:
  // Raise this whenever a field is added to the record, and guard the new read in Serialize by the
  // version.
  static constexpr UINT kVersion = 3;

  CDecalTable();
  ~CDecalTable() override;

  // Includes emptied slots, so a loop up to this count must expect indices without a decal.
  int GetDecalCount() override { return static_cast<int>(m_decals.size()); }
  int AddDecal(const char* sName) override;
  void SetDecalName(int i, const char* sName) override;
  BOOL GetDecalName(int i, CString* pName) override;
  void SetDecalShapes(int i, const DECAL_SHAPES* pShapes) override;
  BOOL GetDecalShapes(int i, DECAL_SHAPES* pShapes) override;
  void BuildDecalSurface(int i, BOOL bThirdOnly) override;
  void SetDecalSurface(int i, ISurface* pSurface) override;
  ISurface* GetDecalSurface(int i) override;
  int FindDecal(const char* sName) override;
  BOOL Serialize(CArchive& ar) override;
  void RemoveAll() override;
  void SetDecalValue(int i, int nValue) override;
  int GetDecalValue(int i) override;
  void RemoveDecal(int i) override;
  void CopyDecal(int nDest, int nSource) override;
  BOOL MatchDecalPads(int i, CPtrArray* pPads, CPtrArray* pLayers) override;
  BOOL CompareDecalPads(int i, int j) override;
  void SetDecalShape3(int i, IPhysicLayer* pLayer) override;
  int GetDecalPadCount(int i) override;
  void SetDecalPos(int i, const POINT& pt) override;
  POINT* GetDecalPos(POINT* pPt, int i) override;

private:
  struct Decal;
  /// One pad with the layer whose aperture table sizes it.
  struct PadRef {
    // Held as IFeature but cast to IPad in the comparison; neither pointer carries a reference.
    IFeature* pPad;
    IPhysicLayer* pLayer;
  };

  Decal* At(int i);
  std::vector<PadRef> CollectPads(Decal& decal);
  static BOOL SamePadLists(std::vector<PadRef> first, std::vector<PadRef> second);
  static BOOL SerializeShapes(CArchive& ar, Decal& decal);
  static BOOL SerializeSurface(CArchive& ar, Decal& decal);

  // A null element is a removed decal.
  std::vector<std::unique_ptr<Decal>> m_decals;
};
