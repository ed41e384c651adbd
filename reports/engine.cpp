/*
 * Lays out bands of text, pictures, lines and boxes over the rows of the data sets and produces
 * finished pages plus a plain table for spreadsheets. The constructor parses the layout's
 * expressions and turns the flat band list into a tree of sections; run then walks that tree, once
 * or twice, and arranges the pages on sheets. printSection decides which band comes next and for
 * which rows, and printBand evaluates it, breaks the page if needed and advances y_. The two share
 * the page position, the flags about the page's start and the list of repeated headers, so the
 * order in which these are updated matters.
 */
#include "reports/engine.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

#include "reports/engine_p.h"
#include "reports/error.h"
#include "reports/textmeasure.h"
#include "reports/values.h"

namespace veltran::reports {

namespace {

using detail::CompiledBand;
using detail::CompiledItem;
using detail::Frame;
using detail::FrameScope;
using detail::PrintState;

// Slack for summed band heights, so that rounding does not push a band that exactly fits onto the
// next page.
constexpr double kEpsilon = 0.001;

// One grouping level of a section. Both pointers refer to elements of Engine::bands_; footer stays
// null when no group footer was attached.
struct GroupLevel {
    const CompiledBand* header = nullptr;
    const CompiledBand* footer = nullptr;
};

// A detail band with the bands around it. groups runs from the outermost level to the innermost,
// and children are printed after each row of this section.
struct Section {
    const DataSet* data = nullptr;
    QList<GroupLevel> groups;
    const CompiledBand* header = nullptr;
    const CompiledBand* detail = nullptr;
    const CompiledBand* footer = nullptr;
    QList<Section> children;
};

// A band printed again at the top of every new page while its rows are being printed.
struct Repeated {
    const CompiledBand* band;
    // A copy of the frame from the first printing, so the repeated band shows the same row's
    // values. It points to the section's row list, so printSection must remove the entry before
    // that list goes away.
    Frame frame;
};

// Keeps references to the layout, the sets and the options, and pointers into the layout and the
// sets, so all of them must outlive the engine.
class Engine {
public:
    Engine(const Layout& layout, const QList<DataSet>& sets, const RunOptions& options)
        : layout_(layout), sets_(sets), options_(options) {
        state_.sets = &sets_;
        state_.options = &options_;
        // compile has to finish first: buildSections takes pointers to elements of bands_, and
        // appending to that list could move them.
        compile();
        buildSections();
    }

    RenderedReport run() {
        RenderedReport report;
        report.title = layout_.title;
        report.pageSize = layout_.page.sheetSize();
        // A layout without detail bands counts as having rows and is printed. If there are
        // sections but all their sets are empty, the report returns with its title and sheet size
        // and no pages.
        bool anyRows = sections_.isEmpty();
        for (const Section& section : sections_) anyRows = anyRows || !section.data->isEmpty();
        if (!anyRows) return report;

        pass();
        // The page count is known only after a whole pass, so a layout that uses it is laid out
        // again with the count from the first pass. The flag is tested after that pass, when the
        // bands have been evaluated.
        if (state_.usesTotalPages) {
            state_.totalPages = static_cast<int>(pages_.size());
            pass();
        }
        report.pages = composeSheets();
        report.table = table_;
        report.warnings = QStringList(state_.warnings.begin(), state_.warnings.end());
        report.warnings.sort();
        return report;
    }

private:
    // ---- preparation ----------------------------------------------------

    static ExprPtr compileExpression(const QString& text) {
        // A blank text becomes a null expression, which visible takes as true and groupKey as one
        // unchanging key.
        return text.trimmed().isEmpty() ? nullptr : parseExpression(text);
    }

    // Parses templates and expressions once, before any row is printed. The compiled bands and
    // items point back into layout_ instead of copying it.
    void compile() {
        for (const Band& band : layout_.bands) {
            CompiledBand compiled;
            compiled.band = &band;
            compiled.condition = compileExpression(band.condition);
            compiled.visible = compileExpression(band.visible);
            for (const Item& item : band.items) {
                CompiledItem ci;
                ci.item = &item;
                ci.text = parseTemplate(item.text);
                ci.pictureFile = parseTemplate(item.pictureFile);
                ci.pictureData = compileExpression(item.pictureData);
                ci.visible = compileExpression(item.visible);
                compiled.items << ci;
            }
            bands_ << compiled;
        }
    }

