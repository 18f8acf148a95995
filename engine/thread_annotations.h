#pragma once
// Clang's thread-safety attributes. The Clang build of the core compiles with
// -Wthread-safety -Werror, so a guarded member touched without its mutex is a
// build error there; GCC and MSVC see empty macros.

#if defined(__clang__)
#define KELVO_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define KELVO_THREAD_ATTRIBUTE(x)
#endif

#define KELVO_CAPABILITY(name) KELVO_THREAD_ATTRIBUTE(capability(name))
#define KELVO_SCOPED_CAPABILITY KELVO_THREAD_ATTRIBUTE(scoped_lockable)
#define KELVO_GUARDED_BY(mutex) KELVO_THREAD_ATTRIBUTE(guarded_by(mutex))
#define KELVO_PT_GUARDED_BY(mutex) KELVO_THREAD_ATTRIBUTE(pt_guarded_by(mutex))
#define KELVO_REQUIRES(...) KELVO_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
#define KELVO_ACQUIRE(...) KELVO_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define KELVO_RELEASE(...) KELVO_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define KELVO_EXCLUDES(...) KELVO_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define KELVO_RETURN_CAPABILITY(mutex) KELVO_THREAD_ATTRIBUTE(lock_returned(mutex))
#define KELVO_NO_THREAD_SAFETY_ANALYSIS KELVO_THREAD_ATTRIBUTE(no_thread_safety_analysis)
