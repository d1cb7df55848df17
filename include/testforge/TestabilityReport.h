// CFunction_TestabilityReport: the command "OutputTestabilityReport", which writes the
// testability analysis of the job as one HTML file: a title block, a table of contents and up
// to four sections (basic, fixture, net and parts information), each made of tables that count
// and list what the fixture can and cannot probe. Before it writes, the report removes the
// duplicate pads of the Top and Bottom layers with the ICT redundant-pad removal (undoable).
#pragma once

#include <corekit/OptionValues.h>
#include <base/Array.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <strakel/ThreadFunctionModule.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class CCoveringParts;
class CFootSigns;
class CHtmlFile;
class CIDHtmlFile;
class ICreateGraphicObj;
class IDCodeManager;
class IDraw;
class IFeature;
class IGraphicData;
class IIctNetInfo;
class IIctPhysicLayer;
class IPad;
class IPart;
class IPartManager;
class IPhysicLayer;
class IProbeDB;
class IProgressBar;
class IUnitInfo;

class TESTFORGE_API CFunction_TestabilityReport : public CThreadFunctionModule {
public:
  /// The settings from "Vexa-ICT\Testforge\TestabilityReport", each applied when present.
  CFunction_TestabilityReport();
  ~CFunction_TestabilityReport() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The registry key of the settings.
  static const char* RegistryKey();
  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;

  /// Writes the report to the path; FALSE (after "Fail to open file!") when it cannot.
  BOOL WriteReport(const CString& sPath, IFunctionModuleInfo* pInfo);
  /// The side layers, the reason ranks, the unit suffix, the drawing object, and the removal of
  /// duplicate pads on both sides.
  void PrepareReport(IFunctionModuleInfo* pInfo);
  /// Whether NC pins count as pins that need a test.
  BOOL IsNcPinTested(IFunctionModuleInfo* pInfo);

