#pragma once
#include <functional>

// What the system tells the app about its life: the window lost or got the
// focus, the app goes to the background or comes back (a phone's home
// button, a minimised window), memory runs low, the app is being ended.
enum class AppEvent {
    FocusLost,
    FocusGained,
    EnterBackground,
    EnterForeground,
    LowMemory,
    Terminating
};

// The app's life cycle. The front end (or a test) raises events; engine
// services and game components subscribe. A repeat of the current state
// (a second focus loss, background while in the background) is dropped, so a
// handler sees each change once. Handlers run on the main thread, in frame
// step 1, and may subscribe or unsubscribe while being called.
class AppLifecycle {
public:
    using Handler = std::function<void(AppEvent)>;
    // Returns an id for Unsubscribe.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int id);
    static void Raise(AppEvent event);

    static bool focused();
    static bool inBackground();
    // Back to focused and in the foreground; subscriptions stay (tests).
    static void Reset();
};

// A subscription that ends with its owner.
class AppLifecycleSubscription {
public:
    AppLifecycleSubscription() = default;
    explicit AppLifecycleSubscription(AppLifecycle::Handler handler)
        : id_(AppLifecycle::Subscribe(std::move(handler))) {}
    AppLifecycleSubscription(const AppLifecycleSubscription&) = delete;
    AppLifecycleSubscription& operator=(const AppLifecycleSubscription&) = delete;
    AppLifecycleSubscription(AppLifecycleSubscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    AppLifecycleSubscription& operator=(AppLifecycleSubscription&& o) noexcept {
        if (this != &o) {
            End();
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ~AppLifecycleSubscription() { End(); }
    void End() {
        if (id_) AppLifecycle::Unsubscribe(id_);
        id_ = 0;
    }

private:
    int id_ = 0;
};
