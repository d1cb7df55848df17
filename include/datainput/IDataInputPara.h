// IDataInputPara: the layer-building callbacks of one import, as the readers of the import library
// drive them: they ask for image and drill sinks, hand finished sinks back with a layer name,
// path and type, pass nets, parts and packages, report progress and poll the user's stop
// request. The readers never touch the board. The slot order is fixed: the import library calls
// the object through this table; the data-input command's callback object implements it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IDrlInput;
class IImageInput;

class IDataInputPara {
public:
  /// A new image on a new graphic layer, kept until the import ends; with a source image the
  /// new layer starts as a full copy of the source's layer. The caller never releases it.
  virtual IImageInput* CreateIImageInput(IImageInput* pSource) = 0;
  /// Makes the image's layer a board layer named sName, imported from sPath. Code -1 leaves the
  /// type as it is; codes 6 and 7 (drill, rout) are typed and spanned when the import ends;
  /// other codes type the layer at once, nPositive choosing Signal or Power ground for codes 0
  /// to 2. The image's error log joins the import's log.
  virtual void CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive,
                           CString sStartName, CString sEndName) = 0;
  /// Replaces the target image's apertures by a copy of the wheel's, numbers kept.
  virtual void CopyWheel(IImageInput* pWheel, IImageInput* pTarget) = 0;
  /// A new drill sink on a new drill layer.
  virtual IDrlInput* CreateIDrlInput() = 0;
  /// As CreateLayer with code -1, for the sink's drill layer.
  virtual void CreateLayer2(IDrlInput* pDrl, CString& sName, CString& sPath) = 0;
  /// Gives feature nFeature of layer nLayer (both in the order they were made) the net; 0 when
  /// either lies outside the lists or features are not kept.
  virtual int SetFeatureNet(int nLayer, int nFeature, int nNet) = 0;
  virtual void SetNetName(int nNet, CString& sName) = 0;
  virtual void SetNetCount(int nCount) = 0;
  /// The index of the new part, -1 when parts are not kept.
  virtual int AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) = 0;
  /// Nonzero when the pin joined the part added last.
  virtual int AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) = 0;
  virtual void SetBomValue(int nPart, CString& sText) = 0;
  virtual void SetBomTol(int nPart, CString& sPlus, CString& sMinus) = 0;
  virtual void SetBomDescription(int nPart, CString& sText) = 0;
  virtual void SetPartPackage(int nPart, int nPackage) = 0;
  /// The part's height in board units.
  virtual void SetPartHeight(int nPart, LONG nHeight) = 0;
  virtual void AddPackage(CString& sName, POINT* pOutline, int nCount) = 0;
  /// The host's progress display: shown or hidden, position, one step, text.
  virtual void Show(int bShow) = 0;
  virtual void SetPos(int nPos) = 0;
  virtual void StepIt() = 0;
  virtual void SetBarText(const char* pszText) = 0;
  /// The graphic window's title.
  virtual void SetTitle(const char* pszText) = 0;
  /// A test point on the named layer.
  virtual void SetPadTP(CString& sLayerName, POINT* pPos) = 0;
  /// Nonzero once the user asked the running import to stop.
  virtual int IsStop() = 0;
  /// Clears the stop request.
  virtual void ResetStop() = 0;
  virtual void OffsetImageInput(IImageInput* pImage, int nDx, int nDy) = 0;
  virtual void RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre) = 0;
  virtual void MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre) = 0;
  /// Copies every feature of the source's layer into the target's layer, moved by (nDx, nDy);
  /// the source is unchanged.
  virtual void CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy) = 0;
  virtual ~IDataInputPara() = default;
  /// Gives net-less pins the net of the pad under them.
  virtual void TidyFootNoneNets() = 0;
  /// The end step of a derived import.
  virtual void DoEnd() = 0;
  /// Appends a text to the import's error log: a file that could not be read is named here,
  /// followed by what its reader logged.
  virtual void InputErrorLog(const char* pszText) = 0;
};
