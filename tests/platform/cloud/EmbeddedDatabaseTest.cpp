/*
 * Runs the cloud database against its embedded store, a file in a local folder, with no server
 * involved. A read or write returns a task at once and finishes on a later Poll, so the Set and
 * Get helpers start one, settle it and reduce the outcome to a bool or a string. The store lives
 * in a temporary folder that the fixture keeps for the whole test, which lets a test call Shutdown
 * and then Configure to act as a new run on the same data. The tests cover exact text, paths,
 * nesting, damaged files and shutdown.
 */
#include "platform/cloud/Cloud.h"

#include "CloudWait.h"
#include "platform/cloud/EmbeddedStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using cloudtest::CauseOf;
using cloudtest::Settle;
using testsupport::TempDir;

class EmbeddedDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure(); }
  void TearDown() override { Cloud::Shutdown(); }

  // Names the same folder each time, so calling it again after Shutdown reopens what was stored
  // before.
  void Configure() {
    Cloud::Configure({.analyticsFile = dir / "analytics.jsonl", .embeddedStoreFolder = dir / "cloud"});
  }

  static DatabaseRef User(std::string_view id) { return Cloud::Database().Root().Child("Users").Child(id); }

  // False covers both a task that never finished and one that faulted.
  static bool Set(const DatabaseRef& node, std::string_view json) {
    auto task = node.SetRawJsonValueAsync(json);
    return Settle(task) && task.IsCompletedSuccessfully();
  }

  // The node's raw JSON, or "(missing)", or "(faulted: cause)".
  static std::string Get(const DatabaseRef& node) {
    // Each outcome becomes a distinct string, so a failed comparison shows what happened. The
    // fault is tested before Result, because a faulted read also reports that nothing exists and
    // would pass for "(missing)".
    auto task = node.GetValueAsync();
    if (!Settle(task)) return "(unfinished)";
    if (task.IsFaulted()) return "(faulted: " + CauseOf(task) + ")";
    return task.Result().Exists() ? task.Result().RawJson() : "(missing)";
  }

  TempDir dir;
};

TEST_F(EmbeddedDatabaseTest, TasksFinishOnALaterPollNotInTheCall) {
  auto write = User("pup").SetRawJsonValueAsync(R"({"coins":1000})");
  auto read = User("pup").GetValueAsync();
  EXPECT_FALSE(write.IsCompleted());
  EXPECT_FALSE(read.IsCompleted());
  // One Poll finishes both tasks, and the read finds the node because the write was started first.
  Cloud::Poll();
  EXPECT_TRUE(write.IsCompletedSuccessfully());
  ASSERT_TRUE(read.IsCompletedSuccessfully());
  EXPECT_TRUE(read.Result().Exists()) << "tasks run in the order they were started";
  EXPECT_EQ(read.Result().Key(), "pup");
}

TEST_F(EmbeddedDatabaseTest, ReadGivesBackExactlyTheTextWritten) {
  // The odd spacing and the line break are deliberate: they would be lost if the store parsed the
  // text and wrote it out again.
  const std::string record = "{ \"UUID\": \"pup\",\n  \"coins\": 1000, \"ratio\": 0.98 }";
  EXPECT_EQ(Get(User("pup")), "(missing)");
  ASSERT_TRUE(Set(User("pup"), record));
  EXPECT_EQ(Get(User("pup")), record);
  // Leaves out UUID and ratio, so a store that merged fields would give them back here.
  ASSERT_TRUE(Set(User("pup"), R"({"coins":5})"));
  EXPECT_EQ(Get(User("pup")), R"({"coins":5})") << "a write replaces the node whole";
}

TEST_F(EmbeddedDatabaseTest, NodesSurviveANewRunOnTheSameStore) {
  ASSERT_TRUE(Set(User("pup"), R"({"coins":7})"));
  // Closes the store, so the read below has to come from the file and not from memory.
  Cloud::Shutdown();
  Configure();
  EXPECT_EQ(Get(User("pup")), R"({"coins":7})");
  EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / EmbeddedStore::kFileName));
}

