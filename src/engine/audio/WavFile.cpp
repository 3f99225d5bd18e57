/*
 * Turns a clip into a WAV image in memory, then puts that image on disk in one write. EncodeWav
 * sizes the whole buffer first and fills it front to back through ByteWriter, so the order of the
 * calls is the file layout. WriteWavFile encodes before it opens the path, and opening truncates a
 * file already there.
 */
#include "engine/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Aeon::Audio {

namespace {

// Writes little-endian fields one after another into a buffer sized beforehand.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : _out(out) {}

    void U16(std::uint16_t v) {
        _out[_pos++] = static_cast<std::uint8_t>(v & 0xff);
        _out[_pos++] = static_cast<std::uint8_t>(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xffff));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    // Takes a four-letter literal; the fifth array element is its terminating zero, which the loop
    // leaves out.
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) {
            _out[_pos++] = static_cast<std::uint8_t>(tag[i]);
        }
    }

private:
    // Held by reference and indexed without growing, so the vector must outlive the writer and
    // already have room for every field.
    std::vector<std::uint8_t>& _out;
    std::size_t _pos = 0;
};

constexpr std::uint32_t HeaderBytes = 44;

} // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.Channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.SampleRate());
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);

    std::vector<std::uint8_t> out(HeaderBytes + dataBytes);
    ByteWriter write(out);
    write.Tag("RIFF");
    // The RIFF size leaves out its own field and the tag before it, eight bytes: one stereo frame
    // has 4 data bytes, giving 40 here for a 48-byte file.
    write.U32(HeaderBytes - 8 + dataBytes);
    write.Tag("WAVE");
    write.Tag("fmt ");
    write.U32(16);
    write.U16(1); // integer PCM
    write.U16(channels);
    write.U32(rate);
    write.U32(rate * blockAlign);
    write.U16(blockAlign);
    write.U16(16);
    write.Tag("data");
    write.U32(dataBytes);
    for (std::int16_t s : clip.Samples()) {
        write.U16(static_cast<std::uint16_t>(s));
    }
    return out;
}

bool WriteWavFile(const AudioClip& clip, const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace Aeon::Audio
