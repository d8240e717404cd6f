// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentBody.h"

namespace korvet::documents {

bool BodyRow::isEmpty() const {
  for (const BodyCell& c : cells) {
    if (!c.text.isEmpty()) return false;
  }
  return true;
}

int DocumentBody::column(const QString& caption) const {
  return static_cast<int>(captions.indexOf(caption));
}

}  // namespace korvet::documents
