// The links header, generated from the lines of link_fixtures.txt, holds each
// line byte for byte, and nothing after it but the terminating zero.
#include "actions/links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> fixtureLines()
{
    std::ifstream in(LANSUN_LINK_FIXTURES, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

template <std::size_t N>
std::string_view whole(const char (&link)[N])
{
    return {link, N - 1};
}

} // namespace

TEST(LinkBytes, EveryByteSurvives)
{
    const std::vector<std::string> lines = fixtureLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::string_view links[] = {whole(lansun::actions::InviteLink), whole(lansun::actions::LatestVersionLink),
                                      whole(lansun::actions::VideoLink)};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(links[i], lines[i]) << "line " << i + 1;
}
