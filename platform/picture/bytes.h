// Bounds-checked views of untrusted bytes. Every offset and length is checked
// against the buffer in 64-bit arithmetic, so no sum can wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lansun::picture {

using Bytes = std::span<const std::uint8_t>;

// True when [offset, offset + length) lies inside `bytes`.
inline bool fits(Bytes bytes, std::uint64_t offset, std::uint64_t length)
{
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

inline std::optional<Bytes> slice(Bytes bytes, std::uint64_t offset, std::uint64_t length)
{
    if (!fits(bytes, offset, length))
        return std::nullopt;
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// Little-endian reads; the caller has checked that the bytes are there.
inline std::uint16_t le16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t le32(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::int32_t le32s(Bytes bytes, std::size_t at)
{
    return static_cast<std::int32_t>(le32(bytes, at));
}

inline std::uint32_t be32(Bytes bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
}

} // namespace lansun::picture