    const DataSet* setNamed(const QString& name) const {
        // A band that names no set uses the first one. An unknown name throws from the
        // constructor, before any page exists.
        if (name.isEmpty()) return sets_.isEmpty() ? nullptr : &sets_.first();
        for (const DataSet& set : sets_) {
            if (set.name().compare(name, Qt::CaseInsensitive) == 0) return &set;
        }
        throw ReportError(QStringLiteral("Düzende adı geçen veri kümesi yok: %1").arg(name));
    }

    // Takes the first band of the type in layout order, so a second page header or summary in a
    // layout is not printed.
    const CompiledBand* single(Band::Type type) const {
        for (const CompiledBand& band : bands_) {
            if (band.band->type == type) return &band;
        }
        return nullptr;
    }

    // Sections from the order of the bands: group headers and a detail header
    // belong to the next detail band, a detail footer and group footers to
    // the innermost one before (or the one named by "veri=" / "grup="); a
    // sub-detail band nests under the band of its master set, else under the
    // band above it.
    void buildSections() {
        QList<const CompiledBand*> pendingGroups;
        const CompiledBand* pendingHeader = nullptr;
        // The chain of open sections from the top one to the innermost, as pointers into sections_
        // and the children lists. Appending may move a list's elements, but no pointer to an
        // earlier element of that list is used afterwards.
        QList<Section*> path;
        for (const CompiledBand& band : bands_) {
            switch (band.band->type) {
            case Band::Type::GroupHeader:
                pendingGroups << &band;
                break;
            case Band::Type::DetailHeader:
                pendingHeader = &band;
                break;
            case Band::Type::Detail:
            case Band::Type::SubDetail: {
                Section section;
                section.data = setNamed(band.band->data);
                section.detail = &band;
                section.header = pendingHeader;
                // Group headers were gathered in layout order, so the first becomes the outermost
                // level.
                for (const CompiledBand* group : pendingGroups) section.groups << GroupLevel{group, nullptr};
                pendingGroups.clear();
                pendingHeader = nullptr;
                if (band.band->type == Band::Type::SubDetail && !path.isEmpty()) {
                    // Leaves the sections that are not this set's master. With path A, B and a new
                    // set whose master is A, B is dropped and the section nests under A beside B.
                    // If no name matches, the path shrinks to its first entry and the section goes
                    // under the top detail band.
                    for (qsizetype i = path.size() - 1; i > 0; --i) {
                        if (path.at(i)->data->name().compare(section.data->master(), Qt::CaseInsensitive) == 0) break;
                        path.removeLast();
                    }
                    Section* master = path.last();
                    master->children << section;
                    path << &master->children.last();
                } else {
                    sections_ << section;
                    path = {&sections_.last()};
                }
                break;
            }
            case Band::Type::DetailFooter:
                // Searches from the innermost section outwards. A footer that names a set goes to
                // that set's section; an unnamed one takes the first section still without a
                // footer, so after a detail and a sub-detail the first unnamed footer belongs to
                // the sub-detail and the second to the detail.
                for (qsizetype i = path.size() - 1; i >= 0; --i) {
                    Section* section = path.at(i);
                    const bool named = !band.band->data.isEmpty();
                    if (named ? section->data->name().compare(band.band->data, Qt::CaseInsensitive) == 0
                              : !section->footer) {
                        section->footer = &band;
                        break;
                    }
                }
                break;
            case Band::Type::GroupFooter:
                for (qsizetype i = path.size() - 1; i >= 0; --i) {
                    if (attachGroupFooter(*path.at(i), &band)) break;
                }
                break;
            default:
                break;
            }
        }
        // The first section drives the page bands: page headers, page footers and the summary see
        // its rows through mainRows_.
        if (!sections_.isEmpty()) {
            for (qsizetype i = 0; i < sections_.first().data->rowCount(); ++i) mainRows_ << i;
        }
    }

