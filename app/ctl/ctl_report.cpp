// veltranctl report NAME: fills a print without a window and writes it to
// files, for scripts and tests. The parameters stand for the fields of the
// print's query screen; without parameters the print selects what its screen
// selects with every field empty.
#include <QDateTime>
#include <algorithm>
#include <optional>
#include <QStringList>

#include "app/ctl/ctl_internal.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dberror.h"
#include "members/memberprints.h"
#include "fees/feeprints.h"
#include "reports/catalog.h"
#include "reports/error.h"
#include "reports/export.h"
#include "reports/layoutstore.h"
#include "reports/reportjob.h"

namespace veltran::ctl {

namespace {

using reports::ReportCatalog;
using reports::ReportError;

// Thrown by the helpers below for a malformed command line. runReport catches it separately from
// ReportError and DbError, because it prints the usage text as well and returns 2 instead of 1. It
// has no base class, so a handler for std::exception would not catch it.
struct UsageError {
    QString message;
};

// These are both the option names and the output kinds. Files are written in this order, not in
// the order typed. A new entry also needs its own branch in writeOutputs, whose last else treats
// whatever remains as HTML.
const QStringList kOutputs = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpeg"),
                              QStringLiteral("xlsx"), QStringLiteral("html")};

// The list at the end is built from the catalog, so a newly registered print appears without a
// change to this text. The catalog must therefore be complete before the call.
void reportUsage(QTextStream& out, const ReportCatalog& catalog) {
    out << "Kullanım: veltranctl report AD [--mode N] [--param ANAHTAR=DEĞER ...] [--company BLGLKODU]\n"
           "                         --pdf DOSYA | --png DOSYA | --jpeg DOSYA | --xlsx DOSYA | --html DOSYA\n"
           "\n"
           "Bir raporu pencere açmadan doldurur ve dosyaya yazar (birden çok çıktı verilebilir).\n"
           "  --pdf DOSYA     bütün sayfalar tek bir PDF dosyasında\n"
           "  --png DOSYA     her sayfa bir resim: DOSYA_1.png, DOSYA_2.png, ...\n"
           "  --jpeg DOSYA    her sayfa bir JPEG resmi: DOSYA_1.jpg, ...\n"
           "  --xlsx DOSYA    detay satırları bir Excel çalışma sayfasında\n"
           "  --html DOSYA    bütün sayfalar tek bir HTML belgesinde\n"
           "  --mode N        raporun türü (ekrandaki rapor modu)\n"
           "  --param A=D     sorgu ekranının bir alanı; verilmeyen alan boş sayılır\n"
           "  --company K     başlığa yazılacak kulübün BLGLKODU'su (verilmezse ilk kulüp)\n"
           "\n"
           "Rapor düzenleri veri klasöründe Raporlar/ altındadır; ilk kullanımda programın varsayılanı\n"
           "yazılır, değiştirilmiş bir düzenin üzerine yazılmaz, silinen düzen yeniden yazılır.\n"
           "Seçime uyan kayıt yoksa hiçbir dosya yazılmaz ve hata çıktısına \"Yazdırılacak kayıt yok\" yazılır.\n"
           "Çıkış kodu: 0 tamam ya da kayıt yok, 1 veritabanı, düzen ya da dosya hatası, 2 yanlış komut satırı.\n"
           "\n"
           "Raporlar:\n";
    for (const reports::ReportKind& kind : catalog.kinds()) {
        out << "  " << kind.name << "\n      " << kind.description << "\n";
        if (!kind.modes.isEmpty()) {
            QStringList modes;
            for (int mode : kind.modes) modes << QString::number(mode);
            out << "      --mode " << modes.join(QLatin1Char('|')) << " (varsayılan " << kind.defaultMode << ")\n";
        }
        for (const reports::ReportParam& param : kind.params)
            out << "      --param " << param.key << "=...  " << param.description << "\n";
    }
}

reports::ReportParams parameters(const Arguments& args) {
    reports::ReportParams params;
    // A multimap returns the values of one key with the latest insertion first, hence the reversal
    // below.
    QStringList given = args.all(QStringLiteral("param"));
    std::reverse(given.begin(), given.end());  // in the order typed: a later value wins
    for (const QString& text : given) {
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // Refuses both a missing '=' (position -1) and an empty key (position 0). "A=" passes with
        // an empty value, and "A=b=c" sets A to "b=c". The key is trimmed, the value is kept as
        // typed.
        if (eq <= 0) throw UsageError{QStringLiteral("--param ANAHTAR=DEĞER biçiminde olmalı: %1").arg(text)};
        params.set(text.left(eq).trimmed(), text.mid(eq + 1));
    }
    return params;
}

// An empty result means that no mode was given, which is different from "--mode 0"; the catalog
// receives that distinction. An option present with an empty value fails the number check.
std::optional<int> modeOf(const Arguments& args) {
    if (!args.options.contains(QStringLiteral("mode"))) return std::nullopt;
    bool ok = false;
    const int mode = args.option(QStringLiteral("mode")).toInt(&ok);
    if (!ok) throw UsageError{QStringLiteral("--mode bir tam sayı olmalı: %1").arg(args.option(QStringLiteral("mode")))};
    return mode;
}

void writeOutputs(const reports::RenderedReport& report, const Arguments& args, QTextStream& out) {
    QStringList files;
    for (const QString& kind : kOutputs) {
        // For a kind given more than once, the file typed last is written first.
        for (const QString& file : args.all(kind)) {
            if (kind == QLatin1String("pdf")) {
                reports::exportPdf(report, file);
                files << file;
            } else if (kind == QLatin1String("png") || kind == QLatin1String("jpeg")) {
                // One option can yield several files here, one per page, so the names to report
                // come from the export and not from the command line.
                files << reports::exportImages(report, file,
                                               kind == QLatin1String("png") ? reports::ImageFormat::Png
                                                                            : reports::ImageFormat::Jpeg);
            } else if (kind == QLatin1String("xlsx")) {
                reports::exportXlsx(report, file);
                files << file;
            } else {
                reports::exportHtml(report, file);
                files << file;
            }
        }
    }
    // Names are printed after all exports have succeeded. If a later export throws, the earlier
    // files may already exist although no line mentions them.
    for (const QString& file : files) out << "Yazıldı: " << file << "\n";
}

}  // namespace

