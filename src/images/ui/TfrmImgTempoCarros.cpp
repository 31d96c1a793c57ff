/*
 * Runs the vehicle time card window. Construction loads the event, its time captions and the
 * championship's categories through ImageQueries, and keeps one CardMaker for the whole window.
 * Choosing a category asks the maker for that category's cards and lists its cars. Choosing a car
 * draws its card into the preview, and the button writes every card of the category. Each handler
 * runs inside guarded, so a RaceError ends up in the status line instead of leaving the slot.
 */
#include "images/ui/TfrmImgTempoCarros.h"

#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "images/TimeCard.h"
#include "images/ui/ImageWindowParts.h"
#include "images/ui/PicturePreview.h"
#include "platform/OperatorDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using namespace ImageWindowParts;
} // namespace

TfrmImgTempoCarros::TfrmImgTempoCarros(const ImageWindowContext &context, int codEvento, QWidget *parent)
    : QDialog(parent), m_context(context), m_event(codEvento)
{
    setObjectName(QStringLiteral("TfrmImgTempoCarros"));
    setWindowTitle(QStringLiteral("ZAK - Gerar Imagem Tempo Veiculo"));
    setStyleSheet(windowStyle());
    build();
    // FormActivate runs after build because it fills m_categoryGrid, and selecting a row there
    // fires the scroll handler, which needs the widgets and the maker.
    guarded([this] { FormActivate(); });
}

TfrmImgTempoCarros::~TfrmImgTempoCarros() = default;

