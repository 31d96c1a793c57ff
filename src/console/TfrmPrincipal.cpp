/*
 * Builds the main window: title and size, a "Sobre" menu whose "Manual" action emits
 * schemaExportRequested, a five-panel status bar and an empty central widget. The constructor only
 * keeps the references it is given.
 */
#include "TfrmPrincipal.h"

#include "DataModule.h"
#include "LogList.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

TfrmPrincipal::TfrmPrincipal(TDM &dm, LogList &debugLog, LogList &runLog, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_debugLog(debugLog), m_runLog(runLog)
{
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(QStringLiteral("NIVORAX - Kelvitron ZAK"));
    resize(1280, 800);
    buildMenu();
    buildStatusBar();
    setCentralWidget(new QWidget(this));
}

void TfrmPrincipal::buildMenu()
{
    QMenu *sobre = menuBar()->addMenu(QStringLiteral("Sobre"));
    sobre->setObjectName(QStringLiteral("mnuSobre"));
    QAction *manual = sobre->addAction(QStringLiteral("Manual"));
    manual->setObjectName(QStringLiteral("mnuManual"));
    connect(manual, &QAction::triggered, this, &TfrmPrincipal::schemaExportRequested);
}

void TfrmPrincipal::buildStatusBar()
{
    static const int widths[] = {320, 160, 160, 200, 160};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        // Panel 0 takes the spare width with stretch 1; the others keep their minimum widths.
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[i] = panel;
    }
}

void TfrmPrincipal::setStatusPanel(int panel, const QString &text)
{
    // Indices outside 0..4 are ignored here, and statusPanel returns an empty string for them.
    if (panel >= 0 && panel < 5)
        m_panels[panel]->setText(text);
}

QString TfrmPrincipal::statusPanel(int panel) const
{
    return panel >= 0 && panel < 5 ? m_panels[panel]->text() : QString();
}
