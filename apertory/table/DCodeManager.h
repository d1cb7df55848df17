// CDCodeManager: the aperture table of one layer, indexed by D-code number (10..99999), with
// the macro being built between BeginMacro and EndMacro.
#pragma once

#include <apertory/IDCodeManager.h>
#include <common/QvUnknown.h>

#include <memory>
#include <vector>

class CDCode;

class CDCodeManager : public IQvUnknownImpl<IDCodeManager> {
public:
  static constexpr int FIRST_DCODE = 10;
  static constexpr int LAST_DCODE = 99999;

  CDCodeManager();
  ~CDCodeManager() override;

  int AddCircle(LONG nDiameter, int nDCode, int nTolerance) override;
  int AddDonut(LONG nOuter, LONG nInner, int nDCode, int nTolerance) override;
  int AddRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode, int nTolerance) override;
  int AddOblong(LONG nWidth, LONG nHeight, float fAngle, int nDCode, int nTolerance) override;
  int AddRoundRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode, LONG nCorner,
                   int nTolerance) override;
  BOOL BeginMacro(LPCSTR pszName) override;
  int EndMacro(int nDCode, int nTolerance) override;
  int MacroAddCircle(const POINT* pPos, LONG nDiameter, int nExposure) override;
  int MacroAddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                   int nExposure) override;
  int MacroAddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner, float fAngle,
                        int nExposure) override;
  int MacroAddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                     int nExposure) override;
  int MacroAddDonut(const POINT* pPos, LONG nOuter, LONG nInner, int nExposure) override;
  int MacroAddPolygon(const POINT* pPoints, int nCount, int nExposure) override;
  int MacroAddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap,
                    int nMaxRings, LONG nCrosshairLength, LONG nCrosshairThickness, double fAngle,
                    int nExposure) override;
  int MacroAddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, double fAngle,
                      int nExposure) override;
  int MacroAddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure) override;
  int MacroAddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius, LONG nWidth,
                  int nExposure) override;
  int MacroAddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd, LONG nWidth,
                   int nExposure) override;
  int MacroAddDCode(const POINT* pPos, IDCodeManager* pSource, int nSourceDCode,
                    int nExposure) override;
  BOOL GetDCodeInfo(int nDCode, LONG* pWidth, LONG* pHeight, int* pShape, RECT* pExtent,
                    LONG* pExtra, float* pAngle) override;
  BOOL GetDCodeName(int nDCode, CString* pOut) override;
  int GetDCodeCount() override { return static_cast<int>(m_dcodes.size()); }
  BOOL GetRotatedExtent(int nDCode, int nAngle, RECT* pOut) override;
  void GetRs274xText(int nDCode, int nRotation, int nUnit, int* pMacroCounter,
                     CString* pOut) override;
  int HitTest(const POINT* pPoint, int nDCode) override;
  BOOL IsDCodeDefined(int nDCode) override { return Find(nDCode) != nullptr; }
  BOOL IsSameDCodeAs(int nDCode, IDCodeManager* pOther, int nOtherDCode, int nTolerance) override;
  BOOL IsSameDCode(int nDCode, int nDCode2, int nTolerance) override;
  BOOL IsRoundDCode(int nDCode) override;
  int GetRotatedDCode(int nDCode, float fAngle) override;
  int GetMirroredDCode(int nDCode, BOOL bMirrorX, BOOL bMirrorY) override;
  int CopyFrom(IDCodeManager* pSource, int nDCode, BOOL bKeepNumber, int nTolerance) override;
  BOOL DeleteDCode(int nDCode) override;
  BOOL EditDCode(int nDCode, int nUnit, int* pApplyToSeveralLayers) override;
  int InflateDCode(LONG nDelta, int nDCode) override;
  void DCodeToLines(int nDCode, IDCodeToLineInfo* pSink) override;
  void DrawDCode(CDC* pDC, const POINT* pPos, int nDCode, const DCodeDrawContext* pContext,
                 int nAngle, BOOL bMirrorX, BOOL bMirrorY) override;
  BOOL Serialize(CArchive& ar) override;
  BOOL GetSymbolName(int nDCode, int nUnit, CString* pOut) override;
  int GetDCodeFlag(int nDCode) override;
  void SetDCodeFlag(int nDCode, int nValue) override;
  void MakeMacroNamesUnique() override;
  void OffsetMacro(int nDCode, const POINT* pDelta) override;

  /// The aperture at a defined number, else null.
  CDCode* Find(int nDCode) const;
  /// Puts an aperture into the table by the insertion rule (a number of 10..99999 replaces,
  /// -1 finds an equal one or the first free number); the table owns it from then on, or
  /// deletes it when it is not kept. The number, or -1.
  int Insert(std::unique_ptr<CDCode> pDCode, int nDCode, int nTolerance);
  /// After the editor was confirmed: the aperture at nOldDCode (-1 for none) is replaced by a
  /// copy of the edited one at nNewDCode.
  int ApplyEdit(int nOldDCode, const CDCode* pEdited, int nNewDCode);

private:
  int AddPlain(std::unique_ptr<CDCode> pDCode, BOOL bSet, int nDCode, int nTolerance);
  /// A plain aperture that covers the same area as the finished macro, or null.
  std::unique_ptr<CDCode> PlainReplacement(const CDCode* pMacro) const;
  /// Extends the name of the macro at n while a macro below nLimit (other than n) has it.
  void MakeMacroNameUnique(int n, int nLimit);
  std::unique_ptr<CDCode> CopyOf(const CDCode* pSource) const;
  BOOL StoreTable(CArchive& ar);
  BOOL LoadTable(CArchive& ar);

  std::vector<std::unique_ptr<CDCode>> m_dcodes;
  std::unique_ptr<CDCode> m_pMacro;
};
