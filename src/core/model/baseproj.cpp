/*
 * Stores a model tree as one XML file and tracks its file name, version, and new and modified
 * state. Saving runs from SaveToFile through SaveXml to SaveXmlText, loading from LoadFromFile
 * through LoadXml to LoadXmlText. The file name is remembered and the flags are cleared only after
 * the file work has succeeded, and the AfterSave or AfterLoad hook runs last, so an override sees
 * the final state.
 */
#include "core/model/baseproj.h"

#include "core/model/classbuilder.h"
#include "core/model/modelerror.h"
#include "core/model/modelxml.h"
#include "core/model/xmldocument.h"
#include "core/model/xmlwriter.h"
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
    // A plain list is accepted as Source too; then only items and properties are copied.
    if (const auto* source = dynamic_cast<const TBaseProj*>(&Source)) {
        m_FileName = source->m_FileName;
        m_RootName = source->m_RootName;
        m_IsNew = source->m_IsNew;
    }
}

void TBaseProj::NotifyListChanged()
{
    TBaseObjList::NotifyListChanged();
    // The base call returns early while items are read, but this line still runs, which is why
    // LoadFromFile clears m_Modified after LoadXml.
    m_Modified = true;
}

namespace {

// The root's "version" attribute, written first; a model property of that name replaces its value.
class VersionCapture : public XmlOutput {
public:
    VersionCapture(XmlWriter& writer, QString& version)
        : m_writer(writer)
        , m_version(version)
    {
    }
    void startElement(const QString& name) override
    {
        ++m_depth;
        m_writer.startElement(name);
    }
    void attribute(const QString& name, const QString& value) override
    {
        // SaveXmlText opens the root on the writer directly, so depth 0 here means the root's
        // attributes. Inside a child the depth is at least 1, and a "version" there passes through
        // without being captured.
        if (m_depth == 0 && name == u"version")
            m_version = value;
        m_writer.attribute(name, value);
    }
    void characters(const QString& text) override { m_writer.characters(text); }
    void cdata(const QString& text) override { m_writer.cdata(text); }
    void endElement() override
    {
        --m_depth;
        m_writer.endElement();
    }

private:
    XmlWriter& m_writer;
    QString& m_version;
    int m_depth = 0;
};

} // namespace

QByteArray TBaseProj::SaveXmlText()
{
    XmlWriter writer(true);
    writer.startDocument();
    writer.startElement(RootName());
    // Shared with out by reference: it stays ProgramVersion() unless WriteObject writes a root
    // attribute "version". m_Version takes it only after writing, so an exception leaves the old
    // value.
    QString version = ProgramVersion();
    writer.attribute(QStringLiteral("version"), version);
    VersionCapture out(writer, version);
    ModelXml::WriteObject(*this, out);
    writer.endDocument();
    m_Version = version;
    return writer.take();
}

void TBaseProj::LoadXmlText(const QByteArray& data)
{
    const XmlDocument doc = XmlDocument::parse(data);
    const XmlNode root = doc.root();
    // Without such an attribute m_Version keeps its earlier value.
    for (int i = 0; i < root.attributeCount(); ++i) {
        if (root.attributeName(i) == u"version")
            m_Version = root.attributeValue(i).toString();
    }
    ModelXml::ReadObject(*this, root);
}

void TBaseProj::SaveXml(const QString& FileName)
{
    // The text is complete before the file is opened. QSaveFile writes to a temporary file that
    // commit() puts in place, so if one of the three steps fails, an existing file remains as it
    // was. A short write shows as a count other than text.size().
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
        // Adds the file name to errors from the content; the open failure above names it already
        // and lies outside the try.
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
