// The prints that can be run by name (veltranctl report NAME): what they
// are, their modes and the parameters that stand for their screens' fields.
// Each area of the program adds its prints to the catalog.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

#include "reports/reportjob.h"

namespace veltran::reports {

struct ReportParam {
    QString key;            // "uye-no"
    QString description;    // Turkish, for the help text
};

// The values given for a print's parameters, read with Turkish messages for bad input.
class ReportParams {
public:
    ReportParams() = default;
    explicit ReportParams(QMap<QString, QString> values) : values_(std::move(values)) {}

    void set(const QString& key, const QString& value) { values_.insert(key, value); }
    const QMap<QString, QString>& values() const { return values_; }

    // The text as given (empty when not given).
    QString text(const QString& key) const { return values_.value(key); }
    // "dd.mm.yyyy"; empty optional when not given. Throws ReportError for an impossible date.
    std::optional<QDate> date(const QString& key) const;
    // "hh:nn:ss" or "hh:nn". Throws ReportError.
    std::optional<QTime> time(const QString& key) const;
    // A whole number. Throws ReportError.
    std::optional<int> integer(const QString& key) const;
    // One of `choices` (keys of the map); the map's value. Throws ReportError naming the choices.
    int choice(const QString& key, const QMap<QString, int>& choices, int fallback) const;

private:
    QMap<QString, QString> values_;
};

struct ReportKind {
    QString name;                 // "member-list"
    QString description;          // Turkish
    QList<int> modes;             // empty: the print has no modes
    int defaultMode = 0;
    QList<ReportParam> params;
    std::function<ReportJob(int mode, const ReportParams& params)> build;  // throws ReportError
};

class ReportCatalog {
public:
    void add(ReportKind kind) { kinds_ << std::move(kind); }
    const QList<ReportKind>& kinds() const { return kinds_; }
    const ReportKind* find(const QString& name) const;

    // The job for a print by name. Throws ReportError for an unknown name,
    // mode or parameter key and for unusable values.
    ReportJob job(const QString& name, std::optional<int> mode, const ReportParams& params) const;

private:
    QList<ReportKind> kinds_;
};

// The prints of the report module itself (the member lists); the program adds
// the prints of the other areas to it (see app/ctl).
ReportCatalog standardCatalog();

}  // namespace veltran::reports
