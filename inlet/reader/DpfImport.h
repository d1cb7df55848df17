// CDpfImport: the DPF photoplot reader. The file is line-oriented text of statements that each
// begin with one letter: "A" defines or selects an aperture, "F", "M", "D", "C" and "V" draw,
// "U" sets the unit. The reader (DpfImport.cpp) cuts lines into tokens and dispatches the
// statements, the aperture definitions (DpfAperture.cpp) turn shapes into standard or macro
// apertures, and the drawing statements (DpfDrawing.cpp) send pads, lines, arcs, surfaces and
// groups to the image.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <inlet/IImportDPF.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <datainput/ReadBudget.h>

#include "reader/BudgetRemark.h"

class CFile;
class CTextLineFile;
class IImageInput;

struct DpfEntry;
using DpfContent = std::vector<DpfEntry>;

/// The attribute list of a definition or a group.
struct DpfAttributes {
  bool bMirrorX = false;
  bool bMirrorY = false;
  double fRotation = 0.0;
  CString sName;
  double fScale = 1.0;
  bool bReverse = false;
  int nPattern = 0;
  LONG nPatternA = 0;
  LONG nPatternB = 0;
};

/// One "A" statement: a selection (kind 0) or a shape with its parameters.
struct DpfDefinition {
  enum Kind {
    kSelect,
    kCircle,
    kRectangle,
    kSquare,
    kDonut,
    kBox,
    kOctagon,
    kThermal,
    kText,
    kContour,
    kComplex,
    kBlock
  };
  int nDCode = 0;
  int nKind = kSelect;
  std::vector<LONG> sizes;  ///< the shape's lengths in the order the table stores them
  int nStyle = 0;           ///< donut or thermal form, box corner style
  double fAngle = 0.0;      ///< thermal angle, whole degrees
  CString sText;
  int nReference = -1;  ///< COMPLEX or BLOCK: the D-code referred to, -1 when the content is given
  std::shared_ptr<const DpfContent> pContent;
  DpfAttributes attributes;
};

/// A point transform: mirrors, then scale, then rotation about the origin.
struct DpfTransform {
  bool bMirrorX = false;
  bool bMirrorY = false;
  double fScale = 1.0;
  double fRotation = 0.0;
  POINT Apply(POINT pt) const;
  /// Exactly one mirror: arcs turn the other way.
  bool Reverses() const { return bMirrorX != bMirrorY; }
  DpfTransform Compose(bool bMirrorX2, bool bMirrorY2, double fScale2, double fRotation2) const;
};

struct DpfGroup;

/// One drawing statement.
struct DpfRecord {
  enum Kind { kMove, kDraw, kArc, kFlash, kGroup };
  int nKind = kMove;
  POINT pt{0, 0};
  POINT centre{0, 0};
  bool bClockwise = false;
  std::shared_ptr<const DpfGroup> pGroup;
};

/// A content entry: a nested definition or a drawing record.
struct DpfEntry {
  std::shared_ptr<const DpfDefinition> pDefinition;
  DpfRecord record;
};

struct DpfGroup {
  DpfContent content;
  DpfAttributes attributes;
};

/// The definitions known where a definition or selection is made: the reader's or a group's.
struct DpfTables {
  std::map<int, int> codes;  ///< DPF D-code to image D-code
  std::map<int, std::shared_ptr<const DpfContent>> complexes;
  std::map<int, std::shared_ptr<const DpfContent>> blocks;
  std::map<int, bool> contours;  ///< by image D-code
};

/// The drawing state a record is drawn with.
struct DpfDrawState {
  int nDCode = -1;
  bool bReverse = false;
  bool bContour = false;
  int nSurfaces = 0;
  POINT previous{0, 0};
  std::vector<POINT> outline;
};

class CDpfImport : public IImportDPF {
public:
  /// The highest DPF D-code a definition may name.
  static constexpr int kHighestDCode = 100000;
  /// Bytes of one token.
  static constexpr size_t kTokenLimit = 1048576;
  /// Groups and blocks within each other.
  static constexpr int kMostNesting = 16;

  CDpfImport();
  ~CDpfImport() override;
  void Release() override { delete this; }
  int Import(const char* pszFileName, int nUnit, IImageInput* pImage) override;
  BOOL Identify(const char* pszFileName, int* pUnit, IProgressBar* pProgress) override;

  /// Reads the file: 0 read (probing: DPF), 1 cannot be opened, 2 not DPF (probing).
  int ReadFile(const char* pszFileName, bool bProbing, int nUnit, IImageInput* pImage);
  int GetUnit() const { return m_nUnit; }

