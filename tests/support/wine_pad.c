/*
 * A game controller for Windows programs under Wine, for tests.
 *
 * Wine's bus driver (winebus.sys, running in a winedevice.exe process) reads
 * the host's controllers through the host's libSDL2 and turns each into a HID
 * device that Wine's DirectInput and XInput read. An SDL virtual joystick
 * attached inside that process therefore reaches a Windows program as a real
 * pad would. This library is preloaded (LD_PRELOAD) into every process of a
 * Wine prefix; in each, a thread of its own waits until libSDL2 is loaded
 * there and SDL's joystick subsystem is up (only in the bus driver's
 * process), then attaches a pad shaped like a wired Xbox 360 pad as Linux's
 * xpad driver reports it (045E:028E, "Microsoft X-Box 360 pad": axes left X,
 * left Y, left trigger, right X, right Y, right trigger; eleven buttons A B X
 * Y LB RB Back Start Guide LS RS; the d-pad as hat 0; rumble), or with
 * KELVO_WINE_PAD_KIND=plain a plain USB pad (see kPlain).
 *
 * The test drives it through two small text files named by environment
 * variables (both read by the library in the bus driver's process):
 *
 *   KELVO_WINE_PAD_CONTROL  read every millisecond; one line of integers:
 *                           attached ax0 ax1 ax2 ax3 ax4 ax5 hat buttons
 *                           attached 0 unplugs the pad, 1 plugs it (again,
 *                           at the earliest a second after it was pulled);
 *                           ax0..ax5 -32768..32767 in the order above (a
 *                           pad with fewer axes uses the first ones); hat
 *                           SDL's hat bits (1 up, 2 right, 4 down, 8 left);
 *                           buttons a bit mask, bit n = button n. A missing
 *                           or unreadable file leaves the pad as it is.
 *   KELVO_WINE_PAD_STATUS   written by the library (replaced whole):
 *                           "ready R rumbles N low L high H\n": R 1 while
 *                           the bus driver holds the pad open (drive it only
 *                           then), N the rumble requests so far, L and H
 *                           the last one's motor speeds (0..65535).
 *
 * Drive the pad only once its reader is up: Wine's HID stack starts a pad
 * when a program first opens it, and drops the input that changed before
 * (SDL reports changes, not states, so such a change is never seen again).
 * A test waits until its reader sees the pad connected, then moves it.
 *
 * Set KELVO_WINE_PAD_LOG to a file to have each process say what it saw.
 *
 * Start the prefix first (wineboot), then restart its wineserver with this
 * library preloaded (wineserver -k; LD_PRELOAD=... for every later Wine
 * command), so that exactly one bus driver, the one started with the library,
 * gets the pad.
 *
 * Written in C with no library but the C runtime, libdl and libpthread: it is
 * loaded into every Wine process. SDL is reached only through dlsym on the
 * copy the bus driver loaded; the SDL headers give the types.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kAxes = 6, kHats = 1 };

/* The pads it can be, chosen by KELVO_WINE_PAD_KIND. */
typedef struct {
  const char* name;
  Uint16 vendor, product;
  int axes, buttons;
  Sint16 rest[kAxes];
  int rumble;
} Model;

/* A wired 360 pad under xpad: sticks centred, triggers at the bottom of
 * their range; an XInput device on Windows. */
static const Model kXbox360 = {"Microsoft X-Box 360 pad", 0x045E, 0x028E, 6, 11, {0, 0, -32768, 0, 0, -32768}, 1};
/* KELVO_WINE_PAD_KIND=plain: a plain USB pad that no mapping knows (pid.codes'
 * test id 1209:0001), twelve buttons, the d-pad as hat 0, no rumble;
 * DirectInput reads it. Wine's bus driver gives a plain pad's axes the HID
 * usages X, Y, Z, Rx, Ry, Rz in SDL's order, so the six axes arrive as
 * those, the right stick on Z and Rz (axes 2 and 5), as many USB pads have
 * it. */
static const Model kPlain = {"USB Gamepad", 0x1209, 0x0001, 6, 12, {0, 0, 0, 0, 0, 0}, 0};
static const Model* g_model = &kXbox360;

static struct {
  SDL_bool (*WasInit)(Uint32);
  void (*LockJoysticks)(void);
  void (*UnlockJoysticks)(void);
  int (*NumJoysticks)(void);
  SDL_JoystickID (*GetDeviceInstanceID)(int);
  int (*AttachVirtualEx)(const SDL_VirtualJoystickDesc*);
  int (*DetachVirtual)(int);
  SDL_Joystick* (*Open)(int);
  void (*Close)(SDL_Joystick*);
  SDL_Joystick* (*FromInstanceID)(SDL_JoystickID);
  int (*SetVirtualAxis)(SDL_Joystick*, int, Sint16);
  int (*SetVirtualButton)(SDL_Joystick*, int, Uint8);
  int (*SetVirtualHat)(SDL_Joystick*, int, Uint8);
  const char* (*GetError)(void);
} sdl;