TEST_F(EmbeddedDatabaseTest, TextThatIsNotJsonIsRefusedAndNothingIsStored) {
  testsupport::LogCapture log;
  // A good value is stored first, so the read after the loop can show that no refused write
  // touched it.
  ASSERT_TRUE(Set(User("pup"), R"({"coins":1})"));
  // Among these are an object that breaks off and a complete object with text after it; a parser
  // that stopped at the first complete value would accept the latter.
  for (const char* bad : {"", "{\"coins\":", "not json", "{} trailing"}) {
    auto task = User("pup").SetRawJsonValueAsync(bad);
    EXPECT_FALSE(task.IsCompleted()) << "a refusal also comes on the next Poll";
    ASSERT_TRUE(Settle(task));
    EXPECT_TRUE(task.IsFaulted()) << bad;
    EXPECT_NE(CauseOf(task).find("not JSON"), std::string::npos) << CauseOf(task);
  }
  EXPECT_EQ(Get(User("pup")), R"({"coins":1})");
  EXPECT_TRUE(log.Contains("not JSON"));
}

TEST_F(EmbeddedDatabaseTest, NullRemovesTheNode) {
  ASSERT_TRUE(Set(User("pup"), R"({"coins":1})"));
  // Writing null deletes the node; it does not store the word null.
  ASSERT_TRUE(Set(User("pup"), "null"));
  EXPECT_EQ(Get(User("pup")), "(missing)");
}

TEST_F(EmbeddedDatabaseTest, PathsThatWalkOrTheRootAreRefused) {
  const DatabaseRef users = Cloud::Database().Root().Child("Users");
  // Reads are refused as well as writes, and each task must still finish, with a fault, instead of
  // hanging.
  for (const DatabaseRef& node : {users.Child(""), users.Child("."), users.Child(".."), Cloud::Database().Root()}) {
    auto write = node.SetRawJsonValueAsync("{}");
    auto read = node.GetValueAsync();
    ASSERT_TRUE(Settle(write));
    ASSERT_TRUE(Settle(read));
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_FALSE(CauseOf(read).empty());
  }
}

TEST_F(EmbeddedDatabaseTest, HostileIdsStayInTheirOwnNodes) {
  // The explicit length of 3 keeps the NUL byte and the letter after it, which a plain C string
  // would cut off.
  const std::vector<std::string> ids{
      "a/b", "../a", "%2e%2e", "a?b", "a#b", std::string("a\0b", 3), std::string(1024, 'x'), "a"};
  // Each id stores its own index, and reading starts only when all are written. If two ids shared
  // a node, the later index would show up under the earlier id: 7 instead of 0 if "a/b" collapsed
  // into "a".
  for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_TRUE(Set(User(ids[i]), std::to_string(i)));
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Get(User(ids[i])), std::to_string(i)) << i;
  EXPECT_EQ(Get(User("a").Child("b")), "(missing)") << "\"a/b\" is one segment, not two";
  // If ".." walked upwards, "../a" would have landed here with the value 1.
  EXPECT_EQ(Get(Cloud::Database().Root().Child("a")), "(missing)");
}

// The store reads like a hosted realtime database: a node is found whether it
// was written on its own, inside an ancestor's value, or as children below it.
TEST_F(EmbeddedDatabaseTest, ReadsNodesInsideAndBelowOtherWrites) {
  ASSERT_TRUE(Set(User("pup"), R"({"coins":10,"pets":["Beagle","Pug"]})"));
  EXPECT_EQ(Get(User("pup").Child("coins")), "10");
  // Array elements are addressed by index from zero, so "1" is the second one.
  EXPECT_EQ(Get(User("pup").Child("pets").Child("1")), R"("Pug")");
  EXPECT_EQ(Get(User("pup").Child("gems")), "(missing)");

  // From here the writes go below an existing value: the parent must show the new child, and lose
  // the member when the child is set to null.
  ASSERT_TRUE(Set(User("pup").Child("coins"), "11"));
  EXPECT_EQ(Get(User("pup")), R"({"coins":11,"pets":["Beagle","Pug"]})");
  ASSERT_TRUE(Set(User("pup").Child("coins"), "null"));
  EXPECT_EQ(Get(User("pup")), R"({"pets":["Beagle","Pug"]})");

  ASSERT_TRUE(Set(User("dog"), R"({"coins":3})"));
  // The parent is put together from its children in key order, so dog comes before pup although
  // pup was written first.
  EXPECT_EQ(Get(Cloud::Database().Root().Child("Users")), R"({"dog":{"coins":3},"pup":{"pets":["Beagle","Pug"]}})");

  ASSERT_TRUE(Set(Cloud::Database().Root().Child("Users"), R"({"cat":1})"));
  EXPECT_EQ(Get(User("pup")), "(missing)") << "a write above replaces what was below";
  EXPECT_EQ(Get(User("cat")), "1");
}

