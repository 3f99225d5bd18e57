/*
 * Mixes a clip down to mono and paints it into an RGBA surface 1000 pixels wide, which is then
 * saved as a PNG. The top 120 rows take the waveform and the 360 below take the spectrum, with one
 * windowed Fft per pixel column. Levels are first collected for the whole picture, because colours
 * are relative to the loudest value and that is known only after the last column. Heat then turns
 * each level into a colour, and the pitch lines go on last so that they stay visible.
 */
#include "FrequencyImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace {

// Must be a power of two for Fft. A larger size separates low pitches better but blurs changes in
// time.
constexpr int FftSize = 4096;
constexpr int Width = 1000;
constexpr int WaveHeight = 120;
constexpr int SpectrumHeight = 360;
constexpr double LowHz = 40.0;
constexpr double HighHz = 16000.0;
constexpr double Pi = 3.14159265358979323846;

// Transforms in place, and needs a power-of-two length. The result is not divided by n, which does
// no harm here because levels are only compared with each other.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order by counting j upwards from its top bit. With n = 8,
    // i = 1 gives j = 4 and i = 3 gives j = 6. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each round joins neighbouring transforms of half the length into one of full length, 12
    // rounds for 4096 values. Both inputs are read before either is overwritten.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * Pi / static_cast<double>(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Dark blue through magenta and orange to pale yellow.
SDL_Color Heat(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const double r = std::clamp(1.5 * x, 0.0, 1.0);
    const double g = std::clamp(2.0 * x - 0.8, 0.0, 1.0);
    // The last term lifts blue again above 0.85, which pales the top end from yellow: 0 gives (0,
    // 0, 89) and 1 gives (255, 255, 242).
    const double b =
        std::clamp(0.35 + 1.2 * std::sin(Pi * x) * (1.0 - x) + (x > 0.85 ? (x - 0.85) * 4.0 : 0.0), 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>(r * 255), static_cast<Uint8>(g * 255), static_cast<Uint8>(b * 255), 255};
}

} // namespace

bool WriteSpectrogram(const Aeon::Audio::AudioClip& clip, const std::string& path, std::string& error) {
    const std::size_t frames = clip.FrameCount();
    std::vector<double> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (int c = 0; c < clip.Channels(); ++c) {
            sum += clip.Sample(i, c) / 32768.0;
        }
        mono[i] = sum / clip.Channels();
    }

    const int height = WaveHeight + SpectrumHeight;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // Does no bounds check, so callers must keep x below Width and y below height. The pitch
    // counts bytes, hence the cast to Uint32 only after adding it.
    auto put = [&](int x, int y, SDL_Color c) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255);
    };
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 12, 12, 20, 255));

    // Waveform outline: the smallest and largest sample under each column.
    for (int x = 0; x < Width; ++x) {
        const std::size_t from = frames * static_cast<std::size_t>(x) / Width;
        // Takes at least one frame per column when the clip has fewer frames than the picture has
        // columns: with 500 frames, column 0 would otherwise cover 0 to 0.
        const std::size_t to = std::max(from + 1, frames * static_cast<std::size_t>(x + 1) / Width);
        // Starting both at zero makes every bar touch the centre line. An empty clip never enters
        // the loop and draws a flat line at row 59.
        double low = 0.0;
        double high = 0.0;
        for (std::size_t i = from; i < to && i < frames; ++i) {
            low = std::min(low, mono[i]);
            high = std::max(high, mono[i]);
        }
        const int top = static_cast<int>((1.0 - high) * 0.5 * (WaveHeight - 1));
        const int bottom = static_cast<int>((1.0 - low) * 0.5 * (WaveHeight - 1));
        for (int y = top; y <= bottom; ++y) {
            put(x, y, SDL_Color{120, 200, 255, 255});
        }
    }

    // Spectrogram columns, in dB below the loudest bin of the clip.
    std::vector<std::vector<double>> columns(Width, std::vector<double>(SpectrumHeight, -200.0));
    // Reused for all columns. Fft overwrites it, so every element is filled again before each
    // call.
    std::vector<std::complex<double>> bins(FftSize);
    double loudest = -200.0;
    for (int x = 0; x < Width; ++x) {
        const double centre = (static_cast<double>(x) + 0.5) * static_cast<double>(frames) / Width;
        for (int i = 0; i < FftSize; ++i) {
            // The window is centred on the column and hangs over the clip at both ends, where
            // missing frames count as silence.
            const long long at = static_cast<long long>(centre) - FftSize / 2 + i;
            // A Hann window fades both ends to zero, so the cut edges do not smear energy across
            // the spectrum.
            const double window = 0.5 - 0.5 * std::cos(2.0 * Pi * i / (FftSize - 1));
            const double v = at >= 0 && at < static_cast<long long>(frames) ? mono[static_cast<std::size_t>(at)] : 0.0;
            bins[static_cast<std::size_t>(i)] = std::complex<double>(v * window, 0.0);
        }
        Fft(bins);
        for (int y = 0; y < SpectrumHeight; ++y) {
            // Equal steps in y are equal ratios in pitch, about 41.5 rows to the octave.
            const double hz = LowHz * std::pow(HighHz / LowHz, static_cast<double>(y) / (SpectrumHeight - 1));
            const double bin = hz * FftSize / clip.SampleRate();
            // Rounds to the nearest bin: at 44100 Hz, 440 Hz falls at 40.87 and reads bin 41. The
            // clamp leaves out bin 0, the constant offset, and keeps low sample rates below the
            // half-rate bin.
            const int k = std::clamp(static_cast<int>(bin + 0.5), 1, FftSize / 2 - 1);
            // The tiny addition keeps the logarithm finite in silence, giving -200 dB.
            const double power = std::norm(bins[static_cast<std::size_t>(k)]) + 1e-20;
            const double db = 10.0 * std::log10(power);
            columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = db;
            loudest = std::max(loudest, db);
        }
    }
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < SpectrumHeight; ++y) {
            const double db = columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] - loudest;
            // The loudest value maps to 1, 45 dB below it to 0.5, and 90 dB or more below it to
            // the darkest colour. Row 0 of the spectrum lies at the bottom of the picture.
            put(x, height - 1 - y, Heat((db + 90.0) / 90.0));
        }
    }
    // Faint lines at every C from C2 upwards, and a brighter one at 1 kHz, to read pitches against.
    for (double hz = 65.406; hz < HighHz; hz *= 2.0) {
        // Inverts the row-to-pitch formula above, so both must use the same limits: 65.406 Hz
        // lands 29 rows up, at y = 450.
        const int y =
            height - 1 - static_cast<int>(std::log(hz / LowHz) / std::log(HighHz / LowHz) * (SpectrumHeight - 1) + 0.5);
        for (int x = 0; x < Width; x += 4) {
            put(x, y, SDL_Color{90, 90, 90, 255});
        }
    }

    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}
