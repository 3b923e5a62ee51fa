#pragma once
// Turns the touching pairs of each physics step into contact begins and ends
// for the components of both objects. Everything is collected before anything
// is delivered and every Ref is checked again at delivery, so a callback may
// destroy or deactivate objects or change bodies.

#include "platform/engine/Contact.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ContactSide {
  std::uint64_t key = 0;
  Ref<GameObject> object;
  std::string tag;
};

struct TouchingPair {
  ContactSide a;
  ContactSide b;
  bool trigger = false;
};

class ContactTracker {
 public:
  // This step's touching pairs: those new since the last step begin, those gone end.
  void Update(const std::vector<TouchingPair>& touching);
  // The body `key` left the world: the partners it touched hear the end at the next DeliverLeft.
  void Leave(std::uint64_t key, const std::string& tag);
  void DeliverLeft();

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  struct Delivery {
    Ref<GameObject> to;
    Contact contact;
    bool trigger = false;
    bool begin = false;
  };

  static PairKey KeyOf(const TouchingPair& pair);
  static void AddBothSides(const TouchingPair& pair, bool begin, std::vector<Delivery>& into);
  static void Deliver(const std::vector<Delivery>& deliveries);
  static void Deliver(const Delivery& delivery);

  std::map<PairKey, TouchingPair> touching_;
  std::vector<Delivery> left_;
};

}  // namespace platform
