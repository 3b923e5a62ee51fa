/*
 * Forwards a reference's reads and writes, with its path, to the database that made it.
 */
#include "platform/cloud/DatabaseRef.h"

#include "platform/cloud/CloudDatabase.h"

namespace platform {

CloudTask<NodeSnapshot> DatabaseRef::GetValueAsync() const { return database_->Read(path_); }

CloudTask<void> DatabaseRef::SetRawJsonValueAsync(std::string_view json) const { return database_->Write(path_, json); }

}  // namespace platform
