// CFunction_OutputDrl: the command "OutputDrl": writes the chosen drill layers of the board, one
// file each, as Excellon, drill G-code or Pim programs, moved to the chosen origin and turned
// and mirrored on a copy. Its settings live in the command's registry key, loaded when the
// object is made and those changed stored when it is destroyed. Its two statics gather and read
// a number format in any caller's key.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <common/BoardUnits.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OrgInfo.h>

#include "StrakelExport.h"

class COutputText;
class IDrlLayer;
class ILayerList;
class IUnitInfo;

class STRAKEL_API CFunction_OutputDrl : public CFunctionModuleBase {
public:
  CFunction_OutputDrl();
  ~CFunction_OutputDrl() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;
  /// The number format's seven values; a key with the older "bLeading" gives the zero mode from
  /// it. Digit counts outside 1-5 integer and 0-6 decimal load as 3.3.
  static void LoadEnvionment_FileFormatInfo(HKEY hKey, _FILE_FORMAT_INFO& info);
  static void SaveEnvionment_FileFormatInfo(COptionValues& options, const _FILE_FORMAT_INFO& info);

  /// Appends the drill layers of the list, in list order.
  static void GetDrlLayers(CPtrArray& out, ILayerList* pList);
  /// Trims the folder text and removes a trailing separator; TRUE when the folder exists or was
  /// made (one level). Shows "Fail to create directory!" when it cannot be made.
  static BOOL PrepareOutputFolder(CString& sFolder);

  /// Writes one layer in the chosen format; FALSE when nothing was written.
  int OutputLayer(IDrlLayer* pLayer, CString sFileName);
  int OutputGCode(IDrlLayer* pLayer, CString sFileName);
  int OutputPim(IDrlLayer* pLayer, CString sFolder);
  int OutputSiebMeyer(IDrlLayer* pLayer, CString sFileName);
  int CheckCollision(IDrlLayer* pLayer, long nSafty);

  _FILE_FORMAT_INFO m_fileFormat;
  CString m_sOutputFolder;
  int m_nFileFormat = 0;
  int m_bCheckCollision = 0;
  long m_nSafty = 300;
  int m_bOptimizeDrlPath = 1;
  IUnitInfo* m_pUnitInfo = nullptr;
  int m_bNotOmitSameXY = 0;
  int m_bAddATC = 0;
  ORG_INFO* m_pOrgInfo = nullptr;
  int m_nGCodeQuad = -1;
  int m_nLineNumber = 0;
  int m_bOutputLN = 1;
  double m_fZStep = 2 * UNITS_PER_MM;
  double m_fThickness = 10 * UNITS_PER_MM;
  double m_fInitZ = 8 * UNITS_PER_MM;

  /// The settings key below HKEY_CURRENT_USER\Software.
  static const char* const kRegKey;

private:
  void SetDefaults();
  void OutputGCode_Drl_Row(COutputText& file, CString sLine);
  void OutputGCode_Drl_Z(COutputText& file);
  CString OutputGCode_Value(long nValue);
  CString OutputGCode_Value(double fValue);
  CString HolePoint(const POINT& p, const POINT& q);
  int OutputPimTool(IDrlLayer* pLayer, const CString& sFolder, int nTool, bool& bUnsupported);
  void ReportUnsupported(IDrlLayer* pLayer);
  void OutputLayers(IFunctionModuleInfo* pInfo, const CPtrArray& layers, const CByteArray& checks,
                    const CArray<int, int>& mirrors, const CArray<int, int>& rotations);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
