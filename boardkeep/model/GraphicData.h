// CGraphicData: the graphic-data root: one whole job in memory (layer list, nets and names,
// origin, stroke fonts, probe database, part classes, components, ICT settings, the ICT
// parameter block, per-side and wiring-map lists, kept selection rules, map regions, side
// records, decal table, package library, top and bottom fixture settings) and its board
// archive (version 22, sub-version 2, every older layout readable).
#pragma once

#include <boardkeep/IIctGraphicData.h>
#include <common/QvUnknown.h>

#include <vector>

// Holds one whole job and gives access to its parts through interface pointers. Simple getters and
// setters work on the members directly, while fixture settings, side arrays, side records and map
// regions are picked by a top flag, so both board sides share one call. Serialize is the archive
// entry, with Store and Load for its two directions and helpers for single blocks. An old graphic
// layer reaches back to this object while it loads, for the part manager and the layer list, so
// the part manager must exist before such a layer is read.
class IFixtureSetting;
class IIctPhysicLayer;
class IPart;
class ISurface;

class CGraphicData : public IQvUnknownImpl<IIctGraphicData> {
public:
  enum { BOARD_VERSION = 22, BOARD_SUB_VERSION = 2, LEGACY_VALUE_VERSION = 0 };
  /// Above this many net names a board is refused as damaged.
  enum { MAX_NET_NAMES = 1000000 };

  CGraphicData();
  ~CGraphicData() override;

  BOOL Serialize(CArchive& ar, IValueRecord* pOptions) override;
  void ResetContent() override;
  // The count is a plain number kept apart from the name list. Setting it neither adds nor removes
  // entries of m_saNetName, so the two can differ.
  void SetNetCount(int nCount) override { m_nNetCount = nCount; }
  int GetNetCount() override { return m_nNetCount; }
  CString* GetJobName(CString* pName) override;
  void SetJobName(const CString& sName) override { m_sJobName = sName; }
  // The member pointer is handed out with no reference added; a caller that wants to keep it must
  // take its own.
  ILayerList* GetLayerList() override { return m_pLayerList; }
  IVectorFont* GetVectorFont() override { return m_pVectorFont; }
  IDrlLayer* GetToolTableLayer() override { return m_pToolTable; }
  CString* GetNetName(CString* pName, int nNet) override;
  void SetNetName(int nNet, const char* pszName) override;
  int FindNet(const char* pszName) override;
  void SetOrigin(const POINT& pt) override { m_ptOrigin = pt; }
  POINT* GetOrigin(POINT* pPt) override;
  BOOL GetSnapPoint(IFeature* pFeature, const POINT& cursor, POINT* pPt) override;
  void RemoveLayer(int nIndex) override;

  IProbeDB* GetProbeDB() override { return m_pProbeDB; }
  IFixtureSetting* GetFixtureSetting(BOOL bTop) override { return bTop ? m_pTopFixture : m_pBottomFixture; }
  IPartClassTable* GetPartClassTable() override { return m_pPartClassTable; }
  // Gives the address of the embedded block, not a copy, so a write through it changes the job at
  // once.
  ICT_PARA* GetIctPara() override { return &m_IctPara; }
  // CArray cannot be returned by value, so the caller supplies the array to fill.
  void GetSideArray(BOOL bTop, CArray<int, int>* pOut) override;
  void SetSideArray(BOOL bTop, const CArray<int, int>& an) override;
  IPartManager* GetPartManager() override { return m_pPartManager; }
  // An array parameter is only a pointer in C++, so the compiler does not check that the caller
  // really has room for seven counts.
  void GetNumberCounts(int anCounts[7]) override;
  BOOL UpdateMapRegions() override;
  IDrlLayer* GetMapRegion(BOOL bTop, RECT* pRect) override;
  IDecalTable* GetDecalTable() override { return m_pDecalTable; }
  void SetTestPtRules(ISelectTestPtRules* pSource) override;
  BOOL GetTestPtRules(ISelectTestPtRules* pDest) override;
  void SetIntArrays(const CArray<int, int>& an1, const CArray<int, int>& an2) override;
  void GetIntArrays(CArray<int, int>* pOut1, CArray<int, int>* pOut2) override;
  BOOL CalcFixtureExtent(RECT* pRect) override;
  BOOL CalcBoardExtent(RECT* pRect) override;
  void SetSideRecord(BOOL bTop, BOOL bSecond, const SIDE_RECORD& record) override;
  void GetSideRecord(BOOL bTop, BOOL bSecond, SIDE_RECORD* pRecord) override;
  IPackageLib* GetPackageLib() override { return m_pPackageLib; }
  // This point goes to m_ptMapRegionOffset and the second one to m_ptMapRegion2. Both setters only
  // store; neither recalculates a region.
  void SetMapRegionPoint(const POINT& pt) override { m_ptMapRegionOffset = pt; }
  POINT* GetMapRegionPoint(POINT* pPt) override;
  void SetMapRegionPoint2(const POINT& pt) override { m_ptMapRegion2 = pt; }
  POINT* GetMapRegionPoint2(POINT* pPt) override;
  IIctSetting* GetIctSetting() override { return m_pIctSetting; }
  BOOL CalcMapRegion(BOOL bAsk) override;
  void SetComment(const CString& sComment) override { m_sComment = sComment; }
  CString* GetComment(CString* pComment) override;
  void CollectSideItems(CStringArray* pNames, CPtrArray* pItems) override;
  int FindMapRegionLayer() override;

