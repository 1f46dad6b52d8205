#pragma once
// The one place tweeny's easing curves come in. Its include path is private to boltbox_platform, so
// only .cpp files of this folder include this header. tweeny's headers use fixed-width integers
// without including <cstdint>, which g++ 12 no longer pulls in by accident.
#include <cstdint>

#include <tweeny/easing.h>
