/*
 * Translates Qt key events into Windows virtual-key codes and a set of shift flags. VirtualKeyOf
 * computes letters, digits and function keys, whose codes are consecutive, and looks up the rest
 * in two tables, the numeric pad's first. ShiftStateOf reads only the event's modifiers, so the
 * two can be called independently.
 */
#include "editor/ui/qt_virtual_key.h"

#include <QKeyEvent>
#include <utility>

namespace kelvo {

namespace {

struct TKeyPair {
  int qt;
  std::uint16_t vk;
};

// Qt names a key by the character it produces, so one physical key can appear under two names. The
// pairs follow the US layout: Shift+1 arrives as Key_Exclam and gives '1', and both Semicolon and
// Colon give 186.
constexpr TKeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},          {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},       {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},          {Qt::Key_Home, 36},        {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},        {Qt::Key_Down, 40},        {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},       {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},        {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},  {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},  {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},  {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},   {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},   {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Keys of the numeric pad that have codes of their own.
constexpr TKeyPair kPadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},    {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

}  // namespace

// Returns 0 for a key that no range or table covers, so callers must treat 0 as no key.
std::uint16_t VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool pad = event.modifiers().testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    const int digit = key - Qt::Key_0;
    // Pad digits have codes of their own: 5 on the pad gives 101, in the main row 53.
    return static_cast<std::uint16_t>(pad ? 96 + digit : '0' + digit);
  }
  // F1 gives 112 and F24 gives 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(112 + (key - Qt::Key_F1));
  // This has to come before the general table, which also lists these characters: plus is 107 on
  // the pad but 187 elsewhere. A pad key not listed here falls through, so an arrow on the pad
  // still gives the arrow's code.
  if (pad) {
    for (const TKeyPair& p : kPadKeys) {
      if (p.qt == key) return p.vk;
    }
  }
  for (const TKeyPair& p : kKeys) {
    if (p.qt == key) return p.vk;
  }
  return 0;
}

// Flags are combined, so Ctrl+Shift gives ssCtrl | ssShift. Other modifiers, such as Meta or the
// keypad flag, are left out.
TShiftState ShiftStateOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  TShiftState shift = 0;
  if (m.testFlag(Qt::ShiftModifier)) shift |= ssShift;
  if (m.testFlag(Qt::ControlModifier)) shift |= ssCtrl;
  if (m.testFlag(Qt::AltModifier)) shift |= ssAlt;
  return shift;
}

}  // namespace kelvo
