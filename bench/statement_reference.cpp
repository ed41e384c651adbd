/*
 * Rebuilds the statement lines in TAHAKKUK and the status rows in DURUM for all members, asking
 * the database for each sum at the point of use. One object holds the prepared queries and the key
 * counters; it empties both tables, then takes the members in key order and writes debt lines with
 * their interest, payment lines, follow-up interest and last the status row. Interest sums read
 * back lines already inserted, so the order of writing decides the balances. The entry function
 * wraps the whole run in one transaction.
 */
#include "bench/statement_reference.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

#include "data/sql.h"
#include "fees/calendar.h"
#include "fees/rows.h"
#include "fees/statement.h"

namespace veltran::bench {

namespace {

// Lower bound of the sums; BETWEEN includes both ends and leaves out rows whose date is NULL.
const QDate kStart(1, 1, 1);

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw toDbError(query.lastError());
    return query;
}

void run(QSqlQuery& query) {
    if (!query.exec()) throw toDbError(query.lastError());
}

class PerLineQueries {
public:
    // An empty operator name is bound as a typed NULL, so interest lines then carry no user.
    PerLineQueries(const QSqlDatabase& db, const QDate& accrual, const fees::ClubInterest& club, const QString& op)
        : db_(db), accrual_(accrual), mode_(club.mode), rate_(fees::interestRate(club)), grace_(club.graceDays),
          operator_(op.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(op)),
          sumDebts_(prepared(db, "SELECT SUM(TUTAR) FROM BORC WHERE KARTID = ? AND ISLEMTAR BETWEEN ? AND ?")),
          sumPayments_(prepared(db, "SELECT SUM(TUTAR) FROM ODEME WHERE KARTID = ? AND ODEMETARIHI BETWEEN ? AND ?")),
          sumInterest_(prepared(db, "SELECT SUM(TUTAR) FROM TAHAKKUK WHERE KARTID = ? AND ISLEMTUR = ? AND "
                                    "ISLEMTARIHI BETWEEN ? AND ?")),
          debtsOf_(prepared(db, "SELECT SIRA, TUTAR, ISLEMTAR, VADETAR, ISLEMTUR, ODEMETURU, PARABIRIMI, KULLANICI "
                                "FROM BORC WHERE KARTID = ? ORDER BY ISLEMTAR, SIRA")),
          paymentsOf_(prepared(db, "SELECT SIRA, TUTAR, ODEMETARIHI, VADETAR, DEKONTNO, MAKBUZNO, ODEMETURU, "
                                   "PARABIRIMI, KULLANICI FROM ODEME WHERE KARTID = ? ORDER BY VADETAR, SIRA")),
          type_(prepared(db, "SELECT FIRST 1 ACIKLAMA, RENGI FROM TURTANIM WHERE TURAD = ? ORDER BY SIRA")),
          insertLine_(prepared(db, "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ODEMETURU, "
                                   "ISLEMADI, TUTAR, ISLEMTUR, PARABIRIMI, MAKBUZNO, ODEMEAD, AY, RENGI, BORC, ODENEN, "
                                   "KALAN, FAIZ, KULLANICI, ODEMETIPI, MAY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?)")),
          insertStatus_(prepared(db, "INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)")) {}

    int rebuild() {
        // Old lines have to go first: the interest sums would count them, and the new keys start
        // at 1 again.
        exec(db_, "DELETE FROM TAHAKKUK");
        exec(db_, "DELETE FROM DURUM");
        if (mode_ != fees::kMonthlyInterest) throw std::invalid_argument("reference: monthly interest only");
        QSqlQuery members = exec(db_, "SELECT SIRA, OZEL_KODU2 FROM KART ORDER BY SIRA");
        while (members.next()) {
            // A member with the no-interest mark gets rate 0: debt, payment and status rows are
            // still written, interest lines are not.
            member(members.value(0).toInt(),
                   members.value(1).toString() == fees::kNoInterestMark ? 0.0 : rate_);
        }
        return lines_;
    }

private:
    double sum(QSqlQuery& query, const QVariantList& binds) {
        for (int i = 0; i < binds.size(); ++i) query.bindValue(i, binds[i]);
        run(query);
        query.next();
        // SUM over no rows still yields one row, holding NULL, which counts as 0 here.
        const QVariant value = query.value(0);
        return value.isNull() ? 0.0 : value.toDouble();
    }
    double d(int m, const QDate& x) { return sum(sumDebts_, {m, kStart, x}); }
    double p(int m, const QDate& x) { return sum(sumPayments_, {m, kStart, x}); }
    // Reads the table this rebuild is filling, so the result depends on the interest lines
    // inserted so far.
    double i(int m, const QDate& x) { return sum(sumInterest_, {m, fees::kInterestLine, kStart, x}); }

