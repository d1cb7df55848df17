// The fixture-plate commands of the components: "CreateFootDrl" drills or mills the holed pins,
// "CreatePartOutlineMill" mills a pocket shaped like each component's outline, and the two
// checks "CheckMillProbeSpacing" (probes too near an outline mill) and "PartOutlineMillOverlap"
// (component area that no pocket of a mill layer covers).
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <strakel/ThreadFunctionModule.h>

#include "DecalworkExport.h"

class IDraw;
class IFunctionModuleInfo;
class IMillLayer;
class IPhysicLayer;

class DECALWORK_API CFunction_CreateFootDrl : public CFunctionModuleBase {
public:
  /// The defaults, then the stored settings.
  CFunction_CreateFootDrl();
  /// Stores the settings.
  ~CFunction_CreateFootDrl() override;
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// The work of a confirmed dialog: the tested pins marked when asked, then two new layers of
  /// the mode, handed to the undo window as one step.
  void Run(IFunctionModuleInfo* pInfo);

  /// 0 drill mode, any other value mill mode.
  int m_iMode = 1;
  // Board units.
  LONG m_nInflate = 0;
  LONG m_nThickness = 0;
  LONG m_nZ = 0;
  int m_iTool = 1;
  LONG m_nToolSize = 0;
  LONG m_nFootDist = 0;
  int m_bSingleToCircle = 1;
  int m_bIgnoreTPFoot = 0;
  int m_bCreateUnusePadsInPart = 0;
  /// The layer of the pins that are not on the Top layer, and of those on it.
  CString m_sTName;
  CString m_sBName;

private:
  COptionValues m_startOptions;  ///< the settings as read at the start
  CQvRef<IDraw> m_draw;
};

class DECALWORK_API CFunction_CreatePartOutlineMill : public CFunctionModuleBase {
public:
  CFunction_CreatePartOutlineMill();
  ~CFunction_CreatePartOutlineMill() override;
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// The layers of a confirmed dialog: one per side asked for (an empty name: none), one undo
  /// step, the document marked modified also when no layer is made.
  void Run(IFunctionModuleInfo* pInfo, const CString& sTopName, const CString& sBottomName);
  /// Adds the outline mills of one side (top or bottom) to the layer: the board, then every
  /// live step unit with the side inverted for a mirrored one.
  void AddSideMills(IFunctionModuleInfo* pInfo, IMillLayer* pLayer, BOOL bBottom);

  // Board units.
  LONG m_nToolSize = 0;
  int m_iToolNo = 1;
  LONG m_nExtraZ = 0;
  LONG m_nThickness = 0;
  LONG m_nZPrecision = 0;
  LONG m_nTopPressLength = 0;
  LONG m_nBotPressLength = 0;
  int m_bIncludeZeroHeight = 0;
  /// Set by each run's dialog; never stored.
  int m_bNotInflate = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// The milling depth of a component: height plus the depth spacing less the press-bar length,
/// in whole micrometres rounded up to the precision step, back in board units; 0 when it reaches
/// the thickness. FALSE when the component is not milled (a depth of 0 or less).
DECALWORK_API BOOL OutlineMillDepth(LONG nHeight, LONG nExtraZ, LONG nPress, LONG nPrecision, LONG nThickness,
                                    LONG* pZ);

class DECALWORK_API CFunction_CheckMillProbeSpacing : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// The check without its question; the two counts of the summary line.
  void Check(IFunctionModuleInfo* pInfo, int* pTop, int* pBottom);

private:
  int CheckSide(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IDraw* pDraw);
};

class DECALWORK_API CFunction_PartOutlineMillOverlap : public CThreadFunctionModule {
public:
  /// Canvases above this many bytes are refused before they are made ("Fail to do!").
  static constexpr long long kMaxCanvasBytes = 1LL << 28;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  /// One side against the mill layer; the number of uncovered patches, -1 when the canvases
  /// could not be made (told to the user), 0 without outlines.
  int CheckSide(IFunctionModuleInfo* pInfo, BOOL bBottom, IMillLayer* pMill, BOOL bZeroHeight);
};

extern "C" {
/// New modules (count 1).
DECALWORK_API IFunctionModule* CreateFunction_CreateFootDrl();
DECALWORK_API IFunctionModule* CreateFunction_CreatePartOutlineMill();
DECALWORK_API IFunctionModule* CreateFunction_CheckMillProbeSpacing();
DECALWORK_API IFunctionModule* CreateFunction_PartOutlineMillOverlap();
}
