#pragma once
// A component that writes every pointer event it hears into a shared journal
// as "object:event" (and its Updates when asked), so a test can check who
// heard what, in order.

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace platform {

using Journal = std::vector<std::string>;

class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  explicit PointerLog(Journal& journal) : journal_(journal) {}

  bool noteUpdates = false;

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }

 protected:
  void Update() override {
    if (noteUpdates) Note("Update");
  }

 private:
  void Note(const std::string& event) { journal_.push_back(gameObject().name() + ":" + event); }

  Journal& journal_;
};

}  // namespace platform
