// Clubs ("Kurum / Firma"): the rows of KOOPERATIF. The selection at login and
// from the menu lists the rows of this workstation's own database file (the
// local connection) and fixes the club and the workstation's role in the run
// state; the club screen adds clubs on the main connection and prepares a
// database file for each new one.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/database.h"
#include "data/runstate.h"
#include "data/settings.h"

namespace veltran::shell {

// Shown when the selection window is closed before a club was chosen.
inline constexpr char kChooseClubMessage[] = "Lütfen Spor Klubu Seçimi Yapınız";
// Shown when the database file of a new club was made.
inline constexpr char kNewDatabaseMessage[] = "Yeni Database Yaratıldı.";

// The "Vergi Dairesi" box takes the name of a tax office, but KOOPERATIF.VERGIDAIRE
// is a DATE column in every existing database. The typed name is therefore kept
// in the text column VERGI_DR (VARCHAR(20)) and VERGIDAIRE stays null.
inline constexpr char kTaxOfficeColumn[] = "VERGI_DR";
inline constexpr int kTaxOfficeMaxLength = 20;

struct CompanyRow {
    int key = 0;      // BLGLKODU
    QString title;    // UNVANI
};

// What "Yeni Kayıt" did, for the club screen to show in this order.
struct NewCompanyResult {
    int key = 0;              // BLGLKODU of the new row
    QString databaseFile;     // ODA of the new row; empty when it could not be stored
    bool copyMade = false;    // a new database file was made and emptied
    QStringList messages;
};

// "Server" when the upper-cased server name contains the upper-cased computer
// name (cut to 15 characters, as Windows reported it), or when no server is
// named; "Client" otherwise. Upper case is Turkish (i → İ).
QString stationRole(const QString& serverName, const QString& computerName);

// The name of this computer as the operating system reports it.
QString thisComputerName();

// Whether a server name or address means this computer: loopback, the
// computer's own name, or one of its addresses. Names are not looked up.
bool isThisComputer(const QString& host, const QString& computerName);

// BLGLKODU (a DOUBLE column) as the run state keeps it: "3", never "3.0".
QString companyKeyText(double key);

// The main window's caption after a club was chosen from the menu.
QString reselectedCaption(const QString& clubTitle);

// The refusal when the selection window is closed: the message while no club is
// chosen, empty when the window may close.
QString selectionCloseRefusal(const RunState& state);

class CompanyService {
public:
    CompanyService(Database& database, const Settings& settings, RunState& state,
                   QString computerName = thisComputerName());

    // All rows of the local file, by key.
    std::vector<CompanyRow> companies() const;

    // Makes the row `key` of the local file the club of this run: companyKey,
    // companyEmail and stationRole. False (run state unchanged) when there is no such row.
    bool chooseCompany(int key);

    // The local file has no club yet (first start): the selection would have nothing to offer.
    bool needsFirstClub() const;
    // Creates the first club, key 1 on an empty table, with the new-club values; no
    // database file is prepared for it. Throws std::invalid_argument with a Turkish
    // message for an empty or too long name, DbError when the database refuses.
    int createFirstClub(const QString& name);

    // "Yeni Kayıt" of the club screen: a new row on the main connection with the
    // next key and the new-club values, then a database file for it (see the source
    // for the cases in which none is made). Throws DbError when the row cannot be
    // inserted; problems with the file end up in the messages.
    NewCompanyResult createCompany();

    // <data folder>/Maviko<key>.GDB
    QString databaseFileFor(int key) const;

private:
    QVariant storableFileName(int key, QStringList* messages) const;
    bool prepareDatabaseFile(const QString& target, QStringList& messages) const;
    bool emptyCopy(const DatabaseLocation& copy, QStringList& messages) const;

    Database& database_;
    const Settings& settings_;
    RunState& state_;
    QString computerName_;
};

}  // namespace veltran::shell
