#pragma once

// The ciphers of message fields.

#include <WebAPI/keys/KxAESSecureKey.h>
#include <WebAPI/keys/KxNoneSecureKey.h>
#include <WebAPI/keys/KxRSASecureKey.h>
#include <WebAPI/keys/KxSecureKey.h>
