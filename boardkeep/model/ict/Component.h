// CComponent: one placed part of the board (IPart, type code 5): pins on up to two graphic
// layers, centre, angle, package kind, decal, part class, height, mount type and the five
// bill-of-material texts, with the outline it builds from its decal or its pins.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPart.h>

#include <array>
#include <atomic>
#include <common/BoardUnits.h>
#include <memory>
#include <mutex>
#include <vector>

#include "model/features/Feature.h"

class CComponent : public CFeature<IPart> {
public:
  static constexpr int kVersion = 12;

  CComponent() = default;
  ~CComponent() override;

  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_PART; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  RECT* GetRect(RECT* pRect, ILayer* pOwner) override;
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) override;

  RECT* GetFrameRect(RECT* pRect) override;
  ISurface* UpdateOutline() override;
  ISurface* GetOutline() override;
  BOOL Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer, UINT nVersion) override;
  int GetVersion() override { return kVersion; }
  int AddPin(IFeature* pPad, int nValue, IPhysicLayer* pLayer) override;
  void RemoveAllPins() override;
  void RemovePin(int nPin) override;
  int GetPinCount() override;
  void SetPinValue(int nPin, int nValue) override;
  IFeature* GetPin(int nPin, int* pValue) override;
  void SetPinName(int nPin, const char* sName) override;
  CString* GetPinName(CString* pName, int nPin) override;
  IPhysicLayer* GetPinLayer(int nPin) override;
  BOOL IsOnLayer(ILayer* pLayer) override;
  BOOL IsOnBottom() override;
  int FindPinByName(const char* sName) override;
  int FindPinByValue(int nValue) override;
  int FindPin(IFeature* pPad) override;
  void CalcRects() override;
  void Offset(const POINT& ptCentre) override;
  POINT* GetCenter(POINT* pCentre) override;
  void SetName(const char* sName) override;
  CString* GetName(CString* pName) override;
  void SetAngle(int nAngle) override;
  int GetAngle() override { return m_nAngle; }
  void SetDecal(int nDecal) override;
  int GetDecal() override { return m_nDecal; }
  void SetKind(int nKind) override { m_nKind = nKind; }
  int GetKind() override { return m_nKind; }
  int GetHeight() override { return m_nHeight; }
  void SetHeight(int nHeight) override { m_nHeight = nHeight; }
  CString* GetKindName(CString* pName, int nKind) override;
  int FindKindName(const CString& sName) override;
  int GetPartClass() override { return m_nClass; }
  void SetPartClass(int nClass) override { m_nClass = nClass; }
  void SetValues(const CString* pTexts, int nMask) override;
  BOOL GetValues(CString* pTexts) override;
  BOOL IsTestPointPart() override;
  BOOL IsSMD() override;
  void SortPins() override;
  ISurface* CreateRectOutline() override;
  BOOL GetDecalPoint(POINT* pPoint) override;

private:
  struct Pin {
    IFeature* pPad;
    int nValue;
    CString sName;
  };
  /// One array of pins with the graphic layer their pads lie on.
  struct PinArray {
    std::vector<Pin> pins;
    IPhysicLayer* pLayer = nullptr;
  };

  Pin& PinAt(int nPin);
  void Reset();
  void PurgeLostPins();
  BOOL LoadPins(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer, UINT nVersion);
  BOOL LoadPinArray(CArchive& ar, ILayerList* pLayers, PinArray& array);
  void StorePins(CArchive& ar, ILayerList* pLayers);
  void SerializeTexts(CArchive& ar, UINT nVersion);
  static void ReleaseSurface(ISurface*& pSurface);
  ISurface* BuildOutline();

  std::array<PinArray, 2> m_arrays;
  RECT m_rcPins = {0, 0, 0, 0};
  RECT m_rcFrame = {0, 0, 0, 0};
  POINT m_ptCenter = {BOARD_UNSET, BOARD_UNSET};
  CString m_sName;
  int m_nAngle = 0;
  int m_nMount = 0;
  int m_nDecal = -1;
  int m_nKind = 0;
  int m_nHeight = 0;
  int m_nClass = -1;
  std::unique_ptr<std::array<CString, PART_TEXT_COUNT>> m_pTexts;
  // The outline is built on first use, and drawing or analysis threads may ask for it at once:
  // the flag is set only after both surfaces are complete, and the build runs under the lock.
  ISurface* m_pOutline = nullptr;
  ISurface* m_pInflated = nullptr;
  std::atomic<bool> m_bOutlineValid = false;
  std::mutex m_outlineLock;
};
