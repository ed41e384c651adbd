/*
 * Reads a chart of accounts from tab-separated text and replaces the rows of HESAPTANIM with such
 * a list. Parsing stops at the first mistake, so a caller gets either the complete list or an
 * exception. The shipped list is parsed once and shared from then on, while the import writes
 * whatever list it is handed.
 */
#include "members/chartofaccounts.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

#include "data/sql.h"

namespace veltran::members {

namespace {

[[noreturn]] void fail(qsizetype line, const QString& what) {
    throw std::runtime_error(QStringLiteral("Hesap planı, satır %1: %2").arg(line).arg(what).toStdString());
}

}  // namespace

QList<AccountEntry> parseChartOfAccounts(const QString& text) {
    static const QRegularExpression code(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    QList<AccountEntry> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // The "#" test looks at the untrimmed line, so an indented "#" is no comment and goes on
        // to the tab and code checks.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) fail(i + 1, QStringLiteral("kod ile adın arasında sekme yok."));
        // Only the first tab separates: in "100", tab, "KASA" the name is "KASA", and a later tab
        // would stay inside the name.
        AccountEntry entry{line.left(tab).trimmed(), line.mid(tab + 1).trimmed()};
        if (!code.match(entry.code).hasMatch()) fail(i + 1, QStringLiteral("\"%1\" bir hesap kodu değil.").arg(entry.code));
        if (entry.name.isEmpty()) fail(i + 1, QStringLiteral("hesabın adı boş."));
        entries << entry;
    }
    return entries;
}

const QList<AccountEntry>& builtInChartOfAccounts() {
    // When the initialiser throws, the static stays unset and the next call tries the resource
    // again.
    static const QList<AccountEntry> entries = [] {
        QFile file(kChartOfAccountsResource);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("Programın hesap planı dosyası bulunamadı.");
        return parseChartOfAccounts(QString::fromUtf8(file.readAll()));
    }();
    return entries;
}

int importChartOfAccounts(const QSqlDatabase& db, const QList<AccountEntry>& entries) {
    Transaction transaction(db);
    exec(db, QStringLiteral("DELETE FROM HESAPTANIM"));
    int number = 0;
    for (const AccountEntry& entry : entries) {
        ++number;
        exec(db, QStringLiteral("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (?, ?, ?)"),
             {number, entry.code, entry.name});
    }
    transaction.commit();
    return number;
}

}  // namespace veltran::members
