// File types of HKEY_CLASSES_ROOT mirrored as the desktop's MIME types and desktop entries.
#include "DesktopTypes.h"

#include "RegistryKey.h"
#include "RegistryStore.h"

#include <base/Path.h>
#include <base/Registry.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Turns the classes found in the registry into MIME packages and desktop entries, and writes just
// those whose bytes differ from what is on disk. MirrorClassesRoot drives it: it copies the types
// out of the store, builds a map from path to wanted text in which files left from earlier runs
// start as deletions, and compares each with the file present. The differences go to Apply as one
// batch, which stages temporary files, renames them into place and undoes its work on failure. The
// database tools run after a successful batch.
extern char** environ;

namespace vx::desktop {

namespace fs = std::filesystem;

namespace {

// Marks a file as belonging to the mirror: whatever OwnFiles finds under this prefix is deleted
// unless a current type claims it.
constexpr const char* kPrefix = "vexa-";

// A missing key, a missing value and a value that is not a string all give empty text, so callers
// can pass a lookup's result without a null check.
std::string DefaultText(const CRegistryKey* key) {
  if (key == nullptr) return std::string();
  const CRegistryValue* value = key->FindValue("");
  if (value == nullptr || (value->dwType != REG_SZ && value->dwType != REG_EXPAND_SZ)) return std::string();
  std::string text(value->data.begin(), value->data.end());
  return text.substr(0, text.find('\0'));
}

// Letters and digits of a class name, lower case; anything else becomes '-'.
std::string CleanName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    // The ranges are ASCII, so each byte of a multi-byte character becomes its own '-'; "My.App 2"
    // gives "my-app-2".
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      out += c;
    else if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else
      out += '-';
  }
  return out;
}

// Serves element text and double-quoted attributes alike; a single quote needs no escape in
// either.
std::string XmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A string value of a desktop entry: backslashes and control characters escaped.
std::string EntryValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// The words of a Windows command: quoted words (a closing quote ends the word, so "a""b" is two
// words) and words between blanks.
std::vector<std::string> SplitCommand(const std::string& command) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t') {
      ++i;
      continue;
    }
    if (command[i] == '"') {
      // Without a closing quote the rest of the command is one word, and an empty pair of quotes
      // gives an empty word.
      const size_t end = command.find('"', i + 1);
      words.push_back(command.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? command.size() : end + 1;
      continue;
    }
    const size_t end = command.find_first_of(" \t\"", i);
    words.push_back(command.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? command.size() : end;
  }
  return words;
}

// One argument of an Exec line, quoted so that no character of it is read as anything but text.
std::string ExecArgument(const std::string& word) {
  // A word that is exactly a placeholder stays unquoted, because field codes may not stand inside
  // quotes in an Exec line. Within a longer word it is plain text: /f:%1 becomes "/f:%%1".
  if (word == "%1" || word == "%L" || word == "%*") return "%f";
  std::string out = "\"";
  for (const char c : word) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  return out + "\"";
}

// "<file>-<index>.png" of a "<file>,<index>" icon value, when that picture exists.
std::string IconPicture(const std::string& value) {
  // The last comma splits the value, so the file name may hold commas itself.
  // "/opt/app/view.exe,2" looks for "/opt/app/view-2.png"; without a comma the index is 0.
  const size_t comma = value.rfind(',');
  std::string file = value.substr(0, comma);
  const std::string index = comma == std::string::npos ? "0" : value.substr(comma + 1);
  if (file.size() > 4 && CRegistryKey::Fold(file.substr(file.size() - 4)) == CRegistryKey::Fold(".exe"))
    file.resize(file.size() - 4);
  const std::string picture = file + "-" + index + ".png";
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(picture, ec) ? picture : std::string();
}

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is tried instead; an empty result makes
  // MirrorClassesRoot do nothing.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::string text;
  int nErrno = 0;
  if (!vx::ReadRegularFile(path.c_str(), text, nErrno)) return std::nullopt;
  return text;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test after it also catches a write that fails this late, as
  // on a full disk.
  out.close();
  return !out.fail();
}

