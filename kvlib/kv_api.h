#pragma once
// The C interface of the KV output library (KV.dll on Windows, libKV.so on
// Linux). Every export returns a 32-bit int and never throws. Callers make all
// calls from one thread at a time: the library keeps process-wide state
// (make types, current devices, the background blocks) without locks.
//
// Windows exports the background family under decorated names as well
// ("_BackInKbInit@0", "_BackInKbKeyPress@8", ...); ELF cannot carry those
// decorations ('@' marks symbol versions there), so libKV.so exports them as
// BackInKbInit, BackInKbKeyPress, ... Bind them by KV_NAME_* below.

#include <stdint.h>

#include "kvlib/kv_records.h"

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define KV_CALL __stdcall
#else
#define KV_CALL
#endif

// A device or service handle: a Win32 HANDLE / SC_HANDLE on Windows, an opaque
// token of the library on Linux.
typedef void* KV_HANDLE;

#ifdef __cplusplus
extern "C" {
#endif

// ---- driver family: caller-managed route ----
// Installs (or reuses) and starts the driver service named after the file's
// base name. 1 and *service set, or 0. On Linux the kernel's uinput driver
// takes the driver's place: this succeeds when /dev/uinput can be opened for
// writing, and the path only gives the service its name (no file is read).
int KV_CALL KmdDriverSetup(const char* driverPath, KV_HANDLE* service);
// Stops and deletes the service and closes its handle; 1, or 0 when the
// service manager cannot be opened.
int KV_CALL KmdDriverRemove(KV_HANDLE service);
// Opens "\\.\RIRAV" (keyboard) or "\\.\VAVOZ" (mouse). 1 and *device set, or 0
// with *device untouched.
int KV_CALL DriverDeviceOpen(const char* deviceName, KV_HANDLE* device);
// Closes any handle it is given; always 1.
int KV_CALL DriverDeviceClose(KV_HANDLE device);

// ---- keyboard family ----
// releaseFlag, the one contract for every *Single_KB export and every make
// type (driver reports, keybd_event, window messages): any nonzero value in
// its low 16 bits releases the key, 0 presses it. A caller that widens a true
// Boolean to all bits set therefore releases too; the program passes 1.
// count: low byte; 0 means the zero-terminated length (modulo 256).
int KV_CALL VKSendKeyEx_KB(KV_HANDLE keyboard, const R_KBKEY* key);
int KV_CALL VKSendAkeysSingle_KB(KV_HANDLE keyboard, uint32_t keyIndex, uint32_t releaseFlag);
int KV_CALL VKSendAkeysAsync_KB(KV_HANDLE keyboard, const unsigned char* keyIndexes, uint32_t count);
int KV_CALL VKSendAkeysSync_KB(KV_HANDLE keyboard, const unsigned char* keyIndexes, uint32_t count);
int KV_CALL VKSendAkeysSeq_KB(KV_HANDLE keyboard, const unsigned char* text, uint32_t count);
int KV_CALL VKSendWinMakeCodeSingle_KB(KV_HANDLE keyboard, uint32_t makeCode, uint32_t releaseFlag);
int KV_CALL VKSendWinMakeCodeAsync_KB(KV_HANDLE keyboard, const uint16_t* makeCodes, uint32_t count);
int KV_CALL VKSendWinMakeCodeSync_KB(KV_HANDLE keyboard, const uint16_t* makeCodes, uint32_t count);
int KV_CALL VKSendMsVirtualKeySingle_KB(KV_HANDLE keyboard, uint32_t virtualKey, uint32_t releaseFlag);
int KV_CALL VKSendMsVirtualKeyAsync_KB(KV_HANDLE keyboard, const unsigned char* virtualKeys, uint32_t count);
int KV_CALL VKSendMsVirtualKeySync_KB(KV_HANDLE keyboard, const unsigned char* virtualKeys, uint32_t count);
// Key naming: writes at most (low 16 bits of bufferLength) - 1 characters and
// a terminator; returns 1.
int KV_CALL AppKbVkSendKeyAndStatus2String(const R_KBKEY* key, uint32_t status, char* buffer, uint32_t bufferLength);
int KV_CALL AppKbWinMakeCodeAndStatus22String(uint32_t makeCode, uint32_t status, char* buffer, uint32_t bufferLength);
int KV_CALL SetKbMakeType(int32_t makeType);

// ---- mouse family ----
int KV_CALL VKSendKeyAction_MU(KV_HANDLE mouse, const R_MouseAction* action);
// report: a 16-byte R_Mouse (the program passes a VK_SENDKEY).
int KV_CALL VKSendKeyEx_MU(KV_HANDLE mouse, const VK_SENDKEY* report);
int KV_CALL SetMuMakeType(int32_t makeType);

// ---- background family: self-managed driver ----
int KV_CALL Init(int32_t reserved);
int KV_CALL End(void);
int KV_CALL KeyPress(uint32_t virtualKey, int32_t count);
int KV_CALL KeyDown(uint32_t virtualKey, int32_t count);
int KV_CALL KeyUp(uint32_t virtualKey, int32_t count);
int KV_CALL LeftClick(int32_t count);
int KV_CALL RightClick(int32_t count);
int KV_CALL MiddleClick(int32_t count);
int KV_CALL LeftDoubleClick(int32_t count);
int KV_CALL LeftDown(int32_t count);
int KV_CALL LeftUp(int32_t count);
int KV_CALL RightDown(int32_t count);
int KV_CALL RightUp(int32_t count);
int KV_CALL MoveTo(int32_t x, int32_t y);
int KV_CALL MoveR(int32_t dx, int32_t dy);
int KV_CALL MouseWheel(int32_t clicks);

// The functions behind the decorated background exports (export name in the
// comment on Windows; the C name itself on Linux).
int KV_CALL BackInKbInit(void);                                    // _BackInKbInit@0
int KV_CALL BackInMuInit(void);                                    // _BackInMuInit@0
int KV_CALL BackInKbEnd(void);                                     // _BackInKbEnd@0
int KV_CALL BackInMuEnd(void);                                     // _BackInMuEnd@0
int KV_CALL BackInKbKeyPress(uint32_t virtualKey, int32_t count);  // _BackInKbKeyPress@8
int KV_CALL BackInKbKeyDown(uint32_t virtualKey, int32_t count);   // _BackInKbKeyDown@8
int KV_CALL BackInKbKeyUp(uint32_t virtualKey, int32_t count);     // _BackInKbKeyUp@8
int KV_CALL BackInMuLeftClick(int32_t count);                      // _BackInMuLeftClick@4
int KV_CALL BackInMuRightClick(int32_t count);                     // _BackInMuRightClick@4
int KV_CALL BackInMuMiddleClick(int32_t count);                    // _BackInMuMiddleClick@4
int KV_CALL BackInMuLeftDoubleClick(int32_t count);                // _BackInMuLeftDoubleClick@4
int KV_CALL BackInMuLeftDown(int32_t count);                       // _BackInMuLeftDown@4
int KV_CALL BackInMuLeftUp(int32_t count);                         // _BackInMuLeftUp@4
int KV_CALL BackInMuRightDown(int32_t count);                      // _BackInMuRightDown@4
int KV_CALL BackInMuRightUp(int32_t count);                        // _BackInMuRightUp@4
int KV_CALL BackInMuMoveTo(int32_t x, int32_t y);                  // _BackInMuMoveTo@8
int KV_CALL BackInMuMoveR(int32_t dx, int32_t dy);                 // _BackInMuMoveR@8
int KV_CALL BackInMuMouseWheel(int32_t clicks);                    // _BackInMuMouseWheel@4
// Write the background keyboard (mouse) device handle to *device; return 1.
int KV_CALL BackInKbGetHandle(KV_HANDLE* device);
int KV_CALL BackInMuGetHandle(KV_HANDLE* device);

#ifdef __cplusplus
}
#endif

