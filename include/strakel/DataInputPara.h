// CDataInputPara: the layer-building callback object of one import. The data-input command makes
// one for its host and hands it to a reader; the reader asks it for images and drill sinks,
// turns read files into board layers, passes nets, parts and packages, reports progress and
// polls the user's stop request. The slot order is fixed: the import library calls it through
// this table. Hosts derive their own object and override the part, package and end operations,
// which do nothing here.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "StrakelExport.h"

class IDrlInput;
class IFunctionModuleInfo;
class IImageInput;
class ILayer;
class IProgressBar;

class STRAKEL_API CDataInputPara {
public:
  /// bKeepFeatures: every sink records its features so that nets can be given to them by index;
  /// bDefaultLayout: End applies the default colours and layer order instead of offering the
  /// user origin. A null host has no factory: the reader's calls are answered and build nothing.
  explicit CDataInputPara(IFunctionModuleInfo* pHost = nullptr, int bKeepFeatures = 0, int bDefaultLayout = 0);
  CDataInputPara(const CDataInputPara&) = delete;
  CDataInputPara& operator=(const CDataInputPara&) = delete;

  /// A new image on a new graphic layer, kept until the import ends; with a source image the
  /// new layer starts as a full copy of the source's layer. The caller never releases it.
  virtual IImageInput* CreateIImageInput(IImageInput* pSource);
  /// Makes the image's layer a board layer named sName, imported from sPath. Code -1 leaves the
  /// type as it is; codes 6 and 7 (drill, rout) are typed and spanned by End; other codes type
  /// the layer at once, nPositive choosing Signal or Power ground for codes 0 to 2. The image's
  /// error log joins the import's log.
  virtual void CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive,
                           CString sStartName, CString sEndName);
  /// Replaces the target image's apertures by a copy of the wheel's, numbers kept.
  virtual void CopyWheel(IImageInput* pWheel, IImageInput* pTarget);
  /// A new drill sink on a new drill layer.
  virtual IDrlInput* CreateIDrlInput();
  /// As CreateLayer with code -1, for the sink's drill layer.
  virtual void CreateLayer2(IDrlInput* pDrl, CString& sName, CString& sPath);
  /// Gives feature nFeature of layer nLayer (both in the order they were made) the net; 0 when
  /// either lies outside the lists or features are not kept.
  virtual int SetFeatureNet(int nLayer, int nFeature, int nNet);
  virtual void SetNetName(int nNet, CString& sName);
  virtual void SetNetCount(int nCount);
  /// The index of the new part; -1 here.
  virtual int AddPart(CString& sName, POINT* pPos, int nAngle, int bTop);
  /// Nonzero when the pin joined the part added last; 0 here.
  virtual int AddPart_Foot(CString& sPinName, POINT* pPos, int nNet);
  virtual void SetBomValue(int nPart, CString& sText);
  virtual void SetBomTol(int nPart, CString& sPlus, CString& sMinus);
  virtual void SetBomDescription(int nPart, CString& sText);
  virtual void SetPartPackage(int nPart, int nPackage);
  /// The part's height in board units.
  virtual void SetPartHeight(int nPart, LONG nHeight);
  virtual void AddPackage(CString& sName, POINT* pOutline, int nCount);
  /// The host's progress display: shown or hidden, position, one step, text (also written to
  /// the output pane).
  virtual void Show(int bShow);
  virtual void SetPos(int nPos);
  virtual void StepIt();
  virtual void SetBarText(const char* pszText);
  /// The graphic window's title.
  virtual void SetTitle(const char* pszText);
  /// A test point on the named layer.
  virtual void SetPadTP(CString& sLayerName, POINT* pPos);
  /// Nonzero once the user asked the running import to stop.
  virtual int IsStop();
  /// Clears the stop request.
  virtual void ResetStop();
  virtual void OffsetImageInput(IImageInput* pImage, int nDx, int nDy);
  virtual void RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre);
  virtual void MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre);
  /// Copies every feature of the source's layer into the target's layer, moved by (nDx, nDy);
  /// the source is unchanged.
  virtual void CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy);
  /// Deletes every sink and feature list; adopted layers live on in the board's layer list.
  virtual ~CDataInputPara();
  /// Gives net-less pins the net of the pad under them; nothing here.
  virtual void TidyFootNoneNets();
  /// The end step of a derived import, run by End; nothing here.
  virtual void DoEnd();
  /// Appends a text to the import's error log, which End shows: a file that could not be read
  /// is named here, followed by what its reader logged.
  virtual void InputErrorLog(const char* pszText);

  /// Finishes an import after the reader calls: types, spans, colours and orders the new
  /// layers (or offers the user origin), runs DoEnd and shows the error log.
  void End();
  int GetNetCount() const { return m_nNetCount; }
  /// The layers this import added to the board so far.
  int GetAddedLayerCount() const { return static_cast<int>(m_arAddedLayers.GetSize()); }
  const CStringArray& GetMessages() const { return m_arMessages; }

private:
  static int ConvertType(int nCode, int nPositive);
  /// False (the caller's reference released) when the layer cannot join the board.
  bool AddLayer(ILayer* pLayer, CString& sName, CString& sPath, int nCode, int nPositive, const CString& sStartName,
                const CString& sEndName);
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
  CPtrArray m_arTidyLayers;
  CPtrArray m_arAddedLayers;
};
