// File types written below HKEY_CLASSES_ROOT appear as the desktop's MIME type and desktop entry
// under $XDG_DATA_HOME: exact contents, commands quoted safely, the same values leaving the files
// alone, a failed write changing nothing.
#include <base/Registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void SetDefault(const std::string& key, const std::string& text) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(h);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DesktopTypes : public ::testing::Test {
protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("vexa-desktop-" + std::to_string(getpid()));
    m_program = m_root / "prog dir";
    fs::create_directories(m_program);
    m_previous = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
  }
  void TearDown() override {
    RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\shell\\open\\command");
    RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\shell\\open");
    RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\shell");
    RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\DefaultIcon");
    RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile");
    RegDeleteKey(HKEY_CLASSES_ROOT, ".vvw");
    RegDeleteKey(HKEY_CLASSES_ROOT, ".vvx");
    setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
    fs::remove_all(m_root);
  }

  // What the viewer registers at every start.
  void Register(const std::string& command, const char* description = "Vexa-Pinscope File") {
    SetDefault(".vvw", "VexaPinscopeFile");
    SetDefault("VexaPinscopeFile", description);
    SetDefault("VexaPinscopeFile\\DefaultIcon", (m_program / "Emblemcase.exe,1").string());
    SetDefault("VexaPinscopeFile\\shell\\open\\command", command);
  }

  fs::path Package() const { return m_root / "data/mime/packages/vexa-vexapinscopefile.xml"; }
  fs::path Entry() const { return m_root / "data/applications/vexa-vexapinscopefile.desktop"; }

  fs::path m_root, m_program;
  std::string m_previous;
};

TEST_F(DesktopTypes, RegisteredTypeBecomesMimeTypeAndDesktopEntryOnce) {
  std::ofstream(m_program / "Emblemcase-1.png") << "png";
  const std::string program = (m_program / "viewer").string();
  Register("\"" + program + "\"\"%1\"");
  SetDefault(".vvx", "VexaPinscopeFile");

  EXPECT_EQ(Slurp(Package()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-vexapinscopefile\">\n"
            "    <comment>Vexa-Pinscope File</comment>\n"
            "    <glob pattern=\"*.vvw\"/>\n"
            "    <glob pattern=\"*.vvx\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
  EXPECT_EQ(Slurp(Entry()),
            "[Desktop Entry]\nType=Application\nName=viewer\nComment=Vexa-Pinscope File\n"
            "Exec=\"" +
                program +
                "\" %f\n"
                "Icon=" +
                (m_program / "Emblemcase-1.png").string() +
                "\n"
                "MimeType=application/x-vexapinscopefile;\nNoDisplay=true\nTerminal=false\n");
  if (fs::exists("/usr/bin/update-mime-database")) {
    EXPECT_TRUE(fs::exists(m_root / "data/mime/application/x-vexapinscopefile.xml"));
  }

  // A second start registers the same values: the files are left as they are.
  const auto written = fs::last_write_time(Entry());
  fs::last_write_time(Entry(), written - std::chrono::hours(1));
  Register("\"" + program + "\"\"%1\"");
  EXPECT_EQ(fs::last_write_time(Entry()), written - std::chrono::hours(1));
  // A desktop file removed since comes back at the next registration.
  fs::remove(Package());
  Register("\"" + program + "\"\"%1\"");
  EXPECT_TRUE(fs::exists(Package()));

  // Without its command the type is gone from the desktop as well.
  ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\shell\\open\\command"), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(Package()));
  EXPECT_FALSE(fs::exists(Entry()));
}

TEST_F(DesktopTypes, CommandsBecomeExecLinesThatKeepEveryCharacterText) {
  struct Case {
    std::string command;
    std::string exec;  // as the desktop entry holds it
  };
  const Case cases[] = {
      {"/opt/vexa/viewer %1", "Exec=\"/opt/vexa/viewer\" %f"},
      {"\"/opt/my $HOME/view`id`\" \"%1\"", "Exec=\"/opt/my \\\\$HOME/view\\\\`id\\\\`\" %f"},
      {"\"/opt/back\\slash/viewer\" --ratio=50% \"%1\"", "Exec=\"/opt/back\\\\\\\\slash/viewer\" \"--ratio=50%%\" %f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Register(c.command);
    const std::string entry = Slurp(Entry());
    EXPECT_NE(entry.find("\n" + c.exec + "\n"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("Icon="), std::string::npos);  // no Emblemcase-1.png beside the program
  }
}

TEST_F(DesktopTypes, AFailedWriteChangesNothing) {
  // The data folder cannot be made: the registry keeps the values, the desktop gets nothing.
  std::ofstream(m_root / "blocked") << "a file, not a folder";
  setenv("XDG_DATA_HOME", (m_root / "blocked/data").c_str(), 1);
  Register("/opt/vexa/viewer %1");
  EXPECT_TRUE(fs::is_regular_file(m_root / "blocked"));

  // The desktop entry cannot be replaced: the MIME type keeps its old content too.
  setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
  RegDeleteKey(HKEY_CLASSES_ROOT, "VexaPinscopeFile\\shell\\open\\command");
  Register("/opt/vexa/viewer %1");
  const std::string package = Slurp(Package());
  fs::remove(Entry());
  fs::create_directories(Entry());  // a folder where the entry goes
  fs::create_directories(Entry() / "keep");
  Register("/opt/vexa/viewer %1", "Vexa-Pinscope Document");
  EXPECT_EQ(Slurp(Package()), package);
  for (const auto& item : fs::recursive_directory_iterator(m_root / "data"))
    EXPECT_EQ(item.path().string().find(".tmp-"), std::string::npos) << item.path();
}

}  // namespace
