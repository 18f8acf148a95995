// Controller enumeration on DirectInput 8 (Windows): every attached game
// controller with its product name and product GUID.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "devices/joy_enum.h"
#include "engine/device/dinput_com.h"

namespace kelvo {
namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

BOOL CALLBACK AddDevice(const DIDEVICEINSTANCEW* instance, void* context) {
  const GUID& product = instance->guidProduct;
  TGuid guid;
  guid.Data1 = product.Data1;
  guid.Data2 = product.Data2;
  guid.Data3 = product.Data3;
  std::copy(std::begin(product.Data4), std::end(product.Data4), guid.Data4);
  // The name field is fixed-size; never read past it.
  wchar_t name[MAX_PATH + 1] = {};
  std::memcpy(name, instance->tszProductName, sizeof instance->tszProductName);
  static_cast<TJoyList*>(context)->AddJoy(Utf8(name), guid);
  return DIENUM_CONTINUE;
}

}  // namespace

bool EnumerateJoysticks(TJoyList& list, void* context) {
  static_cast<void>(context);
  list.Clear();
  TComPtr<IDirectInput8W> input;
  if (FAILED(DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W, input.PutVoid(),
                                nullptr))) {
    return false;
  }
  if (input->EnumDevices(DI8DEVCLASS_GAMECTRL, &AddDevice, &list, DIEDFL_ATTACHEDONLY) != DI_OK) {
    input->EnumDevices(DI8DEVCLASS_GAMECTRL, &AddDevice, &list, DIEDFL_ATTACHEDONLY);
  }
  return list.Count() > 0;
}

}  // namespace kelvo