    void setType(fees::StatementLine& line, const QVariant& code) {
        line.odemeTuru = code;
        type_.bindValue(0, code);
        run(type_);
        // An unknown code leaves odemeAd and rengi at their defaults; if a code is defined twice,
        // the lowest SIRA wins.
        if (type_.next()) {
            line.odemeAd = type_.value(0);
            line.rengi = type_.value(1);
        }
    }

    void insert(const fees::StatementLine& line) {
        QSqlQuery& q = insertLine_;
        const QVariant values[] = {nextLine_++,      line.kartid,     line.tahakkukTarih, line.islemTarihi, line.odemeTuru,
                                   line.islemAdi,    line.tutar,      line.islemTur,      line.paraBirimi,  line.makbuzNo,
                                   line.odemeAd,     line.ay,         line.rengi,         line.borc,        line.odenen,
                                   line.kalan,       line.faiz,       line.kullanici,     line.odemeTipi,   line.may};
        // The array follows the column list of insertLine_; a new column needs a placeholder, a
        // value at the same position and a higher bound here.
        for (int k = 0; k < 20; ++k) q.bindValue(k, values[k]);
        run(q);
        ++lines_;
    }

    fees::StatementLine interestLine(int m, const QDate& date, const QDate& monthEnd) {
        fees::StatementLine line;
        line.kartid = m;
        line.tahakkukTarih = accrual_;
        line.islemTarihi = date;
        line.islemTur = fees::kInterestLine;
        setType(line, fees::kInterestTypeCode);
        line.ay = fees::turkishMonthName(monthEnd.month());
        line.kullanici = operator_;
        return line;
    }

