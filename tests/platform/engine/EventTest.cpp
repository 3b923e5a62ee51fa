/*
 * Checks that Event calls its subscribers in order, passes on the arguments and copes with changes
 * made by a callback. Subscribe returns a token that Unsubscribe takes once; a second try returns
 * false. Callbacks write to a local list, which shows who was called.
 */
#include "platform/engine/Event.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(Event, CallsSubscribersInSubscriptionOrderWithTheArguments) {
  Event<const std::string&, int> event;
  std::vector<std::string> heard;
  event.Subscribe([&](const std::string& what, int times) { heard.push_back("a " + what + std::to_string(times)); });
  const EventToken b = event.Subscribe([&](const std::string& what, int) { heard.push_back("b " + what); });
  event.Subscribe([&](const std::string& what, int) { heard.push_back("c " + what); });
  event.Invoke("woof", 2);
  EXPECT_TRUE(event.Unsubscribe(b));
  EXPECT_FALSE(event.Unsubscribe(b));
  event.Invoke("yip", 1);
  EXPECT_THAT(heard, ElementsAre("a woof2", "b woof", "c woof", "a yip1", "c yip"));
  EXPECT_EQ(event.subscriberCount(), 2u);
}

TEST(Event, ChangesDuringAnInvokeApplyToTheRestOfItSafely) {
  Event<> event;
  std::vector<std::string> heard;
  // Both tokens are declared first and captured by reference, because the callback needs values
  // that are assigned only after it is subscribed.
  EventToken self;
  EventToken later;
  self = event.Subscribe([&] {
    heard.push_back("self");
    event.Unsubscribe(self);
    event.Unsubscribe(later);
    // Enough new subscribers to move the list while this callback still runs.
    for (int i = 0; i < 16; ++i) event.Subscribe([&heard] { heard.push_back("added"); });
    // Reads the captured list after this callback was unsubscribed and the subscriber list grew,
    // so the running callback must still be alive.
    heard.push_back("self after changes");
  });
  later = event.Subscribe([&] { heard.push_back("later"); });
  event.Invoke();
  EXPECT_THAT(heard, ElementsAre("self", "self after changes"));
  heard.clear();
  event.Invoke();
  // Only the 16 added ones are left; none of them ran in the Invoke that added them.
  EXPECT_EQ(heard.size(), 16u);
}

TEST(Event, AnEmptyCallbackIsRefusedWithALogLine) {
  testsupport::LogCapture log;
  Event<int> event;
  EXPECT_FALSE(event.Subscribe(nullptr));
  EXPECT_TRUE(log.Contains("Event::Subscribe ignored an empty callback"));
  EXPECT_EQ(event.subscriberCount(), 0u);
  event.Invoke(1);
}

}  // namespace
}  // namespace platform
