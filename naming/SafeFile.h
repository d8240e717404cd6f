// SPDX-License-Identifier: Apache-2.0
#pragma once
// Replacing a file on disk so that whoever reads it, or finds it after a crash or a full
// disk, sees either the old version or the complete new one: written to a temporary
// file beside it, every write and sync checked, renamed over it, the folder synced.
// Schematics, documents and databases all go through here.

#include <QByteArray>
#include <QString>
#include <functional>

namespace korvet {

// The system's reason for a failed call, in the user's words (disk full, no right to
// write, read-only file system...), for messages that name the file before it.
QString SystemErrorText(int err);

struct SafeWriteOptions {
  // Keep the version being replaced as PATH.bak. The old .bak is replaced only by a
  // complete new one, so there is always one after the first save.
  bool keepBackup = false;
};

// Writes `bytes` to `path`. An existing file keeps its permission bits; a new one gets
// the user's umask. A file without write permission is never replaced. On failure
// returns false with the reason in *fault (without the path); the old file stays as it
// was, its .bak is the previous one or a full copy of it, and no temporary file is left.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* fault,
                     const SafeWriteOptions& options = {});

#ifdef _WIN32
// The reason of a failed Win32 call, in the same words as SystemErrorText.
QString WindowsErrorText(unsigned long err);
#endif

// Why a file cannot be replaced while another program (Excel, a PDF viewer) keeps it open.
inline const QString kHeldOpenText =
    QStringLiteral("файл открыт в другой программе; закройте его там и повторите");

// Makes a rename or a new file in the folder holding `path` durable.
bool SyncFolderOf(const QString& path, QString* fault);

// True when `candidate` (a file name without folder) is a temporary file that a
// write of `path` makes: PATH.korvet-XXXXXX, or PATH.bak.korvet-XXXXXX.
bool IsSafeWriteTemporary(const QString& path, const QString& candidate);

// Steps of a write at which tests can inject a fault.
enum class SafeWriteStep { TempWritten, TempSynced, BackupMade, BeforeRename, FolderSync };

// Test hook: called at each step; a non-zero errno makes that step fail as if the
// system had answered it. An empty function removes the hook.
void SetSafeWriteFaultForTesting(std::function<int(SafeWriteStep)> fault);

namespace detail {
// The errno the test hook gives at `step`, 0 when none (for each system's write).
int InjectedSafeWriteFault(SafeWriteStep step);
}  // namespace detail

}  // namespace korvet
