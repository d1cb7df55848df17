// The text pieces of job files: a line source over a plain or compressed file with its progress
// figures, the field and number reading shared by every record, attribute lists and units lines.
#pragma once

#include <base/String.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "CompressedFileReader.h"

class COdbJobFile;

class COdbTextFile {
public:
  enum OPEN_RESULT {
    kOpened,
    kNotOpened,
    /// A FIFO, a device or a folder: never read, as it may never end.
    kNotRegular,
    /// A link that leads out of the job folder.
    kOutsideJob,
    /// A ".z" file of another format.
    kNotCompressed,
  };

  COdbTextFile();
  ~COdbTextFile();
  COdbTextFile(const COdbTextFile&) = delete;
  COdbTextFile& operator=(const COdbTextFile&) = delete;

  /// Opens the job file at sPath: only a regular file and, when sRoot (the real path of the job
  /// folder) is given, only one whose real path lies inside it. sName names the file in
  /// messages; bCompressed reads it through the compress decoder.
  OPEN_RESULT Open(const CString& sPath, const CString& sName, const CString& sRoot, bool bCompressed);
  /// The next line through the line source; false at the end and at a line past its bound.
  bool ReadLine(CString& line);
  /// The file's length and the bytes of it read so far.
  uint64_t GetLength() const { return m_nLength; }
  uint64_t GetConsumed() const;
  /// Why a compressed file stopped early, kNone for a plain one.
  CompressedFileReader::Error GetError() const;
  /// Whether reading stopped at a line of 1 MiB or more, and "name:line: Line of ..." for it.
  bool IsLineTooLong() const { return m_lines.IsLineTooLong() != FALSE; }
  CString TooLongMessage() const;
  const CString& GetName() const { return m_sName; }

private:
  std::unique_ptr<COdbJobFile> m_pFile;
  std::unique_ptr<CompressedFileReader> m_pDecoder;
  std::unique_ptr<std::istream> m_pStream;
  CTextLineFile m_lines;
  CString m_sName;
  uint64_t m_nLength = 0;
};

/// The real path of a folder (links resolved), empty when it does not exist.
CString OdbRealPath(const CString& sFolder);

/// The fields of one record: runs of characters ended by a space or ';', spaces skipped.
class COdbFields {
public:
  COdbFields(std::string_view line, size_t nStart) : m_line(line), m_nPos(nStart) {}
  /// False when no field is left.
  bool Next(std::string_view& field);
  /// Where the next field would start.
  size_t Position() const { return m_nPos; }
  /// Where the record's attribute list starts: after the ';' that follows the fields read, or
  /// the end of the line when there is none.
  size_t AttributeStart() const;

private:
  std::string_view m_line;
  size_t m_nPos;
};

/// A whole number written in full (a symbol number, an orientation, an index, a count, an
/// attribute number); NUMBER_OK or why not.
NUMBER_SCAN OdbWhole(std::string_view field, int& nValue);
/// A decimal number written in full; false for anything else, infinities and NaN.
bool OdbNumber(std::string_view field, double& fValue);

/// One item of an attribute list: the number (-1 for an empty item), the value text, and the
/// number's text as written with how it reads (an item whose number is no number is refused by
/// its record).
struct COdbAttribute {
  int nNumber = -1;
  std::string_view value;
  std::string_view number;
  NUMBER_SCAN eNumber = NUMBER_OK;
};
/// The items of an attribute list from nStart to the next ';' (the record's id follows it):
/// separated by ',', leading spaces skipped. A record without attributes may carry its id
/// right after the first ';' ("id=12"): the list is then empty.
class COdbAttributes {
public:
  COdbAttributes(std::string_view line, size_t nStart);
  bool Next(COdbAttribute& item);

private:
  std::string_view m_line;
  size_t m_nPos;
};

/// A units line in either form ("U MM", "UNITS=MM", with INCH for inches), lower-cased:
/// true with the unit (0 inch, 1 mm) when the line is one.
bool OdbUnitsLine(std::string_view lower, int& nUnit);
/// The record-id line that newer job files carry at their top ("ID=1191"), lower-cased: a
/// whole number after "id=", with blanks around the line allowed.
bool OdbIdLine(std::string_view lower);

/// Board units per unit of a job file (0 inch, 1 mm).
double OdbUnitFactor(int nUnit);
/// ASCII lower case, as job files are compared.
std::string OdbLower(std::string_view text);
/// Whether a name taken from a job file may be joined to a folder: not empty, no separator, not
/// "." or "..".
bool OdbSafeName(std::string_view name);
/// The path of the folder's entry with the name: the name itself when it exists, else the single
/// entry that matches it without regard to case; empty when there is neither.
CString OdbFindEntry(const CString& sFolder, const CString& sName);
bool OdbIsFile(const CString& sPath);
bool OdbIsFolder(const CString& sPath);
