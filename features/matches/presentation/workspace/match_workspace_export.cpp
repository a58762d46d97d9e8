// The export run: each chosen tactic shown on the stage in capture mode, captured offscreen with its
// caption box, and handed to the file writer or the video encoder; the files go to the share sheet.
// The request is taken once when the run starts, so a choice changed meanwhile applies to the next
// export only.
#include <QBuffer>
#include <cmath>
#include <cstring>

#include "core/coroutines/future_task.h"
#include "features/matches/domain/match_video_export.h"
#include "features/matches/export/match_tactic_exporter.h"
#include "features/matches/export/video_export_encoder.h"
#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/matches/presentation/workspace/match_workspace_watches.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/playback/tactic_clip.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

namespace detail {

/// Qt's PNG quality maps to zlib's level: 80 is level 1, several times faster to write than the
/// default on a board of flat colours and barely larger. Captures bound for a PDF stay images: the
/// writer compresses each page itself.
constexpr int kPngFileQuality = 80;

// Rounds to whole tenths before splitting, so a carry reaches the seconds: 1960 ms becomes 19.6,
// then 20 tenths, and prints "2.0"; 1250 ms becomes 12.5, rounds away from zero to 13 and prints
// "1.3". The split expects a duration that is not negative.
std::string exportSecondsLabel(std::int64_t ms) {
    const double tenths = std::round(static_cast<double>(ms) / 100.0);
    const auto whole = static_cast<std::int64_t>(tenths) / 10;
    const auto fraction = static_cast<std::int64_t>(tenths) % 10;
    return std::to_string(whole) + "." + std::to_string(fraction);
}

}  // namespace detail

