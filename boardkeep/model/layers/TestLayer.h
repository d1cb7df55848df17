// CTestLayer: the test layer kind (LAYER_KIND 4): test pads, test parts and test probes of one
// side, its own aperture table and the net-name map it may share with other test layers.
#pragma once

#include <boardkeep/ITestLayer.h>

#include <vector>

#include "model/layers/Layer.h"

// Keeps reference-counted pads, parts and probes in three lists and releases them when they are
// removed or the layer goes. Init must have made the aperture table before Serialize can work, and
// pad extents are measured through it. The create methods list the new object at once and hand out
// a borrowed pointer, which also lets a load own half-read objects. Objects marked deleted stay in
// the lists until PurgeDeleted runs.
class CTestLayer : public CLayer<ITestLayer, LAYER_KIND_TEST> {
public:
  // From VERSION 1 on the record ends with the probe list, which Load skips for version 0; the
  // second number is stamped separately, right after the first.
  enum { VERSION = 1, PAD_PART_VERSION = 0 };

  CTestLayer() = default;
  ~CTestLayer() override;
  /// Makes the aperture table; FALSE when it cannot be made.
  BOOL Init();

  CString* GetTypeName(CString* pName) override;

  DWORD UpdateHasSelection() override;
  BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  BOOL IsLayerTypeValid(int nType) override { return nType == LAYER_TYPE_DOCUMENT; }
  int CopyFrom(ILayer* pSource) override;
  // Objects marked deleted count too until they are purged.
  BOOL HasFeatures() override { return !m_pads.empty() || !m_parts.empty() || !m_probes.empty(); }

  ITestPad* CreateTestPad() override;
  int GetTestPadCount() override { return static_cast<int>(m_pads.size()); }
  // The index is not checked, and a purge or removal can shift it.
  ITestPad* GetTestPad(int i) override { return m_pads[static_cast<size_t>(i)]; }
  void SetLinkedObject(INetName* pNames) override;
  INetName* GetLinkedObject() override { return m_pNames; }
  IDCodeManager* GetDCodeManager() override { return m_pApertures; }
  void RemoveAllTestObjects() override;
  void AddTestObject(IFeature* pObject) override;
  ITestPart* CreateTestPart() override;
  int GetTestPartCount() override { return static_cast<int>(m_parts.size()); }
  ITestPart* GetTestPart(int i) override { return m_parts[static_cast<size_t>(i)]; }
  void RemoveTestPart(int i) override;
  ITestProbe* CreateTestProbe() override;
  int GetTestProbeCount() override { return static_cast<int>(m_probes.size()); }
  ITestProbe* GetTestProbe(int i) override { return m_probes[static_cast<size_t>(i)]; }
  void RemoveTestProbe(int i) override;

private:
  BOOL Store(CArchive& ar);
  BOOL Load(CArchive& ar);
  BOOL LoadPads(CArchive& ar);
  BOOL LoadParts(CArchive& ar);
  BOOL LoadProbes(CArchive& ar);

  std::vector<ITestPad*> m_pads;
  IDCodeManager* m_pApertures = nullptr;
  // Null when unlinked; otherwise one reference is held.
  INetName* m_pNames = nullptr;
  std::vector<ITestPart*> m_parts;
  std::vector<ITestProbe*> m_probes;
};