static const char* g_control;
static const char* g_status;
static const char* g_log;

/* Rumble requests, written by SDL's rumble callback on the bus driver's
 * thread and read by ours. */
static pthread_mutex_t g_rumble_lock = PTHREAD_MUTEX_INITIALIZER;
static unsigned g_rumbles;
static unsigned g_rumble_low, g_rumble_high;

static void Log(const char* format, ...) {
  if (g_log == NULL) return;
  FILE* f = fopen(g_log, "a");
  if (f == NULL) return;
  fprintf(f, "[%d] ", (int)getpid());
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fputc('\n', f);
  fclose(f);
}

/* Wine's bus driver ignores a pad that arrives while the removal of the
 * same pad (the same ids, so the same device) is still under way: a pad
 * plugged in again sooner than this after it was pulled is attached only
 * then, as no hand replugs faster. */
enum { kReplugMs = 1000 };

static long long NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static void SleepMs(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

static int Rumble(void* userdata, Uint16 low, Uint16 high) {
  (void)userdata;
  pthread_mutex_lock(&g_rumble_lock);
  ++g_rumbles;
  g_rumble_low = low;
  g_rumble_high = high;
  pthread_mutex_unlock(&g_rumble_lock);
  return 0;
}

/* The status file, replaced whole so that a reader never sees half of it. */
static void WriteStatus(int ready) {
  if (g_status == NULL) return;
  pthread_mutex_lock(&g_rumble_lock);
  const unsigned n = g_rumbles, low = g_rumble_low, high = g_rumble_high;
  pthread_mutex_unlock(&g_rumble_lock);
  char tmp[4096];
  if (snprintf(tmp, sizeof tmp, "%s.tmp", g_status) >= (int)sizeof tmp) return;
  FILE* f = fopen(tmp, "w");
  if (f == NULL) return;
  fprintf(f, "ready %d rumbles %u low %u high %u\n", ready, n, low, high);
  fclose(f);
  rename(tmp, g_status);
}

typedef struct {
  int attached;
  Sint16 axes[kAxes];
  Uint8 hat;
  unsigned buttons;
} Control;

/* Reads the control file; 0 when there is none or it is incomplete. */
static int ReadControl(Control* c) {
  FILE* f = fopen(g_control, "r");
  if (f == NULL) return 0;
  int a[kAxes];
  int attached, hat;
  unsigned buttons;
  const int n =
      fscanf(f, "%d %d %d %d %d %d %d %d %u", &attached, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &hat, &buttons);
  fclose(f);
  if (n != 9) return 0;
  c->attached = attached != 0;
  for (int i = 0; i < kAxes; ++i) c->axes[i] = (Sint16)(a[i] < -32768 ? -32768 : a[i] > 32767 ? 32767 : a[i]);
  c->hat = (Uint8)hat;
  c->buttons = buttons;
  return 1;
}

static int DeviceIndexOf(SDL_JoystickID id) {
  for (int i = 0; i < sdl.NumJoysticks(); ++i) {
    if (sdl.GetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

/* Attaches the pad; its instance id, or -1. Under SDL's joystick lock. */
static SDL_JoystickID Attach(void) {
  SDL_VirtualJoystickDesc desc;
  memset(&desc, 0, sizeof desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  /* Known as a game controller by its ids, as the real pad is. */
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = (Uint16)g_model->axes;
  desc.nbuttons = (Uint16)g_model->buttons;
  desc.nhats = kHats;
  desc.vendor_id = g_model->vendor;
  desc.product_id = g_model->product;
  desc.name = g_model->name;
  if (g_model->rumble) desc.Rumble = Rumble;
  const int index = sdl.AttachVirtualEx(&desc);
  if (index < 0) {
    Log("attach failed: %s", sdl.GetError());
    return -1;
  }
  /* SDL takes a pad's axes as they are when it is opened for their rest
   * values (a real driver reports the controls' positions then): the rest
   * values go in through a first handle, before the bus driver opens it. */
  SDL_Joystick* first = sdl.Open(index);
  if (first != NULL) {
    for (int i = 0; i < g_model->axes; ++i) sdl.SetVirtualAxis(first, i, g_model->rest[i]);
    sdl.Close(first);
  }
  return sdl.GetDeviceInstanceID(index);
}

static void Apply(SDL_Joystick* joy, const Control* c) {
  int failed = 0;
  for (int i = 0; i < g_model->axes; ++i) failed |= sdl.SetVirtualAxis(joy, i, c->axes[i]);
  for (int b = 0; b < g_model->buttons; ++b) {
    failed |= sdl.SetVirtualButton(joy, b, (c->buttons >> b) & 1u ? SDL_PRESSED : SDL_RELEASED);
  }
  failed |= sdl.SetVirtualHat(joy, 0, c->hat);
  static int said;
  if (failed != 0 && !said) {
    said = 1;
    Log("the pad refused an input: %s", sdl.GetError());
  }
}

static int Resolve(void* lib) {
#define KV_SYM(field, name)                 \
  *(void**)(&sdl.field) = dlsym(lib, name); \
  if (sdl.field == NULL) {                  \
    Log("libSDL2 lacks %s", name);          \
    return 0;                               \
  }
  KV_SYM(WasInit, "SDL_WasInit")
  KV_SYM(LockJoysticks, "SDL_LockJoysticks")
  KV_SYM(UnlockJoysticks, "SDL_UnlockJoysticks")
  KV_SYM(NumJoysticks, "SDL_NumJoysticks")
  KV_SYM(GetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID")
  KV_SYM(AttachVirtualEx, "SDL_JoystickAttachVirtualEx")
  KV_SYM(DetachVirtual, "SDL_JoystickDetachVirtual")
  KV_SYM(Open, "SDL_JoystickOpen")
  KV_SYM(Close, "SDL_JoystickClose")
  KV_SYM(FromInstanceID, "SDL_JoystickFromInstanceID")
  KV_SYM(SetVirtualAxis, "SDL_JoystickSetVirtualAxis")
  KV_SYM(SetVirtualButton, "SDL_JoystickSetVirtualButton")
  KV_SYM(SetVirtualHat, "SDL_JoystickSetVirtualHat")
  KV_SYM(GetError, "SDL_GetError")
#undef KV_SYM
  return 1;
}

static void* Run(void* arg) {
  (void)arg;
  /* Wait for the bus driver's SDL: loaded and its joysticks started. Other
   * processes never get there and only sleep. */
  void* lib = NULL;
  for (;;) {
    lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib != NULL) {
      SDL_bool (*wasInit)(Uint32) = (SDL_bool(*)(Uint32))dlsym(lib, "SDL_WasInit");
      if (wasInit != NULL && wasInit(SDL_INIT_JOYSTICK) != 0) break;
      dlclose(lib);
    }
    SleepMs(50);
  }
  if (!Resolve(lib)) return NULL;
  Log("SDL joysticks are up; the pad is driven from %s", g_control);

  Control want = {1, {0}, 0, 0};
  memcpy(want.axes, g_model->rest, sizeof g_model->rest);
  SDL_JoystickID id = -1;
  SDL_Joystick* joy = NULL; /* our reference, taken once the bus driver holds the pad */
  int ready = -1;
  unsigned reported_rumbles = ~0u;
  long long detached_at = -kReplugMs;
  for (;;) {
    Control c;
    if (ReadControl(&c)) want = c;
    sdl.LockJoysticks();
    if (want.attached && id < 0 && NowMs() - detached_at >= kReplugMs) {
      id = Attach();
      Log("attached as instance %d", (int)id);
    } else if (!want.attached && id >= 0) {
      if (joy != NULL) sdl.Close(joy);
      joy = NULL;
      const int index = DeviceIndexOf(id);
      if (index >= 0) sdl.DetachVirtual(index);
      Log("detached instance %d", (int)id);
      id = -1;
      detached_at = NowMs();
    }
    /* The bus driver opens a pad when SDL tells it of the arrival; only
     * then does a state reach Windows. */
    if (id >= 0 && joy == NULL && sdl.FromInstanceID(id) != NULL) {
      const int index = DeviceIndexOf(id);
      if (index >= 0) joy = sdl.Open(index);
      Log("the bus driver opened the pad");
    }
    if (joy != NULL) Apply(joy, &want);
    sdl.UnlockJoysticks();

    const int now_ready = joy != NULL;
    pthread_mutex_lock(&g_rumble_lock);
    const unsigned rumbles = g_rumbles;
    pthread_mutex_unlock(&g_rumble_lock);
    if (now_ready != ready || rumbles != reported_rumbles) {
      ready = now_ready;
      reported_rumbles = rumbles;
      WriteStatus(ready);
    }
    SleepMs(1);
  }
  return NULL;
}

__attribute__((constructor)) static void Start(void) {
  g_control = getenv("KELVO_WINE_PAD_CONTROL");
  g_status = getenv("KELVO_WINE_PAD_STATUS");
  g_log = getenv("KELVO_WINE_PAD_LOG");
  if (g_control == NULL) return;
  const char* kind = getenv("KELVO_WINE_PAD_KIND");
  if (kind != NULL && strcmp(kind, "plain") == 0) g_model = &kPlain;
  /* Wine's signals (thread suspension, exceptions) are for its own threads:
   * this one blocks them all, and so do threads it could start. */
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  pthread_t thread;
  if (pthread_create(&thread, NULL, Run, NULL) == 0) pthread_detach(thread);
  pthread_sigmask(SIG_SETMASK, &old, NULL);
}
