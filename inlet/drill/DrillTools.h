// What the drill readers assume of their tools.
#pragma once

/// The diameter of a tool the file never sizes.
constexpr double kDefaultToolMil = 20.0;
/// Image D-code of a drill tool.
constexpr int kToolToDCode = 9;
