// CDataInputPara: the layer-building callback object of one import. The data-input command makes
// one for its host and hands it to the import library, whose readers drive it through its
// table; it turns read files into board layers. Hosts derive their own object and override the
// part, package and end operations, which do nothing here.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>
#include <datainput/IDataInputPara.h>

#include <vector>

#include "StrakelExport.h"

class IFunctionModuleInfo;
class ILayer;
class IProgressBar;

class STRAKEL_API CDataInputPara : public IDataInputPara {
public:
  /// bKeepFeatures: every sink records its features so that nets can be given to them by index;
  /// bDefaultLayout: End applies the default colours and layer order instead of offering the
  /// user origin. A null host has no factory: the reader's calls are answered and build nothing.
  explicit CDataInputPara(IFunctionModuleInfo* pHost = nullptr, int bKeepFeatures = 0, int bDefaultLayout = 0);
  CDataInputPara(const CDataInputPara&) = delete;
  CDataInputPara& operator=(const CDataInputPara&) = delete;

  IImageInput* CreateIImageInput(IImageInput* pSource) override;
  /// Codes 6 and 7 are typed and spanned by End.
  void CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive, CString sStartName,
                   CString sEndName) override;
  void CopyWheel(IImageInput* pWheel, IImageInput* pTarget) override;
  IDrlInput* CreateIDrlInput() override;
  void CreateLayer2(IDrlInput* pDrl, CString& sName, CString& sPath) override;
  int SetFeatureNet(int nLayer, int nFeature, int nNet) override;
  void SetNetName(int nNet, CString& sName) override;
  void SetNetCount(int nCount) override;
  /// -1 here.
  int AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) override;
  /// 0 here.
  int AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) override;
  void SetBomValue(int nPart, CString& sText) override;
  void SetBomTol(int nPart, CString& sPlus, CString& sMinus) override;
  void SetBomDescription(int nPart, CString& sText) override;
  void SetPartPackage(int nPart, int nPackage) override;
  void SetPartHeight(int nPart, LONG nHeight) override;
  void AddPackage(CString& sName, POINT* pOutline, int nCount) override;
  void Show(int bShow) override;
  void SetPos(int nPos) override;
  void StepIt() override;
  /// Also written to the output pane.
  void SetBarText(const char* pszText) override;
  void SetTitle(const char* pszText) override;
  void SetPadTP(CString& sLayerName, POINT* pPos) override;
  int IsStop() override;
  void ResetStop() override;
  void OffsetImageInput(IImageInput* pImage, int nDx, int nDy) override;
  void RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre) override;
  void MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre) override;
  void CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy) override;
  /// Deletes every sink and feature list; adopted layers live on in the board's layer list.
  ~CDataInputPara() override;
  /// Nothing here.
  void TidyFootNoneNets() override;
  /// Run by End; nothing here.
  void DoEnd() override;
  /// End shows the log.
  void InputErrorLog(const char* pszText) override;

  /// Finishes an import after the reader calls: types, spans, colours and orders the new
  /// layers (or offers the user origin), runs DoEnd and shows the error log.
  void End();
  int GetNetCount() const { return m_nNetCount; }
  /// The layers this import added to the board so far.
  int GetAddedLayerCount() const { return static_cast<int>(m_arAddedLayers.GetSize()); }
  const CStringArray& GetMessages() const { return m_arMessages; }

protected:
  /// False (the caller's reference released) when the layer cannot join the board.
  bool AddLayer(ILayer* pLayer, CString& sName, CString& sPath, int nCode, int nPositive, const CString& sStartName,
                const CString& sEndName);
  IFunctionModuleInfo* GetHost() const { return m_pHost; }
  /// The first and the last copper layer this import added; null while there is none.
  ILayer* GetFirstCopper() const { return m_pFirstCopper; }
  ILayer* GetLastCopper() const { return m_pLastCopper; }
  /// The first layer this import was asked to make a drill layer, in whichever kind it now has.
  ILayer* GetFirstDrillLayer() const;
  int IsDefaultLayout() const { return m_bDefaultLayout; }

private:
  static int ConvertType(int nCode, int nPositive);
  void AdoptFeaturesAndMessages(CPtrArray* pFeatures, const CStringArray& messages);
  CPtrArray* NewFeatureList();
  ILayer* ImageLayer(IImageInput* pImage) const;
  void TidyGraphicLayerTypes();
  void SetCopperType(ILayer* pLayer, int nType);
  void TidyDrillLayerTypes();
  void ConvertDrillCandidate(int i);
  int FindStartEnd(const CString& sName) const;
  static bool IsBoardLayer(int nType);
  int GetBoardLayerCount() const;
  void TidyOrigins();
  void ShowErrorReport();

  CStringArray m_arMessages;
  IFunctionModuleInfo* m_pHost;
  IProgressBar* m_pProgressBar = nullptr;
  CPtrArray m_arImages;
  CPtrArray m_arDrlInputs;
  int m_bKeepFeatures;
  CPtrArray m_arLayerFeatures;
  CPtrArray m_arAllFeatures;
  int m_bDefaultLayout;
  int m_nNetCount = 0;
  CPtrArray m_arDrlCandidates;
  CStringArray m_arStartNames;
  CStringArray m_arEndNames;
  CArray<int, int> m_arRequestedTypes;
  ILayer* m_pFirstCopper = nullptr;
  ILayer* m_pLastCopper = nullptr;
  std::vector<CQvRef<ILayer>> m_tidyLayers;
  CPtrArray m_arAddedLayers;
};
