#pragma once

#include "core/model/propinfo.h"

namespace core {

// The text of a value as model files hold it: decimal integers, "true"/"false", doubles in the shortest
// general form with "." whatever the locale, strings as they are.
QString ValueText(PropKind kind, const PropValue& value);
QString ValueTextOf(const PropValue& value);

// The reading rules: a non-number gives 0 for 32-bit integers and doubles; a 64-bit integer that is not a
// number and a Boolean other than "true"/"false" (ASCII case ignored) are errors (ModelError).
PropValue ValueFromText(PropKind kind, QStringView text);

// Whether the value already has the alternative that properties of this kind take.
bool Fits(PropKind kind, const PropValue& value);

} // namespace core
