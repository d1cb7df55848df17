// CFunction_OutputIPC356D: the command "OutputIPC356D": writes the board's test points as an
// IPC-D-356 netlist, one through-hole record per drill hole that meets a pad of the outer copper
// layers and one surface record per other pad. A subclass supplies the part and pin of part pins
// through the three virtual operations; without one every record is a "VIA".
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/String.h>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "StrakelExport.h"

class COutputText;
class CSearchPadByPos;
class IDCodeManager;
class IDrlLayer;
class IGraphicData;
class IPad;
class IPhysicLayer;
class IUnitInfo;

class STRAKEL_API CFunction_OutputIPC356D : public CFunctionModuleBase {
public:
  struct RECORD {
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
    LONG nHoleSize = 0;  ///< board units; 0 for a surface pad
    LONG x = 0;
    LONG y = 0;
    int nNet = -1;
  };

  CFunction_OutputIPC356D();
  ~CFunction_OutputIPC356D() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Marks the pads that are part pins (low 31 bits of their item data not 0).
  virtual void SignFootItemData(IFunctionModuleInfo* pInfo);
  /// The comment and parameter lines before the records.
  virtual void OutputHeader(COutputText& file, IFunctionModuleInfo* pInfo);
  /// The part's reference designator and the pin name of a part pin; FALSE for any other pad.
  virtual BOOL GetFootInfo(IPad* pPad, CString& sReference, CString& sPin);

  /// Writes the netlist to the path. FALSE, with nothing written, when the file cannot be made or
  /// a coordinate does not fit its field (both reported in a message box).
  BOOL DoOutput(CString& sPath, IFunctionModuleInfo* pInfo);
  BOOL Initialize(IFunctionModuleInfo* pInfo);
  void ResetContent();

  static BOOL IsSelected(IPad* pPad);
  static void SignSelected(IPad* pPad);
  static BOOL IsFoot(IPad* pPad);
  /// The leading nLength characters.
  static CString LimitStr(const CString& s, int nLength);

  int m_nUnit = 0;  ///< 0 inch, 1 millimetre; chosen in the dialog for the object's life
  /// The local time the header's date line shows.
  std::function<std::tm()> m_clock;

protected:
  IGraphicData* m_pGraphicData = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  IDCodeManager* m_pTopDCodes = nullptr;
  IDCodeManager* m_pBottomDCodes = nullptr;
  double m_fScale = 10.0;
  std::vector<RECORD> m_records;

private:
  void GetDrillRecords(IFunctionModuleInfo* pInfo, IPhysicLayer* pTop, IPhysicLayer* pBottom);
  void GetDrillRecords_Layer(IDrlLayer* pLayer, CSearchPadByPos* pTop, CSearchPadByPos* pBottom);
  static IPad* TidyRecordPads(IPad* pChosen, const CPtrArray& pads, POINT centre);
  static IPad* FindNearst(const CPtrArray& pads, POINT centre, bool bFeetOnly);
  void GetSmdRecords(IPhysicLayer* pLayer, bool bTop);
  bool OutputRecord(COutputText& file, const RECORD& record, const CString& sNet, IFunctionModuleInfo* pInfo);
  /// value / scale rounded, zero-padded to nDigits; FALSE when it needs more digits.
  bool FormatValue(long nValue, int nDigits, CString& out) const;
  CString FormatSize(long nValue, IPad* pPad, IFunctionModuleInfo* pInfo) const;
};