    static bool attachGroupFooter(Section& section, const CompiledBand* footer) {
        const QString& name = footer->band->group;
        // Goes from the inner level outwards and skips levels that have a footer, so two unnamed
        // footers close the inner group first and then the outer one. A named footer must match
        // the name of the header band.
        for (qsizetype i = section.groups.size() - 1; i >= 0; --i) {
            GroupLevel& level = section.groups[i];
            if (level.footer) continue;
            if (name.isEmpty() || level.header->band->name.compare(name, Qt::CaseInsensitive) == 0) {
                level.footer = footer;
                return true;
            }
        }
        return false;
    }

    // ---- pages -------------------------------------------------------------

    double pageTop() const { return layout_.page.marginTop; }
    double pageBottom() const { return layout_.page.pageSize().height() - layout_.page.marginBottom; }

    Frame pageFrame(bool wholeReport) const {
        Frame frame;
        if (sections_.isEmpty()) return frame;
        frame.data = sections_.first().data;
        frame.rows = &mainRows_;
        // The current row is the last main row printed, or the first row while none has been
        // printed yet; -1 means there are no rows.
        frame.row = lastMainRow_ >= 0 ? lastMainRow_ : (mainRows_.isEmpty() ? -1 : 0);
        // The scope is either the whole report or the main rows on this page. With ten rows to a
        // page, the second page's footer gets positions 10 up to, but not including, 20.
        frame.scopeBegin = wholeReport ? 0 : pageFirstMainPos_;
        frame.scopeEnd = wholeReport ? mainRows_.size() : pageEndMainPos_;
        frame.line = frame.row + 1;
        return frame;
    }

    // Prints the whole report from a clean start. Pages, table and counters are reset because a
    // second pass must replace the first one's result, not add to it.
    void pass() {
        pages_.clear();
        table_ = ReportTable();
        state_.pageNumber = 0;
        lastMainRow_ = -1;
        lastMainPos_ = -1;
        repeated_.clear();
        tableBand_ = sections_.isEmpty() ? nullptr : sections_.first().detail;
        captureCaptions_ = true;
        newPage();
        for (const Section& section : sections_) {
            QList<qsizetype> rows;
            for (qsizetype i = 0; i < section.data->rowCount(); ++i) rows << i;
            // The main section is given mainRows_ itself, so its positions agree with the scopes
            // that pageFrame builds from the same list.
            printSection(section, section.data == sections_.first().data ? mainRows_ : rows, nullptr);
        }
        // The summary is printed before endPage, so it can still move to a new page and the footer
        // comes after it.
        if (const CompiledBand* summary = single(Band::Type::Summary)) printBand(*summary, pageFrame(true));
        endPage();
    }

    void newPage() {
        pages_.append(RenderedPage());
        ++state_.pageNumber;
        y_ = pageTop();
        const CompiledBand* footer = single(Band::Type::PageFooter);
        // Room for the page footer is kept free from the start, because endPage prints it at a
        // fixed place without testing for space.
        limit_ = pageBottom() - (footer ? footer->band->height : 0);
        // No main row is on the new page yet, so its scope starts out empty, just behind the last
        // row printed.
        pageFirstMainPos_ = lastMainPos_ + 1;
        pageEndMainPos_ = pageFirstMainPos_;
        // While this is set, printBand does not break the page. Otherwise a tall page header would
        // call newPage from within newPage without end.
        inPageStart_ = true;
        const Frame frame = pageFrame(true);
        if (const CompiledBand* header = single(Band::Type::PageHeader)) printBand(*header, frame);
        if (state_.pageNumber == 1) {
            if (const CompiledBand* title = single(Band::Type::Title)) printBand(*title, frame);
        }
        if (const CompiledBand* columns = single(Band::Type::ColumnHeader)) {
            printBand(*columns, frame);
            // Captions are taken from the first page only. This runs before any section is
            // printed, so a column header takes precedence over a detail header as their source.
            if (captureCaptions_) captureCaptions(*columns, frame);
        }
        // Outer headers were added before inner ones, so they reappear in the order in which they
        // were first printed.
        for (const Repeated& r : repeated_) printBand(*r.band, r.frame);
        inPageStart_ = false;
        // Set last, so a page that holds just its opening bands still counts as fresh and a band
        // asking for a new page does not leave it behind empty.
        pageFresh_ = true;
    }

