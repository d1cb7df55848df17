// CCadReader: the root of every CAD reader and its one entry, Import: every file of a design
// passes its door before the format reads a line of it. It holds the host's sink behind the
// import's read budget, turns reader errors into log lines that name file and line ("board.cad:12:
// Warning: Syntax error: ABC") and polls the user's stop request.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/BudgetSink.h"

class CListLexer;
class IBoardImportSink;

/// The kinds of CCadReader::ReportError. Any other value is taken as a string id itself.
enum CAD_ERROR_KIND {
  CAD_ERR_SYNTAX = 0,
  CAD_ERR_UNKNOWN_SECTION = 1,
  CAD_ERR_NO_PAD_ON_TEST_POINT = 2,
  CAD_ERR_COMPONENT_REF = 3,
  CAD_ERR_LINE_TYPE_REF = 4,
  CAD_ERR_ARTWORK_REF = 5,
  CAD_ERR_PACKAGE_REF = 6,
  CAD_ERR_PAD_STACK_REF = 7,
  CAD_ERR_VIA_REF = 8,
  CAD_ERR_PAD_REF = 9,
  CAD_ERR_COMPONENT_IGNORED = 10,
  CAD_ERR_FOOT_IGNORED = 11,
  CAD_ERR_VIA_IGNORED = 12,
  CAD_ERR_DEVICE_REF = 13,
  CAD_ERR_PAD_IGNORED = 14,
  CAD_ERR_UNKNOWN_SHAPE = 15,
  CAD_ERR_CUSTOM_PAD_REF = 16,
  CAD_ERR_UNKNOWN_KEYWORD = 17,
  CAD_ERR_UNDEFINED_NET = 18,
  CAD_ERR_FOOT_PAD_UNDEFINED = 19,
  CAD_ERR_PART_OUT_OF_RANGE = 20,  ///< a part refused for a pin beyond the coordinate range
};

class CCadReader {
public:
  CCadReader() : m_budgetSink(*this) {}
  CCadReader(const CCadReader&) = delete;
  CCadReader& operator=(const CCadReader&) = delete;
  virtual ~CCadReader() = default;

  /// The one entry of every reader: reads the design sInput names (a file, or the folder of a
  /// folder format) into the host's sink pSink. Every file of the design (DesignFiles) passes the
  /// door first: it is opened, named in a box when it cannot be, and read through: a line too long
  /// to read ("file:line: Error: Line too long") or a file that holds no design ("Error: <file>
  /// holds no design": nothing but blanks, line ends, NUL bytes and a UTF-8 byte order mark) stops
  /// the import there, before anything reaches the host. Then the format reads it (ReadDesign);
  /// a stop on the way, in any of its files (a line too long, the read budget, a refused file,
  /// the user's stop), fails the import whatever the reading answers. Once the format has read,
  /// the door looks at what reached the board: a file of the design from which the format took
  /// nothing that makes a board (no part, pin, net, feature or outline), unless the format passed
  /// it over, is refused: "Error: <file> holds no <kind> design; the first remark: <the format's
  /// first message on it that refused a part or a pad, else its first message on it>" is then the
  /// one line of the import, the format's other messages about that file dropped. A design read
  /// through on which the board kept no part and no pad (it refuses a pad of size 0), whatever
  /// else it drew and whatever records the format refused by name, is refused the same way after
  /// what the format said (FileToRefuse names the file). TRUE when the design was read. The root
  /// reads nothing: its import is the door alone.
  BOOL Import(const CString& sInput, IBoardImportSink* pSink);

  /// The current line for messages; -1 (no line number) in the root.
  virtual int GetLineNumber();

  /// The file messages name (its path), set as the reader opens it.
  void SetFileName(const CString& sFileName);
  const CString& GetFileName() const { return m_sFileName; }
  /// "file:line: text"; the text alone without a line (0 or less) or a file.
  CString AtLine(const CString& sText, int nLine) const;

  /// "Error" or "Warning", ": ", the text, ": ", the subject; with pPos the line points there.
  void ReportMessage(const CString& sSubject, const CString& sText, BOOL bError, POINT* pPos);
  /// The line of an error kind (CAD_ERROR_KIND); kinds 0 and 1 name file and line.
  void ReportError(const CString& sSubject, int nKind, POINT* pPos);
  /// ReportError naming file and the current line, whatever the kind.
  void ReportErrorAtLine(const CString& sSubject, int nKind);
  /// ReportError naming file and nLine (the record's line, for what the build finds after the
  /// last line), whatever the kind; the text alone when nLine is 0 or less.
  void ReportErrorOnLine(const CString& sSubject, int nKind, int nLine, POINT* pPos);
  /// A warning about the record that starts at nLine: "file:line: Warning: text: subject" (no
  /// line when nLine is -1).
  void ReportWarningAt(const CString& sSubject, const CString& sText, int nLine);
  /// ReportError once per subject: subjects already in reported are skipped, new ones added; with
  /// nLine above 0 the line names file and that line.
  void ReportUndefinedOnce(const CString& sSubject, int nKind, CStringArray& reported, int nLine = 0);
  /// ReportMessage once per subject of reported.
  void ReportMessageOnce(const CString& sSubject, const CString& sText, BOOL bError, CStringArray& reported);
  /// The error line of a line too long to read, "file:line: Error: Line too long", which stops
  /// the reading (IsStopped); nothing after another stop.
  void ReportLineTooLong(int nLine);
  /// The error line of a file whose structure broke off (a list left open where the file ends,
  /// a record out of place): "file:line: Error: File format error." with the line reading
  /// stopped at, the file's last line when it ended.
  void ReportFormatError(int nLine);
  /// The warning of a file that ends before its end (pszEnd, the record or list the format ends
  /// with, as the file writes it): "file:line: Warning: No end of {COMPONENT, the file may be cut
  /// short: read as far as it goes", with the file's last line. Nothing after a stop (the
  /// user's, or one that IsStopped tells).
  void ReportMayBeCut(const char* pszEnd, int nLine);
  /// After a walk of a list file that failed: the cut warning when the file ended inside its
  /// lists (pszEnd, its outermost list as the file opens it), then the format error at the line
  /// the walk stopped; nothing after a stop (IsStopped: its own line says why).
  void ReportBrokenList(const CListLexer& lexer, const char* pszEnd);
  /// The warning of a value out of range ("file:line: Warning: Value out of range: value"), the
  /// value left out; no line when nLine is 0 or less.
  void ReportOutOfRange(const CString& sValue, int nLine);
  /// A line that tells how the reading goes (the file or stage begun), no remark on the design:
  /// a refusal of a file the format took nothing from never quotes it.
  void ReportLog(const CString& sText);
  /// Shows the box that says why the design is refused and stops the import there: no line
  /// follows it.
  void StopWithBox(const CString& sText);
  /// Notes that the reader took something that makes a board from the file being read: the file
  /// is then a design of the format, and the messages held back while it had taken nothing from
  /// it go on. A record refused by name, or a value left out, takes nothing.
  void NoteTaken();
  /// TRUE when the user asked to stop (the stop line is logged the first time only) or the
  /// reading stopped (IsStopped, told by its own line).
  BOOL CheckUserAbort();

