#pragma once

#include "pageeditor/pagemovie.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace core {
class TBookEx;
class Tpage;
} // namespace core

namespace editortest {

// A book of three chapters as the import arranges them: a front cover page, two inner pages, a back cover
// page; every page holds its page image (element 0) and the inner pages 800 x 600.
std::unique_ptr<core::TBookEx> MakeBook();
// Appends a text element with that content and returns its index.
int AddText(core::Tpage& page, const QString& content, int left = 10, int top = 10);
// The page's elements as "class:caption@left,top" separated by spaces, element 0 left out.
QString PageShape(const core::Tpage& page);

// A movie that records every request as "name(arg, arg)" and refuses the names it is told to.
class RecordingMovie : public pageeditor::PageMovie {
public:
    void SetMovie(const QString& path) override { movies << path; }
    bool CallFunction(const QString& request, QString* error) override;

    // Requests without their XML arguments (element XML shows as "<xml>").
    QStringList calls;
    QStringList movies;
    QStringList refused;
    // Called after recording, before answering (a movie notifying during a call).
    std::function<void(const QString& name, const QStringList& args)> onCall;

    // The movie's own element list (element XML, the page image first), kept by the requests as the canvas
    // keeps its scene; drags are the test's to apply (SetLeft).
    QStringList scene;
    void SetLeft(int index, int left);
    // Whether every element's left edge in the scene equals the page's.
    bool SceneMatches(const core::Tpage& page) const;

private:
    void applyToScene(const QString& name, const QStringList& args);
};

} // namespace editortest
