// SPDX-License-Identifier: Apache-2.0
#include "db/BazaPassword.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSettings>
#include <array>

#include "db/WorkWithDB.h"

namespace korvet {
namespace {
const QString kSettingKey = QStringLiteral("database/bazaPassword");
const QString kDefaultPassword = QStringLiteral("#%#");
}  // namespace

QString BazaPassword() {
  return QSettings().value(kSettingKey, kDefaultPassword).toString();
}

void SetBazaPassword(const QString& password) {
  QSettings().setValue(kSettingKey, password);
}

namespace dbpassword {

QString NewSalt() {
  std::array<quint32, 4> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(words.data()), int(sizeof(words))).toHex());
}

QString Hash(const QString& saltHex, const QString& password) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArray::fromHex(saltHex.toLatin1()));
  hash.addData(password.toUtf8());
  return QString::fromLatin1(hash.result().toHex());
}

}  // namespace dbpassword
}  // namespace korvet
