/*
 * Checks how a database path is built from segments, written as text and read back. Escaping and
 * unescaping one segment are tested as inverses over a table of cases, then whole paths are tested
 * for keeping their segments apart. Paths grow by chaining Child from an empty root, and Problem
 * gives an empty string when a path can be used.
 */
#include "platform/cloud/NodePath.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

struct Escaped {
  std::string name;
  std::string segment;
  std::string escaped;
};

// Test names and failures show the case by name.
void PrintTo(const Escaped& value, std::ostream* out) { *out << value.name; }

class NodePathEscaping : public ::testing::TestWithParam<Escaped> {};

// The Nul case passes its length, 3, because a string made from the bare literal would stop at the
// zero byte and hold only "a".
INSTANTIATE_TEST_SUITE_P(
    NodePath, NodePathEscaping,
    ::testing::Values(Escaped{"Plain", "Users", "Users"}, Escaped{"Unreserved", "a-b.c_d~9", "a-b.c_d~9"},
                      Escaped{"Slash", "a/b", "a%2Fb"}, Escaped{"ParentWalk", "../../etc", "..%2F..%2Fetc"},
                      Escaped{"EscapedDots", "%2e%2e", "%252e%252e"},
                      Escaped{"QueryAndFragment", "?x=1#top", "%3Fx%3D1%23top"},
                      Escaped{"Nul", std::string("a\0b", 3), "a%00b"}, Escaped{"LineBreak", "a\r\nb", "a%0D%0Ab"},
                      Escaped{"Space", "a b", "a%20b"}, Escaped{"Utf8", "caf\xC3\xA9", "caf%C3%A9"}),
    [](const auto& info) { return info.param.name; });

TEST_P(NodePathEscaping, EscapesAllButUnreservedAndReadsBack) {
  EXPECT_EQ(NodePath::EscapeSegment(GetParam().segment), GetParam().escaped);
  EXPECT_EQ(NodePath::UnescapeSegment(GetParam().escaped), GetParam().segment);
}

TEST(NodePath, EscapedTextKeepsEachSegmentApart) {
  const NodePath nested = NodePath().Child("Users").Child("a").Child("b");
  const NodePath slashed = NodePath().Child("Users").Child("a/b");
  EXPECT_EQ(nested.EscapedText(), "Users/a/b");
  EXPECT_EQ(slashed.EscapedText(), "Users/a%2Fb");
  EXPECT_EQ(NodePath::FromEscapedText(slashed.EscapedText())->Segments(), slashed.Segments());
  EXPECT_EQ(slashed.Key(), "a/b");
  EXPECT_EQ(slashed.Parent().EscapedText(), "Users");
}

TEST(NodePath, RefusesTheRootAndSegmentsThatWalk) {
  EXPECT_NE(NodePath().Problem(), "");
  for (const char* segment : {"", ".", ".."}) {
    EXPECT_NE(NodePath().Child("Users").Child(segment).Problem(), "") << '"' << segment << '"';
  }
  // Only a segment that is exactly "." or ".." walks. "%2e%2e" is ordinary text, since its percent
  // signs are escaped once more on the way out.
  for (const char* segment : {"...", ".a", "a..", "%2e%2e"}) {
    EXPECT_EQ(NodePath().Child("Users").Child(segment).Problem(), "") << '"' << segment << '"';
  }
}

TEST(NodePath, UnescapeRefusesWhatEscapingCannotMake) {
  // "%2f" is refused for its lower-case digit: escaping writes %2F, and one segment must have one
  // spelling.
  for (const char* text : {"a%2", "a%", "%zz", "a/b", "a b", "%2f"}) {
    EXPECT_FALSE(NodePath::UnescapeSegment(text).has_value()) << text;
  }
}

TEST(NodePath, DescribeCutsALongPathShort) {
  const NodePath path = NodePath().Child("Users").Child(std::string(1024, 'x'));
  const std::string described = path.Describe();
  EXPECT_LT(described.size(), 120u);
  // The count covers the whole path: 6 for "Users/" and 1024 for the second segment.
  EXPECT_NE(described.find("1030 characters"), std::string::npos);
}

}  // namespace
}  // namespace platform