  /// The sink the reader builds through: the host's behind the read budget.
  IBoardImportSink* GetSink() const { return m_pSink; }
  /// The host's sink of a new import, with a whole read budget.
  void SetSink(IBoardImportSink* pSink);
  /// The items the imports of this reader may bring (the shared budget unless set).
  void SetReadBudget(size_t nBudget) { m_nReadBudget = nBudget; }
  /// Whether the reading stopped at a line too long to read, past the read budget or at a
  /// refused file: the import then fails, its one line says why and nothing more reaches the
  /// host.
  bool IsStopped() const { return m_budgetSink.IsHalted(); }
  /// What a part built after the last line brings when its pins join only the nets the file
  /// names: the part (when it has pins), each of its nPins pins with one pad, and nDrawn other
  /// items (further pads, outline items).
  static uint64_t PartItems(size_t nPins, size_t nDrawn);
  /// Charges the read budget, at the line being read, for nCopies copies of nItems each that are
  /// built after the last line (a shape's pins added after parts placed it). False once the
  /// budget is spent: the reading then stops at this line.
  bool ChargeCopies(size_t nCopies, uint64_t nItems);
  /// Charges what a record now brings (nItems) beyond what it was charged (nCharged), which then
  /// holds the larger of the two. False once the budget is spent.
  bool ChargeRise(uint64_t nItems, uint64_t& nCharged);

protected:
  /// The files of the design sInput names into files: the file itself, unless the format reads
  /// several (a pair of files, the files of a folder). False when the design cannot be had, with
  /// the reason told.
  virtual bool DesignFiles(const CString& sInput, std::vector<CString>& files);
  /// The format's reading of a design whose files all passed the door, into the sink set. The
  /// root reads nothing and answers TRUE.
  virtual BOOL ReadDesign(const CString& sInput);
  /// The kind of design the format reads, as a refusal names it ("GenCAD"); none for the root,
  /// which takes nothing from any file.
  virtual const char* DesignKind() const;
  /// A file of the design the format passes over on purpose (it has said why): no refusal for
  /// taking nothing from it.
  void PassOver(const CString& sFile);
  /// For a format that reads its files one after another: when it took nothing from the file
  /// being read, the design is refused there, naming it, and TRUE is returned.
  bool RefuseUntakenFile();
  /// Refuses the design as holding nothing in the file sPath, quoting sFirst, the format's remark
  /// on it that says why (none when empty).
  void RefuseFile(const CString& sPath, const CString& sFirst);
  /// Whether the file sPath may hold nothing without refusing the design (a file a folder holds
  /// besides the design's own): it then passes the door blank. None may in the root.
  virtual bool MayHoldNothing(const CString& sPath) const;

  IBoardImportSink* m_pSink = nullptr;
  CBudgetSink m_budgetSink;
  size_t m_nReadBudget = kInputBudget;
  CString m_sFileName;
  BOOL m_bStopReported = FALSE;

private:
  /// The door of one file of the design: true when it opens, holds a design and no line too long
  /// to read; otherwise the import is stopped with the one line (or box) that says why.
  bool PassDoor(const CString& sPath);
  /// The line of an error kind passed on, as a refusal of a part or a pad for the kinds that tell
  /// one (a part, a pin, a via or a pad ignored, a part out of range).
  void ReportKindLine(const CString& sLine, int nKind, POINT* pPos);
  /// After the format's read: refuses the first file it took nothing from, else the design that
  /// was read (bRead) when no part and no pad reached the board; true when it refused.
  bool RefuseWhatGaveNoBoard(bool bRead);
  /// The file a design without a board is refused naming: sRemarked, the file of its first
  /// remark, unless the format passed it over or it is none of the design's; else the first
  /// file the format read.
  const CString& FileToRefuse(const CString& sRemarked) const;

  std::vector<CString> m_files;  ///< the files of the design being read
  std::vector<bool> m_taken;     ///< per file: something taken from it, or passed over
  std::vector<bool> m_passed;    ///< per file: passed over by the format
  int m_nFile = -1;              ///< the file of m_sFileName among them, or -1
};
