#include "Utf8Survey.h"

#include <cstring>

namespace tessograph {

namespace {

struct Lead
{
    int Continuations = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
};

// What a byte opening a sequence asks of the next one; none for a byte that opens no valid
// sequence (a continuation byte, the leads of overlong pairs, and those past U+10FFFF).
std::optional<Lead> LeadOf(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return Lead { 1 };
    if (byte == 0xE0)
        return Lead { 2, 0xA0 };
    if (byte == 0xED)
        return Lead { 2, 0x80, 0x9F };
    if (byte >= 0xE1 && byte <= 0xEF)
        return Lead { 2 };
    if (byte == 0xF0)
        return Lead { 3, 0x90 };
    if (byte >= 0xF1 && byte <= 0xF3)
        return Lead { 3 };
    if (byte == 0xF4)
        return Lead { 3, 0x80, 0x8F };
    return std::nullopt;
}

// The index of the first byte from start on that is not ASCII, or the piece's size. Most
// texts are mostly ASCII, so it is looked for eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view piece, std::size_t start)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t i = start;
    for (std::uint64_t word = 0; i + sizeof word <= piece.size(); i += sizeof word) {
        std::memcpy(&word, piece.data() + i, sizeof word);
        if ((word & HighBits) != 0)
            break;
    }
    while (i < piece.size() && static_cast<unsigned char>(piece[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

void Utf8Survey::Read(std::string_view piece)
{
    if (m_head.size() < 3)
        m_head += piece.substr(0, 3 - m_head.size());
    if (m_invalidAt) {
        m_offset += piece.size();
        return;
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (m_needed == 0) {
            i = AsciiRunEnd(piece, i);
            if (i == piece.size())
                break;
        }
        const auto byte = static_cast<unsigned char>(piece[i]);
        const std::uint64_t offset = m_offset + i;
        if (m_needed == 0) {
            const std::optional<Lead> lead = LeadOf(byte);
            if (!lead) {
                Invalid(offset);
                break;
            }
            m_needed = lead->Continuations;
            m_low = lead->Low;
            m_high = lead->High;
            m_sequenceStart = offset;
            continue;
        }
        if (byte < m_low || byte > m_high) {
            Invalid(m_sequenceStart);
            break;
        }
        m_low = 0x80;
        m_high = 0xBF;
        if (--m_needed == 0)
            m_multiByte = true;
    }
    m_offset += piece.size();
}

void Utf8Survey::End()
{
    if (m_needed > 0 && !m_invalidAt)
        Invalid(m_sequenceStart);
}

bool Utf8Survey::StartsWithUtf16Mark() const
{
    const std::string_view head = m_head;
    return head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF");
}

void Utf8Survey::Invalid(std::uint64_t offset)
{
    m_invalidAt = offset;
    m_needed = 0;
}

} // namespace tessograph
