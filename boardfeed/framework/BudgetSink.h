// CBudgetSink: the sink every CAD reader builds through, standing between the reader and the
// host's sink. It charges what the reader makes (features and their points, parts and their
// pins, package shapes, nets) to the shared read budget of one import and passes the call on.
// The first call past the budget is refused with one error line naming the file and the line
// being read; from then on nothing more reaches the board and the host's stop request reads
// TRUE, so the reader unwinds through its stop polls. A reader halts it the same way when its
// reading stops for another reason (a line too long to read, a file it refuses). Each item that
// makes a board tells the reader it took something from the file being read, and each part and
// pad the host's board kept counts as put on it; while the reader holds messages back (until it
// has taken something from the file), they wait in order.
#pragma once

#include <boardfeed/IBoardImportSink.h>
#include <datainput/ReadBudget.h>

#include <cstddef>
#include <optional>
#include <vector>

class CCadReader;

class CBudgetSink final : public IBoardImportSink {
public:
  explicit CBudgetSink(CCadReader& reader) : m_reader(reader) {}
  CBudgetSink(const CBudgetSink&) = delete;
  CBudgetSink& operator=(const CBudgetSink&) = delete;
  virtual ~CBudgetSink() = default;

  /// The host's sink of a new import, with a whole budget (nBudget items).
  void Attach(IBoardImportSink* pTarget, size_t nBudget = kInputBudget);
  /// Whether the import went past its budget.
  bool IsSpent() const { return m_budget.IsSpent(); }
  /// Stops the import as a spent budget does, after the reader has said why: nothing more
  /// reaches the host, its messages included, and the stop request reads TRUE.
  void Halt();
  /// While on, the reader's messages wait; turned off, the waiting ones go on, in order. A stop
  /// lets them go on before its own line. Off after Attach.
  void HoldMessages(bool bHold);
  /// Refuses the design with the one line sLine: the waiting messages are dropped, the line goes
  /// on and the import stops as Halt stops it.
  void Refuse(const CString& sLine);
  /// A line that tells how the reading goes ("Input...", the stage begun), no remark on the file:
  /// it waits with the reader's messages while they wait.
  void ReportLog(const CString& sText);
  /// A remark that the reader refused a part or a pad by name (a part out of range, a via
  /// ignored): passed on or held as any remark, and kept as the cause of a refusal.
  void ReportRefusal(LPCSTR pszText, POINT* pPos);
  /// What a refusal of the file sFile quotes: the first remark that refused a part or a pad while
  /// the reader read it, else its first remark of any kind (no ReportLog line), waiting or passed
  /// on; empty when there was none.
  CString Cause(const CString& sFile) const;
  /// The file the reader read at the import's first remark that refused a part or a pad, else at
  /// its first remark; empty when there was none.
  CString CauseFile() const;
  /// Whether the host's board kept a part or a pad: one it refused (a pad of size 0) puts nothing
  /// on it.
  bool HasPlaced() const { return m_bPlaced; }
  /// Whether the import stopped: halted, or past its budget.
  bool IsHalted() const { return m_bHalted || m_budget.IsSpent(); }
  /// Charges, at the line being read, what a record will bring when the reader builds it after
  /// the last line (a placement's part, pins, pads and nets): a file that asks for too much is
  /// refused at that line, before anything is built. What the reader sends later is taken from
  /// this charge first, so a record is not paid twice. False once the budget is spent.
  bool Prepay(size_t nItems);
  /// While kept, what the reader sends is charged afresh and what it prepaid waits for the build
  /// after the last line: a drawing sent while the file is read (a net's tracks after the
  /// components) does not spend what the components were charged, so their build cannot run past
  /// the budget. Off after Attach.
  void KeepPrepaid(bool bKeep) { m_bKeepPrepaid = bKeep; }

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
  /// The host's stop request, or TRUE once the budget is spent.
  BOOL IsCancelled() override;

private:
  /// Takes nItems (a negative count as 0) from the budget; false once it is spent, the first
  /// time with the error line.
  bool Take(long long nItems);
  /// What the host answered for a part or a pad, noted as placed when the board kept it.
  template <class Kept>
  Kept Placed(Kept kept);
  /// The error line of the first request past the budget, naming the file and the line read.
  void ReportSpent();
  /// Whether the host still takes what the reader makes.
  bool Open() const { return m_pTarget != nullptr && !IsHalted(); }
  /// Passes the waiting messages on.
  void ReleaseHeld();

  struct HeldMessage {
    CString sText;
    std::optional<POINT> pos;
  };

  /// What a message says of the file read: nothing (a ReportLog line), a remark, or a remark
  /// that refused a part or a pad.
  enum class Remark { None, Plain, Refusal };

  /// Keeps the remark as its file's first when the file has none yet, and as its first refusal.
  void KeepRemark(LPCSTR pszText, bool bRefusal);
  /// Passes the message on, or keeps it while messages wait.
  void PassOrHold(LPCSTR pszText, POINT* pPos, Remark eRemark);

  /// The remarks on one file read.
  struct FileRemarks {
    CString sFile;
    CString sFirst;         ///< its first remark
    CString sFirstRefusal;  ///< its first remark that refused a part or a pad
  };

  CCadReader& m_reader;
  IBoardImportSink* m_pTarget = nullptr;
  CReadBudget m_budget;
  size_t m_nBudget = kInputBudget;
  bool m_bCustomOpen = false;
  bool m_bKeepPrepaid = false;
  bool m_bHalted = false;
  bool m_bHolding = false;
  bool m_bPlaced = false;
  std::vector<HeldMessage> m_held;
  std::vector<FileRemarks> m_remarks;  ///< per file remarked on, in the order of its first remark
  int m_nRefusalFile = -1;             ///< the file of the first refusal among them, or -1
};
