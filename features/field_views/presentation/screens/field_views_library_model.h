#pragma once

// The field views library for QML: the controller's state as value groups and a cards model, the
// controls' calls, and the requests the screen answers with its dialogs, picker, page and toasts.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "features/field_views/presentation/field_views_library_controller.h"
#include "field_view_cards_model.h"
#include "field_views_values.h"

namespace corvane::field_views {

class FieldViewsLibraryModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(corvane::field_views::FieldViewsHeaderValue header READ header NOTIFY headerChanged)
    Q_PROPERTY(corvane::field_views::FieldViewsBrowseValue browse READ browse NOTIFY browseChanged)
    Q_PROPERTY(corvane::field_views::FieldViewSelectionValue selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QObject* cards READ cards CONSTANT)
    /// Phone landscape chrome or the bottom-navigation layout.
    Q_PROPERTY(bool phoneChrome READ phoneChrome WRITE setPhoneChrome NOTIFY phoneChromeChanged)
    /// The file dialog's filter over the image types a field view's photo may be.
    Q_PROPERTY(QString imageNameFilter READ imageNameFilter CONSTANT)
    /// The platform asks for reduced motion: the preview jumps to a chosen camera.
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged)

public:
    /// `ports` without its dialogs, picker, page, toasts and timers, which the model supplies.
    FieldViewsLibraryModel(FieldViewsLibraryController::Ports ports, QObject* parent = nullptr);
    ~FieldViewsLibraryModel() override;

    /// The library's data, as the watched providers give it.
    void setData(FieldViewsLibraryData data) { _controller->setData(std::move(data)); }
    FieldViewsLibraryController& controller() { return *_controller; }

    FieldViewsHeaderValue header() const { return _header; }
    FieldViewsBrowseValue browse() const { return _browse; }
    FieldViewSelectionValue selection() const { return _selection; }
    QObject* cards() { return &_cards; }
    bool phoneChrome() const { return _phoneChrome; }
    void setPhoneChrome(bool phoneChrome);
    QString imageNameFilter() const { return QString::fromStdString(field_views::imageNameFilter()); }
    bool reducedMotion() const { return _controller->reducedMotion(); }

    /// The route's query parameters changed: `names[i]` has `values[i]`; a name given twice keeps its
    /// first value, as the location does.
    Q_INVOKABLE void readRoute(const QStringList& names, const QStringList& values);
    Q_INVOKABLE void chooseTab(const QString& tab);
    Q_INVOKABLE void searchChanged(const QString& text);
    Q_INVOKABLE void chooseChip(const QString& chip);
    Q_INVOKABLE void chooseSort(const QString& sort);
    Q_INVOKABLE void chooseLayout(const QString& layout);
    Q_INVOKABLE void setFavoritesOnly(bool on);
    Q_INVOKABLE void select(const QString& viewId);
    Q_INVOKABLE void preview(const QString& viewId);
    Q_INVOKABLE void toggleFavorite(const QString& viewId);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void clearFilters();
    /// The filter sheet's pending query: favourites, chip and sort on the current query.
    Q_INVOKABLE void applyFilters(bool favoritesOnly, const QString& chip, const QString& sort);
    Q_INVOKABLE int resultCountFor(bool favoritesOnly, const QString& chip, const QString& sort) const;
    Q_INVOKABLE void create();
    Q_INVOKABLE void importPhoto();
    Q_INVOKABLE void duplicate(const QString& viewId);
    Q_INVOKABLE void deleteView(const QString& viewId);
    Q_INVOKABLE void openEditor(const QString& viewId);
    Q_INVOKABLE void use(const QString& viewId);
    Q_INVOKABLE void fullscreen(const QString& viewId);
    Q_INVOKABLE void fullscreenClosed();

    // The preview panel.
    Q_INVOKABLE void previewCamera(const corvane::board::CameraValue& camera);
    Q_INVOKABLE void chooseTool(const QString& tool);
    Q_INVOKABLE void resetPreview();
    Q_INVOKABLE void previewInteraction();
    Q_INVOKABLE void saveAngle();
    /// "=" or keypad plus (-1 steps), "-" or keypad minus (+1), "0" reset; on a press only.
    Q_INVOKABLE bool previewKey(int key, bool autoRepeat);
    /// The zoom rail: its range, its value, and a new value.
    Q_INVOKABLE double railRange() const;
    Q_INVOKABLE double railValue() const;
    Q_INVOKABLE void setRailValue(double value);
    Q_INVOKABLE void zoomStep(int steps);

    // Answers of the screen to the model's requests.
    Q_INVOKABLE void answerName(const QString& text, bool accepted);
    Q_INVOKABLE void answerDelete(bool confirmed);
    /// The file dialog's answer: a file URL or a local path; empty when cancelled.
    Q_INVOKABLE void answerPick(const QString& path);

    /// A chip's label ("all", "goalA" …).
    Q_INVOKABLE QString chipLabel(const QString& chip) const;

Q_SIGNALS:
    void headerChanged();
    void browseChanged();
    void selectionChanged();
    void phoneChromeChanged();
    /// The platform's motion setting changed (the factory connects its source).
    void reducedMotionChanged();
    void toastRequested(const QString& text, bool error);
    void nameRequested(const QString& prefill);
    void deleteRequested(const QString& displayName);
    void pickRequested();
    /// The page to push for the full-screen preview, owned by this model.
    void fullscreenRequested(QObject* page);

private:
    class Picker;

    void refresh();
    FieldViewSelectionValue selectionOf(const FieldViewCatalogItem& item) const;
    void openFullscreenPage(const FieldViewCatalogItem& item);
    const AppLocalizations& texts() const { return _texts(); }

    std::function<const AppLocalizations&()> _texts;
    std::unique_ptr<FieldViewsLibraryController> _controller;
    std::shared_ptr<Picker> _picker;
    FieldViewCardsModel _cards;
    FieldViewsHeaderValue _header;
    FieldViewsBrowseValue _browse;
    FieldViewSelectionValue _selection;
    bool _phoneChrome = false;
    QTimer _frames;
    QPointer<QObject> _fullscreenPage;
    std::optional<QPromise<std::optional<std::string>>> _namePromise;
    std::optional<QPromise<bool>> _deletePromise;
};

}  // namespace corvane::field_views
