#pragma once

#include <QString>

namespace core {
class JobSink;
class TBaseElem;
class TBookEx;
class Taction;
class Tgal;
class Tsnds;
}

namespace projectfile {

class ResourceCollector;

// Stages the book of a package: each page's picture with its page text, the page elements and the files
// their click actions use (player skins, videos, movies, playlists and galleries), rewriting every reference
// to its package path. Element files are named after the element's tag, made of the book-wide page index,
// so that the names of two pages never meet.
class ElementStager {
public:
    ElementStager(ResourceCollector& resources, core::JobSink& sink);

    void StagePages(core::TBookEx& book);
    // The work folder's thumbnail of the first page, "" when it has none.
    QString Thumbnail() const { return m_thumbnail; }

private:
    void stagePagePicture(core::TBaseElem* element, bool firstPage);
    void stageElement(core::TBaseElem& element, const QString& tag);
    void stageGalleryElement(core::Tgal& gallery);
    void stageSoundsElement(core::Tsnds& sounds, const QString& tag);
    void StageActionFiles(core::Taction& action, const QString& tag);
    void stageMusicAction(core::Taction& action, const QString& tag);
    void stageGalleryAction(core::Taction& action, const QString& tag);

    ResourceCollector& m_resources;
    core::JobSink& m_sink;
    QString m_thumbnail;
};

} // namespace projectfile
