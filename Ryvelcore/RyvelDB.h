#pragma once

// The local store.

#include <Ryvelcore/store/DataManager.h>
