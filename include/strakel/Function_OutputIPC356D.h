// CFunction_OutputIPC356D: the command "OutputIPC356D": writes the board's test points as an
// IPC-D-356 netlist, one through-hole record per drill hole that meets a pad of the outer copper
// layers and one surface record per other pad. A subclass supplies the part and pin of part pins
// through the three virtual operations; without one every record is a "VIA". Part and pin names
// longer than their fields (6 and 4 characters) are cut as the format asks; each name cut, and
// every group of part, pin or net names that a reader takes for one, is told in the output pane.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/String.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
  /// The full names each written name stands for, in the order met; keyed by the full part
  /// name for pins ("" for parts) and the written name.
  using WRITTEN_NAMES = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;
  /// The name as its field of nWidth characters holds it; a full name that is cut is told at the
  /// pad the first time it is met.
  CString CutName(const CString& sFull, int nWidth, const CString& sPart, IPad* pPad, IFunctionModuleInfo* pInfo);
  /// Tells every written name that two or more full names now share.
  void TellSharedNames(IFunctionModuleInfo* pInfo) const;
  /// Each net with records: its number, its name on the board and the name its records give it
  /// (its alias when it has one).
  struct WRITTEN_NET {
    int nNet = 0;
    std::string sFull;
    std::string sWritten;
  };
  using WRITTEN_NETS = std::vector<WRITTEN_NET>;
  /// Tells every group of nets that a reader takes for one: names that differ only in letter case
  /// or blanks (the reader trims them and reads them in capitals), a name the board gives two nets,
  /// and a net named as another's alias. The nets are named as the board holds them, a name held
  /// by more than one of the group followed by each one's net number.
  static void TellMergedNets(const WRITTEN_NETS& nets, IFunctionModuleInfo* pInfo);
  /// value / scale rounded, zero-padded to nDigits; FALSE when it needs more digits.
  bool FormatValue(long nValue, int nDigits, CString& out) const;
  CString FormatSize(long nValue, IPad* pPad, IFunctionModuleInfo* pInfo) const;

  WRITTEN_NAMES m_writtenNames;
};
