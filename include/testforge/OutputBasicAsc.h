// COutputBasicAsc: the writer of the basic ASCII fixture lists that every in-circuit tester gets
// beside its program: the nails list (and its variants for the special fixture pins and the
// second nails), the net, part and pin lists, the board outline, the testability report, the
// fixture wire list, the check lists (net pins, check-net, four-wire, pin shorts), the side nail
// positions and the fixture probe summary.
// It stands on the netlist writer for the board, its parts and nails, and answers the net
// statistics for the label of each pin. Also the free helpers the lists share with the reports.
#pragma once

#include <base/Array.h>
#include <base/SaveFile.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <testbench/IIctNetInfo.h>
#include <testforge/BasicOptions.h>
#include <testforge/OutputIctNetList.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "TestforgeExport.h"

class CFootSigns;
class IFeature;
class IGraphicData;
class IIctPhysicLayer;
class IMapManager;
class IMapPt;
class IPad;
class IPhysicLayer;
class IProbe;
class ISelectTestPtRules;
class IUnit;

/// Clears the flag of every flagged net named "NC_" and an integer (any case); the number
/// cleared.
TESTFORGE_API int IgnoreNcNets(IGraphicData* pData, CByteArray& flags);
/// "NC_" in any case followed by a non-empty run of digits.
TESTFORGE_API BOOL IsNcNetName(const CString& sName);
/// Item data 1 on every part of the list whose pins are written by name, 0 on the others.
TESTFORGE_API void MarkFootNameParts(const CPartArray& parts, const BasicOptions& options, IGraphicData* pBoard);
/// The date text of the list headers: "%d-%B-%Y %H:%M" of the local time, English month names.
TESTFORGE_API CString BasicDateText(std::time_t tWhen);

class TESTFORGE_API COutputBasicAsc : public COutputIctNetList, public IIctNetInfoCallBack {
public:
  /// The options are read through the pointer for the writer's life, never copied or freed.
  COutputBasicAsc(BOOL bOutputBySelect, BasicOptions* pOptions);
  ~COutputBasicAsc() override;

  /// Marks the foot-name parts and gathers the net statistics with this writer's pin labels;
  /// the caller releases the result. Null when the statistics cannot be made.
  IIctNetInfo* CreateNetInfo(IFunctionModuleInfo* pInfo);
  /// Item data 1 on every collected part whose pins are written by name, 0 on the others.
  void MarkFootNameParts();

