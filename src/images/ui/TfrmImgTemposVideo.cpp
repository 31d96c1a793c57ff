/*
 * Builds the video strip window. load asks StripMaker to plan one strip per race of the event and
 * lists each present lane's run as its own row, with m_stripOfRow mapping rows back to strips.
 * Selecting a row draws that strip and fills the two lane grids and the race labels. "Filtra"
 * writes all strips and remembers the folder and base name of the last file written, which enables
 * capture. Capture saves the previewed picture and enables PNG, which converts that capture. Each
 * handler runs under guarded, so a RaceError becomes a status message.
 */
#include "images/ui/TfrmImgTemposVideo.h"

#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "images/ImageQueries.h"
#include "images/VideoStrip.h"
#include "images/ui/ImageWindowParts.h"
#include "images/ui/PicturePreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using namespace ImageWindowParts;

// Gives an empty cell when the run has no such time.
QString time(const std::optional<double> &t) { return t ? RaceFormats::formatTime(*t) : QString(); }

// Lane A is the left lane, and every other lane value reads as right.
QString lane(StoredRun::Lane l) { return l == StoredRun::Lane::A ? QStringLiteral("Esquerda") : QStringLiteral("Direita"); }

// A null stored race shows as an empty cell.
QString race(const StoredRun &run) { return run.race.isNull() ? QString() : run.race.toString(); }

QString statusText(StoredRun::Status s)
{
    switch (s) {
    case StoredRun::Status::Valid:
        return QStringLiteral("Valido");
    case StoredRun::Status::RedLight:
        return QStringLiteral("Queimou");
    case StoredRun::Status::Disqualified:
        return QStringLiteral("Desclass");
    case StoredRun::Status::Other:
        break;
    }
    // Reached by Other and by any value outside the listed statuses.
    return QStringLiteral("Erro");
}

// Drops the last four characters, which fits a dot and a three-letter extension: "tempo.bmp"
// becomes "tempo".
QString withoutExtension(const QString &fileName) { return fileName.chopped(4); }
} // namespace

TfrmImgTemposVideo::TfrmImgTemposVideo(const ImageWindowContext &context, int codEvento, QWidget *parent)
    : QDialog(parent), m_context(context), m_event(codEvento)
{
    setObjectName(QStringLiteral("TfrmImgTemposVideo"));
    setWindowTitle(QStringLiteral("ZAK - Gerar Imagem para Videos"));
    setStyleSheet(windowStyle());
    build();
    // load runs under guarded, so a failing query leaves the window open with the error in the
    // status line and m_maker possibly unset, which Button1Click checks.
    guarded([this] { load(); });
}

TfrmImgTemposVideo::~TfrmImgTemposVideo() = default;

