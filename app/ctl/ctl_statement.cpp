// veltranctl statement rebuild: the statement rebuild of the fees subsystem
// from the command line, e.g. every night so that balances at the turnstile
// are current.
#include <stdexcept>

#include "app/ctl/ctl_internal.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema/inspect.h"
#include "fees/sources.h"
#include "fees/statement.h"
#include "ui/core/columnvalue.h"
#include "ui/core/format.h"

namespace veltran::ctl {

namespace {

const char* const kStatementUsage =
    "Kullanım: veltranctl statement rebuild (--member SIRA | --active | --all --with-interest)\n"
    "                  --date gg.aa.yyyy [--company BLGLKODU] [--operator AD]\n"
    "  --member SIRA          tek üyenin tahakkukunu yapar (faizsiz), ardından kalanlarını sıralar\n"
    "  --active               aktif üyelerin tahakkukunu yapar (faizsiz)\n"
    "  --all --with-interest  bütün üyelerin tahakkukunu gecikme faiziyle yapar\n"
    "  --date                 tahakkuk tarihi\n"
    "  --company              faiz tipi, oranı ve opsiyon günü alınacak kulüp (varsayılan: ilk kulüp)\n"
    "  --operator             gecikme faizi satırlarına yazılacak kullanıcı adı\n";

// A refused command line: the message and the usage go to the error output.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// One value for each option combination that parse() accepts, so the switch in runStatement covers
// them without a default branch.
enum class Scope { Member, Active, AllWithInterest };

struct Request {
    Scope scope = Scope::Member;
    // Set only for Scope::Member and 0 otherwise; parse() accepts any int here, and memberExists()
    // decides whether it stands for a member.
    int member = 0;
    QDate date;
    // Empty, or text that reads as a number. It stays text because the lookup and the "not found"
    // message both take it in that form.
    QString company;
    // Read only in the AllWithInterest branch, after checkOperator() has compared it with the
    // column.
    QString operatorName;
};

// Throwing lets parse() and checkOperator() stop at the first problem without an error result to
// pass back. The text travels as UTF-8 in what() and is turned back with fromStdString(), so
// Turkish letters survive.
[[noreturn]] void refuse(const QString& message) { throw UsageError(message.toStdString()); }

// Runs before the database is opened, so a bad command line costs no connection. The checks go in
// order: action, scope, member, date, company; the first that fails is the one reported.
Request parse(const Arguments& args) {
    // value(1) gives an empty string when the word is missing, so a bare "statement" is refused
    // too. Extra words are caught by the size: "statement rebuild now" has three words, and the
    // message quotes "rebuild now".
    if (args.words.value(1) != QLatin1String("rebuild") || args.words.size() > 2)
        refuse(QStringLiteral("Bilinmeyen işlem: %1").arg(args.words.mid(1).join(QLatin1Char(' '))));
    const bool member = args.options.contains(QStringLiteral("member"));
    const bool active = args.has(QStringLiteral("active"));
    const bool all = args.has(QStringLiteral("all"));
    const bool interest = args.has(QStringLiteral("with-interest"));
    // Adding the flags counts the chosen scopes: "--member 5 --active" gives 2 and no scope gives
    // 0, and both are refused.
    if (int(member) + int(active) + int(all) != 1)
        refuse(QStringLiteral("--member, --active ve --all seçeneklerinden tam olarak biri verilmelidir."));
    // Interest and the full scope must come together: "--all" alone is refused, and so is
    // "--active --with-interest".
    if (all != interest)
        refuse(QStringLiteral("Faizli tahakkuk --all --with-interest ile birlikte yapılır."));

    Request request;
    // The count above guarantees that when neither member nor active is set, it was --all.
    request.scope = member ? Scope::Member : active ? Scope::Active : Scope::AllWithInterest;
    if (member) {
        bool ok = false;
        const QString typed = args.option(QStringLiteral("member"));
        // Blanks around the number are tolerated, so " 12 " becomes 12. Empty text, "12a" or a
        // number too large for int clears ok, and the message shows the text as it was typed.
        request.member = typed.trimmed().toInt(&ok);
        if (!ok) refuse(QStringLiteral("Üye numarası (SIRA) bir tam sayı olmalıdır: \"%1\".").arg(typed));
    }
    // Presence is tested separately so that a forgotten option gets its own message instead of the
    // invalid-date one.
    if (!args.options.contains(QStringLiteral("date")))
        refuse(QStringLiteral("Tahakkuk tarihi eksik: --date gg.aa.yyyy"));
    const QString typedDate = args.option(QStringLiteral("date"));
    const std::optional<QDate> date = ui::parseDate(typedDate);
    if (!date) refuse(ui::invalidDateMessage(QStringLiteral("Tahakkuk Tarihi"), typedDate));
    request.date = *date;
    request.company = args.option(QStringLiteral("company")).trimmed();
    // A missing or blank option skips the test and goes on as an empty code. The converted number
    // is dropped; the conversion serves only to reject text such as "abc".
    if (!request.company.isEmpty()) {
        bool ok = false;
        request.company.toDouble(&ok);
        if (!ok) refuse(QStringLiteral("Kulüp kodu (BLGLKODU) bir sayı olmalıdır: \"%1\".").arg(request.company));
    }
    request.operatorName = args.option(QStringLiteral("operator")).trimmed();
    return request;
}

// The operator name must fit TAHAKKUK.KULLANICI as this database has it.
void checkOperator(const QSqlDatabase& db, const QString& name) {
    if (name.isEmpty()) return;
    const auto columns = schema::actualColumns(db, QStringLiteral("TAHAKKUK"));
    const ui::ColumnType type = ui::columnTypeFrom(columns.value(QStringLiteral("KULLANICI")).type);
    const ui::CheckedValue checked = ui::checkValue(type, name, QStringLiteral("Kullanıcı"));
    // Though the database is open by now, this is still a UsageError, so the run ends with the
    // usage text and code 2, like any other bad option.
    if (!checked.ok()) refuse(checked.message);
}

QString amountText(double value) { return ui::formatAmount(value, ui::kAmountTlPattern).trimmed(); }

}  // namespace

// Returns 0 when the rebuild call came back, even if the club's interest type meant that no line
// was written; 1 for an unknown club or member and for a DbError; 2 for arguments that were
// refused.
int runStatement(const Arguments& args, Settings& settings, Io io) {
    // Tested before parse(), which would refuse a line that has --help but no scope or date.
    if (args.has(QStringLiteral("help"))) {
        io.out << kStatementUsage;
        return 0;
    }
    try {
        const Request request = parse(args);
        Database database;
        database.open(DatabaseLocation::parse(settings.databaseLocation()),
                      Credentials{settings.databaseUser(), settings.databasePassword()});
        const QSqlDatabase db = database.main();

        // Read ahead of the switch because the three rebuild calls all take the club's interest
        // settings; without a club the run ends before any of them starts.
        const std::optional<fees::ClubInterest> club = fees::readClubInterest(db, request.company);
        if (!club) {
            io.err << (request.company.isEmpty()
                           ? QStringLiteral("Veritabanında kulüp kaydı yok; tahakkuk yapılmadı.")
                           : QStringLiteral("Kulüp bulunamadı: BLGLKODU %1; tahakkuk yapılmadı.").arg(request.company))
                   << "\n";
            return 1;
        }
        const QString dateText = ui::formatDate(request.date);
        switch (request.scope) {
            case Scope::Member: {
                if (!fees::memberExists(db, request.member)) {
                    io.err << QStringLiteral("Üye bulunamadı: SIRA %1; tahakkuk yapılmadı.").arg(request.member) << "\n";
                    return 1;
                }
                const fees::RebuildSummary done =
                    fees::rebuildMemberWithBalance(db, request.member, request.date, *club);
                // Read after the rebuild so that the printed balance reflects it. A member without
                // a balance row is shown with 0.
                const std::optional<fees::MemberBalance> balance = fees::memberBalance(db, request.member);
                io.out << QStringLiteral("Üye %1 için %2 tarihli tahakkuk yapıldı: %3 satır, bakiye %4.")
                              .arg(request.member)
                              .arg(dateText)
                              .arg(done.lines)
                              .arg(amountText(balance ? balance->total : 0.0))
                       << "\n";
                break;
            }
            case Scope::Active: {
                const fees::RebuildSummary done = fees::rebuildActiveMembers(db, request.date, *club);
                io.out << QStringLiteral("Aktif üyelerin %1 tarihli tahakkuku yapıldı: %2 üye, %3 satır.")
                              .arg(dateText)
                              .arg(done.members)
                              .arg(done.lines)
                       << "\n";
                break;
            }
            case Scope::AllWithInterest: {
                // Must stay ahead of the rebuild, which receives this name: a value the column
                // cannot hold is then refused before the rebuild starts.
                checkOperator(db, request.operatorName);
                const fees::RebuildSummary done =
                    fees::rebuildAllWithInterest(db, request.date, *club, request.operatorName);
                io.out << QStringLiteral("Bütün üyelerin %1 tarihli faizli tahakkuku yapıldı: %2 üye, %3 satır.")
                              .arg(dateText)
                              .arg(done.members)
                              .arg(done.lines)
                       << "\n";
                break;
            }
        }
        // Decided from the interest type, not from done.lines. A monthly club counts as written
        // for each scope, a daily club only with interest: daily with --active prints the note
        // below, while monthly with 0 lines does not.
        const bool linesWritten = club->mode == fees::kMonthlyInterest ||
                                  (request.scope == Scope::AllWithInterest && club->mode == fees::kDailyInterest);
        if (!linesWritten) {
            io.out << QStringLiteral("Not: kulübün faiz tipi \"%1\" olduğu için satır yazılmadı.").arg(club->mode)
                   << "\n";
        }
        return 0;
    } catch (const UsageError& error) {
        // This handler has to stand before the one for std::invalid_argument, its base class,
        // which would otherwise catch it and leave out the usage text.
        io.err << QString::fromStdString(error.what()) << "\n" << kStatementUsage;
        return 2;
    } catch (const std::invalid_argument& error) {
        io.err << QString::fromStdString(error.what()) << "\n";
        return 2;
    } catch (const DbError& error) {
        io.err << error.message() << "\n";
        return 1;
    }
}

}  // namespace veltran::ctl
