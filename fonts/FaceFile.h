// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where QFontDatabase takes a compiled-in face from. On Windows the face is first
// written out to a file of its own: Qt gives a face added from memory no file name
// under DirectWrite (the engine of unhinted text), and its PDF writer then draws
// such text as outlines, with no text to search or copy, where a face added from a
// file is embedded as a font.

#include <QString>

namespace korvet::fonts {

// The path to add `resource` (":/fonts/...") from: the resource itself, or on Windows
// a copy in the user's local cache named by its contents (the resource when that
// copy cannot be written).
QString FaceFile(const QString& resource);

}  // namespace korvet::fonts
