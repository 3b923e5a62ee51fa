/*
 * Holds the player's record and moves it between memory and JSON. Loading goes through
 * FieldReader, which repairs values of the wrong type and notes their names, and turns the two
 * stored lists into maps keyed by id; the result becomes the shared `instance`. Writing has two
 * paths: ToJsonText builds the text straight from the maps through ObjectText, while ToJson builds
 * a document from the list members and so needs PrepareForWriting first. The loader and both
 * writers name the members by hand, so a new saved member has to be added to each.
 */
#include "data/UserInfo.h"

#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

// There is a record object from the start, before anything is loaded. A load puts a new object
// here instead of refilling this one, so a pointer copied earlier goes on showing the old record.
std::shared_ptr<UserInfo> UserInfo::instance = std::make_shared<UserInfo>();

namespace {

// Reads the members of a loaded record by the types they must have. A value
// of another type, or out of range, is defaulted or clamped as the forgiving
// reader would, and also reported: the first saves of such a record must not
// rotate the last good backup out, nor overwrite the cloud copy.
class FieldReader {
 public:
  // Keeps a reference to the caller's list, which must outlive the reader.
  explicit FieldReader(std::vector<std::string>& repaired) : repaired_(repaired) {}

  // A missing member is no repair: it gives the reader's default without a report, here and in the
  // methods below. A number or a boolean is kept as its text, so 12 loads as "12", but a list or
  // an object loads as the empty text; both are reported.
  std::string Text(const platform::JsonNode& node, const std::string& name) {
    if (!node.Exists() || node.IsString()) return node.AsString();
    const std::string value = node.IsNumber() || node.IsBool() ? node.AsString() : std::string();
    Report(name, node, "is not a text", "\"" + value + "\"");
    return value;
  }

  int Int(const platform::JsonNode& node, const std::string& name) {
    if (!node.Exists()) return 0;
    if (!node.IsNumber()) {
      // A number written as a text still counts; "1,000" or a list does not.
      const int fromText = node.IsString() ? node.AsInt() : 0;
      Report(name, node, "is not a number", std::to_string(fromText));
      return fromText;
    }
    // The double shows what the int cannot: 3000000000 is above 2147483647 and 2.5 has a fraction.
    // Either is reported, but the value returned is still what AsInt makes of it. The range is
    // tested first, so one value gives at most one report.
    const double value = node.AsDouble();
    const int read = node.AsInt();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      Report(name, node, "is out of range", std::to_string(read));
    } else if (value != std::trunc(value)) {
      Report(name, node, "is not a whole number", std::to_string(read));
    }
    return read;
  }

  long long Count(const platform::JsonNode& node, const std::string& name) {
    if (!node.Exists()) return 0;
    const double value = node.AsDouble();
    // Stricter than Int: -1, 2.5 and the text "7" all load as 0. The range test also comes before
    // the cast below, so the cast gets only values that a long long can hold.
    if (!node.IsNumber() || value < 0 || value > kLargestCount || value != std::trunc(value)) {
      Report(name, node, "is not a count", "0");
      return 0;
    }
    return static_cast<long long>(value);
  }

  // A fill of a bar, 0 to 1.
  float Fill(const platform::JsonNode& node, const std::string& name) {
    if (!node.Exists()) return 0;
    if (!node.IsNumber()) {
      Report(name, node, "is not a number", "0");
      return 0;
    }
    const double value = node.AsDouble();
    if (value >= 0 && value <= 1) return static_cast<float>(value);
    // 1.3 loads as 1 and -0.2 as 0. Unlike Int, this method does not accept a number written as a
    // text, which has already become 0 above.
    const float clamped = value > 1 ? 1.0f : 0.0f;
    Report(name, node, "is not between 0 and 1", clamped > 0 ? "1" : "0");
    return clamped;
  }

  bool Bool(const platform::JsonNode& node, const std::string& name) {
    if (!node.Exists() || node.IsBool()) return node.AsBool();
    const bool value = node.AsBool();
    Report(name, node, "is not true or false", value ? "true" : "false");
    return value;
  }