    void endPage() {
        if (const CompiledBand* footer = single(Band::Type::PageFooter)) {
            // The footer sits at the bottom of the page however far the rows reached.
            y_ = pageBottom() - footer->band->height;
            inPageStart_ = true;
            printBand(*footer, pageFrame(false));
            inPageStart_ = false;
        }
    }

    void breakPage() {
        endPage();
        newPage();
    }

    // ---- sections ----------------------------------------------------------

    QString groupKey(const CompiledBand& header, const Frame& frame) {
        if (!header.condition) return {};
        return displayValue(evaluate(*header.condition, FrameScope(state_, frame)));
    }

    void printSection(const Section& section, const QList<qsizetype>& rows, const Frame* parent) {
        // An empty section prints nothing, not even its header or footer; the code below relies on
        // there being a first and a last row.
        if (rows.isEmpty()) return;
        const bool isMain = parent == nullptr && section.data == sections_.first().data;
        Frame base;
        base.data = section.data;
        base.rows = &rows;
        base.parent = parent;
        base.scopeBegin = 0;
        base.scopeEnd = rows.size();

        // Remembers how many repeated bands the outer sections have, so that this section's own
        // entries can be removed at the end.
        const qsizetype repeatMark = repeated_.size();
        if (section.header) {
            Frame frame = base;
            frame.row = rows.first();
            frame.line = 1;
            if (section.header->band->newPage && !pageFresh_) breakPage();
            printBand(*section.header, frame);
            // Added after printing, so a page break caused by the header itself does not print it
            // twice. Group headers follow the same order below.
            if (section.header->band->repeat) repeated_ << Repeated{section.header, frame};
        }
        if (captureCaptions_ && section.header && section.detail == tableBand_) captureCaptions(*section.header, base);

        const qsizetype levels = section.groups.size();
        QList<QString> keys(levels);
        QList<qsizetype> groupStart(levels, 0);
        QList<qsizetype> groupEnd(levels, 0);
        QList<qsizetype> groupRepeatMark(levels, 0);
        for (qsizetype p = 0; p < rows.size(); ++p) {
            Frame rowFrame = base;
            rowFrame.row = rows.at(p);
            rowFrame.line = p + 1;
            // The first level whose key changes here closes the groups inside it.
            qsizetype changed = p == 0 ? 0 : levels;
            QList<QString> rowKeys(levels);
            for (qsizetype g = 0; g < levels; ++g) {
                rowKeys[g] = groupKey(*section.groups.at(g).header, rowFrame);
                if (p > 0 && changed == levels && rowKeys.at(g) != keys.at(g)) changed = g;
            }
            // Finished groups close before the new headers are printed. With changed equal to
            // levels this does nothing.
            if (p > 0) closeGroups(section, base, rows, changed, groupStart, p, groupRepeatMark);
            for (qsizetype g = changed; g < levels; ++g) {
                keys[g] = rowKeys.at(g);
                groupStart[g] = p;
                // The end is searched ahead, so the header's frame already covers the whole group
                // and not just its first row.
                groupEnd[g] = groupExtent(section, base, rows, g, p, rowKeys);
                Frame frame = rowFrame;
                frame.scopeBegin = p;
                frame.scopeEnd = groupEnd.at(g);
                frame.groupLine = 1;
                const CompiledBand& header = *section.groups.at(g).header;
                if (header.band->newPage && !pageFresh_) breakPage();
                // Noted before the header is added, so cutting the list back to this size removes
                // this header and the deeper ones.
                groupRepeatMark[g] = repeated_.size();
                printBand(header, frame);
                if (header.band->repeat) repeated_ << Repeated{&header, frame};
            }
            Frame detailFrame = rowFrame;
            detailFrame.scopeBegin = 0;
            // The scope runs from the section's first row to this one, while groupLine counts
            // within the innermost group: a group starting at position 4 gives its row at position
            // 6 the number 3.
            detailFrame.scopeEnd = p + 1;
            detailFrame.groupLine = levels > 0 ? p - groupStart.at(levels - 1) + 1 : p + 1;
            if (section.detail->band->newPage && !pageFresh_) breakPage();
            printBand(*section.detail, detailFrame, section.detail == tableBand_);
            // Updated after the row is printed, because printing may break the page. If the row at
            // position 10 does so, lastMainPos_ is still 9: the old page ends before position 10
            // and the new one begins with it.
            if (isMain) {
                lastMainRow_ = rows.at(p);
                lastMainPos_ = p;
                pageEndMainPos_ = p + 1;
            }
            for (const Section& child : section.children) {
                const QList<qsizetype> childRows = child.data->rowsFor(*section.data, rows.at(p));
                // The child gets this row's frame as its parent. The frame is a local, so it is
                // valid just for the duration of the call.
                printSection(child, childRows, &detailFrame);
            }
        }
        // The last groups have no following row to close them, so all levels are closed here.
        closeGroups(section, base, rows, 0, groupStart, rows.size(), groupRepeatMark);
        if (section.footer) {
            Frame frame = base;
            frame.row = rows.last();
            frame.line = rows.size();
            printBand(*section.footer, frame);
        }
        // Done after the footer, so a page break before the footer still repeats the detail
        // header.
        repeated_.resize(repeatMark);
    }

