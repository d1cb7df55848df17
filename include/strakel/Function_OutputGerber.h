// CFunction_OutputGerber: the command "OutputGerber" and the RS-274X layer writer it runs once
// per chosen layer. Other libraries build one on the stack only to call Output; the settings
// changed are stored when the object is destroyed only after its own dialog was confirmed, so such a
// temporary never overwrites the user's.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>

#include <string>
#include <unordered_map>

#include "StrakelExport.h"

class CFile;
class ICreateGraphicObj;
class IDCodeManager;
class IFeature;
class IGraphicFeature;
class ILayerList;
class ILogicLayer;
class IPhysicLayer;
class IProgressBar;
class IText;
class IVectorFont;

class STRAKEL_API CFunction_OutputGerber : public CFunctionModuleBase {
public:
  CFunction_OutputGerber();
  ~CFunction_OutputGerber() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;
  /// Appends the graphic layers of the list, in list order.
  static void GetPhysicLayers(CPtrArray& out, ILayerList* pList);

  /// Writes one layer as nFormat (0 RS-274X; DPF and Fire 9xxx have no writer) into sFileName.
  /// TRUE when the file was written; a file that cannot be made or a value wider than the number
  /// format is reported in a message box naming the file. The layer is left as it was.
  int Output(IPhysicLayer* pLayer, int nFormat, _FILE_FORMAT_INFO* pInfo, CString sFileName,
             IFunctionModuleInfo* pHost);
  int DoOutputRs274x(IPhysicLayer* pLayer, CString sFileName);
  int DoOutputDPF(IPhysicLayer* pLayer, CString sFileName);
  int DoOutputFire9XXX(IPhysicLayer* pLayer, CString sFileName);

  _FILE_FORMAT_INFO m_fileFormat = kDefaultFileFormat;
  CString m_sCurPath;
  int m_nFileFormat = 0;
  /// Set once the command's own dialog was confirmed: only then are the settings stored.
  bool m_bStoreSettings = false;

  /// The settings key below HKEY_CURRENT_USER\Software.
  static const char* const kRegKey;

private:
  BOOL WriteRs274x(IPhysicLayer* pLayer, CFile& file);
  void OutputRs274x_Init(IPhysicLayer* pLayer);
  static int OutputRs274x_GetFeatureCount(IPhysicLayer* pLayer);
  void OutputRs274x_Format();
  void OutputRs274x_DCodeManager(IPhysicLayer* pLayer);
  void OutputRs274x_SetTextDCode(IPhysicLayer* pLayer, IDCodeManager* pTable);
  int FeatureDCode(IFeature* pFeature);
  void OutputRs274x_FeatureDCode(IGraphicFeature* pFeature);
  void OutputRs274x_Mode(int nMode);
  void OutputRs274x_Value(long nValue, std::string& out);
  void OutputRs274x_PointText(const POINT& point, int bNoForce, std::string& out);
  void OutputRs274x_Point(const POINT& point, int nDCommand);
  void OutputRs274x_Pad(ILogicLayer* pLogic);
  void OutputRs274x_Line(ILogicLayer* pLogic);
  void OutputRs274x_Arc(ILogicLayer* pLogic);
  void OutputRs274x_Surface(ILogicLayer* pLogic, int nPolarity);
  void OutputRs274x_Region(const POINT* pPoints, int nCount);
  void OutputRs274x_Text(ILogicLayer* pLogic);
  void OutputRs274x_OneText(IText* pText);
  void OutputRs274x_InverseLogic(int& nPolarity);
  bool Visit(IFeature* pFeature);
  void Statement(const char* pszText);
  void Flush();

  IProgressBar* m_pProgress = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IVectorFont* m_pFonts = nullptr;
  int m_nCurDCode = -1;
  int m_nMode = 0;
  long m_nLastX = 0;
  long m_nLastY = 0;
  int m_nLastDCommand = 0;
  int m_nProgressCounter = 0;
  int m_nProgressStep = 0;
  double m_fScale = 1.0;
  long long m_nLimit = 0;
  bool m_bTooWide = false;
  long long m_nTooWide = 0;
  std::unordered_map<const IFeature*, int> m_textDCodes;
  CFile* m_pFile = nullptr;
  std::string m_sBuffer;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