// Borrows the live stage for the whole run: `_tacticId` is pointed at each tactic in turn and put
// back at the end. The state can be disposed during any await, so `*alive` is tested before
// members are touched again.
QFuture<void> MatchWorkspaceState::runExport() {
    // A local copy of the shared flag, which can still be read after the state itself is gone.
    const auto alive = _alive;
    // The whole request once: the overlay's choices stay enabled while the run goes on.
    const MatchExportRequest request = _exportRequest;
    // Copied because the rebuilds during the run replace `_build`, while positions must come from
    // the index as it stood at the start.
    const MatchTacticIndex index = _build.index;
    std::vector<db::MatchTactic> list;
    if (request.scope == MatchExportScope::current) {
        if (_build.shown) {
            list.push_back(*_build.shown);
        }
    } else {
        list = index.tacticsInOrder();
    }
    // Returns before any run flag is set, so this path has nothing to restore. It also covers the
    // current scope with no tactic shown, and lets `list.front()` be used freely below.
    if (list.empty()) {
        notify(std::string(_l->matchesExportNeedTactic()));
        co_return;
    }
    // The loops overwrite `_tacticId`; this is what the user returns to afterwards, and it may be
    // empty.
    const std::optional<std::string> remembered = _tacticId;
    _playback->pause();
    _exporting = true;
    _capturing = true;
    // Both counters stay at zero for PNG and PDF; within a run only the video branch gives them
    // values.
    _exportDone = 0;
    _exportTotal = 0;
    _selectedPlacementId.reset();
    _chromeVisible = false;
    scheduleRebuild();

    const QString stem = QString::fromStdString(MatchPresentation::fileStem(
        request.scope == MatchExportScope::current ? list.front().name : std::string("match-tactics")));
    const MatchTacticExporter exporter;
    // Anything thrown by a capture, a writer or the encoder ends in the notice below and then
    // falls through to the restore. Without the catch the workspace would stay in its exporting
    // state.
    try {
        if (request.format == MatchExportFormat::mp4) {
            co_await awaitFuture(runVideoExport(list, request));
        } else {
            // The phase-sheet choice counts for PDF only; a PNG request that carries it still gets
            // one image for each tactic.
            const bool phases = request.format == MatchExportFormat::pdf && request.includes.phaseSheets;
            QList<QImage> images;
            QList<QByteArray> pngs;
            QList<PhaseSheet> sheets;
            bool abandoned = false;
            for (const db::MatchTactic& tactic : list) {
                // The switch and its rebuild come before `prepareExportBoard`, which waits for
                // this tactic's data and for the paints that show it.
                _tacticId = tactic.id;
                _exportPosition = MatchPresentation::positionOf(index, tactic);
                _exportCaption.reset();
                scheduleRebuild();
                co_await awaitFuture(prepareExportBoard(tactic));
                if (!*alive) {
                    abandoned = true;
                    break;
                }
                if (phases) {
                    QList<QImage> panels = co_await awaitFuture(capturePhasePanels());
                    if (!*alive) {
                        abandoned = true;
                        break;
                    }
                    if (!panels.isEmpty()) {
                        sheets.push_back({QString::fromStdString(tactic.name), std::move(panels)});
                    }
                } else if (request.format == MatchExportFormat::png) {
                    // Encoded at once, so the run holds compressed files rather than every board.
                    if (std::optional<QByteArray> png = encodePng(captureImage(), detail::kPngFileQuality)) {
                        pngs.push_back(std::move(*png));
                    }
                } else if (QImage image = capturePage(); !image.isNull()) {
                    images.push_back(std::move(image));
                }
            }
            // Captures made so far are dropped: with the state gone nothing is written or shared,
            // and the restore at the end, which touches members, is skipped.
            if (abandoned) {
                co_return;
            }
            // A tactic whose capture failed was left out without a message, so the notice appears
            // only when nothing succeeded. With three tactics and one failure, the other two are
            // still exported.
            if (images.isEmpty() && pngs.isEmpty() && sheets.isEmpty()) {
                notify(std::string(_l->matchesCaptureFailed()));
            } else if (phases) {
                QStringList files;
                files.push_back(co_await awaitFuture(
                    exporter.writePhaseSheets(request.landscape, sheets, stem + QStringLiteral("-phases"))));
                co_await awaitFuture(exporter.shareFiles(files));
            } else if (request.format == MatchExportFormat::png) {
                QStringList files;
                // Files are written one after another and shared as one list, so a write that
                // throws leaves the loop before the share sheet is reached.
                for (qsizetype i = 0; i < pngs.size(); ++i) {
                    // Numbered among the captured images, so a failed capture leaves no gap.
                    const QString name =
                        pngs.size() == 1 ? stem : stem + QStringLiteral("-") + QString::number(i + 1);
                    files.push_back(co_await awaitFuture(exporter.writePng(pngs[i], name)));
                }
                co_await awaitFuture(exporter.shareFiles(files));
            } else {
                QStringList files;
                files.push_back(co_await awaitFuture(exporter.writePdf(request.landscape, images, stem)));
                co_await awaitFuture(exporter.shareFiles(files));
            }
        }
    } catch (const std::exception& error) {
        if (*alive) {
            notify(CatalogLabels::uiError(*_l, error));
        }
    }
    if (!*alive) {
        co_return;
    }
    // Reached after success and after a reported failure alike, so the overlay closes in both
    // cases. The placement selection cleared at the start is not brought back.
    _tacticId = remembered;
    _exporting = false;
    _capturing = false;
    _exportPosition.reset();
    _exportCaption.reset();
    _exportOpen = false;
    _exportDone = 0;
    _exportTotal = 0;
    scheduleRebuild();
    // Encoding an animated tactic leaves the playback at the end of its clip, so it is returned to
    // the first frame.
    if (request.format == MatchExportFormat::mp4) {
        _playback->snapToFrame(0);
    }
    revealChrome();
}

// Waits until the board can be captured: first the tactic's slots, then, for a tactic with a
// source, that source's frames, poses, placements and arrows, and last the baked timeline. It also
// returns normally when the state is gone, so callers must test their own flag. The tactic is
// taken by value because the coroutine uses it across suspensions.
QFuture<void> MatchWorkspaceState::prepareExportBoard(db::MatchTactic tactic) {
    const auto alive = _alive;
    auto& c = _deps.container;
    co_await awaitFuture(detail::firstStreamValue(c, matchSlotsProvider(tactic.id)));
    if (tactic.sourceTacticId && *alive) {
        const std::string sourceId = *tactic.sourceTacticId;
        co_await awaitFuture(detail::firstStreamValue(c, tactics::framesProvider(sourceId)));
        co_await awaitFuture(detail::firstStreamValue(c, tactics::framePosesProvider(sourceId)));
        co_await awaitFuture(detail::firstStreamValue(c, tactics::placementsProvider(sourceId)));
        co_await awaitFuture(detail::firstStreamValue(c, tactics::arrowsProvider(sourceId)));
        if (!*alive) {
            co_return;
        }
        co_await awaitFuture(waitPaint());
        if (!*alive) {
            co_return;
        }
        const tactics::BakeResultPtr result = co_await awaitFuture(bakeSource(sourceId));
        if (!*alive) {
            co_return;
        }
        // The bake was awaited, so the playback may be attached to another source by now; a
        // timeline is handed over only for the matching one. An empty result leaves the playback
        // as it is.
        if (result && _attachedSourceId == sourceId) {
            // The pointer aims at the timeline but shares ownership of the whole bake result,
            // which therefore lives as long as the playback holds it.
            _playback->setBaked(tactics::BakedTimelinePtr(result, &result->timeline));
        }
    }
    // Tactics without a source wait here too, because the caller captures as soon as this returns.
    if (*alive) {
        co_await awaitFuture(waitPaint(2));
    }
}

