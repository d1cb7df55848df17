// CFabBoardData: the board turned into the lists a FATF board file needs: the copper layer order,
// the exported components, packages matched by pin geometry, the kept nets with their pin
// references, the test points, the pad stacks with their merged aperture table, and the free pads
// and vias. The writer derives from it and reads these lists section by section.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <optional>
#include <vector>

#include "FabscribeExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IFeature;
class IFunctionModuleInfo;
class IGraphicData;
class IIctGraphicData;
class IPad;
class IPart;
class IPhysicLayer;

/// One copper pad of a stack, relative to the stack centre in the component's own frame.
struct FAB_STACK_REF {
  LONG dx = 0;
  LONG dy = 0;
  int nDCode = 0;  ///< in the merged aperture table
};

struct FAB_PAD_STACK {
  LONG nDrill = 0;  ///< 0 for a surface stack
  std::optional<FAB_STACK_REF> top;
  std::optional<FAB_STACK_REF> bottom;
  IPad* pTopPad = nullptr;
  IPad* pBottomPad = nullptr;
  std::vector<std::optional<FAB_STACK_REF>> inner;  ///< one slot per inner copper layer
  POINT centre = {0, 0};
  BOOL bPin = FALSE;  ///< made at a component pin
  int nNet = -1;
};

/// A stack occurrence that is not a component pin: a via or a free pad.
struct FAB_FREE_PAD {
  POINT centre = {0, 0};
  int nStack = 0;
  int nNet = -1;
};

struct FAB_PACKAGE_PIN {
  int nValue = 0;
  CString sName;
  LONG x = 0;  ///< relative to the component centre, unturned and unmirrored
  LONG y = 0;
  int nStack = -1;
  BOOL bOtherSide = FALSE;
  int nIndex = 0;  ///< the pin's index in its component
};

struct FAB_PACKAGE {
  CString sName;
  int nDecal = -1;
  std::vector<FAB_PACKAGE_PIN> pins;  ///< by pin value, ties by position, then index
  std::vector<IPart*> parts;
  std::vector<int> order;  ///< package pin indices by position
};

struct FAB_TEST_POINT {
  IPad* pPad = nullptr;
  int nPart = -1;
  int nPin = -1;
  BOOL bTop = FALSE;
};

/// A component pin and its package pin, both 0-based.
struct FAB_PIN_REF {
  int nPart = 0;
  int nPin = 0;
};

class FABSCRIBE_API CFabBoardData {
public:
  CFabBoardData();
  virtual ~CFabBoardData();
  CFabBoardData(const CFabBoardData&) = delete;
  CFabBoardData& operator=(const CFabBoardData&) = delete;

  /// Builds every list from the board of the host services; always TRUE. The board changes only
  /// in its features' item data.
  virtual BOOL Prepare(IFunctionModuleInfo* pInfo);

  /// The map from component pin index to package pin index when the part matches the package.
  std::optional<std::vector<int>> MatchPackage(IPart* pPart, const FAB_PACKAGE& package) const;
  /// The FATF net number of a board net: its kept position plus 1, 0 for none.
  int FabNet(int nNet) const;
  /// The package of a listed part, -1 when it has none.
  int PackageOf(IPart* pPart) const;

  IFunctionModuleInfo* m_pInfo = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  CQvRef<IDCodeManager> m_merged;
  std::vector<FAB_PAD_STACK> m_stacks;
  std::vector<FAB_FREE_PAD> m_freePads;
  std::vector<FAB_PACKAGE> m_packages;
  std::vector<IPart*> m_parts;
  std::vector<IPhysicLayer*> m_copper;
  std::vector<std::vector<FAB_PIN_REF>> m_netPins;  ///< per board net
  std::vector<int> m_keptNets;                      ///< board net numbers
  std::vector<int> m_keptMap;                       ///< per board net, kept index or -1
  std::vector<FAB_TEST_POINT> m_testPoints;

protected:
  void Clear();

private:
  void BuildPartList();
  void BuildTestPoints();
  void BuildPackages();
  void SplitPackage(size_t nPackage);
  void BuildCopperList();
  void BuildNets();
  void Warn(UINT nId, const char* pszSeparator, IPart* pPart);
  std::vector<FAB_PACKAGE_PIN> PartPins(IPart* pPart) const;
};
