#pragma once

// The text, date and digest helpers. All of them may be called from any thread.

#include <WebAPI/text/Date.h>
#include <WebAPI/text/Optional.h>
#include <WebAPI/text/String.h>
