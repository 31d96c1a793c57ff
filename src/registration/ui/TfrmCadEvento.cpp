/*
 * Builds the event register window on EventEditor's session: a form of event fields beside two
 * picture boxes for the logo and QR code, with a grid of events below. The session is attached and
 * the editor opened before the fields are created. Each record change redraws the pictures, and
 * double-clicking a picture asks for a file through pickFile and hands it to the editor's pictures
 * object. The destructor cuts the session's signals before detaching.
 */
#include "registration/ui/TfrmCadEvento.h"

#include "common/RaceError.h"
#include "registration/ui/PictureBox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

// File dialog filter: the first entry, All, accepts .jpg, .jpeg and .png together; the others
// narrow it to one type.
QString TfrmCadEvento::qrFilter()
{
    return QStringLiteral("All (*.jpg *.jpeg *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                          "Portable Network Graphics (*.png)");
}

TfrmCadEvento::TfrmCadEvento(RaceConnection &connection, OperatorDialogs &dialogs, int currentEvent, QWidget *parent)
    : EditWindow(QStringLiteral("TfrmCadEvento"), QStringLiteral("Cadastrar Evento"), parent),
      m_editor(connection, dialogs, currentEvent)
{
    attach(m_editor.session());
    // Default chooser: a QFileDialog parented to the window with no start folder; it yields an
    // empty string when cancelled, which both pickers check.
    pickFile = [this](const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    buildToolBar({Button::Novo, Button::Editar, Button::Salvar, Button::Atualizar, Button::Cancelar, Button::Delete,
                  Button::Sair});
    m_editor.session().run([this] { m_editor.open(); });

    using Case = FieldFormat::Case;
    QComboBox *championship = lookupField(QStringLiteral("cbCampeonato"), QStringLiteral("COD_CAMPEONATO"),
                                          m_editor.championships(), QStringLiteral("CAMPEONATO"));
    // Gives COD_CAMPEONATO the caption the form shows for it.
    m_editor.session().setCaption(QStringLiteral("COD_CAMPEONATO"), QStringLiteral("Campeonato:"));
    QLineEdit *name = lineField(QStringLiteral("edtEvento"), QStringLiteral("EVENTO"), QStringLiteral("Evento:"), Case::Upper);
    QLineEdit *day = lineField(QStringLiteral("edtData"), QStringLiteral("DATA"), QStringLiteral("Data:"));
    QLineEdit *lastDay = lineField(QStringLiteral("edtDataFim"), QStringLiteral("DATA_FIM"), QStringLiteral("a"));
    QLineEdit *place = lineField(QStringLiteral("edtLocal"), QStringLiteral("LOCAL"), QStringLiteral("Local:"), Case::Upper);
    // Parcial 1 and 3 offer the same firstSplits list; Parcial 2 has its own.
    QComboBox *split1 = choiceField(QStringLiteral("cbParcial01"), QStringLiteral("PARCIAL01"), EventEditor::firstSplits());
    QComboBox *split2 = choiceField(QStringLiteral("cbParcial02"), QStringLiteral("PARCIAL02"), EventEditor::secondSplits());
    QComboBox *split3 = choiceField(QStringLiteral("cbParcial03"), QStringLiteral("PARCIAL03"), EventEditor::firstSplits());
    QLineEdit *length = lineField(QStringLiteral("edtComprimento"), QStringLiteral("COMPRIMENTO_PISTA"),
                                  QStringLiteral("Comprimento:"));
    QLineEdit *approve = lineField(QStringLiteral("edtAprovaAuto"), QStringLiteral("APROVA_AUTO"),
                                   QStringLiteral("Aprova Auto:"), Case::Upper);
    approve->setMaximumWidth(44);
    // Links are case-sensitive: kept as typed.
    QLineEdit *link = lineField(QStringLiteral("edtLinkSite"), QStringLiteral("LINK_TEMPOS_SITE"), QStringLiteral("Link Site:"));
    QLineEdit *code = readOnlyField(QStringLiteral("edtCodigo"), QStringLiteral("CODIGO"));
    // COD_CAMPEONATO is shown twice: picked by name in the combo above and shown read-only as its
    // code here.
    QLineEdit *champCode = readOnlyField(QStringLiteral("edtCodCampeonato"), QStringLiteral("COD_CAMPEONATO"));
    for (QComboBox *c : {split1, split2, split3})
        c->setMinimumWidth(80);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(9);
    form->addWidget(label(QStringLiteral("Campeonato:"), championship), 0, 0);
    form->addWidget(championship, 0, 1, 1, 5);
    form->addWidget(label(QStringLiteral("Evento:"), name), 1, 0);
    form->addWidget(name, 1, 1, 1, 5);
    auto *dates = new QHBoxLayout;
    dates->setSpacing(8);
    dates->addWidget(day);
    dates->addWidget(label(QStringLiteral("a"), lastDay));
    dates->addWidget(lastDay);
    dates->addStretch(1);
    form->addWidget(label(QStringLiteral("Data:"), day), 2, 0);
    // The start and end dates share one row, joined by the 'a' label.
    form->addLayout(dates, 2, 1, 1, 3);
    form->addWidget(label(QStringLiteral("Local:"), place), 3, 0);
    form->addWidget(place, 3, 1, 1, 5);
    auto *splits = new QHBoxLayout;
    splits->setSpacing(8);
    splits->addWidget(split1);
    splits->addSpacing(10);
    splits->addWidget(label(QStringLiteral("Parcial 2:"), split2));
    splits->addWidget(split2);
    splits->addSpacing(10);
    splits->addWidget(label(QStringLiteral("Parcial 3:"), split3));
    splits->addWidget(split3);
    splits->addStretch(1);
    form->addWidget(label(QStringLiteral("Parcial 1:"), split1), 4, 0);
    form->addLayout(splits, 4, 1, 1, 5);
    auto *track = new QHBoxLayout;
    track->setSpacing(8);
    track->addWidget(length);
    track->addWidget(new QLabel(QStringLiteral("M"), this));
    track->addSpacing(24);
    track->addWidget(label(QStringLiteral("Aprova Auto:"), approve));
    track->addWidget(approve);
    track->addStretch(1);
    form->addWidget(label(QStringLiteral("Comprimento:"), length), 5, 0);
    form->addLayout(track, 5, 1, 1, 5);
    form->addWidget(label(QStringLiteral("Link Site:"), link), 6, 0);
    form->addWidget(link, 6, 1, 1, 5);
    auto *codes = new QHBoxLayout;
    codes->setSpacing(8);
    codes->addWidget(code);
    codes->addSpacing(10);
    codes->addWidget(label(QStringLiteral("Cód. Campeonato:"), champCode));
    codes->addWidget(champCode);
    codes->addStretch(1);
    form->addWidget(label(QStringLiteral("Código:"), code), 7, 0);
    form->addLayout(codes, 7, 1, 1, 5);
    // Column 5 takes the spare width, so fields spanning columns 1-5 widen with the window.
    form->setColumnStretch(5, 1);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addLayout(form, 1);
    // The picture panel sits to the right of the form at its own size, and the form gets the
    // stretch.
    top->addWidget(buildPictures());
    body()->addLayout(top);

    QTableView *list = grid(QStringLiteral("DBGrid1"), {{QStringLiteral("EVENTO"), QStringLiteral("EVENTO")},
                                                         {QStringLiteral("DATA"), QStringLiteral("DATA")},
                                                         {QStringLiteral("LOCAL"), QStringLiteral("LOCAL")},
                                                         {QStringLiteral("COMPRIMENTO_PISTA"), QStringLiteral("COMP PISTA")},
                                                         {QStringLiteral("PARCIAL01"), QStringLiteral("PARCIAL01")},
                                                         {QStringLiteral("PARCIAL02"), QStringLiteral("PARCIAL02")}});
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // All columns fit their content, then EVENTO, column 0, stretches over what is left.
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setMinimumHeight(150);
    body()->addWidget(list, 1);

    // Enter goes through these in order, with link set as the saving field; the end date and the
    // two read-only codes jump instead, to place and to the start date.
    setEnterOrder({championship, name, day, place, split1, split2, split3, length, approve, link});
    setEnterJump(lastDay, place);
    setEnterJump(code, day);
    setEnterJump(champCode, day);
    setEnterSaves(link);
    // The pictures follow the current record; the call below draws them for the record open at
    // start.
    connect(&m_editor.session(), &EditSession::recordChanged, this, &TfrmCadEvento::showPictures);
    refreshFields();
    showPictures();
    fitToScreen({1180, 760});
}

TfrmCadEvento::~TfrmCadEvento()
{
    // Removes every connection from the session to this window, recordChanged included, before
    // detach, so showPictures is no longer called while the window is torn down.
    disconnect(&m_editor.session(), nullptr, this, nullptr);
    detach();
}

QWidget *TfrmCadEvento::buildPictures()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes one titled group holding a fixed 190 by 190 PictureBox, appends it to the row and
    // returns the picture.
    auto box = [this, row](const QString &groupName, const QString &title, const QString &name) {
        auto *group = new QGroupBox(title, this);
        group->setObjectName(groupName);
        auto *inner = new QVBoxLayout(group);
        auto *picture = new PictureBox(name, QStringLiteral("Duplo clique para escolher a imagem"), group);
        picture->setFixedSize(190, 190);
        inner->addWidget(picture);
        row->addWidget(group);
        return picture;
    };
    m_logo = box(QStringLiteral("gbLogo"), QStringLiteral(" Logo do Evento "), QStringLiteral("imgLogo"));
    m_qr = box(QStringLiteral("gbQrCode"), QStringLiteral(" QRCODE SITE "), QStringLiteral("imgQrCode"));
    // Double-clicking either picture opens its file chooser.
    connect(m_logo, &PictureBox::doubleClicked, this, &TfrmCadEvento::pickLogo);
    connect(m_qr, &PictureBox::doubleClicked, this, &TfrmCadEvento::pickQrCode);
    return panel;
}

void TfrmCadEvento::showPictures()
{
    // Shown from the file written for the event, as the inscription form reads it.
    QString logoFile;
    try {
        // writeLogoFile may throw RaceError; the message goes to reportError only when one is set,
        // and logoFile stays empty.
        logoFile = m_editor.pictures().writeLogoFile();
    } catch (const RaceError &e) {
        if (m_editor.session().reportError)
            m_editor.session().reportError(e.message());
    }
    // Empty after an error or an empty result: the stored logo picture is shown instead of a file.
    if (logoFile.isEmpty())
        m_logo->showPicture(m_editor.pictures().logo());
    else
        m_logo->showFile(logoFile);
    // The QR code is drawn from the stored picture, with no file written for it.
    m_qr->showPicture(m_editor.pictures().qrCode());
}

void TfrmCadEvento::pickLogo()
{
    const QString file = pickFile(QStringLiteral("Logo do Evento"), logoFilter());
    // A cancelled dialog gives an empty name and nothing happens; the pictures are redrawn only
    // when the editor accepts the file.
    if (!file.isEmpty() && m_editor.pictures().pickLogo(file))
        showPictures();
}

void TfrmCadEvento::pickQrCode()
{
    const QString file = pickFile(QStringLiteral("QRCODE SITE"), qrFilter());
    // Same as pickLogo, with the QR filter and the editor's pickQrCode.
    if (!file.isEmpty() && m_editor.pictures().pickQrCode(file))
        showPictures();
}
