#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessograph {

// What bytes say about being UTF-8, found as they come, piece by piece, without keeping them:
// so that a large text is judged while it is read. Valid is strict UTF-8, as NextUtf8 takes it.
class Utf8Survey
{
public:
    void Read(std::string_view piece);
    // After the last piece: a sequence left unfinished is invalid.
    void End();

    // The offset of the first byte of the first invalid sequence, or of a stray byte.
    std::optional<std::uint64_t> InvalidAt() const { return m_invalidAt; }
    bool HasMultiByteSequence() const { return m_multiByte; }
    // EF BB BF.
    bool StartsWithUtf8Mark() const { return m_head == "\xEF\xBB\xBF"; }
    // FF FE or FE FF.
    bool StartsWithUtf16Mark() const;

private:
    void Invalid(std::uint64_t offset);

    std::uint64_t m_offset = 0;
    // The continuation bytes the open sequence still needs, and the range its next one must lie
    // in, which rules out overlong forms, surrogates and code points past U+10FFFF.
    int m_needed = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
    std::uint64_t m_sequenceStart = 0;
    bool m_multiByte = false;
    std::optional<std::uint64_t> m_invalidAt;
    // The first three bytes, for the byte-order marks.
    std::string m_head;
};

} // namespace tessograph
