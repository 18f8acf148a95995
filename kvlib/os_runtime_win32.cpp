// The library's own entry point and the few memory functions the compiler
// may call. KV.dll carries no C runtime: it links only kernel32, advapi32 and
// user32, so nothing here may reach msvcrt.

#include <windows.h>

#include "kvlib/kv_os.h"

extern "C" {

BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD, LPVOID) {
  // Every call of the entry point picks the driver name again.
  kelvo::kv::OnLibraryLoad();
  return TRUE;
}

// Compiled with -fno-builtin and without loop-to-call rewriting, so these
// loops stay loops.
void* memcpy(void* to, const void* from, size_t size) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  while (size-- > 0) *d++ = *s++;
  return to;
}

void* memmove(void* to, const void* from, size_t size) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  if (d < s) {
    while (size-- > 0) *d++ = *s++;
  } else {
    while (size-- > 0) d[size] = s[size];
  }
  return to;
}

void* memset(void* to, int value, size_t size) {
  auto* d = static_cast<unsigned char*>(to);
  while (size-- > 0) *d++ = static_cast<unsigned char>(value);
  return to;
}

int memcmp(const void* a, const void* b, size_t size) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (; size > 0; --size, ++x, ++y) {
    if (*x != *y) return *x < *y ? -1 : 1;
  }
  return 0;
}

size_t strlen(const char* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Reached only through a broken object (a pure virtual call); never returns.
void __cxa_pure_virtual() { ExitProcess(3); }

}  // extern "C"
