#pragma once

#include "Bmp.h"
#include "ByteSink.h"

#include <string>

namespace tessograph {

// What a sink is given, gathered for a test to look at.
class StringSink final : public ByteSink
{
public:
    using ByteSink::Write;
    void Write(std::span<const Piece> pieces) override
    {
        for (const Piece& piece : pieces)
            m_bytes.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The BMP file of a picture, as the writer gives it.
inline std::string EncodeBmp(const Bitmap& picture)
{
    StringSink sink;
    WriteBmp(picture, sink);
    return sink.Bytes();
}

} // namespace tessograph
