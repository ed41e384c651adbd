/*
 * Turns one member's debts and payments into statement lines and a status row, with or without
 * late interest. Both variants load the amounts into dated sums and sort pointers to the source
 * rows, then write the debt lines, each with the balance at its month end, before the payment
 * lines, each with the balance of its own day. The interest variant also books its charges in the
 * caller's sum, so balances computed later in the run contain them and the order of its steps
 * matters. The sources must stay unchanged during the call.
 */
#include "fees/accrual.h"

#include <algorithm>

#include "fees/calendar.h"

namespace veltran::fees {

namespace {

// Ties of the ordering columns are broken by SIRA (entry order), then by storage order.
bool siraBefore(const QVariant& a, const QVariant& b) {
    // A null SIRA comes before a number. Two nulls count as equal, which keeps the comparison a
    // strict order and lets the stable sort leave them in storage order.
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    return a.toLongLong() < b.toLongLong();
}

template <typename Row, typename Key>
std::vector<const Row*> ordered(const std::vector<Row>& rows, Key key) {
    // Pointers into `rows` avoid copying the sources; they dangle if the vector changes while the
    // order is in use.
    std::vector<const Row*> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(&row);
    std::stable_sort(out.begin(), out.end(), [&](const Row* a, const Row* b) {
        const QDate& da = key(*a);
        const QDate& db = key(*b);
        if (da != db) return da < db;  // a null (invalid) date sorts first, as in the engine
        return siraBefore(a->sira, b->sira);
    });
    return out;
}

struct Sums {
    DatedSum debts;
    DatedSum payments;

    explicit Sums(const MemberSources& sources) {
        for (const DebtSource& d : sources.debts) debts.append(d.islemTar, d.amount());
        for (const PaymentSource& p : sources.payments) payments.append(p.odemeTarihi, p.amount());
    }
    double d(const QDate& day) const { return debts.upTo(day); }
    double p(const QDate& day) const { return payments.upTo(day); }
};

struct Orders {
    std::vector<const DebtSource*> debts;        // ISLEMTAR order
    std::vector<const PaymentSource*> payments;  // VADETAR order

    explicit Orders(const MemberSources& sources)
        : debts(ordered(sources.debts, [](const DebtSource& d) -> const QDate& { return d.islemTar; })),
          payments(ordered(sources.payments, [](const PaymentSource& p) -> const QDate& { return p.vadeTar; })) {}

