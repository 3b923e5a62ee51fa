/*
 * Checks reading JSON through node handles and writing it back as text. One shared document holds
 * a member of each kind, and a table says what that member gives as text, integer, floating-point
 * number and boolean. Reads do not fail: a missing member or a wrong kind gives an empty or zero
 * value, and only parsing reports an error. The writer tests feed their output back through the
 * parser.
 */
#include "platform/json/JsonNode.h"
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

const char* kDocument = R"({
  "text": "puppy", "int": 42, "negative": -7, "float": 2.5, "truncates": 2.9, "yes": true, "no": false,
  "numberText": "17", "floatText": "0.25", "junkText": "17 bones", "null": null,
  "huge": 1e300, "hugeInt": 123456789012345, "list": [1, "two", null, {"k": 3}], "object": {"inner": "x"}
})";

// What one member must give through the four conversions. A kind that does not convert is expected
// as empty text, 0 or false.
struct ReadCase {
  const char* member;
  std::string text;
  int integer;
  double number;
  bool boolean;
};

class JsonNodeReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonNodeReads, EachKindReadsAsTextIntegerFloatAndBoolean) {
  const ReadCase& c = GetParam();
  // The parsed root is a temporary that is gone after this statement, so the node itself has to
  // keep its data alive for the reads below.
  const JsonNode node = JsonNode::Parse(kDocument)[c.member];
  EXPECT_EQ(node.AsString(), c.text);
  EXPECT_EQ(node.AsInt(), c.integer);
  EXPECT_DOUBLE_EQ(node.AsDouble(), c.number);
  EXPECT_EQ(node.AsBool(), c.boolean);
}

// Integers drop the fraction (2.9 gives 2) and stop at the largest int instead of overflowing, as
// for 123456789012345. Text converts only when all of it is a number: "17" gives 17, but "17
// bones" gives 0. Text is false as a boolean even when it holds a number.
INSTANTIATE_TEST_SUITE_P(
    Members, JsonNodeReads,
    ::testing::Values(ReadCase{"text", "puppy", 0, 0, false}, ReadCase{"int", "42", 42, 42, true},
                      ReadCase{"negative", "-7", -7, -7, true}, ReadCase{"float", "2.5", 2, 2.5, true},
                      ReadCase{"truncates", "2.9", 2, 2.9, true}, ReadCase{"yes", "true", 1, 1, true},
                      ReadCase{"no", "false", 0, 0, false}, ReadCase{"numberText", "17", 17, 17, false},
                      ReadCase{"floatText", "0.25", 0, 0.25, false}, ReadCase{"junkText", "17 bones", 0, 0, false},
                      ReadCase{"null", "", 0, 0, false}, ReadCase{"missing", "", 0, 0, false},
                      ReadCase{"huge", "1e+300", std::numeric_limits<int>::max(), 1e300, true},
                      ReadCase{"hugeInt", "123456789012345", std::numeric_limits<int>::max(), 123456789012345.0,
                               true},
                      ReadCase{"list", "", 0, 0, false}, ReadCase{"object", "", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.member); });

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Failures then name the member instead of dumping the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.member; }

TEST(JsonNode, MissingMembersAndElementsReadAsAbsentAtAnyDepth) {
  const JsonNode root = JsonNode::Parse(kDocument);
  // Indexing an absent node gives another absent node, so a chain needs no check at each step.
  EXPECT_FALSE(root["nope"]["deeper"][3].Exists());
  // An absent node also reads as null. Only Exists and HasMember tell a missing member from one
  // whose value is null, as the last two checks show.
  EXPECT_TRUE(root["nope"].IsNull());
  EXPECT_FALSE(root["text"]["member of a string"].Exists());
  EXPECT_FALSE(root["list"][99].Exists());
  EXPECT_EQ(root["list"][3]["k"].AsInt(), 3);
  EXPECT_EQ(root["object"]["inner"].AsString(), "x");
  EXPECT_EQ(root["list"].Count(), 4u);
  // Count is for containers: a string gives 0 and not its length.
  EXPECT_EQ(root["text"].Count(), 0u);
  EXPECT_TRUE(root["text"].Elements().empty());
  ASSERT_EQ(root["list"].Elements().size(), 4u);
  EXPECT_TRUE(root["list"].Elements()[2].IsNull());
  EXPECT_TRUE(root.HasMember("null"));
  EXPECT_FALSE(root.HasMember("missing"));
}

