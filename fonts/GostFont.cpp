// SPDX-License-Identifier: Apache-2.0
#include "fonts/GostFont.h"

#include <QFontDatabase>

#include "fonts/FaceFile.h"

namespace korvet::fonts {

bool AddGostFont(QString* fault) {
  static const QString failed = [] {
    for (const QString& face : {QStringLiteral(":/fonts/KorvetGOST-Regular.ttf"),
                                QStringLiteral(":/fonts/KorvetGOST-Italic.ttf")}) {
      if (QFontDatabase::addApplicationFont(FaceFile(face)) < 0) return face;
    }
    return QString();
  }();
  if (!failed.isEmpty() && fault) *fault = failed;
  return failed.isEmpty();
}

}  // namespace korvet::fonts
