// CGerberImport: the extended and plain Gerber reader. One object reads a file at a time into an
// image: the statement loop (GerberImport.cpp) cuts the file into statements, the parameters and
// standard apertures (GerberParameter.cpp), the aperture macros (GerberMacro.cpp) and the data
// blocks (GerberDataBlock.cpp) turn them into image calls, and the identification
// (GerberIdentify.cpp) reads a file into an ExtentProbe to learn its number format.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <inlet/IImportRs274.h>
#include <datainput/FileFormatInfo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <datainput/ReadBudget.h>

#include "reader/BudgetRemark.h"

class CFile;
class CBlockFileReader;
class IImageInput;
class MacroShapes;
class IImportFire9XXX;
struct FireElement;

/// One aperture macro as the file's AM block gives it.
struct GerberMacro {
  CString sName;
  CString sBody;
};

/// One AD statement while it is read: the file's D-code, its type text and its parameters in file
/// units.
struct ApertureDefinition {
  int nDCode = 0;
  CString sType;
  std::vector<double> params;
};

class CGerberImport : public IImportRs274X {
public:
  CGerberImport();
  ~CGerberImport() override;
  CGerberImport(const CGerberImport&) = delete;
  CGerberImport& operator=(const CGerberImport&) = delete;

  void Release() override;
  int Import(const char* pszFileName, IImageInput* pImage) override;
  int Identify(const char* pszFileName, int nUnitHint, bool& bStated, _FILE_FORMAT_INFO* pFormat,
               IProgressBar* pProgress) override;
  /// The same object as a plain Gerber reader.
  IImportRs274D* AsRs274D();
  /// The same object as a Fire 9xxx reader.
  IImportFire9XXX* AsFire9XXX();

  // ----- The statement loop -----
  /// Reads the file: 0 read, 1 cannot open, 2 not this format (probing only).
  int ReadFile(const char* pszFileName, bool bExternalApertures, bool bProbing, IImageInput* pImage);
  void ResetReadState(bool bProbing);
  /// Reports a rejected statement with the file name and its line.
  void LogStatementError(const CString& statement);
  /// Reports a message of the reader with the file name and the current statement's line (none
  /// before the first statement).
  void LogMessage(const CString& message);

  // ----- D-code bookkeeping -----
  bool SelectAperture(int nDCode);
  bool ApertureUsed(int nCode) const;
  int NextFreeAperture() const;
  void MapAperture(int nFileCode, int nImageCode);
  /// The image code a new definition of the file code takes.
  int ImageCodeFor(int nFileCode) const;

  // ----- Parameters and standard apertures -----
  bool ExecuteParameter(const CString& piece);
  bool ParseApertureDefinition(const CString& text, ApertureDefinition& definition) const;
  static int ApertureTypeCode(const CString& type);
  bool DefineStandardAperture(int nTypeCode, int nFileDCode, const std::vector<double>& params);

  // ----- Aperture macros -----
  bool StoreMacro(const CString& piece);
  bool FindMacro(const CString& name, CString& body) const;
  bool InstantiateMacro(const CString& body, int nFileDCode, const CString& name, const std::vector<double>& params);
  bool AssignVariable(const CString& statement, std::vector<double>& variables);
  bool EvaluateMacroExpression(const CString& text, const std::vector<double>& variables, double& fValue);
  /// Turns one primitive statement's values into shapes of the macro being instantiated.
  bool RenderPrimitive(const std::vector<double>& values, MacroShapes& shapes);

  // ----- Fire 9xxx (GerberFire.cpp) -----
  int ReadFireFile(const char* pszFileName, bool bProbing, IImageInput* pImage);
  int IdentifyFire(const char* pszFileName, _FILE_FORMAT_INFO* pFormat, IProgressBar* pProgress);
  /// One terminated statement of a Fire read: -1 reads on, 0 or 2 ends the read with that result.
  int ExecuteFireStatement(CString statement);
  bool SetFireHeaderValue(const CString& key, const CString& value);
  bool ReadFireMarker(const CString& text);
  bool DefineFireAperture(CString name, const std::vector<CString>& lines);
  bool ParseFireElement(const CString& line, FireElement& element) const;
  void RenderFireElement(const FireElement& element);

