#pragma once
// The mapping page as its window tests open it: over a real polling
// manager's editing set, whose timer stays off so that only the test
// changes the slots, with the build's program folder for its pictures and
// models.

#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "editor/ui/mapping_page.h"
#include "engine/joy_manager.h"
#include "tests/support/ui_test_support.h"

namespace kelvo::test {

// The program folder of the build, bin/ below the build folder the test
// runner names.
inline fs::path BuildProgramFolder() { return ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin"; }

// The set exists from the start; the page only once OpenPage shows it, so
// that a test can fill the set (or write a script from it) first.
struct TMappingPageRig {
  QTemporaryDir dir;  // the test's own files
  std::unique_ptr<TJoyManager> manager = [] {
    TJoyManagerOptions o;
    o.runTimer = false;
    return std::make_unique<TJoyManager>(std::move(o));
  }();
  std::unique_ptr<TfrmJoystick> page;

  // `context` as the test wants it but for the program folder.
  void OpenPage(TMappingContext context = {}) {
    context.programFolder = BuildProgramFolder();
    page = std::make_unique<TfrmJoystick>(manager.get(), std::move(context));
    page->show();
  }
  R_Virtual Slot(int index) { return *manager->Lock().GetKey(index); }
  void SetSlot(int index, const R_Virtual& v) { *manager->Lock().GetKey(index) = v; }
};

}  // namespace kelvo::test
