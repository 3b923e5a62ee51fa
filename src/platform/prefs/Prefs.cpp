/*
 * Forwards static calls to one PrefStore shared by the whole process. The reading and writing
 * calls reach it through Store, which creates it when there is none, while Reload replaces it
 * outright.
 */
#include "platform/prefs/Prefs.h"

#include "platform/prefs/PrefStore.h"
#include "platform/storage/Storage.h"

#include <optional>

namespace platform {
namespace {

std::optional<PrefStore>& Current() {
  static std::optional<PrefStore> store;
  return store;
}

}  // namespace

PrefStore& Prefs::Store() {
  auto& store = Current();
  // The folder is looked up only on creation; a later change of folder takes effect through
  // Reload.
  if (!store) store.emplace(Storage::ConfigFolder() / kFileName);
  return *store;
}

// Destroys a store already held, then builds one whose constructor reads the file.
void Prefs::Reload() { Current().emplace(Storage::ConfigFolder() / kFileName); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void Prefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace platform