// Function pointer types for binding by name at run time.
typedef int(KV_CALL* PFN_KmdDriverSetup)(const char*, KV_HANDLE*);
typedef int(KV_CALL* PFN_KmdDriverRemove)(KV_HANDLE);
typedef int(KV_CALL* PFN_DriverDeviceOpen)(const char*, KV_HANDLE*);
typedef int(KV_CALL* PFN_DriverDeviceClose)(KV_HANDLE);
typedef int(KV_CALL* PFN_VKSendKeyEx_KB)(KV_HANDLE, const R_KBKEY*);
typedef int(KV_CALL* PFN_VKSendAkeysSingle_KB)(KV_HANDLE, uint32_t, uint32_t);
typedef int(KV_CALL* PFN_VKSendAkeysString_KB)(KV_HANDLE, const unsigned char*, uint32_t);
typedef int(KV_CALL* PFN_VKSendWinMakeCodeSingle_KB)(KV_HANDLE, uint32_t, uint32_t);
typedef int(KV_CALL* PFN_VKSendWinMakeCodeArray_KB)(KV_HANDLE, const uint16_t*, uint32_t);
typedef int(KV_CALL* PFN_VKSendMsVirtualKeySingle_KB)(KV_HANDLE, uint32_t, uint32_t);
typedef int(KV_CALL* PFN_VKSendMsVirtualKeyString_KB)(KV_HANDLE, const unsigned char*, uint32_t);
typedef int(KV_CALL* PFN_AppKbVkSendKeyAndStatus2String)(const R_KBKEY*, uint32_t, char*, uint32_t);
typedef int(KV_CALL* PFN_AppKbWinMakeCodeAndStatus22String)(uint32_t, uint32_t, char*, uint32_t);
typedef int(KV_CALL* PFN_SetMakeType)(int32_t);
typedef int(KV_CALL* PFN_VKSendKeyAction_MU)(KV_HANDLE, const R_MouseAction*);
typedef int(KV_CALL* PFN_VKSendKeyEx_MU)(KV_HANDLE, const VK_SENDKEY*);
typedef int(KV_CALL* PFN_KvNoArgs)(void);
typedef int(KV_CALL* PFN_KvOneArg)(int32_t);
typedef int(KV_CALL* PFN_KvTwoArgs)(int32_t, int32_t);
typedef int(KV_CALL* PFN_KvGetHandle)(KV_HANDLE*);