void TfrmImgTemposVideo::build()
{
    resize(1340, 700);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(6);

    auto *bar = new QHBoxLayout;
    m_filtra = button(QStringLiteral("Button1"), QStringLiteral("Filtra"), this);
    m_captura = button(QStringLiteral("btnCaptura"), QStringLiteral("Captira"), this);
    m_png = button(QStringLiteral("btnPng"), QStringLiteral("PNG"), this);
    m_filtra->setToolTip(QStringLiteral("Gera as imagens de todas as baterias do evento"));
    m_captura->setToolTip(QStringLiteral("Grava a imagem mostrada em tempo.bmp"));
    m_png->setToolTip(QStringLiteral("Converte tempo.bmp em PNG com fundo transparente"));
    // Capture needs a folder that Filtra wrote to, and PNG needs a capture, so both buttons start
    // disabled.
    m_captura->setEnabled(false);
    m_png->setEnabled(false);
    m_gauge = gauge(this);
    m_eventLabel = new QLabel(this);
    m_eventLabel->setObjectName(QStringLiteral("lblEvento"));
    m_raceA = new QLabel(this);
    m_raceA->setObjectName(QStringLiteral("lblRaceA"));
    m_raceB = new QLabel(this);
    m_raceB->setObjectName(QStringLiteral("lblRaceB"));
    for (QPushButton *b : {m_filtra, m_captura, m_png})
        bar->addWidget(b);
    bar->addWidget(m_gauge, 1);
    bar->addSpacing(12);
    bar->addWidget(m_eventLabel);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Race A:"), this));
    bar->addWidget(m_raceA);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("Race B:"), this));
    bar->addWidget(m_raceB);
    box->addLayout(bar);

    m_preview = new PicturePreview(VideoStrip::kSize, this);
    m_preview->setObjectName(QStringLiteral("Panel1"));
    m_preview->setBlackTransparent(true);
    box->addWidget(m_preview);

    const QStringList runColumns{QStringLiteral("Data"),   QStringLiteral("Hora"),  QStringLiteral("Codigo"),
                                 QStringLiteral("Lado"),   QStringLiteral("Nº"),    QStringLiteral("Piloto"),
                                 QStringLiteral("Sigla"),  QStringLiteral("Status"), QStringLiteral("Total"),
                                 QStringLiteral("Race")};
    m_runs = grid(QStringLiteral("DBGrid1"), runColumns, 5, this);
    const QStringList laneColumns{QStringLiteral("Nº"),     QStringLiteral("Piloto"), QStringLiteral("Sigla"),
                                  QStringLiteral("Status"), QStringLiteral("Reação"), QStringLiteral("Total"),
                                  QStringLiteral("Race")};
    m_laneA = grid(QStringLiteral("DBGrid2"), laneColumns, 1, this);
    m_laneB = grid(QStringLiteral("DBGrid3"), laneColumns, 1, this);
    auto *lanes = new QVBoxLayout;
    // Both lane grids get a fixed height because fillLane writes at most one row into each.
    for (auto [title, g] : {std::pair{QStringLiteral("Esquerda (A)"), m_laneA}, std::pair{QStringLiteral("Direita (B)"), m_laneB}}) {
        auto *group = new QGroupBox(title, this);
        auto *inner = new QVBoxLayout(group);
        inner->setContentsMargins(4, 4, 4, 4);
        g->setFixedHeight(48);
        inner->addWidget(g);
        lanes->addWidget(group);
    }
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("lblPasta"));
    m_folder->setWordWrap(true);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lanes->addWidget(m_folder);
    lanes->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->addWidget(m_runs, 3);
    lower->addLayout(lanes, 2);
    box->addLayout(lower, 1);
    m_status = statusLine(this);
    box->addWidget(m_status);

    connect(m_filtra, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(m_captura, &QPushButton::clicked, this, [this] { guarded([this] { btnCapturaClick(); }); });
    connect(m_png, &QPushButton::clicked, this, [this] { guarded([this] { btnPngClick(); }); });
    // The row is checked against m_stripOfRow because clearing the grid in load reports row -1.
    connect(m_runs, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_stripOfRow.size())
            guarded([&] { showRace(m_stripOfRow.at(row)); });
    });
}

void TfrmImgTemposVideo::load()
{
    const ImageQueries::Event event = ImageQueries::event(m_context.db, m_event);
    m_eventLabel->setText(QStringLiteral("Evento %1").arg(event.codigo));
    m_eventLabel->setToolTip(event.name);
    const TimeCaptions captions = TimeCaptions::of(ImageQueries::secondSplitCaption(m_context.db), event.trackLength);
    m_maker = std::make_unique<StripMaker>(m_context.db, event, captions, m_context.programFolder);
    m_strips = m_maker->plan();
    // The folder label shows the override when one was set, and the maker's default folder
    // otherwise.
    showFolder(m_folderOverride.isEmpty() ? m_maker->defaultFolder() : m_folderOverride);
    int row = 0;
    m_runs->setRowCount(0);
    m_stripOfRow.clear();
    // Each strip adds one row for lane A and one for lane B when present, so rows can outnumber
    // strips. For example, strips [A+B, B only] give rows 0 and 1 for strip 0 and row 2 for strip
    // 1.
    for (int i = 0; i < m_strips.size(); ++i)
        for (const auto *run : {&m_strips.at(i).pairing.laneA, &m_strips.at(i).pairing.laneB}) {
            if (!*run)
                continue;
            const StoredRun &r = **run;
            setRow(m_runs, row++,
                   {r.at.toString(QStringLiteral("dd/MM/yyyy")), r.at.toString(QStringLiteral("HH:mm:ss")),
                    QString::number(r.codigo), lane(r.lane), r.placa, r.piloto, r.sigla, statusText(r.status),
                    time(r.times.total), race(r)});
            m_stripOfRow << i;
        }
    // The range is at least 1 so an event without races shows an empty bar, not QProgressBar's
    // busy indicator for 0..0.
    m_gauge->setRange(0, qMax(1, int(m_strips.size())));
    m_gauge->setValue(0);
    status(m_strips.isEmpty() ? QStringLiteral("Nenhuma bateria neste evento.")
                              : QStringLiteral("%1 baterias no evento.").arg(m_strips.size()));
    // Selecting the first row previews the first strip through the currentCellChanged handler.
    if (!m_strips.isEmpty())
        m_runs->setCurrentCell(0, 0);
}

