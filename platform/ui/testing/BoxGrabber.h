// Pictures of real message boxes for the screenshot tests: while a grabber lives, each message
// box that opens is saved to the next path queued and answered, and its text is kept.
#pragma once

#include <base/Language.h>
#include <base/WinTypes.h>

#include <QTimer>

#include <deque>
#include <string>
#include <vector>

namespace vx::test {

/// The language a screenshot test names ("en", "zh-CN", "zh-TW").
LANGID LanguageOf(const std::string& sLanguage);

class CBoxGrabber {
public:
  /// Polls for a modal message box; a box with a choice is answered with its first button that
  /// is not the default one (No), a box with one button with that button.
  CBoxGrabber();
  /// Queues the path of the next box's picture; several boxes in a row take the paths in order.
  void Next(const std::string& sPath) { m_paths.push_back(sPath); }
  /// The texts of the boxes seen, in order.
  const std::vector<std::string>& Texts() const { return m_texts; }

private:
  QTimer m_timer;
  std::deque<std::string> m_paths;
  std::vector<std::string> m_texts;
};

}  // namespace vx::test
