#pragma once
// The disk side of a P-CAD ASCII schematic: reading it whole with the checks a file
// from outside needs, and replacing it atomically with the previous version kept as
// FILE.bak.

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

// Replaces the file with `bytes`: written to a temporary file beside it, flushed to
// disk, the old version linked (or copied) to path + ".bak", then renamed over the
// file. On failure nothing but a stray .bak may change; the fault says why.
std::optional<FileStamp> ReplaceSchematicFile(const QString& path, const QByteArray& bytes, QString* fault);

}  // namespace korvet::pcad