TEST(JsonNode, MemberNamesComeInDocumentOrderAndOnlyFromObjects) {
  const JsonNode root = JsonNode::Parse(kDocument);
  const std::vector<std::string> names = root.MemberNames();
  // A member added to the shared document changes this number, and one added at either end changes
  // the names below.
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names.front(), "text");
  EXPECT_EQ(names.back(), "object");
  EXPECT_EQ(root["object"].MemberNames(), std::vector<std::string>{"inner"});
  EXPECT_TRUE(root["list"].MemberNames().empty());
  EXPECT_TRUE(root["missing"].MemberNames().empty());
}

// The root and the nodes in between are destroyed at the end of the inner block, yet the element
// must stay readable.
TEST(JsonNode, NodesOutliveTheirParentHandles) {
  JsonNode inner;
  {
    const JsonNode root = JsonNode::Parse(R"({"a":{"b":[5]}})");
    inner = root["a"]["b"][0];
  }
  EXPECT_EQ(inner.AsInt(), 5);
}

TEST(JsonNode, TextThatIsNotJsonIsRefusedWithAReason) {
  // Each text goes through both entry points: TryParse returns nothing and fills in the reason,
  // while Parse gives an absent node.
  for (const std::string text : {"", "{", "{\"a\":}", "not json", "{\"a\":1} trailing", "[1,]"}) {
    std::string error;
    EXPECT_FALSE(JsonNode::TryParse(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_FALSE(JsonNode::Parse(text).Exists()) << text;
  }
}

TEST(JsonNode, HostileNestingIsRefusedInsteadOfExhaustingTheStack) {
  // 100000 nested arrays, properly closed, so only the depth can be the ground for refusal. A
  // parser that recurses per level could run out of stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string error;
  EXPECT_FALSE(JsonNode::TryParse(deep, &error).has_value());
  EXPECT_NE(error.find("nests deeper"), std::string::npos);
  // Brackets inside strings are text, not nesting.
  const std::string quoted = "{\"a\":\"" + std::string(1000, '[') + "\"}";
  EXPECT_TRUE(JsonNode::TryParse(quoted).has_value());
}

TEST(JsonNode, ToJsonGivesTheNodesOwnText) {
  // b stands before a on purpose: sorted members would fail the comparison.
  const JsonNode root = JsonNode::Parse(R"({"b":1,"a":[true,"x"]})");
  EXPECT_EQ(root.ToJson(), R"({"b":1,"a":[true,"x"]})");
  EXPECT_EQ(root["a"].ToJson(), R"([true,"x"])");
  EXPECT_EQ(root["missing"].ToJson(), "null");
}

TEST(JsonWriter, FloatsAreWrittenShortAndReadBackExactly) {
  for (float value : {0.1f, 0.98f, 0.05f, 1.0f / 3.0f, 0.0f, 1e-7f, 123456.78f}) {
    JsonWriter record = JsonWriter::object();
    record["v"] = JsonFloat(value);
    const std::string text = JsonText(record);
    // Compares exactly, without tolerance: the short form must still hold enough digits to single
    // out the same float.
    EXPECT_EQ(JsonNode::Parse(text)["v"].AsFloat(), value) << text;
  }
  JsonWriter record = JsonWriter::object();
  // Widened to double, 0.1f would print as 0.10000000149011612; JsonFloat must give the shortest
  // digits that still name the float.
  record["v"] = JsonFloat(0.1f);
  EXPECT_EQ(JsonText(record), R"({"v":0.1})");
}

TEST(JsonWriter, KeepsDeclarationOrderAndSurvivesBrokenText) {
  JsonWriter record = JsonWriter::object();
  record["zebra"] = 1;
  // These bytes are not valid UTF-8, and the infinity below has no form in JSON. How they are
  // replaced is left open; the text only has to parse.
  record["apple"] = "\xff\xfe broken";
  record["mango"] = JsonFloat(std::numeric_limits<float>::infinity());
  const std::string text = JsonText(record);
  EXPECT_LT(text.find("zebra"), text.find("apple"));
  EXPECT_LT(text.find("apple"), text.find("mango"));
  EXPECT_TRUE(JsonNode::TryParse(text).has_value()) << text;
}

}  // namespace
}  // namespace platform
