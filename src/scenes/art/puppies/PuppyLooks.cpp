/*
 * Turns the puppies' looks file into a list of PuppyLook values, gathering readable complaints
 * instead of stopping at the first mistake. PuppyLooks loads the text once and logs the errors,
 * while ReadPuppyLooks does the parsing and can be called with any text. Colours are read first,
 * then the defaults that may name them, then the puppies, each starting as a copy of the defaults.
 * Small readers return an empty optional for a bad value, and their callers write the message
 * through a Problems object that adds to one shared error list. A puppy with any problem is left
 * out, and the others are kept.
 */
#include "scenes/art/puppies/PuppyLooks.h"

#include "data/JSONSerializer.h"
#include "platform/core/Log.h"
#include "platform/json/JsonNode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace art {
namespace {

using platform::JsonNode;
using platform::PrimitiveShape;

using Palette = std::map<std::string, glm::vec4, std::less<>>;

// Metres; nothing on a puppy is as large as two, and nothing is nothing.
constexpr float kLeast = 0.001f;
constexpr float kMost = 2.0f;
// Patches are in their part's units, which a patch may overhang a few times over.
constexpr float kPatchReach = 5.0f;

// Ties a key of the file to a member of PuppyLook, so that ReadField can fill any colour with one
// loop.
struct ColourField {
  const char* name;
  glm::vec4 PuppyLook::*field;
};

// The array's count must match its rows. A larger count would leave rows with a null name, which
// ReadField would then compare with the key.
constexpr std::array<ColourField, 9> kColourFields = {{
    {"coat", &PuppyLook::coat},
    {"muzzleColour", &PuppyLook::muzzleColour},
    {"earColour", &PuppyLook::earColour},
    {"legColour", &PuppyLook::legColour},
    {"pawColour", &PuppyLook::pawColour},
    {"tailColour", &PuppyLook::tailColour},
    {"tailTipColour", &PuppyLook::tailTipColour},
    {"eyeColour", &PuppyLook::eyeColour},
    {"noseColour", &PuppyLook::noseColour},
}};

// Like ColourField, with the range a value must lie in. The same two limits are printed in the
// error message.
struct NumberField {
  const char* name;
  float PuppyLook::*field;
  float least;
  float most;
};

// kLeast as the lower limit keeps sizes above zero. The eye height and the tail angle may be
// negative, so they have limits of their own.
constexpr std::array<NumberField, 13> kNumberFields = {{
    {"bodyLength", &PuppyLook::bodyLength, kLeast, kMost},
    {"bodyWidth", &PuppyLook::bodyWidth, kLeast, kMost},
    {"bodyHeight", &PuppyLook::bodyHeight, kLeast, kMost},
    {"legLength", &PuppyLook::legLength, kLeast, kMost},
    {"legRadius", &PuppyLook::legRadius, kLeast, kMost},
    {"headSize", &PuppyLook::headSize, kLeast, kMost},
    {"muzzleLength", &PuppyLook::muzzleLength, kLeast, kMost},
    {"muzzleWidth", &PuppyLook::muzzleWidth, kLeast, kMost},
    {"eyeHeight", &PuppyLook::eyeHeight, -1.0f, 1.0f},
    {"eyeSize", &PuppyLook::eyeSize, kLeast, 1.0f},
    {"tailLength", &PuppyLook::tailLength, kLeast, kMost},
    {"tailThickness", &PuppyLook::tailThickness, kLeast, kMost},
    {"tailAngle", &PuppyLook::tailAngle, -180.0f, 180.0f},
}};

// The spelling in the file beside the value it stands for. Named compares it exactly, capitals
// included, and Choices lists the names in this order.
template <class Enum, std::size_t N>
using Names = std::array<std::pair<const char*, Enum>, N>;

constexpr Names<EarStyle, 3> kEarStyles = {{{"Drooping", EarStyle::Drooping},
                                            {"Folded", EarStyle::Folded},
                                            {"Upright", EarStyle::Upright}}};
constexpr Names<TailStyle, 5> kTailStyles = {{{"Straight", TailStyle::Straight},
                                              {"Stub", TailStyle::Stub},
                                              {"Curled", TailStyle::Curled},
                                              {"Pom", TailStyle::Pom},
                                              {"Feathered", TailStyle::Feathered}}};
constexpr Names<PatchAnchor, 4> kAnchors = {{{"Body", PatchAnchor::Body},
                                             {"Head", PatchAnchor::Head},
                                             {"Legs", PatchAnchor::Legs},
                                             {"Ears", PatchAnchor::Ears}}};
constexpr Names<PrimitiveShape, 4> kShapes = {{{"Sphere", PrimitiveShape::Sphere},
                                               {"Box", PrimitiveShape::Box},
                                               {"Capsule", PrimitiveShape::Capsule},
                                               {"Cylinder", PrimitiveShape::Cylinder}}};

template <class Enum, std::size_t N>
std::string Choices(const Names<Enum, N>& names) {
  std::string text;
  // Puts nothing before the first name, " or " before the last and a comma before those between:
  // the ear styles become "Drooping, Folded or Upright".
  for (std::size_t k = 0; k < N; ++k) text += (k == 0 ? "" : k + 1 == N ? " or " : ", ") + std::string(names[k].first);
  return text;
}

// What a wrong value is, as the file has it, short enough for one line.
std::string Shown(const JsonNode& node) {
  std::string text = node.ToJson();
  // Text of 41 characters or more keeps its first 37 and gets three dots, so the result is at most
  // 40 long.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Compares without regard to capitals, so "beagle" repeats "Beagle". Giving std::equal both ends
// makes names of different length unequal, and the casts are needed because tolower is undefined
// for a negative char.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Collects what is wrong with one part of the file, each line prefixed with where it is.
class Problems {
 public:
  // Keeps a reference to the list, which must outlive this object. Several Problems may share one
  // list, and their lines then stand in the order they were added.
  Problems(std::vector<std::string>& errors, std::string where) : errors_(errors), where_(std::move(where)) {}

  void Add(const std::string& what) {
    errors_.push_back(std::string(kPuppyLooksFile) + ", " + where_ + ": " + what);
    ++count_;
  }
  // Counts what was added through this object alone, so errors from earlier parts of the file do
  // not make a good puppy look bad.
  bool Any() const { return count_ > 0; }

 private:
  std::vector<std::string>& errors_;
  std::string where_;
  int count_ = 0;
};

std::optional<float> Number(const JsonNode& node, float least, float most) {
  if (!node.IsNumber()) return std::nullopt;
  const double value = node.AsDouble();
  // The finite check is there for NaN, which would slip through both comparisons because they are
  // false for it. The range is tested on the double, before it is narrowed to a float.
  if (!std::isfinite(value) || value < least || value > most) return std::nullopt;
  return static_cast<float>(value);
}

// Three numbers, each from `least` to `most`.
std::optional<glm::vec3> Triple(const JsonNode& node, float least, float most) {
  if (!node.IsArray() || node.Count() != 3) return std::nullopt;
  glm::vec3 value{0.0f};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::optional<float> part = Number(node[k], least, most);
    // One bad number fails the whole triple, so a half-read value does not reach the look.
    if (!part) return std::nullopt;
    value[static_cast<int>(k)] = *part;
  }
  return value;
}

// A colour is [red, green, blue] from 0 to 1, or the name of one of the file's colours.
std::optional<glm::vec4> ColourValue(const JsonNode& node, const Palette* palette) {
  // With no palette a string falls through to Triple, which refuses it as it is not an array. That
  // is how ReadPalette keeps one colour from being defined by another's name.
  if (node.IsString() && palette != nullptr) {
    const auto found = palette->find(node.AsString());
    if (found == palette->end()) return std::nullopt;
    return found->second;
  }
  const std::optional<glm::vec3> rgb = Triple(node, 0.0f, 1.0f);
  if (!rgb) return std::nullopt;
  // The file has no way to give opacity: colours come out with an alpha of 1.
  return glm::vec4(*rgb, 1.0f);
}

template <class Enum, std::size_t N>
std::optional<Enum> Named(const JsonNode& node, const Names<Enum, N>& names) {
  for (const auto& [name, value] : names)
    if (node.IsString() && node.AsString() == name) return value;
  return std::nullopt;
}

// A bad colour is reported and left out, and the rest are still usable. A field that names the
// missing one is then reported again where it is used.
Palette ReadPalette(const JsonNode& colours, std::vector<std::string>& errors) {
  Palette palette;
  Problems problems(errors, "colours");
  if (!colours.IsObject()) {
    problems.Add("must be an object of colour names, each [red, green, blue] from 0 to 1");
    return palette;
  }
  for (const std::string& name : colours.MemberNames()) {
    if (const std::optional<glm::vec4> colour = ColourValue(colours[name], nullptr)) {
      palette.emplace(name, *colour);
    } else {
      problems.Add("\"" + name + "\" must be [red, green, blue], each from 0 to 1; it is " + Shown(colours[name]));
    }
  }
  return palette;
}

// Reads one patch, where "on", "at", "size" and "colour" are required and "shape" may be absent.
// `which` is its place in the list, such as "patch 2", and starts each message.
std::optional<CoatPatch> ReadPatch(const JsonNode& node, const Palette& palette, Problems& problems,
                                   const std::string& which) {
  if (!node.IsObject()) {
    problems.Add(which + " must be an object with \"on\", \"at\", \"size\" and \"colour\"");
    return std::nullopt;
  }
  CoatPatch patch;
  bool good = true;
  // Reports and marks the patch as bad but does not leave the function, so one run shows
  // everything that is wrong with it.
  const auto wrong = [&](const std::string& what) {
    problems.Add(which + ": " + what);
    good = false;
  };
  for (const std::string& key : node.MemberNames()) {
    if (key != "on" && key != "shape" && key != "at" && key != "size" && key != "colour")
      wrong("\"" + key + "\" is not a part of a patch; a patch has \"on\", \"shape\", \"at\", \"size\" and \"colour\"");
  }
  if (const auto anchor = Named(node["on"], kAnchors)) {
    patch.anchor = *anchor;
  } else {
    wrong("\"on\" must be " + Choices(kAnchors) + "; it is " + Shown(node["on"]));
  }
  // Asking for the member first separates a missing shape, which keeps CoatPatch's own default,
  // from a wrong one, which is an error.
  if (node.HasMember("shape")) {
    if (const auto shape = Named(node["shape"], kShapes)) {
      patch.shape = *shape;
    } else {
      wrong("\"shape\" must be " + Choices(kShapes) + "; it is " + Shown(node["shape"]));
    }
  }
  if (const auto at = Triple(node["at"], -kPatchReach, kPatchReach)) {
    patch.position = *at;
  } else {
    // The 5 is written out here and in the size message below, so a change to kPatchReach needs
    // both texts changed too.
    wrong("\"at\" must be three numbers from -5 to 5; it is " + Shown(node["at"]));
  }
  if (const auto size = Triple(node["size"], kLeast, kPatchReach)) {
    patch.size = *size;
  } else {
    wrong("\"size\" must be three numbers above 0 and at most 5; it is " + Shown(node["size"]));
  }
  if (const auto colour = ColourValue(node["colour"], &palette)) {
    patch.colour = *colour;
  } else {
    wrong("\"colour\" must be a colour name of the file or [red, green, blue]; it is " + Shown(node["colour"]));
  }
  return good ? std::optional<CoatPatch>(patch) : std::nullopt;
}

// A field that names one of `names`; always true, as the key is known.
template <class Enum, std::size_t N>
bool ReadNamed(const std::string& key, const JsonNode& value, const Names<Enum, N>& names, Enum& into,
               Problems& problems) {
  if (const auto named = Named(value, names)) {
    into = *named;
  } else {
    problems.Add("\"" + key + "\" must be " + Choices(names) + "; it is " + Shown(value));
  }
  return true;
}

// One field of an entry; false when the key is none that a look has.
bool ReadField(const std::string& key, const JsonNode& value, const Palette& palette, PuppyLook& look,
               Problems& problems) {
  // The tables are searched first, then the keys with a form of their own. A known key with a bad
  // value still returns true: false would make ReadFields add a second, misleading complaint that
  // the key does not exist.
  for (const ColourField& field : kColourFields) {
    if (key != field.name) continue;
    if (const auto colour = ColourValue(value, &palette)) {
      look.*field.field = *colour;
    } else {
      problems.Add("\"" + key + "\" must be a colour name of the file or [red, green, blue]; it is " + Shown(value));
    }
    return true;
  }
  for (const NumberField& field : kNumberFields) {
    if (key != field.name) continue;
    if (const auto number = Number(value, field.least, field.most)) {
      look.*field.field = *number;
    } else {
      // A stream prints the limits short, as "0.001 to 2", where std::to_string would give six
      // decimals.
      std::ostringstream range;
      range << field.least << " to " << field.most;
      problems.Add("\"" + key + "\" must be a number from " + range.str() + "; it is " + Shown(value));
    }
    return true;
  }
  if (key == "earSize") {
    if (const auto size = Triple(value, kLeast, kMost)) {
      look.earSize = *size;
    } else {
      problems.Add("\"earSize\" must be three numbers above 0 (across, down, thick); it is " + Shown(value));
    }
    return true;
  }
  if (key == "earStyle") return ReadNamed(key, value, kEarStyles, look.earStyle, problems);
  if (key == "tailStyle") return ReadNamed(key, value, kTailStyles, look.tailStyle, problems);
  if (key == "patches") {
    if (!value.IsArray()) {
      problems.Add("\"patches\" must be a list of patches; it is " + Shown(value));
      return true;
    }
    // The look may already hold the patches of the defaults. Clearing them makes a puppy's list
    // replace those: with two default patches and one of its own it ends with one, and an empty
    // list leaves it with none.
    look.patches.clear();
    const std::vector<JsonNode> patches = value.Elements();
    for (std::size_t k = 0; k < patches.size(); ++k) {
      // A bad patch is skipped here, but its problem also counts against the entry. In the
      // defaults the other patches stay; in a puppy the whole puppy is dropped.
      if (auto patch = ReadPatch(patches[k], palette, problems, "patch " + std::to_string(k + 1)))
        look.patches.push_back(*patch);
    }
    return true;
  }
  return false;
}

// Every field of `entry` over `look`; `breed` is only allowed, and then required, for a puppy.
void ReadFields(const JsonNode& entry, const Palette& palette, PuppyLook& look, Problems& problems, bool isPuppy) {
  for (const std::string& key : entry.MemberNames()) {
    // ReadPuppy has already taken the breed. In the defaults the key is not skipped, so it is
    // reported as unknown.
    if (key == "breed" && isPuppy) continue;
    if (!ReadField(key, entry[key], palette, look, problems))
      problems.Add("\"" + key + "\" is not a part of a puppy's look");
  }
}

// Counts from 1 for the reader: index 0 with the breed "Beagle" gives "puppy 1 (Beagle)". It runs
// before the entry is known to be an object, so it relies on the lookup giving no string for other
// kinds.
std::string WhereIs(const JsonNode& entry, std::size_t index) {
  std::string where = "puppy " + std::to_string(index + 1);
  if (entry["breed"].IsString() && !entry["breed"].AsString().empty()) where += " (" + entry["breed"].AsString() + ")";
  return where;
}

std::optional<PuppyLook> ReadPuppy(const JsonNode& entry, std::size_t index, const Palette& palette,
                                   const PuppyLook& defaults, const std::vector<PuppyLook>& earlier,
                                   std::vector<std::string>& errors) {
  Problems problems(errors, WhereIs(entry, index));
  if (!entry.IsObject()) {
    problems.Add("must be an object with its \"breed\" and what it changes of the defaults");
    return std::nullopt;
  }
  PuppyLook look = defaults;
  // Set even when the file gives none, so that the breed of the copied defaults cannot stand in
  // for a missing one. A breed that is not a string counts as missing.
  look.breed = entry["breed"].IsString() ? entry["breed"].AsString() : std::string();
  if (look.breed.empty()) problems.Add("has no \"breed\": every puppy needs its catalog name");
  // `earlier` holds the puppies accepted so far. If the first of two with the same breed was
  // dropped for an error, the second is therefore not called a repeat.
  const bool repeated = std::any_of(earlier.begin(), earlier.end(),
                                    [&](const PuppyLook& other) { return SameName(other.breed, look.breed); });
  if (!look.breed.empty() && repeated) problems.Add("\"" + look.breed + "\" is there already; each breed once");
  // Runs even after trouble with the breed, so the mistakes in the other fields are reported in
  // the same run.
  ReadFields(entry, palette, look, problems, true);
  if (problems.Any()) return std::nullopt;
  return look;
}

}  // namespace

