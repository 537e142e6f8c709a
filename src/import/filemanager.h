#pragma once

#include "core/model/modelfield.h"

namespace import {

// One source file of an import job. The options of a whole sheet (Password to LowQuality) are kept in
// the sheet's first page only. Written with its attributes alone.
class TFilePage : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TFilePage)
public:
    explicit TFilePage(core::TBaseObj* AParent = nullptr);

    PAGEWING_MODEL_FIELD(QString, FileName);
    PAGEWING_MODEL_FIELD(QString, PrivateName);
    PAGEWING_MODEL_FIELD(QString, ImageName);
    // Stored in plain text in name.dat.
    PAGEWING_MODEL_FIELD(QString, Password);
    // "quick", "odd", "even", "all", "" or a list such as "1,3,5-10" (ParsePageRange).
    PAGEWING_MODEL_FIELD(QString, Range);
    PAGEWING_MODEL_FIELD(qint32, Quality) = 85;
    PAGEWING_MODEL_FIELD(QString, Format);
    // Converter mode: 0 none, 1 polygons to bitmap, 2 bitmap.
    PAGEWING_MODEL_FIELD(qint32, Rasterize) = 0;
    PAGEWING_MODEL_FIELD(qint32, LowQuality) = 0;
};

// One book language of an import job; its items are the source files in import order.
class TFileSheet : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(TFileSheet)
public:
    explicit TFileSheet(core::TBaseObj* AParent = nullptr);

    TFilePage* AddPage() { return core::AddNewItem<TFilePage>(*this); }
    TFilePage* GetPage(int Index) const { return ItemAs<TFilePage>(Index); }

    PAGEWING_MODEL_FIELD(QString, Language);
    PAGEWING_MODEL_FIELD(QString, LangHint);
};

// An import job: one sheet per book language, the first sheet for the book's first language. Saved as
// name.dat for a quick import.
class TFileBook : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(TFileBook)
public:
    explicit TFileBook(core::TBaseObj* AParent = nullptr);

    TFileSheet* AddSheet() { return core::AddNewItem<TFileSheet>(*this); }
    TFileSheet* GetSheet(int Index) const { return ItemAs<TFileSheet>(Index); }
};

// Registers the job classes with the model class registry (module start-up).
void RegisterFileManagerClasses();

} // namespace import
