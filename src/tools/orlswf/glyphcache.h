#pragma once

class SplashFont;

namespace tools::orlswf {

// Splash keeps as few as sixteen glyph bitmaps of a text font at the converter's two pixels per point: a page
// of text, whose every glyph comes in up to four sub-pixel positions, has FreeType draw most of its glyphs
// afresh, a quarter of the page's time. This gives the font a cache of a few hundred glyphs instead; a glyph
// taken from it is the bitmap FreeType made, so the page stays the same to the byte.
// Does nothing for a font whose cache is already that large, or when the cache is not laid out as the
// poppler this was built for lays it out.
void WidenGlyphCache(SplashFont* font);

} // namespace tools::orlswf