  void WriteBasicInfo(CIDHtmlFile& html, IFunctionModuleInfo* pInfo);
  void WriteFixtureInfo(CIDHtmlFile& html, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  void WriteNetInformation(CIDHtmlFile& html, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);
  void WritePartInformation(CIDHtmlFile& html, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo);

  /// TRUE when the pads are at most nLimit apart edge to edge; nDistance is written whenever
  /// both shapes could be measured.
  static BOOL PadEdgeDistance(IPad* pA, IDCodeManager* pTableA, IPad* pB, IDCodeManager* pTableB, int nLimit,
                              int& nDistance);
  static int PointToBoxDistance(POINT p, POINT c, int w, int h, float fAngle);
  static int RectToBoxDistance(POINT offset, RECT r, int w, int h, float fAngle);
  /// The rank of an untested-pad reason code (reason + 16 x sub); -1 for an unranked code.
  int ReasonRank(int nCode) const;
  /// The reason code of a rank (0 to 8).
  static int RankedCode(int nRank);

  // Settings kept in the registry.
  CString m_sFileType;
  CString m_sTestType;
  CString m_sVersion;
  CString m_sWorkNo;
  CString m_sUnitCount;
  int m_bFixtureInfo = 1;
  int m_bMinPad = 0;
  LONG m_nMinPadSize = 1000;
  int m_bMinTPToSmdPin = 0;
  LONG m_nMinTPToSmd = 0;
  LONG m_nMinTPToPin = 0;
  int m_bGndTpCount = 0;
  int m_nGndTpCount = 2;
  int m_bGndTpBGA = 0;
  int m_bNetInfo = 1;
  int m_bPartInfo = 1;
  int m_bInaccessNetInfo = 1;
  int m_bAccessNetInfo = 1;
  int m_bNetlist = 1;
  int m_bFootDetail = 1;
  int m_bSmallNailNets = 1;
  int m_bNailMissingUnusePin = 1;
  int m_bOutputInaccessToWnd = 0;
  int m_bNetProbeNumRequest = 0;
  int m_bNetsWithOneFoot = 0;
  int m_nUnit = 1;
  int m_bEnglish = 0;
  int m_nNailTypeSign = 8;
  int m_bUseFootName = 0;

  // Settings of the module's life.
  CString m_sJobName;
  CArray<int, int> m_aExcludeNets;
  CArray<int, int> m_aNeedCheckNets;

protected:
  /// The dialog on the worker; FALSE when it was not confirmed. sPath gets the chosen path.
  virtual BOOL AskSettings(IFunctionModuleInfo* pInfo, CString& sPath);

private:
  struct PAD_LINE;
  using PadList = CArray<IPad*, IPad*>;

  CString Length(long nValue) const;
  CString UserPosition(POINT pt) const;
  CString NetText(int nNet) const;
  CString NetNameOrNumber(int nNet, vx::FormatString<int> format) const;
  CString PinName(IPart* pPart, int nPin) const;
  void LabelCell(CIDHtmlFile& html, UINT nId);
  void LabelCellText(CIDHtmlFile& html, const CString& sText);
  void ValueCell(CIDHtmlFile& html, const CString& sText);
  void BackLink(CIDHtmlFile& html);
  void Heading(CIDHtmlFile& html, const CString& sAnchor, const CString& sText);
  void HeaderRow(CIDHtmlFile& html, std::initializer_list<CString> cells);
  void MarkPins();
  void MarkPinIndexes();
  /// The part of the pin under the pad after MarkPinIndexes, null for none; nPin gets its index.
  IPart* FootOf(IFeature* pPad, int& nPin);
  /// "%s.%s" with the part name and pin name of the pin under the pad, "VIA." for none.
  CString FootText(IFeature* pPad);
  bool IsNcPin(int nNet) const;

  // Fixture information.
  BOOL HasTestPadWithoutAccessRect(BOOL bTop);
  void WriteProbeLandRows(CIDHtmlFile& html, IIctPhysicLayer* pSide, IProbeDB* pProbes);
  void WriteSpecialDetail(CIDHtmlFile& html, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  void CountSideSpecials(IIctPhysicLayer* pSide, IProbeDB* pProbes, int& nVias, int& nSmd, int& nSmallestPad,
                         long long& nSmallestGap);
  void WriteSmallPadDetail(CIDHtmlFile& html, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo);
  void MarkProbeClasses(IIctPhysicLayer* pSide);
  void WriteSmallPadRows(CIDHtmlFile& html, IIctPhysicLayer* pSide, IIctNetInfo* pNetInfo, int& nRow);
  void WriteTpToPinDetail(CIDHtmlFile& html, IFunctionModuleInfo* pInfo);
  int FindNailNumber(IFeature* pPin, IIctPhysicLayer* pLayer);
  void WriteGndTpGrid(CIDHtmlFile& html, IFunctionModuleInfo* pInfo);
  void WritePowerGndOnBga(CIDHtmlFile& html, IFunctionModuleInfo* pInfo);
  void WriteBgaPadRows(CIDHtmlFile& html, int& nRow, const std::vector<IPart*>& bgas, IIctPhysicLayer* pSide);

  // Net information.
  void RemoveExcludedNets(CByteArray& flags, int& nCount);
  void WriteNetDetailTable(CIDHtmlFile& html, IIctNetInfo* pNetInfo, BOOL bAccessible, CByteArray& flags, int nCount);
  int GetNetPadRank(const PadList* pTop, const PadList* pBottom);
  CString DescribeNetPads(const PadList* pTop, const PadList* pBottom, const CFootSigns& signs);
  void DescribePad(IPad* pPad, BOOL bTop, const CFootSigns& signs, std::vector<PAD_LINE>& lines);
  BOOL FindCoveringPart(IPad* pPad, BOOL bTop, CString& sName);
  void WriteNcPinNets(CIDHtmlFile& html, IIctNetInfo* pNetInfo);
  void WriteNetListTable(CIDHtmlFile& html, IIctNetInfo* pNetInfo);
  void WriteNailTypeNets(CIDHtmlFile& html, IIctNetInfo* pNetInfo);
  void WriteNeedCheckNets(CIDHtmlFile& html, IIctNetInfo* pNetInfo, CByteArray& inaccessible);
  void WriteProbeCountRequests(CIDHtmlFile& html);
  void WriteOnePinNets(CIDHtmlFile& html, IIctNetInfo* pNetInfo);

  // Parts information.
  std::vector<IPart*> CollectReportParts();
  void WritePartPinDetail(CIDHtmlFile& html, const std::vector<IPart*>& parts, const CByteArray& tested,
                          const CByteArray& nc, int nLowest, int nHighest);

  IPhysicLayer* m_pTopLayer = nullptr;
  IPhysicLayer* m_pBottomLayer = nullptr;
  IGraphicData* m_pGraphicData = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  IProgressBar* m_pProgressBar = nullptr;
  IFunctionModuleInfo* m_pHost = nullptr;
  CQvRef<IDraw> m_pDraw;
  int m_anReasonRank[256];
  CString m_sUnitSuffix;
  /// The probe classes (bit k - 1 for class k) on each probed pad of the run.
  std::unordered_map<IFeature*, int> m_probeClasses;
  std::unique_ptr<CFootSigns> m_pSigns;
  /// The parts that may cover a pad, of the top and of the bottom side, made when first asked.
  std::unique_ptr<CCoveringParts> m_pCovering[2];
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputTestabilityReport module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_TestabilityReport();