    const DebtSource* lastDebt() const { return debts.empty() ? nullptr : debts.back(); }
};

// Rows without a date get no statement line, which also keeps invalid dates away from month() in
// the line builders.
bool isDatedUpTo(const QDate& date, const QDate& day) { return date.isValid() && date <= day; }

// ODEME.MAKBUZNO as the text TAHAKKUK.MAKBUZNO holds.
QVariant receiptText(const QVariant& value) {
    if (value.isNull()) return QVariant(QMetaType(QMetaType::QString));
    if (value.typeId() == QMetaType::QString) return value;
    return QString::number(value.toLongLong());
}

void setType(StatementLine& line, const QVariant& code, const PaymentTypes& types) {
    line.odemeTuru = code;
    const auto found = types.constFind(paymentTypeKey(code));
    // An unknown code stays on the line, while odemeAd and rengi keep their defaults.
    if (found == types.cend()) return;
    line.odemeAd = found->aciklama;
    line.rengi = found->rengi;
}

StatementLine debtLine(int member, const DebtSource& debt, const QDate& accrualDate, const PaymentTypes& types,
                       double kalan, bool withMonthNumber) {
    StatementLine line;
    line.kartid = member;
    line.tahakkukTarih = accrualDate;
    line.islemTarihi = debt.islemTar;
    line.islemTur = kDebtLine;
    line.ay = turkishMonthName(debt.islemTar.month());
    if (withMonthNumber) line.may = debt.islemTar.month();
    line.kullanici = debt.kullanici;
    line.tutar = debt.tutar;
    line.borc = debt.tutar;
    line.kalan = kalan;
    setType(line, debt.odemeTuru, types);
    // islemTur already holds the line kind, so the debt's own islemTur goes to odemeTipi.
    line.odemeTipi = debt.islemTur;
    line.paraBirimi = debt.paraBirimi;
    return line;
}

StatementLine paymentLine(int member, const PaymentSource& payment, const QDate& accrualDate,
                          const PaymentTypes& types, double kalan, bool fromStatementScreen) {
    StatementLine line;
    line.kartid = member;
    line.tahakkukTarih = accrualDate;
    line.islemTarihi = payment.odemeTarihi;
    line.islemTur = kPaymentLine;
    line.ay = turkishMonthName(payment.odemeTarihi.month());
    if (fromStatementScreen) {
        line.may = payment.odemeTarihi.month();
        line.islemAdi = payment.dekontNo;
    }
    line.makbuzNo = receiptText(payment.makbuzNo);
    line.tutar = payment.tutar;
    line.odenen = payment.tutar;
    line.kullanici = payment.kullanici;
    line.kalan = kalan;
    setType(line, payment.odemeTuru, types);
    line.odemeTipi = payment.dekontNo;
    line.paraBirimi = payment.paraBirimi;
    return line;
}

// A late-interest line for the month that ends on `monthEndDay`.
StatementLine interestLine(int member, const QDate& accrualDate, const QDate& date, const QDate& monthEndDay,
                           const PaymentTypes& types) {
    StatementLine line;
    line.kartid = member;
    line.tahakkukTarih = accrualDate;
    line.islemTarihi = date;
    line.islemTur = kInterestLine;
    setType(line, kInterestTypeCode, types);
    // The month is the one charged, not that of the due date: a charge for 31 January due on 10
    // February is labelled January.
    line.ay = turkishMonthName(monthEndDay.month());
    return line;
}

QVariant borcluOf(double toplam) {
    if (toplam > 0) return QStringLiteral("Borçlu");
    if (toplam < 0) return QStringLiteral("Alacaklı");
    return QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

QString paymentTypeKey(const QVariant& turad) {
    // Trailing blanks, such as the padding of a CHAR column, are cut before the lookup; leading
    // blanks and letter case still count.
    QString key = turad.toString();
    while (key.endsWith(QLatin1Char(' '))) key.chop(1);
    return key;
}

MemberStatement accrueWithoutInterest(int member, const MemberSources& sources, const QDate& accrualDate,
                                      const PaymentTypes& types) {
    const Sums sums(sources);
    const Orders orders(sources);
    // The interest total of the member's remaining statement lines: the rebuild
    // has deleted them all, and its own lines carry no interest.
    const double f = 0.0;

    MemberStatement out;
    // With debts of 100 on 5 March and 50 on 25 March, a payment of 40 on 20 March and a later
    // accrual date, both debt lines show 110, the balance on 31 March, and the payment line shows
    // 60, the balance on 20 March.
    for (const DebtSource* debt : orders.debts) {
        if (!isDatedUpTo(debt->islemTar, accrualDate)) continue;
        const QDate e = monthEnd(debt->islemTar);
        out.lines.push_back(debtLine(member, *debt, accrualDate, types, f + sums.d(e) - sums.p(e), true));
    }
    for (const PaymentSource* payment : orders.payments) {
        if (!isDatedUpTo(payment->odemeTarihi, accrualDate)) continue;
        const QDate x = payment->odemeTarihi;
        out.lines.push_back(paymentLine(member, *payment, accrualDate, types, f + sums.d(x) - sums.p(x), true));
    }

    StatusRow& status = out.status;
    status.kartid = member;
    status.tahakkukTarihi = accrualDate;
    // The last debt by ISLEMTAR is used even when it lies after the accrual date; a member without
    // debts gets a null date.
    status.vadeTarihi = orders.lastDebt() ? orders.lastDebt()->vadeTar : QVariant(QMetaType(QMetaType::QDate));
    status.borc = sums.d(accrualDate);
    status.alacak = sums.p(accrualDate);
    status.faiz = f;
    status.birim = QStringLiteral("TL");
    status.toplam = f + status.borc - status.alacak;
    status.borclu = borcluOf(status.toplam);
    return out;
}

namespace {

// One member's rebuild with interest, step by step.
class WithInterest {
public:
    WithInterest(int member, const MemberSources& sources, const QDate& accrualDate, const PaymentTypes& types,
                 const InterestTerms& terms, DatedSum& interest)
        : member_(member), accrual_(accrualDate), types_(types), terms_(terms), interest_(interest), sums_(sources),
          orders_(sources),
          // Daily interest walks the payments in date order.
          paymentsByDate_(ordered(sources.payments, [](const PaymentSource& p) -> const QDate& { return p.odemeTarihi; })) {}

    // Debts go first, in date order, because their charges feed the balances of later debts and of
    // the payment lines.
    MemberStatement run() {
        for (const DebtSource* debt : orders_.debts) {
            if (!isDatedUpTo(debt->islemTar, accrual_)) continue;
            const QDate e = monthEnd(debt->islemTar);
            lastDebtEnd_ = e;
            out_.lines.push_back(debtLine(member_, *debt, accrual_, types_, balance(e), false));
            if (terms_.mode == kMonthlyInterest) chargeDebtMonth(*debt, e);
            if (terms_.mode == kDailyInterest) chargeDays(*debt, e);
        }
        for (const PaymentSource* payment : orders_.payments) {
            if (!isDatedUpTo(payment->odemeTarihi, accrual_)) continue;
            out_.lines.push_back(
                paymentLine(member_, *payment, accrual_, types_, balance(payment->odemeTarihi), false));
        }
        // Runs after the payment lines, so their balances hold the charges of debt months but not
        // these trailing ones.
        if (terms_.mode == kMonthlyInterest) chargeTrailingMonths();

        // Filled last so that faiz includes the charges just added; birim, borclu and vadeTarihi
        // keep their defaults in this variant.
        StatusRow& status = out_.status;
        status.kartid = member_;
        status.tahakkukTarihi = accrual_;
        status.borc = sums_.d(accrual_);
        status.alacak = sums_.p(accrual_);
        status.faiz = i(accrual_);
        status.toplam = status.faiz + status.borc - status.alacak;
        // out_ is a member, so without std::move it would be copied. The object is spent after one
        // run.
        return std::move(out_);
    }

private:
    double i(const QDate& day) const { return interest_.upTo(day); }
    // I(X) + D(X) − P(X), the balance with interest.
    double balance(const QDate& day) const { return i(day) + sums_.d(day) - sums_.p(day); }

    void add(StatementLine line) {
        // Interest lines must pass through here: one pushed straight into out_ would be missing
        // from i() and so from later balances. tutar is read before the line is moved away.
        interest_.append(line.islemTarihi, line.tutar.toDouble());
        out_.lines.push_back(std::move(line));
    }

    // Monthly: r percent of the balance with interest at the month end of a
    // debt month, once per month, due `graceDays` after it.
    void chargeDebtMonth(const DebtSource& debt, const QDate& e) {
        const double r = terms_.rate;
        const double open = sums_.d(e) - sums_.p(e);
        const QDate due = e.addDays(terms_.graceDays);
        // Further debts of a month already charged stop here. A charge due on the accrual date
        // itself is still written.
        if (!(open > 0) || e == lastCharged_ || accrual_ < due) return;
        const double b = balance(e);
        if (!(b > 0) || r == 0) return;
        StatementLine line = interestLine(member_, accrual_, due, e, types_);
        line.kullanici = terms_.operatorName;
        line.paraBirimi = debt.paraBirimi;
        // tutar is based on the balance with interest, faiz on the one without. At rate 2 with 10
        // days of grace and a debt of 1000 in both January and February, January gives 20 dated 10
        // February. At the end of February open is 2000 and b is 2020, so tutar is 40.40, faiz 40
        // and kalan 2060.40.
        line.tutar = b * r / 100;
        line.faiz = open * r / 100;
        line.kalan = b + b * r / 100;
        add(std::move(line));
        lastCharged_ = e;
    }

    // Monthly, for up to 30 months after the last debt month: r percent of the
    // balance without interest, while the balance with interest is positive.
    void chargeTrailingMonths() {
        const double r = terms_.rate;
        if (!lastDebtEnd_.isValid()) return;
        const DebtSource* lastDebt = orders_.lastDebt();
        QDate m = lastDebtEnd_;
        for (int month = 0; month < 30; ++month) {
            m = nextMonthEnd(m);
            const QDate due = m.addDays(terms_.graceDays);
            // A failing month is skipped without ending the loop. balance(m) includes the trailing
            // charges of earlier passes that were due by m.
            if (accrual_ < due || !(balance(m) > 0) || r == 0) continue;
            const double open = sums_.d(m) - sums_.p(m);
            StatementLine line = interestLine(member_, accrual_, due, m, types_);
            line.kullanici = terms_.operatorName;
            line.paraBirimi = lastDebt->paraBirimi;
            // Interest decides whether the month is charged but is not part of the base: an open
            // 1000 at rate 2 gives 20 and a kalan of 1020, whatever was charged before.
            line.tutar = open * r / 100;
            line.faiz = open * r / 100;
            line.kalan = open + open * r / 100;
            add(std::move(line));
        }
    }

    // Daily: the debt's amount × r × days / 3000 from its month end until the
    // payments after it settle the month-end balance (or the accrual date).
    void chargeDays(const DebtSource& debt, const QDate& e) {
        double open = sums_.d(e) - sums_.p(e);
        if (open <= 0) return;
        QDate settled = accrual_;
        for (const PaymentSource* payment : paymentsByDate_) {
            if (!payment->odemeTarihi.isValid() || payment->odemeTarihi <= e) continue;
            // With 500 open, payments of 300 and 200 leave 200 and then 0, so the second one's
            // date ends the interest. A remainder above 0 but below 1 also stops the walk, and the
            // interest then runs to the accrual date.
            open -= payment->amount();
            if (open < 1) {
                if (open <= 0) settled = payment->odemeTarihi;
                break;
            }
        }
        const qint64 days = e.daysTo(settled);
        const double amount = debt.amount();
        if (days <= 0 || !(amount > 0)) return;
        // Dated at the month end itself, so the charge counts in the balance shown for later debts
        // of the same month.
        StatementLine line = interestLine(member_, e, e, e, types_);
        // An amount of 1000 at rate 2, settled after 15 days, gives 1000 × 2 × 15 / 3000 = 10; 30
        // days give 20, the full 2 percent.
        const double charge = amount * terms_.rate * static_cast<double>(days) / 3000;
        line.tutar = charge;
        line.faiz = charge;
        line.kalan = amount;
        // Operator and currency of the member's first payment row (payment line order).
        const PaymentSource* first = orders_.payments.empty() ? nullptr : orders_.payments.front();
        line.kullanici = first ? first->kullanici : QVariant(QMetaType(QMetaType::QString));
        line.paraBirimi = first ? first->paraBirimi : QVariant(QMetaType(QMetaType::QString));
        add(std::move(line));
    }

    const int member_;
    const QDate accrual_;
    const PaymentTypes& types_;
    const InterestTerms& terms_;
    DatedSum& interest_;
    const Sums sums_;
    const Orders orders_;
    const std::vector<const PaymentSource*> paymentsByDate_;
    MemberStatement out_;
    QDate lastCharged_;  // month end of the last charge on a debt month
    QDate lastDebtEnd_;  // month end of the last debt line written
};

}  // namespace

MemberStatement accrueWithInterest(int member, const MemberSources& sources, const QDate& accrualDate,
                                   const PaymentTypes& types, const InterestTerms& terms, DatedSum& interest) {
    return WithInterest(member, sources, accrualDate, types, terms, interest).run();
}

}  // namespace veltran::fees
