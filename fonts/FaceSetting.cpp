// SPDX-License-Identifier: Apache-2.0
#include "fonts/FaceSetting.h"

#include <QSettings>

#include "fonts/GostFont.h"

namespace korvet::fonts {

namespace {
const QString kFaceKey = QStringLiteral("documents/font");
const QString kLiberation = QStringLiteral("liberation");
const QString kWorkbookKey = QStringLiteral("documents/workbookFont");
}  // namespace

DocumentFace DocumentFaceSetting() {
  return QSettings().value(kFaceKey).toString() == kLiberation ? DocumentFace::Liberation
                                                               : DocumentFace::Gost;
}

void SetDocumentFaceSetting(DocumentFace face) {
  QSettings().setValue(kFaceKey, face == DocumentFace::Liberation ? kLiberation : QStringLiteral("gost"));
}

QString WorkbookFontName() {
  return QSettings().value(kWorkbookKey).toString() == QLatin1String("gost") ? kGostFamily
                                                                             : QStringLiteral("Arial Cyr");
}

}  // namespace korvet::fonts
