// Reading and writing text sample files.
#include "TextSampleFile.h"

#include <base/Archive.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <corekit/ICorekit.h>

#include <cstdio>

namespace {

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
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinTemplateBytes)) return FALSE;
  CLoadStep step(ar, "template");
  for (int i = 0; i < nCount; ++i) {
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
  const CString sTemp = sPath + ".tmp";
  CFile file;
  if (!file.Open(sTemp, CFile::modeCreate | CFile::modeWrite)) return TextSampleResult::CannotOpen;
  BOOL bWritten = FALSE;
  try {
    CArchive ar(&file, CArchive::store, 4096);
    StoreSamples(ar, asNames, asTexts);
    ar.Close();
    file.Close();
    bWritten = TRUE;
  } catch (CException* e) {
    e->Delete();
    file.Abort();
  }
  if (bWritten && std::rename(sTemp, sPath) == 0) return TextSampleResult::Done;
  std::remove(sTemp);
  return TextSampleResult::WriteFailed;
}
