// Taking a member's photograph from a scanner. The member screen asks a
// PhotoScanner for one picture; the program passes a scanner reached
// through SANE, tests may pass SANE's "test" device or a stand-in.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace veltran::members {

struct ScanResult {
    QImage image;   // null when nothing was scanned
    QString error;  // Turkish message when the scan failed
    bool ok() const { return error.isEmpty() && !image.isNull(); }
};

class PhotoScanner {
public:
    virtual ~PhotoScanner() = default;
    // Scans one picture; blocks until the scanner has delivered it.
    virtual ScanResult scan() = 0;
};

// A scanner through SANE. Without a device name the first device SANE
// finds is used. The scan asks for colour at 150 dpi where the device
// offers these options and takes what it gives otherwise.
class SaneScanner final : public PhotoScanner {
public:
    explicit SaneScanner(QString device = {}, int resolution = 150);
    ScanResult scan() override;

    // The names of the devices SANE finds ("test:0"); `error` receives a
    // message when SANE cannot be started.
    static QStringList devices(QString* error = nullptr);

private:
    QString device_;
    int resolution_;
};

}  // namespace veltran::members
