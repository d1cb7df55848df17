// IPanelLayer: a panel layer (LAYER_KIND 3): the step-and-repeat entries of a panelised board
// and the run-time set of names in use.
#pragma once

#include <boardkeep/ILayer.h>

class IPanel;

class IPanelLayer : public ILayer {
public:
  /// Appends, taking over the reference.
  virtual void AddPanel(IPanel* pPanel) = 0;
  virtual int GetPanelCount() = 0;
  virtual IPanel* GetPanel(int i) = 0;
  virtual BOOL HasNames() = 0;
  /// Exact, case-sensitive.
  virtual BOOL LookupName(LPCSTR pszName) = 0;
  virtual void AddName(LPCSTR pszName) = 0;
  virtual void RemoveAllNames() = 0;
};
