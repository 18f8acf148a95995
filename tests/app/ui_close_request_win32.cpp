/*
 * Walks the top-level windows until one is both visible and owned by the given process.
 */
#include <windows.h>

#include "tests/app/ui_close_request.h"

namespace kelvo::test {

namespace {

struct TSearch {
  DWORD pid;
  bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->pid && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool CloseRequestReaches(std::int64_t pid) {
  TSearch search{static_cast<DWORD>(pid), false};
  // A match stops the walk with FALSE, which EnumWindows returns too, so only search.found tells
  // the result.
  EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace kelvo::test
