#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace core {
class JobSink;
class TProject;
}

namespace publish {

class ImportSlot;

// The kinds of publication; the numbers are the format byte of the publish dialog.
enum class PublishFormat : quint8 {
    Html = 0,
    Mobile = 1,
    SingleSwf = 2,
    Exe = 3,
    MacApp = 4,
    ScreenSaver = 5,
    Video = 6
};

// What the user asked for. The publication goes to <outputFolder>/<outputName>/.
struct PublishRequest {
    QString outputFolder;
    QString outputName;
    PublishFormat format = PublishFormat::Html;
    bool mobile = false;
    bool zip = false;
    // A batch publishes these source files (parallel lists) instead of the project's own pages.
    bool batch = false;
    QStringList sourceFiles, pageRanges, passwords;
    // A video: the converter's profile, its file extension (no dot) and the size text ("WxH") as chosen.
    int videoFormatId = 0;
    QString videoExtension;
    QString videoSize;
    QString videoConverter; // empty: the program folder's converter
    QString videoChannel; // where the converter reports its progress (the progress dialog's)

    QString OutputPath() const; // <outputFolder>/<outputName>/
};

// A source file a publication left out, and why; shown to the user after the run.
struct SkippedFile {
    QString file;
    QString reason; // translated
};

// Everything a publishing routine may use. Routines take their folders from here and never from the
// process-wide work folder or batch flag, so a batch can point them at another work folder.
struct PublishContext {
    QString programFolder; // ends with "/"
    QString workFolder; // the open project's work folder, ends with "/"
    QString stagingRoot; // ends with "/"
    PublishRequest request;
    core::TProject* project = nullptr; // the publication's own copy
    core::JobSink* sink = nullptr;
    const std::atomic<bool>* stop = nullptr;
    // A batch or a quick completion imports here: the book's toc.xml comes from this folder and its cover
    // picture from here first. Empty when nothing was imported.
    QString importFolder;
    ImportSlot* imports = nullptr; // where the imports a publication waits for are stopped
    QString textPrefix; // put before every text shown (a batch names its book)
    std::vector<SkippedFile> skipped; // read once the thread has ended
    QStringList scratchFolders; // deleted with the staging root

    bool Stopped() const;
    // Raises PublishCancelled when a stop was asked for.
    void CheckStop() const;
    // Shows the translated text of a language key.
    void Text(const char* key) const;
    void Step(int percent) const;
    QString OutputPath() const { return request.OutputPath(); }
    QString TocFile() const; // the book's toc.xml (may be missing)
    // Whether the desktop (Flash viewer) files are made: every format but the mobile-only one.
    bool DesktopCopy() const { return request.format != PublishFormat::Mobile; }
    // The program folder's file, which the publication cannot do without: raises PublishError naming it when
    // it is missing.
    QString RequireProgramFile(const QString& relativePath) const;
};

// An output name is one plain folder name: not empty, ".", "..", and without "/" or control characters.
bool IsSafeOutputName(const QString& name);

} // namespace publish
