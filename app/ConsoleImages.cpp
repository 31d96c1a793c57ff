// The time image windows of the "Relatorios" menu.
#include "app/ConsoleApp.h"

#include "common/ProgramFolder.h"
#include "images/ui/TfrmImgTempoCarros.h"
#include "images/ui/TfrmImgTemposVideo.h"

void ConsoleApp::wireImages(OperatorDialogs &dialogs)
{
    // Binds a menu action to a factory lambda. On each selection it builds a fresh context
    // (connection, dialogs, error reporter, program folder) and runs the returned window modally.
    // The unique_ptr frees the window when the action returns.
    auto open = [this, &dialogs](const char *name, auto makeWindow) {
        answerMenu(QString::fromLatin1(name), [this, &dialogs, makeWindow] {
            const ImageWindowContext context{m_connection, dialogs, [this](const QString &m) { m_errors.report(m); },
                                             ProgramFolder::path()};
            makeWindow(context, m_state.codEvento)->exec();
        });
    };
    open("ImagemTempoVeiculo1", [this](const ImageWindowContext &c, int event) {
        return std::make_unique<TfrmImgTempoCarros>(c, event, &m_window);
    });
    open("ImagemTempoVideos1", [this](const ImageWindowContext &c, int event) {
        return std::make_unique<TfrmImgTemposVideo>(c, event, &m_window);
    });
}
