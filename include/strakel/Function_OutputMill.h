// CFunction_OutputMill: the command "OutputMill": writes the chosen mill layers of the board as
// G-code programs, DXF drawings, Excellon rout files (one per depth) or Pim programs (one per
// tool), moved, turned and mirrored on a copy. Its settings live in the command's registry key,
// loaded when the object is made and those changed stored when it is destroyed. Its static
// depth split serves the mill spacing check as well.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/OrgInfo.h>

#include "StrakelExport.h"

class COutputText;
class ICreateGraphicObj;
class IGraphicEdit;
class ILayer;
class ILayerList;
class IMillLayer;
class IMillPoly;
class IProgressBar;
class IUnitInfo;

/// How a layer is moved, turned and mirrored on its way out.
struct LAYER_CONVERT {
  POINT ptOffset = {0, 0};
  POINT ptCentre = {0, 0};
  IGraphicEdit* pEdit = nullptr;
  float fRotation = 0.0f;
  int nMirror = 0;  ///< bit 0 about x, bit 1 about y
};

class STRAKEL_API CFunction_OutputMill : public CFunctionModuleBase {
public:
  CFunction_OutputMill();
  ~CFunction_OutputMill() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;

  /// Appends the mill layers of the list, in list order.
  static void GetMillLayers(CPtrArray& out, ILayerList* pList);
  /// One new layer per depth of the live features ("Through" for 0, else "1.500mm"), holding
  /// clones of them and the tools they use; the caller releases every layer appended.
  static void DetachLayerByZ(IMillLayer* pLayer, ICreateGraphicObj* pFactory, IUnitInfo* pUnit, CPtrArray& out);
  static void ConvertLayer(ILayer* pLayer, LAYER_CONVERT* pConvert);

  /// Takes the host's services for the writers below (the command does this itself).
  void AttachHost(IFunctionModuleInfo* pInfo);
  int OutputLayer(IMillLayer* pLayer, CString sFileName, LAYER_CONVERT* pConvert);
  int OutputGCode(IMillLayer* pLayer, CString& sFileName);
  int OutputPim(IMillLayer* pLayer, CString& sFolder);
  int OutputExcellon(IMillLayer* pLayer, CString& sFileName);
  /// The files OutputLayer writes for the layer given sFileName: in the rout format one per depth
  /// ("<name>_Through.rou", "<name>_1.500mm.rou"; depths whose names come out alike get "_2",
  /// "_3" after the first, in depth order), in the others sFileName itself.
  void FilesOfLayer(IMillLayer* pLayer, const CString& sFileName, CStringArray& files);
  int OutputDXF(IMillLayer* pLayer, CString& sFileName, LAYER_CONVERT* pConvert);

  /// Live features of the tool: pass 0 by tool, pass 1 the polygons whose accurate tool it is.
  static int GetMills(IMillLayer* pLayer, int nTool, CPtrArray& out, int nPass);
  static int HasMillThrough(IMillLayer* pLayer, int nTool);

  _FILE_FORMAT_INFO m_fileFormat;
  CString m_sCurPath;
  int m_nFileFormat = 0;
  long m_nCutStep = 7874;
  int m_bOutputLN = 1;
  int m_nLineNumber = 0;
  int m_bNewToolThroughOut = 1;
  int m_nPlungeFeed = 200;
  int m_nCutFeed = 200;
  int m_nSpindle = 0;
  long m_nDXFDefaultLineWidth = 39;
  long m_nInitZ = 19685;
  UINT m_nDXFUnit = 0;
  ORG_INFO* m_pOrgInfo = nullptr;
  int m_bAddM00 = 0;
  int m_bAddQuad = 1;
  int m_iGCodeQuad = 1;

  /// The settings key below HKEY_CURRENT_USER\Software.
  static const char* const kRegKey;

private:
  void SetDefaults();
  void OutputLayers(IFunctionModuleInfo* pInfo, const CPtrArray& layers, const CByteArray& checks,
                    const CArray<int, int>& mirrors, const CArray<int, int>& rotations);
  CString OutputGCode_Value(long nValue);
  void OutputLN(COutputText& file);
  void Row(COutputText& file, const CString& sText);
  void OutputGCode_Header(COutputText& file, IMillLayer* pLayer);
  void OutputGCode_Tool(COutputText& file, IMillLayer* pLayer);
  void OutputGCode_Path(COutputText& file, IMillLayer* pLayer, int nPass, int& bFirst);
  void OutputGCode_Through(COutputText& file, IMillLayer* pLayer, int& bFirst);
  void OutputGCode_Tailer(COutputText& file);
  void OutputGCode_MillPoly(COutputText& file, IMillPoly* pPoly, long nThickness, int& bNewTool, int nPass, int nTool);
  void DoOutputGCode_MillPoly(COutputText& file, const POINT* pPoints, int nCount, long nDepth, int& bNewTool,
                              int nTool);
  void ToolChange(COutputText& file, int& bFirst, int nNumber);
  void TakeTool(IMillLayer* pLayer, int nTool, bool bPim);
  void OutputPim_Header(COutputText& file, long nToolSize);
  void OutputPim_Tailer(COutputText& file);
  int OutputPimTool(IMillLayer* pLayer, const CString& sFolder, int nTool);

  CPtrArray m_throughPolys;
  CArray<long long, long long> m_throughDepths;
  IUnitInfo* m_pUnitInfo = nullptr;
  IProgressBar* m_pProgress = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IFunctionModuleInfo* m_pInfo = nullptr;
  long m_nMinCutStep = 394;
  int m_bPim = 0;
  CString m_sQuad;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
