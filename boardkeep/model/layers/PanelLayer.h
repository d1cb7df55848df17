// CPanelLayer: the panel layer kind (LAYER_KIND 3): the step-and-repeat entries and the
// run-time set of panel names in use, which is neither stored nor copied.
#pragma once

#include <boardkeep/IPanelLayer.h>

#include <set>
#include <string>
#include <vector>

#include "model/layers/Layer.h"

// Owns one reference to each panel in its list and gives it back when the list is replaced by a
// copy or a load, or when the layer is destroyed. The name set stands apart: adding or releasing
// panels does not change it, so callers fill and clear it themselves.
class CPanelLayer : public CLayer<IPanelLayer, LAYER_KIND_PANEL> {
public:
  enum { VERSION = 0 };

  CPanelLayer() = default;
  ~CPanelLayer() override { ReleasePanels(); }

  CString* GetTypeName(CString* pName) override;

  DWORD UpdateHasSelection() override;
  BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes, BOOL bFlashes) override;
  BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) override;
  void PurgeDeleted() override;
  BOOL IsLayerTypeValid(int nType) override { return nType == LAYER_TYPE_DOCUMENT; }
  int CopyFrom(ILayer* pSource) override;
  // Deleted panels count until they are purged.
  BOOL HasFeatures() override { return !m_panels.empty(); }

  // Takes over the caller's reference; null must not be passed, as the loops over the list use
  // every entry unchecked.
  void AddPanel(IPanel* pPanel) override { m_panels.push_back(pPanel); }
  int GetPanelCount() override { return static_cast<int>(m_panels.size()); }
  IPanel* GetPanel(int i) override { return m_panels[static_cast<size_t>(i)]; }
  BOOL HasNames() override { return !m_names.empty(); }
  BOOL LookupName(LPCSTR pszName) override { return m_names.count(pszName) != 0; }
  void AddName(LPCSTR pszName) override { m_names.insert(pszName); }
  void RemoveAllNames() override { m_names.clear(); }

private:
  void ReleasePanels();

  std::vector<IPanel*> m_panels;
  std::set<std::string> m_names;
};
