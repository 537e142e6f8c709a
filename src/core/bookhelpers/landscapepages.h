#pragma once

namespace core {

class TProject;

// Reshapes the pages after the landscape setting: 1 turns every inner page into a spread (its picture,
// element 0, twice as wide); 0 turns every spread back (width halved toward zero); the first and the last
// page are never spreads, so under 1 they are turned back too; 2 (mixed, after page editing) changes nothing.
// Marks the project changed. The caller rewrites the work folder's files and reloads the preview.
void ReshapePagesForLandscape(TProject& Project);

} // namespace core
