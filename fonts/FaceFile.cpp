// SPDX-License-Identifier: Apache-2.0
#include "fonts/FaceFile.h"

namespace korvet::fonts {

// FreeType (Linux, macOS) embeds faces added from memory as it does files.
QString FaceFile(const QString& resource) {
  return resource;
}

}  // namespace korvet::fonts
