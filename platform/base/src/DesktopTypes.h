// The desktop's view of HKEY_CLASSES_ROOT: file types registered through the registry calls are
// mirrored under $XDG_DATA_HOME (else ~/.local/share) as a MIME type (mime/packages/) and a
// desktop entry (applications/), so a file manager opens those files with the program and shows
// its icon.
//
// An extension key (".vvw") names a class ("VexaPinscopeFile") whose default value describes
// the files, whose "DefaultIcon" names "<file>,<index>" (shown when "<file>-<index>.png" exists,
// an ".exe" ending left out) and whose "shell\open\command" runs the program ("%1" the file).
// Each class becomes "vexa-<class>.xml" and "vexa-<class>.desktop"; files of classes that are gone
// are removed. The same values give the same files, untouched; a class's two files change
// together or not at all. When files changed, the MIME and desktop databases are refreshed by
// update-mime-database and update-desktop-database where those are installed.
#pragma once

#include <string>
#include <vector>

class CRegistryKey;

namespace vx::desktop {

struct FileType {
  std::string sClass;
  std::string sDescription;
  std::string sCommand;
  std::string sIcon;                    // the DefaultIcon value
  std::vector<std::string> extensions;  // ".vvw"...
};

/// The file types of a HKEY_CLASSES_ROOT key: every class named by an extension key that has an
/// open command.
std::vector<FileType> CollectFileTypes(const CRegistryKey& classesRoot);

/// The MIME type name, package file and desktop entry of a type.
std::string MimeTypeName(const FileType& type);
std::string MimePackage(const FileType& type);
std::string DesktopEntry(const FileType& type);

/// Brings the desktop files in line with the registry's HKEY_CLASSES_ROOT. Failures are reported
/// on stderr and leave the files as they were.
void MirrorClassesRoot();

}  // namespace vx::desktop
