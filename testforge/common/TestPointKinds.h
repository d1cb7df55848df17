// The numbers the writers read from the board: the package kind of a BGA and the roles of the
// test points of a nail.
#pragma once

/// The package kind of a ball grid array.
constexpr int kBgaKind = 4;
/// The roles of test points: the second test point and the backup of a net.
constexpr int kSecondNailRole = 2;
constexpr int kBackupRole = 3;
