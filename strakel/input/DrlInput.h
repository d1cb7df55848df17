// The drill sink, exported for other libraries.
#pragma once

#include <strakel/DrlInput.h>
