/*
 * Checks the lookups for objects and components by type, tag, name and place in the hierarchy.
 * Each test builds a small set of objects, then compares the addresses found with the ones it
 * made. The global searches go in creation order, the ones through children go depth first, and
 * both pass over inactive objects unless told otherwise.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "support/LogCapture.h"

#include "EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;

class Bowl : public Component {};
class Ball : public Component {};

using FindTest = EngineTest;

TEST_F(FindTest, FindObjectOfTypeTakesTheFirstEnabledOneOnAnActiveObjectInCreationOrder) {
  GameObject& hidden = Make("hidden");
  Bowl& onHidden = hidden.AddComponent<Bowl>();
  hidden.SetActive(false);
  GameObject& parent = Make("parent");
  Bowl& disabled = parent.AddComponent<Bowl>();
  disabled.SetEnabled(false);
  GameObject& kept = Make("kept");
  Object::DontDestroyOnLoad(kept);
  Bowl& inKept = kept.AddComponent<Bowl>();
  Bowl& last = Make("last").AddComponent<Bowl>();

  // The first Bowl sits on an inactive object and the second is disabled, so the third wins. It
  // also shows that objects moved by DontDestroyOnLoad are still searched.
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), &inKept);
  EXPECT_THAT(Object::FindObjectsOfType<Bowl>(), ElementsAre(&inKept, &last));
  EXPECT_EQ(Object::FindObjectOfType<Ball>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), &onHidden);
  // Found through its base type as well.
  EXPECT_EQ(Object::FindObjectOfType<Component>(), &onHidden);
}

TEST_F(FindTest, FindWithTagAndFindByNameSkipInactiveObjects) {
  GameObject& parent = Make("parent");
  GameObject& under = Make("food", &parent.transform());
  under.SetTag("Food");
  // Only the parent is switched off, but that makes the child inactive in the hierarchy, so the
  // searches below must miss it.
  parent.SetActive(false);
  GameObject& food = Make("food");
  food.SetTag("Food");
  GameObject& other = Make("other food");
  other.SetTag("Food");

  EXPECT_EQ(GameObject::FindWithTag("Food"), &food);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Food"), ElementsAre(&food, &other));
  // The whole name has to match: "other food" is no candidate.
  EXPECT_EQ(GameObject::Find("food"), &food);
  EXPECT_EQ(GameObject::FindWithTag("Toy"), nullptr);
  parent.SetActive(true);
  // The child was made before the other two, so it comes first again once its parent is active.
  EXPECT_EQ(GameObject::FindWithTag("Food"), &under);
}

TEST_F(FindTest, GetComponentInChildrenSearchesDepthFirstAndSkipsInactiveUnlessAsked) {
  GameObject& root = Make("root");
  GameObject& first = Make("first", &root.transform());
  GameObject& deep = Make("deep", &first.transform());
  GameObject& second = Make("second", &root.transform());
  Ball& deepBall = deep.AddComponent<Ball>();
  Ball& secondBall = second.AddComponent<Ball>();
  EXPECT_EQ(root.GetComponentInChildren<Ball>(), &deepBall);
  EXPECT_THAT(root.GetComponentsInChildren<Ball>(), ElementsAre(&deepBall, &secondBall));

  first.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Ball>(), &secondBall);
  EXPECT_EQ(root.GetComponentInChildren<Ball>(true), &deepBall);
  // The start object gets no exception: it holds a Ball itself, but its parent is off, so nothing
  // is found.
  EXPECT_EQ(deep.GetComponentInChildren<Ball>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Bowl>(true), nullptr);
  EXPECT_EQ(second.GetComponent<Ball>(), &secondBall);
  EXPECT_EQ(root.GetComponent<Ball>(), nullptr);
}

TEST_F(FindTest, AComponentLooksUpItsNeighboursThroughItsObject) {
  GameObject& dog = Make("dog");
  Bowl& bowl = dog.AddComponent<Bowl>();
  Ball& red = dog.AddComponent<Ball>();
  Ball& blue = dog.AddComponent<Ball>();
  Ball& toy = Make("toy", &dog.transform()).AddComponent<Ball>();
  EXPECT_EQ(bowl.GetComponent<Ball>(), &red);
  EXPECT_THAT(dog.GetComponents<Ball>(), ElementsAre(&red, &blue));
  EXPECT_THAT(dog.GetComponents<Component>(), ElementsAre(&bowl, &red, &blue));
  // The search includes the object it starts from, so a component can find itself.
  EXPECT_EQ(toy.GetComponentInChildren<Ball>(), &toy);
  EXPECT_EQ(bowl.GetComponentInChildren<Bowl>(), &bowl);
  EXPECT_TRUE(toy.CompareTag("Untagged"));
}

TEST_F(FindTest, TagsAndLayersRefuseBadValuesWithALogLine) {
  testsupport::LogCapture log;
  GameObject& object = Make("dog");
  EXPECT_EQ(object.tag(), "Untagged");
  object.SetTag("");
  // Layers run from 0 to 31. A refused value leaves the old one in place, so the layer stays 0
  // after both calls.
  object.SetLayer(32);
  object.SetLayer(-1);
  EXPECT_EQ(object.tag(), "Untagged");
  EXPECT_EQ(object.layer(), 0);
  EXPECT_TRUE(log.Contains("SetTag refused an empty tag on 'dog'"));
  EXPECT_TRUE(log.Contains("SetLayer refused layer 32 on 'dog'"));
  object.SetLayer(31);
  EXPECT_EQ(object.layer(), 31);
  EXPECT_TRUE(object.CompareTag("Untagged"));
}

}  // namespace
}  // namespace platform
