// The values that divide the test steps of the normal test writers.
#pragma once

// Resistors below this many ohms are tested as low resistances.
constexpr double kLowResistance = 10.0;
