/*
 * Keeps the page editor's remembered folders in an XML file and holds the one global
 * configuration. TProjConfig reads and writes whatever name and value pairs properties() lists, so
 * a derived class only has to supply that list. LoadPageEditorConfig must run before
 * GlobalPageEditConfig gives an object; FreePageEditorConfig saves and destroys it. File errors
 * are logged there and do not stop the editor.
 */
#include "pageeditor/pageeditconfig.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "pageeditor/pageeditorglobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pageeditor {

TProjConfig::TProjConfig(QString rootName)
    : m_rootName(std::move(rootName))
{
}

// properties() is not const because it hands out writable pointers; the cast is acceptable since
// the values leave here only as pointers to const.
std::vector<std::pair<QString, const QString*>> TProjConfig::constProperties() const
{
    std::vector<std::pair<QString, const QString*>> result;
    for (const auto& [name, value] : const_cast<TProjConfig*>(this)->properties())
        result.emplace_back(name, value);
    return result;
}

void TProjConfig::WriteToNode(core::XmlElement& node) const
{
    for (const auto& [name, value] : constProperties()) {
        // The element is written even for an empty value, so the file names every property.
        core::XmlElement& child = node.appendElement(name);
        if (!value->isEmpty())
            child.appendText(*value);
    }
}

void TProjConfig::ReadFromNode(const core::XmlElement& node)
{
    const auto props = properties();
    for (const core::XmlElement::Node& child : node.nodes()) {
        if (child.type != core::XmlElement::NodeType::Element)
            continue;
        for (const auto& [name, value] : props) {
            // Names match in any case, and unknown elements are ignored. A property without an
            // element keeps its present value; if an element occurs twice, the later one wins.
            if (name.compare(child.element->name(), Qt::CaseInsensitive) == 0)
                *value = child.element->text();
        }
    }
}

bool TProjConfig::LoadXml(const QString& file, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    try {
        const auto root = core::XmlElement::parse(in.readAll());
        ReadFromNode(*root);
        return true;
    } catch (const core::ModelError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool TProjConfig::SaveXml(const QString& file, QString* error) const
{
    core::XmlElement root(m_rootName);
    WriteToNode(root);
    const QByteArray text = root.toXml(true, true);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the former file intact.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

bool TProjConfig::Load(const QString& file, QString* error)
{
    if (!LoadXml(file, error))
        return false;
    // The name is remembered only after a successful read; a failed Load keeps the earlier one.
    m_fileName = file;
    return true;
}

bool TProjConfig::SaveAs(const QString& file, QString* error)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Set before writing, so a later Save() tries this path again even if this attempt fails.
    m_fileName = file;
    return SaveXml(file, error);
}

// A configuration that was never loaded or saved has no name; there is nothing to write, and that
// counts as success.
bool TProjConfig::Save(QString* error) { return m_fileName.isEmpty() || SaveAs(m_fileName, error); }

TPageEditConfig::TPageEditConfig()
    : TProjConfig(QStringLiteral("Path"))
{
}

// The names become the element names in the file, so renaming one loses the value saved under the
// old name. The pointers refer to this object's members and must not outlive it.
std::vector<std::pair<QString, QString*>> TPageEditConfig::properties()
{
    return { { QStringLiteral("Video"), &Video }, { QStringLiteral("SWF"), &SWF }, { QStringLiteral("Sound"), &Sound },
        { QStringLiteral("Gallery"), &Gallery }, { QStringLiteral("Image"), &Image },
        { QStringLiteral("ActionSWF"), &ActionSWF }, { QStringLiteral("ActionVideo"), &ActionVideo },
        { QStringLiteral("ActionAudio"), &ActionAudio }, { QStringLiteral("ActionGAL"), &ActionGAL } };
}

namespace {
std::unique_ptr<TPageEditConfig> g_config;
}

// Null until LoadPageEditorConfig has run and again after FreePageEditorConfig. Callers should not
// keep the pointer, because loading again replaces the object.
TPageEditConfig* GlobalPageEditConfig() { return g_config.get(); }

QString PageEditorConfigPath() { return core::UserDataFolder() + QStringLiteral("PageEditorConfig.cfg"); }

QString ScreenShotFolder() { return core::UserDataFolder() + QStringLiteral("ScreenShot/"); }

void LoadPageEditorConfig()
{
    g_config = std::make_unique<TPageEditConfig>();
    const QString path = PageEditorConfigPath();
    QDir().mkpath(core::UserDataFolder());
    QString error;
    if (QFileInfo::exists(path)) {
        if (!g_config->Load(path, &error)) {
            // The unreadable file is kept for the user; the editor starts from empty folders.
            core::WriteLog(
                QStringLiteral("Page editor configuration %1 cannot be read (%2); kept as .bad").arg(path, error));
            const QString bad = path + QStringLiteral(".bad");
            // QFile::rename does not overwrite, so an older .bad file has to go first; only the
            // latest unreadable file is kept.
            QFile::remove(bad);
            QFile::rename(path, bad);
            g_config = std::make_unique<TPageEditConfig>();
            // SaveAs writes a file of empty values and also sets the name that the final Save()
            // needs.
            if (!g_config->SaveAs(path, &error))
                core::WriteLog(QStringLiteral("Cannot write %1: %2").arg(path, error));
        }
    } else if (!g_config->SaveAs(path, &error)) {
        core::WriteLog(QStringLiteral("Cannot write %1: %2").arg(path, error));
    }
    QDir().mkpath(ScreenShotFolder());
    // An empty resource folder means none is set, so nothing is created and nothing logged.
    if (!PageEditorResFolder.isEmpty() && !QDir().mkpath(PageEditorResFolder))
        core::WriteLog(QStringLiteral("Cannot create %1").arg(PageEditorResFolder));
}

void FreePageEditorConfig()
{
    // A second call, or one without a load, does nothing.
    if (!g_config)
        return;
    QString error;
    // A failed save is only logged; the object is released either way.
    if (!g_config->Save(&error))
        core::WriteLog(QStringLiteral("Cannot write %1: %2").arg(g_config->fileName(), error));
    g_config.reset();
}

} // namespace pageeditor
