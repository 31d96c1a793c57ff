/*
 * Turns a ClassificationReport into PDF files or into a print job, using the connection, event and
 * time fixed at construction. chosen() picks the categories, and build() ranks the cars of each.
 * writePdfs() then paginates one file per category and writes the files in parallel into a folder.
 * run() drives this from the window's options, and writeAll() does it for every category into a
 * given folder.
 */
#include "reports/ClassificationPrint.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "platform/OperatorDialogs.h"
#include "reports/ReportPainter.h"
#include "reports/ReportSink.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentMap>
#include <QSet>

namespace {
const QString kWholeEventFile = QStringLiteral("MELHOR_REACAO");
const QString kBlankSigla = QStringLiteral("SEM_SIGLA");
} // namespace

ClassificationPrint::ClassificationPrint(const RaceConnection &db, const EventInfo &event, const QDateTime &now)
    : m_db(db), m_event(event), m_now(now)
{
}

QString ClassificationPrint::defaultFolder() const
{
    // The folder is named from the event date, or from the given time when the event has none. The
    // date is formatted as yyyy/MM/dd and passed through RaceFormats::SoNumeros under the PDF
    // subfolder.
    const QDate day = m_event.data.isValid() ? m_event.data : m_now.date();
    return ProgramFolder::subFolder(QStringLiteral("PDF")) + QLatin1Char('/')
           + RaceFormats::SoNumeros(day.toString(QStringLiteral("yyyy/MM/dd")));
}

// Names are checked case-insensitively, so the first one keeps its name and later clashes gain
// "_code". "D12" with code 3 and then "d12" with code 7 give D12.pdf and d12_7.pdf. Two blank
// siglas with codes 4 and 5 give SEM_SIGLA.pdf and SEM_SIGLA_5.pdf.
QHash<int, QString> ClassificationPrint::fileNames(const QList<ReportCategory> &categories)
{
    QHash<int, QString> names;
    QSet<QString> taken;
    for (const ReportCategory &c : categories) {
        QString base = c.sigla.trimmed().isEmpty() ? kBlankSigla : ProgramFolder::safeFileName(c.sigla.trimmed());
        // Windows folders ignore case: "d12" and "D12" would be one file there.
        if (taken.contains(base.toUpper()))
            base += QLatin1Char('_') + QString::number(c.codigo);
        taken.insert(base.toUpper());
        names.insert(c.codigo, base + QStringLiteral(".pdf"));
    }
    return names;
}

QString ClassificationPrint::savedMessage(const QString &folder)
{
    return QStringLiteral("Relatorios salvos com Sucesso na pasta ") + QDir::toNativeSeparators(folder);
}

// A whole-event report yields one category with code 0 whose sigla is the file name. Otherwise
// every category is returned, or the single one matching options.category, and an error is thrown
// when none matches.
QList<ReportCategory> ClassificationPrint::chosen(const ClassificationReport &report,
                                                  const ClassificationOptions &options) const
{
    // The best reaction is one list of the whole event, whatever category is highlighted.
    if (report.wholeEvent())
        return {ReportCategory{0, kWholeEventFile, QString(), false}};
    const QList<ReportCategory> all = ClassificationReport::categories(m_db, m_event.codCampeonato);
    if (options.allCategories)
        return all;
    for (const ReportCategory &c : all)
        if (c.codigo == options.category)
            return {c};
    throw RaceError(QStringLiteral("Selecione a categoria a imprimir"));
}

// Categories keep their input order. skipEmpty drops those with no ranked car, and withRuns is
// passed on to rank().
QList<ClassificationPrint::Built> ClassificationPrint::build(const ClassificationReport &report,
                                                             const QList<ReportCategory> &categories, bool skipEmpty,
                                                             bool withRuns) const
{
    QList<Built> lists;
    for (const ReportCategory &c : categories) {
        QList<RankedCar> cars = report.rank(m_db, c, withRuns);
        if (skipEmpty && cars.isEmpty())
            continue;
        lists.append({c, std::move(cars)});
    }
    return lists;
}

