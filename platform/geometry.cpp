/*
 * Computes centred positions and shrink-to-fit rectangles in whole pixels, from the sizes passed
 * in alone.
 */
#include "platform/geometry.h"

namespace lansun {

Point centredPosition(int screenWidth, int screenHeight, int width, int height)
{
    // C++ integer division truncates toward zero, which is the rule.
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

Rect centredFitRect(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    int x = 0;
    int y = 0;
    int roomWidth = clientWidth;
    int roomHeight = clientHeight;
    // Each axis is settled by itself first: where the picture fits, the room shrinks to the
    // picture and the offset centres it.
    if (pictureWidth <= clientWidth) {
        x = (clientWidth - pictureWidth) / 2;
        roomWidth = pictureWidth;
    }
    if (pictureHeight <= clientHeight) {
        y = (clientHeight - pictureHeight) / 2;
        roomHeight = pictureHeight;
    }
    if (pictureWidth > roomWidth || pictureHeight > roomHeight) {
        const double fx = static_cast<double>(roomWidth) / pictureWidth;
        const double fy = static_cast<double>(roomHeight) / pictureHeight;
        // The smaller factor keeps both sides inside the room. A 200 x 50 picture in a 100 x 100
        // client has y = 25 and factors 0.5 and 1, so it is drawn 100 x 25 at y = 25 + 12 = 37.
        const double f = fx < fy ? fx : fy;
        const int drawnWidth = static_cast<int>(pictureWidth * f);
        const int drawnHeight = static_cast<int>(pictureHeight * f);
        x += (roomWidth - drawnWidth) / 2;
        y += (roomHeight - drawnHeight) / 2;
        return {x, y, drawnWidth, drawnHeight};
    }
    return {x, y, pictureWidth, pictureHeight};
}

} // namespace lansun
