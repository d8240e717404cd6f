// SPDX-License-Identifier: Apache-2.0
#pragma once
// The KiCad 5 design open in the editor (sch/Editor.h chooses it by the first line of
// a .sch): the root file with all its sheet files.

#include "sch/kicad/KicadDesignLink.h"

namespace korvet::kicad5 {

// The one link over the open KiCad 5 design.
kicad::KicadDesignLink& Link();

}  // namespace korvet::kicad5
