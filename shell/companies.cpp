#include "shell/companies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/keys.h"
#include "data/schema/schema.h"
#include "data/sql.h"
#include "data/text.h"
#include "data/schema/inspect.h"
#include "shell/dbcopy.h"

namespace veltran::shell {

namespace {

constexpr int kComputerNameLength = 15;

// Declared length of a text column of the layout, e.g. 50 for ODA VARCHAR(50).
int textLength(const char* table, const char* column) {
    if (const schema::Table* layout = schema::findTable(table)) {
        for (const schema::Column& c : layout->columns) {
            if (QLatin1String(c.name) != QLatin1String(column)) continue;
            static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
            const QRegularExpressionMatch match = size.match(QLatin1String(c.type));
            if (match.hasMatch()) return match.captured(1).toInt();
        }
    }
    return 0;
}

// The values every new club starts with.
QVariantMap newClubValues() {
    return {{QStringLiteral("FAIZTIPI"), QStringLiteral("Aylık")},
            {QStringLiteral("FAIZORANI"), 5.0},
            {QStringLiteral("OPSIYONGUN"), 0}};
}

// A name in `folder` that no file has, for a file this command makes and removes.
QString unusedName(const QString& folder, const QString& suffix) {
    for (;;) {
        const QString name = folder + QStringLiteral("/.veltran-yeni-kulup-") +
                             QString::number(QRandomGenerator::global()->generate(), 16) + suffix;
        if (!QFileInfo::exists(name)) return name;
    }
}

// The tables emptied in the copy of a new club, in this order.
const char* const kEmptiedTables[] = {"BORC", "ODEME", "kart", "BANKAHAREKET"};

}  // namespace

QString stationRole(const QString& serverName, const QString& computerName) {
    if (serverName.trimmed().isEmpty()) return QStringLiteral("Server");
    const QString computer = turkishUpper(computerName.left(kComputerNameLength));
    return turkishUpper(serverName).contains(computer) ? QStringLiteral("Server") : QStringLiteral("Client");
}

QString thisComputerName() { return QSysInfo::machineHostName(); }

bool isThisComputer(const QString& host, const QString& computerName) {
    QString name = host.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    if (name.isEmpty()) return true;
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        name.startsWith(QLatin1String("localhost."), Qt::CaseInsensitive)) {
        return true;
    }
    const QHostAddress address(name);
    if (!address.isNull()) {
        if (address.isLoopback()) return true;
        const QList<QHostAddress> own = QNetworkInterface::allAddresses();
        return std::any_of(own.cbegin(), own.cend(),
                           [&](const QHostAddress& a) { return a.isEqual(address, QHostAddress::TolerantConversion); });
    }
    const QString computer = computerName.section(QLatin1Char('.'), 0, 0);
    return !computer.isEmpty() &&
           name.section(QLatin1Char('.'), 0, 0).compare(computer, Qt::CaseInsensitive) == 0;
}

QString companyKeyText(double key) { return QString::number(std::llround(key)); }

QString reselectedCaption(const QString& clubTitle) {
    return QStringLiteral("Veltran Spor Klup Yönetim Programı - ") + clubTitle;
}

QString selectionCloseRefusal(const RunState& state) {
    return state.companyKey.isEmpty() ? QString::fromUtf8(kChooseClubMessage) : QString();
}

CompanyService::CompanyService(Database& database, const Settings& settings, RunState& state,
                               QString computerName)
    : database_(database), settings_(settings), state_(state), computerName_(std::move(computerName)) {}

std::vector<CompanyRow> CompanyService::companies() const {
    std::vector<CompanyRow> rows;
    QSqlQuery query =
        exec(database_.local(), QStringLiteral("SELECT BLGLKODU, UNVANI FROM KOOPERATIF ORDER BY BLGLKODU"));
    while (query.next()) {
        rows.push_back({static_cast<int>(std::llround(query.value(0).toDouble())), query.value(1).toString()});
    }
    return rows;
}

bool CompanyService::chooseCompany(int key) {
    QSqlQuery query = exec(database_.local(),
                           QStringLiteral("SELECT BLGLKODU, EMAIL, REGISTER FROM KOOPERATIF WHERE BLGLKODU = ?"),
                           {static_cast<double>(key)});
    if (!query.next()) return false;
    state_.companyKey = companyKeyText(query.value(0).toDouble());
    state_.companyEmail = query.value(1).toString();
    state_.stationRole = stationRole(query.value(2).toString(), computerName_);
    return true;
}

bool CompanyService::needsFirstClub() const {
    return scalar(database_.local(), QStringLiteral("SELECT COUNT(*) FROM KOOPERATIF")).toInt() == 0;
}

int CompanyService::createFirstClub(const QString& name) {
    const QString title = name.trimmed();
    if (title.isEmpty()) throw std::invalid_argument("Lütfen spor kulübünün adını yazınız.");
    const int maxTitle = textLength("KOOPERATIF", "UNVANI");
    if (maxTitle > 0 && title.size() > maxTitle) {
        throw std::invalid_argument(
            QStringLiteral("Spor kulübünün adı en çok %1 karakter olabilir.").arg(maxTitle).toStdString());
    }
    // At first start the local and the main connection reach the same file (no
    // server can be named yet), so the row lands where the selection reads it.
    const QSqlDatabase db = database_.local();
    QVariantMap values = newClubValues();
    values.insert(QStringLiteral("UNVANI"), title);
    const int key = insertWithNewKey(db, QStringLiteral("KOOPERATIF"), QStringLiteral("BLGLKODU"), values);
    const QVariant file = storableFileName(key, nullptr);
    if (!file.isNull()) {
        exec(db, QStringLiteral("UPDATE KOOPERATIF SET ODA = ? WHERE BLGLKODU = ?"), {file, static_cast<double>(key)});
    }
    return key;
}