    // Where the group of level `g` starting at position `start` ends.
    qsizetype groupExtent(const Section& section, const Frame& base, const QList<qsizetype>& rows, qsizetype g,
                          qsizetype start, const QList<QString>& startKeys) {
        Frame frame = base;
        for (qsizetype p = start + 1; p < rows.size(); ++p) {
            frame.row = rows.at(p);
            // Outer levels are compared too: with keys (A,1), (B,1) the inner group ends at the
            // second row although its own key is the same.
            for (qsizetype level = 0; level <= g; ++level) {
                if (groupKey(*section.groups.at(level).header, frame) != startKeys.at(level)) return p;
            }
        }
        return rows.size();
    }

    // Prints the footers of levels `from` and deeper for the groups that end before position `end`.
    void closeGroups(const Section& section, const Frame& base, const QList<qsizetype>& rows, qsizetype from,
                     const QList<qsizetype>& groupStart, qsizetype end, const QList<qsizetype>& repeatMark) {
        // Inner footers come before outer ones.
        for (qsizetype g = section.groups.size() - 1; g >= from; --g) {
            // The group's repeated header goes before its footer is printed, so a break caused by
            // the footer does not bring the header back for a group that has ended.
            if (repeatMark.at(g) <= repeated_.size()) repeated_.resize(repeatMark.at(g));
            const CompiledBand* footer = section.groups.at(g).footer;
            if (!footer) continue;
            Frame frame = base;
            // end is the position after the group, so the footer shows the values of the group's
            // last row and a scope of exactly its rows.
            frame.row = rows.at(end - 1);
            frame.line = end;
            frame.scopeBegin = groupStart.at(g);
            frame.scopeEnd = end;
            frame.groupLine = end - groupStart.at(g);
            printBand(*footer, frame);
        }
    }

    // ---- bands and objects -------------------------------------------------

    bool visible(const ExprPtr& expr, const Frame& frame) {
        return !expr || isTrue(evaluate(*expr, FrameScope(state_, frame)));
    }

    // An item's own family and size win, then those of the page, and finally size 9 if the page
    // gives none.
    FontSpec resolvedFont(const FontSpec& font) const {
        FontSpec out = font;
        if (out.family.isEmpty()) out.family = layout_.page.font.family;
        if (out.size <= 0) out.size = layout_.page.font.size > 0 ? layout_.page.font.size : 9;
        return out;
    }

    QImage picture(const CompiledItem& ci, const FrameScope& scope) {
        if (ci.pictureData) {
            const QVariant v = evaluate(*ci.pictureData, scope);
            // Data that is not a byte array is turned into text and taken as Latin-1 bytes.
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
            if (bytes.isEmpty()) return {};
            const size_t key = qHash(bytes);
            // Decoded pictures are kept for the engine's lifetime, so a logo on many rows, or in
            // the second pass, is decoded once.
            auto it = blobImages_.constFind(key);
            if (it == blobImages_.constEnd()) it = blobImages_.insert(key, QImage::fromData(bytes));
            return *it;
        }
        if (ci.pictureFile.isEmpty()) return {};
        QString path = renderTemplate(ci.pictureFile, scope).trimmed();
        if (path.isEmpty()) return {};
        // A relative path is taken from the data folder if one is set, otherwise from the
        // process's working directory.
        if (QFileInfo(path).isRelative() && !options_.dataFolder.isEmpty()) path = QDir(options_.dataFolder).filePath(path);
        auto it = fileImages_.constFind(path);
        // A missing file is remembered as a null image, so the disk is not asked again for every
        // row.
        if (it == fileImages_.constEnd()) it = fileImages_.insert(path, QFileInfo::exists(path) ? QImage(path) : QImage());
        return *it;
    }

