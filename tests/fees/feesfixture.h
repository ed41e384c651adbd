// A club database with members, payment types, debts and payments for the
// statement rebuild tests, and short readers of what the rebuild wrote.
#pragma once

#include <QDate>
#include <QStringList>
#include <QSqlDatabase>
#include <QVariant>
#include <vector>

#include "data/sql.h"
#include "fees/readback.h"
#include "fees/sources.h"
#include "tests/support/testdb.h"

namespace veltran::test {

// Supplies the input of the statement rebuild and reads its output back. The add methods of
// FeesFixture insert clubs, members, types, debts and payments into a test database; a test then
// runs the rebuild itself and calls lines(), statuses() or snapshot(). Keys of debts and payments
// are counted in the fixture, so the order of the calls decides them. The functions at the end
// shorten a line to a few words, so a whole statement can be compared with a list of strings.
inline QDate day(int year, int month, int dayOfMonth) { return QDate(year, month, dayOfMonth); }

// Nulls that still carry a type, so they can be bound as a NULL text or date. They are valid
// variants, which addDebt and addPayment tell apart from an empty one.
inline const QVariant kNullText = QVariant(QMetaType(QMetaType::QString));
inline const QVariant kNullDate = QVariant(QMetaType(QMetaType::QDate));

struct FeesFixture {
    TestDatabase db;
    int nextDebt = 1;
    int nextPayment = 1;

    // The rebuild tests depend on both types: "1" is the default of addDebt and "25" gives
    // interest lines their description and colour. The options choose the table layout, such as
    // the old one with float amounts.
    explicit FeesFixture(const schema::DdlOptions& options = {}) : db(options) {
        addType("1", "Aidat", "clYellow");
        addType("25", "Gecikme Faizi", "clRed");
    }

    QSqlDatabase main() const { return db.main(); }

    void addClub(double key, const QString& mode, double rate, int grace) {
        exec(main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES (?, ?, ?, ?, ?)",
             {key, QStringLiteral("Kulüp %1").arg(key), mode, rate, grace});
    }
    // sira is the key that debts and payments refer to, while carikodu is a separate number. "Faiz
    // İşlemesin" in ozelKodu2 exempts the member from interest.
    void addMember(int sira, int carikodu, const QString& durus = "Aktif", const QVariant& ozelKodu2 = kNullText) {
        exec(main(), "INSERT INTO KART (SIRA, CARIKODU, ADI, DURUS, OZEL_KODU2) VALUES (?, ?, ?, ?, ?)",
             {sira, carikodu, QStringLiteral("Üye %1").arg(sira), durus, ozelKodu2});
    }
    void addType(const QString& code, const QString& description, const QString& colour) {
        // One above the highest key, or 1 in an empty table. The constructor uses 1 and 2, so the
        // first type a test adds gets 3.
        const int sira = scalar(main(), "SELECT COALESCE(MAX(SIRA), 0) + 1 FROM TURTANIM").toInt();
        exec(main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (?, ?, ?, ?)",
             {sira, code, description, colour});
    }
    // A debt of type "1" ("Aidat"), paid in cash, due on its own date unless told.
    int addDebt(int member, double amount, const QDate& date, const QVariant& due = {},
                const QString& currency = "TL", const QVariant& type = QStringLiteral("1")) {
        const int sira = nextDebt++;
        // Only an empty variant falls back to the debt's own date. kNullDate is valid though null,
        // so passing it stores a debt without a due date.
        exec(main(),
             "INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR, VADETAR, ISLEMTUR, ODEMETURU, PARABIRIMI, KULLANICI) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {sira, member, amount, date, due.isValid() ? due : QVariant(date), QStringLiteral("Nakit"), type, currency,
              QStringLiteral("Ayşe Kaya")});
        return sira;
    }
    int addPayment(int member, double amount, const QDate& date, const QVariant& due = {},
                   const QString& currency = "TL", const QString& user = "Mehmet Şahin") {
        const int sira = nextPayment++;
        // The due date follows the same rule as in addDebt. Receipt numbers start at 1001, which
        // keeps them distinct from the keys, and the type is fixed at "1".
        exec(main(),
             "INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI, VADETAR, DEKONTNO, MAKBUZNO, ODEMETURU, PARABIRIMI, "
             "KULLANICI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {sira, member, amount, date, due.isValid() ? due : QVariant(date), QStringLiteral("Nakit"), 1000 + sira,
              QStringLiteral("1"), currency, user});
        return sira;
    }

    // Without a member the lines of the whole table are read.
    std::vector<fees::StatementLine> lines(std::optional<int> member = std::nullopt) const {
        return fees::readStatementLines(main(), member);
    }
    std::vector<fees::StatusRow> statuses() const { return fees::readStatusRows(main()); }
    // Puts the statement lines first and the status rows after them, marked T and D, so two
    // rebuilds can be compared in one step.
    std::vector<QString> snapshot() const {
        std::vector<QString> out;
        for (const auto& line : lines()) out.push_back("T " + fees::describe(line));
        for (const auto& row : statuses()) out.push_back("D " + fees::describe(row));
        return out;
    }
};

inline fees::ClubInterest monthly(double rate = 5, int grace = 0) { return {fees::kMonthlyInterest, rate, grace}; }
inline fees::ClubInterest daily(double rate) { return {fees::kDailyInterest, rate, 0}; }

// Turns NULL into 0, so a test that must tell the two apart has to use isNull() on the field.
inline double number(const QVariant& value) { return value.toDouble(); }

}  // namespace veltran::test

namespace veltran::test {

// A line in a few words, for comparing a statement with an expected list:
// "Borç 2024-01-15 T=100 K=100", "Gecikme Faizi 2024-01-31 T=5 F=5 K=105".
inline QString brief(const fees::StatementLine& line) {
    QString text = line.islemTur + " " + line.islemTarihi.toString(Qt::ISODate);
    const auto add = [&](const char* name, const QVariant& value) {
        // A NULL amount is left out but a zero is shown, as in "T=0". Twelve significant digits
        // hide the rounding noise of doubles, so 33.2 prints as "33.2".
        if (!value.isNull()) text += QStringLiteral(" %1=%2").arg(name, QString::number(value.toDouble(), 'g', 12));
    };
    add("T", line.tutar);
    add("F", line.faiz);
    add("K", line.kalan);
    return text;
}

inline QStringList briefs(const std::vector<fees::StatementLine>& lines) {
    QStringList out;
    for (const auto& line : lines) out << brief(line);
    return out;
}

}  // namespace veltran::test
