#pragma once

#include <QByteArray>

namespace platform::swf {

// Tag codes we read or write.
enum SwfTagCode : int {
    TagEnd = 0,
    TagShowFrame = 1,
    TagDefineShape = 2,
    TagPlaceObject = 4,
    TagRemoveObject = 5,
    TagDefineBits = 6,
    TagJPEGTables = 8,
    TagSetBackgroundColor = 9,
    TagDefineBitsLossless = 20,
    TagDefineBitsJPEG2 = 21,
    TagDefineShape2 = 22,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagDefineShape3 = 32,
    TagDefineBitsJPEG3 = 35,
    TagDefineBitsLossless2 = 36,
    TagFrameLabel = 43,
    TagFileAttributes = 69,
    TagPlaceObject3 = 70,
    TagDefineShape4 = 83,
};

struct SwfTag {
    int code = TagEnd;
    QByteArray data; // the tag's payload
};

// Walks the tags of a movie body. Stops at the End tag, at the end of the data, or at a tag whose length
// runs past the data; whatever follows the End tag (e.g. bytes appended to the movie) is never read.
class SwfTagReader {
public:
    explicit SwfTagReader(const QByteArray& body)
        : m_body(body)
    {
    }
    // False at the end; the End tag itself is not returned.
    bool next(SwfTag& tag);
    // True when the walk stopped on a tag that runs past the data.
    bool truncated() const { return m_truncated; }

private:
    const QByteArray& m_body;
    qsizetype m_pos = 0;
    bool m_done = false;
    bool m_truncated = false;
};

// Appends a tag; bitmap tags always take the long header, which some players expect.
void AppendTag(QByteArray& out, int code, const QByteArray& data, bool longHeader = false);

} // namespace platform::swf