// The table can hold both looks and errors, so a caller must check both. Looks keep the order of
// the file, but a dropped puppy moves the later ones up: if puppy 2 is bad, puppy 3 is at index 1.
PuppyLookTable ReadPuppyLooks(std::string_view text) {
  PuppyLookTable table;
  std::string reason;
  const std::optional<JsonNode> root = JsonNode::TryParse(text, &reason);
  Problems file(table.errors, "the whole file");
  if (!root) {
    file.Add("is not JSON (" + reason + ")");
    return table;
  }
  if (!root->IsObject()) {
    file.Add("must be an object with \"colours\", \"defaults\" and \"puppies\"");
    return table;
  }
  // An unknown key at the top is reported, and reading goes on with the known ones.
  for (const std::string& key : root->MemberNames()) {
    if (key != "colours" && key != "defaults" && key != "puppies")
      file.Add("\"" + key + "\" is not a part of the file; it has \"colours\", \"defaults\" and \"puppies\"");
  }
  const Palette palette = ReadPalette((*root)["colours"], table.errors);
  PuppyLook defaults;
  // A bad default is reported and leaves PuppyLook's built-in value in place. The puppies are
  // still read from what was good, as they are when the defaults are missing altogether.
  if ((*root)["defaults"].IsObject()) {
    Problems problems(table.errors, "defaults");
    ReadFields((*root)["defaults"], palette, defaults, problems, false);
  } else {
    file.Add("has no \"defaults\" object, the look every puppy starts from");
  }
  const JsonNode puppies = (*root)["puppies"];
  if (!puppies.IsArray() || puppies.Count() == 0) {
    file.Add("has no \"puppies\": there must be a list with at least one puppy");
    return table;
  }
  const std::vector<JsonNode> entries = puppies.Elements();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The look is added after ReadPuppy returns, so a puppy is not compared with itself in the
    // search for repeats.
    if (auto look = ReadPuppy(entries[k], k, palette, defaults, table.looks, table.errors))
      table.looks.push_back(std::move(*look));
  }
  return table;
}

const std::vector<PuppyLook>& PuppyLooks() {
  // A local static is filled on the first call and kept until the program ends, so the returned
  // reference stays valid and later changes to the file are not seen.
  static const std::vector<PuppyLook> looks = [] {
    const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(kPuppyLooksFile);
    PuppyLookTable table;
    if (text) {
      table = ReadPuppyLooks(*text);
    } else {
      table.errors.push_back(std::string("The puppies' looks, Data/") + kPuppyLooksFile +
                             ", are missing from the game's resources. Reinstall the game, or point WOOFDEN_ASSETS "
                             "at its assets folder.");
    }
    // Logged even when some looks were read, since a dropped puppy would otherwise vanish without
    // a word.
    for (const std::string& error : table.errors) platform::log::Error(error);
    if (!table.looks.empty()) return table.looks;
    platform::log::Error("No puppy look could be read; every puppy is drawn plain until the looks file is mended.");
    // Callers can count on at least one look: a default-built one, given a breed so that it has a
    // name.
    PuppyLook plain;
    plain.breed = "Beagle";
    // The type is spelled out because both returns of the lambda must deduce to the same one, and
    // a bare braced list would not.
    return std::vector<PuppyLook>{plain};
  }();
  return looks;
}

}  // namespace art
