// CRegistryStore: the registry file of this user, shared by every thread of the process and by
// every process, with the locking and caching that keep concurrent writers from losing changes.
#pragma once

#include "RegistryKey.h"

#include <base/FileLock.h>
#include <base/WinTypes.h>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>

class CRegistryStore {
public:
  static CRegistryStore& Instance();

  // $VEXA_REGISTRY, else $XDG_CONFIG_HOME/vexa/registry.reg, else ~/.config/vexa/registry.reg.
  // Looked up on every call, so a test that points the variable elsewhere gets a fresh store.
  static std::string Path();

  // Runs `read` on the store's current content (re-read when the file changed on disk) and
  // returns its result, or the Win32 error met reading the file.
  LONG Read(const std::function<LONG(const CRegistryKey& root)>& read);
  // Holds the file lock, re-reads the file, runs `change` and, when it succeeds and sets
  // `changed`, replaces the file through a temporary file and a rename. A file that could not
  // be read, or is not a store's, is never replaced: the change fails.
  LONG Modify(const std::function<LONG(CRegistryKey& root, bool& changed)>& change);
  // Holds the file lock, and keeps the store to the calling thread, until the matching EndHold:
  // the Reads and Modifies between see the file as it is on disk and make one change no other
  // program's comes between. Holds nest. Where the lock cannot be taken, each Modify takes its
  // own as without the hold.
  void Hold();
  void EndHold();

  ~CRegistryStore();

private:
  struct FileState {
    bool bExists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileState&) const = default;
  };

  CRegistryStore() = default;
  // Reads and parses `path`; the open descriptor goes to `fd` (-1 when the file is absent). Only
  // a name that stands for nothing reads as an empty store: a file that cannot be read is an
  // error. bForeign is set when the file read is not a store's (see CRegFile::Parse).
  LONG Load(const std::string& path, CRegistryKey& root, FileState& state, int& fd, bool& bForeign);
  // Replaces `target`, the file `path` leads to, with the store `root`.
  LONG Save(const std::string& path, const std::string& target, const CRegistryKey& root, FileState& state,
            int& fd);
  // The file `path` leads to through its links, in `target`; false, once said why, when a link
  // leads nowhere or is one the kernel would not follow.
  bool Resolve(const std::string& path, std::string& target);
  // Resolve, once the folder `path` is in has been made.
  bool WriteTarget(const std::string& path, std::string& target);
  void Keep(const std::string& path, CRegistryKey&& root, const FileState& state, int fd);
  void ReportLine(const std::string& path, int line, const std::string& text, const char* why);
  // Says once per file why nothing is saved over it.
  void ReportUnsaved(const std::string& path, const std::string& why);

  // Recursive: a thread holding the store reads and changes it.
  std::recursive_mutex m_mutex;
  int m_nHolds = 0;
  std::unique_ptr<CFileLock> m_pHeld;  // the lock held for Hold, when it could be taken
  std::string m_sHeldTarget;           // the file that lock is of
  std::string m_sPath;           // the file the cache below belongs to
  bool m_bLoaded = false;
  CRegistryKey m_root;
  FileState m_state;
  // The cached file stays open so its inode number cannot be reused by a later file.
  int m_nFd = -1;
  std::set<std::string> m_reported;  // lines already reported, by file, number and text
};
