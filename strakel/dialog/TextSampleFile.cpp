// Reading and writing text sample files.
#include "TextSampleFile.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <corekit/ICorekit.h>

namespace {

// Moves named text templates between two string arrays and an archive, either one the caller
// supplies or a file opened by path. LoadSamples and StoreSamples hold the format and must keep
// the same field order; the public functions wrap them. Reading a file fills temporary arrays
// first, while SerializeTextSamples appends straight to the caller's arrays, so those may hold
// part of the data when loading throws.
const char kTag[] = "Text Sample file.";
constexpr UINT kVersion = 0;
// The smallest template: an empty name and an empty text, one length byte each.
constexpr UINT kMinTemplateBytes = 2;

BOOL LoadSamples(CArchive& ar, CStringArray& asNames, CStringArray& asTexts) {
  CString sTag;
  ar >> sTag;
  UINT nVersion = 0;
  if (sTag != kTag || !ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  int nCount = 0;
  ar >> nCount;
  // A count of 1000 needs at least 2000 more bytes, so a damaged count is refused before the loop
  // starts to read templates.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinTemplateBytes)) return FALSE;
  CLoadStep step(ar, "template");
  for (int i = 0; i < nCount; ++i) {
    // Set before the strings are read, so that an error in them is reported for this template.
    step.SetIndex(i);
    CString sName, sText;
    ar >> sName >> sText;
    asNames.Add(sName);
    asTexts.Add(sText);
  }
  step.Done();
  return TRUE;
}

void StoreSamples(CArchive& ar, const CStringArray& asNames, const CStringArray& asTexts) {
  ar << CString(kTag);
  UINT nVersion = kVersion;
  ICorekit::Serialize_Version(ar, kVersion, nVersion);
  const auto nCount = static_cast<int>(asNames.GetSize());
  ar << nCount;
  // Loading expects two strings per template, so a name without a text is written with an empty
  // one.
  for (int i = 0; i < nCount; ++i) ar << asNames[i] << (i < asTexts.GetSize() ? asTexts[i] : CString());
}

}  // namespace

BOOL SerializeTextSamples(CArchive& ar, CStringArray& asNames, CStringArray& asTexts) {
  if (ar.IsLoading()) return LoadSamples(ar, asNames, asTexts);
  StoreSamples(ar, asNames, asTexts);
  return TRUE;
}

TextSampleResult ReadTextSampleFile(const CString& sPath, CStringArray& asNames, CStringArray& asTexts,
                                    CString& sWhere) {
  CStringArray asNewNames, asNewTexts;
  const FileLoadResult result = LoadArchiveFile(
      sPath, [&](CArchive& ar) { return LoadSamples(ar, asNewNames, asNewTexts); }, sWhere);
  if (result == FileLoadResult::CannotOpen) return TextSampleResult::CannotOpen;
  if (result == FileLoadResult::Failed) return TextSampleResult::BadFormat;
  asNames.Copy(asNewNames);
  asTexts.Copy(asNewTexts);
  return TextSampleResult::Done;
}

TextSampleResult WriteTextSampleFile(const CString& sPath, const CStringArray& asNames, const CStringArray& asTexts) {
  CException* pError = nullptr;
  const BOOL bSaved = SaveArchiveReplacing(
      sPath,
      [&](CArchive& ar) {
        StoreSamples(ar, asNames, asTexts);
        return TRUE;
      },
      &pError);
  if (bSaved) return TextSampleResult::Done;
  // A folder that is not there, or a bad name, means the file could not be made at all.
  const auto* pFileError = dynamic_cast<CFileException*>(pError);
  // Worked out before Delete below destroys the exception. Other causes, such as accessDenied,
  // count as WriteFailed.
  const bool bNoPlace = pFileError != nullptr && (pFileError->m_cause == CFileException::fileNotFound ||
                                                  pFileError->m_cause == CFileException::badPath);
  if (pError != nullptr) pError->Delete();
  return bNoPlace ? TextSampleResult::CannotOpen : TextSampleResult::WriteFailed;
}
