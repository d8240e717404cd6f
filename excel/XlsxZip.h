// SPDX-License-Identifier: Apache-2.0
#pragma once
// The ZIP container of an .xlsx package: read every entry, write them back.
// Used to finish what the spreadsheet library writes (settings it cannot express).

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace korvet::excel {

struct ZipEntry {
  QByteArray name;  // path inside the package, UTF-8
  QByteArray data;  // uncompressed
};

// Every entry of a ZIP archive (stored or deflated, no ZIP64); nullopt with
// `error` set when the archive is damaged or uses what this reader lacks.
std::optional<std::vector<ZipEntry>> ReadZip(const QByteArray& archive, QString* error = nullptr);

// A ZIP archive of the entries, deflated, in the given order.
QByteArray WriteZip(const std::vector<ZipEntry>& entries);

}  // namespace korvet::excel
