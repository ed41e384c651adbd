// Internal pieces of the band engine: compiled bands, the frames of data it
// walks through and the scope in which expressions are evaluated.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include "reports/dataset.h"
#include "reports/engine.h"
#include "reports/expression.h"
#include "reports/layout.h"

namespace veltran::reports::detail {

struct CompiledItem {
    const Item* item = nullptr;
    Template text;
    Template pictureFile;
    ExprPtr pictureData;
    ExprPtr visible;
};

struct CompiledBand {
    const Band* band = nullptr;
    ExprPtr condition;
    ExprPtr visible;
    QList<CompiledItem> items;
};

// One level of data being printed: a set, its current row, and the rows of
// the scope that aggregates and line numbers refer to.
struct Frame {
    const DataSet* data = nullptr;
    qsizetype row = -1;                      // current row of `data`, -1 none
    const QList<qsizetype>* rows = nullptr;  // the rows of the section being printed
    qsizetype scopeBegin = 0;                // positions in *rows covered by aggregates
    qsizetype scopeEnd = 0;
    qsizetype line = 0;                      // [Satır]
    qsizetype groupLine = 0;                 // [GrupSatır]
    const Frame* parent = nullptr;           // the master row of a detail
};

// What the scope needs from the engine.
struct PrintState {
    const QList<DataSet>* sets = nullptr;
    const RunOptions* options = nullptr;
    int pageNumber = 0;
    int totalPages = 0;
    bool usesTotalPages = false;
    QSet<QString> warnings;
};

class FrameScope final : public Scope {
public:
    FrameScope(PrintState& state, const Frame& frame) : state_(state), frame_(frame) {}
    QVariant value(const QString& dataset, const QString& name, bool quoted) const override;
    QVariant aggregate(Aggregate kind, const Expr* argument) const override;

private:
    QVariant printValue(const QString& folded) const;
    const DataSet* findSet(const QString& name) const;

    PrintState& state_;
    const Frame& frame_;
};

}  // namespace veltran::reports::detail
