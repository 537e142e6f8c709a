#pragma once

#include <QString>

namespace core {

// Ids of online videos from the page addresses users paste. Both are empty for an address of another service
// and for an id that is not made of letters, digits, "_" and "-" only (ids go into player addresses).

// The id after the first "?v=" (else the first "/v/") up to the first "&" or "#", of a youtube.com address.
QString GetYouTubeId(const QString& address);
// The last path part of a vimeo.com address, when it is a number.
QString GetVimeoId(const QString& address);

} // namespace core
