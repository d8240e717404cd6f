// SPDX-License-Identifier: Apache-2.0
#pragma once
// The password of a BAZA file: a user setting, checked against the salted
// SHA-256 hash that the file keeps in its meta table (never the password itself).

#include <QString>

namespace korvet {

namespace dbpassword {

// A fresh random salt, as hex.
QString NewSalt();
// Hex SHA-256 of the salt's bytes followed by the password in UTF-8.
QString Hash(const QString& saltHex, const QString& password);

}  // namespace dbpassword
}  // namespace korvet