TEST_F(EmbeddedDatabaseTest, CorruptStoreFaultsWithAReadableCauseAndIsKept) {
  testsupport::LogCapture log;
  // Closes the store that SetUp configured before its file is replaced with garbage.
  Cloud::Shutdown();
  std::filesystem::create_directories(dir / "cloud");
  const std::string garbage(4096, 'G');
  testsupport::WriteFile(dir / "cloud" / EmbeddedStore::kFileName, garbage);
  Configure();

  const std::string read = Get(User("pup"));
  EXPECT_NE(read.find("(faulted: "), std::string::npos) << read;
  EXPECT_NE(read.find("not a database"), std::string::npos) << read;
  auto write = User("pup").SetRawJsonValueAsync("{}");
  ASSERT_TRUE(Settle(write));
  EXPECT_TRUE(write.IsFaulted());
  // Compared after both a read and a write have failed, so neither may have altered or recreated
  // the file.
  EXPECT_EQ(testsupport::ReadFile(dir / "cloud" / EmbeddedStore::kFileName), garbage)
      << "a damaged store is the player's data: it is never replaced behind their back";
  EXPECT_TRUE(log.Contains("not a database"));

  // The file is removed between Shutdown and Configure, while no store is using it.
  Cloud::Shutdown();
  std::filesystem::remove(dir / "cloud" / EmbeddedStore::kFileName);
  Configure();
  EXPECT_TRUE(Set(User("pup"), "{}")) << "once the file is gone the store works again";
}

TEST_F(EmbeddedDatabaseTest, FolderThatCannotBeMadeFaultsTheTasks) {
  Cloud::Shutdown();
  // A plain file stands where a parent folder would have to be, so creating the folder fails
  // whatever rights the user has.
  testsupport::WriteFile(dir / "blocker", "a file where the folder should be");
  // Configuring with such a path does not fail by itself; the error reaches the caller through the
  // tasks.
  Cloud::Configure({.analyticsFile = dir / "analytics.jsonl", .embeddedStoreFolder = dir / "blocker" / "cloud"});
  EXPECT_NE(Get(User("pup")).find("could not create the folder"), std::string::npos);
}

TEST_F(EmbeddedDatabaseTest, SaveStartedJustBeforeShutdownIsKept) {
  auto write = User("pup").SetRawJsonValueAsync(R"({"coins":42})");
  // No Poll comes between the write and this call, so Shutdown has to finish the queued write
  // itself. The task can still be asked for its outcome afterwards.
  Cloud::Shutdown();
  EXPECT_TRUE(write.IsCompletedSuccessfully());
  Configure();
  EXPECT_EQ(Get(User("pup")), R"({"coins":42})");
}

TEST_F(EmbeddedDatabaseTest, ErrorIsAnAggregateWhoseFailuresCarryTheirCauses) {
  // The error has the layers that CauseOf unpacks: an aggregate, one failure whose message names
  // the path, and an inner cause that gives the reason.
  auto task = User("..").GetValueAsync();
  ASSERT_TRUE(Settle(task));
  const CloudError* error = task.Error();
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isAggregate);
  ASSERT_EQ(error->failures.size(), 1u);
  EXPECT_NE(error->failures[0].message.find("Users/.."), std::string::npos);
  ASSERT_TRUE(error->failures[0].innerCause.has_value());
  EXPECT_EQ(error->failures[0].innerCause->message, "a path segment is \"..\"");
  // Result may be asked even on a faulted task and then reports a node that does not exist.
  EXPECT_FALSE(task.Result().Exists()) << "a faulted read never passes for data";
}

}  // namespace
}  // namespace platform
