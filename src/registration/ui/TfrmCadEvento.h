#pragma once

#include "registration/EventEditor.h"
#include "registration/ui/EditWindow.h"

#include <functional>

class PictureBox;

// "Cadastrar Evento": every event of every championship, latest first, with its logo and
// the QR picture of its results page.
class TfrmCadEvento : public EditWindow
{
    Q_OBJECT
public:
    TfrmCadEvento(RaceConnection &connection, OperatorDialogs &dialogs, int currentEvent, QWidget *parent = nullptr);
    ~TfrmCadEvento() override;

    EventEditor &editor() { return m_editor; }
    // Asks for a picture file (title, filter); empty when cancelled. A file dialog by default.
    std::function<QString(const QString &, const QString &)> pickFile;

    static QString logoFilter() { return QStringLiteral("Portable Network Graphics (*.png);;Todos os arquivos (*)"); }
    static QString qrFilter();

private:
    QWidget *buildPictures();
    void showPictures();
    void pickLogo();
    void pickQrCode();

    EventEditor m_editor;
    PictureBox *m_logo = nullptr;
    PictureBox *m_qr = nullptr;
};
