// OdbJobReader: imports one job folder into the callback object of an import: the layer matrix,
// the step choice, user symbols, the step's layers with step-and-repeat panels flattened, the
// EDA data, the components of both sides and the profile. One reader runs one import.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <datainput/ReadBudget.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OdbText.h"

class IDataInputPara;
class IImageInput;

/// One usable row of the matrix.
struct OdbMatrixLayer {
  CString sName;
  int nCode = -1;
  bool bPositive = true;
  CString sStartName;
  CString sEndName;
};

/// One placement of a child step.
struct OdbStepRepeat {
  LONG x = 0;
  LONG y = 0;
  LONG dx = 0;
  LONG dy = 0;
  int nx = 1;
  int ny = 1;
  double fAngle = 0.0;
  bool bMirror = false;
  CString sName;
};

/// One step that has been read: its header and one image per matrix row (null without one).
struct OdbStep {
  CString sName;
  std::vector<OdbStepRepeat> repeats;
  LONG nDatumX = 0;
  LONG nDatumY = 0;
  std::vector<IImageInput*> images;
};

/// A package of the EDA data.
struct OdbPackage {
  CString sName;
  std::vector<POINT> outline;
};

/// The datum and step-and-repeat entries of a step header, converted by the image; the lines
/// whose numbers leave the board range come back.
std::vector<CString> ParseStepHeader(const std::vector<CString>& lines, IImageInput* pImage, OdbStep& step);

class OdbJobReader {
public:
  /// The step dialog: the index chosen, -1 on Cancel.
  using StepChooser = int (*)(const CStringArray& names, int nPreselect);
  /// pStepName points at the remembered step name (may be null).
  OdbJobReader(CString* pStepName, StepChooser fnChooser);
  ~OdbJobReader();
  OdbJobReader(const OdbJobReader&) = delete;
  OdbJobReader& operator=(const OdbJobReader&) = delete;

  /// 1 when the step was read and its layers handed over.
  BOOL Run(const char* pszJobFolder, IDataInputPara* pPara);

  // The pieces of a run, open to the tests and fuzz targets: each works on the current image
  // and callback object set below.
  void SetTarget(IDataInputPara* pPara, IImageInput* pImage);
  bool ReadMatrixText(const std::vector<CString>& lines);
  BOOL ReadFeatures(const CString& sFolder, const char* pszName);
  BOOL ReadProfile(const CString& sPath);
  /// Starts a features file of the name; ParseFeatureLine then takes its lines.
  void BeginFeatureFile(const char* pszName);
  bool ParseFeatureLine(const CString& line);
  bool DefineStandardSymbol(const std::string& name, int nDCode);
  BOOL ReadEdaData(const CString& sFolder);
  BOOL ReadComponents(const CString& sFolder, bool bTop);
  void BeginEdaFile();
  bool ParseEdaLine(const CString& line);
  void EndEdaFile();
  void BeginComponentsFile(bool bTop);
  bool ParseComponentsLine(const CString& line);
  void EndComponentsFile();

  const std::vector<OdbMatrixLayer>& GetMatrixLayers() const { return m_layers; }
  const std::vector<CString>& GetSteps() const { return m_steps; }
  const std::vector<OdbPackage>& GetPackages() const { return m_packages; }
  /// The image feature each feature record of the last features file became, -1 for none.
  const std::vector<int>& GetFeatureMap() const { return m_featureMap; }
  /// Makes matrix row nRow the created layer nLayer with its feature map (tests and fuzzing).
  void SetRowLayer(int nRow, int nLayer, std::vector<int> featureMap);
  int GetUnit() const { return m_nUnit; }

private:
  // Job walk.
  CString JoinName(const CString& sFolder, const CString& sName);
  bool ReadMatrix();
  CString ChooseStep();
  void ReadUserSymbols();
  bool ReadStep(const CString& sName, OdbStep& step, bool bRoot);
  /// Names a step of which no layer was read; false, as the step is refused.
  bool NoLayerRead(const CString& sStep);
  void NameMissingFeatures(const CString& sFolder, const char* pszName);
  /// False when the header is refused (a line past the line bound).
  bool ReadStepHeader(const CString& sPath, OdbStep& step);
  bool Flatten(OdbStep& step, std::vector<CString>& chain);
  bool PlaceChild(OdbStep& parent, const OdbStep& child, const OdbStepRepeat& entry);
  /// Charges the copies of one step-and-repeat entry; past the budget the entry is named and
  /// the import stops.
  bool SpendOnRepeat(const OdbStep& parent, const OdbStepRepeat& entry, uint64_t nCost);
  IImageInput* NewImage(IImageInput* pSource);
  void CreateStepLayers(const OdbStep& step);
  void ReadEdaAndComponents(const CString& sStepFolder);
  void ReadStepProfile(const CString& sStepFolder);
  /// The path inside the job folder, as messages name a job file.
  CString JobName(const CString& sPath) const;
  /// Opens a job file; a file refused (not a regular file inside the job, not compressed) is
  /// named in the import's log.
  bool OpenJobFile(const CString& sPath, bool bCompressed, COdbTextFile& file);
  /// Every line of a plain job file; false when it cannot be opened or is refused.
  bool ReadJobLines(const CString& sPath, std::vector<CString>& lines);
  bool OpenFeatureFile(const CString& sFolder, const char* pszBase, COdbTextFile& file);
  /// Reads every line of the open file into fnLine, with the progress steps; false when the
  /// file is refused at a line past the line bound.
  template <class F>
  bool ReadLines(COdbTextFile& file, const CString& sName, F fnLine);

