#include "shell/dbcopy.h"

#include <ibase.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "data/dberror.h"

namespace veltran::shell {

namespace {

// Parameter blocks are byte strings: a tag, a length and the value.
class ParameterBlock {
public:
    void tag(int value) { bytes_.append(static_cast<char>(value)); }
    // A value with a one-byte length (user name, password in the attach block).
    void shortString(int item, const QByteArray& value) {
        tag(item);
        bytes_.append(static_cast<char>(qMin<qsizetype>(value.size(), 255)));
        bytes_.append(value.left(255));
    }
    // A value with a two-byte length (file names in a service request).
    void string(int item, const QByteArray& value) {
        tag(item);
        const qsizetype size = qMin<qsizetype>(value.size(), 65535);
        bytes_.append(static_cast<char>(size & 0xff));
        bytes_.append(static_cast<char>((size >> 8) & 0xff));
        bytes_.append(value.left(size));
    }
    void number(int item, unsigned value) {
        tag(item);
        for (int shift = 0; shift < 32; shift += 8) bytes_.append(static_cast<char>((value >> shift) & 0xffu));
    }
    const char* data() const { return bytes_.constData(); }
    unsigned short size() const { return static_cast<unsigned short>(bytes_.size()); }

private:
    QByteArray bytes_;
};

QString statusText(const ISC_STATUS* status) {
    QStringList parts;
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1Char('\n'));
}

QString serviceManagerName(const DatabaseLocation& location) {
    if (!location.isRemote()) return QStringLiteral("service_mgr");
    QString name = location.host;
    if (location.port > 0) name += QLatin1Char('/') + QString::number(location.port);
    return name + QStringLiteral(":service_mgr");
}

// One attachment to the service manager; detaches when it goes.
class Service {
public:
    Service(const DatabaseLocation& location, const Credentials& credentials) {
        ParameterBlock spb;
        spb.tag(isc_spb_version);
        spb.tag(isc_spb_current_version);
        spb.shortString(isc_spb_user_name, credentials.user.toUtf8());
        spb.shortString(isc_spb_password, credentials.password.toUtf8());
        const QByteArray name = serviceManagerName(location).toLocal8Bit();
        ISC_STATUS_ARRAY status{};
        if (isc_service_attach(status, 0, name.constData(), &handle_, spb.size(), spb.data()) != 0) {
            throw DbError(statusText(status));
        }
    }
    ~Service() {
        ISC_STATUS_ARRAY status{};
        if (handle_ != 0) isc_service_detach(status, &handle_);
    }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Starts the action and reads its output until it ends; the engine reports
    // a failure of the action in the status of the last read.
    void run(const ParameterBlock& request) {
        ISC_STATUS_ARRAY status{};
        if (isc_service_start(status, &handle_, nullptr, request.size(), request.data()) != 0) {
            throw DbError(statusText(status));
        }
        const char items[] = {isc_info_svc_line};
        QByteArray buffer(16384, '\0');
        for (;;) {
            if (isc_service_query(status, &handle_, nullptr, 0, nullptr, sizeof items, items,
                                  static_cast<unsigned short>(buffer.size()), buffer.data()) != 0) {
                throw DbError(statusText(status));
            }
            const char* cursor = buffer.constData();
            if (*cursor != isc_info_svc_line) break;
            ++cursor;
            const auto length = static_cast<qsizetype>(isc_vax_integer(cursor, 2));
            cursor += 2;
            if (length == 0) {
                // An empty line ends the output unless the read only timed out.
                if (cursor[0] == isc_info_svc_timeout) continue;
                break;
            }
            // The verbose lines only show progress; the outcome is in the status.
        }
    }

private:
    isc_svc_handle handle_ = 0;
};

QByteArray fileName(const QString& path) { return QFile::encodeName(path); }

}  // namespace

void copyDatabase(const DatabaseLocation& source, const QString& targetPath, const QString& workFile,
                  const Credentials& credentials) {
    Service service(source, credentials);

    ParameterBlock backup;
    backup.tag(isc_action_svc_backup);
    backup.string(isc_spb_dbname, fileName(source.path));
    backup.string(isc_spb_bkp_file, fileName(workFile));
    backup.tag(isc_spb_verbose);
    backup.number(isc_spb_options, isc_spb_bkp_no_garbage_collect);
    service.run(backup);

    ParameterBlock restore;
    restore.tag(isc_action_svc_restore);
    restore.string(isc_spb_bkp_file, fileName(workFile));
    restore.string(isc_spb_dbname, fileName(targetPath));
    restore.tag(isc_spb_verbose);
    restore.number(isc_spb_options, isc_spb_res_create);
    service.run(restore);
}

}  // namespace veltran::shell
