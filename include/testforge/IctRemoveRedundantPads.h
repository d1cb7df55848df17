// CFunction_IctRemoveRedundantPads: the redundant-pad removal of the ICT command host. Component
// pins are never deleted and win over any pad of their D-code; among equal pads a masked pad,
// then a pad with a test point, takes priority, and the base's level rule decides the rest.
#pragma once

#include <strakel/Function_RemoveRedundantPads.h>

#include "TestforgeExport.h"

class TESTFORGE_API CFunction_IctRemoveRedundantPads : public CFunction_RemoveRedundantPads {
public:
  /// The pin mark in a pad's item data; the low 16 bits keep the base's level.
  static constexpr int PIN_MARK = 0x10000;

  /// Marks the pins of the live components that lie on the layer.
  void PrevDoRemove_Layer(IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) override;
  BOOL DoRemove_SameDCodePads_LevelPrior(IPad* pA, int nLevelA, IPad* pB, int nLevelB) override;
  /// FALSE for a marked component pin.
  BOOL CanDelete(IPad* pPad) override;
};

/// A new ICT redundant-pad removal (count 1).
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_IctRemoveRedundantPads();
