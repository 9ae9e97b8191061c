#pragma once

// The writers and readers of messages.

#include <WebAPI/codec/Json.h>
#include <WebAPI/codec/Visitable.h>
#include <WebAPI/codec/Xml.h>
