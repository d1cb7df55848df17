// The component outline commands: "PartHeight" sets the height of a group of components,
// "CreateDecal" gives every component an outline made from the pads of its shape class,
// "EditDecal" opens the outline editor and "ChangeFocusPartDecal" moves the one selected
// component to a new or another outline.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdint>
#include <vector>

#include "DecalworkExport.h"

class ICreateGraphicObj;
class IDCodeManager;
class IFunctionModuleInfo;
class IPart;
class IPartManager;

class DECALWORK_API CFunction_PartFrameAndHeight : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Board units.
  int m_nHeight = 0;
  /// 0 by class, 1 by package, 2 by BOM value, 3 by description.
  int m_nMode = 0;
  int m_nClass = 0;
  int m_nPackage = 0;
};

/// The choice of "Component height" that picks the components.
struct PART_HEIGHT_CHOICE {
  int bAll = 0;
  int nMode = 0;
  int nClass = 0;
  int nPackage = 0;
  CString sText;
};

/// Whether a live component is one the choice picks.
DECALWORK_API BOOL PartHeightMatches(IPart* pPart, const PART_HEIGHT_CHOICE& choice);

/// The shape classes of the components: pin count, pin positions in each component's own frame
/// up to a quarter-turn (10 units on each axis), drilled or plain pads and their apertures (within
/// 10). Classifying sets each component's centre to the middle of its pads, turns a component
/// matched at a quarter-turn by that turn, and numbers the classes from 1 in item data.
class DECALWORK_API CDecalClassifier {
public:
  struct PinDescriptor {
    std::vector<POINT> positions;
    std::vector<int> pins;
  };
  struct Result {
    /// Per part-list index: its class (0 for a removed entry), its new centre and angle.
    std::vector<int> classes;
    std::vector<POINT> centres;
    std::vector<int> angles;
    int nClassCount = 0;
  };

  /// Computes the classes without changing the board; the factory makes the scratch aperture
  /// table. FALSE when it cannot be made.
  static BOOL Classify(IPartManager* pParts, ICreateGraphicObj* pFactory, Result* pResult);
  /// The pin positions of a component about the given centre in its own frame (bottom mirrored,
  /// its angle taken back), in (pin number, pin index) order.
  static PinDescriptor Describe(IPart* pPart, POINT ptCentre, int nAngle);
  /// The middle of the component's pad centres (0, 0 without pads).
  static POINT PadCentre(IPart* pPart);
  /// The quarter-turn (0, 90, 180, 270) under which k's positions lie on j's; -1 when none.
  static int MatchTurn(const PinDescriptor& j, const PinDescriptor& k);
};

class DECALWORK_API CFunction_CreateDecal : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Builds the outlines of a confirmed run: the classes, the groups, the outline records and
  /// the components pointed at them. FALSE (and nothing changed) when a helper cannot be made.
  BOOL BuildOutlines(IFunctionModuleInfo* pInfo);

  /// "BOM value" and "BOM description": the last choice, offered again.
  int m_bByValue = 0;
  int m_bByDescription = 0;

private:
  void OpenEditor(IFunctionModuleInfo* pInfo);
};

class DECALWORK_API CFunction_EditDecal : public CFunctionModuleBase {
public:
  CFunction_EditDecal();
  ~CFunction_EditDecal() override;
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Corner-block size in board units; kept in the registry.
  int m_nCornerRadio;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class DECALWORK_API CFunction_ChangeFocusPartDecal : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunction_PartFrameAndHeight();
DECALWORK_API IFunctionModule* CreateFunction_CreateDecal();
DECALWORK_API IFunctionModule* CreateFunction_EditDecal();
DECALWORK_API IFunctionModule* CreateFunction_ChangeFocusPartDecal();
DECALWORK_API IFunctionModule* CreateFunctionE_AddRectDecalOutline();
DECALWORK_API IFunctionModule* CreateFunctionE_AddCircleDecalOutline();
}
