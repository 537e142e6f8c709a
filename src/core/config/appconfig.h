#pragma once

#include <QString>

class QDomElement;

namespace core {

// The settings that outlive a run: the folders the user last chose in some file dialogs. Main thread only.
struct TConfig {
    QString Output;
    QString Open;
    bool ShowStart = false;
    QString Project;
    QString Motion;
    QString Background;
    QString Logo;
    QString Music;
};

// Null before LoadConfig and after FreeConfig.
TConfig* GlobalConfig();

// Appends the eight default settings to the root element, in file order.
void WriteDefaultConfig(QDomElement& root);
// Reads folder/config.cfg into GlobalConfig, writing the defaults first when it is missing. A file that is
// not well-formed is kept beside as config.cfg.bad and replaced by the defaults, so it never stops a start.
void LoadConfig(const QString& folder);
// Stores one setting in the user's config.cfg (the first element of that name, or a new one) and in
// GlobalConfig. When the file cannot be created nothing changes; when it cannot be read only memory does.
void SetConfigValue(const QString& name, const QString& value);
void FreeConfig();

} // namespace core
