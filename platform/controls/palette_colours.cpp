/*
 * Holds the palette's colour table and finds the entry that belongs to a colour by a linear
 * search.
 */
#include "platform/controls/palette_colours.h"

namespace lansun::palette {

// The position in the table is the entry number, so reordering moves cells and changes what
// chosenEntryFor returns.
const std::array<NamedColour, kColourCount> kColours = {{
    {"黑色", 0x000000}, {"藏青", 0x800000}, {"墨绿", 0x008000}, {"深青", 0x808000},
    {"红褐", 0x000080}, {"紫红", 0x800080}, {"褐绿", 0x008080}, {"浅灰", 0xc0c0c0},
    {"灰色", 0x808080}, {"蓝色", 0xff0000}, {"绿色", 0x00ff00}, {"艳青", 0xffff00},
    {"红色", 0x0000ff}, {"品红", 0xff00ff}, {"黄色", 0x00ffff}, {"白色", 0xffffff},
    {"蓝灰", 0xff8080}, {"藏蓝", 0xe03058}, {"嫩绿", 0x00e080}, {"青绿", 0x80e000},
    {"黄褐", 0x0060c0}, {"粉红", 0xffa8ff}, {"嫩黄", 0x00d8d8}, {"银白", 0xececec},
    {"紫色", 0xff0090}, {"天蓝", 0xff8800}, {"灰绿", 0x80a080}, {"青蓝", 0xc06000},
    {"橙黄", 0x0080ff}, {"桃红", 0x8050ff}, {"芙红", 0xc080ff}, {"深灰", 0x606060},
}};

// Only an exact match counts: 0x0000ff gives entry 12, while 0x0000fe gives kMoreColours.
int chosenEntryFor(Colour colour)
{
    for (int i = 0; i < kColourCount; ++i) {
        if (kColours[i].value == colour)
            return i;
    }
    return kMoreColours;
}

} // namespace lansun::palette