  // ----- Data blocks -----
  bool ExecuteDataBlock(const CString& statement);
  bool ParseDataBlock(const CString& statement, bool& bDrawn);
  /// The block is a comment, G04 (or G4) and its text.
  static bool IsComment(const char* pszStatement);
  void HandleGCode(int nCode);
  bool ComputeArcCentre();
  /// The polarity the image gets for the current layer polarity: turned in a negative image.
  int Polarity() const { return m_bLayerDark != m_bNegativeImage ? 1 : 0; }
  bool SingleQuadrantCentre(double fMaxSweep, POINT& best) const;
  void EmitPad(POINT pos, int nDCode);
  void EmitLine(POINT from, POINT to, int nDCode);
  void EmitArc(POINT centre, POINT start, POINT end, int nDCode, bool bClockwise);
  /// Sends the outline, transformed in place, with its step-and-repeat copies.
  void EmitSurface(std::vector<POINT>& points);
  void FlushRegion();
  /// The first n region vertices with their arcs turned into points, in m_regionOutline; false
  /// when over budget.
  bool BuildRegionOutline(size_t n);
  double DigitScale(int nDigits) const;

  /// A size or coordinate in file units as board units, with the unit in force.
  LONG ToBoard(double fValue) const;
  /// As ToBoard; false when the board value would leave 32 bits.
  bool ToBoardChecked(double fValue, LONG& nBoard) const;
  /// Takes n features or points from the file's output budget; false (logged once) when spent.
  bool TakeBudget(size_t nAmount) {
    return m_budget.Take(nAmount, [this] { LogMessage(BudgetSpentRemark()); });
  }

  /// Points one surface may have, arcs included: real outlines stay far below.
  static constexpr size_t kMostSurfacePoints = 1'000'000;

  // ----- State (reset per read unless noted) -----
  _FILE_FORMAT_INFO m_format;
  bool m_bMirrorA = false;
  bool m_bMirrorB = false;
  LONG m_nOffsetA = 0;
  LONG m_nOffsetB = 0;
  int m_nRotation = 0;
  std::vector<int32_t> m_apertureMap;              ///< file D-code to image D-code; lives with the object
  std::vector<unsigned char> m_usedCodes;          ///< image D-codes defined; lives with the object
  std::vector<unsigned char> m_reportedUndefined;  ///< lives with the object
  std::vector<GerberMacro> m_macros;
  int m_nRepeatCountX = 1;
  int m_nRepeatCountY = 1;
  LONG m_nRepeatStepX = 0;
  LONG m_nRepeatStepY = 0;
  bool m_bLayerDark = true;
  /// The image is negative (IPNEG): objects clear a dark fill of the image's extent.
  bool m_bNegativeImage = false;
  bool m_bClockwise = true;
  bool m_bMultiQuadrant = true;
  bool m_bRegionOn = false;
  bool m_bRegionClosePending = false;
  double m_fDigitScale = 1.0;
  IImageInput* m_pImage = nullptr;
  CString m_sFileName;
  LONG m_nX = 0, m_nY = 0, m_nPrevX = 0, m_nPrevY = 0;
  LONG m_nArcI = 0, m_nArcJ = 0;
  int m_nCurrentAperture = 10;
  int m_nDMode = 3;
  bool m_bQuadrantWarned = false;
  std::vector<unsigned char> m_regionKinds;
  std::vector<POINT> m_regionCentres;
  std::vector<POINT> m_regionVertices;
  /// The outline of the region being sent and the shifted copies of a step and repeat. Both keep
  /// their storage from region to region: an outline can hold a million points, and fresh
  /// storage for each one cost more than making its points.
  std::vector<POINT> m_regionOutline;
  std::vector<POINT> m_shiftedOutline;
  double m_fIncrementalX = 0.0;
  double m_fIncrementalY = 0.0;
  char m_cTerminator = '*';
  double m_fFireScale = 1.0;  ///< lives with the object
  bool m_bFormatStated = false;
  bool m_bUnitStated = false;
  bool m_bProbing = false;
  int m_nMaxDigits = 0;
  int m_nZeroModeSettled = 0;
  int m_nFailureCount = 0;
  int m_nRecognisedCount = 0;
  bool m_bExternalApertures = false;

