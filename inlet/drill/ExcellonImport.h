// CExcellonImport: the Excellon drill and rout reader. It cuts the file into statements,
// dispatches each on its first letter (ExcellonStatement.cpp), keeps every hole, slot, arc and
// circle in memory and hands them to the drill layer or image only after the last statement,
// when every tool size is known (ExcellonImport.cpp).
#pragma once

#include "ExcellonFormat.h"

#include <base/String.h>
#include <base/WinTypes.h>
#include <inlet/IImportExcellon2.h>
#include <datainput/FileFormatInfo.h>
#include <datainput/ReadBudget.h>

#include <cstdint>
#include <vector>

class CFile;

/// One hole or path of the file. A hole uses A; a line runs from B to A; an arc has centre C,
/// start B and end A; a circle has centre C and the radius.
struct DrillItem {
  enum Kind : int32_t { kHole = 0, kLine = 1, kArc = 2, kCircle = 3 };
  POINT a{};
  POINT b{};
  POINT c{};
  int32_t nKind = kHole;
  int32_t nTool = 1;
  uint8_t bClockwise = 0;
  uint8_t bRouted = 0;  ///< 1 for router paths (route-mode lines, G32/G33 circles)
  LONG nRadius = 0;
};

/// The Excellon parameters of a tool: feed, speed, retract rate, hit count and depth.
struct DrillToolParams {
  double fF = 0.0;
  double fS = 0.0;
  double fB = 0.0;
  double fH = 0.0;
  LONG nZ = 0;
};

class CExcellonImport : public IImportExcellon2 {
public:
  /// Tool numbers the tool table holds.
  static constexpr int kMaxTool = 10000;

  CExcellonImport();
  ~CExcellonImport() override;

  void Release() override;
  int ImportToDrill(const char* pszFileName, IDrlInput* pDrl) override;
  int ImportToImage(const char* pszFileName, IImageInput* pImage) override;
  BOOL Identify(const char* pszFileName, int nUnitHint, _FILE_FORMAT_INFO* pFormat, IProgressBar* pProgress) override;

  /// Reads the file into whichever sink is set: 0 read, 1 cannot open, 2 not Excellon (probing).
  int ReadFile(const char* pszFileName);
  void Reset();

  // ----- Statements (false: not handled) -----
  bool ExecuteStatement(const CString& statement);
  bool ExecuteComment(const CString& statement);
  bool ExecuteGCode(const CString& statement);
  bool ExecuteMCode(const CString& statement);
  bool ExecuteRepeat(const CString& statement);
  bool ExecuteTool(const CString& statement);
  bool ExecuteXY(const CString& statement);
  bool ExecuteCoordinates(const CString& text);
  bool ExecuteRoutedCircle(const CString& statement);
  bool ExecuteDrilledCircle(const CString& statement, int nG);
  bool ExecuteSlot(const CString& statement, int nG);
  bool ExecuteOperatorMessage(const CString& statement);
  /// A tool comment's size, in the comment's own unit.
  bool DefineCommentTool(const ExcellonToolComment& tool);
  /// The size an operator message gave the tool, 0 for none.
  LONG MessageToolSize(int nTool) const;
  void SetMessageToolSize(int nTool, LONG nSize);
  bool ExecutePatternRepeat(const CString& rest);
  /// Parses an end point and makes it the current position without adding an item.
  bool MoveTo(const CString& rest);
  /// The word check: true when the statement's first word is one the reader knows.
  bool IsKnownWord(const CString& statement);
  /// Keeps a number format the file states; the header line's outranks a comment's, and the
  /// first comment's a later one's. A contradiction is reported once.
  void NoteStatedFormat(const ExcellonStatedFormat& stated, bool bHeader);
  void ReportFormatConflict(const ExcellonStatedFormat& used, const ExcellonStatedFormat& ignored);
  /// What the header line and the comments state together.
  ExcellonStatedFormat StatedFormat() const;

  // ----- Numbers and points -----
  /// A coordinate number in board units (implied decimals unless it has a point).
  bool ParseCoordinate(const CString& text, LONG& nValue);
  /// A tool size in board units, in nUnit (0 inch, 1 mm, 2 mil).
  bool ParseToolSize(const CString& text, LONG& nValue, int nUnit);
  /// Keeps the format a number without a point is read in while the file states no digits.
  void NoteImpliedNumber();
  /// The value in board units, refused when it would leave the 32-bit range.
  bool ToBoard(double fValue, UINT nUnit, LONG& nValue);
  /// A coordinate of an end point; while probing its text also teaches the number format.
  bool ClassifyAndParse(const CString& text, LONG& nValue);
  void ClassifyProbeNumber(const CString& text);
  /// "X..Y.." or "Y..X..": the axes given replace those of pt; false when it does not parse.
  bool ParseEndPoint(const CString& text, POINT& pt, bool& bGivenX, bool& bGivenY);
  /// An end point with the zero-set offset and, in incremental mode, the base added.
  bool ParseTarget(const CString& text, const POINT& base, POINT& pt);
  POINT ArcCentreByRadius(const POINT& end, LONG nRadius, bool bClockwise);

