// CImageInput: the image sink that pours one photoplot image into a new graphic layer: its
// features in logic layers that follow the image's polarity changes, and its apertures in the
// layer's own aperture table. The layer joins the board only when the import adopts it.
#pragma once

#include <base/Array.h>
#include <boardkeep/ILogicLayer.h>
#include <common/QvRef.h>
#include <datainput/IImageInput.h>

class ICreateGraphicObj;
class IDCodeManager;
class IFeature;
class ILayer;
class IPhysicLayer;
class IProgressBar;
class ISurface;

class CImageInput : public IImageInput {
public:
  /// The layer comes from the factory; the progress bar and the feature list may be null (the
  /// list is not owned: every new feature is appended to it in creation order).
  CImageInput(ICreateGraphicObj* pFactory, IProgressBar* pProgress, CPtrArray* pFeatures);
  ~CImageInput() override;
  CImageInput(const CImageInput&) = delete;
  CImageInput& operator=(const CImageInput&) = delete;

  int AddPad(POINT* pPos, int nDCode, int nPolarity) override;
  int AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) override;
  int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) override;
  int AddSurface(POINT* pPoints, int nCount, int nLineWidth, int nPolarity) override;
  int AddSurfaceVoid(POINT* pPoints, int nCount, int nIsland) override;
  int AddText(const char* pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, int nMirror, UINT nHAlign,
              UINT nVAlign, int nPolarity) override;

  int ApertureDefine_Circle(LONG nDiameter, int nDCode) override;
  int ApertureDefine_Donut(LONG nOuter, LONG nInner, int nDCode) override;
  int ApertureDefine_Rect(LONG nWidth, LONG nHeight, int nDCode) override;
  int ApertureDefine_Oblong(LONG nWidth, LONG nHeight, int nDCode) override;
  int ApertureDefine_RoundRect(LONG nWidth, LONG nHeight, LONG nCorner, int nDCode) override;

  void MacroApertureDefine_Begin(const char* pszName, int nDCode) override;
  void MacroApertureDefine_End() override;
  int MacroApertureDefine_Circle(LONG nX, LONG nY, LONG nDiameter, int nExposure) override;
  int MacroApertureDefine_Rect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) override;
  int MacroApertureDefine_Poly(POINT* pPoints, int nCount, int nExposure) override;
  int MacroApertureDefine_Moire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings,
                                LONG nCrossLength, LONG nCrossThickness, double fRotation, int nExposure) override;
  int MacroApertureDefine_Thermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation,
                                  int nExposure) override;
  int MacroApertureDefine_Line(POINT* pStart, POINT* pEnd, LONG nWidth, int nExposure) override;
  int MacroApertureDefine_Arc(POINT* pCentre, POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) override;
  void MacroApertureDefine_Features(const char* pszName, int nDCode, IImageInput* pSource) override;

  int IsApertureDefined(int nDCode) override;
  int IsCircleDCode(int nDCode) override;

  void SetPos(int nPos) override;
  void StepIt() override;
  void SetBarText(const char* pszText) override;

  void Offset(POINT*) override {}
  void Mirror(int, int) override {}
  /// Turns the whole image counter-clockwise about the origin, apertures with it.
  void Rotate(int nAngle) override;
  void Scale(double, double) override {}

  LONG FormatValue(double fValue, UINT nUnit) override;
  void InputErrorLog(const char* pszText) override;
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override;
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override;
  int RotateMirrorAperture(int nDCode, float fAngle, bool bMirrorX, bool bMirrorY) override;
  void PadToLines(CByteArray& flags) override;
  void SetDCodeUndefinedSign(int nDCode) override;
  void FillNegative() override;

  /// Makes the image a copy of the source layer's features and apertures; what is added later
  /// goes on top of them, in the polarity the image had.
  void CopyLayerFrom(ILayer* pSource);

  IPhysicLayer* GetPhysicLayer() const { return m_pLayer.Get(); }
  const CStringArray& GetErrorLogs() const { return m_aMessages; }
  CPtrArray* GetFeatures() const { return m_pFeatures; }

  /// Messages kept before the log closes with "... ...".
  static constexpr int MAX_MESSAGES = 100;

private:
  /// The logic layer that takes a feature of this polarity: a change starts a new one.
  ILogicLayer* LayerPositive(int nPolarity);
  /// Starts a new logic layer of this polarity on top of the others.
  void TakeLogicLayer(int nPolarity);
  void Record(IFeature* pFeature);

  ICreateGraphicObj* m_pFactory;
  CQvRef<IPhysicLayer> m_pLayer;
  /// Held with a reference of its own: the layer may drop its logic layers (a copy replaces
  /// them), and the sink must not then call a freed one.
  CQvRef<ILogicLayer> m_logic;
  IDCodeManager* m_pDCodes = nullptr;
  IProgressBar* m_pProgress;
  CPtrArray* m_pFeatures;
  ISurface* m_pLastSurface = nullptr;
  _FILE_FORMAT_INFO m_format;
  int m_nPolarity = 1;
  int m_nMacroDCode = -1;
  CStringArray m_aMessages;
};
