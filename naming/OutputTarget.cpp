// SPDX-License-Identifier: Apache-2.0
#include "naming/OutputTarget.h"

#include <QFileInfo>

#include "naming/Message.h"

namespace korvet {

QString OutputTargetFault(const QString& path) {
  // QFileInfo follows symbolic links: a link to a regular file is a regular file.
  const QFileInfo info(path);
  if (!info.exists()) {
    // A dangling link would be replaced by a file of its own; refuse it as well.
    return info.isSymLink() ? QStringLiteral("ссылка указывает на несуществующий файл") : QString();
  }
  if (info.isDir()) return QStringLiteral("это папка, а не файл");
  if (info.isFile()) return {};
  return QStringLiteral("это не обычный файл (устройство, канал или сокет); записать в него документ нельзя");
}

QString ReplaceFileQuestion(const QString& path) {
  return QStringLiteral("Файл «%1» уже есть.\nЗаменить его?").arg(QFileInfo(path).fileName());
}

bool MayWriteDocument(const QString& kind, const QString& outputPath, bool askToReplace) {
  if (const QString why = OutputTargetFault(outputPath); !why.isEmpty()) {
    ShowMessage(QStringLiteral("Документ «%1» не записан.\n%2: %3").arg(kind, outputPath, why),
                MsgIcon::Warning);
    return false;
  }
  return !askToReplace || !QFileInfo::exists(outputPath) ||
         ShowMessage(ReplaceFileQuestion(outputPath), MsgIcon::Question, MsgButtons::OkCancel) ==
             MsgAnswer::Ok;
}

}  // namespace korvet
