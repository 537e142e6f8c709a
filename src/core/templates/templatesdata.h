#pragma once

#include "core/model/baseproj.h"

namespace core {

// One file of a template: src relative to the catalogue's basepath (or the program's template data folder),
// des relative to the work folder. A src without an extension names a folder.
class TTemplateFile : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTemplateFile)
public:
    explicit TTemplateFile(core::TBaseObj* AParent = nullptr);
    QString src;
    QString des;
};

// A book template: category is its gallery group (a style folder's name), value its name.
class TTemplate : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTemplate)
public:
    explicit TTemplate(core::TBaseObj* AParent = nullptr);
    TTemplateFile* File(int index) const { return ItemAs<TTemplateFile>(index); }
    QString category;
    QString value;
};

// The template catalogue, merged from the program's templates*.xml files.
class TTemplatesData : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TTemplatesData)
public:
    explicit TTemplatesData(core::TBaseObj* AParent = nullptr);
    TTemplate* Template(int index) const { return ItemAs<TTemplate>(index); }
    // Appends copies of the file's templates; only templates.xml brings its basepath. A file that cannot be
    // read leaves the list as it was.
    void LoadMerge(const QString& path);
    QString basepath;
};

// Whether a file of the program's templates folder is a catalogue: "templates" (any case), then nothing or
// a whole number, then ".xml".
bool IsTemplateCatalogueName(const QString& fileName);
// Merges every catalogue of the folder, in name order.
void MergeTemplateCatalogues(TTemplatesData& data, const QString& folder);

} // namespace core
