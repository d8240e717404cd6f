// SPDX-License-Identifier: Apache-2.0
#pragma once
// What may stand at the path a document or schematic is written to. Korvet replaces
// only regular files (or what a symbolic link points to, when that is one): a folder,
// a device, a pipe or a socket given as output is refused before anything is written,
// whatever the user answered about replacing.

#include <QString>

namespace korvet {

// "" when `path` is free or a regular file; otherwise why it cannot be written over
// («это папка, а не файл», «это устройство, а не файл», ...).
QString OutputTargetFault(const QString& path);

// The question asked before an existing document is replaced.
QString ReplaceFileQuestion(const QString& path);

// Before the document `kind` is written to `outputPath`: a folder, device, pipe or
// socket there is refused with a message; an existing file is replaced only when the
// user says OK to the question (or `askToReplace` is false: the caller settled it).
bool MayWriteDocument(const QString& kind, const QString& outputPath, bool askToReplace);

}  // namespace korvet
