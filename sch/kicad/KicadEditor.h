// SPDX-License-Identifier: Apache-2.0
#pragma once
// The KiCad 6-9 design open in the editor (sch/Editor.h chooses it by content): the
// root .kicad_sch (or the .kicad_pro beside it, whose schematic of the same name is
// taken) with all its sheet files. Files newer than KiCad 9 are read, never written.

#include "sch/kicad/KicadDesignLink.h"

namespace korvet::kicad {

// The one link over the open KiCad 6-9 design.
KicadDesignLink& Link();

}  // namespace korvet::kicad
