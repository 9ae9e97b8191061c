#pragma once

#include <WebAPI/CorvaneCore.h>
#include <WebAPI/CorvaneExtension.h>
#include <WebAPI/platform/Guard.h>

/// Marks what libRyvelcore exports; everything else is hidden.
#define RYVELCORE_API __attribute__((visibility("default")))

// The words of the protocol layer that all of the business layer speaks.
namespace Ryvelcore {

namespace Date = Corvane::Date;
namespace Optional = Corvane::Optional;
namespace String = Corvane::String;

using Corvane::BodyPtr;
using Corvane::CorvaneBody;
using Corvane::Guard;
using Corvane::KxReturnInfo;
using Corvane::KxSeverMode;
using Corvane::OptionalText;
using Corvane::OptionalView;
using Corvane::SecureKeyPtr;
using Corvane::SecureKeys;

using OptionalDate = std::optional<Date::TimePoint>;

}  // namespace Ryvelcore
