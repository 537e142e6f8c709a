#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace core {
class XmlElement;
}

namespace pageeditor {

// Stores an object's text properties in a small XML file, one child element per property, in declaration
// order. Reading accepts any root name and ignores unknown children.
class TProjConfig {
public:
    explicit TProjConfig(QString rootName = QStringLiteral("ProjName"));
    virtual ~TProjConfig() = default;

    QString rootName() const { return m_rootName; }
    QString fileName() const { return m_fileName; }

    void WriteToNode(core::XmlElement& node) const;
    void ReadFromNode(const core::XmlElement& node);
    // False with the reason when the file cannot be read or is not well-formed; nothing is changed then.
    bool LoadXml(const QString& file, QString* error = nullptr);
    // Written through a temporary file; false with the reason when it cannot be written.
    bool SaveXml(const QString& file, QString* error = nullptr) const;
    bool Load(const QString& file, QString* error = nullptr);
    bool SaveAs(const QString& file, QString* error = nullptr);
    // Nothing (and true) when no file name is remembered.
    bool Save(QString* error = nullptr);

protected:
    // The published properties, in declaration order.
    virtual std::vector<std::pair<QString, QString*>> properties() = 0;
    std::vector<std::pair<QString, const QString*>> constProperties() const;

private:
    QString m_rootName;
    QString m_fileName;
};

// The folders the page editor's file dialogs remember.
class TPageEditConfig : public TProjConfig {
public:
    TPageEditConfig();

    QString Video;
    QString SWF;
    QString Sound;
    QString Gallery;
    QString Image;
    QString ActionSWF;
    QString ActionVideo;
    QString ActionAudio;
    QString ActionGAL;

protected:
    std::vector<std::pair<QString, QString*>> properties() override;
};

// The configuration while the page editor is shown, else null.
TPageEditConfig* GlobalPageEditConfig();
QString PageEditorConfigPath();
QString ScreenShotFolder();

// Creates the configuration from PageEditorConfig.cfg in the user data folder (a new file when there is
// none; a malformed one is kept beside as ".bad", logged and replaced by defaults), makes the screenshot
// folder and PageEditorResFolder.
void LoadPageEditorConfig();
// Writes the remembered folders back and frees the configuration.
void FreePageEditorConfig();

} // namespace pageeditor
