// CGraphicFeature: what pads, lines, arcs, surfaces and texts share: net, aperture number, the
// bounding rectangle through the owning graphic layer's aperture table, and the class-wide
// property context.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPhysicLayer.h>

#include "model/features/Feature.h"

template <class TInterface>
class CGraphicFeature : public CFeature<TInterface> {
public:
  int GetFeatureClass() override { return FEATURE_GRAPHIC; }
  int GetNet() override { return m_nNet; }
  void SetNet(int nNet) override { m_nNet = nNet; }
  void SetDCode(int nDCode) override { m_nDCode = nDCode; }
  int GetDCode() override { return m_nDCode; }

  RECT* GetRect(RECT* pRect, ILayer* pOwner) override {
    IDCodeManager* pTable = nullptr;
    if (pOwner != nullptr && pOwner->GetLayerKind() == LAYER_KIND_GRAPHIC) {
      pTable = static_cast<IPhysicLayer*>(pOwner)->GetDCodeManager();
    }
    return this->GetRectByDCode(pRect, pTable);
  }

  void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) override {
    s_pContextLayer = pOwner;
    s_pContextRoot = pRoot;
  }

protected:
  /// Copies the header, net and aperture number of a feature of the same family.
  void CopyGraphicFrom(IGraphicFeature* pSource) {
    this->CopyHeaderFrom(pSource);
    m_nNet = pSource->GetNet();
    m_nDCode = pSource->GetDCode();
  }

  /// The layer and root the property rows of this class read (shared by the class).
  static ILayer* ContextLayer() { return s_pContextLayer; }
  static IGraphicData* ContextRoot() { return s_pContextRoot; }

  int m_nNet = -1;
  int m_nDCode = -1;

private:
  static inline ILayer* s_pContextLayer = nullptr;
  static inline IGraphicData* s_pContextRoot = nullptr;
};