  // The lists; each saves its whole file or nothing, FALSE when it cannot be saved.
  /// "Nails.asc"; with bExtended the D-code, shape and hole columns ("Probe_Shape.txt").
  BOOL WriteNailsList(const CString& sPath, IFunctionModuleInfo* pInfo, BOOL bExtended, IIctNetInfo* pNetInfo);
  /// The fixture pins of one number kind: 1 EC, 2 press, 3 transition, 4 switch.
  BOOL WriteNailsOfKind(const CString& sPath, int nKind, IFunctionModuleInfo* pInfo);
  BOOL WriteSecondNails(const CString& sPath, IFunctionModuleInfo* pInfo);
  BOOL WriteNetsList(const CString& sPath, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  BOOL WritePartsList(const CString& sPath, IFunctionModuleInfo* pInfo);
  BOOL WritePinsList(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// FALSE, with no file, when the board has no outline.
  BOOL WriteOutlineList(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// "Status.asc". Leaves the pads' item data marked when some net misses nails.
  BOOL WriteTestabilityReport(const CString& sPath, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  /// The fixture wire list: nStyle 0 numbers channels and wire ends for Teradyne, 1 the wire
  /// ends for GenRad; any other style writes ".0" and wire ends at 0, 0.
  BOOL WriteWireList(const CString& sPath, int nStyle, IFunctionModuleInfo* pInfo);
  /// "Net_Pins.txt": the nets with two or more test points (backup points not counted), most
  /// first; an empty file when the board has no test point.
  BOOL WriteNetPins(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// "Check_net.txt": every net with pads and its nails (main test points first), name and pins.
  BOOL WriteCheckNet(const CString& sPath, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  /// "Open_4WL.txt": the pins of the nets that carry two or more nails.
  BOOL WriteFourWireList(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// "Pin_shts.asc": one record per part and net that two or more of its pins share.
  BOOL WritePinShorts(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// "Top.pnf" or "Bot.pnf": the side's nails in whole mils, transition probes apart at the end.
  /// FALSE, with no file, when the board has no layer of the side.
  BOOL WritePnfList(const CString& sPath, IFunctionModuleInfo* pInfo, BOOL bTop);
  /// "Fixture.asc": one line per probe type of the SMD and hole rows that the fixture holds.
  BOOL WriteFixtureSummary(const CString& sPath, IFunctionModuleInfo* pInfo);

  /// The tester channel of a wire: "P%d%d.%d" for Teradyne (style 0), else ".0".
  static CString GetChannelText(int nWire, int nStyle);
  /// Where the wire ends on the tester interface (board units): the GenRad (style 1) and
  /// Teradyne (style 0) layouts, 0, 0 for any other style. Saturated far out.
  static POINT GetWireEndPosition(int nWire, int nStyle);

  /// The pin's name for a marked part (when it has one), else its number.
  CString GetFootName(IPart* pPart, int nPin);
  /// "part.foot".
  CString GetPinLabel(IPart* pPart, int nPin);
  /// The board's name of the net through FormatName, or "NET%d" of the net + 1 for a net
  /// without a name.
  CString GetNetLabel(int nNet);
  /// "(NC)" for an "NC_" net under "ignore NC nets"; else the netlist writer's form.
  int FormatName(CString& sName, int nNet) override;

  CString* GetFootName(CString* pName, IPart* pPart, int nPinValue, int nPin) override;
  void OnBeginFootNames() override {}
  BOOL IsPartExcluded(IPart*) override { return FALSE; }

  /// The moment of the date texts: the current time unless replaced.
  std::function<std::time_t()> m_clock;

private:
  struct NAIL_ROW {
    POINT pt;
    int nSide;  // 0 top, 1 bottom
    IPhysicLayer* pLayer;
    IFeature* pPad;
    IProbe* pProbe;
    long long nNumber;
    const char* pszSuffix;
    long long nNetOffset;
  };
  /// Nail-number offsets of the seven number kinds.
  struct KIND_OFFSETS {
    long long an[7];
  };
  struct MISSING_NAILS;
  using CPadList = CArray<IPad*, IPad*>;

  BOOL Save(const CString& sPath, const COutputText& text) const;
  void WriteTitle(COutputText& text, IFunctionModuleInfo* pInfo) const;
  CString DateText() const;
  /// "INCH" or "Metric".
  const char* UnitsWord() const;
  /// "Inch" or "Metric".
  const char* UnitsName() const;
  /// The type number of the probe's database entry; 1 without a probe or an entry.
  int ProbeTypeNumber(IProbe* pProbe) const;
  UINT FileUnit() const;
  CString UnitText(long nValue, UINT nUnit, int nDecimals) const;
  CString ValueText(long nValue, int nDecimals) const;
  /// Coordinates: four decimals in inches, three in millimetres.
  CString XyText(long nValue) const;
  int PanelMultiplier() const;
  /// The nets with pads (less the "NC_" nets when they are ignored) and their flags.
  int LivePadNetCount(IIctNetInfo* pNetInfo, CByteArray* pFlags);
  /// The board itself (no unit, empty suffix), then with "Output all unit" every live unit
  /// with its suffix "_2", "_3" ...
  void ForEachUnit(const std::function<void(IUnit*, const CString&)>& write);
  /// Every live unit of the panel with its suffix "_2", "_3" ...
  void ForEachLiveUnit(const std::function<void(IUnit*, const CString&)>& write);

  // Nails.
  void CollectBackupNails(CArray<IProbe*, IProbe*>& probes, int& nTopCount) const;
  void WriteNailRow(COutputText& text, const NAIL_ROW& row, const CFootSigns& signs, BOOL bExtended);
  CString PinUnderPad(IFeature* pPad, const CFootSigns& signs, const char* pszSuffix, BOOL& bTestPoint);
  CString DCodeColumn(IFeature* pPad, IPhysicLayer* pLayer) const;
  CString HoleColumn(IFeature* pPad) const;
  void WriteUnitNails(COutputText& text, const CArray<IProbe*, IProbe*>& backups, int nTopBackups,
                      const CFootSigns& signs, BOOL bExtended);
  static long long UnitNailNumber(IMapPt* pPt, const KIND_OFFSETS& offsets);
  COutputText FixturePinsText(IFunctionModuleInfo* pInfo, const CMapPtArray& points, BOOL bSecondNails);

  // Parts and pins.
  /// The title line, the count of parts (times the panel's units) and the units line.
  void WritePartsHeader(COutputText& text, IFunctionModuleInfo* pInfo, const char* pszList);
  void WritePartRow(COutputText& text, IPart* pPart, IUnit* pUnit, const CString& sSuffix);
  void WritePartPins(COutputText& text, IPart* pPart, IUnit* pUnit, const CString& sSuffix);

  // Testability.
  int CountSmdTestPads(ILayer* pLayer) const;
  void WriteMissingNails(COutputText& text, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  int FindUnderNailedNets(ISelectTestPtRules* pRules, MISSING_NAILS& state) const;
  void WriteMissingNet(COutputText& text, int nNet, const CStringArray& labels, MISSING_NAILS& state);
  void SplitRejectedPads(const CPadList& pads, const CFootSigns& signs, CPadList& probes, CPadList& virtuals) const;
  IPart* PartUnderPad(IPad* pPad, const CFootSigns& signs, int* pPin) const;
  bool IsVirtualTestPoint(IPad* pPad, const CFootSigns& signs) const;
  CString GetPadClassText(IPad* pPad, const CFootSigns& signs) const;
  /// The PRIORITY lines of one side's pads; the number of candidate pads.
  int WritePriorities(COutputText& text, const CPadList& pads, const char* pszSide, const CFootSigns& signs) const;
  void WriteRejectedPoints(COutputText& text, const CPadList& points, INT_PTR nSplit, const char* pszKind,
                           const CFootSigns& signs) const;
  void WriteUnusedPins(COutputText& text, IIctNetInfo* pNetInfo, const CByteArray& tested);

  // Check lists.
  using CNetNails = std::map<int, std::vector<int>>;
  void CollectCheckNetNails(IMapManager* pMap, CNetNails& nails) const;
  /// The board's nets: those with nails by their first nail, then the others in net order.
  std::vector<int> OrderNetsByNail(const CNetNails& nails) const;
  void CollectFourWireNails(CNetNails& nails) const;
  /// The pin's layer digit (0 holed, 1 top, 2 other), its text and its place in the file's unit.
  void PinPlace(IPart* pPart, int nPos, IPad* pPad, int& nLayer, CString& sX, CString& sY);
  IIctPhysicLayer* FindSideLayer(BOOL bTop) const;

  BasicOptions* m_pOptions;
};

/// The basic ASCII set of the tester output command, written by a COutputBasicAsc.
TESTFORGE_API std::unique_ptr<IBasicAsciiWriter> MakeBasicAsciiWriter(BOOL bOutputBySelect, BasicOptions* pOptions);
