// Sounds that acknowledge toolbar choices. Playing is asynchronous and never waits:
// a sound that cannot be played (no device, no file, another sound still playing) is
// dropped and reported as failed, and the caller goes on.
#pragma once

enum class SoundId {
    Click1,  // a short click: tool choices, group choice when the chime fails
    Click2,  // a longer click: more choices
    Chime,   // the desktop's "complete" event sound, the group-choice chime
};

// PlaySoundAsync: starts the sound and returns at once; true when it started.
bool PlaySoundAsync(SoundId sound);

// SystemBeep: the platform's warning beep, the core's beep ("nothing to undo") in the
// program.
void SystemBeep();
