// CFunction_OutputNarMap: the command "OutputNarMap", which compares a NAR file (the nail list
// of a fixture: per nail its number, node, former number, connection and component pins) with
// the job. Every record is matched to a net of the job; what does not fit goes to the output
// pane; three text files are written: the compare listing, the nail list ("_Nail.asc") and the
// nail map ("_NailMap.asc", whose "%NAILMAP" section the wiring map reads back to renumber its
// nails). On request, and only when everything fits, the job's nails take the NAR numbers.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdint>
#include <ctime>
#include <istream>
#include <string>
#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class IGraphicData;
class IMapPt;
class IOutputWnd;
class IPartManager;
class IProgressBar;

/// One nail of a NAR file.
struct NAR_RECORD {
  int nNail = 0;
  CString sNode;
  int nOldNail = 0;
  CString sConnection;
  /// Indexes in the job's component list, ascending, each once; pins[i] belongs to components[i].
  std::vector<int> components;
  std::vector<CString> pins;
  /// The last component name the job does not know; empty when all were found.
  CString sUnresolved;
  int nNet = -1;
  int nNewNail = -1;
  BOOL bCommented = FALSE;
  int nBoard = 1;
};

/// The job's nails by net and by number, and its net names, as a run sees them.
struct NAR_NAIL_INDEX {
  std::vector<IMapPt*> mainByNet;
  /// 0 top, 1 bottom, for a net with a main nail.
  std::vector<int> sideByNet;
  std::vector<std::vector<IMapPt*>> extrasByNet;
  std::unordered_map<int, IMapPt*> mainByNumber;
  std::vector<CString> netNames;
  std::vector<CString> cleanNames;

  void Clear();
  int NetCount() const { return static_cast<int>(netNames.size()); }
  IMapPt* MainNail(int nNet) const;
  /// The net's name, or "NET%d" / "#%d" with its number when it has none.
  CString NetLabel(int nNet, vx::FormatString<int> unnamed) const;
};

class TESTFORGE_API CFunction_OutputNarMap : public CThreadFunctionModule {
public:
  /// The dialog, then BeginRun, Read, WriteFiles, the nail update, EndRun.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Takes the host services and builds the job's nail index.
  void BeginRun(IFunctionModuleInfo* pInfo);
  /// Reads the NAR file and matches its records; FALSE, after "Fail to open file!", when it
  /// cannot be opened.
  BOOL Read(const CString& sPath);
  /// Reads NAR text of nLength bytes (for the progress) and matches its records.
  void ReadText(std::istream& in, std::uint64_t nLength);
  /// Fills every record's net, writes the messages and sets m_bChanged.
  void Match();
  /// Gives the matched nets the NAR numbers, as one undo step.
  void UpdateNails();
  /// The compare listing at sComparePath and the two nail files beside it, put in place
  /// together; FALSE, after "Fail to open file!" with the name, when one cannot be written.
  BOOL WriteFiles(const CString& sComparePath);
  /// Forgets the records and the index.
  void EndRun();

  /// Splits a record line into fields: blanks, commas and tabs divide; one comma after a
  /// divider's white space belongs to it.
  static void SplitFields(const std::string& sText, std::vector<std::string>& fields);
  /// The nail number after the first character of a field ("F12"), read whole and not negative;
  /// FALSE with the reason ("12x" is no number) otherwise.
  static bool ParseNail(const std::string& sField, int& nNail, CString& sWhy);
  /// Sorts the component indexes ascending, the pins along, and keeps one entry of each index.
  static void SortComponents(std::vector<int>& components, std::vector<CString>* pPins);
  /// The two-character grid name of a position in the job's map regions.
  static CString GridName(const POINT& pt, const RECT& rcGrid, int nColumns, int nRows, BYTE bColumnOrder,
                          BYTE bRowOrder);

  const std::vector<NAR_RECORD>& GetRecords() const { return m_records; }
  const NAR_NAIL_INDEX& GetNailIndex() const { return m_index; }

  /// The NAR file last chosen.
  CString m_sNarPath;
  /// Match records that fit nothing else by their former nail number.
  BOOL m_bReferOldNail = FALSE;
  /// Renumber the job's nails when every record and nailed net fits.
  BOOL m_bUpdateNails = FALSE;
  /// 1 mm, 0 inch.
  int m_nUnit = 1;
  /// The time written into the nail list; 0 for the time of the run.
  std::time_t m_tRunTime = 0;
  /// Set by Match: the nail update may run.
  BOOL m_bChanged = FALSE;

private:
  struct LINE_SOURCE;

  void BuildNailIndex();
  void TakeSide(int nLayerType, int nSide, std::vector<std::pair<IMapPt*, int>>& points) const;
  void Output(const CString& sText) const;
  void CountProgress(std::size_t nLength);
  void ParseRecord(LINE_SOURCE& source, const std::string& sLine, BOOL bCommented);
  void ResolvePins(const std::vector<std::string>& fields, NAR_RECORD& record,
                   const std::unordered_map<std::string, int>& partsByName);
  CString Describe(const NAR_RECORD& record) const;
  /// "[n,m]": the nails of the other boards' records with the same node and former nail.
  CString OtherBoards(const NAR_RECORD& record) const;
  int FindNetByName(const CString& sNode) const;
  void BuildNetComponents(std::vector<std::vector<int>>& lists) const;
  int NetByPins(const NAR_RECORD& record) const;
  void CheckNets(const std::vector<std::vector<int>>& groups, const std::vector<int>& firstPass, BOOL& bError,
                 BOOL& bNetWithoutRecord);
  void MatchOtherBoards(std::vector<NAR_RECORD>& others);

  IFunctionModuleInfo* m_pRunInfo = nullptr;
  IGraphicData* m_pData = nullptr;
  IPartManager* m_pParts = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  IProgressBar* m_pProgress = nullptr;
  std::vector<NAR_RECORD> m_records;
  NAR_NAIL_INDEX m_index;
  std::unordered_map<std::string, int> m_exactNames;
  std::unordered_map<std::string, int> m_cleanNames;
  /// Other-board nails by node and former nail ("%s_%d"), in file order.
  std::unordered_map<std::string, std::vector<int>> m_otherBoardNails;
  std::unordered_map<std::string, bool> m_reportedSet;
  int m_nBoard = 1;
  std::uint64_t m_nProgress = 0;
  std::uint64_t m_nProgressStep = 0;
};

/// A new OutputNarMap module (count 1).
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputNarMap();