  int m_nStatementLine = 0;  ///< the line the statement being executed starts on
  bool m_bEndSeen = false;   ///< a block carried the end code (M02, or M00)
  bool m_bAnyText = false;   ///< a block held more than blanks
  CReadBudget m_budget;      ///< features and points the read may still send
  bool m_bNoCentreReported = false;

  bool m_bFire = false;    ///< this read is a Fire 9xxx read
  CString m_sFirePending;  ///< the Fire aperture whose lines are being read
  std::vector<CString> m_firePendingLines;
  int m_nFireItems = 0;       ///< header items and apertures accepted
  int m_nFireDataBlocks = 0;  ///< data blocks counted while probing

private:
  class CRs274D;
  class CFire9XXX;
  int ReadStatements(CFile& file);
  /// What becomes of a statement: run, passed over, or the end of an identification that failed
  /// too often.
  enum class OpenTail { kRun, kPass, kStop };
  /// A statement the file's end left open is passed over as the file's cut, run closed or
  /// reported; any other is run.
  OpenTail TakeOpenTail(CString& statement, bool bFirst, bool bLineMode);
  /// Runs one terminated statement; false ends an identification that failed too often.
  bool ExecuteStatement(CString statement);
  bool ExecutePercentBlock(const CString& block);
  bool CountPiece(const CString& piece);
  /// Reports a statement; false when an identification must give up.
  bool RejectStatement(const CString& statement);
  int FinishRead();
  void SelectExternalAperture(int nDCode);
  void DefineSubstitute(int nImageCode);
  void ReportUndefined(int nFileCode);

  bool ReadFormatStatement(const CString& piece);
  bool ReadMirror(const CString& piece);
  /// OF, or with bApply false SF, whose values are read and dropped.
  bool ReadOffset(const CString& piece, bool bApply);
  bool ReadImagePolarity(const CString& piece);
  bool ReadImageRotation(const CString& piece);
  bool ReadStepAndRepeat(const CString& piece);
  bool ReadApertureDefinition(const CString& piece);
  bool DefineCircle(int nCode, const std::vector<double>& params, const std::vector<LONG>& sizes);
  bool DefineRectOrObround(bool bObround, int nCode, const std::vector<double>& params, const std::vector<LONG>& sizes);
  void SendObroundBody(double fWidth, double fHeight, LONG nWidth, LONG nHeight);
  bool DefinePolygon(int nCode, const std::vector<double>& params, const std::vector<LONG>& sizes);
  bool DefineTarget(int nCode, const std::vector<double>& params, const std::vector<LONG>& sizes);
  bool DefineThermal(int nCode, const std::vector<double>& params, const std::vector<LONG>& sizes);
  void BeginStandardMacro(vx::FormatString<int> nameFormat, int nCode);

  /// Reads one X, Y, I or J word; false (logged) when its board value leaves 32 bits.
  bool ReadCoordinate(char cLetter, const CString& text, bool& bSeenX, bool& bSeenY, bool& bSeenI, bool& bSeenJ,
                      bool& bDrawn);
  void AddRegionVertex(bool bArc);
  /// Transforms and sends one feature with its step-and-repeat copies; pSend draws at the shift.
  template <typename Send>
  void EmitRepeated(size_t nPoints, Send send);
  POINT Transform(POINT pt) const;

  std::unique_ptr<CRs274D> m_pRs274D;
  std::unique_ptr<CFire9XXX> m_pFire9XXX;
};
