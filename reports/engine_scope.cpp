// Evaluation of layout expressions against the rows being printed.
#include <cmath>
#include <optional>

#include "reports/engine_p.h"
#include "reports/values.h"

namespace veltran::reports::detail {

// Turns the names and aggregates of a layout expression into values for the row being printed. A
// name without a data set is tried as a print value, then as a column from the current frame out
// through its masters, then among the run's values. A name with a set looks in the frames first
// and falls back to that set's first row. Aggregates evaluate their argument per row through a
// temporary scope. Unknown fields and the use of the page total are recorded in the shared
// PrintState, even though these methods are const.
QVariant FrameScope::printValue(const QString& folded) const {
    if (folded == QLatin1String("satir")) return static_cast<qlonglong>(frame_.line);
    if (folded == QLatin1String("grupsatir")) return static_cast<qlonglong>(frame_.groupLine);
    if (folded == QLatin1String("sayfa")) return state_.pageNumber;
    if (folded == QLatin1String("sayfasayisi")) {
        // Set even while the total is still 0. The empty string returned then is a valid QVariant,
        // so value() stops here and does not go on to search the columns.
        state_.usesTotalPages = true;
        return state_.totalPages > 0 ? QVariant(state_.totalPages) : QVariant(QString());
    }
    if (folded == QLatin1String("tarih")) return state_.options->printedAt.date();
    if (folded == QLatin1String("saat")) return state_.options->printedAt.time();
    return {};
}

const DataSet* FrameScope::findSet(const QString& name) const {
    for (const DataSet& set : *state_.sets) {
        if (set.name().compare(name, Qt::CaseInsensitive) == 0) return &set;
    }
    return nullptr;
}

QVariant FrameScope::value(const QString& dataset, const QString& name, bool quoted) const {
    if (dataset.isEmpty()) {
        // Quoting a name skips the print values, so a column with the same name as one of them
        // stays reachable.
        if (!quoted) {
            const QVariant special = printValue(foldKeyword(name));
            if (special.isValid()) return special;
        }
        for (const Frame* f = &frame_; f; f = f->parent) {
            if (!f->data) continue;
            const qsizetype column = f->data->columnIndex(name);
            if (column >= 0) return f->data->value(f->row, column);
        }
        const QVariantMap& values = state_.options->values;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
        }
        // A column of the main set when the band prints no set of its own.
        if (!state_.sets->isEmpty() && state_.sets->first().hasColumn(name)) return {};
        state_.warnings.insert(QStringLiteral("Bilinmeyen alan: %1").arg(name));
        return {};
    }
    for (const Frame* f = &frame_; f; f = f->parent) {
        if (f->data && f->data->name().compare(dataset, Qt::CaseInsensitive) == 0) {
            // The nearest frame of that set ends the walk even without the column; outer frames
            // are not tried.
            if (!f->data->hasColumn(name)) break;
            return f->data->value(f->row, name);
        }
    }
    const DataSet* set = findSet(dataset);
    if (!set || !set->hasColumn(name)) {
        state_.warnings.insert(QStringLiteral("Bilinmeyen alan: %1.%2").arg(dataset, name));
        return {};
    }
    // A set that is not being printed gives its first row (the club's row).
    return set->value(0, name);
}

QVariant FrameScope::aggregate(Aggregate kind, const Expr* argument) const {
    if (!frame_.rows) {
        if (kind == Aggregate::Count) return 0;
        return {};
    }
    double sum = 0;
    qlonglong count = 0;
    std::optional<double> best;
    bool whole = true;
    Frame rowFrame = frame_;
    for (qsizetype p = frame_.scopeBegin; p < frame_.scopeEnd && p < frame_.rows->size(); ++p) {
        rowFrame.row = frame_.rows->at(p);
        rowFrame.line = p + 1;
        if (!argument) {
            ++count;
            continue;
        }
        const QVariant v = evaluate(*argument, FrameScope(state_, rowFrame));
        if (isNull(v)) continue;
        if (kind == Aggregate::Count) {
            // A numeric 0 is counted too, since toNumber() yields a value for it; only null or
            // non-numeric, untrue results are left out.
            if (isTrue(v) || toNumber(v)) ++count;
            continue;
        }
        const std::optional<double> n = toNumber(v);
        if (!n) continue;
        // One floating-point value makes the whole sum a double: 2 and 3 give the integer 5, 2 and
        // 3.0 give 5.0.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) whole = false;
        ++count;
        sum += *n;
        if (!best || (kind == Aggregate::Min && *n < *best) || (kind == Aggregate::Max && *n > *best)) best = *n;
    }
    switch (kind) {
    case Aggregate::Count:
        return count;
    case Aggregate::Sum:
        if (whole && std::fabs(sum) < 1e15) return static_cast<qlonglong>(std::llround(sum));
        return sum;
    case Aggregate::Avg:
        return count > 0 ? QVariant(sum / static_cast<double>(count)) : QVariant();
    case Aggregate::Min:
    case Aggregate::Max:
        return best ? QVariant(*best) : QVariant();
    }
    return {};
}

}  // namespace veltran::reports::detail