  // ----- Lines and tokens (DpfImport.cpp) -----
  bool NextLine();
  /// The character at the column, reading on across line ends; -1 at the end of the file.
  int Peek();
  void Advance() { ++m_nColumn; }
  /// Skips spaces and tabs; false at the end of the file.
  bool SkipBlanks();
  void SkipRestOfLine();
  /// Skips blanks; true (and steps over it) when c follows.
  bool Take(char c);
  bool AtLetter();
  bool AtNumber();
  bool AtDigit();
  /// The letters at the column, upper case; at most nMost of them (0: all).
  CString Word(int nMost = 0);
  /// A number token read whole; one that is no number is named with its row.
  bool PlainNumber(double& fValue);
  bool NumberToken(std::string_view text, int nRow, double& fValue);
  /// A number token as a length in board units of the current unit.
  bool Length(LONG& nValue);
  bool WholeNumber(int& nValue);
  /// The text up to the delimiter, upper case; the column stops on it.
  bool TextUpTo(char cDelimiter, CString& text);
  static bool Abbreviates(const CString& word, const char* pszKeyword, int nMinimum);

  // ----- Statements -----
  bool Dispatch();
  bool UnitStatement();
  bool PointSyntax(POINT& pt);
  /// ";" after a statement: the rest of the line is a comment.
  void TrailingComment();
  bool ReadRecord(char cLetter, DpfRecord& record);
  bool ReadGroup(DpfRecord& record);
  /// The statements of a content list up to ")"; bOutline allows only U, M, D and C.
  bool ReadContent(DpfContent& content, bool bOutline);

  // ----- Aperture definitions (DpfAperture.cpp) -----
  bool ApertureStatement();
  bool ReadDefinition(DpfDefinition& definition);
  bool ReadShape(DpfDefinition& definition, CString& pendingWord);
  bool ReadAttributes(DpfAttributes& attributes, CString pendingWord);
  /// Defines or selects; sets the state's D-code, reverse and contour flags.
  bool Define(const DpfDefinition& definition, DpfTables& tables, const DpfTransform& group, DpfDrawState& state);
  int AllocateCode(int nDCode) const;
  void MarkUsed(int nCode);
  void ShapeAperture(const DpfDefinition& definition, int nCode, DpfTables& tables, const DpfTransform& transform);
  /// The shape's primitives at the point: what a macro of the shape holds and what a block
  /// flashes.
  void ShapePrimitives(const DpfDefinition& definition, POINT at, const DpfTransform& transform, int nExposure,
                       int nDepth);
  void RectPrimitive(POINT centre, LONG nWidth, LONG nHeight, double fRotation, int nExposure);
  void PolyPrimitive(POINT at, std::vector<POINT> points, double fRotation, int nExposure);
  void BoxPrimitive(const DpfDefinition& definition, POINT at, double fScale, double fRotation, int nExposure);
  void ThermalPrimitive(const DpfDefinition& definition, POINT at, double fScale, double fRotation, int nExposure);
  void OutlinePolygons(const DpfContent& content, size_t nStart, POINT start, POINT offset,
                       const DpfTransform& transform, int nExposure);
  void ExpandBlock(const DpfContent& content, POINT offset, const DpfTransform& transform, int nExposure, int nDepth);
  void BeginMacro(vx::FormatString<int> format, int nCode);
  void EndMacro();

  // ----- Drawing (DpfDrawing.cpp) -----
  void DrawRecord(const DpfRecord& record, DpfDrawState& state, POINT offset, const DpfTransform& transform,
                  int nDepth);
  void EmitOutline(DpfDrawState& state);
  void DrawGroup(const DpfGroup& group, const DpfDrawState& outer, POINT offset, const DpfTransform& transform,
                 int nDepth);

  // ----- Messages and limits -----
  /// After a failed statement: a statement that began goes on to the end of its line (its
  /// remains would fail again); stray characters before a letter are passed over.
  void Resynchronise();
  /// Reports a token past the token buffer with the row it started on.
  void TokenTooLong(int nRow);
  void Report(const CString& message);
  /// The line past the line bound that stopped the reading.
  void ReportTooLong();
  void ReportKeyword(const CString& word);
  /// Takes n items from the file's budget; false (logged once) when spent.
  bool TakeBudget(size_t nAmount) {
    return m_budget.Take(nAmount, [this] { Report(BudgetSpentRemark()); });
  }
  static POINT Add(POINT a, POINT b);

  IImageInput* m_pImage = nullptr;
  CString m_sFileName;
  std::unique_ptr<CTextLineFile> m_pLines;
  std::string m_line;
  size_t m_nColumn = 0;
  bool m_bEnded = false;
  int m_nRow = 0;
  ULONGLONG m_nCounted = 0;
  ULONGLONG m_nStep = 0;
  int m_nUnit = 2;
  CString m_sLastWord;
  bool m_bStatementReported = false;  ///< the failing statement was named already
  bool m_bStatementStarted = false;
  bool m_bDrawingSeen = false;
  bool m_bProbing = false;
  CReadBudget m_budget;
  int m_nNesting = 0;

  DpfDrawState m_state;
  DpfTables m_tables;                            ///< lives with the object
  std::vector<unsigned char> m_usedCodes;        ///< lives with the object
  std::map<int, bool> m_reverseCodes;            ///< lives with the object
  std::vector<unsigned char> m_blockCodes;       ///< image D-codes of BLOCK shapes, per read
  std::set<const DpfContent*> m_activeContents;  ///< BLOCK contents being expanded, to refuse cycles
};