  // Features.
  /// "file: line" in the log, with the reason a number field of it was refused when there is one.
  void LogLine(const CString& line);
  /// Keeps the reason a number field is refused for the record's message: no number, or one off
  /// the board range.
  void RefuseNumber(std::string_view field);
  /// A whole number written in full; false with the reason kept.
  bool ReadWhole(std::string_view field, int& nValue);
  /// The D-code of a symbol number, read whole, of the file's symbol table; false with the reason
  /// kept when it is no number.
  bool SymbolDCode(std::string_view field, int& nDCode);
  /// Whether the attribute item's number is a number; false with the reason kept.
  bool AttributeNumber(const COdbAttribute& item);
  bool IsTestPoint(const std::string& line, size_t nStart, bool& bTestPoint);
  void LogText(const CString& text);
  bool ReadCoord(std::string_view field, LONG& nValue);
  bool ReadPoint(COdbFields& fields, POINT& pt);
  size_t CountFeatureRecord();
  void MarkImageFeature(size_t nRecord);
  bool ParseSymbolRecord(const std::string& line);
  bool ParseAttributeNameRecord(const std::string& line);
  bool ParsePadRecord(const std::string& line);
  bool ParseLineRecord(const std::string& line);
  bool ParseArcRecord(const std::string& line);
  bool ParseTextRecord(const std::string& line);
  bool ParseSurfaceRecord(const std::string& line);
  bool ParseContourRecord(const std::string& line, bool& bClosed);

  // Standard symbols.
  bool SymbolSize(const std::string& piece, LONG& nSize);
  bool DefineRect(const std::vector<std::string>& pieces, LONG W, LONG H, int nDCode);
  void DefineButterfly(bool bRound, LONG s, int nDCode);
  bool DefineCustomRect(LONG w, LONG h, LONG r, const std::string& corners, bool bRound, int nDCode);
  void DefinePolygonMacro(const char* pszPrefix, int nDCode, std::vector<POINT> points);
  CString MacroName(const char* pszPrefix);

  // EDA and components.
  void LogEda(const CString& sPrefix, const CString& line);
  bool ParseNetRecord(const std::string& lower);
  bool ParseLayerRecord(const std::string& lower);
  bool ParseFidRecord(const std::string& lower);
  bool ParsePackageRecord(const std::string& lower, const CString& line);
  void FinishPackage();
  bool ParsePinRecord(const std::string& lower);
  bool ParseOutlineShape(const std::string& lower);
  bool ParseOutlineContour(const std::string& lower);
  void GivePendingDescription();
  bool ParseComponentRecord(const std::string& lower);
  bool ReadHeight(const std::string& lower, size_t nStart, LONG& nHeight, bool& bHeight);
  bool ReadAngle(std::string_view field, int& nAngle);
  bool ParsePropertyRecord(const std::string& lower, const CString& line);
  bool ParseToePinRecord(const std::string& lower);

  CString* m_pStepName;
  StepChooser m_fnChooser;
  IDataInputPara* m_pPara = nullptr;
  IImageInput* m_pImage = nullptr;
  IImageInput* m_pStepImage = nullptr;
  bool m_bReadingLayer = true;
  // The EDA and component files log to the import, as no layer of theirs takes their lines.
  bool m_bLogToImport = false;
  CString m_sJobFolder;
  CString m_sJobRoot;  ///< the job folder's real path: job files are read only from inside it
  std::vector<CString> m_steps;
  std::vector<OdbMatrixLayer> m_layers;
  std::vector<std::string> m_symbolNames;
  std::vector<IImageInput*> m_symbolImages;
  std::vector<OdbPackage> m_packages;

  // Feature counts per image, so that panel copies are counted before they are made.
  std::unordered_map<IImageInput*, uint64_t> m_imageFeatures;
  CReadBudget m_budget;  ///< features the job's copies may still bring

  // Per matrix row of the chosen step: the created layer and the image feature of each
  // feature record of its file.
  std::vector<int> m_rowLayer;
  std::vector<std::vector<int>> m_rowFeatureMaps;
  int m_nCreatedLayers = 0;

  // Feature file state.
  CString m_sFileName;
  CString m_sRefusal;  ///< why the record being read was refused, for its message
  int m_nUnit = 0;
  bool m_bInSurface = false;
  bool m_bSurfacePositive = true;
  bool m_bFirstContour = false;
  size_t m_nSurfaceRecord = 0;
  bool m_bIsland = true;
  std::vector<POINT> m_contour;
  int m_nMacroCounter = 1;
  int m_nTestPointAttribute = -1;
  std::vector<int> m_featureMap;
  int m_nImageFeatures = 0;

  // EDA state.
  int m_nEdaNetIndex = -1;
  int m_nNetCounter = -1;
  bool m_bNetIsNone = false;
  int m_nRecordMode = 0;
  std::vector<int> m_edaLayers;
  std::vector<int> m_netTable;
  bool m_bPackagePending = false;
  bool m_bInPin = false;
  CString m_sPackageName;
  std::vector<POINT> m_packageOutline;
  bool m_bContourOpen = false;
  int m_nLogged = 0;

  // Components state.
  bool m_bTop = true;
  CString m_sComponentLayer;
  int m_nCurrentPart = -1;
  int m_nHeightAttribute = -1;
  bool m_bDescriptionPending = false;
  CString m_sPendingDescription;
};
