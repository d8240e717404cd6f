// SPDX-License-Identifier: Apache-2.0
// A small ZIP reader and writer over zlib, enough for .xlsx packages.

#include "excel/XlsxZip.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace korvet::excel {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfCentral = 0x06054b50;

quint32 Get16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return static_cast<quint32>(p[0] | (p[1] << 8));
}

quint32 Get32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) | (static_cast<quint32>(p[2]) << 16) |
         (static_cast<quint32>(p[3]) << 24);
}

void Put16(QByteArray& b, quint32 v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>((v >> 8) & 0xff));
}

void Put32(QByteArray& b, quint32 v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

quint32 Crc(const QByteArray& data) {
  return static_cast<quint32>(
      crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

std::optional<QByteArray> Inflate(const QByteArray& in, qsizetype expected) {
  if (expected < 0 || expected > std::numeric_limits<uInt>::max()) return std::nullopt;
  QByteArray out(expected, Qt::Uninitialized);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool ok = rc == Z_STREAM_END && z.total_out == static_cast<uLong>(expected);
  inflateEnd(&z);
  if (!ok) return std::nullopt;
  return out;
}

QByteArray Deflate(const QByteArray& in) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(in.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(static_cast<qsizetype>(z.total_out));
  deflateEnd(&z);
  return out;
}

std::nullopt_t Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ZipEntry>> ReadZip(const QByteArray& archive, QString* error) {
  const qsizetype size = archive.size();
  // The end-of-central-directory record sits in the last 64 KiB + 22 bytes.
  qsizetype eocd = -1;
  for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
    if (Get32(archive, at) == kEndOfCentral) {
      eocd = at;
      break;
    }
  }
  if (eocd < 0) return Fail(error, QStringLiteral("not a ZIP archive"));
  const quint32 count = Get16(archive, eocd + 10);
  const qsizetype dirSize = Get32(archive, eocd + 12);
  qsizetype at = Get32(archive, eocd + 16);
  if (at + dirSize > eocd) return Fail(error, QStringLiteral("damaged ZIP directory"));

  std::vector<ZipEntry> entries;
  for (quint32 i = 0; i < count; ++i) {
    if (at + 46 > eocd || Get32(archive, at) != kCentralHeader)
      return Fail(error, QStringLiteral("damaged ZIP directory"));
    const quint32 flags = Get16(archive, at + 8);
    const quint32 method = Get16(archive, at + 10);
    const quint32 crc = Get32(archive, at + 16);
    const qsizetype packed = Get32(archive, at + 20);
    const qsizetype unpacked = Get32(archive, at + 24);
    const qsizetype nameLen = Get16(archive, at + 28);
    const qsizetype extraLen = Get16(archive, at + 30);
    const qsizetype commentLen = Get16(archive, at + 32);
    const qsizetype local = Get32(archive, at + 42);
    if (at + 46 + nameLen > eocd) return Fail(error, QStringLiteral("damaged ZIP directory"));
    ZipEntry entry;
    entry.name = archive.mid(at + 46, nameLen);
    at += 46 + nameLen + extraLen + commentLen;

    if (flags & 1) return Fail(error, QStringLiteral("encrypted ZIP entry"));
    if (local + 30 > size || Get32(archive, local) != kLocalHeader)
      return Fail(error, QStringLiteral("damaged ZIP entry"));
    const qsizetype dataAt = local + 30 + Get16(archive, local + 26) + Get16(archive, local + 28);
    if (dataAt + packed > size) return Fail(error, QStringLiteral("truncated ZIP entry"));
    const QByteArray raw = archive.mid(dataAt, packed);
    if (method == 0) {
      entry.data = raw;
    } else if (method == 8) {
      auto data = Inflate(raw, unpacked);
      if (!data) return Fail(error, QStringLiteral("damaged ZIP entry ") + QString::fromUtf8(entry.name));
      entry.data = std::move(*data);
    } else {
      return Fail(error, QStringLiteral("unsupported ZIP compression"));
    }
    if (Crc(entry.data) != crc)
      return Fail(error, QStringLiteral("ZIP checksum mismatch in ") + QString::fromUtf8(entry.name));
    entries.push_back(std::move(entry));
  }
  return entries;
}

QByteArray WriteZip(const std::vector<ZipEntry>& entries) {
  constexpr quint32 kDosDate =
      (0 << 9) | (1 << 5) | 1;  // 1980-01-01: a fixed stamp, so equal sheets give equal files
  QByteArray out;
  QByteArray directory;
  for (const ZipEntry& e : entries) {
    const QByteArray packed = Deflate(e.data);
    const quint32 crc = Crc(e.data);
    const auto offset = static_cast<quint32>(out.size());
    const auto header = [&](QByteArray& b, bool central) {
      Put32(b, central ? kCentralHeader : kLocalHeader);
      if (central) Put16(b, 20);  // made by
      Put16(b, 20);               // version needed
      Put16(b, 0x0800);           // names in UTF-8
      Put16(b, 8);                // deflate
      Put16(b, 0);                // time
      Put16(b, kDosDate);
      Put32(b, crc);
      Put32(b, static_cast<quint32>(packed.size()));
      Put32(b, static_cast<quint32>(e.data.size()));
      Put16(b, static_cast<quint32>(e.name.size()));
      Put16(b, 0);  // extra
      if (central) {
        Put16(b, 0);  // comment
        Put16(b, 0);  // disk
        Put16(b, 0);  // internal attributes
        Put32(b, 0);  // external attributes
        Put32(b, offset);
      }
      b.append(e.name);
    };
    header(out, false);
    out.append(packed);
    header(directory, true);
  }
  const auto dirOffset = static_cast<quint32>(out.size());
  out.append(directory);
  Put32(out, kEndOfCentral);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<quint32>(entries.size()));
  Put16(out, static_cast<quint32>(entries.size()));
  Put32(out, static_cast<quint32>(directory.size()));
  Put32(out, dirOffset);
  Put16(out, 0);
  return out;
}

}  // namespace korvet::excel