  // ----- Items and tools -----
  /// Takes n items from the file's budget; false once it is spent (logged once, with the
  /// statement, and the reading stops there).
  bool TakeBudget(size_t nCount);
  /// Takes n items ahead for a repeat that makes them one by one.
  bool PrepayBudget(size_t nCount);
  void AddItem(DrillItem item);
  void AddHole(const POINT& pt);
  void DefineTool(int nTool, LONG nSize, const DrillToolParams& params);
  void MarkOwnUnit(int nTool, bool bOwnUnit);
  /// Whether the tool's size was written with a unit of its own ("T02C0.8MM").
  bool HasOwnUnit(size_t nTool) const { return nTool < m_ownUnitTools.size() && m_ownUnitTools[nTool] != 0; }
  /// Makes the tool current; a tool past the table is reported once and its items dropped.
  void SelectTool(int nTool);
  void Emit();

  // ----- Sink calls, to whichever sink is set -----
  LONG FormatValue(double fValue, UINT nUnit);
  void LogText(const CString& text);
  /// A line that names its place itself.
  void LogLine(const CString& line);
  /// "name:line: message: statement".
  void LogStatement(UINT nMessageId, const CString& statement);
  void LogStatement(const CString& message, const CString& statement);

  IImageInput* m_pImage = nullptr;
  IDrlInput* m_pDrl = nullptr;
  CString m_sFileName;
  int m_nPatternStart = 0;
  int m_nPatternEnd = 0;
  LONG m_nRepeatX = 0;
  LONG m_nRepeatY = 0;
  int m_nTool = 1;
  int m_bRouterDown = 0;
  int m_nMode = 0;  ///< 0 drill, 1 linear, 2 clockwise arc, 3 counter-clockwise arc
  LONG m_nZeroX = 0;
  LONG m_nZeroY = 0;
  int m_nLastItem = -1;
  POINT m_pos{};
  _FILE_FORMAT_INFO m_format;
  double m_fImpliedFactor = 0.001;
  LONG m_nDefaultToolSize = 0;
  std::vector<DrillItem> m_items;
  std::vector<LONG> m_toolSizes;
  std::vector<DrillToolParams> m_toolParams;
  int m_bProbing = 0;
  int m_nDetectedUnit = -1;
  int m_nDetectedToolUnit = -1;
  int m_nMaxDigits = 0;
  int m_nZeroModeSettled = 0;
  bool m_bPlainToolSized = false;       ///< a tool was sized without a unit of its own
  std::vector<uint8_t> m_ownUnitTools;  ///< by tool number: 1 where the size named its own unit
  bool m_bEndSeen = false;              ///< the end code "M30" was read
  bool m_bAnyText = false;              ///< a statement held more than blanks
  CString m_sLeftOut;                   ///< the last statement, ended by the file's end and not read
  int m_nLeftOutLine = 0;               ///< the line it stands on
  int m_nMessageTool = -1;
  std::vector<LONG> m_messageToolSizes;

  int m_nStatementLine = 0;  ///< the statement counter
  int m_nCoordinateCount = 0;
  int m_nUnknownCount = 0;
  CReadBudget m_budget;              ///< holes and paths the read may still make
  int m_nProbeZeroMode = 0;          ///< the zero mode the probe's numbers suggest
  std::vector<int> m_reportedTools;  ///< tools past the table, reported once each
  size_t m_nDroppedItems = 0;
  CString m_sStatement;                  ///< the statement being executed, for messages
  bool m_bHeaderSeen = false;            ///< an "M48" header began
  ExcellonStatedFormat m_headerFormat;   ///< stated by the "INCH"/"METRIC" header line
  ExcellonStatedFormat m_commentFormat;  ///< stated by the first format comment
  bool m_bFormatConflictLogged = false;
  /// The format the first number without a point was read in when the file stated no digits;
  /// empty when there was no such number.
  CString m_sAssumedFormat;

private:
  /// Reads the statements, each ended by cEnd or a line end.
  int ReadStatements(CFile& file, char cEnd);
  /// The remark on a file without its end code, or on an empty file.
  CString MissingEndRemark() const;
  /// The statement end the file's first line shows, read through the line source.
  static char DetectStatementEnd(const char* pszFileName);
};
