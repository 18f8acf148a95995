#pragma once

namespace kelvo::test {

// Whether the X server reports the key of `keysymName` ("space") as down.
bool XKeyIsDown(const char* keysymName);
bool XDisplayAvailable();

}  // namespace kelvo::test