// Runs a database tool when it is installed, quietly, and waits for it.
void RunTool(const char* tool, const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string sFolder = folder.string();
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(sFolder.c_str()), nullptr};
  pid_t pid = 0;
  // A tool that cannot be started is passed over, and its exit status is not looked at: the
  // mirrored files are in place either way.
  if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    // Waiting reaps the child, and a signal that interrupts the wait must not end it early.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

// One file of the mirror: what it should hold (nullopt: it should not exist) and what it held.
struct Change {
  fs::path path;
  std::optional<std::string> wanted;
  // Apply writes this back when it undoes the change; nullopt makes it remove the file instead.
  std::optional<std::string> before;
  // Set by Apply once it stages new content; stays empty for a deletion.
  fs::path temp;
};

// Our files now in `folder` with that ending.
std::vector<fs::path> OwnFiles(const fs::path& folder, const std::string& ending) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code overloads do not throw, so a folder that does not exist gives an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kPrefix, 0) == 0 && name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      files.push_back(it->path());
  }
  return files;
}

// The topmost folder of `dir` that does not exist yet (empty when it exists).
fs::path FirstMissing(const fs::path& dir) {
  std::error_code ec;
  fs::path missing;
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing = p;
    // The root is its own parent, so the loop would not end without this test.
    if (p == p.parent_path()) break;
  }
  return missing;
}

// The rename replaces an existing file in one step, so a reader sees the old or the new content,
// not a part of it.
bool Put(const Change& c) {
  std::error_code ec;
  if (c.wanted)
    fs::rename(c.temp, c.path, ec);
  else
    fs::remove(c.path, ec);
  return !ec;
}

// Writes every new content beside its file, then puts all in place; on a failure the files
// changed so far get their old content back and the folders made for them go again. False on
// failure.
bool Apply(std::vector<Change>& changes) {
  std::error_code ec;
  std::vector<fs::path> made;
  bool ok = true;
  for (Change& c : changes) {
    if (!c.wanted) continue;
    // The temporary file lies in the target's folder because a rename cannot cross file systems;
    // the process id keeps two processes from sharing one.
    c.temp = c.path;
    c.temp += ".tmp-" + std::to_string(getpid());
    // Has to be looked up before create_directories makes the folder. If ~/.local exists but share
    // does not, the path noted for mime/packages is ~/.local/share, and later changes below it
    // note just what is still missing.
    const fs::path missing = FirstMissing(c.path.parent_path());
    if (!missing.empty()) made.push_back(missing);
    // create_directories also returns false when the folder was already there, so the error code
    // decides.
    ok = (fs::create_directories(c.path.parent_path(), ec) || !ec) && WriteFile(c.temp, *c.wanted);
    if (!ok) break;
  }
  // Counts the changes that succeeded; the one that fails is not included, so the undo loop leaves
  // its file alone.
  size_t applied = 0;
  while (ok && applied < changes.size()) {
    ok = Put(changes[applied]);
    if (ok) ++applied;
  }
  if (ok) return true;
  for (size_t i = 0; i < applied; ++i) {
    const Change& c = changes[i];
    if (c.before)
      WriteFile(c.path, *c.before);
    else
      fs::remove(c.path, ec);
  }
  // Temporary files already renamed are gone by now, and removing a missing path is not an error.
  for (const Change& c : changes)
    if (!c.temp.empty()) fs::remove(c.temp, ec);
  for (const fs::path& dir : made) fs::remove_all(dir, ec);
  return false;
}

}  // namespace

std::vector<FileType> CollectFileTypes(const CRegistryKey& classesRoot) {
  std::vector<FileType> types;
  // Folded class name to index in types, so that several extensions naming one class share an
  // entry. An index stays valid when the vector grows, where a pointer would not.
  std::map<std::string, size_t> byClass;
  for (const CRegistryKey* ext : classesRoot.SubKeys()) {
    // Keys without a leading dot are not extensions, and a lone "." names none.
    if (ext->Name().size() < 2 || ext->Name()[0] != '.') continue;
    const std::string sClass = DefaultText(ext);
    const CRegistryKey* cls = sClass.empty() ? nullptr : classesRoot.FindSubKey(sClass);
    const std::string command = cls ? DefaultText(cls->Find({"shell", "open", "command"})) : std::string();
    if (command.empty()) continue;
    // The current size is the index the new entry will get; for a class already seen, emplace
    // keeps the earlier index and the extension joins that entry.
    auto [it, added] = byClass.emplace(CRegistryKey::Fold(sClass), types.size());
    if (added)
      types.push_back(
          FileType{cls->Name(), DefaultText(cls), command, DefaultText(cls->FindSubKey("DefaultIcon")), {}});
    types[it->second].extensions.push_back(ext->Name());
  }
  return types;
}

