#include "app/mainform/mainform.h"
#include "core/config/catalogxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/shelf/shelfscan.h"

#include <QFile>

namespace app {

// The catalogue of the user's books: promanager.xml, or, when there is none, what the user data folder holds.
// A damaged file leaves the list as far as it was read: the program starts all the same.
void TMainForm::LoadProjectManager()
{
    const QString file = core::GetProjectManagerXmlPath();
    if (QFile::exists(file)) {
        try {
            m_projectList->LoadFromFile(file);
        } catch (const std::exception& error) {
            core::WriteLog(QStringLiteral("[TMainForm.LoadProjectManager]: ") + QString::fromUtf8(error.what()));
        }
        return;
    }
    core::ScanUserProjects(*m_projectList, core::UserDataFolder(), QStringLiteral("All"));
    try {
        m_projectList->SaveToFile(file);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("[TMainForm.LoadProjectManager]: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace app
