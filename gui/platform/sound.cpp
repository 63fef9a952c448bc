#include "gui/platform/sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include "gui/platform/platform_seams.h"

namespace {

// ALSA reports a missing sound device on standard error at every attempt; here a sound
// that cannot be played is simply not heard. libasound is already a dependency of the
// sound library, so it is only looked up, not added.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;  // another backend, or none: nothing to silence
    using SetHandler = int (*)(AlsaErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(IgnoreAlsaError);
    // The library stays loaded for the process, like the sound context that uses it.
}

// The one sound context of the process. It is never destroyed: tearing it down at exit
// can block while the backend drains, and the system reclaims it anyway.
ca_context* SoundContext() {
    static ca_context* context = [] {
        SilenceAlsaErrors();
        ca_context* created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Vesk", CA_PROP_APPLICATION_ID,
                                "org.vesk.Vesk", nullptr);
        return created;
    }();
    return context;
}

// Every sound uses one id, so a sound still playing blocks the next one instead of
// being cut off.
constexpr uint32_t SoundSlot = 1;

bool SoundSlotBusy(ca_context* context) {
    int playing = 0;
    return ca_context_playing(context, SoundSlot, &playing) == CA_SUCCESS && playing != 0;
}

QByteArray FileNextToProgram(const char* name) {
    return QFile::encodeName(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QLatin1String(name));
}

bool PlayWithCanberra(SoundId sound) {
    ca_context* context = SoundContext();
    if (context == nullptr || SoundSlotBusy(context)) return false;
    int result = CA_ERROR_NOTFOUND;
    if (sound == SoundId::Chime) {
        result = ca_context_play(context, SoundSlot, CA_PROP_EVENT_ID, "complete",
                                 CA_PROP_EVENT_DESCRIPTION, "Symmetry group chosen", nullptr);
    } else {
        const QByteArray path =
            FileNextToProgram(sound == SoundId::Click1 ? "click1.wav" : "click2.wav");
        if (!QFile::exists(QFile::decodeName(path))) return false;
        result = ca_context_play(context, SoundSlot, CA_PROP_MEDIA_FILENAME, path.constData(),
                                 CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
    }
    return result == CA_SUCCESS;
}

}  // namespace

bool PlaySoundAsync(SoundId sound) {
    if (const auto play = CurrentSeams().playSound) return play(sound);
    return PlayWithCanberra(sound);
}

void SystemBeep() {
    QApplication::beep();
}
