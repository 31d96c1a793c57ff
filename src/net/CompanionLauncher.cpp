/*
 * Starts a companion program at most once. launch asks the running-check first, then resolves the
 * file against the program folder as read at that moment, confirms the file exists, and starts it
 * detached. Each early stop tells the operator through the dialogs and returns its own outcome.
 * The factory functions pair each program file with the notice shown when it is already running.
 */
#include "net/CompanionLauncher.h"

#include "common/ProgramFolder.h"
#include "net/ProcessList.h"
#include "platform/OperatorDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

Companion Companion::whatsApp()
{
    return {QStringLiteral("zak_EnvioWhatsapp.exe"), QStringLiteral("Envio para WhatsApp ja Aberto")};
}

Companion Companion::nuvix() { return {QStringLiteral("nuvix.exe"), QStringLiteral("Nuvix ja Aberto")}; }

Companion Companion::webTransfer()
{
    return {QStringLiteral("zak_transfereWeb.exe"), QStringLiteral("Envio para Site ja Aberto")};
}

Companion Companion::updater()
{
    return {QStringLiteral("nivorax_updt.exe"), QStringLiteral("Aplicativo de Atualização ja Aberto")};
}

CompanionLauncher::CompanionLauncher(OperatorDialogs &dialogs, RunningCheck isRunning)
    : m_dialogs(dialogs), m_isRunning(std::move(isRunning))
{
    // With no running-check given, the process list is asked by file name.
    if (!m_isRunning)
        m_isRunning = [](const QString &file) { return ProcessList::ProgramaAberto(file); };
}

QString CompanionLauncher::missingMessage(const QString &path)
{
    return QStringLiteral("Programa não encontrado: ") + QDir::toNativeSeparators(path);
}

QString CompanionLauncher::failedMessage(const QString &path, const QString &error)
{
    return QStringLiteral("Não foi possível abrir ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
}

CompanionLauncher::Result CompanionLauncher::launch(const Companion &companion)
{
    // Already running takes precedence: no path is checked and no process is started.
    if (m_isRunning(companion.file)) {
        m_dialogs.inform(companion.runningNotice);
        return {Outcome::AlreadyRunning};
    }
    // Resolved once, so the program path and the working directory both come from the same
    // absolute folder.
    const QString folder = QDir(ProgramFolder::path()).absolutePath();
    const QString path = QDir(folder).absoluteFilePath(companion.file);
    if (!QFileInfo(path).isFile()) {
        m_dialogs.inform(missingMessage(path), QString(), OperatorDialogs::Icon::Warning);
        return {Outcome::Missing};
    }
    // An absolute program path is executed as it is: no search path, no shell.
    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // Detached, so the program outlives the console. On failure the QProcess error text goes into
    // the warning, and the result's pid stays 0.
    if (!process.startDetached(&pid)) {
        m_dialogs.inform(failedMessage(path, process.errorString()), QString(), OperatorDialogs::Icon::Warning);
        return {Outcome::Failed};
    }
    return {Outcome::Started, pid};
}
