#pragma once

#include <QString>

namespace pageeditor {

// The page-editor movie as the adapter sees it; the window binds the Flash host behind it, tests bind a
// recorder.
class PageMovie {
public:
    virtual ~PageMovie() = default;
    virtual void SetMovie(const QString& path) = 0;
    // One synchronous request; false with the reason when the movie rejects it. The movie may notify the
    // host before this returns.
    virtual bool CallFunction(const QString& request, QString* error) = 0;
};

} // namespace pageeditor
