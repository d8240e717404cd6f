#pragma once
// Which KiCad field holds each of the seven component attributes. Two profiles: the
// names of the attributes themselves (Value being KiCad's own Value field), and the
// Russian field names that KiCad users who draw ESKD documents commonly give them.
// The choice is a setting (QSettings key kFieldProfileKey: "korvet" or "russian").

#include <QString>
#include <array>

namespace korvet::kicad {

enum class FieldProfile { Korvet, Russian };

inline const QString kFieldProfileKey = QStringLiteral("kicad/fieldProfile");

// The profile in the user's settings (Korvet when unset or unknown).
FieldProfile CurrentFieldProfile();
void SetFieldProfile(FieldProfile profile);

// The KiCad field names of Title, Type, SType, Value, Addit, Docum and Note, in that order.
const std::array<QString, 7>& FieldNames(FieldProfile profile);

}  // namespace korvet::kicad
