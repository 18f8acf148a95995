#include "x360/virtual360_pad.h"

#include <utility>

#include "engine/joy_manager.h"

namespace kelvo {
namespace {

struct TKeyOfButton {
  std::uint16_t code;
  std::uint16_t bit;
};

// xpad's order within a report: d-pad, start, back, thumbs, A B X Y,
// shoulders, guide; then the sticks and the triggers.
constexpr std::array<TKeyOfButton, 11> kKeys{{
    {kPadBtnStart, kXButtonStart},
    {kPadBtnSelect, kXButtonBack},
    {kPadBtnThumbL, kXButtonLeftThumb},
    {kPadBtnThumbR, kXButtonRightThumb},
    {kPadBtnA, kXButtonA},
    {kPadBtnB, kXButtonB},
    {kPadBtnX, kXButtonX},
    {kPadBtnY, kXButtonY},
    {kPadBtnTL, kXButtonLeftShoulder},
    {kPadBtnTR, kXButtonRightShoulder},
    {kPadBtnMode, 0x0400},  // the guide button: never mapped, so never pressed
}};

int Bit(const TXInputGamepad& r, std::uint16_t bit) { return (r.wButtons & bit) != 0 ? 1 : 0; }

// The wire's vertical: xpad reports ~value, so up is negative.
std::int32_t Down(std::int16_t up) { return ~static_cast<std::int32_t>(up); }

}  // namespace

bool Setup360Pad(TPadSetup& setup) {
  if (!setup.EnableEvent(kPadEvSyn) || !setup.EnableEvent(kPadEvKey) || !setup.EnableEvent(kPadEvAbs)) return false;
  for (std::uint16_t key : k360PadButtons) {
    if (!setup.EnableKey(key)) return false;
  }
  for (const TPadAxis& axis : k360PadAxes) {
    if (!setup.SetupAxis(axis)) return false;
  }
  return setup.Create(k360PadIdentity);
}

std::vector<TPadEvent> T360PadEvents::Update(const TXInputGamepad& r) {
  std::array<TPadEvent, 19> now{};
  std::size_t n = 0;
  now[n++] = {kPadEvAbs, kPadAbsHat0X, Bit(r, kXButtonDpadRight) - Bit(r, kXButtonDpadLeft)};
  now[n++] = {kPadEvAbs, kPadAbsHat0Y, Bit(r, kXButtonDpadDown) - Bit(r, kXButtonDpadUp)};
  for (const auto& k : kKeys) now[n++] = {kPadEvKey, k.code, Bit(r, k.bit)};
  now[n++] = {kPadEvAbs, kPadAbsX, r.sThumbLX};
  now[n++] = {kPadEvAbs, kPadAbsY, Down(r.sThumbLY)};
  now[n++] = {kPadEvAbs, kPadAbsRx, r.sThumbRX};
  now[n++] = {kPadEvAbs, kPadAbsRy, Down(r.sThumbRY)};
  now[n++] = {kPadEvAbs, kPadAbsZ, r.bLeftTrigger};
  now[n++] = {kPadEvAbs, kPadAbsRz, r.bRightTrigger};
  std::vector<TPadEvent> events;
  for (std::size_t i = 0; i < n; ++i) {
    if (now[i].value != last_[i]) {
      events.push_back(now[i]);
      last_[i] = now[i].value;
    }
  }
  if (!events.empty()) events.push_back({kPadEvSyn, kPadSynReport, 0});
  return events;
}

TVirtual360Pad::TVirtual360Pad(TStateRoute& route, TPadOpener open) : route_(route), open_(std::move(open)) {}

TVirtual360Pad::~TVirtual360Pad() { End(); }

TPadStart TVirtual360Pad::Begin(const std::filesystem::path& kv360File) {
  End();
  TPadOpenResult opened = open_ ? open_() : TPadOpenResult{};
  if (!opened.device) {
    TPadStart start;
    if (!reported_) {
      start.message = opened.message.empty() ? std::string(k360NoUinputMessage) : std::move(opened.message);
      reported_ = true;
    }
    return start;
  }
  map_ = Load360Map(kv360File);
  events_ = T360PadEvents{};
  device_ = std::move(opened.device);
  // The pad at rest first: its sticks' vertical axes rest at -1 on the wire.
  TJoyState rest{};
  for (auto& pov : rest.rgdwPOV) pov = kPovCentred;
  device_->Write(events_.Update(Map360(map_, rest)));
  route_.SetStateSink([this](const TJoyState& js) { Feed(js); });
  running_ = true;
  return {true, {}};
}

void TVirtual360Pad::End() {
  if (!running_) return;
  // After this the polling thread no longer calls Feed.
  route_.SetStateSink(nullptr);
  device_.reset();
  running_ = false;
}

void TVirtual360Pad::Feed(const TJoyState& js) {
  const std::vector<TPadEvent> events = events_.Update(Map360(map_, js));
  // A write the kernel refuses (the pad was removed under us) loses this
  // report only; the next change is written again.
  if (!events.empty()) device_->Write(events);
}

}  // namespace kelvo
