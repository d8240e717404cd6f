// SPDX-License-Identifier: Apache-2.0
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "fonts/FaceFile.h"

namespace korvet::fonts {

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy named by its contents is never rewritten once there: a face Windows has
// loaded stays locked while a Korvet process runs, and another version of the
// program gets another name.
QString CopyIn(const QString& folder, const QString& resource, const QByteArray& face) {
  if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
  const QString hash =
      QString::fromLatin1(QCryptographicHash::hash(face, QCryptographicHash::Sha256).toHex().left(16));
  const QString path =
      QDir(folder).filePath(QStringLiteral("%1-%2.ttf").arg(QFileInfo(resource).completeBaseName(), hash));
  if (Contents(path) == face) return path;
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(face) == face.size() && file.commit()) return path;
  // Another Korvet may have put the same copy there meanwhile.
  return Contents(path) == face ? path : QString();
}

}  // namespace

QString FaceFile(const QString& resource) {
  const QByteArray face = Contents(resource);
  if (face.isEmpty()) return resource;
  for (const QString& folder :
       {QStandardPaths::writableLocation(QStandardPaths::CacheLocation), QDir::tempPath()}) {
    const QString path = CopyIn(folder + QStringLiteral("/fonts"), resource, face);
    if (!path.isEmpty()) return path;
  }
  return resource;
}

}  // namespace korvet::fonts
