/*
 * Builds page descriptions from images, turns them into PDF bytes and writes PDFs or PNGs into a
 * per-user folder. The write methods settle the path, and for PDFs the page layout, on the calling
 * thread; serialising and disk work run on the global thread pool. Their futures carry the
 * finished path or the error. Every path goes through checkedPath, which calls tempDir, so the
 * folder is verified again for each file. Sharing is a separate step that passes existing paths to
 * the installed sheet.
 */
#include "features/matches/export/match_tactic_exporter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "features/matches/export/share_sheet.h"

namespace corvane::matches {

namespace exporter_detail {

// The writer's resolution: at 72 dots per inch one device unit is one point, so the layout's boxes
// are the painter's coordinates. Images keep their own pixels; only text and boxes use the unit.
constexpr int kPointsPerInch = 72;

QFont exportFont(double sizePt, bool bold) {
    QFont font;
    // The pixel size is a whole number, so a fractional size loses its fraction. One pixel equals
    // one point at the writer's resolution, which keeps the text in the same unit as the boxes.
    font.setPixelSize(static_cast<int>(sizePt));
    font.setBold(bold);
    return font;
}

QRectF toQt(const ExportRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

QString checkedPath(const QString& stem, const char* extension) {
    // The stem must name a file directly inside the export folder, so separators and the two dot
    // names are refused. A null character is refused too, because it would end the path early in a
    // native call.
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String("..") ||
        stem.contains(QLatin1Char('/')) || stem.contains(QLatin1Char('\\')) || stem.contains(QChar(0))) {
        throw std::invalid_argument("Export file name is not a plain name: " + stem.toStdString());
    }
    return MatchTacticExporter::tempDir() + QDir::separator() + stem + QLatin1String(extension);
}

void writeReplacing(const QString& path, const QByteArray& bytes) {
    // The new content goes to a file beside it and then takes the name, flushed to storage first,
    // so a failed write never leaves half a file under the name.
    QSaveFile file(path);
    // The order matters: open, write all bytes, then commit, which is the step that replaces the
    // old file. If any of them fails, the throw leaves an existing file under that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("Could not write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

QFuture<QString> failedWith(std::exception_ptr error) {
    QPromise<QString> failed;
    // The future is already finished when it is returned, so callers handle an early failure the
    // same way as one from the worker.
    failed.start();
    failed.setException(std::move(error));
    failed.finish();
    return failed.future();
}

// Runs `work` on a worker thread; its result or error completes the future on the caller's side.
template <typename Work>
QFuture<QString> onWorker(Work work) {
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        // An exception must not leave the pool's thread, where the caller could not catch it. It
        // is stored in the promise instead, and finish runs after either outcome so that no one
        // waits forever.
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// The path is settled on the caller's thread, so a refused name or folder fails the future at once.
QFuture<QString> writeDocument(MatchExportDocument document, const QString& stem) {
    QString path;
    try {
        path = checkedPath(stem, ".pdf");
    } catch (...) {
        return failedWith(std::current_exception());
    }
    // The task owns its document and path, so it does not depend on the caller's objects or on the
    // exporter, which may be a temporary.
    return onWorker([document = std::move(document), path = std::move(path)] {
        writeReplacing(path, MatchTacticExporter::serialise(document));
        return path;
    });
}

}  // namespace exporter_detail

MatchExportDocument MatchTacticExporter::buildBoardPages(bool landscape, const QList<QImage>& images) const {
    MatchExportDocument document;
    document.landscape = landscape;
    const ExportRect paper = a4Page(landscape);
    for (const QImage& image : images) {
        MatchExportDocument::Page page;
        // The page margin stays at its default of 0, so the content area is the whole sheet and
        // the paper rectangle can serve as the image's box.
        page.images.push_back({image, paper});
        document.pages.push_back(std::move(page));
    }
    return document;
}

MatchExportDocument MatchTacticExporter::buildPhaseSheets(bool landscape,
                                                          const QList<PhaseSheet>& sheets) const {
    using exporter_detail::exportFont;
    MatchExportDocument document;
    document.landscape = landscape;
    // The title and the page label share one heading row, so the taller of the two fonts sets its
    // height. The same fonts have to be used in serialise, or the measured height would not match
    // the drawn text.
    const double headingHeight = std::max(QFontMetricsF(exportFont(kPhaseSheetTitlePt, true)).height(),
                                          QFontMetricsF(exportFont(kPhaseSheetPageLabelPt, false)).height());
    for (const PhaseSheet& sheet : sheets) {
        const int panelCount = static_cast<int>(sheet.panels.size());
        const int pages = phaseSheetPageCount(panelCount, panelsPerPage(landscape));
        for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
            const PhaseSheetPageLayout layout =
                layoutPhaseSheetPage(landscape, panelCount, pageIndex, headingHeight);
            MatchExportDocument::Page page;
            page.marginPt = kPhaseSheetMarginPt;
            page.texts.push_back(
                {.text = sheet.title, .box = layout.heading, .sizePt = kPhaseSheetTitlePt, .bold = true});
            // The label uses the same box as the title and is told apart only by its right
            // alignment. It is empty for a sheet that fits on one page.
            if (!layout.pageLabel.empty()) {
                page.texts.push_back({.text = QString::fromStdString(layout.pageLabel),
                                      .box = layout.heading,
                                      .sizePt = kPhaseSheetPageLabelPt,
                                      .alignRight = true});
            }
            for (int i = 0; i < layout.panelCount; ++i) {
                // Cells start again at 0 on each page while panels count through the sheet: with 7
                // portrait panels, the second page puts panel 6 in cell 0. Both lookups are
                // bounds-checked.
                page.images.push_back(
                    {sheet.panels.at(layout.firstPanel + i), layout.cells.at(static_cast<size_t>(i))});
            }
            document.pages.push_back(std::move(page));
        }
    }
    return document;
}

// Draws the pages in order into a PDF held in memory. The painter starts on the first page and
// stays active to the end, so whether it is active after the loop tells if there were pages at
// all.
QByteArray MatchTacticExporter::serialise(const MatchExportDocument& document) {
    using namespace exporter_detail;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPointsPerInch);
    writer.setCreator(QStringLiteral("Corvane"));
    const QPageLayout::Orientation orientation =
        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto layoutOf = [&](double margin) {
        return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(margin, margin, margin, margin),
                           QPageLayout::Point);
    };
    if (!document.pages.empty()) {
        // The first page takes the layout in force when the painter begins, so its margin has to
        // be set before that.
        writer.setPageLayout(layoutOf(document.pages.front().marginPt));
    }
    QPainter painter;
    for (size_t index = 0; index < document.pages.size(); ++index) {
        const MatchExportDocument::Page& page = document.pages[index];
        if (index > 0) {
            // A new layout applies from the next newPage call, so it is set just before it; the
            // other way round, each margin would land one page late. The margins also move the
            // painter's origin to the content area, which is what the boxes are relative to.
            writer.setPageLayout(layoutOf(page.marginPt));
            writer.newPage();
        } else if (!painter.begin(&writer)) {
            throw std::runtime_error("The PDF writer could not start");
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (const MatchExportDocument::Image& image : page.images) {
            // fitInside would give an image without pixels an empty box and the page would quietly
            // lack it, so the whole document fails instead.
            if (image.image.isNull()) {
                painter.end();
                throw std::runtime_error("An export image is empty");
            }
            // A square board of 1000 × 1000 pixels on a portrait sheet without margins is drawn
            // about 595.28 points wide and high, starting about 123.3 points from the top. The
            // image is passed with its own pixels and only its drawn size changes.
            const ExportRect box = fitInside(image.image.width(), image.image.height(), image.box);
            painter.drawImage(toQt(box), image.image);
        }
        for (const MatchExportDocument::Text& text : page.texts) {
            painter.setFont(exportFont(text.sizePt, text.bold));
            const Qt::Alignment alignment =
                Qt::AlignVCenter | (text.alignRight ? Qt::AlignRight : Qt::AlignLeft);
            painter.drawText(toQt(text.box), static_cast<int>(alignment) | Qt::TextSingleLine, text.text);
        }
    }
    if (painter.isActive()) {
        // Ending the painter completes the PDF in the buffer, so it has to happen before the bytes
        // are returned.
        painter.end();
    } else {
        // A document without pages still ends as a readable file of one blank page.
        painter.begin(&writer);
        painter.end();
    }
    return bytes;
}

QFuture<QString> MatchTacticExporter::writePdf(bool landscape, const QList<QImage>& images,
                                               const QString& stem) const {
    // The document is built before writeDocument checks the stem, so a refused name still costs
    // the layout but no serialising. The same holds for writePhaseSheets.
    return exporter_detail::writeDocument(buildBoardPages(landscape, images), stem);
}

QFuture<QString> MatchTacticExporter::writePhaseSheets(bool landscape, const QList<PhaseSheet>& sheets,
                                                       const QString& stem) const {
    return exporter_detail::writeDocument(buildPhaseSheets(landscape, sheets), stem);
}

QFuture<QString> MatchTacticExporter::writePng(const QByteArray& bytes, const QString& stem) const {
    QString path;
    try {
        // A bad stem or an unusable folder comes back as a failed future, so this method reports
        // errors the same way as the PDF writers.
        path = exporter_detail::checkedPath(stem, ".png");
    } catch (...) {
        return exporter_detail::failedWith(std::current_exception());
    }
    return exporter_detail::onWorker([bytes, path = std::move(path)] {
        exporter_detail::writeReplacing(path, bytes);
        return path;
    });
}

QString MatchTacticExporter::mp4File(const QString& stem) const {
    // There is no future to carry an error here, so a refused stem or folder throws straight to
    // the caller.
    return exporter_detail::checkedPath(stem, ".mp4");
}

QFuture<void> MatchTacticExporter::shareFiles(const QStringList& files) const {
    // The empty list is handled before the sheet is looked up, so it succeeds even when no sheet
    // is installed.
    if (files.isEmpty()) {
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    const std::shared_ptr<ShareSheet> sheet = ShareSheet::installed();
    if (!sheet) {
        QPromise<void> failed;
        failed.start();
        failed.setException(std::make_exception_ptr(ShareSheetUnavailable()));
        failed.finish();
        return failed.future();
    }
    return sheet->shareFiles(files);
}

QString MatchTacticExporter::tempDir() {
    // The system's temporary folder is shared by every user: the export folder in it must be a real
    // folder of this user's that nobody else can read or replace.
    const QString path = QDir::tempPath() + QStringLiteral("/corvanes-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(path);
    // An existing entry is accepted at this point because the checks below decide whether it can
    // be used. The user id in the name keeps users apart: id 1000 gets a folder ending in
    // corvanes-1000.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("Could not make the export folder " + path.toStdString() + ": " +
                                 std::strerror(errno));
    }
    struct stat info {};
    // lstat looks at the entry itself and does not follow a symbolic link, so a link fails the
    // folder test even if it points to a folder of this user. With stat it would pass.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        throw std::runtime_error("The export folder " + path.toStdString() + " is not a folder of this user");
    }
    // An older folder may have wider permissions, and the process's umask can take bits away from
    // a new one, so any mode other than 0700 is corrected. This comes after the owner check, so
    // only a folder of this user is changed.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        throw std::runtime_error("Could not make the export folder " + path.toStdString() + " private");
    }
    return path;
}

}  // namespace corvane::matches
