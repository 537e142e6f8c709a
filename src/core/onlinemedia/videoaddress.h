#pragma once

#include <QString>

namespace core {

// The player address of a YouTube video id.
QString MakeYouTubeEmbedUrl(const QString& id);
// The player address for a pasted page address or a bare id of letters and digits; empty when neither.
QString GetYouTubeEmbedUrl(const QString& pasted);
// The Vimeo id of pasted digits or a page address; empty when neither.
QString GetVimeoVideo(const QString& pasted);

} // namespace core