    void member(int m, double r) {
        const int g = grace_;
        QDate lastCharged;
        QDate lastDebtEnd;
        QVariant lastCurrency;
        debtsOf_.bindValue(0, m);
        run(debtsOf_);
        while (debtsOf_.next()) {
            // Taken before the date check, so follow-up charges carry the currency of the last
            // debt row read, even one skipped for its date.
            lastCurrency = debtsOf_.value(6);
            const QDate date = debtsOf_.value(2).isNull() ? QDate() : debtsOf_.value(2).toDate();
            if (!date.isValid() || date > accrual_) continue;
            const QDate e = fees::monthEnd(date);
            fees::StatementLine line;
            line.kartid = m;
            line.tahakkukTarih = accrual_;
            line.islemTarihi = date;
            line.islemTur = fees::kDebtLine;
            line.ay = fees::turkishMonthName(date.month());
            line.kullanici = debtsOf_.value(7);
            line.tutar = debtsOf_.value(1);
            line.borc = debtsOf_.value(1);
            // Balance at the month end, not on the debt's own date: debts of the same month whose
            // lines come later are already in it.
            line.kalan = i(m, e) + d(m, e) - p(m, e);
            setType(line, debtsOf_.value(5));
            line.odemeTipi = debtsOf_.value(4);
            line.paraBirimi = debtsOf_.value(6);
            insert(line);
            lastDebtEnd = e;

            const double de = d(m, e);
            const double pe = p(m, e);
            const QDate due = e.addDays(g);
            // Allows one charge per month: a second debt of the month finds e in lastCharged. With
            // e = 31 March and 5 days of grace the charge is dated 5 April, and is written only if
            // the accrual date has reached that day.
            if (de - pe > 0 && e != lastCharged && accrual_ >= due) {
                const double b = i(m, e) + de - pe;
                if (b > 0 && r != 0) {
                    fees::StatementLine charge = interestLine(m, due, e);
                    charge.paraBirimi = debtsOf_.value(6);
                    // The amount is charged on the balance with earlier interest, faiz on debts
                    // less payments alone. With de - pe = 100, earlier interest 10 and r = 5, b is
                    // 110, tutar 5.5, faiz 5 and kalan 115.5.
                    charge.tutar = b * r / 100;
                    charge.faiz = (de - pe) * r / 100;
                    charge.kalan = b + b * r / 100;
                    insert(charge);
                    lastCharged = e;
                }
            }
        }

        paymentsOf_.bindValue(0, m);
        run(paymentsOf_);
        while (paymentsOf_.next()) {
            const QDate x = paymentsOf_.value(2).isNull() ? QDate() : paymentsOf_.value(2).toDate();
            if (!x.isValid() || x > accrual_) continue;
            fees::StatementLine line;
            line.kartid = m;
            line.tahakkukTarih = accrual_;
            line.islemTarihi = x;
            line.islemTur = fees::kPaymentLine;
            line.ay = fees::turkishMonthName(x.month());
            const QVariant receipt = paymentsOf_.value(5);
            line.makbuzNo = receipt.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                             : QVariant(QString::number(receipt.toLongLong()));
            line.tutar = paymentsOf_.value(1);
            line.odenen = paymentsOf_.value(1);
            line.kullanici = paymentsOf_.value(8);
            // Balance on the payment's own day. Interest from the debt loop counts if dated by
            // then; the follow-up charges are not written yet.
            line.kalan = i(m, x) + d(m, x) - p(m, x);
            setType(line, paymentsOf_.value(6));
            line.odemeTipi = paymentsOf_.value(4);
            line.paraBirimi = paymentsOf_.value(7);
            insert(line);
        }

        if (lastDebtEnd.isValid()) {
            QDate month = lastDebtEnd;
            // Tries the 30 month ends after the last debt's month. Since month only grows, once
            // one is not yet due the later ones are skipped too.
            for (int k = 0; k < 30; ++k) {
                month = fees::nextMonthEnd(month);
                const QDate due = month.addDays(g);
                if (accrual_ < due) continue;
                const double im = i(m, month);
                const double dm = d(m, month);
                const double pm = p(m, month);
                if (!(im + dm - pm > 0) || r == 0) continue;
                fees::StatementLine charge = interestLine(m, due, month);
                charge.paraBirimi = lastCurrency;
                // Earlier interest enters the test above but not the amount: with im = 20, dm - pm
                // = 100 and r = 5, tutar and faiz are 5 and kalan is 105.
                charge.tutar = (dm - pm) * r / 100;
                charge.faiz = (dm - pm) * r / 100;
                charge.kalan = (dm - pm) + (dm - pm) * r / 100;
                insert(charge);
            }
        }

        // Has to follow the inserts above, since ia sums their interest. A member without debts
        // and payments still gets a row, all zeros; debts 300, payments 250 and interest 15 give a
        // total of 65.
        const double ia = i(m, accrual_);
        const double da = d(m, accrual_);
        const double pa = p(m, accrual_);
        const QVariant values[] = {nextStatus_++, m, accrual_, da, pa, ia, ia + da - pa};
        for (int k = 0; k < 7; ++k) insertStatus_.bindValue(k, values[k]);
        run(insertStatus_);
    }

    QSqlDatabase db_;
    QDate accrual_;
    QString mode_;
    double rate_;
    int grace_;
    QVariant operator_;
    QSqlQuery sumDebts_, sumPayments_, sumInterest_, debtsOf_, paymentsOf_, type_, insertLine_, insertStatus_;
    int nextLine_ = 1;
    int nextStatus_ = 1;
    int lines_ = 0;
};

}  // namespace

int rebuildAllMonthlyPerLineQueries(const QSqlDatabase& db, const QDate& accrualDate, const fees::ClubInterest& club,
                                    const QString& operatorName) {
    Transaction tx(db);
    PerLineQueries rebuild(db, accrualDate, club, operatorName);
    // An exception in here, such as for a mode other than monthly, skips the commit.
    const int lines = rebuild.rebuild();
    tx.commit();
    return lines;
}

}  // namespace veltran::bench