  // Bad elements are dropped one by one and the good ones keep their order: ["a", 5, "b"] loads as
  // "a", "b", with name[1] reported.
  std::vector<std::string> Texts(const platform::JsonNode& node, const std::string& name) {
    std::vector<std::string> texts;
    if (!node.Exists()) return texts;
    if (!node.IsArray()) {
      Report(name, node, "is not a list", "an empty list");
      return texts;
    }
    const std::vector<platform::JsonNode> elements = node.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].IsString()) {
        texts.push_back(elements[i].AsString());
      } else {
        Report(name + "[" + std::to_string(i) + "]", elements[i], "is not a text", "left out");
      }
    }
    return texts;
  }

  // The elements of a list of objects, named by their place in it; anything else is reported and left out.
  std::vector<std::pair<std::string, platform::JsonNode>> Objects(const platform::JsonNode& node,
                                                                  const std::string& name) {
    std::vector<std::pair<std::string, platform::JsonNode>> objects;
    if (!node.Exists()) return objects;
    if (!node.IsArray()) {
      Report(name, node, "is not a list", "an empty list");
      return objects;
    }
    const std::vector<platform::JsonNode> elements = node.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
      // The index is the place in the stored list, counting the elements left out, so a report
      // about a field such as "activityProgress[2].id" points at the right entry of the file.
      const std::string place = name + "[" + std::to_string(i) + "]";
      if (elements[i].IsObject()) {
        objects.emplace_back(place, elements[i]);
      } else {
        Report(place, elements[i], "is not an entry", "left out");
      }
    }
    return objects;
  }

 private:
  static constexpr double kLargestCount = 9007199254740992.0;  // 2^53: every count below reads back exactly
  static constexpr std::size_t kShownLength = 40;

  void Report(const std::string& name, const platform::JsonNode& node, const std::string& why, const std::string& now) {
    std::string held = node.ToJson();
    // A stray list or object could be very long; the log gets its first 40 bytes and three dots.
    if (held.size() > kShownLength) held = held.substr(0, kShownLength) + "...";
    platform::log::Warning("The player record's \"" + name + "\" holds " + held + ", which " + why + "; it loads as " +
                           now + ".");
    // One name here is enough to mark the record: PlayerFile::SaveRecord passes
    // repairedOnLoad.empty() as `goodRecord`, and a save without it does not turn the file it
    // replaces into the backup.
    repaired_.push_back(name);
  }

  std::vector<std::string>& repaired_;
};

// The values come out in key order, so the same map gives the same list however its entries were
// added.
template <typename Value>
std::vector<Value> ValuesOf(const std::map<std::string, Value>& map) {
  std::vector<Value> values;
  values.reserve(map.size());
  for (const auto& [key, value] : map) values.push_back(value);
  return values;
}

template <typename Value>
platform::JsonWriter ArrayOf(const std::optional<std::vector<Value>>& list) {
  platform::JsonWriter array = platform::JsonWriter::array();
  // A list that was never filled is written as [], not as null.
  if (!list) return array;
  for (const Value& value : *list) array.push_back(value.ToJson());
  return array;
}

// Our own writers never repeat an id; a record that does was edited by hand or
// broken elsewhere, so the first entry stands and the rest are reported.
template <typename Value>
void AddUnique(std::map<std::string, Value>& map, Value value, const char* what) {
  // Copied first, because `value` is moved into the call below and its id is still needed for the
  // warning.
  const std::string id = value.id;
  if (!map.emplace(id, std::move(value)).second) {
    platform::log::Warning(std::string("The player record lists the ") + what + " \"" + id +
                           "\" twice; the first entry is kept.");
  }
}

// Starts from a default stack and reads each member under its full path for the reports.
// layoutIndex is written but not read here, so a loaded stack has the default one.
UserInfo::FoodInventory FoodFromJson(const platform::JsonNode& json, FieldReader& read, const std::string& name) {
  UserInfo::FoodInventory food;
  food.id = read.Text(json["id"], name + ".id");
  food.iconURL = read.Text(json["iconURL"], name + ".iconURL");
  food.count = read.Int(json["count"], name + ".count");
  food.xp = read.Int(json["xp"], name + ".xp");
  food.progressFillAmount = read.Fill(json["progressFillAmount"], name + ".progressFillAmount");
  return food;
}

// Uses the default constructor, not the one taking an id, so a missing lastTimeActivityDone stays
// empty instead of becoming the current time.
ActivityProgress ActivityFromJson(const platform::JsonNode& json, FieldReader& read, const std::string& name) {
  ActivityProgress progress;
  progress.id = read.Text(json["id"], name + ".id");
  progress.lastProgressFillAmount = read.Fill(json["lastProgressFillAmount"], name + ".lastProgressFillAmount");
  progress.lastTimeActivityDone = read.Text(json["lastTimeActivityDone"], name + ".lastTimeActivityDone");
  progress.lastTimeRewarded = read.Text(json["lastTimeRewarded"], name + ".lastTimeRewarded");
  return progress;
}

