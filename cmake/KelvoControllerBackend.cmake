# The controller backend of each system, chosen here and nowhere else: the
# device (engine/device/, behind engine/device/joystick.h) and the enumeration
# of attached controllers (devices/, behind devices/joy_enum.h) always come
# from the same backend.
#   Windows: DirectInput 8, with Xbox-style pads read through the system's
#            XInput (dinput_*.cpp, xinput_pad_win32.cpp)
#   others:  SDL2's joystick and game-controller API (sdl_*.cpp)
if(WIN32)
  set(KELVO_CONTROLLER_BACKEND dinput)
  set(KELVO_CONTROLLER_DEVICE_SOURCES ${PROJECT_SOURCE_DIR}/engine/device/dinput_joystick.cpp
                                      ${PROJECT_SOURCE_DIR}/engine/device/xinput_pad_win32.cpp)
  set(KELVO_CONTROLLER_ENUM_SOURCES ${PROJECT_SOURCE_DIR}/devices/dinput_joy_enum.cpp)
  set(KELVO_CONTROLLER_DEPS dinput8 dxguid ole32 user32)
else()
  set(KELVO_CONTROLLER_BACKEND sdl)
  set(KELVO_CONTROLLER_DEVICE_SOURCES ${PROJECT_SOURCE_DIR}/engine/device/sdl_joystick.cpp
                                      ${PROJECT_SOURCE_DIR}/engine/device/sdl_subsystem.cpp)
  set(KELVO_CONTROLLER_ENUM_SOURCES ${PROJECT_SOURCE_DIR}/devices/sdl_joy_enum.cpp)
  set(KELVO_CONTROLLER_DEPS PkgConfig::SDL2)
endif()
