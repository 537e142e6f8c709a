#include "core/model/baseproj.h"

#include "core/model/classbuilder.h"
#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/pathgetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

const ClassInfo& TBaseProj::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TBaseProj, TBaseObjList>("TBaseProj").build();
    return info;
}

TBaseProj::TBaseProj(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

void TBaseProj::AssignFrom(const TBaseObjList& Source)
{
    TBaseObjList::AssignFrom(Source);
    if (const auto* source = dynamic_cast<const TBaseProj*>(&Source)) {
        m_FileName = source->m_FileName;
        m_RootName = source->m_RootName;
        m_IsNew = source->m_IsNew;
    }
}

void TBaseProj::NotifyListChanged()
{
    TBaseObjList::NotifyListChanged();
    m_Modified = true;
}

QByteArray TBaseProj::SaveXmlText()
{
    XmlElement root(RootName());
    root.setAttribute(QStringLiteral("version"), ProgramVersion());
    WriteToNode(root);
    m_Version = root.attribute(QStringLiteral("version"));
    return root.toXml(true, true);
}

void TBaseProj::LoadXmlText(const QByteArray& data)
{
    const std::unique_ptr<XmlElement> root = XmlElement::parse(data);
    if (root->hasAttribute(QStringLiteral("version")))
        m_Version = root->attribute(QStringLiteral("version"));
    ReadFromNode(*root);
}

void TBaseProj::SaveXml(const QString& FileName)
{
    const QByteArray text = SaveXmlText();
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw ModelError(QStringLiteral("Cannot write %1: %2").arg(FileName, file.errorString()));
}

void TBaseProj::LoadXml(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ModelError(QStringLiteral("Cannot read %1: %2").arg(FileName, file.errorString()));
    try {
        LoadXmlText(file.readAll());
    } catch (const ModelError& error) {
        throw ModelError(QStringLiteral("%1: %2").arg(FileName, error.message()));
    }
}

void TBaseProj::SaveToFile(const QString& FileName)
{
    const QString folder = QFileInfo(FileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw ModelError(QStringLiteral("Cannot create the folder %1").arg(folder));
    SaveXml(FileName);
    m_FileName = FileName;
    m_Modified = false;
    m_IsNew = false;
    AfterSave();
}

void TBaseProj::Save()
{
    if (!m_FileName.isEmpty())
        SaveToFile(m_FileName);
}

void TBaseProj::LoadFromFile(const QString& FileName)
{
    LoadXml(FileName);
    m_FileName = FileName;
    m_Modified = false;
    m_IsNew = false;
    AfterLoad();
}

} // namespace core
