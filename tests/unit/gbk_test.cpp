/*
 * Checks that gbkByteLength gives the GBK size of UTF-8 text, and gives no value when the text has
 * no GBK form or is not UTF-8.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

using lansun::gbkByteLength;

TEST(Gbk, ByteLengthsOfTheProgramsTexts)
{
    struct Case {
        const char* text;
        std::size_t bytes;
    } cases[] = {
        {"CF岚隼飞天全能型透视辅助至尊版2.1+飞天盾地+子弹穿墙", 51},
        {"提示：请更新最新版进行游戏体验", 30},
        {"开始杀虐", 8},
        {"最新版下载", 10},
        {"加入QQ群一起开黑", 16},
        {"软件开发学习", 12},
        {"看辅助游戏效果视频请点击", 24},
        {"点击下方确定按钮进入QQ群.进游戏杀虐吧", 37},
        {"请进入QQ群更新最新版本进行游戏.更多交流.更多精彩", 48},
        {"岚隼客服QQ 0123456789  认准专业辅助，你值得拥有", 47},
        {"在线客服离线中，请加其他客服咨询", 32},
        {"刷英雄武器", 10},
        {"不掉血", 6},
        {"", 0},
    };
    // An ASCII character counts one byte and a Chinese one two: "加入QQ群一起开黑" is 2 + 7 * 2 = 16.
    for (const Case& c : cases)
        EXPECT_EQ(gbkByteLength(c.text), c.bytes) << c.text;
}

TEST(Gbk, RejectsWhatGbkCannotHold)
{
    EXPECT_FALSE(gbkByteLength("emoji \xF0\x9F\x98\x80").has_value());
    EXPECT_FALSE(gbkByteLength("\xE4\xB8").has_value()); // UTF-8 cut in the middle of a character
    // 0xFF cannot occur anywhere in UTF-8.
    EXPECT_FALSE(gbkByteLength("\xFF").has_value());
}
