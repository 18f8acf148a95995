/*
 * Messages reach Dispatch by two routes: post wraps one in an event that Qt's queue later hands to
 * event(), while send calls Dispatch directly and so overtakes whatever is still queued. Dispatch
 * walks a list of raw pointers that the bus does not own. A TRegistration takes its receiver off
 * that list when it ends, so a receiver must outlive its registration.
 */
#include "app/ui/message_bus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <algorithm>
#include <utility>

namespace kelvo {

namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A private message on its way to the main thread; owns its data.
class TMessageEvent final : public QEvent {
 public:
  explicit TMessageEvent(TMessage m) : QEvent(kMessageEvent), message(std::move(m)) {}
  TMessage message;
};

}  // namespace

TMessageBus::TMessageBus(THandler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

// The event queue takes ownership of the event and deletes it after delivery.
void TMessageBus::post(TMessage message) { QCoreApplication::postEvent(this, new TMessageEvent(std::move(message))); }

void TMessageBus::send(const TMessage& message) {
  Q_ASSERT(QThread::currentThread() == thread());
  Dispatch(message);
}

bool TMessageBus::event(QEvent* event) {
  if (event->type() == kMessageEvent) {
    Dispatch(static_cast<TMessageEvent*>(event)->message);
    return true;
  }
  return QObject::event(event);
}

void TMessageBus::Dispatch(const TMessage& message) {
  if (handler_) handler_(message);
  // A receiver may end its registration while it receives.
  const std::vector<TMessageReceiver*> receivers = receivers_;
  // Walking a copy keeps the iteration valid if receive() changes the list; the lookup skips a
  // receiver removed meanwhile, and one added meanwhile misses this message.
  for (TMessageReceiver* receiver : receivers) {
    if (std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end()) receiver->receive(message);
  }
}

TMessageBus::TRegistration TMessageBus::AddReceiver(TMessageReceiver& receiver) {
  receivers_.push_back(&receiver);
  return TRegistration(this, &receiver);
}

void TMessageBus::RemoveReceiver(TMessageReceiver* receiver) { std::erase(receivers_, receiver); }

TMessageBus::TRegistration::TRegistration(TMessageBus* bus, TMessageReceiver* receiver)
    : bus_(bus), receiver_(receiver) {}

TMessageBus::TRegistration::~TRegistration() { End(); }

TMessageBus::TRegistration::TRegistration(TRegistration&& other) noexcept
    : bus_(other.bus_), receiver_(std::exchange(other.receiver_, nullptr)) {}

TMessageBus::TRegistration& TMessageBus::TRegistration::operator=(TRegistration&& other) noexcept {
  if (this != &other) {
    // The old receiver must leave the list before its pointer is overwritten, or nothing would
    // remove it.
    End();
    bus_ = other.bus_;
    receiver_ = std::exchange(other.receiver_, nullptr);
  }
  return *this;
}

void TMessageBus::TRegistration::End() {
  // QPointer turns null once the bus is destroyed, so a registration may outlive it.
  TMessageBus* bus = bus_.data();
  if (bus != nullptr && receiver_ != nullptr) bus->RemoveReceiver(receiver_);
  receiver_ = nullptr;
}

}  // namespace kelvo
