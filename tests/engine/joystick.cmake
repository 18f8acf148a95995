# Controller device: the portable dead-zone maths and device reference, then
# the backend of the platform (SDL2 virtual pads here, DirectInput under Wine).
kelvo_test(test_joystick_core
  SOURCES ${KELVO_TEST_DIR}/joystick_deadzone_test.cpp
  DEPS engine
  LABELS core)

if(WIN32)
  kelvo_test(test_dinput_joystick
    SOURCES ${KELVO_TEST_DIR}/dinput_joystick_test.cpp
    DEPS engine devices
    LABELS core)
else()
  kelvo_test(test_sdl_joystick
    SOURCES ${KELVO_TEST_DIR}/sdl_joystick_test.cpp
    DEPS engine devices kelvo_virtual_pad
    LABELS core threads
    ENV SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
endif()

# The manager's side of the device: the owner window it is made for, and a
# device that cannot be prepared.
kelvo_test(test_device_seam
  SOURCES ${KELVO_TEST_DIR}/device_seam_test.cpp
  DEPS engine
  LABELS core threads)