    // The text the program set for a named object.
    std::optional<QString> namedText(const Item& item) const {
        if (item.name.isEmpty()) return std::nullopt;
        for (auto it = options_.texts.constBegin(); it != options_.texts.constEnd(); ++it) {
            if (it.key().compare(item.name, Qt::CaseInsensitive) == 0) return it.value();
        }
        return std::nullopt;
    }

    QString itemText(const CompiledItem& ci, const FrameScope& scope) {
        // A text set by the program replaces the template as it is; the item's format is not
        // applied to it.
        if (const std::optional<QString> text = namedText(*ci.item)) return *text;
        return renderTemplate(ci.text, scope, ci.item->format);
    }

    // Works in three steps: evaluate the visible items and find the band's height, break the page
    // if that height does not fit, then place the items at y_. A hidden band takes no space and
    // adds no table row.
    void printBand(const CompiledBand& band, const Frame& frame, bool tableRow = false) {
        if (!visible(band.visible, frame)) return;
        const FrameScope scope(state_, frame);
        QList<PageItem> items;
        QList<std::pair<double, QVariant>> cells;
        double height = band.band->height;
        for (const CompiledItem& ci : band.items) {
            const Item& item = *ci.item;
            if (!visible(ci.visible, frame)) continue;
            PageItem out;
            out.rect = item.rect;
            out.objectName = item.name;
            out.font = resolvedFont(item.font);
            out.hAlign = item.hAlign;
            out.vAlign = item.vAlign;
            out.wrap = item.wrap;
            out.color = item.color.isValid() ? item.color : QColor(Qt::black);
            out.fill = item.fill;
            out.frame = item.frame;
            out.lineWidth = item.lineWidth;
            out.fit = item.fit;
            switch (item.kind) {
            case Item::Kind::Text:
                out.kind = PageItem::Kind::Text;
                out.text = itemText(ci, scope);
                if (tableRow) {
                    // A lone expression keeps its value (a number stays a number in the spreadsheet).
                    const bool raw = ci.text.isSingleExpression() && !namedText(item);
                    cells << std::pair{item.rect.x(), raw ? evaluate(*ci.text.parts.first().expr, scope)
                                                          : QVariant(out.text)};
                }
                // A text that needs 12 in an item at y 2 with height 5 makes the band at least 14
                // high. The other items keep their places within the band.
                if (band.band->stretch && item.wrap && !out.text.isEmpty()) {
                    const double needed = textHeight(out.font, item.rect.width(), out.text);
                    if (needed > item.rect.height()) {
                        out.rect.setHeight(needed);
                        height = std::max(height, item.rect.y() + needed);
                    }
                }
                break;
            case Item::Kind::Picture:
                out.kind = PageItem::Kind::Image;
                out.image = picture(ci, scope);
                // An item without a picture is left out altogether, including its frame and fill.
                if (out.image.isNull()) continue;
                break;
            case Item::Kind::Line:
                out.kind = PageItem::Kind::Line;
                break;
            case Item::Kind::Box:
                out.kind = PageItem::Kind::Box;
                break;
            }
            items << out;
        }
        // A band too tall for any page is still printed on a fresh one; breaking again would give
        // empty pages without end.
        if (!inPageStart_ && y_ + height > limit_ + kEpsilon && !pageFresh_) breakPage();
        // Fetched after the possible break, so the items land on the new page.
        RenderedPage& page = pages_.last();
        for (PageItem& item : items) {
            // Item positions are relative to the band and become page positions here, once the
            // page is settled.
            item.rect.translate(layout_.page.marginLeft, y_);
            page.items << item;
        }
        y_ += height;
        // The page's own opening bands and its footer do not count as content.
        if (!inPageStart_) pageFresh_ = false;
        if (tableRow) {
            // Cells follow their place from left to right, not their order in the layout; items
            // with the same x keep the layout order.
            std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QVariantList row;
            for (const auto& cell : cells) row << cell.second;
            table_.rows << row;
            // Formats belong to the band and not to the row, so they are taken once.
            if (table_.formats.isEmpty()) table_.formats = columnFormats(band);
        }
    }