void TfrmImgTempoCarros::build()
{
    resize(1320, 700);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(10);

    auto *left = new QVBoxLayout;
    m_categoryGrid = grid(QStringLiteral("DBGrid1"), {QStringLiteral("Sigla"), QStringLiteral("Categoria")}, 1, this);
    m_carGrid = grid(QStringLiteral("DBGrid2"),
                     {QStringLiteral("Nº"), QStringLiteral("Piloto"), QStringLiteral("Veiculo"), QStringLiteral("Pista")},
                     1, this);
    left->addWidget(new QLabel(QStringLiteral("Categorias"), this));
    left->addWidget(m_categoryGrid, 2);
    left->addWidget(new QLabel(QStringLiteral("Veiculos da categoria"), this));
    left->addWidget(m_carGrid, 3);
    auto *bar = new QHBoxLayout;
    m_make = button(QStringLiteral("Button1"), QStringLiteral("Button1"), this);
    m_make->setToolTip(QStringLiteral("Gera as imagens de todos os veiculos da categoria"));
    m_gauge = gauge(this);
    bar->addWidget(m_make);
    bar->addWidget(m_gauge, 1);
    left->addLayout(bar);
    m_status = statusLine(this);
    left->addWidget(m_status);

    auto *leftPanel = new QWidget(this);
    leftPanel->setLayout(left);
    leftPanel->setMinimumWidth(340);
    leftPanel->setMaximumWidth(520);
    box->addWidget(leftPanel, 2);

    m_preview = new PicturePreview(TimeCard::kSize, this);
    m_preview->setObjectName(QStringLiteral("imgCartao"));
    box->addWidget(m_preview, 5, Qt::AlignTop);

    // currentCellChanged passes the new row first, and the lambda keeps only that. Clearing a grid
    // reports row -1, which the handlers reject with their range checks.
    connect(m_categoryGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { guarded([&] { qryCategoriaAfterScroll(row); }); });
    connect(m_carGrid, &QTableWidget::currentCellChanged, this, [this](int row) { guarded([&] { showCard(row); }); });
    connect(m_make, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

void TfrmImgTempoCarros::FormActivate()
{
    const ImageQueries::Event event = ImageQueries::event(m_context.db, m_event);
    const TimeCaptions captions = TimeCaptions::of(ImageQueries::secondSplitCaption(m_context.db), event.trackLength);
    // The maker must exist before the first category row is selected below, because that selection
    // calls qryCategoriaAfterScroll, which plans through m_maker.
    m_maker = std::make_unique<CardMaker>(m_context.db, event, captions, m_context.programFolder);
    m_categories = ImageQueries::categories(m_context.db, event.championship);
    m_categoryGrid->setRowCount(0);
    for (int i = 0; i < m_categories.size(); ++i)
        setRow(m_categoryGrid, i, {m_categories.at(i).sigla, m_categories.at(i).name});
    // Selecting row 0 loads the first category's cars at once. With no categories, m_category
    // stays -1 and Button1Click returns without doing anything.
    if (!m_categories.isEmpty())
        m_categoryGrid->setCurrentCell(0, 0);
}

void TfrmImgTempoCarros::qryCategoriaAfterScroll(int row)
{
    if (row < 0 || row >= m_categories.size())
        return;
    // Set before the car grid changes, so the showCard call triggered by selecting the first car
    // already reads the new category.
    m_category = row;
    m_cards = m_maker->plan(m_categories.at(row));
    m_carGrid->setRowCount(0);
    for (int i = 0; i < m_cards.size(); ++i) {
        const CardMaker::Card &c = m_cards.at(i);
        // The Pista column is empty when the card has no best run or that run has no track time.
        setRow(m_carGrid, i,
               {c.car.placa, c.car.piloto, c.car.veiculo,
                c.best && c.best->track ? RaceFormats::formatTime(*c.best->track) : QString()});
    }
    m_make->setEnabled(true);
    // qMax keeps the maximum at least 1, because an empty category would otherwise give the range
    // 0..0, which QProgressBar shows as a busy indicator instead of an empty bar.
    m_gauge->setRange(0, qMax(1, int(m_cards.size())));
    m_gauge->setValue(0);
    if (m_cards.isEmpty()) {
        m_preview->setPicture({});
        status(QStringLiteral("Nenhum veiculo inscrito nesta categoria."));
    } else {
        m_carGrid->setCurrentCell(0, 0);
        // An override set with setOutputFolder wins over the maker's per-category default folder.
        // Button1Click makes the same choice.
        const QString folder = m_folderOverride.isEmpty() ? m_maker->defaultFolder(m_categories.at(row)) : m_folderOverride;
        status(QStringLiteral("%1 veiculos na categoria. Imagens em %2")
                   .arg(m_cards.size())
                   .arg(QDir::toNativeSeparators(folder)));
    }
}

void TfrmImgTempoCarros::showCard(int row)
{
    // m_category < 0 means no category has been chosen yet, so there is no category to pass to
    // content.
    if (row < 0 || row >= m_cards.size() || m_category < 0)
        return;
    m_preview->setPicture(TimeCard::draw(m_maker->content(m_cards.at(row), m_categories.at(m_category))));
}

void TfrmImgTempoCarros::Button1Click()
{
    if (!m_maker || m_category < 0)
        return;
    const ImageQueries::Category &category = m_categories.at(m_category);
    const QString folder = m_folderOverride.isEmpty() ? m_maker->defaultFolder(category) : m_folderOverride;
    // Disabled so a second run cannot start while processEvents repaints. The catch re-enables it
    // and rethrows, so guarded still reports the RaceError.
    m_make->setEnabled(false);
    try {
        m_written = m_maker->makeAll(category, folder, [this](int done, int total, const QString &) {
            m_gauge->setRange(0, qMax(1, total));
            m_gauge->setValue(done);
            // Repaints the gauge between cards while mouse and key input stay queued until makeAll
            // returns.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        m_make->setEnabled(true);
        throw;
    }
    m_make->setEnabled(true);
    status(QStringLiteral("%1 imagens gravadas em %2").arg(m_written.size()).arg(QDir::toNativeSeparators(folder)));
    m_context.dialogs.inform(QStringLiteral("ok"));
}

// Catches only RaceError, showing it in the status line in error style and passing it to
// reportError when that callback is set. Other exceptions leave the slot.
void TfrmImgTempoCarros::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const RaceError &e) {
        status(e.message(), true);
        if (m_context.reportError)
            m_context.reportError(e.message());
    }
}

void TfrmImgTempoCarros::status(const QString &text, bool error) { showStatus(m_status, text, error); }
