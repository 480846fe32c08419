// The ids of the program's windows and of the units that its code, tests and
// benchmarks name, as the form files give them.
#pragma once

#include "windows/model.h"

namespace lansun::ids {

// The last serial handed out when the forms were made.
inline constexpr std::uint32_t kLastId = 0x00010084;

inline constexpr WindowId kStartWindow = 0x52010001;
inline constexpr UnitId kStartWindowRecord = 0x06010000;
inline constexpr WindowId kNoticeWindow = 0x52010038;
inline constexpr UnitId kNoticeWindowRecord = 0x06010037;
inline constexpr WindowId kServiceWindow = 0x52010057;
inline constexpr UnitId kServiceWindowRecord = 0x06010056;

// StartWindow
inline constexpr UnitId kStartPicBox1 = 0x1601007f;
inline constexpr UnitId kStartCheckBox8 = 0x1601007e;
inline constexpr UnitId kStartButton2 = 0x16010032;
inline constexpr UnitId kStartButton6 = 0x16010036;
inline constexpr UnitId kStartButton7 = 0x16010067;
inline constexpr UnitId kStartColorPicker1 = 0x16010026;
inline constexpr UnitId kStartSuperBar1 = 0x16010006;

// NoticeWindow
inline constexpr UnitId kNoticeLabel3 = 0x1601007d;
inline constexpr UnitId kNoticeButton1 = 0x1601007a;

// ServiceWindow
inline constexpr UnitId kServiceEditBox1 = 0x16010059;
inline constexpr UnitId kServiceButton3 = 0x1601005b;

} // namespace lansun::ids