// Export names of the background family as a run-time binder looks them up.
#ifdef _WIN32
#define KV_BACK_NAME(plain, bytes) "_" #plain "@" #bytes
#else
#define KV_BACK_NAME(plain, bytes) #plain
#endif
#define KV_NAME_BackInKbInit KV_BACK_NAME(BackInKbInit, 0)
#define KV_NAME_BackInMuInit KV_BACK_NAME(BackInMuInit, 0)
#define KV_NAME_BackInKbEnd KV_BACK_NAME(BackInKbEnd, 0)
#define KV_NAME_BackInMuEnd KV_BACK_NAME(BackInMuEnd, 0)
#define KV_NAME_BackInKbKeyPress KV_BACK_NAME(BackInKbKeyPress, 8)
#define KV_NAME_BackInKbKeyDown KV_BACK_NAME(BackInKbKeyDown, 8)
#define KV_NAME_BackInKbKeyUp KV_BACK_NAME(BackInKbKeyUp, 8)
#define KV_NAME_BackInMuLeftClick KV_BACK_NAME(BackInMuLeftClick, 4)
#define KV_NAME_BackInMuRightClick KV_BACK_NAME(BackInMuRightClick, 4)
#define KV_NAME_BackInMuMiddleClick KV_BACK_NAME(BackInMuMiddleClick, 4)
#define KV_NAME_BackInMuLeftDoubleClick KV_BACK_NAME(BackInMuLeftDoubleClick, 4)
#define KV_NAME_BackInMuLeftDown KV_BACK_NAME(BackInMuLeftDown, 4)
#define KV_NAME_BackInMuLeftUp KV_BACK_NAME(BackInMuLeftUp, 4)
#define KV_NAME_BackInMuRightDown KV_BACK_NAME(BackInMuRightDown, 4)
#define KV_NAME_BackInMuRightUp KV_BACK_NAME(BackInMuRightUp, 4)
#define KV_NAME_BackInMuMoveTo KV_BACK_NAME(BackInMuMoveTo, 8)
#define KV_NAME_BackInMuMoveR KV_BACK_NAME(BackInMuMoveR, 8)
#define KV_NAME_BackInMuMouseWheel KV_BACK_NAME(BackInMuMouseWheel, 4)

// Driver device names and the one control code of the driver contract.
#define KV_KEYBOARD_DEVICE "\\\\.\\RIRAV"
#define KV_MOUSE_DEVICE "\\\\.\\VAVOZ"
#define KV_IOCTL_INPUT 0x222008u
