// CFunction_DrlCollisionCheck: the command "DrlCollisionCheck". Holes and drilled circles of the
// chosen drill layers whose edges come closer than the spacing are selected and listed with
// their positions. Pairs are found through a grid of the holes' boxes; the result is that of
// comparing every pair of a layer.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Registry.h>

#include <vector>

#include "StrakelExport.h"

class IDrlLayer;
class IOutputWnd;
class IProgressBar;
class IUnitInfo;

class STRAKEL_API CFunction_DrlCollisionCheck : public CFunctionModuleBase {
public:
  /// 0.1 mm.
  static constexpr long DEFAULT_SAFETY = 394;
  /// With "Allow overlapped", centres closer than this are no collision.
  static constexpr long OVERLAP_DISTANCE = 50;
  /// Position lines written per layer before "... ...".
  static constexpr int MAX_LINES = 99;

  CFunction_DrlCollisionCheck();
  ~CFunction_DrlCollisionCheck() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void DoCheck(IFunctionModuleInfo* pInfo, const CArray<int, int>& aLayers);
  /// The holes (type 8) and drilled circles (type 9) that are not deleted, in layer order.
  static void GetDrls(IDrlLayer* pLayer, std::vector<POINT>& centres, std::vector<long>& radii,
                      std::vector<int>& features);
  /// Selects and lists the colliding holes; answers their number.
  int DoCheck_Drls(const std::vector<POINT>& centres, const std::vector<long>& radii, const std::vector<int>& features,
                   IDrlLayer* pLayer, IOutputWnd* pOutput, IProgressBar* pProgress);
  /// The holes of any colliding pair, by list position.
  static std::vector<bool> FindColliding(const std::vector<POINT>& centres, const std::vector<long>& radii,
                                         long nSafety, bool bAllowOverlapped);

  /// The spacing in board units.
  long m_nSafty = DEFAULT_SAFETY;
  int m_bAllowDouble = 0;

  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;

private:
  void DoCheck_Layer(IFunctionModuleInfo* pInfo, IDrlLayer* pLayer);

  IUnitInfo* m_pUnitInfo = nullptr;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