// The pending rebuild is applied first, since changes are only scheduled and the board could
// otherwise be drawn from the previous state. No background colour is passed, unlike in
// `capturePage`.
QImage MatchWorkspaceState::captureImage() {
    flushRebuild();
    return renderBoard(kCapturePixelRatio);
}

// Puts white behind the board, for PDF pages and for the panels of a phase sheet.
QImage MatchWorkspaceState::capturePage() {
    flushRebuild();
    return renderBoard(kCapturePixelRatio, QColor(Qt::white));
}

// Compresses in memory. A null image, a failed save and an empty result all give no value, and
// `runExport` then leaves that picture out.
std::optional<QByteArray> MatchWorkspaceState::encodePng(const QImage& image, int quality) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", quality) || bytes.isEmpty()) {
        return std::nullopt;
    }
    return bytes;
}

// Gives one panel for the start and one for the end of each phase, so three phases make up to four
// panels; a failed capture is left out. A tactic without phases gives a single page with no
// caption.
QFuture<QList<QImage>> MatchWorkspaceState::capturePhasePanels() {
    const auto alive = _alive;
    // Held by value, because the loop keeps references into it across awaits.
    const std::vector<tactics::BakedPhase> phases = _playback->bakedPhases();
    QList<QImage> panels;
    if (phases.empty()) {
        if (QImage image = capturePage(); !image.isNull()) {
            panels.push_back(std::move(image));
        }
        co_return panels;
    }
    // Seek and caption come first, then the rebuild and two paints, and only then the capture. The
    // closure and `panels` are used while the coroutine is suspended, so each call must be awaited
    // before this function goes on.
    const auto panel = [this, alive, &panels](std::int64_t at, std::string caption) -> QFuture<void> {
        _playback->seekToMs(at);
        _exportCaption = std::move(caption);
        scheduleRebuild();
        co_await awaitFuture(waitPaint(2));
        if (*alive) {
            if (QImage image = capturePage(); !image.isNull()) {
                panels.push_back(std::move(image));
            }
        }
    };
    co_await awaitFuture(panel(0, std::string(_l->matchesExportPhaseStart())));
    for (std::size_t i = 0; i < phases.size() && *alive; ++i) {
        const tactics::BakedPhase& phase = phases[i];
        const std::string caption =
            std::string(_l->matchesExportPhaseFrame(static_cast<int>(i + 1), static_cast<int>(phases.size()),
                                                    detail::exportSecondsLabel(phase.endMs)));
        // Captured one millisecond before the end, so the panel still belongs to this phase and
        // not to the next. A phase from 1000 to 2500 is taken at 2499, though its caption says
        // 2.5; one from 1000 to 1001 is taken at its start, 1000.
        const std::int64_t at = phase.startMs < phase.endMs - 1 ? phase.endMs - 1 : phase.startMs;
        co_await awaitFuture(panel(at, caption));
    }
    // The last phase's caption is taken off so that it does not stay on the board.
    if (*alive) {
        _playback->pause();
        _exportCaption.reset();
        scheduleRebuild();
    }
    co_return panels;
}

// Returns whether the tactic moves and for how many milliseconds. The baked timeline decides when
// there is one, and a duration of zero counts as still; otherwise the stored frames are summed. A
// tactic without a source is still.
QFuture<std::pair<bool, std::int64_t>> MatchWorkspaceState::clipTiming(db::MatchTactic tactic) {
    if (!tactic.sourceTacticId) {
        co_return std::pair<bool, std::int64_t>{false, 0};
    }
    const std::string sourceId = *tactic.sourceTacticId;
    const auto alive = _alive;
    auto& container = _deps.container;
    const tactics::BakeResultPtr result = co_await awaitFuture(bakeSource(sourceId));
    if (result) {
        const std::int64_t duration = result->timeline.durationMs();
        co_return std::pair<bool, std::int64_t>{duration > 0, duration};
    }
    if (!*alive) {
        co_return std::pair<bool, std::int64_t>{false, 0};
    }
    tactics::TacticClip clip;
    clip.frames =
        co_await awaitFuture(detail::firstStreamValue(container, tactics::framesProvider(sourceId)));
    const std::vector<db::TacticFrame> ordered = clip.orderedFrames();
    if (ordered.size() < 2) {
        co_return std::pair<bool, std::int64_t>{false, 0};
    }
    // The sum starts at the second frame, as the first one's duration is no movement between
    // frames: durations of 500, 800 and 1200 give 2000.
    std::int64_t duration = 0;
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        duration += ordered[i].durationMs;
    }
    co_return std::pair<bool, std::int64_t>{true, duration};
}