void TfrmImgTemposVideo::showFolder(const QString &folder)
{
    m_folder->setText(QStringLiteral("Pasta das imagens:\n") + QDir::toNativeSeparators(folder));
}

void TfrmImgTemposVideo::showRace(int strip)
{
    // Recorded first so capture knows which strip is on screen when it takes its base name.
    m_shown = strip;
    const StripMaker::Strip &s = m_strips.at(strip);
    m_preview->setPicture(m_maker->draw(s));
    fillLane(m_laneA, s.pairing.laneA);
    fillLane(m_laneB, s.pairing.laneB);
    // The stored race numbers; the strips never renumber the runs.
    m_raceA->setText(s.pairing.laneA ? race(*s.pairing.laneA) : QString());
    m_raceB->setText(s.pairing.laneB ? race(*s.pairing.laneB) : QString());
}

void TfrmImgTemposVideo::fillLane(QTableWidget *grid, const std::optional<StoredRun> &run)
{
    grid->setRowCount(0);
    if (run)
        setRow(grid, 0,
               {run->placa, run->piloto, run->sigla, statusText(run->status), time(run->times.reaction),
                time(run->times.total), race(*run)});
}

void TfrmImgTemposVideo::Button1Click()
{
    // load may have failed in the constructor. Retrying here passes any RaceError to guarded
    // before anything is written.
    if (!m_maker)
        load();
    const QString folder = m_folderOverride.isEmpty() ? m_maker->defaultFolder() : m_folderOverride;
    showFolder(folder);
    // The range comes from the planned strips, and the progress callback ignores its total
    // argument.
    m_gauge->setRange(0, qMax(1, int(m_strips.size())));
    m_gauge->setValue(0);
    const auto progress = [this](int done, int, const QString &file) {
        m_gauge->setValue(done);
        // Each written file overwrites the folder and base name, so after the run they name the
        // last file. Capture is enabled as soon as the first file exists.
        m_outputFolder = QFileInfo(file).absolutePath();
        m_baseName = withoutExtension(QFileInfo(file).fileName());
        m_captura->setEnabled(true);
        // Keeps the window painted during a long run; the operator's clicks wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_filtra->setEnabled(false);
    QStringList files;
    try {
        files = m_maker->makeAll(m_strips, folder, progress);
    } catch (...) {
        m_filtra->setEnabled(true);
        throw;
    }
    m_filtra->setEnabled(true);
    // The folder in the message is the one taken from the written files, which is why the empty
    // case leaves it out.
    status(files.isEmpty() ? QStringLiteral("Nenhuma bateria neste evento: nenhuma imagem gravada.")
                           : QStringLiteral("%1 imagens gravadas em %2")
                                 .arg(files.size())
                                 .arg(QDir::toNativeSeparators(m_outputFolder)));
}

void TfrmImgTemposVideo::btnCapturaClick()
{
    // Nothing happens until Filtra has written a file and a strip is shown.
    if (m_outputFolder.isEmpty() || m_shown < 0)
        return;
    const QString bitmap = StripMaker::capture(m_preview->picture(), m_outputFolder);
    // The base name switches to the shown strip's file name, replacing the one left by the last
    // written file. PNG then names the converted capture after the strip on screen.
    m_baseName = withoutExtension(m_strips.at(m_shown).fileName);
    m_png->setEnabled(true);
    status(QStringLiteral("Imagem gravada em ") + QDir::toNativeSeparators(bitmap));
}

void TfrmImgTemposVideo::btnPngClick()
{
    if (m_outputFolder.isEmpty())
        return;
    const QString png = StripMaker::convert(m_outputFolder, m_baseName);
    // PNG stays off until the next capture, so each capture is converted once.
    m_png->setEnabled(false);
    status(QStringLiteral("Gravado ") + QDir::toNativeSeparators(png));
}

// Only RaceError is caught. It is shown in error style and passed to reportError when that
// callback is set.
void TfrmImgTemposVideo::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const RaceError &e) {
        status(e.message(), true);
        if (m_context.reportError)
            m_context.reportError(e.message());
    }
}

void TfrmImgTemposVideo::status(const QString &text, bool error) { showStatus(m_status, text, error); }
