#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

// Draws a clip as a picture for eyes instead of ears: the waveform's outline on top, and below it a spectrogram
// (time across, pitch upwards on an octave scale from 40 Hz to 16 kHz, loudness as brightness over 90 dB).
// Writes a PNG; on failure returns false and says why in error.
bool WriteSpectrogram(const Aeon::Audio::AudioClip& clip, const std::string& path, std::string& error);
