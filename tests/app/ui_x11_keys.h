#pragma once

#include <initializer_list>
#include <memory>

namespace kelvo::test {

// Whether the X server reports the key of `keysymName` ("space") as down.
bool XKeyIsDown(const char* keysymName);
bool XDisplayAvailable();

// Presses the keys of `keysymNames` in order as a keyboard would (XTest),
// then lets them go in the reverse order: {"Control_L", "Alt_L", "p"}.
void XTestChord(std::initializer_list<const char*> keysymNames);

// Whether a lock key's light is on ("Num_Lock", "Caps_Lock").
bool XLockIsOn(const char* keysymName);

// Another X client holding a key combination (a passive grab of `keysymName`
// with Ctrl and Alt on the root window) for as long as it lives.
class TXOtherClientGrab {
 public:
  explicit TXOtherClientGrab(const char* keysymName);
  ~TXOtherClientGrab();
  TXOtherClientGrab(const TXOtherClientGrab&) = delete;
  TXOtherClientGrab& operator=(const TXOtherClientGrab&) = delete;
  bool held() const;

 private:
  struct TConnection;
  std::unique_ptr<TConnection> connection_;
};

}  // namespace kelvo::test