  /// The defaults of the ICT parameter block.
  static void ResetIctPara(ICT_PARA* pPara);

private:
  /// A part name and its value texts from the value block of boards before version 10.
  struct LEGACY_VALUE {
    // The texts are collected in a vector by LoadLegacyValues and handed on to ApplyLegacyValues,
    // so reading them and using them are separate steps.
    CString sPart;
    CString asTexts[5];
  };

  void LoadDefaultToolTable();
  void ClearMapRegions();
  void LoadDefaultFixtures();
  /// The first layer of that type when it is a graphic layer, else null.
  IIctPhysicLayer* FindSideLayer(int nType);
  BOOL UnionFixtureExtent(IFixtureSetting* pSetting, RECT* pRect, BOOL* pFound);
  IDrlLayer* MakeRegionLayer(IFixtureSetting* pSetting);
  void ResetSideRecords();
  void ReleaseRules();
  BOOL SnapComponent(IPart* pPart, const POINT& cursor, POINT* pPt);

  // Storing takes no version because there is one layout to write; Load gets both numbers to
  // choose among the older ones.
  BOOL Store(CArchive& ar, IValueRecord* pOptions);
  BOOL Load(CArchive& ar, IValueRecord* pOptions, UINT nVersion, UINT nSubVersion);
  BOOL LoadNetNames(CArchive& ar, UINT nSubVersion);
  BOOL LoadLegacyValues(CArchive& ar, std::vector<LEGACY_VALUE>* pValues);
  void SerializeIctPara(CArchive& ar, UINT nVersion);
  BOOL LoadSideLists(CArchive& ar, UINT nVersion);
  BOOL LoadRulesAndRecords(CArchive& ar, UINT nVersion);
  BOOL LoadDroppedSensors(CArchive& ar);
  void ApplyLegacyValues(const std::vector<LEGACY_VALUE>& values);

  // These are plain interface pointers, so nothing is released by itself when one is overwritten
  // or the object goes away.
  ILayerList* m_pLayerList = nullptr;
  IVectorFont* m_pVectorFont = nullptr;
  IDrlLayer* m_pToolTable = nullptr;
  int m_nNetCount = 0;
  CStringArray m_saNetName;
  CString m_sJobName;
  POINT m_ptOrigin = {0, 0};
  IProbeDB* m_pProbeDB = nullptr;
  IPartClassTable* m_pPartClassTable = nullptr;
  IFixtureSetting* m_pTopFixture = nullptr;
  IFixtureSetting* m_pBottomFixture = nullptr;
  IPartManager* m_pPartManager = nullptr;
  ICT_PARA m_IctPara;
  IDecalTable* m_pDecalTable = nullptr;
  IPackageLib* m_pPackageLib = nullptr;
  IIctSetting* m_pIctSetting = nullptr;
  CArray<int, int> m_anBottomSide;
  CArray<int, int> m_anTopSide;
  CString m_sComment;
  CArray<int, int> m_anMapList1;
  CArray<int, int> m_anMapList2;
  ISelectTestPtRules* m_pTestPtRules = nullptr;
  // The layer and the rectangle of a side belong together: GetMapRegion returns the one and fills
  // in the other.
  IDrlLayer* m_pTopRegion = nullptr;
  IDrlLayer* m_pBottomRegion = nullptr;
  RECT m_rcTopRegion = {0, 0, 0, 0};
  RECT m_rcBottomRegion = {0, 0, 0, 0};
  POINT m_ptMapRegion2 = {0, 0};
  POINT m_ptMapRegionOffset = {0, 0};
  // Two yes/no choices, bTop and bSecond, give 2 x 2 = 4 records.
  SIDE_RECORD m_SideRecord[4];
};