// Works in two passes: the timings of all tactics first, so the progress total is known before any
// encoding, then one video for each tactic.
QFuture<void> MatchWorkspaceState::runVideoExport(std::vector<db::MatchTactic> list,
                                                  MatchExportRequest request) {
    const auto alive = _alive;
    const MatchTacticIndex index = _build.index;
    std::vector<std::pair<bool, std::int64_t>> timings;
    int total = 0;
    for (const db::MatchTactic& tactic : list) {
        timings.push_back(co_await awaitFuture(clipTiming(tactic)));
        if (!*alive) {
            co_return;
        }
        // These counts must match the `tickExportProgress` calls in `encodeTacticVideo`: one for
        // the opening hold, one for each motion timestamp and one for the closing hold. A clip
        // with 60 timestamps counts 62, a still tactic 1.
        total +=
            timings.back().first
                ? static_cast<int>(MatchVideoExport::motionTimestampsMs(timings.back().second).size()) + 2
                : 1;
    }
    _exportDone = 0;
    _exportTotal = total;
    scheduleRebuild();
    const QString stem = QString::fromStdString(MatchPresentation::fileStem(
        request.scope == MatchExportScope::current ? list.front().name : std::string("match-tactics")));
    const MatchTacticExporter exporter;
    QStringList files;
    for (std::size_t j = 0; j < list.size(); ++j) {
        if (!*alive) {
            co_return;
        }
        _tacticId = list[j].id;
        _exportPosition = MatchPresentation::positionOf(index, list[j]);
        scheduleRebuild();
        co_await awaitFuture(prepareExportBoard(list[j]));
        if (!*alive) {
            co_return;
        }
        // Numbered by the place in the list, so a failed video leaves a gap.
        const QString file =
            exporter.mp4File(list.size() == 1 ? stem : stem + QStringLiteral("-") + QString::number(j + 1));
        // A false result drops only this file and the loop goes on. An exception ends the whole
        // run through the catch in `runExport`, before anything is shared.
        if (co_await awaitFuture(encodeTacticVideo(timings[j].first, timings[j].second, file))) {
            files.push_back(file);
        }
    }
    if (!files.isEmpty()) {
        co_await awaitFuture(exporter.shareFiles(files));
    } else if (*alive) {
        notify(std::string(_l->matchesCaptureFailed()));
    }
}

