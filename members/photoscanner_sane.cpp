// The SANE side of the photograph scanner: start SANE, open the device, ask
// for colour and a resolution, read the frames and turn them into a picture.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <cstring>
#include <memory>
#include <vector>

#include "members/photoscanner.h"

namespace veltran::members {

namespace {

QString statusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// sane_init .. sane_exit around one use.
class SaneSession {
public:
    SaneSession() { status_ = sane_init(nullptr, nullptr); }
    ~SaneSession() {
        if (status_ == SANE_STATUS_GOOD) sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    SANE_Status status() const { return status_; }

private:
    SANE_Status status_;
};

class Device {
public:
    explicit Device(SANE_Handle handle) : handle_(handle) {}
    ~Device() {
        sane_cancel(handle_);
        sane_close(handle_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    SANE_Handle handle() const { return handle_; }

private:
    SANE_Handle handle_;
};

// Sets an option by name where the device has it and lets it be set; a
// refusal is not an error (the device's own setting is used).
void trySetOption(SANE_Handle handle, const char* name, int intValue, const char* textValue) {
    for (SANE_Int index = 1;; ++index) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, index);
        if (!option) return;
        if (!option->name || std::strcmp(option->name, name) != 0) continue;
        if (!SANE_OPTION_IS_SETTABLE(option->cap) || !SANE_OPTION_IS_ACTIVE(option->cap)) return;
        if (textValue && option->type == SANE_TYPE_STRING) {
            if (option->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
                bool offered = false;
                for (const SANE_String_Const* s = option->constraint.string_list; s && *s; ++s)
                    offered = offered || std::strcmp(*s, textValue) == 0;
                if (!offered) return;
            }
            std::vector<char> buffer(static_cast<size_t>(std::max<SANE_Int>(option->size, 1)), '\0');
            std::strncpy(buffer.data(), textValue, buffer.size() - 1);
            sane_control_option(handle, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
        } else if (!textValue && option->type == SANE_TYPE_INT && option->size == sizeof(SANE_Word)) {
            SANE_Word value = intValue;
            sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr);
        } else if (!textValue && option->type == SANE_TYPE_FIXED && option->size == sizeof(SANE_Word)) {
            SANE_Word value = SANE_FIX(intValue);
            sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr);
        }
        return;
    }
}

struct Frame {
    SANE_Parameters parameters{};
    QByteArray bytes;
};

// Reads one frame until its end.
SANE_Status readFrame(SANE_Handle handle, Frame& frame) {
    SANE_Status status = sane_get_parameters(handle, &frame.parameters);
    if (status != SANE_STATUS_GOOD) return status;
    std::vector<SANE_Byte> buffer(32 * 1024);
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
        if (length > 0) frame.bytes.append(reinterpret_cast<const char*>(buffer.data()), length);
        if (status == SANE_STATUS_EOF) return SANE_STATUS_GOOD;
        if (status != SANE_STATUS_GOOD) return status;
    }
}

// One sample of a line: 1-bit (1 = black), 8-bit, or 16-bit in machine order.
int sample(const char* line, int index, int depth) {
    if (depth == 1) {
        const auto byte = static_cast<unsigned char>(line[index / 8]);
        return (byte & (0x80 >> (index % 8))) ? 0 : 255;
    }
    if (depth == 16) {
        quint16 value = 0;
        std::memcpy(&value, line + 2 * index, sizeof value);
        return value >> 8;
    }
    return static_cast<unsigned char>(line[index]);
}

QImage toImage(const std::vector<Frame>& frames) {
    if (frames.empty()) return {};
    const SANE_Parameters& first = frames.front().parameters;
    const int width = first.pixels_per_line;
    const int bytesPerLine = first.bytes_per_line;
    if (width <= 0 || bytesPerLine <= 0) return {};
    const int lines = static_cast<int>(frames.front().bytes.size() / bytesPerLine);
    if (lines <= 0) return {};
    QImage image(width, lines, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (const Frame& frame : frames) {
        const SANE_Parameters& p = frame.parameters;
        const int depth = p.depth;
        const int frameLines = std::min(lines, static_cast<int>(frame.bytes.size() / p.bytes_per_line));
        for (int y = 0; y < frameLines; ++y) {
            const char* line = frame.bytes.constData() + static_cast<qsizetype>(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < std::min(width, p.pixels_per_line); ++x) {
                const QRgb old = out[x];
                switch (p.format) {
                    case SANE_FRAME_GRAY: {
                        const int v = sample(line, x, depth);
                        out[x] = qRgb(v, v, v);
                        break;
                    }
                    case SANE_FRAME_RGB:
                        out[x] = qRgb(sample(line, 3 * x, depth), sample(line, 3 * x + 1, depth),
                                      sample(line, 3 * x + 2, depth));
                        break;
                    case SANE_FRAME_RED: out[x] = qRgb(sample(line, x, depth), qGreen(old), qBlue(old)); break;
                    case SANE_FRAME_GREEN: out[x] = qRgb(qRed(old), sample(line, x, depth), qBlue(old)); break;
                    case SANE_FRAME_BLUE: out[x] = qRgb(qRed(old), qGreen(old), sample(line, x, depth)); break;
                    default: break;
                }
            }
        }
    }
    return image;
}

}  // namespace

SaneScanner::SaneScanner(QString device, int resolution) : device_(std::move(device)), resolution_(resolution) {}

QStringList SaneScanner::devices(QString* error) {
    SaneSession session;
    if (session.status() != SANE_STATUS_GOOD) {
        if (error) *error = QStringLiteral("Tarayıcı sistemi (SANE) başlatılamadı: %1").arg(statusText(session.status()));
        return {};
    }
    const SANE_Device** list = nullptr;
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        if (error) *error = QStringLiteral("Tarayıcılar listelenemedi: %1").arg(statusText(status));
        return {};
    }
    QStringList names;
    for (const SANE_Device** d = list; d && *d; ++d) names << QString::fromLocal8Bit((*d)->name);
    return names;
}

