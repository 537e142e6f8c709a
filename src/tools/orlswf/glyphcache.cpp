#include "tools/orlswf/glyphcache.h"

#include <goo/gmem.h>
#include <splash/SplashFont.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace tools::orlswf {

namespace {

// One cached glyph's tag, as SplashFont.cc declares it (not in its header).
struct GlyphTag {
    int c;
    short xFrac, yFrac;
    int mru; // the valid bit (0x80000000) and the glyph's rank in its set, 0 for the one used last
    int x, y, w, h;
};

constexpr unsigned RankMask = 0x7fffffffu;
// 2048 glyphs, a few hundred characters in all four positions, but at most 1 MB a font: Splash keeps up to
// sixteen fonts, and a large heading font has few glyphs on a page.
constexpr int WidestSets = 256;
constexpr std::int64_t FontCacheBytes = 1 << 20;

// The members SplashFont keeps for its font kinds, reached as one of them reaches them.
struct FontCache : SplashFont {
    static unsigned char*& bitmaps(SplashFont& font) { return font.*(&FontCache::cache); }
    static SplashFontCacheTag*& tags(SplashFont& font) { return font.*(&FontCache::cacheTags); }
    static int glyphBytes(const SplashFont& font) { return font.*(&FontCache::glyphSize); }
    static int& sets(SplashFont& font) { return font.*(&FontCache::cacheSets); }
    static int associativity(const SplashFont& font) { return font.*(&FontCache::cacheAssoc); }
};

// Set once a cache was found laid out otherwise: no font is touched again.
std::atomic<bool> layoutDiffers { false };

// Each set of a cache ranks its glyphs from 0 to assoc - 1, one each, whatever has been drawn: a cache whose
// tags do not read so is not the one GlyphTag describes.
bool laidOutAsTagged(const GlyphTag* tags, int sets, int assoc)
{
    if (assoc != 8 || sets < 1 || (sets & (sets - 1)) != 0)
        return false;
    for (int set = 0; set < sets; ++set) {
        unsigned ranks = 0;
        for (int k = 0; k < assoc; ++k) {
            const unsigned rank = unsigned(tags[set * assoc + k].mru) & RankMask;
            if (rank >= unsigned(assoc))
                return false;
            ranks |= 1u << rank;
        }
        if (ranks != (1u << assoc) - 1)
            return false;
    }
    return true;
}

int setsFor(int glyphBytes, int assoc)
{
    int sets = WidestSets;
    while (sets > 1 && std::int64_t(sets) * assoc * glyphBytes > FontCacheBytes)
        sets /= 2;
    return sets;
}

} // namespace

void WidenGlyphCache(SplashFont* font)
{
    if (!font || layoutDiffers.load(std::memory_order_relaxed))
        return;
    const int assoc = FontCache::associativity(*font);
    const int glyphBytes = FontCache::glyphBytes(*font);
    // No cache (it could not be had) or one already widened.
    if (!FontCache::bitmaps(*font) || !FontCache::tags(*font) || glyphBytes <= 0
        || FontCache::sets(*font) >= setsFor(glyphBytes, assoc))
        return;
    if (!laidOutAsTagged(reinterpret_cast<const GlyphTag*>(FontCache::tags(*font)), FontCache::sets(*font), assoc)) {
        layoutDiffers = true;
        return;
    }
    const int sets = setsFor(glyphBytes, assoc);
    // Allocated as poppler allocates, so that the font's end frees them.
    auto* bitmaps = static_cast<unsigned char*>(gmallocn_checkoverflow(sets * assoc, glyphBytes));
    auto* tags = static_cast<GlyphTag*>(gmallocn_checkoverflow(sets * assoc, int(sizeof(GlyphTag))));
    if (!bitmaps || !tags) {
        gfree(bitmaps);
        gfree(tags);
        return;
    }
    std::memset(static_cast<void*>(tags), 0, sizeof(GlyphTag) * size_t(sets * assoc));
    for (int i = 0; i < sets * assoc; ++i)
        tags[i].mru = i & (assoc - 1);
    gfree(FontCache::bitmaps(*font));
    gfree(FontCache::tags(*font));
    FontCache::bitmaps(*font) = bitmaps;
    FontCache::tags(*font) = reinterpret_cast<SplashFontCacheTag*>(tags);
    FontCache::sets(*font) = sets;
}

} // namespace tools::orlswf
