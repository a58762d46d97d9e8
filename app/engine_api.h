/* The boundary between the runner (the process and its top-level window) and the application
 * library `app`. Plain C, so that any runner (this Linux one, a Win32 one) can host the same library.
 * The runner loads the library, takes its function table from `CorvaneGetEngineApi` and calls it on
 * its main thread only. */
#ifndef CORVANE_ENGINE_API_H
#define CORVANE_ENGINE_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANE_ENGINE_API_VERSION 2
#define CORVANE_ENGINE_API_SYMBOL "CorvaneGetEngineApi"

/* Where the application lives and what it is started with. Paths are UTF-8. */
typedef struct CorvaneEngineProject {
    const char* assets_path;      /* the data folder's asset bundle */
    const char* icu_data_path;    /* ICU data file, when the platform ships none */
    const char* library_path;     /* the application library itself */
    const char* entrypoint;       /* empty: the default entry */
    int argument_count;           /* the runner's arguments, without the program path */
    const char* const* arguments; /* UTF-8 */
} CorvaneEngineProject;

typedef struct CorvaneViewController CorvaneViewController;
/* What a platform plugin of the runner registers with; owned by its view controller. */
typedef struct CorvanePluginRegistrar CorvanePluginRegistrar;
typedef void (*CorvaneCallback)(void* user_data);
typedef void (*CorvaneFailureCallback)(const char* message, void* user_data);

typedef struct CorvaneEngineApi {
    int version; /* CORVANE_ENGINE_API_VERSION */

    /* Creates the engine and a hidden view of the given size in the runner window's pixels (physical
     * ones on Windows, logical ones where the toolkit scales the window itself), and starts the
     * application's entry. Null when the engine or its view cannot be created. */
    CorvaneViewController* (*create_view_controller)(const CorvaneEngineProject* project, int width,
                                                     int height);
    /* The view: an opaque handle to the native window that shows the application. */
    void* (*get_view)(CorvaneViewController* controller);
    /* Frames the view as the runner's top-level window: title (UTF-8) and origin in logical pixels. */
    void (*set_window_frame)(CorvaneViewController* controller, const char* title, int x, int y, int width,
                             int height);
    /* Runs `callback` once, when the application has something to draw for the first time. */
    void (*on_next_frame)(CorvaneViewController* controller, CorvaneCallback callback, void* user_data);
    /* Runs `callback` when the application's start-up fails; the library then shows a minimal error
     * view of its own. */
    void (*on_bootstrap_failed)(CorvaneViewController* controller, CorvaneFailureCallback callback,
                                void* user_data);
    /* Shows the view. */
    void (*show)(CorvaneViewController* controller);
    /* Runs the event loop until the view is closed. Returns 0 after a normal close. */
    int (*run)(CorvaneViewController* controller);
    /* Shuts the application and the engine down and frees the controller. */
    void (*release)(CorvaneViewController* controller);

    /* Offers a message of the runner's top-level window (on Windows an HWND and its message) to the
     * engine before the runner handles it. Returns 1 and sets `*result` when the engine consumed the
     * message, 0 when the runner handles it. */
    int (*handle_window_message)(CorvaneViewController* controller, void* window, unsigned int message,
                                 uintptr_t wparam, intptr_t lparam, intptr_t* result);
    /* Draws the view again at once, even when nothing changed. */
    void (*force_redraw)(CorvaneViewController* controller);
    /* Reads the system's installed fonts again, after the runner learnt that they changed. */
    void (*reload_system_fonts)(CorvaneViewController* controller);
    /* The registrar that the plugin with the registrar name `name` registers with. */
    CorvanePluginRegistrar* (*get_registrar)(CorvaneViewController* controller, const char* name);
    /* The dots per inch of a monitor (on Windows an HMONITOR); 96 where the toolkit scales itself. */
    unsigned int (*get_dpi_for_monitor)(void* monitor);
    /* Points the library's own standard output and error at the process's again, after the runner
     * opened a console for them. */
    void (*resync_output_streams)(void);
} CorvaneEngineApi;

typedef const CorvaneEngineApi* (*CorvaneGetEngineApiFunction)(void);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_ENGINE_API_H */
