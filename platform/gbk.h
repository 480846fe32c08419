// Texts of the definitions are GBK (code page 936) on their native desktop;
// here they are UTF-8, checked to be encodable in GBK.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lansun {

// Length in bytes of the text in GBK, or nothing when the text is not valid
// UTF-8 or holds a character that GBK cannot encode.
std::optional<std::size_t> gbkByteLength(std::string_view utf8);

inline bool isGbkEncodable(std::string_view utf8) { return gbkByteLength(utf8).has_value(); }

} // namespace lansun
