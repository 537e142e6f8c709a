/*
 * Describes the template catalogue to the model layer as three nested classes, catalogue, template
 * and file entry, and fills one catalogue from several files. The folder merge picks files by name
 * and passes each to LoadMerge, which adds to what is already there. Templates with the same name
 * are not detected here, so both stay in the list.
 */
#include "core/templates/templatesdata.h"

#include "core/model/classbuilder.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"

#include <QDir>
#include <QFileInfo>

namespace core {

const ClassInfo& TTemplateFile::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTemplateFile, TBaseProj>("TTemplateFile")
                                      .string("src", &TTemplateFile::src, WrittenAlways())
                                      .string("des", &TTemplateFile::des, WrittenAlways())
                                      .build();
    return info;
}

TTemplateFile::TTemplateFile(TBaseObj* AParent)
    : TBaseProj(AParent)
{
}

const ClassInfo& TTemplate::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTemplate, TBaseProj>("TTemplate")
                                      .string("category", &TTemplate::category, WrittenAlways())
                                      .string("value", &TTemplate::value, WrittenAlways())
                                      .build();
    return info;
}

TTemplate::TTemplate(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("template"));
    m_ItemClass = &TTemplateFile::StaticClass();
    m_ItemKind = &TTemplateFile::StaticClass();
}

const ClassInfo& TTemplatesData::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTemplatesData, TBaseProj>("TTemplatesData")
                                      .string("basepath", &TTemplatesData::basepath, WrittenAlways())
                                      .build();
    return info;
}

TTemplatesData::TTemplatesData(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("data"));
    m_ItemClass = &TTemplate::StaticClass();
    m_ItemKind = &TTemplate::StaticClass();
}

void TTemplatesData::LoadMerge(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    // Read into a separate object, so that a ModelError halfway through leaves this catalogue
    // untouched: nothing is added before the read has succeeded.
    TTemplatesData file;
    try {
        file.LoadFromFile(path);
    } catch (const ModelError& error) {
        WriteLog(QStringLiteral("Template catalogue not merged: %1").arg(error.message()));
        return;
    }
    // Templates from a numbered catalogue therefore fall under the basepath of templates.xml,
    // whichever order the files are merged in.
    if (QFileInfo(path).fileName().toLower() == QLatin1String("templates.xml"))
        basepath = file.basepath;
    for (int i = 0; i < file.Count(); ++i) {
        const TTemplate* source = file.Template(i);
        if (!source)
            continue;
        // The source entry belongs to the local catalogue, which ends with this call, so a copy of
        // its own is handed over to this list.
        auto copy = std::make_unique<TTemplate>();
        copy->AssignFrom(*source);
        Add(std::move(copy));
    }
}

bool IsTemplateCatalogueName(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.suffix().toLower() != QLatin1String("xml"))
        return false;
    const QString base = info.completeBaseName();
    if (!base.startsWith(QLatin1String("templates"), Qt::CaseInsensitive))
        return false;
    // 9 is the length of "templates". "templates12.xml" leaves "12" and passes, "templates.xml"
    // leaves nothing and passes without entering the loop, "templates.1.xml" leaves ".1" and fails
    // at the dot.
    const QString rest = base.mid(9);
    for (const QChar c : rest) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void MergeTemplateCatalogues(TTemplatesData& data, const QString& folder)
{
    // The order is by text, not by number: templates.xml, templates10.xml, templates2.xml. It
    // decides the order of the templates in the merged list.
    const QStringList names
        = QDir(folder).entryList({ QStringLiteral("*") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (IsTemplateCatalogueName(name))
            data.LoadMerge(QDir(folder).filePath(name));
    }
}

} // namespace core
