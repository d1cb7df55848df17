// CRecordingSink: a board-import sink for tests that writes one text line per call with its
// arguments ("AddLine (0,0) (10,0) w5 L1 n-1"). Pads and parts are real, distinct board objects
// named "pad#<n>" and "part#<n>" in the lines; layer ids outside 0 to 299 give NULL (a thermal
// pad FALSE), as the host's sink does; AddSurfaceHole answers FALSE for another layer than the last surface's;
// custom D-codes count per layer from 10. The stop polls and progress steps are counted, not
// written as lines, so that a fixture's lines do not depend on its size. A message that begins
// with the place of a file names the file by its name alone, without its folder.
#pragma once

#include <boardfeed/IBoardImportSink.h>

#include <base/String.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class CRecordingSink : public IBoardImportSink {
public:
  CRecordingSink();
  CRecordingSink(const CRecordingSink&) = delete;
  CRecordingSink& operator=(const CRecordingSink&) = delete;
  virtual ~CRecordingSink();

  /// Every line recorded, in calling order.
  const std::vector<std::string>& Lines() const { return m_lines; }
  /// The lines joined with LF, each ending with one.
  std::string Text() const;
  /// The lines that begin with the operation name given (e.g. "AddPart ").
  std::vector<std::string> LinesOf(const std::string& sPrefix) const;
  /// The log lines (ReportMessage) alone, without the operation name.
  std::vector<std::string> Messages() const;
  /// IsCancelled answers TRUE from its nPolls-th call on (1 = the first); 0 never.
  void CancelAtPoll(int nPolls) { m_nCancelAtPoll = nPolls; }
  /// The name a returned pad or part has in the lines ("pad#3"), or "null".
  std::string NameOf(const void* pObject) const;
  int GetProgressSteps() const { return m_nProgressSteps; }
  int GetPolls() const { return m_nPolls; }

  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) override;
  void AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer, int nNet) override;
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer, int nNet) override;
  IPad* AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) override;
  IPad* AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) override;
  IPad* AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) override;
  BOOL AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer, int nNet) override;
  void AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) override;
  void AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) override;
  void AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) override;
  void AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) override;
  BOOL AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) override;
  void AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) override;
  void AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror, int nHorzJust,
               int nVertJust, int nLayer) override;
  IPart* AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                 CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) override;
  void SetPartPackage(IPart* pPart, int nPackage) override;
  BOOL BeginCustomPad(int nLayer) override;
  void AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) override;
  void AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) override;
  void AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) override;
  void AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int nIgnored, LONG nWidth, int nExposure) override;
  void AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nExposure) override;
  void AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) override;
  int EndCustomPad() override;
  void StepProgress() override;
  void SetProgressPos(int nPos) override;
  void SetProgressText(LPCSTR pszText) override;
  double GetUnitScale(int nUnit) override;
  void SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) override;
  void SetNetName(int nNet, LPCSTR pszName) override;
  void SetNetCount(int nCount) override;
  void SetPadHole(int nLayer, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) override;
  void SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) override;
  void SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) override;
  void SetJobName(LPCSTR pszName) override;
  void SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                   LPCSTR pszTolMinus) override;
  void BeginPartShape() override;
  void AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) override;
  void AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                       int nShapeLayer) override;
  void AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                            int nShapeLayer) override;
  void PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) override;
  int CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) override;
  void SetSourcePath(LPCSTR pszPath) override;
  void ReportMessage(LPCSTR pszText, POINT* pPos) override;
  BOOL IsCancelled() override;

private:
  void Record(const std::string& sLine);
  IPad* NewPad(const std::string& sLine, POINT* pPos, int nLayer);

  std::vector<std::string> m_lines;
  std::vector<IPad*> m_pads;
  std::vector<IPart*> m_parts;
  std::map<const void*, std::string> m_names;
  std::map<int, int> m_nextDCode;
  std::set<std::pair<int, int>> m_dcodes;  // (layer, D-code) defined
  int m_nCustomLayer = -1;
  int m_nSurfaceLayer = -1;
  int m_nPackages = 0;
  int m_nPolls = 0;
  int m_nCancelAtPoll = 0;
  int m_nProgressSteps = 0;
};
