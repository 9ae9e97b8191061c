#pragma once

/// Marks what libCorvane exports; everything else is hidden.
#define CORVANE_API __attribute__((visibility("default")))
