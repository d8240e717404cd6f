// SPDX-License-Identifier: Apache-2.0
#include "db/DbLocation.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace korvet {

namespace {

// The server scheme, however many slashes follow it: "postgresql:/host/db" is a
// mistyped URL, never a file name.
const QRegularExpression& SchemeExpression() {
  static const QRegularExpression scheme(QStringLiteral("^postgres(ql)?:"),
                                         QRegularExpression::CaseInsensitiveOption);
  return scheme;
}

}  // namespace

bool IsServerUrl(const QString& text) {
  return SchemeExpression().match(text).hasMatch();
}

QString RedactServerUrl(const QString& text) {
  if (!IsServerUrl(text)) return text;
  // USER:PASSWORD@ in the authority, and password=... among the parameters.
  static const QRegularExpression userinfo(QStringLiteral("^([A-Za-z]+:/*[^:/@?#]*):[^/?#]*@"));
  static const QRegularExpression parameter(QStringLiteral("([?&;]password=)[^&;#]*"),
                                            QRegularExpression::CaseInsensitiveOption);
  QString shown = text;
  shown.replace(userinfo, QStringLiteral("\\1:***@"));
  shown.replace(parameter, QStringLiteral("\\1***"));
  return shown;
}

QString DbLocation::display() const {
  if (!isServer() || !path.isEmpty()) return path;
  QString url = QStringLiteral("postgresql://");
  if (!user.isEmpty()) url += user + QLatin1Char('@');
  url += host;
  if (port > 0) url += QLatin1Char(':') + QString::number(port);
  url += QLatin1Char('/') + database;
  if (!service.isEmpty()) url += QStringLiteral("?service=") + service;
  return url;
}

namespace {

bool Fail(QString* fault, const QString& text) {
  if (fault != nullptr) *fault = text;
  return false;
}

}  // namespace

bool ParseDbLocation(const QString& text, DbLocation& out, QString* fault) {
  out = DbLocation{};
  if (!IsServerUrl(text)) {
    out.path = text;
    return true;
  }
  if (!text.contains(QStringLiteral("://"))) {
    return Fail(fault, QStringLiteral("адрес сервера базы данных записан неверно: после «postgresql:» нужны "
                                      "две косые черты (postgresql://USER@HOST:PORT/DBNAME)"));
  }
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return Fail(fault, QStringLiteral("адрес сервера базы данных записан неверно"));
  // A password in the URL would end up in settings, shell history and messages.
  if (!url.password().isEmpty()) {
    return Fail(fault, QStringLiteral("пароль в адресе сервера не допускается; "
                                      "укажите его в файле ~/.pgpass (или PGPASSFILE)"));
  }
  out.engine = DbEngine::PostgreSQL;
  out.user = url.userName();
  out.host = url.host();
  out.port = url.port(-1);
  out.database = url.path().mid(1);
  const QUrlQuery query(url);
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    if (key == QLatin1String("service")) {
      out.service = value;
    } else {
      return Fail(fault, QStringLiteral("неизвестный параметр «%1» в адресе сервера").arg(key));
    }
  }
  if (out.database.isEmpty() && out.service.isEmpty()) {
    return Fail(fault, QStringLiteral(
                           "в адресе сервера не указана база данных (postgresql://USER@HOST:PORT/DBNAME)"));
  }
  if (out.database.contains(QLatin1Char('/'))) {
    return Fail(fault, QStringLiteral("имя базы данных в адресе сервера не может содержать «/»"));
  }
  return true;
}

}  // namespace korvet
