/*
 * Splits a command line into words, options and flags, applies the location overrides to the
 * settings and passes both to the handler chosen by the first word. The handler's return value
 * becomes the exit code; a command line that cannot be split or names no known command gives 2.
 * Option names are not checked against the command here, so an unknown one with a value passes
 * through silently.
 */
#include "app/ctl/ctl.h"

#include "app/ctl/ctl_internal.h"

namespace veltran::ctl {

namespace {

// Options that take no value. The parser does not know the command yet, so a new switch has to be
// listed here or it swallows the word after it: an unlisted "--once serve" would store "serve" as
// its value.
const QStringList kFlags = {QStringLiteral("help"), QStringLiteral("active"), QStringLiteral("all"),
                            QStringLiteral("with-interest"), QStringLiteral("once")};

void usage(QTextStream& out) {
    out << "Kullanım: veltranctl [--database KONUM] [--data-dir KLASÖR] KOMUT\n"
           "\n"
           "Komutlar:\n"
           "  db create              veritabanını tüm tablolarıyla oluşturur\n"
           "  db upgrade             eski bir veritabanını güncel düzene getirir\n"
           "  db check               eksik tablo ve alanları listeler\n"
           "  config get ANAHTAR     bir ayarı gösterir (şifreler gösterilmez)\n"
           "  config set ANAHTAR [DEĞER]  bir ayarı yazar (değer verilmezse girişten okunur)\n"
           "  config list            bütün ayarları gösterir\n"
           "  statement rebuild      üye tahakkuklarını ve bakiyelerini yeniden oluşturur\n"
           "                         (statement rebuild --help ile seçenekleri görülür)\n"
           "  access serve           turnike geçişlerini pencere açmadan işler (access --help)\n"
           "  report AD --pdf DOSYA  bir raporu pencere açmadan doldurur ve dosyaya yazar\n"
           "                         (report --help raporları, türlerini ve parametrelerini listeler)\n"
           "\n"
           "KONUM bir dosya yolu ya da sunucu[/port]:yol biçiminde bir Firebird sunucusudur.\n";
}

}  // namespace

int run(const QStringList& arguments, Io io) {
    Arguments args;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word.startsWith(QLatin1String("--"))) {
            QString name = word.mid(2);
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            if (eq >= 0) {
                // Split at the first '=' only, so "--param=A=b=c" stores "A=b=c" under param. This
                // form is tested before the flags, and "--once=x" therefore lands in the options,
                // where has() still finds it.
                args.options.insert(name.left(eq), name.mid(eq + 1));
            } else if (kFlags.contains(name)) {
                args.flags << name;
            } else if (i + 1 < arguments.size()) {
                // The next word is the value whatever it looks like, and ++i keeps it from being
                // parsed again. Repeated options are all kept, because options is a multimap.
                args.options.insert(name, arguments[++i]);
            } else {
                io.err << "Seçenek için değer eksik: " << word << "\n";
                return 2;
            }
        } else {
            args.words << word;
        }
    }
    // "report --help" and "access --help" are the commands' own help.
    const bool commandHelp =
        args.words.value(0) == QLatin1String("report") || args.words.value(0) == QLatin1String("access");
    // With --help, "db --help" prints this general text, while "statement rebuild --help" has two
    // words and goes on to its handler. An empty command line is a mistake and goes to err with 2;
    // a lone --help goes to out with 0.
    if (args.words.isEmpty() || (args.has(QStringLiteral("help")) && args.words.size() < 2 && !commandHelp)) {
        usage(args.words.isEmpty() && !args.has(QStringLiteral("help")) ? io.err : io.out);
        return args.words.isEmpty() && !args.has(QStringLiteral("help")) ? 2 : 0;
    }

    Settings settings;
    // Overrides are set before the dispatch, so the handlers already see them; an absent option
    // leaves the settings as they are.
    if (args.options.contains(QStringLiteral("data-dir")))
        settings.overrideDataDir(args.option(QStringLiteral("data-dir")));
    if (args.options.contains(QStringLiteral("database")))
        settings.overrideDatabase(args.option(QStringLiteral("database")));

    const QString command = args.words.first();
    if (command == QLatin1String("db")) return runDb(args, settings, io);
    if (command == QLatin1String("config")) return runConfig(args, settings, io);
    if (command == QLatin1String("statement")) return runStatement(args, settings, io);
    if (command == QLatin1String("report")) return runReport(args, settings, io);
    if (command == QLatin1String("access")) return runAccess(args, settings, io);
    io.err << "Bilinmeyen komut: " << command << "\n";
    usage(io.err);
    return 2;
}

}  // namespace veltran::ctl