// Pieces of the compact text, each as JsonText would write it.
void AppendText(std::string& out, const std::string& text) {
  // The bytes are taken as unsigned, so those of a non-ASCII letter count as above 0x7f rather
  // than as negative. "Bed 1" is plain and is copied as it is; a text with a quote, a backslash, a
  // line break or an accent is not.
  const bool plain = std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    // Escapes and broken UTF-8 are rare: the writer of the document handles them as it always has.
    out += platform::JsonText(platform::JsonWriter(text));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendNumber(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion fits. No
  // terminator is written, which is why the end pointer sets the length.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, error == std::errc() ? end : digits);
}

// The JSON library's own conversion of a double, the one its documents are
// dumped with, without making a document for each number.
void AppendFill(std::string& out, float value) {
  char digits[64];
  // An internal function of the library, so an update of the library may change it. It needs a
  // finite number and writes no terminator; the length comes from the returned end.
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, platform::JsonFloat(value));
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// One JSON object's members, in the order written, each after a comma but the first.
class ObjectText {
 public:
  explicit ObjectText(std::string& out) : out_(out) { out_ += '{'; }
  // The object is closed by leaving the scope, so the text is whole JSON only after that. A nested
  // ObjectText on the same buffer has to end before its parent writes again.
  ~ObjectText() { out_ += '}'; }
  // A copy would write a second closing brace when it is destroyed.
  ObjectText(const ObjectText&) = delete;
  ObjectText& operator=(const ObjectText&) = delete;

  void Text(const char* name, const std::string& value) { AppendText(Named(name), value); }
  void Number(const char* name, long long value) { AppendNumber(Named(name), value); }
  void Fill(const char* name, float value) { AppendFill(Named(name), value); }
  void Flag(const char* name, bool value) { Named(name) += value ? "true" : "false"; }
  void Null(const char* name) { Named(name) += "null"; }
  void Texts(const char* name, const std::vector<std::string>& texts) {
    std::string& out = Named(name);
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out += ',';
      AppendText(out, texts[i]);
    }
    out += ']';
  }
  // A map's entries in the order PrepareForWriting lists them, each an object written by `write`.
  template <typename Value, typename Write>
  void Entries(const char* name, const std::map<std::string, Value>& map, Write write) {
    std::string& out = Named(name);
    out += '[';
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) out += ',';
      first = false;
      // Lives for one turn of the loop, so its closing brace is in the text before the next comma
      // or the final bracket.
      ObjectText entry(out);
      write(entry, value);
    }
    out += ']';
  }

 private:
  // Leaves the buffer just after the colon, so the caller must append exactly one value next. A
  // second member "coins" of 1000 comes out as ,"coins":1000. The name is copied without escaping
  // and must need none.
  std::string& Named(const char* name) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
    return out_;
  }

  std::string& out_;
  bool first_ = true;
};

// Has the same members in the same order as FoodInventory::ToJson; a change to one belongs in the
// other too, or the two ways of writing a record drift apart.
void WriteFood(ObjectText& object, const UserInfo::FoodInventory& food) {
  object.Text("id", food.id);
  object.Text("iconURL", food.iconURL);
  object.Null("icon");
  object.Number("count", food.count);
  object.Number("layoutIndex", food.layoutIndex);
  object.Number("xp", food.xp);
  object.Fill("progressFillAmount", food.progressFillAmount);
}

// The counterpart of ActivityProgress::ToJson, to be kept in step with it.
void WriteActivity(ObjectText& object, const ActivityProgress& progress) {
  object.Text("id", progress.id);
  object.Fill("lastProgressFillAmount", progress.lastProgressFillAmount);
  object.Text("lastTimeActivityDone", progress.lastTimeActivityDone);
  object.Text("lastTimeRewarded", progress.lastTimeRewarded);
}

}  // namespace

platform::JsonWriter UserInfo::FoodInventory::ToJson() const {
  platform::JsonWriter json = platform::JsonWriter::object();
  json["id"] = id;
  json["iconURL"] = iconURL;
  json["icon"] = nullptr;  // a loaded picture has no written form
  json["count"] = count;
  json["layoutIndex"] = layoutIndex;
  json["xp"] = xp;
  json["progressFillAmount"] = platform::JsonFloat(progressFillAmount);
  return json;
}

