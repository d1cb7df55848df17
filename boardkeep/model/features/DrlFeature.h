// CDrlFeature: what holes, drilled circles, slots and drilled arcs share: net, tool, the half
// tool size of the bounding rectangles, the "Tool" and "Net" property groups, read-only rows and
// the class-wide property context.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>

#include "model/features/Feature.h"

class IGraphicData;

/// The rows every drill feature begins with.
class CDrlFeatureRows {
public:
  enum { GROUP_TOOL = 0, GROUP_NET = 1, GROUP_OWN = 2 };

  /// Group 0 "Tool" or 1 "Net"; FALSE for another group.
  static BOOL FillGroup(int nGroup, PROP_GROUP* pGroup);
  /// A row of group 0 or 1; the tool size is read from the context layer's tool table.
  static void FillRow(int nGroup, int nRow, ILayer* pContext, IGraphicData* pRoot, int nTool, int nNet,
                      PROP_ROW* pRow);
  /// Half the tool size of pLayer (the size shifted right by one); 1 when that is 0 or no
  /// layer is given.
  static LONG HalfToolSize(IDrlLayer* pLayer, int nTool);
};

template <class TInterface>
class CDrlFeature : public CFeature<TInterface> {
public:
  enum { VERSION = 0 };

  int GetFeatureClass() override { return FEATURE_DRILL; }
  int GetNet() override { return m_nNet; }
  void SetNet(int nNet) override { m_nNet = nNet; }
  int GetTool() override { return m_nTool; }
  void SetTool(int nTool) override { m_nTool = nTool; }
  int GetVersion() override { return VERSION; }

  RECT* GetRect(RECT* pRect, ILayer* pOwner) override {
    return this->GetRectByLayer(pRect, dynamic_cast<IDrlLayer*>(pOwner));
  }

  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override {
    if (!CDrlFeatureRows::FillGroup(nGroup, pGroup)) FillOwnGroup(nGroup, pGroup);
  }
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override {
    if (nGroup < CDrlFeatureRows::GROUP_OWN) {
      CDrlFeatureRows::FillRow(nGroup, nRow, s_pContextLayer, s_pContextRoot, m_nTool, m_nNet, pRow);
    } else {
      FillOwnRow(nGroup, nRow, pRow);
    }
  }
  /// Every row of a drill feature is read-only.
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }

  void SetPropContext(ILayer* pOwner, IGraphicData* pRoot) override {
    s_pContextLayer = pOwner;
    s_pContextRoot = pRoot;
  }

protected:
  /// The groups and rows from group 2 on.
  virtual void FillOwnGroup(int nGroup, PROP_GROUP* pGroup) = 0;
  virtual void FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) = 0;

  /// Copies the header, net and tool of a feature of the same family.
  void CopyDrlFrom(IDrlFeature* pSource) {
    this->CopyHeaderFrom(pSource);
    m_nNet = pSource->GetNet();
    m_nTool = pSource->GetTool();
  }

  int m_nNet = -1;
  int m_nTool = -1;

private:
  static inline ILayer* s_pContextLayer = nullptr;
  static inline IGraphicData* s_pContextRoot = nullptr;
};
