/*
 * Finds a print by name, checks the request against what that print declares and calls its build
 * function to get the job. ReportCatalog::job checks the name, then the mode, then the parameter
 * keys; the values are left to build, which can read them through the typed readers of
 * ReportParams. Input refused by these checks or readers leaves as a ReportError with a Turkish
 * message.
 */
#include "reports/catalog.h"

#include <QStringList>

#include "reports/error.h"
#include "reports/memberlists.h"
#include "ui/core/format.h"

namespace veltran::reports {

// A blank value counts as not given, here and in the other typed readers, so callers can tell a
// missing value from a bad one.
std::optional<QDate> ReportParams::date(const QString& key) const {
    const QString text = values_.value(key).trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<QDate> date = ui::parseDate(text);
    if (!date)
        throw ReportError(QStringLiteral("%1 için geçerli bir tarih girin (gg.aa.yyyy): \"%2\"").arg(key, text));
    return date;
}

std::optional<QTime> ReportParams::time(const QString& key) const {
    const QString text = values_.value(key).trimmed();
    if (text.isEmpty()) return std::nullopt;
    const std::optional<QTime> time = ui::parseTime(text);
    if (!time) throw ReportError(QStringLiteral("%1 için geçerli bir saat girin (hh:nn:ss): \"%2\"").arg(key, text));
    return time;
}

std::optional<int> ReportParams::integer(const QString& key) const {
    const QString text = values_.value(key).trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt also clears ok on overflow, so 3000000000 is refused just like "12a".
    if (!ok) throw ReportError(QStringLiteral("%1 için bir tam sayı girin: \"%2\"").arg(key, text));
    return value;
}

int ReportParams::choice(const QString& key, const QMap<QString, int>& choices, int fallback) const {
    const QString text = values_.value(key).trimmed();
    if (text.isEmpty()) return fallback;
    // Letter case counts in this lookup. The message below lists the accepted keys in the map's
    // sorted order.
    const auto it = choices.constFind(text);
    if (it == choices.constEnd()) {
        throw ReportError(QStringLiteral("%1 şunlardan biri olmalı: %2 (verilen: \"%3\")")
                              .arg(key, QStringList(choices.keys()).join(QStringLiteral(", ")), text));
    }
    return *it;
}

// The result points into kinds_, so it must not be kept across a later add. If two prints share a
// name, the first one added is found.
const ReportKind* ReportCatalog::find(const QString& name) const {
    for (const ReportKind& kind : kinds_) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

ReportJob ReportCatalog::job(const QString& name, std::optional<int> mode, const ReportParams& params) const {
    const ReportKind* kind = find(name);
    if (!kind) throw ReportError(QStringLiteral("Bilinmeyen rapor: %1").arg(name));
    // A print without modes has an empty list, so any mode given for it is refused too. With no
    // mode given, the test is skipped and defaultMode is used below.
    if (mode && !kind->modes.contains(*mode)) {
        QStringList modes;
        for (int m : kind->modes) modes << QString::number(m);
        throw ReportError(kind->modes.isEmpty()
                              ? QStringLiteral("%1 raporunun türü (--mode) yoktur.").arg(name)
                              : QStringLiteral("%1 raporunun türü şunlardan biri olmalı: %2").arg(name, modes.join(QStringLiteral(", "))));
    }
    // An unknown key is refused rather than ignored, so a mistyped parameter cannot quietly
    // produce a print that lacks its filter.
    for (auto it = params.values().constBegin(); it != params.values().constEnd(); ++it) {
        bool known = false;
        QStringList keys;
        for (const ReportParam& param : kind->params) {
            known = known || param.key == it.key();
            keys << param.key;
        }
        if (!known) {
            throw ReportError(keys.isEmpty()
                                  ? QStringLiteral("%1 raporu parametre almaz: %2").arg(name, it.key())
                                  : QStringLiteral("%1 raporunda bilinmeyen parametre: %2 (bilinenler: %3)")
                                        .arg(name, it.key(), keys.join(QStringLiteral(", "))));
        }
    }
    return kind->build(mode.value_or(kind->defaultMode), params);
}

ReportCatalog standardCatalog() {
    ReportCatalog catalog;
    addMemberLists(catalog);
    return catalog;
}

}  // namespace veltran::reports
