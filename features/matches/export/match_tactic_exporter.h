#pragma once

// The files of a match export: board PDFs, phase-sheet PDFs, PNGs and the path an MP4 encode writes,
// all directly in the user's own export folder, and the one share request that hands them on.
#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "features/matches/export/match_export_layout.h"

namespace corvane::matches {

/// The phase snapshots of one match tactic: the start first, then one image per phase.
struct PhaseSheet {
    QString title;
    QList<QImage> panels;
};

/// A PDF laid out but not yet serialised. Boxes are in points, relative to the page's content area
/// (the page less its margin).
struct MatchExportDocument {
    struct Text {
        QString text;
        ExportRect box;
        double sizePt = 10.0;
        bool bold = false;
        bool alignRight = false;
    };
    /// An image drawn scaled to fit inside `box`, centred. Images are handed over as captured, so
    /// no page is encoded and decoded again before the writer compresses it.
    struct Image {
        QImage image;
        ExportRect box;
    };
    struct Page {
        double marginPt = 0.0;
        std::vector<Text> texts;
        std::vector<Image> images;
    };

    bool landscape = false;
    std::vector<Page> pages;
};

/// Stateless: every caller uses `MatchTacticExporter{}`; calls are independent of each other. Files
/// are replaced when they exist and never deleted. A stem is one file-name part: it must not be
/// empty, "." or "..", nor hold a path separator.
class MatchTacticExporter {
public:
    /// One page per image, A4 without margins, each image fitted and centred; writes `<stem>.pdf`.
    QFuture<QString> writePdf(bool landscape, const QList<QImage>& images, const QString& stem) const;
    /// `buildPhaseSheets` written as `<stem>.pdf`.
    QFuture<QString> writePhaseSheets(bool landscape, const QList<PhaseSheet>& sheets,
                                      const QString& stem) const;
    /// Each sheet's panels on pages of a 2-column grid under its title (and page label when it takes
    /// more than one page); a sheet without panels adds no page.
    MatchExportDocument buildPhaseSheets(bool landscape, const QList<PhaseSheet>& sheets) const;
    /// The one-page-per-board document of `writePdf`.
    MatchExportDocument buildBoardPages(bool landscape, const QList<QImage>& images) const;
    int panelsPerPage(bool landscape) const { return phaseSheetPanelsPerPage(landscape); }
    /// Writes the PNG bytes unchanged as `<stem>.png`.
    QFuture<QString> writePng(const QByteArray& bytes, const QString& stem) const;
    /// The path of `<stem>.mp4` for the video encoder to write; nothing is created.
    QString mp4File(const QString& stem) const;
    /// Hands the files to the installed share sheet in one request; an empty list does nothing.
    QFuture<void> shareFiles(const QStringList& files) const;

    /// The user's export folder below the system's temporary folder, made on first use and kept
    /// private to the user (mode 0700); asked anew on every operation.
    static QString tempDir();
    /// The document as PDF bytes; fails on an empty image.
    static QByteArray serialise(const MatchExportDocument& document);
};

}  // namespace corvane::matches