QStringList ClassificationPrint::writePdfs(const ClassificationReport &report, const QList<Built> &lists,
                                           bool summary, const QString &folder) const
{
    // A folder that cannot be created stops the call before any page is built.
    if (!QDir().mkpath(folder))
        throw RaceError(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
    QList<ReportCategory> categories;
    for (const Built &b : lists)
        categories.append(b.category);
    const QHash<int, QString> names = fileNames(categories);
    struct File
    {
        QString path;
        Report::Document doc;
        QString error;
    };
    QList<File> files;
    // Pagination runs here on the calling thread, one document per category. Only the writing
    // below runs in parallel.
    for (const Built &b : lists)
        files.append({folder + QLatin1Char('/') + names.value(b.category.codigo),
                      Report::paginate(report.layout(b.category, summary), report.data(b.category, b.cars, summary),
                                       report.title() + QStringLiteral(" - ") + b.category.sigla),
                      {}});
    // The rows are read; the pages go to paper on every core, each file on its own.
    QtConcurrent::blockingMap(files, [](File &file) {
        // A RaceError is stored on its own file instead of leaving the worker, and blockingMap
        // returns only after every file has been tried.
        try {
            Report::writePdf(file.doc, file.path);
        } catch (const RaceError &e) {
            file.error = e.message();
        }
    });
    QStringList written;
    // After all writes, the first failure in list order is thrown. Files that were written stay on
    // disk.
    for (const File &file : files) {
        if (!file.error.isEmpty())
            throw RaceError(file.error);
        written.append(file.path);
    }
    return written;
}

// Every category is ranked with its runs, empty ones are skipped, and the full layout is written.
QStringList ClassificationPrint::writeAll(int criterion, const QString &folder)
{
    const ClassificationReport report(m_event, criterion, m_now);
    ClassificationOptions options;
    options.allCategories = true;
    return writePdfs(report, build(report, chosen(report, options), true, true), false, folder);
}

QStringList ClassificationPrint::run(const ClassificationOptions &options, ReportSink &sink, OperatorDialogs &dialogs)
{
    const ClassificationReport report(m_event, options.criterion, m_now);
    // A category without cars is neither saved nor printed when walking them all.
    const bool skipEmpty = options.allCategories || report.wholeEvent();
    // The runs are loaded unless the summary is chosen or the output is thermal without PDF.
    // Thermal with PDF still loads them.
    const QList<Built> lists =
        build(report, chosen(report, options), skipEmpty, !options.summary && !(options.thermal && !options.pdf));
    // PDF takes precedence: thermal, preview and printer options are not used on this path, and
    // the list of written files is returned.
    if (options.pdf) {
        const QString folder = defaultFolder();
        const QStringList files = writePdfs(report, lists, options.summary, folder);
        dialogs.inform(files.isEmpty() ? QStringLiteral("Nenhuma categoria com resultados para salvar")
                                       : savedMessage(folder));
        return files;
    }
    Report::Document doc;
    // Every category is appended to one document, in the receipt layout for thermal output and the
    // full or summary layout otherwise.
    for (const Built &b : lists) {
        if (options.thermal)
            doc.append(Report::paginate(report.receiptLayout(), report.receiptData(b.category, b.cars)));
        else
            doc.append(Report::paginate(report.layout(b.category, options.summary),
                                        report.data(b.category, b.cars, options.summary)));
    }
    doc.title = report.title();
    // When every category was skipped, the operator is told and nothing goes to the sink.
    if (doc.isEmpty()) {
        dialogs.inform(QStringLiteral("Nenhuma categoria com resultados para imprimir"));
        return {};
    }
    if (options.preview)
        sink.preview(doc);
    else
        sink.print(doc, options.printer, options.copies);
    return {};
}
