// The read-only "Üye Bilgileri" box of the fee screens: the current member's
// number, card number, name, programme, membership and group type, start and
// end dates, and on the payment and debt screens the telephones.
#pragma once

#include <QGroupBox>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

class QLineEdit;

namespace veltran::fees {

class MemberHeader : public QGroupBox {
public:
    enum class Phones { Hidden, Shown };
    explicit MemberHeader(Phones phones, QWidget* parent = nullptr);

    // Fills the fields from the member's KART row; false (and every field
    // empty) when there is no such row. Throws DbError.
    bool show(const QSqlDatabase& db, int member);
    // The text of the field with `caption`; empty for an unknown caption.
    QString text(const QString& caption) const;

private:
    QMap<QString, QLineEdit*> fields_;
};

}  // namespace veltran::fees
