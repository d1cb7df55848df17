// The part classes whose values the edge scan reads from the silkscreen.
#pragma once

constexpr int kClassResistor = 3;
constexpr int kClassCapacitor = 5;
constexpr int kClassChoke = 14;
