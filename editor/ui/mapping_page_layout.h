#pragma once
// Where the mapping page's pickers stand and what their labels say; the
// page's controls are built from this table (mapping_page_layout.cpp).

#include <array>

#include "editor/ui/mapping_page.h"

namespace kelvo {

struct TPickerPlace {
  int slot;
  const char* name;
  const char* label;  // a text of the core's table (ShowText)
  int x;
  int y;
};

// The 24 pickers: slot, name, label and top-left corner.
extern const std::array<TPickerPlace, kPickerCount> kPickers;

}  // namespace kelvo
