// SPDX-License-Identifier: Apache-2.0
#pragma once
// The disk side of a P-CAD ASCII schematic: reading it whole with the checks a file
// from outside needs, and replacing it atomically with the previous version kept as
// FILE.bak, one writer at a time.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace korvet::pcad {

// What identifies one version of a file on disk; a different stamp means the file was
// replaced or written since it was read.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Schematics beyond this size are refused (the largest real boards are a few MB).
inline constexpr std::int64_t kMaxSchematicBytes = 32LL * 1024 * 1024;

struct FileRead {
  QByteArray bytes;
  FileStamp stamp;
};

// Reads a whole file; std::nullopt with the fault (in the user's words) when it is
// missing, a folder, unreadable or too large.
std::optional<FileRead> ReadSchematicFile(const QString& path, QString* fault);

// The stamp of the file as it is now; std::nullopt when it does not exist.
std::optional<FileStamp> StampOf(const QString& path);

// Removes the temporary files that an interrupted save of this file left beside it
// (Korvet's own names only, and only those older than the save lock taken here). Does
// nothing while a save of the file is running or where no lock can be made. Done when a
// schematic is opened, as at every save.
void SweepStaleTemporaries(const QString& path);

// Why a replace did not happen.
enum class ReplaceFailure {
  None,
  Changed,  // the file on disk is no longer the version that was read
  Busy,     // another writer holds the file's lock and did not let go in time
  Write,    // the write itself failed (disk, rights, lock file)
};

// How long a writer waits for another one's save to end before giving up.
inline constexpr int kSaveLockWaitMs = 10000;

// Replaces the file with `bytes`, holding the advisory lock FILE.lock (a lock left by a
// writer that died is taken over) from the check of `expected` up to the rename: when
// `expected` is given and the file on disk no longer has that stamp, nothing is written
// (ReplaceFailure::Changed). Temporary files that an interrupted save of the same file
// left are removed first. The write goes through WriteFileSafely: a temporary file beside
// the file, every write and sync checked, the previous version kept as FILE.bak, the
// folder synced. Answers the stamp of the new version; on failure nothing changed but
// possibly FILE.bak (a full copy of the previous version), and `fault` (and `failure`)
// say why.
std::optional<FileStamp> ReplaceSchematicFile(const QString& path, const QByteArray& bytes, QString* fault,
                                              const std::optional<FileStamp>& expected = std::nullopt,
                                              ReplaceFailure* failure = nullptr);

}  // namespace korvet::pcad
