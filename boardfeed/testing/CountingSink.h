// CCountingSink: a board-import sink that only counts its calls, for benchmarks and fuzzing.
// Pad and part operations return one shared pad and one shared part (NULL, and FALSE for a
// thermal pad, for layer ids outside 0 to 299), so readers run their whole paths; points and texts are not kept.
#pragma once

#include <boardfeed/IBoardImportSink.h>

#include <array>

// Stands in for a board so that a reader can be run without storing what it draws. A call raises
// one entry of a counter array, chosen by a fixed slot number, and the two query methods look up
// or add up that array. Pads and parts come from a single pair of objects that the sink owns, so
// what a reader changes on one pad shows on the next one it receives. CancelAtPoll should be set
// before the import starts, since polls already counted weigh in the comparison. The counters are
// not reset between imports, so one sink adds up several runs, and there is no locking for use
// from several threads.
class CCountingSink : public IBoardImportSink {
public:
  /// The number of operations of the sink, and so of counters.
  static constexpr int kOperationCount = 48;

  CCountingSink();
  // Copying is ruled out because two sinks would hold the same pad and part and release them
  // twice.
  CCountingSink(const CCountingSink&) = delete;
  CCountingSink& operator=(const CCountingSink&) = delete;
  virtual ~CCountingSink();

  /// The calls of the operation of that name ("AddPart"); -1 for an unknown name.
  long long GetCount(const char* pszOperation) const;
  /// Every call counted.
  long long GetTotal() const;
  /// IsCancelled answers TRUE from its nPolls-th call on (1 = the first); 0 never.
  void CancelAtPoll(long long nPolls) { m_nCancelAtPoll = nPolls; }

  // The arguments of the void operations are not read, so null points and texts cause no harm in
  // them.
  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) override;
  void AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer, int nNet) override;
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer, int nNet) override;
  IPad* AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) override;
  IPad* AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) override;
  // Any code is accepted, whether or not a custom pad was defined under it.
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
  // The part returned is never null, even for a call with no pins.
  IPart* AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                 CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) override;
  void SetPartPackage(IPart* pPart, int nPackage) override;
  // A FALSE answer sets no state: the custom calls that follow are still counted.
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
  // Indices run on across the sink's whole life, so a second import on the same sink does not
  // start at 0 again.
  int CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) override;
  void SetSourcePath(LPCSTR pszPath) override;
  void ReportMessage(LPCSTR pszText, POINT* pPos) override;
  // Polling is itself a counted operation, and its counter is what the cancel limit is compared
  // with.
  BOOL IsCancelled() override;

private:
  // The slot is not checked, so it must lie in 0 to 47 and match the operation's position in the
  // name table. A wrong number would credit the call to another operation.
  void Count(int nSlot) { ++m_counts[nSlot]; }
  IPad* Pad(int nSlot, int nLayer);

  // The empty braces set the counters to zero; without them they would start with undefined
  // values.
  std::array<long long, kOperationCount> m_counts{};
  // Owned from the constructor to the destructor, and shared by the pads that the Add calls
  // return.
  IPad* m_pPad = nullptr;
  IPart* m_pPart = nullptr;
  // The index that the next package will get, which is also the number of packages made so far.
  int m_nPackages = 0;
  // The first poll that answers TRUE; zero or a negative value switches cancelling off.
  long long m_nCancelAtPoll = 0;
};