// The catalog is filled first because both the help text and the name lookup need the member and
// fee prints. Everything that can be judged from the command line is checked before the database
// is opened, so help and typing mistakes need no connection.
int runReport(const Arguments& args, Settings& settings, Io io) {
    ReportCatalog catalog = reports::standardCatalog();
    members::addMemberPrints(catalog);
    fees::addFeePrints(catalog);
    if (args.has(QStringLiteral("help"))) {
        reportUsage(io.out, catalog);
        return 0;
    }
    try {
        if (args.words.size() != 2) throw UsageError{QStringLiteral("Rapor adı verilmeli.")};
        bool anyOutput = false;
        for (const QString& kind : kOutputs) anyOutput = anyOutput || args.options.contains(kind);
        if (!anyOutput) throw UsageError{QStringLiteral("En az bir çıktı dosyası verilmeli (--pdf, --png, --jpeg, --xlsx, --html).")};
        const QString name = args.words.at(1);
        if (!catalog.find(name)) throw UsageError{QStringLiteral("Bilinmeyen rapor: %1").arg(name)};
        reports::ReportJob job;
        // The inner catch gives a ReportError raised while building the job the exit code 2; the
        // same type thrown later, while filling or exporting, reaches the outer catch and gives 1.
        // A UsageError from modeOf or parameters passes this catch and gets the usage text too.
        try {
            job = catalog.job(name, modeOf(args), parameters(args));
        } catch (const ReportError& error) {
            // A mode, parameter or value the print refuses: a mistake on the command line.
            io.err << error.message() << "\n";
            return 2;
        }

        Database db;
        db.open(DatabaseLocation::parse(settings.databaseLocation()),
                Credentials{settings.databaseUser(), settings.databasePassword()});
        const reports::LayoutStore store(settings.dataDir());
        const SystemClock clock;
        reports::ReportContext context;
        context.db = db.main();
        // The context only borrows the store, which is declared before it and so outlives it.
        context.store = &store;
        context.companyKey = args.option(QStringLiteral("company"));
        context.printedAt = clock.now();
        const reports::RenderedReport report = reports::runReport(job, context);
        // Warnings are printed before the empty check, so they are seen even when no file follows.
        for (const QString& warning : report.warnings) io.err << "Uyarı: " << warning << "\n";
        // An empty result returns 0 before any output is opened, so a file already at the target
        // path stays untouched.
        if (report.isEmpty()) {
            io.err << "Yazdırılacak kayıt yok: " << job.title << " boş, dosya yazılmadı.\n";
            return 0;
        }
        writeOutputs(report, args, io.out);
        return 0;
    } catch (const UsageError& error) {
        io.err << error.message << "\n\n";
        reportUsage(io.err, catalog);
        return 2;
    } catch (const ReportError& error) {
        io.err << error.message() << "\n";
        return 1;
    } catch (const DbError& error) {
        io.err << error.message() << "\n";
        return 1;
    }
}

}  // namespace veltran::ctl
