/*
 * Configures QueryScreen for five reports: members, membership starts, membership ends, payments,
 * and balances, plus a sixth for movements. Each create function adds the rows, then the order
 * choice where there is one, and last a job builder that reads the same captions back into a
 * filter and turns it into a ReportJob. Builders run at "Rapor Al", not when the screen is made,
 * so what they take from the run state is the value of that moment. Each create function gives up
 * ownership of the finished screen when it returns.
 */
#include "reports/screens/reportscreens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "data/clock.h"
#include "data/runstate.h"
#include "reports/memberlists.h"

namespace veltran::reports {

namespace {

// The captions are keys as well as labels: the add calls and the reader must use the same text, or
// the read finds no field and gives an empty value. Keeping them here holds both sides together.
const QString kMemberNo = QStringLiteral("Üye No");
const QString kProgram = QStringLiteral("Program Adı");
const QString kMembershipType = QStringLiteral("Üyelik Tipi");
const QString kGroupType = QStringLiteral("Grup Tipi");
const QString kAdvisor = QStringLiteral("Danışmanı");
const QString kStatus = QStringLiteral("Aktif / Pasif");
const QString kFirstName = QStringLiteral("Adı");
const QString kLastName = QStringLiteral("Soyadı");
const QString kPaymentType = QStringLiteral("Ödeme Türü");
const QString kOperationDate = QStringLiteral("İşlem Tarihi");
const QString kPeriod = QStringLiteral("Üye Bitiş Tarihi");
const QString kCancel = QStringLiteral("Vazgeç");
const QString kExit = QStringLiteral("Çıkış");

// Each query gives one column, the only one fillPickList reads; ORDER BY 1 sorts by it and
// DISTINCT keeps a repeated name from being offered twice.
const QString kPrograms = QStringLiteral("SELECT DISTINCT GRUPAD FROM GRUPTANIM ORDER BY 1");
const QString kMembershipTypes = QStringLiteral("SELECT DISTINCT KURAAD FROM KURAGRUPTANIM ORDER BY 1");
const QString kGroupTypes = QStringLiteral("SELECT DISTINCT GRUPAD FROM GRUPTIPITANIM ORDER BY 1");
const QString kPaymentTypes = QStringLiteral("SELECT DISTINCT TURAD FROM TURTANIM ORDER BY 1");
const QString kMemberNumbers = QStringLiteral("SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY 1");

// Held in a unique_ptr while it is being filled, because a pick list query may throw DbError; the
// half-built screen is then deleted instead of staying with its parent.
std::unique_ptr<QueryScreen> screen(const ReportScreenParts& parts, const QString& caption, const QString& close,
                                    bool onTab, QWidget* parent) {
    return std::make_unique<QueryScreen>(parts, caption, close, onTab, parent);
}

// "Üye No" with "Ekle" and the chosen member's name beside it.
void addMemberNo(QueryScreen& s) {
    QLineEdit* memberNo = s.addText(kMemberNo, "KART", "NOT1");
    auto* add = new QPushButton(QStringLiteral("Ekle"));
    // Passed as no field, so it takes a column but no index: the number stays index 0 and the name
    // box becomes index 1.
    s.addToRow(kMemberNo, add, false);
    auto* name = new QLineEdit;
    // Only for display: it cannot be typed in, is skipped by the focus, and the job builder does
    // not read it.
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    s.addToRow(kMemberNo, name, true);
    // Typing another number forgets the name of the member chosen before.
    QObject::connect(memberNo, &QLineEdit::textEdited, name, &QLineEdit::clear);
    // Copied into the click handler. Calling an empty std::function throws, so without a search
    // the button is disabled and the handler cannot be reached by a click.
    const MemberSearch search = s.parts().memberSearch;
    add->setEnabled(static_cast<bool>(search));
    QObject::connect(add, &QPushButton::clicked, &s, [&s, search, memberNo, name] {
        const std::optional<ChosenMember> chosen = search(&s);
        // Leaving the search without a choice keeps the number and the name as they were.
        if (!chosen) return;
        // setText does not emit textEdited, so filling in the number here does not set off the
        // clearing above.
        memberNo->setText(chosen->memberNo);
        name->setText(chosen->firstName + QLatin1Char(' ') + chosen->lastName);
    });
}

// Starts the range with the current month by the program's clock. An end missing from the preset
// becomes a null date.
void addPeriod(QueryScreen& s) {
    const MembershipPeriodFilter preset = MembershipPeriodFilter::currentMonth(s.parts().clock.today());
    s.addDateRange(kPeriod, preset.from.value_or(QDate()), preset.to.value_or(QDate()));
}

// An empty optional here means an empty field or a refused one, so callers must ask reader.ok()
// before they use the filter.
MembershipPeriodFilter readPeriod(FieldReader& reader) {
    MembershipPeriodFilter filter;
    filter.from = reader.date(kPeriod, 0);
    filter.to = reader.date(kPeriod, 1);
    return filter;
}

}  // namespace

QueryScreen* createMemberReportScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Üye Raporları"), kCancel, true, parent);
    addMemberNo(*s);
    // The table and column named here only give the type and length for the check; the offered
    // values come from the query.
    s->addPickList(kProgram, kPrograms, "KART", "GRUBU");
    s->addPickList(kMembershipType, kMembershipTypes, "KART", "OZEL_KODU3");
    s->addPickList(kGroupType, kGroupTypes, "KART", "RAHDETAY");
    s->addText(kAdvisor, "KART", "UNVANI");
    // Entry 2, the empty text, is preselected, so an untouched screen hands over an empty status.
    // The reader passes on the shown text, not the index.
    s->addChoice(kStatus, {QStringLiteral("Aktif"), QStringLiteral("Pasif"), QString()}, 2);
    s->addOrder({QStringLiteral("Üye No'ya Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
                 QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Grubuna Göre Sırala ")},
                0);
    // The builder is stored inside the screen it points to, so the plain pointer lives as long as
    // the builder does. The unique_ptr could not serve here, since it is emptied by release()
    // below.
    QueryScreen* raw = s.get();
    s->setJobBuilder([raw](FieldReader& reader) -> std::optional<ReportJob> {
        MemberListFilter filter;
        filter.memberNo = reader.text(kMemberNo);
        filter.program = reader.text(kProgram);
        filter.membershipType = reader.text(kMembershipType);
        filter.groupType = reader.text(kGroupType);
        filter.advisor = reader.text(kAdvisor);
        filter.status = reader.text(kStatus);
        // Must stay in the order of the radio buttons above: the third one, "Soyadına Göre
        // Sırala", has id 2 and gives LastName. A new choice needs an entry here and a higher
        // limit in the test below.
        static const MemberOrder orders[] = {MemberOrder::MemberNo, MemberOrder::FirstName, MemberOrder::LastName,
                                             MemberOrder::Group};
        const int order = raw->order();
        filter.order = order >= 0 && order < 4 ? orders[order] : MemberOrder::MemberNo;
        // One test after all the reads is enough: once a field is refused the rest read as empty
        // without a further message, and the half-filled filter is dropped.
        if (!reader.ok()) return std::nullopt;
        // The mode is the one the command handed over, read when the report runs.
        return memberListJob(raw->parts().state.screenMode, filter);
    });
    // From here the QWidget parent owns the screen; without a parent the caller has to delete it.
    return s.release();
}

QueryScreen* createMembershipStartsScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Üye Raporları"), kCancel, false, parent);
    addPeriod(*s);
    // With a single choice there is nothing to decide, so the builder does not ask for the order.
    s->addOrder({QStringLiteral("Üye Başlangıç Tarihine Göre Sırala")}, 0);
    s->setJobBuilder([](FieldReader& reader) -> std::optional<ReportJob> {
        const MembershipPeriodFilter filter = readPeriod(reader);
        if (!reader.ok()) return std::nullopt;
        return membershipStartsJob(filter);
    });
    return s.release();
}

// The same period row and reading as the starts screen; the order text and the job made from the
// filter differ.
QueryScreen* createMembershipEndsScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Üye Raporları "), kCancel, false, parent);
    addPeriod(*s);
    s->addOrder({QStringLiteral("Üye Bitiş Tarihine Göre Sırala")}, 0);
    s->setJobBuilder([](FieldReader& reader) -> std::optional<ReportJob> {
        const MembershipPeriodFilter filter = readPeriod(reader);
        if (!reader.ok()) return std::nullopt;
        return membershipEndsJob(filter);
    });
    return s.release();
}

