#pragma once

namespace core {
class TMyFont;
class TLogo;
} // namespace core

namespace core {

class TKtitle;
class TKbrand;

// The viewer's title and logo as the project's settings make them; the same for layout.xml and for the
// live preview.
void FillTitleFromFont(TKtitle& title, const core::TMyFont& font);
void FillBrandFromLogo(TKbrand& brand, const core::TLogo& logo);

} // namespace core
