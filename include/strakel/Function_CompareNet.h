// CFunction_CompareNet: checks the board's nets against a standard netlist (the test layers an
// IPC-D-356 import builds, whose pads carry the standard net and whose linked name table names
// it). Each test pad is matched with the board pad under its centre on the first Top or Bottom
// layer; the matched pads are then partitioned by standard net and by board net, and every
// difference is listed as a short or an open in the output pane and, on request, in an HTML
// report. On request the board nets then take the standard names.
//
// A worker command that hosts construct directly; the reference test derives from it, prepares
// the members, calls Initialize and CompareNet, and replaces DoCompareNet_Pads. The static
// OutputReportHeader writes the title block every HTML report of the system begins with.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <ctime>
#include <memory>

#include "StrakelExport.h"

class CHtmlFile;
class CSearchPadByPos;
class ICreateGraphicObj;
class IFunctionModuleInfo;
class IGraphicData;
class IIctPhysicLayer;
class INetName;
class IOutputWnd;
class IPhysicLayer;
class ITestLayer;
class IUnitInfo;

class STRAKEL_API CFunction_CompareNet : public CThreadFunctionModule {
public:
  /// The clock of the report headers: the local time now unless a caller set another.
  using ReportClock = std::tm (*)();
  /// One standard net number per pad-list entry.
  using CStdNetArray = CArray<int, int>;

  CFunction_CompareNet();
  ~CFunction_CompareNet() override;
  CFunction_CompareNet(const CFunction_CompareNet&) = delete;
  CFunction_CompareNet& operator=(const CFunction_CompareNet&) = delete;

  /// A centred bold paragraph of size 5 with the title, then a right-aligned paragraph of size 3
  /// with the product name of the board view (when there is one) and the time and date of the
  /// report clock.
  static void OutputReportHeader(CString& title, CHtmlFile& writer, IFunctionModuleInfo* pInfo);
  /// Replaces the report clock; null restores the local time.
  static void SetReportClock(ReportClock pClock);

  /// The "Compare net" dialog, the optional report and the comparison; runs on the worker.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

protected:
  /// Matches the live test pads of the standard layer with the board pads of the index: each
  /// match appends the board pad to pads, nSide to sides and the test pad's net to stdNets (the
  /// three arrays stay parallel) and sets the board pad's item data to that net. A test pad with
  /// no board pad under its centre gets an output line pointing at it.
  virtual void DoCompareNet_Pads(ITestLayer* pTestLayer, CSearchPadByPos& padIndex, CPtrArray& pads, CByteArray& sides,
                                 CStdNetArray& stdNets, BYTE nSide);
  /// Takes the host services and the standard layers by layer-list index (-1 for none), finds the
  /// first Top and Bottom layers and empties the output pane.
  virtual void Initialize(IFunctionModuleInfo* pInfo, int nTopTestLayer, int nBotTestLayer);

  /// The comparison: shorts then opens in the output pane and, while m_pHtml is set, as rows of
  /// the report (which it never opens or closes); with bReferNetName the board nets then take the
  /// standard names, sPrefix in front. Initialize comes first.
  void CompareNet(IFunctionModuleInfo* pInfo, int bReferNetName, CString sPrefix);

  IIctPhysicLayer* m_pTopLayer = nullptr;     ///< first layer of type Top, or null
  IIctPhysicLayer* m_pBotLayer = nullptr;     ///< first layer of type Bottom, or null
  ITestLayer* m_pTopTestLayer = nullptr;      ///< standard layer of the top side, or null
  ITestLayer* m_pBotTestLayer = nullptr;      ///< standard layer of the bottom side, or null
  ICreateGraphicObj* m_pCreateObj = nullptr;  ///< the host's object factory
  IOutputWnd* m_pOutputWnd = nullptr;         ///< the host's output pane
  CHtmlFile* m_pHtml = nullptr;               ///< the open report, null when none is written
  int m_nMaxErrCount = 100;                   ///< errors listed before the list is cut
  IGraphicData* m_pGraphicData = nullptr;     ///< the board
  IUnitInfo* m_pUnitInfo = nullptr;           ///< the host's unit, for coordinate texts
  BOOL m_bReferNetName = FALSE;               ///< "Refer net name" chosen; kept between runs
  BOOL m_bSaveReport = FALSE;                 ///< a report file is wanted; kept between runs
  CString m_sReportFile;                      ///< the report path; kept between runs

private:
  struct Run;

  /// Indexes the board layer's pads and hands them to DoCompareNet_Pads.
  void CompareNet_Pads(IPhysicLayer* pLayer, ITestLayer* pTestLayer, Run& run);
  /// Orders the run's entries by (board net, standard net) or by (standard net, board net),
  /// ties by list position.
  static void CompareNet_SortPads(Run& run, int bByStandardNet);
  void CompareNet_Shorts(Run& run);
  void CompareNet_Opens(Run& run);
  /// Counts an error; TRUE when it is to be listed. The first error past the limit writes the
  /// cut line once.
  BOOL IncreaseErrCount(Run& run);
  void FillTable_Row(CString& s1, CString& s2, CString& s3, CString& s4, CString& s5, CString& s6, CString& s7);
  void ReferNetNames(Run& run, const CString& sPrefix);
  void NameBoardNet(int nNet, const CString& sName);
  /// Opens the report with its header and unit line; null, after a message, when it cannot.
  CHtmlFile* OpenReport(CHtmlFile& report, IFunctionModuleInfo* pInfo);
  CString UnitName() const;
  void BeginReportTable();
  /// "X%s,Y%s", with ",T" or ",B" after it when a side is given.
  CString PositionText(POINT pt, const BYTE* pSide) const;
  CString PadPosition(const Run& run, int i) const;
  void OutputPadLines(const Run& run, int i);
  /// The board's name of the net, or its number.
  CString BoardNetName(int nNet) const;
  void Output(const CString& sLine);
};
