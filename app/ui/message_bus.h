#pragma once
// The program's private messages ($1401..$1414) on their way to the main
// thread. The core posts from any thread and sends from the main thread
// (MessageTarget); each message reaches first the main window's own
// handler, then every page that follows the messages, in the order they
// registered.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "engine/messages.h"

namespace kelvo {

class TMessageBus final : public QObject, public MessageTarget {
  Q_OBJECT

 public:
  using THandler = std::function<void(const TMessage& message)>;

  // `handler` receives each message before the pages do.
  explicit TMessageBus(THandler handler, QObject* parent = nullptr);

  // Post from any thread: the message arrives through this object's event
  // queue, with an owned copy of its data. Send from this object's thread
  // only: the handlers run before it returns.
  void post(TMessage message) override;
  void send(const TMessage& message) override;

  // A page follows the messages for as long as its registration lives (or
  // the bus, whichever ends first).
  class TRegistration {
   public:
    TRegistration() = default;
    TRegistration(TMessageBus* bus, TMessageReceiver* receiver);
    ~TRegistration();
    TRegistration(TRegistration&& other) noexcept;
    TRegistration& operator=(TRegistration&& other) noexcept;

   private:
    void End();
    QPointer<TMessageBus> bus_;
    TMessageReceiver* receiver_ = nullptr;
  };
  [[nodiscard]] TRegistration AddReceiver(TMessageReceiver& receiver);

 protected:
  bool event(QEvent* event) override;

 private:
  void Dispatch(const TMessage& message);
  void RemoveReceiver(TMessageReceiver* receiver);

  THandler handler_;
  std::vector<TMessageReceiver*> receivers_;
};

}  // namespace kelvo
