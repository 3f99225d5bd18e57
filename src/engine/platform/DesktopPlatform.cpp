/*
 * Builds the desktop services and then publishes plain pointers to them through
 * Platform::Current(). Impl owns the services, so those pointers hold only as long as the
 * DesktopPlatform object lives. PollFrame moves web requests along while the game runs. On
 * destruction the store is flushed and the current platform emptied before Impl frees anything.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "engine/os/DataFolderLock.h"
#include "engine/os/DesktopDeviceClock.h"
#include "engine/os/DesktopUrlOpener.h"
#include "engine/os/DesktopVibrationService.h"
#include "engine/os/PosixProcessSpawner.h"
#include "engine/os/RecordingUrlOpener.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/FileNotificationService.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace Aeon {

// Members are destroyed in reverse order of declaration, so a service must stand after whatever it
// borrows: the opener refers to the spawner, and the analytics sinks read the clock.
struct DesktopPlatform::Impl {
    // Held first and let go last: the store is this program's alone while it is open.
    std::unique_ptr<Os::DataFolderLock> lock;
    std::unique_ptr<Storage::SqliteKeyValueStore> store;
    Os::DesktopDeviceClock clock;
    Os::DesktopVibrationService vibration{false};
    std::unique_ptr<Os::PosixProcessSpawner> spawner;
    std::unique_ptr<Os::UrlOpener> urlOpener;
    std::unique_ptr<Services::CurlHttpClient> http;
    std::unique_ptr<Services::FileNotificationService> notifications;
    std::vector<std::unique_ptr<Services::JsonLinesAnalyticsSink>> sinks;
    Services::Settings settings = Services::Settings::Empty();
};

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const Options& options, std::string& error) {
    const Os::LogSink log = Platform::EngineLogSink();
    std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform());
    auto impl = std::make_unique<Impl>();

    impl->lock = Os::DataFolderLock::Acquire(options.dataDir, error);
    if (!impl->lock) return nullptr;
    auto opened = Storage::SqliteKeyValueStore::OpenInDataDir(options.dataDir);
    // Returning here also destroys Impl, which lets go of the lock taken above.
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    impl->store = std::move(opened.store);
    impl->store->SetErrorSink([](std::string_view text) { Log::Error(text); });
    impl->spawner = std::make_unique<Os::PosixProcessSpawner>(log);
    if (options.openBrowser)
        impl->urlOpener = std::make_unique<Os::DesktopUrlOpener>(*impl->spawner, log);
    else
        impl->urlOpener = std::make_unique<Os::RecordingUrlOpener>();
    impl->http = std::make_unique<Services::CurlHttpClient>();
    impl->notifications = std::make_unique<Services::FileNotificationService>(options.dataDir, log);
    impl->settings = Services::Settings::Load(Services::Settings::DefaultPath(options.dataDir), log);

    Platform& p = Platform::Current();
    // Starting from an empty value leaves no pointer from an earlier platform behind. It also
    // clears services not set below, such as audio, so those must be installed after Create.
    p = Platform{};
    p.dataDir = options.dataDir;
    p.store = impl->store.get();
    // Impl lives on the heap, so these addresses stay valid when its owner is moved into the
    // platform at the end.
    p.deviceClock = &impl->clock;
    p.vibration = &impl->vibration;
    p.urlOpener = impl->urlOpener.get();
    p.http = impl->http.get();
    p.notifications = impl->notifications.get();
    p.settings = &impl->settings;
    for (const std::string& service : options.analyticsServices) {
        const Os::DeviceClock* clock = &impl->clock;
        // The lambda copies the clock's pointer because the sink keeps it beyond this loop; a
        // reference to the local would dangle.
        impl->sinks.push_back(
            std::make_unique<Services::JsonLinesAnalyticsSink>(options.dataDir, service, log, [clock] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(clock->WallClock().time_since_epoch())
                    .count();
            }));
        p.analytics[service] = impl->sinks.back().get();
    }
    platform->_impl = std::move(impl);
    return platform;
}

// Create sets _impl only on success, so it is null when an early return destroys the half-built
// platform. The current platform is emptied in that case too.
DesktopPlatform::~DesktopPlatform() {
    if (_impl && _impl->store) _impl->store->Flush();
    Platform::Current() = Platform{};
}

void DesktopPlatform::PollFrame() {
    if (_impl && _impl->http) _impl->http->Poll();
}

} // namespace Aeon
