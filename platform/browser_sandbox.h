#pragma once
// Whether the web pages' browser engine (Chromium) can run its sandbox here.
// Chromium refuses to start as root with its sandbox, and without user
// namespaces its sandbox cannot start at all; both would end the whole
// program from inside the engine, so the pages ask first.

namespace kelvo::platform {

enum class BrowserSandbox {
  kUsable,            // the engine starts with its sandbox
  kRunningAsRoot,     // the sandbox refuses the administrator's account
  kNoUserNamespaces,  // the system switched off what the sandbox is built on
};

BrowserSandbox BrowserSandboxSituation();

}  // namespace kelvo::platform