QString CompanyService::databaseFileFor(int key) const {
    return QDir::cleanPath(settings_.dataDir()) + QStringLiteral("/Maviko") + QString::number(key) +
           QStringLiteral(".GDB");
}

// ODA holds a limited number of characters (50 in older databases); a longer path is not
// stored, and no file is made for it.
QVariant CompanyService::storableFileName(int key, QStringList* messages) const {
    const QString file = databaseFileFor(key);
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch declared =
        size.match(schema::actualColumns(database_.main(), QStringLiteral("KOOPERATIF")).value(QStringLiteral("ODA")).type);
    const int maxLength = declared.hasMatch() ? declared.captured(1).toInt() : textLength("KOOPERATIF", "ODA");
    if (maxLength > 0 && file.size() > maxLength) {
        if (messages) {
            *messages << QStringLiteral(
                             "Yeni kulübün veritabanı dosyasının yolu (%1) %2 karakterden uzun olduğu için "
                             "kulüp kaydına yazılamadı ve dosya hazırlanmadı. Daha kısa bir veri klasörü "
                             "seçerek tekrar deneyebilirsiniz.")
                             .arg(file)
                             .arg(maxLength);
        }
        return QVariant(QMetaType(QMetaType::QString));
    }
    return file;
}

NewCompanyResult CompanyService::createCompany() {
    NewCompanyResult result;
    const QSqlDatabase db = database_.main();
    result.key = insertWithNewKey(db, QStringLiteral("KOOPERATIF"), QStringLiteral("BLGLKODU"), newClubValues());
    const QVariant file = storableFileName(result.key, &result.messages);
    if (file.isNull()) return result;
    exec(db, QStringLiteral("UPDATE KOOPERATIF SET ODA = ? WHERE BLGLKODU = ?"),
         {file, static_cast<double>(result.key)});
    result.databaseFile = file.toString();
    result.copyMade = prepareDatabaseFile(result.databaseFile, result.messages);
    return result;
}

// The new club's file is a copy of the club database without members, debts,
// payments and bank movements. It is made only
// - when the club database is on this computer (a local file, or a server running
//   here): the file of another server can only be prepared on that machine;
// - when no file of that name exists: an existing file is left exactly as it is.
// The copy is made and emptied under a temporary name and only then given the
// target name, by a rename that refuses an existing file; so the target never
// holds a half-made copy and a file that appeared meanwhile is not touched.
bool CompanyService::prepareDatabaseFile(const QString& target, QStringList& messages) const {
    const DatabaseLocation source = database_.mainLocation();
    if (source.isRemote() && !isThisComputer(source.host, computerName_)) {
        messages << QStringLiteral(
                        "Kulüp veritabanı %1 sunucusunda duruyor. Yeni kulübün veritabanı dosyası (%2) "
                        "yalnızca sunucu bilgisayarda hazırlanabilir; bu bilgisayarda dosya hazırlanmadı.")
                        .arg(source.host, target);
        return false;
    }
    const QString existsMessage =
        QStringLiteral("%1 adlı dosya zaten var. Dosyaya dokunulmadı; yeni veritabanı hazırlanmadı.").arg(target);
    if (QFileInfo::exists(target)) {
        messages << existsMessage;
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        messages << QStringLiteral("%1 klasörü oluşturulamadı; yeni veritabanı hazırlanmadı.").arg(folder);
        return false;
    }
    const QString workFile = unusedName(folder, QStringLiteral(".fbk"));
    const QString draft = unusedName(folder, QStringLiteral(".GDB"));
    try {
        copyDatabase(source, draft, workFile, database_.credentials());
    } catch (const DbError& error) {
        QFile::remove(workFile);
        QFile::remove(draft);
        messages << QStringLiteral("Yeni kulübün veritabanı dosyası hazırlanamadı:\n%1").arg(error.message());
        return false;
    }
    QFile::remove(workFile);

    DatabaseLocation copy = source;
    copy.path = draft;
    if (!emptyCopy(copy, messages)) {
        QFile::remove(draft);
        return false;
    }
    if (!QFile::rename(draft, target)) {
        QFile::remove(draft);
        messages << (QFileInfo::exists(target)
                         ? existsMessage
                         : QStringLiteral("Yeni veritabanı %1 adıyla kaydedilemedi.").arg(target));
        return false;
    }
    messages << QString::fromUtf8(kNewDatabaseMessage);
    return true;
}

// Deletes the rows that belong to the old club from the copy, through a
// connection of its own, each statement committed. False when that failed.
bool CompanyService::emptyCopy(const DatabaseLocation& copy, QStringList& messages) const {
    bool emptied = false;
    const QString name = QStringLiteral("veltran-new-club-%1").arg(QRandomGenerator::global()->generate());
    try {
        QSqlDatabase db = Database::openConnection(name, copy, database_.credentials());
        try {
            for (const char* table : kEmptiedTables) exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            emptied = true;
        } catch (const DbError& error) {
            messages << QStringLiteral("Yeni veritabanındaki eski kayıtlar silinemedi:\n%1").arg(error.message());
        }
        db.close();
    } catch (const DbError& error) {
        messages << QStringLiteral("Yeni veritabanı açılamadı:\n%1").arg(error.message());
    }
    QSqlDatabase::removeDatabase(name);
    return emptied;
}

}  // namespace veltran::shell
