/*
 * Keeps the settings in one object for the whole process and mirrors them in an XML file, where
 * each setting is a child of the root with its name as tag and its value as text. LoadConfig fills
 * the object from the file; SetConfigValue changes one element, rewrites the file and then updates
 * the object. Whichever of the two runs first creates the object. ShowStart is handled apart
 * because it is a bool, while the text settings share the lookup in textField.
 */
#include "core/config/appconfig.h"

#include "core/config/userfile.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace core {

namespace {

// Handing out the owning pointer by reference lets ensureConfig fill it and FreeConfig empty it.
std::unique_ptr<TConfig>& globalConfig()
{
    static std::unique_ptr<TConfig> config;
    return config;
}

TConfig& ensureConfig()
{
    if (!globalConfig())
        globalConfig() = std::make_unique<TConfig>();
    return *globalConfig();
}

// The field of a setting name (case-sensitive), or null for a name the program does not keep in memory.
QString* textField(TConfig& config, const QString& name)
{
    if (name == QLatin1String("Output"))
        return &config.Output;
    if (name == QLatin1String("Open"))
        return &config.Open;
    if (name == QLatin1String("Project"))
        return &config.Project;
    if (name == QLatin1String("Motion"))
        return &config.Motion;
    if (name == QLatin1String("Background"))
        return &config.Background;
    if (name == QLatin1String("Logo"))
        return &config.Logo;
    if (name == QLatin1String("Music"))
        return &config.Music;
    return nullptr;
}

bool saveDocument(const QDomDocument& doc, const QString& path)
{
    QSaveFile file(path);
    const QByteArray text = doc.toByteArray(2);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    WriteLog(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return false;
}

// The result of saving is not passed on; callers learn of a failure by looking for the file or
// reading it afterwards.
void writeDefaultFile(const QString& path)
{
    QDomDocument doc;
    // Nodes are written in the order they were appended, and an XML declaration must come before
    // the root.
    doc.appendChild(
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Path"));
    doc.appendChild(root);
    WriteDefaultConfig(root);
    saveDocument(doc, path);
}

// Writes the defaults when the file is missing; false when there is still none.
bool ensureFile(const QString& path)
{
    if (!QFile::exists(path))
        writeDefaultFile(path);
    return QFile::exists(path);
}

bool readDocument(const QString& path, QDomDocument& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    QString error;
    int line = 0;
    if (doc.setContent(&file, &error, &line))
        return true;
    WriteLog(QStringLiteral("%1 is not well-formed (line %2: %3)").arg(path).arg(line).arg(error));
    return false;
}

// SetConfigValue uses this path whatever folder LoadConfig was given, so the two share one file
// only when that folder is the user data folder.
QString userConfigPath() { return UserDataFolder() + QStringLiteral("config.cfg"); }

} // namespace

TConfig* GlobalConfig() { return globalConfig().get(); }

void WriteDefaultConfig(QDomElement& root)
{
    // New nodes have to come from the document that owns the root they are appended to.
    QDomDocument doc = root.ownerDocument();
    const std::pair<const char*, QString> defaults[] = {
        { "Output", UserDataFolder() + QStringLiteral("published/") },
        { "Open", {} },
        { "ShowStart", QStringLiteral("1") },
        { "Project", {} },
        { "Logo", {} },
        { "Motion", {} },
        { "Background", {} },
        { "Music", {} },
    };
    for (const auto& [name, text] : defaults) {
        QDomElement child = doc.createElement(QLatin1String(name));
        child.appendChild(doc.createTextNode(text));
        root.appendChild(child);
    }
}

void LoadConfig(const QString& folder)
{
    // The object exists from here on, so GlobalConfig is not null afterwards even when the file
    // cannot be made or read; the fields then keep the values they had.
    TConfig& config = ensureConfig();
    const QString path = IncludeTrailingSeparator(folder) + QStringLiteral("config.cfg");
    if (!ensureFile(path))
        return;
    QDomDocument doc;
    if (!readDocument(path, doc)) {
        // The damaged file is renamed first, because writing the defaults to the same path would
        // replace it and lose its content. If the defaults cannot be read back either, loading
        // ends without touching the fields.
        SetAsideDamagedFile(path);
        writeDefaultFile(path);
        if (!readDocument(path, doc))
            return;
    }
    // The file decides which fields are set: one without an element keeps its value, a name found
    // twice takes the later text, and unknown tags are passed over.
    for (QDomElement child = doc.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("ShowStart"))
            config.ShowStart = child.text() == QLatin1String("1");
        else if (QString* field = textField(config, child.tagName()))
            *field = child.text();
    }
}

void SetConfigValue(const QString& name, const QString& value)
{
    TConfig& config = ensureConfig();
    const QString path = userConfigPath();
    if (!ensureFile(path))
        return;
    QDomDocument doc;
    if (readDocument(path, doc)) {
        QDomElement root = doc.documentElement();
        QDomElement child = root.firstChildElement(name);
        if (child.isNull()) {
            child = doc.createElement(name);
            root.appendChild(child);
        }
        // All old children go first; otherwise the new text would be added behind the old and both
        // would be read back as one value.
        while (child.hasChildNodes())
            child.removeChild(child.firstChild());
        child.appendChild(doc.createTextNode(value));
        saveDocument(doc, path);
    }
    // This runs whether or not the file was written, so the rest of the session uses the new
    // value. A name that textField does not know goes to the file alone.
    if (name == QLatin1String("ShowStart"))
        config.ShowStart = value != QLatin1String("0");
    else if (QString* field = textField(config, name))
        *field = value;
}

// Pointers obtained earlier from GlobalConfig dangle after this; a later LoadConfig or
// SetConfigValue starts a new object with default values.
void FreeConfig() { globalConfig().reset(); }

} // namespace core