// An animated tactic becomes an opening hold, the motion frames and a closing hold; a still one is
// a single repeated frame. Returns false when the first capture fails or the state goes away, and
// rethrows encoder errors after cancelling.
QFuture<bool> MatchWorkspaceState::encodeTacticVideo(bool animated, std::int64_t durationMs, QString file) {
    const auto alive = _alive;
    if (animated) {
        _playback->snapToFrame(0);
    }
    co_await awaitFuture(waitPaint());
    if (!*alive) {
        co_return false;
    }
    // Captured before the encoder starts, because `start` needs the frame size; all later captures
    // are fitted to the same size.
    const std::optional<MatchBoardFrame> first = captureRgba();
    if (!first) {
        co_return false;
    }
    const QSize startSize(first->width, first->height);
    VideoExportEncoder encoder;
    std::optional<QFuture<void>> inFlight;
    // One append in flight: the next capture overlaps the previous send.
    const auto submit = [&encoder, &inFlight](const MatchBoardFrame& frame, int repeat) -> QFuture<void> {
        if (inFlight) {
            co_await awaitFuture(*inFlight);
        }
        inFlight = encoder.appendRgba(frame.rgba, repeat);
    };
    try {
        co_await awaitFuture(encoder.start(file, first->width, first->height));
        // For a still tactic this frame is the entire video, so it gets the longer hold, 2000
        // against 500.
        co_await awaitFuture(submit(*first, MatchVideoExport::holdFrames(animated ? 500 : 2000)));
        if (!*alive) {
            co_await awaitFuture(encoder.cancel());
            co_return false;
        }
        tickExportProgress();
        if (animated) {
            for (const std::int64_t t : MatchVideoExport::motionTimestampsMs(durationMs)) {
                if (!*alive) {
                    co_await awaitFuture(encoder.cancel());
                    co_return false;
                }
                _playback->seekToMs(t);
                co_await awaitFuture(waitPaint());
                if (!*alive) {
                    co_await awaitFuture(encoder.cancel());
                    co_return false;
                }
                // A failed capture is skipped and the video goes on without that frame. The tick
                // below still counts it, so the progress reaches its total.
                if (const std::optional<MatchBoardFrame> frame = captureRgba(startSize)) {
                    co_await awaitFuture(submit(*frame, 1));
                    if (!*alive) {
                        co_await awaitFuture(encoder.cancel());
                        co_return false;
                    }
                }
                tickExportProgress();
            }
            _playback->seekToMs(durationMs);
            co_await awaitFuture(waitPaint());
            if (!*alive) {
                co_await awaitFuture(encoder.cancel());
                co_return false;
            }
            if (const std::optional<MatchBoardFrame> last = captureRgba(startSize)) {
                co_await awaitFuture(submit(*last, MatchVideoExport::holdFrames(500)));
                if (!*alive) {
                    co_await awaitFuture(encoder.cancel());
                    co_return false;
                }
            }
            tickExportProgress();
        }
        // The last append has no later `submit` to wait for it, so it is awaited here before the
        // file is finished.
        if (inFlight) {
            co_await awaitFuture(*inFlight);
        }
        co_await awaitFuture(encoder.finish());
    } catch (...) {
        // Stored so that it can be rethrown once the cancel is sent. C++ does not allow `co_await`
        // inside a handler, which is why the cancel is started but not awaited.
        const std::exception_ptr error = std::current_exception();
        // Sends "cancel" only when started; its own failure adds nothing to the first one.
        (void)encoder.cancel();
        std::rethrow_exception(error);
    }
    co_return true;
}

// Renders the board and repacks it as tightly packed RGBA for the encoder. Without `frameSize` the
// image sets the size itself, as for a video's first frame.
std::optional<MatchBoardFrame> MatchWorkspaceState::captureRgba(std::optional<QSize> frameSize) {
    flushRebuild();
    const double longer = std::max(_boardWidth, _boardHeight);
    // Keeps the longer side within `kVideoLongSide` and never goes above the normal capture ratio,
    // so a small board is not enlarged to reach the limit. A board with no size yet uses 1.0,
    // which avoids dividing by zero.
    const double ratio = longer > 0 ? std::min(kCapturePixelRatio, kVideoLongSide / longer) : 1.0;
    const QImage image = renderBoard(ratio);
    if (image.isNull() || image.sizeInBytes() == 0) {
        return std::nullopt;
    }
    const int w = image.width();
    const int h = image.height();
    // The first frame fixes the even size; later ones are cut or padded to it, never scaled.
    const QSize size = frameSize.value_or(QSize(std::max(w & ~1, 2), std::max(h & ~1, 2)));
    // The buffer starts with undefined bytes, so `cropRgba` has to write all of it, padding
    // included. The cast comes first so that the product is not computed in `int`.
    QByteArray rgba(static_cast<qsizetype>(size.width()) * size.height() * 4, Qt::Uninitialized);
    // A 32-bit ARGB image holds BGRA bytes on a little-endian machine, the only kind rendered so.
    const MatchVideoExport::PixelOrder order = image.format() == QImage::Format_RGBA8888_Premultiplied
                                                   ? MatchVideoExport::PixelOrder::rgba
                                                   : MatchVideoExport::PixelOrder::bgra;
    // The stride is passed apart from the width, because a `QImage` row may hold more than `w * 4`
    // bytes.
    MatchVideoExport::cropRgba(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()),
                               static_cast<std::size_t>(image.bytesPerLine()), w, h,
                               reinterpret_cast<std::uint8_t*>(rgba.data()), size.width(), size.height(), order);
    return MatchBoardFrame{std::move(rgba), size.width(), size.height()};
}

// The rebuild is what carries the new count to the view; once the state is unmounted the call does
// nothing.
void MatchWorkspaceState::tickExportProgress() {
    if (mounted()) {
        ++_exportDone;
        scheduleRebuild();
    }
}

}  // namespace corvane::matches
