// Runs tests of this test binary again as a child on a fresh X server (Xvfb), for screenshots of
// real windows.
#pragma once

#include <testing/ChildTest.h>

#include <span>
#include <string>

namespace vx::test {

/// The environment variable naming the picture a child on Xvfb writes; the children are
/// registered (VX_CHILD_TEST) only when it is set.
inline constexpr char kScreenshotOutVar[] = "VX_SCREENSHOT_OUT";

/// TRUE when Xvfb and xauth are installed.
bool HaveXvfb();

/// Runs the tests matching `filter` in a child of this binary on an Xvfb server of its own with
/// the xcb platform and VX_SCREENSHOT_OUT set to `path`; the server's and the child's output go
/// to path + ".log". The child's exit status (0 when its tests passed; not 0 when no server
/// started).
int RunOnXvfb(const char* filter, const std::string& path);

/// The whole log of a run on Xvfb at `path` (path + ".log"): the server's and the child's output,
/// with the messages of Qt, of the X server and of a sanitizer that come before a failure.
std::string XvfbLog(const std::string& path);

/// What a parent test says when its child on Xvfb failed: the run's whole log, shown in the
/// test's output, since the test may remove the file with its folder.
std::string ChildFailed(const std::string& path);

/// Closes the connection of the X client that made window nWindow, through a connection of its
/// own to the display, as xkill and xdotool windowkill do; TRUE when the server did it.
bool KillClientOfWindow(unsigned long nWindow);

/// Where a screenshot goes: $VX_SCREENSHOT_KEEP when set (kept after the test), else a
/// temporary file named after `stem`.
std::string ScreenshotPath(const char* stem, bool& bKeep);

/// Runs the children matching `filter` on Xvfb, which write one screenshot to the path named
/// after `stem`, and checks that it was written; it is removed afterwards unless kept.
void ExpectScreenshotOnXvfb(const char* filter, const char* stem);

/// The file of one shot of a child that takes several: base-shot-language.png.
std::string ShotPath(const std::string& base, const char* pszShot, const char* pszLanguage);

/// Runs the children matching `filter` on Xvfb, which write every shot in every language at
/// ShotPath of the path named after `stem`, and checks each; they are removed unless kept.
void ExpectShotsOnXvfb(const char* filter, const char* stem, std::span<const char* const> shots,
                       std::span<const char* const> languages);

}  // namespace vx::test
