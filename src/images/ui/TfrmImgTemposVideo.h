#pragma once

#include "images/StripMaker.h"
#include "images/ui/ImageWindowContext.h"

#include <QDialog>

#include <memory>

class PicturePreview;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "ZAK - Gerar Imagem para Videos": the event's races as video strips. The strip of the
// chosen race is previewed; "Filtra" writes them all, "Captira" keeps the previewed one as
// "tempo.bmp" and "PNG" turns that into its PNG.
class TfrmImgTemposVideo : public QDialog
{
    Q_OBJECT
public:
    TfrmImgTemposVideo(const ImageWindowContext &context, int codEvento, QWidget *parent = nullptr);
    ~TfrmImgTemposVideo() override;

    // Window state: where "Filtra" wrote and the name "PNG" gives (empty before any strip).
    const QString &outputFolder() const { return m_outputFolder; }
    const QString &baseName() const { return m_baseName; }
    // Where "Filtra" writes; the program folder's by default.
    void setOutputFolder(const QString &folder) { m_folderOverride = folder; }

    void Button1Click();
    void btnCapturaClick();
    void btnPngClick();

private:
    void build();
    void load();
    void showFolder(const QString &folder);
    void showRace(int strip);
    void fillLane(QTableWidget *grid, const std::optional<StoredRun> &run);
    void guarded(const std::function<void()> &action);
    void status(const QString &text, bool error = false);

    ImageWindowContext m_context;
    int m_event;
    std::unique_ptr<StripMaker> m_maker;
    QList<StripMaker::Strip> m_strips;
    QList<int> m_stripOfRow; // runs grid row -> strip
    int m_shown = -1;
    QString m_outputFolder;
    QString m_baseName;
    QString m_folderOverride;

    PicturePreview *m_preview = nullptr;
    QTableWidget *m_runs = nullptr;
    QTableWidget *m_laneA = nullptr;
    QTableWidget *m_laneB = nullptr;
    QLabel *m_eventLabel = nullptr;
    QLabel *m_raceA = nullptr;
    QLabel *m_raceB = nullptr;
    QLabel *m_folder = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_gauge = nullptr;
    QPushButton *m_filtra = nullptr;
    QPushButton *m_captura = nullptr;
    QPushButton *m_png = nullptr;
};
