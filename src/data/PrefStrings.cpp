/*
 * Sets the addresses and folder that come from the settings.
 */
#include "data/PrefStrings.h"

namespace {

std::string WithTrailingSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

}  // namespace

void PrefStrings::Configure(const std::string& cloudDatabaseUrl, const std::string& catalogHostUrl,
                            const std::string& streamingAssetsFolder) {
  CloudAPI = cloudDatabaseUrl;
  // Hosts "h" and "h/" both give "h/woofden/database/"; an empty host stays empty, so it still
  // reads as none.
  KestrelDBURL = catalogHostUrl.empty() ? std::string() : WithTrailingSlash(catalogHostUrl) + "woofden/database/";
  OfflineBackupDataPath = streamingAssetsFolder;
}
