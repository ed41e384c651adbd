/*
 * Asks for the details of a distribution: first date, number and spacing of instalments, amount,
 * and the descriptive fields. The constructor fills the pick lists from the database. distribute()
 * checks the date and the amount and only then copies all fields into values_ and closes the
 * dialog. askDistribution() wraps this in one modal call and returns the values; nothing is stored
 * in the database here.
 */
#include "fees/screens/distributiondialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/dialogs.h"
#include "data/sql.h"
#include "fees/payment.h"
#include "ui/core/format.h"
#include "ui/datefield.h"

namespace veltran::fees {

namespace {

// A drop-down list of one name column, with an empty first line.
QComboBox* namePick(const QSqlDatabase& db, const QString& table, const QString& column, QWidget* parent) {
    // The blank first line is what a new combo box shows, so the field counts as empty until the
    // user picks a name.
    auto* combo = new QComboBox(parent);
    combo->addItem(QString());
    // Table and column names cannot be bound as parameters and are put into the text itself, so
    // pass only fixed names, as the calls below do.
    QSqlQuery query = exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table));
    while (query.next()) combo->addItem(query.value(0).toString());
    return combo;
}

// The range starts at 0, so a negative count or step cannot be entered.
QSpinBox* wholeNumber(int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 9999);
    box->setValue(value);
    return box;
}

}  // namespace

