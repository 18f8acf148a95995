#pragma once
// DirectInput 8 headers with the version this program asks for, and a small
// owner for COM interfaces (mingw-w64 ships no complete WRL).

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <windows.h>
// windows.h first: dinput.h needs its types.
#include <dinput.h>

#include <utility>

namespace kelvo {

template <class T>
class TComPtr final {
 public:
  TComPtr() = default;
  ~TComPtr() { Reset(); }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  TComPtr(TComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  TComPtr& operator=(TComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // For creation functions that fill a T**; releases what was held.
  T** Put() {
    Reset();
    return &p_;
  }
  // For creation functions that fill a void**.
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  T* p_ = nullptr;
};

}  // namespace kelvo
