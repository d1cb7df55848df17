// CRegistryStore: the registry file of this user, shared by every thread of the process and by
// every process, with the locking and caching that keep concurrent writers from losing changes.
#pragma once

#include "RegistryKey.h"

#include <base/FileLock.h>
#include <base/Registry.h>
#include <base/WinTypes.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class CRegistryStore {
public:
  static CRegistryStore& Instance();

  // $VEXA_REGISTRY, else $XDG_CONFIG_HOME/vexa/registry.reg, else ~/.config/vexa/registry.reg.
  // Looked up on every call, so a test that points the variable elsewhere gets a fresh store.
  static std::string Path();

  // Runs `read` on the store's current content (re-read when the file changed on disk) and
  // returns its result, or the Win32 error met reading the file.
  LONG Read(const std::function<LONG(const CRegistryKey& root)>& read);
  // A change of the store: run again on the store as it is on disk when it could not be written
  // at once, so it holds its own copies of what it needs.
  using Change = std::function<LONG(CRegistryKey& root, bool& changed)>;

  // Holds the file lock, re-reads the file, runs `change` and, when it succeeds and sets
  // `changed`, replaces the file through a temporary file and a rename. A file that could not
  // be read, or is not a store's, is never replaced: the change fails. Where the lock cannot be
  // had (another program holds it past the wait, or the lock file cannot be made) or the file
  // cannot be replaced, the change is kept: reads see it, and it is written as soon as the lock
  // can be had (tried again in the background, never waited for), with the next change that can
  // be, or when the store is flushed or the program ends. Such a change returns
  // ERROR_SHARING_VIOLATION (the lock held) or ERROR_CANTWRITE, with *pbKept set.
  LONG Modify(const Change& change, bool* pbKept = nullptr);
  // Writes the changes kept for the store Path() names, waiting for the lock as a change does;
  // ERROR_SUCCESS when none is left. A flush that fails leaves the program's end only a try.
  LONG Flush();
  // Holds the file lock, and keeps the store to the calling thread, until the matching EndHold:
  // the Reads and Modifies between see the file as it is on disk and make one change no other
  // program's comes between. Holds nest. Where the lock cannot be had, the changes made in the
  // hold are kept as above, the lock not waited for again.
  void Hold();
  void EndHold();
  // What kept the last change from being written; empty when it was written.
  CRegStoreProblem Problem();
  // The program's end: the background tries stopped, the changes still kept written with a last
  // try (a wait only where no flush waited before), and what still cannot be written said on
  // stderr, once. A change made after it is kept in memory only.
  void WriteKeptAtEnd();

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

  // What Load read: the store, the file's identity, its open descriptor, and whether it is a
  // store's.
  struct Loaded {
    CRegistryKey root;
    FileState state;
    int fd = -1;
    bool bForeign = false;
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
  // Takes the lock of `target` unless this thread's hold has it: true when the change may write.
  // Otherwise notes why in m_problem.
  // bMayWait: another program's lock is waited for (CFileLock::kWaitMs), else only tried.
  bool Lock(const std::string& path, const std::string& target, std::unique_ptr<CFileLock>& pLock, bool bMayWait);
  // Notes that `file` (the store, its lock file or a folder) kept a change of the store `path`
  // from being written, for nErrno.
  void NoteProblem(const std::string& path, const std::string& file, int nErrno);
  // Removes the temporaries that saves of the store file `target` by processes now gone left
  // beside it (a program killed in the middle of a save). Called under the store's lock, which
  // every save of the store holds, and only for this user's files of that exact name pattern.
  void RemoveLeftTemporaries(const std::string& target);
  bool HasKept(const std::string& path) const;
  // Whether a change of the store `path` waits for another program's lock.
  bool MayWait(const std::string& path) const;
  // Notes why the lock of the store `path` could not be had, and says it once on stderr.
  void NoteLockProblem(const std::string& path, const CFileLock& lock);
  // Runs the changes kept for the store `path` on `root`; true when one changed it.
  bool Replay(const std::string& path, CRegistryKey& root);
  // Keeps `change` to be written later, after running it on what the store reads now; the code a
  // kept change returns, or the error met reading the store or running the change.
  LONG KeepForLater(const std::string& path, const Change& change, LONG nKept, bool* pbKept);
  // Says why a file that is not a store's is not written over; ERROR_BADDB.
  LONG RefuseForeign(const std::string& path);
  // Writes the changes kept for the store `path`, waiting for its lock when bWait.
  LONG FlushStore(const std::string& path, bool bWait);
  // Starts the background tries of the kept changes, unless they run.
  void RetryKept();
  // The background tries: each store's kept changes, the lock only tried, until none is left or
  // the store ends.
  void RetryLoop();
  // Stops the background tries and waits for their end.
  void StopRetry();
  // Fork handlers: the store is not taken by another thread while the process forks, and the
  // child, which has no background thread, starts its own when it needs one.
  static void BeforeFork();
  static void AfterForkInParent();
  static void AfterForkInChild();
  // Writes the kept changes under the lock `target`'s caller holds.
  LONG WriteKept(const std::string& path, const std::string& target);

  // Recursive: a thread holding the store reads and changes it.
  std::recursive_mutex m_mutex;
  int m_nHolds = 0;
  std::unique_ptr<CFileLock> m_pHeld;  // the lock held for Hold, when it could be taken
  bool m_bHoldUnlocked = false;        // the hold could not have the lock
  // Changes not written yet, by store file, in the order made.
  std::map<std::string, std::vector<Change>> m_kept;
  bool m_bWaiting = false;             // a lock is being waited for: a change meanwhile does not wait
  CRegStoreProblem m_problem;          // why the last change was not written
  std::string m_sHeldTarget;           // the file that lock is of
  std::string m_sPath;           // the file the cache below belongs to
  bool m_bLoaded = false;
  CRegistryKey m_root;
  FileState m_state;
  // The cached file stays open so its inode number cannot be reused by a later file.
  int m_nFd = -1;
  std::set<std::string> m_reported;  // lines already reported, by file, number and text
  std::set<std::string> m_flushRefused;  // stores a flush could not write: the end only tries them

  // The background tries of kept changes; m_retryMutex guards the two flags below.
  std::unique_ptr<std::thread> m_pRetry;
  std::mutex m_retryMutex;
  std::condition_variable m_retryWake;
  bool m_bRetrying = false;  // the thread runs and has not yet found nothing left
  bool m_bStopRetry = false;
  std::set<std::string> m_swept;  // the store files whose left temporaries were removed
};
