#include "fuzz/fuzzentries.h"

#include "core/model/baseproj.h"
#include "core/model/classinfo.h"
#include "core/model/modelerror.h"
#include "core/modelclasses.h"

#include <QXmlStreamReader>

namespace fuzz {

namespace {

struct Root {
    QString element; // what the class writes as its root, lower case
    const core::ClassInfo* info;
};

std::vector<Root> RootClasses()
{
    std::vector<Root> roots;
    for (const core::ClassInfo* info : core::ProgramModelClasses()) {
        if (!info->create || !info->inheritsFrom(core::TBaseProj::StaticClass()))
            continue;
        // The mobile search list writes its pages as "page", which reads back as another class; nothing in
        // the program reads that file, so it is no reader to hold.
        if (info->name == QLatin1String("TMeBook"))
            continue;
        const auto probe = info->create(nullptr);
        roots.push_back({ static_cast<core::TBaseProj*>(probe.get())->RootName().toLower(), info });
    }
    return roots;
}

// The class whose file the input looks like, by its root element; else one picked by the name's letters,
// so that a kept input always reaches the same class.
const core::ClassInfo& ClassFor(QByteArrayView input, const std::vector<Root>& roots)
{
    QXmlStreamReader xml(input.toByteArray());
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) { }
    const QString name = xml.name().toString().toLower();
    uint sum = 0;
    for (const Root& root : roots) {
        if (root.element == name)
            return *root.info;
    }
    for (QChar c : name)
        sum += c.unicode();
    return *roots[sum % roots.size()].info;
}

} // namespace

// A model file of any root class: whatever reads is saved, loaded and saved again to the same text.
QString ModelXml(QByteArrayView input)
{
    Prepare();
    static const std::vector<Root> roots = RootClasses();
    if (roots.empty())
        return {};
    const core::ClassInfo& info = ClassFor(input, roots);
    const auto make = [&info] {
        return std::unique_ptr<core::TBaseProj>(static_cast<core::TBaseProj*>(info.create(nullptr).release()));
    };
    const auto first = make();
    try {
        first->LoadXmlText(input.toByteArray());
    } catch (const core::ModelError&) {
        return {};
    }
    const QByteArray saved = first->SaveXmlText();
    const auto second = make();
    try {
        second->LoadXmlText(saved);
    } catch (const core::ModelError& error) {
        return info.name + QStringLiteral(": its own file does not read: ") + error.message();
    }
    const QByteArray again = second->SaveXmlText();
    if (again != saved)
        return info.name + QStringLiteral(": saved, loaded and saved differs:\n") + QString::fromUtf8(saved)
            + QStringLiteral("\n---\n") + QString::fromUtf8(again);
    return {};
}

} // namespace fuzz
