// The base layer's own texts: why a file or an archive could not be read, and where a load
// stopped, in the three languages.
#pragma once

#include <base/String.h>

namespace vx::base {

/// The text of a file exception's cause is IDS_FILE_CAUSE + cause.
constexpr UINT IDS_FILE_CAUSE = 100;
/// The text of an archive exception's cause is IDS_ARCHIVE_CAUSE + cause.
constexpr UINT IDS_ARCHIVE_CAUSE = 200;
constexpr UINT IDS_LOAD_BYTE = 300;
constexpr UINT IDS_LOAD_DAMAGED = 301;
constexpr UINT IDS_LOAD_REFUSED = 302;
/// A file exception's text when the name given is a folder's.
constexpr UINT IDS_FILE_IS_FOLDER = 303;
/// A file exception's text when a FIFO or a device was named for reading.
constexpr UINT IDS_FILE_NOT_REGULAR = 304;
/// A file exception's text when the name stood for another file by the time it was opened.
constexpr UINT IDS_FILE_REPLACED = 305;

/// One of the texts in the calling thread's language; empty for an unknown id.
CString BaseString(UINT nId);

/// The name of a loader's record (CLoadStep), given in English by the code, in the calling
/// thread's language; a name the table does not know stays as it is (a file's path, say).
CString RecordName(const char* pszRecord);

}  // namespace vx::base