QueryScreen* createPaymentReportScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Aidat Gelirler Raporu"), kExit, true, parent);
    // The numbers are offered as a list but can also be typed. The builder reads them with
    // integer(), so a typed text that is no whole number is refused although the column's own type
    // may allow it.
    s->addPickRange(kMemberNo, kMemberNumbers, "KART", "CARIKODU");
    s->addTextRange(kFirstName, "KART", "ADI");
    s->addTextRange(kLastName, "KART", "SOYADI");
    // No preset, so both ends get null dates.
    s->addDateRange(kOperationDate);
    s->addPickRange(kPaymentType, kPaymentTypes, "ODEME", "ODEMETURU");
    s->addPickList(kProgram, kPrograms, "KART", "GRUBU");
    s->addPickList(kMembershipType, kMembershipTypes, "KART", "OZEL_KODU3");
    s->addOrder({QStringLiteral("Üye Numarasına Göre Sırala"), QStringLiteral("Ödeme Tarihine Göre Sırala")}, 0);
    QueryScreen* raw = s.get();
    s->setJobBuilder([raw](FieldReader& reader) -> std::optional<ReportJob> {
        PaymentListFilter filter;
        // Index 0 is the lower end and 1 the upper. With "100" typed in the first and nothing in
        // the second, memberNoFrom is 100 and memberNoTo stays empty.
        filter.memberNoFrom = reader.integer(kMemberNo, 0);
        filter.memberNoTo = reader.integer(kMemberNo, 1);
        filter.firstNameFrom = reader.text(kFirstName, 0);
        filter.firstNameTo = reader.text(kFirstName, 1);
        filter.lastNameFrom = reader.text(kLastName, 0);
        filter.lastNameTo = reader.text(kLastName, 1);
        filter.dateFrom = reader.date(kOperationDate, 0);
        filter.dateTo = reader.date(kOperationDate, 1);
        filter.typeFrom = reader.text(kPaymentType, 0);
        filter.typeTo = reader.text(kPaymentType, 1);
        filter.program = reader.text(kProgram);
        filter.membershipType = reader.text(kMembershipType);
        // Id 1 is the second button, the payment date; any other value, also -1 for none, falls
        // back to the member number.
        filter.order = raw->order() == 1 ? PaymentOrder::PaymentDate : PaymentOrder::MemberNo;
        if (!reader.ok()) return std::nullopt;
        return paymentListJob(filter);
    });
    return s.release();
}

