#pragma once
// The keyboard half of KV: one sending core per make type and the string,
// chord and typing forms built on it.

#include <cstdint>
#include <span>

#include "kvlib/kv_state.h"

namespace kelvo::kv {

// How a string export sends its keys.
enum class StringMode {
  each,   // each key pressed and released in turn
  chord,  // all pressed in order, then released in reverse order (at most 6)
};

// One key event for key index k by the keyboard make type. release is the
// caller's 32-bit release flag, read as kv_api.h says.
int SendKeyEvent(const KvContext& kv, uint8_t keyIndex, uint32_t release);

// The element count of a string export: the low byte of count, or the
// zero-terminated length modulo 256 when it is 0.
uint32_t StringCount(const unsigned char* text, uint32_t count);
uint32_t StringCount(const uint16_t* codes, uint32_t count);

// Sends key indexes; 0 when nothing was sent (no keys, or a chord of more than
// six), else the last core result.
int SendKeyIndexes(const KvContext& kv, std::span<const uint8_t> keyIndexes, StringMode mode);

// Types text with Shift and Num Lock handling.
int TypeSequence(const KvContext& kv, std::span<const unsigned char> text);

// Names the key of an internal make code into buffer (length in the low 16
// bits of bufferLength).
void NameKey(uint16_t makeCode, uint32_t status, char* buffer, uint32_t bufferLength);

}  // namespace kelvo::kv
