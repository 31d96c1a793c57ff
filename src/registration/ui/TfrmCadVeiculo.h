#pragma once

#include "registration/VehicleEditor.h"
#include "registration/ui/EditWindow.h"

#include <functional>

class PictureBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QToolButton;
class RaceConnection;
class TDM;

// "Cadastro de Veiculos": the championship's vehicles with their drivers and photos, the
// inscriptions of the one on show in the current event, and the categories to add.
class TfrmCadVeiculo : public EditWindow
{
    Q_OBJECT
public:
    TfrmCadVeiculo(TDM &dm, OperatorDialogs &dialogs, QWidget *parent = nullptr);
    ~TfrmCadVeiculo() override;

    VehicleEditor &editor() { return m_editor; }
    // Asks for a picture file (title, filter); empty when cancelled. A file dialog by default.
    std::function<QString(const QString &, const QString &)> pickFile;
    // "Imprimir": the term of the vehicle on show, or of every listed vehicle as PDFs.
    std::function<void(bool all)> printTerm;
    // "GLR": the import from the online registration service.
    std::function<void()> importOnline;

    // Runs the import over this online connection; the window's commands and close box wait
    // while it runs, and its end is shown in the status line and a summary.
    void importFrom(RaceConnection &online, const QString &accountKey);

    // The import's status line and progress; the window's commands wait while it runs.
    void setStatus(const QString &text);
    void setProgress(int value, int maximum);
    void hideProgress();
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildFields();
    QWidget *buildPictures();
    QWidget *buildInscriptions();
    QWidget *buildCategories();
    void onEnter(QWidget *field, std::function<void()> action);
    void showPictures();
    void pick(VehiclePictures::Photo photo);
    void focusColumn(const QString &column);
    void followState();
    void save();

    VehicleEditor m_editor;
    QHash<QString, QWidget *> m_fields;
    PictureBox *m_driverPhoto = nullptr;
    PictureBox *m_carPhoto = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QCheckBox *m_printAll = nullptr;
    QCheckBox *m_sequential = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_newCategory = nullptr;
    QToolButton *m_remove = nullptr;
    QTableView *m_inscriptions = nullptr;
    QTableView *m_categories = nullptr;
    QList<QWidget *> m_commands;
    bool m_busy = false;
};