std::string MimeTypeName(const FileType& type) {
  return "application/x-" + CleanName(type.sClass);
}

std::string MimePackage(const FileType& type) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      MimeTypeName(type) +
      "\">\n"
      "    <comment>" +
      XmlEscape(type.sDescription) + "</comment>\n";
  for (const std::string& ext : type.extensions) xml += "    <glob pattern=\"*" + XmlEscape(ext) + "\"/>\n";
  return xml + "  </mime-type>\n</mime-info>\n";
}

std::string DesktopEntry(const FileType& type) {
  const std::vector<std::string> words = SplitCommand(type.sCommand);
  // Without a program there is no entry to write; the caller then leaves any earlier entry marked
  // for deletion but still writes the MIME package.
  if (words.empty() || words[0].empty()) return std::string();
  std::string exec;
  for (const std::string& word : words) exec += (exec.empty() ? "" : " ") + ExecArgument(word);
  std::string entry = "[Desktop Entry]\nType=Application\n";
  entry += "Name=" + EntryValue(fs::path(words[0]).filename().string()) + "\n";
  if (!type.sDescription.empty()) entry += "Comment=" + EntryValue(type.sDescription) + "\n";
  // Two layers of escaping, as a reader undoes the value's escapes before the quoting: one
  // backslash in a word becomes two in ExecArgument and four here.
  entry += "Exec=" + EntryValue(exec) + "\n";
  const std::string icon = IconPicture(type.sIcon);
  if (!icon.empty()) entry += "Icon=" + EntryValue(icon) + "\n";
  return entry + "MimeType=" + MimeTypeName(type) + ";\nNoDisplay=true\nTerminal=false\n";
}

void MirrorClassesRoot() {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  const std::string home = DataHome();
  if (home.empty()) return;
  std::vector<FileType> types;
  CRegistryStore::Instance().Read([&](const CRegistryKey& root) -> LONG {
    // The types hold copies of the strings, so nothing refers to the registry tree after Read
    // returns. Without the hive the list stays empty and the files of earlier types are removed.
    if (const CRegistryKey* hive = root.FindSubKey("HKEY_CLASSES_ROOT")) types = CollectFileTypes(*hive);
    return ERROR_SUCCESS;
  });
  const fs::path mime = fs::path(home) / "mime", packages = mime / "packages", apps = fs::path(home) / "applications";
  std::map<fs::path, std::optional<std::string>> wanted;
  // Must come before the loop over the types, which overwrites the entries of files still wanted
  // and so leaves just the stale ones as deletions.
  for (const fs::path& file : OwnFiles(packages, ".xml")) wanted[file] = std::nullopt;
  for (const fs::path& file : OwnFiles(apps, ".desktop")) wanted[file] = std::nullopt;
  for (const FileType& type : types) {
    const std::string stem = kPrefix + CleanName(type.sClass);
    wanted[packages / (stem + ".xml")] = MimePackage(type);
    const std::string entry = DesktopEntry(type);
    if (!entry.empty()) wanted[apps / (stem + ".desktop")] = entry;
  }
  std::vector<Change> changes;
  bool bMime = false, bApps = false;
  for (const auto& [path, text] : wanted) {
    std::optional<std::string> before = ReadFile(path);
    // Equal text needs no write, and two nullopts mean a file neither wanted nor readable.
    if (before == text) continue;
    (path.parent_path() == packages ? bMime : bApps) = true;
    changes.push_back(Change{path, text, std::move(before), {}});
  }
  if (changes.empty()) return;
  if (!Apply(changes)) {
    std::fprintf(stderr, "platform_base: the file types could not be written below %s\n", home.c_str());
    return;
  }
  // The tool takes the mime folder, not the packages folder below it where the files changed.
  if (bMime) RunTool("update-mime-database", mime);
  if (bApps) RunTool("update-desktop-database", apps);
}

}  // namespace vx::desktop
