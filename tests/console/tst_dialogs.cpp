/*
 * Checks that dialogs opened over the console window and the splash window (TfrmAbertura) stay
 * readable, and that Qt's own buttons use the installed language. For each window and dialog kind,
 * every visible text label is grabbed as an image. Its most common pixel colour is taken as
 * background, and the greatest WCAG contrast ratio between that and any other colour must reach
 * 4.5. initTestCase installs the default locale through QtLanguage, and the last test switches to
 * Spanish and back. Pictures of each dialog are always written to a screenshots folder under the
 * working directory.
 */
#include "common/LogList.h"
#include "console/ui/TfrmPrincipal.h"
#include "net/ui/TfrmAbertura.h"
#include "platform/ui/QtLanguage.h"
#include "race/ConsoleDisplay.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// WCAG relative luminance: each sRGB channel is linearised (divided by 12.92 up to 0.03928,
// otherwise raised to 2.4), then weighted 0.2126, 0.7152 and 0.0722. Black gives 0 and white gives
// 1.
double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The brighter luminance goes on top, so the argument order does not matter. White on black gives
// 1.05 / 0.05 = 21, and equal colours give 1.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The label's text against what is painted behind it: the most common colour of its
// picture is the background, the colour farthest from it the glyphs'.
double textContrast(QWidget &label)
{
    // Counts how often each pixel colour appears. When two colours share the highest count, the
    // one taken as background depends on hash iteration order.
    const QImage image = label.grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // Starts at 1.0, so a picture of a single colour reports the lowest possible ratio.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(QColor(background), QColor(it.key())));
    return best;
}

// The folder is created if missing, and every call returns the same path.
QString shotFolder()
{
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return dir;
}
} // namespace

// Message boxes, questions, inputs and file dialogs opened over the dark windows stay
// readable, and Qt's own buttons speak the operator's language.
class TestDialogs : public QObject
{
    Q_OBJECT
    ConsoleDisplay display;
    LogList debugLog, runLog;

    // "console" gives the main window. Any other value gives the splash window.
    std::unique_ptr<QWidget> parentWindow(const QString &which)
    {
        if (which == QLatin1String("console"))
            return std::make_unique<TfrmPrincipal>(display, debugLog, runLog);
        return std::make_unique<TfrmAbertura>();
    }

    // Any kind not matched above falls through to a file dialog. It is forced non-native so that
    // its labels are Qt widgets that can be grabbed.
    static std::unique_ptr<QDialog> dialog(const QString &kind, QWidget *parent)
    {
        if (kind == QLatin1String("question"))
            return std::make_unique<QMessageBox>(QMessageBox::Question, QString(), QStringLiteral("Computador Principal ??"),
                                                 QMessageBox::Yes | QMessageBox::No, parent);
        if (kind == QLatin1String("information"))
            return std::make_unique<QMessageBox>(QMessageBox::Information, QString(),
                                                 QStringLiteral("Favor informar os Pilotos !!!!"), QMessageBox::Ok,
                                                 parent);
        if (kind == QLatin1String("warning"))
            return std::make_unique<QMessageBox>(QMessageBox::Warning, QString(),
                                                 QStringLiteral("Selecionar pelo menos 1 Veiculo!"), QMessageBox::Ok,
                                                 parent);
        if (kind == QLatin1String("input")) {
            auto input = std::make_unique<QInputDialog>(parent);
            input->setLabelText(QStringLiteral("Senha"));
            return input;
        }
        auto files = std::make_unique<QFileDialog>(parent, QStringLiteral("Arquivo"), QDir::tempPath());
        files->setOption(QFileDialog::DontUseNativeDialog);
        return files;
    }

private slots:
    void initTestCase() { QtLanguage::use(QtLanguage::defaultLocale()); }

    // Two windows times five kinds give ten rows.
    void readableOverEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kind");
        for (const char *window : {"console", "splash"})
            for (const char *kind : {"question", "information", "warning", "input", "file"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), QLatin1String(kind))))
                    << QString::fromLatin1(window) << QString::fromLatin1(kind);
    }
    void readableOverEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        auto parent = parentWindow(window);
        parent->show();
        auto box = dialog(kind, parent.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        box->grab().save(shotFolder() + QStringLiteral("/dialog-%1-%2.png").arg(window, kind));
        const auto labels = box->findChildren<QLabel *>();
        int checked = 0;
        for (QLabel *label : labels) {
            // Skips empty and hidden labels, and labels holding a pixmap (a nonzero cache key)
            // such as a message box icon.
            if (label->text().isEmpty() || !label->isVisible() || label->pixmap().cacheKey() != 0)
                continue;
            const double ratio = textContrast(*label);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: contrast %2").arg(label->text()).arg(ratio)));
            ++checked;
        }
        // At least one label must have been measured, so a dialog whose labels were all skipped
        // fails.
        QVERIFY(checked > 0);
    }

    // Mnemonic '&' markers are removed before comparing the default-locale button texts.
    void qtButtonsSpeakPortuguese()
    {
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("Computador Principal ??"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    }

    // Switches to Spanish, expects an unknown locale to be refused, then restores the default.
    void anotherLanguageReplacesTheFirst()
    {
        QVERIFY(QtLanguage::use(QStringLiteral("es")));
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
        QVERIFY(!QtLanguage::use(QStringLiteral("xx_YY")));
        QVERIFY(QtLanguage::use(QtLanguage::defaultLocale()));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
