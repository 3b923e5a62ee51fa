/*
 * Feeds looks files as text to ReadPuppyLooks and checks the looks and error lines that come back.
 * One test reads the packed file and holds it against the catalogue, and another checks how an
 * entry is laid over the defaults. The remaining cases each break one thing in a small valid file
 * and state what the error must say and how many looks survive. The helpers build that small file
 * and search the errors.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/JSONSerializer.h"
#include "platform/json/JsonNode.h"
#include "scenes/art/puppies/PuppyLooks.h"

namespace {

// A small looks file around one puppy entry, for the cases below to break one part of.
std::string File(const std::string& puppy, const std::string& colours = R"({"red": [0.9, 0.2, 0.1]})",
                 const std::string& defaults = R"({"coat": "red", "legLength": 0.3})") {
  // The arguments are pasted in as raw JSON, so a case can pass any text. The sound "Spare" entry
  // always follows as puppy 2, which shows whether a mistake in the first entry spoils its
  // neighbour.
  return R"({"colours": )" + colours + R"(, "defaults": )" + defaults + R"(, "puppies": [)" + puppy +
         R"(, {"breed": "Spare"}]})";
}

// All the parts must be in the same error line; parts spread over several errors do not count.
bool AnyErrorHas(const art::PuppyLookTable& table, const std::vector<std::string>& parts) {
  for (const std::string& error : table.errors) {
    bool all = true;
    for (const std::string& part : parts) all = all && error.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// Text for failure messages only, with every error on a line of its own.
std::string Errors(const art::PuppyLookTable& table) {
  std::string text;
  for (const std::string& error : table.errors) text += "\n  " + error;
  return text;
}

// Ties the two packed files together: a puppy added, renamed or moved in the catalogue needs the
// same change in the looks.
TEST(PuppyLooks, ThePackedFileReadsWithoutAnErrorAndHasALookForEveryCataloguePuppyInItsOrder) {
  const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(art::kPuppyLooksFile);
  ASSERT_TRUE(text) << "the looks are packed with the game";
  const art::PuppyLookTable table = art::ReadPuppyLooks(*text);
  EXPECT_TRUE(table.errors.empty()) << Errors(table);
  const std::optional<std::string> catalog = JSONSerializer::LoadJsonFromResources("Woofden_PetCollectionDB.json");
  ASSERT_TRUE(catalog);
  std::vector<std::string> puppies;
  for (const platform::JsonNode& entry : platform::JsonNode::Parse(*catalog)["PetCollection"].Elements())
    puppies.push_back(entry["assetName"].AsString());
  std::vector<std::string> breeds;
  for (const art::PuppyLook& look : table.looks) breeds.push_back(look.breed);
  // Comparing whole lists checks number, spelling and order at once.
  EXPECT_EQ(breeds, puppies);
}

// Mutt names some fields and leaves the rest, while the spare names only its breed, so the two
// together show what is overridden and what is inherited.
TEST(PuppyLooks, AnEntryStartsFromTheDefaultsAndChangesOnlyWhatItNames) {
  const art::PuppyLookTable table =
      art::ReadPuppyLooks(File(R"({"breed": "Mutt", "legLength": 0.2, "earStyle": "Upright",
                                   "patches": [{"on": "Head", "shape": "Box", "at": [0, 1, 0], "size": [1, 1, 1],
                                                "colour": [0, 0, 1]}]})"));
  ASSERT_TRUE(table.errors.empty()) << Errors(table);
  // Mutt and the spare. Fatal, since both are indexed below.
  ASSERT_EQ(table.looks.size(), 2u);
  const art::PuppyLook& mutt = table.looks[0];
  EXPECT_EQ(mutt.breed, "Mutt");
  EXPECT_FLOAT_EQ(mutt.legLength, 0.2f);
  // Mutt gives no coat, so this is the default "red" looked up in the palette. Three numbers are
  // given and alpha becomes 1.
  EXPECT_EQ(mutt.coat, glm::vec4(0.9f, 0.2f, 0.1f, 1.0f)) << "the defaults' colour, by its name";
  EXPECT_EQ(mutt.earStyle, art::EarStyle::Upright);
  ASSERT_EQ(mutt.patches.size(), 1u);
  EXPECT_EQ(mutt.patches[0].anchor, art::PatchAnchor::Head);
  EXPECT_EQ(mutt.patches[0].shape, platform::PrimitiveShape::Box);
  EXPECT_EQ(mutt.patches[0].colour, glm::vec4(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(table.looks[1].legLength, 0.3f) << "the spare keeps the defaults";
}

struct BrokenCase {
  // Also becomes the name of the generated test, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::string text;
  // What one error line must say, all of it: where the mistake is and what it is.
  std::vector<std::string> says;
  // How many looks are still read.
  std::size_t looks;
};

class BrokenLooks : public ::testing::TestWithParam<BrokenCase> {};

// A mistake is told in one line that names the file, the place and the field, and takes out only what it is in.
TEST_P(BrokenLooks, AreToldInAClearLineAndLeaveOutOnlyTheBrokenEntry) {
  // Each case runs through the same two checks: one line says everything it should, and the
  // expected number of looks is left.
  const BrokenCase& c = GetParam();
  const art::PuppyLookTable table = art::ReadPuppyLooks(c.text);
  std::vector<std::string> says = c.says;
  // Added here for every case, so the rows need not repeat the file's name.
  says.push_back(art::kPuppyLooksFile);
  EXPECT_TRUE(AnyErrorHas(table, says)) << Errors(table);
  EXPECT_EQ(table.looks.size(), c.looks) << Errors(table);
}

// The count tells how far a mistake reaches. One that spoils the whole file leaves 0, one inside
// an entry leaves the other entry and so 1, and one in the colours or defaults leaves both, 2.
// "SameBreedTwice" puts "spare" before "Spare": the second is refused, so breeds are compared
// without regard to case.
INSTANTIATE_TEST_SUITE_P(
    PuppyLooks, BrokenLooks,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"puppies\": [", {"is not JSON"}, 0},
        BrokenCase{"NotAnObject", "[]", {"must be an object"}, 0},
        BrokenCase{"NoPuppies", R"({"colours": {}, "defaults": {}, "puppies": []})", {"at least one puppy"}, 0},
        BrokenCase{"UnknownTopPart", R"({"colours": {}, "defaults": {}, "dogs": [], "puppies": [{"breed": "A"}]})",
                   {"\"dogs\" is not a part of the file"}, 1},
        BrokenCase{"NoBreed", File(R"({"legLength": 0.2})"), {"puppy 1", "no \"breed\""}, 1},
        BrokenCase{"SameBreedTwice", File(R"({"breed": "spare"})"), {"puppy 2 (Spare)", "there already"}, 1},
        BrokenCase{"MistypedField", File(R"({"breed": "Mutt", "legLenght": 0.2})"),
                   {"puppy 1 (Mutt)", "\"legLenght\" is not a part"}, 1},
        BrokenCase{"NumberAsText", File(R"({"breed": "Mutt", "legLength": "long"})"),
                   {"puppy 1 (Mutt)", "\"legLength\" must be a number", "\"long\""}, 1},
        BrokenCase{"NegativeSize", File(R"({"breed": "Mutt", "headSize": -0.2})"), {"\"headSize\"", "-0.2"}, 1},
        BrokenCase{"UnknownColourName", File(R"({"breed": "Mutt", "coat": "plaid"})"),
                   {"puppy 1 (Mutt)", "\"coat\"", "plaid"}, 1},
        BrokenCase{"ColourOutOfRange", File(R"({"breed": "Mutt", "coat": [2, 0, 0]})"), {"\"coat\""}, 1},
        BrokenCase{"UnknownEarStyle", File(R"({"breed": "Mutt", "earStyle": "Floppy"})"),
                   {"\"earStyle\" must be Drooping, Folded or Upright", "Floppy"}, 1},
        BrokenCase{"EarSizeOfTwo", File(R"({"breed": "Mutt", "earSize": [0.1, 0.2]})"), {"\"earSize\""}, 1},
        BrokenCase{"PatchOnNothing",
                   File(R"({"breed": "Mutt", "patches": [{"on": "Tail", "at": [0,0,0], "size": [1,1,1],
                                                           "colour": "red"}]})"),
                   {"puppy 1 (Mutt)", "patch 1", "\"on\" must be Body, Head, Legs or Ears"}, 1},
        BrokenCase{"PatchWithoutColour",
                   File(R"({"breed": "Mutt", "patches": [{"on": "Body", "at": [0,0,0], "size": [1,1,1]}]})"),
                   {"patch 1", "\"colour\""}, 1},
        BrokenCase{"BadPaletteColour", File(R"({"breed": "Mutt"})", R"({"red": "crimson"})", "{}"),
                   {"colours", "\"red\" must be [red, green, blue]"}, 2},
        BrokenCase{"BadDefault", File(R"({"breed": "Mutt"})", "{}", R"({"tailStyle": "Wagging"})"),
                   {"defaults", "\"tailStyle\""}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The test framework picks this up by the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

}  // namespace