ScanResult SaneScanner::scan() {
    SaneSession session;
    if (session.status() != SANE_STATUS_GOOD)
        return {{}, QStringLiteral("Tarayıcı sistemi (SANE) başlatılamadı: %1").arg(statusText(session.status()))};
    QString name = device_;
    if (name.isEmpty()) {
        const SANE_Device** list = nullptr;
        const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
        if (status != SANE_STATUS_GOOD)
            return {{}, QStringLiteral("Tarayıcılar listelenemedi: %1").arg(statusText(status))};
        if (!list || !list[0]) return {{}, QStringLiteral("Bağlı bir tarayıcı bulunamadı.")};
        name = QString::fromLocal8Bit(list[0]->name);
    }
    SANE_Handle handle = nullptr;
    const QByteArray deviceName = name.toLocal8Bit();
    SANE_Status status = sane_open(deviceName.constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return {{}, QStringLiteral("\"%1\" tarayıcısı açılamadı: %2").arg(name, statusText(status))};
    Device device(handle);
    trySetOption(handle, SANE_NAME_SCAN_MODE, 0, SANE_VALUE_SCAN_MODE_COLOR);
    trySetOption(handle, SANE_NAME_SCAN_RESOLUTION, resolution_, nullptr);

    std::vector<Frame> frames;
    for (;;) {
        status = sane_start(handle);
        if (status != SANE_STATUS_GOOD)
            return {{}, QStringLiteral("Tarama başlatılamadı: %1").arg(statusText(status))};
        Frame frame;
        status = readFrame(handle, frame);
        if (status != SANE_STATUS_GOOD)
            return {{}, QStringLiteral("Tarama okunamadı: %1").arg(statusText(status))};
        const bool last = frame.parameters.last_frame != SANE_FALSE;
        frames.push_back(std::move(frame));
        if (last || frames.size() >= 3) break;
    }
    QImage image = toImage(frames);
    if (image.isNull()) return {{}, QStringLiteral("Tarayıcıdan resim alınamadı.")};
    return {image, {}};
}

}  // namespace veltran::members