    // Uses the same left-to-right order of text items as the table rows, so that formats and cells
    // can be matched by position.
    static QStringList columnFormats(const CompiledBand& band) {
        QList<std::pair<double, QString>> formats;
        for (const CompiledItem& ci : band.items) {
            if (ci.item->kind == Item::Kind::Text) formats << std::pair{ci.item->rect.x(), ci.item->format};
        }
        std::stable_sort(formats.begin(), formats.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& f : formats) out << f.second;
        return out;
    }

    void captureCaptions(const CompiledBand& band, const Frame& frame) {
        // Cleared at once, so a later page or section does not append a second set of captions.
        captureCaptions_ = false;
        const FrameScope scope(state_, frame);
        QList<std::pair<double, QString>> captions;
        for (const CompiledItem& ci : band.items) {
            if (ci.item->kind == Item::Kind::Text) captions << std::pair{ci.item->rect.x(), itemText(ci, scope)};
        }
        std::stable_sort(captions.begin(), captions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& c : captions) table_.captions << c.second;
    }

    // ---- sheets ------------------------------------------------------------

    QList<RenderedPage> composeSheets() const {
        // A copy count below 1 is treated as 1, and the pages then serve as sheets unchanged.
        const int copies = std::max(1, layout_.page.copies);
        if (copies == 1) return pages_;
        const double slot = layout_.page.pageSize().height();
        QList<RenderedPage> sheets;
        auto place = [&](RenderedPage& sheet, const RenderedPage& page, int index) {
            for (PageItem item : page.items) {
                // Slots are stacked downwards, each one page height below the previous.
                item.rect.translate(0, slot * index);
                sheet.items << item;
            }
        };
        // With two slots and five pages, Repeat gives five sheets with the same page twice. The
        // other mode gives five pages in sequence on three sheets, the last with its second slot
        // empty.
        if (layout_.page.copyMode == CopyMode::Repeat) {
            for (const RenderedPage& page : pages_) {
                RenderedPage sheet;
                for (int i = 0; i < copies; ++i) place(sheet, page, i);
                sheets << sheet;
            }
        } else {
            for (qsizetype first = 0; first < pages_.size(); first += copies) {
                RenderedPage sheet;
                for (int i = 0; i < copies && first + i < pages_.size(); ++i) place(sheet, pages_.at(first + i), i);
                sheets << sheet;
            }
        }
        return sheets;
    }

    const Layout& layout_;
    const QList<DataSet>& sets_;
    const RunOptions& options_;
    PrintState state_;
    QList<CompiledBand> bands_;
    QList<Section> sections_;
    // Page frames point to this list, so it is filled in buildSections and left unchanged while
    // printing.
    QList<qsizetype> mainRows_;

    QList<RenderedPage> pages_;
    ReportTable table_;
    const CompiledBand* tableBand_ = nullptr;
    bool captureCaptions_ = true;
    QList<Repeated> repeated_;
    double y_ = 0;
    double limit_ = 0;
    // True until a band other than the page's own has been printed on the current page.
    bool pageFresh_ = true;
    bool inPageStart_ = false;
    // The row index in the set and, below, the position in mainRows_; both are -1 before the first
    // main row of a pass.
    qsizetype lastMainRow_ = -1;
    qsizetype lastMainPos_ = -1;
    // The half-open range of main row positions on the current page, read by the page footer's
    // frame.
    qsizetype pageFirstMainPos_ = 0;
    qsizetype pageEndMainPos_ = 0;
    QHash<size_t, QImage> blobImages_;
    QHash<QString, QImage> fileImages_;
};

}  // namespace

// The engine lives for this one call, so the arguments need to stay valid just until it returns.
RenderedReport fillReport(const Layout& layout, const QList<DataSet>& sets, const RunOptions& options) {
    Engine engine(layout, sets, options);
    return engine.run();
}

}  // namespace veltran::reports