// The record of a new player, with its starting money and items. Setting loadedOrMadeThisRun is
// what lets PlayerFile::SaveRecord accept it. The object is not installed as `instance` here; that
// is left to whoever makes it.
UserInfo::UserInfo(std::string userID, std::string userEmail)
    : UUID(std::move(userID)),
      email(std::move(userEmail)),
      coins(1000),
      bucks(25),
      lastSelectedBedId("Bed 1"),
      lastSelectedPlayId("Fetch Ball 1"),
      lastSelectedBathId("Bathtub 1"),
      selectedPets{"Beagle"},
      unlockedPetIDs{"Beagle"},
      lastTimeDBLoaded(platform::DateText::Format(platform::WallClock::Now())),
      foodInventoryList(std::vector<FoodInventory>()),
      activityProgress(std::vector<ActivityProgress>()),
      loadedOrMadeThisRun(true) {}

// Replaces the record in memory and writes no file. Damaged or missing members never make it fail:
// an empty object still installs a record full of defaults, so whether the text is a whole record
// must be settled before the call.
void UserInfo::SaveUserDataFromJson(const platform::JsonNode& json, const Picture& /*foodIcon*/) {
  auto record = std::make_shared<UserInfo>();
  // Installed before its members are read; the local pointer goes on filling the same object.
  instance = record;
  record->loadedOrMadeThisRun = true;
  // The repairs are noted in the new record itself, so they stay with it until its saves.
  FieldReader read(record->repairedOnLoad);
  record->UUID = read.Text(json["UUID"], "UUID");
  record->email = read.Text(json["email"], "email");
  record->coins = read.Int(json["coins"], "coins");
  record->bucks = read.Int(json["bucks"], "bucks");
  record->experience = read.Int(json["experience"], "experience");
  record->lastRewardedLevel = read.Int(json["lastRewardedLevel"], "lastRewardedLevel");
  record->lastSelectedBedId = read.Text(json["lastSelectedBedId"], "lastSelectedBedId");
  record->lastSelectedPlayId = read.Text(json["lastSelectedPlayId"], "lastSelectedPlayId");
  record->lastSelectedBathId = read.Text(json["lastSelectedBathId"], "lastSelectedBathId");
  record->lastSelectedRoom = read.Text(json["lastSelectedRoom"], "lastSelectedRoom");
  record->lastTimeDBLoaded = read.Text(json["lastTimeDBLoaded"], "lastTimeDBLoaded");
  record->isAtIdleActivity = read.Bool(json["isAtIdleActivity"], "isAtIdleActivity");
  record->lastHappinessRewardTime = read.Text(json["lastHappinessRewardTime"], "lastHappinessRewardTime");
  record->unlockedAssetIDs = read.Texts(json["unlockedAssetIDs"], "unlockedAssetIDs");
  record->unlockedPetIDs = read.Texts(json["unlockedPetIDs"], "unlockedPetIDs");
  record->selectedPets = read.Texts(json["selectedPets"], "selectedPets");
  // The entries go into the dictionaries only. The list members of the new record stay as they
  // were made until PrepareForWriting fills them.
  for (const auto& [name, food] : read.Objects(json["foodInventoryList"], "foodInventoryList")) {
    AddUnique(record->foodInventoryDictionary, FoodFromJson(food, read, name), "food");
  }
  for (const auto& [name, entry] : read.Objects(json["activityProgress"], "activityProgress")) {
    AddUnique(record->activityProgressDictionary, ActivityFromJson(entry, read, name), "activity");
  }
  record->saveCount = read.Count(json["saveCount"], "saveCount");
  record->lastSaveTime = read.Text(json["lastSaveTime"], "lastSaveTime");
  // Must stay last, so that the callback finds every member read. It may be unset.
  if (onRecordInstalled) onRecordInstalled();
}

// Looks at the parsed text alone and leaves `instance` untouched, so the time can be read from a
// record that is not installed.
std::optional<platform::DateTime> UserInfo::GetLastTimeDBLoaded(const platform::JsonNode& json) {
  return platform::DateText::Parse(json["lastTimeDBLoaded"].AsString());
}

// Unlocking an item again changes nothing, and the list keeps the order in which items were
// unlocked.
void UserInfo::UnlockAsset(const std::string& itemID) {
  if (std::find(unlockedAssetIDs.begin(), unlockedAssetIDs.end(), itemID) != unlockedAssetIDs.end()) return;
  unlockedAssetIDs.push_back(itemID);
}

// Copies the dictionaries into the lists that ToJson writes. Call it after the last change and
// before ToJson; ToJsonText does not need it.
void UserInfo::PrepareForWriting() {
  std::map<std::string, FoodInventory> merged;
  foodInventoryList = ValuesOf(WrittenStacks(merged));
  activityProgress = ValuesOf(activityProgressDictionary);
}

