// The aperture template: how to find the table of an aperture-list report and how to read one
// aperture out of one of its lines. A template file holds KEY=VALUE lines; RECORD lines give a
// record kind and its tokens, such as RECORD=CIRCLE <INT=DCODE><B><FLOAT=SIZE>.
#pragma once

#include <base/String.h>
#include <inlet/IImportAperture.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Record kinds, by their file keywords.
enum TemplateRecordKind {
  kRecordUnitInch = 0,
  kRecordUnitMil = 1,
  kRecordUnitMm = 2,
  kRecordTableTitle = 3,
  kRecordEnd = 4,
  kRecordCircle = 5,
  kRecordRect = 6,
  kRecordRoundRect = 7,
  kRecordSquare = 8,
  kRecordOblong = 9,
  kRecordDonut = 10,
  kRecordThermal = 11,
};

/// Token types.
enum TemplateTokenType {
  kTokenInt = 0,    ///< one or more digits
  kTokenFloat = 1,  ///< one or more digits or decimal points
  kTokenText = 2,   ///< a fixed text
  kTokenBlank = 3,  ///< one or more blanks or tabs
  kTokenAny = 4,    ///< any characters up to the next blank or tab, also none
  kTokenRest = 5,   ///< the rest of the line
  kTokenAlpha = 6,  ///< one or more letters
};

/// Field numbers: the D-code, then up to four sizes or angles, named per kind.
constexpr int kFieldDCode = 0;
constexpr int kMaxField = 4;

struct TemplateToken {
  int nType = kTokenInt;
  std::string sText;  ///< a fixed text, upper case
};

struct TemplateRecord {
  int nKind = kRecordCircle;
  std::vector<TemplateToken> tokens;
  std::vector<int> fields;  ///< token index by field number, -1 not given

  /// The token index of the field, -1 when the record does not give it.
  int FieldToken(int nField) const {
    return nField < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(nField)] : -1;
  }
};

struct ApertureTemplate {
  int nUnit = 1;  ///< 0 inch, 1 mm, 2 mil
  double fScale = 1.0;
  char cDecimal = '.';  ///< the decimal point of the report's sizes, '.' or ','
  std::vector<TemplateRecord> unitRecords;
  std::vector<TemplateRecord> titleRecords;
  std::optional<TemplateRecord> endRecord;
  std::vector<TemplateRecord> shapeRecords;

  /// Tokens of the template's longest record.
  size_t MaxTokens() const;
};

/// The record keyword of a kind, null for none.
const char* RecordKeyword(int nKind);
/// The field number of a name for the kind, -1 when the kind has no such field.
int FieldNumber(int nKind, const std::string& sName);
/// Parses a RECORD value into the record; false when it is not a valid record.
bool ParseTemplateRecord(const std::string& sValue, TemplateRecord& record);

class CApertureTemplateImport : public IImportApertureTemplate {
public:
  void Release() override;
  int Load(const char* pszFileName, IImageInput* pErrorSink) override;

  /// The template of the last load that succeeded, null otherwise.
  const ApertureTemplate* Template() const { return m_pTemplate.get(); }

private:
  bool ReadStatement(const std::string& sLine);
  void ReportBadLine(std::string sLine);
  /// A line past the line bound refuses the template, naming its line.
  void ReportTooLong(int nLine);

  IImageInput* m_pErrorSink = nullptr;
  CString m_sFileName;
  bool m_bError = false;
  int m_nLine = 0;
  std::unique_ptr<ApertureTemplate> m_pTemplate;
};
