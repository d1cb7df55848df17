// The text sample file (".tsp"): named text templates in an archive: the tag "Text Sample
// file.", the version stamp 0, a 4-byte count, then each template's name and text as archive
// strings.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

class CArchive;

enum class TextSampleResult {
  Done,
  CannotOpen,  ///< the file cannot be opened or created
  BadFormat,   ///< another tag, a newer version, or data that end early or do not fit
  WriteFailed  ///< the file was created but could not be written in full
};

/// Reads the templates; the arrays are filled only when the whole file is good. On BadFormat,
/// sWhere names the file, the template and the byte where the read stopped.
TextSampleResult ReadTextSampleFile(const CString& sPath, CStringArray& asNames, CStringArray& asTexts,
                                    CString& sWhere);
/// Writes the templates to a temporary file beside sPath and renames it into place, so that a
/// failed write leaves the previous file as it was.
TextSampleResult WriteTextSampleFile(const CString& sPath, const CStringArray& asNames, const CStringArray& asTexts);
/// The archive form itself; loading answers FALSE for another tag, a newer version or a count
/// that the bytes left cannot hold, and throws CArchiveException* when the data end early.
BOOL SerializeTextSamples(CArchive& ar, CStringArray& asNames, CStringArray& asTexts);