QueryScreen* createBalanceReportScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Tahakkuk Raporu"), kExit, true, parent);
    // Plain boxes here, not pick lists, but read as whole numbers all the same.
    s->addTextRange(kMemberNo, "KART", "CARIKODU");
    s->addText(kFirstName, "KART", "ADI");
    s->addText(kLastName, "KART", "SOYADI");
    // Shown as the screen always had them; the two balance lists do not use them.
    s->addText(QStringLiteral("Grup Kodu"), "KART", "GRUBU")->setEnabled(false);
    s->addPickList(kPaymentType, kPaymentTypes, "ODEME", "ODEMETURU")->setEnabled(false);
    s->addDateRange(kOperationDate);
    // addDateRange returns nothing, so its two fields are fetched back by caption and index to be
    // disabled.
    for (int end : {0, 1}) s->field(kOperationDate, end)->setEnabled(false);
    s->addOrder({QStringLiteral("Üyelere Göre Sırala")}, 0);
    QueryScreen* raw = s.get();
    s->setJobBuilder([raw](FieldReader& reader) -> std::optional<ReportJob> {
        // Takes only the enabled fields. The mode for balanceListJob is read from the run state
        // when the report runs, so one screen serves both lists.
        BalanceListFilter filter;
        filter.memberNoFrom = reader.integer(kMemberNo, 0);
        filter.memberNoTo = reader.integer(kMemberNo, 1);
        filter.firstName = reader.text(kFirstName);
        filter.lastName = reader.text(kLastName);
        if (!reader.ok()) return std::nullopt;
        return balanceListJob(raw->parts().state.screenMode, filter);
    });
    return s.release();
}

QueryScreen* createMovementReportScreen(const ReportScreenParts& parts, QWidget* parent) {
    auto s = screen(parts, QStringLiteral("Üye Hareket Raporu"), kCancel, true, parent);
    // Used only to fill the four fields, hence the empty member key; the builder makes its own
    // filter from what the fields hold later.
    const MovementFilter preset = MovementFilter::today(parts.clock.today(), QString());
    s->addDateRange(QStringLiteral("Tarih"), *preset.dateFrom, *preset.dateTo);
    s->addTimeRange(QStringLiteral("Saat"), *preset.timeFrom, *preset.timeTo);
    QueryScreen* raw = s.get();
    s->setJobBuilder([raw](FieldReader& reader) -> std::optional<ReportJob> {
        MovementFilter filter;
        filter.dateFrom = reader.date(QStringLiteral("Tarih"), 0);
        filter.dateTo = reader.date(QStringLiteral("Tarih"), 1);
        filter.timeFrom = reader.time(QStringLiteral("Saat"), 0);
        filter.timeTo = reader.time(QStringLiteral("Saat"), 1);
        // The member screen hands its member over; empty lists every member's movements.
        filter.memberKey = raw->parts().state.selectedMemberKey.trimmed();
        if (!reader.ok()) return std::nullopt;
        return movementReportJob(filter);
    });
    return s.release();
}

}  // namespace veltran::reports