platform::JsonWriter UserInfo::ToJson() const {
  platform::JsonWriter json = platform::JsonWriter::object();
  json["UUID"] = UUID;
  json["email"] = email;
  json["lastRewardedLevel"] = lastRewardedLevel;
  json["experience"] = experience;
  json["coins"] = coins;
  json["bucks"] = bucks;
  json["lastSelectedRoom"] = lastSelectedRoom;
  json["lastSelectedBedId"] = lastSelectedBedId;
  json["lastSelectedPlayId"] = lastSelectedPlayId;
  json["lastSelectedBathId"] = lastSelectedBathId;
  json["selectedPets"] = selectedPets;
  json["unlockedAssetIDs"] = unlockedAssetIDs;
  json["unlockedPetIDs"] = unlockedPetIDs;
  json["lastTimeDBLoaded"] = lastTimeDBLoaded;
  json["isAtIdleActivity"] = isAtIdleActivity;
  json["lastHappinessRewardTime"] = lastHappinessRewardTime;
  // Both lists are written as PrepareForWriting last left them; a later change in the dictionaries
  // does not show here.
  json["foodInventoryList"] = ArrayOf(foodInventoryList);
  json["activityProgress"] = ArrayOf(activityProgress);
  json["saveCount"] = saveCount;
  json["lastSaveTime"] = lastSaveTime;
  return json;
}

// Gives the food stacks as they should be written, with the food that foodOutOfStacks reports
// counted back in. The result refers either to the dictionary itself, which saves a copy, or to
// the caller's `merged`, which must therefore outlive its use. The dictionary is not changed, so
// that food is not added to the live stacks.
const std::map<std::string, UserInfo::FoodInventory>& UserInfo::WrittenStacks(
    std::map<std::string, FoodInventory>& merged) const {
  if (!foodOutOfStacks) return foodInventoryDictionary;
  std::vector<FoodInventory> held = foodOutOfStacks();
  if (held.empty()) return foodInventoryDictionary;
  merged = foodInventoryDictionary;
  for (FoodInventory& food : held) {
    // Food without a stack enters with its own count; otherwise only the count is added. A stack
    // of 2 with two held entries of 1 is written as 4.
    const auto [stack, added] = merged.emplace(food.id, food);
    if (!added) stack->second.count += food.count;
  }
  return merged;
}

// Builds the compact text of the record and changes nothing in it, not even the save count, so
// PlayerFile can call it just to compare. An unchanged record has to give the same bytes each
// time, or HasUnsavedChanges would report changes that are not there.
std::string UserInfo::ToJsonText() const {
  std::map<std::string, FoodInventory> merged;
  std::string out;
  // A rough size to avoid regrowing the buffer: 10 foods and 20 unlocked items reserve 512 + 1600
  // + 640 = 2752 bytes. A longer record still fits, as the string grows.
  out.reserve(512 + 160 * foodInventoryDictionary.size() + 32 * unlockedAssetIDs.size());
  {
    // The inner block ends this object before the return, so the last brace is already in `out`.
    ObjectText record(out);
    record.Text("UUID", UUID);
    record.Text("email", email);
    record.Number("lastRewardedLevel", lastRewardedLevel);
    record.Number("experience", experience);
    record.Number("coins", coins);
    record.Number("bucks", bucks);
    record.Text("lastSelectedRoom", lastSelectedRoom);
    record.Text("lastSelectedBedId", lastSelectedBedId);
    record.Text("lastSelectedPlayId", lastSelectedPlayId);
    record.Text("lastSelectedBathId", lastSelectedBathId);
    record.Texts("selectedPets", selectedPets);
    record.Texts("unlockedAssetIDs", unlockedAssetIDs);
    record.Texts("unlockedPetIDs", unlockedPetIDs);
    record.Text("lastTimeDBLoaded", lastTimeDBLoaded);
    record.Flag("isAtIdleActivity", isAtIdleActivity);
    record.Text("lastHappinessRewardTime", lastHappinessRewardTime);
    // `merged` is declared outside the block because the returned map may be that very object.
    record.Entries("foodInventoryList", WrittenStacks(merged), WriteFood);
    record.Entries("activityProgress", activityProgressDictionary, WriteActivity);
    record.Number("saveCount", saveCount);
    record.Text("lastSaveTime", lastSaveTime);
  }
  return out;
}

// The free function that JSONSerializer::Save finds for a UserInfo. It writes the lists, so a
// record saved that way needs PrepareForWriting beforehand.
platform::JsonWriter ToJson(const UserInfo& record) { return record.ToJson(); }