// The database handle is used only while the lists are being filled; the dialog keeps just a
// reference to dialogs, which must outlive it.
DistributionDialog::DistributionDialog(QSqlDatabase db, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Dağıtım Bilgileri"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Dağıtım İşlemi"));
    auto* form = new QFormLayout(page);

    firstDate_ = new ui::DateField(&dialogs_, page);
    firstDate_->setCaption(QStringLiteral("İlk İşlem Tarihi"));
    form->addRow(QStringLiteral("İlk İşlem Tarihi"), firstDate_);
    count_ = wholeNumber(1, page);
    form->addRow(QStringLiteral("Ay Adedi"), count_);

    auto* steps = new QGroupBox(QStringLiteral("Ay Aralığı"), page);
    auto* stepRow = new QHBoxLayout(steps);
    monthStep_ = wholeNumber(1, steps);
    dayStep_ = wholeNumber(0, steps);
    stepRow->addWidget(new QLabel(QStringLiteral("Ay"), steps));
    stepRow->addWidget(monthStep_);
    stepRow->addWidget(new QLabel(QStringLiteral("Gün"), steps));
    stepRow->addWidget(dayStep_);
    form->addRow(steps);

    amount_ = new QLineEdit(page);
    currency_ = new QComboBox(page);
    currency_->addItems(kCurrencies);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amount_);
    amountRow->addWidget(currency_);
    form->addRow(QStringLiteral("Aylık Tutar"), amountRow);

    // "Tür No" / "Açıklama" of TURTANIM; the code is the item's data.
    paymentType_ = new QComboBox(page);
    auto* types = new QStandardItemModel(0, 2, paymentType_);
    types->setHorizontalHeaderLabels({QStringLiteral("Tür No"), QStringLiteral("Açıklama")});
    // The blank row has no UserRole data, so leaving it selected gives an empty type code in
    // distribute().
    types->appendRow({new QStandardItem(), new QStandardItem()});
    for (const PaymentTypeRow& type : paymentTypes(db)) {
        auto* code = new QStandardItem(type.code);
        code->setData(type.code, Qt::UserRole);
        types->appendRow({code, new QStandardItem(type.description)});
    }
    // The open list shows code and description side by side, while the closed box shows the first
    // model column, the code.
    auto* typeView = new QTableView(paymentType_);
    typeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    typeView->verticalHeader()->hide();
    typeView->horizontalHeader()->setStretchLastSection(true);
    paymentType_->setModel(types);
    paymentType_->setView(typeView);
    form->addRow(QStringLiteral("Ödeme Türü"), paymentType_);

    bank_ = new QComboBox(page);
    bank_->setEditable(true);
    bank_->addItem(QString());
    {
        // The namespace is needed: inside this class a plain exec would find QDialog::exec().
        QSqlQuery banks = veltran::exec(db, QStringLiteral("SELECT BANKANO FROM BANKA ORDER BY BANKANO"));
        while (banks.next()) bank_->addItem(banks.value(0).toString());
    }
    // An editable combo box has a line edit, a fixed one has none, so this must come after
    // setEditable(true). The user may type a bank number that is not in the list.
    bank_->lineEdit()->setMaxLength(10);  // ODEME.BANKNO
    form->addRow(QStringLiteral("Banka"), bank_);
    membershipType_ = namePick(db, QStringLiteral("KURAGRUPTANIM"), QStringLiteral("KURAAD"), page);
    form->addRow(QStringLiteral("Üyelik Tipi"), membershipType_);
    programme_ = namePick(db, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD"), page);
    form->addRow(QStringLiteral("Program Adı"), programme_);
    description_ = new QLineEdit(page);
    description_->setMaxLength(100);  // ODEME.ACIKLAMA
    form->addRow(QStringLiteral("Açıklama"), description_);
    method_ = new QComboBox(page);
    method_->addItems(kPaymentMethods);
    // Offered in addition to the shared methods; it is not part of kPaymentMethods, from which the
    // debt grid builds its own list.
    method_->addItem(QStringLiteral("Kredi Kartı"));
    form->addRow(QStringLiteral("Ödeme Tipi"), method_);
    // activated is sent only for a choice made by the user, so setting the box from code does not
    // move the focus.
    connect(paymentType_, &QComboBox::activated, this, [this](int) { method_->setFocus(); });

    auto* distribute = new QPushButton(QStringLiteral("Dağıt"), this);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    // Push buttons in a dialog are auto-default, and Enter in a text field would press one of
    // them; this turns that off for both.
    distribute->setAutoDefault(false);
    close->setAutoDefault(false);
    // The local button variable hides the method of the same name, hence the explicit this.
    connect(distribute, &QPushButton::clicked, this, [this] { this->distribute(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(distribute);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}

// Leaves the dialog open with the focus on the faulty field when a check fails; values_ is then
// unchanged.
bool DistributionDialog::distribute() {
    // Two kinds of missing date are told apart: no value at all means that the field has refused
    // the input, a null date means that it was left empty.
    const std::optional<QDate> first = firstDate_->readForSave();
    if (!first) return false;  // told by the field
    if (first->isNull()) {
        dialogs_.warning(QStringLiteral("Lütfen İlk İşlem Tarihi Alanını Boş Geçmeyiniz!"));
        firstDate_->setFocus();
        return false;
    }
    double perInstalment = 0;
    // A blank amount is accepted and counts as 0; only text that cannot be read as an amount is
    // refused.
    if (!amount_->text().trimmed().isEmpty()) {
        const std::optional<double> parsed = ui::parseAmount(amount_->text());
        if (!parsed) {
            dialogs_.warning(QStringLiteral("Aylık Tutar alanına geçerli bir tutar giriniz."));
            amount_->setFocus();
            return false;
        }
        perInstalment = *parsed;
    }
    DistributionValues kept;
    // 0 is a possible count: the dialog then closes normally, and DebtScreen::distribute() stops
    // without writing.
    kept.count = count_->value();
    kept.firstDate = *first;
    kept.monthStep = monthStep_->value();
    kept.dayStep = dayStep_->value();
    kept.amount = perInstalment;
    kept.description = description_->text();
    // Takes the code stored under UserRole when the list was built.
    kept.typeCode = paymentType_->currentData(Qt::UserRole).toString();
    kept.bankNumber = bank_->currentText().trimmed();
    kept.method = method_->currentText();
    kept.currency = currency_->currentText();
    kept.membershipType = membershipType_->currentText();
    kept.programme = programme_->currentText();
    values_ = kept;
    accept();
    return true;
}

// The result of exec() is not examined. After "Kapat" the values are those the dialog started
// with, because only a successful distribute() replaces them; the caller decides by the count.
DistributionValues askDistribution(const QSqlDatabase& db, Dialogs& dialogs, QWidget* parent) {
    DistributionDialog dialog(db, dialogs, parent);
    dialog.exec();
    return dialog.values();
}

}  // namespace veltran::fees
