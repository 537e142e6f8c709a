#pragma once

#include <QString>

namespace core {
class TMyFont;
class TLogo;
class TProject;
} // namespace core

namespace core {

class TKlayout;
class TKtitle;
class TKbrand;

// The viewer's title and logo as the project's settings make them; the same for layout.xml and for the
// live preview.
void FillTitleFromFont(TKtitle& title, const core::TMyFont& font);
void FillBrandFromLogo(TKbrand& brand, const core::TLogo& logo);

// The navigation title, the brand and the book's background of a layout from the project's settings. A
// centred or tiled background picture sets its anchors or repetition; any other background has the whole
// area, not repeated, so that switching the style back leaves nothing of the old one.
void FillLayoutFromProject(TKlayout& layout, const core::TProject& project);

// Rewrites the work folder's layout file from the project (replaced whole, never half); a missing file is
// copied from the program's standard layout instead. False (logged) when the file could not be read or
// written.
bool ApplyProjectToLayout(const core::TProject& project, const QString& layoutFile);

} // namespace core
